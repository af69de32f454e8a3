#include "plist/FileOpening.h"

#include "plist/FileFailure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qb {
namespace {

QString kindProblem(mode_t mode)
{
    const auto notRegular = [](const char *kind) {
        return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(kind));
    };
    if (S_ISREG(mode))
        return {};
    if (S_ISFIFO(mode))
        return notRegular("a fifo");
    if (S_ISDIR(mode))
        return notRegular("a folder");
    if (S_ISSOCK(mode))
        return notRegular("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return notRegular("a device");
    return QStringLiteral("it is not a regular file");
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString notRegularFile(const QString &path)
{
    struct stat status
    {};
    // The file a link points to is the one written. Nothing to look at (no file, a folder on
    // the way that is none) is for the save itself to meet and name.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return kindProblem(status.st_mode);
}

QString tooLargeReason(qint64 size, qint64 largest)
{
    QString sizeText = fileSizeText(size);
    QString largestText = fileSizeText(largest);
    // Just over the limit the two round alike, and "2 MB, more than 2 MB" would say nothing.
    if (sizeText == largestText) {
        sizeText = QStringLiteral("%1 bytes").arg(size);
        largestText = QStringLiteral("%1 bytes").arg(largest);
    }
    return QStringLiteral("it is %1, more than any Quillbarrow file (at most %2)")
        .arg(sizeText, largestText);
}

QString deviceFailure(const QFileDevice &device, int error)
{
    const QString reason = device.errorString();
    if (error != 0 && reason == QFile().errorString())
        return systemReason(error);
    return reason;
}

QString openRegularFile(QFile &file, const QString &path, qint64 largest)
{
    // Looked at first, so that no device is opened at all (opening one may act on it).
    struct stat status
    {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return systemReason(errno);
    if (const QString problem = kindProblem(status.st_mode); !problem.isEmpty())
        return problem;
    // O_NONBLOCK: should a fifo have taken the file's place since, the open does not wait for
    // a writer, and the check below refuses it.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    QString problem;
    if (::fstat(fd, &status) != 0)
        problem = systemReason(errno);
    else
        problem = kindProblem(status.st_mode);
    if (problem.isEmpty() && largest != kAnySize && status.st_size > largest)
        problem = tooLargeReason(status.st_size, largest);
    // A regular file reads the same either way; cleared so that reads behave as usual.
    if (problem.isEmpty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        problem = systemReason(errno);
    if (problem.isEmpty() && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        problem = file.errorString();
    if (!problem.isEmpty()) {
        if (!file.isOpen())
            ::close(fd);
        return problem;
    }
    return {};
}

} // namespace qb
