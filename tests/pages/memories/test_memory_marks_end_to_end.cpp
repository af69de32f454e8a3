// The channels marked "Write" end to end: the main window against the simulated IC-7000, in
// serial and in router mode. An edit the user stored with "Use" and has not written stays in its
// row, marked, whatever the "Real Time" page reads of the radio's memories; the reads and loads
// that replace the rows on show ask first, naming how many are marked: "No" changes nothing and
// sends nothing, "Yes" reads or loads; erasing a bank empties its marked rows too. A drop marks
// the bank when it is renumbered: a command given before that takes the renumbering first.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/RouterSocket.h"
#include "pages/channels/MemoryRow.h"
#include "support/MarkedRows.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::kMemoryUse;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

using Answer = qb::Notifier::Answer;

void fillRadio(sim::RadioState &radio)
{
    radio.memory(1, 1) = sim::simplexChannel(145600000, sim::FM, 1, "RADIO1");
    radio.memory(1, 3) = sim::simplexChannel(145700000, sim::FM, 1, "RADIO3");
    radio.memory(1, 5) = sim::simplexChannel(433100000, sim::FM, 1, "RADIO5");
    radio.memory(2, 1) = sim::simplexChannel(3700000, sim::LSB, 1, "BANKB");
    // The last regular channel, scan edge 1A and call channel C1.
    radio.memory(1, 99) = sim::simplexChannel(7099000, sim::LSB, 1, "RADIO99");
    radio.memory(1, 100) = sim::simplexChannel(14100000, sim::USB, 2, "EDGE1A");
    radio.memory(1, 106) = sim::simplexChannel(145000000, sim::FM, 1, "CALL1");
}

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// The user clicks a tab of the window's tab bar.
void clickTab(WindowFixture &f, int tab)
{
    f.control<qb::TabPanel>("TabMain")->tabBar()->setCurrentIndex(tab);
}

// Bank A read from the radio with nothing marked: no question.
void readBankA(WindowFixture &f)
{
    QCOMPARE(f.window().state().CurrentBank, 0);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    QCOMPARE(f.notifier().questions(), QStringList());
    QCOMPARE(f.control<qb::ListBox>("ListMem")->cell(0, qb::ColRxQrg), QString("145600.000"));
}

// The router goes away and comes back at the same path, and the window is connected again.
bool restartRouter(WindowFixture &f)
{
    const QString path = f.radio().portPath();
    f.radio().closeLine();
    if (!QTest::qWaitFor([&f] { return !f.window().IPCRouter().IsConnected(); }, 5000) ||
        !QTest::qWaitFor([&f] { return f.window().IPCRouter().IsListening(); }, 5000))
        return false;
    f.radio().startAsRouter(path, sim::RouterPeer::Role::Auto);
    return QTest::qWaitFor([&f] { return f.window().IPCRouter().IsConnected(); }, 5000);
}

QStringList memoryReads(WindowFixture &f)
{
    static const QRegularExpression request("^FE FE 70 00 1A 00 .. .. .. FD$");
    return f.radio().receivedHex("1A 00").filter(request);
}

// A row marked "Write" by "Use": its row, the frequency typed and what the radio holds there.
struct Mark
{
    int row;
    QString typed;  // kHz as typed
    QString edited; // the row's "RX QRG" after "Use"
    QString radio;  // the row's "RX QRG" once the radio's channel is read
};
using Marks = QList<Mark>;

// Every kind of row the table holds: regular channels, the last of them, a scan edge and a call
// channel, which all banks share.
const Mark kA1{0, "7100", "7100.000", "145600.000"};
const Mark kA5{4, "7200", "7200.000", "433100.000"};
const Mark kA99{98, "7300", "7300.000", "7099.000"};
const Mark kEdge1A{qb::kFirstScanEdgeRow, "14200", "14200.000", "14100.000"};
const Mark kCallC1{qb::kCallChannel1Row, "145250", "145250.000", "145000.000"};

