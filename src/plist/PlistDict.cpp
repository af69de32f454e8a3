// The node itself: its entry table, children, type discipline, error reports and key cursor.
#include "plist/PlistDict.h"

#include "plist/Plist.h"
#include "plist/PlistNodeBuilder.h"
#include "plist/PlistText.h"

namespace qb {

using plistdetail::Entry;
using plistdetail::KeyTable;
namespace pt = plisttext;

// ---- KeyTable -------------------------------------------------------------------------------

namespace {
// Up to this many entries a linear search beats building an index.
constexpr int kLinearLimit = 8;
} // namespace

// Chooses one of three lookups by table state: arithmetic for a dense table, a scan for up to 8
// entries, the hash index above that. The cached state is refreshed here on demand, so even this
// const method writes to the mutable members.
int KeyTable::find(const QString &key) const
{
    const int n = size();
    if (!denseKnown_)
        refreshDense();
    if (dense_) {
        // Every key is its own position ("0", "1", ...): anything else cannot match.
        const qint64 position = pt::keyAsIndex(key);
        // In a table of three elements the key "7" is a number but past the end, so the range test
        // turns it into -1.
        return (position >= 0 && position < n) ? int(position) : -1;
    }
    if (n <= kLinearLimit) {
        for (int i = 0; i < n; ++i) {
            if (pt::ciEqual(entries_[std::size_t(i)].key, key))
                return i;
        }
        return -1;
    }
    if (!indexValid_)
        rebuildIndex();
    // The slot count is a power of two, so masking with size minus one does the work of a modulo.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = pt::ciHash(key) & mask;
    // The probe ends at the first empty slot. One always exists because at most half of the slots
    // are ever filled.
    while (slots_[slot] >= 0) {
        const int position = slots_[slot];
        if (pt::ciEqual(entries_[std::size_t(position)].key, key))
            return position;
        slot = (slot + 1) & mask;
    }
    return -1;
}

namespace {
// Most nodes hold a handful of entries or a row of cells; start with room for a few.
constexpr std::size_t kInitialCapacity = 8;
} // namespace

Entry &KeyTable::append(QString key)
{
    const int position = size();
    // Appending can only end denseness, never restore it: "1" after "0" keeps the table dense, "5"
    // there does not. When denseness is unknown, the next lookup works it out.
    if (denseKnown_ && dense_ && pt::keyAsIndex(key) != position)
        dense_ = false;
    return appendIndexed(std::move(key));
}

// Skips the denseness check, so a direct caller must pass the decimal text of the present size.
// Any other key would leave a dense table marked dense, and find would miss the entry. The
// returned reference lasts only until the table next changes, since the vector may move its
// entries.
Entry &KeyTable::appendIndexed(QString key)
{
    const int position = size();
    if (entries_.capacity() == 0)
        entries_.reserve(kInitialCapacity);
    entries_.push_back(Entry{});
    entries_.back().key = std::move(key);
    if (indexValid_) {
        // The size already counts the new entry. With 32 slots the 17th entry gives 34 > 32, so
        // the index is dropped and the next hashed lookup rebuilds it with 64.
        if (std::size_t(size()) * 2 > slots_.size())
            indexValid_ = false;
        else
            indexInsert(position);
    }
    return entries_.back();
}

void KeyTable::removeAt(int position)
{
    entries_.erase(entries_.begin() + position);
    // Later entries have moved down by one, so the positions held in the slots are wrong.
    // Denseness depends on which entry went: dropping the last of "0", "1", "2" keeps it, dropping
    // the first breaks it until the rest are renamed.
    indexValid_ = false;
    denseKnown_ = false;
}

// Changes only the table's key. It does not look for a duplicate, and a child node keeps its own
// name_.
void KeyTable::rename(int position, QString key)
{
    entries_[std::size_t(position)].key = std::move(key);
    indexValid_ = false;
    denseKnown_ = false;
}

void KeyTable::clear()
{
    entries_.clear();
    slots_.clear();
    indexValid_ = false;
    // An empty table counts as dense, so a first key "0" starts a dense one.
    dense_ = true;
    denseKnown_ = true;
}

void KeyTable::refreshDense() const
{
    dense_ = true;
    for (int i = 0; i < size() && dense_; ++i)
        dense_ = pt::keyAsIndex(entries_[std::size_t(i)].key) == i;
    denseKnown_ = true;
}

void KeyTable::rebuildIndex() const
{
    std::size_t capacity = 16;
    // Doubling keeps the slots at most half full: 9 entries need 18, so 16 becomes 32; 20 entries
    // need 40 and get 64.
    while (capacity < std::size_t(size()) * 2)
        capacity *= 2;
    slots_.assign(capacity, -1);
    for (int i = 0; i < size(); ++i)
        indexInsert(i);
    indexValid_ = true;
}

void KeyTable::indexInsert(int position) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = pt::ciHash(entries_[std::size_t(position)].key) & mask;
    while (slots_[slot] >= 0)
        slot = (slot + 1) & mask;
    slots_[slot] = position;
}

