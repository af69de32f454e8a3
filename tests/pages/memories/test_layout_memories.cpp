// The "Memories" page as the layout builds it: the memory table, the editor rows below it, the
// page buttons and their handlers.

#include "support/LayoutProbe.h"
#include "support/PageLayoutTest.h"
#include "ui/PageTabs.h"

#include "support/TestMain.h"
#include "ui/ListBox.h"
#include "ui/Vocabulary.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>

using qb::kNoIndex;
using qb::test::controlRow;

namespace {

// The page number as the layout counts it. A tab is chosen by a different number, from qb::tabOf,
// which the key test uses when it changes pages.
constexpr int kPage = qb::layoutPageOf(qb::Page::Memories);
// Short form that keeps the rows below narrow. Each of them passes it, because no control on this
// page belongs to an indexed group.
constexpr int N = kNoIndex;

// A single text captions the whole first editor row, so the runs of blanks are what puts each word
// over its field. The same constant serves as the expected caption of StaticText15 and as the
// reference in captionLineKeepsItsBlanks.
const QString kCaptionLine = QStringLiteral(
    " Ch.        Name                   QRG              Mode            Filter      RX-Sub     "
    "   TX-Sub         DTCS      Code           Dup       Scan");

// States one control per call: name, index, kind, rectangle as left, top, width and height, then
// caption. Popup menus add the number of entries with the first and the last one, which pins a
// long list without spelling it out. The fixture gets this function through kLayout.
void controlRows()
{
    // The table ends at 48 + 251 = 299, which leaves 11 pixels before the editor row at 310.
    controlRow("ListMem", N, "Listbox", {20, 48, 859, 251}, "");
    controlRow("EditName", N, "EditField", {47, 310, 85, 22}, "");
    controlRow("EditQRG1", N, "EditField", {139, 310, 90, 22}, "");
    controlRow("EditQRG2", N, "EditField", {139, 353, 90, 22}, "");
    controlRow("CheckSplit", N, "CheckBox", {68, 353, 20, 20}, "");
    controlRow("PushUse1", N, "PushButton", {791, 388, 69, 20}, "Use");
    controlRow("PushRead1", N, "PushButton", {20, 406, 120, 20}, "Read from TRX");
    controlRow("EditChannel", N, "EditField", {20, 310, 24, 22}, "");
    controlRow("PopMode1", N, "PopupMenu", {236, 311, 80, 20}, "", 9, "CW", "RTTY-R");
    controlRow("PopFilter1", N, "PopupMenu", {323, 311, 40, 20}, "", 3, "1", "3");
    // "Off" plus 50 tones makes 51 entries; the same count holds for all four tone menus.
    controlRow("PopRXSub1", N, "PopupMenu", {370, 311, 70, 20}, "", 51, "Off", "254.1");
    controlRow("PopTXSub1", N, "PopupMenu", {446, 311, 70, 20}, "", 51, "Off", "254.1");
    controlRow("PopDTCS1", N, "PopupMenu", {523, 311, 50, 20}, "", 5, "Off", "RR");
    // The code list has no "Off" entry, so no entry stands for "no code". That is why initialState
    // expects these two menus to start with nothing selected.
    controlRow("PopCode1", N, "PopupMenu", {578, 311, 60, 20}, "", 104, "023", "754");
    controlRow("PopDup", N, "PopupMenu", {645, 311, 65, 20}, "", 3, "Off", "DUP+");
    controlRow("CheckScan", N, "CheckBox", {717, 311, 20, 20}, "");
    controlRow("StaticText15", N, "StaticText", {19, 331, 730, 20}, kCaptionLine);
    // The second editor row repeats the left edges of the first (236, 323, 370, 446, 523, 578) at
    // top 353 instead of 311, so the caption line between them fits both.
    controlRow("PopMode2", N, "PopupMenu", {236, 353, 80, 20}, "", 9, "CW", "RTTY-R");
    controlRow("PopFilter2", N, "PopupMenu", {323, 353, 40, 20}, "", 3, "1", "3");
    controlRow("PopRXSub2", N, "PopupMenu", {370, 353, 70, 20}, "", 51, "Off", "254.1");
    controlRow("PopTXSub2", N, "PopupMenu", {446, 353, 70, 20}, "", 51, "Off", "254.1");
    controlRow("PopDTCS2", N, "PopupMenu", {523, 353, 50, 20}, "", 5, "Off", "RR");
    controlRow("PopCode2", N, "PopupMenu", {578, 353, 60, 20}, "", 104, "023", "754");
    // The trailing blank belongs to the expected caption.
    controlRow("PushBlank", N, "PushButton", {791, 327, 69, 20}, "Blank ");
    controlRow("StaticText16", N, "StaticText", {37, 354, 30, 20}, "Split:");
    controlRow("PushWrite1", N, "PushButton", {153, 406, 120, 20}, "Write to TRX");
    controlRow("CheckWriteAll", N, "CheckBox", {172, 384, 80, 20}, "Write All");
    controlRow("PushSave1", N, "PushButton", {420, 406, 120, 20}, "Save Default");
    controlRow("PushLoad1", N, "PushButton", {286, 406, 120, 20}, "Load Default");
    controlRow("PushCancel", N, "PushButton", {791, 355, 69, 20}, "Cancel");
    controlRow("PopBank", N, "PopupMenu", {626, 395, 100, 20}, "", 5, "Bank A", "Bank E");
}

// Creation order is also the keyboard order: table, name, both frequencies, split, ...
const QStringList kCreationOrder{
    "ListMem",      "EditName",    "EditQRG1",      "EditQRG2",   "CheckSplit",   "PushUse1",
    "PushRead1",    "EditChannel", "PopMode1",      "PopFilter1", "PopRXSub1",    "PopTXSub1",
    "PopDTCS1",     "PopCode1",    "PopDup",        "CheckScan",  "StaticText15", "PopMode2",
    "PopFilter2",   "PopRXSub2",   "PopTXSub2",     "PopDTCS2",   "PopCode2",     "PushBlank",
    "StaticText16", "PushWrite1",  "CheckWriteAll", "PushSave1",  "PushLoad1",    "PushCancel",
    "PopBank"};

// Ties the expectations together for the base class. kCreationOrder has to be defined above it,
// both for the name lookup and because a file's namespace-scope objects are initialized from top
// to bottom. A control with several handlers, such as the table with its five, lists them all
// under one name.
const qb::test::PageLayout kLayout{
    .page = kPage,
    .check = qb::test::ControlCheck::Built,
    .controlRows = controlRows,
    .creationOrder = kCreationOrder,
    // The channel number, the scan and write-all boxes, the filters, codes and duplex, and the
    // texts have none.
    .handlers = {{"ListMem",
                  {"ListMem_DragReorderRows", "ListMem_HeaderPressed",
                   "ListMem_CellBackgroundPaint", "ListMem_Open", "ListMem_Change"}},
                 {"EditName", {"EditName_GotFocus"}},
                 {"EditQRG1", {"EditQRG1_GotFocus", "EditQRG1_LostFocus"}},
                 {"EditQRG2", {"EditQRG2_GotFocus", "EditQRG2_LostFocus"}},
                 {"CheckSplit", {"CheckSplit_Action"}},
                 {"PopMode1", {"PopMode1_Change"}},
                 {"PopMode2", {"PopMode2_Change"}},
                 {"PopRXSub1", {"PopRXSub1_Change"}},
                 {"PopTXSub1", {"PopTXSub1_Change"}},
                 {"PopRXSub2", {"PopRXSub2_Change"}},
                 {"PopTXSub2", {"PopTXSub2_Change"}},
                 {"PopDTCS1", {"PopDTCS1_Change"}},
                 {"PopDTCS2", {"PopDTCS2_Change"}},
                 {"PopBank", {"PopBank_Change"}},
                 {"PushUse1", {"PushUse1_Action"}},
                 {"PushBlank", {"PushBlank_Action"}},
                 {"PushCancel", {"PushCancel_Action"}},
                 {"PushRead1", {"PushRead1_Action"}},
                 {"PushWrite1", {"PushWrite1_Action"}},
                 {"PushLoad1", {"PushLoad1_Action"}},
                 {"PushSave1", {"PushSave1_Action"}}},
};

} // namespace

