// The "CW/RTTY" page on its own: its run-time lists, "Reset", the mirrors of side and sync with
// the "Setup" page, the 24 frames of "Read from TRX" and "Write to TRX" in their wire forms, what
// a write refuses, and the reply decoder GetCW fed through the reply dispatch.

#include "CwRttyHarness.h"

#include "link/ReceivePath.h"
#include "support/TestMain.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

using qb::test::CwRttyHarness;

namespace {

// Drives the page through a harness whose host records frames and does not need a radio. Pressing
// a button by its handler's name leads to queued bodies, while bodies passed to receive go through
// the reply dispatch to the page's decoder and show up in the controls. The tests press "Reset"
// where they need a known page, then change one thing and compare with a snapshot or with the
// reset write. That list of 24 bodies is the common reference: its order is the order of the
// write, and the tests of single frames and of spoiled answers both build on it.
QByteArray hex(const char *pairs)
{
    return QByteArray::fromHex(pairs);
}

// The bodies of a write after "Reset", as the radio must get them.
const QStringList kResetWrite{
    "1A 02 01 43 51 20 54 45 53 54 20 43 51 20 54 45 53 54 20 44 45 20 49 43 4F 4D 20 49 43 4F 4D",
    "1A 02 02 55 52 20 35 4E 4E 2A 20 42 4B",
    "1A 02 03 43 46 4D 20 54 55",
    "1A 02 04 51 52 5A 3F",
    "1A 05 00 14 00 60",
    "16 47 00",
    "1A 05 00 78 00",
    "1A 05 00 79 00",
    "1A 05 00 97 00",
    "1A 05 00 98 02",
    "1A 05 00 99 00 01",
    "1A 05 01 19 00 75",
    "1A 05 01 00 03",
    "1A 05 01 01 30",
    "1A 05 01 02 01",
    "1A 05 01 03 00",
    "1A 05 01 04 02",
    "1A 05 01 05 00",
    "1A 05 01 06 01",
    "1A 05 01 07 00",
    "1A 05 00 09 01",
    "1A 05 00 10 02",
    "1A 05 00 11 00",
    "1A 05 00 12 00",
};

using Setup = std::function<void(CwRttyHarness &)>;

// Returns the change without making it, so a data row can be written before its harness exists.
// The name is kept as a bare pointer and must outlive the row, as a string literal does. Row -1
// leaves the popup without a choice.
Setup rowOf(const char *popup, int row)
{
    return [popup, row](CwRttyHarness &h) { h.combo(popup)->setCurrentIndex(row); };
}

// The text is set and not typed, so a row can hold what the keyboard would not get in, such as 51
// characters. A field that stands alone takes qb::kNoIndex.
Setup textOf(const char *field, int index, const QString &text)
{
    return [field, index, text](CwRttyHarness &h) { h.edit(field, index)->setText(text); };
}

} // namespace

// Test slots with a partner ending in _data run once for each of its rows, the others once.
class CwRttyPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt calls this before each test and before each data row, so neither queued frames nor
    // handler counts nor page values carry over from one row to the next.
    void init() { h = std::make_unique<CwRttyHarness>(); }
    void cleanup() { h.reset(); }

    void runTimeRows();
    void registersItsHandlersAndDecoder();
    void resetSetsTheFactoryValuesAndSendsNothing();
    void resetPutsTheSetupPartnersBack();
    void mirrorsEndAfterOneExchange();
    void keyerFieldsTakeTheKeyersCharactersOnly();
    void readQueuesTheTwentyFourRequests();
    void nothingIsQueuedWhenTheLinkCannotBeOpened();
    void goldenWriteAfterReset();
    void writeForms_data();
    void writeForms();
    void writeRefusesAndQueuesNothing_data();
    void writeRefusesAndQueuesNothing();
    void decoderTable_data();
    void decoderTable();
    void decoderLeavesAlone_data();
    void decoderLeavesAlone();
    void breakInLamp_data();
    void breakInLamp();
    void echoesOfAWriteMoveNothing_data();
    void echoesOfAWriteMoveNothing();
    void getCwRunsRightBeforeGetSetup();
    void anAnswerNotWholeLeavesItsItemUnread_data();
    void anAnswerNotWholeLeavesItsItemUnread();

private:
    // Made by init and released by cleanup, so a test may use it without a check.
    std::unique_ptr<CwRttyHarness> h;
};

// Nothing is pressed here: the three computed lists are complete, and stand on their first row, as
// soon as the harness has built the page.
void CwRttyPageTest::runTimeRows()
{
    QComboBox *repeat = h->combo("PopRepeat");
    QCOMPARE(repeat->count(), 60);
    QCOMPARE(repeat->itemText(0), QStringLiteral("1"));
    QCOMPARE(repeat->itemText(59), QStringLiteral("60"));
    QCOMPARE(repeat->currentIndex(), 0);

    QComboBox *delay = h->combo("PopBKDelay");
    QCOMPARE(delay->count(), 111);
    QCOMPARE(delay->itemText(0), QStringLiteral("2"));
    // Row 8 is 20 + 8 = 28 tenths. From 2.0 to 13.0 in steps of a tenth there are 111 rows.
    QCOMPARE(delay->itemText(8), QStringLiteral("2.8"));
    QCOMPARE(delay->itemText(55), QStringLiteral("7.5"));
    QCOMPARE(delay->itemText(110), QStringLiteral("13"));
    QCOMPARE(delay->currentIndex(), 0);

    QComboBox *pitch = h->combo("PopPitch");
    QCOMPARE(pitch->count(), 121);
    QCOMPARE(pitch->itemText(0), QStringLiteral("300Hz"));
    // The step is 5 Hz: 300 + 60 * 5 = 600. From 300 to 900 that gives 121 rows.
    QCOMPARE(pitch->itemText(60), QStringLiteral("600Hz"));
    QCOMPARE(pitch->itemText(120), QStringLiteral("900Hz"));
    QCOMPARE(pitch->currentIndex(), 0);
    QVERIFY(h->host().sent.isEmpty());
}

