// The program end to end against the simulated IC-7000, in serial mode (a pseudo-terminal) and in
// router mode (the radio behind the router socket): start-up says nothing to the radio, the link
// comes up as its mode does it, a queued batch goes out one frame per poll tick and ends with a
// beep, and the radio's answers reach the decoders. The radio's side is compared whole: every
// byte it received, every router message, every body the program dispatched, in order.

#include "app/MainWindow.h"
#include "link/ReceivePath.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "support/HandlerTableTesting.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QLabel>
#include <QTest>

#include <algorithm>

using namespace qb;
using namespace qb::test;
using qb::sim::bytesFromHex;

namespace {

// The radio's VFO A: a frequency whose last digit is not 0, so a display that drops the hertz
// shows.
constexpr qint64 kRadioFrequency = 14074001;

const QByteArray kTransceiveOn = bytesFromHex("FE FE 70 00 1A 05 00 92 01 FD");
const QByteArray kReadFrequency = bytesFromHex("FE FE 70 00 03 FD");
const QByteArray kReadMode = bytesFromHex("FE FE 70 00 04 FD");

// Sets the radio up, starts the window against it and watches the program: every body the
// reply dispatch sees, and how many frames each poll tick takes off the queue while it has any.
struct Session
{
    explicit Session(LinkMode mode)
        : f(mode)
    {}

    bool start()
    {
        auto radio = f.radio().state();
        radio->vfo[0].frequency = kRadioFrequency;
        radio->vfo[0].mode = qb::sim::USB;
        radio->vfo[0].filter = 2;
        if (!f.start())
            return false;
        MainWindow &window = f.window();
        window.link().replyDispatch().setFollower(QStringLiteral("test"),
                                                  [this](const QByteArray &body) {
                                                      const QString hex = replyHex(body);
                                                      dispatched.append(hex);
                                                  });
        setTestHandler(window.handlers(), QStringLiteral("TimerPoll_Action"),
                       [this, &window](QObject *, int) {
                           const qsizetype before = window.ToSend().size();
                           window.link().TimerPoll_Action();
                           if (before > 0)
                               takenPerTick.append(int(before - window.ToSend().size()));
                       });
        return true;
    }

    QString status() { return f.control<QLabel>(QStringLiteral("StaticStatus"))->text(); }

    bool oneFramePerTickAtMost() const
    {
        return std::all_of(takenPerTick.begin(), takenPerTick.end(),
                           [](int taken) { return taken == 0 || taken == 1; });
    }

    // Queues the frequency and the mode read as a page would.
    void queueBatch()
    {
        f.window().ToSend().append(makeTrxFrame(bytesFromHex("03")));
        f.window().ToSend().append(makeTrxFrame(bytesFromHex("04")));
    }

    // Nothing reaches the radio for a while.
    void waitQuietly() { QTest::qWait(10 * f.window().pollPeriod()); }

    WindowFixture f;
    QStringList dispatched;
    QList<int> takenPerTick;
};

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT
private slots:
    // Serial mode: the port opens on first use and switches the radio's CI-V transceive on
    // before anything else; the batch follows on the line frame by frame.
    void serialMode()
    {
        Session s(LinkMode::Serial);
        QVERIFY2(s.start(), qPrintable(s.f.errorString()));
        MainWindow &window = s.f.window();
        qb::sim::SimulatedRadio &radio = s.f.radio();

        // Start-up sends nothing and leaves the port closed.
        s.waitQuietly();
        QCOMPARE(radio.receivedBytes(), QByteArray());
        QVERIFY(!window.state().PortIsOpen);
        QVERIFY(!window.control<SerialLink>(QStringLiteral("TX"))->IsOpen());
        QCOMPARE(s.f.notifier().log(), QStringList());

        QVERIFY(window.link().OpenPort());
        QVERIFY(window.state().PortIsOpen);
        QVERIFY(window.control<SerialLink>(QStringLiteral("TX"))->IsOpen());
        QCOMPARE(s.status(), QStringLiteral("COM Port open"));
        // The transceive-on frame, written at once.
        QTRY_COMPARE(radio.receivedBytes(), kTransceiveOn);
        QTRY_COMPARE(s.dispatched, (QStringList{"1A 05 00 92 01", "FB"}));

        s.queueBatch();
        QTRY_COMPARE(radio.receivedBytes(), kTransceiveOn + kReadFrequency + kReadMode);
        QVERIFY(s.f.drain());
        QCOMPARE(radio.receivedBytes(), kTransceiveOn + kReadFrequency + kReadMode);
        // No tick takes more than one frame; a tick while the answer to the frame before is
        // due takes none (the first such tick sends when the answer is in).
        QVERIFY(s.oneFramePerTickAtMost());
        // One beep at the end of the batch (not on the Real Time page), no message.
        QCOMPARE(s.f.notifier().log(), QStringList{"beep"});

        // Every echo and answer reached the dispatch, in the order the radio sent them.
        QTRY_COMPARE(s.dispatched, (QStringList{"1A 05 00 92 01", "FB", "03", "03 01 40 07 14 00",
                                                "04", "04 01 02"}));
        QCOMPARE(radio.sentBytes(), kTransceiveOn + bytesFromHex("FE FE 00 70 FB FD") +
                                        kReadFrequency +
                                        bytesFromHex("FE FE 00 70 03 01 40 07 14 00 FD") +
                                        kReadMode + bytesFromHex("FE FE 00 70 04 01 02 FD"));
        // ... and the frequency decoder shows the radio's frequency to the hertz.
        QCOMPARE(window.state().frequ, int(kRadioFrequency));
        QCOMPARE(window.control<QLabel>(QStringLiteral("StaticQRG"))->text(),
                 QStringLiteral("14.074.001"));
    }

