// RealInit, "Reload", the 1.5 s refresh and the S-meter poll: the frames queued, the properties
// set, and the periodic reads held back while the link is down or the same read still waits.

#include "support/LiveFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

using qb::test::LiveFixture;

// The fixture's queue keeps what the page asks to send until a test clears it, so the tests read
// the frames and their order straight from it.
class RealTimeRefreshTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so queue, state and counters
    // start fresh.
    void init()
    {
        fx = std::make_unique<LiveFixture>();
        fx->showRealTime();
    }
    void cleanup() { fx.reset(); }

    void stateReadFrames();
    void bandwidthChoice_data();
    void bandwidthChoice();
    void portDoesNotOpen();
    void reloadClosesTheExtraRows();
    void reloadTwice();
    void refresh();
    void refreshHeldBack_data();
    void refreshHeldBack();
    void sMeterPoll();
    void handlersInstalled();

private:
    // Gives whole frames, with their leading and closing bytes, where the fixture's queuedBodies
    // gives the command bodies alone.
    QStringList frameTexts() const
    {
        QStringList texts;
        for (const QByteArray &frame : fx->queue)
            texts << QString::fromLatin1(frame.toHex(' ').toUpper());
        return texts;
    }
    std::unique_ptr<LiveFixture> fx;
};

void RealTimeRefreshTest::stateReadFrames()
{
    // The labels must hold text beforehand, or finding them empty after RealInit would prove
    // nothing.
    for (const char *name : {"StaticSplitModeReal", "StaticSplitQRG", "StaticMemName"})
        QVERIFY(!fx->get<QLabel>(name)->text().isEmpty());
    // State, labels and timer are all set away from what RealInit should leave, so each later
    // check can fail if RealInit skips its part.
    fx->state.LastBank = 3;
    fx->state.LastMem = 40;
    fx->state.VFO = QStringLiteral("B");
    // The page worked from memory C40 before.
    fx->get<QLabel>("StaticVFO")->setText("MEMO");
    fx->get<QLabel>("StaticMemNr")->setText("C40");
    fx->get<QWidget>("BevelScanSelect")->setEnabled(true);
    auto *poll = fx->get<qb::Timer>("TimerPoll");
    poll->setMode(qb::Timer::Off);

    fx->live->refresh().RealInit();

    // The order counts as well as the content: the first five frames put the radio on VFO A, split
    // off, memory A1, and the reads after them then tell of that state. The last two depend on
    // TBW, here 0.
    const QStringList expected{
        "FE FE 70 00 07 FD",          "FE FE 70 00 0F 00 FD",          "FE FE 70 00 07 00 FD",
        "FE FE 70 00 08 A0 01 FD",    "FE FE 70 00 08 00 01 FD",       "FE FE 70 00 14 01 FD",
        "FE FE 70 00 14 02 FD",       "FE FE 70 00 14 03 FD",          "FE FE 70 00 03 FD",
        "FE FE 70 00 04 FD",          "FE FE 70 00 1A 00 01 00 01 FD", "FE FE 70 00 1A 06 FD",
        "FE FE 70 00 11 FD",          "FE FE 70 00 16 02 FD",          "FE FE 70 00 16 22 FD",
        "FE FE 70 00 16 41 FD",       "FE FE 70 00 16 40 FD",          "FE FE 70 00 16 48 FD",
        "FE FE 70 00 16 51 FD",       "FE FE 70 00 16 46 FD",          "FE FE 70 00 16 44 FD",
        "FE FE 70 00 16 47 FD",       "FE FE 70 00 16 12 FD",          "FE FE 70 00 16 4C FD",
        "FE FE 70 00 1A 05 00 03 FD", "FE FE 70 00 1A 05 00 04 FD",
    };
    QCOMPARE(frameTexts(), expected);
    QCOMPARE(fx->state.LastBank, 1);
    QCOMPARE(fx->state.LastMem, 1);
    QCOMPARE(fx->state.VFO, QStringLiteral("A"));
    // This is set when the port opened; with a port that does not open it stays false.
    QVERIFY(fx->state.SliderInit);
    QCOMPARE(fx->state.TBW, 0);
    for (const char *name : {"StaticSplitModeReal", "StaticSplitQRG", "StaticMemName"})
        QCOMPARE(fx->get<QLabel>(name)->text(), QString());
    QCOMPARE(poll->mode(), int(qb::Timer::Multiple));
    QVERIFY(poll->isRunning());
    // The labels name what the radio was set to, so that the memory reply fills the read-outs
    // for "A1"; "Scan Sel." is out of use in VFO mode.
    QCOMPARE(fx->get<QLabel>("StaticVFO")->text(), QStringLiteral("VFO A"));
    QCOMPARE(fx->get<QLabel>("StaticMemNr")->text(), QStringLiteral("A1"));
    QVERIFY(!fx->get<QWidget>("BevelScanSelect")->isEnabled());
}

