// The memory table on the window: building, painting, header clicks, dragging and renumbering,
// the page's commands while a drop's renumbering is still due, the clipboard commands, the bank
// switch and taking stored rows over.

#include "MemoryPageHarness.h"
#include "pages/channels/MemoryTestUtil.h"

#include "pages/channels/ListBoxRows.h"
#include "support/TestMain.h"
#include "ui/Timer.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace qb;
using qb::test::MemoryPageHarness;

namespace {

// Fills columns 1 to 18 and then sets the mark. The first entry of cells is ignored, so callers
// pass "" and the row keeps its label. Cells not given are emptied, and a call without mark clears
// one that was set.
void putRow(ListBox &list, int row, const QStringList &cells, bool mark = false)
{
    for (int column = 1; column < 19; ++column)
        list.setCell(row, column, column < cells.size() ? cells[column] : QString());
    list.setCellCheck(row, ColWrite, mark);
}

// Includes the special rows and runs from the top down, so expected lists are ascending and name
// marked special rows as well.
QList<int> rowsMarked(const ListBox &list)
{
    QList<int> rows;
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.cellCheck(row, ColWrite))
            rows.append(row);
    }
    return rows;
}

// Sets nothing but the name; the other cells stay as the fresh table has them. That is enough to
// tell the rows apart after a move.
void nameRegularRows(ListBox &list)
{
    for (int row = 0; row <= kLastRegularRow; ++row)
        list.setCell(row, ColName, QString("CH%1").arg(row + 1));
}

} // namespace

// Each test builds a MemoryPageHarness of its own, and those with several answers build one per
// answer, so selection, clipboard, marks and queued answers do not carry over. Most tests act
// through the page's own commands and then read the list, the notes and the frames sent.
class MemoryTablePageTest : public QObject
{
    Q_OBJECT

private slots:
    void handlersAreInstalled();
    void freshTable();
    void rowsArePaintedAlternately();
    void headerClickDoesNotSort();
    void dragsIntoTheSpecialRowsAreRefused_data();
    void dragsIntoTheSpecialRowsAreRefused();
    void acceptedDragRenumbersAfterASecond();
    void dragsMarkOnlyChangedChannels_data();
    void dragsMarkOnlyChangedChannels();
    void renumberFromFifty();
    void commandsTakeTheRenumberingDue_data();
    void commandsTakeTheRenumberingDue();
    void cutCopyPasteThroughTheMenu();
    void insertsThroughTheMenu();
    void insertsAskBeforePushingChannelsOut_data();
    void insertsAskBeforePushingChannelsOut();
    void insertFromClipboardSaysWhatIsLeftOut_data();
    void insertFromClipboardSaysWhatIsLeftOut();
    void menuState();
    void bankSwitchStoresAndLoads();
    void writeMarksSurviveABankSwitch();
    void unreadMarksSurviveABankSwitch();
    void bankSwitchWithoutABankLoadsEverything();
    void storedRowsThatDoNotFitChangeNothing_data();
    void storedRowsThatDoNotFitChangeNothing();
    void storedRowsKeepTheLabels();
};

void MemoryTablePageTest::handlersAreInstalled()
{
    MemoryPageHarness h;
    // A name the page announces but does not install would leave a control without effect.
    for (const QString &name : MemoryPage::handlerNames())
        QVERIFY2(h.handlers().has(name), qPrintable(name));
    // Every handler the page's controls call is one of them.
    const QStringList names = MemoryPage::handlerNames();
    for (const char *control :
         {"ListMem",   "TimerListMem", "PushRead1",  "PushWrite1", "PushLoad1",  "PushSave1",
          "PushUse1",  "PushBlank",    "PushCancel", "PopBank",    "CheckSplit", "EditName",
          "EditQRG1",  "EditQRG2",     "PopMode1",   "PopMode2",   "PopRXSub1",  "PopRXSub2",
          "PopTXSub1", "PopTXSub2",    "PopDTCS1",   "PopDTCS2"}) {
        const QObject *object = h.registry().find(QLatin1String(control));
        // Ends the test with the control's name if it is not found, before the pointer is used on
        // the next line.
        QVERIFY2(object, control);
        // The handler names a control calls are read from its "handlers" property and checked
        // against the page's list, so a misspelled name shows up here and not at the first click.
        for (const QString &handler : object->property("handlers").toStringList())
            QVERIFY2(names.contains(handler), qPrintable(handler));
    }
}

void MemoryTablePageTest::freshTable()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    QCOMPARE(list->listCount(), 107);
    for (int row = 0; row < 107; ++row) {
        QCOMPARE(list->cell(row, ColChannel), memoryRowLabel(row));
        // Rows 0 to 98 are named "Blank"; the scan edges and call channels below them start with
        // no name.
        QCOMPARE(list->cell(row, ColName), row < 99 ? QString("Blank") : QString());
    }
    QVERIFY(rowsMarked(*list).isEmpty());
    QCOMPARE(list->columnType(ColWrite), int(ListBox::TypeCheckBox));
    // The lists that keep the banks need a check box column too, or a write mark could not go
    // along when the bank is switched.
    QCOMPARE(h.backUp(2)->columnType(ColWrite), int(ListBox::TypeCheckBox));
    QCOMPARE(list->listIndex(), -1);
}

