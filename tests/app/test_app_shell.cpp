// The shell installed on the whole window: the menu follows the page shown and the memory
// table's selection at once, the commands reach their handlers, the bindings hold, and the
// shell takes its handlers out again when it goes.

#include "app/AppShell.h"
#include "app/MenuBar1.h"
#include "support/HandlerTableTesting.h"
#include "support/LayoutHarness.h"
#include "support/TestMain.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/WindowState.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

using namespace qb;

namespace {

// The window's part of the shell: the link is down, the clipboard is the test's own list.
class ShellFake final : public ShellHost
{
public:
    QStringList memclip;
    int preferences = 0;

    bool portOpenOrRouterConnected() const override { return false; }
    bool openPort() override { return false; }
    void showPreferences() override { ++preferences; }
    bool memoryClipboardEmpty() const override { return memclip.isEmpty(); }
    WindowState &state() override { return windowState; }
    void settleMemoryTable() override {}

    WindowState windowState;
};

} // namespace

class AppShellTest : public QObject
{
    Q_OBJECT
private slots:
    void menusFollowTheWindow()
    {
        test::LayoutHarness harness;
        auto *list = harness.get<ListBox>("ListMem");
        for (int row = 0; row < 107; ++row)
            list->addRow(QString::number(row + 1));
        ShellFake host;
        QStringList &memclip = host.memclip;
        const int &preferences = host.preferences;
        auto shell = std::make_unique<AppShell>(&harness.window(), harness.registry(),
                                                harness.handlers(), host);
        MenuBar1 *bar = shell->menuBar();
        QVERIFY(bar);
        QCOMPARE(bar->parentWidget(), &harness.window());
        const auto enabled = [bar](const char *item) { return bar->item(item)->isEnabled(); };

        QVERIFY(!enabled("MemoryCut"));
        QVERIFY(enabled("MemoryLoadBank"));

        // The selection changes: no menu needs to open for the shortcut to follow.
        list->setListIndex(4);
        QVERIFY(enabled("MemoryCut"));
        QVERIFY(enabled("MemoryInsertBlank"));
        QVERIFY(!enabled("MemoryPaste"));
        QCOMPARE(harness.get<QLineEdit>("EditChannel")->text(), QString("5"));

        // The clipboard is filled by a memory command registered later.
        setTestHandler(harness.handlers(), "_MemoryCopy_Action",
                       [&memclip](QObject *, int) { memclip << "row"; });
        QVERIFY(bar->choose("MemoryCopy"));
        QVERIFY(enabled("MemoryPaste"));

        harness.get<TabPanel>("TabMain")->setValue(tabOf(Page::AgcTime));
        QVERIFY(!enabled("MemoryCut"));
        QVERIFY(!enabled("MemoryLoadBank"));
        QVERIFY(enabled("MemorycsvExport"));
        QVERIFY(enabled("FileLoadallfromFile"));

        QVERIFY(bar->choose("ApplePreferences"));
        QCOMPARE(preferences, 1);

        QVERIFY(harness.handlers().has("_FileLoadfromFile_Action"));
        QVERIFY(harness.handlers().has("_TRCVRWritealltoTRX_Action"));
        shell.reset();
        QVERIFY(!harness.handlers().has("_FileLoadfromFile_Action"));
        QVERIFY(!harness.handlers().has("_TRCVRWritealltoTRX_Action"));
        QVERIFY(harness.handlers().has("_MemoryCopy_Action"));
    }
};

QB_TEST_MAIN(AppShellTest)
#include "test_app_shell.moc"
