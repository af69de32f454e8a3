// The "VFO Register" page as the layout builds it: the register table with its labelled rows,
// the editor row, the button column and their handlers.

#include "pages/channels/RegisterLists.h"
#include "support/LayoutProbe.h"
#include "support/PageLayoutTest.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>

using namespace qb;
using namespace qb::test;

namespace {

// The expected controls, creation order and handler names are gathered in one PageLayout, which
// the test class hands to its PageLayoutTest base. The class's own slots then look at what those
// tables don't carry: column widths, the editor's starting state, hidden buttons and the effect of
// typing. Each slot fetches its controls by name through harness(), and a control that other
// checks depend on is mostly verified for null before it is used.
constexpr int kPage = layoutPageOf(Page::VfoRegister);

// Holds one name more than controlRows() lists: StaticText36, whose text captionLine() checks. The
// order here is that of creation, so it must not be sorted to match the rows below.
const QStringList kCreationOrder{
    "PushRead5",      "ListVFO",  "EditQRG5",  "PopMode5",  "PopFilter5",   "PopRXSub5",
    "PopTXSub5",      "PopDTCS5", "PopCode5",  "PopDup5",   "StaticText36", "PushWrite5",
    "CheckWriteAll5", "PushUse5", "PushSave5", "PushLoad5", "PushDefault5"};

void controlRows()
{
    // "text" is a popup's shown row; "items" the rows of a popup or list, -1 for other kinds.
    // Every control of the page is a plain one.
    const auto row = [](const char *name, const char *kind, QRect rect, const char *caption,
                        int count = -1, const char *first = "", const char *last = "") {
        controlRow(name, kNoIndex, kind, rect, caption, count, first, last);
    };

    // 39 rows are 13 bands with three registers each, from "160m/1" to "Gene/3".
    row("ListVFO", "Listbox", {108, 40, 583, 344}, "", 39, "160m/1", "Gene/3");
    row("EditQRG5", "EditField", {112, 394, 90, 22}, "");
    row("PopMode5", "PopupMenu", {209, 395, 80, 20}, "CW", 10, "CW", "");
    row("PopFilter5", "PopupMenu", {296, 395, 40, 20}, "1", 3, "1", "3");
    row("PopRXSub5", "PopupMenu", {343, 395, 70, 20}, "Off", 51, "Off", "254.1");
    row("PopTXSub5", "PopupMenu", {419, 395, 70, 20}, "Off", 51, "Off", "254.1");
    row("PopDTCS5", "PopupMenu", {496, 395, 50, 20}, "Off", 5, "Off", "RR");
    // The caption is empty although the popup has 104 rows, because no row is current at the
    // start; editorStartsForCw() expects index -1 for it.
    row("PopCode5", "PopupMenu", {551, 395, 60, 20}, "", 104, "023", "754");
    row("PopDup5", "PopupMenu", {618, 395, 65, 20}, "Off", 3, "Off", "DUP+");
    row("PushUse5", "PushButton", {770, 395, 69, 20}, "Use");
    row("PushRead5", "PushButton", {741, 97, 120, 20}, "Read from TRX");
    row("CheckWriteAll5", "CheckBox", {765, 133, 80, 20}, "Write All");
    row("PushWrite5", "PushButton", {741, 156, 120, 20}, "Write to TRX");
    row("PushLoad5", "PushButton", {741, 219, 120, 20}, "Load Default");
    row("PushSave5", "PushButton", {741, 251, 120, 20}, "Save Default");
    row("PushDefault5", "PushButton", {765, 320, 69, 20}, "Default");
}

// Runs once, while kLayout is initialised and so before main(); it may only build plain data, not
// touch widgets.
QHash<QString, QStringList> handlers()
{
    QHash<QString, QStringList> expected = qb::test::buttonActions(
        {"PushUse5", "PushRead5", "PushWrite5", "PushLoad5", "PushSave5", "PushDefault5"});
    // Inserting a whole hash replaces the value of a key already present, so a name listed here
    // must not also be among the buttons above.
    expected.insert({
        {"ListVFO",
         {"ListVFO_HeaderPressed", "ListVFO_CellBackgroundPaint", "ListVFO_Open",
          "ListVFO_Change"}},
        {"EditQRG5", {"EditQRG5_GotFocus", "EditQRG5_LostFocus"}},
        {"PopMode5", {"PopMode5_Change"}},
        {"PopRXSub5", {"PopRXSub5_Change"}},
        {"PopTXSub5", {"PopTXSub5_Change"}},
        {"PopDTCS5", {"PopDTCS5_Change"}},
    });
    // PopFilter5, PopCode5, PopDup5, CheckWriteAll5 and the caption line have none.
    return expected;
}

// Copies kCreationOrder during static initialisation, which goes from top to bottom within a file,
// so that list has to stay above this one. controlRows is passed as a function and is not called
// here.
const PageLayout kLayout{
    .page = kPage,
    .check = ControlCheck::Shown,
    .controlRows = controlRows,
    .creationOrder = kCreationOrder,
    .handlers = handlers(),
    .built = WindowBuilt::EachTest,
};

} // namespace

