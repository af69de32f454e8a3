#pragma once
// Opening a web page in the default browser or a new mail in the default mail program. The
// program uses one opener; tests install one that records instead of starting anything.

#include <QUrl>

#include <functional>

namespace qb {

using UrlOpener = std::function<bool(const QUrl &url)>;

// Hands the URL to the opener in use; answers whether it was opened.
bool openUrl(const QUrl &url);

// Replaces the opener; an empty one restores the system's (QDesktopServices::openUrl).
void setUrlOpener(UrlOpener opener);

} // namespace qb
