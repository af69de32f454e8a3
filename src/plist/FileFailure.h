#pragma once
// A file a command could not load or save, kept in its parts: the file, what was not done, and
// why. Every message about it names all three, in one of two wordings:
//
//     /home/ann/.config/Quillbarrow/Quillbarrow.plist was not loaded: Not a plist file
//     /home/ann/IC-7000.txt was not saved: Not a directory
//
// The parts are kept, not only the sentence, because the layers that show a message cut the
// path to fit the box (ui/FileMessages.h) and some put the program's own words before it
// ("Not a Memory File !!!"). The reason is the system's (QFile or QSaveFile errorString(),
// strerror), a refusal's own ("it is a fifo, not a regular file", FileOpening.h; "it is 52.7
// MB, more than any Quillbarrow file (at most 2 MB)", PlistLimits.h) or the reader's ("Not a
// plist file: ..." with line and column).

#include <QString>
#include <QtGlobal>

namespace qb {

struct FileFailure
{
    enum class Undone { Load, Save };

    Undone undone = Undone::Load;
    // Absolute, with the system's separators.
    QString path;
    QString reason;

    // The message, naming the path as given (cut to fit a box, say).
    QString text(const QString &shownPath) const;
    // The message, naming the whole path.
    QString text() const { return text(path); }

    bool operator==(const FileFailure &) const = default;
};

// A failure of the file at path (made absolute here).
FileFailure notLoaded(const QString &path, const QString &reason);
FileFailure notSaved(const QString &path, const QString &reason);

// A file's size as a message says it: "812 bytes", "36.4 KB", "52.7 MB" (units of 1000, one
// decimal, none when it is 0).
QString fileSizeText(qint64 bytes);

} // namespace qb
