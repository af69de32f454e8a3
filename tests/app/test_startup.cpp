/*
 * Checks what a main window holds straight after construction, with no port open, and then how it
 * answers a height change, keys, the wheel and closing. Most tests build their own local
 * MainWindow and look inside it by control name, handler name or state field. One goes through
 * WinMain() instead, which also opens the window and leaves it to delete itself on close. A fresh
 * sandbox and scripted notifier surround each test.
 */
#include "app/MainWindow.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "pages/PageParts.h"
#include "support/HandlerTableTesting.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/ControlBuilder.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QWheelEvent>

using namespace qb;
using namespace qb::test;

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        sandbox_ = std::make_unique<TestSandbox>();
        notes_ = &ScriptedNotifier::install();
    }
    void cleanup()
    {
        // QtTest calls this after the test function has returned, failed or not, so a window local
        // to the test is already destroyed when the sandbox goes.
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void frameHasTitleSizeAndNoUserResize()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quillbarrow"));
        // Measured on the content area, since the window's own height also takes in the menu bar.
        QCOMPARE(window.content().size(), QSize(900, 480));
        QCOMPARE(window.minimumSize(), window.maximumSize()); // the user cannot resize it
        QVERIFY(window.menuBar());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    }

    void constructionEndsOnTheMemoriesPage()
    {
        MainWindow window;
        auto *tabs = window.control<TabPanel>("TabMain");
        QVERIFY(tabs);
        QCOMPARE(tabs->value(), 0);
        // A tab for each row of the page table, at the row's page, with the row's title.
        const QStringList shown = tabs->tabs();
        // The loop below only looks up the table's rows, so a surplus tab would show here alone.
        QCOMPARE(shown.size(), qsizetype(pages::pageParts().size()));
        for (const pages::PageParts &page : pages::pageParts())
            QCOMPARE(shown.value(tabOf(page.page)), QLatin1String(page.title));
        // QCOMPARE needs both sides of one type, hence the cast to QObject.
        QCOMPARE(window.controls().all().first(), static_cast<QObject *>(tabs));
        QCOMPARE(window.control<QLabel>("StaticStatus")->text(), QStringLiteral("COM Port closed"));
        // The window is never shown here, so isVisible() would be false for any child; isHidden()
        // is true only if the bar itself was hidden.
        QVERIFY(window.control<QProgressBar>("ProgressMem")->isHidden());
        QCOMPARE(window.control<Timer>("TimerListMem")->mode(), 0);
        QCOMPARE(window.control<Timer>("TimerPoll")->mode(), 2);
        QCOMPARE(window.control<Timer>("TimerReal")->mode(), 0);
        QCOMPARE(window.control<Timer>("TimerSMeter")->mode(), 0);
        QCOMPARE(window.contentHeight(), 480);
    }

    void linkControlsAreTheRealTransports()
    {
        MainWindow window;
        auto *tx = window.control<SerialLink>("TX");
        QVERIFY(tx);
        QCOMPARE(tx->Baud(), 10);
        QCOMPARE(tx->Bits(), 3);
        QCOMPARE(tx->Stop(), 0);
        QCOMPARE(tx->Parity(), 0);
        QVERIFY(!tx->XON());
        QVERIFY(tx->DTR());
        QVERIFY(tx->CTS());
        QCOMPARE(tx->Port(), -1);
        QVERIFY(!tx->IsOpen());
        QVERIFY(window.control<RouterSocket>("IPCRouter"));
        QVERIFY(&window.TX() == tx);
        // The link's handlers are in the table under the names the controls raise.
        for (const char *name : {"TimerPoll_Action", "TX_DataAvailable", "IPCRouter_Connected",
                                 "IPCRouter_Error", "IPCRouter_DataAvailable"})
            QVERIFY2(window.handlers().has(QLatin1String(name)), name);
        for (const char *name : {"Event_Open", "Event_Close", "TabMain_Change"})
            QVERIFY2(window.handlers().has(QLatin1String(name)), name);
    }

    void initialProperties()
    {
        MainWindow window;
        const WindowState &s = window.state();
        // These two start at 1 but CurrentBank at 0, so zeroing the whole state would not give the
        // right start.
        QCOMPARE(s.LastBank, 1);
        QCOMPARE(s.LastMem, 1);
        QCOMPARE(s.CurrentBank, 0);
        QVERIFY(s.memclip.isEmpty());
        QVERIFY(window.ToSend().isEmpty());
        QVERIFY(window.serin().isEmpty());
        QVERIFY(window.serin2().isEmpty());
        for (const int b : s.bandstack)
            QCOMPARE(b, 0);
        for (const int f : s.Filter)
            QCOMPARE(f, 0);
        QVERIFY(!s.PortIsOpen && !s.UseMKforTRX && !s.ShowErrors && !s.SliderInit);
        QVERIFY(!s.BevelBandPushed);
        // A frequency of 0 goes with "not known", as the next check confirms.
        QCOMPARE(s.frequ, 0);
        QVERIFY(!s.frequencyKnown());
        QVERIFY(!window.isOpened());
    }

    void accessorMakesOneOpenedWindow()
    {
        // Must come before WinMain(), which creates the window; existingWinMain() only looks.
        QVERIFY(!existingWinMain());
        MainWindow &first = WinMain();
        QVERIFY(first.isOpened());
        QCOMPARE(&WinMain(), &first);
        QCOMPARE(existingWinMain(), &first);
        // Replaced by an empty action so that closing the window does not run the real quit in the
        // middle of the test run.
        first.setQuitAction([] {});
        first.close(); // deletes itself
        // The deletion needs the event loop, which QTRY_VERIFY keeps running while it waits. The
        // reference "first" dangles from then on.
        QTRY_VERIFY(!existingWinMain());
    }

    void windowHeightFollowsTheProgram()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the window adds around its content, measured rather than assumed because it depends
        // on the platform's style.
        const int frame = window.height() - window.content().height();
        window.setContentHeight(580);
        QCOMPARE(window.contentHeight(), 580);
        QTRY_COMPARE(window.height(), 580 + frame);
        // windowRect() keeps the 480-high coordinates while the real geometry moves down with the
        // added height: 443 + (580 - 480) = 543.
        QCOMPARE(windowRect(window.control<QWidget>("StaticStatus")), QRect(38, 443, 295, 20));
        QCOMPARE(window.control<QWidget>("StaticStatus")->geometry().top(), 543);
        window.setContentHeight(480);
        QTRY_COMPARE(window.height(), 480 + frame);
        QCOMPARE(window.control<QWidget>("StaticStatus")->geometry().top(), 443);
    }

    void windowKeyAndWheelEventsReachTheirHandlers()
    {
        MainWindow window;
        QList<int> codes;
        setTestHandler(window.handlers(), "Event_KeyDown", [&](QObject *, int) {
            codes.append(eventArgs()->keyCode);
            // True for 28 alone, so the keys sent below cover both results.
            eventArgs()->result = eventArgs()->keyCode == 28;
        });
        QList<int> steps;
        setTestHandler(window.handlers(), "Event_MouseWheel",
                       [&](QObject *, int) { steps.append(eventArgs()->deltaY); });
        QTest::keyClick(&window, Qt::Key_Left);
        QTest::keyClick(&window, Qt::Key_Right, Qt::AltModifier);
        QTest::keyClick(&window, Qt::Key_A);
        QCOMPARE(codes, (QList<int>{28, 29, 'a'}));

        const auto turn = [&](int angle) {
            QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, angle),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent() delivers at once and takes no ownership, so the event may live on the
            // stack.
            QCoreApplication::sendEvent(&window, &wheel);
        };
        turn(120);
        turn(-240);
        turn(60); // half a notch: no step yet
        turn(60);
        // One notch is 120: 120 gives 1 and -240 gives -2. The first 60 still calls the handler,
        // with 0, and is carried over, so the second makes 120 and gives 1.
        QCOMPARE(steps, (QList<int>{1, -2, 0, 1}));
    }

private:
    // QtTest runs all the test functions on one object, so init() has to replace this for each of
    // them.
    std::unique_ptr<TestSandbox> sandbox_;
    ScriptedNotifier *notes_ = nullptr;
};

QB_TEST_MAIN(StartupTest)
#include "test_startup.moc"
