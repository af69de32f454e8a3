// Dragging channels in the memory table with the real pointer: the main window on an X server of
// its own (Xvfb), against the simulated radio, each gesture made by xdotool as a hand makes it
// (press, a slow move, release). A drag moves the channels to where they are dropped and keeps
// every cell of every channel; the renumbering then marks the channels whose content moved (an
// empty channel that stays empty is not marked), and "Write to TRX" puts the reordered channels
// on the radio, erasing none. A drop the table refuses (among the scan edges and call channels, a
// special row taken along, off the list) changes nothing. "Write to TRX" pressed before the
// renumbering has come writes the channels under the numbers the table shows.
//
// The test starts its own X server on a free display (support/XSession.h); without Xvfb or xdotool
// it fails saying so.

#include "pages/channels/MemoryTestUtil.h"

#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MemoryRow.h"
#include "support/WindowFixture.h"
#include "support/XSession.h"
#include "ui/ListBox.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <optional>

using qb::test::LinkMode;
using qb::test::moveTo;
using qb::test::pause;
using qb::test::WindowFixture;
using qb::test::xdotoolSteps;
using qb::test::XStep;
namespace sim = qb::sim;

namespace {

// ---- The radio and the table ----

sim::MemoryChannel channel(std::int64_t hz, int mode, int filter, const std::string &name)
{
    return sim::simplexChannel(hz, mode, filter, name);
}

// Bank A: a used channel everywhere but at 5 and 40 (empty), the split channel "DX SPLIT" at 2,
// a repeater channel at 4 and "LAST99" at 99; a scan edge and a call channel.
void fillRadio(sim::RadioState &radio)
{
    for (int c = 1; c <= 99; ++c)
        radio.memory(1, c) = channel(7000000 + 1000 * c, sim::LSB, 1, "CH" + std::to_string(c));
    radio.memory(1, 2) =
        sim::splitChannel({.frequency = 14195000, .mode = sim::USB, .filter = 2},
                          {.frequency = 14225000, .mode = sim::USB, .filter = 2}, "DX SPLIT");
    radio.memory(1, 4) = sim::simplexChannel(
        {.frequency = 145600000, .mode = sim::FM, .duplex = 1, .toneKind = 1, .repeaterTone = 1230},
        "RPT");
    radio.memory(1, 5).reset();
    radio.memory(1, 40).reset();
    radio.memory(1, 99) = channel(145500000, sim::FM, 1, "LAST99");
    radio.memory(1, 100) = channel(14000000, sim::CW, 1, "EDGE");
    radio.memory(1, 106) = channel(145000000, sim::FM, 1, "CALL");
}

// Cells 1..18 of a row: the channel, without its label and mark.
QStringList channelCells(const qb::ListBox &list, int row)
{
    QStringList cells;
    for (int column = qb::ColName; column < qb::ColWrite; ++column)
        cells.append(list.cell(row, column));
    return cells;
}

// The regular rows' order once `moved` (ascending) are taken out and put back in at `landing`.
QList<int> orderAfterMove(const QList<int> &moved, int landing)
{
    QList<int> order;
    for (int row = 0; row <= qb::kLastRegularRow; ++row) {
        if (!moved.contains(row))
            order.append(row);
    }
    for (int i = 0; i < moved.size(); ++i)
        order.insert(landing + i, moved[i]);
    return order;
}

// The frequency cell of a frequency in hertz: "14195.000".
QString kilohertz(std::int64_t hz)
{
    return QString("%1.%2").arg(hz / 1000).arg(hz % 1000, 3, 10, QChar('0'));
}

// ---- The pointer ----

enum class Spot { Middle, UpperEdge, LowerEdge, BelowList };

QPoint screenPoint(const qb::ListBox &list, int row, Spot spot)
{
    const int x = list.columnViewportPosition(qb::ColName) + 12;
    if (spot == Spot::BelowList)
        return list.mapToGlobal(QPoint(list.width() / 3, list.height() + 40));
    const int top = list.rowViewportPosition(row);
    const int height = list.rowHeight(row);
    const int y = spot == Spot::UpperEdge   ? top + 1
                  : spot == Spot::LowerEdge ? top + height - 2
                                            : top + height / 2;
    return list.viewport()->mapToGlobal(QPoint(x, y));
}

// What the list's rows took of the pointer, as the window handled it: the gestures' steps wait
// for it, never for how soon X or the window's loop answers.
class PointerSeen : public QObject
{
public:
    explicit PointerSeen(qb::ListBox &list)
        : list_(list)
    {
        list.viewport()->installEventFilter(this);
    }
    int presses = 0;
    int dragEnters = 0; // a drag under way over the list
    int dragLeaves = 0;
    int drops = 0;
    QPoint lastDragMove{-1, -1}; // in the list's viewport

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == list_.viewport()) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: // a press soon after a click on the same row
                ++presses;
                break;
            case QEvent::DragEnter:
                ++dragEnters;
                break;
            case QEvent::DragMove:
                lastDragMove = static_cast<QDropEvent *>(event)->position().toPoint();
                break;
            case QEvent::DragLeave:
                ++dragLeaves;
                break;
            case QEvent::Drop:
                ++drops;
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    qb::ListBox &list_;
};