void MemoryTablePageTest::rowsArePaintedAlternately()
{
    MemoryPageHarness h;
    // Two even rows, an odd one and the odd special row 105, so the stripes must run on into the
    // special rows.
    for (int row : {0, 1, 2, 105}) {
        // The first, a middle and the last column: the colour depends on the row alone.
        for (int column : {0, 7, 19}) {
            QImage image(10, 10, QImage::Format_RGB32);
            // Black is neither of the two stripe colours, so a cell the handler did not paint
            // fails the comparison.
            image.fill(Qt::black);
            QPainter painter(&image);
            EventArgs args;
            args.painter = &painter;
            args.cell = QRect(0, 0, 10, 10);
            args.row = row;
            args.column = column;
            const bool handled =
                h.handlers().invoke("ListMem_CellBackgroundPaint", h.list(), kNoIndex, args);
            // Painting on the image must be finished before its pixels are read.
            painter.end();
            // The handler fills the background and still answers false, that is, it does not claim
            // the event for itself.
            QVERIFY(!handled);
            const QColor expected = row % 2 ? QColor(220, 220, 255) : QColor(240, 240, 240);
            QCOMPARE(image.pixelColor(5, 5), expected);
        }
    }
}

void MemoryTablePageTest::headerClickDoesNotSort()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    // The names are in descending order, so a sort by this column would swap the two rows.
    list->setCell(0, ColName, "ZZZ");
    list->setCell(1, ColName, "AAA");
    list->pressHeader(ColName);
    QCOMPARE(list->cell(0, ColName), QString("ZZZ"));
    QCOMPARE(list->cell(0, ColChannel), QString("1"));
}

void MemoryTablePageTest::dragsIntoTheSpecialRowsAreRefused_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("moved");
    // The target counts in the table before the move; the handler hears where the first row
    // lands, after it.
    QTest::newRow("to row 100, landing on 99") << QList<int>{3} << 100 << false;
    QTest::newRow("to the end") << QList<int>{3} << 107 << false;
    QTest::newRow("two rows, the second landing on 99") << QList<int>{3, 4} << 100 << false;
    // Taking row 3 out shifts the rest up, so target 99 lands on 98, the last regular row. Target
    // 100 lands on 99 and is refused.
    QTest::newRow("to row 99, landing on 98") << QList<int>{3} << 99 << true;
    // The rows land on 97 and 98; with target 100 the second would come to 99, which is why the
    // whole block has to be looked at and not just its first row.
    QTest::newRow("two rows, landing on 97 and 98") << QList<int>{3, 4} << 99 << true;
    // One special row in the selection is enough to refuse the whole move, though the target lies
    // among the channels.
    QTest::newRow("a special row along") << QList<int>{98, 99} << 10 << false;
    QTest::newRow("a special row alone") << QList<int>{105} << 0 << false;
    QTest::newRow("to row 98") << QList<int>{3} << 98 << true;
    QTest::newRow("to row 0") << QList<int>{3, 4} << 0 << true;
}

void MemoryTablePageTest::dragsIntoTheSpecialRowsAreRefused()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, target);
    QFETCH(bool, moved);
    MemoryPageHarness h;
    ListBox *list = h.list();
    nameRegularRows(*list);
    const MemoryTable before = readMemoryTable(*list);
    QCOMPARE(list->moveRows(rows, target), moved);
    auto *timer = h.get<Timer>("TimerListMem");
    // The timer is what later renumbers the table, so it must run after an accepted move and stay
    // still after a refused one.
    QCOMPARE(timer->isRunning(), moved);
    if (!moved)
        QCOMPARE(readMemoryTable(*list), before);
    // Checked before any renumbering has come, so the special rows must have kept their places in
    // the move itself.
    for (int row = 99; row < 107; ++row)
        QCOMPARE(list->cell(row, ColChannel), memoryRowLabel(row));
}

void MemoryTablePageTest::acceptedDragRenumbersAfterASecond()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    nameRegularRows(*list);
    // A mark on a special row, outside the range the drag touches; it has to be there still after
    // the renumbering.
    list->setCellCheck(103, ColWrite, true);
    // Row 0 with target 10 lands on row 9, as the target counts before the row is taken out.
    QVERIFY(list->moveRows({0}, 10));
    // Until the timer fires the moved row keeps its old label.
    QCOMPARE(list->cell(9, ColName), QString("CH1"));
    // The old number is kept on purpose for now: it tells the renumbering which channel the row
    // stood for.
    QCOMPARE(list->cell(9, ColChannel), QString("1"));
    // Keeps the event loop running until the timer has fired and the label has changed, so the
    // test does not depend on the exact second.
    QTRY_VERIFY_WITH_TIMEOUT(list->cell(9, ColChannel) == "10", 5000);
    for (int row = 0; row < 99; ++row)
        QCOMPARE(list->cell(row, ColChannel), QString::number(row + 1));
    // The channels from the dragged row's old place to its new one changed.
    QCOMPARE(rowsMarked(*list), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 103}));
    QCOMPARE(list->listIndex(), -1);
    // The timer runs once per drop; left running, it would clear the user's selection again and
    // again.
    QVERIFY(!h.get<Timer>("TimerListMem")->isRunning());
}

