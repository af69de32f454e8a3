#include "state/LiveContext.h"

#include "link/TransceiverLink.h"
#include "state/RealTimeReads.h"
#include "ui/TabPanel.h"

#include <QLabel>
#include <QWidget>

namespace qb::live {

namespace {

constexpr int kRealTimeTab = 7;

} // namespace

TrxFrame readFrame(QStringView body)
{
    return makeTrxFrame(hexBytes(body));
}

LinkAccess linkAccess(TransceiverLink &link)
{
    return {
        [&link] { return link.OpenPort(); },
        [&link] { return link.linkIsUp(); },
        [&link](const TrxFrame &frame) { link.ToSend().append(frame); },
        [&link] { return link.ToSend().frames(); },
    };
}

LiveContext::LiveContext(ControlRegistry &controls, WindowState &state, LinkAccess link)
    : controls_(controls)
    , state_(state)
    , link_(std::move(link))
{}

bool LiveContext::realTimeShown() const
{
    const auto *tabs = get<TabPanel>(QStringLiteral("TabMain"));
    return tabs && tabs->value() == kRealTimeTab;
}

bool LiveContext::openPort() const
{
    return link_.openPort && link_.openPort();
}

bool LiveContext::linkIsUp() const
{
    return link_.linkIsUp && link_.linkIsUp();
}

void LiveContext::queue(QStringView body) const
{
    if (link_.append)
        link_.append(readFrame(body));
}

void LiveContext::queue(const QStringList &bodies) const
{
    for (const QString &body : bodies)
        queue(body);
}

bool LiveContext::queuePeriodic(QStringView body) const
{
    const QByteArray frame = readFrame(body);
    const QList<QByteArray> waiting = link_.waiting ? link_.waiting() : QList<QByteArray>();
    if (!link_.append || !periodicReadWanted(linkIsUp(), waiting, frame))
        return false;
    link_.append(frame);
    return true;
}

QString LiveContext::text(const QString &name) const
{
    const auto *label = get<QLabel>(name);
    return label ? label->text() : QString();
}

void LiveContext::setText(const QString &name, const QString &text, int index) const
{
    if (auto *label = get<QLabel>(name, index))
        label->setText(text);
}

void LiveContext::setShown(const QString &name, bool shown) const
{
    if (auto *widget = get<QWidget>(name))
        widget->setHidden(!shown);
}

void LiveContext::setEnabled(const QString &name, bool enabled) const
{
    if (auto *widget = get<QWidget>(name))
        widget->setEnabled(enabled);
}

void LiveContext::setLamp(const QString &round, const QString &caption, bool lit) const
{
    setShown(round, lit);
    setShown(caption, lit);
}

} // namespace qb::live
