// The clipboard commands, the renumbering and stored tables, on plain table values.

#include "MemoryTestUtil.h"

#include "pages/memories/MemoryTableOps.h"

#include <QTest>

using namespace qb;

namespace {

// A table whose regular channel n is named "CHn" (so moves can be followed), special rows as
// built, no marks.
MemoryTable namedTable()
{
    MemoryTable table = initialMemoryTable();
    for (int row = 0; row <= kLastRegularRow; ++row) {
        table[row].cells[ColName] = QString("CH%1").arg(row + 1);
        table[row].cells[ColRxQrg] = QString("%1.000").arg(145000 + row);
    }
    return table;
}

QStringList names(const MemoryTable &table, int first, int last)
{
    QStringList result;
    for (int row = first; row <= last; ++row)
        result.append(table[row].cells[ColName]);
    return result;
}

QList<int> markedRows(const MemoryTable &table)
{
    QList<int> rows;
    for (int row = 0; row < table.size(); ++row) {
        if (table[row].writeMark)
            rows.append(row);
    }
    return rows;
}

QList<int> range(int first, int last)
{
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return rows;
}

bool labelsInOrder(const MemoryTable &table)
{
    for (int row = 0; row < kMemoryRows; ++row) {
        if (table[row].cells[ColChannel] != memoryRowLabel(row))
            return false;
    }
    return true;
}

} // namespace

class MemoryTableOpsTest : public QObject
{
    Q_OBJECT

private slots:
    void initialTable();
    void renumber_data();
    void renumber();
    void copyTakesSpecialRowsToo();
    void clipEntriesKeepHashSigns();
    void cut();
    void cutOnlySpecialRows();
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
    QCOMPARE(table.size(), 107);
    QVERIFY(labelsInOrder(table));
    QCOMPARE(table[0].cells[ColName], QString("Blank"));
    QCOMPARE(table[98].cells[ColName], QString("Blank"));
    QCOMPARE(table[99].cells[ColName], QString());
    QCOMPARE(table[106].cells[ColChannel], QString("C2"));
    QVERIFY(markedRows(table).isEmpty());
    for (const MemoryTableRow &row : table)
        QCOMPARE(row.cells.size(), kMemoryColumns);
}

void MemoryTableOpsTest::renumber_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("0") << 0 << range(0, 98);
    QTest::newRow("1") << 1 << range(0, 98);
    QTest::newRow("-5") << -5 << range(0, 98);
    QTest::newRow("50") << 50 << range(49, 98);
    QTest::newRow("99") << 99 << QList<int>{98};
    QTest::newRow("100") << 100 << QList<int>{};
}

void MemoryTableOpsTest::renumber()
{
    QFETCH(int, from);
    QFETCH(QList<int>, marked);
    MemoryTable table = initialMemoryTable();
    for (int row = 0; row <= kLastRegularRow; ++row)
        table[row].cells[ColChannel] = "x";
    renumberMemoryTable(table, from);
    QCOMPARE(markedRows(table), marked);
    for (int row : marked)
        QCOMPARE(table[row].cells[ColChannel], QString::number(row + 1));
    for (int row = 99; row < 107; ++row)
        QCOMPARE(table[row].cells[ColChannel], memoryRowLabel(row));
}

void MemoryTableOpsTest::copyTakesSpecialRowsToo()
{
    MemoryTable table = namedTable();
    table[100].cells[ColName] = "EDGE1B";
    const MemoryTable before = table;
    const MemoryClip clip = copyMemoryRows(table, {4, 7, 100});
    QCOMPARE(clip.size(), 3);
    QCOMPARE(clip[0].size(), 18);
    QCOMPARE(clip[0][0], QString("CH5"));
    QCOMPARE(clip[1][0], QString("CH8"));
    QCOMPARE(clip[2][0], QString("EDGE1B"));
    QCOMPARE(table, before);
}

void MemoryTableOpsTest::clipEntriesKeepHashSigns()
{
    MemoryTable table = namedTable();
    table[0].cells[ColName] = "#1 # A#";
    table[0].cells[ColMode] = "FM";
    const MemoryClip clip = copyMemoryRows(table, {0});
    MemoryTable target = initialMemoryTable();
    pasteMemoryRows(target, {5}, clip);
    QCOMPARE(target[5].cells.mid(1, 18), table[0].cells.mid(1, 18));
    QCOMPARE(target[5].cells[ColChannel], QString("6"));
}

void MemoryTableOpsTest::cut()
{
    MemoryTable table = namedTable();
    table[103].writeMark = true;
    const MemoryClip clip = cutMemoryRows(table, {4, 7, 101});
    QCOMPARE(clip.size(), 2);
    QCOMPARE(clip[0][0], QString("CH5"));
    QCOMPARE(clip[1][0], QString("CH8"));
    QCOMPARE(table.size(), 107);
    QCOMPARE(names(table, 3, 6), (QStringList{"CH4", "CH6", "CH7", "CH9"}));
    QCOMPARE(table[96].cells[ColName], QString("CH99"));
    QCOMPARE(names(table, 97, 98), (QStringList{"Blank", "Blank"}));
    QCOMPARE(table[97].cells[ColRxQrg], QString());
    QVERIFY(labelsInOrder(table));
    QList<int> marked = range(3, 98);
    marked.append(103);
    QCOMPARE(markedRows(table), marked);
    QCOMPARE(table[99].cells[ColChannel], QString("1A"));
}

