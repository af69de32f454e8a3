// The Real Time page's VFO, split, duplex, memory, call-channel, scan-edge and scan controls on
// the whole window's layout, with a recording link: what each one shows, the frames of the
// cases the radio cannot tell apart, and that nothing goes out or changes without a link. What
// each one does to the radio is test_realtime_operations_end_to_end's.

#include "RealTimeOpsFixture.h"
#include "support/TestMain.h"

#include <QtTest>

using qb::test::RealTimeOpsFixture;

namespace {

// "press BevelVFOA", "choose PopMem 7", "choose PopBankMem 2 1" (row 2 of element 1).
void act(RealTimeOpsFixture &f, const QString &action)
{
    // The words must be parted by single spaces, since a double one would yield an empty word and
    // shift the rest. Any first word other than "press" is taken as a choice.
    const QStringList words = action.split(u' ');
    if (words.at(0) == QLatin1String("press")) {
        // A third word is the element's index in a control array; without it the control is
        // addressed with qb::kNoIndex.
        f.press(words.at(1), words.size() > 2 ? words.at(2).toInt() : qb::kNoIndex);
    } else {
        // A choice needs its row: at(2) has no fallback, so an action of two words fails here.
        // "choose PopBankMem 2 1" gives row 2, element 1.
        f.choose(words.at(1), words.at(2).toInt(),
                 words.size() > 3 ? words.at(3).toInt() : qb::kNoIndex);
    }
}

} // namespace

// The tests build fixtures of their own, put the page into a starting state through its labels and
// f.state, work the controls by name, then read back the labels, f.state and the frames in
// f.host.sent. Nothing carries over from one test to the next. Memory mode is set up simply by
// writing MEMO into StaticVFO, because the page's behaviour follows that label.
class RealTimeOperationsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with its table by name: the _data slot fills the rows and the slot
    // without the suffix runs once for each of them. Rename both together.
    void noLinkNoChange_data();
    void noLinkNoChange();

    void vfoButtonsMarkThePage();
    void abSwapsOutsideMemoryModeOnly();
    void splitOffAndDuplexPutTheSplitIndicatorsOut();
    void duplexPlusAndMinusOnlyInFm();
    void bankAndChannelSelection();
    void stepButtonsWrapAround_data();
    void stepButtonsWrapAround();
    void bankChannelListSelectsItsChannel();
    void bankChannelListRefusesItemsThatNameNoChannel();
    void callChannelsAndScanEdges();
    void emptyScanEdgeRowDoesNothing();
    void scanSelect();
    void refusedScanSelectRestoresTheButton_data();
    void refusedScanSelectRestoresTheButton();
    void memoryReplyOnThePage();
    void emptyMemoryReplyEmptiesTheTexts();
};

// The action is both the row's name and its data, so a failure names the control. BevelDupPlus
// cannot join this list: it puts RoundSPL out even without a link, which noLinkNoChange forbids.
// BevelScanSelect without a link has its own row in refusedScanSelectRestoresTheButton_data.
void RealTimeOperationsTest::noLinkNoChange_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"press BevelVFOA",     "press BevelVFOB",     "press BevelAB",
                               "press BevelAGleichB", "press BevelVFO",      "press BevelMem",
                               "press BevelSplitOn",  "press BevelSplitOff", "choose PopBankReal 3",
                               "choose PopMem 7",     "press BevelPlus1",    "press BevelMinus1",
                               "press BevelMW",       "press BevelMtoVFO",   "press BevelMCL",
                               "press BevelCall1",    "press BevelCall2",    "choose PopScanCh 3",
                               "press BevelPMScan",   "press BevelScanStop"})
        QTest::newRow(action) << QString::fromLatin1(action);
}

