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

void sayNamedFailure(const QString &whose, const FileFailure &failure)
{
    const QString undone = failure.undone == FileFailure::Undone::Load
                               ? QStringLiteral(" was not loaded")
                               : QStringLiteral(" was not saved");
    const QString why = failure.why();
    notifier().messageWithDetails(whose + undone +
                                      (why.isEmpty() ? QString() : QStringLiteral(": ") + why),
                                  fileDetails(failure.path));
}

} // namespace

QString defaultOf(const QString &subject)
{
    return QStringLiteral("The default of ") + subject;
}

void sayNamedFileFailure(const QString &whose, const plist &document)
{
    if (const std::optional<FileFailure> failure = document.fileFailure())
        sayNamedFailure(whose, *failure);
    else
        notifier().message(whose + QStringLiteral(": ") + document.errorMessage);
}

void sayDefaultNotLoaded(const QString &subject, const plist &document)
{
    const std::optional<FileFailure> failure = document.fileFailure();
    if (failure && *failure == missingFile(failure->path))
        sayDefaultMissing(subject, failure->path);
    else
        sayNamedFileFailure(defaultOf(subject), document);
}

void sayDefaultMissing(const QString &subject, const QString &path)
{
    notifier().messageWithDetails(QStringLiteral("No default saved for ") + subject,
                                  fileDetails(path));
}

void sayNamedFileProblem(const QString &whose, const QString &path, const QString &problem)
{
    notifier().messageWithDetails(whose + problem, fileDetails(path));
}

} // namespace qb
