// The link lost and back, with the real window against the simulated IC-7000: a router that
// restarts is set up again and the Real Time page reads the radio behind it afresh; the queue
// counter shows what waits while the link is down; a serial port that went away is opened
// again, or said to be lost, by the commands that act on all pages.

#include "app/MenuBar1.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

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
        radio->vfo[0] = {};
        radio->vfo[0].frequency = 14074000;
        radio->vfo[0].mode = qb::sim::USB;
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::MainWindow::kRealTimePage);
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

    // Frames queued while the router is away are counted at once, not from the last batch.
    void theCounterShowsWhatWaits()
    {
        WindowFixture f(LinkMode::Router);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(1); // Filter Width
        f.control<QPushButton>("PushRead2")->click();
        QVERIFY(f.drain());
        QCOMPARE(text(f, "StaticCount"), QString()); // the batch ended with a beep

        f.radio().closeLine();
        QTRY_VERIFY(!f.window().linkCanCarryFrames());
        f.control<QPushButton>("PushRead2")->click();
        const qsizetype waiting = f.window().ToSend().size();
        QVERIFY(waiting > 0);
        QTRY_COMPARE(text(f, "StaticCount"), QString::number(waiting));
        QTest::qWait(100);
        QCOMPARE(text(f, "StaticCount"), QString::number(waiting));
        QCOMPARE(f.window().ToSend().size(), waiting);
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
        f.control<qb::TabPanel>("TabMain")->setValue(1);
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

QTEST_MAIN(LinkReturnTest)
#include "test_link_return_end_to_end.moc"