// The starting values are chosen so that an action that went through would show. "choose PopMem 7"
// would turn LastMem 12 into 7 and B12 into B7. BevelVFOB would leave the VFO at B, but would
// empty the memory name and the split frequency.
void RealTimeOperationsTest::noLinkNoChange()
{
    QFETCH(QString, action);
    RealTimeOpsFixture f;
    f.host.linkUsable = false;
    f.state.VFO = QStringLiteral("B");
    f.state.LastBank = 2;
    f.state.LastMem = 12;
    f.setText("StaticVFO", "VFO B");
    f.setText("StaticMemNr", "B12");
    f.setText("StaticMemName", "NAME");
    f.setText("StaticSplitQRG", "145.500.000");
    f.show("RoundSPL", true);
    act(f, action);
    QVERIFY(f.host.sent.isEmpty());
    QCOMPARE(f.state.VFO, QStringLiteral("B"));
    QCOMPARE(f.state.LastBank, 2);
    QCOMPARE(f.state.LastMem, 12);
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO B"));
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("B12"));
    QCOMPARE(f.text("StaticMemName"), QStringLiteral("NAME"));
    QCOMPARE(f.text("StaticSplitQRG"), QStringLiteral("145.500.000"));
    QVERIFY(f.shown("RoundSPL"));
    // A refused choice still has to bring the popup back to row 0, its title; otherwise it would
    // show a bank or channel that was never selected.
    for (const char *popup : {"PopBankReal", "PopMem", "PopScanCh"})
        QCOMPARE(f.get<QComboBox>(popup)->currentIndex(), 0);
}

void RealTimeOperationsTest::vfoButtonsMarkThePage()
{
    RealTimeOpsFixture f;
    f.setText("StaticMemName", "IARU 20m");
    f.setText("StaticSplitQRG", "21.295.000");
    f.setText("StaticSplitModeReal", "RTTY-R");
    f.setText("StaticDUP", "DUP+");
    f.press("BevelMem");
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("MEMO"));
    QVERIFY(f.get<QWidget>("BevelScanSelect")->isEnabled());
    // Lit only now, after the first BevelMem, because that button puts both out and the check
    // after BevelVFOB would then have nothing to find.
    f.show("RoundSPL", true);
    f.show("StaticSPL", true);

    f.press("BevelVFOB");
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO B"));
    QCOMPARE(f.state.VFO, QStringLiteral("B"));
    QVERIFY(!f.get<QWidget>("BevelScanSelect")->isEnabled());
    for (const char *cleared : {"StaticMemName", "StaticSplitQRG", "StaticSplitModeReal"})
        QCOMPARE(f.text(cleared), QString());
    QCOMPARE(f.text("StaticDUP"), QStringLiteral("DUP+")); // left alone
    QVERIFY(f.shown("RoundSPL"));                          // only MEM Mode puts it out

    f.press("BevelMem");
    QVERIFY(!f.shown("RoundSPL") && !f.shown("StaticSPL"));
    // BevelVFO returns to the VFO in use before memory mode. BevelMem left f.state.VFO at B, so B
    // comes back and not A.
    f.press("BevelVFO");
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO B"));
    f.press("BevelVFOA");
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO A"));
    QCOMPARE(f.state.VFO, QStringLiteral("A"));
}

void RealTimeOperationsTest::abSwapsOutsideMemoryModeOnly()
{
    RealTimeOpsFixture f;
    // Loaded without a link, the VFO is not known yet: it counts as B.
    f.state.VFO.clear();
    // Leaves memory mode aside and shows which VFO an empty state stands for; the first swap below
    // therefore goes from B to A.
    f.press("BevelVFO");
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO B"));
    f.press("BevelAB");
    QCOMPARE(f.state.VFO, QStringLiteral("A"));
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO A"));
    f.press("BevelAB");
    QCOMPARE(f.state.VFO, QStringLiteral("B"));
    // The label alone makes it memory mode: the next BevelAB must leave both the state and the
    // label as they are.
    f.setText("StaticVFO", "MEMO");
    f.press("BevelAB");
    QCOMPARE(f.state.VFO, QStringLiteral("B"));
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("MEMO"));
}

