#pragma once
// How the program opens the files it reads and writes (property lists, bank files, the CSV and
// text files, DefaultVFO.mem, the preferences). A path the user chose, or a preferences file,
// may name a fifo, a device, a socket or a folder: opening a fifo blocks until another program
// opens its other end, which may be never, and the window would not answer again. So a path is
// looked at before it is opened and taken only when it is a regular file:
//
//   openRegularFile    opens for reading without waiting (the kind is checked on the opened
//                      descriptor, so a fifo put in the file's place after the look is refused
//                      too) and answers why not, empty when `file` is open. Given the most bytes
//                      the caller takes, it refuses a larger file before a byte is read, by the
//                      size of the opened file: a name can be pointed elsewhere between a look
//                      and the open, a descriptor cannot;
//   notRegularFile     for a save: why the path may not be written, empty when nothing is there
//                      or a regular file is. A save writes a new file and renames it over the
//                      old one; over a fifo or a device that would replace it with a plain file,
//                      which is not what the user chose either, so it is refused.
//
// The reasons read on after a path and what was not done (plist/FileFailure.h): "<path> was not
// loaded: it is a fifo, not a regular file", "<path> was not loaded: it is 52.7 MB, more than any
// Quillbarrow file (at most 2 MB)".

#include <QFile>
#include <QFileDevice>
#include <QString>

namespace qb {

// openRegularFile's `largest` when any size is taken.
inline constexpr qint64 kAnySize = -1;

QString notRegularFile(const QString &path);
QString openRegularFile(QFile &file, const QString &path, qint64 largest = kAnySize);

// Why a file of `size` bytes is refused where at most `largest` are taken.
QString tooLargeReason(qint64 size, qint64 largest);

// Why a file device failed: its own reason, or when it gives none ("Unknown error", as QSaveFile
// does when it cannot put the new file in place) the system's, by the errno read right after
// the call failed.
QString deviceFailure(const QFileDevice &device, int error);

} // namespace qb
