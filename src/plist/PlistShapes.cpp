// The shapes stored controls, windows, colours and string lists take in the tree. The widgets
// themselves are bound in ui/PlistControls.cpp; here only their data is stored and read back.
//
//   list box / popup, under the control's key:  { "default": the shown text,
//       "elements": [ one string per row, or for rows of two or more cells one array of strings
//       per row ] }
//   window, under the caller's key:  { "windowName": title,
//       "WindowPos": { "left", "top", "width", "height" } }
//   colour: a string RRGGBB; string list: an array of strings.
#include "plist/PlistDict.h"
#include "plist/PlistText.h"

namespace qb {

using plistdetail::Entry;
namespace pt = plisttext;

namespace {

const QString kDefault = QStringLiteral("default");
const QString kElements = QStringLiteral("elements");

// A string where the rows belong gives "Type Mismatch: elements is a string".
QString mismatch(const QString &key, const QString &type)
{
    return QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + type;
}

// Clamps the range first..last to a list of size entries, returning the start and putting the
// inclusive end in *end. Size 5 with 1..3 stays 1..3, and 1..99 becomes 1..4. A first beyond the
// last entry goes back to 0, so size 3 with 5..9 gives 0..2. For an empty list the end is at most
// -1, so a loop from start to end runs zero times.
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

// The "elements" array of a stored list, or nullptr with the reason in *problem. A missing one
// is made as an empty dictionary, as a lookup of any missing child is; a dictionary that holds
// entries is no list and is refused rather than read key by key.
plistDict *elementsOf(plistDict &dict, QString *problem)
{
    if (!dict.Exists(kElements))
        return &dict.child(kElements);
    const QString type = dict.GetType(kElements);
    if (!pt::isContainerType(type)) {
        *problem = mismatch(kElements, type);
        return nullptr;
    }
    plistDict &elements = dict.child(kElements);
    // An empty dictionary passes, because that is what the lookup of a missing child leaves
    // behind; it simply has no rows.
    if (!elements.isArray() && elements.count() > 0) {
        *problem = mismatch(kElements, type);
        return nullptr;
    }
    return &elements;
}

} // namespace

// ---- List boxes and popups ------------------------------------------------------------------

void plistDict::SetStoredList(const QString &key, const StoredList &list)
{
    // The old value goes first, whatever its type, so nothing of an earlier list is left among the
    // new entries.
    removeKey(key);
    AddChild(key);
    // Whether AddChild succeeded is seen by looking the entry up; without an entry and its child
    // there is nowhere to write.
    Entry *entry = findEntry(key);
    if (!entry || !entry->child)
        return;
    plistDict &dict = *entry->child;
    dict.SetString(kDefault, list.shown);
    if (!dict.AddArray(kElements))
        return;
    plistDict &elements = *dict.findEntry(kElements)->child;
    for (const QStringList &cells : list.rows) {
        // The cell count picks the form of the row: {"a", "b"} becomes an array of two strings,
        // {"a"} the plain string "a". A row with no cells becomes an empty string through
        // value(0), so it still takes an element and row numbers hold.
        if (cells.size() > 1) {
            plistDict *row = elements.appendContainerElement(true);
            for (const QString &cell : cells)
                row->AppendString(cell);
        } else {
            elements.AppendString(cells.value(0));
        }
    }
}

void plistDict::AppendStoredList(const QString &key, const StoredList &list)
{
    if (checkArrayForChange())
        SetStoredList(key, list);
}

// A missing key is first filled from fallback through storeDefault, then read back by the same
// path as a stored list, so both cases get the same type checks. nullopt means that the entry or
// its "elements" is no usable container; a single bad row still yields a result, with the error
// set.
std::optional<StoredList> plistDict::GetStoredList(const QString &key, int columns,
                                                   const std::function<StoredList()> &fallback)
{
    if (!Exists(key))
        storeDefault([&] { SetStoredList(key, fallback()); });
    plistDict *dict = containerOrReport(key);
    if (!dict)
        return std::nullopt;
    StoredList result;
    result.shown = dict->GetString(kDefault);
    QString problem;
    plistDict *elements = elementsOf(*dict, &problem);
    if (!elements) {
        SetError(true, problem);
        return std::nullopt;
    }
    const int n = elements->count();
    result.rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString elementKey = pt::indexKey(i);
        if (columns < 2) {
            result.rows.append(QStringList{elements->GetString(elementKey)});
            continue;
        }
        // The row is added before its element is checked, so an element that is no container
        // leaves an empty row and later rows keep their numbers.
        QStringList &cells = result.rows.emplace_back();
        plistDict *element = elements->index(i);
        if (!element) {
            // The first mismatch is the one reported; later ones do not overwrite it.
            if (problem.isEmpty() && elements->Exists(elementKey))
                problem = mismatch(elementKey, elements->GetType(elementKey));
            continue;
        }
        // Cells beyond columns are dropped and a short row is not padded: with columns 3, five
        // cells give three and two cells give two.
        const int count = std::min(element->count(), columns);
        for (int j = 0; j < count; ++j)
            cells.append(element->GetString(pt::indexKey(j)));
    }
    // Reported last, so that the reads of later rows do not clear it.
    if (!problem.isEmpty())
        SetError(true, problem);
    return result;
}

// ---- String lists ---------------------------------------------------------------------------

