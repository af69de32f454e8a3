// A list box's row drag in the list itself: where a drop point puts the dragged rows, that a
// move keeps every cell, check and alignment of every row and tells its owner where the rows
// land, and that only the list's own drag moves anything. The pointer's drag on a real X server
// is tests/pages/memories/test_memory_drag_x11.

#include "support/TestMain.h"
#include "ui/ListBox.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace qb;

namespace {

constexpr int kColumns = 4;
constexpr int kChecks = 3;

// Rows "r0".."r<n-1>", every cell written, the check of every third row set; the first column
// right-aligned.
void fill(ListBox &list, int rows)
{
    list.setColumnCount(kColumns);
    list.setColumnType(kChecks, ListBox::TypeCheckBox);
    list.setColumnAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    for (int row = 0; row < rows; ++row) {
        list.addRow(QStringList{QString::number(row + 1), QStringLiteral("r%1").arg(row),
                                QStringLiteral("x%1").arg(row)});
        list.setCellCheck(row, kChecks, row % 3 == 0);
    }
}

// Each row's cells and check as one text, in row order.
QStringList rowsOf(const ListBox &list)
{
    QStringList rows;
    for (int row = 0; row < list.listCount(); ++row)
        rows.append(list.cell(row, 0) + '|' + list.cell(row, 1) + '|' + list.cell(row, 2) + '|' +
                    (list.cellCheck(row, kChecks) ? "x" : "-"));
    return rows;
}

// The edges of the band in a row's middle that counts as "on the row": half of the row, from a
// quarter of its height to three quarters.
enum class Spot { Top, UpperEdge, BandTop, Middle, BandBottom, LowerEdge, Bottom };
// Rows of the drop-point table that name a point on no row.
constexpr int kBelowTheRows = -1;
constexpr int kOffTheList = -2;

QPoint pointOn(const ListBox &list, int row, Spot spot)
{
    const int top = list.rowViewportPosition(row);
    const int height = list.rowHeight(row);
    const int offsets[] = {0,          1,         height / 4, height / 2, height - height / 4 - 1,
                           height - 2, height - 1};
    return {20, top + offsets[static_cast<int>(spot)]};
}

} // namespace

class ListBoxDragTest : public QObject
{
    Q_OBJECT

private slots:
    void dropPoints_data();
    void dropPoints();
    void movesKeepEveryCell_data();
    void movesKeepEveryCell();
    void refusedMoveChangesNothing();
    void dropOfAnotherDragChangesNothing();
    void dragStartedByTheMouseClearsNothing();
};

void ListBoxDragTest::dropPoints_data()
{
    QTest::addColumn<QList<int>>("dragged");
    QTest::addColumn<int>("row");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("position"); // counted before the move, as moveRows takes it

    QTest::newRow("top pixel, from above") << QList<int>{0} << 4 << Spot::Top << 4;
    QTest::newRow("upper edge, from above") << QList<int>{0} << 4 << Spot::UpperEdge << 4;
    QTest::newRow("middle, from above") << QList<int>{0} << 4 << Spot::Middle << 5;
    QTest::newRow("band's top, from above") << QList<int>{0} << 4 << Spot::BandTop << 5;
    QTest::newRow("band's bottom, from below") << QList<int>{7} << 4 << Spot::BandBottom << 4;
    QTest::newRow("lower edge, from above") << QList<int>{0} << 4 << Spot::LowerEdge << 5;
    QTest::newRow("bottom pixel, from above") << QList<int>{0} << 4 << Spot::Bottom << 5;
    QTest::newRow("upper edge, from below") << QList<int>{7} << 4 << Spot::UpperEdge << 4;
    QTest::newRow("middle, from below") << QList<int>{7} << 4 << Spot::Middle << 4;
    QTest::newRow("lower edge, from below") << QList<int>{7} << 4 << Spot::LowerEdge << 5;
    QTest::newRow("middle, rows around it") << QList<int>{2, 6} << 4 << Spot::Middle << 5;
    QTest::newRow("middle of the first row") << QList<int>{5} << 0 << Spot::Middle << 0;
    QTest::newRow("lower edge of the last row") << QList<int>{5} << 9 << Spot::LowerEdge << 10;
    QTest::newRow("below the last row") << QList<int>{5} << kBelowTheRows << Spot::Middle << 10;
    QTest::newRow("off the list") << QList<int>{5} << kOffTheList << Spot::Middle << -1;
}

void ListBoxDragTest::dropPoints()
{
    QFETCH(QList<int>, dragged);
    QFETCH(int, row);
    QFETCH(Spot, spot);
    QFETCH(int, position);
    ListBox list;
    fill(list, 10);
    list.resize(300, 400); // room below the last row
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QPoint at;
    if (row == kBelowTheRows)
        at = QPoint(20, list.rowViewportPosition(9) + list.rowHeight(9) + 20);
    else if (row == kOffTheList)
        at = QPoint(-5, list.rowViewportPosition(3));
    else
        at = pointOn(list, row, spot);
    QCOMPARE(list.dropPosition(at, dragged), position);
}

