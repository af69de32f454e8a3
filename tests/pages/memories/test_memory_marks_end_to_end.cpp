// The channels marked "Write" end to end: the main window against the simulated IC-7000, in
// serial and in router mode. An edit the user stored with "Use" and has not written stays in its
// row, marked, whatever the "Real Time" page reads of the radio's memories; the reads and loads
// that replace the rows on show ask first, naming how many are marked: "No" changes nothing and
// sends nothing, "Yes" reads or loads; erasing a bank empties its marked rows too.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/RouterSocket.h"
#include "pages/memories/MemoryRow.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace {

using Answer = qb::Notifier::Answer;

void fillRadio(sim::RadioState &radio)
{
    radio.memory(1, 1) = sim::simplexChannel(145600000, sim::FM, 1, "RADIO1");
    radio.memory(1, 3) = sim::simplexChannel(145700000, sim::FM, 1, "RADIO3");
    radio.memory(1, 5) = sim::simplexChannel(433100000, sim::FM, 1, "RADIO5");
    radio.memory(2, 1) = sim::simplexChannel(3700000, sim::LSB, 1, "BANKB");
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

// The user selects a row of the table, types a receive frequency and presses "Use".
void useFrequency(WindowFixture &f, int row, const QString &kHz)
{
    auto *list = f.control<qb::ListBox>("ListMem");
    list->setListIndex(row);
    QTRY_COMPARE(f.control<QLineEdit>("EditChannel")->text(), QString::number(row + 1));
    f.control<QLineEdit>("EditQRG1")->setText(kHz);
    f.control<QPushButton>("PushUse1")->click();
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
};

// The "Real Time" page reads the memory it shows when it opens (A1 at first) and whenever one
// is chosen there; the answer files the channel, but a row marked "Write" keeps the user's edit
// and its mark, so "Write to TRX" and the question at quit still know it.
void MemoryMarksEndToEndTest::realTimeReadsKeepAMarkedEdit_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("chosenOnRealTime");
    // The radio then holds a record no channel can hold in that channel: its report is left
    // unread, and the marked row keeps the edit all the same.
    QTest::addColumn<bool>("unreadable");
    for (const LinkMode mode : {LinkMode::Serial, LinkMode::Router}) {
        const char *name = mode == LinkMode::Serial ? "serial" : "router";
        QTest::addRow("%s, A1, the page's visit", name) << mode << 0 << false << false;
        QTest::addRow("%s, A3, chosen on the page", name) << mode << 2 << true << false;
        QTest::addRow("%s, A1 unreadable, the page's visit", name) << mode << 0 << false << true;
        QTest::addRow("%s, A3 unreadable, chosen on the page", name) << mode << 2 << true << true;
    }
}

void MemoryMarksEndToEndTest::realTimeReadsKeepAMarkedEdit()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, row);
    QFETCH(bool, chosenOnRealTime);
    QFETCH(bool, unreadable);
    WindowFixture f(mode);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    const QString radioQrg = list->cell(row, qb::ColRxQrg);
    QVERIFY(radioQrg == "145600.000" || radioQrg == "145700.000");

    useFrequency(f, row, "7100");
    QCOMPARE(list->cell(row, qb::ColRxQrg), QString("7100.000"));
    QVERIFY(list->cellCheck(row, qb::ColWrite));
    if (unreadable) {
        // A mode byte no mode has.
        sim::Bytes record =
            sim::encodeMemoryPayload(sim::simplexChannel(145200000, sim::FM, 1, "OK"));
        record[1 + 5] = 0x1F;
        f.radio().state()->rawMemory[{1, row + 1}] = record;
    }

    f.radio().clearReceived();
    clickTab(f, qb::MainWindow::kRealTimePage);
    QVERIFY(f.drain());
    if (chosenOnRealTime) {
        auto *channels = f.control<QComboBox>("PopMem");
        channels->setCurrentIndex(channels->findText(QString::number(row + 1)));
        QVERIFY(f.drain());
    }
    // The page did read the channel from the radio.
    const QString read =
        QStringLiteral("FE FE 70 00 1A 00 01 00 %1 FD").arg(row + 1, 2, 10, QLatin1Char('0'));
    QVERIFY2(memoryReads(f).contains(read), qPrintable(memoryReads(f).join('|')));
    clickTab(f, 0);
    QVERIFY(f.drain());

    QCOMPARE(list->cell(row, qb::ColRxQrg), QString("7100.000"));
    QVERIFY(list->cellCheck(row, qb::ColWrite));
    QCOMPARE(f.notifier().questions(), QStringList());
    // The radio's record is said not read; the row was not touched by it.
    const QStringList messages =
        unreadable
            ? QStringList{QStringLiteral("Not read, the TRX reported cells that no channel can "
                                         "hold:\nBank A, channel %1, \"Mode\": \"1F\"")
                              .arg(row + 1)}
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
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    useFrequency(f, 0, "7100");
    clickTab(f, qb::MainWindow::kRealTimePage);
    QVERIFY(f.drain());

    f.radio().clearReceived();
    QVERIFY(restartRouter(f));
    QTRY_VERIFY(memoryReads(f).contains("FE FE 70 00 1A 00 01 00 01 FD"));
    QVERIFY(f.drain());
    clickTab(f, 0);
    QCOMPARE(list->cell(0, qb::ColRxQrg), QString("7100.000"));
    QVERIFY(list->cellCheck(0, qb::ColWrite));
    QCOMPARE(f.notifier().questions(), QStringList());
}