void markRows(WindowFixture &f, const Marks &marks)
{
    auto *list = f.control<qb::ListBox>("ListMem");
    for (const Mark &mark : marks) {
        useFrequency(f, kMemoryUse, mark.row, mark.typed);
        QCOMPARE(list->cell(mark.row, qb::ColRxQrg), mark.edited);
        QVERIFY(list->cellCheck(mark.row, qb::ColWrite));
    }
    QCOMPARE(f.notifier().messages(), QStringList());
}

} // namespace

class MemoryMarksEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void realTimeReadsKeepAMarkedEdit_data();
    void realTimeReadsKeepAMarkedEdit();
    void aReturningRouterKeepsAMarkedEdit();
    void readsAskBeforeReplacingMarks_data();
    void readsAskBeforeReplacingMarks();
    void loadsAskBeforeReplacingMarks_data();
    void loadsAskBeforeReplacingMarks();
    void erasingABankEmptiesItsMarkedRows_data();
    void erasingABankEmptiesItsMarkedRows();
    void insertsAskBeforePushingOutAnEdit_data();
    void insertsAskBeforePushingOutAnEdit();
    void tableCommandsMarkOnlyChangedChannels_data();
    void tableCommandsMarkOnlyChangedChannels();
    void windowCommandsTakeTheRenumberingDue_data();
    void windowCommandsTakeTheRenumberingDue();
};

// The "Real Time" page reads the memory it shows when it opens (A1 at first) and whenever one
// is chosen there; the answer files the channel, but a row marked "Write" keeps the user's edit
// and its mark, so "Write to TRX" and the question at quit still know it.
void MemoryMarksEndToEndTest::realTimeReadsKeepAMarkedEdit_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Mark>("mark");
    // How the page comes to show it: "visit" (A1, which the page shows when it opens), "PopMem"
    // (the channel list), "PopScanCh" (the scan edge list), "BevelCall1" ("Call 2m").
    QTest::addColumn<QString>("how");
    // The radio then holds a record no channel can hold in that channel: its report is left
    // unread, and the marked row keeps the edit all the same.
    QTest::addColumn<bool>("unreadable");
    const Mark a3{2, "7100", "7100.000", "145700.000"};
    const Mark a1{0, "7100", "7100.000", "145600.000"};
    for (const auto &[mode, name] : qb::test::linkModes()) {
        QTest::addRow("%s, A1, the page's visit", name) << mode << a1 << "visit" << false;
        QTest::addRow("%s, A3, chosen on the page", name) << mode << a3 << "PopMem" << false;
        QTest::addRow("%s, A1 unreadable, the page's visit", name) << mode << a1 << "visit" << true;
        QTest::addRow("%s, A3 unreadable, chosen on the page", name)
            << mode << a3 << "PopMem" << true;
    }
    QTest::newRow("serial, A99, chosen on the page")
        << LinkMode::Serial << kA99 << "PopMem" << false;
    QTest::newRow("serial, 1A, chosen on the page")
        << LinkMode::Serial << kEdge1A << "PopScanCh" << false;
    QTest::newRow("serial, C1, Call 2m") << LinkMode::Serial << kCallC1 << "BevelCall1" << false;
}

