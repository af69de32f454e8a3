// While a client's unkey is owed (the radio ignores it for longer than anyone waits), the other
// clients are served and nothing of theirs goes late, with the real window against the simulated
// IC-7000 in both link modes: a frequency set waits for the unkey within its own wait and is then
// sent once, or answered RPRT -5 and never sent (a front-panel move is not undone); a key is
// refused at once; reads are answered at the radio's pace between the unkey's tries.

#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/StationPrograms.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "link/AnswerPacing.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using qb::control::ControlPort;
using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

// The frequency the radio starts on, the one another client sets, and a front-panel move.
constexpr qint64 kStartHz = 14195000;
constexpr qint64 kClientHz = 14080000;
constexpr qint64 kPanelHz = 14090000;

// When the radio takes the unkey again.
enum class Taken {
    AfterTheAnswer, // only once the other client was answered (ignored 9 to 20 s and more)
    WithinTheWait,  // a try after the other client's command came
};

// The window, the port, a keyer whose T 0 the radio ignores until the test lets it take it.
struct OwedUnkey
{
    explicit OwedUnkey(LinkMode mode)
        : f(mode, 200)
    {}

    // The keyer's T 1 taken; from then on the radio ignores an unkey, and takes no frame whose
    // body begins with neverTaken (none when empty).
    bool key(const QByteArray &neverTaken = {})
    {
        if (!qb::test::startListening(f, port))
            return false;
        keyer = std::make_unique<RigctlClient>(port);
        other = std::make_unique<RigctlClient>(port);
        keyer->send("T 1\n");
        if (keyer->take() != "RPRT 0\n" || !transmitting())
            return false;
        const QByteArray unkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
        f.radio().faults()->notTaken = [unkeyBody, neverTaken, ignoring = ignoring,
                                        missed = missed](const QByteArray &body) {
            if (!neverTaken.isEmpty() && body.startsWith(neverTaken))
                return true;
            if (body != unkeyBody || !ignoring->load())
                return false;
            ++*missed;
            return true;
        };
        return true;
    }
    bool start()
    {
        if (!key())
            return false;
        keyer->send("T 0\n");
        return QTest::qWaitFor(
            [this] {
                return f.control<QLabel>("StaticControlPort")->text() ==
                       ControlPort::kUnkeyNotAnswered.text;
            },
            20000);
    }
    // The port put a request of the client's in the send queue (of those the spy saw).
    static bool queuedFor(const QSignalSpy &spy, const RigctlClient &client)
    {
        return std::any_of(spy.begin(), spy.end(), [&client](const QList<QVariant> &args) {
            return args.at(0).value<quint16>() == client.socket.localPort();
        });
    }
    bool transmitting() { return f.radio().state()->transmitting; }
    qint64 frequency() { return f.radio().state()->vfo[0].frequency; }
    qsizetype received(const QString &prefix) { return f.radio().receivedHex(prefix).size(); }
    // Lets the radio take the unkey, and waits until it has and the port knows.
    bool take()
    {
        *ignoring = false;
        return QTest::qWaitFor(
            [this] { return !transmitting() && !f.window().controlPort().keyed(); }, 30000);
    }

    qb::test::WindowFixture f;
    quint16 port = 0;
    std::unique_ptr<RigctlClient> keyer;
    std::unique_ptr<RigctlClient> other;
    std::shared_ptr<std::atomic<bool>> ignoring = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<std::atomic<int>> missed = std::make_shared<std::atomic<int>>(0);
};

} // namespace

