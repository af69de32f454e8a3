// The "Real Time" page as the builder makes it: every control the page needs, with its kind,
// place, captions and items, start state and the handlers its events are wired to.

#include "support/LayoutProbe.h"
#include "support/TestMain.h"
#include "ui/ControlBuilder.h"
#include "ui/RectangleWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace qb;
using qb::test::addControlColumns;
using qb::test::checkControlRow;
using qb::test::ControlRow;
using qb::test::controlRow;
using qb::test::LayoutHarness;
using qb::test::rowTag;

namespace {

// Builds the window once through LayoutHarness and compares the Real Time controls with tables of
// expected values. A control is found by name, plus an index if it belongs to an array; kNone
// marks the ones that do not. The tables cover rectangles, captions, popup rows, slider ranges and
// handler names, and the remaining tests cover start visibility, colours, fonts and parents. All
// tests share the one window, so a test that changes it has to put it back, as the resize test
// does at its end.
const int kNone = kNoIndex;

} // namespace

class LayoutRealTimeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LayoutHarness> harness_;

    // Fetches a control as a plain QWidget, for checks such as parent, place or hidden flag that
    // do not depend on its kind. Without an index it looks for a control outside any array.
    QWidget *widget(const QString &name, int index = kNoIndex) const
    {
        return harness_->get<QWidget>(name, index);
    }

