#pragma once
// The link to the transceiver: the send queue ToSend and its poll tick, the serial and router
// transports, both receive paths and the reply dispatch. The main window owns one and hands it
// itself as the LinkHost; the window's controls TX and IPCRouter are the transports.

#include "link/AnswerPacing.h"
#include "link/CommandProgress.h"
#include "link/CrashUnkey.h"
#include "link/LineReturn.h"
#include "link/LinkHost.h"
#include "link/LinkWords.h"
#include "link/PortSettings.h"
#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"
#include "link/RouterCall.h"
#include "link/RouterMessage.h"
#include "link/SendGates.h"
#include "link/SendQueue.h"
#include "link/SilenceWatch.h"
#include "link/TrxFrame.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QVariantList>

#include <deque>
#include <functional>
#include <span>
#include <utility>

class QTimer;

namespace qb {

class TransceiverLink
    : public QObject
    , private SendGates::Link
{
    Q_OBJECT

public:
    // How long a radio that says nothing at all is waited for, beyond the line's time, before
    // the rest of the batch is given up (link/SilenceWatch.h): a pause shorter than this is
    // waited through, and the batch read whole.
    static constexpr qint64 kSilenceMs = AnswerPacing::kSilenceMs;
    // The most asks a radio that says nothing is sent before it is taken for silent.
    static constexpr int kMostSilenceAsks = int(kSilenceMs / SilenceWatch::kAskGapMs) + 1;
    // How long InitMK and the socket's error handler let the event loop run.
    static constexpr int kInitPumpMs = 200;
    // Replies held back for the "Break?" box, at most.
    static constexpr std::size_t kMaxHeldReplies = 1000;
    // The baud-rate position assumed for the router's line until InitMK names one (19200).
    static constexpr int kDefaultRouterBaud = 10;
    // Faults of the line closer together than this are one burst, said in one box.
    static constexpr qint64 kNoiseBurstGapMs = 2000;

    explicit TransceiverLink(LinkHost &host, QObject *parent = nullptr);
    ~TransceiverLink() override;

    LinkHost &host() { return host_; }
    SendQueue &ToSend() { return toSend_; }
    const SendQueue &ToSend() const { return toSend_; }
    // Decoders plug in here by name.
    ReplyDispatch &replyDispatch() { return dispatch_; }
    // Unfinished receive data of the serial and the router path.
    const QByteArray &serin() const { return serialCutter_.pending(); }
    const QByteArray &serin2() const { return routerCollector_.pending(); }
    // The answers and echoes the send queue waits for before its next frame.
    const AnswerPacing &pacing() const { return pacing_; }
    // The frames the link sent of its own accord, in the order they went on the line: a request
    // in doubt asked again (its own frame once more), the silence watch's asks and probes, the
    // read of the transmit state while a frame waits for the unkey; and the frames of a page's
    // reads asked again (Request::askedAgain). No command asked for them the first time, so what
    // a command sent is its own frames and these (tests/support/SentFrames.h). The latest
    // kOwnFramesKept are kept, until cleared.
    static constexpr qsizetype kOwnFramesKept = 4096;
    const QList<TrxFrame> &ownFrames() const { return ownFrames_; }
    void clearOwnFrames() { ownFrames_.clear(); }
    // The line's rate in bits per second: the serial port's, or what the router was told.
    int lineBaud();
    // No batch of requests runs: nothing waits, nothing is on the line, and the end of the last
    // batch has been said.
    bool idle() const;
    // The steady clock (ms) that paces the line and tells bursts of noise apart; replaced by
    // tests, which hand the time in rather than wait for it.
    void setClock(std::function<qint64()> nowMs) { nowMs_ = std::move(nowMs); }
    // How long a request is held while the radio says nothing at all (kSilenceMs); 0 gives it up
    // at its bound, as one the radio passed over. Before anything is sent: tests that look at
    // what follows a bound set 0.
    void setQuietWait(qint64 ms) { pacing_ = AnswerPacing(AnswerPace::kFirstWaitMs, ms); }

    // The link of the mode in use can carry frames: serial mode, the port is open; router mode,
    // the socket is connected.
    bool linkCanCarryFrames() const;
    // The bytes that carry the frame on the line in use, for a write straight to it.
    LineBytes straightToLine(const TrxFrame &frame) const;
    // Runs as each line is made, before the radio's transceive is asked on: what it puts first
    // in ToSend (appendFirst) goes ahead of the ask.
    void setFirstOnLine(std::function<void()> first) { firstOnLine_ = std::move(first); }

    // The user's commands (link/CommandProgress.h). Frames queued between openCommand and its
    // closeCommand (nested: the outermost pair) belong to the command named, or to the one that
    // runs, and so does what the answers to its requests and their ends queue. The host shows
    // how far it is (LinkHost::showProgress).
    // ownMove: the command is the user's own move of the radio from a control of the live page,
    // which goes also while the transmitter is keyed (link/KeyedHold.h).
    void openCommand(const QString &name, bool ownMove = false);
    void closeCommand();
    // "Stop": what waits of the command that runs is dropped, each request ending not sent
    // (RequestEnd::stopped) as when the line goes, and so is whatever it queues later; a frame
    // on the line is let finish, its answer still paired. Frames of no command (the live page's
    // polls, the control port's clients and the unkey) stay. The command's box says it was
    // stopped.
    void stopCommand();
    // Action of the status strip's "Stop".
    void PushStop_Action() { stopCommand(); }
    CommandProgress commandProgress() const;
    // Whether the radio may transmit (a key on the line or waiting to go counts), as the window's
    // frames that would move it see it.
    bool keyed() const { return gates_.keyedHold().keyed(toSend_); }

    // Makes the link usable; answers whether it is. Serial mode opens the port on first use;
    // router mode makes the line on a connection's first use (lineMade).
    bool OpenPort();
    // The same without a box or a status when the port does not open: for what waits for a
    // lost port (link/LineReturn.h), whose own answer says it.
    bool OpenPortQuietly();
    // Whether anything of the host's waits for the line, beside the "Real Time" page shown: a
    // lost port is opened again meanwhile (link/LineReturn.h).
    void setLineWanted(std::function<bool()> wanted) { lineWanted_ = std::move(wanted); }
    // Serial mode: the port was lost and has not opened since; it is opened again by itself as
    // soon as its device is back, while anything waits for it.
    bool lineComesBackByItself() const { return !host_.UseMKforTRX() && lineReturn_.owed(); }
    // The program is ending by itself within a bound: a lost line is looked for every
    // LineReturn::kHurriedGapMs from now on, so that one back near the bound still carries what
    // waits for it (the unkey).
    void lookForTheLineOften()
    {
        lineReturn_.hurry();
        routerCalls_.hurry();
    }
    // Sends one frame at once, past ToSend; a queued frame goes with its request.
    void WriteToTX(const TrxFrame &frame, const Request &request = {});
    // The tick of TimerPoll: one queued frame out, once the answer to the frame before it is
    // in (or given up); a tick while it is still due is kept and taken up when the line is free.
    // While the link is down, nothing goes out and StaticCount shows how many frames wait. The
    // tick paces the window's own frames only: a frame put first or a client's in turn goes as
    // soon as the line is free (the answer to the frame before it is in, or its bound passed).
    void TimerPoll_Action();
    // A frame that goes without the tick was queued (SendQueue::appendFirst, appendInTurn): it
    // goes as soon as the line is free, at once when it is.
    void untimedQueued() { serveSoon(); }

    // DataAvailable of TX: the serial receive path.
    void TX_DataAvailable();
    // The open port's device went away (TX closes the port): the flag and the status say so,
    // and ToSend keeps its frames for the next OpenPort.
    void TX_PortLost();
    // One byte of the radio's data stream from the router.
    void TrxInfoFromMK(char byte);

    // The router: start it and set up its port to the radio. The message waits for the socket
    // when it is not connected yet, and goes again to every later connection (a router that
    // restarted), as long as router mode holds.
    void InitMK(int baudIndex, int b, int c, int d);
    // Runs the program in QUILLBARROW_ROUTER_COMMAND detached, with params as its arguments;
    // nothing when it is unset.
    static void StartBramblink(const QVariantList &params = {});
    // The router socket's events say its state in the strip in router mode only: in serial mode
    // it is not the link in use.
    void IPCRouter_Connected();
    // Listens at the path unless a router still answers there (then it is connected to again
    // after a while); a leftover socket file is removed only when it is this user's and
    // nobody answers on it.
    void IPCRouter_Error();
    // Radio bytes count only in router mode; otherwise they are read and dropped.
    void IPCRouter_DataAvailable();

    // Okay of the Preferences dialog: puts the settings into effect. portIndex is the port's
    // position in SerialLink::availablePorts(), -1 for none.
    void applyPortSettings(const PortSettings &settings, int portIndex);
    // The serial line's settings (baud, handshakes, the DTR and RTS lines) given to TX without
    // opening it: Okay's part above, and start-up's.
    void setLineSettings(const PortSettings &settings);

    // The window's event handlers by name, for its handler table.
    struct EventHandler
    {
        const char *name;
        void (TransceiverLink::*handler)();
    };
    static std::span<const EventHandler> eventHandlers();
    // Connects TX and IPCRouter to their handlers directly, for a host without a handler table.
    // Not together with eventHandlers(), or each event runs twice.
    void connectControls();

signals:
    // A router connection began in router mode (at start, or after the router came back): the
    // radio behind it may have changed while the link was down.
    void routerConnected();

private:
    // Opens TX; on success the line is made (lineMade).
    bool openTX(bool withErrorWord);
    // The same, answering whether it opened, with nothing said when it did not.
    bool openTXQuietly();
    // A line to the radio was made: the serial port opened, whichever way; in router mode the
    // first use of a connection given its port set-up, or Preferences' Okay on a connection. The
    // radio's CI-V transceive is switched on at once.
    void lineMade();
    // Puts the frame on the line; again: a request in doubt asked again.
    void write(const TrxFrame &frame, const Request &request, bool again);
    // SendGates::Link: the gates' probe and transmit-state read, and the window's frames they
    // leave out.
    void sendOwn(const TrxFrame &frame, const Request &request) override;
    void endKeyed(const SendQueue::Queued &queued) override;
    void acceptFrame(const QByteArray &frame);
    void resetRouterReceive();
    void postCommunicationError();
    void scheduleHeldReply();
    void releaseHeldReply();
    // The batch has ended: what no page named goes to the host, with why when it ended early.
    void reportUnanswered(const QString &why = {});
    // A stopped command has nothing more on the line: its stop is said, in a box of its own,
    // whatever else waits (the live page reads on; another command may have been started).
    void reportStop();
    // Nothing of the command whose stop is not said yet waits or is on the line.
    bool stopDone() const;
    // The line is gone or not there (lineGone), or the radio fell silent: every request
    // waiting or on the line ends as not answered at once, and none of them goes out later.
    // A silent radio may still answer what it was asked: the line is not known clear.
    void endEverything(const QString &why, bool lineGone = true);
    // Hands the requests that ended to the pages; those no page names join the batch's list.
    // A read given up whose late answer is still owed is handed on once that answer came
    // (saying so) or is owed no more, so that its words say what happened.
    void deliverEnds();
    void deliverEnd(const RequestEnd &end);
    // Ends a frame taken off the queue unsent: its command stopped, or the transmitter keyed
    // under a move its command made.
    enum class Unsent { Stopped, Keyed, Gated };
    void endUnsent(const SendQueue::Queued &queued, Unsent why);
    // The strip's count of the window's frames waiting, empty when none waits.
    void showWaitingCount() override;
    // Why a frame may go now: the poll tick, the tick kept while an answer was due and taken up
    // when the line came free, or the line free for what goes without a tick.
    enum class Turn { Tick, KeptTick, LineFree };
    void pollTick(Turn turn);
    // One tick's steps, in order: the line is not there, the line is busy, a request asked
    // again first, a stopped command's end and the batch's end, the next frame.
    void pollTickOnce(Turn turn);
    // What waits ends, not sent, with the line's words.
    void endWithoutLine();
    // The line carries a frame whose answer is due: the silence watch may ask, the tick is kept.
    void waitForTheLine(Turn turn);
    // A request in doubt goes again, or ends in its doubt; true when one did. Not while a
    // client's turn goes first (SendGates::turnBeforeAsking).
    bool askAgainFirst(bool turnFirst);
    // A stopped command's frames go, its stop is said once nothing of it is left, and with the
    // queue empty the batch's end is said once it has had its time; true when the queue is empty.
    bool settleStops();
    // The next frame off the queue, of the lane whose turn it is, to the line: a client's turn
    // that goes before a read asked again when turnFirst.
    void sendNext(Turn turn, bool turnFirst);
    // From the event loop, once: the kept tick, or what goes without one.
    void serveSoon();
    // The line is busy and something goes without a tick: woken when the frame on the line
    // reaches its bound.
    void wakeAtBound();
    // A frame of a batch goes out: the first begins the batch.
    void batchGoesOn() override;
    // The batch's requests have met a radio that answers nothing (kSilenceMs): the rest
    // ends now, and the box says why once a silence (on "Real Time", which shows a silent radio
    // itself, the first time only).
    bool givenUpAsSilent();
    // The words for a radio found silent: what it stopped at, or, heard nothing in the batch,
    // what to look at on the line in use.
    QString silenceWords();
    // The frames of stopped commands that wait end, not sent.
    void dropStopped();
    // Tells the host how far the command is when that changed.
    void showProgress() override;

    LinkHost &host_;
    SendQueue toSend_;
    SerialFrameCutter serialCutter_;
    RouterFrameCollector routerCollector_;
    RouterMessageParser routerParser_;
    ReplyDispatch dispatch_;
    // The router's port set-up of the last InitMK, sent on every connection in router mode;
    // whether the connection there is has had it.
    QByteArray routerInit_;
    bool routerInitSent_ = false;
    // The connection has its set-up and has not been used yet: its first use makes the line.
    bool routerLineOwed_ = false;
    // A radio not heard yet may be a slow one: its first answer is waited for long enough to
    // learn its pace from.
    AnswerPacing pacing_{AnswerPace::kFirstWaitMs, AnswerPacing::kSilenceMs};
    QElapsedTimer paceClock_;
    std::function<qint64()> nowMs_;
    int routerBaud_ = kDefaultRouterBaud;
    bool tickOwed_ = false;
    bool servePosted_ = false;
    QTimer *boundWake_ = nullptr;
    std::function<void()> firstOnLine_;
    std::function<bool()> lineWanted_;
    LineReturn lineReturn_{[this] { return OpenPortQuietly(); }, this};
    // The router called while the link has no connection to it.
    RouterCall routerCalls_{host_, [this] { return nowMs_(); }, this};
    // Requests given up, held while their late answer is owed (deliverEnds), each with the
    // count of answers taken when it was held.
    QList<std::pair<RequestEnd, quint64>> owingEnds_;
    quint64 answersTaken_ = 0;
    // The window's requests sent and not ended yet (not a client's, nor the unkey).
    QSet<RequestId> windowsOnLine_;
    // The unanswered requests of the batch no page names, and its writes no page names taken
    // back.
    QList<RequestEnd> unanswered_;
    // A frame of the batch went out, and its end has not been said yet.
    bool batchRunning_ = false;
    SilenceWatch silence_;
    QList<TrxFrame> ownFrames_;
    // The box named the radio's silence, and nothing has been heard from it since.
    bool silenceSaid_ = false;
    // Ends of batches posted to the host and not handed over yet.
    int endsPosted_ = 0;
    bool communicationErrorPosted_ = false;
    // The last fault of the line's present burst of noise, on the clock; one box a burst.
    qint64 lastCommunicationErrorMs_ = -1;
    bool inSerialReceive_ = false;
    bool inRouterReceive_ = false;
    struct HeldReply
    {
        QByteArray body;
        std::optional<Request> answered;
        bool echo = false;
    };
    std::deque<HeldReply> heldReplies_;
    bool heldScheduled_ = false;
    bool heldRunning_ = false;
    CommandTracker command_;
    int commandDepth_ = 0;
    CommandId outerCommand_ = 0;
    qsizetype queuedAtOpen_ = 0;
    QList<CommandId> stoppedCommands_;
    // Why the batch ends early, said when it does: a command was stopped.
    QString stopWhy_;
    // The command stopped whose stop is not said yet.
    CommandId stopUntold_ = 0;
    CommandProgress shownProgress_;
    // What holds the window's next frame back: a probe first, the unkey.
    SendGates gates_{toSend_, pacing_, silence_, *this, nowMs_};
};

} // namespace qb