// ---- plistDict ------------------------------------------------------------------------------

plistDict::plistDict() = default;
// Children are owned through their entries, so the whole subtree goes with the node. parent_ and
// rootClass_ are plain back pointers and own nothing.
plistDict::~plistDict() = default;

Entry *plistDict::findEntry(const QString &key)
{
    const int position = table_.find(key);
    return position < 0 ? nullptr : &table_.at(position);
}

const Entry *plistDict::findEntry(const QString &key) const
{
    const int position = table_.find(key);
    return position < 0 ? nullptr : &table_.at(position);
}

std::unique_ptr<plistDict> plistDict::makeChild(const QString &key, bool array)
{
    auto node = std::make_unique<plistDict>();
    node->name_ = key;
    node->isArray_ = array;
    node->parent_ = this;
    node->rootClass_ = rootClass_;
    node->standInFor_ = standInFor_;
    node->standInReason_ = standInReason_;
    return node;
}

Entry &plistDict::appendEntry(const QString &key, const QString &type)
{
    Entry &entry = table_.append(key);
    entry.type = type;
    return entry;
}

Entry &plistDict::appendContainer(const QString &key, const QString &type, bool array)
{
    Entry &entry = appendEntry(key, type);
    entry.child = makeChild(key, array);
    return entry;
}

// Clearing the table destroys the children, so pointers to nodes below this one become invalid.
void plistDict::reset()
{
    table_.clear();
    name_.clear();
    indexOf_ = -1;
    isArray_ = false;
    parent_ = nullptr;
    rootClass_ = nullptr;
    currentIndex_ = 0;
    eof_ = false;
    path_.clear();
    standIn_.reset();
    standInFor_ = nullptr;
    standInReason_.clear();
}

plistDict &plistDict::child(const QString &name)
{
    Entry *entry = findEntry(name);
    if (entry && entry->child)
        return *entry->child;
    if (!entry && !standInFor_) {
        AddChild(name);
        return *findEntry(name)->child;
    }
    // A scalar cannot be descended into, and nothing is made below a stand-in. Hand out an
    // empty node outside the tree so that chained calls stay harmless, and say why; changes
    // made through it are refused.
    plist *owner = standInFor_;
    QString reason = standInReason_;
    if (entry) {
        owner = rootClass_;
        reason = QStringLiteral("Type Mismatch: ") + name + QStringLiteral(" is a ") + entry->type;
        SetError(true, reason);
    }
    if (!standIn_)
        standIn_ = std::make_unique<plistDict>();
    standIn_->reset();
    standIn_->name_ = name;
    standIn_->standInFor_ = owner;
    standIn_->standInReason_ = reason;
    return *standIn_;
}

plistDict *plistDict::index(int i)
{
    Entry *entry = findEntry(QString::number(i));
    return entry ? entry->child.get() : nullptr;
}

void plistDict::AddChild(const QString &name)
{
    SetError(false, QString());
    if (findEntry(name)) {
        refuseChange(QStringLiteral("Child exists: ") + name + QStringLiteral(" already exists"));
        return;
    }
    if (refusedAsStandIn())
        return;
    Entry &entry = appendContainer(name, QStringLiteral("dict"), false);
    entry.mark = Entry::Mark::Open;
}

QString plistDict::GetType(const QString &key) const
{
    const Entry *entry = findEntry(key);
    return entry ? entry->type : QString();
}

// An absent key passes as well as a scalar. Success does not clear an earlier error.
bool plistDict::TypeOK(const QString &key)
{
    const Entry *entry = findEntry(key);
    if (entry && entry->child) {
        SetError(true,
                 QStringLiteral("Illegal Type: ") + key + QStringLiteral(" is a ") + entry->type);
        return false;
    }
    return true;
}