class ControlPortUnkeyOwedTest : public QObject
{
    Q_OBJECT
private slots:
    void anotherClientWhileTheUnkeyIsOwed_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<Taken>("taken");
        QTest::addColumn<QByteArray>("answer");
        // The frames of the command (their command bytes), and how many reached the radio.
        QTest::addColumn<QString>("frames");
        QTest::addColumn<int>("sent");
        const struct
        {
            const char *name;
            const char *command;
            Taken taken;
            const char *answer;
            const char *frames;
            int sent;
        } cases[] = {
            {"F past its wait", "F 14080000\n", Taken::AfterTheAnswer, "RPRT -5\n", "05", 0},
            {"F within its wait", "F 14080000\n", Taken::WithinTheWait, "RPRT 0\n", "05", 1},
            {"L past its wait", "L RFPOWER 0.5\n", Taken::AfterTheAnswer, "RPRT -5\n", "14 0A", 0},
            {"T 1", "T 1\n", Taken::AfterTheAnswer, "RPRT -11\n", "1C 00 01", 0},
        };
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const auto &c : cases) {
                QTest::addRow("%s, %s", name, c.name)
                    << mode << QByteArray(c.command) << c.taken << QByteArray(c.answer)
                    << QString::fromLatin1(c.frames) << c.sent;
            }
        }
    }
    void anotherClientWhileTheUnkeyIsOwed()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QByteArray, command);
        QFETCH(Taken, taken);
        QFETCH(QByteArray, answer);
        QFETCH(QString, frames);
        QFETCH(int, sent);
        OwedUnkey u(mode);
        QVERIFY2(u.start(), qPrintable(u.f.errorString()));
        const qsizetype before = u.received(frames);

        QSignalSpy queued(&u.f.window().controlPort(), &ControlPort::clientQueued);
        u.other->send(command);
        if (taken == Taken::WithinTheWait) {
            // The command is in the send queue, kept off the line while the radio ignores the
            // unkey: the radio takes the next try. (Let go as soon as the command waits, not
            // after more tries: the keyer's T 0 is answered RPRT 0 only within its own wait.)
            QTRY_VERIFY_WITH_TIMEOUT(u.queuedFor(queued, *u.other), 20000);
            QCOMPARE(u.received(frames), before);
            QVERIFY(u.take());
        }
        QCOMPARE(u.other->take(), answer);
        // Answered while the radio ignored the unkey, or after it took it: the radio transmits
        // exactly while it was not let take one.
        QCOMPARE(u.transmitting(), taken == Taken::AfterTheAnswer);

        // The keyer's T 0: RPRT 0 once the radio took the unkey, RPRT -5 past its own wait.
        QCOMPARE(u.keyer->take(),
                 QByteArray(taken == Taken::AfterTheAnswer ? "RPRT -5\n" : "RPRT 0\n"));
        if (taken == Taken::AfterTheAnswer) {
            // What the keyer asks now is the truth: the radio transmits. (The other client says
            // nothing more until the radio took the unkey: its next line is no cover for a
            // command of its that would go late.)
            u.keyer->send("t\n");
            QCOMPARE(u.keyer->take(), QByteArray("1\n"));
            // The operator turns the dial meanwhile, then the radio takes the unkey.
            u.f.radio().panelSetFrequency(kPanelHz);
            QVERIFY(u.take());
        }
        // Nothing of the command goes later: reads at the radio's pace for longer than any late
        // answer is owed say the radio is where it was left.
        const qint64 expected = taken == Taken::WithinTheWait ? kClientHz : kPanelHz;
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < 4000) {
            u.other->send("f\n");
            QCOMPARE(u.other->take(), QByteArray::number(expected) + '\n');
        }
        u.other->send("t\n");
        QCOMPARE(u.other->take(), QByteArray("0\n"));
        QVERIFY(!u.transmitting());
        QCOMPARE(u.frequency(), expected);
        QCOMPARE(u.received(frames) - before, qsizetype(sent));
    }

    void aPollerIsServedWhileTheUnkeyIsOwed_data() { qb::test::addLinkModeRows(); }
    void aPollerIsServedWhileTheUnkeyIsOwed()
    {
        QFETCH(LinkMode, mode);
        OwedUnkey u(mode);
        QVERIFY2(u.start(), qPrintable(u.f.errorString()));
        // A client's set waits for the unkey meanwhile, and holds nobody's read up.
        RigctlClient setter(u.port);
        setter.send("F 14080000\n");

        // A poller of the frequency and the mode, five times a second, while the radio ignores
        // the unkey 9 s (and until the set was answered), then 4 s more once it took it.
        qint64 longest = 0;
        int polls = 0;
        const auto poll = [&u, &longest, &polls] {
            QElapsedTimer wait;
            wait.start();
            u.other->send("f\nm\n");
            const QByteArray answers = u.other->take(3);
            longest = std::max(longest, wait.elapsed());
            ++polls;
            QTest::qWait(200);
            return answers.startsWith(QByteArray::number(kStartHz) + '\n') &&
                   answers.count('\n') == 3 && !answers.contains("RPRT");
        };
        QElapsedTimer ignored;
        ignored.start();
        while (ignored.elapsed() < 9000 || !setter.received.contains('\n')) {
            QVERIFY(poll());
            setter.received += setter.socket.readAll();
        }
        QCOMPARE(setter.take(), QByteArray("RPRT -5\n"));
        const int whileIgnored = polls;
        // The unkey kept its place: a try every second all along.
        QVERIFY2(u.missed->load() >= ControlPort::kUnkeyTries + 5,
                 qPrintable(QString::number(u.missed->load())));
        QVERIFY(u.transmitting());
        *u.ignoring = false;
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < 4000)
            QVERIFY(poll());
        QTRY_VERIFY(!u.f.window().controlPort().keyed());
        QVERIFY(!u.transmitting());
        // Answered all along at the radio's pace, none waiting near as long as the radio ignored
        // the unkey: some 2.5 s at most, just after it took it, while a late answer to a try it
        // missed could still come (rigctld answers within some 4.7 s here; a loaded machine
        // gets room).
        QVERIFY2(whileIgnored >= 15, qPrintable(QString::number(whileIgnored)));
        QVERIFY2(longest < 4500, qPrintable(QString::number(longest)));
        QCOMPARE(u.received("05"), qsizetype(0));
    }

    // A third client's S-meter or split read, which the radio refuses (FA) while the unkey's
    // tries it ignores owe their late answers: the first FA could be a try's, the read asked
    // again at once gets FA again, and its client is told RPRT -9 before the unkey's next tries
    // go, the poller's read beside it answered at its usual pace. Counted in the tries the radio
    // missed meanwhile, never in time.
    void aRefusedReadIsAnAnswer_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("refused"); // the body the radio refuses
        const struct
        {
            const char *name;
            const char *command;
            qb::civ::Cmd read;
        } cases[] = {
            {"l STRENGTH", "l STRENGTH\n", qb::civ::Cmd::SMeter},
            {"s, the split read refused while transmitting", "s\n", qb::civ::Cmd::SplitDuplex},
        };
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const auto &c : cases) {
                QTest::addRow("%s, %s", name, c.name)
                    << mode << QByteArray(c.command) << qb::civ::readBody(c.read);
            }
        }
    }
    void aRefusedReadIsAnAnswer()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, refused);
        OwedUnkey u(mode);
        u.f.radio().faults()->refuse = [refused](const QByteArray &body) {
            return body == refused;
        };
        QVERIFY2(u.start(), qPrintable(u.f.errorString()));
        const QString prefix = QString::fromLatin1(refused.toHex(' ').toUpper());
        RigctlClient reader(u.port);
        for (int round = 0; round < 3; ++round) {
            const int missed = u.missed->load();
            const qsizetype asked = u.received(prefix);
            reader.send(command);
            u.other->send("f\n");
            QCOMPARE(reader.take(), QByteArray("RPRT -9\n"));
            QCOMPARE(u.other->take(), QByteArray::number(kStartHz) + '\n');
            // Both answered within the try on its way and the next: the read waited on no
            // late answer of a try, nor the poll on the read.
            QVERIFY2(u.missed->load() - missed <= 2,
                     qPrintable(QString::number(u.missed->load() - missed)));
            // Asked once, or again until an FA outnumbers the tries' answers owed.
            const qsizetype times = u.received(prefix) - asked;
            QVERIFY2(times >= 1 && times <= qb::AnswerPacing::kMostAskings,
                     qPrintable(QString::number(times)));
            QVERIFY(u.transmitting());
        }
        QVERIFY(u.take());
        QVERIFY(!u.transmitting());
    }

    // A write whose answer came in doubt waits to be asked again while the unkey owed goes first,
    // tried and missed again and again, each try's late answer owed in turn; its client's wait
    // runs out meanwhile and it is answered RPRT -5. Once the radio takes the unkey, the write is
    // not sent again: a front-panel move made meanwhile stands.
    void aWriteInDoubtIsNotSentAgainOnceItsClientWasAnswered_data() { qb::test::addLinkModeRows(); }
    void aWriteInDoubtIsNotSentAgainOnceItsClientWasAnswered()
    {
        QFETCH(LinkMode, mode);
        OwedUnkey u(mode);
        // The radio passes over the level set: its late FB is owed as the frequency set's comes.
        QVERIFY2(u.key(qb::civ::readBody(qb::civ::Cmd::PowerLevel)), qPrintable(u.f.errorString()));
        RigctlClient setter(u.port);
        const qsizetype before = u.received(QStringLiteral("05"));
        u.other->send("L RFPOWER 0.5\n");
        setter.send("F 14080000\n");
        // The frequency set went behind the level set given up: its FB could be the level
        // set's, so it is in doubt. The keyer's T 0 comes now, and the radio ignores it.
        QTRY_COMPARE_WITH_TIMEOUT(u.received(QStringLiteral("05")) - before, qsizetype(1), 10000);
        u.keyer->send("T 0\n");
        QCOMPARE(u.other->take(), QByteArray("RPRT -5\n"));
        QCOMPARE(setter.take(), QByteArray("RPRT -5\n"));
        QCOMPARE(u.keyer->take(), QByteArray("RPRT -5\n"));
        QVERIFY(u.transmitting());
        // The operator turns the dial, then the radio takes the unkey.
        u.f.radio().panelSetFrequency(kPanelHz);
        QVERIFY(u.take());
        // Reads at the radio's pace for longer than any late answer is owed: the frequency set
        // went once, and the radio is where the operator left it.
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < 4000) {
            setter.send("f\n");
            QCOMPARE(setter.take(), QByteArray::number(kPanelHz) + '\n');
        }
        QCOMPARE(u.frequency(), kPanelHz);
        QCOMPARE(u.received(QStringLiteral("05")) - before, qsizetype(1));
    }

    // The station's programs polling while a client that holds no key sends T 0 again and again
    // (fldigi at its start), each ignored by the radio: grig's anti-VOX read, which this radio
    // refuses, is in doubt at every FA (a try's late answer could be it) and asked again up to
    // AnswerPacing::kMostAskings times, each asking holding the line for its bound. The others'
    // reads go between its askings: each waits one asking at most, counted in the askings the
    // radio took meanwhile, never in time. (The pollers read no transmit state, whose answer
    // would settle the unkey owed.)
    void readsGoBetweenTheAskingsOfAReadInDoubt_data()
    {
        QTest::addColumn<LinkMode>("mode");
        for (const auto &[mode, name] : qb::test::linkModes())
            QTest::addRow("%s", name) << mode;
    }
    void readsGoBetweenTheAskingsOfAReadInDoubt()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode, 200, 19200);
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        const QByteArray unkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
        const QByteArray antiVox = qb::civ::readBody(qb::civ::Cmd::AntiVoxLevel);
        auto missed = std::make_shared<std::atomic<int>>(0);
        f.radio().faults()->notTaken = [unkeyBody, missed](const QByteArray &body) {
            if (body != unkeyBody)
                return false;
            ++*missed;
            return true;
        };
        f.radio().faults()->refuse = [antiVox](const QByteArray &body) { return body == antiVox; };
        const QString asked = QString::fromLatin1(antiVox.toHex(' ').toUpper());
        const auto askings = [&f, asked] { return f.radio().receivedHex(asked).size(); };
        const QList<qb::test::StationProgram> programs{
            {"fldigi's start", 0, {{"T 0", 1}}},
            {"grig",
             300,
             {{"l STRENGTH", 1}, {"l AF", 1}, {"l ANTIVOX", 1}, {"l MICGAIN", 1}, {"m", 2}}},
            {"WSJT-X", 1000, {{"f", 1}, {"m", 2}, {"s", 2}}},
            {"fldigi", 200, {{"f", 1}, {"m", 2}}},
            {"xlog", 1000, {{"f", 1}, {"m", 2}, {"l RFPOWER", 1}, {"l STRENGTH", 1}}},
        };
        std::vector<std::unique_ptr<qb::test::PollingProgram>> running;
        for (const qb::test::StationProgram &program : programs) {
            running.push_back(std::make_unique<qb::test::PollingProgram>(port, program, askings));
            running.back()->start();
        }
        // Until grig's read was asked the most times and ended in doubt (the unkey's tries
        // owed more answers than its FAs could outnumber).
        const qb::test::PollingProgram &grig = *running.at(1);
        QTRY_VERIFY_WITH_TIMEOUT(grig.refused().contains("l ANTIVOX -> RPRT -5"), 60000);
        for (const auto &program : running)
            program->stop();
        QVERIFY(*missed >= ControlPort::kUnkeyTries);
        // Asked a bounded number of times, each command of grig's.
        QVERIFY2(grig.mostFramesWaited() <= qb::AnswerPacing::kMostAskings,
                 qPrintable(QString::number(grig.mostFramesWaited())));
        for (std::size_t i = 2; i < running.size(); ++i) {
            const qb::test::PollingProgram &program = *running.at(i);
            QVERIFY2(!program.waits().isEmpty(), program.name());
            QVERIFY2(program.refused().isEmpty(),
                     qPrintable(QString::fromLatin1(program.refused().join(", "))));
            // The asking on the line as the command came, and one more at most.
            QVERIFY2(program.mostFramesWaited() <= 2,
                     qPrintable(QStringLiteral("%1 waited %2 askings")
                                    .arg(QString::fromLatin1(program.name()))
                                    .arg(program.mostFramesWaited())));
        }
    }
};

QB_TEST_MAIN(ControlPortUnkeyOwedTest)
#include "test_control_port_unkey_owed.moc"
