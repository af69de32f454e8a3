// The window and the control port's clients agree on the VFO, against the simulated radio in
// both link modes: after a client's VFO choice and after Hamlib's own connect probe (rigctl -m 2)
// the "Real Time" page names the VFO the radio is on and shows that VFO's frequency, and one
// tuning step from the page retunes that VFO and no other; clients of Hamlib's rigctl connecting
// together leave the radio on the VFO it was on; showing the page while a client is connected
// keeps the VFO and split the client chose.

#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/RigctlClient.h"
#include "support/WindowFixture.h"

#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "control/DumpState.h"
#include "replies/FrequencyReply.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

constexpr int kRadioOnA = 0;
constexpr int kRadioOnB = 1;

bool startWithPort(qb::test::WindowFixture &f, quint16 &port, int radioVfo = kRadioOnA)
{
    port = qb::test::freeTcpPort();
    return f.startOn([radioVfo](qb::sim::RadioState &radio) { radio.activeVfo = radioVfo; },
                     qb::test::controlPortOn(port)) &&
           f.openLink() && QTest::qWaitFor([&f] { return f.window().controlPort().listening(); });
}

// The page's tuning step: 1 kHz, the third row of PopTS.
constexpr int kStepHz = 1000;
constexpr int kStepRow = 2;

void showRealTime(qb::test::WindowFixture &f)
{
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    f.control<QComboBox>("PopTS")->setCurrentIndex(kStepRow);
}

// The VFO selections (07 00, 07 01) and split sets (0F 00, 0F 01) the radio received.
QStringList vfoAndSplitSets(qb::test::WindowFixture &f)
{
    QStringList sets;
    for (const QString &frame : f.radio().receivedHex()) {
        for (const char *set : {"FE FE 70 00 07 0", "FE FE 70 00 0F 0"}) {
            if (frame.startsWith(QLatin1String(set)))
                sets << frame;
        }
    }
    return sets;
}

// The connects of Hamlib's NET rigctl as the programs send them, a line each: rigctl 4.5's probe
// and a read; fldigi's, its read of VFO A with the tries Hamlib repeats after a refusal, and its
// first polls; WSJT-X's, which asks no power status, and its own reads of VFO B after it.
const QList<QByteArray> &connectLines(const QString &program)
{
    static const QByteArray probe = "\\chk_vfo|\\dump_state|V VFOA|f|V currVFO|V VFOB|f|V "
                                    "currVFO|s|V VFOA|m|V currVFO";
    static const QList<QByteArray> rigctl = (probe + "|\\get_powerstat|f").split('|');
    static const QList<QByteArray> fldigi =
        ("\\chk_vfo|\\dump_state" + QByteArray("|V VFOA|f|V currVFO").repeated(5) + "|f|m")
            .split('|');
    static const QList<QByteArray> wsjtx = (probe + "|V VFOB|f|m|V VFOA|f|t").split('|');
    return program == QLatin1String("fldigi")   ? fldigi
           : program == QLatin1String("WSJT-X") ? wsjtx
                                                : rigctl;
}

// The lines of a command's answer, as rigctld gives them.
int answerLines(const QByteArray &line)
{
    if (line == "\\dump_state")
        return int(qb::control::dumpState().count('\n'));
    return line == "m" || line == "s" ? 2 : 1;
}

// The page names the VFO the radio is on and shows its frequency, read from the radio.
void pageShowsTheRadiosVfo(qb::test::WindowFixture &f)
{
    const int active = f.radio().state()->activeVfo;
    const qint64 hz = f.radio().state()->vfo[std::size_t(active)].frequency;
    QTRY_COMPARE(f.control<QLabel>("StaticVFO")->text(),
                 active == kRadioOnB ? QStringLiteral("VFO B") : QStringLiteral("VFO A"));
    QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(), qb::replies::frequencyText(hz));
    QTRY_VERIFY(!qb::isUnread(f.control<QLabel>("StaticQRG")));
}

} // namespace