// A click on each row, with Control held for every row after the first, each once the one
// before has selected its row.
QList<XStep> selectRows(const qb::ListBox &list, const QList<int> &rows)
{
    QList<XStep> steps;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList commands;
        if (i > 0)
            commands << QStringLiteral("keydown") << QStringLiteral("ctrl");
        commands << moveTo(screenPoint(list, rows[i], Spot::Middle)) << pause(0.1)
                 << QStringLiteral("click") << QStringLiteral("1");
        if (i > 0)
            commands << QStringLiteral("keyup") << QStringLiteral("ctrl");
        const int row = rows[i];
        steps.append({commands, [&list, row] { return list.isSelected(row); }});
    }
    return steps;
}

// Moves slowly, a few pixels at a time.
void slowMove(QStringList &commands, const QPoint &from, const QPoint &to)
{
    const QPoint way = to - from;
    const int steps = std::max(4, way.manhattanLength() / 4);
    for (int step = 1; step <= steps; ++step)
        commands << moveTo(from + way * step / steps) << pause(0.02);
}

// A drag in steps, each once the list has taken the one before: the press on a row; a slow move
// along it (far enough to start a drag, whatever the drop point) until the drag is under way
// over the list; a slow move to the drop point (a rest there) until the list has seen the drag
// reach it, or leave it for a point outside; the release, until the list has taken the drop
// (refused or not) or, outside it, at once. `pressed` and `underWay` (may be empty) are made
// between the steps: after the press, and once the drag is under way.
QList<XStep> dragSteps(const qb::ListBox &list, const PointerSeen &seen, const QPoint &from,
                       const QPoint &to, const XStep &pressed = {}, const XStep &underWay = {})
{
    const QPoint along = from + QPoint(60, 0);
    const QPoint target = list.viewport()->mapFromGlobal(to);
    const bool inside = list.viewport()->rect().contains(target);
    const int presses = seen.presses;
    const int enters = seen.dragEnters;
    const int leaves = seen.dragLeaves;
    const int drops = seen.drops;
    QList<XStep> steps;
    steps.append(
        {moveTo(from) + pause(0.2) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")},
         [&seen, presses] { return seen.presses > presses; }});
    steps.append(pressed);
    QStringList commands;
    slowMove(commands, from, along);
    steps.append({commands, [&seen, enters] { return seen.dragEnters > enters; }});
    steps.append(underWay);
    commands.clear();
    slowMove(commands, along, to);
    commands << moveTo(to + QPoint(1, 0)) << pause(0.1) << moveTo(to) << pause(0.2);
    steps.append({commands, [&seen, target, inside, leaves] {
                      return inside ? seen.lastDragMove == target : seen.dragLeaves > leaves;
                  }});
    steps.append({{QStringLiteral("mouseup"), QStringLiteral("1")},
                  [&seen, inside, drops] { return !inside || seen.drops > drops; }});
    return steps;
}

// The window on show, exposed and active: the pointer's clicks and the keys reach it.
bool showWindow(WindowFixture &f)
{
    f.window().show();
    if (!QTest::qWaitForWindowExposed(&f.window()))
        return false;
    f.window().activateWindow();
    return QTest::qWaitForWindowActive(&f.window());
}

} // namespace

Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(qb::test::LinkMode)

class MemoryDragX11Test : public QObject
{
    Q_OBJECT

private slots:
    void dragsMoveChannelsWhole_data();
    void dragsMoveChannelsWhole();
    void aSecondDragWhileTheFirstIsRenumbered_data();
    void aSecondDragWhileTheFirstIsRenumbered();
    void aWriteBeforeTheRenumbering_data();
    void aWriteBeforeTheRenumbering();
};

