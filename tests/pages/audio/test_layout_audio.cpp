// The "Audio" page as the layout builds it: transmit bandwidth, level sliders with read-outs
// and captions, the switches, the page buttons and their handlers.

#include "support/LayoutProbe.h"
#include "support/PageLayoutTest.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"

#include <QSlider>
#include <QtTest>

using namespace qb;
using namespace qb::test;

namespace {

// Checks the built "Audio" page against fixed expectations for geometry, texts, ranges, parents
// and handlers. kCreationOrder, controlRows() and handlers() are gathered in kLayout, which the
// constructor passes to the base class PageLayoutTest. The table of controlRows() leaves out the
// six level sliders with their read-outs and captions; levels() checks those, one data row per
// slider. The remaining slots cover array indexes, group membership and two oddities of the
// captions. groups_data() also cuts a run of labels out of kCreationOrder by position, so the list
// serves two purposes.
constexpr int kPage = layoutPageOf(Page::Audio);

// Each level is created as slider, read-out and caption, in the order 5, 1, 2, 3, 0, 4, which is
// not the order of the indexes. The positions matter beyond the order check: groups_data() takes
// 20 labels from position 5 on, so an entry added or removed before the end of that run shifts
// what it picks.
const QStringList kCreationOrder{"GroupBox1",
                                 "GroupBox2",
                                 "GroupBox3",
                                 "PushDefault7",
                                 "GroupBox5",
                                 "SliderAudio(5)",
                                 "StaticAudio(5)",
                                 "StaticAudioSlider(5)",
                                 "SliderAudio(1)",
                                 "StaticAudio(1)",
                                 "StaticAudioSlider(1)",
                                 "SliderAudio(2)",
                                 "StaticAudio(2)",
                                 "StaticAudioSlider(2)",
                                 "SliderAudio(3)",
                                 "StaticAudio(3)",
                                 "StaticAudioSlider(3)",
                                 "SliderAudio(0)",
                                 "StaticAudio(0)",
                                 "StaticAudioSlider(0)",
                                 "SliderAudio(4)",
                                 "StaticAudio(4)",
                                 "StaticAudioSlider(4)",
                                 "PopLimiter",
                                 "StaticText35",
                                 "PushRead7",
                                 "PushWrite7",
                                 "PushSave7",
                                 "PushLoad7",
                                 "PopupTBW(0)",
                                 "StaticText17",
                                 "PopupTBW(1)",
                                 "StaticText18",
                                 "PopupTBW(2)",
                                 "StaticText58",
                                 "PopupTBW(3)",
                                 "StaticText19",
                                 "PopupTBW(4)",
                                 "StaticText59",
                                 "PopupTBW(5)",
                                 "StaticText60",
                                 "PopupTBW(6)",
                                 "StaticText64",
                                 "PopTXMonitor",
                                 "StaticText56",
                                 "PopCompressor",
                                 "StaticText66",
                                 "PopVOX",
                                 "StaticText67"};

void controlRows()
{
    // "text" is a popup's shown row; "items" a popup's rows, -1 for other kinds.
    const int none = kNoIndex;
    // The carriage return belongs to the caption as built, so the text must be compared with it.
    const QString lower = QStringLiteral("Lower Edge:\r");
    const QString upper = QStringLiteral("Upper Edge:\r");

    controlRow("GroupBox1", none, "GroupBox", {69, 43, 200, 120}, "Wide");
    controlRow("GroupBox2", none, "GroupBox", {279, 43, 200, 120}, "Middle");
    controlRow("GroupBox3", none, "GroupBox", {489, 43, 200, 120}, "Narrow");
    controlRow("GroupBox5", none, "GroupBox", {97, 189, 670, 180}, "");
    // Even indexes are lower edges and odd ones upper edges, in pairs for the wide, middle and
    // narrow boxes. Index 6 breaks the pattern: it selects the width in use, has three rows and
    // stands outside the boxes.
    controlRow("PopupTBW", 0, "PopupMenu", {159, 80, 100, 20}, "100 Hz", 4, "100 Hz", "500 Hz");
    controlRow("PopupTBW", 1, "PopupMenu", {159, 115, 100, 20}, "2500 Hz", 4, "2500 Hz", "2900 Hz");
    // The top of 81 is meant literally: this popup lies one pixel lower than its counterparts at
    // 80 in the other two boxes, so the positions cannot be computed from a common grid.
    controlRow("PopupTBW", 2, "PopupMenu", {369, 81, 100, 20}, "100 Hz", 4, "100 Hz", "500 Hz");
    controlRow("PopupTBW", 3, "PopupMenu", {369, 115, 100, 20}, "2500 Hz", 4, "2500 Hz", "2900 Hz");
    controlRow("PopupTBW", 4, "PopupMenu", {579, 80, 100, 20}, "100 Hz", 4, "100 Hz", "500 Hz");
    controlRow("PopupTBW", 5, "PopupMenu", {579, 115, 100, 20}, "2500 Hz", 4, "2500 Hz", "2900 Hz");
    controlRow("PopupTBW", 6, "PopupMenu", {717, 86, 100, 20}, "Wide", 3, "Wide", "Narrow");
    // The captions are 100 wide and reach under their popups: this one spans 74 to 174 while the
    // popup starts at 159.
    controlRow("StaticText17", none, "StaticText", {74, 80, 100, 20}, lower);
    controlRow("StaticText18", none, "StaticText", {74, 115, 100, 20}, upper);
    controlRow("StaticText58", none, "StaticText", {284, 80, 100, 20}, lower);
    controlRow("StaticText19", none, "StaticText", {284, 115, 100, 20}, upper);
    controlRow("StaticText59", none, "StaticText", {494, 80, 100, 20}, lower);
    controlRow("StaticText60", none, "StaticText", {494, 115, 100, 20}, upper);
    controlRow("StaticText64", none, "StaticText", {717, 112, 100, 20}, "TBW");
    controlRow("StaticText56", none, "StaticText", {119, 245, 74, 20}, "TX Monitor:");
    controlRow("StaticText66", none, "StaticText", {119, 329, 74, 20}, "Compressor:");
    controlRow("StaticText67", none, "StaticText", {334, 328, 74, 20}, "VOX:");
    controlRow("StaticText35", none, "StaticText", {549, 243, 74, 20}, "CW Limit:");
    // The four switches start on "Off" and have just the rows "Off" and "On", so a row number
    // equals the 0 or 1 of the switch.
    controlRow("PopTXMonitor", none, "PopupMenu", {208, 245, 80, 20}, "Off", 2, "Off", "On");
    controlRow("PopCompressor", none, "PopupMenu", {208, 329, 80, 20}, "Off", 2, "Off", "On");
    controlRow("PopVOX", none, "PopupMenu", {423, 328, 80, 20}, "Off", 2, "Off", "On");
    controlRow("PopLimiter", none, "PopupMenu", {649, 243, 80, 20}, "Off", 2, "Off", "On");
    controlRow("PushRead7", none, "PushButton", {46, 404, 120, 20}, "Read from TRX");
    controlRow("PushWrite7", none, "PushButton", {180, 404, 120, 20}, "Write to TRX");
    controlRow("PushLoad7", none, "PushButton", {342, 404, 120, 20}, "Load Default");
    controlRow("PushSave7", none, "PushButton", {476, 404, 120, 20}, "Save Default");
    controlRow("PushDefault7", none, "PushButton", {653, 404, 69, 20}, "Reset");
}

// Builds the map from control label to handler names. Its keys use the same spelling as the
// creation order, with the index in brackets for array elements.
QHash<QString, QStringList> handlers()
{
    QHash<QString, QStringList> expected = qb::test::buttonActions(
        {"PushRead7", "PushWrite7", "PushLoad7", "PushSave7", "PushDefault7"});
    expected.insert("PopTXMonitor", {"PopTXMonitor_Change"});
    // The six sliders share one handler name, so that handler has to tell them apart by index.
    // Only the labels differ, from "SliderAudio(0)" to "SliderAudio(5)".
    for (int i = 0; i <= 5; ++i)
        expected.insert(QStringLiteral("SliderAudio(%1)").arg(i), {"SliderAudio_ValueChanged"});
    // The bandwidth popups, the other switches, the texts and the group boxes have none.
    return expected;
}

// This has to stay below kCreationOrder: namespace-scope objects of one source file are
// initialised in the order of their definitions, and the list is copied here. The designated
// initialisers must also follow the order in which PageLayout declares its members.
const PageLayout kLayout{
    .page = kPage,
    .check = ControlCheck::ShownEnabledDefaultSize,
    .controlRows = controlRows,
    .creationOrder = kCreationOrder,
    .handlers = handlers(),
    .built = WindowBuilt::EachTest,
};

} // namespace