void plistDict::storeList(const QStringList &list, int start, int end)
{
    // Both bounds are inclusive and must already lie within the list, as startIndex sees to; an
    // end before start appends nothing.
    for (int i = start; i <= end; ++i)
        AppendString(list.at(i));
}

// The array is made even when the range is empty, so an empty list is stored as an empty array,
// not as a missing key.
void plistDict::SetList(const QString &key, const QStringList &list, int first, int last)
{
    removeKey(key);
    int end = 0;
    const int start = startIndex(int(list.size()), first, last, &end);
    if (!AddArray(key))
        return;
    findEntry(key)->child->storeList(list, start, end);
}

// The caller's list is replaced even when the value is refused: it then holds just the leading
// empty string that a nonzero startFlag asks for, or nothing. With that flag the first stored
// string sits at index 1.
void plistDict::GetList(const QString &key, QStringList &list, int startFlag)
{
    QStringList result;
    if (startFlag != 0)
        result.append(QString());
    plistDict *array = nullptr;
    if (!Exists(key)) {
        array = &child(key);
    } else {
        array = containerOrReport(key);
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

// The range becomes one new array inside this array, not one element per string.
void plistDict::AppendList(const QStringList &list, int first, int last)
{
    if (!checkArrayForChange())
        return;
    int end = 0;
    const int start = startIndex(int(list.size()), first, last, &end);
    if (plistDict *array = appendContainerElement(true))
        array->storeList(list, start, end);
}

// ---- Windows --------------------------------------------------------------------------------

void plistDict::fillWindow(const StoredWindow &window)
{
    SetString(QStringLiteral("windowName"), window.title);
    const QString posKey = QStringLiteral("WindowPos");
    // An existing WindowPos is kept and its four numbers are overwritten, so other entries in it
    // stay.
    if (!Exists(posKey))
        AddChild(posKey);
    plistDict *pos = containerOrReport(posKey);
    if (!pos) {
        refuseChange(mismatch(posKey, GetType(posKey)));
        return;
    }
    // A window without geometry is written as 0, 0, 0, 0, the values of a default QRect.
    const QRect g = window.geometry.value_or(QRect());
    pos->SetInteger(QStringLiteral("left"), g.x());
    pos->SetInteger(QStringLiteral("top"), g.y());
    pos->SetInteger(QStringLiteral("width"), g.width());
    pos->SetInteger(QStringLiteral("height"), g.height());
}

// Unlike SetStoredList, this updates an existing dictionary in place: title and position are
// rewritten and its other entries stay. A key that holds a plain value is refused.
void plistDict::SetStoredWindow(const QString &key, const StoredWindow &window)
{
    if (refusedAsStandIn())
        return;
    if (!Exists(key))
        AddChild(key);
    plistDict *dict = containerOrReport(key);
    if (!dict) {
        refuseChange(mismatch(key, GetType(key)));
        return;
    }
    findEntry(key)->mark = Entry::Mark::Open;
    dict->fillWindow(window);
}

std::optional<StoredWindow>
plistDict::GetStoredWindow(const QString &key, const std::function<StoredWindow()> &fallback)
{
    if (!Exists(key))
        storeDefault([&] { SetStoredWindow(key, fallback()); });
    plistDict *dict = containerOrReport(key);
    if (!dict)
        return std::nullopt;
    StoredWindow result;
    result.title = dict->GetString(QStringLiteral("windowName"));
    const QString posKey = QStringLiteral("WindowPos");
    // A missing WindowPos is made through child(), so its numbers are read from an empty
    // dictionary. One of the wrong type costs the geometry, while the title is still returned.
    plistDict *pos = dict->Exists(posKey) ? dict->containerOrReport(posKey) : &dict->child(posKey);
    if (!pos) {
        result.geometry = std::nullopt;
        return result;
    }
    const int left = pos->GetInteger(QStringLiteral("left"));
    const int top = pos->GetInteger(QStringLiteral("top"));
    const int width = pos->GetInteger(QStringLiteral("width"));
    const int height = pos->GetInteger(QStringLiteral("height"));
    result.geometry = QRect(left, top, width, height);
    return result;
}

void plistDict::AppendStoredWindow(const StoredWindow &window)
{
    // The argument false asks for a dictionary, where the list functions pass true for an array;
    // fillWindow needs named keys.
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
    if (!Exists(key))
        storeDefault([&] { SetColor(key, defaultValue); });
    const QString type = GetType(key);
    // A value of another type gives black, not defaultValue, which serves a missing key alone.
    if (!pt::ciEqual(type, u"string")) {
        SetError(true, mismatch(key, type));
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
    // The path grows from the node upwards, each ancestor's name put in front, until one named
    // "root" in any letter case ends the walk. A node "left" in "WindowPos" in "root" goes from
    // ":left" to ":WindowPos:left" to ":root:WindowPos:left".
    QString result = QLatin1Char(':') + name_;
    if (!pt::ciEqual(name_, u"root") || parent_) {
        for (const plistDict *node = parent_; node; node = node->parent_) {
            if (pt::ciEqual(node->name_, u"root")) {
                result.prepend(QStringLiteral(":root"));
                break;
            }
            result.prepend(QLatin1Char(':') + node->name_);
        }
    }
    path_ = result;
    return result;
}

} // namespace qb