void MemoryDragX11Test::dragsMoveChannelsWhole_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("atTheEnd");       // the table scrolled to its last rows first
    QTest::addColumn<QList<int>>("selected"); // clicked in turn, Control held after the first
    QTest::addColumn<int>("pressed");         // the row the drag starts on
    QTest::addColumn<int>("target");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("landing"); // the row the first moved channel lands on; -1: refused

    // Rows count from 0: row 1 is channel 2, "DX SPLIT".
    QTest::newRow("onto a row, downwards")
        << LinkMode::Serial << false << QList<int>{1} << 1 << 6 << Spot::Middle << 6;
    QTest::newRow("onto a row, upwards")
        << LinkMode::Serial << false << QList<int>{8} << 8 << 2 << Spot::Middle << 2;
    QTest::newRow("a row's upper edge, downwards")
        << LinkMode::Serial << false << QList<int>{1} << 1 << 6 << Spot::UpperEdge << 5;
    QTest::newRow("a row's lower edge, downwards")
        << LinkMode::Serial << false << QList<int>{1} << 1 << 6 << Spot::LowerEdge << 6;
    QTest::newRow("a row's upper edge, upwards")
        << LinkMode::Serial << false << QList<int>{7} << 7 << 3 << Spot::UpperEdge << 3;
    QTest::newRow("a row's lower edge, upwards")
        << LinkMode::Serial << false << QList<int>{7} << 7 << 3 << Spot::LowerEdge << 4;
    QTest::newRow("an empty channel")
        << LinkMode::Serial << false << QList<int>{4} << 4 << 8 << Spot::Middle << 8;
    QTest::newRow("two rows apart, downwards")
        << LinkMode::Serial << false << QList<int>{1, 3} << 3 << 8 << Spot::Middle << 7;
    QTest::newRow("three rows together, upwards")
        << LinkMode::Serial << false << QList<int>{6, 7, 8} << 7 << 2 << Spot::UpperEdge << 2;
    QTest::newRow("onto itself") << LinkMode::Serial << false << QList<int>{3} << 3 << 3
                                 << Spot::LowerEdge << -1;
    QTest::newRow("off the list") << LinkMode::Serial << false << QList<int>{1} << 1 << 6
                                  << Spot::BelowList << -1;
    QTest::newRow("to channel 99")
        << LinkMode::Serial << true << QList<int>{96} << 96 << 98 << Spot::LowerEdge << 98;
    QTest::newRow("onto a scan edge")
        << LinkMode::Serial << true << QList<int>{96} << 96 << 101 << Spot::Middle << -1;
    QTest::newRow("below channel 99, onto 1A's upper edge")
        << LinkMode::Serial << true << QList<int>{97} << 97 << 99 << Spot::UpperEdge << 98;
    QTest::newRow("a special row taken along")
        << LinkMode::Serial << true << QList<int>{97, 100} << 97 << 96 << Spot::Middle << -1;
    // The write after the drag through the router.
    QTest::newRow("onto a row, downwards, router")
        << LinkMode::Router << false << QList<int>{1} << 1 << 6 << Spot::Middle << 6;
    QTest::newRow("two rows apart, downwards, router")
        << LinkMode::Router << false << QList<int>{1, 3} << 3 << 8 << Spot::Middle << 7;
}