void RealTimeOperationsTest::splitOffAndDuplexPutTheSplitIndicatorsOut()
{
    for (const char *button : {"BevelSplitOff", "BevelDupOff"}) {
        // A fresh page for each button, so that the second one cannot pass on what the first one
        // did.
        RealTimeOpsFixture f;
        f.show("RoundSPL", true);
        f.show("StaticSPL", true);
        f.setText("StaticSplitQRG", "145.500.000");
        f.setText("StaticSplitModeReal", "FM");
        f.press(button);
        QVERIFY(!f.shown("RoundSPL") && !f.shown("StaticSPL"));
        QCOMPARE(f.text("StaticSplitQRG"), QString());
        QCOMPARE(f.text("StaticSplitModeReal"), QString());
    }
    // Split On sets none of them.
    RealTimeOpsFixture f;
    f.setText("StaticSplitQRG", "145.500.000");
    f.press("BevelSplitOn");
    QCOMPARE(f.text("StaticSplitQRG"), QStringLiteral("145.500.000"));
    QVERIFY(!f.shown("RoundSPL"));
}

void RealTimeOperationsTest::duplexPlusAndMinusOnlyInFm()
{
    RealTimeOpsFixture f;
    // Lower case on purpose: the mode is recognised as FM whatever its case.
    f.setText("StaticModeReal", "fm");
    f.press("BevelDupPlus");
    // The buttons write the sign after a space, "DUP +", while GetMemoryReal writes "DUP+". The
    // two spellings are compared exactly, so they are not interchangeable in these tests.
    QCOMPARE(f.text("StaticDUP"), QStringLiteral("DUP +"));
    f.press("BevelDupMinus");
    QCOMPARE(f.text("StaticDUP"), QStringLiteral("DUP -"));
    f.press("BevelDupOff");
    QCOMPARE(f.text("StaticDUP"), QString());

    // Without a link the split indicators still go out, the duplex text stays.
    f.host.linkUsable = false;
    f.setText("StaticDUP", "DUP -");
    f.show("RoundSPL", true);
    f.press("BevelDupPlus");
    QVERIFY(!f.shown("RoundSPL"));
    QCOMPARE(f.text("StaticDUP"), QStringLiteral("DUP -"));
    // The count runs over the whole test, as sent is not cleared: three presses with a link make 3
    // x 2 = 6, and the fourth, without one, adds nothing.
    QCOMPARE(f.host.sent.size(), 6); // each button's command and its read of the duplex
}

void RealTimeOperationsTest::bankAndChannelSelection()
{
    RealTimeOpsFixture f;
    // Row 0 is the title and rows 1 to 99 are the channels, so the row number is the channel
    // number.
    QCOMPARE(f.get<QComboBox>("PopMem")->count(), 100);
    QCOMPARE(f.get<QComboBox>("PopMem")->itemText(0), QStringLiteral("Mem"));
    QCOMPARE(f.get<QComboBox>("PopMem")->itemText(99), QStringLiteral("99"));

    f.state.LastMem = 12;
    f.choose("PopBankReal", 3);
    QCOMPARE(f.state.LastBank, 3);
    // The label is the bank as a letter followed by the channel: bank 3 is C, and the channel
    // stays at 12 when only the bank changes.
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("C12"));
    f.choose("PopMem", 7);
    QCOMPARE(f.state.LastMem, 7);
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("C7"));

    // A scan edge or call channel keeps its label when the bank changes.
    f.setText("StaticMemNr", "2m");
    // 106 is the call channel labelled 2m. Numbers above 99 are scan edges and call channels,
    // which carry no bank letter.
    f.state.LastMem = 106;
    f.choose("PopBankReal", 2);
    QCOMPARE(f.state.LastBank, 2);
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("2m"));
    // Neither popup changes the mode or sends the memory-mode command.
    QVERIFY(!f.queued().contains(QStringLiteral("08")));
}