void MemoryMarksEndToEndTest::realTimeReadsKeepAMarkedEdit()
{
    QFETCH(LinkMode, mode);
    QFETCH(Mark, mark);
    QFETCH(QString, how);
    QFETCH(bool, unreadable);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(list->cell(mark.row, qb::ColRxQrg), mark.radio);
    const QString label = list->cell(mark.row, qb::ColChannel);

    markRows(f, {mark});
    if (QTest::currentTestFailed())
        return;
    if (unreadable) {
        // A mode byte no mode has.
        sim::Bytes record =
            sim::encodeMemoryPayload(sim::simplexChannel(145200000, sim::FM, 1, "OK"));
        record[1 + 5] = 0x1F;
        f.radio().state()->rawMemory[{1, mark.row + 1}] = record;
    }

    f.radio().clearReceived();
    clickTab(f, qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    if (how == "PopMem" || how == "PopScanCh") {
        auto *channels = f.control<QComboBox>(how);
        const int item = channels->findText(label);
        QVERIFY2(item > 0, qPrintable(label));
        channels->setCurrentIndex(item);
        QVERIFY(f.drain());
    } else if (how == "BevelCall1") {
        f.control<QPushButton>(how)->click();
        QVERIFY(f.drain());
    }
    // The page did read the channel from the radio: bank A, the special channels after 99
    // counted from 1 00.
    const int channel = mark.row + 1;
    const QString read = QStringLiteral("FE FE 70 00 1A 00 01 %1 %2 FD")
                             .arg(channel / 100, 2, 10, QLatin1Char('0'))
                             .arg(channel % 100, 2, 10, QLatin1Char('0'));
    QVERIFY2(memoryReads(f).contains(read), qPrintable(memoryReads(f).join('|')));
    clickTab(f, qb::tabOf(qb::Page::Memories));
    QVERIFY(f.drain());

    QCOMPARE(list->cell(mark.row, qb::ColRxQrg), mark.edited);
    QVERIFY(list->cellCheck(mark.row, qb::ColWrite));
    QCOMPARE(f.notifier().questions(), QStringList());
    // The radio's record is said not read; the row was not touched by it.
    const QStringList messages =
        unreadable
            ? QStringList{QStringLiteral("Not read, the TRX reported cells that no channel can "
                                         "hold:\nBank A, channel %1, \"Mode\": \"1F\"")
                              .arg(label)}
            : QStringList();
    QCOMPARE(f.notifier().messages(), messages);

    // And the mark still counts when the window is closed.
    int quits = 0;
    f.window().setQuitAction([&] { ++quits; });
    f.notifier().queueYesNo(Answer::No);
    QVERIFY(menu(f)->choose("FileQuit"));
    QCOMPARE(f.notifier().questions(),
             QStringList{"1 channel is marked \"Write\" and not yet written to the radio.\n\n"
                         "Quit now without writing it? Choose No to keep the window open."});
    QCOMPARE(quits, 0);
}

// The router comes back while the "Real Time" page is shown: the page reads the radio again,
// the memory it shows too, and the marked edit of that channel stays.
void MemoryMarksEndToEndTest::aReturningRouterKeepsAMarkedEdit()
{
    WindowFixture f(LinkMode::Router);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    useFrequency(f, kMemoryUse, 0, "7100");
    clickTab(f, qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());

    f.radio().clearReceived();
    QVERIFY(restartRouter(f));
    QTRY_VERIFY(memoryReads(f).contains("FE FE 70 00 1A 00 01 00 01 FD"));
    QVERIFY(f.drain());
    clickTab(f, qb::tabOf(qb::Page::Memories));
    QCOMPARE(list->cell(0, qb::ColRxQrg), QString("7100.000"));
    QVERIFY(list->cellCheck(0, qb::ColWrite));
    QCOMPARE(f.notifier().questions(), QStringList());
}

// "Read from TRX" and "Read all from TRX" over marked rows (regular channels, channel 99, a scan
// edge, a call channel): one question naming them all; "No" reads nothing (not even the other
// pages) and keeps rows and marks; "Yes" reads, once asked.
void MemoryMarksEndToEndTest::readsAskBeforeReplacingMarks_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("all");
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<Answer>("answer");
    const struct
    {
        const char *name;
        Marks marks;
    } sets[] = {
        {"A1 and A5", {kA1, kA5}},
        {"A99, 1A and C1", {kA99, kEdge1A, kCallC1}},
        {"C1 alone", {kCallC1}},
        {"1A alone", {kEdge1A}},
    };
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const auto &set : sets) {
            // The sets beyond the first are the same in both modes.
            if (mode == LinkMode::Router && set.marks.size() != 2)
                continue;
            for (const bool all : {false, true}) {
                const char *command = all ? "Read all from TRX" : "Read from TRX";
                for (const Answer answer : {Answer::No, Answer::Yes})
                    QTest::addRow("%s, %s, %s, %s", name, set.name, command,
                                  answer == Answer::No ? "No" : "Yes")
                        << mode << all << set.marks << answer;
            }
        }
    }
}