// Handlers are found by name at run time, so a misspelt or forgotten one would not fail the build;
// a missing name is printed by the failing check.
void CwRttyPageTest::registersItsHandlersAndDecoder()
{
    for (const char *name : {"PopRepeat_Open", "PopBKDelay_Open", "PopPitch_Open", "PopSide_Change",
                             "PopSync_Change", "PushDefault4_Action", "PushRead4_Action",
                             "PushWrite4_Action", "PushSave4_Action", "PushLoad4_Action"})
        QVERIFY2(h->handlers().has(QLatin1String(name)), name);
    // The decoder is kept in the reply dispatch, apart from the handlers, and so has a check of
    // its own.
    QVERIFY(h->host().dispatch.hasDecoder(QStringLiteral("GetCW")));
}

// Compares the texts shown, so it fails both on a wrong row and on a changed list. The same values
// in wire form are in kResetWrite: 7.5, for example, goes as 00 75.
void CwRttyPageTest::resetSetsTheFactoryValuesAndSendsNothing()
{
    h->press("PushDefault4_Action");
    QCOMPARE(h->edit("EditCW", 1)->text(), QStringLiteral("CQ TEST CQ TEST DE ICOM ICOM"));
    QCOMPARE(h->edit("EditCW", 2)->text(), QStringLiteral("UR 5NN* BK"));
    QCOMPARE(h->edit("EditCW", 3)->text(), QStringLiteral("CFM TU"));
    QCOMPARE(h->edit("EditCW", 4)->text(), QStringLiteral("QRZ?"));
    QCOMPARE(h->shown("PopKeyerType"), QStringLiteral("Elec-Key"));
    QCOMPARE(h->shown("PopUpDown"), QStringLiteral("Off"));
    QCOMPARE(h->shown("PopBKDelay"), QStringLiteral("7.5"));
    QCOMPARE(h->shown("PopRatio"), QStringLiteral("1:3.0"));
    QCOMPARE(h->shown("PopPolartity"), QStringLiteral("Normal"));
    QCOMPARE(h->shown("PopRise"), QStringLiteral("4 ms"));
    QCOMPARE(h->shown("PopPitch"), QStringLiteral("600Hz"));
    QCOMPARE(h->shown("PopSide"), QStringLiteral("LSB"));
    QCOMPARE(h->shown("PopSync"), QStringLiteral("Off"));
    QCOMPARE(h->shown("PopBK"), QStringLiteral("Off"));
    QCOMPARE(h->shown("PopInc"), QStringLiteral("M2"));
    QCOMPARE(h->shown("PopCWAbv"), QStringLiteral("Normal"));
    QCOMPARE(h->shown("PopRepeat"), QStringLiteral("3"));
    QCOMPARE(h->edit("EditQSO")->text(), QStringLiteral("001"));
    QCOMPARE(h->shown("PopMark"), QStringLiteral("2125 Hz"));
    QCOMPARE(h->shown("PopShift"), QStringLiteral("170 Hz"));
    QCOMPARE(h->shown("PopRTTYKey"), QStringLiteral("Normal"));
    QCOMPARE(h->shown("PopUSOS"), QStringLiteral("On"));
    QCOMPARE(h->shown("PopNewLine"), QStringLiteral("CR or LF"));
    QCOMPARE(h->shown("PopTwin"), QStringLiteral("On"));
    QVERIFY(h->host().sent.isEmpty());
    // A reset works on the page alone and does not even try to open the port.
    QCOMPARE(h->host().openPortCalls, 0);
    // Side and sync were on their reset rows already: no handler ran.
    QCOMPARE(h->runs(QStringLiteral("PopSide_Change")), 0);
    QCOMPARE(h->runs(QStringLiteral("PopSync_Change")), 0);
}

// Side and sync are moved off their reset rows first, because a reset to the row already shown
// raises no change and would leave the path to the partners untested.
void CwRttyPageTest::resetPutsTheSetupPartnersBack()
{
    h->combo("PopSide")->setCurrentIndex(1);
    h->combo("PopSync")->setCurrentIndex(1);
    QCOMPARE(h->shown("PopSetup2", 13), QStringLiteral("USB"));
    QCOMPARE(h->shown("PopSetup2", 12), QStringLiteral("On"));
    // Drops the counts of the two moves above, so the checks below see the reset's own runs.
    h->resetRuns();
    h->press("PushDefault4_Action");
    QCOMPARE(h->shown("PopSide"), QStringLiteral("LSB"));
    QCOMPARE(h->shown("PopSetup2", 13), QStringLiteral("LSB"));
    QCOMPARE(h->shown("PopSync"), QStringLiteral("Off"));
    QCOMPARE(h->shown("PopSetup2", 12), QStringLiteral("Off"));
    QCOMPARE(h->runs(QStringLiteral("PopSide_Change")), 1);
    // The reset moves the side, its handler moves the partner, and the partner's handler finds the
    // side already on the wanted row. No further change is raised, so each runs once.
    QCOMPARE(h->runs(QStringLiteral("PopSetup2_Change(13)")), 1);
    QVERIFY(h->host().sent.isEmpty());
}

