#include "ui/TabPanel.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace qb {

TabPanel::TabPanel(QWidget *parent)
    : QWidget(parent)
    , bar_(new QTabBar(this))
{
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setFocusPolicy(Qt::TabFocus);
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            setValue(index);
    });
}

void TabPanel::setTabs(const QStringList &captions)
{
    const QSignalBlocker blocker(bar_);
    for (int i = 0; i < captions.size(); ++i) {
        if (i < bar_->count()) {
            bar_->setTabText(i, captions[i]);
            continue;
        }
        bar_->addTab(captions[i]);
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("%1.page%2").arg(objectName()).arg(i + 1));
        page->setVisible(i == value_);
        pages_.append(page);
    }
    bar_->setCurrentIndex(value_);
    bar_->raise();
    layoutParts();
}

QStringList TabPanel::tabs() const
{
    QStringList result;
    for (int i = 0; i < bar_->count(); ++i)
        result.append(bar_->tabText(i));
    return result;
}

QWidget *TabPanel::page(int oneBased) const
{
    if (oneBased < 1 || oneBased > pages_.size())
        return nullptr;
    return pages_[oneBased - 1];
}

void TabPanel::setValue(int zeroBased)
{
    if (zeroBased == value_ || zeroBased < 0 || zeroBased >= pages_.size())
        return;
    if (beforeShow_)
        beforeShow_(zeroBased + 1);
    pages_[value_]->hide();
    value_ = zeroBased;
    pages_[value_]->show();
    {
        const QSignalBlocker blocker(bar_);
        bar_->setCurrentIndex(value_);
    }
    emit changed(value_);
}

void TabPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void TabPanel::layoutParts()
{
    const int barWidth = qMin(bar_->sizeHint().width(), width());
    bar_->setGeometry((width() - barWidth) / 2, 0, barWidth, kTabBarHeight);
    for (QWidget *page : std::as_const(pages_))
        page->setGeometry(0, 0, width(), height());
}

void TabPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, kTabBarHeight / 2, width(), height() - kTabBarHeight / 2);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = QSize(bar_->width(), kTabBarHeight);
    frame.tabBarRect = bar_->geometry();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace qb
