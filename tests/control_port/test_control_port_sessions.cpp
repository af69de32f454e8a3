// The control port's clients against a link played by the test (FakePageHost): each request
// goes through the send queue and is answered from its end; the key a client left on goes off,
// ahead of the queue, when it goes or falls silent, and is held through a line that goes until
// the line is made again; a client that floods,
// sends garbage or comes one too many is answered an error and closed, and the others go on.

#include "support/FakePageHost.h"
#include "support/RigctlClient.h"

#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"

#include <QTest>
#include <QTimer>

#include <memory>

using namespace qb;
using qb::control::ControlPort;
using qb::control::ControlPortLimits;

namespace {

QByteArray transmitBody(int on)
{
    return civ::writeBody(civ::Cmd::Transmit, on).value();
}

QByteArray frameOf(const QByteArray &body)
{
    return makeTrxFrame(body);
}

using Client = test::RigctlClient;

struct Rig
{
    explicit Rig(ControlPortLimits limits = {})
        : host(controls, handlers)
        , port(host, limits)
    {
        host.window.VFO = QStringLiteral("A");
        QVERIFY(port.start(QHostAddress::LocalHost, 0));
    }
    // The radio takes the write waiting first: its echo, then FB.
    void acknowledge(const QByteArray &body)
    {
        host.receive(body);
        host.receive(QByteArray(1, '\xFB'));
    }

    ControlRegistry controls;
    HandlerTable handlers;
    test::FakePageHost host;
    ControlPort port;
};

} // namespace

class ControlPortSessionsTest : public QObject
{
    Q_OBJECT
private slots:
    void readAnsweredFromTheRadiosAnswer()
    {
        Rig rig;
        Client client(rig.port.port());
        client.send("t\n");
        QTRY_COMPARE(rig.host.sent, QList<QByteArray>{frameOf(civ::readBody(civ::Cmd::Transmit))});
        rig.host.answer(transmitBody(1));
        QCOMPARE(client.take(), QByteArray("1\n"));
    }