// Each of two popups sets the other, which could go round without end. It stops because setting a
// popup to the row it already shows raises no change; one run of each handler proves it, whichever
// side begins.
void CwRttyPageTest::mirrorsEndAfterOneExchange()
{
    h->combo("PopSide")->setCurrentIndex(1);
    QCOMPARE(h->shown("PopSetup2", 13), QStringLiteral("USB"));
    QCOMPARE(h->runs(QStringLiteral("PopSide_Change")), 1);
    QCOMPARE(h->runs(QStringLiteral("PopSetup2_Change(13)")), 1);

    h->resetRuns();
    // The same exchange started from the "Setup" page: index 12 is the partner of sync, 13 that of
    // side.
    h->combo("PopSetup2", 12)->setCurrentIndex(1);
    QCOMPARE(h->shown("PopSync"), QStringLiteral("On"));
    QCOMPARE(h->runs(QStringLiteral("PopSync_Change")), 1);
    QCOMPARE(h->runs(QStringLiteral("PopSetup2_Change(12)")), 1);

    // The Setup page's empty third row has no partner row: the side stays as it is.
    h->resetRuns();
    // The side has only the rows 0 and 1, so row 2 must not be passed on; it would leave the popup
    // without a choice.
    h->combo("PopSetup2", 13)->setCurrentIndex(2);
    QCOMPARE(h->shown("PopSide"), QStringLiteral("USB"));
    QCOMPARE(h->runs(QStringLiteral("PopSide_Change")), 0);
    QVERIFY(h->host().sent.isEmpty());
}

// Covers three ways in: typing, inserting and running into the limit. Letters become capitals, and
// of " !-~^bt*" the signs !, - and ~ fall out, which leaves " ^BT*".
void CwRttyPageTest::keyerFieldsTakeTheKeyersCharactersOnly()
{
    QLineEdit *memory = h->edit("EditCW", 2);
    QTest::keyClicks(memory, "cq de dl1abc/p 5nn? !-~^bt*");
    QCOMPARE(memory->text(), QStringLiteral("CQ DE DL1ABC/P 5NN? ^BT*"));
    // Pasted text goes in as typed: a character the keyer lacks is left out, the others go in.
    memory->insert(QStringLiteral(" de dl") + QChar(0xE9));
    memory->insert(QStringLiteral(" de dl") + QChar(0xFD));
    memory->insert(QStringLiteral(" de dl") + QChar(0x20AC));
    QCOMPARE(memory->text(), QStringLiteral("CQ DE DL1ABC/P 5NN? ^BT* DE DL DE DL DE DL"));
    // A text made up only of a refused character changes nothing, and the insert after it still
    // works.
    memory->insert(QChar(0xE9));
    QCOMPARE(memory->text(), QStringLiteral("CQ DE DL1ABC/P 5NN? ^BT* DE DL DE DL DE DL"));
    memory->insert(QStringLiteral(" tu"));
    // These are 45 characters, still under the limit of 50, so whatever was missing above was left
    // out for its character and not for length.
    QCOMPARE(memory->text(), QStringLiteral("CQ DE DL1ABC/P 5NN? ^BT* DE DL DE DL DE DL TU"));
    memory->clear();
    // Sixty letters are typed and the field stops taking them at fifty.
    QTest::keyClicks(memory, QString(60, QLatin1Char('e')));
    QCOMPARE(memory->text(), QString(50, QLatin1Char('E')));
}

// Pressing read only queues requests. The page changes when the answers reach the decoder, and as
// none come here it must look as before.
void CwRttyPageTest::readQueuesTheTwentyFourRequests()
{
    h->press("PushDefault4_Action");
    const QStringList before = h->pageAsShown();
    h->press("PushRead4_Action");
    // Four memories, the pitch, the break-in function and then the other items, not in numerical
    // order. The write uses the same order with data added to each body.
    const QStringList reads{
        "1A 02 01",    "1A 02 02",    "1A 02 03",    "1A 02 04",    "1A 05 00 14", "16 47",
        "1A 05 00 78", "1A 05 00 79", "1A 05 00 97", "1A 05 00 98", "1A 05 00 99", "1A 05 01 19",
        "1A 05 01 00", "1A 05 01 01", "1A 05 01 02", "1A 05 01 03", "1A 05 01 04", "1A 05 01 05",
        "1A 05 01 06", "1A 05 01 07", "1A 05 00 09", "1A 05 00 10", "1A 05 00 11", "1A 05 00 12",
    };
    QCOMPARE(h->queuedBodies(), reads);
    QCOMPARE(h->pageAsShown(), before);
    // A second press queues the batch again behind the first.
    h->press("PushRead4_Action");
    // Requests already waiting are not merged with the new ones, so the queue holds 48.
    QCOMPARE(h->queuedBodies(), reads + reads);
}

// Read and write both ask for the port before they queue anything, so a refused port leaves no
// half batch behind.
void CwRttyPageTest::nothingIsQueuedWhenTheLinkCannotBeOpened()
{
    h->host().linkUsable = false;
    h->press("PushRead4_Action");
    h->press("PushWrite4_Action");
    QVERIFY(h->host().sent.isEmpty());
    // One try for each press: the failed read does not keep the write from trying again.
    QCOMPARE(h->host().openPortCalls, 2);
    // The contest number keeps its start: nothing went ahead.
    QCOMPARE(h->edit("EditQSO")->text(), QStringLiteral("001"));
}

// Fixes all 24 bodies and their order at once. The later tests lean on this: they compare the
// frames they did not touch with the same list.
void CwRttyPageTest::goldenWriteAfterReset()
{
    h->press("PushDefault4_Action");
    h->press("PushWrite4_Action");
    QCOMPARE(h->queuedBodies(), kResetWrite);
    QVERIFY(h->notes().messages().isEmpty());
    h->press("PushWrite4_Action");
    // The second press queues another full batch; values equal to those already sent are not
    // skipped.
    QCOMPARE(h->queuedBodies().size(), 48);
}

