// "Read from TRX", "Write to TRX", erasing a bank and the reply decoder on the window, with a
// fake link that records the queue.

#include "MemoryPageHarness.h"
#include "pages/channels/MemoryTestUtil.h"

#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/memories/MemoryFrames.h"
#include "support/TestMain.h"
#include "ui/BevelButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

#include <utility>

using namespace qb;
using qb::test::bytesFromHex;
using qb::test::hexFromBytes;
using qb::test::MemoryPageHarness;

namespace {

const QString kRepeaterSet = "00 00 50 45 01 05 01 11 00 08 85 00 08 85 00 00 23";

QString usedBody(const QString &bankChannel, const QString &name, const QString &flags = "00",
                 const QString &set1 = kRepeaterSet)
{
    const QByteArray padded = name.toLatin1().leftJustified(9, ' ');
    return "1A 00 " + bankChannel + " " + flags + " " + set1 + " " + kRepeaterSet + " " +
           QString::fromLatin1(padded.toHex(' ')).toUpper();
}

// Hands a body to the dispatch as the link does, as bytes and as text, after the end of the
// request it answers (the harness's host plays the link's pace).
void receive(MemoryPageHarness &h, const ReplyDispatch &dispatch, const QByteArray &body)
{
    h.host().receive(body, dispatch);
}

// The body of a queued frame, as its echo comes back: without FE FE, the addresses and FD.
QByteArray echoOf(const QByteArray &frame)
{
    return frame.mid(4, frame.size() - 5);
}

const QByteArray kTaken("\xFB", 1);
const QByteArray kRefused("\xFA", 1);

void reply(MemoryPageHarness &h, const QString &hex)
{
    h.page().GetMemory(bytesFromHex(hex));
}

// A reply, then the event loop's turn the link returns to: the editor follows its row there.
void replyAndLoop(MemoryPageHarness &h, const QString &hex)
{
    reply(h, hex);
    QCoreApplication::processEvents();
}

QStringList items(const QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result.append(box->itemText(i));
    return result;
}

void putRow(ListBox &list, int row, const QStringList &cells, bool mark)
{
    for (int column = 1; column < 19; ++column)
        list.setCell(row, column, column < cells.size() ? cells[column] : QString());
    list.setCellCheck(row, ColWrite, mark);
}

// Channel 12 of the bank on show, "Club" on a 2 m repeater, edited and marked "Write".
void putMarkedClubRow(ListBox &list)
{
    putRow(list, 11,
           {"", "Club", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-", "On", "Off"},
           true);
}

} // namespace

class MemoryTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void readQueuesTheBankOnShow_data();
    void readQueuesTheBankOnShow();
    void readWithoutLinkDoesNothing();
    void usedReportFillsTheRow();
    void reportOfAnotherBank();
    void reportsKeepMarkedRows();
    void specialChannelsOfAnyBank();
    void blankReport();
    void bankListKeepsChannelOrder();
    void repliesThatChangeNothing_data();
    void repliesThatChangeNothing();
    void outOfBoundsIsReportedLater();
    void outOfBoundsFloodOpensOneBoxAtATime();
    void refusalsAreSaidWhenTheLastAnswerIsIgnored_data();
    void refusalsAreSaidWhenTheLastAnswerIsIgnored();
    void replyChangingTheSelectedRowIsShownInTheEditor();
    void replyLeavingTheSelectedRowKeepsTheEditor();
    void refusedWritesGetTheirMarkBack();
    void answersThatRefuseNoWrite_data();
    void answersThatRefuseNoWrite();
    void refusedWriteOfABankNoLongerOnShow();
    void writesNotTakenGetTheirMarkBack_data();
    void writesNotTakenGetTheirMarkBack();
    void unreadRowsKeepTheirLabelAlone_data();
    void unreadRowsKeepTheirLabelAlone();
    void realTimePart();
    void realTimeHookIsOptional();
    void replyDispatchReachesTheDecoder();
    void followersSeeEveryBodyAfterItsDecoders();
    void writeSendsMarkedRows();
    void writeMarkGoesOnlyFromAnUnchangedRow_data();
    void writeMarkGoesOnlyFromAnUnchangedRow();
    void writeAllAndProgress();
    void writeWithoutMarksStillStepsTheBar();
    void unencodableRowsKeepTheirMarksAndAreReportedOnce();
    void writeWithoutLinkDoesNothing();
    void eraseAsksAndQueuesNinetyNine();
    void eraseAnsweredNo();
};

void MemoryTransferTest::readQueuesTheBankOnShow_data()
{
    QTest::addColumn<int>("bank");
    QTest::newRow("A") << 0;
    QTest::newRow("E") << 4;
}

void MemoryTransferTest::readQueuesTheBankOnShow()
{
    QFETCH(int, bank);
    MemoryPageHarness h;
    h.host().bank = bank;
    for (int b = 1; b <= 5; ++b)
        h.combo("PopBankMem", b)->addItem("12 OLD");
    h.page().PushRead1_Action();
    QCOMPARE(h.host().sent.size(), 107);
    QCOMPARE(h.host().sent, bankReadFrames(bank + 1));
    QCOMPARE(h.host().sent[0].at(6), char(bank + 1));
    QCOMPARE(hexFromBytes(h.host().sent[106]), QString("FE FE 70 00 1A 00 01 01 07 FD"));
    for (int b = 1; b <= 5; ++b) {
        const QComboBox *list = h.combo("PopBankMem", b);
        QCOMPARE(list->count(), b == bank + 1 ? 1 : 2);
        QCOMPARE(list->currentIndex(), 0);
    }
    QCOMPARE(h.combo("PopBankMem", bank + 1)->itemText(0), QString("Bank ") + QChar('A' + bank));
}

