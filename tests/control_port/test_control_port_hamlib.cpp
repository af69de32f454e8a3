// Hamlib's own client, rigctl as the "NET rigctl" model, against the program's control port on
// the simulated radio, in both link modes: frequency, mode, VFO, split, the key and a level, read
// and set, and the radio holding what was set. The same table goes to Hamlib's own rigctld
// driving a simulated radio of its own as the IC-7000: both servers answer alike, also on an
// empty memory channel.

#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/RigctlClient.h"
#include "support/WindowFixture.h"

#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "control/HamlibCommands.h"
#include "control/RigctlLine.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <optional>

using qb::test::LinkMode;

namespace {

struct Row
{
    const char *name;
    QStringList commands;
    QString answer;
    // Where Hamlib's rigctld answers otherwise, and why: its answer; empty where it is the same.
    QString hamlibAnswer = {};
};

// In order: each row starts where the one before left both radios.
const QList<Row> &table()
{
    static const QList<Row> rows{
        {"frequency read", {"f"}, "14195000"},
        {"frequency set and read", {"F", "14074000", "f"}, "14074000"},
        {"frequency kept", {"f"}, "14074000"},
        {"mode and passband set and read", {"M", "USB", "2400", "m"}, "USB\n2400"},
        {"narrow CW", {"M", "CW", "500", "m"}, "CW\n500"},
        {"back to USB", {"M", "USB", "2400", "m"}, "USB\n2400"},
        {"VFO B has its own frequency", {"V", "VFOB", "f"}, "145500000"},
        {"VFO A again", {"V", "VFOA", "f"}, "14074000"},
        {"split on", {"S", "1", "VFOB", "s"}, "1\nVFOB"},
        {"split off", {"S", "0", "VFOA", "s"}, "0\nVFOA"},
        {"transmitter read", {"t"}, "0"},
        {"keyed", {"T", "1", "t"}, "1"},
        {"unkeyed", {"T", "0", "t"}, "0"},
        {"AF level set and read", {"L", "AF", "0.5", "l", "AF"}, "0.498039"},
        {"RF power read", {"l", "RFPOWER"}, "1.000000"},
        // The program reads the S-meter by the radio's manual, S9 at 120; Hamlib by a
        // measurement of one radio, which puts 120 at S9 - 6 dB.
        {"S-meter", {"l", "STRENGTH"}, "0", "-6"},
    };
    return rows;
}

// The radio in memory mode on an empty channel, which answers its frequency and mode reads with
// no value (03 FF, 04 FF).
void onAnEmptyChannel(qb::sim::RadioState &radio)
{
    radio.memoryMode = true;
    radio.memory(radio.bank, radio.channel).reset();
    radio.memoryWork.reset();
}

} // namespace