// Channels 1 to 99 are the regular ones, 100 to 105 the scan edges 1A to 3B, 106 and 107 the call
// channels. The steps stay among the regular ones: from anything above 99, +1 goes to 1 and -1
// goes to 99.
void RealTimeOperationsTest::stepButtonsWrapAround_data()
{
    QTest::addColumn<int>("lastMem");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("channel");
    QTest::newRow("+1 at 5") << 5 << "BevelPlus1" << 6;
    QTest::newRow("+1 at 99") << 99 << "BevelPlus1" << 1;
    QTest::newRow("+1 at 1A") << 100 << "BevelPlus1" << 1;
    QTest::newRow("+1 at C2") << 107 << "BevelPlus1" << 1;
    QTest::newRow("-1 at 5") << 5 << "BevelMinus1" << 4;
    QTest::newRow("-1 at 1") << 1 << "BevelMinus1" << 99;
    QTest::newRow("-1 at 1A") << 100 << "BevelMinus1" << 99;
    // Plain subtraction would give 100 here, which is a scan edge again; the step has to go to 99
    // instead.
    QTest::newRow("-1 at 1B") << 101 << "BevelMinus1" << 99;
    QTest::newRow("-1 at 3B") << 105 << "BevelMinus1" << 99;
    QTest::newRow("-1 at C1") << 106 << "BevelMinus1" << 99;
    QTest::newRow("-1 at C2") << 107 << "BevelMinus1" << 99;
}

void RealTimeOperationsTest::stepButtonsWrapAround()
{
    QFETCH(int, lastMem);
    QFETCH(QString, button);
    QFETCH(int, channel);
    RealTimeOpsFixture f;
    f.state.LastBank = 4;
    f.state.LastMem = lastMem;
    f.press(button);
    QCOMPARE(f.state.LastMem, channel);
    QCOMPARE(f.state.LastBank, 4);
    // Bank 4 gives the letter D, and the label's channel is not padded: D6, not D06.
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("D%1").arg(channel));
    // In the frame the channel always takes two decimal digits, so 6 goes out as "08 00 06". Only
    // the first frame is compared; the reads that follow it are not fixed by this test.
    QCOMPARE(f.queued().first(), QStringLiteral("08 00 %1").arg(channel, 2, 10, QLatin1Char('0')));
}

void RealTimeOperationsTest::bankChannelListSelectsItsChannel()
{
    RealTimeOpsFixture f;
    auto *list = f.get<QComboBox>("PopBankMem", 5);
    // These follow the title already in row 0, so "5 HOME" is row 1 and "99 " row 2. The second
    // has a number and no name, which must be enough to select it.
    list->addItems({"5 HOME", "99 "});
    f.show("RoundSPL", true);
    f.choose("PopBankMem", 2, 5);
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("MEMO"));
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("E99"));
    QCOMPARE(f.state.LastBank, 5);
    QCOMPARE(f.state.LastMem, 99);
    QVERIFY(f.get<QWidget>("BevelScanSelect")->isEnabled());
    QVERIFY(!f.shown("RoundSPL"));
    // The order matters: memory mode, then the bank, then the channel within it, and only then the
    // reads that refresh the page. The memory read carries bank 05 and channel 00 99, so it must
    // name the same channel as the selection before it.
    QCOMPARE(f.queued().join(u'|'),
             QStringLiteral("08|08 A0 05|08 00 99|03|04|1A 00 05 00 99|11|16 02"));
    QCOMPARE(list->currentIndex(), 0);

    // Emptied so that the next comparison sees only the frames of the next choice.
    f.host.sent.clear();
    f.choose("PopBankMem", 1, 5);
    QCOMPARE(f.queued().join(u'|'),
             QStringLiteral("08|08 A0 05|08 00 05|03|04|1A 00 05 00 05|11|16 02"));
    f.host.sent.clear();
    // Row 0 is the list's title and names no channel, so choosing it sends nothing.
    f.choose("PopBankMem", 0, 5);
    QVERIFY(f.host.sent.isEmpty());
}

