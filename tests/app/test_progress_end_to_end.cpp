// Long work in the status strip, the real window against a slow simulated radio in both link
// modes: "Read all from TRX" says what it does and how far ("Read all from TRX: 120 of 321" and
// the bar), the time left once the radio's pace is known, and nothing once it has ended, the
// link's status whole again. "Stop" half-way drops what waits of it: nothing more of it reaches
// the radio but the frame on the line, one box says it was stopped and names what was left, and a
// later read works. Escape in a window of its own ("Preferences") is that window's, and the
// command goes on. "Stop" in the middle of a memory write leaves every channel not written marked
// "Write". A control port client's request waiting behind the command is not the command's: it
// goes after the stop.

#include "app/MenuBar1.h"
#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/ProgressRuns.h"
#include "support/RigctlClient.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace progress = qb::test::progress;

class ProgressEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void readAllShowsHowFarAndClears_data() { qb::test::addLinkModeRows(); }
    void readAllShowsHowFarAndClears()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
        auto *text = f.control<QLabel>("StaticBarText");
        auto *bar = f.control<QProgressBar>("ProgressMem");
        auto *stop = f.control<QPushButton>("PushStop");
        auto *status = f.control<QLabel>("StaticStatus");
        const QRect places[] = {text->geometry(), stop->geometry(), status->geometry()};
        QVERIFY(progress::chooseReadAll(f));
        // Shown as the frames go, counting up, the bar with it; the time left once the pace is
        // known.
        QTRY_VERIFY_WITH_TIMEOUT(progress::sentOf(f) >= 40, 60000);
        QVERIFY(!text->isHidden());
        QVERIFY(!bar->isHidden());
        QVERIFY(!stop->isHidden());
        // The link's status gives way to "Stop" while it shows.
        QVERIFY(status->geometry().right() < stop->geometry().left());
        QTRY_VERIFY_WITH_TIMEOUT(bar->format().startsWith("about "), 60000);
        QVERIFY2(bar->format().endsWith(" s left"), qPrintable(bar->format()));
        // Every page's frames known so far, the bank on show's 107 among them (the step pages'
        // join as the radio's mode comes).
        const QRegularExpression words(QStringLiteral("^Read all from TRX: (\\d+) of (\\d+)$"));
        const QRegularExpressionMatch shown = words.match(text->text());
        QVERIFY2(shown.hasMatch(), qPrintable(text->text()));
        QVERIFY2(shown.captured(2).toInt() >= 250, qPrintable(text->text()));
        QCOMPARE(bar->value(), shown.captured(1).toInt());
        QCOMPARE(bar->maximum(), shown.captured(2).toInt());
        QVERIFY(progress::drainAll(f));
        QVERIFY(text->isHidden());
        QVERIFY(bar->isHidden());
        QVERIFY(stop->isHidden());
        // Each has its own place again: the status its whole width.
        QCOMPARE(text->geometry(), places[0]);
        QCOMPARE(stop->geometry(), places[1]);
        QCOMPARE(status->geometry(), places[2]);
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
    }

    void stopHalfWayEndsTheCommand_data() { qb::test::addLinkModeRows(); }
    void stopHalfWayEndsTheCommand()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
        QVERIFY(progress::chooseReadAll(f));
        QTRY_VERIFY_WITH_TIMEOUT(progress::sentOf(f) >= 100, 60000);
        f.control<QPushButton>("PushStop")->click();
        progress::verifyStopped(f);
    }

    // Escape stops the command from anywhere in the main window, never from a window of its own:
    // "Preferences", opened from the menu half-way, is cancelled by it and the read goes on.
    void escapeInAnotherWindowIsThatWindows()
    {
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
        f.window().show();
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QVERIFY(progress::chooseReadAll(f));
        QTRY_VERIFY_WITH_TIMEOUT(progress::sentOf(f) >= 10, 60000);
        bool focusInside = false;
        bool closedByEscape = false;
        QTimer::singleShot(0, [&] {
            QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->activateWindow();
            if (QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; })) {
                const QWidget *focus = QApplication::focusWidget();
                focusInside = focus && focus->window() == dialog;
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
                closedByEscape = QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); });
            }
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
        QVERIFY(menu && menu->choose(QStringLiteral("ApplePreferences")));
        QVERIFY(focusInside);
        QVERIFY(closedByEscape);
        const qb::CommandProgress running = f.window().link().commandProgress();
        QCOMPARE(running.name, QStringLiteral("Read all from TRX"));
        QVERIFY(!running.stopped);
        QVERIFY(!f.window().ToSend().isEmpty());
        // Stopped from the strip, so as not to wait for the whole read.
        f.control<QPushButton>("PushStop")->click();
        progress::verifyStopped(f);
    }

    void stopLeavesTheControlPortsClientAlone_data() { qb::test::addLinkModeRows(); }
    void stopLeavesTheControlPortsClientAlone()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        const quint16 port = qb::test::freeTcpPort();
        QVERIFY2(progress::startSlow(f, qb::test::controlPortOn(port)),
                 qPrintable(f.errorString()));
        QTRY_VERIFY(f.window().controlPort().listening());
        // Each frame of the window on the line long enough for the client's to be seen waiting
        // behind it; the pace learned by the twentieth.
        f.radio().faults()->answerDelayMs = 300;
        QVERIFY(progress::chooseReadAll(f));
        QTRY_VERIFY_WITH_TIMEOUT(progress::sentOf(f) >= 20, 60000);
        qb::test::RigctlClient client(port);
        client.send("F 14100000\n");
        const auto clientWaits = [&f] {
            const auto &waiting = f.window().ToSend().turnsWaiting();
            return std::any_of(waiting.cbegin(), waiting.cend(), [](const auto &queued) {
                return queued.request.purpose.page == QStringLiteral("Control port");
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(clientWaits(), 30000);
        f.control<QPushButton>("PushStop")->click();
        QVERIFY(clientWaits());
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QCOMPARE(f.radio().state()->vfo[0].frequency, 14100000);
        QVERIFY(progress::drainAll(f));
        QCOMPARE(f.notifier().messages().size(), 1);
    }

    // The 99 regular channels of bank A marked "Write" and written; "Stop" after some of them.
    void stopInAMemoryWriteKeepsUnwrittenChannelsMarked_data() { qb::test::addLinkModeRows(); }
    void stopInAMemoryWriteKeepsUnwrittenChannelsMarked()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::Memories));
        auto *list = f.control<qb::ListBox>("ListMem");
        constexpr int kChannels = 99;
        for (int row = 0; row < kChannels; ++row)
            list->setCellCheck(row, qb::ColWrite, true);
        f.radio().clearReceived();
        f.control<QPushButton>("PushWrite1")->click();
        QTRY_VERIFY_WITH_TIMEOUT(progress::sentOf(f) >= 20, 60000);
        f.control<QPushButton>("PushStop")->click();
        QVERIFY(progress::drainAll(f));
        const int written = int(f.radio().receivedHex("1A 00").size());
        QVERIFY2(written >= 20 && written < kChannels - 20, qPrintable(QString::number(written)));
        // The radio took each row written, in row order: their marks went, every other stays.
        for (int row = 0; row < kChannels; ++row)
            QVERIFY2(list->cellCheck(row, qb::ColWrite) == (row >= written),
                     qPrintable(QStringLiteral("row %1 of %2 written").arg(row).arg(written)));
        QCOMPARE(f.notifier().messages().size(), 1);
        const QString box = f.notifier().messages().first();
        QVERIFY2(
            box.startsWith(QStringLiteral("\"Memories: Write to TRX\" was stopped: what it had "
                                          "not sent yet was not sent.")),
            qPrintable(box));
        QVERIFY2(box.contains(": not sent, stopped"), qPrintable(box));
    }
};

QB_TEST_MAIN(ProgressEndToEndTest)
#include "test_progress_end_to_end.moc"
