// The live state on the main window itself: its decoders answer the window's reply dispatch,
// choosing "Real Time" queues the state read, and the periodic reads wait for the link.

#include "app/MainWindow.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QLabel>
#include <QtTest>

#include <memory>

using namespace qb;
using namespace qb::test;

class LiveWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        sandbox_ = std::make_unique<TestSandbox>();
        ScriptedNotifier::install();
        window_ = std::make_unique<MainWindow>();
        window_->setQuitAction([] {});
    }
    void cleanup()
    {
        window_.reset();
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void installedOnTheWindow()
    {
        QVERIFY(window_->subsystem<RealTimeDecodersAndRefresh>());
        for (const char *name : {"PushReload_Action", "TimerReal_Action", "TimerSMeter_Action"})
            QVERIFY2(window_->handlers().has(QString::fromLatin1(name)), name);
        for (const char *name : {"GetQRG", "GetMode", "GetReal", "GetAGCx", "GetFilterWidth",
                                 "GetAGCTime", "GetFilterShape"})
            QVERIFY2(window_->link().replyDispatch().hasDecoder(QString::fromLatin1(name)), name);
        window_->link().replyDispatch().dispatch(qb::hexBytes(u"00 00 40 07 07 00"));
        QCOMPARE(window_->state().frequ, 7074000);
        QCOMPARE(window_->control<QLabel>("StaticQRG")->text(), QStringLiteral("7.074.000"));
    }

    // Router mode without a router: the state read waits in the queue for the link, the
    // periodic reads are not piled up behind it.
    void choosingRealTimeQueuesTheStateRead()
    {
        window_->state().UseMKforTRX = true;
        window_->control<TabPanel>("TabMain")->setValue(tabOf(Page::RealTime));
        QCOMPARE(window_->ToSend().size(), 26);
        QVERIFY(window_->state().SliderInit);
        QCOMPARE(window_->state().VFO, QStringLiteral("A"));

        window_->handlers().invoke("TimerReal_Action", nullptr, kNoIndex);
        window_->handlers().invoke("TimerSMeter_Action", nullptr, kNoIndex);
        QCOMPARE(window_->ToSend().size(), 26);
        QVERIFY(window_->control<Timer>("TimerReal")->isRunning());
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
    std::unique_ptr<MainWindow> window_;
};

QB_TEST_MAIN(LiveWindowTest)
#include "test_live_window.moc"