void MemoryTransferTest::readWithoutLinkDoesNothing()
{
    MemoryPageHarness h;
    h.host().linkUsable = false;
    h.combo("PopBankMem", 1)->addItem("12 OLD");
    h.page().PushRead1_Action();
    QVERIFY(h.host().sent.isEmpty());
    QCOMPARE(h.combo("PopBankMem", 1)->count(), 2);
}

void MemoryTransferTest::usedReportFillsTheRow()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    list->setCell(11, ColTxQrg, "999.000");
    reply(h, usedBody("01 00 12", "REPEATER"));
    const MemoryTableRow row = readMemoryRow(*list, 11);
    QCOMPARE(row.cells.mid(0, 12), (QStringList{"12", "REPEATER", "145500.000", "FM", "1", "Off",
                                                "88.5", "Off", "-", "DUP-", "Off", "Off"}));
    QCOMPARE(row.cells[ColTxQrg], QString());
    QVERIFY(!row.writeMark);
    QCOMPARE(items(h.combo("PopBankMem", 1)), (QStringList{"Bank A", "12 REPEATER"}));
}

// A channel of a bank not on show lands in that bank's hidden list and channel list; the table
// on show does not change.
void MemoryTransferTest::reportOfAnotherBank()
{
    MemoryPageHarness h;
    const MemoryTable before = readMemoryTable(*h.list());
    ListBox *bankB = h.backUp(1);
    reply(h, usedBody("02 00 12", "OTHER"));
    QCOMPARE(readMemoryTable(*h.list()), before);
    QCOMPARE(readMemoryRow(*bankB, 11).cells.mid(1, 11),
             (QStringList{"OTHER", "145500.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-",
                          "Off", "Off"}));
    QCOMPARE(items(h.combo("PopBankMem", 2)), (QStringList{"Bank B", "12 OTHER"}));
    QCOMPARE(h.combo("PopBankMem", 1)->count(), 1);

    reply(h, "1A 00 02 00 12 FF");
    QCOMPARE(readMemoryTable(*h.list()), before);
    QCOMPARE(bankB->cell(11, ColName), QString("Blank"));
    for (int column = 2; column <= 18; ++column)
        QCOMPARE(bankB->cell(11, column), QString());
    QVERIFY(!bankB->cellCheck(11, ColWrite));
}

// A row marked "Write" holds an edit the radio does not have: a report, used or blank, of the
// table's bank or of a hidden one, leaves its cells and its mark; the channel list still files it.
void MemoryTransferTest::reportsKeepMarkedRows()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    ListBox *bankB = h.backUp(1);
    for (ListBox *rows : {list, bankB}) {
        rows->setCell(11, ColName, "EDIT");
        rows->setCell(11, ColRxQrg, "7100.000");
        rows->setCellCheck(11, ColWrite, true);
    }
    for (const QString &body : {usedBody("01 00 12", "REPEATER"), QString("1A 00 01 00 12 FF"),
                                usedBody("02 00 12", "OTHER"), QString("1A 00 02 00 12 FF")}) {
        reply(h, body);
        for (ListBox *rows : {list, bankB}) {
            QCOMPARE(rows->cell(11, ColName), QString("EDIT"));
            QCOMPARE(rows->cell(11, ColRxQrg), QString("7100.000"));
            QVERIFY(rows->cellCheck(11, ColWrite));
        }
    }
    QCOMPARE(items(h.combo("PopBankMem", 2)), (QStringList{"Bank B", "12 OTHER"}));
}

void MemoryTransferTest::specialChannelsOfAnyBank()
{
    MemoryPageHarness h;
    reply(h, usedBody("03 01 06", "CALL"));
    QCOMPARE(h.list()->cell(105, ColName), QString("CALL"));
    QCOMPARE(h.list()->cell(105, ColChannel), QString("C1"));
    for (int b = 1; b <= 5; ++b)
        QCOMPARE(h.combo("PopBankMem", b)->count(), 1);
}

void MemoryTransferTest::blankReport()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    reply(h, usedBody("01 00 12", "REPEATER"));
    reply(h, "1A 00 01 00 12 FF");
    const MemoryTableRow row = readMemoryRow(*list, 11);
    QCOMPARE(row.cells[ColName], QString("Blank"));
    for (int column = 2; column <= 18; ++column)
        QCOMPARE(row.cells[column], QString());
    QVERIFY(!row.writeMark);
    // The channel list keeps its item unless the "Real Time" page shows that memory.
    QCOMPARE(items(h.combo("PopBankMem", 1)), (QStringList{"Bank A", "12 REPEATER"}));
}

