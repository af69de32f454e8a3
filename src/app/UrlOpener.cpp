#include "app/UrlOpener.h"

#include <QDesktopServices>

namespace qb {
namespace {

UrlOpener &opener()
{
    static UrlOpener current;
    return current;
}

} // namespace

bool openUrl(const QUrl &url)
{
    if (const UrlOpener &replacement = opener())
        return replacement(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener replacement)
{
    opener() = std::move(replacement);
}

} // namespace qb
