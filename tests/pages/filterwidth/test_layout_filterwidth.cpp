// The "Filter Width" page as the layout builds it: the grid of widths and shape boxes in its
// group box, the page buttons and their handlers.

#include "support/LayoutProbe.h"
#include "support/PageLayoutTest.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"

#include <QCheckBox>

using qb::kNoIndex;
using qb::test::controlRow;

namespace {

constexpr int kPage = qb::layoutPageOf(qb::Page::FilterWidth);
// Stands in the index column for a control that is no array element.
constexpr int N = kNoIndex;

// Adds one data row per control: name, index, type, rectangle as left, top, width and height, and
// text. A popup's row goes on with its item count and its first and last item. Positions are exact
// to the pixel, so the small offsets between rows, such as a left edge of 253 in the CW row and
// 254 in the RTTY row, have to stay.
void controlRows()
{
    qb::test::stepPageButtonRows("PushRead2", "PushWrite2", "PushLoad2", "PushSave2");
    controlRow("GroupBox6", N, "GroupBox", {173, 70, 555, 259}, "");
    controlRow("StaticText1", N, "StaticText", {304, 89, 50, 20}, "Filter 1");
    controlRow("StaticText2", N, "StaticText", {464, 89, 50, 20}, "Filter 2");
    controlRow("StaticText3", N, "StaticText", {624, 89, 50, 20}, "Filter 3");
    controlRow("PushDefault2", N, "PushButton", {574, 286, 70, 20}, "Reset");
    // The mode heads count from 0, the popups from 1: the row of head m holds popups 3m+1 to 3m+3,
    // so SSB, head 2, has popups 7 to 9.
    controlRow("StaticMode", 0, "StaticText", {189, 138, 50, 20}, "CW");
    controlRow("StaticMode", 1, "StaticText", {189, 168, 50, 20}, "RTTY");
    controlRow("StaticMode", 2, "StaticText", {189, 198, 50, 20}, "SSB");
    controlRow("StaticMode", 3, "StaticText", {189, 228, 50, 20}, "AM");
    // CW row
    controlRow("PopWidth", 1, "PopupMenu", {253, 138, 70, 20}, "", 41, "50", "3600");
    controlRow("PopWidth", 2, "PopupMenu", {414, 138, 70, 20}, "", 41, "50", "3600");
    controlRow("PopWidth", 3, "PopupMenu", {574, 138, 70, 20}, "", 41, "50", "3600");
    controlRow("CheckSharp", 1, "CheckBox", {334, 138, 60, 20}, "Sharp");
    controlRow("CheckSharp", 2, "CheckBox", {494, 138, 60, 20}, "Sharp");
    // The trailing blank belongs to the expected caption; the other five boxes have none.
    controlRow("CheckSharp", 3, "CheckBox", {654, 138, 60, 20}, "Sharp ");
    // RTTY row: the stored list's final line break leaves an empty last item.
    controlRow("PopWidth", 4, "PopupMenu", {254, 168, 70, 20}, "", 33, "50", "");
    controlRow("PopWidth", 5, "PopupMenu", {414, 168, 70, 20}, "", 33, "50", "");
    controlRow("PopWidth", 6, "PopupMenu", {574, 168, 70, 20}, "", 33, "50", "");
    // SSB row
    controlRow("PopWidth", 7, "PopupMenu", {254, 198, 70, 20}, "", 41, "50", "3600");
    controlRow("PopWidth", 8, "PopupMenu", {414, 198, 70, 20}, "", 41, "50", "3600");
    controlRow("PopWidth", 9, "PopupMenu", {574, 198, 70, 20}, "", 41, "50", "3600");
    controlRow("CheckSharp", 7, "CheckBox", {334, 198, 60, 20}, "Sharp");
    controlRow("CheckSharp", 8, "CheckBox", {494, 198, 60, 20}, "Sharp");
    controlRow("CheckSharp", 9, "CheckBox", {654, 198, 60, 20}, "Sharp");
    // AM row
    controlRow("PopWidth", 10, "PopupMenu", {253, 228, 70, 20}, "", 50, "200", "10000");
    controlRow("PopWidth", 11, "PopupMenu", {414, 228, 70, 20}, "", 50, "200", "10000");
    controlRow("PopWidth", 12, "PopupMenu", {574, 228, 70, 20}, "", 50, "200", "10000");
}

// Maps each control that acts to the names of its handlers. An array element's key is its name
// with the index in brackets, the form the creation order below uses too.
QHash<QString, QStringList> handlers()
{
    QHash<QString, QStringList> handlers = qb::test::buttonActions(
        {"PushRead2", "PushWrite2", "PushLoad2", "PushSave2", "PushDefault2"});
    for (int i = 1; i <= 12; ++i)
        handlers.insert(QStringLiteral("PopWidth(%1)").arg(i), {"PopWidth_Change"});
    // Only the CW and SSB rows have shape boxes, so 4 to 6 and 10 to 12 get no entry.
    for (const int i : {1, 2, 3, 7, 8, 9})
        handlers.insert(QStringLiteral("CheckSharp(%1)").arg(i), {"CheckSharp_Action"});
    // The group box and the heads have none.
    return handlers;
}

// handlers() is called while this constant is initialized, before main runs, so it may only build
// plain values. controlRows is handed over as a function instead, since data rows can be added
// only while a test's data is being collected. The creation order names the same 31 controls as
// controlRows, but not sorted by index: the elements of columns 2 and 3 come before those of
// column 1.
const qb::test::PageLayout kLayout{
    .page = kPage,
    .check = qb::test::ControlCheck::Built,
    .controlRows = controlRows,
    .creationOrder = {"PushRead2",     "PushWrite2",    "PushSave2",     "PushLoad2",
                      "GroupBox6",     "StaticText2",   "StaticText3",   "PopWidth(2)",
                      "CheckSharp(2)", "PopWidth(3)",   "CheckSharp(3)", "PopWidth(11)",
                      "PopWidth(12)",  "PopWidth(8)",   "CheckSharp(8)", "PopWidth(9)",
                      "CheckSharp(9)", "PopWidth(5)",   "PopWidth(6)",   "PushDefault2",
                      "StaticText1",   "StaticMode(0)", "StaticMode(1)", "StaticMode(2)",
                      "StaticMode(3)", "PopWidth(1)",   "CheckSharp(1)", "PopWidth(10)",
                      "PopWidth(7)",   "CheckSharp(7)", "PopWidth(4)"},
    .handlers = handlers(),
};

} // namespace

