// The Memory menu's enabling rules, as a pure function and on the menu bar: before a menu
// opens and for shortcuts.

#include "app/MenuBar1.h"
#include "app/MenuEnabling.h"
#include "app/MenuTable.h"
#include "pages/PageParts.h"
#include "support/HandlerTableTesting.h"
#include "support/TestMain.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

using namespace qb;

namespace {

// rules() looks at these names and no others, so an item added to the Memory menu has to be added
// here too, or its state goes unchecked.
const QStringList kMemoryItems = {"MemoryCut",
                                  "MemoryCopy",
                                  "MemoryPaste",
                                  "MemoryInsertBlank",
                                  "MemoryInsertfromClipboard",
                                  "MemoryEraseallandwriteTRX",
                                  "MemoryLoadBank",
                                  "MemorySaveBankas",
                                  "MemoryCSVImport",
                                  "MemorycsvExport",
                                  "MemoryCHIRPExport"};

// The names come back in the order of kMemoryItems, not in the order the rules enable them, so the
// caller sorts before it compares. A name has to be an item of the bar, because the lookup is used
// at once.
QStringList enabledMemoryItems(const MenuBar1 &bar)
{
    QStringList enabled;
    for (const QString &name : kMemoryItems) {
        if (bar.item(name)->isEnabled())
            enabled << name;
    }
    return enabled;
}

// The tab of the page whose row offers the Memory menu.
int menuTab()
{
    // The first row that offers the menu decides; when no row does, the result is -1, a value
    // rules_data() also uses as a tab that is none.
    for (const pages::PageParts &page : pages::pageParts()) {
        if (page.offersMemoryMenu)
            return tabOf(page.page);
    }
    return -1;
}

} // namespace

class MenuEnablingTest : public QObject
{
    Q_OBJECT
private slots:
    // The menu acts on the memory table: one row offers it, that of "Memories".
    void offeredOnTheMemoriesPage() { QCOMPARE(menuTab(), tabOf(Page::Memories)); }

    void rules_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("selCount");
        QTest::addColumn<bool>("clipboardEmpty");
        QTest::addColumn<QStringList>("expected"); // in the order the rules enable them

