// The "Setup" page on the window's controls with a fake link: read-outs, offset fields, the
// mirrors with the "Audio" and "CW/RTTY" pages, "Reset" and the batch it writes, the read batch,
// the call sign and offsets as the radio takes them, and the decoder GetSetup.

#include "link/TrxFrame.h"
#include "pages/AudioSetupHarness.h"
#include "pages/setup/SetupItems.h"
#include "support/HandlerTableTesting.h"
#include "support/TestMain.h"

#include <QtTest>

#include <optional>

using qb::kNoIndex;
using qb::test::AudioSetupHarness;

namespace {

// The CW/RTTY page's half of its mirrors, as that page builds it: compare, then set.
void installCwTwins(AudioSetupHarness &h, int *runs)
{
    // Builds one handler per twin pair. The returned lambda copies the control name, the element
    // and the counter's address but holds the harness by reference, so the harness and the counter
    // must outlive every change of these controls.
    const auto twin = [&h, runs](const char *own, int element) {
        return [&h, runs, own, element](QObject *, int) {
            // Counts every run, also one that finds nothing to do, so a test can tell a mirror
            // that settles from one that bounces back and forth.
            ++*runs;
            QComboBox *from = h.popup(QLatin1String(own));
            QComboBox *to = h.popup("PopSetup2", element);
            // The compare ends the loop between the two pages: setting one popup runs the other
            // side's mirror, which finds both rows equal and sets nothing more.
            if (to->currentIndex() != from->currentIndex())
                to->setCurrentIndex(from->currentIndex());
        };
    };
    // Elements 12 and 13 of PopSetup2 are the two rows of the "Setup" page that also stand on the
    // "CW/RTTY" page: 12 pairs with PopSync and 13 with PopSide.
    setTestHandler(h.handlers(), "PopSync_Change", twin("PopSync", 12));
    setTestHandler(h.handlers(), "PopSide_Change", twin("PopSide", 13));
}

// The frame that begins with a command's bytes ("1A 05 00 37"); empty when none does.
QString frameOf(const QStringList &sent, const QString &command)
{
    // The blank at the end makes the match stop at a whole byte, so the command has to be followed
    // by at least one more byte of the frame.
    const QString prefix = QStringLiteral("FE FE 70 00 ") + command + u' ';
    for (const QString &frame : sent) {
        // The first match is enough, because a write holds each row once, which checkWriteOrder
        // verifies.
        if (frame.startsWith(prefix))
            return frame;
    }
    // An empty string equals no expected frame, so a command that was never sent shows up as a
    // failed comparison in the caller.
    return {};
}

// The frames of a write, checked against the page's own rule: every written row once, in the
// page's write order, each frame beginning with its row's command bytes.
void checkWriteOrder(const QStringList &sent)
{
    // The order comes from the page's own table, so this checks count and sequence but not the
    // data bytes. Those are held against fixed text in goldenWriteAfterReset.
    const std::vector<const qb::pages::ItemBinding *> order = qb::pages::setupWriteOrder();
    // The sizes are compared first because a failed QCOMPARE returns from this helper, which keeps
    // the indexing of sent below in range. The return leaves only the helper: the calling test
    // runs on, though the failure is recorded.
    QCOMPARE(sent.size(), qsizetype(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QString prefix =
            QStringLiteral("FE FE 70 00 ") + order[i]->command()->body.toHex() + u' ';
        QVERIFY2(sent[qsizetype(i)].startsWith(prefix), qPrintable(sent[qsizetype(i)]));
    }
}

// The frames the radio's description gives for the items' "Reset" values.
const QStringList kWriteAfterReset{
    "FE FE 70 00 1A 05 00 17 01 02 FD",       "FE FE 70 00 1A 05 00 18 01 79 FD",
    "FE FE 70 00 1A 05 00 19 01 02 FD",       "FE FE 70 00 1A 05 00 20 01 66 FD",
    "FE FE 70 00 1A 05 00 21 01 28 FD",       "FE FE 70 00 1A 05 00 22 00 FD",
    "FE FE 70 00 1A 05 00 23 00 FD",          "FE FE 70 00 1A 05 00 24 00 FD",
    "FE FE 70 00 1A 05 00 25 01 FD",          "FE FE 70 00 1A 05 00 26 01 FD",
    "FE FE 70 00 1A 05 00 27 01 FD",          "FE FE 70 00 1A 05 00 28 01 FD",
    "FE FE 70 00 1A 05 00 29 01 FD",          "FE FE 70 00 1A 05 00 30 01 FD",
    "FE FE 70 00 1A 05 00 31 01 FD",          "FE FE 70 00 1A 05 00 32 01 FD",
    "FE FE 70 00 1A 05 00 33 01 FD",          "FE FE 70 00 1A 05 00 34 01 FD",
    "FE FE 70 00 1A 05 00 35 00 FD",          "FE FE 70 00 1A 05 00 36 01 FD",
    "FE FE 70 00 1A 05 00 38 01 FD",          "FE FE 70 00 1A 05 00 37 4D 59 20 43 41 4C 4C FD",
    "FE FE 70 00 1A 05 00 45 00 FD",          "FE FE 70 00 1A 05 00 46 01 28 FD",
    "FE FE 70 00 1A 05 00 47 01 FD",          "FE FE 70 00 1A 05 00 48 01 FD",
    "FE FE 70 00 1A 05 00 49 01 28 FD",       "FE FE 70 00 1A 05 00 50 01 FD",
    "FE FE 70 00 1A 05 00 51 00 FD",          "FE FE 70 00 1A 05 00 52 01 FD",
    "FE FE 70 00 1A 05 00 53 00 00 00 00 FD", "FE FE 70 00 1A 05 00 54 00 FD",
    "FE FE 70 00 1A 05 00 55 00 10 00 FD",    "FE FE 70 00 1A 05 00 56 00 50 00 FD",
    "FE FE 70 00 1A 05 00 57 00 60 00 FD",    "FE FE 70 00 1A 05 00 58 00 00 05 FD",
    "FE FE 70 00 1A 05 00 59 00 FD",          "FE FE 70 00 1A 05 00 60 01 FD",
    "FE FE 70 00 1A 05 00 61 00 FD",          "FE FE 70 00 1A 05 00 62 00 FD",
    "FE FE 70 00 1A 05 00 63 01 FD",          "FE FE 70 00 1A 05 00 64 02 FD",
    "FE FE 70 00 1A 05 00 65 01 28 FD",       "FE FE 70 00 1A 05 00 66 00 FD",
    "FE FE 70 00 1A 05 00 67 01 FD",          "FE FE 70 00 1A 05 00 68 00 FD",
    "FE FE 70 00 1A 05 00 69 00 FD",          "FE FE 70 00 1A 05 00 70 00 FD",
    "FE FE 70 00 1A 05 00 71 01 FD",          "FE FE 70 00 1A 05 00 72 01 FD",
    "FE FE 70 00 1A 05 00 73 01 FD",          "FE FE 70 00 1A 05 00 74 17 FD",
    "FE FE 70 00 1A 05 00 75 18 FD",          "FE FE 70 00 1A 05 00 76 01 FD",
    "FE FE 70 00 1A 05 00 77 00 FD",          "FE FE 70 00 1A 05 00 78 00 FD",
    "FE FE 70 00 1A 05 00 79 00 FD",          "FE FE 70 00 1A 05 00 80 01 FD",
    "FE FE 70 00 1A 05 00 81 01 FD",          "FE FE 70 00 1A 05 00 82 01 FD",
    "FE FE 70 00 1A 05 00 83 01 FD",          "FE FE 70 00 1A 05 00 84 01 FD",
    "FE FE 70 00 1A 05 00 85 01 FD",          "FE FE 70 00 1A 05 00 86 01 FD",
    "FE FE 70 00 1A 05 00 87 01 FD",          "FE FE 70 00 1A 05 00 88 01 FD",
    "FE FE 70 00 1A 05 00 89 00 FD",          "FE FE 70 00 1A 05 00 90 00 FD",
    "FE FE 70 00 1A 05 00 91 00 FD",          "FE FE 70 00 1A 05 00 92 01 FD",
};

} // namespace

// Each slot builds its own harness, so no control value or queued frame carries over from one test
// to the next. Qt Test finds the tests by their being private slots, and runs a slot once per row
// where a slot of the same name with "_data" supplies a table. Renaming one of such a pair without
// the other cuts the test off from its rows.
class SetupPageTest : public QObject
{
    Q_OBJECT
private slots:
    void readOuts()
    {
        AudioSetupHarness h;
        // Only the slider is moved. The text beside it has to follow through the page's own change
        // handler, which the test does not call itself.
        h.slider("SliderBeep")->setValue(37);
        QCOMPARE(h.text("StaticBeep"), QString("37%"));
        h.slider("SliderDisplay", 4)->setValue(65);
        QCOMPARE(h.text("StaticDisplay", 4), QString("65%"));
        // Element 4 alone was moved, so the others still reading 0% shows that the handler writes
        // to the text with the slider's own index.
        for (int i : {1, 2, 3, 5})
            QCOMPARE(h.text("StaticDisplay", i), QString("0%"));
        h.slider("SliderSpeachlevel")->setValue(100);
        QCOMPARE(h.text("StaticSpeachlevel"), QString("100%"));
    }

