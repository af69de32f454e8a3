/*
 * of() copies what a control shows, and restore() compares the control with that copy and writes
 * back what differs. Both go through the same chain of casts, so a kind of control added to one
 * needs its branch in the other. The kinds share the fields: value_ is a list's or popup's index,
 * a slider's position or a timer's mode. A list is not compared but judged by its count of
 * changes, which settle() can accept without taking a new copy.
 */
#pragma once
// A control's state as the window was made, to put back between uses of one window (each input
// of a fuzz harness): what a page or a document may change on it, put back without raising the
// control's events. A list counts the changes its model and its selection report, and is put
// back only when there were some, as filling one is slow.

#include "ui/ListBox.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace qb::test {

class ControlState
{
public:
    // Call it when the control is as it should be put back. For a list it also connects the
    // counter, so changes count from here on.
    static ControlState of(QObject *control)
    {
        ControlState state;
        state.control_ = control;
        if (auto *widget = qobject_cast<QWidget *>(control)) {
            // The widget's own setting: isEnabled() would also be false under a disabled parent,
            // and restoring that would disable the widget itself.
            state.ownEnabled_ = !widget->testAttribute(Qt::WA_ForceDisabled);
            // isHidden() is likewise the widget's own: a child of a window not yet shown is not
            // visible, yet not hidden.
            state.hidden_ = widget->isHidden();
            state.toolTip_ = widget->toolTip();
        }
        if (auto *list = qobject_cast<ListBox *>(control)) {
            for (int row = 0; row < list->listCount(); ++row) {
                QStringList cells;
                QList<bool> checks;
                for (int column = 0; column < list->columnCount(); ++column) {
                    cells.append(list->cell(row, column));
                    checks.append(list->cellCheck(row, column));
                }
                state.rows_.append(cells);
                state.checks_.append(checks);
                state.selected_.append(list->isSelected(row));
            }
            state.value_ = list->listIndex();
            state.watchList(*list);
        } else if (auto *popup = qobject_cast<QComboBox *>(control)) {
            for (int item = 0; item < popup->count(); ++item)
                state.items_.append(popup->itemText(item));
            state.value_ = popup->currentIndex();
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(control)) {
            state.value_ = slider->value();
            state.minimum_ = slider->minimum();
            state.maximum_ = slider->maximum();
        } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
            state.text_ = field->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            state.value_ = button->isChecked();
            state.text_ = button->text();
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            state.text_ = label->text();
        } else if (auto *bar = qobject_cast<QProgressBar *>(control)) {
            state.value_ = bar->value();
            state.minimum_ = bar->minimum();
            state.maximum_ = bar->maximum();
        } else if (auto *panel = qobject_cast<TabPanel *>(control)) {
            state.value_ = panel->value();
        } else if (auto *timer = qobject_cast<Timer *>(control)) {
            state.value_ = timer->mode();
            // A timer has no range, so minimum_ holds its period.
            state.minimum_ = timer->period();
        }
        return state;
    }

    void restore()
    {
        // The pointer turns null when the control is destroyed; there is then nothing to restore,
        // and the run stops.
        QObject *control = control_.data();
        if (control == nullptr)
            std::abort();
        // Holds until restore() returns, so the setters below raise no signals of the control
        // itself.
        const QSignalBlocker quiet(control);
        if (auto *widget = qobject_cast<QWidget *>(control)) {
            // The attribute is the reverse of ownEnabled_, so equal means changed: made enabled
            // (true) and now disabled (attribute true) calls setEnabled(true).
            if (widget->testAttribute(Qt::WA_ForceDisabled) == ownEnabled_)
                widget->setEnabled(ownEnabled_);
            if (widget->isHidden() != hidden_)
                widget->setHidden(hidden_);
            if (widget->toolTip() != toolTip_)
                widget->setToolTip(toolTip_);
        }
        if (auto *list = qobject_cast<ListBox *>(control)) {
            // Both counts start at 0. Two reported changes make it 2 against 0, and the list is
            // refilled; restoreList then sets them equal, so the next restore() leaves the list
            // alone.
            if (*changes_ != settled_)
                restoreList(*list);
        } else if (auto *popup = qobject_cast<QComboBox *>(control)) {
            if (popup->count() != items_.size() || !sameItems(*popup)) {
                popup->clear();
                popup->addItems(items_);
            }
            // Compared after the refill, because clearing and adding items moves the current
            // index.
            if (popup->currentIndex() != value_)
                popup->setCurrentIndex(value_);
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(control)) {
            // The range goes first, since setValue() clamps to it: with 0 to 100 narrowed to 0 to
            // 50, a saved 80 set first would end as 50.
            if (slider->minimum() != minimum_ || slider->maximum() != maximum_)
                slider->setRange(minimum_, maximum_);
            if (slider->value() != value_)
                slider->setValue(value_);
        } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
            if (field->text() != text_)
                field->setText(text_);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (button->isChecked() != bool(value_))
                button->setChecked(bool(value_));
            if (button->text() != text_)
                button->setText(text_);
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->text() != text_)
                label->setText(text_);
        } else if (auto *bar = qobject_cast<QProgressBar *>(control)) {
            // Range before value here too: a progress bar ignores a value outside its range.
            bar->setRange(minimum_, maximum_);
            bar->setValue(value_);
        } else if (auto *panel = qobject_cast<TabPanel *>(control)) {
            if (panel->value() != value_)
                panel->setValue(value_);
        } else if (auto *timer = qobject_cast<Timer *>(control)) {
            if (timer->mode() != value_)
                timer->setMode(value_);
            if (timer->period() != minimum_)
                timer->setPeriod(minimum_);
        }
    }

    QObject *control() const { return control_.data(); }

    // A list's count of changes (see listChanges), 0 for any other control.
    quint64 listChanges() const { return changes_ ? *changes_ : 0; }

    // Whatever changed so far is as it was made.
    void settle()
    {
        // Only the count moves; the copied rows stay those of() took, and a later change brings
        // those back. Without a counter, as for controls other than lists, this does nothing.
        if (changes_)
            settled_ = *changes_;
    }

