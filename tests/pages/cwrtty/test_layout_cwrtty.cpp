// The "CW/RTTY" page as the layout builds it: controls, places, rows, handlers and masks.

#include "support/LayoutProbe.h"
#include "support/PageLayoutTest.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"

#include <QtTest>

using namespace qb;
using namespace qb::test;

namespace {

// Describes the page as expected data and checks the built window against it. The controls'
// creation order, places, rows and handlers are gathered into one PageLayout, which the test class
// hands to its PageLayoutTest base. The slots in the class cover what those tables don't: group
// membership, the bounds of the indexed edit fields, the starting values, and what two kinds of
// edit field accept when typed into. A control is named by a label such as "EditCW(2)" in the
// lists, and by name plus index in the rows and lookups, so a rename has to be made in every table
// that mentions it.
constexpr int kPage = layoutPageOf(Page::CwRtty);

// The order is not grouped by box: PopTwin, PopPitch, PopBK, PopSide and PopSync come after the
// push buttons, though they belong to GroupBox9 and GroupBox8. initialState() also walks this
// list, so a label added here gets its starting state checked as well.
const QStringList kCreationOrder{
    "PushRead4",    "GroupBox7",    "EditCW(1)",    "StaticText37", "EditCW(2)",    "StaticText38",
    "EditCW(3)",    "StaticText39", "EditCW(4)",    "StaticText40", "PopCWAbv",     "PopInc",
    "StaticText41", "StaticText42", "EditQSO",      "StaticText43", "PopRepeat",    "StaticText44",
    "GroupBox8",    "PopKeyerType", "StaticText48", "PopRatio",     "StaticText45", "PopUpDown",
    "StaticText49", "PopPolartity", "StaticText47", "PopRise",      "StaticText46", "PopBKDelay",
    "StaticText50", "GroupBox9",    "PopMark",      "StaticText51", "PopShift",     "StaticText52",
    "PopRTTYKey",   "StaticText53", "PopUSOS",      "StaticText54", "PopNewLine",   "StaticText55",
    "PushDefault4", "PushWrite4",   "PushSave4",    "PushLoad4",    "PopTwin",      "StaticText95",
    "PopPitch",     "StaticText57", "PopBK",        "StaticText61", "PopSide",      "StaticText62",
    "PopSync",      "StaticText63"};

// Only part of the page has a row here. Of the four EditCW fields the first and last stand for the
// run, and some captions are left out; those are still covered by kCreationOrder and
// groups_data().
void controlRows()
{
    // "text" is a popup's shown row; "items" a popup's rows, -1 for other kinds.
    const int none = kNoIndex;

    // The four numbers are left, top, width and height. Boxes and their contents share one origin:
    // PopMark in GroupBox9 starts at 498, inside the box's 466 to 816, which could not be an
    // offset within a box 350 wide.
    controlRow("GroupBox7", none, "GroupBox", {95, 41, 702, 164}, "CW Memories");
    controlRow("GroupBox8", none, "GroupBox", {72, 211, 360, 180}, "CW Keyer");
    controlRow("GroupBox9", none, "GroupBox", {466, 211, 350, 180}, "RTTY Settings");
    controlRow("EditCW", 1, "EditField", {128, 72, 450, 22}, "");
    controlRow("EditCW", 4, "EditField", {128, 161, 450, 22}, "");
    controlRow("EditQSO", none, "EditField", {594, 138, 60, 22}, "001");
    controlRow("StaticText37", none, "StaticText", {105, 72, 30, 20}, "M1:");
    controlRow("StaticText40", none, "StaticText", {105, 162, 30, 20}, "M4:");
    controlRow("StaticText41", none, "StaticText", {677, 99, 100, 20}, "Abrevation");
    controlRow("StaticText43", none, "StaticText", {594, 156, 60, 20}, "QSO #");
    controlRow("StaticText45", none, "StaticText", {224, 262, 70, 20}, "./- Ratio");
    controlRow("StaticText47", none, "StaticText", {209, 315, 100, 20}, "Paddle Polarity");
    controlRow("StaticText57", none, "StaticText", {327, 262, 100, 20}, "Pitch");
    controlRow("StaticText63", none, "StaticText", {81, 362, 100, 20}, "CW/SSB Synchron");
    controlRow("StaticText95", none, "StaticText", {717, 336, 80, 20}, "Twin Peak");
    controlRow("PopCWAbv", none, "PopupMenu", {677, 81, 100, 20}, "Normal", 5, "Normal",
               "90 -> NT");
    controlRow("PopInc", none, "PopupMenu", {594, 81, 60, 20}, "M1", 5, "M1", "");
    // A popup with no rows has an empty shown text and a count of 0, and the first and last row
    // texts are left off. PopBKDelay and PopPitch follow the same form, and
    // runTimePopupsStartEmpty() checks the same three.
    controlRow("PopRepeat", none, "PopupMenu", {685, 138, 80, 20}, "", 0);
    controlRow("PopKeyerType", none, "PopupMenu", {97, 244, 90, 20}, "Straight", 3, "Straight",
               "Elec-Key");
    controlRow("PopRatio", none, "PopupMenu", {224, 244, 70, 20}, "1:2.8", 19, "1:2.8", "");
    controlRow("PopUpDown", none, "PopupMenu", {110, 294, 60, 20}, "Off", 2, "Off", "On");
    controlRow("PopPolartity", none, "PopupMenu", {219, 297, 80, 20}, "Normal", 2, "Normal",
               "Reverse");
    controlRow("PopRise", none, "PopupMenu", {272, 344, 70, 20}, "2 ms", 4, "2 ms", "8 ms");
    controlRow("PopBKDelay", none, "PopupMenu", {361, 344, 60, 20}, "", 0);
    controlRow("PopPitch", none, "PopupMenu", {332, 244, 90, 20}, "", 0);
    controlRow("PopBK", none, "PopupMenu", {332, 294, 90, 20}, "Off", 3, "Off", "Full");
    controlRow("PopSide", none, "PopupMenu", {184, 344, 60, 20}, "LSB", 2, "LSB", "USB");
    controlRow("PopSync", none, "PopupMenu", {97, 344, 60, 20}, "Off", 2, "Off", "On");
    controlRow("PopMark", none, "PopupMenu", {498, 262, 90, 20}, "1275 Hz", 4, "1275 Hz", "");
    controlRow("PopShift", none, "PopupMenu", {614, 262, 80, 20}, "170 Hz", 4, "170 Hz", "");
    controlRow("PopRTTYKey", none, "PopupMenu", {614, 318, 80, 20}, "Normal", 2, "Normal",
               "Reverse");
    controlRow("PopUSOS", none, "PopupMenu", {727, 262, 60, 20}, "Off", 2, "Off", "On");
    controlRow("PopNewLine", none, "PopupMenu", {497, 314, 90, 20}, "CR or LF", 3, "CR or LF", "");
    controlRow("PopTwin", none, "PopupMenu", {727, 318, 60, 20}, "Off", 2, "Off", "On");
    // The five buttons share the top 403, just below the two lower boxes, which end at 211 + 180 =
    // 391. They appear in none of the group lists.
    controlRow("PushRead4", none, "PushButton", {30, 403, 120, 20}, "Read from TRX");
    controlRow("PushWrite4", none, "PushButton", {170, 403, 120, 20}, "Write to TRX");
    controlRow("PushLoad4", none, "PushButton", {340, 403, 120, 20}, "Load Default");
    controlRow("PushSave4", none, "PushButton", {480, 403, 120, 20}, "Save Default");
    controlRow("PushDefault4", none, "PushButton", {731, 403, 69, 20}, "Reset");
}

QHash<QString, QStringList> handlers()
{
    QHash<QString, QStringList> expected = qb::test::buttonActions(
        {"PushRead4", "PushWrite4", "PushLoad4", "PushSave4", "PushDefault4"});
    // Inserting a whole hash merges it into the button entries. A key present in both would take
    // the value given here, so a button listed again would lose its earlier entry.
    expected.insert({
        {"PopRepeat", {"PopRepeat_Open"}},
        {"PopBKDelay", {"PopBKDelay_Open"}},
        {"PopPitch", {"PopPitch_Open"}},
        {"PopSide", {"PopSide_Change"}},
        {"PopSync", {"PopSync_Change"}},
    });
    // Everything else on the page, the keyer memories and the other popups included, has none.
    return expected;
}

// The initialisers must keep the order of PageLayout's members. controlRows is handed over as a
// function, while handlers() is called here, during static initialisation. kCreationOrder has to
// stay above this object, since objects in one source file are initialised from top to bottom.
const PageLayout kLayout{
    .page = kPage,
    .check = ControlCheck::ShownEnabledDefaultSize,
    .controlRows = controlRows,
    .creationOrder = kCreationOrder,
    .handlers = handlers(),
    .built = WindowBuilt::EachTest,
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls groups_data() to supply
// the rows for groups(). The two mask tests leave their typed text behind, so initialState() needs
// fields that nobody has typed into.
class TestLayoutCwRtty : public PageLayoutTest
{
    Q_OBJECT

public:
    TestLayoutCwRtty()
        : PageLayoutTest(kLayout)
    {}

private slots:
    void groups_data();
    void groups();
    void keyerMemoryArray();
    void runTimePopupsStartEmpty();
    void initialState();
    void keyerMemoryMask();
    void qsoNumberMask();
};

// Each row streams the box's label first and its members second, matching the types of the
// columns. The members follow their order in kCreationOrder, which is why PopPitch and PopTwin
// come late in their lists.
void TestLayoutCwRtty::groups_data()
{
    addGroupColumns();

    QTest::newRow("CW Memories") << "GroupBox7"
                                 << QStringList{"EditCW(1)",    "StaticText37", "EditCW(2)",
                                                "StaticText38", "EditCW(3)",    "StaticText39",
                                                "EditCW(4)",    "StaticText40", "PopCWAbv",
                                                "PopInc",       "StaticText41", "StaticText42",
                                                "EditQSO",      "StaticText43", "PopRepeat",
                                                "StaticText44"};
    QTest::newRow("CW Keyer") << "GroupBox8"
                              << QStringList{"PopKeyerType", "StaticText48", "PopRatio",
                                             "StaticText45", "PopUpDown",    "StaticText49",
                                             "PopPolartity", "StaticText47", "PopRise",
                                             "StaticText46", "PopBKDelay",   "StaticText50",
                                             "PopPitch",     "StaticText57", "PopBK",
                                             "StaticText61", "PopSide",      "StaticText62",
                                             "PopSync",      "StaticText63"};
    QTest::newRow("RTTY Settings")
        << "GroupBox9" << QStringList{"PopMark",    "StaticText51", "PopShift", "StaticText52",
                                      "PopRTTYKey", "StaticText53", "PopUSOS",  "StaticText54",
                                      "PopNewLine", "StaticText55", "PopTwin",  "StaticText95"};
}

void TestLayoutCwRtty::groups()
{
    checkGroupRow(harness());
}

// The keyer memories are numbered from 1, so 0 and 5 are the nearest indexes that must find
// nothing. Looking up the bare name must fail too, whereas EditQSO is found by its bare name and
// reports kNoIndex.
void TestLayoutCwRtty::keyerMemoryArray()
{
    const ControlRegistry &registry = harness().registry();
    // The parentheses around the list keep the macro from splitting it into several arguments at
    // the commas.
    QCOMPARE(registry.indexes("EditCW"), (QList<int>{1, 2, 3, 4}));
    QVERIFY(!registry.find("EditCW", 0));
    QVERIFY(!registry.find("EditCW", 5));
    QVERIFY(!registry.find("EditCW"));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(controlIndex(registry.find("EditCW", i)), i);
    QCOMPARE(controlIndex(registry.find("EditQSO")), kNoIndex);
}

void TestLayoutCwRtty::runTimePopupsStartEmpty()
{
    // Their rows come from their own Open handlers, which the page subsystem installs.
    for (const char *name : {"PopRepeat", "PopBKDelay", "PopPitch"}) {
        const auto *popup = harness().get<QComboBox>(name);
        // A failed check returns from the slot, so the popup is not dereferenced when it is null.
        QVERIFY(popup);
        QCOMPARE(popup->count(), 0);
        QCOMPARE(popup->currentIndex(), -1);
    }
}

void TestLayoutCwRtty::initialState()
{
    for (const QString &label : kCreationOrder) {
        const QObject *control = findByLabel(harness(), label);
        // The label is given as the message because a failure inside the loop would not otherwise
        // tell which control was missing.
        QVERIFY2(control, qPrintable(label));
        // The cast gives null for other kinds of control, so boxes, buttons and captions are only
        // checked for being there. PopRatio with its 19 rows must stand at 0, and PopPitch with
        // none at -1.
        if (const auto *popup = qobject_cast<const QComboBox *>(control))
            QCOMPARE(popup->currentIndex(), popup->count() > 0 ? 0 : -1);
        // The contest number starts the count; the keyer memories are empty.
        if (const auto *edit = qobject_cast<const QLineEdit *>(control))
            QCOMPARE(edit->text(), label == u"EditQSO" ? QStringLiteral("001") : QString());
    }
    // Captions under their items are centred, the memories' labels are not.
    QVERIFY(harness().get<QLabel>("StaticText41")->alignment() & Qt::AlignHCenter);
    QVERIFY(harness().get<QLabel>("StaticText63")->alignment() & Qt::AlignHCenter);
    QVERIFY(!(harness().get<QLabel>("StaticText37")->alignment() & Qt::AlignHCenter));
    QVERIFY(harness().get<QLineEdit>("EditQSO")->alignment() & Qt::AlignHCenter);
}

void TestLayoutCwRtty::keyerMemoryMask()
{
    auto *memory = harness().get<QLineEdit>("EditCW", 2);
    QVERIFY(memory);
    QTest::keyClicks(memory, "cq de dl1abc/p 5nn?");
    // Letters typed in lower case arrive as capitals, while digits, spaces, the slash and the
    // question mark pass unchanged.
    QCOMPARE(memory->text(), QStringLiteral("CQ DE DL1ABC/P 5NN?"));
    // The 19 characters typed above would otherwise count towards the limit and leave room for
    // only 31 more.
    memory->clear();
    QTest::keyClicks(memory, QString(60, QLatin1Char('e')));
    // Of the 60 letters typed, the first 50 are kept and the rest are dropped.
    QCOMPARE(memory->text(), QString(50, QLatin1Char('E')));
}

void TestLayoutCwRtty::qsoNumberMask()
{
    auto *qso = harness().get<QLineEdit>("EditQSO");
    QVERIFY(qso);
    QCOMPARE(qso->text(), QStringLiteral("001"));
    // The starting "001" would otherwise take up three of the four places.
    qso->clear();
    QTest::keyClicks(qso, "1a2-345");
    // The letter and the hyphen are dropped without using a place, leaving 1, 2, 3, 4 and 5; the 5
    // is refused because four digits already fill the field.
    QCOMPARE(qso->text(), QStringLiteral("1234"));
}

// The moc output is included after this because a Q_OBJECT class defined in a source file needs
// its generated code compiled in that same file.
QB_TEST_MAIN(TestLayoutCwRtty)
#include "test_layout_cwrtty.moc"
