#include "replies/LiveContext.h"

#include "link/ReplyDispatch.h"
#include "ui/PageTabs.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace qb::replies {

TrxFrame readFrame(QStringView body)
{
    return makeTrxFrame(hexBytes(body));
}

bool periodicReadWanted(bool linkCanCarryFrames, const QList<TrxFrame> &waiting,
                        const TrxFrame &frame)
{
    return linkCanCarryFrames && !waiting.contains(frame);
}

LiveContext::LiveContext(PageHost &host, Page livePage)
    : host_(host)
    , livePage_(livePage)
{}

bool LiveContext::livePageShown() const
{
    return pageShown(controls(), livePage_);
}

bool LiveContext::openPort() const
{
    return host_.openPort();
}

bool LiveContext::openPortForThePage() const
{
    return host_.lineComesBackByItself() ? host_.openPortQuietly() : host_.openPort();
}

bool LiveContext::linkCanCarryFrames() const
{
    return host_.linkCanCarryFrames();
}

RequestId LiveContext::queue(QStringView body) const
{
    return host_.queue(readFrame(body));
}

void LiveContext::queue(const QStringList &bodies) const
{
    for (const QString &body : bodies)
        queue(body);
}

bool LiveContext::queuePeriodic(QStringView body) const
{
    const QByteArray frame = readFrame(body);
    if (!periodicReadWanted(linkCanCarryFrames(), host_.waitingFrames(), frame))
        return false;
    host_.queue(frame);
    return true;
}

const Request *LiveContext::answering() const
{
    return host_.replyDispatch().answering();
}

QStringList LiveContext::items(const QString &name, int index) const
{
    QStringList items;
    if (const auto *popup = get<QComboBox>(name, index)) {
        for (int i = 0; i < popup->count(); ++i)
            items << popup->itemText(i);
    }
    return items;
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

void LiveContext::setLamp(const QString &round, const QString &caption, bool lit) const
{
    setShown(round, lit);
    setShown(caption, lit);
}

} // namespace qb::replies