    void theRadiosRefusalAndSilenceAreErrors()
    {
        Rig rig;
        Client client(rig.port.port());
        client.send("L AF 0.5\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        rig.host.receive(civ::writeBody(civ::Cmd::AfLevel, 127).value());
        rig.host.receive(QByteArray(1, '\xFA'));
        QCOMPARE(client.take(), QByteArray("RPRT -9\n"));
        client.send("l AF\n");
        QTRY_COMPARE(rig.host.sent.size(), 2);
        rig.host.giveUpAll();
        QCOMPARE(client.take(), QByteArray("RPRT -5\n"));
    }

    // What the program heard from the radio answers a read with no frame.
    void heldFrequencyNeedsNoFrame()
    {
        Rig rig;
        rig.host.receive(civ::writeBody(civ::Cmd::FrequencyReport, 7074000).value());
        Client client(rig.port.port());
        client.send("f\n+f\n");
        QCOMPARE(client.take(4), QByteArray("7074000\nget_freq:\nFrequency: 7074000\nRPRT 0\n"));
        QVERIFY(rig.host.sent.isEmpty());
    }

    void keyDroppedWhenItsClientGoes()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        client->send("T 1\n");
        QTRY_COMPARE(rig.host.sent, QList<QByteArray>{frameOf(transmitBody(1))});
        rig.acknowledge(transmitBody(1));
        QCOMPARE(client->take(), QByteArray("RPRT 0\n"));
        QVERIFY(rig.port.keyed());
        client.reset();
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sentFirst, QList<QByteArray>{frameOf(transmitBody(0))});
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyedGone);
        // Held until the radio took the unkey.
        QVERIFY(rig.port.keyed());
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
    }

    // Gone before the radio took its key: the key goes off after it.
    void keyOnItsWayDroppedWhenItsClientGoes()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        client->send("T 1\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        client.reset();
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sent,
                 (QList<QByteArray>{frameOf(transmitBody(1)), frameOf(transmitBody(0))}));
    }

    void keyDroppedWhenItsClientFallsSilent()
    {
        ControlPortLimits limits;
        limits.keyTimeoutMs = 50;
        Rig rig(limits);
        Client client(rig.port.port());
        client.send("T 1\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        rig.acknowledge(transmitBody(1));
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sent.last(), frameOf(transmitBody(0)));
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyedSilent);
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
    }

    // The line goes with the key on and the client goes meanwhile: the key is held, and the
    // line made again unkeys first.
    void keyHeldThroughTheLineGone()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        client->send("T 1\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        rig.acknowledge(transmitBody(1));
        QCOMPARE(client->take(), QByteArray("RPRT 0\n"));
        rig.host.canCarryFrames = false;
        rig.port.lineMayHaveChanged();
        QVERIFY(rig.port.keyed());
        QCOMPARE(rig.port.status(), ControlPort::kKeyLineGone);
        client->send("t\nT 1\n");
        QCOMPARE(client->take(2), QByteArray("RPRT -6\nRPRT -6\n"));
        client.reset();
        QTRY_COMPARE(rig.port.clientCount(), 0);
        QVERIFY(rig.port.keyed());
        QCOMPARE(rig.host.sent.size(), 1);
        rig.host.canCarryFrames = true;
        rig.port.lineMade();
        QCOMPARE(rig.host.sentFirst, QList<QByteArray>{frameOf(transmitBody(0))});
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyedLineBack);
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
    }

    // The radio does not answer the port's unkey: it goes again, then waits for the next line.
    void unkeyNotAnsweredGoesAgain()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        client->send("T 1\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        rig.acknowledge(transmitBody(1));
        QCOMPARE(client->take(), QByteArray("RPRT 0\n"));
        client.reset();
        for (int i = 1; i <= ControlPort::kUnkeyTries; ++i) {
            QTRY_COMPARE(rig.host.sentFirst.size(), i);
            rig.host.giveUpAll();
        }
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyNotAnswered);
        QVERIFY(rig.port.keyed());
        rig.port.lineMade();
        QCOMPARE(rig.host.sentFirst.size(), ControlPort::kUnkeyTries + 1);
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
    }

    void quitUnkeysFirstAndWaitsForTheRadio()
    {
        Rig rig;
        Client client(rig.port.port());
        client.send("T 1\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        rig.acknowledge(transmitBody(1));
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QTimer::singleShot(0, [&rig] { rig.acknowledge(transmitBody(0)); });
        rig.port.unkeyForQuit();
        QCOMPARE(rig.host.sentFirst, QList<QByteArray>{frameOf(transmitBody(0))});
        QVERIFY(!rig.port.keyed());
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyedQuit);
    }

    // Bad input of each kind: an error, the client closed where it says so, and nothing sent.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closed");
        QTest::newRow("unknown command") << QByteArray("y\n") << QByteArray("RPRT -11\n") << false;
        QTest::newRow("out of band")
            << QByteArray("F 250000000\n") << QByteArray("RPRT -1\n") << false;
        QTest::newRow("no such mode")
            << QByteArray("M PKTUSB 0\n") << QByteArray("RPRT -1\n") << false;
        QTest::newRow("binary") << QByteArray("F \x01\x02\xff\n", 6) << QByteArray("RPRT -1\n")
                                << true;
        QTest::newRow("long line") << QByteArray(1000, 'F') + '\n'
                                   << QByteArray("RPRT -1\n") << true;
        QTest::newRow("long line without its end")
            << QByteArray(1000, '1') << QByteArray("RPRT -1\n") << true;
        QTest::newRow("garbage, line after line")
            << QByteArray("zz\n").repeated(20) << QByteArray("RPRT -11\n").repeated(16) << true;
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, reply);
        QFETCH(bool, closed);
        Rig rig;
        Client client(rig.port.port());
        client.send(bytes);
        QCOMPARE(client.take(int(reply.count('\n'))), reply);
        if (closed) {
            QVERIFY(client.closedByServer());
        } else {
            client.send("\\chk_vfo\n");
            QCOMPARE(client.take(), QByteArray("0\n"));
        }
        QVERIFY(rig.host.sent.isEmpty());
        // The port answers the next client.
        Client next(rig.port.port());
        next.send("\\chk_vfo\n");
        QCOMPARE(next.take(), QByteArray("0\n"));
    }

    // A client that floods has one request in the queue at a time and is closed past its
    // waiting lines; another client's request goes out beside it.
    void floodWaitsOnItself()
    {
        ControlPortLimits limits;
        limits.waitingLines = 8;
        Rig rig(limits);
        Client flood(rig.port.port());
        Client other(rig.port.port());
        flood.send(QByteArray("t\n").repeated(100));
        QVERIFY(flood.closedByServer());
        QVERIFY(flood.received.endsWith("RPRT -14\n"));
        QVERIFY(rig.host.sent.size() <= 1);
        other.send("l AF\n");
        QTRY_VERIFY(rig.host.sent.contains(frameOf(civ::readBody(civ::Cmd::AfLevel))));
        rig.host.answer(civ::writeBody(civ::Cmd::AfLevel, 255).value());
        QCOMPARE(other.take(), QByteArray("1.000000\n"));
    }

    void oneClientTooMany()
    {
        ControlPortLimits limits;
        limits.clients = 2;
        Rig rig(limits);
        Client first(rig.port.port());
        Client second(rig.port.port());
        QTRY_COMPARE(rig.port.clientCount(), 2);
        Client third(rig.port.port());
        QVERIFY(third.closedByServer());
        QCOMPARE(third.received, QByteArray("RPRT -14\n"));
        QCOMPARE(rig.port.clientCount(), 2);
        QVERIFY(rig.port.status().text.contains(QStringLiteral("2 clients")));
        second.send("\\chk_vfo\n");
        QCOMPARE(second.take(), QByteArray("0\n"));
    }

    // A client gone before its request ended: the end is taken and nobody is answered.
    void clientGoneMidCommand()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        client->send("l AF\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        client.reset();
        QTRY_COMPARE(rig.port.clientCount(), 0);
        rig.host.answer(civ::writeBody(civ::Cmd::AfLevel, 1).value());
        QVERIFY(rig.host.unnamed.isEmpty());
        Client next(rig.port.port());
        next.send("\\chk_vfo\n");
        QCOMPARE(next.take(), QByteArray("0\n"));
    }

    void portTakenSaysSo()
    {
        Rig rig;
        ControlRegistry controls;
        HandlerTable handlers;
        test::FakePageHost host(controls, handlers);
        ControlPort second(host);
        QVERIFY(!second.start(QHostAddress::LocalHost, rig.port.port()));
        QVERIFY(!second.listening());
        QVERIFY(second.status().text.contains(QStringLiteral("not open")));
        QVERIFY(second.status().detail.contains(QString::number(rig.port.port())));
    }
};

QTEST_MAIN(ControlPortSessionsTest)
#include "test_control_port_sessions.moc"