private slots:
    // Runs once before the first test, unlike init, which would build the whole window again for
    // every row of the long tables below.
    void initTestCase() { harness_ = std::make_unique<LayoutHarness>(); }
    void cleanupTestCase() { harness_.reset(); }

    // Kind, window rectangle, and caption, or a popup's rows with the first and the last.
    void controls_data()
    {
        // QtTest needs the columns before the first row. They are the ones that ControlRow::fetch
        // reads back in controls().
        addControlColumns();
        // Display panel.
        controlRow("RectNB", kNone, "Rectangle", {202, 64, 420, 232}, "");
        controlRow("StaticQRG", kNone, "StaticText", {213, 103, 400, 61}, "14.195.000");
        controlRow("StaticModeReal", kNone, "StaticText", {273, 75, 70, 20}, "RTTY-R");
        controlRow("RoundNB", kNone, "RoundRectangle", {334, 202, 35, 20}, "");
        controlRow("StaticNB", kNone, "StaticText", {340, 203, 22, 18}, "NB");
        controlRow("RoundXIT", kNone, "RoundRectangle", {266, 258, 40, 20}, "");
        // The first character of the caption takes two bytes in UTF-8, hence fromUtf8. The T ends
        // the hex escape, because T is no hex digit.
        controlRow("StaticXIT", kNone, "StaticText", {271, 259, 30, 18},
                   QString::fromUtf8("\xCE\x94TX"));
        controlRow("RoundTuner", kNone, "RoundRectangle", {219, 74, 50, 20}, "");
        controlRow("StaticTuner", kNone, "StaticText", {227, 76, 35, 18}, "Tune");
        controlRow("StaticVFO", kNone, "StaticText", {538, 198, 59, 28}, "VFO A");
        controlRow("StaticMemNr", kNone, "StaticText", {538, 222, 51, 28}, "A1");
        controlRow("StaticBlank", kNone, "StaticText", {532, 245, 57, 20}, "BLANK");
        controlRow("StaticScanSelect", kNone, "StaticText", {591, 229, 20, 20}, "*");
        controlRow("StaticSplitQRG", kNone, "StaticText", {328, 230, 110, 20}, "21.295.000");
        controlRow("StaticMemName", kNone, "StaticText", {230, 230, 90, 20}, "IARU 20m");
        controlRow("StaticAGCTime", kNone, "StaticText", {403, 170, 55, 20}, "10ms");
        controlRow("StaticFilterWidth", kNone, "StaticText", {409, 75, 72, 20}, "280KHz");
        controlRow("StaticDUP", kNone, "StaticText", {525, 170, 50, 20}, "DUP ?");
        controlRow("RectMeter", kNone, "Rectangle", {333, 269, 255, 10}, "");
        // Element 0 is the rightmost area and the index grows to the left. Elements 0 and 3 lie
        // 134 pixels apart, and so do 3 and 6 (579, 445, 311): the room for three digits and a
        // dot.
        controlRow("RectUp", 0, "Rectangle", {579, 99, 30, 8}, "");
        controlRow("RectUp", 3, "Rectangle", {445, 99, 30, 8}, "");
        controlRow("RectUp", 8, "Rectangle", {231, 99, 30, 8}, "");
        controlRow("RectDown", 0, "Rectangle", {579, 162, 30, 8}, "");
        controlRow("RectDown", 6, "Rectangle", {311, 162, 30, 8}, "");
        // VFO, memory, scan and band controls.
        controlRow("BevelVFOA", kNone, "BevelButton", {631, 69, 60, 22}, "VFO A");
        controlRow("BevelAGleichB", kNone, "BevelButton", {753, 69, 60, 22}, "A=B");
        controlRow("BevelSplitOff", kNone, "BevelButton", {753, 92, 80, 22}, "Split Off");
        controlRow("BevelDupMinus", kNone, "BevelButton", {781, 115, 60, 22}, "DUP -");
        controlRow("BevelMem", kNone, "BevelButton", {753, 138, 80, 22}, "MEM Mode");
        controlRow("BevelMtoVFO", kNone, "BevelButton", {754, 170, 60, 22}, "M>VFO");
        controlRow("BevelScanSelect", kNone, "BevelButton", {815, 170, 60, 22}, "Scan Sel.");
        controlRow("BevelCall2", kNone, "BevelButton", {713, 193, 80, 22}, "Call 70cm");
        controlRow("BevelMinus1", kNone, "BevelButton", {787, 216, 40, 20}, "-1");
        controlRow("BevelPMScan", kNone, "BevelButton", {631, 245, 90, 22}, "Prog. M. Scan");
        controlRow("BevelScanStop", kNone, "BevelButton", {755, 268, 90, 22}, "Scan Stop");
        // Band buttons count from 1, so there is no element 0.
        controlRow("BevelBand", 1, "BevelButton", {707, 299, 40, 22}, "160m");
        controlRow("BevelBand", 8, "BevelButton", {833, 322, 40, 22}, "12m");
        controlRow("BevelBand", 12, "BevelButton", {833, 345, 40, 22}, "70cm");
        controlRow("BevelBand", 13, "BevelButton", {707, 368, 40, 22}, "GEN");
        controlRow("BevelFilter", kNone, "BevelButton", {749, 368, 40, 22}, "Fil.");
        // After the caption come the number of rows, the first row and the last. The first row is
        // often a heading, so five banks make six rows.
        controlRow("PopBankReal", kNone, "PopupMenu", {650, 216, 60, 20}, "", 6, "Bank", "E");
        // Built with no rows, so there is no first or last text to give.
        controlRow("PopMem", kNone, "PopupMenu", {719, 216, 60, 20}, "", 0);
        controlRow("PopScanCh", kNone, "PopupMenu", {796, 194, 80, 20}, "", 8, "Edges", "");
        // One heading and nine modes. Row 9, RTTY-R, is mode 8, so a row is the mode number plus
        // one.
        controlRow("PopModeReal", kNone, "PopupMenu", {793, 370, 80, 20}, "", 10, "Mode", "RTTY-R");
        // At the start each of the five bank popups holds nothing but its heading.
        controlRow("PopBankMem", 1, "PopupMenu", {375, 407, 90, 20}, "", 1, "Bank A", "Bank A");
        controlRow("PopBankMem", 5, "PopupMenu", {755, 407, 90, 20}, "", 1, "Bank E", "Bank E");
        // Function controls.
        controlRow("PopTones", kNone, "PopupMenu", {29, 64, 90, 20}, "", 5, "Tones", "DTCS");
        // A heading and 50 tones. The heading "TX Tones" is a text that toneFromText refuses.
        controlRow("PopTXSubReal", kNone, "PopupMenu", {29, 87, 90, 20}, "", 51, "TX Tones",
                   "254.1");
        controlRow("PopRXSubReal", kNone, "PopupMenu", {29, 110, 90, 20}, "", 51, "RX Tones",
                   "254.1");
        controlRow("PopDTCSReal", kNone, "PopupMenu", {29, 133, 90, 20}, "", 5, "DTCS Pol.", "RR");
        // A heading and 104 codes, each written with three digits.
        controlRow("PopCodeReal", kNone, "PopupMenu", {29, 156, 90, 20}, "", 105, "DTCS Cde",
                   "754");
        controlRow("PopTBWReal", kNone, "PopupMenu", {29, 179, 90, 20}, "", 4, "SSB TBW", "Narrow");
        controlRow("StaticTone2", kNone, "StaticText", {124, 64, 61, 20}, "...");
        controlRow("StaticTBW", kNone, "StaticText", {124, 179, 75, 20}, "...");
        controlRow("BevelTunerOn", kNone, "BevelButton", {31, 221, 60, 22}, "Tuner On");
        controlRow("BevelVSCOff", kNone, "BevelButton", {100, 290, 60, 22}, "VSC Off");
        controlRow("BevelNROn", kNone, "BevelButton", {31, 314, 60, 22}, "NR On");
        controlRow("BevelANOn1", kNone, "BevelButton", {31, 360, 60, 22}, "AN On");
        controlRow("BevelMN2Off", kNone, "BevelButton", {100, 406, 60, 22}, "MN2 Off");
        controlRow("PopCWBK", kNone, "PopupMenu", {191, 378, 80, 20}, "", 4, "CW BK", "Full BK");
        controlRow("PopAGCReal", kNone, "PopupMenu", {191, 407, 80, 20}, "", 4, "AGC", "Slow");
        controlRow("PopPre", kNone, "PopupMenu", {279, 378, 80, 20}, "", 4, "Pre/Att", "Att");
        controlRow("PopFilterReal", kNone, "PopupMenu", {279, 407, 80, 20}, "", 5, "Filter", "");
        controlRow("StaticText20", kNone, "StaticText", {549, 326, 30, 20}, "AF:");
        controlRow("SliderAF", kNone, "Slider", {587, 330, 100, 16}, "");
        controlRow("StaticText22", kNone, "StaticText", {549, 378, 30, 20}, "RF:");
        controlRow("SliderRF", kNone, "Slider", {587, 382, 100, 16}, "");
        // Tuning controls.
        controlRow("PushReload", kNone, "PushButton", {29, 33, 60, 20}, "Reload");
        // These two captions give the range of SliderDelta, which runs from -200 to 200, so one
        // step stands for 100 Hz.
        controlRow("StaticQRGMin", kNone, "StaticText", {165, 301, 70, 20}, "-20KHz");
        controlRow("SliderDelta", kNone, "Slider", {241, 305, 348, 16}, "");
        controlRow("StaticQRGMax", kNone, "StaticText", {598, 303, 70, 20}, "+20KHz");
        controlRow("PushDown", kNone, "PushButton", {209, 346, 60, 20}, "Down");
        controlRow("PopTS", kNone, "PopupMenu", {344, 346, 90, 20}, "", 10, "Off", "");
        controlRow("PushQRGInput", kNone, "PushButton", {440, 346, 60, 20}, "Input");
        controlRow("CheckSlider", kNone, "CheckBox", {373, 378, 143, 20}, "Show more Controls");
        // Extra slider rows below the tab panel.
        controlRow("StaticRT", 0, "StaticText", {0, 450, 82, 20}, "Power");
        controlRow("StaticRT", 1, "StaticText", {199, 450, 86, 20}, "CW Speed: 32");
        controlRow("StaticRT", 4, "StaticText", {6, 480, 76, 20}, "Gain");
        controlRow("StaticRT", 6, "StaticText", {393, 480, 95, 20}, "NB Width:");
        controlRow("StaticRT", 7, "StaticText", {607, 480, 60, 20}, "MN2:");
        controlRow("SliderPwr", kNone, "Slider", {88, 454, 100, 16}, "");
        controlRow("SliderCWSpeed", kNone, "Slider", {291, 454, 100, 16}, "");
        controlRow("SliderMN2", kNone, "Slider", {673, 484, 100, 16}, "");
        controlRow("PopMN1Width", kNone, "PopupMenu", {794, 450, 80, 20}, "", 3, "Wide", "Narrow");
        controlRow("PopMN2Width", kNone, "PopupMenu", {794, 480, 80, 20}, "", 3, "Wide", "Narrow");
    }

    void controls()
    {
        checkControlRow(*harness_);
        // A failed check inside the helper returns from the helper alone. Without this line the
        // test would go on with a control that may be missing or of the wrong kind.
        if (QTest::currentTestFailed())
            return;
        // A popup with rows shows its first.
        const ControlRow row = ControlRow::fetch();
        // Rows for other kinds of control give no combo box and are passed over. An empty popup
        // such as PopMem is skipped too, because its current index is -1.
        if (const auto *popup = harness_->get<QComboBox>(row.name, row.index);
            popup && popup->count() > 0)
            QCOMPARE(popup->currentIndex(), 0);
    }

    // The tables above sample the arrays and the buttons, while this list names the controls one
    // by one, so a control that vanishes or is renamed is noticed even without a row there.
    void everyControlExists()
    {
        const QStringList plain{
            // Display.
            "RectNB", "StaticQRG", "StaticModeReal", "RoundNB", "StaticNB", "RoundNR", "StaticNR",
            "RoundMN2", "StaticMN2", "RoundAN", "StaticAN", "StaticVFO", "RoundAmp", "StaticAmp",
            "RoundRIT", "StaticRIT", "RoundXIT", "StaticXIT", "StaticVOX", "StaticCOM",
            "StaticAGCReal", "StaticVSC", "StaticDUP", "StaticFilter", "RoundMN1", "StaticMN1",
            "RoundSPL", "StaticSPL", "StaticMemNr", "StaticBlank", "StaticTone", "StaticAGCTime",
            "StaticFilterWidth", "StaticScanSelect", "StaticSplitQRG", "StaticSplitModeReal",
            "StaticMemName", "RectMeter", "RoundTuner", "StaticTuner", "RoundTRX", "StaticTRX",
            // VFO, memory, scan, band.
            "BevelVFOA", "BevelVFOB", "BevelAGleichB", "BevelAB", "BevelSplitOn", "BevelSplitOff",
            "BevelDupOff", "BevelDupPlus", "BevelDupMinus", "BevelVFO", "BevelMem", "BevelMW",
            "BevelMCL", "BevelMtoVFO", "BevelScanSelect", "BevelCall1", "BevelCall2", "PopScanCh",
            "PopBankReal", "PopMem", "BevelMinus1", "BevelPlus1", "BevelPMScan", "BevelPScan",
            "BevelMScan", "BevelMSScan", "BevelScanStop", "BevelFilter", "PopModeReal",
            // Functions.
            "PopTones", "StaticTone2", "PopTXSubReal", "StaticTX", "PopRXSubReal", "StaticRX",
            "PopDTCSReal", "StaticDTCS", "PopCodeReal", "PopTBWReal", "StaticTBW", "BevelTunerOn",
            "BevelTunerOff", "BevelVOXOn", "BevelVOXOff", "BevelCOMOn", "BevelCOMOff", "BevelVSCOn",
            "BevelVSCOff", "BevelNROn", "BevelNROff", "BevelNBOn", "BevelNBOff", "BevelANOn1",
            "BevelANOff", "BevelMN1On", "BevelMN1Off", "BevelMN2On", "BevelMN2Off", "PopCWBK",
            "PopAGCReal", "PopPre", "PopFilterReal", "StaticText20", "SliderAF", "StaticText21",
            "SliderSql", "StaticText22", "SliderRF",
            // Tuning and extra rows.
            "PushReload", "StaticQRGMin", "SliderDelta", "StaticQRGMax", "PushDown", "PushUp",
            "PopTS", "PushQRGInput", "CheckSlider", "SliderPwr", "SliderCWSpeed", "SliderNBL",
            "SliderMN1", "PopMN1Width", "SliderMicGain", "SliderNR", "SliderNBW", "SliderMN2",
            "PopMN2Width"};
        for (const QString &name : plain) {
            QObject *control = harness_->registry().find(name);
            QVERIFY2(control, qPrintable(name));
            // A control outside an array must carry the no-index mark. With a stray index it would
            // no longer be found by its name alone.
            QCOMPARE(controlIndex(control), kNoIndex);
        }
        // The whole index list is compared, so a missing or an additional element fails, not just
        // a wrong count.
        const QList<int> digits{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QCOMPARE(harness_->registry().indexes("RectUp"), digits);
        QCOMPARE(harness_->registry().indexes("RectDown"), digits);
        QCOMPARE(harness_->registry().indexes("BevelBand"),
                 (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
        QCOMPARE(harness_->registry().indexes("PopBankMem"), (QList<int>{1, 2, 3, 4, 5}));
        // The extra rows' captions are elements 0, 1, ... of StaticRT, with no gap.
        const QList<int> captions = harness_->registry().indexes("StaticRT");
        // With an empty list the loop below would check nothing and pass.
        QVERIFY(!captions.isEmpty());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(captions.at(i), i);
        // Looks one past the last caption, so find has to agree with indexes about where the array
        // ends.
        QVERIFY(!harness_->registry().find("StaticRT", int(captions.size())));
        // These lookups have to fail: the indexes just outside each array, an array name without
        // an index, and a plain control with index 0. find must not fall back to a neighbour or to
        // the bare name.
        for (const auto &[name, index] : std::initializer_list<std::pair<const char *, int>>{
                 {"BevelBand", 0},
                 {"BevelBand", 14},
                 {"PopBankMem", 0},
                 {"PopBankMem", 6},
                 {"RectUp", 9},
                 {"RectDown", -1},
                 {"BevelBand", kNoIndex},
                 {"StaticQRG", 0},
             })
            QVERIFY2(!harness_->registry().find(name, index), qPrintable(rowTag(name, index)));
    }

    // Lists the expected handler names for each control. A handler is the control's name plus an
    // event suffix, and elements of one array share the name without their index.
    void handlers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("handlers");
        // The tag joins name and index, because array elements share a name and their rows could
        // not be told apart in the test output.
        auto row = [](const char *name, int index, QStringList handlers) {
            QTest::newRow(qPrintable(rowTag(QString::fromLatin1(name), index)))
                << QString::fromLatin1(name) << index << handlers;
        };
        // Controls with one Action handler named after themselves.
        for (const char *name :
             {"BevelVFOA",     "BevelVFOB",     "BevelAGleichB", "BevelAB",       "BevelSplitOn",
              "BevelSplitOff", "BevelDupOff",   "BevelDupPlus",  "BevelDupMinus", "BevelVFO",
              "BevelMem",      "BevelMW",       "BevelMCL",      "BevelMtoVFO",   "BevelScanSelect",
              "BevelCall1",    "BevelCall2",    "BevelMinus1",   "BevelPlus1",    "BevelPMScan",
              "BevelPScan",    "BevelMScan",    "BevelMSScan",   "BevelScanStop", "BevelFilter",
              "BevelTunerOn",  "BevelTunerOff", "BevelVOXOn",    "BevelVOXOff",   "BevelCOMOn",
              "BevelCOMOff",   "BevelVSCOn",    "BevelVSCOff",   "BevelNROn",     "BevelNROff",
              "BevelNBOn",     "BevelNBOff",    "BevelANOn1",    "BevelANOff",    "BevelMN1On",
              "BevelMN1Off",   "BevelMN2On",    "BevelMN2Off",   "PushReload",    "PushDown",
              "PushUp",        "PushQRGInput",  "CheckSlider"})
            row(name, kNone, {QString::fromLatin1(name) + "_Action"});
        // Popups report a changed choice instead of an action.
        for (const char *name :
             {"PopBankReal", "PopScanCh", "PopModeReal", "PopTones", "PopTXSubReal", "PopRXSubReal",
              "PopDTCSReal", "PopCodeReal", "PopTBWReal", "PopCWBK", "PopAGCReal", "PopPre",
              "PopFilterReal", "PopTS", "PopMN1Width", "PopMN2Width"})
            row(name, kNone, {QString::fromLatin1(name) + "_Change"});
        // Sliders report each new value under a suffix of their own.
        for (const char *name :
             {"SliderAF", "SliderSql", "SliderRF", "SliderDelta", "SliderPwr", "SliderCWSpeed",
              "SliderNBL", "SliderMN1", "SliderMicGain", "SliderNR", "SliderNBW", "SliderMN2"})
            row(name, kNone, {QString::fromLatin1(name) + "_ValueChanged"});
        // The one popup here with two handlers: Open comes before Change, and the order counts in
        // the comparison.
        row("PopMem", kNone, {"PopMem_Open", "PopMem_Change"});
        // Each band button has an Open handler besides its Action, in this order.
        for (int band = 1; band <= 13; ++band)
            row("BevelBand", band, {"BevelBand_Action", "BevelBand_Open"});
        for (int bank = 1; bank <= 5; ++bank)
            row("PopBankMem", bank, {"PopBankMem_Change"});
        // Digit areas react to the press of the mouse button, not to a completed click.
        for (int digit = 0; digit <= 8; ++digit) {
            row("RectUp", digit, {"RectUp_MouseDown"});
            row("RectDown", digit, {"RectDown_MouseDown"});
        }
        // Outputs only.
        for (const char *name :
             {"RectNB", "StaticQRG", "RoundNB", "StaticNB", "StaticXIT", "RectMeter", "StaticTone2",
              "StaticText20", "StaticQRGMin", "StaticQRGMax", "StaticMemNr", "RoundTRX"})
            row(name, kNone, {});
        // Captions of the extra rows have no handlers either, and this loop also requires all
        // eight to exist.
        for (int i = 0; i <= 7; ++i)
            row("StaticRT", i, {});
    }

    // Reads the handler names from the control's dynamic property "handlers" and compares the list
    // with its order. A control without that property yields an empty list, which is what the rows
    // for mere outputs expect.
    void handlers()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QStringList, handlers);
        QObject *control = harness_->registry().find(name, index);
        // The control is dereferenced next, so a failed lookup has to stop the test here.
        QVERIFY(control);
        QCOMPARE(control->property("handlers").toStringList(), handlers);
    }

    void startState()
    {
        // Hidden at start: the dark lamps, marks that wait for the radio, the upper extra row.
        for (const char *name : {"RoundTuner", "StaticTuner", "RoundSPL", "StaticSPL", "RoundTRX",
                                 "StaticTRX", "RoundRIT", "StaticRIT", "RoundXIT", "StaticXIT",
                                 "StaticDUP", "StaticBlank", "StaticScanSelect", "SliderPwr",
                                 "SliderCWSpeed", "SliderNBL", "SliderMN1", "PopMN1Width"})
            QVERIFY2(widget(name)->isHidden(), name);
        // Captions of the upper extra row, hidden together with its sliders.
        for (int i = 0; i <= 3; ++i)
            QVERIFY(widget("StaticRT", i)->isHidden());
        // These are not hidden when the window is built, even though no radio has reported
        // anything yet. changeToWfm in the frequency and mode tests depends on it: lamps that
        // started hidden would make its check pass without a mode change.
        for (const char *name : {"RoundNB", "StaticNB", "RoundNR", "RoundMN1", "RoundMN2",
                                 "RoundAN", "RoundAmp", "StaticAmp", "StaticCOM", "StaticVSC",
                                 "StaticVOX", "StaticMemName", "RectMeter", "CheckSlider"})
            QVERIFY2(!widget(name)->isHidden(), name);
        // The lower extra row lies below a 480-pixel window: out of sight, it is hidden and
        // disabled, out of the reach of Tab and the arrow keys, until the window grows over it.
        for (const char *name :
             {"SliderMicGain", "SliderNR", "SliderNBW", "SliderMN2", "PopMN2Width"})
            QVERIFY2(widget(name)->isHidden() && !widget(name)->isEnabled(), name);
        // For the captions the hidden flag is enough. The enabled state matters for the controls
        // that can take the keyboard focus.
        for (int i = 4; i <= 7; ++i)
            QVERIFY(widget("StaticRT", i)->isHidden());
        for (int i = 0; i <= 8; ++i)
            QVERIFY(!widget("RectUp", i)->isHidden() && !widget("RectDown", i)->isHidden());

        // Enabled everywhere but the select-scan toggle, which starts up and disabled.
        auto *scanSelect = harness_->get<QPushButton>("BevelScanSelect");
        // Checkable and enabled are separate properties: the button is a toggle from the start but
        // cannot be pressed yet.
        QVERIFY(!scanSelect->isEnabled());
        QVERIFY(scanSelect->isCheckable());
        QVERIFY(!scanSelect->isChecked());
        QVERIFY(!harness_->get<QPushButton>("BevelVFOA")->isCheckable());
        QVERIFY(harness_->get<QWidget>("PopTones")->isEnabled());
        QVERIFY(harness_->get<QWidget>("BevelCall1")->isEnabled());

        // In a dialog a default button answers the Enter key, so this role must not pass to
        // another button such as Reload.
        QVERIFY(harness_->get<QPushButton>("PushQRGInput")->isDefault());
        QVERIFY(!harness_->get<QPushButton>("PushReload")->isDefault());
        // Unchecked agrees with the extra rows being hidden at the start.
        QVERIFY(!harness_->get<QCheckBox>("CheckSlider")->isChecked());
        QCOMPARE(harness_->get<QComboBox>("PopMem")->count(), 0);
    }

    // The maxima for AF, power, keyer, noise reduction and notch are the ones the function frame
    // tests scale with. A changed maximum changes the level for the same position: 7 of 35 is
    // level 51, but 7 of 100 would be 17.
    void sliders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pageStep");
        // The one range that reaches below zero. It starts in the middle, at no offset.
        QTest::newRow("SliderDelta") << "SliderDelta" << -200 << 200 << 0 << 20;
        QTest::newRow("SliderAF") << "SliderAF" << 0 << 35 << 0 << 20;
        QTest::newRow("SliderSql") << "SliderSql" << 0 << 35 << 0 << 20;
        QTest::newRow("SliderRF") << "SliderRF" << 0 << 35 << 0 << 20;
        QTest::newRow("SliderPwr") << "SliderPwr" << 0 << 100 << 0 << 1;
        // The radio's keyer speeds, 6 to 48 words per minute.
        QTest::newRow("SliderCWSpeed") << "SliderCWSpeed" << 6 << 48 << 6 << 1;
        QTest::newRow("SliderNBL") << "SliderNBL" << 0 << 100 << 0 << 1;
        QTest::newRow("SliderMN1") << "SliderMN1" << 0 << 255 << 0 << 1;
        QTest::newRow("SliderMicGain") << "SliderMicGain" << 0 << 100 << 0 << 1;
        // Noise reduction goes out as the value itself, so the slider has just the radio's steps 0
        // to 15.
        QTest::newRow("SliderNR") << "SliderNR" << 0 << 15 << 0 << 1;
        QTest::newRow("SliderNBW") << "SliderNBW" << 0 << 100 << 0 << 1;
        QTest::newRow("SliderMN2") << "SliderMN2" << 0 << 255 << 0 << 1;
    }

    // The single step is 1 for every slider, so it has no column; the page step differs and has
    // one.
    void sliders()
    {
        QFETCH(QString, name);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, pageStep);
        auto *slider = harness_->get<QSlider>(name);
        // Ends the row if the name belongs to no slider, before the pointer is used.
        QVERIFY(slider);
        QCOMPARE(slider->minimum(), minimum);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->value(), value);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->pageStep(), pageStep);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
    }

    // Checks the looks that the rectangles in controls_data cannot show: fill colours, fonts,
    // alignment and parents.
    void displayLooksLikeTheRadio()
    {
        auto *display = harness_->get<RectangleWidget>("RectNB");
        QCOMPARE(display->fillColor(), QColor(Qt::black));
        QVERIFY(!display->isRound());

        auto *qrg = harness_->get<QLabel>("StaticQRG");
        // The label is a child of the black rectangle, so it moves and disappears with it. Its
        // rectangle in controls_data is given in window coordinates all the same.
        QCOMPARE(qrg->parentWidget(), display);
        // The size is set in pixels. For a font sized in points, pixelSize would return -1.
        QCOMPARE(qrg->font().pixelSize(), 55);
        QVERIFY(qrg->font().bold());
        // Alignment is a set of flags that can also hold a vertical part, so one bit is tested
        // instead of comparing the whole value.
        QVERIFY(qrg->alignment() & Qt::AlignRight);
        // WindowText is the palette role a QLabel draws its text with.
        QCOMPARE(qrg->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(harness_->get<QLabel>("StaticModeReal")->font().pixelSize(), 14);
        QCOMPARE(harness_->get<QLabel>("StaticMemNr")->font().pixelSize(), 16);
        QVERIFY(harness_->get<QLabel>("StaticMemNr")->alignment() & Qt::AlignRight);
        QCOMPARE(harness_->get<QLabel>("StaticScanSelect")->font().pixelSize(), 18);
        QVERIFY(harness_->get<QLabel>("StaticSplitQRG")->alignment() & Qt::AlignHCenter);
        QCOMPARE(
            harness_->get<QLabel>("StaticSplitModeReal")->palette().color(QPalette::WindowText),
            QColor(Qt::white));
        // Read-outs beside the selectors stand on the page, in black.
        QCOMPARE(harness_->get<QLabel>("StaticTBW")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));

        // The S-meter bar and the digit areas.
        auto *meter = harness_->get<RectangleWidget>("RectMeter");
        QCOMPARE(meter->parentWidget(), display);
        QCOMPARE(meter->fillColor(), QColor(0x00, 0xff, 0x00));
        // All 18 areas share one look and have no border, so they appear as plain bars above and
        // below the digits.
        for (int i = 0; i <= 8; ++i) {
            auto *up = harness_->get<RectangleWidget>("RectUp", i);
            QCOMPARE(up->parentWidget(), display);
            QCOMPARE(up->fillColor(), QColor(0x99, 0x66, 0x33));
            QCOMPARE(up->borderWidth(), 0);
        }
    }

    void digitAreasStandOverTheirDigits()
    {
        // Element i of RectUp and RectDown stays with the digit worth 10^i Hz as the label
        // draws it, right-aligned; "144.800.000" uses all nine.
        auto *qrg = harness_->get<QLabel>("StaticQRG");
        // Nine digits and two dots, so that each of the areas 0 to 8 has a digit to be measured
        // against.
        const QString text = QStringLiteral("144.800.000");
        // Measured with the label's own font, so a change of font or size moves the expected digit
        // positions and shows up here.
        const QFontMetrics metrics(qrg->font());
        const QRect box = windowRect(qrg);
        // QRect::right is the last pixel inside, left + width - 1. The label spans 213 to 612, so
        // the text ends at edge 613.
        int right = box.right() + 1;
        int digit = 0;
        // Goes from the last character to the first, as the text is right-aligned and digit 0
        // stands at the right. qsizetype is signed, so the index can reach -1 and end the loop.
        for (qsizetype at = text.size() - 1; at >= 0; --at) {
            const int advance = metrics.horizontalAdvance(text.at(at));
            // From here on, right is the left edge of the current character. If a digit were 38
            // pixels wide, the first step would give 613 - 38 = 575 and a centre of 594, inside
            // area 0, which spans 579 to 608.
            right -= advance;
            // A dot has already moved the edge by its width but has no area, so the digit count
            // must stay as it is.
            if (text.at(at) == QLatin1Char('.'))
                continue;
            // Only the middle of the digit has to lie over the area. The edges may stand out,
            // because digits can be wider than the 30 pixels of an area.
            const int centre = right + advance / 2;
            for (const char *name : {"RectUp", "RectDown"}) {
                const QRect area = windowRect(widget(name, digit));
                QVERIFY2(centre >= area.left() && centre <= area.right(),
                         qPrintable(QStringLiteral("%1(%2) %3").arg(name).arg(digit).arg(centre)));
            }
            ++digit;
        }
        // Confirms that all nine digits were compared, so a loop that ended early cannot pass.
        QCOMPARE(digit, 9);
    }

    // Green marks the five receive functions NB, NR, MN1, MN2 and AN, blue marks Amp, RIT and XIT,
    // and red marks tuner, split and TRX.
    void lamps_data()
    {
        QTest::addColumn<QString>("lamp");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        const QColor green(0x66, 0xff, 0x66), blue(0x66, 0xcc, 0xff), red(0xff, 0x00, 0x00);
        QTest::newRow("NB") << "RoundNB"
                            << "StaticNB" << green;
        QTest::newRow("NR") << "RoundNR"
                            << "StaticNR" << green;
        QTest::newRow("MN1") << "RoundMN1"
                             << "StaticMN1" << green;
        QTest::newRow("MN2") << "RoundMN2"
                             << "StaticMN2" << green;
        QTest::newRow("AN") << "RoundAN"
                            << "StaticAN" << green;
        QTest::newRow("Amp") << "RoundAmp"
                             << "StaticAmp" << blue;
        QTest::newRow("RIT") << "RoundRIT"
                             << "StaticRIT" << blue;
        QTest::newRow("XIT") << "RoundXIT"
                             << "StaticXIT" << blue;
        QTest::newRow("Tuner") << "RoundTuner"
                               << "StaticTuner" << red;
        QTest::newRow("SPL") << "RoundSPL"
                             << "StaticSPL" << red;
        QTest::newRow("TRX") << "RoundTRX"
                             << "StaticTRX" << red;
    }

    void lamps()
    {
        QFETCH(QString, lamp);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        auto *shape = harness_->get<RectangleWidget>(lamp);
        auto *text = harness_->get<QLabel>(label);
        // Both pointers are used below, so a missing lamp or label has to end the row here.
        QVERIFY(shape && text);
        QVERIFY(shape->isRound());
        QCOMPARE(shape->fillColor(), colour);
        QCOMPARE(shape->borderColor(), QColor(Qt::black));
        QCOMPARE(shape->borderWidth(), 1);
        QCOMPARE(shape->parentWidget(), harness_->get<QWidget>("RectNB"));
        // The text is a child of its lamp, so it moves with it and cannot be seen while the lamp
        // is hidden.
        QCOMPARE(text->parentWidget(), shape);
        QVERIFY(text->font().bold());
        QVERIFY(text->alignment() & Qt::AlignHCenter);
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The two hidden flags are set separately, although the label would vanish with its lamp
        // anyway. The mode tests read both flags, so they must agree from the start.
        QCOMPARE(shape->isHidden(), text->isHidden());
    }

    void pageAndWindowParents()
    {
        // Page controls sit on page 8; the extra rows in the window itself.
        QWidget *page = widget("SliderDelta")->parentWidget();
        // If the page were the window itself, the comparisons below could not tell page controls
        // from those of the extra rows.
        QVERIFY(page && page != &harness_->window());
        for (const char *name : {"RectNB", "BevelVFOA", "PopTones", "PushReload", "CheckSlider"})
            QCOMPARE(widget(name)->parentWidget(), page);
        QCOMPARE(widget("PopBankMem", 1)->parentWidget(), page);
        QCOMPARE(widget("BevelBand", 13)->parentWidget(), page);
        // Children of the window are not hidden along with a page, so the visibility of the extra
        // rows has to be managed on its own.
        for (const char *name : {"SliderPwr", "SliderMicGain", "PopMN1Width", "PopMN2Width"})
            QCOMPARE(widget(name)->parentWidget(), &harness_->window());
        for (int i = 0; i <= 7; ++i)
            QCOMPARE(widget("StaticRT", i)->parentWidget(), &harness_->window());
    }

    // Makes the window taller at the same width and expects unchanged places for a slider of the
    // lower extra row, a caption of the upper one and a control on the page. Extra height must
    // neither stretch nor shift them.
    void extraRowsStayPutAt580()
    {
        QWidget &window = harness_->window();
        const QSize before = window.size();
        window.resize(before.width(), 580);
        // The slider ends at y 500, below a 480-pixel window but inside one of 580, so this is the
        // growth that uncovers the lower row.
        QCOMPARE(windowRect(widget("SliderMicGain")), QRect(88, 484, 100, 16));
        QCOMPARE(windowRect(widget("StaticRT", 0)), QRect(0, 450, 82, 20));
        QCOMPARE(windowRect(widget("SliderDelta")), QRect(241, 305, 348, 16));
        // The window belongs to all tests of the class, and startState expects the lower row to be
        // out of sight, which holds only at the original height.
        window.resize(before);
    }
};

QB_TEST_MAIN(LayoutRealTimeTest)
#include "test_layout_realtime.moc"