class TestLayoutVfoRegister : public PageLayoutTest
{
    Q_OBJECT

public:
    // kLayout has static storage and outlives the test object, so the base may keep a reference to
    // it.
    TestLayoutVfoRegister()
        : PageLayoutTest(kLayout)
    {}

private slots:
    void registerTable();
    void registerRowsAreLabelledOnly();
    void editorStartsForCw_data();
    void editorStartsForCw();
    void buttons();
    void captionLine();
    void frequencyMask_data();
    void frequencyMask();
};

void TestLayoutVfoRegister::registerTable()
{
    auto *list = harness().get<ListBox>("ListVFO");
    QVERIFY(list);
    QCOMPARE(list->columnCount(), 10);
    QCOMPARE(list->headings(), (QStringList{"VFO", "QRG", "Mode", "Filter", "RX Sub", "TX Sub",
                                            "DTCS", "Code", "Dup", "Edit"}));
    QVERIFY(!list->horizontalHeader()->isHidden());
    QCOMPARE(list->columnWidthsText(), QStringLiteral("60,80,80,60,60,60,60,40,40"));
    // Nine widths for ten columns: "Edit" has none set. The nine add up to 540 of the list's 583
    // pixels. The text above is the list's own description of its widths; this loop asks the view
    // for the real ones.
    const QList<int> widths{60, 80, 80, 60, 60, 60, 60, 40, 40};
    for (int column = 0; column < widths.size(); ++column)
        QCOMPARE(list->columnWidth(column), widths.at(column));
    // pixelSize() gives -1 for a font sized in points, so this also requires the size to be set in
    // pixels.
    QCOMPARE(list->font().pixelSize(), 10);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->listIndex(), -1);
    QVERIFY(!list->dragReorder());
    QCOMPARE(controlIndex(list), kNoIndex);
}

void TestLayoutVfoRegister::registerRowsAreLabelledOnly()
{
    const auto *list = harness().get<ListBox>("ListVFO");
    QVERIFY(list);
    // Both sides could share a wrong label if registerList() changed, so the two literals below
    // pin the first row and one further down.
    QCOMPARE(itemsOf(list), regtable::registerList());
    QCOMPARE(list->cell(0, 0), QStringLiteral("160m/1"));
    // A register's row is (band - 1) * 3 + number - 1: band 12, register 1 gives 33.
    QCOMPARE(list->cell(33, 0), QStringLiteral("70cm/1"));
    for (int row = 0; row < list->listCount(); ++row) {
        // Starts at 1 to pass over the label and runs through column 9, "Edit", so no row starts
        // out marked as edited.
        for (int column = 1; column < 10; ++column)
            QVERIFY(list->cell(row, column).isEmpty());
    }
}