// The renumbering after a drag marks the channels whose content the drag changed, and those
// already marked; a blank that stays blank under its new number is left unmarked, one that now
// stands for a channel that held one is marked to be written blank.
void MemoryTablePageTest::dragsMarkOnlyChangedChannels_data()
{
    QTest::addColumn<int>("named"); // channels 1..named hold channels, the others are blank
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("premarked");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("a blank among blanks")
        << 8 << QList<int>{40} << 61 << QList<int>{} << QList<int>{};
    QTest::newRow("two blanks up among blanks")
        << 8 << QList<int>{90, 91} << 20 << QList<int>{} << QList<int>{};
    // CH3 lands on row 20 and CH4 to CH8 move up to rows 2 to 6. Row 7 held CH8 and is now blank,
    // so it is marked too; rows 8 to 19 were blank and stay so.
    QTest::newRow("a channel into the blanks")
        << 8 << QList<int>{2} << 21 << QList<int>{} << QList<int>{2, 3, 4, 5, 6, 7, 20};
    // The blank lands on row 1 and CH2 to CH8 move down to rows 2 to 8, so row 8, blank before,
    // now holds a channel.
    QTest::newRow("a blank up among channels")
        << 8 << QList<int>{50} << 1 << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    // Row 104 shows that marks on special rows are kept as well.
    QTest::newRow("a blank among blanks, a mark elsewhere kept")
        << 8 << QList<int>{40} << 61 << QList<int>{5, 104} << QList<int>{5, 104};
}

void MemoryTablePageTest::dragsMarkOnlyChangedChannels()
{
    QFETCH(int, named);
    QFETCH(QList<int>, rows);
    QFETCH(int, target);
    QFETCH(QList<int>, premarked);
    QFETCH(QList<int>, marked);
    MemoryPageHarness h;
    ListBox *list = h.list();
    // Gives the channels a frequency besides the name; the rows after them stay blank as the fresh
    // table has them.
    for (int row = 0; row < named; ++row)
        putRow(*list, row, {"", QString("CH%1").arg(row + 1), QString("%1.000").arg(145000 + row)});
    for (int row : premarked)
        list->setCellCheck(row, ColWrite, true);
    QVERIFY(list->moveRows(rows, target));
    // Calls the timer's handler directly instead of waiting for it, which makes the renumbering
    // happen at a known point.
    h.page().TimerListMem_Action();
    QCOMPARE(rowsMarked(*list), marked);
    for (int row = 0; row < kMemoryRows; ++row)
        QCOMPARE(list->cell(row, ColChannel), memoryRowLabel(row));
}

// Numbered from channel 50 on with nothing moved: nothing changed, so nothing is marked.
void MemoryTablePageTest::renumberFromFifty()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    // Row 3 lies above channel 50, yet its selection goes: the renumbering clears the selection
    // whether or not anything changed.
    list->setListIndex(3);
    h.page().RenumberListMem(50);
    QCOMPARE(rowsMarked(*list), QList<int>());
    QCOMPARE(list->listIndex(), -1);
}

// A command given after a drop, before the renumbering has come, takes it first: it reads the
// channels numbered and marked as the table shows them, and the renumbering clears the selection.
void MemoryTablePageTest::commandsTakeTheRenumberingDue_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");          // to the question asked: "yes", "no", or none
    QTest::addColumn<QString>("question");        // the question asked; empty: none
    QTest::addColumn<QStringList>("firstWrites"); // the first four writes: "channel name"
    QTest::addColumn<int>("writes");
    QTest::addColumn<QStringList>("names"); // rows 1..4 afterwards
    QTest::addColumn<int>("markedRows");    // marked rows among channels 1..99 afterwards
    QTest::addColumn<QStringList>("clip");  // the clipboard's names afterwards

    // CH1 dropped below CH4. All four channels now hold something else, which is where the 4 marks
    // in the cases come from.
    const QStringList moved{"CH2", "CH3", "CH4", "CH1"};
    // The number comes from the new place and not from the old label: without the renumbering
    // first, CH1 would still go out as channel 1.
    const QStringList shownWrites{"1 CH2", "2 CH3", "3 CH4", "4 CH1"};
    // Just the marked rows are sent, so 4 writes show that the marks were set before the command
    // looked for them.
    QTest::newRow("Write to TRX") << "write"
                                  << ""
                                  << "" << shownWrites << 4 << moved << 4 << QStringList();
    // Every row goes, marked or not; the special rows, never read, hold nothing to send.
    QTest::newRow("Write to TRX, Write all")
        << "write all"
        << ""
        << "" << shownWrites << 99 << moved << 4 << QStringList();
    // 99 writes without a name go out, one per regular channel. The names in the table stay and
    // the marks are gone.
    QTest::newRow("Erase all and write TRX")
        << "erase"
        << "yes"
        << "Do you realy want to delete Bank A?" << QStringList{"1 ", "2 ", "3 ", "4 "} << 99
        << moved << 0 << QStringList();
    // The 4 in the question can be counted only after the renumbering has set the marks. The
    // answer is "no", so nothing is sent and the marks remain.
    QTest::newRow("Read from TRX, asked about the drop's marks")
        << "read"
        << "no"
        << "4 channels are marked \"Write\" and not yet written to the radio.\n\nRead bank A "
           "from the radio now and replace them? Choose No to keep them."
        << QStringList() << 0 << moved << 4 << QStringList();
    QTest::newRow("bank B and back") << "bank switch"
                                     << ""
                                     << "" << QStringList() << 0 << moved << 4 << QStringList();
    // The dropped row, still selected when the command is given.
    QTest::newRow("Cut") << "cut"
                         << ""
                         << "" << QStringList() << 0 << QStringList{"CH2", "CH3", "CH4", "Blank"}
                         << 4 << QStringList{"CH1"};
    // The content goes to the clipboard and the four marks of the drop stay; copying adds none.
    QTest::newRow("Copy") << "copy"
                          << ""
                          << "" << QStringList() << 0 << moved << 4 << QStringList{"CH1"};
}

