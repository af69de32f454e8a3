#pragma once
// Controls and windows kept in a property-list node: the widget side of the shapes plistDict
// stores (PlistDict.h, PlistShapes.cpp). Each function reads or fills one widget and hands its
// data to the node, so the saved keys and shapes are the node's own:
//   list box, popup:           under ControlKey(control), the shown text and the rows;
//   edit field, static text:   a string under the bare objectName;
//   check box, radio button:   a boolean under the bare objectName;
//   window:                    under the caller's key, its title and geometry.
// A Get of an absent key first stores the control as it is, then reads that back. Failures
// are the node's document's error fields, as for every other node call.

#include <QString>

#include <functional>
#include <optional>

class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace qb {

class plistDict;
struct StoredList;

// The key under which a list box or popup is stored: objectName + "." + index.
QString ControlKey(const QWidget &control);
QString ControlKey(const QString &name, int index);

// List boxes and popups. The Gets add one row per stored element (the caller empties the
// control first) with the control's signals blocked; the selection moves only when
// selectDefault is set and a row equals the stored "default" (the last such row).
void SetListbox(plistDict &node, const QTableWidget &list);
void GetListbox(plistDict &node, QTableWidget &list, bool selectDefault);
void AppendListbox(plistDict &node, const QTableWidget &list);
void SetPopup(plistDict &node, const QComboBox &popup);
void GetPopup(plistDict &node, QComboBox &popup, bool selectDefault);
// The second half of GetPopup: adds the rows read earlier.
void FillPopup(QComboBox &popup, const StoredList &stored, bool selectDefault);
void AppendPopup(plistDict &node, const QComboBox &popup);
// The row a stored list names as selected ("default": the first cell of the row selected when
// it was stored, case aside) among the list box's rows now; -1 when it names none. A list
// refilled from a file selects it again, so that saving it once more stores the same.
int StoredSelectionRow(const QTableWidget &list, const QString &shown);

// An edit field's text as a string under a key of the caller's. The Get first stores
// defaultText under an absent key; it shows the stored text only when the field would take it
// typed (its validator, which may change letter case, and its length limit), and answers
// whether it did.
void SetFieldText(plistDict &node, const QString &key, const QLineEdit &field);
bool GetFieldText(plistDict &node, const QString &key, QLineEdit &field,
                  const QString &defaultText);

void SetEditField(plistDict &node, const QLineEdit &field);
void GetEditField(plistDict &node, QLineEdit &field);
void SetCheckbox(plistDict &node, const QCheckBox &box);
void GetCheckbox(plistDict &node, QCheckBox &box);
void SetStaticText(plistDict &node, const QLabel &text);
void GetStaticText(plistDict &node, QLabel &text);
void SetRadio(plistDict &node, const QRadioButton &button);
void GetRadio(plistDict &node, QRadioButton &button);

// Page values under fixed keys ("Filterwidth.4", "Sharp.7", "AGC.12"), as the settings pages'
// Save Default and Load Default keep them: a popup's selected row as an integer, a check box as
// a boolean (SetPopupRow below). The Stored... reads store nothing and change no control, so a page
// can check every key before it changes anything: they answer the stored value when the control can
// take it (a row of the popup's list; a boolean), nothing when the key is absent, and nothing with
// *problem set (the key and what is wrong) when the entry is of another type or names no row.
std::optional<int> StoredPopupRow(plistDict &node, const QString &key, const QComboBox &popup,
                                  QString *problem);
void SetCheckboxUnder(plistDict &node, const QString &key, const QCheckBox &box);
std::optional<bool> StoredCheckbox(plistDict &node, const QString &key, QString *problem);
// A popup's row and a slider's position as an integer under a key of the caller's own (a page's
// fixed keys such as "TBW.0"; -1 is a popup with no row). The Gets read the key as GetInteger does
// (an absent key gives the default) and change the control only to a whole number it can hold, a
// row it has or a position in its range; otherwise the control stays as it is, the answer is false
// and the document's error fields say why ("Type Mismatch: TBW.0 is a date", "Out of range: TBW.0
// is 7").
void SetPopupRow(plistDict &node, const QString &key, const QComboBox &popup);
bool GetPopupRow(plistDict &node, const QString &key, QComboBox &popup, int defaultRow = 0);
void SetSliderValue(plistDict &node, const QString &key, const QAbstractSlider &slider);
bool GetSliderValue(plistDict &node, const QString &key, QAbstractSlider &slider,
                    int defaultValue = 0);
// The checks of the two Gets alone, for a caller that reads every key before it changes a control:
// the value the control would be given, or nothing with the error fields saying why.
std::optional<int> CheckedPopupRow(plistDict &node, const QString &key, const QComboBox &popup,
                                   int defaultRow = 0);
std::optional<int> CheckedSliderValue(plistDict &node, const QString &key,
                                      const QAbstractSlider &slider, int defaultValue = 0);

// GetEditField, and a field's text under a key of the caller's own with a default, changing the
// text only when `accepts` takes the stored text (an absent key gives the default as it is);
// otherwise the field stays as it is, the answer is false and the error fields say
// "Not accepted: " + key + " is " + the stored text (as shownValue shows it: cut, its control
// characters as escapes).
using TextCheck = std::function<bool(const QString &text)>;
bool GetEditField(plistDict &node, QLineEdit &field, const TextCheck &accepts);
bool GetFieldText(plistDict &node, const QString &key, QLineEdit &field, const QString &defaultText,
                  const TextCheck &accepts);
// The check of the two alone, for a caller that reads every key before it changes a control: the
// text the field would be given, or nothing with the error fields saying why.
std::optional<QString> CheckedFieldText(plistDict &node, const QString &key,
                                        const QString &defaultText, const TextCheck &accepts);

void SetWindow(plistDict &node, const QString &key, const QWidget &window);
void GetWindow(plistDict &node, const QString &key, QWidget &window);
void AppendWindow(plistDict &node, const QWidget &window);

} // namespace qb
