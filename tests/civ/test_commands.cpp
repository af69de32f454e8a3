#include "civ/Commands.h"
#include "civ/TxBandwidths.h"
#include "support/TestMain.h"

#include <QSet>
#include <QTest>

using namespace qb::civ;

namespace {

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

const Command &item(int number)
{
    const Command *row = command(Cmd::SetModeItem, number);
    if (!row)
        qFatal("no set-mode item %d", number);
    return *row;
}

} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // Item numbers travel as two BCD bytes, never in base 16: the radio's own command bytes for
    // its set-mode items.
    void setModeItemsTravelAsBcd_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("body");
        QTest::newRow("SSB TX bandwidth wide, lower edge") << 3 << "1A 05 00 03";
        QTest::newRow("twin peak filter") << 9 << "1A 05 00 09";
        QTest::newRow("RTTY mark frequency") << 10 << "1A 05 00 10";
        QTest::newRow("LCD contrast") << 17 << "1A 05 00 17";
        QTest::newRow("split offset") << 53 << "1A 05 00 53";
        QTest::newRow("CI-V transceive") << 92 << "1A 05 00 92";
        QTest::newRow("present number") << 99 << "1A 05 00 99";
        QTest::newRow("CW keyer repeat time") << 100 << "1A 05 01 00";
        QTest::newRow("CW paddle polarity") << 103 << "1A 05 01 03";
        QTest::newRow("NB level") << 112 << "1A 05 01 12";
        QTest::newRow("break-in delay") << 119 << "1A 05 01 19";
    }

    void setModeItemsTravelAsBcd()
    {
        QFETCH(int, number);
        QFETCH(QString, body);
        QCOMPARE(item(number).body.toHex(), body);
    }

    // The radio leaves set-mode item 1 unimplemented: the RF power is command 14 0A alone.
    void noSetModeItemForThePower() { QVERIFY(!command(Cmd::SetModeItem, 1)); }

    // The one lookup finds every command by its id, up to the last the enum declares, and every
    // set-mode item by its number, and answers nothing, rather than some row, for what the table
    // lacks.
    void everyCommandIsFound()
    {
        for (int id = int(Cmd::SetModeItem) + 1; id < int(Cmd::Count); ++id) {
            const Command *row = command(Cmd(id));
            QVERIFY2(row, qPrintable(QString::number(id)));
            QCOMPARE(int(row->id), id);
            // A command other than a set-mode item is found whatever item number comes with it.
            QCOMPARE(command(Cmd(id), 92), row);
        }
        for (const Command &row : setModeCommands())
            QVERIFY2(command(Cmd::SetModeItem, row.item) == &row, row.name);
        QVERIFY(!command(Cmd::SetModeItem));
        QVERIFY(!command(Cmd::SetModeItem, 2));
        QVERIFY(!command(Cmd::SetModeItem, 120));
        QVERIFY(!command(Cmd::Count));
    }

    // What the shortcuts built on the lookup give for what the table lacks: no body, and no
    // value, so nothing goes out or comes in.
    void missingRowsGiveNothing()
    {
        const Cmd none = Cmd::SetModeItem; // without an item number: no row
        QCOMPARE(readBody(none), QByteArray());
        QVERIFY(!writeBody(none, 1));
        QVERIFY(!writeBody(none, Value{1, 0, {}}));
        QVERIFY(!parseData(none, bytes("01")));
        QVERIFY(!parseReply(none, bytes("1A050092")));
    }

    void everyCommandHasOneRow()
    {
        QSet<int> ids;
        QSet<int> items;
        for (const Command &row : commands()) {
            QVERIFY(row.body.size > 0);
            QVERIFY2(row.min <= row.max || row.form == DataForm::None ||
                         row.form == DataForm::DataSet,
                     row.name);
            if (row.id == Cmd::SetModeItem) {
                QVERIFY2(!items.contains(row.item), row.name);
                items.insert(row.item);
            } else {
                QVERIFY2(!ids.contains(int(row.id)), row.name);
                ids.insert(int(row.id));
            }
        }
        QCOMPARE(ids.size(), int(Cmd::Count) - 1); // every Cmd after SetModeItem
        for (const Command &row : setModeCommands())
            QCOMPARE(row.id, Cmd::SetModeItem);
    }

    void writes_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("second");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("CI-V transceive on")
            << "92" << qint64(1) << 0 << QByteArray() << bytes("1A05009201");
        QTest::newRow("keyer type, item 104")
            << "104" << qint64(2) << 0 << QByteArray() << bytes("1A05010402");
        QTest::newRow("HM-151 key 20")
            << "75" << qint64(20) << 0 << QByteArray() << bytes("1A05007520");
        QTest::newRow("RF power 128, command 14 0A")
            << "RF power" << qint64(128) << 0 << QByteArray() << bytes("140A0128");
        QTest::newRow("CW side tone level 128")
            << "15" << qint64(128) << 0 << QByteArray() << bytes("1A0500150128");
        QTest::newRow("CW pitch 120")
            << "14" << qint64(120) << 0 << QByteArray() << bytes("1A0500140120");
        QTest::newRow("break-in delay 7.5")
            << "119" << qint64(75) << 0 << QByteArray() << bytes("1A0501190075");
        QTest::newRow("split offset 0.5 MHz minus") << "53" << qint64(5000) << 1 << QByteArray()
                                                    << bytes("1A050053005000"
                                                             "01");
        QTest::newRow("duplex offset 5 MHz")
            << "58" << qint64(50000) << 0 << QByteArray() << bytes("1A050058000005");
        QTest::newRow("my call") << "37" << qint64(0) << 0 << QByteArray("MY CALL")
                                 << bytes("1A0500374D592043414C4C");
        QTest::newRow("AF level") << "AF level" << qint64(255) << 0 << QByteArray()
                                  << bytes("14010255");
        QTest::newRow("attenuator 12 dB")
            << "attenuator" << qint64(12) << 0 << QByteArray() << bytes("1112");
        QTest::newRow("set frequency 14.074001")
            << "set frequency" << qint64(14074001) << 0 << QByteArray() << bytes("050140071400");
        QTest::newRow("set mode CW filter 2")
            << "set mode" << qint64(3) << 2 << QByteArray() << bytes("060302");
        QTest::newRow("repeater tone 88.5")
            << "repeater tone frequency" << qint64(885) << 0 << QByteArray() << bytes("1B00000885");
        QTest::newRow("DTCS 754 RR")
            << "DTCS code and polarity" << qint64(754) << 3 << QByteArray() << bytes("1B02110754");
        QTest::newRow("DTCS 023 NR")
            << "DTCS code and polarity" << qint64(23) << 1 << QByteArray() << bytes("1B02010023");
        QTest::newRow("memory channel C2")
            << "memory channel" << qint64(107) << 0 << QByteArray() << bytes("080107");
        QTest::newRow("keyer memory") << "keyer memory M1" << qint64(0) << 0
                                      << QByteArray("CQ TEST") << bytes("1A020143512054455354");
    }

    void writes()
    {
        QFETCH(qint64, number);
        QFETCH(int, second);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, body);
        const Command &row = rowNamed();
        const Value value{number, second, text};
        QCOMPARE(writeBody(row, value), std::optional(body));
        // The reply that carries the same data gives the value back.
        QCOMPARE(parseReply(row, body), std::optional(value));
    }

    void writesOutOfRangeAreRefused_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<int>("second");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("transceive 2") << "92" << qint64(2) << 0 << QByteArray();
        QTest::newRow("transceive -1") << "92" << qint64(-1) << 0 << QByteArray();
        QTest::newRow("repeat time 0") << "100" << qint64(0) << 0 << QByteArray();
        QTest::newRow("ratio 46") << "101" << qint64(46) << 0 << QByteArray();
        QTest::newRow("count-up trigger 0") << "98" << qint64(0) << 0 << QByteArray();
        QTest::newRow("contest number 0") << "99" << qint64(0) << 0 << QByteArray();
        QTest::newRow("level 256") << "15" << qint64(256) << 0 << QByteArray();
        QTest::newRow("RF power level 256") << "RF power" << qint64(256) << 0 << QByteArray();
        QTest::newRow("offset above 9.999 MHz") << "55" << qint64(100000) << 0 << QByteArray();
        QTest::newRow("offset in 100 Hz") << "55" << qint64(5005) << 0 << QByteArray();
        QTest::newRow("split sign 2") << "53" << qint64(5000) << 2 << QByteArray();
        QTest::newRow("call of 11 letters") << "37" << qint64(0) << 0 << QByteArray("ABCDEFGHIJK");
        QTest::newRow("call with a line break") << "37" << qint64(0) << 0 << QByteArray("MY\nCALL");
        // A set without data would be a read.
        QTest::newRow("call of no letters") << "37" << qint64(0) << 0 << QByteArray();
        QTest::newRow("attenuator 6 dB") << "attenuator" << qint64(6) << 0 << QByteArray();
        QTest::newRow("frequency 300 MHz")
            << "set frequency" << qint64(300000000) << 0 << QByteArray();
        QTest::newRow("frequency 29.999 kHz")
            << "set frequency" << qint64(29999) << 0 << QByteArray();
        QTest::newRow("mode 9") << "set mode" << qint64(9) << 1 << QByteArray();
        QTest::newRow("filter 4") << "set mode" << qint64(1) << 4 << QByteArray();
        QTest::newRow("tone 88.6") << "repeater tone frequency" << qint64(886) << 0 << QByteArray();
        QTest::newRow("DTCS code 024")
            << "DTCS code and polarity" << qint64(24) << 0 << QByteArray();
        QTest::newRow("DTCS polarity 4")
            << "DTCS code and polarity" << qint64(23) << 4 << QByteArray();
        QTest::newRow("memory channel 108") << "memory channel" << qint64(108) << 0 << QByteArray();
        QTest::newRow("a read has no data") << "VFO A" << qint64(0) << 0 << QByteArray();
    }

    void writesOutOfRangeAreRefused()
    {
        QFETCH(qint64, number);
        QFETCH(int, second);
        QFETCH(QByteArray, text);
        QVERIFY(!writeBody(rowNamed(), Value{number, second, text}));
    }

    void repliesThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("echo of a read") << "92" << bytes("1A050092");
        QTest::newRow("value beyond the list") << "79" << bytes("1A05007902");
        QTest::newRow("two bytes for a choice") << "92" << bytes("1A0500920100");
        QTest::newRow("not BCD") << "74" << bytes("1A0500741A");
        QTest::newRow("another item") << "92" << bytes("1A05009101");
        QTest::newRow("level of one byte") << "46" << bytes("1A05004601");
        QTest::newRow("level 256") << "46" << bytes("1A0500460256");
        QTest::newRow("polarity 02") << "DTCS code and polarity" << bytes("1B02020023");
        QTest::newRow("tone 1088.5") << "repeater tone frequency" << bytes("1B00010885");
        QTest::newRow("meter of three bytes") << "S-meter" << bytes("1502000100");
    }

    void repliesThatDoNotFitAreRefused()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!parseReply(rowNamed(), body));
    }

    void readBodies()
    {
        QCOMPARE(readBody(item(92)), bytes("1A050092"));
        QCOMPARE(readBody(Cmd::SMeter), bytes("1502"));
        QCOMPARE(readBody(Cmd::VfoMode), bytes("07"));
        QCOMPARE(command(Cmd::NoiseBlanker)->body.toHex(), QStringLiteral("16 22"));
    }

    // Each transmit bandwidth, a choice of 1A 06, has its two edges as set-mode items, each a
    // place in a list of four edges.
    void transmitBandwidthEdges_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::newRow("wide") << 0 << "1A 05 00 03"
                              << "1A 05 00 04";
        QTest::newRow("middle") << 1 << "1A 05 00 05"
                                << "1A 05 00 06";
        QTest::newRow("narrow") << 2 << "1A 05 00 07"
                                << "1A 05 00 08";
    }
    void transmitBandwidthEdges()
    {
        QFETCH(int, choice);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QVERIFY(writeBody(Cmd::TxBandwidth, choice));
        const TxBandwidth *bandwidth = txBandwidth(choice);
        QVERIFY(bandwidth);
        for (const auto &[number, body] : {std::pair(bandwidth->lowerEdgeItem, lower),
                                           std::pair(bandwidth->upperEdgeItem, upper)}) {
            const Command &edge = item(number);
            QCOMPARE(edge.body.toHex(), body);
            QCOMPARE(edge.form, DataForm::Choice);
            QCOMPARE(edge.min, 0);
            QCOMPARE(edge.max, 3);
        }
    }
    void noOtherTransmitBandwidths()
    {
        QCOMPARE(kTxBandwidthCount, 3);
        for (const int choice : {-1, 3}) {
            QVERIFY(!txBandwidth(choice));
            QVERIFY(!writeBody(Cmd::TxBandwidth, choice));
        }
    }

    void transceiveItem() { QCOMPARE(item(kTransceiveItem).body.toHex(), "1A 05 00 92"); }

private:
    // The row named in the current test row: a set-mode number or a command's name.
    static const Command &rowNamed()
    {
        const QString name = *static_cast<QString *>(QTest::qData("row", qMetaTypeId<QString>()));
        bool number = false;
        const int n = name.toInt(&number);
        if (number)
            return item(n);
        for (const Command &row : commands()) {
            if (name == QLatin1StringView(row.name))
                return row;
        }
        qFatal("no row %s", qPrintable(name));
    }
};

QB_TEST_MAIN(CommandsTest)
#include "test_commands.moc"
