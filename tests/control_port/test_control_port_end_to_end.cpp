// The control port in the program on the simulated radio, in both link modes: bad input of every
// kind sends nothing to the radio and the program answers the next client; a key left on by a
// client that goes away is taken off the radio and said in the status strip; what a client sets
// shows on the "Real Time" page.

#include "support/CommandsNotServed.h"
#include "support/ControlPortOn.h"
#include "support/FileCommandRows.h"
#include "support/HamlibPeer.h"
#include "support/RigctlClient.h"
#include "support/WindowFixture.h"

#include "app/MenuBar1.h"
#include "civ/Commands.h"
#include "civ/Modes.h"
#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "control/RigctlPlan.h"
#include "link/Request.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/SliderScaling.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

bool startWithPort(qb::test::WindowFixture &f, quint16 &port)
{
    port = qb::test::freeTcpPort();
    return f.start(qb::test::controlPortOn(port)) && f.openLink();
}

// Started with the radio as fill leaves it and the port listening on a free port, its number
// in port.
bool startListening(qb::test::WindowFixture &f,
                    const std::function<void(qb::sim::RadioState &)> &fill, quint16 &port)
{
    port = qb::test::freeTcpPort();
    return f.startOn(fill, qb::test::controlPortOn(port)) &&
           QTest::qWaitFor([&f] { return f.window().controlPort().listening(); });
}

// Started with the port listening and the "Real Time" page shown and read.
bool startOnLivePage(qb::test::WindowFixture &f, quint16 &port)
{
    if (!startWithPort(f, port) ||
        !QTest::qWaitFor([&f] { return f.window().controlPort().listening(); }))
        return false;
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    return f.drain();
}

// A client polling the frequency and mode as loggers and WSJT-X do, a pair at a time while the
// event loop runs (also while a command of the window runs): each answer kept whole.
class Poller
{
public:
    // ask: the lines sent each time, each answered with its own RPRT.
    explicit Poller(quint16 port, QByteArray ask = "+f\n+m\n", int everyMs = 20)
        : client(port)
    {
        QObject::connect(&client.socket, &QTcpSocket::readyRead, &timer, [this, ask] {
            pending += client.socket.readAll();
            if (pending.count("RPRT") < ask.count('\n'))
                return;
            answers.append(std::exchange(pending, {}));
            asking = false;
        });
        QObject::connect(&timer, &QTimer::timeout, [this, ask] {
            if (asking)
                return;
            asking = true;
            client.send(ask);
        });
        timer.start(everyMs);
    }
    void stop() { timer.stop(); }

    RigctlClient client;
    QTimer timer;
    QByteArray pending;
    QList<QByteArray> answers;
    bool asking = false;
};

// The frequency of the VFO the radio is on.
QString operating(qb::test::WindowFixture &f)
{
    const auto radio = f.radio().state();
    return QString::number(qint64(radio->vfo[std::size_t(radio->activeVfo)].frequency));
}

// The radio on 14.074 MHz USB, its filter 2.
void onFt8(qb::sim::RadioState &radio)
{
    radio.vfo[0].frequency = 14074000;
    radio.vfo[0].mode = qb::sim::USB;
    radio.vfo[0].filter = 2;
}

} // namespace

