#include "app/EditRecovery.h"

#include "app/MainWindow.h"
#include "pages/channels/EditsFile.h"
#include "plist/Plist.h"
#include "plist/PreferencesPaths.h"
#include "ui/ControlRegistry.h"
#include "ui/FileMessages.h"
#include "ui/Notifier.h"
#include "ui/ShownText.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>

#include <cstdio>

namespace qb {

EditRecovery::EditRecovery(MainWindow &window)
    : window_(window)
{
    whenMarkableListMade(window_.controls(), [this](QObject *control) { follow(control); });
}

QString EditRecovery::filePath()
{
    return preferencesFile(kFileName);
}

QString EditRecovery::damagedPath()
{
    return preferencesFile(kDamagedName);
}

QString EditRecovery::question(const MarkedEdits &edits)
{
    const bool one = edits.channels.size() + edits.registers.size() == 1;
    return markedEditsText(edits) +
           (one ? QStringLiteral(": restore it?\n\nRestored, it keeps its mark and reaches the "
                                 "radio only when written. No forgets it.")
                : QStringLiteral(": restore them?\n\nRestored, they keep their marks and reach "
                                 "the radio only when written. No forgets them."));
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

void EditRecovery::offerBack()
{
    const QString path = filePath();
    // Nothing is written while the question is open: its loop runs what the start posted.
    const auto keepFromHere = [this](const MarkedEdits &held) {
        kept_ = held;
        keeping_ = true;
        posted_.post();
    };
    if (!QFileInfo::exists(path)) {
        keepFromHere(MarkedEdits());
        return;
    }
    plist document(path);
    if (document.loadFailed() || document.error) {
        // The file's path is said once, by the box: the reason alone.
        const std::optional<FileFailure> failure = document.fileFailure();
        const QString why = failure ? failure->why() : QString();
        refuseDamaged(why.isEmpty() ? document.errorMessage : why);
        return;
    }
    QString problem;
    const std::optional<MarkedEdits> edits = readMarkedEdits(document, &problem);
    if (!edits) {
        refuseDamaged(problem);
        return;
    }
    if (!edits->isEmpty() && notifier().askYesNo(question(*edits)) == Notifier::Answer::Yes) {
        restoreMarkedEdits(window_.controls(), window_.state().CurrentBank, *edits);
        // The file holds them; a change from here on writes it again.
        keepFromHere(*edits);
        return;
    }
    QFile::remove(path);
    keepFromHere(MarkedEdits());
}

void EditRecovery::refuseDamaged(const QString &problem)
{
    const QString path = filePath();
    const QString aside = damagedPath();
    QFile::remove(aside);
    const bool moved = QFile::rename(path, aside);
    // Never written over: while it stays in its place, no edit is kept.
    keeping_ = moved;
    kept_ = MarkedEdits();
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
                      : QStringLiteral("It could not be moved aside, so edits are not kept for a "
                                       "restart while it is there."));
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
    const QString path = filePath();
    if (edits.isEmpty()) {
        if (!QFileInfo::exists(path) || QFile::remove(path))
            kept_ = edits;
        return;
    }
    plist document(path);
    storeMarkedEdits(document.root, edits);
    if (document.Save()) {
        kept_ = edits;
        return;
    }
    kept_.reset();
    if (failureSaid_)
        return;
    failureSaid_ = true;
    const QString failure = QStringLiteral("Edits not written to the radio are not kept for a "
                                           "restart: ") +
                            documentMessage(document);
    if (window_.endingUnattended())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    else
        notifier().message(failure);
}

void EditRecovery::closing(bool unattended)
{
    if (!keeping_)
        return;
    if (unattended) {
        keep();
        return;
    }
    // Quit asked about the marks: what it let go is gone.
    keeping_ = false;
    QFile::remove(filePath());
}

} // namespace qb