void RealTimeOperationsTest::bankChannelListRefusesItemsThatNameNoChannel()
{
    // The lists are also restored from the preferences file: an item that names no regular
    // channel selects nothing and changes nothing.
    RealTimeOpsFixture f;
    auto *list = f.get<QComboBox>("PopBankMem", 1);
    // One item for each way to fail: above 99, below 1, no number, a negative number, and digits
    // run together with letters. "12abc" must not pass as channel 12.
    list->addItems({"150 FAR", "0 ZERO", "HOME", "-3 NEG", "12abc"});
    // Starts at 1 to pass over the title in row 0.
    for (int row = 1; row < list->count(); ++row) {
        f.choose("PopBankMem", row, 1);
        QVERIFY2(f.host.sent.isEmpty(), qPrintable(list->itemText(row)));
        QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO A"));
        QCOMPARE(f.state.LastMem, 1);
        QCOMPARE(list->currentIndex(), 0);
    }
    // Checked after the loop, so it covers every row: a refused item must not even try to open the
    // port.
    QCOMPARE(f.host.openPortCalls, 0);
}

void RealTimeOperationsTest::callChannelsAndScanEdges()
{
    RealTimeOpsFixture f;
    f.state.LastBank = 3;
    // Both are lit, and scan select enabled below, so that BevelCall1 has something to put out; on
    // a fresh page the checks could pass without it doing anything.
    f.show("StaticBlank", true);
    f.show("RoundSPL", true);
    f.get<QWidget>("BevelScanSelect")->setEnabled(true);
    f.press("BevelCall1");
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("MEMO"));
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("2m"));
    QCOMPARE(f.state.LastMem, 106);
    // A call channel belongs to no bank, so the last bank is kept for the return to a regular
    // channel.
    QCOMPARE(f.state.LastBank, 3);
    QVERIFY(!f.get<QWidget>("BevelScanSelect")->isEnabled());
    QVERIFY(!f.shown("StaticBlank") && !f.shown("RoundSPL"));
    f.press("BevelCall2");
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("70cm"));
    QCOMPARE(f.state.LastMem, 107);

    // Puts the page back out of memory mode, to show that choosing a scan edge, unlike pressing a
    // call button, does not switch it to MEMO.
    f.setText("StaticVFO", "VFO A");
    // Row 1 is edge 1A, channel 100, so row 4 is 99 + 4 = 103, edge 2B.
    f.choose("PopScanCh", 4);
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("2B"));
    QCOMPARE(f.state.LastMem, 103);
    QCOMPARE(f.text("StaticVFO"), QStringLiteral("VFO A"));
}

void RealTimeOperationsTest::emptyScanEdgeRowDoesNothing()
{
    RealTimeOpsFixture f;
    auto *edges = f.get<QComboBox>("PopScanCh");
    // Rows 1 to 6 are the edges 1A to 3B and row 7 is blank. Counted on like the others it would
    // be 99 + 7 = 106, a call channel, so it has to be refused by its empty text.
    QCOMPARE(edges->itemText(7), QString());
    f.setText("StaticMemNr", "A1");
    f.choose("PopScanCh", 7);
    QVERIFY(f.host.sent.isEmpty());
    QCOMPARE(f.text("StaticMemNr"), QStringLiteral("A1"));
    QCOMPARE(f.state.LastMem, 1);
    QCOMPARE(edges->currentIndex(), 0);
}

void RealTimeOperationsTest::scanSelect()
{
    RealTimeOpsFixture f;
    f.setText("StaticVFO", "MEMO");
    f.setText("StaticMemNr", "B12");
    auto *button = f.get<qb::BevelButton>("BevelScanSelect");
    // Enabled by hand, since writing MEMO into the label does not do what pressing BevelMem does.
    button->setEnabled(true);
    f.press("BevelScanSelect");
    QVERIFY(button->value());
    QVERIFY(f.shown("StaticScanSelect"));
    f.press("BevelScanSelect");
    QVERIFY(!button->value());
    QVERIFY(!f.shown("StaticScanSelect"));
    // Switching on sends 0E B1 and switching off 0E B0, one frame for each press and no read after
    // it.
    QCOMPARE(f.queued().join(u'|'), QStringLiteral("0E B1|0E B0"));
}

