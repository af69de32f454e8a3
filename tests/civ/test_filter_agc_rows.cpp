// The rows of the settings the radio keeps per mode: which width row a mode takes, where the
// radio has no shape or AGC, the ranges the writes keep to, and that the pages' lists offer
// exactly those codes.

#include "civ/Commands.h"
#include "civ/Modes.h"
#include "support/TestMain.h"
#include "ui/Vocabulary.h"

#include <QtTest>

using namespace qb::civ;

// Walks the mode codes through the lookups for width, shape, AGC time and AGC speed, then probes
// the rows they return with writeBody at the ends of their ranges. Where a mode lacks a setting,
// the lookup is expected to return a null pointer, and a value out of range must give no body at
// all. The last slot ties the window's lists to the maxima in the command table. The slots share
// no state, so their order doesn't matter.
class FilterAgcRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsByMode_data()
    {
        QTest::addColumn<int>("mode");
        // The last code the width row accepts, itself included: with 40 the write of 40 must work
        // and 41 must be refused.
        QTest::addColumn<int>("lastWidth"); // -1: no width command in that mode
        QTest::addColumn<bool>("shape");
        QTest::addColumn<bool>("agc");
        QTest::newRow("LSB") << 0 << 40 << true << true;
        QTest::newRow("USB") << 1 << 40 << true << true;
        QTest::newRow("AM") << 2 << 49 << false << true;
        QTest::newRow("CW") << 3 << 40 << true << true;
        QTest::newRow("RTTY") << 4 << 31 << false << true;
        QTest::newRow("FM") << 5 << -1 << false << false;
        QTest::newRow("WFM") << 6 << -1 << false << false;
        QTest::newRow("CW-R") << 7 << 40 << true << true;
        QTest::newRow("RTTY-R") << 8 << 31 << false << true;
        QTest::newRow("no mode 9") << 9 << -1 << false << false;
        QTest::newRow("no mode -1") << -1 << -1 << false << false;
    }
    void rowsByMode()
    {
        QFETCH(int, mode);
        QFETCH(int, lastWidth);
        QFETCH(bool, shape);
        QFETCH(bool, agc);
        const Command *width = filterWidthCommand(mode);
        QCOMPARE(width != nullptr, lastWidth >= 0);
        if (width) {
            // The length 3 is needed because the body ends in a zero byte, where a plain C string
            // would stop.
            QCOMPARE(writeBody(*width, 0),
                     std::optional<QByteArray>(QByteArray("\x1A\x03\x00", 3)));
            // The value travels as two decimal digits in one byte, so 40 is sent as hex 40 and the
            // hex print shows the decimal number again. A limit below 10 would print with a
            // leading zero and no longer match.
            QCOMPARE(writeBody(*width, lastWidth)->toHex(' '),
                     QByteArray("1a 03 ") + QByteArray::number(lastWidth));
            QVERIFY(!writeBody(*width, lastWidth + 1));
            QVERIFY(!writeBody(*width, -1));
        }
        QCOMPARE(filterShapeCommand(mode) != nullptr, shape);
        QCOMPARE(agcTimeCommand(mode) != nullptr, agc);
        QCOMPARE(agcSpeedCommand(mode) != nullptr, agc);
    }

    void shapeTimeAndSpeedRanges()
    {
        QCOMPARE(writeBody(Cmd::FilterShape, 0)->toHex(' '), QByteArray("1a 07 00"));
        QCOMPARE(writeBody(Cmd::FilterShape, 1)->toHex(' '), QByteArray("1a 07 01"));
        QVERIFY(!writeBody(Cmd::FilterShape, 2));
        QCOMPARE(writeBody(Cmd::AgcTime, 13)->toHex(' '), QByteArray("1a 04 13"));
        QVERIFY(!writeBody(Cmd::AgcTime, 14));
        QCOMPARE(writeBody(Cmd::AgcSpeed, 3)->toHex(' '), QByteArray("16 12 03"));
        // Speed codes start at 1, unlike the widths, shapes and times, so 0 is refused here.
        QVERIFY(!writeBody(Cmd::AgcSpeed, 0));
        QVERIFY(!writeBody(Cmd::AgcSpeed, 4));
    }

    // The lists' rows with a text are exactly the codes the rows accept.
    void listsOfferTheRowsCodes()
    {
        // Lists may hold blank rows, so only those with a text count.
        auto filled = [](const QStringList &items) {
            int n = 0;
            for (const QString &item : items)
                n += item.isEmpty() ? 0 : 1;
            return n;
        };
        QCOMPARE(filled(qb::vocab::widthList()), int(command(Cmd::FilterWidthCwSsb)->max) + 1);
        QCOMPARE(filled(qb::vocab::widthListRTTY()), int(command(Cmd::FilterWidthRtty)->max) + 1);
        QCOMPARE(filled(qb::vocab::widthListAM()), int(command(Cmd::FilterWidthAm)->max) + 1);
        // Codes start at 0, hence the + 1: a maximum of 13 needs 14 texts.
        QCOMPARE(filled(qb::vocab::agcTimeList()), int(command(Cmd::AgcTime)->max) + 1);
        QCOMPARE(filled(qb::vocab::agcTimeListAM()), int(command(Cmd::AgcTime)->max) + 1);
    }
};

QB_TEST_MAIN(FilterAgcRowsTest)
#include "test_filter_agc_rows.moc"
