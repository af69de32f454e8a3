// Reading and writing a settings-sized property list: five memory lists of 107 rows by 20
// strings and 150 scalar keys, as the settings document holds them. The same bytes also go
// through libplist's own XML parser, the yardstick the reader should not fall behind, and
// through QXmlStreamReader alone, as files in layouts other than the writer's are read.
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PlistReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdlib>
#include <iostream>

namespace {

// 5 x 107 x 20 makes 10,700 cell strings in the file.
constexpr int kLists = 5;
constexpr int kRows = 107;
constexpr int kColumns = 20;
constexpr int kScalars = 150;

// Cell texts like those of the memory table: numbers, modes, tones, names, empty cells.
QString cellText(int list, int row, int column)
{
    // Columns 10 to 19 repeat the kinds of 0 to 9, so a row of twenty holds each kind twice.
    switch (column % 10) {
    case 0:
        return QString::number(row + 1);
    case 1:
        // List 1, row 2 gives "145.025000": 144 + 1, then 2 x 12500 = 25000 padded with zeros to
        // six digits.
        return QStringLiteral("%1.%2").arg(144 + list).arg(row * 12500, 6, 10, QLatin1Char('0'));
    case 2:
        return (row % 3) ? QStringLiteral("FM") : QStringLiteral("USB");
    case 3:
        return QString();
    case 4:
        return QStringLiteral("88.5");
    case 5:
        return (row % 2) ? QStringLiteral("Dup-") : QStringLiteral("Simplex");
    case 6:
        return QStringLiteral("D%1").arg(row % 7);
    case 7:
        return QStringLiteral("Repeater %1").arg(row);
    case 8:
        return QStringLiteral("0.600");
    default:
        return QStringLiteral("Off");
    }
}

// Fills an empty root with 1 + 150 + 5 = 156 top-level keys. The fixture checks for that sum, so a
// key added here must be counted there too, or the run aborts.
void buildSettings(qb::plistDict &root)
{
    root.SetString(QStringLiteral("Application"), QStringLiteral("Quillbarrow"));
    for (int i = 0; i < kScalars; ++i) {
        const QString key = QStringLiteral("Filterwidth.%1").arg(i);
        // Integers, booleans and strings take turns: key 3 holds 21, key 4 holds false (4 % 2 is
        // 0) and key 5 holds "Item 5".
        switch (i % 3) {
        case 0:
            root.SetInteger(key, i * 7);
            break;
        case 1:
            root.SetBoolean(key, i % 2);
            break;
        default:
            root.SetString(key, QStringLiteral("Item %1").arg(i));
        }
    }
    for (int l = 1; l <= kLists; ++l) {
        qb::plistDict &list = root.child(QStringLiteral("ListBackUp.%1").arg(l));
        list.SetString(QStringLiteral("default"), QString());
        list.AddArray(QStringLiteral("elements"));
        qb::plistDict &rows = list.child(QStringLiteral("elements"));
        for (int r = 0; r < kRows; ++r) {
            rows.AppendArray();
            // One row is appended per pass, so the new one is at index r, and it is looked up only
            // after the append.
            qb::plistDict &row = *rows.index(r);
            for (int c = 0; c < kColumns; ++c)
                row.AppendString(cellText(l, r, c));
        }
    }
}

// Keeps one saved settings file both as a path, for the benchmarks that go through the disk, and
// as bytes, for the parsers. The temporary directory is removed with the fixture, so the path is
// good only while the fixture lives.
struct Fixture
{
    QTemporaryDir dir;
    QString file;
    QByteArray bytes;

    Fixture()
    {
        file = dir.filePath(QStringLiteral("IC7K_Settings.plist"));
        // Nothing exists at this path yet. The error test after Save() counts only a message that
        // ends in "saving".
        qb::plist doc(file);
        buildSettings(doc.root);
        doc.Save();
        QFile in(file);
        if (doc.error && doc.errorMessage.endsWith(QLatin1String("saving")))
            std::abort();
        if (!in.open(QIODevice::ReadOnly))
            std::abort();
        bytes = in.readAll();
        // Both readers must see the whole file, or the comparison means nothing.
        plist_t tree = nullptr;
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &tree);
        // A failed parse leaves tree null and counts as 0 keys, which can't match below.
        const uint32_t libplistKeys = tree ? plist_dict_get_size(tree) : 0;
        plist_free(tree);
        qb::plist check(file);
        qb::plistDict general;
        QStringList headers;
        if (qb::readXmlDocumentGeneral(bytes, headers, general, nullptr) != qb::XmlReadResult::Ok)
            std::abort();
        // libplist, qb::plist reading the file and the general XML reader must all find 156 keys.
        // Only the top level is counted, not the cells.
        if (libplistKeys != uint32_t(check.root.count()) ||
            check.root.count() != kScalars + 1 + kLists || general.count() != check.root.count())
            std::abort();
        std::cerr << "settings file: " << bytes.size() << " bytes, " << check.root.count()
                  << " top-level keys\n";
    }
};

