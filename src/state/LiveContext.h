#pragma once
// What the live-state decoders and the "Real Time" refresh work with: the window's controls by
// name, its shared properties, and the link's send queue and port. The link is reached through
// a few functions so that the decoders need neither a port nor a socket to be tested.

#include "link/TrxFrame.h"
#include "ui/ControlRegistry.h"
#include "ui/WindowState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qb {
class TransceiverLink;
}

namespace qb::live {

struct LinkAccess
{
    // OpenPort: makes the link usable and answers whether it is.
    std::function<bool()> openPort;
    // The link can carry frames now (serial port open, or router socket connected).
    std::function<bool()> linkIsUp;
    // Appends a complete frame to ToSend.
    std::function<void(const TrxFrame &frame)> append;
    // The frames waiting in ToSend, oldest first.
    std::function<QList<TrxFrame>()> waiting;
};

// The main window's link as the decoders use it.
LinkAccess linkAccess(TransceiverLink &link);

// FE FE 70 00, the body given as hexadecimal pairs ("16 02"), FD.
TrxFrame readFrame(QStringView body);

class LiveContext
{
public:
    LiveContext(ControlRegistry &controls, WindowState &state, LinkAccess link);

    ControlRegistry &controls() const { return controls_; }
    WindowState &state() const { return state_; }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return controls_.get<T>(name, index);
    }

    // TabMain shows the "Real Time" page (its eighth tab, value 7).
    bool realTimeShown() const;

    bool openPort() const;
    bool linkIsUp() const;
    void queue(QStringView body) const;
    void queue(const QStringList &bodies) const;
    // Queues a periodic read unless the link is down or the same read is still waiting.
    bool queuePeriodic(QStringView body) const;

    // Static texts, visibility and enabled state; a control that does not exist is skipped.
    QString text(const QString &name) const;
    void setText(const QString &name, const QString &text, int index = kNoIndex) const;
    void setShown(const QString &name, bool shown) const;
    void setEnabled(const QString &name, bool enabled) const;
    // A lamp is a round rectangle with its caption on it: both go on and off together.
    void setLamp(const QString &round, const QString &caption, bool lit) const;

private:
    ControlRegistry &controls_;
    WindowState &state_;
    LinkAccess link_;
};

} // namespace qb::live