void MemoryTransferTest::bankListKeepsChannelOrder()
{
    MemoryPageHarness h;
    QComboBox *channels = h.combo("PopBankMem", 1);
    reply(h, usedBody("01 00 03", "HOME"));
    reply(h, usedBody("01 00 12", "REPEATER"));
    reply(h, usedBody("01 00 07", "CLUB"));
    QCOMPARE(items(channels), (QStringList{"Bank A", "3 HOME", "7 CLUB", "12 REPEATER"}));
    reply(h, usedBody("01 00 12", "PORTABLE"));
    reply(h, usedBody("01 00 40", ""));
    QCOMPARE(items(channels), (QStringList{"Bank A", "3 HOME", "7 CLUB", "12 PORTABLE", "40 "}));
    QCOMPARE(channels->currentIndex(), 0);
}

void MemoryTransferTest::repliesThatChangeNothing_data()
{
    QTest::addColumn<QString>("hex");
    QTest::newRow("read request echo") << "1A 00 01 00 12";
    QTest::newRow("bank 00") << "1A 00 00 01 06 FF";
    QTest::newRow("bank 07") << usedBody("07 01 06", "X");
    QTest::newRow("truncated payload") << usedBody("01 00 12", "X").left(100);
    QTest::newRow("channel 0000") << "1A 00 01 00 00 FF";
    QTest::newRow("channel 0108") << "1A 00 01 01 08 FF";
    // Channel 106 is the one the page shows: a reply that got through would reach it.
    QTest::newRow("blank mark with more after it") << "1A 00 01 01 06 FF 00";
    // The split/select byte is 00, 01, 10 or 11; a stray bit is no used channel.
    QTest::newRow("flags 20") << usedBody("01 01 06", "X", "20");
    QTest::newRow("flags 12") << usedBody("01 01 06", "X", "12");
    QTest::newRow("flags 80") << usedBody("01 01 06", "X", "80");
    QTest::newRow("filter 13") << usedBody("01 01 06", "X", "00",
                                           "00 00 50 45 01 05 13 11 00 08 85 00 08 85 00 00 23");
    QTest::newRow("DTCS code 17 54")
        << usedBody("01 01 06", "X", "00", "00 00 50 45 01 05 01 03 00 08 85 00 08 85 00 17 54");
    QTest::newRow("tone 99 08 85")
        << usedBody("01 01 06", "X", "00", "00 00 50 45 01 05 01 11 99 08 85 00 08 85 00 00 23");
    QTest::newRow("duplex digit 9")
        << usedBody("01 01 06", "X", "00", "00 00 50 45 01 05 01 91 00 08 85 00 08 85 00 00 23");
    QTest::newRow("name with a line feed") << usedBody("01 01 06", "A\nB");
}

void MemoryTransferTest::repliesThatChangeNothing()
{
    QFETCH(QString, hex);
    MemoryPageHarness h;
    h.get<QLabel>("StaticMemNr")->setText("2m");
    h.get<QWidget>("StaticBlank")->setVisible(false);
    int realTimeCalls = 0;
    h.page().setGetMemoryReal([&](const QByteArray &) { ++realTimeCalls; });
    const MemoryTable before = readMemoryTable(*h.list());
    reply(h, hex);
    QCOMPARE(readMemoryTable(*h.list()), before);
    QCOMPARE(realTimeCalls, 0);
    QVERIFY(h.get<QWidget>("StaticBlank")->isHidden());
    for (int b = 1; b <= 5; ++b)
        QCOMPARE(h.combo("PopBankMem", b)->count(), 1);
}

void MemoryTransferTest::outOfBoundsIsReportedLater()
{
    MemoryPageHarness h;
    reply(h, "1A 00 01 00 00 FF");
    QVERIFY(h.notes().messages().isEmpty()); // not from inside the receive path
    QTRY_COMPARE(h.notes().messages(), QStringList{"-1 Memory out of bounds "});
    QCOMPARE(h.notes().beeps(), 1);
}

void MemoryTransferTest::outOfBoundsFloodOpensOneBoxAtATime()
{
    MemoryPageHarness h;
    auto &notes = h.notes();
    // While the first box is open, more of the flood arrives.
    bool fed = false;
    notes.setModal(true, [&] {
        if (std::exchange(fed, true))
            return;
        for (int i = 0; i < 500; ++i)
            reply(h, "1A 00 01 01 08 FF");
    });
    for (int i = 0; i < 20000; ++i)
        reply(h, "1A 00 01 00 00 FF");
    QVERIFY(notes.messages().isEmpty());
    QTRY_COMPARE(notes.messages().size(), 2);
    QTest::qWait(20);
    QCOMPARE(notes.messages(), (QStringList{"-1 Memory out of bounds ",
                                            "20499 more replies: Memory out of bounds "}));
    QCOMPARE(notes.deepestNesting(), 1);
    QCOMPARE(notes.beeps(), 1);

    // Once the boxes are closed, the next one gets a box of its own again.
    reply(h, "1A 00 01 01 08 FF");
    QTRY_COMPARE(notes.messages().size(), 3);
    QCOMPARE(notes.messages().last(), QString("107 Memory out of bounds "));
    QCOMPARE(notes.beeps(), 2);
}

// A read whose channels the checks refuse names them once its last request is answered, even
// when that last answer is a body the page ignores (cut short on the line).
void MemoryTransferTest::refusalsAreSaidWhenTheLastAnswerIsIgnored_data()
{
    QTest::addColumn<QString>("last");
    QTest::newRow("an answer cut short") << usedBody("01 01 07", "X").left(101);
    QTest::newRow("the last request's echo") << "1A 00 01 01 07";
}

