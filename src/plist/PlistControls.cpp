// Storing and restoring whole controls, windows, colours and string lists.
//
// Shapes in the tree:
//   list box / popup, under name + "." + index:  { "default": the shown text,
//       "elements": [ one string per row, or for a list box of two or more columns one array of
//       ColumnCount strings per row ] }
//   window, under the caller's key:  { "windowName": title,
//       "WindowPos": { "left", "top", "width", "height" } }
//   colour: a string RRGGBB; string list: an array of strings;
//   edit field, static text: a string under the bare name; check box, radio button: a boolean.
#include "plist/PlistDict.h"
#include "plist/PlistText.h"
#include "ui/ControlSpec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace qb {

using plistdetail::Entry;
namespace pt = plisttext;

namespace {

// These texts are part of the stored layout, used for writing and reading alike. If one changed,
// lists stored before would no longer be found under it.
const QString kDefault = QStringLiteral("default");
const QString kElements = QStringLiteral("elements");

// ---- The list-box view of a QTableWidget ----------------------------------------------------

QString cellText(const QTableWidget &list, int row, int column)
{
    // A cell that was never given an item has a null one; it reads as empty text.
    const QTableWidgetItem *item = list.item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget &list, int row, int column, const QString &text)
{
    // An existing item is kept, so only its text changes; a new one becomes the table's property
    // through setItem.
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
    // One selected cell in the row is enough; the whole row need not be selected.
    return list.selectionModel()->rowIntersectsSelection(row, list.rootIndex()) ? row : -1;
}

QString listText(const QTableWidget &list)
{
    // Only the first column counts, also in a list with several.
    const int row = listIndex(list);
    return row >= 0 ? cellText(list, row, 0) : QString();
}

int addRow(QTableWidget &list, const QString &text)
{
    // The row count before the insertion is the new row's index. Empty text makes no item, which
    // cellText reads back as empty just the same.
    const int row = list.rowCount();
    list.insertRow(row);
    if (list.columnCount() > 0 && !text.isEmpty())
        setCellText(list, row, 0, text);
    return row;
}

// ---- The array of rows ----------------------------------------------------------------------

QString mismatch(const QString &key, const QString &type)
{
    return QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + type;
}

// Fits the inclusive range first to last to a list of the given size. For size 5, the range 1 to 9
// becomes 1 to 4. A first beyond the end starts again at 0, so 7 to 9 on size 3 gives the whole
// list, 0 to 2. For size 0 the end is at most -1 and the start 0, so a loop over the range does
// nothing.
int startIndex(int size, int first, int last, int *end)
{
    const int lastIndex = size - 1;
    int start = first;
    *end = last;
    if (lastIndex < first)
        start = 0;
    if (lastIndex < last)
        *end = lastIndex;
    return std::max(start, 0);
}

} // namespace

QString plistDict::ControlKey(const QWidget &control)
{
    // A control named files with control index 0 gets the key files.0.
    return control.objectName() + QLatin1Char('.') + QString::number(controlIndex(&control));
}

// ---- List boxes and popups ------------------------------------------------------------------

void plistDict::SetListbox(QTableWidget &list)
{
    const QString key = ControlKey(list);
    // The old entry goes first, so the list is rebuilt whole and no row of an earlier, longer one
    // stays behind.
    removeKey(key);
    AddChild(key);
    // Looked up again because AddChild gives no result here; without the entry and its child there
    // is nothing to fill.
    Entry *entry = findEntry(key);
    if (!entry || !entry->child)
        return;
    plistDict &dict = *entry->child;
    dict.SetString(kDefault, listText(list));
    if (!dict.AddArray(kElements))
        return;
    // AddArray has just succeeded, so the entry is there to be found.
    plistDict &elements = *dict.findEntry(kElements)->child;
    const int rows = list.rowCount();
    const int columns = list.columnCount();
    for (int r = 0; r < rows; ++r) {
        // This test must agree with GetListbox, which expects an array for each row from two
        // columns on and a plain string below that.
        if (columns > 1) {
            plistDict *row = elements.appendContainerElement(true);
            for (int c = 0; c < columns; ++c)
                row->AppendString(cellText(list, r, c));
        } else {
            elements.AppendString(cellText(list, r, 0));
        }
    }
}

void plistDict::SetPopup(QComboBox &popup)
{
    const QString key = ControlKey(popup);
    removeKey(key);
    AddChild(key);
    Entry *entry = findEntry(key);
    if (!entry || !entry->child)
        return;
    plistDict &dict = *entry->child;
    // In an editable popup this is the typed text, which need not equal any row; GetPopup then
    // finds no match and selects nothing.
    dict.SetString(kDefault, popup.currentText());
    if (!dict.AddArray(kElements))
        return;
    plistDict &elements = *dict.findEntry(kElements)->child;
    for (int r = 0; r < popup.count(); ++r)
        elements.AppendString(popup.itemText(r));
}

