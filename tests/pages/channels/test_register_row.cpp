// The band-stacking register as table cells and as frames, without a window: the cells a reply
// gives, the frames a row gives as a register and as the live register, the band the radio is
// tuned to, and the supplied defaults file.

#include "civ/ChannelDataSet.h"
#include "pages/channels/RegisterRow.h"
#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb;

namespace {

using test::hexOf;

// Takes a register through its conversions in both directions: reply bytes to an address and data
// set, the set to eight cells, cells back to a set, and the set to CI-V frames. Frames are written
// as hex text, and small helpers turn that text into bytes and built frames back into text, so a
// failure shows readable bytes. Most tests are a pair of slots, where the one ending in _data
// supplies the rows and the other runs once per row. The tests share no state and can run alone.
// Separate checks cover the row numbering, the band of a frequency and the defaults file.
QStringList hexOf(const QList<QByteArray> &frames)
{
    QStringList result;
    for (const QByteArray &frame : frames)
        result.append(hexOf(frame));
    return result;
}

// Cells 1..8 as the test writes them: "QRG|Mode|Filter|RX|TX|DTCS|Code|Dup".
QStringList cellsOf(const QString &joined)
{
    // Empty parts are kept, so the closing bar of "14195.000|USB|2|-|-|-|-|" yields an eighth,
    // empty Dup cell.
    return joined.split(QLatin1Char('|'));
}

// Passes the decoder's optional on unchanged: empty means the reply was refused, so callers check
// it before use.
std::optional<civ::BandRegister> registerOf(const QString &hex)
{
    // The reply body without "1A 01".
    return civ::decodeBandRegister(hexBytes(hex).mid(2));
}

} // namespace

class RegisterRowTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsRunBandByBand()
    {
        // A row is (band - 1) * 3 + number - 1, with band and number counted from 1: {5, 2} gives
        // 4 * 3 + 1 = 13.
        QCOMPARE(regtable::rowOf({1, 1}), 0);
        QCOMPARE(regtable::rowOf({5, 2}), 13);
        QCOMPARE(regtable::rowOf({13, 3}), 38);
        // The way back: 30 / 3 is 10 remainder 0, hence band 11, number 1.
        QCOMPARE(regtable::addressOf(30)->band, 11);
        QCOMPARE(regtable::addressOf(30)->number, 1);
        // 39 is the first row past the last register, and like -1 it has no address.
        QVERIFY(!regtable::addressOf(39));
        QVERIFY(!regtable::addressOf(-1));
    }

    // After 1A 01 come band, register, five frequency bytes, mode, filter, one byte for duplex and
    // tone, the TX tone, the RX tone and DTCS. The frequency is BCD in Hz with the lowest digits
    // first, so 00 00 50 45 01 is 145500000 Hz, shown in kHz.
    void repliesGiveCells_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");
        // In 21 the high digit 2 is DUP+ and the low digit 1 switches on the TX tone only. The RX
        // tone bytes still hold 100.0, but the cell says Off.
        QTest::newRow("2m/1 repeater")
            << "1A 01 11 01 00 00 50 45 01 05 01 21 00 08 85 00 10 00 00 00 23" << 30
            << "145500.000|FM|1|Off|88.5|Off|-|DUP+";
        QTest::newRow("tone squelch")
            << "1A 01 11 01 00 00 50 45 01 05 01 02 00 08 85 00 10 00 00 00 23" << 30
            << "145500.000|FM|1|100.0|88.5|Off|-|";
        // 13 is DUP- with DTCS. In 10 07 54 the first byte holds the two polarities, 1 for R and 0
        // for N, and the rest is code 754.
        QTest::newRow("DTCS") << "1A 01 11 01 00 00 50 45 01 05 01 13 00 08 85 00 10 00 10 07 54"
                              << 30 << "145500.000|FM|1|Off|Off|RN|754|DUP-";
        // The byte 21 would mean DUP+ and a TX tone in FM. In USB the tone cells become "-" and
        // Dup stays empty, whatever the reply carries.
        QTest::newRow("USB ignores tones")
            << "1A 01 05 02 00 50 19 14 00 01 02 21 00 08 85 00 08 85 00 00 23" << 13
            << "14195.000|USB|2|-|-|-|-|";
        QTest::newRow("WFM ignores tones")
            << "1A 01 13 03 00 00 10 88 00 06 01 01 00 08 85 00 08 85 00 00 23" << 38
            << "88100.000|WFM|1|-|-|-|-|";
        // FM with its tones switched off shows "Off", which is distinct from the "-" of modes that
        // have no tones.
        QTest::newRow("70cm") << "1A 01 12 02 00 00 50 33 04 05 01 00 00 08 85 00 08 85 00 00 23"
                              << 34 << "433500.000|FM|1|Off|Off|Off|-|";
    }

    void repliesGiveCells()
    {
        QFETCH(QString, reply);
        QFETCH(int, row);
        QFETCH(QString, expected);
        const auto reg = registerOf(reply);
        // QVERIFY leaves the function on failure, so reg is not dereferenced when empty.
        QVERIFY(reg);
        QCOMPARE(regtable::rowOf(reg->address), row);
        QCOMPARE(regtable::cellsOfRegister(reg->set).join(QLatin1Char('|')), expected);
    }

    void repliesThatDoNotFitGiveNothing_data()
    {
        QTest::addColumn<QString>("reply");
        // Only the address is there, with no contents, so it must not be taken for an empty
        // register.
        QTest::newRow("echo of a read") << "1A 01 05 02";
        QTest::newRow("short") << "1A 01 05 02 00 50 19 14 00 01";
        QTest::newRow("band 14")
            << "1A 01 14 01 00 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23";
        QTest::newRow("band 0") << "1A 01 00 01 00 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23";
        QTest::newRow("register 4")
            << "1A 01 05 04 00 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23";
        QTest::newRow("mode 09")
            << "1A 01 05 01 00 50 19 14 00 09 02 00 00 08 85 00 08 85 00 00 23";
        // 0A has a digit above 9, which BCD does not allow.
        QTest::newRow("not BCD")
            << "1A 01 05 01 0A 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23";
        // 08 86 is proper BCD for 88.6 but not an accepted tone. It is refused even though the
        // tone digit is 0, so unused tones are checked too.
        QTest::newRow("odd tone")
            << "1A 01 05 01 00 50 19 14 00 01 02 00 00 08 86 00 08 85 00 00 23";
    }

    void repliesThatDoNotFitGiveNothing()
    {
        QFETCH(QString, reply);
        QVERIFY(!registerOf(reply));
    }

    void rowsGiveRegisterFrames_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("frame");
        // Cells showing "-" still need bytes in the frame: 88.5 for both tones, and 00 00 23 for
        // DTCS. A row therefore does not keep tone values that were switched off in the reply it
        // came from.
        QTest::newRow("20m/2 USB")
            << 13 << "14195.000|USB|2|-|-|-|-|"
            << "FE FE 70 00 1A 01 05 02 00 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23 FD";
        QTest::newRow("2m/3 repeater")
            << 32 << "145500.000|FM|1|Off|88.5|Off|-|DUP-"
            << "FE FE 70 00 1A 01 11 03 00 00 50 45 01 05 01 11 00 08 85 00 08 85 00 00 23 FD";
        QTest::newRow("2m/1 DTCS")
            << 30 << "145500.000|FM|1|Off|Off|NR|754|DUP+"
            << "FE FE 70 00 1A 01 11 01 00 00 50 45 01 05 01 23 00 08 85 00 08 85 01 07 54 FD";
        // The cells put RX before TX, but the frame sends TX first: 08 85, then 10 00. An RX tone
        // makes the low digit 2, even with a TX tone set.
        QTest::newRow("both tones")
            << 30 << "145500.000|FM|1|100.0|88.5|Off|-|"
            << "FE FE 70 00 1A 01 11 01 00 00 50 45 01 05 01 02 00 08 85 00 10 00 00 00 23 FD";
        QTest::newRow("decimal comma")
            << 13 << "14195,000|USB|2|-|-|-|-|"
            << "FE FE 70 00 1A 01 05 02 00 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23 FD";
        // Read as a number, not by the place of its digits.
        QTest::newRow("one decimal")
            << 13 << "14195.5|USB|2|-|-|-|-|"
            << "FE FE 70 00 1A 01 05 02 00 55 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23 FD";
        // An empty DTCS cell encodes just as "Off" does.
        QTest::newRow("empty DTCS is off")
            << 30 << "145500.000|FM|1|Off|Off||-|"
            << "FE FE 70 00 1A 01 11 01 00 00 50 45 01 05 01 00 00 08 85 00 08 85 00 00 23 FD";
        QTest::newRow("Gene/1")
            << 36 << "15000.000|AM|2|-|-|-|-|"
            << "FE FE 70 00 1A 01 13 01 00 00 00 15 00 02 02 00 00 08 85 00 08 85 00 00 23 FD";
        QTest::newRow("70cm/1")
            << 33 << "432100.000|USB|2|-|-|-|-|"
            << "FE FE 70 00 1A 01 12 01 00 00 10 32 04 01 02 00 00 08 85 00 08 85 00 00 23 FD";
    }

    void rowsGiveRegisterFrames()
    {
        QFETCH(int, row);
        QFETCH(QString, cells);
        QFETCH(QString, frame);
        const regtable::RowEncoding encoding = regtable::dataSetOfCells(cellsOf(cells));
        // The problem text is printed on failure, which tells which cell was refused.
        QVERIFY2(encoding.set, qPrintable(encoding.problem));
        const auto built = regtable::registerWriteFrame({*regtable::addressOf(row), *encoding.set});
        QVERIFY(built);
        QCOMPARE(hexOf(*built), frame);
    }

    void rowsThatCannotBeEncodedGiveNothing_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("problem");
        // With every cell empty the QRG is the one reported, so it is checked ahead of the others.
        QTest::newRow("empty row") << "||||||||"
                                   << "QRG not valid";
        QTest::newRow("empty QRG") << "|USB|2|-|-|-|-|"
                                   << "QRG not valid";
        QTest::newRow("zero QRG") << "0.000|USB|2|-|-|-|-|"
                                  << "QRG not valid";
        // 9999999000 Hz has ten digits and would fit the five BCD bytes, so this row tests the
        // frequency limit and not the field's width.
        QTest::newRow("above the radio") << "9999999.000|USB|2|-|-|-|-|"
                                         << "QRG not valid";
        QTest::newRow("eleven digits") << "99999999999.000|USB|2|-|-|-|-|"
                                       << "QRG not valid";
        // The third character is a lower-case letter L, not the digit 1.
        QTest::newRow("letters") << "14l95.000|USB|2|-|-|-|-|"
                                 << "QRG not valid";
        QTest::newRow("empty mode") << "14195.000||2|-|-|-|-|"
                                    << "Mode unknown";
        QTest::newRow("unknown mode") << "14195.000|SSB|2|-|-|-|-|"
                                      << "Mode unknown";
        QTest::newRow("empty filter") << "14195.000|USB||-|-|-|-|"
                                      << "Filter not valid";
        // 1000.0 is 10000 tenths, one digit more than the four that carry 100.0 as 10 00.
        QTest::newRow("tone overflow") << "145500.000|FM|1|Off|1000.0|Off|-|"
                                       << "TX Sub not valid";
        QTest::newRow("odd tone") << "145500.000|FM|1|Off|88.6|Off|-|"
                                  << "TX Sub not valid";
        // Cut to its last digits, 10023 would pass as the valid code 023, so it has to be refused
        // whole.
        QTest::newRow("code overflow") << "145500.000|FM|1|Off|Off|NN|10023|"
                                       << "DTCS code not valid";
        // The register has a single digit for tone or DTCS, so it cannot hold both.
        QTest::newRow("tone and DTCS") << "145500.000|FM|1|Off|88.5|NN|023|"
                                       << "Tone and DTCS together";
    }

    void rowsThatCannotBeEncodedGiveNothing()
    {
        QFETCH(QString, cells);
        QFETCH(QString, problem);
        const regtable::RowEncoding encoding = regtable::dataSetOfCells(cellsOf(cells));
        QVERIFY(!encoding.set);
        QCOMPARE(encoding.problem, problem);
    }

    void liveRegisterFrames_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QStringList>("frames");
        // The three tone switches are sent as 00 even in USB, so that one left on from before is
        // cleared.
        QTest::newRow("20m USB") << "14195.000|USB|2|-|-|-|-|"
                                 << QStringList{"FE FE 70 00 00 00 50 19 14 00 FD",
                                                "FE FE 70 00 01 01 02 FD",
                                                "FE FE 70 00 0F 10 FD",
                                                "FE FE 70 00 16 42 00 FD",
                                                "FE FE 70 00 16 43 00 FD",
                                                "FE FE 70 00 16 4B 00 FD"};
        // The code follows its switch here: 16 4B 01 comes first, then 1B 02 with polarity and
        // code.
        QTest::newRow("2m DTCS") << "145500.000|FM|1|Off|Off|NR|754|DUP+"
                                 << QStringList{"FE FE 70 00 00 00 00 50 45 01 FD",
                                                "FE FE 70 00 01 05 01 FD",
                                                "FE FE 70 00 0F 12 FD",
                                                "FE FE 70 00 16 42 00 FD",
                                                "FE FE 70 00 16 43 00 FD",
                                                "FE FE 70 00 16 4B 01 FD",
                                                "FE FE 70 00 1B 02 01 07 54 FD"};
        // The tones travel too, each before its switch.
        QTest::newRow("repeater tone") << "145600.000|FM|1|Off|88.5|Off|-|DUP-"
                                       << QStringList{"FE FE 70 00 00 00 00 60 45 01 FD",
                                                      "FE FE 70 00 01 05 01 FD",
                                                      "FE FE 70 00 0F 11 FD",
                                                      "FE FE 70 00 1B 00 00 08 85 FD",
                                                      "FE FE 70 00 16 42 01 FD",
                                                      "FE FE 70 00 16 43 00 FD",
                                                      "FE FE 70 00 16 4B 00 FD"};
        // With an RX tone both switches go on, each after its own tone: 67.0 as 06 70 for TX, then
        // 100.0 as 10 00 for RX. In a register the same choice is the one digit 2.
        QTest::newRow("tone squelch") << "145600.000|FM|1|100.0|67.0|Off|-|"
                                      << QStringList{"FE FE 70 00 00 00 00 60 45 01 FD",
                                                     "FE FE 70 00 01 05 01 FD",
                                                     "FE FE 70 00 0F 10 FD",
                                                     "FE FE 70 00 1B 00 00 06 70 FD",
                                                     "FE FE 70 00 16 42 01 FD",
                                                     "FE FE 70 00 1B 01 00 10 00 FD",
                                                     "FE FE 70 00 16 43 01 FD",
                                                     "FE FE 70 00 16 4B 00 FD"};
    }

    void liveRegisterFrames()
    {
        QFETCH(QString, cells);
        QFETCH(QStringList, frames);
        const regtable::RowEncoding encoding = regtable::dataSetOfCells(cellsOf(cells));
        QVERIFY2(encoding.set, qPrintable(encoding.problem));
        const auto built = regtable::liveRegisterFrames(*encoding.set);
        QVERIFY(built);
        // The lists are compared in order and length, so a swapped, missing or extra frame fails.
        QCOMPARE(hexOf(*built), frames);
    }

    // A recall sets frequency and mode with 05 and 06, where the live register uses 00 and 01, and
    // sends no tone or duplex. The last three frames carry no value: they ask the radio for its
    // current state.
    void recallFrames()
    {
        const auto reg =
            registerOf("1A 01 05 02 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23");
        QVERIFY(reg);
        const auto frames = regtable::recallFrames(reg->set);
        QVERIFY(frames);
        QCOMPARE(hexOf(*frames),
                 (QStringList{"FE FE 70 00 05 00 40 07 14 00 FD", "FE FE 70 00 06 01 02 FD",
                              "FE FE 70 00 03 FD", "FE FE 70 00 11 FD", "FE FE 70 00 16 02 FD"}));
    }

    void readFrames()
    {
        QCOMPARE(hexOf(regtable::registerReadFrame({1, 1})),
                 QStringLiteral("FE FE 70 00 1A 01 01 01 FD"));
        // Band 10 travels as BCD 10, not as the binary 0A.
        QCOMPARE(hexOf(regtable::registerReadFrame({10, 2})),
                 QStringLiteral("FE FE 70 00 1A 01 10 02 FD"));
        QCOMPARE(hexOf(regtable::registerReadFrame({13, 3})),
                 QStringLiteral("FE FE 70 00 1A 01 13 03 FD"));
    }

    void liveBand_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<int>("band");
        QTest::newRow("unknown") << qint64(0) << -1;
        QTest::newRow("160m") << qint64(1800000) << 1;
        QTest::newRow("20m edge") << qint64(14350000) << 5;
        // One Hz past the amateur edge is still band 5, so a band's range is wider than the
        // amateur allocation.
        QTest::newRow("20m above the amateur band") << qint64(14350001) << 5;
        QTest::newRow("2m 147 MHz") << qint64(147000000) << 11;
        QTest::newRow("70cm") << qint64(433500000) << 12;
        QTest::newRow("general coverage") << qint64(15000000) << 13;
        QTest::newRow("broadcast FM") << qint64(88100000) << 13;
        QTest::newRow("above 450 MHz") << qint64(460000000) << 13;
        // Between the ranges the radio covers there is no band at all, not even 13. The -1 in this
        // table stands for the empty optional.
        QTest::newRow("not the radio's") << qint64(300000000) << -1;
    }

    void liveBand()
    {
        QFETCH(qint64, hz);
        QFETCH(int, band);
        QCOMPARE(regtable::liveBandOfHz(hz).value_or(-1), band);
    }

    void defaultFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        // The marker line is matched without regard to case, and each line after it fills one row.
        QTest::newRow("lower-case marker") << "vfo-register\n1810.000;CW;1;-;-;-;-;\n"
                                           << "" << 0 << "1810.000|CW|1|-|-|-|-|";
        // Windows line ends are accepted, and a ninth field is dropped.
        QTest::newRow("nine fields") << "VFO-Register\r\n1810.000;CW;1;-;-;-;-;;extra\r\n"
                                     << "" << 0 << "1810.000|CW|1|-|-|-|-|";
        // A short line is padded with empty cells to eight.
        QTest::newRow("three fields") << "VFO-Register\n1810.000;CW;1\n"
                                      << "" << 0 << "1810.000|CW|1|||||";
        // Rows without a line still exist, as eight empty cells.
        QTest::newRow("lines missing") << "VFO-Register\n1810.000;CW;1\n"
                                       << "" << 35 << "|||||||";
        QTest::newRow("Hello") << "Hello\n1810.000;CW;1\n"
                               << "Hello\n\nThis is not a VFO-Register file!" << -1 << "";
        QTest::newRow("bad line") << "VFO-Register\n1810.000;CW;1\nabc;USB;2\n"
                                  << "DefaultVFO.mem, line 3: QRG not valid" << -1 << "";
    }

    void defaultFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QFETCH(int, row);
        QFETCH(QString, cells);
        const regtable::DefaultFile file = regtable::parseDefaultFile(text);
        QCOMPARE(file.problem, problem);
        // Row -1 marks a file that must be refused, and then no rows may be left behind.
        if (row < 0) {
            QVERIFY(file.rows.isEmpty());
            return;
        }
        // 36 is twelve bands of three, so the file supplies nothing for band 13, rows 36 to 38.
        QCOMPARE(file.rows.size(), 36);
        QCOMPARE(file.rows.at(row).join(QLatin1Char('|')), cells);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QB_TEST_MAIN(RegisterRowTest)
#include "test_register_row.moc"
