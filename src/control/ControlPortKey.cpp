#include "control/ControlPortKey.h"

#include "civ/Commands.h"
#include "link/CrashUnkey.h"
#include "link/TrxFrame.h"
#include "ui/PageHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

#include <utility>

namespace qb::control {

QByteArray transmitBody(int on)
{
    return civ::writeBody(civ::Cmd::Transmit, on).value_or(QByteArray());
}

PortKey::PortKey(PageHost &host, KeyHost &port, int timeoutMs)
    : host_(host)
    , port_(port)
    , timeoutMs_(timeoutMs)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (keyed_)
            unkey(kUnkeyedSilent);
    });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (unkeyDue_ && unkeys_.isEmpty())
            sendUnkey();
    });
}

PortKey::~PortKey()
{
    crashunkey::disarm();
}

KeyFacts PortKey::facts() const
{
    KeyFacts facts;
    facts.held = keyed_;
    facts.clientAsked = unkeyDue_ && clientAsked_;
    facts.lineUp = host_.linkCanCarryFrames();
    facts.unkeyedFor = unkeyedFor_;
    if (!owesUnkey())
        facts.key = keyed_ ? KeyIs::Keyed : KeyIs::Unkeyed;
    else if (notAnswered_)
        facts.key = KeyIs::NotAnswered;
    else if (nobodyHolds() || carried_ || (keyed_ && unkeys_.isEmpty()))
        // A client's unkey for a key held with none on its way was lost with the line, or asked
        // without it, and its client told so: the port carries it, first on the line made again.
        // The line may be back before it is made (a router's connection is made at its first
        // use): whatever says the strip meanwhile says the unkey, never the port's own words.
        facts.key = KeyIs::UnkeySent;
    else
        facts.key = KeyIs::UnkeyAsked;
    return facts;
}

void PortKey::keyedBy(const PortClient &client, RequestId key)
{
    keyings_.insert(key);
    keyed_ = true;
    armCrashUnkey();
    owner_ = &client;
    timer_.start(timeoutMs_);
    // A new key: what the port did to the last one is past.
    unkeyedFor_.reset();
    port_.keyChanged();
}

void PortKey::unkeyAsked()
{
    clientAsked_ = true;
    owe();
}

void PortKey::heardFrom(const PortClient &client)
{
    if (&client == owner_)
        timer_.start(timeoutMs_);
}

void PortKey::unkey(const PortStatus &why)
{
    owner_ = nullptr;
    timer_.stop();
    // The reason is said once the radio took the unkey: until then it may transmit, and the
    // port's own tries start from the first.
    unkeyWhy_ = why;
    notAnswered_ = false;
    owe();
}

void PortKey::owe()
{
    // Asked again: at once, and the quick tries again from the first. A new debt knows
    // nothing yet of its answer.
    if (!unkeyDue_)
        answerCameLate_ = false;
    unkeyDue_ = true;
    unkeyTries_ = 0;
    retry_.stop();
    if (unkeys_.isEmpty())
        sendUnkey();
    port_.keyChanged();
}

void PortKey::sendUnkey()
{
    // Without the line, sent first when the line is made again; the strip says so, the line
    // perhaps gone without the link's word yet.
    if (!host_.linkCanCarryFrames()) {
        port_.keyChanged();
        return;
    }
    ++unkeyTries_;
    unkeys_.insert(
        host_.queueFirst(makeTrxFrame(transmitBody(0)), {kPortPurpose, QStringLiteral("unkey")}));
}

void PortKey::tryAgain()
{
    if (!unkeyDue_ || !unkeys_.isEmpty())
        return;
    if (!host_.linkCanCarryFrames()) {
        // Owed to the next line: the strip says so.
    } else if (unkeyTries_ < kUnkeyTries) {
        sendUnkey();
    } else {
        notAnswered_ = true;
        retry_.start(kUnkeyRetryMs);
    }
    port_.keyChanged();
}

