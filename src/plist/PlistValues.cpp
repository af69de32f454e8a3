// Typed getters and setters of a node's scalar entries.
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PlistText.h"

namespace qb {

using plistdetail::Entry;
namespace pt = plisttext;

void plistDict::setChecked(const QString &key, const QString &type, QString text)
{
    if (refusedAsStandIn())
        return;
    const int check = CheckType(key, type);
    if (check == 0) {
        // CheckType has said it; the document keeps it for the next save.
        noteRefusedChange(rootClass_ ? rootClass_->errorMessage : QString());
        return;
    }
    Entry &entry = (check == 1) ? *findEntry(key) : appendEntry(key, type);
    entry.type = type;
    entry.value = std::move(text);
    entry.mark = Entry::Mark::Open;
}

void plistDict::SetString(const QString &key, const QString &value)
{
    setChecked(key, QStringLiteral("string"), value);
}

void plistDict::SetInteger(const QString &key, double value)
{
    setChecked(key, QStringLiteral("integer"), pt::integerText(value));
}

void plistDict::SetBoolean(const QString &key, bool value)
{
    setChecked(key, QStringLiteral("boolean"), pt::booleanText(value));
}

void plistDict::SetDouble(const QString &key, double value)
{
    setChecked(key, QStringLiteral("real"), pt::realText(value));
}

// "real" and "double" are two names for the one number type of the format.
void plistDict::SetReal(const QString &key, double value)
{
    SetDouble(key, value);
}

void plistDict::SetDate(const QString &key, const QDateTime &value)
{
    setChecked(key, QStringLiteral("date"), pt::dateText(value));
}

void plistDict::SetData(const QString &key, const QString &value)
{
    // No type test and no clearing: data replaces whatever was there, a container included.
    if (refusedAsStandIn())
        return;
    Entry *entry = findEntry(key);
    if (!entry)
        entry = &appendEntry(key, QString());
    entry->child.reset();
    entry->type = QStringLiteral("data");
    entry->value = value;
    entry->mark = Entry::Mark::Open;
}

QString plistDict::GetValue(const QString &key, const QString &defaultValue)
{
    if (!Exists(key))
        storeDefault([&] { SetString(key, defaultValue); });
    SetError(false, QString());
    const Entry *entry = findEntry(key);
    if (entry && !entry->child)
        return entry->value;
    SetError(true, QStringLiteral("Key ") + key + QStringLiteral(" does not exist"));
    return QString();
}

QString plistDict::GetString(const QString &key, const QString &defaultValue)
{
    return GetValue(key, defaultValue);
}

QString plistDict::GetData(const QString &key, const QString &defaultValue)
{
    return GetValue(key, defaultValue);
}

int plistDict::GetInteger(const QString &key, int defaultValue)
{
    if (!Exists(key))
        storeDefault([&] { SetInteger(key, defaultValue); });
    if (!TypeOK(key))
        return 0;
    if (pt::ciEqual(GetType(key), u"date")) {
        SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a date"));
        return -1;
    }
    // Held at the limits: a stored 1e12 reads as the largest integer, not as garbage.
    return pt::toInt32Saturated(pt::textToDouble(GetValue(key)));
}

double plistDict::GetDouble(const QString &key, double defaultValue)
{
    if (!Exists(key))
        storeDefault([&] { SetDouble(key, defaultValue); });
    if (!TypeOK(key))
        return 0.0;
    if (pt::ciEqual(GetType(key), u"date")) {
        SetError(true, QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a date"));
        return -1.0;
    }
    return pt::textToDouble(GetValue(key));
}

double plistDict::GetReal(const QString &key, double defaultValue)
{
    return GetDouble(key, defaultValue);
}

bool plistDict::GetBoolean(const QString &key, bool defaultValue)
{
    if (!Exists(key))
        storeDefault([&] { SetBoolean(key, defaultValue); });
    const Entry *entry = findEntry(key);
    if (!entry)
        return false;
    if (!pt::ciEqual(entry->type, u"boolean")) {
        SetError(true,
                 QStringLiteral("Type Mismatch: ") + key + QStringLiteral(" is a ") + entry->type);
        return false;
    }
    return pt::ciEqual(entry->value, u"true");
}

std::optional<QDateTime> plistDict::GetDate(const QString &key)
{
    return GetDate(key, QDateTime::currentDateTime());
}

std::optional<QDateTime> plistDict::GetDate(const QString &key, const QDateTime &defaultValue)
{
    if (!Exists(key))
        storeDefault([&] { SetDate(key, defaultValue); });
    if (!TypeOK(key))
        return std::nullopt;
    const QString text = GetValue(key);
    if (const auto date = pt::parseDateText(text))
        return date;
    SetError(true, QStringLiteral("Could not create date object from ") + key + QLatin1Char('(') +
                       text + QLatin1Char(')'));
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

QString plistDict::MakeTwo(int n)
{
    return pt::makeTwo(n);
}

} // namespace qb