void ListBoxDragTest::movesKeepEveryCell_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("landing");
    QTest::addColumn<QList<int>>("order"); // the rows as they were, in their new order

    QTest::newRow("one down") << QList<int>{1} << 5 << 4 << QList<int>{0, 2, 3, 4, 1, 5, 6};
    QTest::newRow("one up") << QList<int>{5} << 1 << 1 << QList<int>{0, 5, 1, 2, 3, 4, 6};
    QTest::newRow("to the end") << QList<int>{0} << 7 << 6 << QList<int>{1, 2, 3, 4, 5, 6, 0};
    QTest::newRow("two apart, down")
        << QList<int>{1, 3} << 6 << 4 << QList<int>{0, 2, 4, 5, 1, 3, 6};
    QTest::newRow("two apart, between them")
        << QList<int>{1, 3} << 3 << 2 << QList<int>{0, 2, 1, 3, 4, 5, 6};
    QTest::newRow("a block up, given out of order")
        << QList<int>{5, 4, 4} << 0 << 0 << QList<int>{4, 5, 0, 1, 2, 3, 6};
}

void ListBoxDragTest::movesKeepEveryCell()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, position);
    QFETCH(int, landing);
    QFETCH(QList<int>, order);
    ListBox list;
    fill(list, 7);
    const QStringList before = rowsOf(list);
    QSignalSpy told(&list, &ListBox::dragReorderRows);
    QVERIFY(list.moveRows(rows, position));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().at(0).toInt(), landing);
    QStringList expected;
    for (int row : order)
        expected.append(before[row]);
    QCOMPARE(rowsOf(list), expected);
    for (int row = 0; row < list.listCount(); ++row) {
        QCOMPARE(list.item(row, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(list.item(row, kChecks)->flags() & Qt::ItemIsUserCheckable);
    }
    // The moved rows stay selected.
    QList<int> selected;
    for (int i = 0; i < order.size(); ++i) {
        if (rows.contains(order[i]))
            selected.append(i);
    }
    QCOMPARE(list.selectedRowNumbers(), selected);
}

// A refusal, and a block put back where it stands, leave every row as it was; the block is no
// move its owner hears of.
void ListBoxDragTest::refusedMoveChangesNothing()
{
    ListBox list;
    fill(list, 7);
    const QStringList before = rowsOf(list);
    QSignalSpy told(&list, &ListBox::dragReorderRows);
    QVERIFY(!list.moveRows({2, 3}, 2));
    QVERIFY(!list.moveRows({2, 3}, 4));
    QCOMPARE(told.size(), 0);
    connect(&list, &ListBox::dragReorderRows,
            [](int, int, const QList<int> &, bool *refused) { *refused = true; });
    QVERIFY(!list.moveRows({2}, 6));
    QCOMPARE(told.size(), 1);
    QCOMPARE(rowsOf(list), before);
}

// Drops that no drag of the list's own brings (another list's rows, text from elsewhere, a drag
// from another program) move nothing and clear nothing.
void ListBoxDragTest::dropOfAnotherDragChangesNothing()
{
    ListBox list;
    fill(list, 7);
    list.setDragReorder(true);
    list.resize(300, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setListIndex(1);
    const QStringList before = rowsOf(list);
    QSignalSpy told(&list, &ListBox::dragReorderRows);
    for (const QString &format : {QStringLiteral("application/x-quillbarrow-list-rows"),
                                  QStringLiteral("application/x-qabstractitemmodeldatalist"),
                                  QStringLiteral("text/plain")}) {
        QMimeData data;
        data.setData(format, "r1");
        const QPoint at = pointOn(list, 5, Spot::Middle);
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &drop);
        QVERIFY(!drop.isAccepted());
    }
    QCOMPARE(told.size(), 0);
    QCOMPARE(rowsOf(list), before);
}

// Pressing on a row and moving the mouse starts the list's drag; however the platform's drag ends
// (offscreen it ends at once), no row is removed or cleared.
void ListBoxDragTest::dragStartedByTheMouseClearsNothing()
{
    ListBox list;
    fill(list, 7);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setDragReorder(true);
    list.resize(300, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QStringList before = rowsOf(list);
    const QPoint from = pointOn(list, 2, Spot::Middle);
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(list.viewport(), from + QPoint(0, 6 * step));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 60));
    QCOMPARE(rowsOf(list), before);
}

QB_TEST_MAIN(ListBoxDragTest)
#include "test_list_box_drag.moc"
