#include "ui/PlistControls.h"

#include "ui/UnreadMark.h"

#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PlistText.h"
#include "ui/ControlSpec.h"
#include "ui/ListBox.h"
#include "ui/ShownText.h"

#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QValidator>

namespace qb {
namespace {

// ---- The list-box view of a QTableWidget ----------------------------------------------------

QString cellText(const QTableWidget &list, int row, int column)
{
    const QTableWidgetItem *item = list.item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget &list, int row, int column, const QString &text)
{
    // A list box makes its cells with its column's alignment and flags.
    if (auto *box = qobject_cast<ListBox *>(&list)) {
        box->setCell(row, column, text);
        return;
    }
    if (QTableWidgetItem *item = list.item(row, column))
        item->setText(text);
    else
        list.setItem(row, column, new QTableWidgetItem(text));
}

// The selected row: the current row while it is selected, otherwise none.
int listIndex(const QTableWidget &list)
{
    const int row = list.currentRow();
    if (row < 0 || !list.selectionModel())
        return -1;
    return list.selectionModel()->rowIntersectsSelection(row, list.rootIndex()) ? row : -1;
}

int addRow(QTableWidget &list, const QString &text)
{
    const int row = list.rowCount();
    list.insertRow(row);
    if (list.columnCount() > 0 && !text.isEmpty())
        setCellText(list, row, 0, text);
    return row;
}

// A list box as stored: every cell of a row when it has two or more columns, else the first.
StoredList storedList(const QTableWidget &list)
{
    StoredList stored;
    const int row = listIndex(list);
    stored.shown = row >= 0 ? cellText(list, row, 0) : QString();
    const int rows = list.rowCount();
    const int columns = list.columnCount();
    stored.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList &cells = stored.rows.emplace_back();
        if (columns > 1) {
            for (int c = 0; c < columns; ++c)
                cells.append(cellText(list, r, c));
        } else {
            cells.append(cellText(list, r, 0));
        }
    }
    return stored;
}

StoredList storedList(const QComboBox &popup)
{
    StoredList stored;
    stored.shown = popup.currentText();
    stored.rows.reserve(popup.count());
    for (int r = 0; r < popup.count(); ++r)
        stored.rows.append(QStringList{popup.itemText(r)});
    return stored;
}

StoredWindow storedWindow(const QWidget &window)
{
    return {window.windowTitle(), window.geometry()};
}

} // namespace

QString ControlKey(const QWidget &control)
{
    return ControlKey(control.objectName(), controlIndex(&control));
}

QString ControlKey(const QString &name, int index)
{
    return name + QLatin1Char('.') + QString::number(index);
}

// ---- List boxes and popups ------------------------------------------------------------------

void SetListbox(plistDict &node, const QTableWidget &list)
{
    node.SetStoredList(ControlKey(list), storedList(list));
}

void GetListbox(plistDict &node, QTableWidget &list, bool selectDefault)
{
    const int columns = list.columnCount();
    const std::optional<StoredList> stored =
        node.GetStoredList(ControlKey(list), columns, [&list] { return storedList(list); });
    if (!stored)
        return;
    int selectRow = -1;
    {
        // Filling is not an edit: the list's change signals stay quiet until it is done.
        const QSignalBlocker quiet(list);
        for (const QStringList &cells : stored->rows) {
            if (columns < 2) {
                const QString text = cells.value(0);
                const int row = addRow(list, text);
                if (selectDefault && plisttext::ciEqual(text, stored->shown))
                    selectRow = row;
                continue;
            }
            const int row = addRow(list, QString());
            for (int j = 0; j < cells.size(); ++j)
                setCellText(list, row, j, cells.at(j));
        }
    }
    if (selectRow >= 0)
        list.setCurrentCell(selectRow, 0);
}

int StoredSelectionRow(const QTableWidget &list, const QString &shown)
{
    if (shown.isEmpty())
        return -1;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (plisttext::ciEqual(cellText(list, row, 0), shown))
            return row;
    }
    return -1;
}

void AppendListbox(plistDict &node, const QTableWidget &list)
{
    node.AppendStoredList(ControlKey(list), storedList(list));
}

void SetPopup(plistDict &node, const QComboBox &popup)
{
    node.SetStoredList(ControlKey(popup), storedList(popup));
}

void GetPopup(plistDict &node, QComboBox &popup, bool selectDefault)
{
    const std::optional<StoredList> stored =
        node.GetStoredList(ControlKey(popup), 1, [&popup] { return storedList(popup); });
    if (stored)
        FillPopup(popup, *stored, selectDefault);
}

