// The control port's clients against a link played by the test (FakePageHost): each request
// goes through the send queue and is answered from its end; the key a client left on goes off,
// ahead of the queue, when it goes or falls silent, and is held through a line that goes until
// the line is made again; a client that floods,
// sends garbage or comes one too many is answered an error and closed, and the others go on.
// An unkey never waits behind another client's visit to the transmit VFO, and a client has one
// line in flight at a time whatever the order its bytes and its answers come in. What the radio
// said on another client's visit to the other VFO answers no read of the VFO in use, and a visit
// without the line is the line's error, with nothing queued. A command past its time is answered
// once, from the port's first line on.

#include "support/CommandsNotServed.h"
#include "support/FakePageHost.h"
#include "support/RigctlClient.h"

#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "control/DumpState.h"
#include "support/TestMain.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"

#include <QElapsedTimer>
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

// What happens on the line before a client asks.
struct Step
{
    enum Kind {
        Report,  // the radio sends the body (a report, or the answer to what is on the line)
        Queued,  // a page's request goes on the line, its echo back
        Written, // a page writes the body at once, past the queue
    };
    Kind kind;
    QByteArray body;
};

// What happens to the key and the line, as the strip's steps go (theStripSaysWhatTheKeyIs): client
// A is there from the start, B comes when the script says.
enum StripStep {
    KeyA,         // A keys, the radio takes it
    UnkeyA,       // A's T 0: told RPRT -6 without the line, else its unkey goes
    UnkeyB,       // B's
    BComes,       // B connects
    BAsks,        // B reads the frequency without the line: told RPRT -6
    AGoes,        // A leaves
    BGoes,        // B leaves
    LineGone,     // the line goes, as the link says it; what was on it is given up
    LineUpUnsaid, // the line carries frames again, the link's word not come yet
    LineUp,       // the link says the line changed: up, not made yet (a router's, before its use)
    LineMade,     // the line made again
    Missed,       // the radio does not answer the unkey on the line
    Taken,        // the radio takes the unkey on the line
    Quit,         // the window's Quit, its wait for the unkey
};
using StripScript = QList<std::pair<StripStep, std::optional<ControlPort::Status>>>;

} // namespace

namespace {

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