    // Router mode: the socket connects at start and the router is set up; the port stays closed,
    // the batch goes out as "SendToTrx," messages and the radio's bytes come back in "TRX:"
    // messages to the same decoders.
    void routerMode()
    {
        Session s(LinkMode::Router);
        QVERIFY2(s.start(), qPrintable(s.f.errorString()));
        MainWindow &window = s.f.window();
        qb::sim::SimulatedRadio &radio = s.f.radio();
        const QByteArray init = "InitTRXPort,10,3,0,0";

        QTRY_COMPARE(s.status(), QStringLiteral("Bramblink connected"));
        QTRY_COMPARE(radio.allRouterMessages(), QList<QByteArray>{init});
        // Start-up sends nothing for the radio.
        s.waitQuietly();
        QCOMPARE(radio.allRouterMessages(), QList<QByteArray>{init});
        QCOMPARE(radio.receivedBytes(), QByteArray());
        QCOMPARE(s.f.notifier().log(), QStringList());

        // Router mode: always usable; the connection's first use makes the line, as a serial
        // port's does: the transceive-on frame, written at once.
        QVERIFY(window.link().OpenPort());
        QVERIFY(!window.control<SerialLink>(QStringLiteral("TX"))->IsOpen());
        QVERIFY(!window.state().PortIsOpen);
        QTRY_COMPARE(radio.receivedBytes(), kTransceiveOn);
        QTRY_COMPARE(s.dispatched, (QStringList{"1A 05 00 92 01", "FB"}));
        // Once a connection.
        QVERIFY(window.link().OpenPort());

        s.queueBatch();
        const QList<QByteArray> messages{init, "SendToTrx," + kTransceiveOn,
                                         "SendToTrx," + kReadFrequency, "SendToTrx," + kReadMode};
        QTRY_COMPARE(radio.allRouterMessages(), messages);
        QVERIFY(s.f.drain());
        QCOMPARE(radio.allRouterMessages(), messages);
        QCOMPARE(radio.receivedBytes(), kTransceiveOn + kReadFrequency + kReadMode);
        QVERIFY(s.oneFramePerTickAtMost());
        QCOMPARE(s.f.notifier().log(), QStringList{"beep"});

        QCOMPARE(radio.sentBytes(), kTransceiveOn + bytesFromHex("FE FE 00 70 FB FD") +
                                        kReadFrequency +
                                        bytesFromHex("FE FE 00 70 03 01 40 07 14 00 FD") +
                                        kReadMode + bytesFromHex("FE FE 00 70 04 01 02 FD"));
        QTRY_COMPARE(s.dispatched, (QStringList{"1A 05 00 92 01", "FB", "03", "03 01 40 07 14 00",
                                                "04", "04 01 02"}));
        QCOMPARE(window.state().frequ, int(kRadioFrequency));
        QCOMPARE(window.control<QLabel>(QStringLiteral("StaticQRG"))->text(),
                 QStringLiteral("14.074.001"));
    }
};

QB_TEST_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
