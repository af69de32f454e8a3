// The menu bar on the real main window: it is the window's menu bar, Quit runs the close
// handler once, the commands press the window's own buttons, the Memory menu follows the page
// and the memory table, Preferences opens the port dialog and About the About window.

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "support/HandlerTableTesting.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace qb;
using namespace qb::test;

class MainMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        sandbox_ = std::make_unique<TestSandbox>();
        notes_ = &ScriptedNotifier::install();
        window_ = std::make_unique<MainWindow>();
        window_->setQuitAction([this] { ++quits_; });
        window_->Event_Open();
        notes_->clear(); // start-up's port message
        bar_ = qobject_cast<MenuBar1 *>(window_->menuBar());
        quits_ = 0;
    }
    void cleanup()
    {
        window_.reset();
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void theWindowShowsTheMenuBar()
    {
        QVERIFY(bar_);
        QCOMPARE(bar_->objectName(), QString("MenuBar1"));
        QCOMPARE(bar_->actions().size(), 4);
        QCOMPARE(window_->findChildren<QMenuBar *>().size(), 1);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // The bar lies above the controls, whose content keeps its size.
        QCOMPARE(window_->content().size(), QSize(MainWindow::kWidth, MainWindow::kNormalHeight));
        QVERIFY(window_->content().geometry().top() >= bar_->geometry().bottom());
    }

    void quitRunsTheCloseHandlerOnce()
    {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(bar_->choose("FileQuit"));
        QVERIFY(window_->isClosed());
        QCOMPARE(quits_, 1);
        QVERIFY(!window_->isVisible());
    }

    void commandsPressTheWindowsButtons()
    {
        QStringList pressed;
        for (const char *button : {"PushLoad3", "PushRead7", "PushWrite6", "PushSave1"}) {
            setTestHandler(window_->handlers(), QString(button) + "_Action",
                           [&pressed, button](QObject *, int) { pressed << button; });
        }
        auto *tabs = window_->control<TabPanel>("TabMain");
        tabs->setValue(tabOf(Page::AgcTime));
        QVERIFY(bar_->choose("FileLoadfromFile"));
        tabs->setValue(tabOf(Page::Audio));
        QVERIFY(bar_->choose("TRCVRReadfromTRX"));
        tabs->setValue(tabOf(Page::Setup));
        QVERIFY(bar_->choose("TRCVRWritetoTRX"));
        tabs->setValue(tabOf(Page::RealTime));
        QVERIFY(bar_->choose("FileSavetoFile")); // nothing on Real Time
        tabs->setValue(tabOf(Page::Memories));
        QVERIFY(bar_->choose("FileSavetoFile"));
        QCOMPARE(pressed, (QStringList{"PushLoad3", "PushRead7", "PushWrite6", "PushSave1"}));
    }

    void saveAllShowsItsProgress()
    {
        auto *barText = window_->control<QLabel>("StaticBarText");
        QVERIFY(barText);
        QStringList shown;
        for (const char *button : {"PushSave1", "PushSave2", "Pushsave3", "PushSave4", "PushSave5",
                                   "PushSave7", "PushSave6"}) {
            setTestHandler(window_->handlers(), QString(button) + "_Action",
                           [&shown, barText](QObject *, int) {
                               shown << (barText->isHidden() ? QString("hidden") : barText->text());
                           });
        }
        QVERIFY(bar_->choose("FileSavealltoFile"));
        QCOMPARE(shown, (QStringList{"Saving Bank A ...", "Saving Bank B ...", "Saving Bank C ...",
                                     "Saving Bank D ...", "Saving Bank E ...", "Saving Filters ...",
                                     "Saving AGC ...", "Saving CW/RTTY ...", "Saving Registers ...",
                                     "Saving Audio ...", "Saving Setup ..."}));
        QCOMPARE(notes_->beeps(), 1);
        QVERIFY(barText->isHidden());
        QCOMPARE(window_->control<QComboBox>("PopBank")->currentIndex(), 0);
    }

    void readAllNeedsTheLink()
    {
        QStringList pressed;
        setTestHandler(window_->handlers(), "PushRead1_Action",
                       [&pressed](QObject *, int) { pressed << "PushRead1"; });
        QVERIFY(!window_->PortIsOpen());
        QVERIFY(bar_->choose("TRCVRReadallfromTRX"));
        QVERIFY(pressed.isEmpty());
        window_->setPortIsOpen(true);
        QVERIFY(bar_->choose("TRCVRReadallfromTRX"));
        QCOMPARE(pressed, QStringList{"PushRead1"});
        window_->setPortIsOpen(false);
    }

    void memoryMenuFollowsTheWindow()
    {
        auto *list = window_->control<ListBox>("ListMem");
        while (list->listCount() < 107)
            list->addRow(QString::number(list->listCount() + 1));
        const auto enabled = [this](const char *item) { return bar_->item(item)->isEnabled(); };

        list->setListIndex(-1);
        QVERIFY(!enabled("MemoryCopy"));
        QVERIFY(enabled("MemoryEraseallandwriteTRX"));
        list->setListIndex(0);
        QVERIFY(enabled("MemoryCopy"));
        QVERIFY(!enabled("MemoryPaste"));
        QCOMPARE(window_->control<QLineEdit>("EditChannel")->text(), QString("1"));
        QVERIFY(window_->control<QWidget>("PushUse1")->isEnabled());

        window_->state().memclip.append(QStringList{"copied row"});
        emit bar_->menu("MemoryMenu")->aboutToShow();
        QVERIFY(enabled("MemoryPaste"));

        window_->control<TabPanel>("TabMain")->setValue(tabOf(Page::CwRtty));
        QVERIFY(!enabled("MemoryCopy"));
        QVERIFY(!enabled("MemoryPaste"));
        QVERIFY(enabled("MemorycsvExport"));
    }

    void preferencesOpensThePortDialogModally()
    {
        QString seen;
        QTimer::singleShot(0, [&seen] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                seen = modal->objectName() + " " + modal->windowTitle();
                modal->close();
            }
        });
        QVERIFY(bar_->choose("ApplePreferences"));
        QCOMPARE(seen, QString("WinConfig Preferences"));
    }

    void aboutOpensTheAboutWindow()
    {
        QVERIFY(bar_->choose("AppleAbout"));
        QPointer<AboutWindow> about = AboutWindow::current();
        QVERIFY(about);
        QCOMPARE(about->parentWidget(), window_.get());
        QVERIFY(about->isVisible());
        about->close();
        QTRY_VERIFY(!about);
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
    ScriptedNotifier *notes_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    MenuBar1 *bar_ = nullptr;
    int quits_ = 0;
};

QB_TEST_MAIN(MainMenuTest)
#include "test_main_menu.moc"