void MemoryTablePageTest::commandsTakeTheRenumberingDue()
{
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, firstWrites);
    QFETCH(int, writes);
    QFETCH(QStringList, names);
    QFETCH(int, markedRows);
    QFETCH(QStringList, clip);

    MemoryPageHarness h;
    ListBox *list = h.list();
    // Rows 0 to 3 become CH1 to CH4 at 7001.000 to 7004.000; the rest of the bank stays blank.
    for (int row = 0; row < 4; ++row)
        putRow(*list, row,
               {"", QString("CH%1").arg(row + 1), QString("700%1.000").arg(row + 1), "CW", "1", "-",
                "-", "-", "-", "", "Off", "Off"});
    // However slow the machine, the renumbering is still due when the command comes.
    auto *timer = h.get<Timer>("TimerListMem");
    // An hour in milliseconds. It must be set before the move, since the accepted move starts the
    // timer.
    timer->setPeriod(3600 * 1000);
    QVERIFY(list->moveRows({0}, 4));
    QVERIFY(timer->isRunning());
    // Confirms the starting point: the moved row still has its old number, so the renumbering is
    // really outstanding. The next check shows the dropped row selected, which Cut and Copy depend
    // on.
    QCOMPARE(list->cell(3, ColChannel), QString("1"));
    QCOMPARE(list->selectedRowNumbers(), QList<int>{3});

    // The answer is queued beforehand because the question is asked and answered inside the call
    // to the command.
    if (answer == "yes")
        h.notes().queueYesNo(Notifier::Answer::Yes);
    else if (answer == "no")
        h.notes().queueYesNo(Notifier::Answer::No);
    if (command == "write" || command == "write all") {
        h.get<QCheckBox>("CheckWriteAll")->setChecked(command == "write all");
        h.page().PushWrite1_Action();
    } else if (command == "erase") {
        h.page().MemoryEraseallandwriteTRX_Action();
    } else if (command == "read") {
        h.page().PushRead1_Action();
    } else if (command == "bank switch") {
        // Changing the index runs the page's bank switch. Bank B has no marks of its own, so none
        // may be seen there; the way back must bring bank A's four marks with it.
        h.combo("PopBank")->setCurrentIndex(1);
        QVERIFY(rowsMarked(*list).isEmpty());
        h.combo("PopBank")->setCurrentIndex(0);
    } else if (command == "cut") {
        h.page().MemoryCut_Action();
    } else {
        // Catches a misspelled command in the data, which would otherwise run as a copy.
        QCOMPARE(command, QString("copy"));
        h.page().MemoryCopy_Action();
    }

    QCOMPARE(h.notes().questions(), question.isEmpty() ? QStringList() : QStringList{question});
    // What went out: each channel under the number the table shows for it.
    QStringList sent;
    // The first four frames are decoded into number and name; the total is checked separately,
    // because some commands send 99.
    for (const QByteArray &frame : h.host().sent.mid(0, 4)) {
        const test::MemoryWriteSent write = test::memoryWriteSent(frame);
        sent.append(QString("%1 %2").arg(write.channel).arg(write.name));
    }
    QCOMPARE(sent, firstWrites);
    QCOMPARE(h.host().sent.size(), writes);
    QStringList clipNames;
    for (const QStringList &entry : h.page().memclip())
        clipNames.append(entry.value(0));
    QCOMPARE(clipNames, clip);

    // The table as the renumbering leaves it: numbered in its new order, marked, no row selected.
    QStringList shown;
    for (int row = 0; row < 4; ++row)
        shown.append(list->cell(row, ColName));
    QCOMPARE(shown, names);
    QCOMPARE(rowsMarked(*list).size(), markedRows);
    for (int row = 0; row < 107; ++row)
        QCOMPARE(list->cell(row, ColChannel), memoryRowLabel(row));
    // The renumbering clears the selection. That holds for Copy too, which leaves the selection
    // alone when no renumbering is due.
    QCOMPARE(list->listIndex(), -1);
    // The command has taken the renumbering over, so the timer must not bring it a second time.
    QVERIFY(!timer->isRunning());
}

void MemoryTablePageTest::cutCopyPasteThroughTheMenu()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    nameRegularRows(*list);
    // A name with "#" in it must pass through cut and paste on the page unchanged.
    list->setCell(4, ColName, "A#B#C");
    list->setSelected(4, true);
    list->setSelected(7, true);
    h.page().MemoryCut_Action();
    QCOMPARE(h.page().memclip().size(), 2);
    QCOMPARE(h.page().memclip()[0][0], QString("A#B#C"));
    // Rows 4 and 7 are out, so CH6 moves up to row 4, and the two blanks that make up for them
    // stand in rows 97 and 98.
    QCOMPARE(list->cell(4, ColName), QString("CH6"));
    QCOMPARE(list->cell(97, ColName), QString("Blank"));
    QCOMPARE(list->cell(98, ColName), QString("Blank"));
    QCOMPARE(list->listIndex(), -1);
    // From the first row cut on, every channel changed; channel 4 above it did not.
    QCOMPARE(rowsMarked(*list).first(), 4);
    // Rows 4 to 98 make 95.
    QCOMPARE(rowsMarked(*list).size(), 95);
    QCOMPARE(list->listCount(), 107);

    // Clears the marks of the cut, so that those found after the paste come from the paste alone.
    for (int row = 0; row < 107; ++row)
        list->setCellCheck(row, ColWrite, false);
    list->setSelected(10, true);
    list->setSelected(20, true);
    QVERIFY(!h.page().MemoryPaste_Action());
    // The entries go into the selected rows from the top down: the first one cut to row 10, the
    // second to row 20. The rows between them are not touched.
    QCOMPARE(list->cell(10, ColName), QString("A#B#C"));
    QCOMPARE(list->cell(20, ColName), QString("CH8"));
    QCOMPARE(list->cell(10, ColChannel), QString("11"));
    QCOMPARE(rowsMarked(*list), (QList<int>{10, 20}));
    QCOMPARE(list->listIndex(), -1);

    list->setSelected(10, true);
    // Row 100 is special. Copying takes it, so the clipboard holds two entries, while a cut would
    // leave it out.
    list->setSelected(100, true);
    h.page().MemoryCopy_Action();
    QCOMPARE(h.page().memclip().size(), 2);
    QCOMPARE(list->listIndex(), 10); // copy leaves the selection
}