namespace {

// The "elements" array of a stored list, or nullptr with the reason in *problem. A missing one
// is made as an empty dictionary, as a lookup of any missing child is; a dictionary that holds
// entries is no list and is refused rather than read key by key.
plistDict *elementsOf(plistDict &dict, QString *problem)
{
    // The result stays the property of dict. Callers can loop over it without a special case, as
    // the new child has a count of 0.
    if (!dict.Exists(kElements))
        return &dict.child(kElements);
    const QString type = dict.GetType(kElements);
    if (!pt::isContainerType(type)) {
        *problem = mismatch(kElements, type);
        return nullptr;
    }
    plistDict &elements = dict.child(kElements);
    // An empty dictionary passes, because that is what an earlier lookup of a missing list leaves
    // behind.
    if (!elements.isArray() && elements.count() > 0) {
        *problem = mismatch(kElements, type);
        return nullptr;
    }
    return &elements;
}

} // namespace

// Adds the stored rows below those already in the list and does not clear it, so a caller who
// wants only the stored rows must empty it first.
void plistDict::GetListbox(QTableWidget &list, bool selectDefault)
{
    const QString key = ControlKey(list);
    if (!Exists(key))
        storeDefault([&] { SetListbox(list); });
    plistDict *dict = containerOrReport(key);
    if (!dict)
        return;
    const QString stored = dict->GetString(kDefault);
    QString problem;
    plistDict *elements = elementsOf(*dict, &problem);
    if (!elements) {
        SetError(true, problem);
        return;
    }
    const int columns = list.columnCount();
    int selectRow = -1;
    {
        // Filling is not an edit: the list's change signals stay quiet until it is done.
        const QSignalBlocker quiet(list);
        const int n = elements->count();
        for (int i = 0; i < n; ++i) {
            const QString elementKey = pt::indexKey(i);
            // In a list of one column the element is the text itself. Letter case is ignored in
            // the match and a later match replaces an earlier one: with rows Red and red and the
            // stored text RED, the second is selected.
            if (columns < 2) {
                const QString text = elements->GetString(elementKey);
                const int row = addRow(list, text);
                if (selectDefault && pt::ciEqual(text, stored))
                    selectRow = row;
                continue;
            }
            // The row is added before its element is looked at, so an element that is no container
            // leaves an empty row and the later rows keep their places.
            const int row = addRow(list, QString());
            plistDict *element = elements->index(i);
            if (!element) {
                // Only the first mismatch is kept, and only for an element that exists.
                if (problem.isEmpty() && elements->Exists(elementKey))
                    problem = mismatch(elementKey, elements->GetType(elementKey));
                continue;
            }
            // Three stored strings in a list of two columns fill two cells; one stored string
            // leaves the second cell empty.
            const int cells = std::min(element->count(), columns);
            for (int j = 0; j < cells; ++j)
                setCellText(list, row, j, element->GetString(pt::indexKey(j)));
        }
    }
    // The blocker's scope has ended, so this selection is signalled like any other.
    if (selectRow >= 0)
        list.setCurrentCell(selectRow, 0);
    // Reported last, so that the reads of later rows do not clear it.
    if (!problem.isEmpty())
        SetError(true, problem);
}

void plistDict::GetPopup(QComboBox &popup, bool selectDefault)
{
    const QString key = ControlKey(popup);
    if (!Exists(key))
        storeDefault([&] { SetPopup(popup); });
    plistDict *dict = containerOrReport(key);
    if (!dict)
        return;
    const QString stored = dict->GetString(kDefault);
    QString problem;
    plistDict *elements = elementsOf(*dict, &problem);
    if (!elements) {
        SetError(true, problem);
        return;
    }
    int selectRow = -1;
    {
        // Adding rows selects nothing: a combo box would select its first row by itself.
        const QSignalBlocker quiet(popup);
        // For an empty popup this is -1, and setting it again below undoes the automatic choice of
        // the first row.
        const int before = popup.currentIndex();
        const int n = elements->count();
        for (int i = 0; i < n; ++i) {
            const QString text = elements->GetString(pt::indexKey(i));
            popup.addItem(text);
            // The row is counted from the popup's end, not taken from i, because the popup may
            // have had rows before: with three of them, element 0 lands at index 3.
            if (selectDefault && pt::ciEqual(text, stored))
                selectRow = popup.count() - 1;
        }
        popup.setCurrentIndex(before);
    }
    // Done outside the blocker's scope, so listeners hear of the restored choice when it differs
    // from the current one.
    if (selectRow >= 0)
        popup.setCurrentIndex(selectRow);
}