class ControlPortVfoTest : public QObject
{
    Q_OBJECT
private slots:
    void hamlibIsThere()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
    }

    // After what a client did the page shows the radio's VFO; one step up from the page retunes
    // that VFO alone.
    void thePageFollowsTheRadiosVfo_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("radioVfo");           // the VFO the radio starts on
        QTest::addColumn<QByteArray>("clientLines"); // a raw client's lines, first
        QTest::addColumn<bool>("hamlibConnects");    // then Hamlib's rigctl connects and reads
        QTest::addColumn<int>("vfoAfter");
        const struct
        {
            const char *name;
            int radioVfo;
            const char *lines;
            bool hamlib;
            int after;
        } rows[] = {
            {"client V VFOB", kRadioOnA, "V VFOB\n", false, kRadioOnB},
            {"client V VFOB, V VFOA", kRadioOnA, "V VFOB\nV VFOA\n", false, kRadioOnA},
            {"Hamlib's connect probe on VFO A", kRadioOnA, "", true, kRadioOnA},
            {"Hamlib's connect probe after a client's V VFOB", kRadioOnA, "V VFOB\n", true,
             kRadioOnB},
        };
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            for (const auto &row : rows)
                QTest::addRow("%s, %s", modeName, row.name)
                    << mode << row.radioVfo << QByteArray(row.lines) << row.hamlib << row.after;
        }
    }
    void thePageFollowsTheRadiosVfo()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QFETCH(LinkMode, mode);
        QFETCH(int, radioVfo);
        QFETCH(QByteArray, clientLines);
        QFETCH(bool, hamlibConnects);
        QFETCH(int, vfoAfter);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, radioVfo), qPrintable(f.errorString()));
        showRealTime(f);
        QVERIFY(f.drain());
        if (!clientLines.isEmpty()) {
            RigctlClient client(port);
            client.send(clientLines);
            const int lines = int(clientLines.count('\n'));
            QCOMPARE(client.take(lines), QByteArray("RPRT 0\n").repeated(lines));
        }
        if (hamlibConnects) {
            // Hamlib's client cannot read the VFO and takes VFO A for the one in use: its read is
            // VFO A's own frequency, whichever VFO the radio is on.
            const QString frequency = QString::number(f.radio().state()->vfo[0].frequency);
            QCOMPARE(ran(qb::test::rigctl(port, {"f"})), frequency);
        }
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, vfoAfter);
        pageShowsTheRadiosVfo(f);

        const auto before = f.radio().state()->vfo;
        f.control<QPushButton>("PushUp")->click();
        QVERIFY(f.drain());
        const auto after = f.radio().state()->vfo;
        const auto shown = std::size_t(vfoAfter);
        QCOMPARE(after[shown].frequency, before[shown].frequency + kStepHz);
        QCOMPARE(after[1 - shown].frequency, before[1 - shown].frequency);
        pageShowsTheRadiosVfo(f);
    }

    // Clients of Hamlib's rigctl started together (a logger and WSJT-X started at once) probe
    // the VFOs as they connect: the radio stays on its VFO and is sent no VFO selection.
    void clientsConnectingTogetherLeaveTheRadiosVfo_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("clients");
        QTest::addColumn<int>("radioVfo");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, 2 clients on VFO A", modeName) << mode << 2 << kRadioOnA;
            QTest::addRow("%s, 5 clients on VFO B", modeName) << mode << 5 << kRadioOnB;
        }
    }
    void clientsConnectingTogetherLeaveTheRadiosVfo()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QFETCH(LinkMode, mode);
        QFETCH(int, clients);
        QFETCH(int, radioVfo);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, radioVfo), qPrintable(f.errorString()));
        QVERIFY(f.drain());
        f.radio().clearReceived();
        const QString frequency =
            QString::number(f.radio().state()->vfo[std::size_t(radioVfo)].frequency);

        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < clients; ++i) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(QStringLiteral("rigctl"),
                                  {QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                                   QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("f")});
        }
        for (const auto &process : running) {
            QTRY_VERIFY_WITH_TIMEOUT(process->state() == QProcess::NotRunning, 60000);
            QCOMPARE(process->exitCode(), 0);
            QCOMPARE(QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed(), frequency);
        }
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, radioVfo);
        QCOMPARE(vfoAndSplitSets(f), QStringList());
    }

    // A connect probe sent line by line: grig's, which never asks the power status, leaves the
    // radio on B with no VFO selection sent; a raw client told its VFO B was chosen, which then
    // goes, has it put on the radio.
    void aProbesVfoChoice_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("radioVfo");
        QTest::addColumn<QStringList>("sets");
        QTest::addColumn<int>("radioAfter");
        const QByteArray grig = "\\chk_vfo\n\\dump_state\nV VFOA\nf\nV currVFO\nf\nm\nl RFPOWER\n";
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, grig from VFO B", modeName)
                << mode << grig << kRadioOnB << QStringList() << kRadioOnB;
            QTest::addRow("%s, dump_state, V VFOB, gone", modeName)
                << mode << QByteArray("\\dump_state\nV VFOB\n") << kRadioOnA
                << QStringList{"FE FE 70 00 07 01 FD"} << kRadioOnB;
        }
    }
    void aProbesVfoChoice()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QByteArray, lines);
        QFETCH(int, radioVfo);
        QFETCH(QStringList, sets);
        QFETCH(int, radioAfter);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, radioVfo), qPrintable(f.errorString()));
        QVERIFY(f.drain());
        f.radio().clearReceived();
        {
            RigctlClient client(port);
            for (const QByteArray &line : lines.split('\n')) {
                if (line.isEmpty())
                    continue;
                client.send(line + '\n');
                QVERIFY(!client.take(1).isEmpty());
            }
        }
        QTRY_COMPARE(f.window().controlPort().clientCount(), 0);
        QVERIFY(f.drain());
        QCOMPARE(vfoAndSplitSets(f), sets);
        QCOMPARE(f.radio().state()->activeVfo, radioAfter);
    }

    // Every connect as the programs send it, from VFO A and from VFO B: no command refused that
    // rigctld answers, and the radio left on the VFO it was on (WSJT-X's own VFO A after its
    // reads of B is its choice), without split. While the program knows the radio's VFO, each
    // VFO is read as its own, the one the radio is not on visited for it; while it knows none,
    // it cannot tell one VFO from the other, every read is the VFO in use's, and the probe sends
    // no VFO selection.
    void aConnectMovesNothing_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("radioVfo");
        QTest::addColumn<bool>("known"); // a client selected the radio's VFO before
        QTest::addColumn<int>("vfoAfter");
        const struct
        {
            const char *program;
            int radioVfo;
            bool known;
            int after;
        } rows[] = {
            {"rigctl", kRadioOnA, false, kRadioOnA}, {"rigctl", kRadioOnB, true, kRadioOnB},
            {"fldigi", kRadioOnB, false, kRadioOnB}, {"fldigi", kRadioOnA, true, kRadioOnA},
            {"WSJT-X", kRadioOnA, true, kRadioOnA},  {"WSJT-X", kRadioOnB, false, kRadioOnA},
        };
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            for (const auto &row : rows)
                QTest::addRow("%s, %s from VFO %s%s", modeName, row.program,
                              row.radioVfo == kRadioOnB ? "B" : "A",
                              row.known ? ", known" : ", not known")
                    << mode << QString::fromLatin1(row.program) << row.radioVfo << row.known
                    << row.after;
        }
    }
    void aConnectMovesNothing()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QString, program);
        QFETCH(int, radioVfo);
        QFETCH(bool, known);
        QFETCH(int, vfoAfter);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port, radioVfo), qPrintable(f.errorString()));
        const QByteArray vfoNames[] = {"VFOA", "VFOB"};
        if (known) {
            RigctlClient before(port);
            before.send("V " + vfoNames[radioVfo] + '\n');
            QCOMPARE(before.take(), QByteArray("RPRT 0\n"));
        }
        QVERIFY(f.drain());
        f.radio().clearReceived();
        const auto vfos = f.radio().state()->vfo;
        {
            RigctlClient client(port);
            // The VFO the client's reads are of: the one in use, or after V VFOB the other one.
            int reads = radioVfo;
            for (const QByteArray &line : connectLines(program)) {
                client.send(line + '\n');
                const QByteArray answer = client.take(answerLines(line));
                QVERIFY2(!answer.startsWith("RPRT -"), qPrintable(line + " -> " + answer));
                if (line.startsWith("V "))
                    reads = !known || line == "V currVFO" ? radioVfo : line == "V VFOB" ? 1 : 0;
                if (line == "f" && program != QLatin1String("WSJT-X"))
                    QCOMPARE(answer,
                             QByteArray::number(qint64(vfos[std::size_t(reads)].frequency)) + '\n');
            }
        }
        QTRY_COMPARE(f.window().controlPort().clientCount(), 0);
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, vfoAfter);
        QVERIFY(!f.radio().state()->split);
        if ((!known || program == QLatin1String("fldigi")) && program != QLatin1String("WSJT-X"))
            QCOMPARE(vfoAndSplitSets(f), QStringList());
    }

    // Within one connection each VFO is told its own frequency and mode: in Hamlib's connect
    // probe, with the radio's VFO known, from VFO A and from VFO B (the other one visited, the
    // radio left where it was), and after it by the client's own selection of VFO A.
    void eachVfoToldItsOwn_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("radioVfo");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, from VFO A", modeName) << mode << kRadioOnA;
            QTest::addRow("%s, from VFO B", modeName) << mode << kRadioOnB;
        }
    }
    void eachVfoToldItsOwn()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, radioVfo);
        qb::test::WindowFixture f(mode);
        quint16 port = qb::test::freeTcpPort();
        const auto setUp = [radioVfo](qb::sim::RadioState &radio) {
            radio.activeVfo = radioVfo;
            radio.vfo[0].frequency = 14195000;
            radio.vfo[0].mode = qb::sim::USB;
            radio.vfo[1].frequency = 145500000;
            radio.vfo[1].mode = qb::sim::FM;
        };
        QVERIFY2(f.startOn(setUp, qb::test::controlPortOn(port)) && f.openLink() &&
                     QTest::qWaitFor([&f] { return f.window().controlPort().listening(); }),
                 qPrintable(f.errorString()));
        const QByteArray vfoNames[] = {"VFOA", "VFOB"};
        const QByteArray told[2][2] = {{"14195000\n", "USB\n"}, {"145500000\n", "FM\n"}};
        RigctlClient client(port);
        client.send("V " + vfoNames[radioVfo] + '\n');
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        client.send("\\dump_state\n");
        client.take(answerLines("\\dump_state"));
        const auto ask = [&client](const QByteArray &line, int lines = 1) {
            client.send(line + '\n');
            return client.take(lines);
        };
        // Hamlib's probe reads once a choice: VFO A's frequency, VFO B's, VFO A's mode; and B's.
        for (const auto &[vfo, mode] :
             {std::pair{0, false}, std::pair{1, false}, std::pair{0, true}, std::pair{1, true}}) {
            QCOMPARE(ask("V " + vfoNames[vfo]), QByteArray("RPRT 0\n"));
            if (mode)
                QVERIFY(ask("m", 2).startsWith(told[vfo][1]));
            else
                QCOMPARE(ask("f"), told[vfo][0]);
            QCOMPARE(ask("V currVFO"), QByteArray("RPRT 0\n"));
        }
        QCOMPARE(ask("\\get_powerstat"), QByteArray("1\n"));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, radioVfo);
        // The client's own VFO A after its probe: the frequency and mode it was told.
        QCOMPARE(ask("V VFOA"), QByteArray("RPRT 0\n"));
        QCOMPARE(ask("f"), told[0][0]);
        QVERIFY(ask("m", 2).startsWith(told[0][1]));
        QCOMPARE(f.radio().state()->activeVfo, kRadioOnA);
    }

    // The page in memory mode: a client's VFO choice puts the radio in VFO mode, and the page
    // does not offer the memory scan's select; the transmit side, which memory mode has not, is
    // there again for the client.
    void aClientsVfoLeavesMemoryMode_data() { qb::test::addLinkModeRows(); }
    void aClientsVfoLeavesMemoryMode()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        showRealTime(f);
        QVERIFY(f.drain());
        f.control<QPushButton>("BevelMem")->click();
        QVERIFY(f.drain());
        QVERIFY(f.radio().state()->memoryMode);
        RigctlClient client(port);
        client.send("V VFOB\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.drain());
        QVERIFY(!f.radio().state()->memoryMode);
        QVERIFY(!f.control<QWidget>("BevelScanSelect")->isEnabled());
        pageShowsTheRadiosVfo(f);
        // Taken apart from the answer: the radio is not waited for while its state is held.
        const qint64 transmitHz = f.radio().state()->vfo[std::size_t(kRadioOnA)].frequency;
        client.send("i\n");
        QCOMPARE(client.take(), QByteArray::number(transmitHz) + '\n');
    }

    // A client (WSJT-X's split operation) chose VFO B and split; the page shown afterwards
    // keeps both and shows VFO B with its frequency.
    void showingThePageKeepsAClientsVfoAndSplit_data() { qb::test::addLinkModeRows(); }
    void showingThePageKeepsAClientsVfoAndSplit()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        client.send("V VFOB\nS 1 VFOA\n");
        QCOMPARE(client.take(2), QByteArray("RPRT 0\nRPRT 0\n"));
        QVERIFY(f.drain());
        f.radio().clearReceived();

        showRealTime(f);
        QVERIFY(f.drain());
        QCOMPARE(vfoAndSplitSets(f), QStringList());
        QCOMPARE(f.radio().state()->activeVfo, kRadioOnB);
        QVERIFY(f.radio().state()->split);
        pageShowsTheRadiosVfo(f);
    }
};

QB_TEST_MAIN(ControlPortVfoTest)
#include "test_control_port_vfo.moc"
