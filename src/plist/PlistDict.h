#pragma once
// plistDict: one node of a property-list tree, either a dictionary or an array.
//
// A node keeps its scalar entries as text with a type name ("string", "integer", "real",
// "boolean", "date", "data", or any other name read from a file) and its nested dictionaries and
// arrays as child nodes. Keys match without regard to the case of ASCII letters ("CheckXON" finds
// the entry stored as "CheckXon") and keep the order of their first insertion, which is also
// the order the writer puts them out in; an array's keys are its element positions "0", "1", ...
//
// Nothing here throws. A failure is a message in the owning document's error fields (plist::error,
// plist::errorMessage, see Plist.h) and a neutral result (empty text, 0, False). The setters, the
// text-reading getters, AddChild, AddArray and CheckArray clear those fields first, so a caller
// tests plist::error once after its last call. A node that belongs to no document reports nothing.
// A refused change (a setter meeting another type, an append to a dictionary, a child or array
// that exists, a change made through the stand-in of child()) is also kept by the document until
// its next Save(), which reports it: a later call that clears the error cannot hide it.
//
// Typical use, always on the document's root:
//     qb::plist prefs(qb::preferencesFile(QStringLiteral("Quillbarrow.plist")));
//     const int baud = prefs.root.GetInteger(QStringLiteral("Baud"), 10);
//     prefs.root.SetBoolean(QStringLiteral("CheckXon"), true);
//     prefs.Save();
//     if (prefs.error)
//         qb::notifier().message(prefs.errorMessage);

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qb {

class plist;
class plistDict;

// A list box or popup as stored: the text it shows and its rows, each row its cells.
struct StoredList
{
    QString shown;
    QList<QStringList> rows;
};

// A window as stored: its title and its place on the screen (none when the stored place is no
// dictionary).
struct StoredWindow
{
    QString title;
    std::optional<QRect> geometry;
};

namespace plistdetail {

// One entry of a node. A container entry ("dict" or "array", any letter case) owns its child
// node and has no value text; every other entry is a scalar with a value text and no child.
struct Entry
{
    QString key;
    QString type;
    QString value;
    std::unique_ptr<plistDict> child;
    // Search mark: none, not yet reported, reported (see plist::Find).
    enum class Mark : std::uint8_t { None, Open, Reported } mark = Mark::None;
};

// Entries in insertion order with a case-insensitive index beside them. A table whose keys are
// exactly "0", "1", ... in order (every array, as the appends and the reader keep it) finds a key
// by its number without any search.
class KeyTable
{
public:
    int size() const { return int(entries_.size()); }
    Entry &at(int position) { return entries_[std::size_t(position)]; }
    const Entry &at(int position) const { return entries_[std::size_t(position)]; }
    // The position of the key, or -1.
    int find(const QString &key) const;
    // The key must be absent.
    Entry &append(QString key);
    // Appends under the key "n" where n is the present size; for array elements.
    Entry &appendIndexed(QString key);
    void removeAt(int position);
    void rename(int position, QString key);
    // Whether every key is its own position.
    bool isDense() const
    {
        if (!denseKnown_)
            refreshDense();
        return dense_;
    }
    void clear();

private:
    void refreshDense() const;
    void rebuildIndex() const;
    void indexInsert(int position) const;

    std::vector<Entry> entries_;
    // Open addressing over positions; built once a table outgrows a short linear search.
    mutable std::vector<int> slots_;
    mutable bool indexValid_ = false;
    mutable bool dense_ = true;
    mutable bool denseKnown_ = true;
};

struct NodeBuilder;

} // namespace plistdetail

class plistDict
{
public:
    plistDict();
    ~plistDict();
    plistDict(const plistDict &) = delete;
    plistDict &operator=(const plistDict &) = delete;

    // ---- The node and its children ----------------------------------------------------------

    // The dictionary or array under name, created as an empty dictionary when the name has no
    // entry (which clears the error). A name that holds a scalar is reported as
    // "Type Mismatch: " + name + " is a " + type and yields an empty stand-in node that belongs
    // to no document: calls on it change nothing in the tree. The stand-in is emptied again the
    // next time child() on this node meets a scalar.
    plistDict &child(const QString &name);
    // The container element whose key is the decimal text of i, or nullptr (also for a scalar
    // element). Never creates anything.
    plistDict *index(int i);
    // A new empty dictionary under name; refused with "Child exists: " + name +
    // " already exists" when the name has an entry of any type.
    void AddChild(const QString &name);

    QString GetType(const QString &key) const; // empty for an absent key
    bool TypeOK(const QString &key);           // False (and reported) for a container
    int CheckType(const QString &key, const QString &typeName); // 0 clash, 1 same, 2 new
    bool Exists(const QString &key) const;
    bool CheckArray();
    int count() const;

    // Key cursor: MoveFirst, then while !eof(): CurrentKey(), work, MoveNext().
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    QString CurrentKey();

    void SetError(bool isError, const QString &message);

    // ---- Typed values -----------------------------------------------------------------------
    // A setter refuses to change an entry's type ("Type Mismatch: " + key + " is a " + type);
    // only SetData replaces any scalar. A getter first stores its default under an absent key.

    void SetString(const QString &key, const QString &value);
    // Callers pass whole numbers; a fraction is rounded, the text is a plain decimal integer.
    void SetInteger(const QString &key, double value);
    void SetBoolean(const QString &key, bool value);
    void SetDouble(const QString &key, double value);
    void SetReal(const QString &key, double value);
    void SetDate(const QString &key, const QDateTime &value);
    void SetData(const QString &key, const QString &value);

    QString GetValue(const QString &key, const QString &defaultValue = QString());
    QString GetString(const QString &key, const QString &defaultValue = QString());
    QString GetData(const QString &key, const QString &defaultValue = QString());
    // The stored text as a number, truncated and held within the 32-bit range.
    int GetInteger(const QString &key, int defaultValue = 0);
    double GetDouble(const QString &key, double defaultValue = 0.0);
    double GetReal(const QString &key, double defaultValue = 0.0);
    // Note the one-argument default: True.
    bool GetBoolean(const QString &key, bool defaultValue = true);
    // The stored clock fields (UTC time spec, as the stored text's "Z" says); nullopt when the
    // key names a container. One-argument form: the current date and time as default.
    std::optional<QDateTime> GetDate(const QString &key);
    std::optional<QDateTime> GetDate(const QString &key, const QDateTime &defaultValue);
    static QString MakeTwo(int n);

    // ---- Arrays -----------------------------------------------------------------------------

    bool AddArray(const QString &key);
    void AppendInteger(qint32 value);
    void AppendBoolean(bool value);
    void AppendDouble(double value);
    void AppendString(const QString &value);
    void AppendData(const QString &value);
    void AppendDate(const QDateTime &value);
    void AppendDict();
    void AppendArray();
    // By index (array nodes): deletes element i and renumbers the later ones.
    void Remove(int index);
    // By key (any node); a text of decimal digits with an optional minus sign is an index.
    void Remove(const QString &key);

    // ---- Stored lists and windows, colours, string lists -------------------------------------
    // The shapes controls are kept in; ui/PlistControls.h binds them to the widgets. See
    // PlistShapes.cpp for the shapes.

    // A list box or popup under key (the control's objectName + "." + index): the shown text
    // and the rows. A row of two or more cells is stored as an array of strings, a row of one
    // cell (or none) as a string.
    void SetStoredList(const QString &key, const StoredList &list);
    void AppendStoredList(const QString &key, const StoredList &list);
    // The stored list, read for a control of that many columns: each element as one text with
    // fewer than two, else as an array of at most columns cells (a row that is no array comes
    // back empty and is reported after the others are read). An absent key first stores what
    // fallback gives. Nothing, reported, when the key or its "elements" holds no list.
    std::optional<StoredList> GetStoredList(const QString &key, int columns,
                                            const std::function<StoredList()> &fallback);

    // A window under key: its title and its position and size.
    void SetStoredWindow(const QString &key, const StoredWindow &window);
    void AppendStoredWindow(const StoredWindow &window);
    // The stored window (no geometry when "WindowPos" holds no dictionary); an absent key first
    // stores what fallback gives. Nothing, reported, when the key holds no dictionary.
    std::optional<StoredWindow> GetStoredWindow(const QString &key,
                                                const std::function<StoredWindow()> &fallback);

    void SetColor(const QString &key, const QColor &color);
    QColor GetColor(const QString &key);
    QColor GetColor(const QString &key, const QColor &defaultValue);
    void AppendColor(const QColor &color);
    void SetList(const QString &key, const QStringList &list, int first, int last);
    // startFlag 0: the stored elements; otherwise an empty text first, then the elements.
    void GetList(const QString &key, QStringList &list, int startFlag);
    void AppendList(const QStringList &list, int first, int last);
    // ":root:a:b" for the node named b in the dictionary a of the document's root.
    QString AbsolutePath();

    // ---- XML form ---------------------------------------------------------------------------

    // Appends this node's entries, one tag or tag pair per line, indented by level TABs.
    void Write(QByteArray &out, int level) const;
    // "&" -> "&amp;", "<" -> "&lt;", ">" -> "&gt;".
    static QString BracketsToCode(const QString &text);
    // Decodes the predefined XML entities and numeric character references.
    static QString CodeToBrackets(const QString &text);
    // Removes leading control characters (tabs, line ends).
    static QString StripAll(const QString &text);
    // Empties the node and gives it its name, kind, parent and owner; the readers
    // (PlistReader.h, PlistBinary.h) fill it.
    void Load(const QString &name, bool isArray, plistDict *parent, plist *rootClass);

    // ---- Debugging --------------------------------------------------------------------------

    // Adds this node's text picture at the given level to the clipboard's text.
    void Dump(int level) const;
    // The same picture as text (lines end in CR).
    QString DumpText(int level) const;

    // ---- Read-only state --------------------------------------------------------------------

    const QString &name() const { return name_; }
    bool isArray() const { return isArray_; }
    int indexOf() const { return indexOf_; }
    plistDict *parent() const { return parent_; }
    plist *rootClass() const { return rootClass_; }
    int currentIndex() const { return currentIndex_; }
    bool eof() const { return eof_; }
    const QString &path() const { return path_; }
    // Entries by position, in key order, read without any side effect: key, type name, value
    // text (empty for a container) and child (nullptr for a scalar).
    QString keyAt(int position) const;
    QString typeAt(int position) const;
    QString valueAt(int position) const;
    plistDict *childAt(int position) const;
    QStringList keys() const;
    // Whether the search has a mark for the key (Dump shows it).
    bool hasSearchMark(const QString &key) const;

private:
    friend class plist;
    friend struct plistdetail::NodeBuilder;

    // Reports a change the caller asked for and did not get (see the class comment).
    void refuseChange(const QString &message);
    // The same for a refusal whose message is already in the error fields.
    void noteRefusedChange(const QString &message);
    // On the stand-in of child(): counts the change as refused and answers true.
    bool refusedAsStandIn();
    // Getters store their default through the setters; on the stand-in that is no change the
    // caller asked for, so it is not counted as refused.
    template<typename Store>
    void storeDefault(Store &&store)
    {
        ++quietDefaults_;
        store();
        --quietDefaults_;
    }

    plistdetail::Entry *findEntry(const QString &key);
    const plistdetail::Entry *findEntry(const QString &key) const;
    // Appends a new entry; the key must be absent.
    plistdetail::Entry &appendEntry(const QString &key, const QString &type);
    plistdetail::Entry &appendContainer(const QString &key, const QString &type, bool array);
    std::unique_ptr<plistDict> makeChild(const QString &key, bool array);
    // Stores a scalar after its type check; the shared tail of every typed setter.
    void setChecked(const QString &key, const QString &type, QString text);
    // The child of a container entry, or nullptr for an absent key; a scalar is reported as a
    // type mismatch and also gives nullptr.
    plistDict *containerOrReport(const QString &key);
    // CheckArray for an append: a refusal counts as a refused change.
    bool checkArrayForChange();
    bool appendScalar(const QString &type, QString text);
    plistDict *appendContainerElement(bool array);
    void removeAtIndex(int index);
    void removeKey(const QString &key);
    void reset();
    void writeEntries(QByteArray &out, int level) const;
    void dumpEntries(QString &out, int level) const;
    void fillWindow(const StoredWindow &window);
    void storeList(const QStringList &list, int start, int end);

    plistdetail::KeyTable table_;
    QString name_;
    int indexOf_ = -1;
    bool isArray_ = false;
    plistDict *parent_ = nullptr;
    plist *rootClass_ = nullptr;
    int currentIndex_ = 0;
    bool eof_ = false;
    QString path_;
    // The stand-in that child() hands out for a name that holds a scalar.
    std::unique_ptr<plistDict> standIn_;
    // On a stand-in (and its children): the document whose tree it stands outside of, and why.
    plist *standInFor_ = nullptr;
    QString standInReason_;
    static inline int quietDefaults_ = 0;
};

} // namespace qb
