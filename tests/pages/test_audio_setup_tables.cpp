// The pure parts of the "Audio" and "Setup" pages: the level encoding of every percentage both
// ways, the item tables against the radio's command rows, the offset texts and the call sign.

#include "civ/Bcd.h"
#include "civ/CallSign.h"
#include "pages/audio/AudioItems.h"
#include "pages/setup/SetupItems.h"
#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QSet>
#include <QtTest>

using namespace qb;

namespace {

const pages::ItemBinding &audioItem(int position)
{
    // The position is the row's place in the table, not an item number, and it is not range
    // checked. Inserting a row in the table shifts the positions used in the tests.
    return pages::audioBindings()[static_cast<std::size_t>(position)];
}

std::optional<QByteArray> audioWriteBody(const pages::ItemBinding &item, int value)
{
    // The result is empty when the binding refuses the value, which the range checks at 101 and -1
    // rely on.
    return pages::writeBody(item, pages::ControlValue{value, {}, 0});
}

std::optional<pages::ItemReply> audioReply(const QByteArray &body)
{
    // The whole table is passed, so the decoder has to find the matching row from the command
    // bytes by itself.
    return pages::decodeItemReply(pages::audioBindings(), body);
}

} // namespace

// These tests call the conversion functions and tables directly, with no window and no simulated
// radio.
class AudioSetupTablesTest : public QObject
{
    Q_OBJECT
private slots:
    // Every percentage 0 to 100 goes out as the level the table gives and comes back unchanged,
    // on a 14 level of the "Audio" page and on a set-mode level of the "Setup" page.
    void levelEncoding()
    {
        // The level each percentage travels as: the product rounded up.
        const int levels[101] = {
            0,   3,   6,   8,   11,  13,  16,  18,  21,  23,  26,  29,  31,  34,  36,  39,  41,
            44,  46,  49,  51,  54,  57,  59,  62,  64,  67,  69,  72,  74,  77,  80,  82,  85,
            87,  90,  92,  95,  97,  100, 102, 105, 108, 110, 113, 115, 118, 120, 123, 125, 128,
            131, 133, 136, 138, 141, 143, 146, 148, 151, 153, 156, 159, 161, 164, 166, 169, 171,
            174, 176, 179, 182, 184, 187, 189, 192, 194, 197, 199, 202, 204, 207, 210, 212, 215,
            217, 220, 222, 225, 227, 230, 233, 235, 238, 240, 243, 245, 248, 250, 253, 255};
        // Position 7 is the row with command 14 15, as the expected bytes below confirm.
        const pages::ItemBinding &monitor = audioItem(7);
        const pages::ItemBinding &beep = *pages::findSetupBinding(49);
        // Checked before the dereference that follows, because a failed QVERIFY leaves the test
        // function.
        QVERIFY(beep.command());
        const civ::Command &beepRow = *beep.command();
        for (int percent = 0; percent <= 100; ++percent) {
            // Splits the decimal level into two digit pairs that read as BCD bytes: 179 gives 01
            // and 79.
            const QString data = QStringLiteral("%1 %2")
                                     .arg(levels[percent] / 100, 2, 10, QLatin1Char('0'))
                                     .arg(levels[percent] % 100, 2, 10, QLatin1Char('0'));
            const std::optional<QByteArray> body = audioWriteBody(monitor, percent);
            QVERIFY(body);
            QCOMPARE(test::hexOf(*body), "14 15 " + data);
            // The body just built is fed back as if the radio had answered with it. Rounding up on
            // the way out is what makes dropping the fraction on the way back exact: 70 % gives
            // 179, and 17900 / 255 is 70.2. Level 178 would come back as 69.
            const std::optional<pages::ItemReply> back = audioReply(*body);
            QVERIFY(back);
            QCOMPARE(back->value.number, percent);

            // The set-mode leg goes through the civ functions directly, so the percentage is
            // converted here before the body is built and after it is parsed.
            const std::optional<QByteArray> setMode =
                civ::writeBody(beepRow, *civ::levelFromPercent(percent));
            QVERIFY(setMode);
            QCOMPARE(test::hexOf(*setMode), "1A 05 00 49 " + data);
            const std::optional<civ::Value> read = civ::parseReply(beepRow, *setMode);
            QVERIFY(read);
            QCOMPARE(*civ::percentFromLevel(int(read->number)), percent);
        }
        // Values just outside the range are refused, not clamped to 100 or 0.
        QVERIFY(!audioWriteBody(monitor, 101));
        QVERIFY(!audioWriteBody(monitor, -1));
    }

