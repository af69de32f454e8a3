// The "CW/RTTY" page end to end: the main window against the simulated IC-7000, in serial and in
// router mode. "Read from TRX" shows what the radio holds; after "Write to TRX" the radio holds
// exactly what the page shows, the echoes of the write move nothing, and reading it back gives
// the page it came from.

#include "pages/cwrtty/CwRttyPage.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <map>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// Runs the whole main window against the simulated radio, once for each link mode. The first test
// puts values into the radio's state, clicks read and compares the page; the second sets up the
// page, clicks write and compares the radio's state. Both compare the page as one list of 24 texts
// in a fixed order: four memories, the contest number, then the popups as ordered here. The window
// must be started before a control is looked up, and the link opened and drained before the
// received log is cleared, so that only the click's frames are counted.
const char *const kPopups[] = {
    "PopInc",   "PopCWAbv",   "PopRepeat", "PopKeyerType", "PopRatio", "PopUpDown", "PopPolartity",
    "PopRise",  "PopBKDelay", "PopPitch",  "PopBK",        "PopSide",  "PopSync",   "PopMark",
    "PopShift", "PopRTTYKey", "PopUSOS",   "PopNewLine",   "PopTwin",
};

// Compares texts and not row numbers, so a popup on an empty row and one without a row give the
// same entry, such as "PopInc=".
QStringList pageAsShown(WindowFixture &f)
{
    QStringList shown;
    for (int m = 1; m <= 4; ++m)
        shown << f.control<QLineEdit>("EditCW", m)->text();
    shown << f.control<QLineEdit>("EditQSO")->text();
    for (const char *popup : kPopups)
        shown << QStringLiteral("%1=%2")
                     .arg(QLatin1String(popup))
                     .arg(f.control<QComboBox>(popup)->currentText());
    return shown;
}

// Without an index this finds a control that stands alone; the "Setup" popups share one name and
// need theirs, such as 13 for the side.
QString shown(WindowFixture &f, const char *popup, int index = qb::kNoIndex)
{
    return f.control<QComboBox>(popup, index)->currentText();
}

// Qt reports a change only when the row differs from the current one, so a call with the row
// already shown runs no change handler.
void setRow(WindowFixture &f, const char *popup, int row)
{
    f.control<QComboBox>(popup)->setCurrentIndex(row);
}

// The radio's set-mode items of the page with their data, as the radio keeps them.
std::map<int, sim::Bytes> pageItems(const sim::RadioState &radio)
{
    std::map<int, sim::Bytes> items;
    // Nineteen decimal item numbers; with the four memories and the break-in function they make
    // the 24 values of the page. On the wire a number goes as two BCD bytes, so 119 is 01 19.
    for (int item :
         {9, 10, 11, 12, 14, 78, 79, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 119})
        items[item] = radio.setMode.at(item);
    return items;
}

} // namespace

class CwRttyEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void readShowsWhatTheRadioHolds_data() { modes(); }
    void readShowsWhatTheRadioHolds();
    void writeLeavesTheRadioHoldingThePage_data() { modes(); }
    void writeLeavesTheRadioHoldingThePage();

private:
    // Both tests take their rows from here, so a link mode added to the helper reaches each of
    // them.
    static void modes() { qb::test::addLinkModeRows(); }
};

