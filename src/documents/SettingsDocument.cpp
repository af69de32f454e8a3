#include "documents/SettingsDocument.h"

#include "ui/UnreadMark.h"

#include "documents/SettingsTable.h"
#include "documents/StoredRows.h"
#include "pages/channels/RegisterLists.h"
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/PlistControls.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace qb {
namespace {

bool validates(const QValidator *validator, QString &text)
{
    int pos = 0;
    return !validator || validator->validate(text, pos) == QValidator::Acceptable;
}

// Whether a text may go into the field: within its length, every character printable, and
// accepted whole by its mask and by the validator the page gives the field, whether or not the
// page has given it yet (either may change the letter case).
bool fitsField(const QLineEdit &field, const StoredControl &row, QString &text)
{
    if (text.size() > field.maxLength())
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    const std::unique_ptr<QValidator> pageValidator = settingTextValidator(row);
    return validates(field.validator(), text) && validates(pageValidator.get(), text);
}

void storeSetting(plistDict &root, const ControlRegistry &controls, const StoredControl &row)
{
    const QString key = row.keyText();
    QObject *control = controls.find(row.controlName(), row.index);
    switch (row.kind) {
    case SettingKind::Popup:
    case SettingKind::ListRow:
        if (const auto *popup = qobject_cast<QComboBox *>(control))
            root.SetInteger(key, popup->currentIndex());
        break;
    case SettingKind::Slider:
        if (const auto *slider = qobject_cast<QAbstractSlider *>(control))
            root.SetInteger(key, slider->value());
        break;
    case SettingKind::Check:
        if (const auto *box = qobject_cast<QCheckBox *>(control))
            root.SetBoolean(key, box->isChecked());
        break;
    case SettingKind::Text:
        if (const auto *field = qobject_cast<QLineEdit *>(control))
            root.SetString(key, row.shownForm ? row.shownForm(field->text()) : field->text());
        break;
    case SettingKind::List:
        if (const auto *list = qobject_cast<QTableWidget *>(control))
            SetListbox(root, *list);
        break;
    }
}

} // namespace

void storeSettings(plistDict &root, const ControlRegistry &controls)
{
    for (const bool lists : {false, true}) {
        for (const StoredControl &row : settingRows()) {
            if ((row.kind == SettingKind::List) == lists)
                storeSetting(root, controls, row);
        }
    }
}

bool SettingsRestore::read(plistDict &root, const ControlRegistry &controls,
                           QStringList *problemsOut)
{
    values_.clear();
    // Every value is checked, so that the message names all that keep the document out.
    QStringList problems;
    const auto documentError = [&root](const QString &key) {
        const plist *document = root.rootClass();
        return document && !document->errorMessage.isEmpty() ? document->errorMessage : key;
    };
    for (const StoredControl &row : settingRows()) {
        const QString name = row.controlName();
        const QString key = row.keyText();
        QObject *control = controls.find(name, row.index);
        if (!control)
            continue;
        Value value;
        value.control = control;
        value.kind = int(row.kind);
        // A missing key takes its read default; where that does not fit the control (a
        // popup still without rows) the control stays as it is. A present key is checked
        // as the page's own Load Default checks it: its type first, then its value.
        const bool present = root.Exists(key);
        switch (row.kind) {
        case SettingKind::Popup:
        case SettingKind::Slider: {
            // The popup's row or the slider's value, read by the page's own checked getter.
            std::optional<int> number;
            if (const auto *popup = qobject_cast<QComboBox *>(control);
                popup && row.kind == SettingKind::Popup)
                number = CheckedPopupRow(root, key, *popup, 0);
            else if (const auto *slider = qobject_cast<QAbstractSlider *>(control);
                     slider && row.kind == SettingKind::Slider)
                number = CheckedSliderValue(root, key, *slider, 0);
            else
                continue;
            if (!number) {
                if (present)
                    problems.append(documentError(key));
                continue;
            }
            value.number = *number;
            break;
        }
        case SettingKind::ListRow: {
            const auto *popup = qobject_cast<QComboBox *>(control);
            if (!popup || (!present && popup->count() == 0))
                continue;
            QString why;
            const std::optional<int> number = StoredPopupRow(root, key, *popup, &why);
            if (present && !number) {
                problems.append(why);
                continue;
            }
            value.number = number.value_or(0);
            break;
        }
        case SettingKind::Check: {
            QString why;
            const std::optional<bool> checked = StoredCheckbox(root, key, &why);
            if (present && !checked) {
                problems.append(why);
                continue;
            }
            value.number = checked.value_or(false) ? 1 : 0;
            break;
        }
        case SettingKind::Text: {
            const auto *field = qobject_cast<QLineEdit *>(control);
            if (!field)
                continue;
            const QString fallback =
                row.readDefault ? QLatin1String(row.readDefault) : field->text();
            root.SetError(false, QString());
            value.text = root.GetString(key, fallback);
            // Any scalar reads as its text; a dictionary or an array holds none.
            if (root.rootClass() && root.rootClass()->error) {
                problems.append(QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") +
                                root.GetType(key));
                continue;
            }
            // The item's own rule sees the text as stored, as the page's Load Default does.
            if (!CheckedFieldText(root, key, fallback, [&row](const QString &text) {
                    return acceptsSettingText(row, text);
                })) {
                problems.append(documentError(key));
                continue;
            }
            if (!fitsField(*field, row, value.text)) {
                problems.append(key + QStringLiteral(": the text does not fit its field"));
                continue;
            }
            // In the form a read or a write gives the field.
            if (row.shownForm)
                value.text = row.shownForm(value.text);
            break;
        }
        case SettingKind::List: {
            const auto *list = qobject_cast<QTableWidget *>(control);
            if (!list)
                continue;
            const QString listKey = ControlKey(*list);
            if (!root.Exists(listKey))
                continue; // the table stays as it is
            const auto stored =
                root.GetStoredList(listKey, list->columnCount(), [] { return StoredList(); });
            if (!stored) {
                problems.append(listKey + QStringLiteral(": no list"));
                continue;
            }
            value.rows = normalisedRegisterRows(stored->rows, regtable::registerList());
            // The row that was selected, by its label: a list's selection is kept with it.
            value.text = stored->shown;
            break;
        }
        }
        values_.append(value);
    }
    if (problems.isEmpty())
        return true;
    values_.clear();
    if (problemsOut)
        *problemsOut = problems;
    return false;
}

bool SettingsRestore::sets(const QObject *control) const
{
    return control && std::any_of(values_.cbegin(), values_.cend(), [control](const Value &value) {
               return value.control == control;
           });
}

void SettingsRestore::apply() const
{
    for (const Value &value : values_) {
        QObject *control = value.control;
        if (!control)
            continue;
        // The file gave the control its value, whether or not it differs from what it showed.
        if (auto *widget = qobject_cast<QWidget *>(control))
            clearUnread(*widget);
        switch (SettingKind(value.kind)) {
        case SettingKind::Popup:
        case SettingKind::ListRow:
            if (auto *popup = qobject_cast<QComboBox *>(control))
                popup->setCurrentIndex(value.number);
            break;
        case SettingKind::Slider:
            if (auto *slider = qobject_cast<QAbstractSlider *>(control))
                slider->setValue(value.number);
            break;
        case SettingKind::Check:
            if (auto *box = qobject_cast<QCheckBox *>(control))
                box->setChecked(value.number != 0);
            break;
        case SettingKind::Text:
            if (auto *field = qobject_cast<QLineEdit *>(control))
                field->setText(value.text);
            break;
        case SettingKind::List: {
            auto *list = qobject_cast<ListBox *>(control);
            if (!list)
                break;
            {
                // Filling is no edit by the user: the list's signals stay quiet.
                const QSignalBlocker quiet(list);
                while (list->listCount() > value.rows.size())
                    list->removeRowAt(list->listCount() - 1);
                while (list->listCount() < value.rows.size())
                    list->addRow();
                for (int row = 0; row < value.rows.size(); ++row) {
                    for (int column = 0; column < list->columnCount(); ++column)
                        list->setCell(row, column, value.rows[row].value(column));
                }
            }
            // The selection the document was saved with, none when it names no row: its change
            // runs the list's handler, which shows the row as a click on it would.
            list->setListIndex(StoredSelectionRow(*list, value.text));
            list->viewport()->update();
            break;
        }
        }
    }
}

} // namespace qb