// "Read from TRX" and "Read all from TRX" over two marked rows: one question naming both; "No"
// reads nothing (not even the other pages) and keeps rows and marks; "Yes" reads, once asked.
void MemoryMarksEndToEndTest::readsAskBeforeReplacingMarks_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("all");
    QTest::addColumn<Answer>("answer");
    for (const LinkMode mode : {LinkMode::Serial, LinkMode::Router}) {
        const char *name = mode == LinkMode::Serial ? "serial" : "router";
        for (const bool all : {false, true}) {
            const char *command = all ? "Read all from TRX" : "Read from TRX";
            QTest::addRow("%s, %s, No", name, command) << mode << all << Answer::No;
            QTest::addRow("%s, %s, Yes", name, command) << mode << all << Answer::Yes;
        }
    }
}

void MemoryMarksEndToEndTest::readsAskBeforeReplacingMarks()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, all);
    QFETCH(Answer, answer);
    WindowFixture f(mode);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    useFrequency(f, 0, "7100");
    useFrequency(f, 4, "7200");
    QVERIFY(list->cellCheck(0, qb::ColWrite));
    QVERIFY(list->cellCheck(4, qb::ColWrite));

    f.radio().clearReceived();
    f.notifier().queueYesNo(answer);
    if (all)
        QVERIFY(menu(f)->choose("TRCVRReadallfromTRX"));
    else
        f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());

    const QString question =
        all ? "2 channels are marked \"Write\" and not yet written to the radio.\n\n"
              "Read all from the radio now and replace them? Choose No to read nothing and keep "
              "them."
            : "2 channels are marked \"Write\" and not yet written to the radio.\n\n"
              "Read bank A from the radio now and replace them? Choose No to keep them.";
    QCOMPARE(f.notifier().questions(), QStringList{question});
    if (answer == Answer::No) {
        QCOMPARE(f.radio().receivedHex(), QStringList());
        QCOMPARE(list->cell(0, qb::ColRxQrg), QString("7100.000"));
        QCOMPARE(list->cell(4, qb::ColRxQrg), QString("7200.000"));
        QVERIFY(list->cellCheck(0, qb::ColWrite));
        QVERIFY(list->cellCheck(4, qb::ColWrite));
        return;
    }
    QCOMPARE(memoryReads(f).size(), 107);
    if (all)
        QVERIFY(f.radio().receivedHex().size() > 107);
    QCOMPARE(list->cell(0, qb::ColRxQrg), QString("145600.000"));
    QCOMPARE(list->cell(4, qb::ColRxQrg), QString("433100.000"));
    for (int row = 0; row < qb::kMemoryRows; ++row)
        QVERIFY2(!list->cellCheck(row, qb::ColWrite), qPrintable(QString::number(row)));
}