void MemoryTransferTest::refusalsAreSaidWhenTheLastAnswerIsIgnored()
{
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    h.page().PushRead1_Action();
    QCOMPARE(h.host().sent.size(), 107);
    const QList<QByteArray> reads = h.host().sent;
    QFETCH(QString, last);
    for (qsizetype i = 0; i < reads.size(); ++i) {
        const QByteArray echo = echoOf(reads[i]);
        receive(h, dispatch, echo);
        QByteArray answer = echo + '\xFF';
        // Channel 10 holds 300 MHz, which no channel can.
        if (i == 9)
            answer = bytesFromHex(usedBody("01 00 10", "FAR", "00",
                                           "00 00 00 00 03 05 01 11 00 08 85 00 08 85 00 00 23"));
        if (i + 1 < reads.size())
            receive(h, dispatch, answer);
        else if (last != "1A 00 01 01 07")
            receive(h, dispatch, bytesFromHex(last));
        QCoreApplication::processEvents();
        if (i + 1 < reads.size())
            QVERIFY(h.notes().messages().isEmpty()); // the read goes on
    }
    // The last request's answer holds no channel, or never comes: its end ends the read.
    h.host().giveUpAll(dispatch);
    QTRY_COMPARE(h.notes().messages().size(), 1);
    const QString said = h.notes().messages().first();
    QVERIFY2(said.startsWith("Not read, the TRX reported cells that no channel can hold:\n"
                             "Bank A, channel 10, \"RX QRG\": \"300000.000\""),
             qPrintable(said));
    QVERIFY2(
        said.endsWith("Not read, this channel:\nBank A, channel C2: " +
                      (last == "1A 00 01 01 07"
                           ? QString("no answer")
                           : QString("record of %1 bytes").arg(bytesFromHex(last).size() - 2))),
        qPrintable(said));
    QVERIFY(h.notes().beeps() >= 1);
}

void MemoryTransferTest::replyChangingTheSelectedRowIsShownInTheEditor()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    putRow(*list, 11, {"", "OLD", "7000.000", "CW", "2", "-", "-", "-", "-", "", "Off", "Off"},
           false);
    list->setListIndex(11);
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString("OLD"));

    replyAndLoop(h, usedBody("01 00 12", "REPEATER", "01"));
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString("REPEATER"));
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), QString("145500.000"));
    QCOMPARE(h.combo("PopMode1")->currentText(), QString("FM"));
    QCOMPARE(h.combo("PopFilter1")->currentText(), QString("1"));
    QCOMPARE(h.combo("PopTXSub1")->currentText(), QString("88.5"));
    QCOMPARE(h.combo("PopDup")->currentText(), QString("DUP-"));
    QVERIFY(h.get<QCheckBox>("CheckScan")->isChecked());

    // "Use" now stores what the radio holds, not the old contents.
    h.page().PushUse1_Action();
    QCOMPARE(list->cell(11, ColRxQrg), QString("145500.000"));
    QCOMPARE(list->cell(11, ColTxSub), QString("88.5"));

    // A blank report of the selected row, once written, empties the editor.
    list->setCellCheck(11, ColWrite, false);
    replyAndLoop(h, "1A 00 01 00 12 FF");
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString());
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), QString());
}

void MemoryTransferTest::replyLeavingTheSelectedRowKeepsTheEditor()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    replyAndLoop(h, usedBody("01 00 12", "REPEATER"));
    list->setListIndex(11);
    h.get<QLineEdit>("EditName")->setText("TYPED");
    // Another row's report, and the same report of this row again, leave the typing alone.
    replyAndLoop(h, usedBody("01 00 13", "OTHER"));
    replyAndLoop(h, usedBody("01 00 12", "REPEATER"));
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString("TYPED"));
    // With no row selected the editor is empty, and a reply that changes a row leaves it so.
    list->setListIndex(-1);
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString());
    replyAndLoop(h, usedBody("01 00 12", "CHANGED"));
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString());
    QVERIFY(!h.get<QLineEdit>("EditName")->isEnabled());
}

void MemoryTransferTest::refusedWritesGetTheirMarkBack()
{
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    ListBox *list = h.list();
    const QStringList fm{"",     "OK",  "145600.000", "FM",   "1",   "Off",
                         "88.5", "Off", "-",          "DUP-", "Off", "Off"};
    QStringList far = fm;
    far[ColName] = "FAR";
    far[ColRxQrg] = "300000.000";
    putRow(*list, 2, fm, true);
    putRow(*list, 4, far, true);
    putRow(*list, 105, fm, true);
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 3);
    // A channel is written when the radio says so: the marks stay until then.
    for (int row : {2, 4, 105})
        QVERIFY(list->cellCheck(row, ColWrite));

    // Channel 3 is taken, channel 5 and C1 are refused, each answer right after its echo.
    receive(h, dispatch, echoOf(h.host().sent[0]));
    receive(h, dispatch, kTaken);
    receive(h, dispatch, echoOf(h.host().sent[1]));
    QVERIFY(list->cellCheck(4, ColWrite));
    receive(h, dispatch, kRefused);
    QVERIFY(list->cellCheck(4, ColWrite));
    QCOMPARE(list->cell(4, ColRxQrg), QString("300000.000"));
    QVERIFY(!list->cellCheck(2, ColWrite));
    receive(h, dispatch, echoOf(h.host().sent[2]));
    receive(h, dispatch, kRefused);
    QVERIFY(list->cellCheck(105, ColWrite));

    // One message for the pass, once its last write is answered, from the event loop.
    QVERIFY(h.notes().messages().isEmpty());
    QTRY_COMPARE(h.notes().messages(),
                 QStringList{"Not written, the TRX refused these channels:\n5\nC1"});
    QCOMPARE(h.notes().beeps(), 1);

    // The next pass sends the marked rows again; taken this time, nothing more is said.
    h.host().sent.clear();
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 2);
    for (const QByteArray &frame : h.host().sent) {
        receive(h, dispatch, echoOf(frame));
        receive(h, dispatch, kTaken);
    }
    QTest::qWait(20);
    QCOMPARE(h.notes().messages().size(), 1);
    QVERIFY(!list->cellCheck(4, ColWrite));
}