    // The client keys the radio, which takes the key: its T 1 is the only frame sent yet.
    bool keyedBy(Client &client)
    {
        client.send("T 1\n");
        if (!QTest::qWaitFor([this] { return host.sent.size() == 1; }))
            return false;
        acknowledge(transmitBody(1));
        return client.take() == QByteArray("RPRT 0\n");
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
        // Held until the radio took the unkey, and only then said done.
        QCOMPARE(rig.port.status(), ControlPort::kUnkeySent);
        QVERIFY(rig.port.keyed());
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyedGone);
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
        QVERIFY(rig.keyedBy(client));
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sent.last(), frameOf(transmitBody(0)));
        QCOMPARE(rig.port.status(), ControlPort::kUnkeySent);
        rig.acknowledge(transmitBody(0));
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyedSilent);
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
    }

    // The line goes with the key on and the client goes meanwhile: the key is held, and the
    // line made again unkeys first.
    void keyHeldThroughTheLineGone()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        QVERIFY(rig.keyedBy(*client));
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
        // The line comes and goes again before the unkey could use it: the strip still says the
        // key is held.
        rig.host.canCarryFrames = true;
        rig.port.lineMayHaveChanged();
        rig.host.canCarryFrames = false;
        QCoreApplication::processEvents();
        QCOMPARE(rig.port.status(), ControlPort::kKeyLineGone);
        QVERIFY(rig.host.sentFirst.isEmpty());
        rig.host.canCarryFrames = true;
        rig.port.lineMade();
        QCOMPARE(rig.host.sentFirst, QList<QByteArray>{frameOf(transmitBody(0))});
        QCOMPARE(rig.port.status(), ControlPort::kUnkeySent);
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyedLineBack);
    }

    // The radio does not answer the port's unkey: it goes again at once a few times, then once
    // a second for as long as the line is up and the radio says nothing to it, and first on the
    // next line; once one is answered, no more.
    void unkeyNotAnsweredGoesAgain()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        QVERIFY(rig.keyedBy(*client));
        client.reset();
        for (int i = 1; i <= ControlPort::kUnkeyTries; ++i) {
            QTRY_COMPARE(rig.host.sentFirst.size(), i);
            rig.host.giveUpAll();
        }
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyNotAnswered);
        QVERIFY(rig.port.keyed());
        QCOMPARE(rig.host.sentFirst.size(), ControlPort::kUnkeyTries);
        // The radio's answers lost for seconds (an adapter, a router pausing): the unkey goes on.
        for (int i = 1; i <= 2; ++i) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.host.sentFirst.size(), ControlPort::kUnkeyTries + i,
                                      10 * ControlPort::kUnkeyRetryMs);
            QVERIFY(rig.port.keyed());
            rig.host.giveUpAll();
            QCOMPARE(rig.port.status(), ControlPort::kUnkeyNotAnswered);
        }
        // The line goes before the next try: nothing is sent, and the strip says the key is held.
        rig.host.canCarryFrames = false;
        QTRY_COMPARE_WITH_TIMEOUT(rig.port.status(), ControlPort::kKeyLineGone,
                                  10 * ControlPort::kUnkeyRetryMs);
        QCOMPARE(rig.host.sentFirst.size(), ControlPort::kUnkeyTries + 2);
        rig.host.canCarryFrames = true;
        rig.port.lineMade();
        QCOMPARE(rig.host.sentFirst.size(), ControlPort::kUnkeyTries + 3);
        // The new line's tries start afresh: the quick ones again, not a second's wait after the
        // first, and the strip says only that the unkey went.
        for (int i = 1; i < ControlPort::kUnkeyTries; ++i) {
            rig.host.giveUpAll();
            QTRY_COMPARE(rig.host.sentFirst.size(), ControlPort::kUnkeyTries + 3 + i);
            QCOMPARE(rig.port.status(), ControlPort::kUnkeySent);
        }
        const qsizetype tries = rig.host.sentFirst.size();
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
        QTest::qWait(2 * ControlPort::kUnkeyRetryMs);
        QCOMPARE(rig.host.sentFirst.size(), tries);
    }

    // The client that keyed says T 0 and the radio misses it as the line goes: the client is told
    // RPRT -6 as the line goes, the strip says the unkey is owed while the line is gone, the
    // unkey goes first on the line made again, and once the radio took it the strip no longer
    // says the key is held.
    void aClientsUnkeyMissedAsTheLineWentGoesFirstOnTheNext()
    {
        Rig rig;
        Client client(rig.port.port());
        QVERIFY(rig.keyedBy(client));
        client.send("T 0\n");
        QTRY_COMPARE(rig.host.sentFirst.size(), 1);
        rig.host.canCarryFrames = false;
        rig.port.lineMayHaveChanged();
        rig.host.giveUpAll();
        QCOMPARE(client.take(), QByteArray("RPRT -6\n"));
        QVERIFY(rig.port.keyed());
        QCOMPARE(rig.port.status(), ControlPort::kUnkeyOwedLineGone);
        QCOMPARE(rig.host.sentFirst.size(), 1);
        rig.host.canCarryFrames = true;
        rig.port.lineMade();
        QTRY_COMPARE(rig.host.sentFirst.size(), 2);
        QCOMPARE(rig.host.sentFirst.last(), frameOf(transmitBody(0)));
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
        QVERIFY2(rig.port.status() != ControlPort::kKeyLineGone &&
                     rig.port.status() != ControlPort::kUnkeyOwedLineGone,
                 qPrintable(rig.port.status().text));
    }

    // What the strip says of the key, step by step, whatever comes and goes meanwhile: clients
    // connecting, asking and leaving, Quit, the line going, coming back and made again. None:
    // the port's own words (where it listens, how many clients).
    void theStripSaysWhatTheKeyIs_data()
    {
        QTest::addColumn<StripScript>("script");
        const std::optional<ControlPort::Status> port;
        const auto &keyed = ControlPort::kKeyLineGone;
        const auto &owed = ControlPort::kUnkeyOwedLineGone;
        const auto &sent = ControlPort::kUnkeySent;
        QTest::newRow("a client comes, asks and goes while a client's unkey is owed")
            << StripScript{{KeyA, port},  {LineGone, keyed}, {UnkeyA, owed},   {BComes, owed},
                           {BAsks, owed}, {BGoes, owed},     {LineMade, sent}, {BComes, sent},
                           {BGoes, sent}, {Taken, port}};
        QTest::newRow("a client comes, asks and goes while the holder asked nothing")
            << StripScript{{KeyA, port},   {LineGone, keyed}, {BComes, keyed},
                           {BAsks, keyed}, {BGoes, keyed},    {LineMade, port}};
        QTest::newRow("the holder unkeys and goes without the line")
            << StripScript{{KeyA, port},   {LineGone, keyed},
                           {UnkeyA, owed}, {AGoes, owed},
                           {BComes, owed}, {LineMade, sent},
                           {BGoes, sent},  {Taken, ControlPort::kUnkeyedLineBack}};
        QTest::newRow("quit while a client's unkey is owed") << StripScript{
            {KeyA, port}, {LineGone, keyed}, {UnkeyA, owed}, {Quit, owed}, {LineMade, sent}};
        QTest::newRow("a client that never keyed unkeys without the line")
            << StripScript{{BComes, port}, {LineGone, port}, {UnkeyB, port},
                           {BAsks, port},  {LineMade, port}, {Taken, port}};
        QTest::newRow("a client that holds no key unkeys without the line")
            << StripScript{{KeyA, port},  {BComes, port},   {LineGone, keyed}, {UnkeyB, owed},
                           {BGoes, owed}, {LineMade, sent}, {Taken, port}};
        QTest::newRow("the radio ignores the unkey on the line made again")
            << StripScript{{KeyA, port},
                           {LineGone, keyed},
                           {UnkeyA, owed},
                           {LineMade, sent},
                           {Missed, sent},
                           {Missed, sent},
                           {Missed, ControlPort::kUnkeyNotAnswered},
                           {BComes, ControlPort::kUnkeyNotAnswered},
                           {BGoes, ControlPort::kUnkeyNotAnswered},
                           {Taken, port}};
        QTest::newRow("the line up again before it is made, a client's unkey asked again")
            << StripScript{{KeyA, port},   {LineGone, keyed}, {UnkeyA, owed}, {LineUpUnsaid, owed},
                           {UnkeyA, port}, {LineUp, port},    {BComes, port}, {Taken, port}};
        QTest::newRow("the line up again with the key held") << StripScript{
            {KeyA, port}, {LineGone, keyed}, {BComes, keyed}, {LineUp, port}, {BGoes, port}};
        QTest::newRow("clients come and go while the port's own unkey waits, and after")
            << StripScript{{KeyA, port},
                           {AGoes, sent},
                           {BComes, sent},
                           {BGoes, sent},
                           {Taken, ControlPort::kUnkeyedGone},
                           {BComes, ControlPort::kUnkeyedGone},
                           {BGoes, ControlPort::kUnkeyedGone}};
    }
    void theStripSaysWhatTheKeyIs()
    {
        QFETCH(StripScript, script);
        Rig rig;
        auto a = std::make_unique<Client>(rig.port.port());
        std::unique_ptr<Client> b;
        QTRY_COMPARE(rig.port.clientCount(), 1);
        for (qsizetype i = 0; i < script.size(); ++i) {
            const auto &[step, words] = script.at(i);
            const QByteArray where = "step " + QByteArray::number(i + 1);
            const bool lineUp = rig.host.canCarryFrames;
            switch (step) {
            case KeyA:
                QVERIFY2(rig.keyedBy(*a), where);
                break;
            case UnkeyA:
            case UnkeyB: {
                Client &client = step == UnkeyA ? *a : *b;
                const qsizetype tries = rig.host.sentFirst.size();
                client.send("T 0\n");
                if (lineUp)
                    QTRY_VERIFY2(rig.host.sentFirst.size() > tries, where);
                else
                    QCOMPARE(client.take(), QByteArray("RPRT -6\n"));
                break;
            }
            case BComes: {
                const int there = rig.port.clientCount() + 1;
                b = std::make_unique<Client>(rig.port.port());
                QTRY_VERIFY2(rig.port.clientCount() == there, where);
                break;
            }
            case BAsks:
                QVERIFY2(!lineUp, where);
                b->send("f\n");
                QCOMPARE(b->take(), QByteArray("RPRT -6\n"));
                break;
            case AGoes:
            case BGoes: {
                const int left = rig.port.clientCount() - 1;
                (step == AGoes ? a : b).reset();
                QTRY_VERIFY2(rig.port.clientCount() == left, where);
                break;
            }
            case LineGone:
                rig.host.canCarryFrames = false;
                rig.port.lineMayHaveChanged();
                rig.host.giveUpAll();
                break;
            case LineUpUnsaid:
                rig.host.canCarryFrames = true;
                break;
            case LineUp:
                rig.host.canCarryFrames = true;
                rig.port.lineMayHaveChanged();
                QCoreApplication::processEvents();
                break;
            case LineMade:
                rig.host.canCarryFrames = true;
                rig.port.lineMade();
                break;
            case Missed: {
                const qsizetype tries = rig.host.sentFirst.size();
                QTRY_VERIFY2(rig.host.inFlightBody(transmitBody(0)), where);
                rig.host.giveUpAll();
                // The next quick try, or none after the last.
                if (tries < ControlPort::kUnkeyTries)
                    QTRY_VERIFY2(rig.host.sentFirst.size() > tries, where);
                break;
            }
            case Taken:
                QTRY_VERIFY2(rig.host.inFlightBody(transmitBody(0)), where);
                rig.acknowledge(transmitBody(0));
                QVERIFY2(!rig.port.keyed(), where);
                break;
            case Quit:
                rig.port.unkeyForQuit();
                break;
            }
            const ControlPort::Status expected = words.value_or(rig.port.portStatus());
            QVERIFY2(rig.port.status() == expected,
                     qPrintable(QStringLiteral("%1: \"%2\", not \"%3\"")
                                    .arg(QString::fromLatin1(where), rig.port.status().text,
                                         expected.text)));
        }
    }

    // Whether the unkey's answer is known, as a signal's end says it: not while a try is on its
    // way or its answer came in doubt; known not taken once every try went unanswered.
    void theUnkeysAnswerIsUnsureWhileATryWaits()
    {
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        QVERIFY(rig.keyedBy(*client));
        client.reset();
        QTRY_COMPARE(rig.host.sentFirst.size(), 1);
        QVERIFY(rig.port.unkeyAnswerUnsure());
        for (int i = 2; i <= ControlPort::kUnkeyTries; ++i) {
            rig.host.giveUpAll();
            QTRY_COMPARE(rig.host.sentFirst.size(), i);
        }
        rig.host.giveUpAll();
        QVERIFY(rig.port.unkeyNotTaken());
        QVERIFY(!rig.port.unkeyAnswerUnsure());
        QTRY_COMPARE_WITH_TIMEOUT(rig.host.sentFirst.size(), ControlPort::kUnkeyTries + 1,
                                  10 * ControlPort::kUnkeyRetryMs);
        rig.host.giveUpAll(true);
        QVERIFY(rig.port.unkeyAnswerUnsure());
        QTRY_COMPARE_WITH_TIMEOUT(rig.host.sentFirst.size(), ControlPort::kUnkeyTries + 2,
                                  10 * ControlPort::kUnkeyRetryMs);
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.unkeyNotTaken());
        QVERIFY(!rig.port.unkeyAnswerUnsure());
    }

    // The answer an unkey took is taken back (it was another request's): the radio may still
    // transmit, so the key is held again. Unkeyed for a client gone, the port's own unkey goes
    // once more; unkeyed by its client, who has keyed again since, the key is that client's and
    // no unkey of the port's takes it off.
    void anUnkeyTakenBack_data()
    {
        QTest::addColumn<bool>("keyedAgain");
        QTest::newRow("its client gone: the unkey goes again") << false;
        QTest::newRow("its client keyed again: the key stands") << true;
    }
    void anUnkeyTakenBack()
    {
        QFETCH(bool, keyedAgain);
        Rig rig;
        auto client = std::make_unique<Client>(rig.port.port());
        QVERIFY(rig.keyedBy(*client));
        if (keyedAgain)
            client->send("T 0\n");
        else
            client.reset();
        QTRY_COMPARE(rig.host.sentFirst.size(), 1);
        const Request unkey = rig.host.requests.last();
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
        if (keyedAgain) {
            QCOMPARE(client->take(), QByteArray("RPRT 0\n"));
            client->send("T 1\n");
            QTRY_COMPARE(rig.host.sent.size(), 3);
            rig.acknowledge(transmitBody(1));
            QCOMPARE(client->take(), QByteArray("RPRT 0\n"));
        }
        RequestEnd end;
        end.request = unkey;
        end.frame = frameOf(transmitBody(0));
        end.outcome = RequestOutcome::TakenBack;
        QVERIFY(rig.host.dispatch.requestEnded(end));
        QVERIFY(rig.port.keyed());
        QCoreApplication::processEvents();
        QCOMPARE(rig.host.sentFirst.size(), keyedAgain ? 1 : 2);
        if (keyedAgain)
            return;
        rig.acknowledge(transmitBody(0));
        QVERIFY(!rig.port.keyed());
    }

    // A client's T 0 is answered as the radio answered the unkey: taken, RPRT 0; refused, the
    // radio's refusal (RPRT -9), and the unkey goes again, as the radio may still transmit.
    void aClientsUnkeyIsAnsweredAsTheRadioAnswered_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("refused") << true;
    }
    void aClientsUnkeyIsAnsweredAsTheRadioAnswered()
    {
        QFETCH(bool, refused);
        Rig rig;
        Client client(rig.port.port());
        QVERIFY(rig.keyedBy(client));
        client.send("T 0\n");
        QTRY_COMPARE(rig.host.sentFirst.size(), 1);
        rig.host.receive(transmitBody(0));
        rig.host.receive(QByteArray(1, refused ? '\xFA' : '\xFB'));
        QCOMPARE(client.take(), refused ? QByteArray("RPRT -9\n") : QByteArray("RPRT 0\n"));
        QCOMPARE(rig.port.keyed(), refused);
        QTRY_COMPARE(rig.host.sentFirst.size(), refused ? 2 : 1);
    }

    // A T 0 waits for the unkey the radio takes, up to its own bound: the bound of an earlier T 0
    // of the same client, answered long since, does not end it.
    void aLaterUnkeyWaitsItsOwnTime()
    {
        Rig rig;
        Client client(rig.port.port());
        QElapsedTimer since;
        since.start();
        client.send("T 0\n");
        QTRY_COMPARE(rig.host.sentFirst.size(), 1);
        rig.acknowledge(transmitBody(0));
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        // Well after the first, so that the first's bound passes long before the second's.
        QTest::qWait(control::PortKey::kClientUnkeyWaitMs / 2);
        client.send("T 0\n");
        QTRY_COMPARE(rig.host.sentFirst.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(since.elapsed() > control::PortKey::kClientUnkeyWaitMs + 500,
                                 2 * control::PortKey::kClientUnkeyWaitMs);
        QCoreApplication::processEvents();
        rig.acknowledge(transmitBody(0));
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
    }

    // Quit sends the unkey and waits for the radio to take it: the port's own for a client's
    // key held, or the one a program's T 0 asked for (the radio keyed elsewhere), owed though the
    // port holds no key.
    void quitUnkeysFirstAndWaitsForTheRadio_data()
    {
        QTest::addColumn<bool>("clientKeyed");
        QTest::newRow("a client's key held") << true;
        QTest::newRow("a T 0 owed, no key held") << false;
    }
    void quitUnkeysFirstAndWaitsForTheRadio()
    {
        QFETCH(bool, clientKeyed);
        Rig rig;
        Client client(rig.port.port());
        if (clientKeyed) {
            QVERIFY(rig.keyedBy(client));
        } else {
            client.send("T 0\n");
            QTRY_COMPARE(rig.host.sentFirst.size(), 1);
            QVERIFY(!rig.port.keyed());
        }
        bool taken = false;
        QTimer::singleShot(0, [&rig, &taken] {
            rig.acknowledge(transmitBody(0));
            taken = true;
        });
        rig.port.unkeyForQuit();
        QVERIFY(taken);
        QCOMPARE(rig.host.sentFirst, QList<QByteArray>{frameOf(transmitBody(0))});
        QVERIFY(!rig.port.keyed());
        if (clientKeyed)
            QCOMPARE(rig.port.status(), ControlPort::kUnkeyedQuit);
        else
            QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
    }

    // Bad input of each kind: an error, the client closed where it says so, and nothing sent.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closed");
        // A command of rigctld's the port does not serve, from its own list of them.
        const QByteArray notServed = test::letterOf(test::notServed(0));
        QTest::newRow("command not served") << notServed + '\n'
                                            << QByteArray("RPRT -11\n") << false;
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
        QTest::newRow("DEL") << QByteArray("\\chk_vfo\x7f\n") << QByteArray("RPRT -1\n") << true;
        QTest::newRow("CR LF") << QByteArray("\\chk_vfo\r\n") << QByteArray("0\n") << false;
        // rigctld's line ends and pipelining: a bare CR ends a line, several commands on one
        // line are each answered, and lines sent ahead are answered in order.
        QTest::newRow("bare CR") << QByteArray("\\chk_vfo\r") << QByteArray("0\n") << false;
        QTest::newRow("two on a line")
            << QByteArray("\\chk_vfo \\chk_vfo\n") << QByteArray("0\n0\n") << false;
        QTest::newRow("40 lines sent ahead")
            << QByteArray("\\chk_vfo\r\n").repeated(40) << QByteArray("0\n").repeated(40) << false;
        // The longest line taken, and one byte more.
        QTest::newRow("255 bytes")
            << "\\chk_vfo" + QByteArray(qb::control::kMaxLineBytes - 8, ' ') + '\n'
            << QByteArray("0\n") << false;
        QTest::newRow("256 bytes")
            << "\\chk_vfo" + QByteArray(qb::control::kMaxLineBytes - 7, ' ') + '\n'
            << QByteArray("RPRT -1\n") << true;
        // Refused lines in a row, whatever the port refuses them for: closed at exactly the
        // limit, and a good line starts the count again.
        const int limit = ControlPortLimits{}.faultsInARow;
        const QByteArray refused = QByteArray("F abc\n");
        QTest::newRow("refused, one short of the limit")
            << refused.repeated(limit - 1) << QByteArray("RPRT -1\n").repeated(limit - 1) << false;
        QTest::newRow("refused, at the limit")
            << refused.repeated(limit) << QByteArray("RPRT -1\n").repeated(limit) << true;
        QTest::newRow("refused of every kind, at the limit")
            << ("F abc\n" + notServed + "\nT 9\nM PKTUSB 0\n").repeated(limit / 4)
            << QByteArray("RPRT -1\nRPRT -11\nRPRT -1\nRPRT -1\n").repeated(limit / 4) << true;
        QTest::newRow("a good line starts the count again")
            << refused.repeated(limit - 1) + "\\chk_vfo\n" + refused.repeated(limit - 1)
            << QByteArray("RPRT -1\n").repeated(limit - 1) + "0\n" +
                   QByteArray("RPRT -1\n").repeated(limit - 1)
            << false;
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
        if (!closed)
            QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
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
    // waiting bytes; another client's request goes out beside it.
    void floodWaitsOnItself()
    {
        ControlPortLimits limits;
        limits.waitingLines = 8;
        Rig rig(limits);
        Client flood(rig.port.port());
        Client other(rig.port.port());
        flood.send(QByteArray("t\n").repeated(limits.waitingBytes));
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

    // Lines waiting behind the one in flight: 8 taken, then as many bytes as the limit wait
    // unread; one byte more closes.
    void floodClosedAtExactlyTheLimit_data()
    {
        QTest::addColumn<int>("waiting");
        QTest::addColumn<bool>("closed");
        QTest::newRow("at the limit") << 8 + 32 << false;
        QTest::newRow("one more") << 8 + 33 << true;
    }
    void floodClosedAtExactlyTheLimit()
    {
        QFETCH(int, waiting);
        QFETCH(bool, closed);
        ControlPortLimits limits;
        limits.waitingLines = 8;
        limits.waitingBytes = 64;
        Rig rig(limits);
        Client client(rig.port.port());
        client.send("t\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        client.send(QByteArray("t\n").repeated(waiting));
        if (closed) {
            QVERIFY(client.closedByServer());
            QVERIFY(client.received.endsWith("RPRT -14\n"));
        } else {
            QTRY_COMPARE(rig.host.sent.size(), 1);
            rig.host.answer(transmitBody(0));
            QCOMPARE(client.take(), QByteArray("0\n"));
            QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
        }
    }

    // Another client's plan has the radio on the transmit VFO, its bodies still on their way: a
    // program's T 0 (for a radio keyed at its microphone, say) goes at once, ahead of them, never
    // behind the plan, and the visit goes on as it was.
    void anUnkeyNeverWaitsBehindAVisit()
    {
        Rig rig;
        Client unkeyer(rig.port.port());
        Client visitor(rig.port.port());
        visitor.send("i\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        const QByteArray toB = civ::readBody(civ::Cmd::VfoB);
        QCOMPARE(rig.host.sent.last(), frameOf(toB));
        unkeyer.send("T 0\n");
        QTRY_COMPARE(rig.host.sentFirst, QList<QByteArray>{frameOf(transmitBody(0))});
        rig.acknowledge(transmitBody(0));
        QCOMPARE(unkeyer.take(), QByteArray("RPRT 0\n"));
        rig.acknowledge(toB);
        QTRY_COMPARE(rig.host.sent.size(), 3);
        QCOMPARE(rig.host.sent.last(), frameOf(civ::readBody(civ::Cmd::ReadFrequency)));
        rig.host.answer(civ::writeBody(civ::Cmd::ReadFrequency, 7074000).value());
        QTRY_COMPARE(rig.host.sent.size(), 4);
        const QByteArray toA = civ::readBody(civ::Cmd::VfoA);
        QCOMPARE(rig.host.sent.last(), frameOf(toA));
        rig.acknowledge(toA);
        QCOMPARE(visitor.take(), QByteArray("7074000\n"));
    }

    // Another client's plan has the radio on the transmit VFO: a key waits until the radio is
    // back on the VFO in use, and while it is held the transmit VFO is answered with what the
    // visit found there, with no VFO selected.
    void aKeyNeverGoesDuringAVisit()
    {
        Rig rig;
        Client keyer(rig.port.port());
        Client visitor(rig.port.port());
        visitor.send("i\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        const QByteArray toB = civ::readBody(civ::Cmd::VfoB);
        QCOMPARE(rig.host.sent.last(), frameOf(toB));
        keyer.send("T 1\n");
        rig.acknowledge(toB);
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sent.last(), frameOf(civ::readBody(civ::Cmd::ReadFrequency)));
        rig.host.answer(civ::writeBody(civ::Cmd::ReadFrequency, 7074000).value());
        QTRY_COMPARE(rig.host.sent.size(), 3);
        const QByteArray toA = civ::readBody(civ::Cmd::VfoA);
        QCOMPARE(rig.host.sent.last(), frameOf(toA));
        QVERIFY(!rig.port.keyed());
        rig.acknowledge(toA);
        QCOMPARE(visitor.take(), QByteArray("7074000\n"));
        // Only now the key.
        QTRY_COMPARE(rig.host.sent.size(), 4);
        QCOMPARE(rig.host.sent.last(), frameOf(transmitBody(1)));
        rig.acknowledge(transmitBody(1));
        QCOMPARE(keyer.take(), QByteArray("RPRT 0\n"));
        visitor.send("i\n");
        QCOMPARE(visitor.take(), QByteArray("7074000\n"));
        QCOMPARE(rig.host.sent.size(), 4);
    }

    // What a visit found on the transmit VFO is answered while the radio transmits only as long
    // as nothing may have moved that VFO since: the page's A/B or A=B forget it, a level set
    // keeps it.
    void whatAVisitFoundIsKeptTrue_data()
    {
        QTest::addColumn<QByteArray>("between"); // the page's frame between the visit and the key
        QTest::addColumn<QByteArray>("keyedAnswer");
        QTest::newRow("A/B") << civ::readBody(civ::Cmd::VfoExchange) << QByteArray("RPRT -11\n");
        QTest::newRow("A=B") << civ::readBody(civ::Cmd::VfoEqualize) << QByteArray("RPRT -11\n");
        QTest::newRow("a level set")
            << civ::writeBody(civ::Cmd::AfLevel, 128).value() << QByteArray("7074000\n");
    }
    void whatAVisitFoundIsKeptTrue()
    {
        QFETCH(QByteArray, between);
        QFETCH(QByteArray, keyedAnswer);
        Rig rig;
        Client client(rig.port.port());
        client.send("i\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        rig.acknowledge(civ::readBody(civ::Cmd::VfoB));
        QTRY_COMPARE(rig.host.sent.size(), 2);
        rig.host.answer(civ::writeBody(civ::Cmd::ReadFrequency, 7074000).value());
        QTRY_COMPARE(rig.host.sent.size(), 3);
        rig.acknowledge(civ::readBody(civ::Cmd::VfoA));
        QCOMPARE(client.take(), QByteArray("7074000\n"));
        rig.host.queue(frameOf(between), {});
        rig.acknowledge(between);
        rig.host.sent.clear();
        QVERIFY(rig.keyedBy(client));
        client.send("i\n");
        QCOMPARE(client.take(), keyedAnswer);
        QCOMPARE(rig.host.sent, QList<QByteArray>{frameOf(transmitBody(1))});
    }

    // The radio is on the other VFO for a client (a split's transmit VFO, or the VFO B a connect
    // probe chose) and has answered the read there: another client's read asks the VFO in use
    // once the radio is back, never taking the value said on the visit for it.
    void aVisitsValueIsNotTheVfoInUses_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("answers");
        const int dumped = int(control::dumpState().count('\n'));
        QTest::newRow("split's transmit VFO") << QByteArray("i\n") << 1;
        QTest::newRow("probe's VFO B") << QByteArray("\\dump_state\nV VFOB\nf\n") << dumped + 2;
    }
    void aVisitsValueIsNotTheVfoInUses()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, answers);
        Rig rig;
        Client visitor(rig.port.port());
        QTRY_COMPARE(rig.port.clientCount(), 1);
        const QList<QTcpSocket *> before = rig.port.findChildren<QTcpSocket *>();
        Client reader(rig.port.port());
        QTRY_COMPARE(rig.port.clientCount(), 2);
        QTcpSocket *accepted = nullptr;
        for (QTcpSocket *socket : rig.port.findChildren<QTcpSocket *>()) {
            if (!before.contains(socket))
                accepted = socket;
        }
        QVERIFY(accepted);
        visitor.send(lines);
        QTRY_COMPARE(rig.host.sent.size(), 1);
        const QByteArray toB = civ::readBody(civ::Cmd::VfoB);
        QCOMPARE(rig.host.sent.last(), frameOf(toB));
        rig.acknowledge(toB);
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sent.last(), frameOf(civ::readBody(civ::Cmd::ReadFrequency)));
        rig.host.answer(civ::writeBody(civ::Cmd::ReadFrequency, 7074000).value());
        QTRY_COMPARE(rig.host.sent.size(), 3);
        const QByteArray toA = civ::readBody(civ::Cmd::VfoA);
        QCOMPARE(rig.host.sent.last(), frameOf(toA));
        // The reader's line is planned before the radio is back on VFO A.
        reader.send("f\n");
        QVERIFY(accepted->waitForReadyRead(5000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        rig.acknowledge(toA);
        QTRY_COMPARE(rig.host.sent.size(), 4);
        QCOMPARE(rig.host.sent.last(), frameOf(civ::readBody(civ::Cmd::ReadFrequency)));
        rig.host.answer(civ::writeBody(civ::Cmd::ReadFrequency, 14074000).value());
        QCOMPARE(reader.take(), QByteArray("14074000\n"));
        QVERIFY(visitor.take(answers).endsWith("7074000\n"));
    }

    // One line of a client in flight at a time, whatever the order of events: here the client's
    // next lines are read after its answer but before the turn the answer left for its next line.
    void oneLineInFlightWhateverTheEventOrder()
    {
        Rig rig;
        Client client(rig.port.port());
        QTRY_COMPARE(rig.port.clientCount(), 1);
        const QList<QTcpSocket *> sockets = rig.port.findChildren<QTcpSocket *>();
        QCOMPARE(sockets.size(), 1);
        QTcpSocket *accepted = sockets.first();
        const QByteArray read = frameOf(civ::readBody(civ::Cmd::Transmit));
        client.send("t\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        // The answer, then the client's bytes read at once, with no turn of the event loop
        // between them.
        client.send("t\nt\n");
        rig.host.answer(transmitBody(0));
        QVERIFY(accepted->waitForReadyRead(5000));
        QCOMPARE(rig.host.sent.size(), 2);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(rig.host.sent, (QList<QByteArray>{read, read}));
        rig.host.answer(transmitBody(1));
        QTRY_COMPARE(rig.host.sent.size(), 3);
        rig.host.answer(transmitBody(0));
        QCOMPARE(client.take(3), QByteArray("0\n1\n0\n"));
    }

    // A request the line never carried is answered as the line's fault only when the line is
    // gone (it went first); given up while the line is there (a radio gone silent, a hold), as
    // a radio that did not answer in time.
    void neverSentIsNoTimeOut_data()
    {
        QTest::addColumn<bool>("lineThere");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("the line gone") << false << QByteArray("RPRT -6\n");
        QTest::newRow("given up, the line there") << true << QByteArray("RPRT -5\n");
    }
    void neverSentIsNoTimeOut()
    {
        QFETCH(bool, lineThere);
        QFETCH(QByteArray, reply);
        Rig rig;
        Client client(rig.port.port());
        client.send("t\n");
        QTRY_COMPARE(rig.host.requests.size(), 1);
        RequestEnd end;
        end.request = rig.host.requests.first();
        end.frame = frameOf(civ::readBody(civ::Cmd::Transmit));
        end.outcome = RequestOutcome::NotAnswered;
        end.neverSent = true;
        rig.host.canCarryFrames = lineThere;
        QVERIFY(rig.host.dispatch.requestEnded(end));
        QCOMPARE(client.take(), reply);
    }

    // A command the radio has not answered within its time is answered RPRT -5, the port's first
    // line as any later one; the end of what of it was on its way reaches nobody: the client's
    // next command is answered with what the radio said to that one.
    void aCommandPastItsTimeIsAnsweredOnce()
    {
        Rig rig;
        Client client(rig.port.port());
        client.send("l AF\n");
        QTRY_COMPARE(rig.host.requests.size(), 1);
        const Request first = rig.host.requests.first();
        QCOMPARE(client.take(), QByteArray("RPRT -5\n"));
        client.send("f\n");
        QTRY_COMPARE(rig.host.requests.size(), 2);
        // The link gives the first read up only now.
        RequestEnd end;
        end.request = first;
        end.frame = frameOf(civ::readBody(civ::Cmd::AfLevel));
        end.outcome = RequestOutcome::NotAnswered;
        QVERIFY(rig.host.dispatch.requestEnded(end));
        rig.host.answer(civ::writeBody(civ::Cmd::ReadFrequency, 7074000).value());
        QCOMPARE(client.take(), QByteArray("7074000\n"));
    }

    // A keyed client that keeps talking keeps its key; once silent past the time-out, it is
    // unkeyed.
    void keyedClientThatKeepsTalkingStaysKeyed()
    {
        ControlPortLimits limits;
        limits.keyTimeoutMs = 600;
        Rig rig(limits);
        Client client(rig.port.port());
        QVERIFY(rig.keyedBy(client));
        QElapsedTimer talking;
        talking.start();
        while (talking.elapsed() < 3 * limits.keyTimeoutMs) {
            client.send("\\chk_vfo\n");
            QCOMPARE(client.take(), QByteArray("0\n"));
            QTest::qWait(limits.keyTimeoutMs / 10);
        }
        QVERIFY(rig.port.keyed());
        QCOMPARE(rig.host.sent.size(), 1);
        // The key is held until the radio took the unkey.
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sent.last(), frameOf(transmitBody(0)));
        QVERIFY(rig.port.keyed());
        rig.acknowledge(transmitBody(0));
        QTRY_VERIFY(!rig.port.keyed());
    }

    // A client that has not finished a line for the idle time is closed, whether it said half a
    // line or nothing: idle clients cannot hold every place. One that talks stays, and so does one
    // that said its lines and is quiet between polls (WSJT-X may poll once in 99 s).
    void idleClientsClosed()
    {
        ControlPortLimits limits;
        limits.clients = 3;
        limits.idleMs = 300;
        Rig rig(limits);
        Client half(rig.port.port());
        Client silent(rig.port.port());
        Client quiet(rig.port.port());
        QTRY_COMPARE(rig.port.clientCount(), 3);
        quiet.send("\\chk_vfo\n");
        QCOMPARE(quiet.take(), QByteArray("0\n"));
        half.send("\\chk_v");
        QVERIFY(half.closedByServer());
        QVERIFY(silent.closedByServer());
        Client talking(rig.port.port());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3 * limits.idleMs) {
            talking.send("\\chk_vfo\n");
            QCOMPARE(talking.take(), QByteArray("0\n"));
            QTest::qWait(limits.idleMs / 6);
        }
        QCOMPARE(talking.socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(quiet.socket.state(), QAbstractSocket::ConnectedState);
        quiet.send("\\chk_vfo\n");
        QCOMPARE(quiet.take(), QByteArray("0\n"));
    }

    // A mode and width: the width goes only once the radio took the mode, so a mode refused
    // leaves no width set in the mode the radio stayed in. With no mode held, the filter in use
    // is read first, and the mode set on it.
    void aWidthOnlyAfterItsModeWasTaken()
    {
        Rig rig;
        Client client(rig.port.port());
        client.send("M USB 2400\n");
        QTRY_COMPARE(rig.host.sent.size(), 1);
        const QByteArray readMode = civ::readBody(civ::Cmd::ReadMode);
        QCOMPARE(requestBody(rig.host.sent.first()), readMode);
        rig.host.receive(readMode);
        rig.host.receive(readMode + QByteArray("\x01\x02", 2));
        QTRY_COMPARE(rig.host.sent.size(), 2);
        const QByteArray select = requestBody(rig.host.sent.at(1));
        QCOMPARE(select, civ::readBody(civ::Cmd::SetOperatingMode) + QByteArray("\x01\x02", 2));
        rig.host.receive(select);
        rig.host.receive(QByteArray(1, '\xFA'));
        QCOMPARE(client.take(), QByteArray("RPRT -9\n"));
        QCOMPARE(rig.host.sent.size(), 2);
    }

    // A client holding the key that falls silent is unkeyed by the key's own time-out; having
    // finished its lines, it is not closed for its silence.
    void aSilentKeyedClientIsUnkeyed()
    {
        ControlPortLimits limits;
        limits.idleMs = 200;
        limits.keyTimeoutMs = 800;
        Rig rig(limits);
        Client client(rig.port.port());
        QVERIFY(rig.keyedBy(client));
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.sent.last(), frameOf(transmitBody(0)));
        QTest::qWait(2 * limits.idleMs);
        QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(rig.host.sent.size(), 2);
    }

    // What the port holds of the frequency and mode is only what the radio said, chosen by
    // command: its reports, and its answers to reads asked after the last frame that may have
    // moved them. Anything else leaves f and m to ask the radio.
    void heldOnlyWhatTheRadioSaid_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("reply"); // answered without a frame
        QTest::addColumn<QByteArray>("asks");  // or the frame it sends first
        const auto freq = [](qint64 hz) {
            return civ::writeBody(civ::Cmd::FrequencyReport, hz).value();
        };
        const auto modeBody = [](civ::Cmd id, int mode, int filter) {
            civ::Value value;
            value.number = mode;
            value.second = filter;
            return civ::writeBody(id, value).value();
        };
        const QByteArray readFreq = civ::readBody(civ::Cmd::ReadFrequency);
        const QByteArray answer03 = civ::writeBody(civ::Cmd::ReadFrequency, 7074000).value();
        const QByteArray item =
            civ::readBody(*civ::command(civ::Cmd::SetModeItem, civ::kTransceiveItem));
        const QByteArray none;
        using S = QList<Step>;
        QTest::newRow("frequency report") << S{{Step::Report, freq(7074000)}} << QByteArray("f")
                                          << QByteArray("7074000\n") << none;
        QTest::newRow("mode report, FM")
            << S{{Step::Report, modeBody(civ::Cmd::ModeReport, civ::kFM, 1)}} << QByteArray("m")
            << QByteArray("FM\n15000\n") << none;
        QTest::newRow("answer to a frequency read")
            << S{{Step::Queued, readFreq}, {Step::Report, answer03}} << QByteArray("f")
            << QByteArray("7074000\n") << none;
        // A setting item's answer of six bytes is no frequency; the echo of 1C 00 01, of
        // three, no mode.
        QTest::newRow("a setting item's answer")
            << S{{Step::Queued, item}, {Step::Report, item + QByteArray::fromHex("0001")}}
            << QByteArray("f") << none << readFreq;
        QTest::newRow("the echo of a key") << S{{Step::Queued, transmitBody(1)}} << QByteArray("m")
                                           << none << civ::readBody(civ::Cmd::ReadMode);
        QTest::newRow("the echo of a page's tuning")
            << S{{Step::Queued, freq(7074000)}} << QByteArray("f") << none << readFreq;
        QTest::newRow("a report, then a page's set")
            << S{{Step::Report, freq(7074000)},
                 {Step::Queued, civ::writeBody(civ::Cmd::SetFrequency, 14074000).value()}}
            << QByteArray("f") << none << readFreq;
        QTest::newRow("a report, then a level set")
            << S{{Step::Report, freq(7074000)},
                 {Step::Queued, civ::writeBody(civ::Cmd::AfLevel, 10).value()}}
            << QByteArray("f") << QByteArray("7074000\n") << none;
        QTest::newRow("a read's answer after a direct write")
            << S{{Step::Queued, readFreq},
                 {Step::Written, freq(14074000)},
                 {Step::Report, answer03}}
            << QByteArray("f") << none << readFreq;
    }
    void heldOnlyWhatTheRadioSaid()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, asks);
        Rig rig;
        for (const Step &step : steps) {
            switch (step.kind) {
            case Step::Report:
                rig.host.receive(step.body);
                break;
            case Step::Queued:
                // A page's request, put on the line: its echo comes back.
                rig.host.queue(frameOf(step.body));
                rig.host.receive(step.body);
                break;
            case Step::Written:
                rig.host.dispatch.frameSent(step.body);
                break;
            }
        }
        const qsizetype before = rig.host.sent.size();
        Client client(rig.port.port());
        client.send(line + '\n');
        if (!reply.isEmpty()) {
            QCOMPARE(client.take(), reply);
            QCOMPARE(rig.host.sent.size(), before);
        } else {
            QTRY_COMPARE(rig.host.sent.size(), before + 1);
            QCOMPARE(rig.host.sent.last(), frameOf(asks));
        }
    }

    // A connect probe's read of the VFO it chose, which the radio would visit, with the line
    // gone: the line's error at once, and nothing queued for the radio.
    void aProbesVisitWithoutTheLineSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("f") << QByteArray("f");
        QTest::newRow("m") << QByteArray("m");
    }
    void aProbesVisitWithoutTheLineSendsNothing()
    {
        QFETCH(QByteArray, line);
        Rig rig;
        Client client(rig.port.port());
        client.send("\\dump_state\n");
        QVERIFY(!client.take(int(control::dumpState().count('\n'))).isEmpty());
        client.send("V VFOB\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        rig.host.canCarryFrames = false;
        rig.port.lineMayHaveChanged();
        client.send(line + '\n');
        QCOMPARE(client.take(), QByteArray("RPRT -6\n"));
        QCOMPARE(rig.host.sent, QList<QByteArray>());
    }

    // A client's radio command uses the line as a page's does: a port that would not open is
    // tried again by every radio command (its device may be back at any moment), a command that
    // needs no radio tries nothing and is answered at once, and the radio commands wait for the
    // line, asking for it meanwhile, and go as it comes back.
    void aClientsCommandOpensTheLine()
    {
        Rig rig;
        rig.host.linkUsable = false;
        rig.host.canCarryFrames = false;
        Client first(rig.port.port());
        Client second(rig.port.port());
        Client third(rig.port.port());
        first.send("f\n");
        QTRY_COMPARE(rig.host.openPortCalls, 1);
        second.send("f\n");
        QTRY_COMPARE(rig.host.openPortCalls, 2);
        third.send("\\chk_vfo\n");
        QCOMPARE(third.take(), QByteArray("0\n"));
        QCOMPARE(rig.host.openPortCalls, 2);
        QVERIFY(rig.port.waitsForLine());
        QCOMPARE(rig.host.sent, QList<QByteArray>());
        rig.host.linkUsable = true;
        rig.host.canCarryFrames = true;
        rig.port.lineMayHaveChanged();
        // Each waiting read planned again, the line opened for it, its frame sent.
        QTRY_COMPARE(rig.host.sent.size(), 2);
        QCOMPARE(rig.host.openPortCalls, 4);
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

QB_TEST_MAIN(ControlPortSessionsTest)
#include "test_control_port_sessions.moc"
