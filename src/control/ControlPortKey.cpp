// The key a client holds, and every unkey the port sends.
#include "control/ControlPort.h"

#include "control/ControlPortClient.h"

#include "civ/Commands.h"
#include "civ/MovingWrites.h"
#include "control/ConnectProbe.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "replies/FrequencyReply.h"
#include "replies/ModeReply.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace qb::control {

void ControlPort::keyedBy(Client *client)
{
    keyed_ = true;
    armCrashUnkey();
    keyOwner_ = client;
    keyTimer_->start(limits_.keyTimeoutMs);
}

void ControlPort::unkey(const Status &why)
{
    keyOwner_ = nullptr;
    keyTimer_->stop();
    unkeyWhy_ = why;
    setStatus(why);
    if (unkeys_.isEmpty())
        sendUnkey();
}

void ControlPort::sendUnkey()
{
    if (!host_.linkCanCarryFrames()) {
        // Sent first when the line is made again.
        setStatus(kKeyLineGone);
        return;
    }
    ++unkeyTries_;
    const RequestId id =
        host_.queueFirst(makeTrxFrame(transmitBody(0)), {kPurposePage, QStringLiteral("unkey")});
    unkeys_.insert(id);
    owners_.insert(id, nullptr);
}

void ControlPort::unkeyEnded(const RequestEnd &end)
{
    switch (end.outcome) {
    case RequestOutcome::Answered:
        unkeyTries_ = 0;
        unkeyAnswered_ = end.request.id;
        // A key queued meanwhile goes after this unkey: it is held still.
        if (keyings_.isEmpty()) {
            keyed_ = false;
            crashunkey::disarm();
            keyOwner_ = nullptr;
            keyTimer_->stop();
        }
        return;
    case RequestOutcome::TakenBack: // once answered: requestEnded takes it
    case RequestOutcome::Refused:
    case RequestOutcome::NotAnswered:
        break;
    }
    if (!unkeyOwed())
        return;
    // Nobody is left to unkey: the port does, a few times on this line, then on the next.
    if (!host_.linkCanCarryFrames())
        setStatus(kKeyLineGone);
    else if (unkeyTries_ < kUnkeyTries)
        sendUnkey();
    else
        setStatus(kUnkeyNotAnswered);
}

void ControlPort::armCrashUnkey()
{
    // Prepared now for the line in use: a crash signal has no time to make it.
    if (keyed_)
        crashunkey::arm(host_.straightToLine(makeTrxFrame(transmitBody(0))));
}

void ControlPort::lineMade()
{
    // The radio may have been moved while there was no line.
    vfoKnown_ = false;
    unkeyTries_ = 0;
    armCrashUnkey();
    if (unkeyOwed()) {
        unkeyWhy_ = kUnkeyedLineBack;
        setStatus(kUnkeyedLineBack);
        sendUnkey();
    }
}

void ControlPort::lineMayHaveChanged()
{
    armCrashUnkey();
    const HeldRadio radio = held();
    if (radio.lineUp && status_ == kKeyLineGone && !unkeyOwed())
        showListening();
    if (!unkeyOwed())
        return;
    // Once the link has done with its change: a router connection is set up before its first
    // use makes the line, which sends the unkey first.
    QTimer::singleShot(0, this, [this] {
        if (!unkeyOwed() || !host_.linkCanCarryFrames())
            return;
        host_.openPort();
        if (unkeyOwed())
            lineMade();
    });
}

void ControlPort::unkeyForQuit()
{
    if (!keyed_)
        return;
    if (unkeys_.isEmpty())
        unkey(kUnkeyedQuit);
    // The unkey goes as soon as the line is free; its answer is waited for, nobody's input taken
    // meanwhile.
    QDeadlineTimer deadline(kQuitUnkeyWaitMs);
    while (keyed_ && !unkeys_.isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(1);
    }
}

} // namespace qb::control