    // The rows cover the rule for leaving a field: three decimals are filled up, a comma counts as
    // the decimal point, and both an empty field and text that is no number become 0.000.
    void offsetFieldsOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0.6") << "0.6"
                             << "0.600";
        QTest::newRow("1.25") << "1.25"
                              << "1.250";
        QTest::newRow("5") << "5"
                           << "5.000";
        QTest::newRow("comma") << "0,6"
                               << "0.600";
        QTest::newRow("empty") << ""
                               << "0.000";
        QTest::newRow("no number") << "x"
                                   << "0.000";
    }

    // The same rule is checked on two fields, one element of the EditDup array and the single
    // split offset field, as each has its own handler.
    void offsetFieldsOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AudioSetupHarness h;
        h.get<QLineEdit>("EditDup", 2)->setText(typed);
        // setText moves no focus, so the handler is called by name as if the user had left the
        // field. The 2 is the array element, and it must match the field that was filled above.
        h.handlers().invoke("EditDup_LostFocus", nullptr, 2);
        QCOMPARE(h.text("EditDup", 2), shown);
        h.get<QLineEdit>("EditSplitOffeset")->setText(typed);
        h.press("EditSplitOffeset_LostFocus");
        QCOMPARE(h.text("EditSplitOffeset"), shown);
    }

    void cwMirrors()
    {
        AudioSetupHarness h;
        int cwRuns = 0;
        installCwTwins(h, &cwRuns);
        // The change starts on the "Setup" side: its mirror sets PopSync to row 1, and that change
        // runs the CW twin once. The twin finds both popups on row 1 and stops, hence a count of
        // 1.
        h.popup("PopSetup2", 12)->setCurrentIndex(1);
        QCOMPARE(h.popup("PopSync")->currentText(), QString("On"));
        QCOMPARE(cwRuns, 1);
        // Now the other way round: the CW twin runs for the second time and sets element 13. The
        // "Setup" mirror then finds PopSide already on row 1, so no third run follows.
        h.popup("PopSide")->setCurrentIndex(1);
        QCOMPARE(h.popup("PopSetup2", 13)->currentText(), QString("USB"));
        QCOMPARE(cwRuns, 2);
        // The empty third row of the Setup side has no twin on the CW/RTTY page.
        h.popup("PopSetup2", 13)->setCurrentIndex(2);
        // PopSide keeps row 1 although its twin now stands on row 2. The count checked further
        // down is still 2, so PopSide did not change even for a moment.
        QCOMPARE(h.popup("PopSide")->currentText(), QString("USB"));
        // The other elements touch nothing.
        h.popup("PopSetup2", 0)->setCurrentIndex(1);
        // Element 14 is the neighbour of the mirrored pair and element 0 the start of the array,
        // so a mirror that ignored the element number would move a twin and raise the count.
        h.popup("PopSetup2", 14)->setCurrentIndex(1);
        QCOMPARE(cwRuns, 2);
        QCOMPARE(h.popup("PopSync")->currentIndex(), 1);
    }

    void resetShowsItsValuesAndMovesTheTwins()
    {
        AudioSetupHarness h;
        int cwRuns = 0;
        installCwTwins(h, &cwRuns);
        // The twins are first moved away from the values "Reset" gives them. Without this they
        // would already stand on Off and LSB, and the checks below would pass even if the mirrors
        // did nothing.
        h.popup("PopSetup2", 12)->setCurrentIndex(1);
        h.popup("PopSetup2", 13)->setCurrentIndex(1);
        h.popup("PopTXMonitor")->setCurrentIndex(1);
        h.press("PushDefault_Action");
        // The list counts from 0 but the display sliders from 1, hence the i - 1 in the loop.
        const QStringList displays{"40%", "70%", "40%", "65%", "50%"};
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(h.text("StaticDisplay", i), displays[i - 1]);
        QCOMPARE(h.text("EditMyCall"), QString("MY CALL"));
        QCOMPARE(h.text("EditSplitOffeset"), QString("0.000"));
        const QStringList dups{"0.100", "0.500", "0.600", "5.000"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(h.text("EditDup", i), dups[i]);
        QCOMPARE(h.popup("PopSetup2", 8)->currentText(), QString("MPW"));
        QCOMPARE(h.popup("PopSetup2", 9)->currentText(), QString("MPR"));
        QCOMPARE(h.popup("PopTXMonitor")->currentText(), QString("Off"));
        // "Reset" of this page does not name the Audio slider: it sets the monitor level to 50,
        // and the mirror carries that over, together with the text beside it.
        QCOMPARE(h.slider("SliderAudio", 0)->value(), 50);
        QCOMPARE(h.text("StaticAudio", 0), QString("50%"));
        QCOMPARE(h.popup("PopSync")->currentText(), QString("Off"));
        QCOMPARE(h.popup("PopSide")->currentText(), QString("LSB"));
        // "Reset" fills in controls and no more. Nothing goes to the radio and the port stays
        // closed until the write button is pressed.
        QVERIFY(h.host().sent.isEmpty());
        QCOMPARE(h.host().openPortCalls, 0);
    }

    // Ties the "Reset" values to exact bytes. A level goes out as 0 to 255 in decimal digits,
    // rounded: 40% is 102, sent as 01 02, and 70% is 178.5, sent as 01 79. An offset goes out with
    // its lowest digits first, so 0.500 becomes 00 50 00.
    void goldenWriteAfterReset()
    {
        AudioSetupHarness h;
        h.press("PushDefault_Action");
        h.press("PushWrite6_Action");
        const QStringList sent = h.takeSent();
        checkWriteOrder(sent);
        // The published frames, in their order (the call sign after item 38).
        qsizetype at = -1;
        for (const QString &frame : kWriteAfterReset) {
            // indexOf gives -1 for a frame that was not sent. As at also starts at -1, the one
            // test next > at fails both for a missing frame and for one that comes too early.
            const qsizetype next = sent.indexOf(frame);
            QVERIFY2(next > at, qPrintable(frame));
            at = next;
        }
        // No message means that none of the "Reset" values was held back as one the radio cannot
        // take.
        QVERIFY(h.notes().messages().isEmpty());
    }

    // The read asks for every row the page reads, once, in table order.
    void readQueuesARequestPerRow()
    {
        AudioSetupHarness h;
        h.press("PushRead6_Action");
        QStringList expected;
        // A request is the row's command with no data, so FD follows the command bytes directly.
        // Rows the page does not read are left out, and the comparison of whole lists also catches
        // a doubled or misplaced request.
        for (const qb::pages::ItemBinding &row : qb::pages::setupBindings()) {
            if (row.isRead())
                expected << QStringLiteral("FE FE 70 00 %1 FD").arg(row.command()->body.toHex());
        }
        QCOMPARE(h.takeSent(), expected);
    }

    void nothingQueuedWhenTheLinkCannotOpen()
    {
        AudioSetupHarness h;
        // The link is made unusable before either button is pressed. Both presses share the one
        // check that follows, so neither a request nor a set may be left waiting in the queue.
        h.host().linkUsable = false;
        h.press("PushRead6_Action");
        h.press("PushWrite6_Action");
        QVERIFY(h.host().sent.isEmpty());
    }

    // The untouched page writes blanks for the call sign: a set without data would be a read.
    void emptyCallSignIsTenBlanks()
    {
        // The harness starts with empty fields, and neither "Reset" nor a load runs here. 20 is
        // the ASCII blank, and ten of them fill the call sign. A shorter sign that is not empty
        // goes out without padding, as callSignsTheRadioTakes shows.
        AudioSetupHarness h;
        h.press("PushWrite6_Action");
        const QStringList sent = h.takeSent();
        checkWriteOrder(sent);
        QCOMPARE(frameOf(sent, "1A 05 00 37"),
                 QString("FE FE 70 00 1A 05 00 37 20 20 20 20 20 20 20 20 20 20 FD"));
        // Empty offsets go out as zero. The split offset has four data bytes, three for the number
        // and one for its sign, while a DUP offset has the three alone.
        QCOMPARE(frameOf(sent, "1A 05 00 53"), QString("FE FE 70 00 1A 05 00 53 00 00 00 00 FD"));
        QCOMPARE(frameOf(sent, "1A 05 00 55"), QString("FE FE 70 00 1A 05 00 55 00 00 00 FD"));
    }

    // Offsets are numbers of 0 to 9.999 MHz, whatever their characters' places.
    void offsetsAreWrittenAsNumbers_data()
    {
        // Each byte holds two decimal digits, and the lowest byte comes first. 9.999 MHz is 9999
        // kHz: the first byte is 90 with the 1 kHz digit in front and 0 for 100 Hz, the second is
        // 99 for 100 and 10 kHz, and the third is 09 for MHz.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("frame");
        QTest::newRow("0.500") << "0.500"
                               << "FE FE 70 00 1A 05 00 57 00 50 00 FD";
        QTest::newRow("9.999") << "9.999"
                               << "FE FE 70 00 1A 05 00 57 90 99 09 FD";
        QTest::newRow("comma") << "0,600"
                               << "FE FE 70 00 1A 05 00 57 00 60 00 FD";
        // "Load Default" puts the stored text into the field as it is, so a short form can reach
        // the write without ever passing through the handler that fills up the decimals.
        QTest::newRow("0.6 as loaded") << "0.6"
                                       << "FE FE 70 00 1A 05 00 57 00 60 00 FD";
        QTest::newRow("5") << "5"
                           << "FE FE 70 00 1A 05 00 57 00 00 05 FD";
        QTest::newRow(".25") << ".25"
                             << "FE FE 70 00 1A 05 00 57 00 25 00 FD";
        QTest::newRow("1.2") << "1.2"
                             << "FE FE 70 00 1A 05 00 57 00 20 01 FD";
    }

    // The handler for leaving the field is deliberately not called, so the write itself has to
    // turn the raw text into a number. Element 2 of EditDup belongs to item 57.
    void offsetsAreWrittenAsNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, frame);
        AudioSetupHarness h;
        h.get<QLineEdit>("EditDup", 2)->setText(text);
        h.press("PushWrite6_Action");
        QCOMPARE(frameOf(h.takeSent(), "1A 05 00 57"), frame);
        QVERIFY(h.notes().messages().isEmpty());
    }

    // A value the radio cannot take is not sent, and the user is told which item it was.
    void valuesTheRadioCannotTake_data()
    {
        // A row of -1 means that the text is typed into a field. Any other row is chosen in a
        // popup, and the text column is then unused.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("offset above 9.999") << "EditDup" << 0 << "12.5" << -1 << "1A 05 00 55"
                                            << "DUP Offset HF:";
        // 0.1005 MHz is 100.5 kHz. The field counts in whole kHz, so the value is refused and not
        // rounded.
        QTest::newRow("offset in 100 Hz") << "EditDup" << 1 << "0.1005" << -1 << "1A 05 00 56"
                                          << "DUP Offset 50MHz:";
        QTest::newRow("offset no number")
            << "EditSplitOffeset" << kNoIndex << "1.2.3" << -1 << "1A 05 00 53"
            << "Split Offset:";
        // The DUP offsets have no sign byte, so a minus in the text cannot be sent. The split
        // offset takes its sign from the popup PopSign.
        QTest::newRow("negative offset") << "EditDup" << 3 << "-1.000" << -1 << "1A 05 00 58"
                                         << "DUP Offset 430MHz:";
        // Comma and hyphen are refused in a call sign, while the slash of "DL1ABC/P" is accepted
        // in callSignsTheRadioTakes.
        QTest::newRow("call sign with a comma")
            << "EditMyCall" << kNoIndex << "DL1,ABC" << -1 << "1A 05 00 37"
            << "My Call:";
        QTest::newRow("call sign with a hyphen")
            << "EditMyCall" << kNoIndex << "DL1-ABC" << -1 << "1A 05 00 37"
            << "My Call:";
        // These two popups have an empty row that the user can choose but that stands for no value
        // of the radio.
        QTest::newRow("empty row of the side") << "PopSetup2" << 13 << "" << 2 << "1A 05 00 79"
                                               << "CW Normal Side:";
        QTest::newRow("empty row of the display") << "PopDisplay" << 19 << "" << 3 << "1A 05 00 35"
                                                  << "External Display:";
    }

    void valuesTheRadioCannotTake()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        AudioSetupHarness h;
        if (row >= 0)
            h.popup(control, index)->setCurrentIndex(row);
        else
            h.get<QLineEdit>(control, index)->setText(text);
        h.press("PushWrite6_Action");
        // One refused item must not stop the batch: the count has to be exactly one less than a
        // full write.
        const QStringList sent = h.takeSent();
        // Every other row is written.
        QCOMPARE(sent.size(), qsizetype(qb::pages::setupWriteOrder().size()) - 1);
        // Together with the count above, this shows that the one frame left out is that of the
        // refused item and not some other.
        for (const QString &frame : sent)
            QVERIFY2(!frame.startsWith("FE FE 70 00 " + item), qPrintable(frame));
        // One beep and one message for the whole write, and the message names the item by its
        // caption on the page.
        QCOMPARE(h.notes().beeps(), 1);
        QCOMPARE(h.notes().messages(),
                 // The caption without the colon it ends in: the item's name.
                 QStringList{"Not written, the TRX cannot take this value:\n" +
                             caption.chopped(caption.endsWith(':') ? 1 : 0)});
    }

    void callSignsTheRadioTakes()
    {
        AudioSetupHarness h;
        h.get<QLineEdit>("EditMyCall")->setText("DL1ABC/P");
        h.press("PushWrite6_Action");
        // Eight characters give eight data bytes: 44 4C 31 for DL1, 41 42 43 for ABC, 2F for the
        // slash and 50 for P.
        QCOMPARE(frameOf(h.takeSent(), "1A 05 00 37"),
                 QString("FE FE 70 00 1A 05 00 37 44 4C 31 41 42 43 2F 50 FD"));
    }

    void decoder_data()
    {
        // Each row is a reply without its frame bytes, then the control it belongs to and what
        // that control must show. Popups are compared by their text, sliders by their number and
        // fields by their contents.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        // The level 01 28 is read as decimal 128, and 128 * 100 / 255 is 50.2, shown as 50. In the
        // same way 02 55 gives 100 and 00 03 gives 1.
        QTest::newRow("contrast") << "1A 05 00 17 01 28"
                                  << "SliderDisplay" << 1 << "50";
        QTest::newRow("backlight 0") << "1A 05 00 21 00 00"
                                     << "SliderDisplay" << 5 << "0";
        QTest::newRow("display type C") << "1A 05 00 22 02"
                                        << "PopDisplay" << 6 << "C";
        QTest::newRow("power-on check") << "1A 05 00 38 01"
                                        << "PopDisplay" << 22 << "On";
        // The three blanks at the end of the reply are dropped, but the one inside the call sign
        // stays.
        QTest::newRow("my call") << "1A 05 00 37 4D 59 20 43 41 4C 4C 20 20 20"
                                 << "EditMyCall" << kNoIndex << "MY CALL";
        QTest::newRow("monitor") << "1A 05 00 45 01"
                                 << "PopTXMonitor2" << kNoIndex << "On";
        QTest::newRow("monitor level") << "1A 05 00 46 02 55"
                                       << "SliderTXMon" << kNoIndex << "100";
        QTest::newRow("beep level") << "1A 05 00 49 01 28"
                                    << "SliderBeep" << kNoIndex << "50";
        QTest::newRow("RF/SQL") << "1A 05 00 51 02"
                                << "PopSetup1" << 3 << "RF+SQL";
        // The first three bytes give the 0.100 in the field. The last byte, 01, is the sign and
        // goes to PopSign, which decoderSetsTheSignAndTheTwins checks.
        QTest::newRow("split offset") << "1A 05 00 53 00 10 00 01"
                                      << "EditSplitOffeset" << kNoIndex << "0.100";
        QTest::newRow("split lock") << "1A 05 00 54 01"
                                    << "PopSetup1" << 5 << "On";
        QTest::newRow("HF offset") << "1A 05 00 55 00 10 00"
                                   << "EditDup" << 0 << "0.100";
        QTest::newRow("430 offset") << "1A 05 00 58 00 00 05"
                                    << "EditDup" << 3 << "5.000";
        QTest::newRow("largest offset") << "1A 05 00 57 90 99 09"
                                        << "EditDup" << 2 << "9.999";
        QTest::newRow("VSEND") << "1A 05 00 64 01"
                               << "PopSetup1" << 11 << "UHF only";
        QTest::newRow("speech level") << "1A 05 00 65 00 03"
                                      << "SliderSpeachlevel" << kNoIndex << "1";
        QTest::newRow("F-1 key") << "1A 05 00 74 17"
                                 << "PopSetup2" << 8 << "MPW";
        // The byte is read as two decimal digits, so 20 means twenty and not 32, and it gives the
        // last entry of the list.
        QTest::newRow("F-2 key last") << "1A 05 00 75 20"
                                      << "PopSetup2" << 9 << "<METER>";
        QTest::newRow("sync tuning") << "1A 05 00 78 01"
                                     << "PopSetup2" << 12 << "On";
        QTest::newRow("mode select RTTY") << "1A 05 00 85 01"
                                          << "PopSetup2" << 19 << "On";
        QTest::newRow("front keypad") << "1A 05 00 91 01"
                                      << "PopSetup3" << 5 << "Ext. Keypad";
        QTest::newRow("transceive echo") << "1A 05 00 92 01"
                                         << "PopSetup3" << 6 << "On";
    }

    void decoder()
    {
        QFETCH(QString, body);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, shown);
        AudioSetupHarness h;
        h.reply(body);
        // The control's kind is found by asking for a popup first, then a slider. A name that is
        // neither is compared as text.
        if (QComboBox *p = h.popup(control, index))
            QCOMPARE(p->currentText(), shown);
        else if (QAbstractSlider *s = h.slider(control, index))
            QCOMPARE(QString::number(s->value()), shown);
        else
            QCOMPARE(h.text(control, index), shown);
        // Showing a reply changes controls, and their change handlers run. None of that may go
        // back to the radio as a new set.
        QVERIFY(h.host().sent.isEmpty());
    }

    void decoderSetsTheSignAndTheTwins()
    {
        AudioSetupHarness h;
        int cwRuns = 0;
        installCwTwins(h, &cwRuns);
        // The last byte 01 selects the "_" entry as the sign, and the field itself shows the
        // offset without one.
        h.reply("1A 05 00 53 00 50 00 01");
        QCOMPARE(h.popup("PopSign")->currentText(), QString("_"));
        QCOMPARE(h.text("EditSplitOffeset"), QString("0.500"));
        h.reply("1A 05 00 46 01 28");
        // The reply sets this page's monitor level, 128 of 255 or 50%, and the mirror moves the
        // Audio slider and its text just as a change by the user would.
        QCOMPARE(h.slider("SliderAudio", 0)->value(), 50);
        QCOMPARE(h.text("StaticAudio", 0), QString("50%"));
        // The value 01 selects USB in element 13 of PopSetup2, and PopSide follows through the
        // mirror.
        h.reply("1A 05 00 79 01");
        QCOMPARE(h.popup("PopSide")->currentText(), QString("USB"));
    }

    // Only the item's exact data, and only values its control has.
    void decoderRefuses_data()
    {
        QTest::addColumn<QString>("body");
        // A command without data is what the page itself sends as a request, so it holds no value
        // to show.
        QTest::newRow("echo of a read") << "1A 05 00 22";
        QTest::newRow("display level of one byte") << "1A 05 00 17 01";
        QTest::newRow("monitor level of one byte") << "1A 05 00 46 01";
        QTest::newRow("split offset without sign") << "1A 05 00 53 00 10 00";
        QTest::newRow("split sign 2") << "1A 05 00 53 00 10 00 02";
        // The 05 in the first byte is 500 Hz, which a field with three decimals of a MHz could not
        // show.
        QTest::newRow("offset in 100 Hz") << "1A 05 00 55 05 10 00";
        // The A in 1A is no decimal digit, so the byte cannot be part of an offset.
        QTest::newRow("offset not BCD") << "1A 05 00 55 00 1A 00";
        QTest::newRow("choice beyond the list") << "1A 05 00 22 03";
        // The popup does have a third row, but it is the empty one. A test of the row count alone
        // would let 02 through, so the limit has to be the values the item really has.
        QTest::newRow("side beyond LSB and USB") << "1A 05 00 79 02";
        QTest::newRow("external display's empty row") << "1A 05 00 35 03";
        QTest::newRow("key beyond the list") << "1A 05 00 74 21";
        QTest::newRow("choice of two bytes") << "1A 05 00 45 01 00";
        // 256 is one above the largest level, 255, which decoder_data shows being accepted as 100.
        QTest::newRow("level 256") << "1A 05 00 49 02 56";
        QTest::newRow("call sign in lower case") << "1A 05 00 37 6D 79";
        // Eleven letters, one more than the ten the call sign field takes.
        QTest::newRow("call sign of 11") << "1A 05 00 37 41 42 43 44 45 46 47 48 49 4A 4B";
        QTest::newRow("call sign with a control byte") << "1A 05 00 37 41 0A";
        // The page's items run from 17 to 38 and from 45 to 92, so 39, 40, 97 and 112 are not its
        // own, though their commands begin alike.
        QTest::newRow("item 39") << "1A 05 00 39 01";
        QTest::newRow("item 40") << "1A 05 00 40 01";
        QTest::newRow("item 112") << "1A 05 01 12 00 50";
        QTest::newRow("item 97") << "1A 05 00 97 01";
        QTest::newRow("acknowledgement") << "FB";
    }

    void decoderRefuses()
    {
        QFETCH(QString, body);
        AudioSetupHarness h;
        // "Reset" gives the controls known values, many of them not zero, so a decoder that
        // wrongly put in a 0 would be noticed.
        h.press("PushDefault_Action");
        // Collects the controls that the refused replies are aimed at. A new row in the table for
        // some other control needs that control added here, or the test would pass without looking
        // at it.
        const auto picture = [&h] {
            QStringList values;
            for (int i = 1; i <= 5; ++i)
                values << QString::number(h.slider("SliderDisplay", i)->value());
            for (int i : {6, 19, 22})
                values << QString::number(h.popup("PopDisplay", i)->currentIndex());
            for (int i = 0; i < 20; ++i)
                values << QString::number(h.popup("PopSetup2", i)->currentIndex());
            values << h.text("EditMyCall") << h.text("EditSplitOffeset") << h.text("EditDup", 0)
                   << QString::number(h.popup("PopSign")->currentIndex())
                   << QString::number(h.slider("SliderTXMon")->value())
                   << QString::number(h.slider("SliderBeep")->value())
                   << QString::number(h.popup("PopTXMonitor2")->currentIndex());
            return values;
        };
        const QStringList before = picture();
        h.reply(body);
        QCOMPARE(picture(), before);
    }

    // A set of one of the page's items that another page sent and the radio took shows on the
    // page, unless the page's own write of that item is still on its way: that is what the
    // radio will hold. Once its own write has ended (taken, refused or not answered), the next
    // such set shows again. Item 92, "CI-V Transceive", written Off by the page; the other set
    // is On.
    void aSetTakenForAnotherPageShowsUnlessItsOwnWriteIsOnItsWay_data()
    {
        QTest::addColumn<bool>("ownWrite");
        // How the page's own write ended; nothing: it is still on its way.
        QTest::addColumn<std::optional<qb::RequestOutcome>>("ownEnd");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no write of its own")
            << false << std::optional<qb::RequestOutcome>() << "On";
        QTest::newRow("its own write on its way")
            << true << std::optional<qb::RequestOutcome>() << "Off";
        QTest::newRow("its own write taken")
            << true << std::optional(qb::RequestOutcome::Answered) << "On";
        QTest::newRow("its own write refused")
            << true << std::optional(qb::RequestOutcome::Refused) << "On";
        QTest::newRow("its own write not answered")
            << true << std::optional(qb::RequestOutcome::NotAnswered) << "On";
    }
    void aSetTakenForAnotherPageShowsUnlessItsOwnWriteIsOnItsWay()
    {
        QFETCH(bool, ownWrite);
        QFETCH(std::optional<qb::RequestOutcome>, ownEnd);
        QFETCH(QString, shown);
        AudioSetupHarness h;
        // "Reset" leaves item 92 on On, so it is then set to Off by hand. An On at the end can
        // therefore only come from the other page's set.
        h.press("PushDefault_Action");
        QComboBox *transceive = h.popup("PopSetup3", 6);
        transceive->setCurrentIndex(0);
        QCOMPARE(transceive->currentText(), QString("Off"));
        const QByteArray own = qb::hexBytes(u"1A 05 00 92 00");
        if (ownWrite) {
            // Both lists are emptied together so that they stay in step: the request at one
            // position belongs to the frame at the same position. The size check below guards
            // this.
            h.host().sent.clear();
            h.host().requests.clear();
            h.press("PushWrite6_Action");
            const qsizetype at = h.host().sent.indexOf(qb::makeTrxFrame(own));
            QVERIFY(at >= 0);
            QCOMPARE(h.host().requests.size(), h.host().sent.size());
            if (ownEnd) {
                // The end is built from the very request the page queued, because an end with some
                // other request would not count as the end of the page's own write.
                const qb::RequestEnd end{
                    h.host().requests.at(at), qb::makeTrxFrame(own), *ownEnd, {}};
                QVERIFY(h.host().dispatch.requestEnded(end));
            }
        }
        // This request is made up by hand under another page's name and is not one the harness
        // queued, so it stands for a set from elsewhere. It is marked as answered, meaning that
        // the radio took it.
        const qb::RequestEnd elsewhere{qb::Request{1000, {"Filter Width", {}, 0, 0}},
                                       qb::makeTrxFrame(qb::hexBytes(u"1A 05 00 92 01")),
                                       qb::RequestOutcome::Answered,
                                       {}};
        h.host().dispatch.requestEnded(elsewhere);
        QCOMPARE(transceive->currentText(), shown);
    }

    // An item both pages show: the dispatch runs GetCW before GetSetup, whichever was routed first.
    void getSetupRunsAfterGetCw()
    {
        AudioSetupHarness h;
        QStringList order;
        // As the "CW/RTTY" page routes it.
        h.host().dispatch.route("GetCW", qb::hexBytes(u"1A 05 00 78"));
        // The text is read at the moment GetCW runs. Off proves that GetSetup has not yet put the
        // reply's On into the popup.
        h.host().dispatch.setDecoder("GetCW", [&h, &order](const QByteArray &) {
            order << "GetCW:" + h.popup("PopSetup2", 12)->currentText();
        });
        // Qt sends this signal only when the row really changes. The popup starts on Off, so the
        // reply's On is recorded once, after the GetCW entry.
        QObject::connect(h.popup("PopSetup2", 12), &QComboBox::currentIndexChanged,
                         [&order] { order << "PopSetup2(12) set"; });
        h.reply("1A 05 00 78 01");
        QCOMPARE(order, (QStringList{"GetCW:Off", "PopSetup2(12) set"}));
    }
};

// The moc output has to be included after the class, since Q_OBJECT stands in a .cpp file and no
// header carries it.
QB_TEST_MAIN(SetupPageTest)
#include "test_setup_page.moc"