// The loads that replace the rows on show (the bank's "Load Default", "Load Bank from...", an
// import of the bank's channels) or every bank's ("Load all Default", "Load all from...") over a
// mark in bank A and one in bank B: each names the marks it would replace; "No" loads nothing.
void MemoryMarksEndToEndTest::loadsAskBeforeReplacingMarks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("question");
    const QString one = "1 channel is marked \"Write\" and not yet written to the radio.\n\n";
    const QString two = "2 channels are marked \"Write\" and not yet written to the radio.\n\n";
    const struct
    {
        const char *command;
        QString question;
    } rows[] = {
        {"Load Default",
         one + "Load the default of bank A now and replace it? Choose No to keep it."},
        {"Load Bank from...",
         one + "Load the bank from the file now and replace it? Choose No to keep it."},
        {"Load all Default",
         two + "Load all Default now and replace them? Choose No to load nothing and keep them."},
        {"Load all from...", two + "Load all from the file now and replace them? Choose No to "
                                   "load nothing and keep them."},
        {"*.csv Import...",
         one + "Import the file now and replace it? Choose No to import nothing and keep it."},
    };
    for (const auto &row : rows) {
        QTest::addRow("%s, No", row.command) << row.command << Answer::No << row.question;
        QTest::addRow("%s, Yes", row.command) << row.command << Answer::Yes << row.question;
    }
}

void MemoryMarksEndToEndTest::loadsAskBeforeReplacingMarks()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    WindowFixture f(LinkMode::Serial);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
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
    if (command == "Load Default") {
        f.control<QPushButton>("PushSave1")->click();
    } else if (command == "Load all Default") {
        QVERIFY(menu(f)->choose("FileSavealltoFile"));
    } else if (command == "Load Bank from...") {
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose("MemorySaveBankas"));
    } else if (command == "*.csv Import...") {
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose("MemorycsvExport"));
    } else {
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose("FileSaveastoFile"));
    }
    QCOMPARE(f.notifier().messages(), QStringList());

    bank->setCurrentIndex(1);
    useFrequency(f, 0, "3750");
    bank->setCurrentIndex(0);
    useFrequency(f, 0, "7100");
    QVERIFY(bankB->cellCheck(0, qb::ColWrite));
    QVERIFY(list->cellCheck(0, qb::ColWrite));
    QCOMPARE(f.notifier().questions(), QStringList());

    f.notifier().queueYesNo(answer);
    if (command == "Load Default") {
        f.control<QPushButton>("PushLoad1")->click();
    } else if (command == "Load all Default") {
        QVERIFY(menu(f)->choose("FileLoadallfromFile"));
    } else if (command == "Load Bank from...") {
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose("MemoryLoadBank"));
    } else if (command == "*.csv Import...") {
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose("MemoryCSVImport"));
    } else {
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose("FileLoadasfromFile"));
    }
    QCOMPARE(f.notifier().questions(), QStringList{question});
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(bank->currentIndex(), 0);

    const bool every = command.startsWith("Load all");
    const bool replaced = answer == Answer::Yes;
    QCOMPARE(list->cell(0, qb::ColRxQrg), QString(replaced ? "145600.000" : "7100.000"));
    // The channels an import brings are marked for writing.
    QCOMPARE(list->cellCheck(0, qb::ColWrite), !replaced || command == "*.csv Import...");
    const bool replacedB = replaced && every;
    QCOMPARE(bankB->cell(0, qb::ColRxQrg), QString(replacedB ? "3700.000" : "3750.000"));
    QCOMPARE(bankB->cellCheck(0, qb::ColWrite), !replacedB);
}

// Erasing the bank on show after "Yes" to its own question empties its marked rows as the
// others: the echoes of the blank writes land in them.
void MemoryMarksEndToEndTest::erasingABankEmptiesItsMarkedRows_data()
{
    qb::test::addLinkModeRows();
}

void MemoryMarksEndToEndTest::erasingABankEmptiesItsMarkedRows()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    readBankA(f);
    auto *list = f.control<qb::ListBox>("ListMem");
    useFrequency(f, 2, "7100");
    QVERIFY(list->cellCheck(2, qb::ColWrite));

    f.notifier().queueYesNo(Answer::Yes);
    QVERIFY(menu(f)->choose("MemoryEraseallandwriteTRX"));
    QVERIFY(f.drain());
    QCOMPARE(f.notifier().questions(), QStringList{"Do you realy want to delete Bank A?"});
    QVERIFY(!f.radio().state()->memory(1, 3));
    for (const int row : {0, 2}) {
        QCOMPARE(list->cell(row, qb::ColName), QString("Blank"));
        QCOMPARE(list->cell(row, qb::ColRxQrg), QString());
        QVERIFY(!list->cellCheck(row, qb::ColWrite));
    }
}

QTEST_MAIN(MemoryMarksEndToEndTest)
#include "test_memory_marks_end_to_end.moc"
