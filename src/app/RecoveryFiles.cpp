#include "app/RecoveryFiles.h"

#include "plist/FileFailure.h"
#include "plist/PreferencesPaths.h"
#include "ui/FileMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qb::recovery {
namespace {

const QString kStem = QStringLiteral("QuillbarrowRecovery");
// Far more instances than anyone runs; a bound, so that a folder that takes no lock is not
// tried for ever.
constexpr int kLastSlot = 999;

QString stemOf(int slot)
{
    return slot == 1 ? kStem : kStem + QLatin1Char('-') + QString::number(slot);
}

} // namespace

QString filePath(int slot)
{
    return preferencesFile(stemOf(slot) + QStringLiteral(".plist"));
}

QString damagedPath(int slot)
{
    return preferencesFile(stemOf(slot) + QStringLiteral(".damaged.plist"));
}

QString lockPath(int slot)
{
    return preferencesFile(stemOf(slot) + QStringLiteral(".lock"));
}

QList<int> slotsOnDisk()
{
    // Numbered as filePath numbers them, and no other way: "-02" or "-1" is no slot's.
    static const QRegularExpression name(QStringLiteral("^") + kStem +
                                         QStringLiteral("(?:-([2-9]|[1-9][0-9]{1,2}))?\\.plist$"));
    QList<int> found;
    const QStringList files = QDir(preferencesFolder()).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            found.append(match.hasCaptured(1) ? match.captured(1).toInt() : 1);
    }
    std::sort(found.begin(), found.end());
    return found;
}

SlotLock::SlotLock(int slot)
    : slot_(slot)
    , lock_(std::make_unique<QLockFile>(lockPath(slot)))
{
    // Held for as long as an instance runs, hours maybe: only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
}

SlotLock::~SlotLock() = default;
SlotLock::SlotLock(SlotLock &&) noexcept = default;
SlotLock &SlotLock::operator=(SlotLock &&) noexcept = default;

bool SlotLock::cutShort() const
{
    // An owner writes its name at once: one that names none after a few seconds died as it made
    // the lock (a power cut, say). Qt takes such a lock for held for ever, as it does any lock it
    // cannot tell the owner of; the file beside it would never be offered.
    constexpr qint64 kMakingMs = 5000;
    const QDateTime made = QFileInfo(lockPath(slot_)).lastModified();
    return !lock_->getLockInfo(nullptr, nullptr, nullptr) && made.isValid() &&
           made.msecsTo(QDateTime::currentDateTime()) > kMakingMs;
}

SlotLock::Outcome SlotLock::take()
{
    errno = 0;
    if (lock_->tryLock(0))
        return Outcome::Taken;
    if (lock_->error() == QLockFile::LockFailedError)
        return cutShort() && lock_->removeStaleLockFile() && lock_->tryLock(0) ? Outcome::Taken
                                                                               : Outcome::Held;
    refusedErrno_ = errno;
    return Outcome::Refused;
}

bool SlotLock::held() const
{
    return lock_->isLocked();
}

QString SlotLock::refusal() const
{
    const QString reason = refusedErrno_ != 0 ? QString::fromLocal8Bit(std::strerror(refusedErrno_))
                                              : QStringLiteral("it could not be made");
    // The user knows the file the edits would have gone to; its lock is the program's affair.
    return fileMessage(notSaved(filePath(slot_), reason));
}

std::optional<SlotLock> claimFreeSlot(QString *why)
{
    QDir().mkpath(preferencesFolder());
    for (int slot = 1; slot <= kLastSlot; ++slot) {
        // A file there is a dead instance's, or one that could not be moved aside: never ours.
        if (QFileInfo::exists(filePath(slot)))
            continue;
        SlotLock lock(slot);
        switch (lock.take()) {
        case SlotLock::Outcome::Taken:
            // Its owner may have written it and died since it was looked for.
            if (!QFileInfo::exists(filePath(slot)))
                return lock;
            continue;
        case SlotLock::Outcome::Held:
            continue;
        case SlotLock::Outcome::Refused:
            *why = lock.refusal();
            return std::nullopt;
        }
    }
    *why = fileMessage(notSaved(filePath(kLastSlot), QStringLiteral("every slot is taken")));
    return std::nullopt;
}

} // namespace qb::recovery