void MemoryTablePageTest::insertsThroughTheMenu()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    nameRegularRows(*list);
    list->setListIndex(0);
    // Queued before the command, which asks because CH99 stands in the last regular row and would
    // be lost.
    h.notes().queueYesNo(Notifier::Answer::Yes); // channel 99 "CH99" goes
    h.page().MemoryInsertBlank_Action();
    QCOMPARE(h.notes().questions().size(), 1);
    QCOMPARE(list->cell(0, ColName), QString("Blank"));
    QCOMPARE(list->cell(1, ColName), QString("CH1"));
    QCOMPARE(list->cell(98, ColName), QString("CH98"));
    // With a blank in row 0, each regular channel holds something else.
    QCOMPARE(rowsMarked(*list).size(), 99);
    for (int row = 0; row < 107; ++row)
        list->setCellCheck(row, ColWrite, false);

    list->setListIndex(104);
    h.page().MemoryInsertBlank_Action(); // a special row: nothing
    // The selection is still there: a command that does nothing must not clear it. No question was
    // asked either, as the count of 2 below confirms.
    QCOMPARE(list->listIndex(), 104);

    // Row 1 holds CH1 since the blank went in above it.
    list->setListIndex(1);
    h.page().MemoryCopy_Action();
    list->setListIndex(97);
    h.notes().queueYesNo(Notifier::Answer::Yes); // channel 99, now "CH98", goes
    h.page().MemoryInsertfromClipboard_Action();
    QCOMPARE(h.notes().questions().size(), 2);
    QCOMPARE(list->cell(97, ColName), QString("CH1"));
    // CH97 moves from row 97 to row 98, and CH98, which stood there, is pushed out.
    QCOMPARE(list->cell(98, ColName), QString("CH97"));
    // The insert stops at the last regular row, so the special rows do not move down.
    QCOMPARE(list->cell(99, ColChannel), QString("1A"));
    QCOMPARE(rowsMarked(*list), (QList<int>{97, 98}));
    QCOMPARE(list->listIndex(), -1);
}

// An insert pushes the bank's last channels out: a channel or a write mark among them is asked
// about first, naming them, and "No" leaves the table as it was; empty channels go unasked.
void MemoryTablePageTest::insertsAskBeforePushingChannelsOut_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("lastNames"); // rows 96..98
    QTest::addColumn<QList<bool>>("lastMarks");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("clipEntries");
    QTest::addColumn<QString>("question"); // empty: none asked

    const QString blank = QStringLiteral("Blank");
    // Added to a line of the question if the channel pushed out carries a write mark.
    const QString marked = QStringLiteral(", marked \"Write\" and not yet written to the radio");
    const QString keepIt = QStringLiteral("\n\nInsert and lose it? Choose No to keep it.");
    const QString keepThem = QStringLiteral("\n\nInsert and lose them? Choose No to keep them.");
    const QString one = QStringLiteral("Inserting pushes this channel out of the bank:\n");
    const QString several = QStringLiteral("Inserting pushes these channels out of the bank:\n");
    QTest::newRow("blank, 99 a channel")
        << "blank" << QStringList{blank, blank, "LAST99"} << QList<bool>{false, false, false} << 10
        << 0 << one + "A99 \"LAST99\" 145500.000" + keepIt;
    QTest::newRow("blank, 99 an unwritten edit")
        << "blank" << QStringList{blank, blank, "LAST99"} << QList<bool>{false, false, true} << 0
        << 0 << one + "A99 \"LAST99\" 145500.000" + marked + keepIt;
    // The row is empty, but its mark says that the radio has yet to be told so. Pushing it out
    // would lose that edit, so it is asked about, without a frequency as it has none.
    QTest::newRow("blank, 99 emptied and not yet written")
        << "blank" << QStringList{blank, blank, blank} << QList<bool>{false, false, true} << 98 << 0
        << one + "A99 \"Blank\"" + marked + keepIt;
    // Just the last row goes out, and it is empty. CH98 moves down into its place and is not lost,
    // so there is nothing to ask.
    QTest::newRow("blank, 99 empty") << "blank" << QStringList{"CH97", "CH98", blank}
                                     << QList<bool>{false, false, false} << 5 << 0 << QString();
    QTest::newRow("blank, 99 named BLANK with a frequency")
        << "blank" << QStringList{blank, blank, "BLANK"} << QList<bool>{false, false, false} << 5
        << 0 << one + "A99 \"BLANK\" 145500.000" + keepIt;
    // Three entries push out rows 96 to 98. The empty row 97 is left out of the question, and the
    // wording changes to the plural because two channels remain.
    QTest::newRow("clipboard, three out, two hold channels")
        << "clip" << QStringList{"CH97", blank, "LAST99"} << QList<bool>{false, false, false} << 3
        << 3 << several + "A97 \"CH97\" 145500.000\nA99 \"LAST99\" 145500.000" + keepThem;
    QTest::newRow("clipboard, one at channel 99")
        << "clip" << QStringList{"CH97", "CH98", "LAST99"} << QList<bool>{false, false, false} << 98
        << 1 << one + "A99 \"LAST99\" 145500.000" + keepIt;
    // Two entries push out rows 97 and 98, both empty; CH97 moves from row 96 to row 98 and stays
    // in the bank.
    QTest::newRow("clipboard, what goes out is empty")
        << "clip" << QStringList{"CH97", blank, blank} << QList<bool>{false, false, false} << 0 << 2
        << QString();
}

