// The "Real Time" page's VFO, split, duplex, memory, call-channel, scan-edge and scan controls,
// one press or choice each, against the simulated IC-7000: what the radio then works with (VFO
// or memory, its frequency, mode and duplex, split, the VFOs, the scan) and what the page shows
// of it. A choice the page does not take (a list's title, duplex outside FM) changes neither; a
// duplex the radio refuses is not shown as taken.

#include "support/RadioSetUps.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// The mode number is the index into the table, so mode 5 gives "FM". A number outside 0 to 8 gives
// "?", which makes a row fail with readable text instead of reading past the table.
QString modeName(int mode)
{
    static const char *const names[] = {"LSB", "USB", "AM",   "CW",    "RTTY",
                                        "FM",  "WFM", "CW-R", "RTTY-R"};
    return mode >= 0 && mode < 9 ? QString::fromLatin1(names[mode]) : QStringLiteral("?");
}

// Gives a channel the name the expected texts use. Bank 3, channel 12 becomes "C12"; a special
// channel has a fixed name without its bank, so channel 103 becomes "2B".
QString channelLabel(int bank, int channel)
{
    static const char *const special[] = {"1A", "1B", "2A", "2B", "3A", "3B", "C1", "C2"};
    // The table has eight names, so a special channel must lie within the eight numbers that begin
    // at kFirstSpecial.
    if (channel >= sim::kFirstSpecial)
        return QString::fromLatin1(special[channel - sim::kFirstSpecial]);
    // Banks count from 1: bank 1 is 'A' and bank 5 is 'E'.
    return QChar(u'A' + bank - 1) + QString::number(channel);
}

// The frequency stays in plain hertz, without the dots the page puts in, so a radio text and a
// page text cannot be mistaken for one another in a failure message.
QString dataText(const sim::ChannelData &data)
{
    QString text = QString::number(data.frequency) + u' ' + modeName(data.mode);
    // Duplex 1 is minus and any other value but 0 is plus; simplex adds no word.
    if (data.duplex != 0)
        text += data.duplex == 1 ? QStringLiteral(" DUP-") : QStringLiteral(" DUP+");
    return text;
}

// What the radio works with: "VFO A 14074000 USB", "memory B7 145600000 FM DUP-", "memory A2
// blank"; then "split" and "scan 22" when on; then both VFOs.
QString radioWorks(const sim::RadioState &radio)
{
    QStringList words;
    if (radio.memoryMode)
        words << QStringLiteral("memory") << channelLabel(radio.bank, radio.channel);
    else
        words << (radio.activeVfo == 0 ? QStringLiteral("VFO A") : QStringLiteral("VFO B"));
    // A null pointer here stands for a blank channel, so it has to be tested before the data is
    // read.
    const sim::ChannelData *working = radio.operating();
    words << (working ? dataText(*working) : QStringLiteral("blank"));
    if (radio.split)
        words << QStringLiteral("split");
    // The scan code is written in hexadecimal and padded to two digits: 0x22 reads "22" and 1
    // reads "01".
    if (radio.scan != 0)
        words << QStringLiteral("scan %1").arg(QString::number(radio.scan, 16).toUpper(), 2,
                                               QLatin1Char('0'));
    // Both VFOs are listed whichever one is in use, so a row also fails when a control alters a
    // VFO it should leave alone.
    words << QStringLiteral("| A ") + dataText(radio.vfo[0])
          << QStringLiteral("B ") + dataText(radio.vfo[1]);
    return words.join(u' ');
}

