// A lost port (or router connection) is tried again by the link itself on a timer of its own,
// but opened only while something waits for the line: with nothing waiting, the next page
// command opens it. The tests wait for the tries to come, never for time to pass.

#include "link/LineReturn.h"
#include "support/TestMain.h"

#include <QTest>
#include <QTimer>

using qb::LineReturn;

class LineReturnTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: whether anything waits for the line, whether the device is back (its open
    // succeeds); then whether a try opened it, and whether it is still owed tries.
    void aLostPortIsOpenedOnlyWhileSomethingWaits_data()
    {
        QTest::addColumn<bool>("waits");
        QTest::addColumn<bool>("deviceBack");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("owed");
        QTest::newRow("nothing waits: not opened") << false << true << false << true;
        QTest::newRow("something waits, the device back: opened, no more tries")
            << true << true << true << false;
        QTest::newRow("something waits, the device still away: tried again")
            << true << false << true << true;
    }
    void aLostPortIsOpenedOnlyWhileSomethingWaits()
    {
        QFETCH(bool, waits);
        QFETCH(bool, deviceBack);
        QFETCH(bool, opened);
        QFETCH(bool, owed);
        int opens = 0;
        int asked = 0;
        LineReturn back([&] {
            ++opens;
            return deviceBack;
        });
        back.setWanted([&] {
            ++asked;
            return waits;
        });
        QVERIFY(!back.owed());
        back.lost();
        QVERIFY(back.owed());
        // Two tries, or the port open: each try asks what waits, or opens.
        QTRY_VERIFY_WITH_TIMEOUT(asked >= 2 || opens >= 2 || !back.owed(), 20000);
        QCOMPARE(opens > 0, opened);
        QCOMPARE(back.owed(), owed);
    }

    // A device back is in use within a second of its loss while something waits (the radio may
    // transmit, an unkey owed), however late the event loop gets to a try: the first try comes
    // before a one-second timer started after the loss fires. Timers that have both fallen due
    // when the loop gets to them fire in the order they fell due, so the order holds on a
    // machine however busy.
    void aDeviceBackIsOpenedWithinASecond()
    {
        bool opened = false;
        LineReturn back([&opened] {
            opened = true;
            return true;
        });
        back.setWanted([] { return true; });
        back.lost();
        bool secondPassed = false;
        bool openedWithinIt = false;
        QTimer::singleShot(1000, Qt::PreciseTimer, [&] {
            secondPassed = true;
            openedWithinIt = opened;
        });
        QTRY_VERIFY_WITH_TIMEOUT(secondPassed, 20000);
        QVERIFY(openedWithinIt);
        QVERIFY(!back.owed());
    }
};

QB_TEST_GUILESS_MAIN(LineReturnTest)
#include "test_line_return.moc"