void MemoryDragX11Test::dragsMoveChannelsWhole()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, atTheEnd);
    QFETCH(QList<int>, selected);
    QFETCH(int, pressed);
    QFETCH(int, target);
    QFETCH(Spot, spot);
    QFETCH(int, landing);

    WindowFixture f(mode);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const sim::RadioState radioBefore = *f.radio().state();
    auto *list = f.control<qb::ListBox>("ListMem");
    QVERIFY(list);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    QCOMPARE(list->cell(1, qb::ColName), QString("DX SPLIT"));
    QCOMPARE(list->cell(1, qb::ColRxQrg), QString("14195.000"));
    // The batch's end beeps; the drag itself shows and asks nothing.
    f.notifier().clear();

    QVERIFY(showWindow(f));
    if (atTheEnd) {
        list->scrollToBottom();
        QTRY_COMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    }
    for (int row : selected + QList<int>{target}) {
        if (spot == Spot::BelowList)
            break;
        const QRect shown = list->viewport()->rect();
        const int middle = list->rowViewportPosition(row) + list->rowHeight(row) / 2;
        // Near the list's top or bottom the drag would scroll the list under the pointer.
        QVERIFY2(middle > list->autoScrollMargin() + 2 &&
                     middle < shown.height() - list->autoScrollMargin() - 2,
                 qPrintable(QString("row %1 is not well inside the list's shown rows").arg(row)));
    }

    QList<QStringList> before;
    QList<bool> marksBefore;
    for (int row = 0; row < qb::kMemoryRows; ++row) {
        before.append(channelCells(*list, row));
        marksBefore.append(list->cellCheck(row, qb::ColWrite));
    }

    const PointerSeen seen(*list);
    QString error;
    QVERIFY2(xdotoolSteps(selectRows(*list, selected), &error), qPrintable(error));
    QCOMPARE(list->selectedRowNumbers(), selected);
    const QPoint from = screenPoint(*list, pressed, Spot::Middle);
    QVERIFY2(xdotoolSteps(dragSteps(*list, seen, from, screenPoint(*list, target, spot)), &error),
             qPrintable(error));
    QVERIFY2(f.notifier().log().isEmpty(), qPrintable(f.notifier().log().join('|')));
    f.notifier().clear();

    auto *timer = f.control<qb::Timer>("TimerListMem");
    QList<int> order;
    for (int row = 0; row <= qb::kLastRegularRow; ++row)
        order.append(row);
    if (landing >= 0)
        order = orderAfterMove(selected, landing);
    // Every channel where the drop put it, every cell of it as it was.
    for (int row = 0; row <= qb::kLastRegularRow; ++row)
        QVERIFY2(channelCells(*list, row) == before[order[row]],
                 qPrintable(QString("row %1 holds %2 instead of %3")
                                .arg(row)
                                .arg(channelCells(*list, row).join(','))
                                .arg(before[order[row]].join(','))));
    for (int row = qb::kFirstScanEdgeRow; row < qb::kMemoryRows; ++row) {
        QCOMPARE(list->cell(row, qb::ColChannel), qb::memoryRowLabel(row));
        QCOMPARE(channelCells(*list, row), before[row]);
        QCOMPARE(list->cellCheck(row, qb::ColWrite), marksBefore[row]);
    }

    if (landing < 0) {
        QVERIFY(!timer->isRunning());
        for (int row = 0; row <= qb::kLastRegularRow; ++row) {
            QCOMPARE(list->cell(row, qb::ColChannel), qb::memoryRowLabel(row));
            QCOMPARE(list->cellCheck(row, qb::ColWrite), false);
        }
        return;
    }

    // A second after the drop the bank is numbered in its new order, and the channels that now
    // hold another channel are marked for writing.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isRunning(), 10000);
    for (int row = 0; row < qb::kMemoryRows; ++row) {
        QCOMPARE(list->cell(row, qb::ColChannel), qb::memoryRowLabel(row));
        QCOMPARE(list->item(row, qb::ColChannel)->textAlignment(),
                 int(list->columnAlignment(qb::ColChannel)));
        if (row <= qb::kLastRegularRow) {
            QCOMPARE(channelCells(*list, row), before[order[row]]);
            QCOMPARE(list->cellCheck(row, qb::ColWrite), before[order[row]] != before[row]);
        }
    }
    QCOMPARE(list->listIndex(), -1);

    // "Write to TRX" puts the channels on the radio in their new places and erases none.
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY2(f.notifier().messages().isEmpty() && f.notifier().questions().isEmpty(),
             qPrintable(f.notifier().log().join('|')));
    for (int row = 0; row <= qb::kLastRegularRow; ++row) {
        const auto &now = f.radio().state()->memory(1, row + 1);
        const auto &was = radioBefore.memory(1, order[row] + 1);
        QVERIFY2(now == was, qPrintable(QString("channel %1 on the radio is not the old %2")
                                            .arg(row + 1)
                                            .arg(order[row] + 1)));
    }
    for (int channelNumber = 100; channelNumber <= 107; ++channelNumber)
        QVERIFY(f.radio().state()->memory(1, channelNumber) ==
                radioBefore.memory(1, channelNumber));
}

void MemoryDragX11Test::aSecondDragWhileTheFirstIsRenumbered_data()
{
    QTest::addColumn<bool>("beforeTheDragStarts"); // between the press and the drag's start
    QTest::newRow("after the press") << true;
    QTest::newRow("while the drag is under way") << false;
}

