// The menu bar: every menu and item with its name, caption, shortcut and auto-enable flag, the
// handler binding of each command, the platform roles, Quit and the Edit commands.

#include "app/MenuBar1.h"
#include "app/MenuTable.h"
#include "app/ShortcutText.h"
#include "support/HandlerTableTesting.h"
#include "support/TestMain.h"
#include "ui/HandlerTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

using namespace qb;

namespace {

// A window that counts its close events, as the main window's close handler would run.
class CountingWindow : public QWidget
{
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

QKeySequence keys(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeySequence(QKeyCombination(modifiers, key));
}

constexpr auto Cmd = Qt::ControlModifier;
constexpr auto CmdOption = Qt::ControlModifier | Qt::AltModifier;

} // namespace

class MenuBarTest : public QObject
{
    Q_OBJECT
private slots:
    void menusInOrder()
    {
        MenuBar1 bar;
        QStringList titles;
        QStringList names;
        for (QAction *action : bar.actions()) {
            titles << action->text();
            names << action->menu()->objectName();
        }
        QCOMPARE(titles, (QStringList{"&File", "&TRCVR", "&Edit", "&Memory"}));
        QCOMPARE(names, (QStringList{"FileMenu", "TRCVRMenu", "EditMenu", "MemoryMenu"}));
        // The Memory menu's own AutoEnable is off, yet it opens.
        QVERIFY(bar.menu("MemoryMenu")->menuAction()->isEnabled());
        QCOMPARE(bar.menu("memorymenu"), bar.menu("MemoryMenu"));
    }

    void items_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcutText");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("autoEnable");
        QTest::addColumn<QString>("handler");

        const auto row = [](const char *menu, const char *name, const char *caption,
                            const char *text, QKeySequence sequence, bool autoEnable,
                            const char *handler) {
            QTest::newRow(name) << QString(menu) << QString(name) << QString(caption)
                                << QString(text) << sequence << autoEnable << QString(handler);
        };
        const QKeySequence none;
        row("FileMenu", "AppleAbout", "About...", "", none, true, "_AppleAbout_Action");
        row("FileMenu", "ApplePreferences", "Preferences...", "Cmd+,", keys(Cmd, Qt::Key_Comma),
            true, "_ApplePreferences_Action");
        row("FileMenu", "FileLoadfromFile", "Load Default", "Cmd+L", keys(Cmd, Qt::Key_L), true,
            "_FileLoadfromFile_Action");
        row("FileMenu", "FileLoadallfromFile", "Load all Default", "Cmd+Option L",
            keys(CmdOption, Qt::Key_L), true, "_FileLoadallfromFile_Action");
        row("FileMenu", "FileLoadasfromFile", "Load all from...", "", none, true,
            "_FileLoadasfromFile_Action");
        row("FileMenu", "UntitledSeparator1", "-", "", none, true, "");
        row("FileMenu", "FileSavetoFile", "Save Default", "Cmd+S", keys(Cmd, Qt::Key_S), true,
            "_FileSavetoFile_Action");
        row("FileMenu", "FileSavealltoFile", "Save all Default", "Cmd+Option S",
            keys(CmdOption, Qt::Key_S), true, "_FileSavealltoFile_Action");
        row("FileMenu", "FileSaveastoFile", "Save all as...", "", none, true,
            "_FileSaveastoFile_Action");
        row("FileMenu", "FileSaveastextfile", "Save all as text file...", "Cmd+T",
            keys(Cmd, Qt::Key_T), true, "_FileSaveastextfile_Action");
        row("FileMenu", "FileQuit", "Quit", "Cmd+Q", keys(Cmd, Qt::Key_Q), true, "");

        row("TRCVRMenu", "TRCVRReadfromTRX", "Read from TRX", "Cmd+R", keys(Cmd, Qt::Key_R), true,
            "_TRCVRReadfromTRX_Action");
        row("TRCVRMenu", "TRCVRReadallfromTRX", "Read all from TRX", "Cmd+Option R",
            keys(CmdOption, Qt::Key_R), true, "_TRCVRReadallfromTRX_Action");
        row("TRCVRMenu", "UntitledSeparator", "-", "", none, true, "");
        row("TRCVRMenu", "TRCVRWritetoTRX", "Write to TRX", "Cmd+W", keys(Cmd, Qt::Key_W), true,
            "_TRCVRWritetoTRX_Action");
        row("TRCVRMenu", "TRCVRWritealltoTRX", "Write all to TRX", "Cmd+Option W",
            keys(CmdOption, Qt::Key_W), true, "_TRCVRWritealltoTRX_Action");

        row("EditMenu", "EditUndo", "&Undo", "Cmd+Z", keys(Cmd, Qt::Key_Z), true, "");
        row("EditMenu", "UntitledMenu0", "-", "", none, true, "");
        row("EditMenu", "EditCut", "Cu&t", "Cmd+X", keys(Cmd, Qt::Key_X), true, "");
        row("EditMenu", "EditCopy", "&Copy", "Cmd+C", keys(Cmd, Qt::Key_C), true, "");
        row("EditMenu", "EditPaste", "&Paste", "Cmd+V", keys(Cmd, Qt::Key_V), true, "");
        row("EditMenu", "EditClear", "Clear", "", none, true, "");

