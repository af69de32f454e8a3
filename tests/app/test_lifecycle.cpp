/*
 * Drives a complete main window through start-up and shutdown and checks what it shows, what it
 * queues for the radio and what it saves. A test fills the sandbox with preferences, ports or a
 * simulated radio, then makes the window and calls Event_Open; the stored values have to be in
 * place by then, because start-up is where they are read. Shutdown goes through Event_Close or a
 * real window close, with the quit action replaced first so that the test's own function runs in
 * its place. Results are read from three places: the controls found by name, the messages recorded
 * by the scripted notifier, and the preferences file itself.
 */
#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "support/ChildProcess.h"
#include "support/HandlerTableTesting.h"
#include "support/PlistlibReader.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "support/sim/SimulatedRadio.h"
#include "ui/ListBox.h"
#include "ui/Timer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace qb;
using namespace qb::test;
using qb::test::runUnderWriteLimit;

using E = TestSandbox;
using Entries = QList<TestSandbox::Entry>;

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one and
// again for each data row. A slot whose name ends in _data supplies the rows for the slot of the
// same name without that ending.
class LifecycleTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A new sandbox for every test and every row, so preferences or ports left by one cannot
        // reach the next. A QVERIFY that fails in init() makes Qt Test skip the test function that
        // would follow.
        sandbox_ = std::make_unique<TestSandbox>();
        QVERIFY(sandbox_->isValid());
        notes_ = &ScriptedNotifier::install();
    }
    void cleanup()
    {
        // The windows are local variables of the tests, so they are already destroyed when the
        // sandbox goes.
        sandbox_.reset();
        setNotifier(nullptr);
    }

    // ---- Start-up ----

    void firstStartWithoutPreferences()
    {
        // No preferences are written here, so every value checked below is a program default.
        // Other tests rely on these same defaults when they expect a bad entry to be replaced.
        MainWindow window;
        window.Event_Open();
        // No port was ever chosen, so none is reported missing.
        QVERIFY(notes_->messages().isEmpty());
        const WindowState &s = window.state();
        QVERIFY(!s.UseMKforTRX);
        QVERIFY(s.ShowErrors);
        QCOMPARE(window.control<Timer>("TimerPoll")->period(), 200);
        QCOMPARE(window.control<Timer>("TimerPoll")->mode(), 2);
        QCOMPARE(s.CurrentBank, 0);
        QCOMPARE(s.bandstack[0], 0);
        // Entry 0 starts at 0, unlike the thirteen entries after it, so it is checked apart from
        // this loop.
        for (int band = 1; band <= 13; ++band)
            QCOMPARE(s.bandstack[band], 1);

        auto *tx = window.control<SerialLink>("TX");
        QCOMPARE(tx->Port(), -1);
        QCOMPARE(tx->Baud(), 0);
        QVERIFY(!tx->DTR() && !tx->CTS() && !tx->XON());
        QVERIFY(tx->DataTerminalReady() && tx->RequestToSend());
        QVERIFY(!tx->IsOpen());
        QVERIFY(!s.PortIsOpen);
        QVERIFY(window.ToSend().isEmpty());                   // nothing for the radio
        QVERIFY(!QFile::exists(sandbox_->preferencesFile())); // start-up never saves

        // The bank stores count from 0 to 4, while the bank popups further down count from 1 to 5.
        for (int bank = 0; bank < 5; ++bank) {
            auto *list = window.control<ListBox>("ListBackUp", bank);
            QVERIFY(list);
            // Rows 0 to 98 hold the channels 1 to 99, and rows 99 to 106 hold the eight labelled
            // ones from 1A to C2: 99 + 8 = 107. A row number is therefore one less than its
            // channel number.
            QCOMPARE(list->listCount(), 107);
            QCOMPARE(list->cell(0, 0), QStringLiteral("1"));
            QCOMPARE(list->cell(0, 1), QStringLiteral("Blank"));
            QCOMPARE(list->cell(98, 0), QStringLiteral("99"));
            QCOMPARE(list->cell(98, 1), QStringLiteral("Blank"));
            // The scan edges and call channels as the memory table starts them: labels only.
            QCOMPARE(list->cell(99, 0), QStringLiteral("1A"));
            QCOMPARE(list->cell(99, 1), QString());
            QCOMPARE(list->cell(106, 0), QStringLiteral("C2"));
            QCOMPARE(list->cell(106, 1), QString());
            // A row in the middle stands for the rest: beyond the number and the name its cells
            // are empty and unticked.
            QCOMPARE(list->cell(50, 2), QString());
            QVERIFY(!list->cellCheck(50, 19));
        }
        // The bank popups of the Real Time page.
        for (int bank = 1; bank <= 5; ++bank) {
            auto *popup = window.control<QComboBox>("PopBankMem", bank);
            QVERIFY2(popup, "no PopBankMem");
            QCOMPARE(popup->count(), 1);
            // Bank 1 gives A + 0, so "Bank A", and bank 5 gives "Bank E".
            QCOMPARE(popup->itemText(0), QStringLiteral("Bank ") + QChar(u'A' + bank - 1));
            QCOMPARE(popup->currentIndex(), 0);
        }
        auto *steps = window.control<QComboBox>("PopTS");
        QVERIFY2(steps, "no PopTS");
        QCOMPARE(steps->currentIndex(), 0);
    }

    // Checks that stored serial settings reach the link. The entries differ from the defaults of a
    // first start (baud 8 against 0, poll time 50 against 200, each flag reversed), so a setting
    // that was not read cannot pass by luck.
    void serialSettingsFromThePreferences()
    {
        // Declared before the window, so it is destroyed after it and the port lasts as long as
        // the window may use it.
        qb::sim::SimulatedRadio radio;
        QVERIFY2(radio.startOnPty(), qPrintable(radio.errorString()));
        sandbox_->addExtraPort(radio.portPath());
        // The port name is stored in capitals, yet the link must report the path as the system
        // spells it: the search for the port ignores case.
        QVERIFY(sandbox_->writePreferences(
            {E::string("PortName", radio.portPath().toUpper()), E::integer("Baud", 8),
             E::boolean("CheckDTR", true), E::boolean("CheckCTS", true),
             E::boolean("CheckXon", true), E::boolean("CheckDataTerminalReady", false),
             E::boolean("CheckRequestToSend", false), E::integer("PollTime", 50),
             E::boolean("CheckError", false)}));
        MainWindow window;
        window.Event_Open();
        QCOMPARE(notes_->messages(), QStringList());
        auto *tx = window.control<SerialLink>("TX");
        QVERIFY(tx->Port() >= 0);
        QCOMPARE(tx->portName(), radio.portPath());
        QCOMPARE(tx->Baud(), 8);
        QVERIFY(tx->DTR() && tx->CTS() && tx->XON()); // "CheckXon" found as "CheckXON"
        QVERIFY(!tx->DataTerminalReady() && !tx->RequestToSend());
        QVERIFY(!tx->IsOpen()); // opened on first use only
        QVERIFY(!window.state().ShowErrors);
        QCOMPARE(window.control<Timer>("TimerPoll")->period(), 50);
        // No stored entry sets these three, so they come from the program itself.
        QCOMPARE(tx->Bits(), 3);
        QCOMPARE(tx->Stop(), 0);
        QCOMPARE(tx->Parity(), 0);
    }

    // A number out of range is replaced by its default, not moved to the nearest limit: a step of
    // 42 gives index 0, not the last step. Each entry is judged by itself.
    void storedNumbersOutOfRangeTakeTheirDefaults()
    {
        QVERIFY(sandbox_->writePreferences(
            {E::integer("Baud", 99), E::integer("PollTime", 100000), E::integer("TS", 42)}));
        MainWindow window;
        window.Event_Open();
        QCOMPARE(window.control<SerialLink>("TX")->Baud(), 0);
        QCOMPARE(window.control<Timer>("TimerPoll")->period(), 200);
        auto *steps = window.control<QComboBox>("PopTS");
        QVERIFY2(steps, "no PopTS");
        QCOMPARE(steps->currentIndex(), 0);
    }

    void missingPortIsNamedInTheMessage()
    {
        QVERIFY(sandbox_->writePreferences({E::string("PortName", "/dev/ttyNoSuchPort")}));
        MainWindow window;
        window.Event_Open();
        QCOMPARE(notes_->messages(),
                 QStringList{"/dev/ttyNoSuchPort - Selected COM port not found"});
        // A port number of -1 means that the link has no port.
        QCOMPARE(window.control<SerialLink>("TX")->Port(), -1);
    }

    // One start without the chosen port (the adapter unplugged) must not lose the choice: the
    // start says the port is missing, Preferences shows it marked, and "Okay" keeps it, so the
    // next start with the port back finds it.
    void portChoiceOutlivesAStartWithoutThePort()
    {
        // Only a path: nothing is created there, so the port neither appears in the list nor can
        // be opened until it is added further down.
        const QString gone = sandbox_->filePath("unplugged-adapter");
        QVERIFY(sandbox_->writePreferences(
            {E::string("PortName", gone), E::integer("Baud", 10), E::integer("PollTime", 50)}));
        {
            // The inner block destroys this window before the file is read and before a second
            // window plays the next start.
            MainWindow window;
            window.setQuitAction([] {});
            window.Event_Open();
            QCOMPARE(notes_->messages(), QStringList{gone + " - Selected COM port not found"});
            notes_->clear();

            QString shown;
            // Set up before the menu item is chosen, because the dialog is modal and choose() does
            // not return until it is closed. The timer fires in the dialog's own event loop, reads
            // the popup and then presses "Okay", which lets choose() return.
            QTimer::singleShot(0, [&shown] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                if (auto *port = dialog->findChild<QComboBox *>(QStringLiteral("PopupPort")))
                    shown = port->currentText();
                if (auto *okay = dialog->findChild<QPushButton *>(QStringLiteral("PushOkay")))
                    okay->click();
            });
            // When this returns the dialog has been answered, so the text captured by the timer
            // can be compared at once.
            QVERIFY(qobject_cast<MenuBar1 *>(window.menuBar())->choose("ApplePreferences"));
            QCOMPARE(shown, gone + " (not present)");
            // Okay opens the port it names: it is not there.
            QCOMPARE(notes_->messages(),
                     QStringList{"Can't open COM Port\n\nError 101 -  PortNotFound"});
            window.Event_Close();
        }
        QString error;
        // The file is read back apart from the window that wrote it. An empty object counts as a
        // failed read, and the reason is then in error.
        const QJsonObject stored = readWithPlistlib(sandbox_->preferencesFile(), &error);
        QVERIFY2(!stored.isEmpty(), qPrintable(error));
        QCOMPARE(stored.value("PortName").toString(), gone);
        QCOMPARE(stored.value("Baud").toInt(), 10);

        // Plugged in again: the next start finds it without a word.
        sandbox_->addExtraPort(gone);
        // Drops the messages of the first start, so that the check below sees only those of the
        // second.
        notes_->clear();
        MainWindow window;
        window.setQuitAction([] {});
        window.Event_Open();
        QVERIFY2(notes_->messages().isEmpty(), qPrintable(notes_->messages().join('|')));
        QCOMPARE(window.control<SerialLink>("TX")->portName(), gone);
    }

    // The router box, ticked and unticked by a click in Preferences from the menu, gives the
    // port back: "Okay" saves it, and the file keeps it for the next start.
    void portChoiceOutlivesTheRouterBox_data()
    {
        QTest::addColumn<bool>("plugged");
        QTest::newRow("saved port missing") << false;
        QTest::newRow("saved port present") << true;
    }
    void portChoiceOutlivesTheRouterBox()
    {
        QFETCH(bool, plugged);
        const QString port = sandbox_->filePath("usb-adapter");
        // Both rows use a path without a device; they differ only in whether the port is offered
        // in the list.
        if (plugged)
            sandbox_->addExtraPort(port);
        QVERIFY(sandbox_->writePreferences({E::string("PortName", port), E::integer("Baud", 10)}));
        MainWindow window;
        window.setQuitAction([] {});
        window.Event_Open();
        // With the port missing, the start has already reported it; that message is not the
        // subject here.
        notes_->clear();

        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *popup = dialog->findChild<QComboBox *>(QStringLiteral("PopupPort"));
            auto *router = dialog->findChild<QWidget *>(QStringLiteral("CheckMKTRX"));
            auto *okay = dialog->findChild<QPushButton *>(QStringLiteral("PushOkay"));
            if (!popup || !router || !okay)
                return;
            // The first click ticks the router box and must empty the port popup; the second
            // unticks it and must bring the name back. The text is noted after each click, so
            // shown ends as an empty string followed by the name.
            for (int click = 0; click < 2; ++click) {
                // The click lands near the left edge at mid height, where a check box draws its
                // box. The middle of a wide widget can lie outside the part that reacts to the
                // mouse.
                QTest::mouseClick(router, Qt::LeftButton, {}, QPoint(5, router->height() / 2));
                shown << popup->currentText();
            }
            okay->click();
        });
        QVERIFY(qobject_cast<MenuBar1 *>(window.menuBar())->choose("ApplePreferences"));
        // The popup marks a saved port that is not in the list, but the mark is for display only:
        // the file must hold the bare name.
        const QString name = plugged ? port : port + " (not present)";
        QCOMPARE(shown, (QStringList{QString(), name}));
        window.Event_Close();

        QString error;
        const QJsonObject stored = readWithPlistlib(sandbox_->preferencesFile(), &error);
        QVERIFY2(!stored.isEmpty(), qPrintable(error));
        QCOMPARE(stored.value("PortName").toString(), port);
        // The fallback is true, so an entry that is absent or not a boolean fails the comparison;
        // only a stored false passes.
        QCOMPARE(stored.value("CheckMKTRX").toBool(true), false);
    }

    // A string stands where a boolean is expected. Port "x" does not exist and would bring a
    // message of its own if it were looked up, so a count of exactly one shows that start-up
    // stopped before the port.
    void lookupErrorIsShownAndThePortLeftAlone()
    {
        QVERIFY(sandbox_->writePreferences(
            {E::string("CheckMKTRX", "yes"), E::string("PortName", "x")}));
        MainWindow window;
        window.Event_Open();
        QVERIFY(!window.state().UseMKforTRX);
        QCOMPARE(notes_->messages().size(), 1);
        QVERIFY2(notes_->messages()[0].startsWith("Type Mismatch: CheckMKTRX is a "),
                 qPrintable(notes_->messages()[0]));
        QCOMPARE(window.control<SerialLink>("TX")->Port(), -1);
    }

    // A file that is there but not a property list: defaults, and one message at start that
    // names the file, so the user knows before changing anything that it will not be saved.
    void unreadablePreferencesGiveDefaultsAndOneMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not XML") << QByteArray("this is not a property list\n");
        // Cut off after a complete PollTime entry of 50. The test expects a period of 200, which
        // shows that nothing is taken from a file that could be read only in part.
        QTest::newRow("truncated")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                          "<dict>\n\t<key>PollTime</key>\n\t<integer>50</integer>\n");
    }
    void unreadablePreferencesGiveDefaultsAndOneMessage()
    {
        QFETCH(QByteArray, content);
        QVERIFY(sandbox_->writeRawPreferences(content));
        MainWindow window;
        window.Event_Open();
        QCOMPARE(notes_->messages().size(), 1);
        const QString shown = notes_->messages().first();
        QVERIFY2(shown.startsWith("Preferences not read (") &&
                     shown.contains("Quillbarrow.plist): Not a plist file"),
                 qPrintable(shown));
        // Compared byte for byte: start-up must leave a file it cannot read exactly as it was.
        QCOMPARE(sandbox_->readRawPreferences(), content);
        QVERIFY(window.state().ShowErrors);
        QCOMPARE(window.control<Timer>("TimerPoll")->period(), 200);
    }

    void routerModeSetsUpTheRouter_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QByteArray>("message");
        // The field after the command name follows the stored baud value: 5 gives
        // "InitTRXPort,5,3,0,0". With none stored it is 10, although the serial link's own default
        // is 0.
        QTest::newRow("no baud stored")
            << Entries{E::boolean("CheckMKTRX", true)} << QByteArray("InitTRXPort,10,3,0,0");
        QTest::newRow("baud 5") << Entries{E::boolean("CheckMKTRX", true), E::integer("Baud", 5)}
                                << QByteArray("InitTRXPort,5,3,0,0");
    }

    void routerModeSetsUpTheRouter()
    {
        QFETCH(Entries, entries);
        QFETCH(QByteArray, message);
        QVERIFY(sandbox_->writePreferences(entries));
        // The router listens before the window opens, so the window finds it at the socket path
        // and connects to it.
        qb::sim::SimulatedRadio router;
        QVERIFY2(
            router.startAsRouter(sandbox_->routerSocketPath(), qb::sim::RouterPeer::Role::Listen),
            qPrintable(router.errorString()));
        MainWindow window;
        window.Event_Open();
        QVERIFY(window.state().UseMKforTRX);
        QCOMPARE(notes_->messages(), QStringList()); // no port choice in router mode
        QCOMPARE(window.control<SerialLink>("TX")->Port(), -1);
        // The connection is completed in the event loop, so this check and those after it are
        // repeated until they hold or time out.
        QTRY_VERIFY(window.control<RouterSocket>("IPCRouter")->IsConnected());
        QTRY_COMPARE(window.control<QLabel>("StaticStatus")->text(),
                     QStringLiteral("Bramblink connected"));
        // The router is set up and nothing else is said to it.
        QTRY_COMPARE(router.allRouterMessages(), QList<QByteArray>{message});
    }

    void serialModeStillConnectsTheRouterSocket()
    {
        qb::sim::SimulatedRadio router;
        QVERIFY2(
            router.startAsRouter(sandbox_->routerSocketPath(), qb::sim::RouterPeer::Role::Listen),
            qPrintable(router.errorString()));
        MainWindow window;
        // The spy is attached before Event_Open so that it cannot miss the signal of the first
        // connection.
        QSignalSpy connected(window.control<RouterSocket>("IPCRouter"), &RouterSocket::connected);
        window.Event_Open();
        QTRY_VERIFY(router.isConnected());
        QTRY_COMPARE(connected.count(), 1);
        // The strip names the link in use: the serial port, not the router socket.
        QCOMPARE(window.control<QLabel>("StaticStatus")->text(), QStringLiteral("COM Port closed"));
    }

    // Nobody at the router's path: the window listens there, and the strip names the link in
    // use.
    void noRouterMeansListening_data()
    {
        QTest::addColumn<bool>("routerMode");
        QTest::addColumn<QString>("strip");
        QTest::newRow("serial mode, no port opened yet") << false << "COM Port closed";
        QTest::newRow("router mode") << true << "Bramblink disconnected";
    }
    void noRouterMeansListening()
    {
        QFETCH(bool, routerMode);
        QFETCH(QString, strip);
        // The serial row writes no file at all, since serial mode is the default.
        if (routerMode)
            QVERIFY(sandbox_->writePreferences({E::boolean("CheckMKTRX", true)}));
        MainWindow window;
        window.Event_Open();
        QTRY_VERIFY(window.control<RouterSocket>("IPCRouter")->IsListening());
        QCOMPARE(window.control<QLabel>("StaticStatus")->text(), strip);
    }

    // A stored tuning step is restored without tuning the radio: no frequency has been
    // reported, so nothing is queued and the serial port stays closed.
    void tuningStepRestoredWithoutSending()
    {
        qb::sim::SimulatedRadio radio;
        QVERIFY2(radio.startOnPty(), qPrintable(radio.errorString()));
        sandbox_->addExtraPort(radio.portPath());
        QVERIFY(sandbox_->writePreferences(
            {E::string("PortName", radio.portPath()), E::integer("TS", 3)}));
        MainWindow window;
        // Asking for the control makes its page now, before start-up, so the stored step is put
        // into an existing popup. A later test covers the other order, with the page made after
        // start-up.
        auto *steps = window.control<QComboBox>("PopTS");
        QVERIFY2(steps, "no PopTS");
        int changes = 0;
        // Puts a counter in place of the popup's change handler. It has to be there before
        // Event_Open, which restores the step: the count of 0 shows that setting the index did not
        // run the handler.
        setTestHandler(window.handlers(), "PopTS_Change", [&](QObject *, int) { ++changes; });
        window.Event_Open();
        QCOMPARE(steps->currentIndex(), 3);
        QCOMPARE(changes, 0);
        QVERIFY(window.ToSend().isEmpty());
        QVERIFY(!window.state().PortIsOpen);
        QVERIFY(!window.control<SerialLink>("TX")->IsOpen());
        auto *minimum = window.control<QLabel>("StaticQRGMin");
        auto *maximum = window.control<QLabel>("StaticQRGMax");
        QVERIFY2(minimum && maximum, "no StaticQRGMin or StaticQRGMax");
        // Step 3 was applied and not merely selected: both ends of the tuning range show its
        // width.
        QCOMPARE(minimum->text(), QStringLiteral("-1000KHz"));
        QCOMPARE(maximum->text(), QStringLiteral("+1000KHz"));
        // Gives anything still pending in the event loop time to reach the radio, as an immediate
        // check could pass too early.
        QTest::qWait(50);
        QVERIFY(radio.receivedBytes().isEmpty());
    }

    void restoredValuesReachAPageMadeLater()
    {
        QVERIFY(sandbox_->writePreferences({E::integer("TS", 3)}));
        MainWindow window;
        window.setQuitAction([] {});
        window.Event_Open();
        // The Real Time page is not shown at start, so it is not made yet.
        QVERIFY2(!window.controls().findMade(QStringLiteral("PopTS")),
                 "the Real Time page was made at start");
        // control() makes the page when it is first asked for, whereas findMade() above only
        // looks. The stored step must be applied at this moment.
        auto *steps = window.control<QComboBox>("PopTS");
        QVERIFY(steps);
        QCOMPARE(steps->currentIndex(), 3);
        QCOMPARE(window.control<QLabel>("StaticQRGMin")->text(), QStringLiteral("-1000KHz"));
        for (int bank = 1; bank <= 5; ++bank) {
            auto *popup = window.control<QComboBox>("PopBankMem", bank);
            QCOMPARE(popup->count(), 1);
            QCOMPARE(popup->currentText(), QStringLiteral("Bank ") + QChar(u'A' + bank - 1));
        }
        // The hidden bank stores get their blank rows when made.
        auto *bankStore = window.control<qb::ListBox>("ListBackUp", 2);
        QCOMPARE(bankStore->rowCount(), 107);
        QCOMPARE(bankStore->cell(98, 1), QStringLiteral("Blank"));
        QCOMPARE(bankStore->cell(106, 0), QStringLiteral("C2"));
    }

    // A popup that was never made has no value to save, so a close must leave its stored entry
    // alone and not replace the 4 with a default.
    void closeLeavesTheEntriesOfPagesNeverMade()
    {
        QVERIFY(sandbox_->writePreferences({E::integer("TS", 4), E::integer("PollTime", 300)}));
        const QByteArray before = sandbox_->readRawPreferences();
        {
            MainWindow window;
            window.setQuitAction([] {});
            window.Event_Open();
            window.Event_Close();
            // Confirms the condition the test depends on: neither start nor close made the page.
            // If one had, the comparison below would prove something else.
            QVERIFY(!window.controls().findMade(QStringLiteral("PopTS")));
        }
        // Read after the window is destroyed, so that a write made during its destruction would
        // show as well.
        QCOMPARE(sandbox_->readRawPreferences(), before);
    }

    // ---- Shutdown ----

    void closeStoresTheStepAndTheBankListsOnly()
    {
        // Two entries that have nothing to do with the close; they must come through the save
        // unchanged.
        QVERIFY(sandbox_->writePreferences(
            {E::integer("PollTime", 300), E::string("PortName", "keep me")}));
        MainWindow window;
        int quits = 0;
        window.setQuitAction([&] { ++quits; });
        window.Event_Open();
        // Fetching these popups makes the Real Time page, which gives the close a step and bank
        // names to save.
        auto *steps = window.control<QComboBox>("PopTS");
        auto *bankPopup = window.control<QComboBox>("PopBankMem", 2);
        QVERIFY2(steps && bankPopup, "no PopTS or PopBankMem");
        steps->setCurrentIndex(4);
        bankPopup->addItems({"1 Home", "2 Club"});
        // Set running by hand so that the 0 expected after the close shows that the close stopped
        // it.
        window.control<Timer>("TimerReal")->setMode(Timer::Multiple);
        window.Event_Close();
        QCOMPARE(quits, 1);
        QCOMPARE(window.control<Timer>("TimerReal")->mode(), 0);
        window.Event_Close(); // once only
        QCOMPARE(quits, 1);

        QString error;
        const QJsonObject stored = readWithPlistlib(sandbox_->preferencesFile(), &error);
        QVERIFY2(!stored.isEmpty(), qPrintable(error));
        QCOMPARE(stored.value("PollTime").toInt(), 300);
        QCOMPARE(stored.value("PortName").toString(), QStringLiteral("keep me"));
        // What start-up looked up with defaults never reaches the file.
        QVERIFY(!stored.contains("CheckMKTRX"));
        QVERIFY(!stored.contains("Baud"));
        QCOMPARE(stored.value("TS").toInt(), 4);
        for (int bank = 1; bank <= 5; ++bank)
            QVERIFY(stored.contains(QStringLiteral("PopBankMem.%1").arg(bank)));
        // The bank's entry is a dictionary. It is turned into text and searched, so the test
        // depends on the name being kept and not on how the dictionary is laid out.
        const QString bankB = QJsonDocument(stored.value("PopBankMem.2").toObject()).toJson();
        QVERIFY2(bankB.contains("2 Club"), qPrintable(bankB));
    }

    void closeCreatesTheFileWhenThereIsNone()
    {
        MainWindow window;
        window.setQuitAction([] {});
        window.Event_Open();
        window.Event_Close();
        QVERIFY(QFile::exists(sandbox_->preferencesFile()));
        QString error;
        // The returned object is not examined, because no page was made and the file may hold no
        // entries. An empty error is enough to show that the file can be read as a property list.
        readWithPlistlib(sandbox_->preferencesFile(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(notes_->messages().isEmpty());
    }

    void closeReportsAFailedSaveBeforeQuitting()
    {
        QVERIFY(sandbox_->writePreferences(
            {E::integer("PollTime", 300), E::string("PortName", "keep me")}));
        const QByteArray before = sandbox_->readRawPreferences();
        MainWindow window;
        int quits = 0;
        // Starts at -1, a value no message count can have, so a quit action that never ran is told
        // apart from one that ran with no message shown.
        int messagesAtQuit = -1;
        window.setQuitAction([&] {
            ++quits;
            // Counts the messages at the moment of quitting. The result must be 1, which proves
            // that the failure was reported before the quit and not after it.
            messagesAtQuit = int(notes_->messages().size());
        });
        window.Event_Open();
        // The Real Time page made: its tuning step and bank names are saved at quit.
        QVERIFY(window.control<QComboBox>(QStringLiteral("PopTS")));
        // The stored port "keep me" does not exist, so the start may have left a message that
        // would spoil the count.
        notes_->clear();
        // A disk that takes no byte more: the save on quit fails, and must say so.
        const int outcome = runUnderWriteLimit(0, [&] {
            window.Event_Close();
            const bool said = notes_->messages().size() == 1 &&
                              notes_->messages().first().startsWith("Preferences not saved (") &&
                              notes_->messages().first().contains(sandbox_->preferencesFile());
            // The checks made under the write limit are passed out as one number, 0 when all hold,
            // and compared after the limit no longer applies to the test.
            return quits == 1 && messagesAtQuit == 1 && said ? 0 : 1;
        });
        QCOMPARE(outcome, 0);
        // A failed save must leave the old file whole, neither emptied nor half written.
        QCOMPARE(sandbox_->readRawPreferences(), before);
    }

    void closeNeverWritesOverAnUnreadableFile()
    {
        // It begins like XML but holds no property list, so the close has to remember that the
        // file was not read and must not replace it with defaults.
        const QByteArray garbage = "<?xml version=\"1.0\"?>\nnot a plist at all\n";
        QVERIFY(sandbox_->writeRawPreferences(garbage));
        MainWindow window;
        int quits = 0;
        window.setQuitAction([&] { ++quits; });
        window.Event_Open();
        window.control<Timer>("TimerReal")->setMode(Timer::Multiple);
        notes_->clear();
        window.Event_Close();
        QCOMPARE(sandbox_->readRawPreferences(), garbage);
        QCOMPARE(quits, 1); // the program still quits
        // The refresh stops all the same: no read goes out while the message below is up.
        QCOMPARE(window.control<Timer>("TimerReal")->mode(), 0);
        // ... and says that the tuning step and the bank names were not kept.
        QCOMPARE(notes_->messages().size(), 1);
        QVERIFY2(notes_->messages().first().startsWith("Preferences not saved ("),
                 qPrintable(notes_->messages().first()));
    }

    // Closes the window through QWidget::close(), as its close box does, instead of calling
    // Event_Close. One quit and a saved file show that the close event led to the same shutdown.
    void closeBoxRunsTheCloseHandler()
    {
        MainWindow window;
        int quits = 0;
        window.setQuitAction([&] { ++quits; });
        window.Event_Open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QVERIFY(window.isClosed());
        QCOMPARE(quits, 1);
        QVERIFY(QFile::exists(sandbox_->preferencesFile()));
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
    // Not owned here. It is set by init() and meant for use only while a test runs.
    ScriptedNotifier *notes_ = nullptr;
};

// The class is defined in a .cpp file, so the generated .moc has to be included below it; without
// that the program would lack the meta-object code that Q_OBJECT declares.
QB_TEST_MAIN(LifecycleTest)
#include "test_lifecycle.moc"
