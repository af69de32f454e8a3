#pragma once
// A property-list file as Python's plistlib reads it: the check that files the program writes
// are standard property lists, not only lists our own reader takes.

#include <QJsonObject>
#include <QString>

namespace qb::test {

// The file's root dictionary as plistlib reads it, converted to JSON (dates and data as text).
// An empty object when plistlib refuses the file or Python does not run; error then says why.
QJsonObject readWithPlistlib(const QString &path, QString *error = nullptr);

} // namespace qb::test
