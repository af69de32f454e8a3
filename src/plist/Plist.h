#pragma once
// plist: one property-list document bound to one file.
//
// Constructing a document loads the file (or the default file when the first is missing) into
// a tree whose top dictionary is `root`; callers read and change it with the plistDict
// operations (PlistDict.h), call Save() if they changed something, then test `error` once and
// show `errorMessage` when it is set. A document lives as long as the handler that made it.
//
//     qb::plist doc(qb::preferencesFile(QStringLiteral("Quillbarrow.plist")));
//     doc.root.SetInteger(QStringLiteral("PollTime"), 200);
//     doc.Save();
//     if (doc.error)
//         qb::notifier().message(doc.errorMessage);
//
// After construction the document is in one of these states:
//   - read from an XML property list (any well-formed layout, see PlistReader.h): the lines up
//     to the root's "<dict>" line are kept as headers() and written back unchanged when the
//     writer can follow them, the standard ones otherwise; the entries are rewritten by the
//     writer;
//   - read from a binary property list (isBinary()): Save() writes it back in binary form;
//   - missing: error set, errorMessage "<path> was not loaded: it does not exist" (the path
//     absolute), an empty root and the four standard header lines; the first setter or text
//     getter clears the error and Save() creates the file (and the folder it lives in);
//   - failed (loadFailed()): errorMessage "Not a plist file, so <path> was not loaded" (bytes
//     that are not XML at all, a binary file libplist does not convert), the same and ": " +
//     what the XML reader or the binary check found, or "<path> was not loaded: " + the reason:
//     the refusal of a file far larger than any the program writes ("it is 52.7 MB, more than
//     any Quillbarrow file (at most 2 MB)", plistlimits::kMaxFileBytes, judged by the opened
//     file's size before a byte is read), the system's reason, or "it is a fifo, not a regular
//     file" (what is no regular file is refused unread, see FileOpening.h); the root is empty
//     and belongs to no document, so accessor calls neither clear nor set the error, and Save()
//     never writes over the file.
//
// Every failure of a file, loading or saving, is kept in its parts too (fileFailure(),
// FileFailure.h), so that a box can show the path cut to its width.
//
// A change the tree refused (a setter meeting a key of another type, for one) is reported by the
// next Save() even when later calls cleared the error: Save() writes what was stored, then sets
// error and errorMessage to the first refusal ("Type Mismatch: Baud is a string", with the
// number of further ones) and answers false.
//
// Saving goes through QSaveFile, with every write, the flush and the size on the disk checked
// before the new file replaces the old: a failed save leaves the old file whole and reports
// "Could not open file for saving, so <path> was not saved: " + the system's reason when the new
// file could not be made or put in place (a folder that takes no file: "Not a directory",
// "Permission denied"), or "<path> was not saved: " + the reason otherwise (a full disk; a fifo
// or a device in the file's place, which is left as it is; for a file that did not load, "the
// file there could not be read as a property list, so it was left as it is." and on the next
// line why it did not load). Save() never clears the error.

#include "plist/FileFailure.h"
#include "plist/PlistDict.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qb {

class plist
{
public:
    // Equivalent to plist(file, file): a missing file gives an empty document.
    explicit plist(const QString &file);
    plist(const QString &file, const QString &defaultFile);
    ~plist();
    plist(const plist &) = delete;
    plist &operator=(const plist &) = delete;

    // Writes the document to the file it was made for. The clean-up flag is kept for callers
    // of the two-argument form; nothing temporary is left to clean up. Answers whether the
    // whole document reached the disk (the error fields say why not).
    bool Save(bool cleanup = false);
    void Cleanup();

    // The whole document as a text picture on the clipboard (a debugging aid), and as text.
    void Dump() const;
    QString DumpText() const;

    // Text search over the values of the tree: Find reports the first entry whose value holds
    // the text (letter case ignored; an empty text finds nothing), FindNext the next one each
    // time, ClearSearch forgets which entries were reported below a node.
    bool Find(const QString &text);
    bool FindNext(const QString &text);
    void ClearSearch(plistDict &node);

    // ---- State read by callers --------------------------------------------------------------
    plistDict root;
    bool error = false;
    QString errorMessage;
    // A debugging aid: when set, every failure a node reports is also handed to it at once
    // (the caller shows it in a message box, say). Unset, failures only fill the fields above.
    std::function<void(const QString &message)> debugSink;

    // The last search hit.
    plistDict *foundDict = nullptr;
    QString foundKey;
    QString foundValue;
    QString foundType;
    QString lastSearch;

    const QStringList &headers() const { return headers_; }
    bool isBinary() const { return isBinary_; }
    const QString &savePath() const { return savePath_; }
    bool loadFailed() const { return loadFailed_; }
    // The failure of a file that errorMessage says, in its parts; none while the error fields
    // say anything else (a refused change, or nothing).
    std::optional<FileFailure> fileFailure() const;

    // Changes the tree refused since the last Save() (see PlistDict.h): how many, and the first
    // one's message. Save() writes what was stored, then reports the first refusal as its error
    // and forgets them; ClearRefusedChanges() forgets them without a save.
    int refusedChanges() const { return refusedChanges_; }
    const QString &firstRefusedChange() const { return firstRefusedChange_; }
    void ClearRefusedChanges();

    // The four header lines of a new file, ending with the root's opening line "<dict>".
    static QStringList StandardHeaders();
    // The bytes Save() writes for an XML document: headers, the root's entries, closing lines.
    QByteArray XmlText() const;

private:
    friend class plistDict;
    void noteRefusedChange(const QString &message);
    void Load(const QString &file, const QString &defaultFile);
    void fail(const FileFailure &failure);
    void failLoad(const QString &source, const QString &reason, const QString &lead = {});
    bool ReadStructure(plistDict &node, const QString &text);

    QStringList headers_;
    QString savePath_;
    QString loadReason_;
    std::optional<FileFailure> failure_;
    bool isBinary_ = false;
    bool loadFailed_ = false;
    int refusedChanges_ = 0;
    QString firstRefusedChange_;
};

} // namespace qb