// The row chosen in the popup becomes TBW, and TBW picks the last two reads: items 3 + 2 x TBW and
// 4 + 2 x TBW. For TBW 2 these are 00 07 and 00 08.
void RealTimeRefreshTest::bandwidthChoice_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("tbwBefore");
    QTest::addColumn<int>("tbw");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::newRow("Middle") << 1 << 0 << 1 << "1A 05 00 05"
                            << "1A 05 00 06";
    QTest::newRow("Narrow") << 2 << 0 << 2 << "1A 05 00 07"
                            << "1A 05 00 08";
    // TBW starts at 2 because a start at 0 could not show that row 0 was taken.
    QTest::newRow("Wide") << 0 << 2 << 0 << "1A 05 00 03"
                          << "1A 05 00 04";
    // Row -1 is a popup without a selection. TBW then keeps its 1, and the reads follow that
    // value.
    QTest::newRow("no row keeps the choice") << -1 << 1 << 1 << "1A 05 00 05"
                                             << "1A 05 00 06";
}

void RealTimeRefreshTest::bandwidthChoice()
{
    QFETCH(int, row);
    QFETCH(int, tbwBefore);
    fx->get<QComboBox>("PopupTBW", 6)->setCurrentIndex(row);
    // TBW is set after the popup, so that nothing the popup's change may do to it survives into
    // the test.
    fx->state.TBW = tbwBefore;
    fx->live->refresh().RealInit();
    QTEST(fx->state.TBW, "tbw");
    const QStringList bodies = fx->queuedBodies();
    // The count is checked first because the bandwidth reads are taken by position, 24 and 25 of
    // 26.
    QCOMPARE(bodies.size(), 26);
    QTEST(bodies[24], "lower");
    QTEST(bodies[25], "upper");
}

// Splits RealInit into what depends on the port and what does not: VFO, SliderInit and TBW stay as
// they were, while the memory selection, the cleared name and the running poll come about all the
// same.
void RealTimeRefreshTest::portDoesNotOpen()
{
    fx->portOpens = false;
    fx->state.VFO = QStringLiteral("B");
    fx->state.TBW = 2;
    fx->state.LastBank = 4;
    fx->get<QLabel>("StaticVFO")->setText("VFO B");
    fx->get<QLabel>("StaticMemNr")->setText("D7");
    fx->live->refresh().RealInit();
    QVERIFY(fx->queue.isEmpty());
    // Nothing changed on the radio; the page's own memory selection did.
    QCOMPARE(fx->get<QLabel>("StaticVFO")->text(), QStringLiteral("VFO B"));
    QCOMPARE(fx->get<QLabel>("StaticMemNr")->text(), QStringLiteral("A1"));
    // One attempt to open the port is made for the whole state read, not one per frame.
    QCOMPARE(fx->openPortCalls, 1);
    QCOMPARE(fx->state.LastBank, 1);
    QCOMPARE(fx->state.LastMem, 1);
    QCOMPARE(fx->state.VFO, QStringLiteral("B"));
    QVERIFY(!fx->state.SliderInit);
    QCOMPARE(fx->state.TBW, 2);
    QCOMPARE(fx->get<QLabel>("StaticMemName")->text(), QString());
    QVERIFY(fx->get<qb::Timer>("TimerPoll")->isRunning());
}

