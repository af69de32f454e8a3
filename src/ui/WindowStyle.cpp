#include "ui/WindowStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace qb {
namespace {

// Asks the style for the real icon the first time the icon is measured or drawn.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    bool isNull() override { return real().isNull(); }
    QString key() const override { return QStringLiteral("qb.deferred"); }
    QIconEngine *clone() const override
    {
        auto *copy = new DeferredIconEngine(style_, which_);
        copy->icon_ = icon_;
        copy->loaded_ = loaded_;
        return copy;
    }

private:
    const QIcon &real()
    {
        if (!loaded_) {
            loaded_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool loaded_ = false;
};

} // namespace

WindowStyle::WindowStyle(const QString &baseStyle)
    : QProxyStyle(baseStyle)
{}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton && !option)
        return QIcon(new DeferredIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    if (metric == PM_HeaderMargin && qobject_cast<const QHeaderView *>(widget))
        return kHeaderMargin;
    // An item view keeps this margin, and one pixel more, either side of a cell's text.
    if (metric == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView *>(widget) &&
        !qobject_cast<const QHeaderView *>(widget))
        return kItemTextMargin;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void installWindowStyle()
{
    if (qobject_cast<WindowStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new WindowStyle(QApplication::style()->name()));
}

} // namespace qb