// Each row changes one control after a reset and names the place and the body of the one frame
// that must differ. The last column is the contest number the field shows after the write.
void CwRttyPageTest::writeForms_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("frame"); // 0-based place in the write
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("qsoAfter");

    QTest::newRow("memory text") << textOf("EditCW", 1, "CQ TEST") << 0
                                 << "1A 02 01 43 51 20 54 45 53 54"
                                 << "001";
    // The blank is needed as data: without it the body would be 1A 02 02, the read of the memory.
    QTest::newRow("empty memory is one blank") << textOf("EditCW", 2, "") << 1 << "1A 02 02 20"
                                               << "001";
    QTest::newRow("blanks around go, from the field too")
        << textOf("EditCW", 3, "  TU  ") << 2 << "1A 02 03 54 55"
        << "001";
    // The field itself turns letters into capitals.
    QTest::newRow("small letters") << textOf("EditCW", 2, "cq") << 1 << "1A 02 02 43 51"
                                   << "001";
    // 45 is the letter E in hexadecimal, so the body is the three bytes of the command and memory
    // number followed by fifty data bytes. This is the longest text a write takes.
    QTest::newRow("50 characters") << textOf("EditCW", 4, QString(50, QLatin1Char('E'))) << 3
                                   << "1A 02 04" + QString(" 45").repeated(50) << "001";
    QTest::newRow("only blanks") << textOf("EditCW", 4, "   ") << 3 << "1A 02 04 20"
                                 << "001";
    // The pitch goes as its row number in four BCD digits: row 120 is 01 20.
    QTest::newRow("pitch last row") << rowOf("PopPitch", 120) << 4 << "1A 05 00 14 01 20"
                                    << "001";
    // Row 0 still goes out as two data bytes; leaving them off would turn the write into a read.
    QTest::newRow("pitch first row") << rowOf("PopPitch", 0) << 4 << "1A 05 00 14 00 00"
                                     << "001";
    QTest::newRow("break-in full") << rowOf("PopBK", 2) << 5 << "16 47 02"
                                   << "001";
    QTest::newRow("sync on") << rowOf("PopSync", 1) << 6 << "1A 05 00 78 01"
                             << "001";
    QTest::newRow("side USB") << rowOf("PopSide", 1) << 7 << "1A 05 00 79 01"
                              << "001";
    QTest::newRow("number style row 3") << rowOf("PopCWAbv", 3) << 8 << "1A 05 00 97 03"
                                        << "001";
    // The radio numbers the count-up trigger memories M1 to M4 as 1 to 4.
    QTest::newRow("count-up M1") << rowOf("PopInc", 0) << 9 << "1A 05 00 98 01"
                                 << "001";
    QTest::newRow("count-up M4") << rowOf("PopInc", 3) << 9 << "1A 05 00 98 04"
                                 << "001";
    QTest::newRow("QSO 123") << textOf("EditQSO", qb::kNoIndex, "123") << 10 << "1A 05 00 99 01 23"
                             << "123";
    // The highest number four BCD digits can hold; one more is refused, as the table of refusals
    // shows.
    QTest::newRow("QSO 9999") << textOf("EditQSO", qb::kNoIndex, "9999") << 10
                              << "1A 05 00 99 99 99"
                              << "9999";
    // The delay goes in tenths: row 110 is 20 + 110 = 130, in BCD 01 30.
    QTest::newRow("break-in delay 13") << rowOf("PopBKDelay", 110) << 11 << "1A 05 01 19 01 30"
                                       << "001";
    // Seconds and not the row are sent: row 59 is 59 + 1 = 60, as the single BCD byte 60.
    QTest::newRow("repeat 60 s") << rowOf("PopRepeat", 59) << 12 << "1A 05 01 00 60"
                                 << "001";
    // The ratio's two digits make one BCD byte: row 17 is 28 + 17 = 45 for 1:4.5.
    QTest::newRow("ratio 1:4.5") << rowOf("PopRatio", 17) << 13 << "1A 05 01 01 45"
                                 << "001";
    QTest::newRow("rise 8 ms") << rowOf("PopRise", 3) << 14 << "1A 05 01 02 03"
                               << "001";
    QTest::newRow("paddle reverse") << rowOf("PopPolartity", 1) << 15 << "1A 05 01 03 01"
                                    << "001";
    QTest::newRow("straight key") << rowOf("PopKeyerType", 0) << 16 << "1A 05 01 04 00"
                                  << "001";
    QTest::newRow("up/down on") << rowOf("PopUpDown", 1) << 17 << "1A 05 01 05 01"
                                << "001";
    // The reset value is On, so the changed row is 0 here, as it is for the twin peak filter.
    QTest::newRow("USOS off") << rowOf("PopUSOS", 0) << 18 << "1A 05 01 06 00"
                              << "001";
    QTest::newRow("CR and LF") << rowOf("PopNewLine", 1) << 19 << "1A 05 01 07 01"
                               << "001";
    QTest::newRow("twin peak off") << rowOf("PopTwin", 0) << 20 << "1A 05 00 09 00"
                                   << "001";
    QTest::newRow("mark 1275 Hz") << rowOf("PopMark", 0) << 21 << "1A 05 00 10 00"
                                  << "001";
    QTest::newRow("shift 425 Hz") << rowOf("PopShift", 2) << 22 << "1A 05 00 11 02"
                                  << "001";
    QTest::newRow("keying reverse") << rowOf("PopRTTYKey", 1) << 23 << "1A 05 00 12 01"
                                    << "001";
}

// Checks the changed frame and all the others, so a control that leaks into a neighbour's frame,
// or a frame added or lost, fails too.
void CwRttyPageTest::writeForms()
{
    QFETCH(Setup, setup);
    QFETCH(int, frame);
    QFETCH(QString, body);
    QFETCH(QString, qsoAfter);
    // The reset must come before the change; the other way round it would wipe the change out.
    h->press("PushDefault4_Action");
    setup(*h);
    // Kept before the write, because the write puts the trimmed text back into the field.
    const QString memory3 = h->edit("EditCW", 3)->text();
    h->press("PushWrite4_Action");
    const QStringList bodies = h->queuedBodies();
    QCOMPARE(bodies.size(), 24);
    QCOMPARE(bodies.at(frame), body);
    // Every other frame is the reset write's.
    for (int i = 0; i < 24; ++i) {
        // Only the frame under test may differ; moving side or sync also moves the partner on the
        // "Setup" page, yet adds no frame.
        if (i != frame)
            QCOMPARE(bodies.at(i), kResetWrite.at(i));
    }
    // The fields show what was sent: the number with its three digits, the memory without
    // blanks around it.
    QCOMPARE(h->edit("EditQSO")->text(), qsoAfter);
    QCOMPARE(h->edit("EditCW", 3)->text(), memory3.trimmed());
    QVERIFY(h->notes().messages().isEmpty());
}