// The renumbering after a drop clears the selection; a second drag then still moves the rows it
// took, whether the renumbering comes between its press and its start or while it is under way.
void MemoryDragX11Test::aSecondDragWhileTheFirstIsRenumbered()
{
    QFETCH(bool, beforeTheDragStarts);
    WindowFixture f(LinkMode::Serial);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    f.notifier().clear();
    // The renumbering comes when the test says, not when the machine lets the timer run.
    auto *timer = f.control<qb::Timer>("TimerListMem");
    timer->setPeriod(3600 * 1000);
    QVERIFY(showWindow(f));
    QList<QStringList> before;
    for (int row = 0; row <= qb::kLastRegularRow; ++row)
        before.append(channelCells(*list, row));

    // "DX SPLIT" onto row 6, then from there (still selected) to row 2's upper edge, the first
    // drop's renumbering made at the chosen point of the second drag.
    const PointerSeen seen(*list);
    QString error;
    QVERIFY2(xdotoolSteps(selectRows(*list, {1}), &error), qPrintable(error));
    QVERIFY2(xdotoolSteps(dragSteps(*list, seen, screenPoint(*list, 1, Spot::Middle),
                                    screenPoint(*list, 6, Spot::Middle)),
                          &error),
             qPrintable(error));
    QCOMPARE(list->cell(6, qb::ColName), QString("DX SPLIT"));
    QVERIFY(timer->isRunning());
    QCOMPARE(list->selectedRowNumbers(), QList<int>{6});
    const XStep renumbered{{}, [timer] { return !timer->isRunning(); }};
    // The timer's period ended now: it fires from the loop that runs, the drag's own included.
    const XStep due{{}, [] { return true; }, [timer] { timer->setPeriod(0); }};
    QList<XStep> second = dragSteps(
        *list, seen, screenPoint(*list, 6, Spot::Middle), screenPoint(*list, 2, Spot::UpperEdge),
        beforeTheDragStarts ? due : XStep{}, beforeTheDragStarts ? XStep{} : due);
    // The next step goes once the renumbering is done.
    second.insert(beforeTheDragStarts ? 2 : 4, renumbered);
    QVERIFY2(xdotoolSteps(second, &error), qPrintable(error));
    QVERIFY(!timer->isRunning());

    QList<int> order = orderAfterMove({1}, 6);
    const QList<int> firstOrder = order;
    order = orderAfterMove({6}, 2);
    for (int &row : order)
        row = firstOrder[row];
    for (int row = 0; row <= qb::kLastRegularRow; ++row) {
        QVERIFY2(channelCells(*list, row) == before[order[row]],
                 qPrintable(QString("row %1 holds %2 instead of %3")
                                .arg(row)
                                .arg(channelCells(*list, row).join(','))
                                .arg(before[order[row]].join(','))));
        QCOMPARE(list->cell(row, qb::ColChannel), qb::memoryRowLabel(row));
        // Each renumbering marks the channels its drop changed: the first drop's from what the
        // bank held, the second's from what the first left; a mark stays.
        const QStringList &between = before[firstOrder[row]];
        QCOMPARE(list->cellCheck(row, qb::ColWrite),
                 between != before[row] || before[order[row]] != between);
    }
    QCOMPARE(list->cell(2, qb::ColName), QString("DX SPLIT"));
    QVERIFY2(f.notifier().log().isEmpty(), qPrintable(f.notifier().log().join('|')));
}

void MemoryDragX11Test::aWriteBeforeTheRenumbering_data()
{
    QTest::addColumn<bool>("writeAll"); // "Write all" checked: every row goes, marked or not
    QTest::newRow("the marked rows") << false;
    QTest::newRow("every row") << true;
}