// Hands the page's expected layout to PageLayoutTest and adds what is special to this page: start
// values, the table's columns, input limits and the Return and Escape keys. Qt Test runs the
// private slots in the order they are declared, and all of them reach the controls through
// harness(). The tests that type or change the tab undo it at their end, so a new test that alters
// a control should do the same.
class TestLayoutMemories : public qb::test::PageLayoutTest
{
    Q_OBJECT

public:
    TestLayoutMemories()
        : PageLayoutTest(kLayout)
    {}

private slots:
    void everyControlStandsOnThePage();
    void initialState();
    void memoryTable();
    void captionLineKeepsItsBlanks();
    void editFieldsLimitInput();
    void returnAndEscapePressUseAndCancel();
    void plainControlsHaveNoIndex();
};

void TestLayoutMemories::everyControlStandsOnThePage()
{
    // The direct parent must be the tab page, not the window or a box in between, since a child's
    // rectangle is relative to its parent.
    for (const QString &name : kCreationOrder)
        QCOMPARE(harness().get<QWidget>(name)->parentWidget(), qb::test::tabPage(harness(), kPage));
}

void TestLayoutMemories::initialState()
{
    // The tone, DTCS, duplex and split controls serve FM channels and start disabled.
    const QStringList disabled{"PopRXSub1", "PopTXSub1", "PopDTCS1", "PopCode1", "PopDup",
                               "PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2", "CheckSplit"};
    // Walks all widgets of the page, so a control added later is held to the same defaults unless
    // it is listed as an exception.
    for (QWidget *widget : qb::test::widgetsOnPage(harness(), kPage)) {
        const QString label = qb::test::controlLabel(widget);
        // isHidden looks at the widget's own flag. isVisible would be false for all of them while
        // the window itself is not shown.
        QVERIFY2(!widget->isHidden(), qPrintable(label));
        // Checks both directions: a listed control must be disabled and an unlisted one enabled.
        QCOMPARE(widget->isEnabled(), !disabled.contains(label));
        // The cast gives null for other kinds, so each of these checks applies to its own kind
        // alone. Index -1 means no entry is selected, 0 the first entry.
        if (auto *popup = qobject_cast<QComboBox *>(widget))
            QCOMPARE(popup->currentIndex(), label.startsWith("PopCode") ? -1 : 0);
        if (auto *check = qobject_cast<QCheckBox *>(widget))
            QVERIFY(!check->isChecked());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QVERIFY(edit->text().isEmpty());
        // The table uses a smaller font, 10 pixels against 12 for the rest of the page.
        const int size = label == "ListMem" ? 10 : 12;
        QCOMPARE(widget->font().pixelSize(), size);
    }
    // With index -1 the shown text is empty, not the first code "023".
    QCOMPARE(harness().get<QComboBox>("PopCode1")->currentText(), QString());
    QCOMPARE(harness().get<QComboBox>("PopBank")->currentText(), QString("Bank A"));

    auto *channel = harness().get<QLineEdit>("EditChannel");
    QVERIFY(channel->isReadOnly());
    QVERIFY(channel->font().bold());
    // The mask drops the vertical flags, which would otherwise make the comparison fail.
    QCOMPARE(channel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The read-only channel field has a grey ground and the editable name field a bluish one.
    QCOMPARE(channel->palette().color(QPalette::Base), QColor(229, 228, 231));
    QCOMPARE(harness().get<QLineEdit>("EditName")->palette().color(QPalette::Base),
             QColor(190, 200, 231));
    QVERIFY(!harness().get<QLineEdit>("EditName")->font().bold());
}

void TestLayoutMemories::memoryTable()
{
    auto *list = harness().get<qb::ListBox>("ListMem");
    QVERIFY(list);
    QCOMPARE(list->columnCount(), 20);
    QCOMPARE(list->headings(),
             QStringList({"Ch.",  "Name",   "RX QRG", "Mode", "Fi.",   "RX Sub", "TX Sub",
                          "DTCS", "Code",   "Dup",    "Scan", "Split", "TX QRG", "Mode",
                          "Fi.",  "RX Sub", "TX Sub", "DTCS", "Code",  "Write"}));
    QVERIFY(!list->horizontalHeader()->isHidden());
    // The widths are kept as text and also applied to the columns, so both are compared. Both
    // lists name 19 of the 20 columns.
    QCOMPARE(list->columnWidthsText(), QString("33,67,68,35,25,50,50,40,40,35,35,35,68,35,25,50,"
                                               "50,40,36"));
    // These add up to 817 of the table's 859 pixels, so at most 42 remain for column 19, less
    // whatever frame and scroll bar take.
    const QList<int> widths{33, 67, 68, 35, 25, 50, 50, 40, 40, 35,
                            35, 35, 68, 35, 25, 50, 50, 40, 36};
    for (int column = 0; column < widths.size(); ++column)
        QCOMPARE(list->columnWidth(column), widths[column]);
    // The write mark takes what is left of the table's width.
    QVERIFY(list->columnWidth(19) > 0);

    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Row dragging has its own switch here and is on although the EnableDrag property below is
    // false.
    QVERIFY(list->dragReorder());
    QCOMPARE(list->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // Sorting would undo the row order that the user makes by dragging.
    QVERIFY(!list->isSortingEnabled());
    // property() gives an invalid QVariant for an unknown name, which differs from false, so this
    // also proves that the property exists.
    QCOMPARE(list->property("EnableDrag"), QVariant(false));
    QCOMPARE(list->property("HeadingIndex"), QVariant(-1));
    // Rows come from the table's own Open handler, which this bare window does not have.
    QCOMPARE(list->rowCount(), 0);
    // No row is selected, which fits a table without rows.
    QCOMPARE(list->listIndex(), -1);
}

void TestLayoutMemories::captionLineKeepsItsBlanks()
{
    const QString line = harness().get<QLabel>("StaticText15")->text();
    // The length catches a lost or added blank, which the word list below cannot see because it
    // skips empty parts.
    QCOMPARE(line.size(), 148);
    QCOMPARE(line, kCaptionLine);
    // Eleven words for the eleven fields of the first editor row, from the channel number to the
    // scan box.
    QCOMPARE(line.split(' ', Qt::SkipEmptyParts),
             QStringList({"Ch.", "Name", "QRG", "Mode", "Filter", "RX-Sub", "TX-Sub", "DTCS",
                          "Code", "Dup", "Scan"}));
}

// Types key by key, because a QLineEdit applies its validator to typed input while setText goes
// past it.
void TestLayoutMemories::editFieldsLimitInput()
{
    auto *name = harness().get<QLineEdit>("EditName");
    // Twelve letters go in and nine stay.
    QTest::keyClicks(name, "ABCDEFGHIJKL");
    QCOMPARE(name->text(), QString("ABCDEFGHI"));
    name->clear();

    for (const char *field : {"EditQRG1", "EditQRG2"}) {
        auto *qrg = harness().get<QLineEdit>(field);
        // Checked first, so a missing validator is reported as such and not as a wrong text.
        QVERIFY(qrg->validator());
        // Six digits at most before the point, three after it; letters never.
        QTest::keyClicks(qrg, "14a55001.1256");
        // Of the keys typed, "a" is refused, "145500" fills the six places, the next "1" is
        // refused, and after ".125" the "6" has no place left.
        QCOMPARE(qrg->text(), QString("145500.125"));
        qrg->clear();
    }

    auto *channel = harness().get<QLineEdit>("EditChannel");
    // The field is read-only, so typing leaves it empty.
    QTest::keyClicks(channel, "12");
    QCOMPARE(channel->text(), QString());
}

// The keys go to the window and not to a button, so it is the window's own key handling that has
// to find the right button.
void TestLayoutMemories::returnAndEscapePressUseAndCancel()
{
    QWidget &window = harness().window();
    window.show();
    window.activateWindow();
    // Shortcuts work in the active window alone, so the keys must wait until activation has
    // happened.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Both spies count over the whole test. After the first key a count of 1 and 0 shows that
    // Return pressed one button and not the other.
    QSignalSpy use(harness().get<QPushButton>("PushUse1"), &QPushButton::clicked);
    QSignalSpy cancel(harness().get<QPushButton>("PushCancel"), &QPushButton::clicked);
    QTest::keyClick(&window, Qt::Key_Return);
    QCOMPARE(use.count(), 1);
    QCOMPARE(cancel.count(), 0);
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(use.count(), 1);
    QCOMPARE(cancel.count(), 1);

    // On another page the keys leave this page's buttons alone.
    auto *tabs = harness().get<qb::TabPanel>("TabMain");
    // The counts below must stay at 1 and 1, although the window is still active and the buttons
    // still exist.
    tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(use.count(), 1);
    QCOMPARE(cancel.count(), 1);
    // Back to the page and hidden again, as the test found the window.
    tabs->setValue(qb::tabOf(qb::Page::Memories));
    window.hide();
}

void TestLayoutMemories::plainControlsHaveNoIndex()
{
    QCOMPARE(qb::controlIndex(harness().get<QObject>("ListMem")), kNoIndex);
    // The registry knows the name under exactly one index, the "no index" value.
    QCOMPARE(harness().registry().indexes("ListMem"), QList<int>{kNoIndex});
    // Index 0 must find nothing, so a plain control is not mistaken for the first member of a
    // group.
    QVERIFY(!harness().registry().find("ListMem", 0));
    QVERIFY(!harness().registry().find("PopBank", 1));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QB_TEST_MAIN(TestLayoutMemories)
#include "test_layout_memories.moc"