void MemoryMarksEndToEndTest::readsAskBeforeReplacingMarks()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, all);
    QFETCH(Marks, marks);
    QFETCH(Answer, answer);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    markRows(f, marks);

    f.radio().clearReceived();
    f.notifier().queueYesNo(answer);
    if (all)
        QVERIFY(menu(f)->choose("TRCVRReadallfromTRX"));
    else
        f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());

    const QString opening =
        marks.size() == 1
            ? QString("1 channel is marked \"Write\" and not yet written to the radio.\n\n")
            : QString("%1 channels are marked \"Write\" and not yet written to the radio.\n\n")
                  .arg(marks.size());
    const QString them = marks.size() == 1 ? "it" : "them";
    const QString question = all ? opening + "Read all from the radio now and replace " + them +
                                       "? Choose No to read nothing and keep " + them + "."
                                 : opening + "Read bank A from the radio now and replace " + them +
                                       "? Choose No to keep " + them + ".";
    QCOMPARE(f.notifier().questions(), QStringList{question});
    if (answer == Answer::No) {
        QCOMPARE(f.radio().receivedHex(), QStringList());
        for (const Mark &mark : marks) {
            QCOMPARE(list->cell(mark.row, qb::ColRxQrg), mark.edited);
            QVERIFY(list->cellCheck(mark.row, qb::ColWrite));
        }
        return;
    }
    // Each channel read; one may go again after the link's wait for it (a busy machine).
    qb::test::verifySentExactly(memoryReads(f), 107, f.linkOwnFrames());
    if (all)
        QVERIFY(f.radio().receivedHex().size() > 107);
    for (const Mark &mark : marks)
        QCOMPARE(list->cell(mark.row, qb::ColRxQrg), mark.radio);
    for (int row = 0; row < qb::kMemoryRows; ++row)
        QVERIFY2(!list->cellCheck(row, qb::ColWrite), qPrintable(QString::number(row)));
}

// The loads that replace the rows on show (the bank's "Load Default", "Load Bank from...", an
// import of the bank's channels) or every bank's ("Load all Default", "Load all from...") over
// marks in bank A (channels 1 and 99, scan edge 1A, call channel C1) and one in bank B: each names
// the marks it would replace, the shared rows' too; "No" loads nothing and keeps every mark.
void MemoryMarksEndToEndTest::loadsAskBeforeReplacingMarks_data()
{
    const QString four = "4 channels are marked \"Write\" and not yet written to the radio.\n\n";
    const QString five = "5 channels are marked \"Write\" and not yet written to the radio.\n\n";
    qb::test::addQuestionRows({
        {"Load Default",
         four + "Load the default of bank A now and replace them? Choose No to keep them."},
        {"Load Bank from...",
         four + "Load the bank from the file now and replace them? Choose No to keep them."},
        {"Load all Default",
         five + "Load all Default now and replace them? Choose No to load nothing and keep them."},
        {"Load all from...", five + "Load all from the file now and replace them? Choose No to "
                                    "load nothing and keep them."},
        {"*.csv Import...", four + "Import the file now and replace them? Choose No to import "
                                   "nothing and keep them."},
    });
}

