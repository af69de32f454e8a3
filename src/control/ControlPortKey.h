#pragma once
// The key a control port client holds, and every unkey the port sends. A client holds the key from
// the moment its T 1 is queued until an unkey the radio answered, whatever became of the T 1's
// answer, and through a line that goes and comes back. A client that keyed the transmitter and
// goes away, or stays silent past the time-out, the port turned off or moved, and Quit, leave the
// radio unkeyed; a line that comes back with the key held and its client gone is unkeyed first.
// Every unkey, whoever asked for it (a client's T 0, the port's own, Quit or a signal), is one
// owed unkey here: it goes ahead of every frame waiting (PageHost::queueFirst), and while the radio
// has taken none it goes again, at once a few times, then a second after each try's answer is past
// waiting for (the wait follows the radio's pace) while the line is up, and first on the next line;
// the status strip says each one the port did once the radio took it
// ("TX unkey sent" until then), and one the radio has not taken, in the words KeyWords.h gives
// what the key is (facts()). While the key is held, its unkey waits ready for a crash
// (link/CrashUnkey.h).

#include "control/ControlPortStatus.h"
#include "control/KeyWords.h"
#include "link/Request.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>

namespace qb {

class PageHost;

namespace control {

struct PortClient;

// The body of a client's T: on (1) or off (0).
QByteArray transmitBody(int on);

// What the key asks of the port: its status strip, and the line made again.
class KeyHost
{
public:
    // What the key is may have changed: the strip says it again (PortKey::facts).
    virtual void keyChanged() = 0;
    // Everything the port does when a line to the radio was made.
    virtual void lineMade() = 0;
    // The radio answered an unkey: took it (Answered) or refused it (Refused).
    virtual void unkeyAnswered(RequestOutcome outcome) = 0;

protected:
    ~KeyHost() = default;
};

class PortKey : public QObject
{
public:
    // How often the port's own unkey goes again at once when the radio does not answer it; then
    // kUnkeyRetryMs after each try's answer was given up while the line is up, for as long as the
    // radio says nothing to it
    // (an adapter or a router that pauses loses a few answers, and the radio may transmit).
    static constexpr int kUnkeyTries = 3;
    static constexpr int kUnkeyRetryMs = 1000;
    // How long Quit waits for the radio to answer the unkey, at most.
    static constexpr int kQuitUnkeyWaitMs = 3000;
    // How long a client's T 0 waits for the radio to take an unkey before it is answered an
    // error (the unkey goes on): inside the 10 s Hamlib's own client (its NET rigctl model)
    // waits for the answer, which then is never taken for a later command's, and long enough
    // for what rigctld would answer RPRT 0 (its four tries a second apart on this radio): an FB
    // after tries the radio missed could be a late answer to one of them, and is sure only once
    // those could no longer come (link/AnswerPacing.h), a few seconds on.
    static constexpr int kClientUnkeyWaitMs = 8000;

    // timeoutMs: a keyed client silent this long is unkeyed.
    PortKey(PageHost &host, KeyHost &port, int timeoutMs);
    ~PortKey() override;

    // What the key is, for the strip's words (KeyWords.h), the line as the link has it now.
    KeyFacts facts() const;
    // A client's key is held: queued, on the radio, or not known to be off.
    bool keyed() const { return keyed_; }
    // The client holding the key; none once it went or an unkey was sent for it.
    const PortClient *owner() const { return owner_; }

    // A client's T 1 went into the send queue: the key is held from now.
    void keyedBy(const PortClient &client, RequestId key);
    // A client's T 0: the unkey is owed until the radio takes one (KeyHost::unkeyAnswered).
    void unkeyAsked();
    // An unkey was asked that the radio has not taken yet.
    bool unkeyDue() const { return unkeyDue_; }
    // An unkey is owed that the radio has not taken: the radio may transmit still.
    bool owesUnkey() const { return unkeyDue_ || nobodyHolds(); }
    // An unkey is owed, and the client does not hold the key: its key would be cut by the next
    // try, or leave the radio keyed for a client told otherwise.
    bool holdsBack(const PortClient &client) const { return owesUnkey() && owner_ != &client; }
    // The radio may still transmit by a client's key: held, or its unkey not taken yet.
    bool unkeyNotTaken() const { return keyed_ || unkeyDue_; }
    // The unkeys queued or on the line, their ends still to come.
    int unkeysOnTheirWay() const { return int(unkeys_.size()); }
    // The unkey owed is not known to be taken, nor known not to be: a try's answer is still to
    // come or in doubt (link/AnswerPacing.h), or the last try's answer came but could have been
    // another frame's late one. The radio may have taken it.
    bool unkeyAnswerUnsure() const { return unkeyDue_ && (!unkeys_.isEmpty() || answerCameLate_); }
    // A client said something: the key's holder is not silent.
    void heardFrom(const PortClient &client);
    // The port's own unkey, for the reason the status strip gives.
    void unkey(const PortStatus &why);
    // The answer the last unkey took was taken back: the key is held again. False for any other
    // end.
    bool answerTakenBack(const RequestEnd &end);
    // The end of a key or unkey; false for another request's.
    bool requestEnded(const RequestEnd &end);
    // The unkey for a crash made ready for the line in use, while the key is held.
    void armCrashUnkey();
    void lineMade();
    // The link's state may have changed (the strip said so already, ControlPort::held): an
    // unkey owed goes on a line that is there again.
    void lineMayHaveChanged();
    // Quit's unkey, and the wait for the radio to take it (kQuitUnkeyWaitMs at most), the line
    // gone too: the link makes it again meanwhile when it can (link/LineReturn.h), and the unkey
    // goes first on it. The unkey goes on after the wait as any other until the radio takes it.
    void unkeyForQuit();

private:
    // A key held that nobody will take off: its client went, or the port unkeyed it.
    bool nobodyHolds() const { return keyed_ && !owner_; }
    // An unkey is owed with none on its way.
    bool unkeyOwed() const { return owesUnkey() && unkeys_.isEmpty(); }
    // The unkey owed: goes now, unless one is on its way.
    void owe();
    void sendUnkey();
    // An unkey owed with none on its way: the next try, now or in a second.
    void tryAgain();
    void unkeyEnded(const RequestEnd &end);

    PageHost &host_;
    KeyHost &port_;
    const int timeoutMs_;
    bool keyed_ = false;
    const PortClient *owner_ = nullptr;
    QTimer timer_;
    QTimer retry_;
    // The keys and unkeys queued whose requests have not ended, and how often the port's own
    // unkey went on this line.
    QSet<RequestId> keyings_;
    QSet<RequestId> unkeys_;
    int unkeyTries_ = 0;
    bool unkeyDue_ = false;
    // The unkey owed is a client's T 0 (any client's), not only the port's own.
    bool clientAsked_ = false;
    // A client's unkey owed went first on a line made again: the port carries it now.
    bool carried_ = false;
    // The quick tries went unanswered; the unkey goes again a second after each try.
    bool notAnswered_ = false;
    // The last try ended with an answer that could have been another frame's.
    bool answerCameLate_ = false;
    // Why the port's last unkey went: said again once a try after "not answered" is answered
    // (none for a client's own: the port's clients are said then).
    std::optional<PortStatus> unkeyWhy_;
    // Why the port's own last unkey went, once the radio took it: said until a client keys again
    // or a client's own unkey is taken.
    std::optional<PortStatus> unkeyedFor_;
    // The last unkey the radio answered, until its answer proves the radio's or is taken back.
    RequestId unkeyAnswered_ = 0;
};

} // namespace control
} // namespace qb
