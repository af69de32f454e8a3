// Arbitrary files through "*.csv Import..." on the window, then "*.csv Export...": nothing may
// crash, and the export round trip reaches a fixed point: after one round of export and import,
// the exported file imports leaving every cell of every memory table as it was, and exports
// again to the same bytes.
//
// The first byte chooses the answer to the import's questions: "Ignore" throughout, or "Abort"
// at the first one.

#include "PagesWindow.h"

#include "memory/ListBoxRows.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

using qb::fuzz::require;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(bytes.data(), bytes.size()) == bytes.size());
}

// The cells of the table on show and of the five bank lists, write marks left out.
QList<QStringList> cells(const qb::fuzz::PagesWindow &window)
{
    QList<QStringList> all;
    const auto add = [&all](const qb::ListBox *list) {
        require(list != nullptr);
        for (const qb::MemoryTableRow &row : qb::readMemoryTable(*list))
            all.append(row.cells);
    };
    add(window.get<qb::ListBox>(QStringLiteral("ListMem")));
    for (int bank = 0; bank < qb::kBanks; ++bank)
        add(window.get<qb::ListBox>(QStringLiteral("ListBackUp"), bank));
    return all;
}

QByteArray exportCsv(qb::fuzz::PagesWindow &window, const QString &path)
{
    QFile::remove(path);
    window.notes().queueSavePath(path);
    window.press(QStringLiteral("_MemorycsvExport"));
    require(window.notes().messages().isEmpty());
    return readFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    qb::fuzz::application();
    qb::fuzz::PagesWindow window;
    const QString input = qb::fuzz::scratchFile(QStringLiteral("input.csv"));
    const QString exported = qb::fuzz::scratchFile(QStringLiteral("exported.csv"));
    const QString again = qb::fuzz::scratchFile(QStringLiteral("again.csv"));

    writeFile(input, QByteArrayView(data + 1, qsizetype(size - 1)));
    if (data[0] & 1)
        window.notes().queueIgnoreAbort(qb::Notifier::Answer::Abort);
    window.notes().queueOpenPath(input);
    window.press(QStringLiteral("_MemoryCSVImport"));
    window.notes().clear();

    // Exported and imported again, twice: the second export is a fixed point. (The first
    // round may still change rows: the window's empty scan edges export as empty lines that
    // the import refuses as faults, and ignored faults leave blank channels.)
    const QByteArray first = exportCsv(window, exported);
    require(!first.isEmpty());
    window.notes().queueOpenPath(exported);
    window.press(QStringLiteral("_MemoryCSVImport"));
    const QByteArray second = exportCsv(window, again);
    const QList<QStringList> before = cells(window);
    window.notes().queueOpenPath(again);
    window.press(QStringLiteral("_MemoryCSVImport"));
    require(window.notes().messages().isEmpty());
    require(cells(window) == before);
    require(exportCsv(window, exported) == second);
    return 0;
}