void MemoryMarksEndToEndTest::loadsAskBeforeReplacingMarks()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("saved.plist");
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *bank = f.control<QComboBox>("PopBank");
    auto *bankB = f.control<qb::ListBox>("ListBackUp", 1);
    readBankA(f);
    bank->setCurrentIndex(1);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    bank->setCurrentIndex(0);

    // What the loads bring back: the banks as the radio holds them.
    QVERIFY(qb::test::saveForLoad(f, kMemoryUse, command, path));
    QCOMPARE(f.notifier().messages(), QStringList());

    bank->setCurrentIndex(1);
    useFrequency(f, kMemoryUse, 0, "3750");
    bank->setCurrentIndex(0);
    const Marks marks{kA1, kA99, kEdge1A, kCallC1};
    markRows(f, marks);
    QVERIFY(bankB->cellCheck(0, qb::ColWrite));
    QCOMPARE(f.notifier().questions(), QStringList());

    f.notifier().queueYesNo(answer);
    QVERIFY(qb::test::load(f, kMemoryUse, command, path));
    QCOMPARE(f.notifier().questions(), QStringList{question});
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(bank->currentIndex(), 0);

    const bool every = command.startsWith("Load all");
    const bool replaced = answer == Answer::Yes;
    for (const Mark &mark : marks) {
        QCOMPARE(list->cell(mark.row, qb::ColRxQrg), replaced ? mark.radio : mark.edited);
        // The channels an import brings are marked for writing.
        QCOMPARE(list->cellCheck(mark.row, qb::ColWrite),
                 !replaced || command == "*.csv Import...");
    }
    const bool replacedB = replaced && every;
    QCOMPARE(bankB->cell(0, qb::ColRxQrg), QString(replacedB ? "3700.000" : "3750.000"));
    QCOMPARE(bankB->cellCheck(0, qb::ColWrite), !replacedB);
}

// Erasing the bank on show after "Yes" to its own question empties its marked channels as the
// others, the last one (99) too: the echoes of the blank writes land in them, and a later
// "Write to TRX" puts none of them back. The scan edges and call channels are not the bank's:
// they keep the user's edits and marks, and that write sends them.
void MemoryMarksEndToEndTest::erasingABankEmptiesItsMarkedRows_data()
{
    qb::test::addLinkModeRows();
}

void MemoryMarksEndToEndTest::erasingABankEmptiesItsMarkedRows()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    const Mark a3{2, "7100", "7100.000", "145700.000"};
    markRows(f, {a3, kA99, kEdge1A, kCallC1});
    if (QTest::currentTestFailed())
        return;

    f.notifier().queueYesNo(Answer::Yes);
    QVERIFY(menu(f)->choose("MemoryEraseallandwriteTRX"));
    QVERIFY(f.drain());
    QCOMPARE(f.notifier().questions(), QStringList{"Do you realy want to delete Bank A?"});
    auto radio = f.radio().state();
    for (const int channel : {1, 3, 5, 99})
        QVERIFY2(!radio->memory(1, channel), qPrintable(QString::number(channel)));
    for (const int row : {0, 2, 4, 98}) {
        QCOMPARE(list->cell(row, qb::ColName), QString("Blank"));
        QCOMPARE(list->cell(row, qb::ColRxQrg), QString());
        QVERIFY2(!list->cellCheck(row, qb::ColWrite), qPrintable(QString::number(row)));
    }
    for (const Mark &shared : {kEdge1A, kCallC1}) {
        QCOMPARE(list->cell(shared.row, qb::ColRxQrg), shared.edited);
        QVERIFY(list->cellCheck(shared.row, qb::ColWrite));
    }
    QCOMPARE(radio->memory(1, 100)->rx.frequency, std::int64_t(14100000));
    QCOMPARE(radio->memory(1, 106)->rx.frequency, std::int64_t(145000000));

    f.notifier().clear();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QCOMPARE(f.notifier().messages(), QStringList());
    for (const int channel : {1, 3, 5, 99})
        QVERIFY2(!radio->memory(1, channel), qPrintable(QString::number(channel)));
    QVERIFY(radio->memory(1, 100) && radio->memory(1, 106));
    QCOMPARE(radio->memory(1, 100)->rx.frequency, std::int64_t(14200000));
    QCOMPARE(radio->memory(1, 106)->rx.frequency, std::int64_t(145250000));
    for (int row = 0; row < qb::kMemoryRows; ++row)
        QVERIFY2(!list->cellCheck(row, qb::ColWrite), qPrintable(QString::number(row)));
}