void RealTimeRefreshTest::reloadClosesTheExtraRows()
{
    // The counter shows whether the checkbox's handler ran: once for the tick here, and a second
    // time when "Reload" takes the tick away.
    fx->countRuns("CheckSlider_Action");
    auto *more = fx->get<QCheckBox>("CheckSlider");
    more->setChecked(true);
    QCOMPARE(fx->runs("CheckSlider_Action"), 1);
    fx->get<QPushButton>("PushReload")->click();
    QVERIFY(!more->isChecked());
    QCOMPARE(fx->runs("CheckSlider_Action"), 2);
    QCOMPARE(fx->queue.size(), 26);

    // With the box already unticked nothing more runs; the frames go out all the same.
    fx->portOpens = false;
    // The port does not open for this press, so it queues nothing and the count stays at the first
    // press's 26.
    fx->get<QPushButton>("PushReload")->click();
    QCOMPARE(fx->runs("CheckSlider_Action"), 2);
    QCOMPARE(fx->queue.size(), 26);
}

// Unlike the periodic reads, a reload is not held back by equal frames still waiting: two presses
// queue 2 x 26 = 52.
void RealTimeRefreshTest::reloadTwice()
{
    fx->live->refresh().PushReload_Action();
    fx->live->refresh().PushReload_Action();
    QCOMPARE(fx->queue.size(), 52);
}

void RealTimeRefreshTest::refresh()
{
    fx->countRuns("SliderDelta_ValueChanged");
    auto *offset = fx->get<QSlider>("SliderDelta");
    // Moving the slider runs its handler once, and the refresh setting it back to 0 runs it again,
    // which makes the two runs checked below.
    offset->setValue(50);
    fx->live->refresh().TimerReal_Action();
    QCOMPARE(offset->value(), 0);
    QCOMPARE(fx->runs("SliderDelta_ValueChanged"), 2);
    QCOMPARE(fx->queuedBodies(), (QStringList{"11", "16 02", "1C 01", "1C 00"}));
    // The periodic refresh does not try to open the port; it just queues on a link that can carry
    // frames.
    QCOMPARE(fx->openPortCalls, 0);
}

void RealTimeRefreshTest::refreshHeldBack_data()
{
    QTest::addColumn<bool>("canCarryFrames");
    QTest::addColumn<QStringList>("waiting");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("link down") << false << QStringList{} << QStringList{};
    QTest::newRow("link down, others waiting") << false << QStringList{"03"} << QStringList{"03"};
    QTest::newRow("all still waiting") << true << QStringList{"11", "16 02", "1C 01", "1C 00"}
                                       << QStringList{"11", "16 02", "1C 01", "1C 00"};
    // The reads are checked one by one: 16 02 and 1C 00 already wait and are skipped, while 11 and
    // 1C 01 go to the end. The unrelated 04 keeps its place.
    QTest::newRow("two still waiting") << true << QStringList{"16 02", "04", "1C 00"}
                                       << QStringList{"16 02", "04", "1C 00", "11", "1C 01"};
}

void RealTimeRefreshTest::refreshHeldBack()
{
    QFETCH(bool, canCarryFrames);
    QFETCH(QStringList, waiting);
    fx->canCarryFrames = canCarryFrames;
    // The waiting frames are built as reads, the same form the refresh queues, so that the two can
    // match.
    for (const QString &body : waiting)
        fx->queue.append(qb::replies::readFrame(body));
    fx->live->refresh().TimerReal_Action();
    QTEST(fx->queuedBodies(), "after");
    QCOMPARE(fx->get<QSlider>("SliderDelta")->value(), 0);
}

void RealTimeRefreshTest::sMeterPoll()
{
    fx->live->refresh().TimerSMeter_Action();
    QCOMPARE(fx->queuedBodies(), QStringList{"15 02"});
    fx->live->refresh().TimerSMeter_Action(); // the first still waits
    QCOMPARE(fx->queuedBodies(), QStringList{"15 02"});
    // The queue is emptied so that the link being down is the one thing that can hold the next
    // poll back.
    fx->queue.clear();
    fx->canCarryFrames = false;
    fx->live->refresh().TimerSMeter_Action();
    QVERIFY(fx->queue.isEmpty());
}

void RealTimeRefreshTest::handlersInstalled()
{
    for (const char *name : {"PushReload_Action", "TimerReal_Action", "TimerSMeter_Action"})
        QVERIFY2(fx->ui.handlers().has(QString::fromLatin1(name)), name);
    // Calling the handler by name, as the interface does, must lead to the same poll as the direct
    // call.
    fx->ui.handlers().invoke("TimerSMeter_Action", nullptr, qb::kNoIndex);
    QCOMPARE(fx->queuedBodies(), QStringList{"15 02"});
}

QB_TEST_MAIN(RealTimeRefreshTest)
#include "test_realtime_refresh.moc"