void TestLayoutVfoRegister::editorStartsForCw_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("row");

    QTest::newRow("mode") << "PopMode5" << true << 0;
    QTest::newRow("filter") << "PopFilter5" << true << 0;
    QTest::newRow("receive tone") << "PopRXSub5" << false << 0;
    QTest::newRow("transmit tone") << "PopTXSub5" << false << 0;
    QTest::newRow("DTCS") << "PopDTCS5" << false << 0;
    // -1 is QComboBox's index for no current item.
    QTest::newRow("code: no row") << "PopCode5" << false << -1;
    QTest::newRow("duplex") << "PopDup5" << false << 0;
}

void TestLayoutVfoRegister::editorStartsForCw()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(int, row);

    const auto *popup = harness().get<QComboBox>(name);
    QVERIFY(popup);
    QCOMPARE(popup->isEnabled(), enabled);
    QCOMPARE(popup->currentIndex(), row);
    // isHidden() tells whether the control itself was hidden; isVisible() would also be false when
    // the window or its page is not on screen.
    QVERIFY(!popup->isHidden());
}

void TestLayoutVfoRegister::buttons()
{
    const auto *use = harness().get<QPushButton>("PushUse5");
    QVERIFY(use);
    QVERIFY(use->isDefault());
    QVERIFY(!harness().get<QPushButton>("PushRead5")->isDefault());

    // The reset button exists, with its handler, but is never shown.
    const auto *reset = harness().get<QPushButton>("PushDefault5");
    QVERIFY(reset);
    QVERIFY(reset->isHidden());
    for (const char *name : {"PushRead5", "PushWrite5", "PushLoad5", "PushSave5", "PushUse5"})
        QVERIFY(!harness().get<QWidget>(name)->isHidden());

    const auto *writeAll = harness().get<QCheckBox>("CheckWriteAll5");
    QVERIFY(writeAll);
    QVERIFY(!writeAll->isChecked());
    QVERIFY(harness().get<QLineEdit>("EditQRG5")->isEnabled());
}

// One label carries the captions of the whole editor row, spaced out with blanks, so a single
// blank more or less shifts every caption after it.
void TestLayoutVfoRegister::captionLine()
{
    const auto *line = harness().get<QLabel>("StaticText36");
    QVERIFY(line);
    const QString text = line->text();
    // 29 + 7 + 67 = 103: letters, hyphens and digits aside, the blanks alone are 18 + 10 + 6 + 8 +
    // 9 + 6 + 10 = 67.
    QCOMPARE(text.size(), 103);
    QCOMPARE(text, QStringLiteral("QRG") + QString(18, ' ') + "Mode" + QString(10, ' ') + "Filter" +
                       QString(6, ' ') + "RX-Sub" + QString(8, ' ') + "TX-Sub" + QString(9, ' ') +
                       "DTCS" + QString(6, ' ') + "Code" + QString(10, ' ') + "Dup");
}

void TestLayoutVfoRegister::frequencyMask_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("kHz with decimals") << "7050.125"
                                       << "7050.125";
    QTest::newRow("six digits at most") << "1234567"
                                        << "123456";
    // The fourth decimal is dropped as it is typed, not rounded.
    QTest::newRow("three decimals at most") << "14195.0001"
                                            << "14195.000";
    // Only the refused key is lost; the digits after it still go in.
    QTest::newRow("letters refused") << "14x195"
                                     << "14195";
}

void TestLayoutVfoRegister::frequencyMask()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    auto *field = harness().get<QLineEdit>("EditQRG5");
    QVERIFY(field);
    // Sent key by key, since setText() would bypass a validator. The text lands in an empty field,
    // so what is shown comes from these keys alone.
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
}

// The moc include must follow the class, because Q_OBJECT is used in a .cpp file.
QB_TEST_MAIN(TestLayoutVfoRegister)
#include "test_layout_vforegister.moc"