void FillPopup(QComboBox &popup, const StoredList &stored, bool selectDefault)
{
    int selectRow = -1;
    {
        // Adding rows selects nothing: a combo box would select its first row by itself.
        const QSignalBlocker quiet(popup);
        const int before = popup.currentIndex();
        for (const QStringList &cells : stored.rows) {
            const QString text = cells.value(0);
            popup.addItem(text);
            if (selectDefault && plisttext::ciEqual(text, stored.shown))
                selectRow = popup.count() - 1;
        }
        popup.setCurrentIndex(before);
    }
    if (selectRow >= 0)
        popup.setCurrentIndex(selectRow);
}

void AppendPopup(plistDict &node, const QComboBox &popup)
{
    node.AppendStoredList(ControlKey(popup), storedList(popup));
}

// ---- Values under keys of the caller's -------------------------------------------------------

void SetPopupRow(plistDict &node, const QString &key, const QComboBox &popup)
{
    node.SetInteger(key, popup.currentIndex());
}

void SetFieldText(plistDict &node, const QString &key, const QLineEdit &field)
{
    node.SetString(key, field.text());
}

bool GetFieldText(plistDict &node, const QString &key, QLineEdit &field, const QString &defaultText)
{
    QString text = node.GetString(key, defaultText);
    if (text.size() > field.maxLength())
        return false;
    if (const QValidator *validator = field.validator()) {
        int position = 0;
        if (validator->validate(text, position) != QValidator::Acceptable)
            return false;
    }
    field.setText(text);
    return true;
}

// ---- Simple controls ------------------------------------------------------------------------

void SetEditField(plistDict &node, const QLineEdit &field)
{
    node.SetString(field.objectName(), field.text());
}

void GetEditField(plistDict &node, QLineEdit &field)
{
    field.setText(node.GetString(field.objectName(), field.text()));
}

void SetCheckbox(plistDict &node, const QCheckBox &box)
{
    node.SetBoolean(box.objectName(), box.isChecked());
}

void GetCheckbox(plistDict &node, QCheckBox &box)
{
    box.setChecked(node.GetBoolean(box.objectName(), box.isChecked()));
}

std::optional<int> StoredPopupRow(plistDict &node, const QString &key, const QComboBox &popup,
                                  QString *problem)
{
    if (!node.Exists(key))
        return std::nullopt;
    const QString type = node.GetType(key);
    if (type.compare(QLatin1String("integer"), Qt::CaseInsensitive) != 0) {
        if (problem)
            *problem = QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + type;
        return std::nullopt;
    }
    bool whole = false;
    const qlonglong row = node.GetValue(key).trimmed().toLongLong(&whole);
    if (!whole || row < 0 || row >= popup.count()) {
        if (problem)
            *problem = key + QStringLiteral(" holds no row of its list: ") +
                       shownValue(node.GetValue(key));
        return std::nullopt;
    }
    return static_cast<int>(row);
}

void SetCheckboxUnder(plistDict &node, const QString &key, const QCheckBox &box)
{
    node.SetBoolean(key, box.isChecked());
}