// What the page shows of it: "VFO A 14.074.000 USB", "MEMO B7 REPEATER 145.600.000 FM DUP -",
// "MEMO A2 BLANK"; then "SPL" while its lamp is lit.
QString pageShows(WindowFixture &f)
{
    const auto text = [&f](const char *name) { return f.control<QLabel>(name)->text(); };
    // Visibility is asked relative to the window, so a label counts as seen when nothing between
    // it and the window hides it, even if the window itself is not on screen.
    const auto seen = [&f](const char *name) {
        return f.control<QWidget>(name)->isVisibleTo(&f.window());
    };
    QStringList words{text("StaticVFO")};
    if (words.first() == QLatin1String("MEMO")) {
        words << text("StaticMemNr");
        // For a blank channel the text ends here, and what the frequency and mode labels still
        // hold is not compared.
        if (seen("StaticBlank")) {
            words << text("StaticBlank");
            return words.join(u' ');
        }
        // An empty name is left out, since joining it would put two spaces into the text.
        if (!text("StaticMemName").isEmpty())
            words << text("StaticMemName");
    }
    words << text("StaticQRG") << text("StaticModeReal");
    // The label's text alone is not enough: it is added just when the label is shown, so a hidden
    // "DUP" counts as no duplex.
    if (seen("StaticDUP"))
        words << text("StaticDUP");
    if (seen("StaticSPL"))
        words << text("StaticSPL");
    return words.join(u' ');
}

// The radio before each case: VFO A on 20 m, VFO B on 40 m, channels in banks A, C and E, a
// broadcast channel, scan edge 2B and both call channels.
void fillRadio(sim::RadioState &radio)
{
    // The rows rely on this giving 14074000 USB on VFO A and 7050000 LSB on VFO B.
    qb::test::tuneVfoAAndB(radio);
    // The page's start selects A1, so this FM channel is what pressing BevelMem brings up, and it
    // is where the duplex rows find FM.
    radio.memory(1, 1) = sim::simplexChannel(145600000, sim::FM, 1, "ONE");
    // A2 is in WFM, to tell it from FM in the duplex rows. A3 is not filled here, for the blank
    // channel row.
    radio.memory(1, 2) = sim::simplexChannel(88500000, sim::WFM, 1, "BROADCAST");
    radio.memory(1, 45) = sim::simplexChannel(3650000, sim::LSB, 1, "FORTYFIVE");
    radio.memory(1, 99) = sim::simplexChannel(28500000, sim::USB, 1, "NINETY9");
    radio.memory(3, 12) = sim::simplexChannel(433100000, sim::FM, 1, "CTWELVE");
    radio.memory(5, 7) = sim::simplexChannel(21074000, sim::USB, 1, "ESEVEN");
    // Special channels are stored under bank 1 with numbers following the ordinary ones: 103 is
    // edge 2B, 106 and 107 are C1 and C2.
    radio.memory(1, 103) = sim::simplexChannel(7100000, sim::CW, 1, "EDGE2B");
    radio.memory(1, 106) = sim::simplexChannel(145000000, sim::FM, 1, "CALL2M");
    radio.memory(1, 107) = sim::simplexChannel(433000000, sim::FM, 1, "CALL70");
}

// "press BevelVFOA", "choose PopMem 7" (the popup's row).
bool act(WindowFixture &f, const QString &action)
{
    // The words are split at single spaces. Anything but "press" is taken as a choice, which must
    // have a row number as its third word.
    const QStringList words = action.split(u' ');
    if (words.at(0) == QLatin1String("press")) {
        auto *button = f.control<QAbstractButton>(words.at(1));
        if (!button)
            return false;
        button->click();
    } else {
        auto *popup = f.control<QComboBox>(words.at(1));
        if (!popup)
            return false;
        // Qt signals a changed index only when the new one differs from the current one, so a
        // popup has to return to its title before the same row can be chosen again.
        popup->setCurrentIndex(words.at(2).toInt());
    }
    return f.drain();
}

// Names the one command the simulated radio is told to refuse while the action under test runs.
enum class Refusal { None, DuplexPlus };

} // namespace

// A fresh window and radio are built for every row, so the rows do not depend on each other or on
// their order.
class RealTimeOperationsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void eachControlReachesTheRadio_data();
    void eachControlReachesTheRadio();
};

