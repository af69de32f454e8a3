#include "ui/FileMessages.h"

#include "plist/Plist.h"
#include "ui/Notifier.h"
#include "ui/ShownText.h"

#include <QDir>

namespace qb {

QString fileMessage(const FileFailure &failure)
{
    return failure.text(shownPath(failure.path));
}

QString documentMessage(const plist &document)
{
    if (const std::optional<FileFailure> failure = document.fileFailure())
        return fileMessage(*failure);
    return document.errorMessage;
}

namespace {

QString fileDetails(const QString &path)
{
    return QStringLiteral("File: ") + QDir::toNativeSeparators(path);
}

} // namespace

void sayNamedFileFailure(const QString &whose, const plist &document)
{
    const std::optional<FileFailure> failure = document.fileFailure();
    if (!failure) {
        notifier().message(whose + QStringLiteral(": ") + document.errorMessage);
        return;
    }
    const QString undone = failure->undone == FileFailure::Undone::Load
                               ? QStringLiteral(" was not loaded")
                               : QStringLiteral(" was not saved");
    const QString why = failure->why();
    notifier().messageWithDetails(whose + undone +
                                      (why.isEmpty() ? QString() : QStringLiteral(": ") + why),
                                  fileDetails(failure->path));
}

void sayNamedFileProblem(const QString &whose, const QString &path, const QString &problem)
{
    notifier().messageWithDetails(whose + problem, fileDetails(path));
}

} // namespace qb
