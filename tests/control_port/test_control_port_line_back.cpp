// The line to the radio goes away while programs use the control port and comes back where it
// was (a USB adapter unplugged and put back, a router restarted), with the real window against
// the simulated IC-7000 in both link modes: the program makes the line again by itself as soon
// as it is back, whoever waits for it (an unkey owed, a client polling), the unkey owed is the
// first frame on it, the radio is unkeyed within seconds, every command is answered once (an
// error for what the line took with it, the radio's answer after), a client that unkeyed is told
// RPRT 0 only once the radio took an unkey, and the user is told at most once a loss, again and
// again. A read that finds the line gone waits for it within its bound.

#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include "app/QuitWhileSending.h"
#include "civ/Commands.h"
#include "control/ControlPort.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

using qb::control::ControlPort;
using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

const QString kUnkeyFrame = QStringLiteral("FE FE 70 00 1C 00 00 FD");

// The steady clock, as the radio's thread reads it too.
qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A program polling the frequency every half second, one command at a time, every answer kept
// with the time it came.
class Poller
{
public:
    // lineUp: whether the program has its line to the radio, as each answer comes.
    Poller(quint16 port, std::function<bool()> lineUp)
        : client_(port)
    {
        clock_.start();
        QObject::connect(&client_.socket, &QTcpSocket::readyRead, [this, lineUp] {
            while (client_.socket.canReadLine()) {
                const QByteArray answer = client_.socket.readLine().trimmed();
                answers.append({clock_.elapsed(), answer});
                if (!lineUp() && !answer.startsWith("RPRT -"))
                    staleValues.append(answer);
            }
        });
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (sent == answers.size()) {
                client_.send("f\n");
                ++sent;
            }
        });
        timer_.start(500);
    }
    void stop() { timer_.stop(); }
    qint64 now() const { return clock_.elapsed(); }
    // A frequency answered since the time given.
    bool frequencySince(qint64 since) const
    {
        static const QRegularExpression frequency(QStringLiteral("^\\d+$"));
        for (const auto &[at, answer] : answers) {
            if (at >= since && frequency.match(QString::fromLatin1(answer)).hasMatch())
                return true;
        }
        return false;
    }
    bool answered(const QByteArray &text) const
    {
        for (const auto &[at, answer] : answers) {
            if (answer == text)
                return true;
        }
        return false;
    }

    int sent = 0;
    QList<std::pair<qint64, QByteArray>> answers;
    // Values answered while the program had no line to the radio.
    QList<QByteArray> staleValues;

private:
    RigctlClient client_;
    QElapsedTimer clock_;
    QTimer timer_;
};

// When the keyer's T 0 comes.
enum class Unkey {
    AtTheLoss,    // the line goes at it
    WithoutLine,  // while the line is gone: owed all the same
    AfterTheLine, // the key held through the outage, unkeyed once the line is back
};

// What the key's holder does while the line is gone (theStripSaysTheKeyAsClientsComeAndGo).
enum class Holder {
    AsksNothing, // keeps the key through the outage, unkeys once the line is back
    Unkeys,      // T 0 without the line: owed
    UnkeysAndGoes,
    UnkeysAndQuit, // T 0 without the line, then the window's Quit, and No to quitting anyway
};

struct Case
{
    bool keyed;         // a client keyed the transmitter, and its T 0 is what the line goes at
    bool polling;       // another client polls `f` throughout
    int goneMs;         // how long the line is away
    int unkeyIgnoredMs; // from the line's return, the radio takes no unkey this long
    Unkey unkey = Unkey::AtTheLoss;
    int rounds = 1; // the key, the unkey and the line gone and back, again and again
};

} // namespace

