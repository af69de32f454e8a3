// The link lost and back, with the real window against the simulated IC-7000: a router that
// restarts is set up again and the Real Time page reads the radio behind it afresh; the queue
// counter shows what waits while the link is down; a serial port that went away is opened
// again, or said to be lost, by the commands that act on all pages.

#include "app/MenuBar1.h"
#include "link/PortSettingsFile.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "support/RadioSetUps.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

QString text(WindowFixture &f, const char *name)
{
    return f.control<QLabel>(QString::fromLatin1(name))->text();
}

bool choose(WindowFixture &f, const char *item)
{
    auto *bar = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    return bar && bar->choose(QString::fromLatin1(item));
}

// The router goes away and comes back at the same path: the window listens there after the
// loss, and the restarted router finds it.
bool restartRouter(WindowFixture &f)
{
    const QString path = f.radio().portPath();
    f.radio().closeLine();
    if (!QTest::qWaitFor([&f] { return text(f, "StaticStatus") == "Bramblink disconnected"; },
                         5000))
        return false;
    if (!QTest::qWaitFor([&f] { return f.window().IPCRouter().IsListening(); }, 5000))
        return false;
    f.radio().startAsRouter(path, qb::sim::RouterPeer::Role::Auto);
    return QTest::qWaitFor([&f] { return f.window().IPCRouter().IsConnected(); }, 5000) &&
           QTest::qWaitFor([&f] { return text(f, "StaticStatus") == "Bramblink connected"; }, 5000);
}

} // namespace

class LinkReturnTest : public QObject
{
    Q_OBJECT

private slots:
    // Every new router connection learns the port settings, not only the first one.
    void aRestartedRouterIsSetUpAgain()
    {
        WindowFixture f(LinkMode::Router);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QTRY_COMPARE(f.radio().routerMessages(), QList<QByteArray>{"InitTRXPort,10,3,0,0"});
        QVERIFY(restartRouter(f));
        // The restarted router's own record: set up once, before any frame.
        QTRY_COMPARE(f.radio().routerMessages(), QList<QByteArray>{"InitTRXPort,10,3,0,0"});
        QCOMPARE(f.radio().allRouterMessages().count("InitTRXPort,10,3,0,0"), 2);
        QTest::qWait(100);
        QCOMPARE(f.radio().routerMessages().size(), 1);
    }

    // The Real Time page shows the radio behind the restarted router, not the one before.
    void theRealTimePageReadsTheRadioAgain_data()
    {
        QTest::addColumn<bool>("moreControls");
        QTest::newRow("page alone") << false;
        QTest::newRow("with more controls") << true;
    }
    void theRealTimePageReadsTheRadioAgain()
    {
        QFETCH(bool, moreControls);
        WindowFixture f(LinkMode::Router);
        auto radio = f.radio().state();
        qb::test::tuneVfoA(*radio);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        QVERIFY(f.drain());
        QTRY_COMPARE(text(f, "StaticQRG"), QStringLiteral("14.074.000"));
        QCOMPARE(text(f, "StaticModeReal"), QStringLiteral("USB"));
        if (moreControls) {
            f.control<QCheckBox>("CheckSlider")->setChecked(true);
            QVERIFY(f.drain());
        }

        // Another radio behind the router when it comes back (the state changed meanwhile).
        f.radio().closeLine();
        radio->vfo[0].frequency = 7050000;
        radio->vfo[0].mode = qb::sim::LSB;
        radio->levels[0x0A] = 51; // power 20 %
        QVERIFY(restartRouter(f));
        f.radio().clearReceived();
        QTRY_COMPARE(text(f, "StaticQRG"), QStringLiteral("7.050.000"));
        QTRY_COMPARE(text(f, "StaticModeReal"), QStringLiteral("LSB"));
        QVERIFY(f.drain());
        QVERIFY(f.radio().receivedHex().contains("FE FE 70 00 03 FD"));
        QVERIFY(f.radio().receivedHex().contains("FE FE 70 00 04 FD"));
        // The extra rows stay open and are read again too.
        QCOMPARE(f.control<QCheckBox>("CheckSlider")->isChecked(), moreControls);
        QCOMPARE(f.radio().receivedHex().contains("FE FE 70 00 14 0A FD"), moreControls);
    }