class TestLayoutAudio : public PageLayoutTest
{
    Q_OBJECT

public:
    TestLayoutAudio()
        : PageLayoutTest(kLayout)
    {}

private slots:
    void levels_data();
    void levels();
    void arrays();
    void groups_data();
    void groups();
    void edgeCaptionsEndWithCarriageReturn();
    void strayCaptionLiesLeftOfTheWindow();
};

// One row per level, with the slider's index as its key. The maximum follows the unit: 100 for
// percentages, 20 for the delay in tenths of a second and 10 for the compressor. The starting
// read-outs differ accordingly: "0%", "0s" and "0".
void TestLayoutAudio::levels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("slider");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QRect>("readOutRect");
    QTest::addColumn<QString>("readOut");
    QTest::addColumn<QRect>("captionRect");
    QTest::addColumn<QString>("caption");

    QTest::newRow("TX monitor") << 0 << QRect(199, 205, 100, 16) << 100 << QRect(230, 224, 40, 20)
                                << "0%" << QRect(119, 203, 74, 20) << "TX Monitor:";
    QTest::newRow("VOX gain") << 1 << QRect(414, 245, 100, 16) << 100 << QRect(444, 263, 40, 20)
                              << "0%" << QRect(334, 243, 74, 20) << "VOX Gain:";
    QTest::newRow("anti-VOX") << 2 << QRect(414, 289, 100, 16) << 100 << QRect(444, 308, 40, 20)
                              << "0%" << QRect(334, 287, 74, 20) << "Anti-VOX:";
    QTest::newRow("VOX delay") << 3 << QRect(414, 201, 100, 16) << 20 << QRect(440, 220, 50, 20)
                               << "0s" << QRect(334, 199, 74, 20) << "VOX Delay:";
    QTest::newRow("CW side tone") << 4 << QRect(639, 199, 100, 16) << 100 << QRect(670, 218, 40, 20)
                                  << "0%" << QRect(549, 199, 74, 20) << "CW Sidetone:";
    QTest::newRow("compressor") << 5 << QRect(199, 289, 100, 16) << 10 << QRect(233, 308, 30, 20)
                                << "0" << QRect(119, 287, 74, 20) << "Compressor:";
}

