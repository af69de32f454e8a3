// The "CW/RTTY" page's popup lists: a row is the value the page exchanges with the radio or
// stores in a file, so neither the texts nor their order may change.

#include "pages/cwrtty/CwRttyLists.h"

#include "support/ListShapes.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb::cwrtty;

using namespace qb::test;

// Checks the popup lists in two ways through shared helpers: the shape of each list (row count,
// first and last text), and single rows picked by number. The data slots declare the columns first
// and then add rows, and the two test slots only run the helper's check on the current row.
class TestCwRttyLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void rowsByIndex_data();
    void rowsByIndex();
};

void TestCwRttyLists::shape_data()
{
    addListShapeColumns();
    addListShape("abbreviation", copyOf<cwAbbreviationList>, 5, "Normal", "90 -> NT");
    // Counts include a closing empty row where the last text is "": M1 to M4 and the blank make 5,
    // and 1:2.8 to 1:4.5 are 18 ratios plus the blank.
    addListShape("increment", copyOf<qsoIncrementList>, 5, "M1", "");
    addListShape("keyer type", copyOf<keyerTypeList>, 3, "Straight", "Elec-Key");
    addListShape("ratio", copyOf<dotDashRatioList>, 19, "1:2.8", "");
    addListShape("polarity", copyOf<polarityList>, 2, "Normal", "Reverse");
    addListShape("rise time", copyOf<riseTimeList>, 4, "2 ms", "8 ms");
    addListShape("mark", copyOf<rttyMarkList>, 4, "1275 Hz", "");
    addListShape("shift", copyOf<rttyShiftList>, 4, "170 Hz", "");
    addListShape("new line", copyOf<rttyNewLineList>, 3, "CR or LF", "");
    addListShape("repeat time", repeatTimeItems, 60, "1", "60");
    addListShape("break-in delay", breakInDelayItems, 111, "2", "13");
    addListShape("pitch", pitchItems, 121, "300Hz", "900Hz");
}

void TestCwRttyLists::shape()
{
    checkListShape();
}

void TestCwRttyLists::rowsByIndex_data()
{
    addListRowColumns();

    // Rows the page's reset button and decoder select by number.
    addListRow("ratio 2 keeps its decimal", copyOf<dotDashRatioList>, 2, "1:3.0");
    addListRow("ratio 12", copyOf<dotDashRatioList>, 12, "1:4.0");
    addListRow("ratio 17", copyOf<dotDashRatioList>, 17, "1:4.5");
    addListRow("delay 8", breakInDelayItems, 8, "2.8");
    // Row n stands for 20 + n tenths, so row 10 is 3.0 and is written without its decimal.
    addListRow("delay 10 drops .0", breakInDelayItems, 10, "3");
    addListRow("delay 55", breakInDelayItems, 55, "7.5");
    addListRow("delay 109", breakInDelayItems, 109, "12.9");
    addListRow("pitch 60", pitchItems, 60, "600Hz");
    addListRow("repeat 2", repeatTimeItems, 2, "3");
}

void TestCwRttyLists::rowsByIndex()
{
    checkListRow();
}

QB_TEST_MAIN(TestCwRttyLists)
#include "test_cwrtty_lists.moc"
