/*
 * Drives a real main window from tab to tab and checks what each change does to the two timers,
 * the content height and the extra row of controls. Each test starts from a window freshly opened
 * in init(), where the reload handler is replaced by one that counts presses and can un-tick
 * CheckSlider. The tests then set the value of TabMain, which sets off the switching, and read the
 * results back from controls looked up by name. cleanup() destroys the window before the sandbox
 * it ran in.
 */
#include "app/MainWindow.h"
#include "app/PageSwitching.h"
#include "pages/PageParts.h"
#include "pages/realtime/ExtendedControls.h"
#include "support/HandlerTableTesting.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/ControlBuilder.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace qb;
using namespace qb::test;

class PageSwitchingTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The sandbox and the notifier come first, so that building and opening the window already
        // runs under them.
        sandbox_ = std::make_unique<TestSandbox>();
        ScriptedNotifier::install();
        window_ = std::make_unique<MainWindow>();
        window_->setQuitAction([] {});
        window_->Event_Open();
        // Stand-in for the Real Time page's reload: counts presses and, as the real one does,
        // un-ticks "Show more Controls" unless told not to.
        setTestHandler(window_->handlers(), "PushReload_Action", [this](QObject *, int) {
            ++reloads_;
            // The flag is read at each press, not when the handler is installed, so a test can
            // change it halfway through.
            if (auto *more = window_->control<QCheckBox>("CheckSlider"); more && untickOnReload_)
                more->setChecked(false);
        });
        // Qt Test runs all the slots on one object, so both fields would otherwise carry over from
        // the test before.
        reloads_ = 0;
        untickOnReload_ = true;
    }
    void cleanup()
    {
        window_.reset();
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void realTimeStartsBothTimersAndOtherPagesStopThem()
    {
        auto *tabs = window_->control<TabPanel>("TabMain");
        auto *refresh = window_->control<Timer>("TimerReal");
        auto *sMeter = window_->control<Timer>("TimerSMeter");
        QCOMPARE(refresh->mode(), 0);
        QCOMPARE(sMeter->mode(), 0);

        tabs->setValue(tabOf(Page::RealTime));
        QCOMPARE(refresh->mode(), 2);
        QCOMPARE(sMeter->mode(), 2);
        QCOMPARE(refresh->period(), 1500);
        QCOMPARE(sMeter->period(), 500);
        QVERIFY2(window_->control<QWidget>("PushReload"), "no PushReload");
        // Entering the page presses Reload exactly once; a second press would make this 2.
        QCOMPARE(reloads_, 1);
        QCOMPARE(window_->contentHeight(), 480);

        tabs->setValue(tabOf(Page::AgcTime));
        QCOMPARE(refresh->mode(), 0);
        QCOMPARE(sMeter->mode(), 0);
        QVERIFY(!window_->control<QWidget>("StaticCount")->isHidden());
        QCOMPARE(window_->contentHeight(), 480);
    }

    // Entry sets the mode outright: a refresh timer that was Timer::Single when the page was left
    // comes back repeating, not single.
    void enteringAgainMakesASingleShotRefreshRepeat()
    {
        auto *tabs = window_->control<TabPanel>("TabMain");
        auto *refresh = window_->control<Timer>("TimerReal");
        tabs->setValue(tabOf(Page::RealTime));
        refresh->setMode(Timer::Single); // as the tuning wheel leaves it
        tabs->setValue(tabOf(Page::Memories));
        tabs->setValue(tabOf(Page::RealTime));
        QCOMPARE(refresh->mode(), 2);
    }

    void timersFireOnlyOnTheRealTimePage()
    {
        int refreshes = 0;
        int meters = 0;
        setTestHandler(window_->handlers(), "TimerReal_Action",
                       [&](QObject *, int) { ++refreshes; });
        setTestHandler(window_->handlers(), "TimerSMeter_Action",
                       [&](QObject *, int) { ++meters; });
        auto *tabs = window_->control<TabPanel>("TabMain");
        window_->control<Timer>("TimerSMeter")->setPeriod(5);
        window_->control<Timer>("TimerReal")->setPeriod(5);
        // With periods of 5, a timer already running would have fired several times within this
        // wait.
        QTest::qWait(30);
        QCOMPARE(refreshes + meters, 0);
        tabs->setValue(tabOf(Page::RealTime));
        QTRY_VERIFY(refreshes > 0 && meters > 0);
        tabs->setValue(tabOf(Page::FilterWidth));
        // Taken after the page is left, so any later tick would make the two totals differ.
        const int seen = refreshes + meters;
        QTest::qWait(30);
        QCOMPARE(refreshes + meters, seen);
    }

    void moreControlsMakeTheWindowTall()
    {
        auto *more = window_->control<QCheckBox>("CheckSlider");
        QVERIFY2(more, "no CheckSlider");
        auto *tabs = window_->control<TabPanel>("TabMain");
        more->setChecked(true);
        // Entering the page presses Reload, which un-ticks the box: the page opens 480 high.
        tabs->setValue(tabOf(Page::RealTime));
        QCOMPARE(window_->contentHeight(), 480);
        QVERIFY(!more->isChecked());

        // A reload that leaves the box ticked shows the extra row and moves the strip down.
        untickOnReload_ = false;
        // Real Time is already the current tab, so the test has to leave it for the next setValue
        // to count as entering.
        tabs->setValue(tabOf(Page::Memories));
        more->setChecked(true);
        tabs->setValue(tabOf(Page::RealTime));
        QCOMPARE(window_->contentHeight(), 580);
        // The window grows by 100, from 480 to 580, and the strip moves down by the same amount:
        // 443 becomes 543, and 446 becomes 546 for ProgressMem.
        for (const char *name : {"StaticCount", "StaticStatus", "StaticBarText"})
            QCOMPARE(window_->control<QWidget>(name)->geometry().top(), 543);
        QCOMPARE(window_->control<QWidget>("ProgressMem")->geometry().top(), 546);
        // windowRect() still gives the top as 443 while geometry() says 543, so it leaves the
        // shift out.
        QCOMPARE(windowRect(window_->control<QWidget>("StaticStatus")), QRect(38, 443, 295, 20));
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!realtime::upperRowCaptions().isEmpty());
        for (const int i : realtime::upperRowCaptions()) {
            auto *caption = window_->control<QWidget>("StaticRT", i);
            QVERIFY2(caption, qPrintable(QStringLiteral("no StaticRT(%1)").arg(i)));
            // isHidden() tells whether the widget itself was hidden, whether or not its window is
            // on screen.
            QVERIFY(!caption->isHidden());
        }
        for (const QString &name : realtime::upperRowControls()) {
            auto *widget = window_->control<QWidget>(name);
            QVERIFY2(widget, qPrintable("no " + name));
            QVERIFY(!widget->isHidden());
        }
        QCOMPARE(window_->control<QWidget>("TabMain")->geometry(), QRect(15, 5, 870, 430));

        // Any other page: back to 480 with the row hidden.
        tabs->setValue(tabOf(Page::Audio));
        QCOMPARE(window_->contentHeight(), 480);
        QCOMPARE(window_->control<QWidget>("StaticStatus")->geometry().top(), 443);
        QCOMPARE(window_->control<QWidget>("ProgressMem")->geometry().top(), 446);
        for (const QString &name : realtime::upperRowControls()) {
            auto *widget = window_->control<QWidget>(name);
            QVERIFY2(widget, qPrintable("no " + name));
            QVERIFY(widget->isHidden());
        }
    }

    void otherPagesNeverShowTheExtraRow()
    {
        auto *tabs = window_->control<TabPanel>("TabMain");
        auto *more = window_->control<QCheckBox>("CheckSlider");
        QVERIFY2(more, "no CheckSlider");
        more->setChecked(true);
        // Every other page in turn, the one shown last: each is a change of page.
        std::vector<Page> others;
        for (const pages::PageParts &page : pages::pageParts()) {
            if (!page.live)
                others.push_back(page.page);
        }
        // Setting the tab already shown would be no change, so that page has to come last. With
        // pages in tab order 1 to 5 and 3 shown, the first value above 3 moves to the front: 4, 5,
        // 1, 2, 3. If no value is higher, find_if gives end() and the order stays, with the shown
        // page already last.
        std::rotate(others.begin(),
                    std::find_if(others.begin(), others.end(),
                                 [tabs](Page page) { return tabOf(page) > tabs->value(); }),
                    others.end());
        for (const Page page : others) {
            tabs->setValue(tabOf(page));
            QCOMPARE(window_->contentHeight(), 480);
            for (const int i : realtime::upperRowCaptions()) {
                auto *caption = window_->control<QWidget>("StaticRT", i);
                QVERIFY2(caption, qPrintable(QStringLiteral("no StaticRT(%1)").arg(i)));
                QVERIFY(caption->isHidden());
            }
        }
    }

private:
    // Declared before window_, so that even without cleanup() the window would be destroyed first.
    std::unique_ptr<TestSandbox> sandbox_;
    std::unique_ptr<MainWindow> window_;
    int reloads_ = 0;
    bool untickOnReload_ = true;
};

QB_TEST_MAIN(PageSwitchingTest)
#include "test_page_switching.moc"