// The radio gets its values before the window starts, and nothing sets them on the page, so the
// page can show them only by way of the answers.
void CwRttyEndToEndTest::readShowsWhatTheRadioHolds()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    radio->keyer = {"CQ CONTEST DE DL1ABC", "5NN *", "TU", "QRZ? ^AR"};
    // Break-in is a function (command 16 47) and not a set-mode item; 1 is shown as Semi.
    radio->functions[0x47] = 1;
    // The two bytes are one BCD number, here 100, which is the popup's row: 300 Hz + 100 * 5 Hz =
    // 800 Hz.
    radio->setMode[14] = {0x01, 0x00}; // 800 Hz
    radio->setMode[78] = {0x01};
    radio->setMode[79] = {0x01};
    radio->setMode[97] = {0x02};
    radio->setMode[98] = {0x03}; // M3
    radio->setMode[99] = {0x12, 0x34};
    // Tenths in BCD: 0100 is 100 tenths, shown as "10" because a whole number drops its ".0".
    radio->setMode[119] = {0x01, 0x00}; // 10.0
    radio->setMode[100] = {0x10};       // 10 s
    // The ratio goes as its two digits, so 33 is 1:3.3, which is row 33 - 28 = 5.
    radio->setMode[101] = {0x33};       // 1:3.3
    radio->setMode[102] = {0x02};
    radio->setMode[103] = {0x01};
    radio->setMode[104] = {0x01};
    radio->setMode[105] = {0x01};
    radio->setMode[106] = {0x00};
    radio->setMode[107] = {0x01};
    radio->setMode[9] = {0x00};
    radio->setMode[10] = {0x01};
    radio->setMode[11] = {0x02};
    radio->setMode[12] = {0x01};
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.window().subsystem<qb::CwRttyPage>());
    QVERIFY(f.openLink());
    QVERIFY(f.drain());

    // Opening the link may have sent frames of its own; left in the log they would break the exact
    // comparison of the reads below.
    f.radio().clearReceived();
    f.control<QPushButton>("PushRead4")->click();
    QVERIFY(f.drain());

    QCOMPARE(pageAsShown(f), (QStringList{
                                 "CQ CONTEST DE DL1ABC",
                                 "5NN *",
                                 "TU",
                                 "QRZ? ^AR",
                                 "1234",
                                 "PopInc=M3",
                                 "PopCWAbv=190->ANT",
                                 "PopRepeat=10",
                                 "PopKeyerType=Bug-Key",
                                 "PopRatio=1:3.3",
                                 "PopUpDown=On",
                                 "PopPolartity=Reverse",
                                 "PopRise=6 ms",
                                 "PopBKDelay=10",
                                 "PopPitch=800Hz",
                                 "PopBK=Semi",
                                 "PopSide=USB",
                                 "PopSync=On",
                                 "PopMark=1615 Hz",
                                 "PopShift=425 Hz",
                                 "PopRTTYKey=Reverse",
                                 "PopUSOS=Off",
                                 "PopNewLine=CR and LF",
                                 "PopTwin=Off",
                             }));
    // The "Setup" page's partners of side and sync followed.
    QCOMPARE(shown(f, "PopSetup2", 13), QStringLiteral("USB"));
    QCOMPARE(shown(f, "PopSetup2", 12), QStringLiteral("On"));
    // Only the 24 reads went out: reading wrote nothing into the radio.
    QStringList reads = f.radio().receivedHex();
    // Each frame is the preamble FE FE, the radio's address 70, the sender's 00, the body and the
    // end byte FD. The body stops after the item number, and it is the absence of data that makes
    // it a read.
    QCOMPARE(reads, (QStringList{
                        "FE FE 70 00 1A 02 01 FD",    "FE FE 70 00 1A 02 02 FD",
                        "FE FE 70 00 1A 02 03 FD",    "FE FE 70 00 1A 02 04 FD",
                        "FE FE 70 00 1A 05 00 14 FD", "FE FE 70 00 16 47 FD",
                        "FE FE 70 00 1A 05 00 78 FD", "FE FE 70 00 1A 05 00 79 FD",
                        "FE FE 70 00 1A 05 00 97 FD", "FE FE 70 00 1A 05 00 98 FD",
                        "FE FE 70 00 1A 05 00 99 FD", "FE FE 70 00 1A 05 01 19 FD",
                        "FE FE 70 00 1A 05 01 00 FD", "FE FE 70 00 1A 05 01 01 FD",
                        "FE FE 70 00 1A 05 01 02 FD", "FE FE 70 00 1A 05 01 03 FD",
                        "FE FE 70 00 1A 05 01 04 FD", "FE FE 70 00 1A 05 01 05 FD",
                        "FE FE 70 00 1A 05 01 06 FD", "FE FE 70 00 1A 05 01 07 FD",
                        "FE FE 70 00 1A 05 00 09 FD", "FE FE 70 00 1A 05 00 10 FD",
                        "FE FE 70 00 1A 05 00 11 FD", "FE FE 70 00 1A 05 00 12 FD",
                    }));
    QVERIFY(f.notifier().messages().isEmpty());
}

