// The window fixture: the program, built on its preferences, against the simulated radio in
// both link modes.

#include "support/WindowFixture.h"

#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

// Each test starts a fixture, opens the link and queues frames on the window's send list. Draining
// comes before the checks, so that they see the finished exchange.
class WindowFixtureTest : public QObject
{
    Q_OBJECT
private slots:
    void programTalksToTheRadio_data();
    void programTalksToTheRadio();
    void drainWaitsForTheWholeBatch();
};

void WindowFixtureTest::programTalksToTheRadio_data()
{
    qb::test::addLinkModeRows();
}

void WindowFixtureTest::programTalksToTheRadio()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(&qb::WinMain(), &f.window());
    QCOMPARE(f.window().pollPeriod(), 10);

    QStringList frequencies;
    // The decoder is in place before the link opens, so no reply can slip past it. It gets the
    // frame's body from the command byte on, without preamble, addresses and FD.
    QVERIFY(f.window().link().replyDispatch().setDecoder(
        "GetQRG", [&frequencies](const QByteArray &body) { frequencies << qb::replyHex(body); }));

    QVERIFY(f.openLink());
    const auto *status = f.control<QLabel>("StaticStatus");
    QVERIFY(status);
    if (mode == LinkMode::Serial) {
        QCOMPARE(status->text(), QStringLiteral("COM Port open"));
        // The program sends this by itself after opening the port, so the test can only wait for
        // it.
        QTRY_VERIFY(f.radio().receivedHex().contains("FE FE 70 00 1A 05 00 92 01 FD"));
    } else {
        QCOMPARE(status->text(), QStringLiteral("Bramblink connected"));
        QVERIFY(!f.control<qb::SerialLink>("TX")->IsOpen());
        QTRY_VERIFY(f.radio().routerMessages().contains("InitTRXPort,10,3,0,0"));
    }

    // Set directly in the state, not through the panel call, which would send a report and add a
    // third entry to the list compared below.
    f.radio().state()->vfo[0].frequency = 7074000;
    f.window().ToSend().append(qb::makeTrxFrame(QByteArray("\x03", 1)));
    QVERIFY(f.drain());
    QVERIFY(f.radio().receivedHex("03").contains("FE FE 70 00 03 FD"));
    // The echo and the answer both reach the decoder, as the one-wire line delivers them.
    QCOMPARE(frequencies, (QStringList{"03", "03 00 40 07 07 00"}));

    // A change at the radio's front panel reaches the program as a transceive report.
    f.radio().panelSetFrequency(14074000);
    QTRY_COMPARE(frequencies.last(), QStringLiteral("00 00 40 07 14 00"));
}

void WindowFixtureTest::drainWaitsForTheWholeBatch()
{
    WindowFixture f(LinkMode::Serial, 10);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    for (int channel = 1; channel <= 20; ++channel) {
        // Packs the channel as two decimal digits: 17 gives 1 * 16 + 7 = 0x17, and 20 gives 0x20.
        const char bcd = static_cast<char>((channel / 10) * 16 + channel % 10);
        f.window().ToSend().append(qb::makeTrxFrame(QByteArray("\x1A\x00\x01\x00", 4) + bcd));
    }
    // The frames are only queued so far; drain must not return before the last has gone out, which
    // the empty list and the count of 20 confirm.
    QVERIFY(f.drain());
    QVERIFY(f.window().ToSend().isEmpty());
    QCOMPARE(f.radio().receivedHex("1A 00").size(), 20);
    QCOMPARE(f.radio().receivedHex("1A 00").last(),
             QStringLiteral("FE FE 70 00 1A 00 01 00 20 FD"));
    QCOMPARE(f.notifier().beeps(), 1); // the end of the batch
}

// The fixture builds real widgets, which need a full application object rather than the guiless
// one.
QB_TEST_MAIN(WindowFixtureTest)
#include "test_window_fixture.moc"