        row("MemoryMenu", "MemoryCut", "Cut", "Cmd+option X", keys(CmdOption, Qt::Key_X), false,
            "_MemoryCut_Action");
        row("MemoryMenu", "MemoryCopy", "Copy", "Cmd+option C", keys(CmdOption, Qt::Key_C), false,
            "_MemoryCopy_Action");
        row("MemoryMenu", "MemoryPaste", "Paste", "Cmd+Option V", keys(CmdOption, Qt::Key_V), false,
            "_MemoryPaste_Action");
        row("MemoryMenu", "MemoryInsertBlank", "Insert Blank ", "", none, false,
            "_MemoryInsertBlank_Action");
        row("MemoryMenu", "MemoryInsertfromClipboard", "Insert from Clipboard", "Cmd+Option+I",
            keys(CmdOption, Qt::Key_I), false, "_MemoryInsertfromClipboard_Action");
        row("MemoryMenu", "UntitledSeparator2", "-", "", none, true, "");
        row("MemoryMenu", "MemoryEraseallandwriteTRX", "Erase all and write to TRX", "", none,
            false, "_MemoryEraseallandwriteTRX_Action");
        row("MemoryMenu", "UntitledSeparator0", "-", "", none, true, "");
        row("MemoryMenu", "MemoryLoadBank", "Load Bank from...", "", none, false,
            "_MemoryLoadBank_Action");
        row("MemoryMenu", "MemorySaveBankas", "Save Bank as...", "", none, false,
            "_MemorySaveBankas_Action");
        row("MemoryMenu", "UntitledSeparator3", "-", "", none, true, "");
        row("MemoryMenu", "MemoryCSVImport", "*.csv Import...", "", none, false,
            "_MemoryCSVImport_Action");
        row("MemoryMenu", "MemorycsvExport", "*.csv Export...", "", none, true,
            "_MemorycsvExport_Action");
        row("MemoryMenu", "MemoryCHIRPExport", "Export for CHIRP...", "", none, true,
            "_MemoryCHIRPExport_Action");
    }

