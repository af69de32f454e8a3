#include "app/PortPopup.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace qb {

const QString PortPopup::kNotPresent = QStringLiteral(" (not present)");

PortPopup::PortPopup(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &PortPopup::followSelection);
}

void PortPopup::addPort(const QString &name)
{
    addItem(name, name);
}

int PortPopup::addMissingPort(const QString &name)
{
    addItem(name + kNotPresent, name);
    return count() - 1;
}

QString PortPopup::portName() const
{
    return currentIndex() >= 0 ? currentData().toString() : QString();
}

void PortPopup::followSelection()
{
    // The whole name, wherever the box had to shorten it.
    setToolTip(currentIndex() >= 0 ? currentText() : QString());
    update();
}

int PortPopup::textWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .width();
}

QString PortPopup::shownText() const
{
    if (currentIndex() < 0)
        return QString();
    const QFontMetrics metrics = fontMetrics();
    const QString name = currentData().toString();
    // The mark of a missing port stays whole: it is what the user must see.
    if (currentText() == name + kNotPresent) {
        const int room = textWidth() - metrics.horizontalAdvance(kNotPresent);
        return metrics.elidedText(name, Qt::ElideMiddle, std::max(room, 0)) + kNotPresent;
    }
    return metrics.elidedText(currentText(), Qt::ElideMiddle, textWidth());
}

void PortPopup::showPopup()
{
    // Every row whole: as wide as the longest name, with the list's frame, its item margins and
    // room for a scroll bar.
    const QFontMetrics metrics(view()->font());
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(row)));
    const int chrome = 2 * view()->frameWidth() + 4 * metrics.averageCharWidth() +
                       view()->verticalScrollBar()->sizeHint().width();
    view()->setMinimumWidth(std::max(width(), widest + chrome));
    QComboBox::showPopup();
}

void PortPopup::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace qb