// Each row spoils one control of a page that is otherwise on its reset values, so exactly one
// message is due.
void CwRttyPageTest::writeRefusesAndQueuesNothing_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");

    const QString tooHigh = QStringLiteral("Number to high in 'Make2BCD'");
    // Only a file or a document can put these into the four-digit field.
    QTest::newRow("QSO 10000") << textOf("EditQSO", qb::kNoIndex, "10000") << tooHigh;
    // Numbers below zero get the same message as those above 9999: neither fits into four BCD
    // digits.
    QTest::newRow("QSO -5") << textOf("EditQSO", qb::kNoIndex, "-5") << tooHigh;
    QTest::newRow("QSO -1") << textOf("EditQSO", qb::kNoIndex, "-1") << tooHigh;
    // Larger than a signed 64-bit integer can hold, so this one tests a conversion that fails, not
    // just a range check.
    QTest::newRow("QSO of 20 digits")
        << textOf("EditQSO", qb::kNoIndex, "12345678901234567890") << tooHigh;
    // No number of the radio's count: the write sends none in its place.
    const QString noNumber = QStringLiteral("QSO # must lie between 1 and 9999 !");
    // Zero would fit into the BCD digits but is no contest number, hence the other message. A text
    // that is not a number at all ends up with the same one.
    QTest::newRow("QSO 0") << textOf("EditQSO", qb::kNoIndex, "0") << noNumber;
    QTest::newRow("QSO 0000") << textOf("EditQSO", qb::kNoIndex, "0000") << noNumber;
    QTest::newRow("QSO no number") << textOf("EditQSO", qb::kNoIndex, "ABC") << noNumber;

    const QString keyer =
        QStringLiteral(": the keyer takes only A to Z, 0 to 9, blanks and / ? , . @ ^ *, at most "
                       "50 of them !");
    QTest::newRow("exclamation mark") << textOf("EditCW", 1, "CQ!") << QStringLiteral("M1") + keyer;
    // FD inside a text would end the frame early, and FE is the byte a frame begins with, so
    // neither may reach the line as data.
    QTest::newRow("end-of-frame byte")
        << textOf("EditCW", 3, QStringLiteral("CQ") + QChar(0xFD)) << QStringLiteral("M3") + keyer;
    QTest::newRow("preamble byte")
        << textOf("EditCW", 4, QStringLiteral("CQ") + QChar(0xFE)) << QStringLiteral("M4") + keyer;
    QTest::newRow("beyond Latin-1") << textOf("EditCW", 1, QStringLiteral("CQ") + QChar(0x20AC))
                                    << QStringLiteral("M1") + keyer;
    // The field does not cut a text the program sets: the write refuses it whole.
    QTest::newRow("51 characters")
        << textOf("EditCW", 4, QString(51, QLatin1Char('E'))) << QStringLiteral("M4") + keyer;

    // Row 18 is the blank after 1:4.5. Counted on like the others it would be 28 + 18 = 46, a
    // ratio the list does not have.
    QTest::newRow("ratio on the empty row")
        << rowOf("PopRatio", 18) << QStringLiteral("Choose a value for './- Ratio' !");
    QTest::newRow("count-up on the empty row")
        << rowOf("PopInc", 4) << QStringLiteral("Choose a value for 'Increment' !");
    QTest::newRow("mark without a row")
        << rowOf("PopMark", -1) << QStringLiteral("Choose a value for 'Mark' !");
    QTest::newRow("new line on the empty row")
        << rowOf("PopNewLine", 2) << QStringLiteral("Choose a value for 'New Line' !");
    // The pitch list has no blank row, so only a popup without a choice (-1) can leave it without
    // a value.
    QTest::newRow("pitch without a row")
        << rowOf("PopPitch", -1) << QStringLiteral("Choose a value for 'Pitch' !");
}

// A write is all or nothing: a fault in the last control must also hold back the frames of the
// first, or the radio would keep a mixture of old and new values.
void CwRttyPageTest::writeRefusesAndQueuesNothing()
{
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    h->press("PushDefault4_Action");
    setup(*h);
    // Taken after the change, so the check below shows that a refused write does not rewrite the
    // number either, "0000" for one.
    const QString qso = h->edit("EditQSO")->text();
    h->press("PushWrite4_Action");
    // Neither part of the page nor a frame without its data (which the radio takes as a read).
    QVERIFY(h->host().sent.isEmpty());
    QCOMPARE(h->edit("EditQSO")->text(), qso);
    QCOMPARE(h->notes().messages(), QStringList{message});
    // One fault gives one message and one beep, not one for each frame held back.
    QCOMPARE(h->notes().beeps(), 1);
}