    // A router started again makes its own socket in place of the one the window listens at;
    // while the Real Time page waits for the line it is called there each time, also when the
    // poll's own pace would not call it yet (the link's clock held: only what waits calls).
    void aRouterInPlaceOfTheSocketIsCalledWhileThePageWaits()
    {
        WindowFixture f(LinkMode::Router);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        QVERIFY(f.drain());
        f.window().link().setClock([] { return qint64(0); });
        const QString path = f.radio().portPath();
        for (int round = 0; round < 2; ++round) {
            f.radio().closeLine();
            // The window listens at the path again, at a socket of its own.
            QTRY_VERIFY_WITH_TIMEOUT(!f.window().IPCRouter().IsConnected() &&
                                         f.window().IPCRouter().IsListening() &&
                                         !f.window().IPCRouter().listeningSocketReplaced(),
                                     10000);
            // The router's socket takes the place of the window's in one step, as a socket
            // made beside it and renamed over it.
            const QString beside = path + QStringLiteral(".new%1").arg(round);
            QVERIFY(f.radio().startAsRouter(beside, qb::sim::RouterPeer::Role::Listen));
            // The radio's thread has let the peer before go (its close takes its own path).
            f.radio().isConnected();
            f.radio().isConnected();
            QCOMPARE(::rename(QFile::encodeName(beside).constData(),
                              QFile::encodeName(path).constData()),
                     0);
            QTRY_VERIFY2_WITH_TIMEOUT(f.window().IPCRouter().IsConnected(),
                                      qPrintable(QStringLiteral("round %1").arg(round)), 10000);
            QTRY_COMPARE(text(f, "StaticStatus"), QStringLiteral("Bramblink connected"));
        }
    }

