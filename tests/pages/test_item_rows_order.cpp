// The order in which the walks over a page's binding rows take them: the stored keys and the
// text report's lines keep the table's order unless a row gives a place of its own; a row without
// one keeps its place in the table, so a row added to a table comes where it is written.

#include "pages/audio/AudioItems.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/items/ItemBinding.h"
#include "pages/setup/SetupItems.h"
#include "support/TestMain.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

using namespace qb::pages;
using qb::kNoIndex;

namespace {

constexpr ItemBinding popupItem(int item, const char *control)
{
    return setModeItem(item, ItemValue::PopupRow, control);
}

QStringList controls(const std::vector<const ItemBinding *> &rows)
{
    QStringList names;
    for (const ItemBinding *row : rows)
        names << row->controlName();
    return names;
}

using Table = std::span<const ItemBinding>;
using Walk = std::function<std::vector<const ItemBinding *>(Table)>;

struct PageTable
{
    const char *name;
    Table (*rows)();
};

const PageTable kPages[] = {
    {"CW/RTTY", cwRttyBindings},
    {"Audio", audioBindings},
    {"Setup", setupBindings},
};

std::vector<const ItemBinding *> stored(Table table)
{
    return storedRows(table);
}

std::vector<const ItemBinding *> reported(Table table)
{
    return reportRows(table);
}

// A row's stored key, or its control and index: what names it in both walks.
QString rowName(const ItemBinding &row)
{
    return row.key ? QLatin1String(row.key) : row.controlName() + QString::number(row.index);
}

QStringList names(const std::vector<const ItemBinding *> &rows)
{
    QStringList all;
    for (const ItemBinding *row : rows)
        all << rowName(*row);
    return all;
}

} // namespace

class ItemRowsOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void storedRowsByTheirPlaces()
    {
        constexpr ItemBinding table[] = {
            popupItem(1, "PopA").stored("A", "", 2),
            popupItem(2, "PopB").stored("B", "", 1),
            // Kept by the page nowhere.
            popupItem(3, "PopC"),
            // Added without a place: its place in the table, 4, after the placed ones.
            popupItem(4, "PopD").stored("D"),
        };
        QCOMPARE(controls(storedRows(table)), (QStringList{"PopB", "PopA", "PopD"}));
    }

    void storedRowsOfATableWithoutPlaces()
    {
        constexpr ItemBinding table[] = {popupItem(7, "PopA").stored("A"),
                                         popupItem(8, "PopB").stored("B"),
                                         popupItem(9, "PopC").stored("C")};
        QCOMPARE(controls(storedRows(table)), (QStringList{"PopA", "PopB", "PopC"}));
    }

    void reportRowsByTheirPlaces()
    {
        constexpr ItemBinding table[] = {
            popupItem(1, "PopA").reported("A: ", 4),
            popupItem(2, "PopB").reported("B: ", 1),
            // Added without a place: its place in the table, 3.
            popupItem(3, "PopC"),
            setModeItem(4, ItemValue::OffsetSign, "EditD"),
            // Shown with its offset, not on a line of its own.
            setModeItem(4, ItemValue::SignOf, "PopD"),
            // Read and shown nowhere.
            setModeItem(5, ItemValue::ReadOnly, ""),
            popupItem(6, "PopE").reportedOnLineBefore(" - "),
        };
        QCOMPARE(controls(reportRows(table)),
                 (QStringList{"PopB", "PopC", "PopA", "EditD", "PopE"}));
    }

    void reportRowsOfATableWithoutPlaces()
    {
        constexpr ItemBinding table[] = {popupItem(7, "PopA"), popupItem(8, "PopB"),
                                         popupItem(9, "PopC")};
        QCOMPARE(controls(reportRows(table)), (QStringList{"PopA", "PopB", "PopC"}));
    }

    // A page's walk keeps the table's order, or gives every row it takes a place of its own: a
    // row without a place amid placed ones takes the place of a row further down.
    void pagesPlaceEveryRowOfAWalkOrNone_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("report");
        for (int page = 0; page < int(std::size(kPages)); ++page) {
            QTest::addRow("%s stored keys", kPages[page].name) << page << false;
            QTest::addRow("%s report", kPages[page].name) << page << true;
        }
    }
    void pagesPlaceEveryRowOfAWalkOrNone()
    {
        QFETCH(int, page);
        QFETCH(bool, report);
        const auto rows = report ? reported(kPages[page].rows()) : stored(kPages[page].rows());
        QStringList placed;
        QStringList unplaced;
        QList<int> places;
        for (const ItemBinding *row : rows) {
            const int place = report ? row->reportPlace : row->storedPlace;
            (place != 0 ? placed : unplaced) << rowName(*row);
            if (place != 0)
                places << place;
        }
        QVERIFY2(placed.isEmpty() || unplaced.isEmpty(),
                 qPrintable(QStringLiteral("without a place: ") + unplaced.join(u' ')));
        // The places run from 1 without a gap or a twice-given place.
        std::sort(places.begin(), places.end());
        for (int i = 0; i < places.size(); ++i)
            QCOMPARE(places[i], i + 1);
    }

    // Rows added to a page's table without a place, wherever they are written, leave the page's
    // own rows in their order, in the stored keys and in the report.
    void rowsAddedWithoutAPlaceLeaveThePagesOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("added");
        for (int page = 0; page < int(std::size(kPages)); ++page) {
            const int size = int(kPages[page].rows().size());
            for (int added = 1; added <= 2; ++added) {
                for (int at = 0; at <= size; ++at)
                    QTest::addRow("%s, %d at row %d", kPages[page].name, added, at)
                        << page << at << added;
            }
        }
    }
    void rowsAddedWithoutAPlaceLeaveThePagesOrder()
    {
        QFETCH(int, page);
        QFETCH(int, at);
        QFETCH(int, added);
        const Table table = kPages[page].rows();
        std::vector<ItemBinding> grown(table.begin(), table.end());
        constexpr const char *kKeys[] = {"Added.1", "Added.2"};
        for (int i = added - 1; i >= 0; --i)
            grown.insert(grown.begin() + at,
                         popupItem(200 + i, "PopAdded").stored(kKeys[i]).reported("Added: "));
        for (const Walk &walk : {Walk(stored), Walk(reported)}) {
            QStringList kept = names(walk(grown));
            QCOMPARE(kept.removeAll(QStringLiteral("Added.1")), qsizetype(1));
            kept.removeAll(QStringLiteral("Added.2"));
            QCOMPARE(kept, names(walk(table)));
        }
    }

    // Captions numbered in turn: the reported rows counted in each report section, a sign row
    // and a read-only row not counted, numbers left free skipped, a given caption kept.
    void captionsNumberedInTurn()
    {
        using enum ItemValue;
        constexpr ItemBinding rows[] = {
            popupItem(1, "PopA").captionedInTurn("StaticA"),
            popupItem(2, "PopB").captioned("StaticB", 7),
            setModeItem(3, OffsetSign, "EditC").captionedInTurn("StaticA"),
            setModeItem(3, SignOf, "PopSign"),
            setModeItem(4, ReadOnly, ""),
            popupItem(5, "PopD").captionedInTurn("StaticA"),
            popupItem(6, "PopE").captionedInTurn("StaticA", 2),
            popupItem(7, "PopF").captionedInTurn("StaticA"),
            popupItem(8, "PopG").captionedInTurn("StaticA").startsReportSection("Next"),
            popupItem(9, "PopH").captionedInTurn("StaticA"),
        };
        constexpr auto numbered = numberedInTurn(rows);
        QList<int> captions;
        for (const ItemBinding &row : numbered)
            captions << row.captionIndex;
        QCOMPARE(captions, (QList<int>{1, 7, 3, kNoIndex, kNoIndex, 4, 7, 8, 1, 2}));
        QCOMPARE(QLatin1String(numbered[5].caption), QLatin1String("StaticA"));
    }

    // A slider's read-out is the label named like it with Static for Slider.
    void readOutOfASlider()
    {
        QCOMPARE(readOutName(setModeItem(49, ItemValue::Percent, "SliderBeep")),
                 QString("StaticBeep"));
        QCOMPARE(readOutName(setModeItem(117, ItemValue::Plain, "SliderAudio", 3)),
                 QString("StaticAudio"));
    }
};

QB_TEST_MAIN(ItemRowsOrderTest)
#include "test_item_rows_order.moc"