// Channel 1 dragged onto row 4 and "Write to TRX" clicked right after the drop, before the
// renumbering: the radio gets channels 1..4 as the table shows them, each frame under the
// number its row shows.
void MemoryDragX11Test::aWriteBeforeTheRenumbering()
{
    QFETCH(bool, writeAll);
    WindowFixture f(LinkMode::Serial);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const sim::RadioState radioBefore = *f.radio().state();
    auto *list = f.control<qb::ListBox>("ListMem");
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    f.notifier().clear();
    f.control<QCheckBox>("CheckWriteAll")->setChecked(writeAll);
    // However slow the machine, the renumbering is still due when the button is clicked.
    auto *timer = f.control<qb::Timer>("TimerListMem");
    timer->setPeriod(3600 * 1000);
    QVERIFY(showWindow(f));
    QList<QStringList> before;
    for (int row = 0; row <= qb::kLastRegularRow; ++row)
        before.append(channelCells(*list, row));
    f.radio().clearReceived();

    auto *write = f.control<QPushButton>("PushWrite1");
    const PointerSeen seen(*list);
    QList<XStep> gestures = selectRows(*list, {0});
    gestures += dragSteps(*list, seen, screenPoint(*list, 0, Spot::Middle),
                          screenPoint(*list, 3, Spot::Middle));
    gestures.append({moveTo(write->mapToGlobal(write->rect().center())) + pause(0.1) +
                     QStringList{QStringLiteral("click"), QStringLiteral("1")}});
    QString error;
    QVERIFY2(xdotoolSteps(gestures, &error), qPrintable(error));
    QTRY_VERIFY2_WITH_TIMEOUT(!f.radio().receivedHex("1A 00").isEmpty(),
                              "\"Write to TRX\" wrote nothing", 10000);
    QVERIFY(f.drain());
    // The batch's end beeps; nothing is said or asked.
    QVERIFY2(f.notifier().messages().isEmpty() && f.notifier().questions().isEmpty(),
             qPrintable(f.notifier().log().join('|')));
    // The rows still hold what the drop put there.
    const QStringList shownNames{"DX SPLIT", "CH3", "RPT", "CH1"};
    for (int row = 0; row < shownNames.size(); ++row)
        QCOMPARE(list->cell(row, qb::ColName), shownNames[row]);

    // The radio's channels 1..4 are the table's rows 1..4, and every channel the old one the
    // drop put there.
    const QList<int> order = orderAfterMove({0}, 3);
    for (int channelNumber = 1; channelNumber <= 4; ++channelNumber) {
        const int row = channelNumber - 1;
        const std::optional<sim::MemoryChannel> now = f.radio().state()->memory(1, channelNumber);
        QVERIFY2(now, qPrintable(QString("channel %1 on the radio is empty").arg(channelNumber)));
        QCOMPARE(QString::fromStdString(now->name), list->cell(row, qb::ColName));
        QCOMPARE(kilohertz(now->rx.frequency), list->cell(row, qb::ColRxQrg));
        if (now->split)
            QCOMPARE(kilohertz(now->tx.frequency), list->cell(row, qb::ColTxQrg));
    }
    for (int row = 0; row <= qb::kLastRegularRow; ++row)
        QVERIFY2(f.radio().state()->memory(1, row + 1) == radioBefore.memory(1, order[row] + 1),
                 qPrintable(QString("channel %1 on the radio is not the old %2")
                                .arg(row + 1)
                                .arg(order[row] + 1)));

    // Each frame wrote its channel under the number the table shows for it, each channel once.
    QList<int> written;
    for (const QByteArray &frame : f.radio().receivedFrames()) {
        const qb::test::MemoryWriteSent sent = qb::test::memoryWriteSent(frame);
        if (sent.channel < 1 || sent.channel > qb::kRegularChannels)
            continue;
        const int row = sent.channel - 1;
        const bool blank = list->cell(row, qb::ColRxQrg).isEmpty();
        QVERIFY2(sent.name == (blank ? QString() : list->cell(row, qb::ColName)),
                 qPrintable(QString("channel %1 was written as \"%2\", the table shows \"%3\"")
                                .arg(sent.channel)
                                .arg(sent.name)
                                .arg(list->cell(row, qb::ColName))));
        written.append(sent.channel);
    }
    std::sort(written.begin(), written.end());
    QList<int> everyChannel;
    for (int channelNumber = 1; channelNumber <= qb::kRegularChannels; ++channelNumber)
        everyChannel.append(channelNumber);
    // Marked: the four channels whose content the drop changed; "Write all": every channel.
    const QList<int> changed{1, 2, 3, 4};
    QCOMPARE(written, writeAll ? everyChannel : changed);

    // The table as the renumbering leaves it: numbered in its new order, no row selected, every
    // channel written and taken.
    QVERIFY(!timer->isRunning());
    QCOMPARE(list->listIndex(), -1);
    for (int row = 0; row <= qb::kLastRegularRow; ++row) {
        QCOMPARE(list->cell(row, qb::ColChannel), qb::memoryRowLabel(row));
        QCOMPARE(channelCells(*list, row), before[order[row]]);
        QVERIFY2(!list->cellCheck(row, qb::ColWrite),
                 qPrintable(QString("row %1 is still marked").arg(row)));
    }
}

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv, "This test drags rows with the real pointer", [&] {
        MemoryDragX11Test test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_memory_drag_x11.moc"