void MemoryTransferTest::answersThatRefuseNoWrite_data()
{
    // After a write of channel 3 (row 2) was queued, these bodies arrive; none of them is the
    // radio refusing that write.
    // The write's mark stays until the radio has taken it.
    QTest::addColumn<QStringList>("bodies");
    QTest::addColumn<bool>("marked");
    QTest::newRow("FA before any echo") << QStringList{"FA"} << true;
    QTest::newRow("FA after a read request's echo") << QStringList{"1A 00 01 00 03", "FA"} << true;
    QTest::newRow("FA after the report of another channel")
        << QStringList{usedBody("01 00 04", "FOUR"), "FA"} << true;
    QTest::newRow("FA after the report of another bank's channel 3")
        << QStringList{usedBody("02 00 03", "B3"), "FA"} << true;
    QTest::newRow("FB then FA") << QStringList{"ECHO", "FB", "FA"} << false;
}

void MemoryTransferTest::answersThatRefuseNoWrite()
{
    QFETCH(QStringList, bodies);
    QFETCH(bool, marked);
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    putRow(*h.list(), 2, {"", "OK", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"},
           true);
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 1);
    for (const QString &body : bodies)
        receive(h, dispatch, body == "ECHO" ? echoOf(h.host().sent[0]) : bytesFromHex(body));
    QCOMPARE(h.list()->cellCheck(2, ColWrite), marked);
    QTest::qWait(20);
    QVERIFY(h.notes().messages().isEmpty());
}

void MemoryTransferTest::refusedWriteOfABankNoLongerOnShow()
{
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    putRow(*h.list(), 6, {"", "SEVEN", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off", "Off"},
           true);
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 1);
    // Bank B is chosen before the answer comes: bank A's channel 7 is marked in its stored rows.
    h.combo("PopBank")->setCurrentIndex(1);
    QCOMPARE(h.host().bank, 1);
    receive(h, dispatch, echoOf(h.host().sent[0]));
    receive(h, dispatch, kRefused);
    QVERIFY(h.backUp(0)->cellCheck(6, ColWrite));
    QTRY_COMPARE(h.notes().messages(),
                 QStringList{"Not written, the TRX refused this channel:\nA7"});
    h.combo("PopBank")->setCurrentIndex(0);
    QVERIFY(h.list()->cellCheck(6, ColWrite));
}

// "Write All" and a bank's erase write rows that carry no mark: one the radio refused or did not
// answer is marked then, so that the next write sends it again, and named once the pass ends.
void MemoryTransferTest::writesNotTakenGetTheirMarkBack_data()
{
    QTest::addColumn<bool>("erase");
    QTest::addColumn<bool>("answered"); // FA, or nothing at all
    QTest::addColumn<int>("writes");
    QTest::addColumn<QString>("said");
    const QString refused = "Not written, the TRX refused this channel:\n42";
    const QString silent = "Bank A, channel 42: no answer";
    QTest::newRow("erase, refused") << true << true << 99 << refused;
    QTest::newRow("erase, not answered") << true << false << 99 << silent;
    QTest::newRow("Write All, refused") << false << true << 107 << refused;
    QTest::newRow("Write All, not answered") << false << false << 107 << silent;
}

void MemoryTransferTest::writesNotTakenGetTheirMarkBack()
{
    QFETCH(bool, erase);
    QFETCH(bool, answered);
    QFETCH(int, writes);
    QFETCH(QString, said);
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    ListBox *list = h.list();
    if (erase) {
        h.notes().queueYesNo(Notifier::Answer::Yes);
        h.page().MemoryEraseallandwriteTRX_Action();
    } else {
        // The special rows hold what the radio takes; the others are empty channels.
        for (int row = 99; row < 107; ++row)
            putRow(*list, row,
                   {"", "E", row >= 105 ? "145000.000" : "7000.000", "CW", "1", "-", "-", "-", "-",
                    "", "Off", "Off"},
                   false);
        h.get<QCheckBox>("CheckWriteAll")->setChecked(true);
        h.page().PushWrite1_Action();
    }
    QCOMPARE(h.host().sent.size(), writes);
    for (int i = 0; i < writes; ++i) {
        if (i == 41 && !answered)
            continue; // its time runs out below
        receive(h, dispatch, echoOf(h.host().sent[i]));
        receive(h, dispatch, i == 41 ? kRefused : kTaken);
    }
    h.host().giveUpAll(dispatch);
    for (int row = 0; row < writes; ++row)
        QVERIFY2(list->cellCheck(row, ColWrite) == (row == 41), qPrintable(QString::number(row)));
    QTRY_COMPARE(h.notes().messages(), QStringList{said});
}

