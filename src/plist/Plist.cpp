// The document: loading a file into the tree, saving it back, and the value search.
#include "plist/Plist.h"

#include "plist/FileFailure.h"
#include "plist/FileOpening.h"
#include "plist/PlistBinary.h"
#include "plist/PlistLimits.h"
#include "plist/PlistReader.h"
#include "plist/PlistText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qb {

namespace pt = plisttext;
using plistdetail::Entry;

namespace {
const QString kNotAPlist = QStringLiteral("Not a plist file");
// Said first when the new file could not be made or put in place, the failure users know.
const QString kCannotSave = QStringLiteral("Could not open file for saving");

// Writes the bytes through a temporary file that replaces the old file only once every byte is
// known to be on the disk; on any failure the old file stays as it was. Answers the failure, none
// on success.
std::optional<FileFailure> writeWhole(const QString &path, const QByteArray &bytes)
{
    // A file that already holds exactly these bytes is left alone: writing it again would only
    // cost a sync to the disk (the preferences on every quit, mostly unchanged).
    if (QFile current; QFileInfo(path).size() == bytes.size() &&
                       openRegularFile(current, path, bytes.size()).isEmpty() &&
                       current.readAll() == bytes)
        return {};
    // A fifo or a device in the file's place is not replaced by a file (FileOpening.h).
    if (const QString kind = notRegularFile(path); !kind.isEmpty())
        return notSaved(path, kind);
    QSaveFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return notSaved(path, deviceFailure(out, errno), kCannotSave);
    const auto failure = [&](const QString &reason) {
        out.cancelWriting();
        return notSaved(path, reason);
    };
    // Qt says "Unknown error" of a write the disk took only part of (a full disk takes what
    // fits, then refuses the rest): the system's errno says why.
    for (qint64 written = 0; written < bytes.size();) {
        errno = 0;
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return failure(deviceFailure(out, errno));
        written += n;
    }
    // A small file sits in the device's buffer until here: only the flush meets a full disk,
    // and commit() would not notice that it failed.
    errno = 0;
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return failure(deviceFailure(out, errno));
    // Some file systems refuse the blocks only when they are synced.
    if (::fsync(out.handle()) != 0 && errno != EINVAL)
        return failure(QString::fromLocal8Bit(std::strerror(errno)));
    if (out.size() != bytes.size())
        return failure(partlyWritten(out.size(), bytes.size()));
    // What is left to fail is putting the file in place.
    errno = 0;
    if (!out.commit())
        return notSaved(path, deviceFailure(out, errno), kCannotSave);
    return std::nullopt;
}

} // namespace

plist::plist(const QString &file)
    : plist(file, file)
{}

plist::plist(const QString &file, const QString &defaultFile)
{
    Load(file, defaultFile);
}

plist::~plist() = default;

QStringList plist::StandardHeaders()
{
    return {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
        QStringLiteral("<plist version=\"1.0\">"),
        QStringLiteral("<dict>"),
    };
}

void plist::fail(const FileFailure &failure)
{
    failure_ = failure;
    error = true;
    errorMessage = failure.text();
}

void plist::failLoad(const QString &source, const QString &reason, const QString &lead)
{
    // The tree holds nothing of the file, so saving it would destroy the file: refuse later
    // saves, and leave the root outside the document so no accessor clears this error.
    fail(notLoaded(source, reason, lead));
    loadReason_ = failure_->why();
    loadFailed_ = true;
    root.reset();
}

std::optional<FileFailure> plist::fileFailure() const
{
    // Only while the error fields still say it: a caller may have cleared or replaced them.
    if (failure_ && error && errorMessage == failure_->text())
        return failure_;
    return std::nullopt;
}

void plist::Load(const QString &file, const QString &defaultFile)
{
    root.reset();
    savePath_ = file;
    const QString source = QFileInfo::exists(file) ? file : defaultFile;
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        fail(missingFile(defaultFile.isEmpty() ? file : defaultFile));
        headers_ = StandardHeaders();
        root.Load(QStringLiteral("root"), false, nullptr, this);
        return;
    }
    headers_ = StandardHeaders();
    // A file far larger than any the program writes is refused before a byte of it is read:
    // reading and parsing it would hold the window for seconds (PlistLimits.h).
    QFile in;
    if (const QString problem = openRegularFile(in, source, plistlimits::kMaxFileBytes);
        !problem.isEmpty()) {
        failLoad(source, problem);
        return;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        failLoad(source, in.errorString());
        return;
    }
    if (plistbinary::looksBinary(bytes)) {
        isBinary_ = true;
        QString problem;
        if (!plistbinary::read(bytes, root, this, &problem))
            failLoad(source, problem, kNotAPlist);
        return;
    }
    QString problem;
    if (readXmlDocument(bytes, headers_, root, this, &problem) != XmlReadResult::Ok) {
        // A file that is no XML at all has nothing more to be said about it.
        headers_ = StandardHeaders();
        failLoad(source, looksLikeXml(bytes) ? problem : QString(), kNotAPlist);
    }
}

