// Array nodes: making them, appending typed elements, removing entries.
#include "plist/PlistDict.h"
#include "plist/PlistText.h"

namespace qb {

using plistdetail::Entry;
namespace pt = plisttext;

bool plistDict::AddArray(const QString &key)
{
    SetError(false, QString());
    if (findEntry(key)) {
        refuseChange(QStringLiteral("Array exists: ") + key + QStringLiteral(" already exists"));
        return false;
    }
    if (refusedAsStandIn())
        return false;
    Entry &entry = appendContainer(key, QStringLiteral("array"), true);
    entry.mark = Entry::Mark::Open;
    return true;
}

namespace {

// The next element's key is the entry count; should an earlier odd key already hold that text,
// the element takes its place rather than sharing the key.
Entry &elementSlot(plistdetail::KeyTable &table, const QString &key)
{
    const int position = table.find(key);
    if (position < 0)
        return table.append(key);
    Entry &entry = table.at(position);
    entry.child.reset();
    entry.value.clear();
    return entry;
}

} // namespace

bool plistDict::checkArrayForChange()
{
    if (refusedAsStandIn())
        return false;
    if (!CheckArray()) {
        refuseChange(name_ + QStringLiteral(" is not an array"));
        return false;
    }
    return true;
}

bool plistDict::appendScalar(const QString &type, QString text)
{
    if (!checkArrayForChange())
        return false;
    indexOf_ = count();
    Entry &entry = elementSlot(table_, pt::indexKey(indexOf_));
    entry.type = type;
    entry.value = std::move(text);
    return true;
}

plistDict *plistDict::appendContainerElement(bool array)
{
    if (!checkArrayForChange())
        return nullptr;
    indexOf_ = count();
    const QString key = pt::indexKey(indexOf_);
    Entry &entry = elementSlot(table_, key);
    entry.type = array ? QStringLiteral("array") : QStringLiteral("dict");
    entry.child = makeChild(key, array);
    return entry.child.get();
}

void plistDict::AppendInteger(qint32 value)
{
    appendScalar(QStringLiteral("integer"), QString::number(value));
}

void plistDict::AppendBoolean(bool value)
{
    appendScalar(QStringLiteral("boolean"), pt::booleanText(value));
}

void plistDict::AppendDouble(double value)
{
    appendScalar(QStringLiteral("real"), pt::realText(value));
}

void plistDict::AppendString(const QString &value)
{
    appendScalar(QStringLiteral("string"), value);
}

void plistDict::AppendData(const QString &value)
{
    appendScalar(QStringLiteral("data"), value);
}

void plistDict::AppendDate(const QDateTime &value)
{
    appendScalar(QStringLiteral("date"), pt::dateText(value));
}

void plistDict::AppendDict()
{
    appendContainerElement(false);
}

void plistDict::AppendArray()
{
    appendContainerElement(true);
}

void plistDict::Remove(int index)
{
    removeAtIndex(index);
}

void plistDict::Remove(const QString &key)
{
    // A plain decimal number (optional minus sign) names an element; anything else is a key.
    const QStringView digits = key.startsWith(u'-') ? QStringView(key).sliced(1) : QStringView(key);
    bool numeric = !digits.isEmpty();
    for (const QChar c : digits)
        numeric = numeric && c >= u'0' && c <= u'9';
    if (numeric)
        removeAtIndex(pt::toInt32Saturated(pt::textToDouble(key)));
    else
        removeKey(key);
}

void plistDict::removeKey(const QString &key)
{
    const int position = table_.find(key);
    if (position >= 0)
        table_.removeAt(position);
}

void plistDict::removeAtIndex(int index)
{
    if (!CheckArray())
        return;
    const int n = count();
    if (index < 0 || index > n - 1) {
        SetError(true, QStringLiteral("Subscript out of range"));
        return;
    }
    const int position = table_.find(pt::indexKey(index));
    if (position >= 0)
        table_.removeAt(position);
    // Later elements close the gap in their present order; a moved child takes its new key as
    // its name too, so paths and messages name it as the file will.
    for (int p = 0; p < table_.size(); ++p) {
        const qint64 j = pt::keyAsIndex(table_.at(p).key);
        if (j > index && j <= n - 1) {
            const QString renamed = pt::indexKey(j - 1);
            table_.rename(p, renamed);
            if (table_.at(p).child)
                table_.at(p).child->name_ = renamed;
        }
    }
}

} // namespace qb