void plistDict::AppendListbox(QTableWidget &list)
{
    // SetListbox files the list under the control's own key, not under the next element number,
    // and first removes what is already there, so one control is not held twice.
    if (checkArrayForChange())
        SetListbox(list);
}

void plistDict::AppendPopup(QComboBox &popup)
{
    if (checkArrayForChange())
        SetPopup(popup);
}

// ---- String lists ---------------------------------------------------------------------------

void plistDict::storeList(const QStringList &list, int start, int end)
{
    // Both ends are included. The range must have been through startIndex, since at does not
    // accept an index outside the list; an end of -1 stores nothing.
    for (int i = start; i <= end; ++i)
        AppendString(list.at(i));
}

void plistDict::SetList(const QString &key, const QStringList &list, int first, int last)
{
    // AddArray refuses a key that is present, so the old entry has to go first.
    removeKey(key);
    int end = 0;
    const int start = startIndex(int(list.size()), first, last, &end);
    if (!AddArray(key))
        return;
    findEntry(key)->child->storeList(list, start, end);
}

void plistDict::GetList(const QString &key, QStringList &list, int startFlag)
{
    // Collected apart and assigned at the end, so the caller's list is replaced even when the read
    // fails, and its old content never mixes with the new.
    QStringList result;
    // A nonzero flag puts an empty string in front, which moves the stored strings to positions 1
    // and up: a, b becomes an empty string, a, b.
    if (startFlag != 0)
        result.append(QString());
    plistDict *array = nullptr;
    if (!Exists(key)) {
        array = &child(key);
    } else {
        array = containerOrReport(key);
        // The same rule as in elementsOf: an empty dictionary passes as an empty list, one with
        // entries is refused.
        if (array && !array->isArray() && array->count() > 0) {
            SetError(true, mismatch(key, GetType(key)));
            array = nullptr;
        }
    }
    if (array) {
        const int n = array->count();
        for (int i = 0; i < n; ++i)
            result.append(array->GetString(pt::indexKey(i)));
    }
    list = result;
}

void plistDict::AppendList(const QStringList &list, int first, int last)
{
    if (!checkArrayForChange())
        return;
    int end = 0;
    const int start = startIndex(int(list.size()), first, last, &end);
    // The new element is made even when the range is empty, so the outer array grows by one either
    // way.
    if (plistDict *array = appendContainerElement(true))
        array->storeList(list, start, end);
}

// ---- Simple controls ------------------------------------------------------------------------

void plistDict::SetEditField(QLineEdit &field)
{
    // The key is the bare object name, without the index that ControlKey adds, so two controls of
    // the same name share one key.
    SetString(field.objectName(), field.text());
}

void plistDict::GetEditField(QLineEdit &field)
{
    field.setText(GetString(field.objectName(), field.text()));
}

void plistDict::SetCheckbox(QCheckBox &box)
{
    SetBoolean(box.objectName(), box.isChecked());
}

void plistDict::GetCheckbox(QCheckBox &box)
{
    box.setChecked(GetBoolean(box.objectName(), box.isChecked()));
}

void plistDict::SetStaticText(QLabel &text)
{
    SetString(text.objectName(), text.text());
}

void plistDict::GetStaticText(QLabel &text)
{
    text.setText(GetString(text.objectName(), text.text()));
}

void plistDict::SetRadio(QRadioButton &button)
{
    SetBoolean(button.objectName(), button.isChecked());
}

