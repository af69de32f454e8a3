#pragma once
// What the main window hands a page subsystem (the memory channels, the live radio state and
// every page to come): its controls by name, its handler table, its shared properties, and the
// link as the pages use it. A page subsystem takes a PageHost& and never includes the main
// window; the main window implements it, tests hand a fake (tests/support/FakePageHost.h).

#include "link/CrashUnkey.h"
#include "link/Request.h"
#include "link/SendQueue.h"
#include "link/TrxFrame.h"
#include "ui/PageTabs.h"

#include <QList>

namespace qb {

class ControlRegistry;
class HandlerTable;
class ReplyDispatch;
struct WindowState;

class PageHost
{
public:
    virtual ~PageHost() = default;

    // The window's controls, its handler table (handlers by the names the controls' events
    // call) and its shared properties.
    virtual ControlRegistry &controls() = 0;
    virtual HandlerTable &handlers() = 0;
    virtual WindowState &state() = 0;

    // ---- The link ----
    // OpenPort: makes the link usable and answers whether it is. Callers queue nothing on false.
    virtual bool openPort() = 0;
    // The same without a word when it cannot: for a control port's client, whose answer says so.
    virtual bool openPortQuietly() { return openPort(); }
    // A lost serial port is being opened again by the program itself, as soon as its device is
    // back, while anything waits for it (the live page shown among them).
    virtual bool lineComesBackByItself() const { return false; }
    // The link of the mode in use can carry frames now (serial mode: the port is open; router
    // mode: the socket is connected).
    virtual bool linkCanCarryFrames() const = 0;
    // Appends a complete frame at the end of ToSend, a request for the purpose given; answers
    // its id, by which its end (replyDispatch().setEndFollower) is known.
    virtual RequestId queue(const TrxFrame &frame, const RequestPurpose &purpose) = 0;
    RequestId queue(const TrxFrame &frame) { return queue(frame, {}); }
    // The same ahead of every waiting frame (an unkey), or taking turns with the window's
    // frames (a control port client's request), as link/SendQueue.h says.
    virtual RequestId queueFirst(const TrxFrame &frame, const RequestPurpose &purpose) = 0;
    // The bytes that carry the frame on the line in use, to be written straight to it where
    // the event loop cannot run (a crash); none without a line.
    virtual LineBytes straightToLine(const TrxFrame &) const { return {}; }
    virtual RequestId queueInTurn(const TrxFrame &frame, const RequestPurpose &purpose) = 0;
    // Queues a request asked again: for the same purpose and of the same user's command as the
    // one given, so that the command's progress counts it and its "Stop" drops it.
    virtual RequestId queueAgain(const Request &given, const TrxFrame &frame)
    {
        return queue(frame, given.purpose);
    }
    // While on, what the page queues asks again reads the radio did not answer in time, with
    // what they are read under (Request::askedAgain).
    virtual void setAskingAgain(bool) {}
    // Appends the frame, or puts it in place of the first waiting frame that begins with
    // prefix and drops the other waiting ones that do: a newer setting of one kind replaces the
    // one not yet sent instead of piling up behind it.
    virtual void queueLatest(const TrxFrame &frame, const QByteArray &prefix) = 0;
    // Drops every waiting frame that begins with prefix.
    virtual void dropWaiting(const QByteArray &prefix) = 0;
    // Keeps a place at the end of ToSend for frames that wait on an answer from the radio:
    // everything queued after it waits behind it. fillPlace puts the frames there (none: the
    // place goes), and what waited behind them follows. frames: about how many will come, for
    // the command's progress.
    virtual QueuePlace keepPlace(qsizetype frames) = 0;
    // purposes: one per frame, or none; answers the requests' ids in the frames' order.
    virtual QList<RequestId> fillPlace(QueuePlace place, const QList<TrxFrame> &frames,
                                       const QList<RequestPurpose> &purposes = {}) = 0;
    // The window's own frames waiting in ToSend, oldest first.
    virtual QList<TrxFrame> waitingFrames() const = 0;
    // Where the page's reply decoders plug in, by the names the dispatch table calls.
    virtual ReplyDispatch &replyDispatch() = 0;

    // ---- The direct write (pages use writeAtOnce, ui/DirectWrite.h) ----
    // WriteToTX: sends one frame at once, past ToSend (serial mode: to the serial control,
    // open or not; router mode: while the socket is connected).
    virtual void writeToTX(const TrxFrame &frame) = 0;
    // XmitWait of the serial control: returns once what was written has left the port, or
    // after the serial control's time limit; at once when the port is not open.
    virtual void xmitWait() = 0;

    // ---- The window's pages ----
    // The live page, whose shown tab the live context follows (the row marked live).
    virtual Page livePage() const = 0;
    // Before the page's own "Write to TRX": when the write would send the window's start values,
    // the start-values question; true when the write may go on.
    virtual bool mayWriteStartValues(Page page) = 0;

    // ---- The window ----
    // The height of the window's content: its design height, or taller to show the rows of
    // controls below the tab panel. The window is redrawn.
    virtual void setContentHeight(int height) = 0;
};

} // namespace qb