    // Another page shown: nothing is read when the router comes back (the Real Time page reads
    // when it is chosen).
    void otherPagesReadNothingWhenTheRouterReturns()
    {
        WindowFixture f(LinkMode::Router);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.drain());
        QVERIFY(restartRouter(f));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().receivedHex(), QStringList());
    }

    // Frames queued while the router is away are not kept for later: each ends at once, the
    // counter goes back to empty, and one box says the line is not there.
    void framesQueuedWithoutTheRouterEndAtOnce()
    {
        WindowFixture f(LinkMode::Router);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::FilterWidth));
        f.control<QPushButton>("PushRead2")->click();
        QVERIFY(f.drain());
        QCOMPARE(text(f, "StaticCount"), QString()); // the batch ended with a beep

        f.radio().closeLine();
        QTRY_VERIFY(!f.window().linkCanCarryFrames());
        // The socket says it is closed before the window hears of it: the press comes after the
        // window has taken the loss in, or it would find its frames waiting when the loss came.
        QTRY_COMPARE(text(f, "StaticStatus"), QString("Bramblink disconnected"));
        f.notifier().clear();
        f.control<QPushButton>("PushRead2")->click();
        QTRY_VERIFY(f.window().ToSend().isEmpty());
        QCOMPARE(text(f, "StaticCount"), QString());
        QTRY_VERIFY(!f.notifier().messages().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(f.notifier().messages().size(), 1);
        QVERIFY2(f.notifier().messages().first().startsWith(
                     "The line to the TRX is not there (Bramblink disconnected): nothing was "
                     "sent.\n\n"),
                 qPrintable(f.notifier().messages().first()));
    }

    // The line goes for good in the middle of "Read all from TRX", in both modes: every request
    // waiting or on the line ends at once as not answered, the counter goes back to empty, the
    // channels not read are left unread, and one box says the line is gone and what was not
    // done, every line of it within reach (the box's details). The line back, a page reads again
    // and nothing queued before goes out late.
    // With "Real Time" shown, whose own batches end unsaid, the box is the same, the requests
    // no page names among it.
    void theLineGoingEndsEveryRequest_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("realTime");
        QTest::newRow("serial") << LinkMode::Serial
                                << "The line to the TRX went away (COM Port closed): nothing "
                                   "still waiting was sent."
                                << false;
        QTest::newRow("router") << LinkMode::Router
                                << "The line to the TRX went away (Bramblink disconnected): "
                                   "nothing still waiting was sent."
                                << false;
        QTest::newRow("serial, Real Time shown")
            << LinkMode::Serial
            << "The line to the TRX went away (COM Port closed): nothing still waiting was sent."
            << true;
    }
    void theLineGoingEndsEveryRequest()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QString, heading);
        QFETCH(bool, realTime);
        const QString state =
            mode == LinkMode::Router ? "Bramblink disconnected" : "COM Port closed";
        WindowFixture f(mode);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        if (realTime) {
            f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
            QVERIFY(f.drain());
        }
        // A channel the read never reaches: its row must not keep what it showed as read.
        f.radio().state()->memory(1, 99) = qb::sim::simplexChannel(145600000, qb::sim::FM);
        f.radio().faults()->closeAfterFrames = 40;
        f.notifier().clear();
        QVERIFY(choose(f, "TRCVRReadallfromTRX"));
        if (realTime) {
            // A read of no page's behind the batch, as the page's own S-meter reads go: still
            // waiting when the line goes, it is named by the link, not by a page.
            f.window().ToSend().append(qb::makeTrxFrame(qb::hexBytes(u"15 02")));
            QVERIFY(f.window().ToSend().size() > 40);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f.window().linkCanCarryFrames(), 20000);
        QTRY_VERIFY(f.window().ToSend().isEmpty());
        QTRY_COMPARE(f.window().link().pacing().awaiting(), 0);
        QTRY_COMPARE(text(f, "StaticCount"), QString());
        QTRY_VERIFY(!f.notifier().messages().isEmpty());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(f.notifier().messages().size() == 1,
                 qPrintable(f.notifier().messages().join("\n=====\n")));
        const QString box = f.notifier().messages().first();
        // Gone under the batch, or found gone by the tick that was to send: either way the box
        // says the line and the link's state first.
        QVERIFY2(box.startsWith(heading + "\n\n") ||
                     box.startsWith("The line to the TRX is not there (" + state +
                                    "): nothing "
                                    "was sent.\n\n"),
                 qPrintable(box));
        QVERIFY2(box.contains("\nMemories"), qPrintable(box));
        // The box shows each page's first lines; the details hold every one.
        const QString details = f.notifier().details().first();
        // The channels never sent are named so, in a run up to the last.
        QVERIFY2(details.contains(QRegularExpression(
                     "\nBank A, channels \\d+-99, 1A-3B, C1, C2: not sent(\n|$)")),
                 qPrintable(details.left(2500)));
        QVERIFY2(details.contains("\nSetup"), qPrintable(details));
        if (realTime)
            QVERIFY2(details.contains("\nOther requests:\n") && details.contains("\nread S-meter"),
                     qPrintable(details));
        auto *list = f.control<qb::ListBox>("ListMem");
        QVERIFY(list);
        QCOMPARE(list->cell(98, 1), QString()); // channel 99's name: not read, not shown

        // The line back: a page reads, and nothing of the batch before goes out late.
        if (mode == LinkMode::Router) {
            f.radio().startAsRouter(f.radio().portPath(), qb::sim::RouterPeer::Role::Auto);
            QTRY_VERIFY_WITH_TIMEOUT(f.window().IPCRouter().IsConnected(), 10000);
        } else {
            // The device comes back on a new pseudo-terminal; which number it gets depends on
            // what else runs on the machine, so it is offered under its own name.
            QVERIFY(f.radio().startOnPty());
            f.sandbox().addExtraPort(f.radio().portPath());
            const int port = qb::SerialLink::findPort(f.radio().portPath());
            QVERIFY2(port >= 0, qPrintable(f.radio().portPath()));
            f.window().TX().setPort(port);
        }
        QVERIFY(f.drain());
        f.radio().clearReceived();
        f.notifier().clear();
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::CwRtty));
        f.control<QPushButton>("PushRead4")->click();
        QVERIFY(f.drain());
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
        QVERIFY(!f.radio().receivedHex("1A 02").isEmpty());
        QVERIFY(f.radio().receivedHex("1A 00").isEmpty()); // no memory read of the batch before
    }

    // The line the request went out on is not there any more, and nothing said it went: the
    // port chosen in Preferences cannot be opened. The request still on the line, with none
    // queued behind it, ends at once as not answered, and one box says so after the port's own.
    void aRequestOnTheLineEndsWhenItsLineIsNotThere_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::newRow("serial port to a missing port") << LinkMode::Serial;
        QTest::newRow("router to a missing port") << LinkMode::Router;
    }
    void aRequestOnTheLineEndsWhenItsLineIsNotThere()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        QCOMPARE(f.window().link().pacing().awaiting(), 0);
        // A silent radio, and the line's clock held: the request's bound never passes, so it is
        // still on the line when the line goes.
        f.radio().faults()->dropAnswers = true;
        f.window().link().setClock([] { return qint64(0); });
        f.notifier().clear();
        f.window().ToSend().append(qb::makeTrxFrame(qb::hexBytes(u"03")));
        QTRY_VERIFY(f.window().ToSend().isEmpty());
        QCOMPARE(f.window().link().pacing().awaiting(), 1);

        // What "Okay" in Preferences does with the chosen port missing: the link has no port.
        qb::PortSettings settings = qb::loadPortSettings(qb::preferencesFilePath());
        settings.useMK = false;
        f.window().link().applyPortSettings(settings, -1);
        QTRY_COMPARE(f.window().link().pacing().awaiting(), 0);
        QTRY_COMPARE(f.notifier().messages().size(), 2);
        QVERIFY2(f.notifier().messages().first().startsWith("Can't open COM Port\n\n"),
                 qPrintable(f.notifier().messages().first()));
        // The read had gone out: the line went away under it.
        QCOMPARE(f.notifier().messages().last(),
                 QString("The line to the TRX went away (COM Port closed): nothing still "
                         "waiting was sent.\n\n1 request was not "
                         "answered:\nread operating frequency"));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(f.notifier().messages().size(), 2);
    }

    // Serial mode: the port's device went away and "Real Time" is chosen meanwhile. The page
    // waits for the line, so the program opens the port again by itself once the device is back:
    // no box says it cannot (it would stand there, untrue, after the port came back), the strip
    // says the port is closed, and the page reads the radio once the port is open.
    void theRealTimePageChosenWhileThePortIsGoneRaisesNoBox()
    {
        WindowFixture f(LinkMode::Serial);
        // The adapter's device keeps its name when it comes back, as a udev name does.
        f.radio().setPtyLink(f.sandbox().filePath(QStringLiteral("ic7000")));
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());

        f.radio().vanish(2000);
        QTRY_COMPARE(text(f, "StaticStatus"), QStringLiteral("COM Port closed"));
        f.notifier().clear();
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        QCOMPARE(text(f, "StaticStatus"), QStringLiteral("COM Port closed"));
        QTRY_VERIFY_WITH_TIMEOUT(f.radio().isConnected(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(text(f, "StaticStatus"), QStringLiteral("COM Port open"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!f.radio().receivedSinceLineBack().isEmpty(), 10000);
        QVERIFY2(f.notifier().messages().isEmpty(),
                 qPrintable(f.notifier().messages().join("\n=====\n")));
    }

    // Serial mode: the port chosen does not open, and was never lost (no port chosen, or a device
    // that is not there). Nothing opens it again by itself, so "Real Time" chosen then says so in
    // a box, as the commands that open the port do, and the strip says it too.
    void theRealTimePageChosenWithAPortThatDoesNotOpenSaysSo_data()
    {
        QTest::addColumn<bool>("portChosen");
        QTest::newRow("no port chosen") << false;
        QTest::newRow("a port whose device is not there") << true;
    }
    void theRealTimePageChosenWithAPortThatDoesNotOpenSaysSo()
    {
        QFETCH(bool, portChosen);
        WindowFixture f(LinkMode::Serial);
        const QString missing = f.sandbox().filePath(QStringLiteral("no-such-radio"));
        if (portChosen)
            f.sandbox().addExtraPort(missing);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(!f.window().PortIsOpen());
        f.window().TX().setPort(portChosen ? qb::SerialLink::findPort(missing) : -1);
        QCOMPARE(f.window().TX().Port() >= 0, portChosen);
        f.notifier().clear();
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        QTRY_COMPARE(f.notifier().messages().size(), 1);
        QVERIFY2(f.notifier().messages().first().startsWith("Can't open COM Port\n\n"),
                 qPrintable(f.notifier().messages().first()));
        QCOMPARE(text(f, "StaticStatus"), QStringLiteral("Can't open COM Port"));
    }

    // Serial mode: the port's device went away. "Read all from TRX" and "Write all to TRX" try
    // to open it and say once that they cannot; with the radio back they work again.
    void allPagesCommandsSayTheLostPort()
    {
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        // The port under a name of the test's own, which can be taken away for good: the
        // system may hand the pseudo-terminal's number to another test's line at once.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString link =
            dir.filePath(QStringLiteral("radio-%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(QFile::link(f.radio().portPath(), link));
        f.sandbox().addExtraPort(link);
        f.window().TX().setPort(qb::SerialLink::findPort(link));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());

        f.radio().closeLine();
        QVERIFY(QFile::remove(link));
        QTRY_COMPARE(text(f, "StaticStatus"), QStringLiteral("COM Port closed"));
        f.notifier().clear();

        QVERIFY(choose(f, "TRCVRReadallfromTRX"));
        QCOMPARE(f.notifier().messages().size(), 1);
        QVERIFY2(f.notifier().messages().first().startsWith("Can't open COM Port\n\n"),
                 qPrintable(f.notifier().messages().first()));
        QCOMPARE(text(f, "StaticStatus"), QStringLiteral("Can't open COM Port"));

        f.notifier().clear();
        QVERIFY(choose(f, "TRCVRWritealltoTRX"));
        QCOMPARE(f.notifier().messages().size(), 1);
        QVERIFY(f.notifier().messages().first().startsWith("Can't open COM Port\n\n"));
        QVERIFY(f.window().ToSend().isEmpty());

        // A page command says it as well, as the page's own button does.
        f.notifier().clear();
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::FilterWidth));
        QVERIFY(choose(f, "TRCVRReadfromTRX"));
        QCOMPARE(f.notifier().messages().size(), 1);
        QVERIFY(f.notifier().messages().first().startsWith("Can't open COM Port\n\n"));

        // The radio back under the same name: "Read all from TRX" opens the port and reads.
        QVERIFY(f.radio().startOnPty());
        QVERIFY(QFile::link(f.radio().portPath(), link));
        f.notifier().clear();
        f.radio().clearReceived();
        QVERIFY(choose(f, "TRCVRReadallfromTRX"));
        QCOMPARE(text(f, "StaticStatus"), QStringLiteral("COM Port open"));
        QVERIFY(f.drain());
        QVERIFY(f.notifier().messages().isEmpty());
        QVERIFY(!f.radio().receivedHex("1A 03").isEmpty()); // the filter widths were read
    }
};

QB_TEST_MAIN(LinkReturnTest)
#include "test_link_return_end_to_end.moc"
