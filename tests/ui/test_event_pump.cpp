/*
 * Checks that DoEvents keeps timers and queued calls running while it pumps, reports that it is
 * pumping, and turns away a call made from inside itself.
 */
#include "support/TestMain.h"
#include "ui/EventPump.h"

#include <QTest>
#include <QTimer>

class EventPumpTest : public QObject
{
    Q_OBJECT
private slots:
    void runsTimersWhilePumping()
    {
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(5);
        QVERIFY(!qb::isPumpingEvents());
        QVERIFY(qb::DoEvents(60));
        QVERIFY(ticks > 0);
        QVERIFY(!qb::isPumpingEvents());
    }

    void neverNests()
    {
        bool nested = true;
        bool sawPump = false;
        // Fires inside the outer DoEvents(30). Both flags start at their failing values, so a
        // timer that never fires fails the test.
        QTimer::singleShot(1, this, [&] {
            sawPump = qb::isPumpingEvents();
            nested = qb::DoEvents(50);
        });
        QVERIFY(qb::DoEvents(30));
        QVERIFY(sawPump);
        QVERIFY(!nested);
    }

    void noTimeHandlesWhatIsWaiting()
    {
        bool ran = false;
        QMetaObject::invokeMethod(
            this, [&] { ran = true; }, Qt::QueuedConnection);
        QVERIFY(qb::DoEvents(-1));
        QVERIFY(ran);
    }
};

QB_TEST_MAIN(EventPumpTest)
#include "test_event_pump.moc"