void MemoryTablePageTest::insertsAskBeforePushingChannelsOut()
{
    QFETCH(QString, command);
    QFETCH(QStringList, lastNames);
    QFETCH(QList<bool>, lastMarks);
    QFETCH(int, selectedRow);
    QFETCH(int, clipEntries);
    QFETCH(QString, question);

    // The case is played through twice from a new page, once refused and once accepted. Where no
    // question is expected the queued answer must not matter.
    for (const Notifier::Answer answer : {Notifier::Answer::No, Notifier::Answer::Yes}) {
        MemoryPageHarness h;
        ListBox *list = h.list();
        for (int i = 0; i < 3; ++i) {
            const int row = 96 + i;
            // The comparison respects case, so "BLANK" takes the other branch and gets a
            // frequency, which makes it a channel.
            if (lastNames[i] == QLatin1String("Blank"))
                putRow(*list, row, {"", "Blank"}, lastMarks[i]);
            else
                putRow(*list, row,
                       {"", lastNames[i], "145500.000", "FM", "1", "Off", "Off", "-", "-", "", "On",
                        "Off"},
                       lastMarks[i]);
        }
        // A channel at the top, so that an insert there visibly changes the table and the
        // clipboard has something to bring.
        putRow(*list, 0,
               {"", "FIRST", "7001.000", "LSB", "1", "-", "-", "-", "-", "", "On", "Off"});
        if (clipEntries > 0) {
            for (int row = 0; row < clipEntries; ++row)
                list->setSelected(row, true);
            h.page().MemoryCopy_Action();
            QCOMPARE(h.page().memclip().size(), clipEntries);
        }
        // Set after the copy, since the rows copied had to be selected first; this row is where
        // the insert goes in.
        list->setListIndex(selectedRow);
        const MemoryTable before = readMemoryTable(*list);
        h.notes().queueYesNo(answer);
        if (command == QLatin1String("blank"))
            h.page().MemoryInsertBlank_Action();
        else
            h.page().MemoryInsertfromClipboard_Action();
        if (question.isEmpty()) {
            QCOMPARE(h.notes().questions(), QStringList());
            // No question must not mean that nothing happened: the insert has to be carried out in
            // both rounds.
            QVERIFY(readMemoryTable(*list) != before);
            continue;
        }
        QCOMPARE(h.notes().questions(), QStringList{question});
        if (answer == Notifier::Answer::No) {
            // After "No" both the content and the selection are as before, so the user can go on
            // from the same row.
            QCOMPARE(readMemoryTable(*list), before);
            QCOMPARE(list->listIndex(), selectedRow);
        } else {
            // Done: the selection goes. Blanks that stay blank may leave the table as it was.
            QCOMPARE(list->listIndex(), -1);
            QCOMPARE(list->cell(98, ColChannel), QString("99"));
        }
    }
}

// Insert from Clipboard where not every row fits above the scan edges: the rows left out are
// named before anything changes, "No" inserts nothing; where none fits it refuses, saying so.
void MemoryTablePageTest::insertFromClipboardSaysWhatIsLeftOut_data()
{
    QTest::addColumn<int>("clipEntries");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<QString>("message");  // empty: none said
    QTest::addColumn<QStringList>("tail"); // names of rows 96..98 after a Yes
    QTest::newRow("three at channel 98")
        << 3 << 97
        << "Only 2 of the 3 rows on the clipboard fit from A98 to the end of the bank: 1 row "
           "would be left out.\n\nInsert the 2 that fit and leave 1 row out? Choose No to insert "
           "nothing."
        << QString() << QStringList{"Blank", "CH1", "CH2"};
    // One row fits at channel 99 and two do not, which turns the singular and plural of the case
    // before around.
    QTest::newRow("three at channel 99")
        << 3 << 98
        << "Only 1 of the 3 rows on the clipboard fits from A99 to the end of the bank: 2 rows "
           "would be left out.\n\nInsert the 1 that fits and leave 2 rows out? Choose No to "
           "insert nothing."
        << QString() << QStringList{"Blank", "Blank", "CH1"};
    // Rows 97 and 98 take both entries. This is the limit: with one entry more, the case above
    // asks. What goes out is blank, so the other question does not come up either.
    QTest::newRow("two at channel 98: both fit")
        << 2 << 97 << QString() << QString() << QStringList{"Blank", "CH1", "CH2"};
    // No channel can take a row from here, so there is nothing to choose: a message in place of a
    // question.
    QTest::newRow("three at a scan edge")
        << 3 << 100 << QString()
        << "Not inserted: rows from the clipboard go in only at channels 1 to 99, and all 3 rows "
           "would be left out."
        << QStringList{"Blank", "Blank", "Blank"};
    QTest::newRow("one at a call channel")
        << 1 << 105 << QString()
        << "Not inserted: rows from the clipboard go in only at channels 1 to 99, and the 1 row "
           "would be left out."
        << QStringList{"Blank", "Blank", "Blank"};
}