    void items()
    {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcutText);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, autoEnable);
        QFETCH(QString, handler);

        MenuBar1 bar;
        QAction *action = bar.item(name);
        QVERIFY(action);
        QCOMPARE(action->objectName(), name);
        QVERIFY(bar.menu(menu)->actions().contains(action));
        QCOMPARE(action->isSeparator(), caption == "-");
        if (!action->isSeparator())
            QCOMPARE(action->text(), caption);
        QCOMPARE(action->property("shortcutText").toString(), shortcutText);
        QCOMPARE(action->shortcut(), keys);
        QCOMPARE(action->property("autoEnable").toBool(), autoEnable);

        // The binding table holds exactly the items with a handler.
        QString bound;
        for (const MenuBinding &binding : menuHandlerTable()) {
            if (binding.item == name)
                bound = binding.handler;
        }
        QCOMPARE(bound, handler);
    }

    void itemOrderAndCount()
    {
        MenuBar1 bar;
        QStringList expected;
        for (const MenuSpec &menu : menuBarTable()) {
            QStringList names;
            for (QAction *action : bar.menu(menu.name)->actions())
                names << action->objectName();
            QStringList tableNames;
            for (const MenuItemSpec &item : menu.items)
                tableNames << item.name;
            QCOMPARE(names, tableNames);
            expected << tableNames;
        }
        QCOMPARE(expected.size(), 11 + 5 + 6 + 14);
        QStringList all;
        for (QAction *action : bar.items())
            all << action->objectName();
        QCOMPARE(all, expected);
    }

    void bindingTable()
    {
        const QList<MenuBinding> &table = menuHandlerTable();
        QCOMPARE(table.size(), 24);
        QStringList order;
        for (const MenuBinding &binding : table) {
            QCOMPARE(binding.handler, "_" + binding.item + "_Action");
            order << binding.item;
        }
        QCOMPARE(order.first(), QString("FileLoadfromFile"));
        QCOMPARE(order.at(4), QString("AppleAbout"));
        QCOMPARE(order.at(10), QString("ApplePreferences"));
        QCOMPARE(order.last(), QString("MemoryCHIRPExport"));
        QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), 24);
    }

    void roles()
    {
        MenuBar1 bar;
        QCOMPARE(bar.item("AppleAbout")->menuRole(), QAction::AboutRole);
        QCOMPARE(bar.item("ApplePreferences")->menuRole(), QAction::PreferencesRole);
        QCOMPARE(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
        for (const char *name : {"FileLoadfromFile", "EditCopy", "MemoryCopy", "MemoryCut"})
            QCOMPARE(bar.item(name)->menuRole(), QAction::NoRole);
    }

    // The memory clipboard commands never share keys with the Edit menu.
    void noShortcutClashes()
    {
        MenuBar1 bar;
        QHash<QKeySequence, QString> seen;
        for (QAction *action : bar.items()) {
            if (action->shortcut().isEmpty())
                continue;
            QVERIFY2(!seen.contains(action->shortcut()),
                     qPrintable(action->objectName() + " and " + seen.value(action->shortcut())));
            seen.insert(action->shortcut(), action->objectName());
        }
    }

    void chosenItemRunsItsHandler_data()
    {
        QTest::addColumn<QString>("item");
        for (const MenuBinding &binding : menuHandlerTable())
            QTest::newRow(qPrintable(binding.item)) << binding.item;
    }

    void chosenItemRunsItsHandler()
    {
        QFETCH(QString, item);
        QWidget window;
        auto *bar = new MenuBar1(&window);
        HandlerTable handlers;
        QStringList calls;
        for (const MenuBinding &binding : menuHandlerTable()) {
            setTestHandler(handlers, binding.handler, [&calls, binding](QObject *sender, int) {
                calls << binding.handler + "<-" + sender->objectName();
            });
        }
        // Every Memory item enabled, to reach each handler.
        bar->attach(&window, &handlers, [](MenuBar1 &menus) {
            for (QAction *action : menus.menu("MemoryMenu")->actions())
                action->setEnabled(true);
        });
        QVERIFY(bar->choose(item));
        QCOMPARE(calls, QStringList{"_" + item + "_Action<-" + item});
    }

    // A command whose subsystem has not registered its handler does nothing.
    void unregisteredHandlerDoesNothing()
    {
        QWidget window;
        auto *bar = new MenuBar1(&window);
        HandlerTable handlers;
        bar->attach(&window, &handlers, {});
        QVERIFY(bar->choose("FileSaveastoFile"));
        QVERIFY(!bar->choose("MemoryLoadBank")); // AutoEnable off, no enabling rule attached
    }

    void quitClosesTheWindowOnce()
    {
        CountingWindow window;
        auto *bar = new MenuBar1(&window);
        HandlerTable handlers;
        bar->attach(&window, &handlers, {});
        window.show();
        QVERIFY(bar->choose("FileQuit"));
        QCOMPARE(window.closes, 1);
        QVERIFY(!window.isVisible());
    }

    void shortcutRunsTheCommand()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new MenuBar1(&window);
        layout->setMenuBar(bar);
        HandlerTable handlers;
        int reads = 0;
        int readAll = 0;
        setTestHandler(handlers, "_TRCVRReadfromTRX_Action", [&reads](QObject *, int) { ++reads; });
        setTestHandler(handlers, "_TRCVRReadallfromTRX_Action",
                       [&readAll](QObject *, int) { ++readAll; });
        bar->attach(&window, &handlers, {});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(reads, 1);
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(readAll, 1);
        QCOMPARE(reads, 1);
    }

    void editCommandsActOnTheFocusedField()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new MenuBar1(&window);
        layout->setMenuBar(bar);
        auto *first = new QLineEdit(&window);
        auto *second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        HandlerTable handlers;
        bar->attach(&window, &handlers, {});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        first->setText("14.195.000");
        first->setFocus();
        first->selectAll();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QVERIFY(bar->choose("EditCopy"));
        QVERIFY(bar->choose("EditCut"));
        QCOMPARE(first->text(), QString());
        QVERIFY(bar->choose("EditUndo"));
        QCOMPARE(first->text(), QString("14.195.000"));

        second->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), second);
        QVERIFY(bar->choose("EditPaste"));
        QCOMPARE(second->text(), QString("14.195.000"));
        second->setSelection(0, 3);
        QVERIFY(bar->choose("EditClear"));
        QCOMPARE(second->text(), QString("195.000"));
        QCOMPARE(first->text(), QString("14.195.000"));
    }

    void shortcutText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("expected");
        QTest::newRow("plain") << "Cmd+L" << keys(Cmd, Qt::Key_L);
        QTest::newRow("comma") << "Cmd+," << keys(Cmd, Qt::Key_Comma);
        QTest::newRow("blank before key") << "Cmd+Option R" << keys(CmdOption, Qt::Key_R);
        QTest::newRow("small option") << "Cmd+option X" << keys(CmdOption, Qt::Key_X);
        QTest::newRow("all plus") << "Cmd+Option+I" << keys(CmdOption, Qt::Key_I);
        QTest::newRow("small key") << "Cmd+q" << keys(Cmd, Qt::Key_Q);
        QTest::newRow("shift") << "Cmd+Shift+S" << keys(Cmd | Qt::ShiftModifier, Qt::Key_S);
        QTest::newRow("plus key") << "Cmd++" << keys(Cmd, Qt::Key_Plus);
        QTest::newRow("key alone") << "F5" << QKeySequence(Qt::Key_F5);
        QTest::newRow("empty") << "" << QKeySequence();
        QTest::newRow("blank") << "  " << QKeySequence();
        QTest::newRow("unknown modifier") << "Hyper+L" << QKeySequence();
        QTest::newRow("not one key") << "Cmd+LL" << QKeySequence();
    }

    void shortcutText()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, expected);
        QCOMPARE(shortcutFromText(text), expected);
    }
};

QB_TEST_MAIN(MenuBarTest)
#include "test_menu_bar.moc"
