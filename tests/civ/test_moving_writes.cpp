// A write that may move the operating frequency or mode makes the frequency and mode held for the
// control port's clients stale; one that cannot keeps them, so that a client's level or key costs
// no question to the radio. Each row: a body written and whether it keeps both.
#include "civ/MovingWrites.h"
#include "link/TrxFrame.h"
#include "support/TestMain.h"

#include <QTest>

class MovingWritesTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsFrequencyAndMode_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("split") << "0F 01" << true;
        QTest::newRow("attenuator") << "11 12" << true;
        QTest::newRow("a level") << "14 01 01 28" << true;
        QTest::newRow("a meter") << "15 02" << true;
        QTest::newRow("a function") << "16 12 01" << true;
        QTest::newRow("a tone") << "1B 00 00 88 50" << true;
        QTest::newRow("the key") << "1C 00 01" << true;
        QTest::newRow("a set-mode item") << "1A 05 00 92 01" << true;
        QTest::newRow("the frequency") << "05 00 00 07 14 00" << false;
        QTest::newRow("the mode") << "06 03 01" << false;
        QTest::newRow("a VFO chosen") << "07 01" << false;
        QTest::newRow("a memory chosen") << "08 00 01" << false;
        QTest::newRow("a filter's width") << "1A 03 28" << false;
        QTest::newRow("a band stack register") << "1A 01 05 01" << false;
    }
    void keepsFrequencyAndMode()
    {
        QFETCH(QString, body);
        QFETCH(bool, keeps);
        QCOMPARE(qb::civ::keepsFrequencyAndMode(qb::hexBytes(body)), keeps);
    }
};

QB_TEST_MAIN(MovingWritesTest)
#include "test_moving_writes.moc"