void plistDict::GetRadio(QRadioButton &button)
{
    // Read before anything is changed, because the button's present state serves as the default.
    const bool value = GetBoolean(button.objectName(), button.isChecked());
    // An exclusive button refuses to be unticked directly; the stored state is what counts.
    QButtonGroup *group = button.group();
    // Two separate mechanisms can hold the button: an exclusive group and the automatic exclusion
    // among sibling buttons. Both are noted, lifted for the change and then put back as they were.
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button.autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    button.setAutoExclusive(false);
    // With exclusion lifted, ticking this button does not untick the others, so each button of a
    // set has to be restored in its turn.
    button.setChecked(value);
    button.setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

// ---- Windows --------------------------------------------------------------------------------

void plistDict::fillWindow(QWidget &window)
{
    SetString(QStringLiteral("windowName"), window.windowTitle());
    const QString posKey = QStringLiteral("WindowPos");
    // A position that is already stored is updated in place, so other entries beside the four
    // numbers stay.
    if (!Exists(posKey))
        AddChild(posKey);
    plistDict *pos = containerOrReport(posKey);
    if (!pos) {
        refuseChange(mismatch(posKey, GetType(posKey)));
        return;
    }
    // geometry leaves out the window frame, as setGeometry in GetWindow expects. With the outer
    // position instead, the window would shift by the frame's thickness on each store and restore.
    const QRect g = window.geometry();
    pos->SetInteger(QStringLiteral("left"), g.x());
    pos->SetInteger(QStringLiteral("top"), g.y());
    pos->SetInteger(QStringLiteral("width"), g.width());
    pos->SetInteger(QStringLiteral("height"), g.height());
}

void plistDict::SetWindow(const QString &key, QWidget &window)
{
    // Tested before AddChild, so a refused node is not changed at all.
    if (refusedAsStandIn())
        return;
    if (!Exists(key))
        AddChild(key);
    plistDict *dict = containerOrReport(key);
    // A plain value under this key is reported and kept, not overwritten by a window.
    if (!dict) {
        refuseChange(mismatch(key, GetType(key)));
        return;
    }
    // containerOrReport has returned a node for this key, so the entry exists and the result needs
    // no test.
    findEntry(key)->mark = Entry::Mark::Open;
    dict->fillWindow(window);
}

void plistDict::GetWindow(const QString &key, QWidget &window)
{
    // When nothing is stored yet, the window's present title and geometry are stored first, and
    // the reads below then find those.
    if (!Exists(key))
        storeDefault([&] { SetWindow(key, window); });
    plistDict *dict = containerOrReport(key);
    if (!dict)
        return;
    window.setWindowTitle(dict->GetString(QStringLiteral("windowName")));
    const QString posKey = QStringLiteral("WindowPos");
    plistDict *pos = dict->Exists(posKey) ? dict->containerOrReport(posKey) : &dict->child(posKey);
    if (!pos)
        return;
    // moveLeft and moveTop shift the rectangle and keep its size, where setLeft and setTop would
    // drag one edge. g is not read back from the window between the steps, so a size the window
    // corrects does not flow into the next one.
    QRect g = window.geometry();
    g.moveLeft(pos->GetInteger(QStringLiteral("left")));
    window.setGeometry(g);
    g.moveTop(pos->GetInteger(QStringLiteral("top")));
    window.setGeometry(g);
    g.setWidth(pos->GetInteger(QStringLiteral("width")));
    window.setGeometry(g);
    g.setHeight(pos->GetInteger(QStringLiteral("height")));
    window.setGeometry(g);
}

void plistDict::AppendWindow(QWidget &window)
{
    // The result is null when this node is not an array that may be changed; nothing is added
    // then.
    if (plistDict *element = appendContainerElement(false))
        element->fillWindow(window);
}

// ---- Colours --------------------------------------------------------------------------------

void plistDict::SetColor(const QString &key, const QColor &color)
{
    setChecked(key, QStringLiteral("string"), pt::colorText(color));
}

QColor plistDict::GetColor(const QString &key)
{
    return GetColor(key, QColor(0, 0, 0));
}

QColor plistDict::GetColor(const QString &key, const QColor &defaultValue)
{
    // A missing colour is stored and then read back from its text, so the caller gets it as the
    // text holds it: RRGGBB has no place for transparency.
    if (!Exists(key))
        storeDefault([&] { SetColor(key, defaultValue); });
    const QString type = GetType(key);
    if (!pt::ciEqual(type, u"string")) {
        SetError(true, mismatch(key, type));
        // An entry of another type gives black along with the error, not the caller's default, and
        // the entry stays as it is.
        return QColor(0, 0, 0);
    }
    return pt::colorFromText(GetValue(key));
}

void plistDict::AppendColor(const QColor &color)
{
    AppendString(pt::colorText(color));
}

// ---- Paths ----------------------------------------------------------------------------------

QString plistDict::AbsolutePath()
{
    // Built from the node upwards: for b inside a inside the root, the text grows from :b to :a:b
    // to :root:a:b.
    QString result = QLatin1Char(':') + name_;
    if (!pt::ciEqual(name_, u"root") || parent_) {
        for (const plistDict *node = parent_; node; node = node->parent_) {
            // The climb ends at the nearest ancestor named root in any letter case, and the path
            // then starts with the lower-case form.
            if (pt::ciEqual(node->name_, u"root")) {
                result.prepend(QStringLiteral(":root"));
                break;
            }
            result.prepend(QLatin1Char(':') + node->name_);
        }
    }
    // The last result is also kept in the node, but each call works the path out anew, so a
    // changed name shows up.
    path_ = result;
    return result;
}

} // namespace qb