int plistDict::CheckType(const QString &key, const QString &typeName)
{
    SetError(false, QString());
    const Entry *entry = findEntry(key);
    if (!entry)
        return 2;
    if (pt::ciEqual(entry->type, typeName))
        return 1;
    SetError(true,
             QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + entry->type);
    return 0;
}

bool plistDict::Exists(const QString &key) const
{
    return findEntry(key) != nullptr;
}

bool plistDict::CheckArray()
{
    SetError(false, QString());
    if (isArray_)
        return true;
    SetError(true, name_ + QStringLiteral(" is not an array"));
    return false;
}

int plistDict::count() const
{
    return table_.size();
}

void plistDict::MoveFirst()
{
    currentIndex_ = 0;
    eof_ = false;
}

void plistDict::MoveNext()
{
    ++currentIndex_;
    // With three entries, moving on from position 2 wraps to 0 and sets eof_. MoveFirst clears
    // that flag; MoveLast does not.
    if (currentIndex_ > count() - 1) {
        currentIndex_ = 0;
        eof_ = true;
    }
}

void plistDict::MoveLast()
{
    // On an empty node this gives -1, which CurrentKey catches by its range test.
    currentIndex_ = count() - 1;
}

QString plistDict::CurrentKey()
{
    if (currentIndex_ < 0 || currentIndex_ > count() - 1) {
        eof_ = true;
        currentIndex_ = 0;
        return QString();
    }
    return table_.at(currentIndex_).key;
}

void plistDict::refuseChange(const QString &message)
{
    SetError(true, message);
    noteRefusedChange(message);
}

void plistDict::noteRefusedChange(const QString &message)
{
    if (rootClass_)
        rootClass_->noteRefusedChange(message);
}

bool plistDict::refusedAsStandIn()
{
    if (!standInFor_)
        return false;
    // Within storeDefault the refusal is not recorded, yet true is still returned so that the
    // caller stores nothing. The counter is static, shared by all nodes.
    if (quietDefaults_ == 0)
        standInFor_->noteRefusedChange(standInReason_);
    return true;
}

void plistDict::SetError(bool isError, const QString &message)
{
    if (!rootClass_)
        return;
    rootClass_->error = isError;
    rootClass_->errorMessage = message;
    if (isError && rootClass_->debugSink)
        rootClass_->debugSink(message);
}

QString plistDict::keyAt(int position) const
{
    return (position >= 0 && position < count()) ? table_.at(position).key : QString();
}

QString plistDict::typeAt(int position) const
{
    return (position >= 0 && position < count()) ? table_.at(position).type : QString();
}

QString plistDict::valueAt(int position) const
{
    return (position >= 0 && position < count()) ? table_.at(position).value : QString();
}

plistDict *plistDict::childAt(int position) const
{
    return (position >= 0 && position < count()) ? table_.at(position).child.get() : nullptr;
}

QStringList plistDict::keys() const
{
    QStringList result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i)
        result.append(table_.at(i).key);
    return result;
}

bool plistDict::hasSearchMark(const QString &key) const
{
    const Entry *entry = findEntry(key);
    return entry && entry->mark != Entry::Mark::None;
}

// An absent key leaves the error fields as they were, so a caller that must tell it from a scalar
// has to clear them first.
plistDict *plistDict::containerOrReport(const QString &key)
{
    Entry *entry = findEntry(key);
    if (!entry)
        return nullptr;
    if (!entry->child) {
        SetError(true,
                 QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + entry->type);
        return nullptr;
    }
    return entry->child.get();
}

// The match is exact, so "String" falls through to the last line and keeps its spelling.
QString plistdetail::NodeBuilder::internType(QByteArrayView name)
{
    // The writer's own type names come back as shared strings, saving an allocation per value.
    if (name == "string")
        return QStringLiteral("string");
    if (name == "integer")
        return QStringLiteral("integer");
    if (name == "real")
        return QStringLiteral("real");
    if (name == "boolean")
        return QStringLiteral("boolean");
    if (name == "date")
        return QStringLiteral("date");
    if (name == "data")
        return QStringLiteral("data");
    if (name == "dict")
        return QStringLiteral("dict");
    if (name == "array")
        return QStringLiteral("array");
    return QString::fromUtf8(name);
}

} // namespace qb
