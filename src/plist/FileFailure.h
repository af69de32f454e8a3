#pragma once
// A file a command could not load or save, kept in its parts: the file, what was not done, and
// why. Every message about it names all three, in one of two wordings, the first when the
// failure has words of the program's own that come first (users and scripts know the message by
// them: "Not a plist file", "Could not open file for saving"):
//
//     Not a plist file, so /home/ann/.config/Quillbarrow/Quillbarrow.plist was not loaded
//     Could not open file for saving, so /home/ann/IC7K.plist was not saved: Not a directory
//     /home/ann/IC-7000.txt was not saved: it is a fifo, not a regular file
//
// The parts are kept, not only the sentence, because the layers that show a message cut the
// path to fit the box (ui/FileMessages.h) and some put the program's own words before it
// ("Not a Memory File !!!"). The reason is the system's (QFile or QSaveFile errorString(),
// strerror), a refusal's own ("it is a fifo, not a regular file", FileOpening.h; "it is 52.7
// MB, more than any Quillbarrow file (at most 2 MB)", PlistLimits.h) or the reader's (with line
// and column).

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
    // The program's own first words, when it has any.
    QString lead;

    // Why, without the path: "Not a plist file: <reason>", or the reason alone.
    QString why() const;
    // The message, naming the path as given (cut to fit a box, say).
    QString text(const QString &shownPath) const;
    // The message, naming the whole path.
    QString text() const { return text(path); }

    bool operator==(const FileFailure &) const = default;
};

// A failure of the file at path (made absolute here).
FileFailure notLoaded(const QString &path, const QString &reason, const QString &lead = {});
FileFailure notSaved(const QString &path, const QString &reason, const QString &lead = {});
// A file that is not there, as every load says it: "it does not exist".
FileFailure missingFile(const QString &path);

// A file's size as a message says it: "812 bytes", "36.4 KB", "52.7 MB" (units of 1000, one
// decimal, none when it is 0).
QString fileSizeText(qint64 bytes);

// Why a save that wrote without an error is still refused: the file holds less than was given
// it, "812 of 1024 bytes written".
QString partlyWritten(qint64 written, qint64 whole);

} // namespace qb