void MemoryTablePageTest::insertFromClipboardSaysWhatIsLeftOut()
{
    QFETCH(int, clipEntries);
    QFETCH(int, selectedRow);
    QFETCH(QString, question);
    QFETCH(QString, message);
    QFETCH(QStringList, tail);
    for (const Notifier::Answer answer : {Notifier::Answer::No, Notifier::Answer::Yes}) {
        MemoryPageHarness h;
        ListBox *list = h.list();
        for (int row = 0; row < clipEntries; ++row) {
            putRow(*list, row,
                   {"", QString("CH%1").arg(row + 1), "7001.000", "LSB", "1", "-", "-", "-", "-",
                    "", "On", "Off"});
            // Added to the selection row by row, so that the copy takes all of them at once.
            list->setSelected(row, true);
        }
        h.page().MemoryCopy_Action();
        QCOMPARE(h.page().memclip().size(), clipEntries);
        list->setListIndex(selectedRow);
        // Taken after the setup and before the insert, for the cases in which nothing may change.
        const MemoryTable before = readMemoryTable(*list);
        h.notes().queueYesNo(answer);
        h.page().MemoryInsertfromClipboard_Action();
        QCOMPARE(h.notes().messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(h.notes().questions(), question.isEmpty() ? QStringList() : QStringList{question});
        // The refusal comes with one beep; a question comes without.
        QCOMPARE(h.notes().beeps(), message.isEmpty() ? 0 : 1);
        // Rows went in if nothing was refused and the question was either not asked or answered
        // with "Yes". With two entries at channel 98 that is so in both rounds.
        const bool inserted =
            message.isEmpty() && (question.isEmpty() || answer == Notifier::Answer::Yes);
        if (!inserted) {
            QCOMPARE(readMemoryTable(*list), before);
            continue;
        }
        QCOMPARE(list->cell(96, ColName), tail[0]);
        QCOMPARE(list->cell(97, ColName), tail[1]);
        QCOMPARE(list->cell(98, ColName), tail[2]);
        QCOMPARE(list->cell(98, ColChannel), QString("99"));
    }
}

void MemoryTablePageTest::menuState()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    auto state = h.page().menuState();
    // With no row selected, erasing the bank is the one command offered of the four, as it needs
    // no selection.
    QVERIFY(!state.cutCopy && !state.pasteInsert && !state.insertBlank && state.erase);
    list->setListIndex(3);
    state = h.page().menuState();
    // One row is selected, but the clipboard is still empty, so pasting and inserting from it stay
    // off.
    QVERIFY(state.cutCopy && !state.pasteInsert && state.insertBlank);
    h.page().MemoryCopy_Action();
    list->setSelected(5, true);
    state = h.page().menuState();
    // Inserting a blank needs a single row to say where it goes, so a second selected row switches
    // it off. Cut, copy and paste work with several.
    QVERIFY(state.cutCopy && state.pasteInsert && !state.insertBlank);
}

void MemoryTablePageTest::bankSwitchStoresAndLoads()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    putRow(*list, 0, {"", "BANKA"}, true);
    putRow(*list, 105, {"", "CALL"});
    // Filled directly in the list that keeps bank C, as if the bank had been shown earlier. The
    // call channel gets another name there, to see which one wins.
    putRow(*h.backUp(2), 0, {"", "BANKC"}, true);
    putRow(*h.backUp(2), 105, {"", "OTHERCALL"});
    // A wrong number in the kept list, which must not reach the table when the bank is loaded.
    h.backUp(2)->setCell(0, ColChannel, "junk");

    h.combo("PopBank")->setCurrentIndex(2);
    QCOMPARE(h.host().bank, 2);
    // The bank being left is put into its own list before the new one is loaded; in the other
    // order its content would be overwritten and lost.
    QCOMPARE(h.backUp(0)->cell(0, ColName), QString("BANKA"));
    QCOMPARE(h.backUp(0)->cell(105, ColName), QString("CALL"));
    QCOMPARE(h.backUp(0)->cell(105, ColChannel), QString("C1"));
    // The write mark is stored together with the cells.
    QVERIFY(h.backUp(0)->cellCheck(0, ColWrite));
    QCOMPARE(list->cell(0, ColName), QString("BANKC"));
    QCOMPARE(list->cell(0, ColChannel), QString("1")); // labels stay
    QVERIFY(list->cellCheck(0, ColWrite));
    QCOMPARE(list->cell(105, ColName), QString("CALL")); // shared special rows stay
    // The bank list must be usable again once the switch is done.
    QVERIFY(h.combo("PopBank")->isEnabled());
}

void MemoryTablePageTest::writeMarksSurviveABankSwitch()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    list->setCellCheck(12, ColWrite, true);
    h.combo("PopBank")->setCurrentIndex(1);
    // Row 12 is channel 13 of bank B now, and that channel has no edit waiting. The mark belongs
    // to the channel of bank A and comes back with it.
    QVERIFY(!list->cellCheck(12, ColWrite));
    h.combo("PopBank")->setCurrentIndex(0);
    QVERIFY(list->cellCheck(12, ColWrite));
}

