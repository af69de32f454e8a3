#pragma once
// The recovery files (app/EditRecovery.h) of the instances that share one preferences folder.
// Each running instance keeps its edits in a file of its own and holds that file's lock for as
// long as it runs: another instance never offers, takes over or deletes a file whose lock is
// held. A lock whose owner died (a kill, a crash, a power cut) is stale, and the file is then a
// dead instance's, offered at the next start. The first file keeps the name a single instance
// has always used, so that a file an older version left is offered too; the others are numbered.
//
// Slot 1 is QuillbarrowRecovery.plist, locked by QuillbarrowRecovery.lock and moved aside when
// damaged as QuillbarrowRecovery.damaged.plist; slot n is alike, with "-n" after the stem
// (QuillbarrowRecovery-2.plist, QuillbarrowRecovery-2.lock, QuillbarrowRecovery-2.damaged.plist).

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace qb::recovery {

// The full paths of a slot's files in the preferences folder; slots count from 1.
QString filePath(int slot);
QString damagedPath(int slot);
QString lockPath(int slot);

// The slots whose recovery file is in the preferences folder, lowest first.
QList<int> slotsOnDisk();

// A slot's lock, held from take() until the end of this.
class SlotLock
{
public:
    enum class Outcome {
        Taken,
        // Another instance that runs holds it.
        Held,
        // The folder would not have it (read only, full): whose the slot is cannot be told.
        Refused,
    };

    explicit SlotLock(int slot);
    ~SlotLock();
    SlotLock(SlotLock &&) noexcept;
    SlotLock &operator=(SlotLock &&) noexcept;

    Outcome take();
    bool held() const;
    int slot() const { return slot_; }
    // Why the last take() was refused, in a box's words: the slot's file could not be saved.
    QString refusal() const;

private:
    // The lock names no owner, and no running instance is making it.
    bool cutShort() const;

    int slot_ = 0;
    std::unique_ptr<QLockFile> lock_;
    // errno as the refused take() left it.
    int refusedErrno_ = 0;
};

// The lowest slot with no file whose lock this instance takes (the preferences folder made
// first); nothing, with *why set, when the folder refuses every lock.
std::optional<SlotLock> claimFreeSlot(QString *why);

} // namespace qb::recovery