// An insert from the Memory menu pushes channel 99 out of the bank; an unwritten edit there is
// asked about first, and "No" keeps it with its mark and the table as it was.
void MemoryMarksEndToEndTest::insertsAskBeforePushingOutAnEdit_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const char *command : {"MemoryInsertBlank", "MemoryInsertfromClipboard"}) {
            QTest::addRow("%s, %s, No", name, command) << mode << command << Answer::No;
            QTest::addRow("%s, %s, Yes", name, command) << mode << command << Answer::Yes;
        }
    }
}

void MemoryMarksEndToEndTest::insertsAskBeforePushingOutAnEdit()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    list->setListIndex(98);
    QTRY_COMPARE(f.control<QLineEdit>("EditChannel")->text(), QString("99"));
    f.control<QLineEdit>("EditName")->setText("LAST99");
    f.control<QLineEdit>("EditQRG1")->setText("145500");
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY(list->cellCheck(98, qb::ColWrite));
    if (command == QLatin1String("MemoryInsertfromClipboard")) {
        list->setListIndex(0);
        QVERIFY(menu(f)->choose("MemoryCopy"));
    }
    QList<QStringList> before;
    for (int row = 0; row < qb::kMemoryRows; ++row) {
        QStringList cells;
        for (int column = 0; column < qb::ColWrite; ++column)
            cells.append(list->cell(row, column));
        before.append(cells);
    }

    list->setListIndex(2);
    f.notifier().clear();
    f.notifier().queueYesNo(answer);
    QVERIFY(menu(f)->choose(command));
    QCOMPARE(f.notifier().questions(),
             QStringList{"Inserting pushes this channel out of the bank:\n"
                         "A99 \"LAST99\" 145500.000, marked \"Write\" and not yet written to the "
                         "radio\n\nInsert and lose it? Choose No to keep it."});
    if (answer == Answer::No) {
        for (int row = 0; row < qb::kMemoryRows; ++row) {
            for (int column = 0; column < qb::ColWrite; ++column)
                QCOMPARE(list->cell(row, column), before[row][column]);
            QCOMPARE(list->cellCheck(row, qb::ColWrite), row == 98);
        }
        return;
    }
    QCOMPARE(list->cell(2, qb::ColName),
             command == QLatin1String("MemoryInsertBlank") ? QString("Blank") : QString("RADIO1"));
    QCOMPARE(list->cell(3, qb::ColName), before[2][qb::ColName]);
    QCOMPARE(list->cell(98, qb::ColName), before[97][qb::ColName]);
    QCOMPARE(list->cell(98, qb::ColChannel), QString("99"));
}

// A drag, Insert Blank, Insert from Clipboard and Cut over bank A as read from the radio
// (channels 1, 3, 5 and 99 held, the others blank) mark only the channels whose content they
// change, a blank standing for a channel that held one among them: Quit names just those, and
// "Write to TRX" sends just those and leaves the radio holding what the table shows.
void MemoryMarksEndToEndTest::tableCommandsMarkOnlyChangedChannels_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("marked");
    const struct
    {
        const char *command;
        QList<int> marked;
    } rows[] = {
        // A3 dragged below A6: A3, A4, A5 and A6 change.
        {"drag", {2, 3, 4, 5}},
        // At A2: A2 stays blank; A3..A6 move down one; A99 goes out, A99 is then blank.
        {"MemoryInsertBlank", {2, 3, 4, 5, 98}},
        // A1 at A4: A4 takes it, A5 and A6 take A4's blank and A5; A99 goes blank.
        {"MemoryInsertfromClipboard", {3, 4, 5, 98}},
        // A3 cut: A3..A5 move up one, A99 moves to A98 and a blank takes its place.
        {"MemoryCut", {2, 3, 4, 97, 98}},
    };
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const auto &row : rows) {
            // The other commands take the same path in both modes.
            if (mode == LinkMode::Router && QLatin1String(row.command) != QLatin1String("drag"))
                continue;
            QTest::addRow("%s, %s", name, row.command) << mode << row.command << row.marked;
        }
    }
}

