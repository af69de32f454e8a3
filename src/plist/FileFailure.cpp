/*
 * Builds the sentences that say why a file was not loaded or saved. The failure makers share one
 * helper that fixes the path, and the parts stay separate so that text() can word the same failure
 * again around a shortened path. The size and byte-count functions only supply wording for a
 * reason.
 */
#include "plist/FileFailure.h"

#include <QDir>
#include <QFileInfo>

namespace qb {

QString FileFailure::why() const
{
    if (lead.isEmpty())
        return reason;
    return reason.isEmpty() ? lead : lead + QStringLiteral(": ") + reason;
}

QString FileFailure::text(const QString &shownPath) const
{
    const QString undoneText = undone == Undone::Load ? QStringLiteral(" was not loaded")
                                                      : QStringLiteral(" was not saved");
    const QString said = shownPath + undoneText;
    if (lead.isEmpty())
        return said + QStringLiteral(": ") + reason;
    return lead + QStringLiteral(", so ") + said +
           (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

namespace {

FileFailure failure(FileFailure::Undone undone, const QString &path, const QString &reason,
                    const QString &lead)
{
    // A relative path is resolved against the working directory of this moment, so a later change
    // of directory does not alter the message.
    return {undone, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason, lead};
}

} // namespace

FileFailure notLoaded(const QString &path, const QString &reason, const QString &lead)
{
    return failure(FileFailure::Undone::Load, path, reason, lead);
}

FileFailure notSaved(const QString &path, const QString &reason, const QString &lead)
{
    return failure(FileFailure::Undone::Save, path, reason, lead);
}

FileFailure missingFile(const QString &path)
{
    return notLoaded(path, QStringLiteral("it does not exist"));
}

QString fileSizeText(qint64 bytes)
{
    if (bytes == 1)
        return QStringLiteral("1 byte");
    if (bytes < 1000)
        return QStringLiteral("%1 bytes").arg(bytes);
    // MB starts 50 bytes early because 999,950 would round to "1000 KB"; it gives 10 tenths, "1
    // MB", while 999,949 still gives "999.9 KB".
    const bool mega = bytes >= 1000 * 1000 - 50;
    // Tenths, rounded: 52,749,999 bytes are 52.7 MB.
    const qint64 tenths = (bytes * 10 + (mega ? 500'000 : 500)) / (mega ? 1'000'000 : 1000);
    const QString number = tenths % 10 == 0
                               ? QString::number(tenths / 10)
                               : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return number + (mega ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

QString partlyWritten(qint64 written, qint64 whole)
{
    // The noun follows the whole, not the part: "1 of 1024 bytes", "0 of 1 byte".
    return QStringLiteral("%1 of %2 %3 written")
        .arg(written)
        .arg(whole)
        .arg(whole == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
}

} // namespace qb