// Hands the page's table to the base class and adds the checks the table cannot express: parents,
// exact array indexes, starting state and the widths behind the popup rows.
class TestLayoutFilterWidth : public qb::test::PageLayoutTest
{
    Q_OBJECT

public:
    TestLayoutFilterWidth()
        : PageLayoutTest(kLayout)
    {}

private slots:
    void gridLiesInTheGroupBox();
    void arraysHaveExactlyTheirElements();
    void initialState();
    void sameRowReadsDifferentWidthsByModeRow();
};

void TestLayoutFilterWidth::gridLiesInTheGroupBox()
{
    // The page buttons stand on the page; everything else lies in the group box.
    qb::test::checkPageAndGroupParents(
        harness(), kPage, "GroupBox6",
        {"PushRead2", "PushWrite2", "PushSave2", "PushLoad2", "GroupBox6"});
    // A failed check inside a helper returns only from the helper, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    // Each shape box sits in the row of the width popup with its index, to the right of it.
    for (const int i : {1, 2, 3, 7, 8, 9}) {
        const QRect popup = qb::windowRect(harness().get<QWidget>("PopWidth", i));
        const QRect box = qb::windowRect(harness().get<QWidget>("CheckSharp", i));
        QCOMPARE(box.top(), popup.top());
        // QRect::right() is left + width - 1: popup 1 ends at 253 + 70 - 1 = 322, and its box
        // starts at 334.
        QVERIFY(box.left() > popup.right());
    }
}

void TestLayoutFilterWidth::arraysHaveExactlyTheirElements()
{
    const qb::ControlRegistry &registry = harness().registry();
    QCOMPARE(registry.indexes("PopWidth"), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    QCOMPARE(registry.indexes("CheckSharp"), QList<int>({1, 2, 3, 7, 8, 9}));
    QCOMPARE(registry.indexes("StaticMode"), QList<int>({0, 1, 2, 3}));
    for (const int missing : {0, 13})
        QVERIFY(!registry.find("PopWidth", missing));
    for (const int missing : {0, 4, 5, 6, 10, 11, 12})
        QVERIFY2(!registry.find("CheckSharp", missing), qPrintable(QString::number(missing)));
    QVERIFY(!registry.find("StaticMode", 4));
    // An array's name without an index must not find one of its elements.
    QVERIFY(!registry.find("PopWidth"));
    QCOMPARE(qb::controlIndex(registry.find("StaticText1")), kNoIndex);
}

void TestLayoutFilterWidth::initialState()
{
    for (QWidget *widget : qb::test::widgetsOnPage(harness(), kPage)) {
        const QString label = qb::test::controlLabel(widget);
        QVERIFY(widget->isEnabled());
        if (auto *popup = qobject_cast<QComboBox *>(widget))
            QCOMPARE(popup->currentIndex(), 0);
        if (auto *check = qobject_cast<QCheckBox *>(widget))
            QVERIFY(!check->isChecked());
        // The heads are 14 pixels, everything else the default 12.
        const bool head = qobject_cast<QLabel *>(widget) != nullptr;
        QCOMPARE(widget->font().pixelSize(), head ? 14 : 12);
    }
    // The SSB shape boxes start hidden, matching their popups' narrow first row.
    for (const int i : {1, 2, 3})
        QVERIFY(!harness().get<QWidget>("CheckSharp", i)->isHidden());
    // isHidden() tells whether the widget itself was hidden, so the check holds even when the
    // window is not on screen, where isVisible() would be false for every box.
    for (const int i : {7, 8, 9})
        QVERIFY(harness().get<QWidget>("CheckSharp", i)->isHidden());
    QCOMPARE(harness().get<QComboBox>("PopWidth", 10)->currentText(), QString("200"));
}

// A popup row means a width only together with its mode row. For CW, RTTY and SSB, row 9 is 500
// and row 10 is 600, as the step grows from 50 to 100; row 40 is then 600 + 30 * 100 = 3600. AM
// goes in steps of 200, so row 9 is 200 * 10 = 2000.
void TestLayoutFilterWidth::sameRowReadsDifferentWidthsByModeRow()
{
    auto text = [this](int element, int row) {
        return harness().get<QComboBox>("PopWidth", element)->itemText(row);
    };
    // One popup from each of the three mode rows, each in another column.
    for (const int cwRttySsb : {1, 5, 9}) {
        QCOMPARE(text(cwRttySsb, 9), QString("500"));
        QCOMPARE(text(cwRttySsb, 10), QString("600"));
    }
    QCOMPARE(text(10, 9), QString("2000"));
    QCOMPARE(text(3, 40), QString("3600"));
    QCOMPARE(text(12, 40), QString("8200"));
    QCOMPARE(text(6, 31), QString("2700"));
    // itemText() also gives an empty string for a row that does not exist; the item count of 33 in
    // controlRows is what shows that row 32 is a real, empty item.
    QCOMPARE(text(6, 32), QString());
}

QB_TEST_MAIN(TestLayoutFilterWidth)
#include "test_layout_filterwidth.moc"