// The reverse of the write forms: a body as the radio sends it, the control it belongs to and the
// text that control must show afterwards.
void CwRttyPageTest::decoderTable_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shows");

    const int none = qb::kNoIndex;
    QTest::newRow("memory without blanks around")
        << hex("1A0203") + QByteArray(" CFM TU  ") << "EditCW" << 3 << "CFM TU";
    QTest::newRow("memory M1") << hex("1A0201") + QByteArray("CQ TEST DE ^BT*") << "EditCW" << 1
                               << "CQ TEST DE ^BT*";
    // A memory of blanks is shown as empty text. This matches the write, which sends an empty
    // field as one blank.
    QTest::newRow("memory of blanks") << hex("1A0204") + QByteArray("     ") << "EditCW" << 4 << "";
    QTest::newRow("break-in full") << hex("164702") << "PopBK" << none << "Full";
    QTest::newRow("break-in semi") << hex("164701") << "PopBK" << none << "Semi";
    // 00 75 is 75 tenths, and 75 - 20 = 55 is the row of 7.5.
    QTest::newRow("break-in delay 7.5") << hex("1A0501190075") << "PopBKDelay" << none << "7.5";
    QTest::newRow("break-in delay 13") << hex("1A0501190130") << "PopBKDelay" << none << "13";
    QTest::newRow("pitch 600") << hex("1A0500140060") << "PopPitch" << none << "600Hz";
    QTest::newRow("pitch 900") << hex("1A0500140120") << "PopPitch" << none << "900Hz";
    // BCD 30 is row 30 - 28 = 2.
    QTest::newRow("ratio 1:3.0") << hex("1A05010130") << "PopRatio" << none << "1:3.0";
    QTest::newRow("ratio 1:2.8") << hex("1A05010128") << "PopRatio" << none << "1:2.8";
    QTest::newRow("repeat 3") << hex("1A05010003") << "PopRepeat" << none << "3";
    QTest::newRow("repeat 60") << hex("1A05010060") << "PopRepeat" << none << "60";
    // The number is filled up to three digits but not to four: 12 becomes 012, while 1234 stays as
    // it is.
    QTest::newRow("QSO 12") << hex("1A0500990012") << "EditQSO" << none << "012";
    QTest::newRow("QSO 1234") << hex("1A0500991234") << "EditQSO" << none << "1234";
    // The radio counts the memories from 1 and the popup's rows from 0, so 01 must select row 0.
    QTest::newRow("count-up M1") << hex("1A05009801") << "PopInc" << none << "M1";
    QTest::newRow("count-up M4") << hex("1A05009804") << "PopInc" << none << "M4";
    QTest::newRow("number style") << hex("1A05009704") << "PopCWAbv" << none << "90 -> NT";
    QTest::newRow("sync on") << hex("1A05007801") << "PopSync" << none << "On";
    QTest::newRow("side USB") << hex("1A05007901") << "PopSide" << none << "USB";
    QTest::newRow("rise 8 ms") << hex("1A05010203") << "PopRise" << none << "8 ms";
    QTest::newRow("paddle reverse") << hex("1A05010301") << "PopPolartity" << none << "Reverse";
    QTest::newRow("bug key") << hex("1A05010401") << "PopKeyerType" << none << "Bug-Key";
    QTest::newRow("up/down on") << hex("1A05010501") << "PopUpDown" << none << "On";
    QTest::newRow("USOS on") << hex("1A05010601") << "PopUSOS" << none << "On";
    QTest::newRow("CR and LF") << hex("1A05010701") << "PopNewLine" << none << "CR and LF";
    QTest::newRow("twin peak on") << hex("1A05000901") << "PopTwin" << none << "On";
    QTest::newRow("mark 1615") << hex("1A05001001") << "PopMark" << none << "1615 Hz";
    QTest::newRow("shift 425") << hex("1A05001102") << "PopShift" << none << "425 Hz";
    QTest::newRow("keying reverse") << hex("1A05001201") << "PopRTTYKey" << none << "Reverse";
}

void CwRttyPageTest::decoderTable()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QString, shows);
    // Old texts make a change visible: the memory of blanks expects an empty field, which a field
    // that started empty would show even if the body were ignored.
    h->edit("EditCW", 3)->setText(QStringLiteral("OLD"));
    h->edit("EditCW", 4)->setText(QStringLiteral("OLD"));
    h->receive(body);
    // The table mixes text fields and popups, so the control is looked up as a plain object and
    // its kind is decided by the casts below.
    QObject *target = h->registry().find(control, index);
    QVERIFY(target);
    if (auto *field = qobject_cast<QLineEdit *>(target))
        QCOMPARE(field->text(), shows);
    else
        QCOMPARE(qobject_cast<QComboBox *>(target)->currentText(), shows);
    // The table's only row for the side is USB and the one for sync is On, so the partner's text
    // can be fixed here.
    if (control == QLatin1String("PopSide"))
        QCOMPARE(h->shown("PopSetup2", 13), QStringLiteral("USB"));
    if (control == QLatin1String("PopSync"))
        QCOMPARE(h->shown("PopSetup2", 12), QStringLiteral("On"));
    QVERIFY(h->host().sent.isEmpty());
    QVERIFY(h->notes().messages().isEmpty());
}

