// The page commands press the button of their role on the page shown; the all-pages commands
// press every page's button in page order, the load and save going through the five banks with
// their progress texts and ending with one beep. The pages and their buttons are the rows'
// (support/PageRowFacts.h walks them apart from the program); what the rows say of each page
// there is now is spelled out here.

#include "app/AboutWindow.h"
#include "app/AllPagesCommands.h"
#include "app/MenuBar1.h"
#include "app/PageCommands.h"
#include "pages/PageParts.h"
#include "support/HandlerTableTesting.h"
#include "support/LayoutHarness.h"
#include "support/PageRowFacts.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "ui/Notifier.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace qb;

namespace {

// The order is a contract: the "buttons" column of buttonTable_data() and the handler list in
// pageCommandPressesTheButtonOfThePageShown() are read by the same index, so all three change
// together.
const QList<PageRole> kRoles = {PageRole::LoadDefault, PageRole::SaveDefault, PageRole::ReadFromTRX,
                                PageRole::WriteToTRX};

// The whole window with recording handlers on every page button and on PopBank.
struct Window
{
    test::LayoutHarness harness;
    QStringList log;
    test::ScriptedNotifier *notes = &test::ScriptedNotifier::install();

    // The recorders replace what the buttons would do, so a test sees only which were pressed, in
    // what order and with what progress text. They capture this, so a Window has to stay where it
    // was built.
    Window()
    {
        for (PageRole role : kRoles) {
            for (const QString &button : test::everyRowButton(role)) {
                setTestHandler(harness.handlers(), button + "_Action",
                               [this, button](QObject *, int) { log << button + progress(); });
            }
        }
        // Logs the row the popup has after the change, for example "PopBank 2 | Loading Bank C
        // ...". Setting a row it already has logs nothing.
        setTestHandler(harness.handlers(), "PopBank_Change", [this](QObject *sender, int) {
            log << "PopBank " + QString::number(qobject_cast<QComboBox *>(sender)->currentIndex()) +
                       progress();
        });
    }
    // Clears the notifier set for this Window, so that it is not still in use when the next test
    // runs.
    ~Window() { setNotifier(nullptr); }

    QLabel *bar() const { return harness.get<QLabel>("StaticBarText"); }
    QComboBox *bank() const { return harness.get<QComboBox>("PopBank"); }
    void showPage(int tab) { harness.get<TabPanel>("TabMain")->setValue(tab); }

    // " | text" while the progress text is shown.
    QString progress() const { return bar()->isHidden() ? QString() : " | " + bar()->text(); }
};

} // namespace

class PageCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    // The first rows spell the names out, so a wrong name in a page's row fails there; the loop
    // below takes the names from the rows and so follows a new page without a change here. Both
    // kinds are also used by pageCommandPressesTheButtonOfThePageShown().
    void buttonTable_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("buttons"); // load, save, read, write
        QTest::newRow("Memories") << tabOf(Page::Memories)
                                  << QStringList{"PushLoad1", "PushSave1", "PushRead1",
                                                 "PushWrite1"};
        QTest::newRow("Filter Width")
            << tabOf(Page::FilterWidth)
            << QStringList{"PushLoad2", "PushSave2", "PushRead2", "PushWrite2"};
        QTest::newRow("AGC Time") << tabOf(Page::AgcTime)
                                  << QStringList{"PushLoad3", "Pushsave3", "PushRead3",
                                                 "PushWrite3"};
        QTest::newRow("CW/RTTY") << tabOf(Page::CwRtty)
                                 << QStringList{"PushLoad4", "PushSave4", "PushRead4",
                                                "PushWrite4"};
        QTest::newRow("VFO Register")
            << tabOf(Page::VfoRegister)
            << QStringList{"PushLoad5", "PushSave5", "PushRead5", "PushWrite5"};
        // The digits do not follow the order of these rows: Audio has 7 and Setup has 6. The names
        // are therefore looked up and not built from a tab number.
        QTest::newRow("Audio") << tabOf(Page::Audio)
                               << QStringList{"PushLoad7", "PushSave7", "PushRead7", "PushWrite7"};
        QTest::newRow("Setup") << tabOf(Page::Setup)
                               << QStringList{"PushLoad6", "PushSave6", "PushRead6", "PushWrite6"};
        // A page without these buttons gives an empty name for each role, the same answer as a tab
        // that is no page.
        QTest::newRow("Real Time") << tabOf(Page::RealTime) << QStringList{"", "", "", ""};
        // Every page, a new one too, as its row names its buttons.
        for (const pages::PageParts &row : pages::pageParts()) {
            QStringList buttons;
            for (PageRole role : kRoles)
                buttons << test::rowButton(row, role);
            // The ending keeps the row's name apart from the spelled-out row of the same page.
            QTest::newRow(qPrintable(QString::fromLatin1(row.title) + ", as its row names them"))
                << tabOf(row.page) << buttons;
        }
        // The number of pages is one past the last tab, the nearest value above the valid range;
        // -1 below is the nearest one under it.
        QTest::newRow("past the last tab")
            << int(pages::pageParts().size()) << QStringList{"", "", "", ""};
        QTest::newRow("none") << -1 << QStringList{"", "", "", ""};
    }

    // What the rows say of each page now: how the all-pages load and save name it, whether they
    // press its buttons once per bank, and whether it keeps its defaults in the preferences file.
    void pageFacts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("perBank");
        QTest::addColumn<bool>("inPreferences");
        // Memories has no subject because its progress text names the bank instead, and it is the
        // one page whose defaults are kept per bank.
        QTest::newRow("Memories") << tabOf(Page::Memories) << QString() << true << false;
        QTest::newRow("Filter Width") << tabOf(Page::FilterWidth) << "Filters" << false << true;
        QTest::newRow("AGC Time") << tabOf(Page::AgcTime) << "AGC" << false << true;
        QTest::newRow("CW/RTTY") << tabOf(Page::CwRtty) << "CW/RTTY" << false << true;
        QTest::newRow("VFO Register") << tabOf(Page::VfoRegister) << "Registers" << false << false;
        QTest::newRow("Audio") << tabOf(Page::Audio) << "Audio" << false << true;
        QTest::newRow("Setup") << tabOf(Page::Setup) << "Setup" << false << true;
        QTest::newRow("Real Time") << tabOf(Page::RealTime) << QString() << false << false;
    }

    void pageFacts()
    {
        QFETCH(int, tab);
        QFETCH(QString, subject);
        QFETCH(bool, perBank);
        QFETCH(bool, inPreferences);
        const pages::PageParts *row = pages::partsAt(tab);
        // Ends the test here when the tab has no row, before the pointer is used below.
        QVERIFY(row);
        // A row may have a null subject, as Memories and Real Time do; it is compared as an empty
        // string.
        QCOMPARE(row->subject ? QString::fromLatin1(row->subject) : QString(), subject);
        QCOMPARE(row->defaultsPerBank, perBank);
        QCOMPARE(row->defaultsInPreferences, inPreferences);
    }

    void buttonTable()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, buttons);
        // One index serves both lists: 0 is load, 1 save, 2 read and 3 write, for example
        // "PushLoad3", "Pushsave3", "PushRead3" and "PushWrite3" on the AGC Time tab.
        for (int i = 0; i < kRoles.size(); ++i)
            QCOMPARE(pageButton(kRoles.at(i), tab), buttons.at(i));
    }

    void everyPageButtonExists()
    {
        test::LayoutHarness harness;
        QList<Page> withButtons;
        for (const pages::PageParts *row : test::rowsWithButtons())
            withButtons << row->page;
        // The order counts as well as the contents, because the all-pages commands press the
        // buttons in this order.
        QCOMPARE(allPagesWithButtons(), withButtons);
        for (PageRole role : kRoles) {
            QCOMPARE(allPagesButtons(role), test::everyRowButton(role));
            for (const QString &button : test::everyRowButton(role)) {
                // The lookup is by name and type, so a name that belongs to another kind of
                // control fails here too.
                auto *found = harness.get<QAbstractButton>(button);
                QVERIFY2(found, qPrintable(button));
                QCOMPARE(found->objectName(), button); // exact spelling, "Pushsave3" included
            }
        }
    }

    void pageCommandPressesTheButtonOfThePageShown_data() { buttonTable_data(); }

    void pageCommandPressesTheButtonOfThePageShown()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, buttons);
        // The two rows whose tab is no page stop here, since there is no page to show;
        // buttonTable() checks their empty names.
        if (!pages::partsAt(tab))
            return;
        Window w;
        w.showPage(tab);
        PageCommands commands(&w.harness.window(), w.harness.registry());
        // In the order of kRoles, so that handler i is compared with buttons.at(i).
        const QList<bool (PageCommands::*)()> handlers = {
            &PageCommands::FileLoadfromFile_Action, &PageCommands::FileSavetoFile_Action,
            &PageCommands::TRCVRReadfromTRX_Action, &PageCommands::TRCVRWritetoTRX_Action};
        for (int i = 0; i < handlers.size(); ++i) {
            // Cleared for each command, so the log holds that one press; the first clear also
            // drops whatever showing the page may have logged.
            w.log.clear();
            QCOMPARE((commands.*handlers.at(i))(), false);
            // The bare name is expected: a page command shows no progress text, which would add "
            // | " and the text. Without a button the log stays empty, and the checks after the
            // loop want no message and no beep either.
            const QStringList expected =
                buttons.at(i).isEmpty() ? QStringList() : QStringList{buttons.at(i)};
            QCOMPARE(w.log, expected);
        }
        QCOMPARE(w.notes->messages(), QStringList());
        QCOMPARE(w.notes->beeps(), 0);
    }

    // Through the menu bar: the items reach the handlers the commands register.
    void menuItemsReachTheCommands()
    {
        Window w;
        PageCommands pages(&w.harness.window(), w.harness.registry());
        // Both command objects register in the table the bar is attached to below; choose() finds
        // them through it, so they have to live until the last choice.
        pages.install(w.harness.handlers());
        // The link is reported as down, and the write to all pages at the end still presses its
        // buttons.
        AllPagesCommands all(w.harness.registry(), [] { return false; });
        all.install(w.harness.handlers());
        auto *bar = new MenuBar1(&w.harness.window());
        bar->attach(&w.harness.window(), &w.harness.handlers(), {});

        w.showPage(tabOf(Page::AgcTime));
        QVERIFY(bar->choose("FileSavetoFile"));
        QVERIFY(bar->choose("TRCVRReadfromTRX"));
        // The page changes between two choices while the command object stays, so the button has
        // to be looked up when the item is chosen: 3 before this line, 7 after it.
        w.showPage(tabOf(Page::Audio));
        QVERIFY(bar->choose("FileLoadfromFile"));
        QVERIFY(bar->choose("TRCVRWritetoTRX"));
        QCOMPARE(w.log, (QStringList{"Pushsave3", "PushRead3", "PushLoad7", "PushWrite7"}));

        w.log.clear();
        QVERIFY(bar->choose("TRCVRWritealltoTRX"));
        QCOMPARE(w.log, test::everyRowButton(PageRole::WriteToTRX));
    }

    void loadAndSaveAll_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("bankShown");
        // With bank A shown the first bank step changes nothing in the popup; with bank C shown it
        // does, which adds one entry to the log.
        QTest::newRow("load, bank A shown") << false << 0;
        QTest::newRow("save, bank A shown") << true << 0;
        QTest::newRow("load, bank C shown") << false << 2;
        QTest::newRow("save, bank C shown") << true << 2;
    }

    void loadAndSaveAll()
    {
        QFETCH(bool, save);
        QFETCH(int, bankShown);
        Window w;
        w.bank()->setCurrentIndex(bankShown);
        w.showPage(tabOf(Page::CwRtty));
        // Drops the entry that setting the bank above may have logged, so the log starts with the
        // command.
        w.log.clear();
        AllPagesCommands commands(w.harness.registry(), [] { return false; });

        const PageRole role = save ? PageRole::SaveDefault : PageRole::LoadDefault;
        const QString verb = save ? "Saving " : "Loading ";
        const QString memories = test::rowButton(test::rowKeptPerBank(), role);
        QStringList expected;
        const QString banks = "ABCDE";
        // The condition compares k with the row shown before the step: bankShown for the first, k
        // - 1 after that. With bank A shown the five banks give four popup entries and five button
        // entries; with bank C shown, five of each. The text is already set when the popup
        // changes, so it stands in both kinds of entry.
        for (int k = 0; k < 5; ++k) {
            const QString text = " | " + verb + "Bank " + banks.at(k) + " ...";
            // Setting the row it already has raises no change.
            if (k != (k == 0 ? bankShown : k - 1))
                expected << "PopBank " + QString::number(k) + text;
            expected << memories + text;
        }
        // Back to bank A, the text unchanged.
        expected << "PopBank 0 | " + verb + "Bank E ...";
        // One press for each remaining row, with its subject in the text, for example "PushLoad3 |
        // Loading AGC ...". No popup entry may come between them.
        for (const pages::PageParts *row : test::rowsAfterTheBanks()) {
            expected << test::rowButton(*row, role) + " | " + verb +
                            QString::fromLatin1(row->subject) + " ...";
        }

        QCOMPARE(save ? commands.FileSavealltoFile_Action() : commands.FileLoadallfromFile_Action(),
                 false);
        QCOMPARE(w.log, expected);
        // One beep for the whole run, not one for each page or bank.
        QCOMPARE(w.notes->beeps(), 1);
        QVERIFY(w.bar()->isHidden());
        // The run ends on bank A also when bank C was shown before it: the bank is not put back,
        // while the tab shown stays as it was.
        QCOMPARE(w.bank()->currentIndex(), 0);
        QCOMPARE(w.harness.get<TabPanel>("TabMain")->value(), tabOf(Page::CwRtty));
    }

    void loadSaveSteps_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("load") << false;
        QTest::newRow("save") << true;
    }

    void loadSaveSteps()
    {
        QFETCH(bool, save);
        const PageRole role = save ? PageRole::SaveDefault : PageRole::LoadDefault;
        const QString verb = save ? "Saving " : "Loading ";
        // The plan is checked here as plain data, without a window; loadAndSaveAll() checks what
        // running it does.
        const QList<LoadSaveStep> steps = loadSaveAllSteps(role);
        const std::vector<const pages::PageParts *> pages = test::rowsAfterTheBanks();
        // Five bank steps, one step back to bank A, then one step for each remaining row.
        QCOMPARE(steps.size(), qsizetype(5 + 1 + pages.size()));
        const QString bankButton = test::rowButton(test::rowKeptPerBank(), role);
        const QString banks = "ABCDE";
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(steps.at(k).text, verb + "Bank " + banks.at(k) + " ...");
            QCOMPARE(steps.at(k).bankRow, k);
            QCOMPARE(steps.at(k).button, bankButton);
            QVERIFY(!steps.at(k).inPreferences);
            QCOMPARE(steps.at(k).subject, QString());
        }
        // The step back to bank A has neither text nor button. Its empty text leaves the last one
        // standing, which is why loadAndSaveAll() expects "PopBank 0" with "Bank E" beside it.
        QCOMPARE(steps.at(5).text, QString());
        QCOMPARE(steps.at(5).bankRow, 0);
        QCOMPARE(steps.at(5).button, QString());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The page steps begin at index 6, after bank steps 0 to 4 and the step back at 5.
            const LoadSaveStep &step = steps.at(qsizetype(6 + i));
            const pages::PageParts &row = *pages.at(i);
            QCOMPARE(step.text, verb + QString::fromLatin1(row.subject) + " ...");
            // -1 means that the step leaves the bank popup alone; 0 would choose bank A.
            QCOMPARE(step.bankRow, -1);
            QCOMPARE(step.button, test::rowButton(row, role));
            QCOMPARE(step.inPreferences, row.defaultsInPreferences);
            QCOMPARE(step.subject, QString::fromLatin1(row.subject));
        }
        // The "AGC Time" page's save is spelled as its button is.
        for (const LoadSaveStep &step : steps) {
            if (step.subject == "AGC")
                QCOMPARE(step.button, QString(save ? "Pushsave3" : "PushLoad3"));
        }
        // The pages that keep their defaults in the preferences file, not in files of their own.
        QStringList inPreferences;
        // Collected in the order of the steps, so the comparison below checks the order of the
        // subjects as well.
        for (const LoadSaveStep &step : steps) {
            if (step.inPreferences)
                inPreferences << step.subject;
        }
        QCOMPARE(inPreferences, test::preferencesSubjects());
    }

    void readAll_data()
    {
        QTest::addColumn<bool>("portOpenOrRouterConnected");
        QTest::newRow("link down") << false;
        QTest::newRow("link up") << true;
    }

    void readAll()
    {
        QFETCH(bool, portOpenOrRouterConnected);
        Window w;
        // A marker text: the command shows the bar but sets no text of its own, so each press is
        // logged as, for example, "PushRead1 | Untitled".
        w.bar()->setText("Untitled");
        w.showPage(tabOf(Page::RealTime)); // the page shown does not matter
        // No opener is given here, so the link state alone decides whether any button is pressed.
        AllPagesCommands commands(w.harness.registry(), [portOpenOrRouterConnected] {
            return portOpenOrRouterConnected;
        });
        QCOMPARE(commands.TRCVRReadallfromTRX_Action(), false);
        QStringList expected;
        // With the link down nothing is pressed, and the checks at the end want no beep and no
        // message in that case either.
        if (portOpenOrRouterConnected) {
            for (const QString &button : test::everyRowButton(PageRole::ReadFromTRX))
                expected << button + " | Untitled";
        }
        QCOMPARE(w.log, expected);
        QVERIFY(w.bar()->isHidden());
        QCOMPARE(w.notes->beeps(), 0);
        QCOMPARE(w.notes->messages(), QStringList());
    }

    void writeAllHasNoLinkTest()
    {
        Window w;
        // A bank other than A, so that a command that moved the popup, as load and save do, would
        // be noticed.
        w.bank()->setCurrentIndex(2);
        w.log.clear();
        AllPagesCommands commands(w.harness.registry(), [] { return false; });
        QCOMPARE(commands.TRCVRWritealltoTRX_Action(), false);
        // Bare names again: unlike the read of all pages, the write shows no progress text. All
        // buttons are pressed although the link is reported as down.
        QCOMPARE(w.log, test::everyRowButton(PageRole::WriteToTRX));
        QCOMPARE(w.bank()->currentIndex(), 2);
        QVERIFY(w.bar()->isHidden());
    }

    // Both commands that talk to the radio open the port first, as a page button does; one
    // that cannot be opened (its failure said by the opener) stops them before any page.
    void readAndWriteAllOpenThePortFirst_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("portOpenOrRouterConnected");
        QTest::newRow("port cannot be opened") << false << false;
        QTest::newRow("port opened") << true << true;
        // This row tells the two commands apart: the opener succeeds but the link is down, so the
        // read presses nothing and the write presses all its buttons.
        QTest::newRow("router down") << true << false;
    }

    void readAndWriteAllOpenThePortFirst()
    {
        QFETCH(bool, opens);
        QFETCH(bool, portOpenOrRouterConnected);
        Window w;
        w.log.clear();
        int tries = 0;
        AllPagesCommands commands(
            w.harness.registry(), [portOpenOrRouterConnected] { return portOpenOrRouterConnected; },
            [&tries, opens] {
                // Counts the calls, so the checks below can tell that a command asks once, also
                // after a failure, and not once for each page.
                ++tries;
                return opens;
            });
        QCOMPARE(commands.TRCVRReadallfromTRX_Action(), false);
        QCOMPARE(tries, 1);
        QStringList expected;
        // The read needs both: an opener that succeeds and a link that is up afterwards.
        if (opens && portOpenOrRouterConnected) {
            expected = test::everyRowButton(PageRole::ReadFromTRX);
        }
        QStringList pressed;
        // Keeps only the part before " | ", so "PushRead1 | text" counts as "PushRead1"; the bar's
        // text does not matter in this test.
        for (const QString &entry : std::as_const(w.log))
            pressed << entry.section(QStringLiteral(" | "), 0, 0);
        QCOMPARE(pressed, expected);
        QVERIFY(w.bar()->isHidden());

        w.log.clear();
        QCOMPARE(commands.TRCVRWritealltoTRX_Action(), false);
        // The second command asks the opener again and does not rely on the first one's result, so
        // the count goes from 1 to 2.
        QCOMPARE(tries, 2);
        // Router mode queues while the socket is down, as the pages' own buttons do.
        const QStringList writes = test::everyRowButton(PageRole::WriteToTRX);
        // Only the opener's answer counts for the write; the link state plays no part.
        QCOMPARE(w.log, opens ? writes : QStringList());
    }

    void aboutAndPreferences()
    {
        Window w;
        int preferences = 0;
        // The third argument is what the Preferences item calls; the counter shows that it is
        // called once.
        PageCommands commands(&w.harness.window(), w.harness.registry(),
                              [&preferences] { ++preferences; });
        QCOMPARE(commands.ApplePreferences_Action(), false);
        QCOMPARE(preferences, 1);

        // No About window may be left open by an earlier test, or the checks below would look at
        // that one.
        QVERIFY(!AboutWindow::current());
        QCOMPARE(commands.AppleAbout_Action(), false);
        // A QPointer turns null when its object is deleted, which lets the end of this test see
        // the window go without touching freed memory.
        QPointer<AboutWindow> about = AboutWindow::current();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(about->parentWidget(), &w.harness.window());
        // Again while it is open: the same window.
        commands.AppleAbout_Action();
        // The second call must not build another window: the current one is still the object the
        // pointer holds.
        QCOMPARE(AboutWindow::current(), about.data());
        about->close();
        // Waits, because the window is not deleted inside close() but once the event loop runs.
        QTRY_VERIFY(!about);
        QVERIFY(w.log.isEmpty());
    }
};

QB_TEST_MAIN(PageCommandsTest)
#include "test_page_commands.moc"
