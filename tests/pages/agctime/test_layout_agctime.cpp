// The "AGC Time" page as the layout builds it: the grid of time constants in its group box,
// the page buttons and their handlers.

#include "support/LayoutProbe.h"
#include "support/PageLayoutTest.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"

using qb::kNoIndex;
using qb::test::controlRow;

namespace {

// Compares the built "AGC Time" page with a table of expected controls and then probes details the
// table cannot express. controlRows() supplies the expected rows, kLayout bundles them with the
// creation order and the handler names, and the constructor hands that to the base class
// PageLayoutTest. The private slots then query the built window through harness() for parents,
// array indexes, start state and item texts. The tests only read the window, so they do not depend
// on one another's order.
constexpr int kPage = qb::layoutPageOf(qb::Page::AgcTime);
constexpr int N = kNoIndex;

void controlRows()
{
    qb::test::stepPageButtonRows("PushRead3", "PushWrite3", "PushLoad3", "Pushsave3");
    controlRow("GroupBox4", N, "GroupBox", {249, 70, 423, 248}, "");
    controlRow("PushDefault3", N, "PushButton", {520, 275, 69, 20}, "Reset");
    controlRow("StaticAGC", 1, "StaticText", {390, 103, 50, 20}, "Fast");
    controlRow("StaticAGC", 2, "StaticText", {484, 103, 50, 20}, "Mid");
    controlRow("StaticAGC", 3, "StaticText", {584, 103, 50, 20}, "Slow");
    controlRow("StaticText11", N, "StaticText", {275, 143, 50, 20}, "CW");
    controlRow("StaticText12", N, "StaticText", {275, 173, 50, 20}, "RTTY");
    controlRow("StaticText13", N, "StaticText", {275, 203, 50, 20}, "SSB");
    controlRow("StaticText14", N, "StaticText", {275, 233, 50, 20}, "AM");
    // Element = mode row x 3 + speed; both time lists end with an empty item.
    const int lefts[] = {370, 470, 570};
    // With three elements to a mode row, (element - 1) % 3 picks the column and (element - 1) / 3
    // the row. Element 7 gives column 0 and row 2, so it stands at 370, 203: under "Fast" and
    // beside "SSB".
    const int tops[] = {143, 173, 203, 233};
    for (int element = 1; element <= 12; ++element) {
        controlRow("PopAGC", element, "PopupMenu",
                   {lefts[(element - 1) % 3], tops[(element - 1) / 3], 60, 20}, "", 15, "Off", "");
    }
}

// The creation order is not the reading order of the grid: element 3 comes before 2, and 7 to 9
// before 4 to 6. Elements of an array are labelled with their index in brackets.
const qb::test::PageLayout kLayout{
    .page = kPage,
    .check = qb::test::ControlCheck::Built,
    .controlRows = controlRows,
    .creationOrder = {"PushRead3",    "PushWrite3",   "GroupBox4",    "StaticText11",
                      "StaticAGC(1)", "StaticAGC(2)", "StaticAGC(3)", "StaticText12",
                      "StaticText13", "StaticText14", "PopAGC(1)",    "PopAGC(3)",
                      "PopAGC(2)",    "PopAGC(7)",    "PopAGC(9)",    "PopAGC(8)",
                      "PopAGC(4)",    "PopAGC(6)",    "PopAGC(5)",    "PopAGC(10)",
                      "PopAGC(12)",   "PopAGC(11)",   "PushDefault3", "Pushsave3",
                      "PushLoad3"},
    // The grid and its heads have no handler of their own. The save button's lower-case "s" is
    // part of its handler's name.
    .handlers = qb::test::buttonActions(
        {"PushRead3", "PushWrite3", "PushLoad3", "Pushsave3", "PushDefault3"}),
};

} // namespace

class TestLayoutAgcTime : public qb::test::PageLayoutTest
{
    Q_OBJECT

public:
    TestLayoutAgcTime()
        : PageLayoutTest(kLayout)
    {}

private slots:
    void gridLiesInTheGroupBox();
    void arraysHaveExactlyTheirElements();
    void initialState();
    void sameRowReadsDifferentTimesByModeRow();
};

void TestLayoutAgcTime::gridLiesInTheGroupBox()
{
    // The page buttons stand on the page; everything else lies in the group box.
    qb::test::checkPageAndGroupParents(
        harness(), kPage, "GroupBox4",
        {"PushRead3", "PushWrite3", "PushLoad3", "Pushsave3", "GroupBox4"});
}

void TestLayoutAgcTime::arraysHaveExactlyTheirElements()
{
    // The arrays count from 1, so 0 and the number after the last element are the two nearest
    // misses. A lookup by the bare name must also fail, because an array has no element without an
    // index.
    const qb::ControlRegistry &registry = harness().registry();
    QCOMPARE(registry.indexes("PopAGC"), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(registry.indexes("StaticAGC"), QList<int>({1, 2, 3}));
    for (const int missing : {0, 13})
        QVERIFY(!registry.find("PopAGC", missing));
    for (const int missing : {0, 4})
        QVERIFY(!registry.find("StaticAGC", missing));
    QVERIFY(!registry.find("PopAGC"));
    QCOMPARE(registry.find("Pushsave3")->objectName(), QString("Pushsave3"));
}

void TestLayoutAgcTime::initialState()
{
    for (QWidget *widget : qb::test::widgetsOnPage(harness(), kPage)) {
        const QString label = qb::test::controlLabel(widget);
        QVERIFY(widget->isEnabled());
        // isHidden() tells whether the control itself was hidden; isVisible() would also be false
        // while the window is not on screen.
        QVERIFY(!widget->isHidden());
        if (auto *popup = qobject_cast<QComboBox *>(widget))
            QCOMPARE(popup->currentText(), QString("Off"));
        // Only the labels use the larger 14 pixel font; the group box, buttons and popups have 12.
        const bool head = qobject_cast<QLabel *>(widget) != nullptr;
        QCOMPARE(widget->font().pixelSize(), head ? 14 : 12);
    }
}

void TestLayoutAgcTime::sameRowReadsDifferentTimesByModeRow()
{
    auto text = [this](int element, int row) {
        return harness().get<QComboBox>("PopAGC", element)->itemText(row);
    };
    // Elements 1, 5 and 9 lie on the diagonal of the grid, CW Fast, RTTY Mid and SSB Slow, so one
    // pass touches three mode rows and three speeds. Elements 10 to 12 are the AM row, where the
    // same item row 3 reads 0.8 instead of 0.3.
    for (const int element : {1, 5, 9}) {
        QCOMPARE(text(element, 3), QString("0.3"));
        QCOMPARE(text(element, 13), QString("6.0"));
    }
    for (const int element : {10, 11, 12}) {
        QCOMPARE(text(element, 3), QString("0.8"));
        QCOMPARE(text(element, 13), QString("8.0"));
    }
    // itemText() also returns an empty string for a row past the end, so it is the count of 15 in
    // controlRows() that establishes row 14 as a real, empty item.
    QCOMPARE(text(7, 14), QString());
}

QB_TEST_MAIN(TestLayoutAgcTime)
#include "test_layout_agctime.moc"