void MemoryTableOpsTest::cutOnlySpecialRows()
{
    MemoryTable table = namedTable();
    const MemoryClip clip = cutMemoryRows(table, {99, 106});
    QVERIFY(clip.isEmpty());
    QCOMPARE(names(table, 0, 1), (QStringList{"CH1", "CH2"}));
    QCOMPARE(markedRows(table), range(0, 98));
}

void MemoryTableOpsTest::paste()
{
    MemoryTable source = namedTable();
    const MemoryClip clip = copyMemoryRows(source, {0, 1, 2});
    MemoryTable table = initialMemoryTable();
    pasteMemoryRows(table, {10, 20, 104}, clip);
    QCOMPARE(table[10].cells[ColName], QString("CH1"));
    QCOMPARE(table[20].cells[ColName], QString("CH2"));
    QCOMPARE(table[104].cells[ColName], QString());
    QCOMPARE(markedRows(table), (QList<int>{10, 20}));
    QCOMPARE(table[10].cells[ColChannel], QString("11"));
    QCOMPARE(table[20].cells[ColChannel], QString("21"));

    // Fewer entries than selected rows: the rest keep their content.
    MemoryTable short_ = initialMemoryTable();
    pasteMemoryRows(short_, {1, 2, 3}, copyMemoryRows(source, {50}));
    QCOMPARE(names(short_, 1, 3), (QStringList{"CH51", "Blank", "Blank"}));
    QCOMPARE(markedRows(short_), QList<int>{1});
}

void MemoryTableOpsTest::insertBlank_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("row 0") << 0 << true << range(0, 98);
    QTest::newRow("row 98") << 98 << true << range(96, 98);
    QTest::newRow("row 40") << 40 << true << range(38, 98);
    QTest::newRow("special row") << 100 << false << QList<int>{};
    QTest::newRow("none") << -1 << false << QList<int>{};
}

void MemoryTableOpsTest::insertBlank()
{
    QFETCH(int, selected);
    QFETCH(bool, done);
    QFETCH(QList<int>, marked);
    MemoryTable table = namedTable();
    const MemoryTable before = table;
    QCOMPARE(insertBlankMemoryRow(table, selected), done);
    QCOMPARE(table.size(), 107);
    QCOMPARE(markedRows(table), marked);
    if (!done) {
        QCOMPARE(table, before);
        return;
    }
    QCOMPARE(table[selected].cells[ColName], QString("Blank"));
    if (selected < 98)
        QCOMPARE(table[selected + 1].cells[ColName], QString("CH%1").arg(selected + 1));
    QCOMPARE(table[98].cells[ColName], selected == 98 ? QString("Blank") : QString("CH98"));
    QVERIFY(labelsInOrder(table));
}

void MemoryTableOpsTest::insertFromClipboard_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QStringList>("tail"); // names of rows 94..98
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("two at 97") << 97 << 2 << QStringList{"CH95", "CH96", "CH97", "NEW1", "NEW2"}
                               << QList<int>{97, 98};
    QTest::newRow("five at 97") << 97 << 5 << QStringList{"CH95", "CH96", "CH97", "NEW1", "NEW2"}
                                << range(94, 98);
    QTest::newRow("four at special row")
        << 100 << 4 << QStringList{"CH95", "CH96", "CH97", "CH98", "CH99"} << range(96, 98);
    QTest::newRow("one at special row")
        << 100 << 1 << QStringList{"CH95", "CH96", "CH97", "CH98", "CH99"} << QList<int>{};
}

void MemoryTableOpsTest::insertFromClipboard()
{
    QFETCH(int, selected);
    QFETCH(int, entries);
    QFETCH(QStringList, tail);
    QFETCH(QList<int>, marked);
    MemoryClip clip;
    for (int i = 1; i <= entries; ++i) {
        MemoryRow row = emptyMemoryRow();
        row[ColName] = QString("NEW%1").arg(i);
        clip.append(memoryClipEntry(row));
    }
    MemoryTable table = namedTable();
    insertMemoryRowsFromClip(table, selected, clip);
    QCOMPARE(table.size(), 107);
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
        for (int column = 0; column < cells; ++column)
            line.append(column == 0 ? QString("L%1").arg(row)
                                    : QString("r%1c%2").arg(row).arg(column));
        stored.append(line);
    }
    QString problem;
    const auto table = memoryTableFromStored(stored, &problem);
    QCOMPARE(bool(table), accepted);
    QCOMPARE(problem.isEmpty(), accepted);
    if (!table)
        return;
    QCOMPARE(table->size(), 107);
    QVERIFY(labelsInOrder(*table));
    QVERIFY(markedRows(*table).isEmpty());
    QCOMPARE((*table)[5].cells[ColName], QString("r5c1"));
    QCOMPARE((*table)[5].cells[ColTxCode], cells > 18 ? QString("r5c18") : QString());
    QCOMPARE((*table)[5].cells[ColWrite], QString());
}

QTEST_GUILESS_MAIN(MemoryTableOpsTest)
#include "test_memory_table_ops.moc"