// Qt Test calls this first and then runs the test once for each row added here.
void RealTimeOperationsEndToEndTest::eachControlReachesTheRadio_data()
{
    // The order of the columns must match the order in which the row helper streams its values,
    // and the names must match those fetched in the test.
    QTest::addColumn<QStringList>("before"); // actions that set the scene
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("radio"); // radioWorks after the action
    QTest::addColumn<QString>("page");  // pageShows after the action
    // A memory channel and what the radio holds there after the action ("A45 blank"); empty:
    // none looked at.
    QTest::addColumn<QString>("memory");

    // The ending for actions that leave both VFOs as filled. A row that changes a VFO writes its
    // own ending.
    const QString vfos = "| A 14074000 USB B 7050000 LSB";
    const auto row = [](const char *name, const QStringList &before, const char *action,
                        const QString &radio, const QString &page, Refusal refusal = Refusal::None,
                        const QString &memory = QString()) {
        QTest::newRow(name) << before << refusal << QString::fromLatin1(action) << radio << page
                            << memory;
    };
    // For rows that also check a stored channel, this saves naming the refusal that precedes the
    // memory argument.
    const auto stores = [&row](const char *name, const QStringList &before, const char *action,
                               const QString &radio, const QString &page, const QString &memory) {
        row(name, before, action, radio, page, Refusal::None, memory);
    };
    // The page's start puts the radio on VFO A, split off, memory A1.
    row("VFO B", {}, "press BevelVFOB", "VFO B 7050000 LSB " + vfos, "VFO B 7.050.000 LSB");
    row("VFO A from memory", {"press BevelMem"}, "press BevelVFOA", "VFO A 14074000 USB " + vfos,
        "VFO A 14.074.000 USB");
    // The radio stays on its first VFO and exchanges the contents: 14074000 moves to B and 7050000
    // to A. The page turns its own label to VFO B, so the two letters differ here.
    row("A/B", {}, "press BevelAB", "VFO A 7050000 LSB | A 7050000 LSB B 14074000 USB",
        "VFO B 7.050.000 LSB");
    // Starting from VFO B shows the direction of the copy: 7050000 goes from B to A, while a copy
    // from A would leave 14074000 in both.
    row("A=B", {"press BevelVFOB"}, "press BevelAGleichB",
        "VFO B 7050000 LSB | A 7050000 LSB B 7050000 LSB", "VFO B 7.050.000 LSB");
    row("MEM mode", {}, "press BevelMem", "memory A1 145600000 FM " + vfos,
        "MEMO A1 ONE 145.600.000 FM");
    row("VFO mode from memory", {"press BevelMem"}, "press BevelVFO", "VFO A 14074000 USB " + vfos,
        "VFO A 14.074.000 USB");
    // The SPL lamp tells a memory channel stored with split, not the radio's split.
    row("split on", {}, "press BevelSplitOn", "VFO A 14074000 USB split " + vfos,
        "VFO A 14.074.000 USB");
    row("split off", {"press BevelSplitOn"}, "press BevelSplitOff", "VFO A 14074000 USB " + vfos,
        "VFO A 14.074.000 USB");
    row("DUP + in FM", {"press BevelMem"}, "press BevelDupPlus",
        "memory A1 145600000 FM DUP+ " + vfos, "MEMO A1 ONE 145.600.000 FM DUP +");
    row("DUP - in FM", {"press BevelMem"}, "press BevelDupMinus",
        "memory A1 145600000 FM DUP- " + vfos, "MEMO A1 ONE 145.600.000 FM DUP -");
    // DUP + comes first so that there is a duplex to clear; without it the row would pass even if
    // the press did nothing.
    row("DUP Off in FM", {"press BevelMem", "press BevelDupPlus"}, "press BevelDupOff",
        "memory A1 145600000 FM " + vfos, "MEMO A1 ONE 145.600.000 FM");
    row("DUP + in WFM changes nothing", {"press BevelMem", "choose PopMem 2"}, "press BevelDupPlus",
        "memory A2 88500000 WFM " + vfos, "MEMO A2 BROADCAST 88.500.000 WFM");
    row("DUP + in USB changes nothing", {}, "press BevelDupPlus", "VFO A 14074000 USB " + vfos,
        "VFO A 14.074.000 USB");
    row("DUP + refused by the radio", {"press BevelMem"}, "press BevelDupPlus",
        "memory A1 145600000 FM " + vfos, "MEMO A1 ONE 145.600.000 FM", Refusal::DuplexPlus);
    // The earlier DUP - has to stay on both sides: the refusal must neither clear it on the page
    // nor put DUP + in its place.
    row("DUP + refused over DUP -", {"press BevelMem", "press BevelDupMinus"}, "press BevelDupPlus",
        "memory A1 145600000 FM DUP- " + vfos, "MEMO A1 ONE 145.600.000 FM DUP -",
        Refusal::DuplexPlus);
    // The popup's row number is the bank number, so row 3 is bank C. Channel 12 is kept across the
    // change of bank.
    row("bank C at 12", {"press BevelMem", "choose PopMem 12"}, "choose PopBankReal 3",
        "memory C12 433100000 FM " + vfos, "MEMO C12 CTWELVE 433.100.000 FM");
    row("bank title changes nothing", {"press BevelMem"}, "choose PopBankReal 0",
        "memory A1 145600000 FM " + vfos, "MEMO A1 ONE 145.600.000 FM");
    row("channel 7 of bank E", {"press BevelMem", "choose PopBankReal 5"}, "choose PopMem 7",
        "memory E7 21074000 USB " + vfos, "MEMO E7 ESEVEN 21.074.000 USB");
    row("channel 45", {"press BevelMem"}, "choose PopMem 45", "memory A45 3650000 LSB " + vfos,
        "MEMO A45 FORTYFIVE 3.650.000 LSB");
    // Stepping wraps within the bank: 99 goes to 1 of bank A, not to bank B.
    row("+1 at 99", {"press BevelMem", "choose PopMem 99"}, "press BevelPlus1",
        "memory A1 145600000 FM " + vfos, "MEMO A1 ONE 145.600.000 FM");
    row("-1 at 1", {"press BevelMem"}, "press BevelMinus1", "memory A99 28500000 USB " + vfos,
        "MEMO A99 NINETY9 28.500.000 USB");
    row("a blank channel", {"press BevelMem"}, "choose PopMem 3", "memory A3 blank " + vfos,
        "MEMO A3 BLANK");
    // The radio's channel is C1, while the page's number label reads "2m".
    row("Call 2m", {}, "press BevelCall1", "memory C1 145000000 FM " + vfos,
        "MEMO 2m CALL2M 145.000.000 FM");
    row("Call 70cm", {}, "press BevelCall2", "memory C2 433000000 FM " + vfos,
        "MEMO 70cm CALL70 433.000.000 FM");
    // Row 4 is the fourth edge after the title, counted 1A, 1B, 2A, 2B.
    row("scan edge 2B", {"press BevelMem"}, "choose PopScanCh 4", "memory 2B 7100000 CW " + vfos,
        "MEMO 2B EDGE2B 7.100.000 CW");
    row("scan edge title changes nothing", {}, "choose PopScanCh 0", "VFO A 14074000 USB " + vfos,
        "VFO A 14.074.000 USB");
    // Choosing a channel in VFO mode selects it without leaving the VFO. The press then copies A45
    // into VFO A, which goes from 14074000 to 3650000.
    row("M>VFO", {"choose PopMem 45"}, "press BevelMtoVFO",
        "VFO A 3650000 LSB | A 3650000 LSB B 7050000 LSB", "VFO A 3.650.000 LSB");
    // Neither the radio's working text nor the page changes on this press, so the stored channel
    // is the proof: A1 goes from 145600000 FM to 14074000 USB.
    stores("MW", {}, "press BevelMW", "VFO A 14074000 USB " + vfos, "VFO A 14.074.000 USB",
           "A1 14074000 USB");
    stores("MW at channel 45", {"choose PopMem 45"}, "press BevelMW", "VFO A 14074000 USB " + vfos,
           "VFO A 14.074.000 USB", "A45 14074000 USB");
    // The radio stays on A45 after clearing it, so the working channel and the stored one both
    // read blank.
    stores("MCL", {"press BevelMem", "choose PopMem 45"}, "press BevelMCL",
           "memory A45 blank " + vfos, "MEMO A45 BLANK", "A45 blank");
    row("Prog. M. Scan", {}, "press BevelPMScan", "VFO A 14074000 USB scan 01 " + vfos,
        "VFO A 14.074.000 USB");
    row("Prog. Scan", {}, "press BevelPScan", "VFO A 14074000 USB scan 02 " + vfos,
        "VFO A 14.074.000 USB");
    row("Mem. Scan", {"press BevelMem"}, "press BevelMScan",
        "memory A1 145600000 FM scan 22 " + vfos, "MEMO A1 ONE 145.600.000 FM");
    row("Mem S. Scan", {"press BevelMem"}, "press BevelMSScan",
        "memory A1 145600000 FM scan 23 " + vfos, "MEMO A1 ONE 145.600.000 FM");
    // A scan is started first, and the missing "scan 02" in the expected text shows that it
    // stopped.
    row("Scan Stop", {"press BevelPScan"}, "press BevelScanStop", "VFO A 14074000 USB " + vfos,
        "VFO A 14.074.000 USB");
}

