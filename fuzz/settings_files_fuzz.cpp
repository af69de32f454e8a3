// Arbitrary bytes as each settings file the window reads: the document of "Load all from...",
// the preferences file behind the pages' "Load Default", a bank's default file behind the
// "Memories" page's "Load Default", the file of "Load Bank from..." and the band registers'
// default file. Nothing may crash; a file that is no property list changes no control; and
// whatever a load left on the window saves and loads back as the same controls, and saves again
// to the same bytes, from the first round on.
//
// The first byte chooses the file, the rest is its content.

#include "FuzzWindow.h"

#include "app/PageButtons.h"
#include "plist/Plist.h"
#include "plist/PreferencesPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

using qb::fuzz::PagesWindow;
using qb::fuzz::require;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, QByteArrayView bytes)
{
    require(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(bytes.data(), bytes.size()) == bytes.size());
}

// The pages whose "Load Default" and "Save Default" use the preferences file: all but
// "Memories" (the bank files) and "VFO Register" (its own file).
const QList<int> kPreferencesPages = {1, 2, 3, 5, 6};

void pressPages(PagesWindow &window, qb::PageRole role)
{
    for (const int tab : kPreferencesPages)
        window.press(qb::pageButton(role, tab));
}

// One kind of settings file: where its bytes go, how the window loads it and how it saves it.
struct FileKind
{
    QString path;
    std::function<void(PagesWindow &, const QString &path)> load;
    // Saves to the path (the chosen file) or to the file's own place.
    std::function<void(PagesWindow &, const QString &path)> save;
};

QList<FileKind> fileKinds()
{
    const QString chosen = qb::fuzz::scratchFile(QStringLiteral("chosen.plist"));
    return {
        {chosen,
         [](PagesWindow &w, const QString &path) {
             w.notes().queueOpenPath(path);
             w.press(QStringLiteral("_FileLoadasfromFile"));
         },
         [](PagesWindow &w, const QString &path) {
             w.notes().queueSavePath(path);
             w.press(QStringLiteral("_FileSaveastoFile"));
         }},
        {qb::preferencesFile(QStringLiteral("Quillbarrow.plist")),
         [](PagesWindow &w, const QString &) { pressPages(w, qb::PageRole::LoadDefault); },
         [](PagesWindow &w, const QString &) { pressPages(w, qb::PageRole::SaveDefault); }},
        {qb::preferencesFile(QStringLiteral("Quillbarrow0.plist")),
         [](PagesWindow &w, const QString &) { w.press(QStringLiteral("PushLoad1")); },
         [](PagesWindow &w, const QString &) { w.press(QStringLiteral("PushSave1")); }},
        {chosen,
         [](PagesWindow &w, const QString &path) {
             w.notes().queueOpenPath(path);
             w.press(QStringLiteral("_MemoryLoadBank"));
         },
         [](PagesWindow &w, const QString &path) {
             w.notes().queueSavePath(path);
             w.press(QStringLiteral("_MemorySaveBankas"));
         }},
        {qb::preferencesFile(QStringLiteral("Quillbarrow6.plist")),
         [](PagesWindow &w, const QString &) { w.press(QStringLiteral("PushLoad5")); },
         [](PagesWindow &w, const QString &) { w.press(QStringLiteral("PushSave5")); }},
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    qb::fuzz::application();
    static const QList<FileKind> kinds = fileKinds();
    const FileKind &kind = kinds.at(data[0] % kinds.size());
    // The preferences files of the input before are gone.
    for (const FileKind &other : kinds)
        QFile::remove(other.path);

    PagesWindow &window = qb::fuzz::windowForInput();
    writeFile(kind.path, QByteArrayView(data + 1, qsizetype(size - 1)));
    const QStringList before = window.picture();
    kind.load(window, kind.path);
    const QStringList loaded = window.picture();
    if (qb::plist(kind.path).loadFailed()) {
        require(loaded == before);
        return 0;
    }

    // Saved where the window saves it (a chosen file: a new one), loaded back, saved again.
    const bool chosen = kind.path == qb::fuzz::scratchFile(QStringLiteral("chosen.plist"));
    const QString saved = chosen ? qb::fuzz::scratchFile(QStringLiteral("saved.plist")) : kind.path;
    if (chosen)
        QFile::remove(saved);
    kind.save(window, saved);
    const QByteArray bytes = readFile(saved);
    kind.load(window, saved);
    require(window.picture() == loaded);
    kind.save(window, saved);
    require(readFile(saved) == bytes);
    return 0;
}