void MemoryMarksEndToEndTest::tableCommandsMarkOnlyChangedChannels()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, command);
    QFETCH(QList<int>, marked);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");

    if (command == "drag") {
        QVERIFY(list->moveRows({2}, 6));
        // Renumbered once the drag has settled.
        QTRY_VERIFY_WITH_TIMEOUT(list->cell(5, qb::ColChannel) == "6", 5000);
    } else {
        if (command == "MemoryInsertfromClipboard") {
            list->setListIndex(0);
            QVERIFY(menu(f)->choose("MemoryCopy"));
        }
        list->setListIndex(command == "MemoryInsertBlank"           ? 1
                           : command == "MemoryInsertfromClipboard" ? 3
                                                                    : 2);
        // The inserts push A99 "RADIO99" out of the bank.
        if (command != "MemoryCut")
            f.notifier().queueYesNo(Answer::Yes);
        QVERIFY(menu(f)->choose(command));
        QCOMPARE(f.notifier().questions().size(), command == "MemoryCut" ? 0 : 1);
        f.notifier().clear();
    }
    QList<int> rows;
    for (int row = 0; row < qb::kMemoryRows; ++row) {
        if (list->cellCheck(row, qb::ColWrite))
            rows.append(row);
    }
    QCOMPARE(rows, marked);

    int quits = 0;
    f.window().setQuitAction([&] { ++quits; });
    f.notifier().queueYesNo(Answer::No);
    QVERIFY(menu(f)->choose("FileQuit"));
    QCOMPARE(f.notifier().questions(),
             QStringList{QString("%1 channels are marked \"Write\" and not yet written to the "
                                 "radio.\n\nQuit now without writing them? Choose No to keep the "
                                 "window open.")
                             .arg(marked.size())});
    QCOMPARE(quits, 0);

    f.notifier().clear();
    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QCOMPARE(f.notifier().messages(), QStringList());
    static const QRegularExpression write("^FE FE 70 00 1A 00 01 .. .. (?!FD)");
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00").filter(write), marked.size(),
                                f.linkOwnFrames());
    // The radio now holds every channel as the table shows it.
    auto radio = f.radio().state();
    for (int row = 0; row <= qb::kLastRegularRow; ++row) {
        const QString name = list->cell(row, qb::ColName);
        const auto &channel = radio->memory(1, row + 1);
        QVERIFY2(!list->cellCheck(row, qb::ColWrite), qPrintable(QString::number(row)));
        if (name == "Blank") {
            QVERIFY2(!channel, qPrintable(QString::number(row)));
            continue;
        }
        QVERIFY2(channel, qPrintable(QString::number(row)));
        QCOMPARE(QString::fromStdString(channel->name), name);
    }
}