// A channel left unread keeps its mark, and why, when another bank is shown and back; the
// other bank's row shows none of it. A scan edge is one row in every bank, and keeps its mark:
// every bank's list holds it, so that whichever bank comes on show while the table holds none
// (a document loaded) brings it back.
void MemoryTablePageTest::unreadMarksSurviveABankSwitch()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    markRowUnread(*list, 12, QStringLiteral("refused"));
    markRowUnread(*list, kFirstScanEdgeRow, QStringLiteral("no answer"));
    h.combo("PopBank")->setCurrentIndex(1);
    // Row 12 is a regular channel, so its unread mark is tied to bank A, while the scan edge
    // checked next keeps its mark and reason in view.
    QVERIFY(!isRowUnread(*list, 12));
    QCOMPARE(rowUnreadWhy(*list, kFirstScanEdgeRow), QStringLiteral("no answer"));
    h.combo("PopBank")->setCurrentIndex(0);
    QCOMPARE(rowUnreadWhy(*list, 12), QStringLiteral("refused"));
    QCOMPARE(rowUnreadWhy(*list, kFirstScanEdgeRow), QStringLiteral("no answer"));
    // Read from the kept lists themselves, not from the table on show: all of them must hold the
    // scan edge's mark.
    for (int bank = 0; bank < kBanks; ++bank)
        QCOMPARE(rowUnreadWhy(*h.backUp(bank), kFirstScanEdgeRow), QStringLiteral("no answer"));
    // Stands for a table that shows no bank, so the next switch must take the special rows from
    // the kept list too.
    h.host().bank = -1;
    h.combo("PopBank")->setCurrentIndex(2);
    QCOMPARE(rowUnreadWhy(*list, kFirstScanEdgeRow), QStringLiteral("no answer"));
    // Bank C gets the shared scan edge's mark, but not the mark of bank A's channel 13.
    QVERIFY(!isRowUnread(*list, 12));
}

void MemoryTablePageTest::bankSwitchWithoutABankLoadsEverything()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    // A special row in the kept list alone; the table on show does not have it.
    putRow(*h.backUp(0), 105, {"", "STORED"});
    h.combo("PopBank")->setCurrentIndex(-1); // nothing happens
    // An index of -1 names no bank, so the current one stays and nothing is stored or loaded. It
    // also lets the later choice of index 0 count as a change, which QComboBox needs to signal
    // one.
    QCOMPARE(h.host().bank, 0);
    h.host().bank = -1;
    putRow(*h.backUp(1), 0, {"", "UNTOUCHED"});
    h.combo("PopBank")->setCurrentIndex(0);
    QCOMPARE(h.host().bank, 0);
    // On an ordinary switch the special rows on show stay. With no bank on show there are none to
    // keep, so they come from the kept list.
    QCOMPARE(list->cell(105, ColName), QString("STORED"));
    QCOMPARE(list->cell(105, ColChannel), QString("C1"));
    // The table belonged to no bank, so loading bank A must not store it over another bank's list.
    QCOMPARE(h.backUp(1)->cell(0, ColName), QString("UNTOUCHED"));
}

void MemoryTablePageTest::storedRowsThatDoNotFitChangeNothing_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0;
    // One row fewer and, below, one row more than the 107 a table has; nothing is padded or cut to
    // fit.
    QTest::newRow("short") << 106;
    QTest::newRow("long") << 108;
}

void MemoryTablePageTest::storedRowsThatDoNotFitChangeNothing()
{
    QFETCH(int, rows);
    MemoryPageHarness h;
    ListBox *list = h.list();
    putRow(*list, 3, {"", "KEEP"}, true);
    const MemoryTable before = readMemoryTable(*list);
    // Rows of two cells are accepted elsewhere, so the number of rows is the reason for the
    // refusal here.
    QList<QStringList> stored(rows, QStringList{"1", "NEW"});
    QString problem;
    QVERIFY(!h.page().loadTableOnShow(stored, &problem));
    QVERIFY(!problem.isEmpty());
    // The stored rows are checked before the table is touched, so the named row and its mark are
    // both still there.
    QCOMPARE(readMemoryTable(*list), before);
}

void MemoryTablePageTest::storedRowsKeepTheLabels()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    // This mark belongs to the content about to be replaced and must be gone afterwards.
    list->setCellCheck(3, ColWrite, true);
    QList<QStringList> stored;
    // Labels such as "X3" fit no row, which shows that the table keeps its own numbers and takes
    // the names alone from these rows.
    for (int row = 0; row < 107; ++row)
        stored.append({QString("X%1").arg(row), QString("N%1").arg(row)});
    // The text for a problem can be left out by a caller who needs just the answer.
    QVERIFY(h.page().loadTableOnShow(stored));
    QCOMPARE(list->listCount(), 107);
    QCOMPARE(list->cell(3, ColChannel), QString("4"));
    QCOMPARE(list->cell(3, ColName), QString("N3"));
    // The special rows are filled from the stored rows as well, and keep their labels in the same
    // way.
    QCOMPARE(list->cell(106, ColChannel), QString("C2"));
    QVERIFY(rowsMarked(*list).isEmpty());
}

QB_TEST_MAIN(MemoryTablePageTest)
#include "test_memory_table_page.moc"