void RealTimeOperationsEndToEndTest::eachControlReachesTheRadio()
{
    QFETCH(QStringList, before);
    QFETCH(Refusal, refusal);
    QFETCH(QString, action);
    QFETCH(QString, radio);
    QFETCH(QString, page);
    QFETCH(QString, memory);
    WindowFixture f(LinkMode::Serial);
    // The channels are put in before the start, so the page's first reads already find them.
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    // The labels follow the radio's replies, so the text is polled. It also fixes the known
    // starting point from which every row's steps count.
    QTRY_COMPARE(pageShows(f), QString("VFO A 14.074.000 USB"));
    for (const QString &step : before)
        QVERIFY2(act(f, step), qPrintable(step));

    // The refusal is installed after the scene is set, so it acts on the tested press alone. It
    // matches the whole body 0F 12, so other commands still pass.
    if (refusal == Refusal::DuplexPlus) {
        f.radio().faults()->refuse = [](const QByteArray &body) {
            return body == QByteArray("\x0F\x12", 2);
        };
    }
    // Messages from the start and the scene are dropped, so the check at the end speaks of the
    // action alone.
    f.notifier().clear();
    QVERIFY2(act(f, action), qPrintable(action));
    // The radio's state is compared at once because act has drained the link; the page's text
    // after it may still need a moment and is polled.
    QCOMPARE(radioWorks(*f.radio().state()), radio);
    QTRY_COMPARE(pageShows(f), page);
    if (!memory.isEmpty()) {
        // For "A45 blank" the label is "A45", which gives bank 1 and channel 45. This works for
        // bank letters, not for special names such as "2B".
        const QString label = memory.section(u' ', 0, 0);
        const int bank = label.at(0).unicode() - 'A' + 1;
        const std::optional<sim::MemoryChannel> &held =
            f.radio().state()->memory(bank, label.mid(1).toInt());
        // An empty optional is a blank channel. For a filled one the receive side is compared.
        QCOMPARE(label + u' ' + (held ? dataText(held->rx) : QStringLiteral("blank")), memory);
    }
    // Title-row popups rest on their titles again.
    for (const char *popup : {"PopBankReal", "PopMem", "PopScanCh"})
        QCOMPARE(f.control<QComboBox>(popup)->currentIndex(), 0);
    // The page reports nothing to the user for any row, the refused duplex included.
    QCOMPARE(f.notifier().messages(), QStringList());
}

// The class with Q_OBJECT is defined in this source file, so the .moc has to be included after it;
// without that its meta-object code would be missing.
QB_TEST_MAIN(RealTimeOperationsEndToEndTest)
#include "test_realtime_operations_end_to_end.moc"