class ControlPortEndToEndTest : public QObject
{
    Q_OBJECT
private slots:
    void badInputReachesNothing_data() { qb::test::addLinkModeRows(); }
    void badInputReachesNothing()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        QTRY_VERIFY(f.window().controlPort().listening());
        QVERIFY(f.drain());
        // What the window sends by itself meanwhile (its reads of the live page) is all the
        // radio may see.
        const auto before = f.radio().state()->vfo[0];
        f.radio().clearReceived();
        {
            RigctlClient client(port);
            client.send("F 250000000\nF 29999\nM PKTUSB 0\nL AF 7\nT 9\nS 3 VFOB\nV VFOC\nyz\n");
            QCOMPARE(client.take(8), QByteArray("RPRT -1\n").repeated(7) + "RPRT -11\n");
        }
        {
            RigctlClient binary(port);
            binary.send(QByteArray("T \x01\x00\xff 1\n", 8));
            QVERIFY(binary.closedByServer());
        }
        {
            RigctlClient longLine(port);
            longLine.send("F " + QByteArray(5000, '1') + "\n");
            QVERIFY(longLine.closedByServer());
        }
        {
            RigctlClient flood(port);
            flood.send(QByteArray("F 250000000\n").repeated(2000));
            QVERIFY(flood.closedByServer());
        }
        {
            // Closed mid-command: its line half sent, then gone.
            RigctlClient half(port);
            QTRY_COMPARE(f.window().controlPort().clientCount(), 1);
            half.send("T 1");
        }
        QTRY_COMPARE(f.window().controlPort().clientCount(), 0);
        std::vector<std::unique_ptr<RigctlClient>> many;
        for (int i = 0; i < qb::control::ControlPortLimits{}.clients; ++i)
            many.push_back(std::make_unique<RigctlClient>(port));
        QTRY_COMPARE(f.window().controlPort().clientCount(),
                     qb::control::ControlPortLimits{}.clients);
        RigctlClient oneTooMany(port);
        QVERIFY(oneTooMany.closedByServer());
        many.clear();
        QVERIFY(f.drain());
        for (const QString &frame : f.radio().receivedHex()) {
            // No set of frequency, mode, VFO, split, level or the key.
            for (const char *set :
                 {"FE FE 70 00 00 ", "FE FE 70 00 05 ", "FE FE 70 00 06 ", "FE FE 70 00 07 ",
                  "FE FE 70 00 0F 0", "FE FE 70 00 14 01 0", "FE FE 70 00 1C 00 0"})
                QVERIFY2(!frame.startsWith(QLatin1String(set)), qPrintable(frame));
        }
        QCOMPARE(f.radio().state()->vfo[0].frequency, before.frequency);
        QCOMPARE(f.radio().state()->transmitting, false);
        // Responsive: the next client is answered.
        RigctlClient next(port);
        next.send("f\n");
        QCOMPARE(next.take(), QByteArray::number(qint64(before.frequency)) + '\n');
    }

    void keyDroppedWhenItsClientGoes_data() { qb::test::addLinkModeRows(); }
    void keyDroppedWhenItsClientGoes()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        QTRY_VERIFY(f.window().controlPort().listening());
        {
            RigctlClient client(port);
            client.send("T 1\n");
            QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
            QVERIFY(f.radio().state()->transmitting);
        }
        QTRY_VERIFY(!f.radio().state()->transmitting);
        // Said once the radio's answer to the unkey came, a moment after it unkeyed.
        QTRY_COMPARE(f.control<QLabel>("StaticControlPort")->text(),
                     qb::control::ControlPort::kUnkeyedGone.text);
    }

    // f and m polled while "Read all from TRX" runs and after it are always the radio's own
    // frequency and mode, never a value read off an answer of another command; Hamlib's own
    // client reads the same after.
    void pollingThroughReadAllGivesTheRadios_data() { qb::test::addLinkModeRows(); }
    void pollingThroughReadAllGivesTheRadios()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        Poller poller(port);
        QTRY_VERIFY(!poller.answers.isEmpty());
        f.radio().clearReceived();
        QVERIFY(qb::test::chooseMenuItem(f, QStringLiteral("TRCVRReadallfromTRX")));
        const qsizetype during = poller.answers.size();
        // Through the widths' and the AGC times' reads, to the keyer's that follow them.
        QTRY_VERIFY_WITH_TIMEOUT(poller.answers.size() > during + 5 &&
                                     !f.radio().receivedHex("1A 02 01").isEmpty(),
                                 60000);
        poller.stop();
        QTRY_VERIFY(!poller.asking);
        // A poll's m reads the mode once at most, and its width under it: the window's mode
        // selections never land between them and send it round again. (Each poll reads it,
        // the mode held being older than the port answers from; "Read all" reads it a few
        // times itself.)
        const qsizetype polls = poller.answers.size() - during + 1;
        QVERIFY2(f.radio().receivedHex("04").size() <= polls + 8,
                 qPrintable(QStringLiteral("%1 mode reads for %2 polls")
                                .arg(f.radio().receivedHex("04").size())
                                .arg(polls)));
        QVERIFY2(during > 5, qPrintable(QString::number(during)));
        // The radio's mode as it is: "Read all" selects CW, RTTY and AM for their widths, and
        // USB again at its end.
        static const QRegularExpression radios(
            QStringLiteral("^get_freq:\nFrequency: 14074000\nRPRT 0\n"
                           "get_mode:\nMode: (USB|CW|RTTY|AM)\nPassband: \\d+\nRPRT 0\n$"));
        for (const QByteArray &answer : poller.answers)
            QVERIFY2(radios.match(QString::fromLatin1(answer)).hasMatch(), answer.constData());
        QVERIFY(f.drain(60000));
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        const qb::test::RigctlRun run = qb::test::rigctl(port, {"f", "m"});
        QVERIFY2(run.out.startsWith(operating(f) + "\nUSB\n"), qPrintable(run.out + run.err));
    }

    // A client setting the mode again and again through "Read all from TRX" (WSJT-X does so as
    // it transmits): its mode never lands between a mode the read selected and the widths read
    // under it, so every width shown is that mode's own.
    void aClientsModeLeavesTheWidthsRead_data() { qb::test::addLinkModeRows(); }
    void aClientsModeLeavesTheWidthsRead()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        using qb::sim::ModeGroup;
        // Each mode's widths unlike every other's: a width read under another mode shows.
        const std::array<std::pair<ModeGroup, std::array<int, 3>>, 4> widths{{
            {ModeGroup::Cw, {5, 6, 7}},
            {ModeGroup::Rtty, {8, 9, 10}},
            {ModeGroup::Ssb, {40, 39, 38}},
            {ModeGroup::Am, {11, 12, 13}},
        }};
        const auto fill = [&widths](qb::sim::RadioState &radio) {
            onFt8(radio);
            for (const auto &[group, three] : widths)
                radio.filterWidth[std::size_t(group)] = three;
        };
        quint16 port = 0;
        QVERIFY2(startListening(f, fill, port), qPrintable(f.errorString()));
        Poller poller(port, "+M USB 2400\n");
        QTRY_VERIFY(!poller.answers.isEmpty());
        // Chosen without waiting for the line to go quiet: the client keeps it busy.
        auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
        QVERIFY(menu && menu->choose(QStringLiteral("TRCVRReadallfromTRX")));
        const qsizetype during = poller.answers.size();
        // Through the widths' and the AGC times' reads, to the keyer's that follow them.
        QTRY_VERIFY_WITH_TIMEOUT(!f.radio().receivedHex("1A 02 01").isEmpty(), 60000);
        poller.stop();
        QTRY_VERIFY(!poller.asking);
        QVERIFY(f.drain(60000));
        QVERIFY2(poller.answers.size() > during + 5, qPrintable(QString::number(during)));
        // The elements by row: CW, RTTY, SSB, AM. The client's M gave USB's filter its width;
        // the others kept theirs.
        const auto radio = f.radio().state();
        for (int e = 1; e <= 12; ++e) {
            const auto &[group, set] = widths[std::size_t((e - 1) / 3)];
            const int held = radio->filterWidth[std::size_t(group)][std::size_t((e - 1) % 3)];
            if (group != ModeGroup::Ssb)
                QCOMPARE(held, set[std::size_t((e - 1) % 3)]);
            QCOMPARE(f.control<QComboBox>(QStringLiteral("PopWidth"), e)->currentIndex(), held);
        }
    }

    // The radio in FM: m is answered, FM's filter giving the passband, and the width read the
    // radio refuses in FM is never sent.
    void theRadioInFm_data() { qb::test::addLinkModeRows(); }
    void theRadioInFm()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        const auto inFm = [](qb::sim::RadioState &radio) {
            radio.vfo[0].frequency = 145500000;
            radio.vfo[0].mode = qb::sim::FM;
            radio.vfo[0].filter = 2;
        };
        quint16 port = 0;
        QVERIFY2(startListening(f, inFm, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        client.send("m\nm\nf\n");
        QCOMPARE(client.take(5), QByteArray("FM\n10000\nFM\n10000\n145500000\n"));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().receivedHex("1A 03").size(), 0);
    }

    // A command the port does not serve or does not know is answered once, its arguments with
    // it, by letter and by long name, with and without them: every later command's answer is
    // its own, not one line late.
    void eachCommandAnsweredOnce_data() { qb::test::addLinkModeRows(); }
    void eachCommandAnsweredOnce()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        client.send("f\n");
        QCOMPARE(client.take(), QByteArray("14074000\n"));
        // The commands not served are the port's own list's, so that a command served later
        // changes no line here.
        const qb::control::HamlibCommand &one = qb::test::notServed(1);
        const QByteArray u = qb::test::letterOf(one);
        const QByteArray getFunc = qb::test::longNameOf(one);
        const QByteArray U = qb::test::letterOf(qb::test::notServed(2));
        const QByteArray w = qb::test::letterOf(qb::test::notServed(qb::control::kRestOfLine));
        const QList<QByteArray> lines{u + " NB",       getFunc + " NB", u,     getFunc,
                                      U + " NB 1",     "+" + u + " NB", "xyz", "\\get_nothing NB",
                                      w + " FE FE FD", u + " NB f"};
        for (const QByteArray &line : lines) {
            client.send(line + "\nf\n");
            const QByteArray expected = line.endsWith(" f")
                                            ? QByteArray("RPRT -11\n14074000\n14074000\n")
                                            : QByteArray("RPRT -11\n14074000\n");
            QCOMPARE(client.take(int(expected.count('\n'))), expected);
        }
    }

    // The radio holds its answers past the link's silence bound: the commands on the line and
    // those waiting for it are given up, the line there all along, and told so as the radio's
    // time (RPRT -5), not as a lost line (RPRT -6); once the radio is back, they are answered.
    void commandsGivenUpInAHoldAreTimedOut_data() { qb::test::addLinkModeRows(); }
    void commandsGivenUpInAHoldAreTimedOut()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        std::vector<std::unique_ptr<RigctlClient>> clients;
        for (int i = 0; i < 3; ++i)
            clients.push_back(std::make_unique<RigctlClient>(port));
        clients.front()->send("t\n");
        QCOMPARE(clients.front()->take(), QByteArray("0\n"));
        QVERIFY(f.drain());
        f.radio().faults()->holdMs = 5500;
        for (const auto &client : clients)
            client->send("t\n");
        for (const auto &client : clients)
            QCOMPARE(client->take(), QByteArray("RPRT -5\n"));
        for (const auto &client : clients) {
            client->send("t\n");
            QCOMPARE(client->take(), QByteArray("0\n"));
        }
    }

    // A frequency the radio refuses or ignores is not answered as set, and f reads back the
    // radio's own.
    void aFrequencyTheRadioDoesNotTake_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("serial, refused") << LinkMode::Serial << false << QByteArray("RPRT -9\n");
        QTest::newRow("router, refused") << LinkMode::Router << false << QByteArray("RPRT -9\n");
        QTest::newRow("serial, ignored") << LinkMode::Serial << true << QByteArray("RPRT -5\n");
        QTest::newRow("router, ignored") << LinkMode::Router << true << QByteArray("RPRT -5\n");
    }
    void aFrequencyTheRadioDoesNotTake()
    {
        QFETCH(LinkMode, mode);
        QFETCH(bool, silent);
        QFETCH(QByteArray, reply);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        const QByteArray set = qb::civ::readBody(qb::civ::Cmd::SetFrequency);
        if (silent) {
            f.radio().faults()->answerFor = [set](const QByteArray &request,
                                                  const QByteArray &) -> std::optional<QByteArray> {
                return request.startsWith(set) ? std::optional<QByteArray>(QByteArray())
                                               : std::nullopt;
            };
        } else {
            f.radio().faults()->refuse = [set](const QByteArray &body) {
                return body.startsWith(set);
            };
        }
        RigctlClient client(port);
        client.send("f\nF 7100000\n");
        QCOMPARE(client.take(2), "14074000\n" + reply);
        // What the radio is on, whether it took the frequency without a word or not at all.
        client.send("f\n");
        const QByteArray got = client.take();
        QVERIFY2(got == QByteArray::number(qint64(f.radio().state()->vfo[0].frequency)) + '\n',
                 qPrintable(got + f.radio().receivedHex().join(QLatin1Char('|'))));
        if (!silent)
            QCOMPARE(f.radio().state()->vfo[0].frequency, 14074000);
    }

    // A client's command uses the line as a page's first command does: with the port stored
    // and nothing shown yet, the serial port is opened and the radio's transceive switched on,
    // and the client is answered. A line ended CR LF is a line.
    void aClientsCommandOpensTheLine_data() { qb::test::addLinkModeRows(); }
    void aClientsCommandOpensTheLine()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        client.send("f\r\nm\r\n");
        const QByteArray answered = client.take(3);
        QVERIFY2(answered.startsWith("14074000\nUSB\n"), answered.constData());
        QVERIFY(!f.radio().receivedHex("1A 05 00 92 01").isEmpty());
        // Hamlib's own client, its connect probe and all, reads what the radio is on.
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        const qb::test::RigctlRun run = qb::test::rigctl(port, {"f"});
        QCOMPARE(run.out, operating(f));
    }

    // Frequency and mode a client sets show on the "Real Time" page as its own settings do.
    void setsShowOnTheLivePage_data() { qb::test::addLinkModeRows(); }
    void setsShowOnTheLivePage()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        client.send("F 7074000\nM LSB 0\n");
        QCOMPARE(client.take(2), QByteArray("RPRT 0\nRPRT 0\n"));
        QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("7.074.000"));
        QTRY_COMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("LSB"));
        QCOMPARE(f.window().state().frequ, 7074000);

        // A level moves its slider to where the radio's answer of that level would put it.
        client.send("L AF 0.2\nL RFPOWER 0.25\n");
        QCOMPARE(client.take(2), QByteArray("RPRT 0\nRPRT 0\n"));
        QCOMPARE(f.radio().state()->levels.at(0x01), 51);
        QCOMPARE(f.radio().state()->levels.at(0x0A), 64);
        const struct
        {
            const char *slider;
            int level;
            qb::realtime::SliderScale scale;
        } levels[] = {{"SliderAF", 51, qb::realtime::SliderScale::Maximum},
                      {"SliderPwr", 64, qb::realtime::SliderScale::MaximumExact}};
        for (const auto &level : levels) {
            const auto *slider = f.control<QSlider>(level.slider);
            QVERIFY(slider);
            QTRY_COMPARE(slider->value(), qb::realtime::sliderValueForLevel(
                                              level.scale, level.level, slider->maximum()));
            QVERIFY(!qb::isUnread(slider));
        }
        const auto &power =
            std::get<qb::realtime::Slider>(qb::realtime::realItem(qb::civ::Cmd::PowerLevel)->shows);
        QCOMPARE(f.control<QLabel>("StaticRT", power.captionIndex())->text(),
                 QStringLiteral("Power: %1%").arg(f.control<QSlider>("SliderPwr")->value()));
    }

    // A client tunes as fast as it is answered (Doppler tracking): another's m is answered
    // behind a few of its turns, never sent round again by its frequency sets.
    void aTuningClientStarvesNoOther_data() { qb::test::addLinkModeRows(); }
    void aTuningClientStarvesNoOther()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        Poller tuner(port, "F 14074000\n", 0);
        QTRY_VERIFY(tuner.answers.size() > 3);
        RigctlClient other(port);
        for (int i = 0; i < 5; ++i) {
            const qsizetype before = tuner.answers.size();
            other.send("m\n");
            QCOMPARE(other.take(2), QByteArray("USB\n2400\n"));
            QVERIFY2(tuner.answers.size() - before <= 6,
                     qPrintable(QString::number(tuner.answers.size() - before)));
        }
        tuner.stop();
    }

    // The radio moves at its front panel and its report is lost on the bus, or never sent
    // (transceive off): a second on, f and m are the radio's new frequency and mode.
    void aMoveUntoldIsServedInASecond_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<bool>("transceiveOff");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, report lost", modeName) << mode << false;
            QTest::addRow("%s, transceive off", modeName) << mode << true;
        }
    }
    void aMoveUntoldIsServedInASecond()
    {
        QFETCH(LinkMode, mode);
        QFETCH(bool, transceiveOff);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startWithPort(f, port), qPrintable(f.errorString()));
        QVERIFY(QTest::qWaitFor([&f] { return f.window().controlPort().listening(); }));
        RigctlClient client(port);
        client.send("F 14074000\nM USB 2400\nf\n");
        QCOMPARE(client.take(3), QByteArray("RPRT 0\nRPRT 0\n14074000\n"));
        if (transceiveOff) {
            f.radio().state()->setMode[92] = {0x00};
            f.radio().panelSetFrequency(14123000);
            f.radio().panelSetMode(qb::sim::LSB, 1);
        } else {
            auto state = f.radio().state();
            qb::sim::ChannelData *data = state->operating();
            data->frequency = 14123000;
            data->mode = qb::sim::LSB;
        }
        // A second, as README says, and a little: the value held is then too old to answer.
        QTest::qWait(1100);
        client.send("f\nm\n");
        const QByteArray answers = client.take(3);
        QVERIFY2(answers.startsWith("14123000\nLSB\n"), answers.constData());
    }

    // M names a mode and a passband, not a filter: the radio's filter in use stays (its mode read
    // again when the one held is older than the hold) and takes the width; no other filter's
    // stored width is written.
    void aModeSetMovesNoFilter_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("afterMs"); // from the client's m to its M
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, within the hold", modeName) << mode << 0;
            QTest::addRow("%s, 2.5 s after", modeName) << mode << 2500;
        }
    }
    void aModeSetMovesNoFilter()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, afterMs);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        const auto ssb = std::size_t(qb::sim::ModeGroup::Ssb);
        const auto widths = f.radio().state()->filterWidth[ssb];
        RigctlClient client(port);
        client.send("m\n");
        QVERIFY(client.take(2).startsWith("USB\n"));
        QTest::qWait(afterMs);
        client.send("M USB 2400\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.drain());
        const auto radio = f.radio().state();
        QCOMPARE(radio->vfo[0].mode, int(qb::sim::USB));
        QCOMPARE(radio->vfo[0].filter, 2);
        QCOMPARE(radio->filterWidth[ssb][0], widths[0]);
        QCOMPARE(radio->filterWidth[ssb][1], *qb::control::widthCodeFor(qb::civ::kUSB, 2400));
        QCOMPARE(radio->filterWidth[ssb][2], widths[2]);
        QCOMPARE(f.radio().receivedHex("06 01 01"), QStringList());
    }

    // v is the VFO the program knows the radio is on: none before it selected one, the one a
    // client selected, none once the radio moved at its front panel (it cannot say its VFO).
    void vAnswersWhatIsKnown_data() { qb::test::addLinkModeRows(); }
    void vAnswersWhatIsKnown()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startListening(f, onFt8, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        client.send("v\n");
        QCOMPARE(client.take(), QByteArray("RPRT -11\n"));
        client.send("V VFOB\nv\n");
        QCOMPARE(client.take(2), QByteArray("RPRT 0\nVFOB\n"));
        f.radio().panelSelectVfo(0);
        QVERIFY(f.drain());
        client.send("v\n");
        QCOMPARE(client.take(), QByteArray("RPRT -11\n"));
    }

    // A level set whose FB came so late that a later set took it: the later one's own FB is one
    // too many, so which level the radio took last cannot be told, and the slider says so.
    void aLevelSetTakenBackLeavesItsSliderUnread_data() { qb::test::addLinkModeRows(); }
    void aLevelSetTakenBackLeavesItsSliderUnread()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const QByteArray firstSet = qb::civ::writeBody(qb::civ::Cmd::AfLevel, 51).value();
        constexpr int kTooLateMs = 8000;
        auto count = std::make_shared<std::atomic<int>>(0);
        f.radio().faults()->lateBy = [firstSet, count](const QByteArray &body) {
            return body == firstSet && count->fetch_add(1) == 0 ? kTooLateMs : 0;
        };

        RigctlClient client(port);
        client.send("L AF 0.2\n");
        QVERIFY(client.take().startsWith("RPRT"));
        client.send("L AF 0.4\n");
        QVERIFY(client.take().startsWith("RPRT"));
        QTest::qWait(kTooLateMs);
        QVERIFY(f.drain(60000));

        QVERIFY(*count > 0);
        const auto *slider = f.control<QSlider>("SliderAF");
        QVERIFY(slider);
        QVERIFY2(qb::isUnread(slider), qPrintable(slider->toolTip()));
        QCOMPARE(
            qb::unreadWhy(slider),
            QStringLiteral("an answer came late; the value shown may have been another request's"));
    }
};

QB_TEST_MAIN(ControlPortEndToEndTest)
#include "test_control_port_end_to_end.moc"
