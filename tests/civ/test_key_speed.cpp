// The keyer speed of 14 0C: the radio's level 0..255 spans 6 to 48 words per minute, and every
// speed the program sends reads back as the same speed.

#include "civ/KeySpeed.h"
#include "support/TestMain.h"

#include <QTest>

class KeySpeedTest : public QObject
{
    Q_OBJECT
private slots:
    void levels_data()
    {
        QTest::addColumn<int>("wpm");
        QTest::addColumn<int>("level");
        QTest::newRow("slowest") << 6 << 0;
        QTest::newRow("7") << 7 << 7;     // 6.07 rounded up
        QTest::newRow("27") << 27 << 128; // 127.5 rounded up
        QTest::newRow("32") << 32 << 158; // 157.86 rounded up
        QTest::newRow("47") << 47 << 249; // 248.93 rounded up
        QTest::newRow("fastest") << 48 << 255;
    }
    void levels()
    {
        QFETCH(int, wpm);
        QFETCH(int, level);
        QCOMPARE(qb::civ::levelFromKeySpeed(wpm), std::optional<int>(level));
        QCOMPARE(qb::civ::keySpeedFromLevel(level), std::optional<int>(wpm));
    }

    void readings_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("wpm");
        QTest::newRow("0") << 0 << 6;
        QTest::newRow("6 is still 6 wpm") << 6 << 6;
        QTest::newRow("127") << 127 << 26;
        QTest::newRow("254") << 254 << 47;
        QTest::newRow("255") << 255 << 48;
    }
    void readings()
    {
        QFETCH(int, level);
        QFETCH(int, wpm);
        QCOMPARE(qb::civ::keySpeedFromLevel(level), std::optional<int>(wpm));
    }

    void outsideTheRadiosRange()
    {
        for (int wpm : {-1, 0, 5, 49, 60})
            QVERIFY2(!qb::civ::levelFromKeySpeed(wpm), qPrintable(QString::number(wpm)));
        for (int level : {-1, 256, 1000})
            QVERIFY2(!qb::civ::keySpeedFromLevel(level), qPrintable(QString::number(level)));
    }

    // Every speed comes back unchanged, and every level reads as a speed in range.
    void roundTrip()
    {
        for (int wpm = 6; wpm <= 48; ++wpm)
            QCOMPARE(qb::civ::keySpeedFromLevel(*qb::civ::levelFromKeySpeed(wpm)),
                     std::optional<int>(wpm));
        for (int level = 0; level <= 255; ++level) {
            const int wpm = *qb::civ::keySpeedFromLevel(level);
            QVERIFY(wpm >= 6 && wpm <= 48);
        }
    }
};

QB_TEST_MAIN(KeySpeedTest)
#include "test_key_speed.moc"
