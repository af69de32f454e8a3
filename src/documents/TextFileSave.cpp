#include "documents/TextFileSave.h"

#include "plist/FileFailure.h"
#include "plist/FileOpening.h"
#include "ui/FileMessages.h"

#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qb {

QString saveTextFile(const QString &path, const QByteArray &bytes)
{
    const auto failure = [&path](const QString &reason, const QString &lead = QString()) {
        return fileMessage(notSaved(path, reason, lead));
    };
    // What users know of a file that could not be made or put in place.
    const QString cannotOpen = QStringLiteral("Could not open file for saving");
    // A fifo or a device in the file's place is not replaced by a file (plist/FileOpening.h).
    if (const QString kind = notRegularFile(path); !kind.isEmpty())
        return failure(kind);
    QSaveFile out(path);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return failure(deviceFailure(out, errno), cannotOpen);
    // Qt says "Unknown error" of a write the disk took only part of (a full disk takes what
    // fits, then refuses the rest): the system's errno says why.
    for (qint64 written = 0; written < bytes.size();) {
        errno = 0;
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = deviceFailure(out, errno);
            out.cancelWriting();
            return failure(reason);
        }
        written += n;
    }
    // A small file waits in the device's buffer until the flush, which is where a full disk
    // shows; commit() alone would not say so.
    errno = 0;
    if (!out.flush() || out.error() != QFileDevice::NoError) {
        const QString reason = deviceFailure(out, errno);
        out.cancelWriting();
        return failure(reason);
    }
    if (::fsync(out.handle()) != 0 && errno != EINVAL) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        out.cancelWriting();
        return failure(reason);
    }
    if (out.size() != bytes.size()) {
        out.cancelWriting();
        return failure(partlyWritten(out.size(), bytes.size()));
    }
    errno = 0;
    if (!out.commit())
        return failure(deviceFailure(out, errno), cannotOpen);
    return QString();
}

QByteArray textFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(line.toUtf8());
        bytes.append('\n');
    }
    return bytes;
}

} // namespace qb
