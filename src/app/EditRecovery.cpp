#include "app/EditRecovery.h"

#include "app/MainWindow.h"
#include "pages/channels/EditsFile.h"
#include "plist/Plist.h"
#include "ui/ControlRegistry.h"
#include "ui/FileMessages.h"
#include "ui/Notifier.h"
#include "ui/ShownText.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>

namespace qb {

EditRecovery::EditRecovery(MainWindow &window)
    : window_(window)
{
    whenMarkableListMade(window_.controls(), [this](QObject *control) { follow(control); });
}

QString EditRecovery::filePath()
{
    return recovery::filePath(1);
}

QString EditRecovery::damagedPath()
{
    return recovery::damagedPath(1);
}

QString EditRecovery::ownPath() const
{
    return own_ ? recovery::filePath(own_->slot()) : QString();
}

QString EditRecovery::question(const MarkedEdits &edits)
{
    const bool one = edits.channels.size() + edits.registers.size() == 1;
    return markedEditsText(edits) +
           (one ? QStringLiteral(": restore it?\n") : QStringLiteral(": restore them?\n")) +
           markedEditsNames(edits).join(QLatin1Char('\n')) +
           (one ? QStringLiteral("\n\nRestored, it keeps its mark and reaches the radio only when "
                                 "written. No forgets it.")
                : QStringLiteral("\n\nRestored, they keep their marks and reach the radio only "
                                 "when written. No forgets them."));
}

void EditRecovery::follow(QObject *control)
{
    const auto *list = qobject_cast<const QTableWidget *>(control);
    if (!list)
        return;
    const QAbstractItemModel *model = list->model();
    const auto changed = [this] { posted_.post(); };
    QObject::connect(model, &QAbstractItemModel::dataChanged, &context_, changed);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &context_, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &context_, changed);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &context_, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, &context_, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &context_, changed);
}

namespace {

// What a box shows cut goes whole in its details.
QString detailsOf(const QString &text)
{
    return boxText(text) == text ? QString() : text;
}

// The edits that wait, alone in the file, marked to go first at the next start; false, the file
// as it was, when it cannot be written.
bool leaveWaiting(const QString &path, const MarkedEdits &waiting)
{
    plist document(path);
    storeMarkedEdits(document.root, waiting, true);
    return document.Save();
}

} // namespace

void EditRecovery::offerBack()
{
    std::vector<Found> found;
    for (const int slot : recovery::slotsOnDisk()) {
        recovery::SlotLock lock(slot);
        const recovery::SlotLock::Outcome outcome = lock.take();
        // Another instance runs on it; or, with no lock to be had here, one may.
        if (outcome == recovery::SlotLock::Outcome::Held ||
            (outcome == recovery::SlotLock::Outcome::Refused &&
             QFileInfo::exists(recovery::lockPath(slot))))
            continue;
        // Its owner may have removed it, at a clean Quit, since it was looked for.
        if (!QFileInfo::exists(recovery::filePath(slot)))
            continue;
        if (std::optional<Found> file =
                read(slot, lock.held() ? std::optional(std::move(lock)) : std::nullopt))
            found.push_back(std::move(*file));
    }
    // Edits that waited at the last start go first: what they waited for does not come first
    // again.
    std::stable_partition(found.begin(), found.end(),
                          [](const Found &file) { return file.waited; });
    MarkedEdits restored;
    for (Found &file : found)
        offer(file, restored);
    // Nothing is written while a question is open: its loop runs what the start posted.
    if (!own_)
        kept_ = MarkedEdits();
    keeping_ = true;
    posted_.post();
}

std::optional<EditRecovery::Found> EditRecovery::read(int slot,
                                                      std::optional<recovery::SlotLock> lock)
{
    plist document(recovery::filePath(slot));
    if (document.loadFailed() || document.error) {
        // The file's path is said once, by the box: the reason alone.
        const std::optional<FileFailure> failure = document.fileFailure();
        const QString why = failure ? failure->why() : QString();
        refuseDamaged(slot, why.isEmpty() ? document.errorMessage : why);
        return std::nullopt;
    }
    QString problem;
    bool waited = false;
    std::optional<MarkedEdits> edits = readMarkedEdits(document, &problem, &waited);
    if (!edits) {
        refuseDamaged(slot, problem);
        return std::nullopt;
    }
    return Found{slot, std::move(lock), std::move(*edits), waited};
}

void EditRecovery::offer(Found &file, MarkedEdits &restored)
{
    const QString path = recovery::filePath(file.slot);
    // Restored over the same rows, one edit would be lost: the later waits for the next start.
    const PartedEdits parted = partByRows(file.edits, restored);
    bool taken = false;
    if (!parted.apart.isEmpty()) {
        const QString asked = question(parted.apart);
        taken = notifier().askYesNo(asked, detailsOf(asked)) == Notifier::Answer::Yes;
    }
    if (!parted.same.isEmpty())
        sayWaiting(path, parted.same);
    if (taken) {
        restoreMarkedEdits(window_.controls(), window_.state().CurrentBank, parted.apart);
        restored.channels += parted.apart.channels;
        restored.registers += parted.apart.registers;
        if (!own_ && file.lock && parted.same.isEmpty()) {
            // The file holds them; a change from here on writes it again.
            own_ = std::move(file.lock);
            kept_ = parted.apart;
            return;
        }
        // The file stands for them until this instance's own holds them.
        restored_.push_back({path, std::move(file.lock), parted.same});
        return;
    }
    // No forgets what it asked about, and only that.
    if (parted.same.isEmpty())
        QFile::remove(path);
    else if (!parted.apart.isEmpty() || !file.waited)
        leaveWaiting(path, parted.same);
}

