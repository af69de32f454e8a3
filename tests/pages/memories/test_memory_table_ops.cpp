// The clipboard commands, the renumbering and stored tables, on plain table values.

#include "pages/channels/MemoryTestUtil.h"

#include "pages/memories/MemoryTableOps.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;

namespace {

// A table whose regular channel n is named "CHn" (so moves can be followed), special rows as
// built, no marks.
MemoryTable namedTable()
{
    // Built on initialMemoryTable, so the labels and special rows are already in place and just
    // the name and receive frequency change: row 0 becomes "CH1" at 145000.000, row 98 "CH99" at
    // 145098.000.
    MemoryTable table = initialMemoryTable();
    for (int row = 0; row <= kLastRegularRow; ++row) {
        table[row].cells[ColName] = QString("CH%1").arg(row + 1);
        // The frequency differs from row to row, so no two regular rows hold the same content and
        // a moved channel counts as a change wherever it lands.
        table[row].cells[ColRxQrg] = QString("%1.000").arg(145000 + row);
    }
    return table;
}

// Both ends are included: names(table, 3, 6) gives four names.
QStringList names(const MemoryTable &table, int first, int last)
{
    QStringList result;
    for (int row = first; row <= last; ++row)
        result.append(table[row].cells[ColName]);
    return result;
}

// Walks the whole table, special rows too, from the top down, so an expected list must be in
// ascending order and must name any marked special row.
QList<int> markedRows(const MemoryTable &table)
{
    QList<int> rows;
    for (int row = 0; row < table.size(); ++row) {
        if (table[row].writeMark)
            rows.append(row);
    }
    return rows;
}

// Both ends are included, so range(4, 98) stands for 95 rows.
QList<int> range(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return rows;
}

// A table whose first `named` regular channels are named "CHn" and whose others are empty, as a
// bank read from the radio mostly is.
MemoryTable partlyNamedTable(int named)
{
    // With named = 10, rows 0 to 9 keep their channels and rows 10 to 98 become blank; with 99 the
    // loop does not run. The blank row is built with row + 1 as its number, so the labels stay in
    // order and a later renumbering finds nothing odd in them.
    MemoryTable table = namedTable();
    for (int row = named; row <= kLastRegularRow; ++row)
        table[row].cells = blankMemoryRow(QString::number(row + 1));
    return table;
}

// Takes the first list by value, so a braced list can be passed and extended. Nothing is sorted:
// the caller gives the lower rows first, to match the order of markedRows().
QList<int> joined(QList<int> rows, const QList<int> &more)
{
    rows.append(more);
    return rows;
}

// Compares the channel cell of the regular and special rows alike with memoryRowLabel(), so a
// special row that slid from its place fails here too. The table must have at least kMemoryRows
// rows, as the index is not checked.
bool labelsInOrder(const MemoryTable &table)
{
    for (int row = 0; row < kMemoryRows; ++row) {
        if (table[row].cells[ColChannel] != memoryRowLabel(row))
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named x_data fills the table of cases that x
// then goes through, one run per row. There are no fields: a test builds its own tables, so no
// case depends on what another left behind.
class MemoryTableOpsTest : public QObject
{
    Q_OBJECT

private slots:
    void initialTable();
    void sameChannelContent_data();
    void sameChannelContent();
    void renumberMovedRows_data();
    void renumberMovedRows();
    void renumberMarksChannelsOfUnknownContent();
    void copyTakesSpecialRowsToo();
    void clipEntriesKeepHashSigns();
    void cut_data();
    void cut();
    void cutOnlySpecialRows();
    void paste_data();
    void paste();
    void insertBlank_data();
    void insertBlank();
    void insertFromClipboard_data();
    void insertFromClipboard();
    void storedTables_data();
    void storedTables();
};

void MemoryTableOpsTest::initialTable()
{
    const MemoryTable table = initialMemoryTable();
    // 99 regular channels in rows 0 to 98, then 8 special rows, 99 to 106.
    QCOMPARE(table.size(), 107);
    QVERIFY(labelsInOrder(table));
    QCOMPARE(table[0].cells[ColName], QString("Blank"));
    QCOMPARE(table[98].cells[ColName], QString("Blank"));
    // A special row starts with an empty name, not with "Blank"; this is the border between the
    // two kinds.
    QCOMPARE(table[99].cells[ColName], QString());
    QCOMPARE(table[106].cells[ColChannel], QString("C2"));
    QVERIFY(markedRows(table).isEmpty());
    // The cells are indexed by column without a bounds check in these tests, so a row must have
    // its full width from the start.
    for (const MemoryTableRow &row : table)
        QCOMPARE(row.cells.size(), kMemoryColumns);
}

void MemoryTableOpsTest::sameChannelContent_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("two blanks under other numbers")
        << QStringList{"4", "Blank"} << QStringList{"9", "Blank"} << true;
    // A row without a frequency is blank whatever the case of its name or the spaces around it,
    // and a mode left over in it makes no difference.
    QTest::newRow("blank spelled otherwise, a leftover cell")
        << QStringList{"4", "Blank"} << QStringList{"4", " BLANK ", "", "FM"} << true;
    QTest::newRow("blank and a channel")
        << QStringList{"4", "Blank"} << QStringList{"4", "CH4", "145000.000"} << false;
    // The frequency decides: with one, a row named "BLANK" is a channel.
    QTest::newRow("named BLANK with a frequency")
        << QStringList{"4", "Blank"} << QStringList{"4", "BLANK", "145000.000"} << false;
    // The number in cell 0 is not content. Without this rule a renumbering would see a change in
    // any row that moved.
    QTest::newRow("one channel under two numbers")
        << QStringList{"4", "CH4", "145000.000", "FM"}
        << QStringList{"7", "CH4", "145000.000", "FM"} << true;
    // The rows agree up to cell 11 and differ in cell 12 alone, 145600.000 against 145700.000, so
    // a comparison that stopped after the first cells would fail here.
    QTest::newRow("a cell of the transmit side")
        << QStringList{"4", "CH4", "145000.000", "FM", "",   "",          "",
                       "",  "",    "",           "",   "On", "145600.000"}
        << QStringList{"4", "CH4", "145000.000", "FM", "",   "",          "",
                       "",  "",    "",           "",   "On", "145700.000"}
        << false;
}

void MemoryTableOpsTest::sameChannelContent()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(bool, same);
    // The qb:: is needed because the test method of the same name hides the function. The pair is
    // compared in both orders, since the answer must not depend on which row comes first.
    QCOMPARE(qb::sameChannelContent(test::rowOf(a), test::rowOf(b)), same);
    QCOMPARE(qb::sameChannelContent(test::rowOf(b), test::rowOf(a)), same);
}

// A drag moved rows, which still carry the numbers of the channels they stood for: the
// renumbering marks the channels whose content changed, and those whose row was marked.
void MemoryTableOpsTest::renumberMovedRows_data()
{
    QTest::addColumn<int>("named");            // channels 1..named hold channels, the rest blank
    QTest::addColumn<QList<int>>("premarked"); // rows marked before the drag
    QTest::addColumn<int>("moveFrom");         // the drag: QList::move(moveFrom, moveTo)
    QTest::addColumn<int>("moveTo");
    // Counts like a channel number, not like a row index: 61 has to take in row 60, as the cases
    // below expect, and 0 means from the top.
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("marked");
    // CH1 goes from row 0 to row 5 and CH2 to CH6 each move up one, so the six rows 0 to 5 hold
    // other channels than before.
    QTest::newRow("a channel down among channels")
        << 99 << QList<int>{} << 0 << 5 << 0 << range(0, 5);
    // Rows 50 to 60 trade places, but a blank replaces a blank in each of them, so there is
    // nothing to write.
    QTest::newRow("a blank among blanks") << 10 << QList<int>{} << 50 << 60 << 0 << QList<int>{};
    QTest::newRow("a blank among blanks, channel 99 too")
        << 10 << QList<int>{} << 98 << 20 << 0 << QList<int>{};
    // The channels after it move up, the last of them leaves a channel that must go blank.
    QTest::newRow("a channel into the blanks")
        << 10 << QList<int>{} << 2 << 40 << 0 << joined(range(2, 9), {40});
    // Row 3 becomes blank and CH4 to CH10 move down to rows 4 to 10. Row 10 was blank and now
    // holds CH10, so it is marked as well; rows 11 to 30 just swap blanks.
    QTest::newRow("a blank up among channels")
        << 10 << QList<int>{} << 30 << 3 << 0 << range(3, 10);
    // The mark stands for an edit not yet written, so a drag elsewhere must not clear it.
    QTest::newRow("a marked row left where it was")
        << 10 << QList<int>{3} << 20 << 30 << 0 << QList<int>{3};
    QTest::newRow("a marked row moved") << 10 << QList<int>{3} << 3 << 5 << 0 << range(3, 5);
    QTest::newRow("from 61") << 99 << QList<int>{} << 60 << 70 << 61 << range(60, 70);
    // Row 10 lies above the first renumbered row, and its mark must come through untouched.
    QTest::newRow("from 61, a mark above kept")
        << 99 << QList<int>{10} << 60 << 70 << 61 << joined({10}, range(60, 70));
    QTest::newRow("nothing moved") << 99 << QList<int>{} << 5 << 5 << 0 << QList<int>{};
}

void MemoryTableOpsTest::renumberMovedRows()
{
    QFETCH(int, named);
    QFETCH(QList<int>, premarked);
    QFETCH(int, moveFrom);
    QFETCH(int, moveTo);
    QFETCH(int, from);
    QFETCH(QList<int>, marked);
    MemoryTable table = partlyNamedTable(named);
    for (int row : premarked)
        table[row].writeMark = true;
    // Taken after the marks are set and before the move, as the reference for where each row came
    // from.
    const MemoryTable before = table;
    // QList::move takes the row out and puts it back so that it ends at index moveTo; the rows
    // carry their old numbers along, and the renumbering works from these.
    table.move(moveFrom, moveTo);
    qb::renumberMovedRows(table, from);
    QCOMPARE(markedRows(table), marked);
    QVERIFY(labelsInOrder(table));
    for (int row = 0; row < kMemoryRows; ++row) {
        QStringList cells = table[row].cells;
        cells[ColChannel].clear();
        // Finds the row whose content should now be here. For a move from 2 to 40, row 40 comes
        // from row 2, rows 2 to 39 come from the row below them, and the others stay. For a move
        // from 30 to 3, rows 4 to 30 come from the row above. The channel cell is cleared on both
        // sides because it is renumbered.
        QStringList moved = before[row == moveTo                                          ? moveFrom
                                   : moveFrom < moveTo && row >= moveFrom && row < moveTo ? row + 1
                                   : moveTo < moveFrom && row > moveTo && row <= moveFrom ? row - 1
                                                                                          : row]
                                .cells;
        moved[ColChannel].clear();
        QCOMPARE(cells, moved);
    }
}

// A row no longer carrying a channel's number, or one that two rows carry: what the channel held
// is not known, so it is marked.
void MemoryTableOpsTest::renumberMarksChannelsOfUnknownContent()
{
    MemoryTable table = partlyNamedTable(10);
    // Now no row carries the number 41. All the rows touched here are blank, so a plain comparison
    // of contents would find no change; the marks come from the numbers alone.
    table[40].cells[ColChannel] = "x";
    table[60].cells[ColChannel] = "61";
    // Channel 61 is now claimed by rows 60 and 61, and channel 62 by none, so both rows are
    // marked.
    table[61].cells[ColChannel] = "61";
    qb::renumberMovedRows(table, 0);
    QCOMPARE(markedRows(table), (QList<int>{40, 60, 61}));
    QVERIFY(labelsInOrder(table));
}

void MemoryTableOpsTest::copyTakesSpecialRowsToo()
{
    MemoryTable table = namedTable();
    // Special rows start without a name, so one is set to recognise the entry by.
    table[100].cells[ColName] = "EDGE1B";
    const MemoryTable before = table;
    // The rows are given as a set, which has no order of its own; the entries must still come out
    // from the top of the table down.
    const MemoryClip clip = copyMemoryRows(table, {4, 7, 100});
    QCOMPARE(clip.size(), 3);
    // An entry leaves out the channel number and the write cell: it is the 18 cells from the name
    // on, so index 0 of an entry is the name.
    QCOMPARE(clip[0].size(), 18);
    QCOMPARE(clip[0][0], QString("CH5"));
    QCOMPARE(clip[1][0], QString("CH8"));
    QCOMPARE(clip[2][0], QString("EDGE1B"));
    QCOMPARE(table, before);
}

// A name with "#" and spaces in it must come back from the clipboard unchanged, with no character
// taken for a separator between cells.
void MemoryTableOpsTest::clipEntriesKeepHashSigns()
{
    MemoryTable table = namedTable();
    table[0].cells[ColName] = "#1 # A#";
    table[0].cells[ColMode] = "FM";
    const MemoryClip clip = copyMemoryRows(table, {0});
    MemoryTable target = initialMemoryTable();
    pasteMemoryRows(target, {5}, clip);
    QCOMPARE(target[5].cells.mid(1, 18), table[0].cells.mid(1, 18));
    // The pasted row keeps the number of its new place, 6, and does not bring the 1 of its source.
    QCOMPARE(target[5].cells[ColChannel], QString("6"));
}

void MemoryTableOpsTest::cut_data()
{
    QTest::addColumn<int>("named");
    QTest::addColumn<QList<int>>("marked");
    // The channels after the first cut one move up; the blanks added at the end stand for
    // channels 98 and 99, which held channels before.
    QTest::newRow("every channel held") << 99 << joined(range(4, 98), {103});
    // Blank channels that stay blank under their new numbers need no write.
    QTest::newRow("ten channels held") << 10 << joined(range(4, 9), {103});
}

void MemoryTableOpsTest::cut()
{
    QFETCH(int, named);
    QFETCH(QList<int>, marked);
    MemoryTable table = partlyNamedTable(named);
    // A mark on a special row, to show that the rows sliding up above it neither clear nor move
    // it.
    table[103].writeMark = true;
    const MemoryClip clip = cutMemoryRows(table, {4, 7, 101});
    // Three rows are selected but two entries come back: row 101 is special and cannot be cut.
    QCOMPARE(clip.size(), 2);
    QCOMPARE(clip[0][0], QString("CH5"));
    QCOMPARE(clip[1][0], QString("CH8"));
    QCOMPARE(table.size(), 107);
    // With rows 4 and 7 gone, CH6 and CH7 move up by one and CH9 by two.
    QCOMPARE(names(table, 3, 6), (QStringList{"CH4", "CH6", "CH7", "CH9"}));
    // CH99 stood in row 98 and moves up by two. With ten channels held, row 96 was blank and stays
    // so.
    QCOMPARE(table[96].cells[ColName], QString(named == 99 ? "CH99" : "Blank"));
    QCOMPARE(names(table, 97, 98), (QStringList{"Blank", "Blank"}));
    QCOMPARE(table[97].cells[ColRxQrg], QString());
    QVERIFY(labelsInOrder(table));
    QCOMPARE(markedRows(table), marked);
    // The two blanks go in above the special rows, so row 99 is still the first of them.
    QCOMPARE(table[99].cells[ColChannel], QString("1A"));
}

// With nothing but special rows selected, a cut gives an empty clip and leaves the table as it
// was, rather than failing halfway.
void MemoryTableOpsTest::cutOnlySpecialRows()
{
    MemoryTable table = namedTable();
    const MemoryTable before = table;
    const MemoryClip clip = cutMemoryRows(table, {99, 106});
    QVERIFY(clip.isEmpty());
    QCOMPARE(table, before);
}

// Only a row whose channel a write would change is marked; a mark a row had stays.
void MemoryTableOpsTest::paste_data()
{
    QTest::addColumn<QList<int>>("sources"); // rows of a ten-channel table copied
    QTest::addColumn<QList<int>>("targets"); // rows selected in it for the paste
    QTest::addColumn<QList<int>>("premarked");
    QTest::addColumn<QList<int>>("marked");
    // Row 104 is special, so the third entry finds no place and the row is not marked.
    QTest::newRow("channels over blanks")
        << QList<int>{0, 1, 2} << QList<int>{10, 20, 104} << QList<int>{} << QList<int>{10, 20};
    QTest::newRow("a blank over a blank")
        << QList<int>{50} << QList<int>{30} << QList<int>{} << QList<int>{};
    QTest::newRow("a blank over a channel")
        << QList<int>{50} << QList<int>{3} << QList<int>{} << QList<int>{3};
    // The content written equals what was there, so no mark is set; the next case shows that a
    // mark already there is not removed either.
    QTest::newRow("a channel over itself")
        << QList<int>{3} << QList<int>{3} << QList<int>{} << QList<int>{};
    QTest::newRow("a channel over itself, marked")
        << QList<int>{3} << QList<int>{3} << QList<int>{3} << QList<int>{3};
    // One entry for three selected rows fills the first of them, row 1; it is not repeated over
    // rows 2 and 3.
    QTest::newRow("fewer entries than rows")
        << QList<int>{5} << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{1};
}

void MemoryTableOpsTest::paste()
{
    QFETCH(QList<int>, sources);
    QFETCH(QList<int>, targets);
    QFETCH(QList<int>, premarked);
    QFETCH(QList<int>, marked);
    MemoryTable table = partlyNamedTable(10);
    for (int row : premarked)
        table[row].writeMark = true;
    const MemoryTable before = table;
    const MemoryClip clip = copyMemoryRows(table, QSet<int>(sources.cbegin(), sources.cend()));
    // The rows written come back in the order of the entries, so written[i] received clip[i]. The
    // loop below relies on that pairing.
    const QList<int> written =
        pasteMemoryRows(table, QSet<int>(targets.cbegin(), targets.cend()), clip);
    QCOMPARE(markedRows(table), marked);
    QVERIFY(labelsInOrder(table));
    for (int i = 0; i < written.size(); ++i)
        QCOMPARE(table[written[i]].cells.mid(ColName, 18), clip[i]);
    // Selected rows beyond the entries, and the special rows, keep their content.
    for (int row : targets) {
        // Compares the whole row, so a selected row that received nothing must match its earlier
        // state.
        if (!written.contains(row))
            QCOMPARE(table[row], before[row]);
    }
}

void MemoryTableOpsTest::insertBlank_data()
{
    QTest::addColumn<int>("named");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("row 0") << 99 << 0 << true << range(0, 98);
    // The rows above the insert keep their channels: unmarked.
    QTest::newRow("row 98") << 99 << 98 << true << QList<int>{98};
    QTest::newRow("row 40") << 99 << 40 << true << range(40, 98);
    // Blank channels that stay blank need no write; channel 11 takes channel 10's.
    QTest::newRow("row 5, ten channels held") << 10 << 5 << true << range(5, 10);
    QTest::newRow("among the blanks") << 10 << 50 << true << QList<int>{};
    // The new blank pushes a blank down, so even at the border to the channels no content changes.
    QTest::newRow("at the first blank") << 10 << 10 << true << QList<int>{};
    QTest::newRow("special row") << 99 << 100 << false << QList<int>{};
    // -1 stands for no selection and is refused like a special row.
    QTest::newRow("none") << 99 << -1 << false << QList<int>{};
}

void MemoryTableOpsTest::insertBlank()
{
    QFETCH(int, named);
    QFETCH(int, selected);
    QFETCH(bool, done);
    QFETCH(QList<int>, marked);
    MemoryTable table = partlyNamedTable(named);
    const MemoryTable before = table;
    QCOMPARE(insertBlankMemoryRow(table, selected), done);
    QCOMPARE(table.size(), 107);
    QCOMPARE(markedRows(table), marked);
    // A refused insert must leave the table exactly as it was; the checks below hold for an insert
    // that was done.
    if (!done) {
        QCOMPARE(table, before);
        return;
    }
    QCOMPARE(table[selected].cells[ColName], QString("Blank"));
    // Each row below the new blank holds the name that stood one row higher. The last regular
    // channel drops out, which keeps the table at 107 rows.
    for (int row = selected + 1; row <= kLastRegularRow; ++row)
        QCOMPARE(table[row].cells[ColName], before[row - 1].cells[ColName]);
    QVERIFY(labelsInOrder(table));
}

void MemoryTableOpsTest::insertFromClipboard_data()
{
    QTest::addColumn<int>("named");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("tail"); // names of rows 94..98
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("inserted");
    // Two rows go in at 97 and 98, which pushes CH98 and CH99 out; rows 94 to 96 stay as they were
    // and unmarked.
    QTest::newRow("two at 97") << 99 << 97 << 2
                               << QStringList{"CH95", "CH96", "CH97", "NEW1", "NEW2"}
                               << QList<int>{97, 98} << 2;
    // Only the rows that went in are marked: the three left out touch nothing.
    QTest::newRow("five at 97") << 99 << 97 << 5
                                << QStringList{"CH95", "CH96", "CH97", "NEW1", "NEW2"}
                                << QList<int>{97, 98} << 2;
    QTest::newRow("four at special row")
        << 99 << 100 << 4 << QStringList{"CH95", "CH96", "CH97", "CH98", "CH99"} << QList<int>{}
        << 0;
    QTest::newRow("one at special row")
        << 99 << 100 << 1 << QStringList{"CH95", "CH96", "CH97", "CH98", "CH99"} << QList<int>{}
        << 0;
    // The channels after them move down into the blanks; blanks that stay blank are unmarked.
    QTest::newRow("two at 5, ten channels held")
        << 10 << 5 << 2 << QStringList{"Blank", "Blank", "Blank", "Blank", "Blank"} << range(5, 11)
        << 2;
}

void MemoryTableOpsTest::insertFromClipboard()
{
    QFETCH(int, named);
    QFETCH(int, selected);
    QFETCH(int, entries);
    QFETCH(QStringList, tail);
    QFETCH(QList<int>, marked);
    QFETCH(int, inserted);
    // The count is worked out without a table: from row 97 there is room for 99 - 97 = 2 rows, so
    // five entries give 2, and a special row gives 0.
    QCOMPARE(entriesInserted(selected, entries), inserted);
    MemoryClip clip;
    for (int i = 1; i <= entries; ++i) {
        MemoryRow row = emptyMemoryRow();
        // The name alone makes the entry a channel, which is enough for its row to be marked.
        row[ColName] = QString("NEW%1").arg(i);
        clip.append(memoryClipEntry(row));
    }
    MemoryTable table = partlyNamedTable(named);
    QCOMPARE(insertMemoryRowsFromClip(table, selected, clip).size(), inserted);
    QCOMPARE(table.size(), 107);
    QVERIFY(labelsInOrder(table));
    QCOMPARE(names(table, 94, 98), tail);
    QCOMPARE(markedRows(table), marked);
    QCOMPARE(table[99].cells[ColChannel], QString("1A"));
}

void MemoryTableOpsTest::storedTables_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("107 rows of 20") << 107 << 20 << true;
    // A stored row may lack its last cell and is still taken; one with 21 cells is refused.
    QTest::newRow("107 rows of 19") << 107 << 19 << true;
    QTest::newRow("106 rows") << 106 << 20 << false;
    QTest::newRow("108 rows") << 108 << 20 << false;
    QTest::newRow("no rows") << 0 << 20 << false;
    QTest::newRow("rows of 21") << 107 << 21 << false;
}