// Bodies the decoder has to pass over without a trace. They are echoes of reads, answers without a
// value, items and memories that are not the page's, and values outside the lists or in the wrong
// form.
void CwRttyPageTest::decoderLeavesAlone_data()
{
    QTest::addColumn<QByteArray>("body");
    // An echoed read has the same first bytes as an answer but no data. Taken for an answer it
    // would empty the memory on the page.
    QTest::newRow("echo of a memory read") << hex("1A0201");
    QTest::newRow("echo of the break-in read") << hex("1647");
    QTest::newRow("echo of an item read") << hex("1A050079");
    QTest::newRow("acknowledgement") << hex("FB");
    QTest::newRow("refusal") << hex("FA");
    QTest::newRow("empty body") << QByteArray();
    QTest::newRow("another item") << hex("1A05001301");
    QTest::newRow("transceive item") << hex("1A05009201");
    QTest::newRow("memory 5") << hex("1A0205") + QByteArray("CQ");
    QTest::newRow("memory in small letters") << hex("1A0201") + QByteArray("cq test");
    QTest::newRow("memory with a forbidden sign") << hex("1A0201") + QByteArray("CQ!");
    QTest::newRow("memory of 51 characters") << hex("1A0201") + QByteArray(51, 'E');
    QTest::newRow("break-in 3") << hex("164703");
    // With memories counted from 1, a 0 would give row -1 and clear the popup; 5 would give row 4,
    // the blank one.
    QTest::newRow("count-up 0") << hex("1A05009800");
    QTest::newRow("count-up 5") << hex("1A05009805");
    QTest::newRow("QSO 0") << hex("1A0500990000");
    // The number takes two bytes. A single 12 could be the start of 1200 or the whole of 12, so it
    // is not used.
    QTest::newRow("QSO of one byte") << hex("1A05009912");
    // The low half of 1A is no decimal digit, so the byte is not BCD.
    QTest::newRow("QSO not BCD") << hex("1A050099001A");
    QTest::newRow("repeat 0") << hex("1A05010000");
    QTest::newRow("repeat 61") << hex("1A05010061");
    // The values just outside 28 to 45. 46 matters most: it would land on row 18, which exists but
    // is blank.
    QTest::newRow("ratio 27") << hex("1A05010127");
    QTest::newRow("ratio 46") << hex("1A05010146");
    // 19 and 131 tenths are the neighbours of the first and last delay, 2.0 and 13.
    QTest::newRow("delay 19") << hex("1A0501190019");
    QTest::newRow("delay 131") << hex("1A0501190131");
    QTest::newRow("pitch 121") << hex("1A0500140121");
    // The mark list has a fourth row, but it is blank, so a check against the row count alone
    // would let 3 through.
    QTest::newRow("mark 3") << hex("1A05001003");
    QTest::newRow("side 2") << hex("1A05007902");
    QTest::newRow("two data bytes for a choice") << hex("1A0501020100");
    QTest::newRow("not BCD") << hex("1A0501021A");
}

// The reset gives each control a value to lose, and the comparison covers the whole page, so a
// body that lands in the wrong control is noticed too.
void CwRttyPageTest::decoderLeavesAlone()
{
    QFETCH(QByteArray, body);
    h->press("PushDefault4_Action");
    const QStringList before = h->pageAsShown();
    h->receive(body);
    QCOMPARE(h->pageAsShown(), before);
    QVERIFY(h->host().sent.isEmpty());
}

// Modes 3 and 7 are CW and CW-R, the two in which the lamp follows break-in. In USB the value
// still belongs to the popup, but the lamp is left as it was.
void CwRttyPageTest::breakInLamp_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("lamp");
    QTest::newRow("full in CW") << 3 << hex("164702") << "F-BK";
    QTest::newRow("semi in CW-R") << 7 << hex("164701") << "BK-IN";
    QTest::newRow("off in CW-R") << 7 << hex("164700") << "";
    QTest::newRow("full in USB: the lamp keeps its text") << 1 << hex("164702") << "VOX";
    QTest::newRow("refused value in CW") << 3 << hex("164703") << "VOX";
}

void CwRttyPageTest::breakInLamp()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, body);
    QFETCH(QString, lamp);
    auto *vox = h->registry().get<QLabel>(QStringLiteral("StaticVOX"));
    QVERIFY(vox);
    // A text of its own lets the test tell a lamp left alone (still VOX) from one cleared for
    // break-in off (empty).
    vox->setText(QStringLiteral("VOX"));
    // Has to be set before the body comes in, because the decoder looks at the mode while it
    // handles the body.
    h->host().window.modex = mode;
    h->receive(body);
    QCOMPARE(vox->text(), lamp);
}

// The rows are those where the wire value differs from the popup's row or lies at the end of a
// list, since an error of one in either direction would show there.
void CwRttyPageTest::echoesOfAWriteMoveNothing_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::newRow("reset values") << Setup([](CwRttyHarness &) {});
    QTest::newRow("count-up M4 and QSO 7") << Setup([](CwRttyHarness &h) {
        // M4 is row 3 and goes out as 04; an echo read as a row number would move the popup on to
        // the blank row 4.
        h.combo("PopInc")->setCurrentIndex(3);
        h.edit("EditQSO")->setText(QStringLiteral("007"));
    });
    QTest::newRow("last rows") << Setup([](CwRttyHarness &h) {
        h.combo("PopInc")->setCurrentIndex(0);
        h.combo("PopPitch")->setCurrentIndex(120);
        h.combo("PopBKDelay")->setCurrentIndex(110);
        h.combo("PopRepeat")->setCurrentIndex(59);
        h.combo("PopRatio")->setCurrentIndex(17);
        h.combo("PopSide")->setCurrentIndex(1);
        h.combo("PopSync")->setCurrentIndex(1);
        h.combo("PopBK")->setCurrentIndex(2);
        h.edit("EditCW", 4)->setText(QStringLiteral("QRZ? DE ^AR"));
    });
}

// An echoed write looks exactly like an answer with data, so the decoder does process it. The page
// stays still only because decoding gives back the row and text that were encoded.
void CwRttyPageTest::echoesOfAWriteMoveNothing()
{
    QFETCH(Setup, setup);
    h->press("PushDefault4_Action");
    setup(*h);
    const QStringList before = h->pageAsShown();
    h->press("PushWrite4_Action");
    QCOMPARE(h->host().sent.size(), 24);
    // The line echoes every frame; the radio acknowledges each.
    for (const QByteArray &frame : h->host().sent) {
        // Cuts off the four bytes FE FE 70 00 in front and the FD at the end, five in all. FE FE
        // 70 00 16 47 00 FD has 8 bytes and leaves the 3 bytes 16 47 00.
        h->receive(frame.mid(4, frame.size() - 5));
        h->receive(hex("FB"));
    }
    QCOMPARE(h->pageAsShown(), before);
}

