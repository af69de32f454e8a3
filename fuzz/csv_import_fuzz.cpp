// Arbitrary files through "*.csv Import..." on the window, then "*.csv Export...": nothing may
// crash, and whatever the import left exports to a file that imports without a question, leaves
// every cell of every memory table as it was, and exports again to the same bytes.
//
// The first byte chooses the answer to the import's questions: "Ignore" throughout, or "Abort"
// at the first one.

#include "FuzzWindow.h"

#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MemoryRow.h"
#include "ui/ListBox.h"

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
    qb::fuzz::PagesWindow &window = qb::fuzz::windowForInput();
    const QString input = qb::fuzz::scratchFile(QStringLiteral("input.csv"));
    const QString exported = qb::fuzz::scratchFile(QStringLiteral("exported.csv"));
    const QString again = qb::fuzz::scratchFile(QStringLiteral("again.csv"));

    writeFile(input, QByteArrayView(data + 1, qsizetype(size - 1)));
    if (data[0] & 1)
        window.notes().queueIgnoreAbort(qb::Notifier::Answer::Abort);
    window.notes().queueOpenPath(input);
    window.press(QStringLiteral("_MemoryCSVImport"));
    window.notes().clear();

    // The export imports without a question, changes no cell and exports to the same bytes.
    const QList<QStringList> before = cells(window);
    const QByteArray first = exportCsv(window, exported);
    require(!first.isEmpty());
    window.notes().queueOpenPath(exported);
    window.press(QStringLiteral("_MemoryCSVImport"));
    require(window.notes().messages().isEmpty());
    require(cells(window) == before);
    require(exportCsv(window, again) == first);
    return 0;
}