void TestLayoutAudio::levels()
{
    QFETCH(int, index);
    QFETCH(QRect, slider);
    QFETCH(int, maximum);
    QFETCH(QRect, readOutRect);
    QFETCH(QString, readOut);
    QFETCH(QRect, captionRect);
    QFETCH(QString, caption);

    const auto *level = harness().get<QSlider>("SliderAudio", index);
    // QVERIFY leaves the function when it fails, so a missing control ends the row here before the
    // pointer is used. The two labels below are guarded in the same way.
    QVERIFY(level);
    QCOMPARE(kindOf(level), QStringLiteral("Slider"));
    QCOMPARE(windowRect(level), slider);
    QCOMPARE(level->orientation(), Qt::Horizontal);
    QCOMPARE(level->minimum(), 0);
    QCOMPARE(level->maximum(), maximum);
    QCOMPARE(level->value(), 0);
    QCOMPARE(level->singleStep(), 1);
    // A QSlider has a page step of 10 unless told otherwise, so this shows that the layout sets
    // it; a click beside the handle then moves the value by one.
    QCOMPARE(level->pageStep(), 1);
    // With tracking on, valueChanged is emitted during a drag and not just on release, which lets
    // the read-out follow the handle.
    QVERIFY(level->hasTracking());

    const auto *shown = harness().get<QLabel>("StaticAudio", index);
    QVERIFY(shown);
    QCOMPARE(kindOf(shown), QStringLiteral("StaticText"));
    QCOMPARE(windowRect(shown), readOutRect);
    QCOMPARE(shown->text(), readOut);
    // alignment() combines horizontal and vertical flags, so a single bit is tested instead of
    // comparing the whole value. Read-outs are centred under the slider, captions are not.
    QVERIFY(shown->alignment() & Qt::AlignHCenter);

    const auto *label = harness().get<QLabel>("StaticAudioSlider", index);
    QVERIFY(label);
    QCOMPARE(windowRect(label), captionRect);
    QCOMPARE(label->text(), caption);
    QVERIFY(!(label->alignment() & Qt::AlignHCenter));
}

