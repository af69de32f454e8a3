// A write that may move the operating frequency or mode makes the frequency and mode held for the
// control port's clients stale; one that cannot keeps them, so that a client's level or key costs
// no question to the radio. Each row: a body written and whether it keeps both. And what moves
// what a keyed radio transmits on, which the window holds back until the unkey: every kind of
// frame that does, and the reads of the same commands, which move nothing.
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

    void movesOperating_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("moves");
        QTest::newRow("a frequency sent unanswered") << "00 00 00 07 14 00" << true;
        QTest::newRow("a mode sent unanswered") << "01 03 01" << true;
        QTest::newRow("the frequency") << "05 00 00 07 14 00" << true;
        QTest::newRow("the mode and filter") << "06 03 01" << true;
        QTest::newRow("the mode without its filter") << "06 03" << true;
        QTest::newRow("VFO mode") << "07" << true;
        QTest::newRow("VFO B") << "07 01" << true;
        QTest::newRow("memory mode") << "08" << true;
        QTest::newRow("a memory channel chosen") << "08 00 01" << true;
        QTest::newRow("memory to VFO") << "0A" << true;
        QTest::newRow("memory clear") << "0B" << true;
        QTest::newRow("a scan started") << "0E 01" << true;
        QTest::newRow("split") << "0F 01" << true;
        QTest::newRow("a channel written") << "1A 00 01 00 05 00 00 50 45 01 05 01" << true;
        QTest::newRow("a channel cleared") << "1A 00 01 00 05 FF" << true;
        QTest::newRow("a band register written") << "1A 01 05 01 00 00 07 14 00" << true;
        QTest::newRow("the frequency read") << "03" << false;
        QTest::newRow("the mode read") << "04" << false;
        QTest::newRow("the mode's command alone") << "06" << false;
        QTest::newRow("the split's read") << "0F" << false;
        QTest::newRow("a channel read") << "1A 00 01 00 05" << false;
        QTest::newRow("a band register read") << "1A 01 05 01" << false;
        QTest::newRow("a level") << "14 01 01 28" << false;
        QTest::newRow("the key") << "1C 00 01" << false;
        QTest::newRow("a set-mode item") << "1A 05 00 92 01" << false;
    }
    void movesOperating()
    {
        QFETCH(QString, body);
        QFETCH(bool, moves);
        QCOMPARE(qb::civ::movesOperating(qb::hexBytes(body)), moves);
    }
};

QB_TEST_MAIN(MovingWritesTest)
#include "test_moving_writes.moc"