void EditRecovery::sayWaiting(const QString &path, const MarkedEdits &waiting)
{
    // The names and the path on lines of their own, none inside a sentence: a box cuts a long
    // line in its middle. The details hold the path whole.
    const auto text = [&](const QString &shown) {
        return QStringLiteral("Also kept when Quillbarrow last ended: ") +
               markedEditsText(waiting) + QStringLiteral(".\n") +
               markedEditsNames(waiting).join(QLatin1Char('\n')) +
               QStringLiteral("\n\nNot offered now: the same channels or registers were just "
                              "restored. Offered at the next start, kept in\n") +
               shown + QLatin1Char('.');
    };
    const QString whole = QFileInfo(path).absoluteFilePath();
    notifier().messageWithDetails(text(shownPath(whole)), text(whole));
}

void EditRecovery::refuseDamaged(int slot, const QString &problem)
{
    const QString path = recovery::filePath(slot);
    const QString aside = recovery::damagedPath(slot);
    QFile::remove(aside);
    // Left in its place, it is never written over: no instance keeps its edits in a slot whose
    // file is there.
    const bool moved = QFile::rename(path, aside);
    // Each path and the reason on a line of their own, none inside another's sentence: a box
    // cuts a long line in its middle. The details hold the paths whole.
    QString why = problem.trimmed();
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    const auto text = [&](const auto &shown) {
        return QStringLiteral("The edits kept when Quillbarrow last ended were not restored: ") +
               shown(QFileInfo(path).absoluteFilePath()) + QStringLiteral(" is damaged.\n\n") +
               why + QStringLiteral(".\n\n") +
               (moved ? QStringLiteral("It is kept as ") +
                            shown(QFileInfo(aside).absoluteFilePath()) + QLatin1Char('.')
                      : QStringLiteral("It could not be moved aside and stays as it is, never "
                                       "written over."));
    };
    notifier().messageWithDetails(text([](const QString &p) { return shownPath(p); }),
                                  text([](const QString &p) { return p; }));
}

void EditRecovery::keep()
{
    if (!keeping_)
        return;
    const MarkedEdits edits = markedEdits(window_.controls(), window_.state().CurrentBank);
    if (kept_ && edits == *kept_)
        return;
    if (edits.isEmpty()) {
        const QString path = ownPath();
        if (path.isEmpty() || !QFileInfo::exists(path) || QFile::remove(path)) {
            kept_ = edits;
            removeRestored();
        }
        return;
    }
    if (!own_) {
        QString why;
        own_ = recovery::claimFreeSlot(&why);
        if (!own_) {
            kept_.reset();
            sayNotKept(why);
            return;
        }
    }
    plist document(ownPath());
    storeMarkedEdits(document.root, edits);
    if (document.Save()) {
        kept_ = edits;
        removeRestored();
        return;
    }
    kept_.reset();
    sayNotKept(documentMessage(document));
}

void EditRecovery::sayNotKept(const QString &why)
{
    if (failureSaid_)
        return;
    failureSaid_ = true;
    // A write that failed left its file as it was: what an earlier write kept there, and what a
    // restored file holds, stay whole and are offered at the next start. Said so, not that
    // nothing is kept.
    QStringList staying;
    const auto stays = [&staying](const QString &path) {
        const QString whole = QFileInfo(path).absoluteFilePath();
        if (!path.isEmpty() && QFileInfo::exists(whole) && !staying.contains(whole))
            staying.append(whole);
    };
    stays(ownPath());
    for (const Restored &file : restored_)
        stays(file.path);
    // Each path on a line of its own, none inside a sentence: a box cuts a long line in its
    // middle. The details hold the paths whole.
    const auto text = [&](const auto &shown) {
        if (staying.isEmpty())
            return QStringLiteral("Edits not written to the radio are not kept for a restart: ") +
                   why;
        QStringList files;
        for (const QString &path : staying)
            files.append(shown(path));
        return QStringLiteral("The latest edits not written to the radio are not kept for a "
                              "restart: ") +
               why + QStringLiteral("\n\nThe edits kept before stay in\n") +
               files.join(QLatin1Char('\n')) +
               QStringLiteral("\nand are offered at the next start.");
    };
    const QString whole = text([](const QString &path) { return path; });
    if (window_.endingUnattended())
        std::fprintf(stderr, "%s\n", qPrintable(whole));
    else
        notifier().messageWithDetails(text([](const QString &path) { return shownPath(path); }),
                                      whole);
}

void EditRecovery::removeRestored()
{
    // What waits stays for the next start, whatever became of the rest: no Quit was asked about
    // it. A file that cannot be written so is left whole.
    for (const Restored &file : restored_) {
        if (file.waiting.isEmpty())
            QFile::remove(file.path);
        else
            leaveWaiting(file.path, file.waiting);
    }
    restored_.clear();
}

void EditRecovery::closing(bool unattended)
{
    if (!keeping_)
        return;
    if (unattended) {
        keep();
        return;
    }
    // Quit asked about the marks: what it let go is gone, and what this start restored with it.
    keeping_ = false;
    if (own_)
        QFile::remove(ownPath());
    removeRestored();
}

} // namespace qb