// The order matters for a body both decoders get: the second one may rely on the page's controls
// being up to date.
void CwRttyPageTest::getCwRunsRightBeforeGetSetup()
{
    // The Setup page's decoder, routed and plugged in after the page's: it runs second and finds
    // the side already moved, as it does on the dispatch's default row.
    QStringList calls;
    h->host().dispatch.route(QStringLiteral("GetSetup"), hex("1A050079"));
    // Writes down the side as it stands at the moment of the call, which is what proves the order.
    // The list is captured by reference, so nothing may be received after this function has
    // returned.
    h->host().dispatch.setDecoder(QStringLiteral("GetSetup"), [&](const QByteArray &body) {
        calls << qb::replyHex(body) + QStringLiteral(" side ") + h->shown("PopSide");
    });
    h->receive(hex("1A05007901"));
    h->receive(hex("FB"));
    // A keyer memory's row calls the page's decoder alone.
    h->receive(hex("1A0201") + QByteArray("TU"));
    // Two entries for three bodies: the acknowledgement went to this decoder as well, the keyer
    // memory did not.
    QCOMPARE(calls, (QStringList{"1A 05 00 79 01 side USB", "FB side USB"}));
    QCOMPARE(h->edit("EditCW", 1)->text(), QStringLiteral("TU"));
}

// "Read from TRX" against a radio that answers every read with the values of "Reset" but spoils
// the answer to one: that item keeps what it showed, marked as not read, is named once the read
// has ended, and the next write leaves it out, naming it, while every other item goes.
void CwRttyPageTest::anAnswerNotWholeLeavesItsItemUnread_data()
{
    QTest::addColumn<QString>("spoiled"); // the answer's body, as kResetWrite has it
    QTest::addColumn<QString>("fault");   // refused, silent, cut, long
    QTest::addColumn<QString>("control"); // the item's control
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("named"); // how the messages name it, and why
    // The spoiled answer is found by comparing text, so it must be spelt exactly as in
    // kResetWrite; otherwise all the answers would go through whole.
    const QString m2 = kResetWrite.at(1);
    const QString pitch = "1A 05 00 14 00 60";
    QTest::newRow("M2 refused") << m2 << "refused"
                                << "EditCW" << 2 << "M2: refused";
    QTest::newRow("M2 silent") << m2 << "silent"
                               << "EditCW" << 2 << "M2: no answer";
    QTest::newRow("pitch refused") << pitch << "refused"
                                   << "PopPitch" << int(qb::kNoIndex) << "Pitch: refused";
    // The pitch holds two bytes. With one byte cut off, 00 60 becomes 00, which as a number would
    // be a valid row; only the length shows that the value is not whole.
    QTest::newRow("pitch cut") << pitch << "cut"
                               << "PopPitch" << int(qb::kNoIndex)
                               << "Pitch: a value of 1 byte where the item holds 2 bytes";
    QTest::newRow("pitch one byte long")
        << pitch << "long"
        << "PopPitch" << int(qb::kNoIndex)
        << "Pitch: a value of 3 bytes where the item holds 2 bytes";
}

// Runs a complete read with one bad answer, then a write, then a change of the marked control. The
// page is not reset first, so what it shows comes from the answers.
void CwRttyPageTest::anAnswerNotWholeLeavesItsItemUnread()
{
    QFETCH(QString, spoiled);
    QFETCH(QString, fault);
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QString, named);
    h->press("PushRead4_Action");
    // The queue must be empty before the write, or the 24 reads would stand in front of the bodies
    // compared below.
    h->host().sent.clear(); // the reads went out
    for (const QString &answer : kResetWrite) {
        const QByteArray body = QByteArray::fromHex(answer.toLatin1());
        if (answer != spoiled) {
            h->host().answer(body);
            continue;
        }
        // The read: 16 47, 1A 02 and the memory, or 1A 05 and the item's two bytes.
        const QByteArray read = body.first(body.startsWith('\x16') ? 2
                                           : body.at(1) == '\x02'  ? 3
                                                                   : 4);
        if (fault == "refused") {
            // The refusal FA names no item, so the echo of the read goes in just before it. A
            // silent item matches none of these branches and gets nothing at all.
            h->receive(read);
            h->receive(hex("FA"));
        } else if (fault == "cut") {
            h->host().answer(body.chopped(1));
        } else if (fault == "long") {
            // Adds a third data byte. It is a zero, but still makes the value too long for the
            // item.
            h->host().answer(body + '\x00');
        }
    }
    h->host().giveUpAll(); // the silent one's bound passes
    // Waits, because the message may come only after the event loop has run. The whole list is
    // compared, so there is one message for the read and not one for each item.
    QTRY_COMPARE(
        h->notes().messages(),
        QStringList{"CW/RTTY: not read from the TRX, marked, and left out of the next write "
                    "until read again or set:\n" +
                    named});
    QWidget *item = h->get<QWidget>(control, index);
    QVERIFY(item);
    QVERIFY(qb::isUnread(item));

    h->press("PushWrite4_Action");
    // Unlike a value the page cannot encode, an unread item does not stop the write: the other 23
    // frames go out in their usual order.
    QStringList expected = kResetWrite;
    expected.removeOne(spoiled);
    QCOMPARE(h->queuedBodies(), expected);
    QCOMPARE(h->notes().messages().last(),
             "Not written, the TRX did not give them when they were read (read them again or set "
             "them first):\n" +
                 named);
    // A value the user sets is the user's: the mark goes, and the next write sends it.
    if (auto *popup = qobject_cast<QComboBox *>(item))
        popup->setCurrentIndex(popup->currentIndex() == 0 ? 1 : 0);
    else if (auto *field = qobject_cast<QLineEdit *>(item))
        field->setText("UR 5NN");
    // The popup was moved to a row it did not show, since setting the same row again would raise
    // no change and so could not count as the user's choice.
    QVERIFY(!qb::isUnread(item));
}

QB_TEST_MAIN(CwRttyPageTest)
#include "test_cwrtty_page.moc"