// Channel 1 dropped onto row 4, and a command of the window's menus (or Quit) given before the
// renumbering has come: the command takes it first. The questions count the bank's marks, "No"
// keeps the table as the drop left it, and a file holds the channels under the numbers shown.
void MemoryMarksEndToEndTest::windowCommandsTakeTheRenumberingDue_data()
{
    QTest::addColumn<QString>("command");   // a menu item, or "Quit"
    QTest::addColumn<QString>("saveFirst"); // the menu item that makes the file it loads
    QTest::addColumn<QString>("question");  // answered No; empty: none asked

    // The drop changed channels 1 to 4: those are marked.
    const QString all = "4 channels are marked \"Write\" and not yet written to the radio.\n\n";
    QTest::newRow("Read all from TRX")
        << "TRCVRReadallfromTRX"
        << ""
        << all + "Read all from the radio now and replace them? Choose No to read nothing and "
                 "keep them.";
    QTest::newRow("Load all Default")
        << "FileLoadallfromFile"
        << ""
        << all + "Load all Default now and replace them? Choose No to load nothing and keep them.";
    QTest::newRow("Load all from...")
        << "FileLoadasfromFile"
        << "FileSaveastoFile"
        << all + "Load all from the file now and replace them? Choose No to load nothing and "
                 "keep them.";
    QTest::newRow("Load Bank from...")
        << "MemoryLoadBank"
        << "MemorySaveBankas"
        << all + "Load the bank from the file now and replace them? Choose No to keep them.";
    // The file holds the bank as it was before the drop: four rows differ from it.
    QTest::newRow("*.csv Import...")
        << "MemoryCSVImport"
        << "MemorycsvExport"
        << "4 channels are marked \"Write\" and not yet written to the radio.\n\nImport the file "
           "now and replace them? Choose No to import nothing and keep them.";
    QTest::newRow("Quit") << "Quit"
                          << ""
                          << all + "Quit now without writing them? Choose No to keep the window "
                                   "open.";
    QTest::newRow("*.csv Export...") << "MemorycsvExport"
                                     << ""
                                     << "";
    QTest::newRow("Save Bank as...") << "MemorySaveBankas"
                                     << ""
                                     << "";
    QTest::newRow("Save all as...") << "FileSaveastoFile"
                                    << ""
                                    << "";
    QTest::newRow("Save all as text file...") << "FileSaveastextfile"
                                              << ""
                                              << "";
    QTest::newRow("Save all Default") << "FileSavealltoFile"
                                      << ""
                                      << "";
}

void MemoryMarksEndToEndTest::windowCommandsTakeTheRenumberingDue()
{
    QFETCH(QString, command);
    QFETCH(QString, saveFirst);
    QFETCH(QString, question);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    int quits = 0;
    f.window().setQuitAction([&] { ++quits; });
    readBankA(f);
    f.notifier().clear();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString loaded = dir.filePath("loaded");
    if (!saveFirst.isEmpty()) {
        f.notifier().queueSavePath(loaded);
        QVERIFY(menu(f)->choose(saveFirst));
        QCOMPARE(f.notifier().messages(), QStringList());
    }

    // However slow the machine, the renumbering is still due when the command comes.
    auto *timer = f.control<qb::Timer>("TimerListMem");
    timer->setPeriod(3600 * 1000);
    auto *list = f.control<qb::ListBox>("ListMem");
    QVERIFY(list->moveRows({0}, 4));
    QVERIFY(timer->isRunning());
    f.radio().clearReceived();

    const QString saved = dir.filePath("saved");
    f.notifier().clear();
    f.notifier().queueYesNo(Answer::No);
    f.notifier().queueOpenPath(loaded);
    f.notifier().queueSavePath(saved);
    if (command == "Quit")
        f.closeWindow();
    else
        QVERIFY(menu(f)->choose(command));
    QVERIFY(f.drain());
    QCOMPARE(f.notifier().questions(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(quits, 0);
    QCOMPARE(memoryReads(f), QStringList());

    if (command == "MemorycsvExport") {
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split("\n");
        QVERIFY2(lines.value(1).startsWith("2,RADIO3,"), qPrintable(lines.value(1)));
        QVERIFY2(lines.value(3).startsWith("4,RADIO1,"), qPrintable(lines.value(3)));
    }
    // The table as the renumbering leaves it: numbered in the drop's order and marked.
    QVERIFY(!timer->isRunning());
    QCOMPARE(list->cell(1, qb::ColName), QString("RADIO3"));
    QCOMPARE(list->cell(3, qb::ColName), QString("RADIO1"));
    for (int row = 0; row < qb::kMemoryRows; ++row) {
        QCOMPARE(list->cell(row, qb::ColChannel), qb::memoryRowLabel(row));
        QCOMPARE(list->cellCheck(row, qb::ColWrite), row < 4);
    }
}

QB_TEST_MAIN(MemoryMarksEndToEndTest)
#include "test_memory_marks_end_to_end.moc"