// Starts from the reset values and changes some of them, so the radio is checked for both changed
// and unchanged controls. The page is set before the link is opened, which means no frame can have
// carried a value across before the click.
void CwRttyEndToEndTest::writeLeavesTheRadioHoldingThePage()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));

    f.control<QPushButton>("PushDefault4")->click();
    f.control<QLineEdit>("EditCW", 2)->setText(QStringLiteral("TU 73"));
    f.control<QLineEdit>("EditCW", 3)->setText(QString());
    f.control<QLineEdit>("EditQSO")->setText(QStringLiteral("815"));
    setRow(f, "PopInc", 3);     // M4
    setRow(f, "PopPitch", 120); // 900Hz
    setRow(f, "PopBKDelay", 0); // 2
    setRow(f, "PopRepeat", 59); // 60
    setRow(f, "PopRatio", 17);  // 1:4.5
    setRow(f, "PopBK", 2);      // Full
    setRow(f, "PopSide", 1);    // USB
    setRow(f, "PopSync", 1);    // On
    setRow(f, "PopCWAbv", 4);   // 90 -> NT
    setRow(f, "PopNewLine", 1); // CR and LF
    setRow(f, "PopShift", 1);   // 200 Hz
    // Taken before the link is opened, so a page moved by the opening, the write or its echoes
    // would differ from it below.
    const QStringList page = pageAsShown(f);
    QVERIFY(f.openLink());
    QVERIFY(f.drain());

    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite4")->click();
    QVERIFY(f.drain());
    // One frame for each of 4 memories, 1 function and 19 items; the frames the link sends by
    // itself are handed over apart from these.
    qb::test::verifySentExactly(f.radio().receivedHex(), 24, f.linkOwnFrames());
    QVERIFY(f.notifier().messages().isEmpty());

    // The radio holds what the page shows.
    const sim::RadioState radio = *f.radio().state();
    QCOMPARE(radio.keyer[0], std::string("CQ TEST CQ TEST DE ICOM ICOM"));
    QCOMPARE(radio.keyer[1], std::string("TU 73"));
    // The empty field arrives as one blank, because a memory frame without data would be a read
    // and leave the old text in the radio.
    QCOMPARE(radio.keyer[2], std::string(" "));
    QCOMPARE(radio.keyer[3], std::string("QRZ?"));
    QCOMPARE(radio.functions.at(0x47), 2);
    // Most choices hold their row number, but some are shifted: M4 is row 3 and goes as 04, ratio
    // row 17 is 28 + 17 = 45, delay row 0 is 20 tenths, repeat row 59 is 60 seconds. Number 815
    // fills two BCD bytes as 08 15.
    const std::map<int, sim::Bytes> expected{
        {9, {0x01}},   {10, {0x02}},  {11, {0x01}},  {12, {0x00}},        {14, {0x01, 0x20}},
        {78, {0x01}},  {79, {0x01}},  {97, {0x04}},  {98, {0x04}},        {99, {0x08, 0x15}},
        {100, {0x60}}, {101, {0x45}}, {102, {0x01}}, {103, {0x00}},       {104, {0x02}},
        {105, {0x00}}, {106, {0x01}}, {107, {0x01}}, {119, {0x00, 0x20}},
    };
    QVERIFY(pageItems(radio) == expected);

    // The echoes of the write came back through the decoder and moved nothing.
    QCOMPARE(pageAsShown(f), page);

    // Read back into a page that shows something else: the page it was written from.
    f.control<QPushButton>("PushDefault4")->click();
    // Without a difference here the last comparison would pass even if the read did nothing.
    QVERIFY(pageAsShown(f) != page);
    f.control<QPushButton>("PushRead4")->click();
    QVERIFY(f.drain());
    // Memory 3 comes back as one blank and is shown as empty text, and 08 15 is shown as 815, so
    // both match the snapshot again.
    QCOMPARE(pageAsShown(f), page);
    QVERIFY(f.notifier().messages().isEmpty());
}

QB_TEST_MAIN(CwRttyEndToEndTest)
#include "test_cwrtty_end_to_end.moc"