void MemoryTableOpsTest::storedTables()
{
    QFETCH(int, rows);
    QFETCH(int, cells);
    QFETCH(bool, accepted);
    QList<QStringList> stored;
    for (int row = 0; row < rows; ++row) {
        QStringList line;
        // Cell 0 gets a label such as "L5" that fits no row, so the label check further down
        // proves that numbers are not taken from what was stored.
        for (int column = 0; column < cells; ++column)
            line.append(column == 0 ? QString("L%1").arg(row)
                                    : QString("r%1c%2").arg(row).arg(column));
        stored.append(line);
    }
    QString problem;
    const auto table = memoryTableFromStored(stored, &problem);
    QCOMPARE(bool(table), accepted);
    // The problem text is set exactly when the table is refused, so a caller can show it as the
    // reason.
    QCOMPARE(problem.isEmpty(), accepted);
    if (!table)
        return;
    QCOMPARE(table->size(), 107);
    QVERIFY(labelsInOrder(*table));
    QVERIFY(markedRows(*table).isEmpty());
    QCOMPARE((*table)[5].cells[ColName], QString("r5c1"));
    QCOMPARE((*table)[5].cells[ColTxCode], cells > 18 ? QString("r5c18") : QString());
    // Rows of 20 cells carry text in their last cell, yet the write cell comes back empty and no
    // row is marked: a stored table starts without marks.
    QCOMPARE((*table)[5].cells[ColWrite], QString());
}

QB_TEST_GUILESS_MAIN(MemoryTableOpsTest)
#include "test_memory_table_ops.moc"
