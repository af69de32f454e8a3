#pragma once
// How the program opens the files it reads and writes (property lists, bank files, the CSV and
// text files, DefaultVFO.mem, the preferences). A path the user chose, or a preferences file,
// may name a fifo, a device, a socket or a folder: opening a fifo blocks until another program
// opens its other end, which may be never, and the window would not answer again. So a path is
// looked at before it is opened and taken only when it is a regular file:
//
//   openRegularFile    opens for reading without waiting (the kind is checked on the opened
//                      descriptor, so a fifo put in the file's place after the look is refused
//                      too) and answers why not, empty when `file` is open;
//   notRegularFile     for a save: why the path may not be written, empty when nothing is there
//                      or a regular file is. A save writes a new file and renames it over the
//                      old one; over a fifo or a device that would replace it with a plain file,
//                      which is not what the user chose either, so it is refused.
//
// The reasons read on after a path: "<path> could not be read: it is a fifo, not a regular file".

#include <QFile>
#include <QString>

namespace qb {

QString notRegularFile(const QString &path);
QString openRegularFile(QFile &file, const QString &path);

} // namespace qb
