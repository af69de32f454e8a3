#pragma once
// Writing a text file whole or not at all: the bytes go to a temporary file that replaces the
// old one only once every write, the flush and the sync have succeeded. On any failure the old
// file stays as it was and the answer says so, as a box shows it ("Could not open file for
// saving, so <path> was not saved: <reason>" when the file could not be made or put in place,
// "<path> was not saved: <reason>" otherwise, ui/FileMessages.h); an empty answer means the
// file is written. A path that names a
// fifo, a device, a socket or a folder is refused and left as it is ("<path> was not saved: it is
// a fifo, not a regular file").

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qb {

QString saveTextFile(const QString &path, const QByteArray &bytes);

// The lines, each followed by a line feed, in UTF-8.
QByteArray textFileBytes(const QStringList &lines);

} // namespace qb
