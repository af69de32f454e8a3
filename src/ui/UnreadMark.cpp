#include "ui/UnreadMark.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>

namespace qb {
namespace {

// Pale red behind, dark red letters: seen at a glance on every kind of control, and the value
// itself stays readable.
const QColor kUnreadBack(0xFF, 0xD6, 0xD6);
const QColor kUnreadText(0xA0, 0x00, 0x00);

// What a marked widget showed before, to give it back; a child of the widget, so it goes with
// it. A control's watch also clears the mark on any change of the control's value: a change is
// the user's, a file's or the radio's. What the user chooses or types is set even where it
// equals what the control showed, which changes nothing: a row chosen in the popup, a key typed
// in a field, the slider moved by key, wheel, click or drag.
class UnreadWatch : public QObject
{
public:
    explicit UnreadWatch(QWidget &widget)
        : QObject(&widget)
        , widget_(widget)
        , tip_(widget.toolTip())
        , palette_(widget.palette())
        , filled_(widget.autoFillBackground())
    {
        setObjectName(QStringLiteral("qbUnreadWatch"));
        const auto clear = [this] { clearUnread(widget_); };
        if (auto *popup = qobject_cast<QComboBox *>(&widget)) {
            connect(popup, &QComboBox::currentIndexChanged, this, clear);
            connect(popup, &QComboBox::activated, this, clear);
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(&widget)) {
            connect(slider, &QAbstractSlider::valueChanged, this, clear);
            connect(slider, &QAbstractSlider::actionTriggered, this, clear);
            connect(slider, &QAbstractSlider::sliderMoved, this, clear);
        } else if (auto *field = qobject_cast<QLineEdit *>(&widget)) {
            connect(field, &QLineEdit::textChanged, this, clear);
            connect(field, &QLineEdit::textEdited, this, clear);
        } else if (auto *button = qobject_cast<QAbstractButton *>(&widget)) {
            connect(button, &QAbstractButton::toggled, this, clear);
            connect(button, &QAbstractButton::clicked, this, clear);
        }
    }

    void show(const QString &why)
    {
        QPalette palette = palette_;
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, kUnreadBack);
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, kUnreadText);
        widget_.setPalette(palette);
        widget_.setAutoFillBackground(true);
        widget_.setToolTip(unreadTip(why));
        why_ = why;
    }

    const QString &why() const { return why_; }

    void giveBack()
    {
        widget_.setPalette(palette_);
        widget_.setAutoFillBackground(filled_);
        widget_.setToolTip(tip_);
    }

    QPointer<QWidget> readOut;

private:
    QWidget &widget_;
    QString tip_;
    QString why_;
    QPalette palette_;
    bool filled_;
};

UnreadWatch *watchOf(const QObject &widget)
{
    return widget.findChild<UnreadWatch *>(QStringLiteral("qbUnreadWatch"),
                                           Qt::FindDirectChildrenOnly);
}

// A row's mark, on its first cell: a role of its own beside the colours and the tip, and why.
constexpr int kUnreadRowRole = Qt::UserRole + 0x7151;
constexpr int kUnreadRowWhyRole = kUnreadRowRole + 1;

// A table's watch: a text put into a marked row's other cell clears the row's mark.
void watchRows(QTableWidget &table)
{
    const QString name = QStringLiteral("qbUnreadRows");
    if (table.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *watch = new QObject(&table); // owned by the table
    watch->setObjectName(name);
    QObject::connect(&table, &QTableWidget::itemChanged, watch, [&table](QTableWidgetItem *cell) {
        if (cell->column() != 0 && !cell->text().isEmpty())
            clearRowUnread(table, cell->row());
    });
}

} // namespace

QString unreadTip(const QString &why)
{
    return QStringLiteral("Not read from the TRX: ") + why;
}

void markUnread(QWidget &control, const QString &why, QWidget *readOut)
{
    UnreadWatch *watch = watchOf(control);
    if (!watch)
        watch = new UnreadWatch(control); // owned by the control
    watch->show(why);
    watch->readOut = readOut;
    if (readOut) {
        UnreadWatch *shown = watchOf(*readOut);
        if (!shown)
            shown = new UnreadWatch(*readOut); // owned by the read-out
        shown->show(why);
    }
}

void clearUnread(QWidget &control)
{
    UnreadWatch *watch = watchOf(control);
    if (!watch)
        return;
    const QPointer<QWidget> readOut = watch->readOut;
    watch->giveBack();
    // Maybe from the watch's own slot: it goes later, but stops watching now.
    QObject::disconnect(&control, nullptr, watch, nullptr);
    watch->setObjectName(QString());
    watch->deleteLater();
    if (readOut)
        clearUnread(*readOut);
}

bool isUnread(const QObject *control)
{
    return control && watchOf(*control);
}

QString unreadWhy(const QObject *control)
{
    const UnreadWatch *watch = control ? watchOf(*control) : nullptr;
    return watch ? watch->why() : QString();
}

void carryUnread(const QObject &from, QWidget &to)
{
    if (isUnread(&from))
        markUnread(to, unreadWhy(&from));
}

QString unreadLine(const QString &name, const QString &why)
{
    return why.isEmpty() ? name : name + QStringLiteral(": ") + why;
}

QString unreadNote()
{
    return QStringLiteral("(not read from the TRX)");
}

void markRowUnread(QTableWidget &table, int row, const QString &why)
{
    if (row < 0 || row >= table.rowCount() || table.columnCount() == 0)
        return;
    watchRows(table);
    QTableWidgetItem *first = table.item(row, 0);
    if (!first) {
        first = new QTableWidgetItem; // owned by the table
        table.setItem(row, 0, first);
    }
    first->setData(kUnreadRowRole, true);
    first->setData(kUnreadRowWhyRole, why);
    first->setBackground(kUnreadBack);
    first->setForeground(kUnreadText);
    first->setToolTip(unreadTip(why));
}

void clearRowUnread(QTableWidget &table, int row)
{
    QTableWidgetItem *first = table.item(row, 0);
    if (!first || !first->data(kUnreadRowRole).toBool())
        return;
    for (const int role : {kUnreadRowRole, kUnreadRowWhyRole, int(Qt::BackgroundRole),
                           int(Qt::ForegroundRole), int(Qt::ToolTipRole)})
        first->setData(role, QVariant());
}

bool isRowUnread(const QTableWidget &table, int row)
{
    const QTableWidgetItem *first = table.item(row, 0);
    return first && first->data(kUnreadRowRole).toBool();
}

QString rowUnreadWhy(const QTableWidget &table, int row)
{
    return isRowUnread(table, row) ? table.item(row, 0)->data(kUnreadRowWhyRole).toString()
                                   : QString();
}

void carryRowUnread(const QTableWidget &from, int fromRow, QTableWidget &to, int toRow)
{
    if (isRowUnread(from, fromRow))
        markRowUnread(to, toRow, rowUnreadWhy(from, fromRow));
    else
        clearRowUnread(to, toRow);
}

} // namespace qb
