// "Stop" pressed with the real pointer half-way through "Read all from TRX" against a slow
// simulated radio, in both link modes: the main window on an X server of its own (Xvfb), the
// click made by xdotool as a hand makes it. The queue empties, nothing more of the command reaches
// the radio but the frame on the line, one box names what was left, and a later read works.
//
// The test starts its own X server on a free display; without Xvfb or xdotool it fails saying so.

#include "link/TransceiverLink.h"
#include "support/ProgressRuns.h"
#include "support/WindowFixture.h"
#include "support/XSession.h"

#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace progress = qb::test::progress;

Q_DECLARE_METATYPE(qb::test::LinkMode)

class ProgressStopX11Test : public QObject
{
    Q_OBJECT

private slots:
    void stopClickedHalfWayEndsTheCommand_data() { qb::test::addLinkModeRows(); }
    void stopClickedHalfWayEndsTheCommand()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QVERIFY(progress::chooseReadAll(f));
        auto *stop = f.control<QPushButton>("PushStop");
        QTRY_VERIFY_WITH_TIMEOUT(progress::sentOf(f) >= 100 && !stop->isHidden(), 60000);
        QString error;
        QVERIFY2(qb::test::xdotool(qb::test::clickOn(*stop), &error), qPrintable(error));
        QTRY_VERIFY2_WITH_TIMEOUT(f.window().link().commandProgress().stopped ||
                                      f.window().link().commandProgress().total == 0,
                                  "the click did not reach Stop", 30000);
        progress::verifyStopped(f);
    }
};

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv, "This test clicks the status strip's Stop", [&] {
        ProgressStopX11Test test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_progress_stop_x11.moc"