QByteArray plist::XmlText() const
{
    QByteArray out;
    out.reserve(64 * 1024);
    for (const QString &line : headers_) {
        out.append(line.toUtf8());
        out.append('\n');
    }
    root.Write(out, 1);
    out.append("</dict>\n</plist>\n");
    return out;
}

bool plist::Save(bool cleanup)
{
    if (loadFailed_) {
        // A fifo or a folder in the file's place is said as such; anything else there is a
        // file that did not read, which the empty tree would replace.
        const QString kind = notRegularFile(savePath_);
        fail(notSaved(savePath_, !kind.isEmpty()
                                     ? kind
                                     : QStringLiteral("the file there could not be read as a "
                                                      "property list, so it was left as it is.\n") +
                                           loadReason_));
        return false;
    }
    const QByteArray bytes = isBinary_ ? plistbinary::write(root) : XmlText();
    std::optional<FileFailure> failure =
        notSaved(savePath_, QStringLiteral("its binary form could not be made"));
    if (!bytes.isEmpty()) {
        // The preferences folder is made on the first save.
        QDir().mkpath(QFileInfo(savePath_).absolutePath());
        failure = writeWhole(savePath_, bytes);
    }
    const bool whole = !failure && refusedChanges_ == 0;
    if (failure) {
        fail(*failure);
    } else if (refusedChanges_ > 0) {
        // The file holds every change that was made; the refused ones are said now, since
        // later calls may have cleared the error they raised.
        QString refusal = firstRefusedChange_;
        if (refusedChanges_ > 1)
            refusal +=
                refusedChanges_ == 2
                    ? QStringLiteral(" (and 1 more refused change)")
                    : QStringLiteral(" (and %1 more refused changes)").arg(refusedChanges_ - 1);
        ClearRefusedChanges();
        error = true;
        errorMessage = refusal;
    }
    if (cleanup)
        Cleanup();
    return whole;
}

void plist::noteRefusedChange(const QString &message)
{
    if (refusedChanges_++ == 0)
        firstRefusedChange_ = message;
}

void plist::ClearRefusedChanges()
{
    refusedChanges_ = 0;
    firstRefusedChange_.clear();
}

void plist::Cleanup()
{
    // Binary files are converted in memory; there is no temporary copy to delete.
}

// ---- Search ---------------------------------------------------------------------------------

namespace {

bool holds(const QString &value, const QString &text)
{
    return !text.isEmpty() && value.contains(text, Qt::CaseInsensitive);
}

} // namespace

bool plist::Find(const QString &text)
{
    foundDict = nullptr;
    foundKey.clear();
    foundValue.clear();
    foundType.clear();
    ClearSearch(root);
    lastSearch = text;
    return ReadStructure(root, text);
}

bool plist::FindNext(const QString &text)
{
    if (!pt::ciEqual(text, lastSearch)) {
        ClearSearch(root);
        lastSearch = text;
    }
    return ReadStructure(root, text);
}

void plist::ClearSearch(plistDict &node)
{
    if (node.count() == 0)
        return;
    node.MoveFirst();
    while (!node.eof()) {
        const QString key = node.CurrentKey();
        if (node.eof())
            break;
        if (Entry *entry = node.findEntry(key)) {
            if (entry->child)
                ClearSearch(*entry->child);
            else
                entry->mark = Entry::Mark::Open;
        }
        node.MoveNext();
    }
}

bool plist::ReadStructure(plistDict &node, const QString &text)
{
    if (node.count() == 0)
        return false;
    node.MoveFirst();
    while (!node.eof()) {
        const QString key = node.CurrentKey();
        if (node.eof())
            break;
        const QString type = node.GetType(key);
        if (pt::isContainerType(type)) {
            if (ReadStructure(node.child(key), text))
                return true;
        } else {
            const QString value = node.GetValue(key);
            Entry *entry = node.findEntry(key);
            if (entry && holds(value, text)) {
                if (entry->mark == Entry::Mark::None)
                    entry->mark = Entry::Mark::Open;
                if (entry->mark == Entry::Mark::Open) {
                    foundDict = &node;
                    foundKey = key;
                    foundType = type;
                    foundValue = value;
                    entry->mark = Entry::Mark::Reported;
                    return true;
                }
            }
        }
        node.MoveNext();
    }
    return false;
}

} // namespace qb