std::optional<bool> StoredCheckbox(plistDict &node, const QString &key, QString *problem)
{
    if (!node.Exists(key))
        return std::nullopt;
    const QString type = node.GetType(key);
    if (type.compare(QLatin1String("boolean"), Qt::CaseInsensitive) != 0) {
        if (problem)
            *problem = QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + type;
        return std::nullopt;
    }
    return node.GetValue(key).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void SetStaticText(plistDict &node, const QLabel &text)
{
    node.SetString(text.objectName(), text.text());
}

void GetStaticText(plistDict &node, QLabel &text)
{
    text.setText(node.GetString(text.objectName(), text.text()));
}

void SetRadio(plistDict &node, const QRadioButton &button)
{
    node.SetBoolean(button.objectName(), button.isChecked());
}

void GetRadio(plistDict &node, QRadioButton &button)
{
    const bool value = node.GetBoolean(button.objectName(), button.isChecked());
    // An exclusive button refuses to be unticked directly; the stored state is what counts.
    QButtonGroup *group = button.group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button.autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button.setAutoExclusive(false);
    button.setChecked(value);
    button.setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

// ---- Integer values under the caller's keys --------------------------------------------------

namespace {

bool documentError(const plistDict &node)
{
    return node.rootClass() && node.rootClass()->error;
}

// The stored whole number under key (the default when absent), or nothing with the reason in the
// error fields: a date, a container, or a text that is no number.
std::optional<int> storedNumber(plistDict &node, const QString &key, int defaultValue)
{
    node.SetError(false, QString());
    const bool present = node.Exists(key);
    const int number = node.GetInteger(key, defaultValue);
    if (documentError(node))
        return std::nullopt;
    if (!present)
        return number;
    const QString type = node.GetType(key);
    if (!plisttext::ciEqual(type, u"integer")) {
        bool isNumber = false;
        node.GetValue(key).trimmed().toDouble(&isNumber);
        if (!isNumber) {
            node.SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") +
                                    type);
            return std::nullopt;
        }
    }
    return number;
}

bool refuseValue(plistDict &node, const QString &key, int value)
{
    node.SetError(true, QStringLiteral("Out of range: ") + key + QStringLiteral(" is ") +
                            QString::number(value));
    return false;
}

} // namespace

std::optional<int> CheckedPopupRow(plistDict &node, const QString &key, const QComboBox &popup,
                                   int defaultRow)
{
    const std::optional<int> row = storedNumber(node, key, defaultRow);
    if (!row)
        return std::nullopt;
    // -1 is a popup with no row selected, as SetPopupRow stores it.
    if (*row < -1 || *row >= popup.count()) {
        refuseValue(node, key, *row);
        return std::nullopt;
    }
    return row;
}

bool GetPopupRow(plistDict &node, const QString &key, QComboBox &popup, int defaultRow)
{
    const std::optional<int> row = CheckedPopupRow(node, key, popup, defaultRow);
    if (!row)
        return false;
    clearUnread(popup);
    popup.setCurrentIndex(*row);
    return true;
}

void SetSliderValue(plistDict &node, const QString &key, const QAbstractSlider &slider)
{
    node.SetInteger(key, slider.value());
}

std::optional<int> CheckedSliderValue(plistDict &node, const QString &key,
                                      const QAbstractSlider &slider, int defaultValue)
{
    const std::optional<int> value = storedNumber(node, key, defaultValue);
    if (!value)
        return std::nullopt;
    if (*value < slider.minimum() || *value > slider.maximum()) {
        refuseValue(node, key, *value);
        return std::nullopt;
    }
    return value;
}

bool GetSliderValue(plistDict &node, const QString &key, QAbstractSlider &slider, int defaultValue)
{
    const std::optional<int> value = CheckedSliderValue(node, key, slider, defaultValue);
    if (!value)
        return false;
    clearUnread(slider);
    slider.setValue(*value);
    return true;
}

namespace {

bool setCheckedText(plistDict &node, const QString &key, QLineEdit &field,
                    const QString &defaultText, const TextCheck &accepts)
{
    const std::optional<QString> text = CheckedFieldText(node, key, defaultText, accepts);
    if (!text)
        return false;
    clearUnread(field);
    field.setText(*text);
    return true;
}

} // namespace

std::optional<QString> CheckedFieldText(plistDict &node, const QString &key,
                                        const QString &defaultText, const TextCheck &accepts)
{
    node.SetError(false, QString());
    const bool present = node.Exists(key);
    const QString text = node.GetString(key, defaultText);
    if (documentError(node))
        return std::nullopt;
    // An absent key gives the caller's default, which is no stored text to check.
    if (present && accepts && !accepts(text)) {
        node.SetError(true, QStringLiteral("Not accepted: ") + key + QStringLiteral(" is ") +
                                shownValue(text));
        return std::nullopt;
    }
    return text;
}

bool GetEditField(plistDict &node, QLineEdit &field, const TextCheck &accepts)
{
    return setCheckedText(node, field.objectName(), field, field.text(), accepts);
}

bool GetFieldText(plistDict &node, const QString &key, QLineEdit &field, const QString &defaultText,
                  const TextCheck &accepts)
{
    return setCheckedText(node, key, field, defaultText, accepts);
}

// ---- Windows --------------------------------------------------------------------------------

void SetWindow(plistDict &node, const QString &key, const QWidget &window)
{
    node.SetStoredWindow(key, storedWindow(window));
}

void GetWindow(plistDict &node, const QString &key, QWidget &window)
{
    const std::optional<StoredWindow> stored =
        node.GetStoredWindow(key, [&window] { return storedWindow(window); });
    if (!stored)
        return;
    window.setWindowTitle(stored->title);
    if (stored->geometry)
        window.setGeometry(*stored->geometry);
}

void AppendWindow(plistDict &node, const QWidget &window)
{
    node.AppendStoredWindow(storedWindow(window));
}

} // namespace qb