// A channel the read could not fill keeps its label alone, every other cell emptied up to the
// transmit side's code, and loses its mark; a row the user marked while the read went on keeps
// the edit and the mark. Channel 12 is refused, not answered, answered cut short, or reported
// with a frequency no channel can hold.
void MemoryTransferTest::unreadRowsKeepTheirLabelAlone_data()
{
    QTest::addColumn<QString>("answer"); // "" for none
    QTest::addColumn<bool>("marked");
    const QString cutShort = usedBody("01 00 12", "X").left(101);
    const QString far =
        usedBody("01 00 12", "FAR", "00", "00 00 00 00 03 05 01 11 00 08 85 00 08 85 00 00 23");
    for (const bool marked : {false, true}) {
        const char *mark = marked ? "marked" : "unmarked";
        QTest::addRow("%s, refused", mark) << "FA" << marked;
        QTest::addRow("%s, not answered", mark) << "" << marked;
        QTest::addRow("%s, cut short", mark) << cutShort << marked;
        QTest::addRow("%s, a cell no channel holds", mark) << far << marked;
    }
}

void MemoryTransferTest::unreadRowsKeepTheirLabelAlone()
{
    QFETCH(QString, answer);
    QFETCH(bool, marked);
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    ListBox *list = h.list();
    const QStringList split{"12",  "SPLIT", "14195.000", "USB", "2", "-",   "-",    "-",  "-",  "",
                            "Off", "On",    "14225.000", "FM",  "1", "Off", "67.0", "NR", "754"};
    putRow(*list, 11, split, false);
    h.page().PushRead1_Action();
    QCOMPARE(h.host().sent.size(), 107);
    if (marked)
        list->setCellCheck(11, ColWrite, true);
    if (!answer.isEmpty()) {
        receive(h, dispatch, echoOf(h.host().sent[11]));
        receive(h, dispatch, bytesFromHex(answer));
    }
    h.host().giveUpAll(dispatch);
    const MemoryTableRow row = readMemoryRow(*list, 11);
    // The read emptied the row as it began (not read yet); a "Write" mark set while it waits
    // stays on what the row then holds.
    QStringList expected = split;
    for (int column = ColName; column <= ColTxCode; ++column)
        expected[column] = QString();
    QCOMPARE(row.cells.mid(0, ColTxCode + 1), expected);
    QCOMPARE(row.writeMark, marked);
}

void MemoryTransferTest::realTimePart()
{
    MemoryPageHarness h;
    auto *memoryShown = h.get<QLabel>("StaticMemNr");
    auto *mode = h.get<QLabel>("StaticVFO");
    auto *blank = h.get<QWidget>("StaticBlank");
    auto *scanMark = h.get<QWidget>("StaticScanSelect");
    auto *scanSelect = h.get<BevelButton>("BevelScanSelect");
    QStringList calls;
    h.page().setGetMemoryReal([&](const QByteArray &raw) {
        const QString hex = replyHex(raw);
        calls.append(hex.left(5) + "|" + raw.mid(37, 4));
    });

    // A used report of the memory shown: the blank mark goes, "Scan Sel." follows the channel.
    memoryShown->setText("a12");
    mode->setText("MEMO");
    blank->setVisible(true);
    scanSelect->setEnabled(false);
    reply(h, usedBody("01 00 12", "REPEATER"));
    QVERIFY(blank->isHidden());
    QVERIFY(scanSelect->isEnabled());
    QCOMPARE(calls, QStringList{"00 12|REPE"});

    // A blank report of it: the mark shows, its channel-list item goes, "Scan Sel." is off.
    scanSelect->setValue(true);
    scanMark->setVisible(true);
    reply(h, "1A 00 01 00 12 FF");
    QVERIFY(!blank->isHidden());
    QVERIFY(!scanSelect->isEnabled());
    QVERIFY(!scanSelect->value());
    QVERIFY(scanMark->isHidden());
    QCOMPARE(items(h.combo("PopBankMem", 1)), QStringList{"Bank A"});
    QCOMPARE(calls.size(), 2);

    // A scan edge shown: its used report disables "Scan Sel.".
    memoryShown->setText("2A");
    scanSelect->setEnabled(true);
    reply(h, usedBody("03 01 02", "EDGE"));
    QVERIFY(!scanSelect->isEnabled());
    QCOMPARE(h.list()->cell(101, ColName), QString("EDGE"));

    // Another memory shown: nothing of the page moves.
    memoryShown->setText("B5");
    blank->setVisible(true);
    reply(h, usedBody("01 00 05", "FIVE"));
    QVERIFY(!blank->isHidden());
    QCOMPARE(calls.size(), 3);

    // A report for another bank's memory that the page shows: only the page moves.
    memoryShown->setText("C7");
    reply(h, usedBody("03 00 07", "SEVEN"));
    QVERIFY(blank->isHidden());
    QCOMPARE(calls.size(), 4);
    QCOMPARE(h.list()->cell(6, ColName), QString("Blank"));
}

void MemoryTransferTest::realTimeHookIsOptional()
{
    MemoryPageHarness h;
    h.get<QLabel>("StaticMemNr")->setText("A1");
    reply(h, usedBody("01 00 01", "ONE"));
    QCOMPARE(h.list()->cell(0, ColName), QString("ONE"));
}