bool PortKey::answerTakenBack(const RequestEnd &end)
{
    // The answer the last unkey took was another request's: the radio may transmit still, so
    // the key is held and the unkey goes again.
    if (end.outcome != RequestOutcome::TakenBack || end.request.id != unkeyAnswered_)
        return false;
    unkeyAnswered_ = 0;
    keyed_ = true;
    armCrashUnkey();
    // The port's own unkey goes again, and its reason is said once the radio takes that one.
    if (unkeyedFor_)
        unkeyWhy_ = std::exchange(unkeyedFor_, std::nullopt);
    if (!owner_)
        owe();
    port_.keyChanged();
    return true;
}

bool PortKey::requestEnded(const RequestEnd &end)
{
    // Whatever became of a key's answer, the key stays held until an unkey is answered. One whose
    // client went while it waited went after the unkey: it is unkeyed again.
    const bool key = keyings_.remove(end.request.id);
    if (key && nobodyHolds() && !unkeyDue_)
        owe();
    const bool unkey = unkeys_.remove(end.request.id);
    if (unkey)
        unkeyEnded(end);
    return key || unkey;
}

void PortKey::unkeyEnded(const RequestEnd &end)
{
    answerCameLate_ = end.cameLate;
    switch (end.outcome) {
    case RequestOutcome::Answered:
        unkeyDue_ = false;
        clientAsked_ = false;
        carried_ = false;
        notAnswered_ = false;
        unkeyTries_ = 0;
        retry_.stop();
        unkeyAnswered_ = end.request.id;
        // A key queued meanwhile goes after this unkey: it is held still, and the port's reason
        // waits for the unkey that takes it off.
        if (keyings_.isEmpty()) {
            unkeyedFor_ = std::exchange(unkeyWhy_, std::nullopt);
            keyed_ = false;
            crashunkey::disarm();
            owner_ = nullptr;
            timer_.stop();
        }
        port_.keyChanged();
        port_.unkeyAnswered(end.outcome);
        return;
    case RequestOutcome::Refused:
        // Told to whoever waits for it; the radio may transmit still, so it goes again.
        port_.unkeyAnswered(end.outcome);
        break;
    case RequestOutcome::TakenBack: // once answered: answerTakenBack takes it
    case RequestOutcome::NotAnswered:
        break;
    }
    tryAgain();
}

void PortKey::armCrashUnkey()
{
    // Prepared now for the line in use: a crash signal has no time to make it.
    if (keyed_)
        crashunkey::arm(host_.straightToLine(makeTrxFrame(transmitBody(0))));
}

void PortKey::lineMade()
{
    unkeyTries_ = 0;
    notAnswered_ = false;
    // Nothing of the old line's answers can come on this one.
    answerCameLate_ = false;
    armCrashUnkey();
    // A new line carries nothing of the old one's: the unkey owed is its first frame, whatever
    // was thought on its way before. A key its client holds still goes on by its word: the line
    // is not gone any more.
    if (!unkeyDue_ && !nobodyHolds()) {
        port_.keyChanged();
        return;
    }
    if (nobodyHolds())
        unkeyWhy_ = kUnkeyedLineBack;
    // A client's unkey for a key held is the port's to carry now: the strip says it went.
    if (keyed_)
        carried_ = true;
    unkeyDue_ = true;
    retry_.stop();
    sendUnkey();
    port_.keyChanged();
}

void PortKey::lineMayHaveChanged()
{
    if (!unkeyOwed())
        return;
    // Once the link has done with its change: a router connection is set up before its first
    // use makes the line, which sends the unkey first.
    QTimer::singleShot(0, this, [this] {
        // The line may have come and gone meanwhile.
        port_.keyChanged();
        if (!unkeyOwed() || !host_.linkCanCarryFrames())
            return;
        host_.openPort();
        if (unkeyOwed())
            port_.lineMade();
    });
}

void PortKey::unkeyForQuit(int waitMs)
{
    if (!keyed_ && !unkeyDue_)
        return;
    if (unkeys_.isEmpty()) {
        if (keyed_)
            unkey(kUnkeyedQuit);
        else
            owe();
    }
    // The unkey goes as soon as the line is free, and again while the radio does not take it;
    // its answer is waited for, nobody's input taken meanwhile. Without the line the wait is
    // the same: a line back within it (an adapter's device back, the router again) carries the
    // unkey first.
    QDeadlineTimer deadline(std::min(waitMs, kQuitUnkeyWaitMs));
    while (unkeyDue_ && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(1);
    }
}

} // namespace qb::control