private:
    void watchList(ListBox &list)
    {
        // Shared with the connected lambdas, so the count stays valid when this object is copied,
        // moved or destroyed before the list.
        changes_ = std::make_shared<quint64>(0);
        // One edit may be counted several times; only whether the count differs from settled_
        // matters.
        const auto mark = [changes = changes_] { ++*changes; };
        QAbstractItemModel *model = list.model();
        QObject::connect(model, &QAbstractItemModel::dataChanged, &list, mark);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &list, mark);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &list, mark);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &list, mark);
        QObject::connect(model, &QAbstractItemModel::columnsInserted, &list, mark);
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, &list, mark);
        QObject::connect(model, &QAbstractItemModel::modelReset, &list, mark);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &list, mark);
        QObject::connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, &list,
                         mark);
        // The current row can move while the selection stays the same, so it is watched
        // separately.
        QObject::connect(list.selectionModel(), &QItemSelectionModel::currentChanged, &list, mark);
    }

    void restoreList(ListBox &list)
    {
        // The model's own signals are what marks the list; they are not blocked by the
        // list's blocker, so the mark is cleared after.
        list.deleteAllRows();
        list.addRows(rows_);
        for (int row = 0; row < rows_.size(); ++row) {
            for (int column = 0; column < checks_[row].size(); ++column) {
                // Only checked cells are set, which relies on rows just added starting unchecked.
                if (checks_[row][column])
                    list.setCellCheck(row, column, true);
            }
        }
        // Before the selection, as moving the current row may select or deselect rows; the loop
        // below then corrects those that differ.
        list.setListIndex(value_);
        for (int row = 0; row < selected_.size(); ++row) {
            if (list.isSelected(row) != selected_[row])
                list.setSelected(row, selected_[row]);
        }
        settled_ = *changes_;
    }

    // The popup must hold no more items than items_; restore() compares the counts first, and its
    // || skips this call when they differ.
    bool sameItems(const QComboBox &popup) const
    {
        for (int item = 0; item < popup.count(); ++item) {
            if (popup.itemText(item) != items_[item])
                return false;
        }
        return true;
    }

    QPointer<QObject> control_;
    bool ownEnabled_ = true;
    bool hidden_ = false;
    QString toolTip_;
    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    QString text_;
    QStringList items_;
    // rows_, checks_ and selected_ run in step, one entry per row; checks_ has one value per
    // column within it.
    QList<QStringList> rows_;
    QList<QList<bool>> checks_;
    QList<bool> selected_;
    // For a list: how many changes its model and selection have reported, and how many there
    // had been when it was last as made.
    std::shared_ptr<quint64> changes_;
    quint64 settled_ = 0;
};

} // namespace qb::test