// Scan select is accepted in memory mode, on a regular channel that is not blank, with a link.
// Each row breaks just one of these, so a failing row points at the condition that was missed.
void RealTimeOperationsTest::refusedScanSelectRestoresTheButton_data()
{
    QTest::addColumn<QString>("vfo");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("link");
    QTest::newRow("call channel") << "MEMO"
                                  << "2m" << false << true;
    QTest::newRow("70cm") << "MEMO"
                          << "70cm" << false << true;
    QTest::newRow("scan edge") << "MEMO"
                               << "1A" << false << true;
    QTest::newRow("blank channel") << "MEMO"
                                   << "A1" << true << true;
    QTest::newRow("VFO mode") << "VFO A"
                              << "A1" << false << true;
    QTest::newRow("no link") << "MEMO"
                             << "A1" << false << false;
}

void RealTimeOperationsTest::refusedScanSelectRestoresTheButton()
{
    QFETCH(QString, vfo);
    QFETCH(QString, label);
    QFETCH(bool, blank);
    QFETCH(bool, link);
    // Both starting values are needed: code that simply switched the button off after a refusal
    // would pass with false and fail with true.
    for (const bool before : {false, true}) {
        RealTimeOpsFixture f;
        f.setText("StaticVFO", vfo);
        f.setText("StaticMemNr", label);
        f.show("StaticBlank", blank);
        f.show("StaticScanSelect", before);
        f.host.linkUsable = link;
        auto *button = f.get<qb::BevelButton>("BevelScanSelect");
        button->setEnabled(true);
        // The press flips the button's own value first, so a refusal has to flip it back; the
        // label StaticScanSelect starts in step with it.
        button->setValue(before);
        f.press("BevelScanSelect");
        QCOMPARE(button->value(), before);
        QCOMPARE(f.shown("StaticScanSelect"), before);
        QVERIFY(f.host.sent.isEmpty());
    }
}

namespace {

// A used memory as the memory decoder hands it on: channel, flags, receive and transmit data
// sets, name (the body without 1A 00 and the bank).
QByteArray memoryTail(const char *flags, const char *receive, const char *transmit,
                      const QByteArray &name)
{
    // The name is appended after the hex is decoded because it is plain text. The parts are
    // channel 0012, one flag byte, two sets of 17 bytes and a name of nine characters: 2 + 1 + 34
    // + 9 = 46 bytes.
    return QByteArray::fromHex(QByteArray("0012") + flags + receive + transmit) + name;
}

// 145.500 MHz FM, filter 1, duplex digit d, no tone.
QByteArray fmSet(char duplex)
{
    // The frequency goes lowest byte first: 00 00 50 45 01 read backwards is 0145500000 Hz. The
    // duplex digit is the upper half of its byte. The sum must start with a QByteArray, or "0501"
    // + duplex would be pointer arithmetic.
    return QByteArray("0000504501") + "0501" + duplex + "0" + "000885000885000023";
}

} // namespace

