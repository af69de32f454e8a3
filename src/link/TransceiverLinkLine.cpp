// The link's line: the serial port opened (and lost), the router's calls and set-up, the port
// settings put into effect, and the wiring of the transports to their handlers.
#include "link/TransceiverLink.h"

#include "link/LinkScopes.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiveOn.h"

#include <QProcess>

#include <array>
#include <utility>

namespace qb {

// ---- The port ---------------------------------------------------------------------------

bool TransceiverLink::OpenPort()
{
    if (host_.UseMKforTRX()) {
        // The first use of a router connection is the router's port opened: as a serial port's
        // first use opens it.
        if (routerLineOwed_ && host_.IPCRouter().IsConnected()) {
            routerLineOwed_ = false;
            lineMade();
        }
        return true;
    }
    if (host_.PortIsOpen())
        return true;
    openTX(false);
    return host_.PortIsOpen();
}

bool TransceiverLink::OpenPortQuietly()
{
    if (host_.UseMKforTRX() || host_.PortIsOpen())
        return OpenPort();
    return openTXQuietly();
}

void TransceiverLink::lineMade()
{
    // However the line came (the first command, Preferences' Okay, a port opened again after
    // it was lost, a router connection in router mode), the radio is asked for its reports at
    // once, and the end of the ask reaches the pages as every end does: "Setup" shows the On
    // the radio took, and a later write of it keeps the radio reporting.
    if (firstOnLine_)
        firstOnLine_();
    const auto transceiveOn = transceiveOnBody();
    if (!transceiveOn)
        return;
    // What must go first on a new line (an unkey) has its answer, or is given up, before the
    // ask goes: in the window's lane, not beside it, where the ask's FB could be taken for the
    // answer of an unkey the radio has not taken.
    if (toSend_.firstWaiting() > 0) {
        toSend_.append(makeTrxFrame(*transceiveOn));
        return;
    }
    WriteToTX(makeTrxFrame(*transceiveOn));
    if (!host_.UseMKforTRX())
        host_.TX().XmitWait();
}

bool TransceiverLink::openTXQuietly()
{
    SerialLink &tx = host_.TX();
    tx.Close();
    tx.Reset();
    tx.Flush();
    // Every port the link opens is watched for its loss; the control table has no such event.
    connect(&tx, &SerialLink::portLost, this, &TransceiverLink::TX_PortLost, Qt::UniqueConnection);
    if (!tx.Open())
        return false;
    lineReturn_.ended();
    host_.setStaticStatus(LinkWords::kPortOpen);
    host_.setPortIsOpen(true);
    lineMade();
    return true;
}

bool TransceiverLink::openTX(bool withErrorWord)
{
    if (openTXQuietly())
        return true;
    SerialLink &tx = host_.TX();
    const int code = tx.LastErrorCode();
    host_.setPortIsOpen(false);
    host_.setStaticStatus(LinkWords::kPortFailed);
    // A command given with no port chosen: the system's words for it say nothing of what to do.
    host_.message(!withErrorWord && tx.Port() < 0
                      ? LinkWords::kNoPortChosen
                      : LinkWords::openFailureMessage(code, withErrorWord));
    return false;
}

void TransceiverLink::TX_PortLost()
{
    if (!host_.PortIsOpen())
        return;
    host_.setPortIsOpen(false);
    // Opened again as soon as the device is back, while anything waits for it.
    lineReturn_.lost();
    host_.setStaticStatus(LinkWords::kPortClosed);
    endEverything(LinkWords::kLineGone.arg(LinkWords::kPortClosed));
}

// ---- Router -----------------------------------------------------------------------------

void TransceiverLink::InitMK(int baudIndex, int b, int c, int d)
{
    routerBaud_ = baudIndex;
    StartBramblink();
    const std::optional<QByteArray> message = routerMessage(initTrxPortText(baudIndex, b, c, d));
    if (message) {
        // Kept for every later connection: a router that restarts knows nothing of the port.
        routerInit_ = *message;
        RouterSocket &router = host_.IPCRouter();
        // The router may not be up yet: the set-up then goes out when the socket connects.
        if (router.IsConnected()) {
            router.Write(routerInit_);
            routerInitSent_ = true;
            routerLineOwed_ = host_.UseMKforTRX();
        }
    }
    host_.DoEvents(kInitPumpMs);
}

void TransceiverLink::StartBramblink(const QVariantList &params)
{
    const QString program = qEnvironmentVariable("QUILLBARROW_ROUTER_COMMAND");
    if (program.isEmpty())
        return;
    QStringList arguments;
    for (const QVariant &value : params)
        arguments.append(value.toString());
    QProcess::startDetached(program, arguments);
}

void TransceiverLink::resetRouterReceive()
{
    // Nothing of an unfinished message or frame belongs to the next stream: a frame cut off by
    // a dropped connection would otherwise swallow the first reply of the next one.
    routerParser_ = RouterMessageParser();
    routerCollector_ = RouterFrameCollector();
}

void TransceiverLink::IPCRouter_Connected()
{
    routerCalls_.ended();
    // The strip names the link in use: in serial mode the router socket is not it.
    if (host_.UseMKforTRX())
        host_.setStaticStatus(LinkWords::kRouterConnected);
    resetRouterReceive();
    // Every new connection is set up, unless InitMK already did so on this one (the socket may
    // count as connected before its announcement arrives).
    if (host_.UseMKforTRX() && !routerInit_.isEmpty() && !routerInitSent_) {
        host_.IPCRouter().Write(routerInit_);
        routerInitSent_ = true;
        routerLineOwed_ = true;
    }
    if (host_.UseMKforTRX())
        emit routerConnected();
}

void TransceiverLink::IPCRouter_Error()
{
    if (host_.UseMKforTRX())
        host_.setStaticStatus(LinkWords::kRouterDisconnected);
    resetRouterReceive();
    routerInitSent_ = false;
    routerLineOwed_ = false;
    if (host_.UseMKforTRX())
        endEverything(LinkWords::kLineGone.arg(LinkWords::kRouterDisconnected));
    routerCalls_.socketFailed(host_.UseMKforTRX());
}

void TransceiverLink::IPCRouter_DataAvailable()
{
    if (inRouterReceive_)
        return;
    BusyFlag busy(inRouterReceive_);
    RouterSocket &router = host_.IPCRouter();
    for (;;) {
        const QByteArray received = router.ReadAll();
        if (received.isEmpty())
            break;
        // The radio is on the serial port: whatever comes through the socket is not its reply.
        if (!host_.UseMKforTRX()) {
            resetRouterReceive();
            continue;
        }
        for (const QByteArray &text : routerParser_.feed(received)) {
            if (const std::optional<char> byte = trxByte(text))
                TrxInfoFromMK(*byte);
        }
    }
}

// ---- Port settings ----------------------------------------------------------------------

void TransceiverLink::applyPortSettings(const PortSettings &settings, int portIndex)
{
    // The user's choice from now: a port lost before is no longer opened again by itself, nor
    // a router called again but as the choice says.
    lineReturn_.ended();
    routerCalls_.ended();
    host_.setUseMKforTRX(settings.useMK);
    SerialLink &tx = host_.TX();
    tx.Close();
    if (settings.useMK) {
        // The port is closed now; the flag must say so, or the queue would be written to it.
        if (host_.PortIsOpen()) {
            host_.setPortIsOpen(false);
            host_.setStaticStatus(LinkWords::kPortClosed);
        }
        InitMK(settings.baud, 3, 0, 0);
        // Okay calls the router again: one started since the link went waits at the path. One
        // already connected is the line now, whatever the serial port last said.
        if (!host_.IPCRouter().IsConnected()) {
            host_.IPCRouter().Connect();
        } else {
            host_.setStaticStatus(LinkWords::kRouterConnected);
            // Okay set the router's port up again, as it opens a serial port: the line is made,
            // unless a command (a control port client's) made it while the set-up settled.
            if (std::exchange(routerLineOwed_, false))
                lineMade();
        }
        return;
    }
    // The router set-up belongs to the mode just left.
    routerInit_.clear();
    routerInitSent_ = false;
    routerLineOwed_ = false;
    tx.setPort(portIndex);
    tx.Reset();
    tx.Flush();
    setLineSettings(settings);
    host_.setShowErrors(settings.showErrors);
    host_.setPollPeriod(settings.pollTime);
    openTX(true);
}

void TransceiverLink::setLineSettings(const PortSettings &settings)
{
    SerialLink &tx = host_.TX();
    tx.setBaud(settings.baud);
    tx.setXON(settings.xon);
    tx.setCTS(settings.cts);
    tx.setDTR(settings.dtr);
    tx.setDataTerminalReady(settings.dataTerminalReady);
    tx.setRequestToSend(settings.requestToSend);
}

// ---- Wiring -----------------------------------------------------------------------------

std::span<const TransceiverLink::EventHandler> TransceiverLink::eventHandlers()
{
    static constexpr std::array<EventHandler, 6> handlers = {{
        {"TimerPoll_Action", &TransceiverLink::TimerPoll_Action},
        {"PushStop_Action", &TransceiverLink::PushStop_Action},
        {"TX_DataAvailable", &TransceiverLink::TX_DataAvailable},
        {"IPCRouter_Connected", &TransceiverLink::IPCRouter_Connected},
        {"IPCRouter_Error", &TransceiverLink::IPCRouter_Error},
        {"IPCRouter_DataAvailable", &TransceiverLink::IPCRouter_DataAvailable},
    }};
    return handlers;
}

void TransceiverLink::connectControls()
{
    connect(&host_.TX(), &SerialLink::dataAvailable, this, &TransceiverLink::TX_DataAvailable);
    RouterSocket &router = host_.IPCRouter();
    connect(&router, &RouterSocket::connected, this, &TransceiverLink::IPCRouter_Connected);
    connect(&router, &RouterSocket::error, this, &TransceiverLink::IPCRouter_Error);
    connect(&router, &RouterSocket::dataAvailable, this, &TransceiverLink::IPCRouter_DataAvailable);
}
} // namespace qb