void TestLayoutAudio::arrays()
{
    const ControlRegistry &registry = harness().registry();
    // These arrays count from 0, so -1 and 6 are the values just outside the range. The bare name
    // must find nothing either, because the elements exist only with an index.
    const QList<int> sixLevels{0, 1, 2, 3, 4, 5};
    QCOMPARE(registry.indexes("SliderAudio"), sixLevels);
    QCOMPARE(registry.indexes("StaticAudio"), sixLevels);
    QCOMPARE(registry.indexes("StaticAudioSlider"), sixLevels);
    QCOMPARE(registry.indexes("PopupTBW"), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    for (const char *name : {"SliderAudio", "StaticAudio", "StaticAudioSlider"}) {
        QVERIFY(!registry.find(name, 6));
        QVERIFY(!registry.find(name, -1));
        QVERIFY(!registry.find(name));
    }
    QVERIFY(!registry.find("PopupTBW", 7));
    QVERIFY(!registry.find("PopupTBW"));
    // The reverse direction: a widget must give back the index it was registered under, and one
    // outside an array gives kNoIndex.
    QCOMPARE(controlIndex(registry.find("PopupTBW", 6)), 6);
    QCOMPARE(controlIndex(registry.find("PopTXMonitor")), kNoIndex);
}

void TestLayoutAudio::groups_data()
{
    addGroupColumns();

    // Each edge box holds two popups and their two captions, listed in creation order. The width
    // popup, its caption and the page buttons belong to none of the groups.
    QTest::newRow("Wide") << "GroupBox1"
                          << QStringList{"PopupTBW(0)", "StaticText17", "PopupTBW(1)",
                                         "StaticText18"};
    QTest::newRow("Middle") << "GroupBox2"
                            << QStringList{"PopupTBW(2)", "StaticText58", "PopupTBW(3)",
                                           "StaticText19"};
    QTest::newRow("Narrow") << "GroupBox3"
                            << QStringList{"PopupTBW(4)", "StaticText59", "PopupTBW(5)",
                                           "StaticText60"};
    // The run of 20 covers the 18 controls of the six levels plus PopLimiter and StaticText35. The
    // other three switches and their captions are created much later, after the bandwidth popups,
    // and are therefore added by hand, which makes 26 in all.
    QStringList levels;
    for (const QString &label : kCreationOrder.mid(5, 20))
        levels << label;
    levels << "PopTXMonitor"
           << "StaticText56"
           << "PopCompressor"
           << "StaticText66"
           << "PopVOX"
           << "StaticText67";
    QTest::newRow("levels") << "GroupBox5" << levels;
}

void TestLayoutAudio::groups()
{
    // The comparison itself lies in the shared helper, which works on the columns that
    // addGroupColumns() declared, so the data rows must keep to that pair of group name and label
    // list.
    checkGroupRow(harness());
}

void TestLayoutAudio::edgeCaptionsEndWithCarriageReturn()
{
    for (const char *name : {"StaticText17", "StaticText18", "StaticText58", "StaticText19",
                             "StaticText59", "StaticText60"}) {
        const auto *label = harness().get<QLabel>(name);
        QVERIFY(label);
        // "Lower Edge:" and "Upper Edge:" have 11 characters each, so 12 leaves room for exactly
        // one carriage return and would expose a second one or a trailing space.
        QCOMPARE(label->text().size(), 12);
        QVERIFY(label->text().endsWith(QLatin1Char('\r')));
    }
    // The width in use stands on the page itself, its caption centred under it.
    const auto *tabs = harness().get<TabPanel>("TabMain");
    // Being a direct child of the tab page is what separates this popup from the six edge popups,
    // whose parents are the group boxes.
    QCOMPARE(harness().get<QWidget>("PopupTBW", 6)->parentWidget(), tabs->page(kPage));
    QVERIFY(harness().get<QLabel>("StaticText64")->alignment() & Qt::AlignHCenter);
}

void TestLayoutAudio::strayCaptionLiesLeftOfTheWindow()
{
    const auto *stray = harness().get<QLabel>("StaticText65");
    QVERIFY(stray);
    // The label is a child of the window and not of the page, which is why it appears neither in
    // kCreationOrder nor in controlRows().
    QCOMPARE(stray->parentWidget(), &harness().window());
    QCOMPARE(windowRect(stray), QRect(-415, 226, 74, 20));
    QCOMPARE(stray->text(), QStringLiteral("TX Monitor"));
    // Out of sight where it stands, it is put away as every such control of the window is.
    QVERIFY(stray->isHidden());
    QVERIFY(!stray->isEnabled());
    QVERIFY(handlersOf(stray).isEmpty());
    // It starts at -415 and is 74 wide, so it ends about 340 pixels left of the window's edge and
    // would stay out of sight even if it were shown.
    QVERIFY(!stray->geometry().intersects(harness().window().rect()));
}

// The class with Q_OBJECT is defined in a source file, so the code moc generates for it has to be
// included below the class; without it the program would not link.
QB_TEST_MAIN(TestLayoutAudio)
#include "test_layout_audio.moc"