class ControlPortHamlibTest : public QObject
{
    Q_OBJECT
private slots:
    void hamlibIsThere()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
    }

    void theProgramAnswersRigctl_data() { qb::test::addLinkModeRows(); }
    void theProgramAnswersRigctl()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        const quint16 port = qb::test::freeTcpPort();
        QVERIFY2(f.start(qb::test::controlPortOn(port)), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QTRY_VERIFY(f.window().controlPort().listening());
        QCOMPARE(f.window().controlPort().port(), port);
        QVERIFY(f.control<QLabel>("StaticControlPort")->text().contains(QString::number(port)));
        for (const Row &row : table()) {
            const QString got = ran(qb::test::rigctl(port, row.commands));
            QVERIFY2(got == row.answer,
                     qPrintable(QStringLiteral("%1: rigctl %2 gave [%3], not [%4]")
                                    .arg(row.name, row.commands.join(' '), got, row.answer)));
        }
        // The radio holds what the clients set.
        QVERIFY(f.drain());
        const auto radio = f.radio().state();
        QCOMPARE(radio->vfo[0].frequency, 14074000);
        QCOMPARE(radio->vfo[0].mode, int(qb::sim::USB));
        QCOMPARE(radio->levels.at(0x01), 127);
        QCOMPARE(radio->transmitting, false);
        QCOMPARE(radio->split, false);
        QCOMPARE(radio->activeVfo, 0);
    }

    // The same table to Hamlib's rigctld as the IC-7000 on a simulated radio of its own.
    void hamlibAnswersAlike()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        qb::test::HamlibServer server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        for (const Row &row : table()) {
            const QString expected = row.hamlibAnswer.isEmpty() ? row.answer : row.hamlibAnswer;
            const QString got = ran(qb::test::rigctl(server.port(), row.commands));
            QVERIFY2(got == expected,
                     qPrintable(QStringLiteral("%1: rigctl %2 gave [%3], not [%4]")
                                    .arg(row.name, row.commands.join(' '), got, expected)));
        }
    }

    // Every command of rigctl's own list (rigctl -m 1, "?") is the port's row or one of the
    // others it refuses once, under the same names, taking the arguments rigctl lists for it (a
    // refusal would otherwise leave an argument to be answered as a command); none is made up.
    void everyCommandTakesTheArgumentsRigctlReads()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QProcess rigctl;
        rigctl.start(QStringLiteral("rigctl"), {QStringLiteral("-m"), QStringLiteral("1")});
        QVERIFY(rigctl.waitForStarted(10000));
        rigctl.write("?\nq\n");
        rigctl.closeWriteChannel();
        QVERIFY(rigctl.waitForFinished(30000));
        const QString list = QString::fromLatin1(rigctl.readAllStandardOutput());
        // "u: get_func        (Func)": its letter ('?' for none), its name, its arguments.
        static const QRegularExpression entry(
            QStringLiteral(R"((?:^|\s)(\S): (\w+)\s*\(([^)]*)\))"));
        QSet<QString> listed;
        for (const QRegularExpressionMatch &m : entry.globalMatch(list)) {
            const QByteArray name = m.captured(2).toLatin1();
            const QString arguments = m.captured(3);
            // Names are split by a comma alone ("Mode,Passband"); "1=Sub, 2=Main" is one.
            static const QRegularExpression between(QStringLiteral(",(?! )"));
            const qsizetype count = arguments.isEmpty() ? 0 : arguments.count(between) + 1;
            const char letter =
                m.captured(1) == QStringLiteral("?") ? 0 : m.captured(1).at(0).toLatin1();
            listed.insert(QString::fromLatin1(name));
            if (const qb::control::RigCommandRow *row = qb::control::rigCommandNamed(name)) {
                QVERIFY2(row->letter == letter && row->arguments == count, name.constData());
                continue;
            }
            const qb::control::HamlibCommand *other =
                qb::control::otherHamlibCommandOfWord("\\" + name);
            QVERIFY2(other, qPrintable(QStringLiteral("rigctl lists %1, which the port does not "
                                                      "know")
                                           .arg(QString::fromLatin1(name))));
            // The rest of the line is one argument.
            const int takes = other->arguments == qb::control::kRestOfLine ? 1 : other->arguments;
            QVERIFY2(other->letter == letter && takes == count, name.constData());
        }
        QVERIFY2(listed.size() > 60, qPrintable(list));
        for (const qb::control::HamlibCommand &other : qb::control::otherHamlibCommands())
            QVERIFY2(listed.contains(QString::fromLatin1(other.longName)), other.longName);
    }

    // On an empty memory channel rigctld answers a frequency of 0 and no mode, passband 0, and
    // no error (which programs take for a lost radio): the port answers alike in both link
    // modes, in both protocols, and Hamlib's client takes it.
    void anEmptyChannelAnsweredAsRigctldDoes_data()
    {
        QTest::addColumn<QString>("server");
        // What Hamlib's client sends: its connect probe selects a VFO through rigctld, which
        // takes that radio off its channel; through the port it moves nothing.
        QTest::addColumn<QStringList>("rigctl");
        QTest::newRow("serial") << QStringLiteral("serial") << QStringList{"f", "m"};
        QTest::newRow("router") << QStringLiteral("router") << QStringList{"f", "m"};
        QTest::newRow("rigctld") << QStringLiteral("rigctld") << QStringList{"V", "MEM", "f", "m"};
    }
    void anEmptyChannelAnsweredAsRigctldDoes()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QFETCH(QString, server);
        QFETCH(QStringList, rigctl);
        std::optional<qb::test::WindowFixture> f;
        qb::test::HamlibServer hamlib;
        quint16 port = 0;
        if (server == QStringLiteral("rigctld")) {
            QVERIFY2(hamlib.start(), qPrintable(hamlib.errorString()));
            port = hamlib.port();
            // Its simulated radio's memory mode starts on an empty channel.
            QCOMPARE(ran(qb::test::rigctl(port, {"V", "MEM", "f"})), QStringLiteral("0"));
        } else {
            f.emplace(server == QStringLiteral("router") ? LinkMode::Router : LinkMode::Serial);
            port = qb::test::freeTcpPort();
            QVERIFY2(f->startOn(onAnEmptyChannel, qb::test::controlPortOn(port)),
                     qPrintable(f->errorString()));
            QTRY_VERIFY(f->window().controlPort().listening());
        }
        qb::test::RigctlClient client(port);
        client.send("f\nm\n+f\n+m\n");
        QCOMPARE(client.take(10), QByteArray("0\n\n0\n"
                                             "get_freq:\nFrequency: 0\nRPRT 0\n"
                                             "get_mode:\nMode: \nPassband: 0\nRPRT 0\n"));
        QCOMPARE(ran(qb::test::rigctl(port, rigctl)), QStringLiteral("0\n\n0"));
    }

    // rigctld's conventions for a line: q and Q answer RPRT 0 and close the connection, whatever
    // the prefix, and a separator right after a command starts the next one ("f;m": m in the
    // Extended Response Protocol with ';'). The port answers alike in both link modes.
    void linesAnsweredAsRigctldDoes_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closed");
        for (const char *server : {"serial", "router", "rigctld"}) {
            QTest::addRow("%s, q", server)
                << server << QByteArray("q\nf\n") << QByteArray("RPRT 0\n") << true;
            QTest::addRow("%s, Q", server)
                << server << QByteArray("Q\nf\n") << QByteArray("RPRT 0\n") << true;
            QTest::addRow("%s, +q", server)
                << server << QByteArray("+q\n") << QByteArray("RPRT 0\n") << true;
            QTest::addRow("%s, f;m", server)
                << server << QByteArray("f;m\n")
                << QByteArray("14195000\nget_mode:;Mode: USB;Passband: 3000;RPRT 0\n") << false;
            QTest::addRow("%s, f|m, then f", server)
                << server << QByteArray("f|m\nf\n")
                << QByteArray("14195000\nget_mode:|Mode: USB|Passband: 3000|RPRT 0\n14195000\n")
                << false;
        }
    }
    void linesAnsweredAsRigctldDoes()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QFETCH(QString, server);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, answer);
        QFETCH(bool, closed);
        std::optional<qb::test::WindowFixture> f;
        qb::test::HamlibServer hamlib;
        quint16 port = 0;
        if (server == QStringLiteral("rigctld")) {
            QVERIFY2(hamlib.start(), qPrintable(hamlib.errorString()));
            port = hamlib.port();
        } else {
            f.emplace(server == QStringLiteral("router") ? LinkMode::Router : LinkMode::Serial);
            port = qb::test::freeTcpPort();
            QVERIFY2(f->start(qb::test::controlPortOn(port)), qPrintable(f->errorString()));
            QVERIFY(f->openLink());
            QTRY_VERIFY(f->window().controlPort().listening());
        }
        qb::test::RigctlClient client(port);
        client.send(line);
        QCOMPARE(client.take(int(answer.count('\n'))), answer);
        QCOMPARE(client.closedByServer(), closed);
        QCOMPARE(client.received, QByteArray());
    }
};

QB_TEST_MAIN(ControlPortHamlibTest)
#include "test_control_port_hamlib.moc"