void MemoryTransferTest::replyDispatchReachesTheDecoder()
{
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    QVERIFY(dispatch.hasDecoder("GetMemory"));
    const QString hex = usedBody("01 00 02", "TWO");
    dispatch.dispatch(bytesFromHex(hex));
    QCOMPARE(h.list()->cell(1, ColName), QString("TWO"));
    const QString other = "1A 01 01 01 " + usedBody("01 00 03", "REG").mid(15);
    dispatch.dispatch(bytesFromHex(other));
    QCOMPARE(h.list()->cell(2, ColName), QString("Blank"));
    // The ends of its requests reach the page too.
    QVERIFY(!dispatch.requestEnded({{1, {}},
                                    qb::makeTrxFrame(bytesFromHex("1A 00 01 00 05")),
                                    qb::RequestOutcome::Answered,
                                    {}}));
}

void MemoryTransferTest::followersSeeEveryBodyAfterItsDecoders()
{
    ReplyDispatch dispatch;
    QStringList calls;
    for (const QString &name : ReplyDispatch::decoderNames())
        dispatch.setDecoder(name, [&calls, name](const QByteArray &body) {
            const QString hex = replyHex(body);
            calls.append(name + ":" + hex);
        });
    dispatch.setFollower("First", [&calls](const QByteArray &body) {
        const QString hex = replyHex(body);
        calls.append("first:" + hex + "|" + QString::number(body.size()));
    });
    dispatch.setFollower("Second", [&calls](const QByteArray &body) {
        const QString hex = replyHex(body);
        calls.append("second:" + hex);
    });
    // Plugged in again under its name, a follower replaces the one it had, in its place.
    dispatch.setFollower("First", [&calls](const QByteArray &body) {
        const QString hex = replyHex(body);
        calls.append("new first:" + hex);
    });
    for (const char *hex : {"FA", "1A 00 01 00 03", "03 00 00 50 45 01"})
        dispatch.dispatch(bytesFromHex(hex));
    QCOMPARE(calls, (QStringList{"GetCW:FA", "GetSetup:FA", "new first:FA", "second:FA",
                                 "GetMemory:1A 00 01 00 03", "new first:1A 00 01 00 03",
                                 "second:1A 00 01 00 03", "GetQRG:03 00 00 50 45 01",
                                 "new first:03 00 00 50 45 01", "second:03 00 00 50 45 01"}));
    QVERIFY(dispatch.hasFollower("Second"));
    QVERIFY(!dispatch.hasFollower("Third"));
}

void MemoryTransferTest::writeSendsMarkedRows()
{
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    ListBox *list = h.list();
    h.host().bank = 0;
    putMarkedClubRow(*list);
    list->setCellCheck(4, ColWrite, true); // "Blank" channel 5
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 2);
    QCOMPARE(hexFromBytes(h.host().sent[0]), QString("FE FE 70 00 1A 00 01 00 05 FF FD"));
    QCOMPARE(hexFromBytes(h.host().sent[1]),
             QString("FE FE 70 00 1A 00 01 00 12 01 "
                     "00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 "
                     "00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 "
                     "43 6C 75 62 20 20 20 20 20 FD"));
    // Marked until the radio says it took them.
    QVERIFY(list->cellCheck(11, ColWrite));
    QVERIFY(list->cellCheck(4, ColWrite));
    QVERIFY(h.notes().messages().isEmpty());

    // The echo of the write leaves the row as it is, still marked; the radio's FB for channel 5
    // takes its mark off.
    const QByteArray echo = h.host().sent[1].mid(4, 49);
    receive(h, dispatch, h.host().sent[0].mid(4, h.host().sent[0].size() - 5));
    receive(h, dispatch, echo);
    QCOMPARE(list->cell(11, ColName), QString("Club"));
    QVERIFY(list->cellCheck(11, ColWrite));
    // An edit stored while the write waited stays, marked, against the echo and the FB.
    list->setCell(11, ColName, "Edited");
    receive(h, dispatch, kTaken);
    QCOMPARE(list->cell(11, ColName), QString("Edited"));
    QVERIFY(list->cellCheck(11, ColWrite));
    QVERIFY(list->cellCheck(4, ColWrite)); // its answer never came

    h.host().sent.clear();
    h.page().PushWrite1_Action(); // both again
    QCOMPARE(h.host().sent.size(), 2);
    for (const QByteArray &frame : QList<QByteArray>(h.host().sent)) {
        receive(h, dispatch, frame.mid(4, frame.size() - 5));
        receive(h, dispatch, kTaken);
    }
    QVERIFY(!list->cellCheck(11, ColWrite));
    QVERIFY(!list->cellCheck(4, ColWrite));
    h.host().sent.clear();
    h.page().PushWrite1_Action(); // nothing marked any more
    QVERIFY(h.host().sent.isEmpty());
}

// The radio's FB for a channel takes its "Write" mark off only while the row holds what the
// write carried: any change of the row since the write was queued keeps the mark, also one
// whose frame would be the same.
void MemoryTransferTest::writeMarkGoesOnlyFromAnUnchangedRow_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");
    QTest::newRow("untouched") << int(ColName) << "Club" << false;
    QTest::newRow("the name") << int(ColName) << "Edited" << true;
    QTest::newRow("the frequency, as written again") << int(ColRxQrg) << "145600.0" << true;
    QTest::newRow("the name with a blank after it") << int(ColName) << "Club " << true;
}

