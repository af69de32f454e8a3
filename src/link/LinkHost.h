#pragma once
// What the transceiver link reads and writes of the main window: its link properties, the
// two status texts, the tab on show, the "Break?" box, the poll timer and the two link controls,
// and the way to the user: the link opens no box and sounds no beep of its own but asks its
// host to. The main window implements it and hands itself to TransceiverLink; tests hand a fake.

#include "link/CommandProgress.h"
#include "link/Request.h"

#include <QList>
#include <QString>

namespace qb {

class RouterSocket;
class SerialLink;

class LinkHost
{
public:
    virtual ~LinkHost() = default;

    // Window properties.
    virtual bool PortIsOpen() const = 0;
    virtual void setPortIsOpen(bool open) = 0;
    virtual bool UseMKforTRX() const = 0;
    virtual void setUseMKforTRX(bool router) = 0;
    virtual bool ShowErrors() const = 0;
    virtual void setShowErrors(bool show) = 0;

    // The controls TX and IPCRouter.
    virtual SerialLink &TX() = 0;
    virtual RouterSocket &IPCRouter() = 0;

    // StaticStatus and StaticCount below the tabs.
    virtual void setStaticStatus(const QString &text) = 0;
    virtual QString StaticCount() const = 0;
    virtual void setStaticCount(const QString &text) = 0;

    // TabMain shows the "Real Time" page.
    virtual bool realTimeShown() const = 0;
    // The "Break?" box CheckBreak is ticked: each reply is shown before it is decoded.
    virtual bool breakOnReply() const = 0;

    // TimerPoll's period in milliseconds.
    virtual int pollPeriod() const = 0;
    virtual void setPollPeriod(int ms) = 0;

    // A message box with a fixed text, and the system beep (the window's notifier).
    virtual void message(const QString &text) = 0;
    virtual void beep() = 0;
    // A batch of requests has ended: the requests not answered that no page named itself (and
    // the writes no page named taken back: RequestOutcome::TakenBack), and why the batch ended,
    // when it did not simply run out (the line went away). The default says them in one box
    // with a beep; nothing when there is nothing to say.
    virtual void batchEnded(const QList<RequestEnd> &unanswered, const QString &why);
    // A stopped command has nothing more on the line: the same, said in a box of its own as soon
    // as the pages have said theirs, whatever else runs. The default is batchEnded.
    virtual void stopSaid(const QList<RequestEnd> &unanswered, const QString &why)
    {
        batchEnded(unanswered, why);
    }

    // How far the user's command is: shown while progress.shown(), nothing otherwise. The default
    // shows nothing.
    virtual void showProgress(const CommandProgress &progress);

    // Lets the event loop run for ms milliseconds. The default runs a local event loop and
    // does nothing when called again from inside one; a window with its own pump overrides it.
    virtual void DoEvents(int ms);
};

} // namespace qb