void RealTimeOperationsTest::memoryReplyOnThePage()
{
    RealTimeOpsFixture f;
    auto &ops = *f.ops;
    // Bytes 00 50 19 14 00 read backwards give 14.195.000; then mode 01, USB, and filter 2. As the
    // transmit set it supplies the split frequency and mode expected below.
    const QByteArray usb = "0050191400" + QByteArray("0102") + "00000885000885000023";
    // In the flag byte the upper digit is split and the lower one the select mark, so "11" sets
    // both. Duplex digit 2 is plus and 1 is minus.
    const QByteArray split = memoryTail("11", fmSet('2').constData(), usb.constData(), "CQ DX    ");

    // Outside memory mode only the scan mark follows.
    f.setText("StaticVFO", "VFO A");
    f.setText("StaticMemName", "OLD");
    ops.GetMemoryReal(split);
    QVERIFY(f.get<qb::BevelButton>("BevelScanSelect")->value());
    QVERIFY(f.shown("StaticScanSelect"));
    QVERIFY(!f.shown("RoundSPL"));
    QCOMPARE(f.text("StaticMemName"), QStringLiteral("OLD"));

    f.setText("StaticVFO", "MEMO");
    // The same reply again: only the MEMO label differs, so whatever changes now depends on memory
    // mode.
    ops.GetMemoryReal(split);
    QVERIFY(f.shown("RoundSPL") && f.shown("StaticSPL"));
    QCOMPARE(f.text("StaticDUP"), QStringLiteral("DUP+"));
    QCOMPARE(f.text("StaticSplitQRG"), QStringLiteral("14.195.000"));
    QCOMPARE(f.text("StaticSplitModeReal"), QStringLiteral("USB"));
    // The name is padded to nine characters in the record; the blanks at its end are dropped, the
    // one inside stays.
    QCOMPARE(f.text("StaticMemName"), QStringLiteral("CQ DX"));

    // Simplex FM, duplex minus, not a select channel, a name of blanks.
    ops.GetMemoryReal(
        memoryTail("00", fmSet('1').constData(), fmSet('1').constData(), "         "));
    // Flags 00 have to undo what the split reply lit. The transmit set is still in the record, but
    // without the split flag its frequency and mode are not shown.
    QVERIFY(!f.shown("RoundSPL") && !f.shown("StaticSPL"));
    QVERIFY(!f.get<qb::BevelButton>("BevelScanSelect")->value());
    QVERIFY(!f.shown("StaticScanSelect"));
    QCOMPARE(f.text("StaticDUP"), QStringLiteral("DUP-"));
    QCOMPARE(f.text("StaticSplitQRG"), QString());
    QCOMPARE(f.text("StaticSplitModeReal"), QString());
    QCOMPARE(f.text("StaticMemName"), QString());

    // Duplex is shown in FM only.
    ops.GetMemoryReal(memoryTail(
        "10", (QByteArray("0050191400") + "0102" + "10" + "000885000885000023").constData(),
        usb.constData(), "IARU 20m "));
    // Flags 10 mean split without the select mark. The receive set here is USB with duplex digit
    // 1, so the DUP- of the reply before must go.
    QVERIFY(f.shown("RoundSPL"));
    QCOMPARE(f.text("StaticDUP"), QString());
    QCOMPARE(f.text("StaticMemName"), QStringLiteral("IARU 20m"));

    // A reply that is no channel's record changes nothing.
    ops.GetMemoryReal(split.left(20));
    ops.GetMemoryReal(memoryTail("20", fmSet('2').constData(), usb.constData(), "CQ DX    "));
    QCOMPARE(f.text("StaticMemName"), QStringLiteral("IARU 20m"));
}

void RealTimeOperationsTest::emptyMemoryReplyEmptiesTheTexts()
{
    RealTimeOpsFixture f;
    f.setText("StaticVFO", "MEMO");
    f.setText("StaticMemName", "OLD");
    f.setText("StaticSplitQRG", "145.500.000");
    f.setText("StaticSplitModeReal", "FM");
    f.setText("StaticDUP", "DUP+");
    f.show("RoundSPL", true);
    // FF in place of the flags marks an empty memory. At three bytes it is shorter than the cut
    // record refused in memoryReplyOnThePage, so it has to be recognised before any check of the
    // length.
    f.ops->GetMemoryReal(QByteArray::fromHex("0012FF"));
    QCOMPARE(f.text("StaticMemName"), QString());
    QCOMPARE(f.text("StaticSplitQRG"), QString());
    QCOMPARE(f.text("StaticSplitModeReal"), QString());
    // Only the three texts are emptied; the duplex text and the split indicator stay as they were.
    QCOMPARE(f.text("StaticDUP"), QStringLiteral("DUP+"));
    QVERIFY(f.shown("RoundSPL"));
}

QB_TEST_MAIN(RealTimeOperationsTest)
#include "test_realtime_operations.moc"