void MemoryTransferTest::writeMarkGoesOnlyFromAnUnchangedRow()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, marked);
    MemoryPageHarness h;
    ReplyDispatch dispatch;
    h.page().installDecoder(dispatch);
    ListBox *list = h.list();
    h.host().bank = 0;
    putMarkedClubRow(*list);
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 1);
    receive(h, dispatch, echoOf(h.host().sent[0]));
    list->setCell(11, column, text);
    receive(h, dispatch, kTaken);
    QCOMPARE(list->cell(11, column), text);
    QCOMPARE(list->cellCheck(11, ColWrite), marked);
}

void MemoryTransferTest::writeAllAndProgress()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    h.host().bank = 2;
    // Give the special rows something the radio takes.
    for (int row = 99; row < 107; ++row)
        putRow(*list, row,
               {"", "E", row >= 105 ? "145000.000" : "7000.000", "CW", "1", "-", "-", "-", "-", "",
                "Off", "Off"},
               false);
    h.get<QCheckBox>("CheckWriteAll")->setChecked(true);
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 107);
    QCOMPARE(hexFromBytes(h.host().sent[0]), QString("FE FE 70 00 1A 00 03 00 01 FF FD"));
    QCOMPARE(hexFromBytes(h.host().sent[106]).left(29), QString("FE FE 70 00 1A 00 03 01 07 00"));
    for (int row = 0; row < 107; ++row)
        QVERIFY(!list->cellCheck(row, ColWrite));
    QCOMPARE(h.get<QProgressBar>("ProgressMem")->value(), 106);
    QVERIFY(h.get<QCheckBox>("CheckWriteAll")->isChecked());
}

void MemoryTransferTest::writeWithoutMarksStillStepsTheBar()
{
    MemoryPageHarness h;
    h.get<QProgressBar>("ProgressMem")->setValue(0);
    h.page().PushWrite1_Action();
    QVERIFY(h.host().sent.isEmpty());
    QCOMPARE(h.get<QProgressBar>("ProgressMem")->value(), 106);
}

void MemoryTransferTest::unencodableRowsKeepTheirMarksAndAreReportedOnce()
{
    MemoryPageHarness h;
    ListBox *list = h.list();
    putRow(*list, 2, {"", "BAD", "145500.000", "XX", "1"}, true);
    putRow(*list, 3,
           {"", "OK", "145500.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "Off"}, true);
    putRow(*list, 4, {"", "BADTOO", "", "FM", "1"}, true);
    h.page().PushWrite1_Action();
    QCOMPARE(h.host().sent.size(), 1);
    QCOMPARE(h.host().sent[0].at(8), char(0x04));
    QVERIFY(list->cellCheck(2, ColWrite));
    QVERIFY(list->cellCheck(3, ColWrite)); // sent, until the radio takes it
    QVERIFY(list->cellCheck(4, ColWrite));
    QCOMPARE(h.notes().messages().size(), 1);
    QCOMPARE(h.notes().beeps(), 1);
    const QString message = h.notes().messages().first();
    QVERIFY2(message.contains("3: Mode unknown"), qPrintable(message));
    QVERIFY2(message.contains("5: RX QRG not valid"), qPrintable(message));
}

void MemoryTransferTest::writeWithoutLinkDoesNothing()
{
    MemoryPageHarness h;
    h.host().linkUsable = false;
    h.list()->setCellCheck(4, ColWrite, true);
    h.get<QProgressBar>("ProgressMem")->setValue(7);
    h.page().PushWrite1_Action();
    QVERIFY(h.host().sent.isEmpty());
    QVERIFY(h.list()->cellCheck(4, ColWrite));
    QCOMPARE(h.get<QProgressBar>("ProgressMem")->value(), 7);
}

void MemoryTransferTest::eraseAsksAndQueuesNinetyNine()
{
    MemoryPageHarness h;
    h.host().bank = 1;
    const MemoryTable before = readMemoryTable(*h.list());
    h.notes().queueYesNo(Notifier::Answer::Yes);
    QVERIFY(!h.page().MemoryEraseallandwriteTRX_Action());
    QCOMPARE(h.notes().questions(), QStringList{"Do you realy want to delete Bank B?"});
    QCOMPARE(h.host().sent.size(), 99);
    QCOMPARE(hexFromBytes(h.host().sent.first()), QString("FE FE 70 00 1A 00 02 00 01 FF FD"));
    QCOMPARE(hexFromBytes(h.host().sent.last()), QString("FE FE 70 00 1A 00 02 00 99 FF FD"));
    QCOMPARE(readMemoryTable(*h.list()), before);

    h.host().bank = 4;
    h.host().sent.clear();
    h.notes().queueYesNo(Notifier::Answer::Yes);
    h.page().MemoryEraseallandwriteTRX_Action();
    QCOMPARE(h.notes().questions().last(), QString("Do you realy want to delete Bank E?"));
}

void MemoryTransferTest::eraseAnsweredNo()
{
    MemoryPageHarness h;
    h.page().MemoryEraseallandwriteTRX_Action();
    QCOMPARE(h.notes().questions().size(), 1);
    QVERIFY(h.host().sent.isEmpty());
    QCOMPARE(h.host().openPortCalls, 0);
}

QB_TEST_MAIN(MemoryTransferTest)
#include "test_memory_transfer.moc"