class ControlPortLineBackTest : public QObject
{
    Q_OBJECT
private slots:
    void theLineComesBackByItself_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<Case>("c");
        const struct
        {
            const char *name;
            Case c;
        } cases[] = {
            {"unkey owed, a client polling", {true, true, 4000, 0}},
            {"unkey owed, nobody asking", {true, false, 4000, 0}},
            {"a client polling alone", {false, true, 4000, 0}},
            {"unkey not taken as the line comes back", {true, true, 1000, 3000}},
            {"T 0 without the line", {true, false, 4000, 0, Unkey::WithoutLine}},
            {"key held through the outage", {true, false, 4000, 0, Unkey::AfterTheLine}},
            {"unkey owed, gone and back five times", {true, false, 1500, 0, Unkey::AtTheLoss, 5}},
        };
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const auto &c : cases) {
                QTest::addRow("%s, %s", name, c.name) << mode << c.c;
            }
        }
    }
    void theLineComesBackByItself()
    {
        QFETCH(LinkMode, mode);
        QFETCH(Case, c);
        qb::test::WindowFixture f(mode);
        // The adapter's device keeps its name when it comes back, as a udev name does.
        f.radio().setPtyLink(f.sandbox().filePath(QStringLiteral("ic7000")));
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        QVERIFY(f.drain());
        f.notifier().clear();

        const QByteArray unkeyBody = qb::civ::writeBody(qb::civ::Cmd::Transmit, 0).value();
        RigctlClient keyer(port);
        // What the keyer is told, and whether the radio transmitted as it was.
        QList<std::pair<QByteArray, bool>> told;
        // Whether the program had its line to the radio as each answer came.
        QList<bool> toldWithLine;
        QObject::connect(&keyer.socket, &QTcpSocket::readyRead, [&] {
            while (keyer.socket.canReadLine()) {
                told.append({keyer.socket.readLine(), f.radio().state()->transmitting});
                toldWithLine.append(f.window().linkCanCarryFrames());
            }
        });
        // The radio ignores unkeys from the line's return on, for a while.
        auto ignoreUntil = std::make_shared<std::atomic<qint64>>(0);
        f.radio().faults()->notTaken = [unkeyBody, ignoreUntil](const QByteArray &body) {
            return body == unkeyBody && steadyMs() < ignoreUntil->load();
        };
        const auto strip = [&f] { return f.control<QLabel>("StaticControlPort")->text(); };
        std::unique_ptr<Poller> poller;
        for (int round = 0; round < c.rounds; ++round) {
            const QByteArray where = QByteArray("round ") + QByteArray::number(round);
            if (c.keyed) {
                told.clear();
                keyer.send("T 1\n");
                QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 15000);
                QCOMPARE(told.first().first, QByteArray("RPRT 0\n"));
                QVERIFY(f.radio().state()->transmitting);
                told.clear();
            }
            if (c.unkeyIgnoredMs > 0)
                ignoreUntil->store(steadyMs() + c.goneMs + c.unkeyIgnoredMs);
            // The line goes at the keyer's unkey, or at the poller's first read, or with the key
            // on.
            if (c.unkey != Unkey::AtTheLoss) {
                f.radio().vanish(c.goneMs);
            } else {
                f.radio().faults()->vanishAt =
                    c.keyed ? unkeyBody : qb::civ::readBody(qb::civ::Cmd::ReadFrequency);
                f.radio().faults()->vanishMs = c.goneMs;
            }

            if (c.polling && !poller)
                poller = std::make_unique<Poller>(port,
                                                  [&f] { return f.window().linkCanCarryFrames(); });
            if (c.keyed && c.unkey == Unkey::AtTheLoss)
                keyer.send("T 0\n");

            // Gone, as the program knows it.
            QTRY_VERIFY2_WITH_TIMEOUT(!f.window().linkCanCarryFrames(), where, 10000);
            if (c.keyed && c.unkey == Unkey::AtTheLoss) {
                // The T 0 lost with the line is told so at once, while the line is still gone.
                QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 15000);
                QCOMPARE(told.first().first, QByteArray("RPRT -6\n"));
                QVERIFY(!toldWithLine.last());
            }
            if (c.unkey == Unkey::WithoutLine) {
                // Told the line is gone, and the unkey owed: the strip says so.
                keyer.send("T 0\n");
                QTRY_COMPARE(told.size(), 1);
                QCOMPARE(told.first().first, QByteArray("RPRT -6\n"));
                QCOMPARE(strip(), ControlPort::kUnkeyOwedLineGone.text);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(f.radio().isConnected(), where, c.goneMs + 10000);
            const qint64 backAt = poller ? poller->now() : 0;
            if (c.unkey == Unkey::AfterTheLine) {
                // The key goes on by its client's word: the strip no longer says the line is
                // gone.
                QTRY_VERIFY_WITH_TIMEOUT(f.window().linkCanCarryFrames(), 10000);
                QTRY_VERIFY(!strip().contains(QStringLiteral("line gone")));
                QVERIFY(f.radio().state()->transmitting);
                keyer.send("T 0\n");
            }
            if (c.keyed) {
                // Unkeyed within seconds of the line's return, and the unkey first on the new
                // line.
                QTRY_VERIFY2_WITH_TIMEOUT(!f.radio().state()->transmitting, where,
                                          c.unkeyIgnoredMs + 5000);
                if (c.unkey != Unkey::AfterTheLine)
                    QCOMPARE(f.radio().receivedSinceLineBack().value(0), kUnkeyFrame);
                QTRY_VERIFY2(!f.window().controlPort().keyed(), where);
                // Told once, and RPRT 0 only once the radio had taken an unkey.
                QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 15000);
                QVERIFY2(told.first().first == "RPRT 0\n" || told.first().first == "RPRT -5\n" ||
                             told.first().first == "RPRT -6\n",
                         told.first().first.constData());
                QVERIFY2(told.first().first != "RPRT 0\n" || !told.first().second,
                         "told RPRT 0 while the radio transmitted");
                // What the radio holds, once it can be read; the strip says nothing of a key.
                keyer.send("t\n");
                QTRY_COMPARE_WITH_TIMEOUT(told.size(), 2, 15000);
                QCOMPARE(told.at(1).first, QByteArray("0\n"));
                QVERIFY2(!strip().contains(QStringLiteral("TX ")) || strip().contains("unkeyed"),
                         qPrintable(strip()));
            }
            if (poller) {
                // The radio's answers again soon after its return; the read the line went with
                // is told so (the others waited for the line).
                QTRY_VERIFY_WITH_TIMEOUT(poller->frequencySince(backAt), c.unkeyIgnoredMs + 5000);
                if (!c.keyed)
                    QVERIFY(poller->answered("RPRT -6"));
                // A read lost with the line is a missing line too, not one the radio was late
                // with.
                if (c.unkeyIgnoredMs == 0)
                    QVERIFY(!poller->answered("RPRT -5"));
            }
        }
        if (poller) {
            poller->stop();
            QTRY_COMPARE(poller->answers.size(), poller->sent);
            // Never a value while the radio could not be asked.
            QVERIFY2(poller->staleValues.isEmpty(), poller->staleValues.join(' ').constData());
        }
        // However many commands found the line gone, the user is told at most once a loss.
        QVERIFY2(f.notifier().messages().size() <= c.rounds,
                 qPrintable(f.notifier().messages().join("\n=====\n")));
    }

    // The strip says what the key is while the line is gone, whatever else comes and goes: a
    // client connecting, asking and leaving, the holder leaving, Quit's wait and question; once
    // the line is back, what the key is then.
    void theStripSaysTheKeyAsClientsComeAndGo_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<Holder>("holder");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            for (const auto &[name, holder] :
                 {std::pair{"the holder asks nothing", Holder::AsksNothing},
                  std::pair{"the holder unkeys", Holder::Unkeys},
                  std::pair{"the holder unkeys and goes", Holder::UnkeysAndGoes},
                  std::pair{"the holder unkeys, then Quit", Holder::UnkeysAndQuit}})
                QTest::addRow("%s, %s", modeName, name) << mode << holder;
        }
    }
    void theStripSaysTheKeyAsClientsComeAndGo()
    {
        QFETCH(LinkMode, mode);
        QFETCH(Holder, holder);
        qb::test::WindowFixture f(mode);
        f.radio().setPtyLink(f.sandbox().filePath(QStringLiteral("ic7000")));
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        QVERIFY(f.drain());
        const ControlPort &controlPort = f.window().controlPort();
        const auto strip = [&f] { return f.control<QLabel>("StaticControlPort")->text(); };
        const auto listening = [&controlPort, port](int clients) {
            return ControlPort::listeningStatus(controlPort.address(), port, clients).text;
        };
        int quits = 0;
        f.window().setQuitAction([&quits] { ++quits; });
        auto keyer = std::make_unique<RigctlClient>(port);
        keyer->send("T 1\n");
        QCOMPARE(keyer->take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.radio().state()->transmitting);

        // Every word the strip says from the line's loss on, until it is back.
        QString expected = ControlPort::kKeyLineGone.text;
        bool following = false;
        QStringList wrong;
        QObject listener;
        QObject::connect(&controlPort, &ControlPort::statusChanged, &listener,
                         [&](const ControlPort::Status &status) {
                             if (following && status.text != expected)
                                 wrong.append(status.text);
                         });
        f.radio().vanish(-1);
        QTRY_VERIFY_WITH_TIMEOUT(!f.window().linkCanCarryFrames(), 10000);
        QTRY_COMPARE(strip(), expected);
        following = true;
        if (holder != Holder::AsksNothing) {
            following = false;
            keyer->send("T 0\n");
            QCOMPARE(keyer->take(), QByteArray("RPRT -6\n"));
            expected = ControlPort::kUnkeyOwedLineGone.text;
            QCOMPARE(strip(), expected);
            following = true;
        }
        if (holder == Holder::UnkeysAndGoes) {
            keyer.reset();
            QTRY_COMPARE(controlPort.clientCount(), 0);
        }
        const int clients = controlPort.clientCount();
        {
            RigctlClient other(port);
            QTRY_COMPARE(controlPort.clientCount(), clients + 1);
            other.send("f\n");
            QCOMPARE(other.take(), QByteArray("RPRT -6\n"));
        }
        QTRY_COMPARE(controlPort.clientCount(), clients);
        if (holder == Holder::UnkeysAndQuit) {
            f.notifier().queueYesNo(qb::Notifier::Answer::No);
            f.window().close();
            // The line is gone: Quit's question says so, not that the radio ignored the unkey.
            QCOMPARE(f.notifier().questions(),
                     QStringList{qb::QuitWhileSending::keyedLineGoneQuestion()});
            QCOMPARE(quits, 0);
        }
        QCOMPARE(strip(), expected);
        following = false;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'|')));

        // Back: the key as it is now.
        f.radio().comeBack();
        QTRY_VERIFY_WITH_TIMEOUT(f.window().linkCanCarryFrames(), 15000);
        if (holder == Holder::AsksNothing) {
            // The holder's key goes on by its word: the line is there again.
            QTRY_COMPARE(strip(), listening(1));
            QVERIFY(f.radio().state()->transmitting);
            keyer->send("T 0\n");
            QCOMPARE(keyer->take(), QByteArray("RPRT 0\n"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f.radio().state()->transmitting, 15000);
        if (holder != Holder::AsksNothing)
            QCOMPARE(f.radio().receivedSinceLineBack().value(0), kUnkeyFrame);
        if (holder == Holder::UnkeysAndQuit) {
            // Taken: the window quits by itself.
            QTRY_COMPARE(quits, 1);
            return;
        }
        QTRY_VERIFY(!controlPort.keyed());
        QTRY_COMPARE(strip(), holder == Holder::UnkeysAndGoes ? ControlPort::kUnkeyedLineBack.text
                                                              : listening(1));
    }

    // A program's read that finds the line gone waits for it within its 8-second bound, as it
    // would through rigctld: answered with the radio's value once the line is back, so that the
    // program goes on by itself; the line still gone at the bound, it is told so, and its frame
    // never reaches the radio later.
    void aReadWaitsForTheLine_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("goneMs");
        QTest::addColumn<bool>("backInTime");
        for (const auto &[mode, name] : qb::test::linkModes()) {
            QTest::addRow("%s, back within the bound", name) << mode << 3000 << true;
            QTest::addRow("%s, back past the bound", name) << mode << 14000 << false;
        }
    }
    void aReadWaitsForTheLine()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, goneMs);
        QFETCH(bool, backInTime);
        qb::test::WindowFixture f(mode);
        f.radio().setPtyLink(f.sandbox().filePath(QStringLiteral("ic7000")));
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        QVERIFY(f.drain());
        f.notifier().clear();

        RigctlClient poller(port);
        // Each answer, and whether the program had its line to the radio as it came.
        QList<std::pair<QByteArray, bool>> told;
        QObject::connect(&poller.socket, &QTcpSocket::readyRead, [&] {
            while (poller.socket.canReadLine())
                told.append({poller.socket.readLine().trimmed(), f.window().linkCanCarryFrames()});
        });
        // The line made, the radio read once.
        poller.send("f\n");
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 15000);
        const QByteArray frequency = told.first().first;
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$"))
                     .match(QString::fromLatin1(frequency))
                     .hasMatch(),
                 frequency.constData());

        f.radio().vanish(goneMs);
        QTRY_VERIFY_WITH_TIMEOUT(!f.window().linkCanCarryFrames(), 10000);
        poller.send("f\n");
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 2, 15000);
        if (backInTime) {
            QCOMPARE(told.at(1).first, frequency);
            QVERIFY2(told.at(1).second, "answered without the line");
        } else {
            QCOMPARE(told.at(1).first, QByteArray("RPRT -6"));
            QVERIFY(!f.radio().isConnected());
            // Once the line is back, the next command goes and is answered: the first, answered
            // already, went nowhere before it.
            QTRY_VERIFY_WITH_TIMEOUT(f.radio().isConnected(), goneMs + 10000);
            poller.send("m\n");
            QTRY_VERIFY_WITH_TIMEOUT(told.size() >= 3, 15000);
            QVERIFY2(!told.at(2).first.startsWith("RPRT"), told.at(2).first.constData());
            const QStringList sent = f.radio().receivedSinceLineBack();
            QVERIFY2(!sent.contains(QStringLiteral("FE FE 70 00 03 FD")),
                     qPrintable(sent.join(QStringLiteral(", "))));
        }
        // One answer each, and at most one box for the loss.
        QTRY_COMPARE(told.size(), backInTime ? 2 : 4);
        QVERIFY2(f.notifier().messages().size() <= 1,
                 qPrintable(f.notifier().messages().join("\n=====\n")));
    }
};

QB_TEST_MAIN(ControlPortLineBackTest)
#include "test_control_port_line_back.moc"