        // On the Memories tab these four depend neither on the selection nor on the clipboard, and
        // they close the expected list of each row there.
        const QStringList pageItems = {"MemoryEraseallandwriteTRX", "MemoryLoadBank",
                                       "MemorySaveBankas", "MemoryCSVImport"};
        const int memories = menuTab();
        QTest::newRow("memories, no selection") << memories << 0 << true << pageItems;
        // A full clipboard alone adds nothing: pasting also needs a selected row.
        QTest::newRow("memories, no selection, full clipboard")
            << memories << 0 << false << pageItems;
        // MemoryInsertBlank is expected with one row selected and no longer with three, while Copy
        // and Cut stay for both.
        QTest::newRow("memories, one row, empty clipboard")
            << memories << 1 << true
            << QStringList{"MemoryInsertBlank", "MemoryCopy", "MemoryCut"} + pageItems;
        QTest::newRow("memories, one row, full clipboard")
            << memories << 1 << false
            << QStringList{"MemoryInsertBlank", "MemoryCopy", "MemoryCut",
                           "MemoryInsertfromClipboard", "MemoryPaste"} +
                   pageItems;
        QTest::newRow("memories, three rows, empty clipboard")
            << memories << 3 << true << QStringList{"MemoryCopy", "MemoryCut"} + pageItems;
        QTest::newRow("memories, three rows, full clipboard")
            << memories << 3 << false
            << QStringList{"MemoryCopy", "MemoryCut", "MemoryInsertfromClipboard", "MemoryPaste"} +
                   pageItems;
        // Every other page's tab, and values that are no tab.
        QList<int> others = {-1, int(pages::pageParts().size())};
        for (const pages::PageParts &page : pages::pageParts()) {
            if (!page.offersMemoryMenu)
                others << tabOf(page.page);
        }
        for (const int tab : others) {
            // The same selection and clipboard would enable Copy, Cut and both paste items on the
            // Memories tab, so the empty list here can only come from the tab.
            QTest::addRow("tab %d, rows selected, full clipboard", tab)
                << tab << 2 << false << QStringList();
            QTest::addRow("tab %d, one row", tab) << tab << 1 << true << QStringList();
        }
    }

    void rules()
    {
        QFETCH(int, tab);
        QFETCH(int, selCount);
        QFETCH(bool, clipboardEmpty);
        QFETCH(QStringList, expected);

        // This comparison keeps the order of the list; the one on the bar below does not.
        QCOMPARE(memoryItemsToEnable({tab, selCount, clipboardEmpty}), expected);

        // On the bar: the rules' items and the two exports, nothing else of the Memory menu;
        // every File and TRCVR item on every page.
        MenuBar1 bar;
        QWidget window;
        HandlerTable handlers;
        const MemoryMenuInputs inputs{tab, selCount, clipboardEmpty};
        // No pass is asked for here, so the states read below have to come from the one attach()
        // runs itself.
        bar.attach(&window, &handlers,
                   [inputs](MenuBar1 &menus) { Event_EnableMenuItems(menus, inputs); });
        QStringList want = expected;
        // The two exports are not in the rules' result, yet they are expected enabled for each
        // data row, also where the rules give an empty list.
        want << "MemorycsvExport"
             << "MemoryCHIRPExport";
        QStringList got = enabledMemoryItems(bar);
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        QCOMPARE(got, want);
        for (const char *menu : {"FileMenu", "TRCVRMenu", "EditMenu"}) {
            for (QAction *action : bar.menu(menu)->actions())
                QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        }
    }

    // The pass runs before a menu opens, and a disabled item's shortcut does nothing.
    void passBeforeMenuOpensAndShortcuts()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new MenuBar1(&window);
        layout->setMenuBar(bar);
        HandlerTable handlers;
        int cuts = 0;
        setTestHandler(handlers, "_MemoryCut_Action", [&cuts](QObject *, int) { ++cuts; });
        // Tab 1 has to be a page other than Memories: with one row selected, Cut would be enabled
        // there and the first check would fail. The callback holds this struct by reference, so a
        // later change of tab is seen by the next pass.
        MemoryMenuInputs inputs{1, 1, true};
        bar->attach(&window, &handlers,
                    [&inputs](MenuBar1 &menus) { Event_EnableMenuItems(menus, inputs); });
        window.show();
        window.activateWindow();
        // Shortcuts are only delivered in an active window; without this wait the key presses
        // could do nothing for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QVERIFY(!bar->item("MemoryCut")->isEnabled());
        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(cuts, 0);

        inputs.tab = tabOf(Page::Memories);
        // Changing the inputs runs no pass. The signal is sent by hand in place of opening the
        // menu, and the same keys that did nothing before now count one cut.
        emit bar->menu("MemoryMenu")->aboutToShow();
        QVERIFY(bar->item("MemoryCut")->isEnabled());
        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(cuts, 1);

        // Another page: the window runs a pass when its tab changes.
        inputs.tab = tabOf(Page::RealTime);
        bar->runEnablingPass();
        QVERIFY(!bar->item("MemoryCut")->isEnabled());
        QTest::keyClick(&window, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(cuts, 1);
    }

    // A command that fills the clipboard makes Paste available at once.
    void passAfterEveryCommand()
    {
        QWidget window;
        auto *bar = new MenuBar1(&window);
        HandlerTable handlers;
        // Starts empty, so the pass in attach() leaves Paste disabled; the callback asks isEmpty()
        // anew on each pass.
        QStringList memclip;
        setTestHandler(handlers, "_MemoryCopy_Action",
                       [&memclip](QObject *, int) { memclip << "14.195000#USB#..."; });
        bar->attach(&window, &handlers, [&memclip](MenuBar1 &menus) {
            Event_EnableMenuItems(menus, {0, 1, memclip.isEmpty()});
        });
        QVERIFY(!bar->item("MemoryPaste")->isEnabled());
        // The handler only fills the list. The test runs no pass itself, so Paste can become
        // enabled only through the pass that choose() brings about.
        QVERIFY(bar->choose("MemoryCopy"));
        QVERIFY(bar->item("MemoryPaste")->isEnabled());
        QVERIFY(bar->item("MemoryInsertfromClipboard")->isEnabled());
    }

    void selectedRowCount()
    {
        ListBox list;
        list.setColumnCount(3);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (int row = 0; row < 6; ++row)
            list.addRow(QString::number(row + 1));
        // The qb:: is needed: inside the class the plain name means this test method.
        QCOMPARE(qb::selectedRowCount(list), 0);
        list.setSelected(1, true);
        // Rows are counted, not cells: one selected row of three columns gives 1. Adding rows 4
        // and 5 to row 1 then gives 3, which needs the extended selection mode set above.
        QCOMPARE(qb::selectedRowCount(list), 1);
        list.setSelected(4, true);
        list.setSelected(5, true);
        QCOMPARE(qb::selectedRowCount(list), 3);
        list.clearSelection();
        QCOMPARE(qb::selectedRowCount(list), 0);
    }
};

QB_TEST_MAIN(MenuEnablingTest)
#include "test_menu_enabling.moc"
