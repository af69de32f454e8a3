#include "ui/FileMessages.h"

#include "plist/Plist.h"
#include "ui/ShownText.h"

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

} // namespace qb
