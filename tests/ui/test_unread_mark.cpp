// A row of a table the radio did not give (a band-stacking register) is marked on its first cell
// until a text is put into another of its cells: the radio's answer, the user's, a file's. What
// puts no text there (an empty one, its own label, another row's cell) leaves the mark.

#include "support/TestMain.h"
#include "ui/UnreadMark.h"

#include <QTableWidget>
#include <QTest>

class UnreadMarkTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the cell of the table given a text (its row and column) and whether the marked
    // row, row 1, keeps its mark.
    void aRowsMarkGoesWithATextInAnotherCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("marked");
        QTest::newRow("a text in another cell") << 1 << 2 << "14074.000" << false;
        QTest::newRow("an empty text in another cell") << 1 << 2 << "" << true;
        QTest::newRow("an empty text in its last cell") << 1 << 3 << "" << true;
        QTest::newRow("a text in its first cell") << 1 << 0 << "20m/2" << true;
        QTest::newRow("a text in another row") << 2 << 2 << "14074.000" << true;
    }
    void aRowsMarkGoesWithATextInAnotherCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, marked);
        QTableWidget table(3, 4);
        for (int r = 0; r < table.rowCount(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c)
                table.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
        }
        qb::markRowUnread(table, 1, QStringLiteral("no answer"));
        QVERIFY(qb::isRowUnread(table, 1));
        table.item(row, column)->setText(text);
        QCOMPARE(table.item(row, column)->text(), text);
        QCOMPARE(qb::isRowUnread(table, 1), marked);
        QVERIFY(!qb::isRowUnread(table, 0));
        QVERIFY(!qb::isRowUnread(table, 2));
    }

    // The mark tells why on its first cell, and goes with its words; a row the table lacks takes
    // none and adds no cell.
    void aRowsMarkTellsWhy()
    {
        QTableWidget table(2, 3);
        qb::markRowUnread(table, 1, QStringLiteral("no answer"));
        QCOMPARE(table.item(1, 0)->toolTip(), qb::unreadTip(QStringLiteral("no answer")));
        table.setItem(1, 2, new QTableWidgetItem);
        table.item(1, 2)->setText(QStringLiteral("14074.000"));
        QVERIFY(table.item(1, 0)->toolTip().isEmpty());
        for (const int row : {-1, 2}) {
            qb::markRowUnread(table, row, QStringLiteral("no answer"));
            QVERIFY(!qb::isRowUnread(table, row));
        }
        QCOMPARE(table.rowCount(), 2);
        QVERIFY(!table.item(0, 0));
    }
};

QB_TEST_MAIN(UnreadMarkTest)
#include "test_unread_mark.moc"
