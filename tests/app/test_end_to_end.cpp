#include "AppTestKit.h"
#include "app/MainWindow.h"
#include "link/ReplyDispatch.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "ui/Timer.h"

#include <QLabel>
#include <QTest>

using namespace qb;
using namespace qb::test;

namespace {

// Plugs a recorder in as the decoder that the dispatch table calls for a reply.
QStringList *recordDecoder(MainWindow &window, const QString &sampleHex, QStringList &seen)
{
    const DispatchRow &row =
        ReplyDispatch::rows()[std::size_t(ReplyDispatch::selectRow(sampleHex))];
    const QString name = QLatin1String(row.decoders.front());
    window.link().replyDispatch().setDecoder(
        name, [&seen](const QString &hex, const QByteArray &) { seen.append(hex); });
    return &seen;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        env_ = std::make_unique<TestEnvironment>();
        notes_ = &ScriptedNotifier::install();
    }
    void cleanup()
    {
        env_.reset();
        setNotifier(nullptr);
    }

    // Serial mode against a radio on a pseudo-terminal: the port opens on first use, the queue
    // goes out one frame per tick and the radio's answer reaches its decoder.
    void serialMode()
    {
        Pty radio;
        QVERIFY(radio.isOpen());
        env_->setExtraPorts(radio.slavePath());
        env_->writePreferences(
            {QStringLiteral("<key>PortName</key>\n\t<string>%1</string>").arg(radio.slavePath()),
             QStringLiteral("<key>PollTime</key>\n\t<integer>20</integer>")});
        MainWindow window;
        window.setQuitAction([] {});
        QStringList replies;
        recordDecoder(window, QStringLiteral("03 00 40 07 14 00"), replies);
        window.Event_Open();
        QCOMPARE(notes_->messages(), QStringList());
        QVERIFY(radio.received().isEmpty()); // start-up sends nothing

        QVERIFY(window.link().OpenPort());
        QVERIFY(window.state().PortIsOpen);
        QCOMPARE(window.control<QLabel>("StaticStatus")->text(), QStringLiteral("COM Port open"));
        // The radio's CI-V transceive switched on at once.
        QTRY_VERIFY(radio.received().contains(bytesOf("FE FE 70 00 1A 05 00 92 01 FD")));

        window.ToSend().append(makeTrxFrame(bytesOf("03")));
        window.ToSend().append(makeTrxFrame(bytesOf("04")));
        QTRY_VERIFY(window.ToSend().isEmpty());
        QTRY_VERIFY(radio.received().contains(bytesOf("FE FE 70 00 03 FD FE FE 70 00 04 FD")));
        QTRY_COMPARE(notes_->beeps(), 1); // the end of a batch, not on the Real Time page

        radio.write(bytesOf("FE FE 00 70 03 00 40 07 14 00 FD"));
        QTRY_COMPARE(replies, QStringList{"03 00 40 07 14 00"});
    }

    // Router mode against a minimal router: the socket connects at start, the router is set up,
    // queued frames go out as "SendToTrx," messages and the radio's bytes come back in "TRX:"
    // messages to the same decoders.
    void routerMode()
    {
        MiniRouterPeer router(env_->socketPath());
        QVERIFY(router.isListening());
        env_->writePreferences({QStringLiteral("<key>CheckMKTRX</key>\n\t<true/>"),
                                QStringLiteral("<key>PollTime</key>\n\t<integer>20</integer>")});
        MainWindow window;
        window.setQuitAction([] {});
        QStringList replies;
        recordDecoder(window, QStringLiteral("03 00 40 07 14 00"), replies);
        window.Event_Open();
        QCOMPARE(notes_->messages(), QStringList());
        QTRY_COMPARE(window.control<QLabel>("StaticStatus")->text(),
                     QStringLiteral("Bramblink connected"));
        QTRY_VERIFY(router.messages().contains("InitTRXPort,10,3,0,0"));

        QVERIFY(window.link().OpenPort()); // router mode: always usable
        QVERIFY(!window.control<SerialLink>("TX")->IsOpen());
        window.ToSend().append(makeTrxFrame(bytesOf("03")));
        QTRY_VERIFY(
            router.messages().contains(QByteArray("SendToTrx,") + bytesOf("FE FE 70 00 03 FD")));

        router.sendRadioBytes(bytesOf("FE FE 00 70 03 00 40 07 14 00 FD"));
        QTRY_COMPARE(replies, QStringList{"03 00 40 07 14 00"});
    }

private:
    std::unique_ptr<TestEnvironment> env_;
    ScriptedNotifier *notes_ = nullptr;
};

QTEST_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