Fixture &fixture()
{
    // Built on the first call and shared by the later benchmarks. They fetch it before their
    // loops, so building it is not timed.
    static Fixture f;
    return f;
}

void BM_Quillbarrow_ParseXml(benchmark::State &state)
{
    const QByteArray &bytes = fixture().bytes;
    for (auto _ : state) {
        // A fresh root for each pass, so nothing from the pass before is in it.
        qb::plistDict root;
        QStringList headers;
        const auto result = qb::readXmlDocument(bytes, headers, root, nullptr);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(root.count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Quillbarrow_ParseXml)->Unit(benchmark::kMillisecond);

// The same bytes through QXmlStreamReader alone, as a file in any other layout is read.
void BM_Quillbarrow_ParseXmlGeneral(benchmark::State &state)
{
    const QByteArray &bytes = fixture().bytes;
    for (auto _ : state) {
        qb::plistDict root;
        QStringList headers;
        const auto result = qb::readXmlDocumentGeneral(bytes, headers, root, nullptr);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(root.count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Quillbarrow_ParseXmlGeneral)->Unit(benchmark::kMillisecond);

void BM_Libplist_FromXml(benchmark::State &state)
{
    const QByteArray &bytes = fixture().bytes;
    for (auto _ : state) {
        plist_t tree = nullptr;
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &tree);
        benchmark::DoNotOptimize(tree);
        // Freeing is timed here on purpose of a like comparison: the readers above also destroy
        // their root within each pass.
        plist_free(tree);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Libplist_FromXml)->Unit(benchmark::kMillisecond);

void BM_Quillbarrow_ReadFile(benchmark::State &state)
{
    const QString &file = fixture().file;
    for (auto _ : state) {
        qb::plist doc(file);
        benchmark::DoNotOptimize(doc.root.count());
    }
}
BENCHMARK(BM_Quillbarrow_ReadFile)->Unit(benchmark::kMillisecond);

// The document is loaded once, so only making the XML text is timed. The rate uses the fixture's
// file size, as the libplist counterpart does.
void BM_Quillbarrow_WriteXml(benchmark::State &state)
{
    qb::plist doc(fixture().file);
    for (auto _ : state) {
        const QByteArray out = doc.XmlText();
        benchmark::DoNotOptimize(out.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * fixture().bytes.size());
}
BENCHMARK(BM_Quillbarrow_WriteXml)->Unit(benchmark::kMillisecond);

void BM_Libplist_ToXml(benchmark::State &state)
{
    const QByteArray &bytes = fixture().bytes;
    plist_t tree = nullptr;
    plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &tree);
    for (auto _ : state) {
        char *xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(tree, &xml, &length);
        benchmark::DoNotOptimize(xml);
        // plist_to_xml allocates a new buffer on each call, which the caller must release.
        plist_to_xml_free(xml);
    }
    plist_free(tree);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Libplist_ToXml)->Unit(benchmark::kMillisecond);

// Saves to a copy, so the fixture's own file stays unchanged for the others. The library may call
// this function several times to settle the pass count; QFile::copy does not overwrite, so later
// calls load the copy already saved.
void BM_Quillbarrow_SaveFile(benchmark::State &state)
{
    const QString file = fixture().dir.filePath(QStringLiteral("saved.plist"));
    QFile::copy(fixture().file, file);
    qb::plist doc(file);
    for (auto _ : state) {
        doc.Save();
        benchmark::DoNotOptimize(doc.error);
    }
}
BENCHMARK(BM_Quillbarrow_SaveFile)->Unit(benchmark::kMillisecond);

// A binary file of one array as long as the readers take: the array's items are walked in one
// pass (counting from the first for each item took some ten seconds at this length).
void BM_Quillbarrow_ReadBinaryLongArray(benchmark::State &state)
{
    const QString file = fixture().dir.filePath(QStringLiteral("long_array.bplist"));
    {
        plist_t top = plist_new_dict();
        plist_t array = plist_new_array();
        for (int i = 0; i < 99'000; ++i)
            plist_array_append_item(array, plist_new_uint(uint64_t(i)));
        // top now owns the array, and the array its numbers, so plist_free(top) releases them all.
        plist_dict_set_item(top, "A", array);
        char *bytes = nullptr;
        uint32_t length = 0;
        plist_to_bin(top, &bytes, &length);
        // Closed at the end of this block, which puts its buffered data in the file before the
        // loop opens it.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes, length) != qint64(length)) {
            std::cerr << "could not write " << file.toStdString() << '\n';
            std::exit(1);
        }
        plist_to_bin_free(bytes);
        plist_free(top);
    }
    for (auto _ : state) {
        qb::plist doc(file);
        // The time of a failed read would mean nothing, so an error ends the whole run.
        if (doc.error) {
            std::cerr << doc.errorMessage.toStdString() << '\n';
            std::exit(1);
        }
        benchmark::DoNotOptimize(doc.root.count());
    }
}
BENCHMARK(BM_Quillbarrow_ReadBinaryLongArray)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
