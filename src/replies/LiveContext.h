#pragma once
// What the pages' live-state decoders and the "Real Time" refresh work with: the window's
// controls by name, its shared properties, and the link's send queue and port, all reached
// through the window's PageHost, so that the decoders need neither a window, a port nor a socket
// to be tested.

#include "link/TrxFrame.h"
#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"
#include "ui/PageTabs.h"
#include "ui/WindowState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qb::replies {

// FE FE 70 00, the body given as hexadecimal pairs ("16 02"), FD.
TrxFrame readFrame(QStringView body);

// A periodic read goes out only while the link can carry it and the same frame is not already
// waiting: a refresh never piles up behind a link that is down or slower than the timers.
bool periodicReadWanted(bool linkCanCarryFrames, const QList<TrxFrame> &waiting,
                        const TrxFrame &frame);

class LiveContext
{
public:
    // livePage: the page whose row is the live one (pages/PageParts.h), passed in from above.
    LiveContext(PageHost &host, Page livePage);

    ControlRegistry &controls() const { return host_.controls(); }
    WindowState &state() const { return host_.state(); }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return controls().get<T>(name, index);
    }

    // TabMain shows the live page.
    bool livePageShown() const;

    bool openPort() const;
    // The page's own open of the line: without a box while the program opens a lost port again
    // by itself, as it does while the page is shown (the strip says the port is closed).
    bool openPortForThePage() const;
    bool linkCanCarryFrames() const;
    // Answers the request's id, by which its end is known (ReplyDispatch::setEndFollower).
    RequestId queue(QStringView body) const;
    void queue(const QStringList &bodies) const;
    // Queues a periodic read unless the link is down or the same read is still waiting.
    bool queuePeriodic(QStringView body) const;
    // While a decoder runs: the request whose answer the body is; nullptr for an echo, a report
    // or what came for a request that has already ended.
    const Request *answering() const;

    // The items of a popup; none for a popup that does not exist.
    QStringList items(const QString &name, int index) const;
    // Static texts and visibility (enabled state: controls().setEnabled); a control that does not
    // exist is skipped.
    QString text(const QString &name) const;
    void setText(const QString &name, const QString &text, int index = kNoIndex) const;
    void setShown(const QString &name, bool shown) const;
    // A lamp is a round rectangle with its caption on it: both go on and off together.
    void setLamp(const QString &round, const QString &caption, bool lit) const;

private:
    PageHost &host_;
    Page livePage_;
};

} // namespace qb::replies