    // Levels set at the radio itself read with the fraction dropped.
    void levelsFromTheRadio_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("percent");
        // 127 of 255 is 49.8 %, which reads as 49; rounding to nearest would give 50. Likewise 254
        // is 99.6 % and reads as 99.
        QTest::newRow("127") << "14 16 01 27" << 49;
        QTest::newRow("254") << "14 16 02 54" << 99;
        QTest::newRow("1") << "14 16 00 01" << 0;
        QTest::newRow("255") << "14 16 02 55" << 100;
    }

    void levelsFromTheRadio()
    {
        QFETCH(QString, body);
        QFETCH(int, percent);
        const auto reply = audioReply(QByteArray::fromHex(body.toLatin1()));
        QVERIFY(reply);
        // The reply also names its row: 14 16 belongs to the control with index 1.
        QCOMPARE(reply->binding->index, 1);
        QCOMPARE(reply->value.number, percent);
    }

    // Each audio item is a row of the command table with the radio's command bytes.
    void audioItemsAreCommandRows()
    {
        // The order matters: entry i is compared with the i-th read request. The bodies hold no
        // data bytes, since they are requests.
        const QStringList bodies{"1A 05 00 03", "1A 05 00 04", "1A 05 00 05", "1A 05 00 06",
                                 "1A 05 00 07", "1A 05 00 08", "1A 06",       "14 15",
                                 "14 16",       "14 17",       "1A 05 01 17", "1A 05 00 15",
                                 "1A 05 00 94", "16 44",       "16 45",       "16 46",
                                 "1A 05 00 16"};
        const std::vector<QByteArray> read = pages::readBodies(pages::audioBindings());
        // The sizes are compared first so that the loop cannot index past the end of the expected
        // list.
        QCOMPARE(qsizetype(read.size()), bodies.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            QCOMPARE(test::hexOf(read[i]), bodies[int(i)]);
    }

    // The "Setup" page reads its rows' set-mode items in the radio's order and writes them in the
    // same order, but for the call sign, which follows item 38.
    void setupItemsAreCommandRows()
    {
        // Each read row once, in table order, with its civ row's bytes, and the items in the
        // radio's order.
        const std::vector<QByteArray> read = pages::readBodies(pages::setupBindings());
        std::vector<QByteArray> expected;
        int lastItem = 0;
        for (const pages::ItemBinding &row : pages::setupBindings()) {
            if (!row.isRead())
                continue;
            expected.push_back(row.command()->body.toByteArray());
            QCOMPARE(row.cmd, civ::Cmd::SetModeItem);
            // Strictly rising numbers prove the radio's order and also rule out an item being read
            // twice.
            QVERIFY2(row.item > lastItem, qPrintable(QString::number(row.item)));
            lastItem = row.item;
        }
        QCOMPARE(read, expected);
        // The write: every written row once, in table order, but the call sign after item 38.
        const std::vector<const pages::ItemBinding *> order = pages::setupWriteOrder();
        std::vector<const pages::ItemBinding *> rows;
        for (const pages::ItemBinding &row : pages::setupBindings()) {
            if (row.isWritten())
                rows.push_back(&row);
        }
        QCOMPARE(order.size(), rows.size());
        // Finds a row's place in the write order by item number; where two rows share a number,
        // the first one is found.
        const auto at = [&order](int item) {
            return std::find_if(order.begin(), order.end(), [item](const pages::ItemBinding *row) {
                return row->item == item;
            });
        };
        // Item 37 must come directly after item 38, not merely somewhere later.
        QCOMPARE(std::next(at(38)), at(37));
        // With the call sign taken out of both lists, the rest must agree in table order. The
        // lookup searches the untouched original list, so it still finds item 37 for the second
        // removal.
        std::vector<const pages::ItemBinding *> withoutCall = order;
        std::erase(withoutCall, *at(37));
        std::erase(rows, *at(37));
        QCOMPARE(withoutCall, rows);
        // The lookup finds each item the table binds, and none of the items between them that
        // it does not.
        QSet<int> bound;
        for (const pages::ItemBinding &row : pages::setupBindings()) {
            // A SignOf row does not count as an item in its own right; its number enters the set
            // only through another row.
            if (row.value == pages::ItemValue::SignOf)
                continue;
            bound.insert(row.item);
            const pages::ItemBinding *found = pages::findSetupBinding(row.item);
            QVERIFY2(found && found->item == row.item, qPrintable(QString::number(row.item)));
        }
        int unbound = 0;
        for (int item = 1; item <= lastItem; ++item) {
            if (bound.contains(item))
                continue;
            ++unbound;
            QVERIFY2(!pages::findSetupBinding(item), qPrintable(QString::number(item)));
        }
        // Guards the loop above: without a gap in the table it would have checked no failed lookup
        // at all.
        QVERIFY2(unbound > 0, "the set-mode items between the Setup rows are all bound");
    }

    void offsetTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units"); // -1: refused
        // An empty field counts as offset zero, whereas a point without digits, further down, is
        // refused.
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("0.000") << "0.000" << qint64(0);
        // One unit is 100 Hz, so 0.100 MHz is 1000 units and 1 MHz is 10000.
        QTest::newRow("0.100") << "0.100" << qint64(1000);
        QTest::newRow("0.1") << "0.1" << qint64(1000);
        QTest::newRow("comma") << "0,600" << qint64(6000);
        QTest::newRow("5") << "5" << qint64(50000);
        QTest::newRow("5.") << "5." << qint64(50000);
        QTest::newRow(".5") << ".5" << qint64(5000);
        QTest::newRow("9.999") << "9.999" << qint64(99990);
        QTest::newRow("blanks") << " 1.250 " << qint64(12500);
        QTest::newRow("10") << "10" << qint64(-1);
        // This would be a whole number of units, 1005, but more than three decimals are refused
        // instead of being rounded.
        QTest::newRow("four decimals") << "0.1005" << qint64(-1);
        QTest::newRow("minus") << "-0.5" << qint64(-1);
        QTest::newRow("two points") << "1.2.3" << qint64(-1);
        QTest::newRow("letters") << "ABC" << qint64(-1);
        QTest::newRow("point alone") << "." << qint64(-1);
    }

    void offsetTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        const std::optional<qint64> parsed = pages::offsetUnits(text);
        if (units < 0)
            QVERIFY(!parsed);
        else
            QCOMPARE(parsed, std::optional<qint64>(units));
    }

    void offsetShown()
    {
        // The text has three decimals even for zero, so 50000 units appear as 5.000 and not as 5.
        QCOMPARE(pages::offsetText(0), QString("0.000"));
        QCOMPARE(pages::offsetText(1000), QString("0.100"));
        QCOMPARE(pages::offsetText(50000), QString("5.000"));
        QCOMPARE(pages::offsetText(99990), QString("9.999"));
        QCOMPARE(pages::offsetText(12340), QString("1.234"));
    }

    void callSigns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("data"); // empty: refused
        // An empty sign becomes ten blanks, which overwrite the old one; the shorter signs below
        // go out unpadded.
        QTest::newRow("empty") << ""
                               << "20 20 20 20 20 20 20 20 20 20";
        QTest::newRow("MY CALL") << "MY CALL"
                                 << "4D 59 20 43 41 4C 4C";
        QTest::newRow("portable") << "DL1ABC/P"
                                  << "44 4C 31 41 42 43 2F 50";
        QTest::newRow("ten") << "ABCDEFGHIJ"
                             << "41 42 43 44 45 46 47 48 49 4A";
        // One character over the limit of ten is refused, not cut off.
        QTest::newRow("eleven") << "ABCDEFGHIJK"
                                << "";
        // Small letters are refused rather than turned into capitals.
        QTest::newRow("lower case") << "dl1abc"
                                    << "";
        QTest::newRow("hyphen") << "DL1-ABC"
                                << "";
        QTest::newRow("umlaut") << QString::fromUtf8("D\u00c4") << "";
    }

    void callSigns()
    {
        QFETCH(QString, text);
        QFETCH(QString, data);
        const std::optional<QByteArray> bytes = civ::callSignData(text);
        if (data.isEmpty())
            QVERIFY(!bytes);
        else
            QCOMPARE(test::hexOf(bytes.value_or(QByteArray())), data);
    }

    void callSignsFromTheRadio()
    {
        // Blanks at both ends go, while the one inside the sign stays.
        QCOMPARE(civ::callSignFromData(QByteArray("  MY CALL ")),
                 std::optional<QString>("MY CALL"));
        // Ten blanks are a valid, empty sign; no data at all, tested last, is not a sign.
        QCOMPARE(civ::callSignFromData(QByteArray(10, ' ')), std::optional<QString>(""));
        QVERIFY(!civ::callSignFromData(QByteArray("my call")));
        QVERIFY(!civ::callSignFromData(QByteArray("ABCDEFGHIJK")));
        QVERIFY(!civ::callSignFromData(QByteArray()));
    }
};

QB_TEST_MAIN(AudioSetupTablesTest)
#include "test_audio_setup_tables.moc"
