// Split operation through the control port as WSJT-X's "Rig" split drives it, against the
// simulated radio in both link modes: the transmit frequency and mode set and read on the other
// VFO, the radio back on the VFO it receives on after every command (also when the radio refuses
// what was asked there), keyed with split on the transmit VFO's frequency, and the "Real Time"
// page showing the split and the transmit side. Hamlib's own client drives it too.

#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/WindowFixture.h"

#include "civ/Commands.h"
#include "civ/FilterWidths.h"
#include "civ/Modes.h"
#include "control/ControlPort.h"
#include "control/ControlPortHeld.h"
#include "control/RigctlPlan.h"
#include "link/TransceiverLink.h"
#include "replies/FrequencyReply.h"
#include "replies/ModeReply.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using qb::test::LinkMode;
using qb::test::RigctlClient;

namespace {

constexpr qint64 kTransmitHz = 7076000;

struct Step
{
    const char *line;
    const char *reply;
    bool keyed = false; // the radio transmits once the line is answered
};

// WSJT-X's split, then the client's own reads of it: each from where the one before left the
// radio.
const QList<Step> &steps()
{
    static const QList<Step> rows{
        {"S 1 VFOB", "RPRT 0\n"},
        {"I 7076000", "RPRT 0\n"},
        {"i", "7076000\n"},
        {"X USB 2400", "RPRT 0\n"},
        {"x", "USB\n2400\n"},
        {"+\\get_split_freq", "get_split_freq:\nTX Frequency: 7076000\nRPRT 0\n"},
        {"+x", "get_split_mode:\nTX Mode: USB\nTX Passband: 2400\nRPRT 0\n"},
        {"T 1", "RPRT 0\n", true},
        {"T 0", "RPRT 0\n"},
    };
    return rows;
}

// Started with the port listening and the "Real Time" page shown and read; false with
// f.errorString() set when the window did not start, else with a warning saying which step failed.
bool startOnLivePage(qb::test::WindowFixture &f, quint16 &port)
{
    if (!qb::test::startListening(f, port)) {
        if (f.errorString().isEmpty())
            qWarning("the line did not open, or the control port did not listen");
        return false;
    }
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    // However long a busy machine takes over the page's first reads.
    if (!f.drain(60000)) {
        qWarning("the \"Real Time\" page's reads did not end");
        return false;
    }
    return true;
}

} // namespace

class ControlPortSplitTest : public QObject
{
    Q_OBJECT
private slots:
    // A program setting the transmit frequency again and again (a Doppler loop) has the radio
    // visit the transmit VFO each time; the "Real Time" page reads what the VFO in use shows
    // after each selection, but a read already waiting is not queued again: what waits of the
    // window's stays a few frames, not a pile the user's next command would wait behind.
    void aProgramVisitingAgainPilesNoReadsUp_data() { qb::test::addLinkModeRows(); }
    void aProgramVisitingAgainPilesNoReadsUp()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        constexpr int kSets = 12;
        RigctlClient client(port);
        client.send(QByteArray("I 14200000\n").repeated(kSets));
        // The most copies of one frame waiting at once: one, or two where a read asked again
        // on a busy machine meets the page's next.
        int mostCopies = 0;
        QByteArray answers;
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<qb::TrxFrame> waiting = f.window().waitingFrames();
                for (const qb::TrxFrame &frame : waiting)
                    mostCopies = std::max(mostCopies, int(waiting.count(frame)));
                answers += client.socket.readAll();
                return answers.count('\n') >= kSets;
            },
            60000));
        QCOMPARE(answers, QByteArray("RPRT 0\n").repeated(kSets));
        QVERIFY2(mostCopies <= 2,
                 qPrintable(QStringLiteral("one frame of the window's waited %1 times at once")
                                .arg(mostCopies)));
        QVERIFY(f.drain());
    }

    void wsjtxSplit_data() { qb::test::addLinkModeRows(); }
    void wsjtxSplit()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const auto radio = f.radio().state();
        QCOMPARE(radio->activeVfo, 0);
        const auto receiving = radio->vfo[0];
        RigctlClient client(port);
        for (const Step &step : steps()) {
            client.send(QByteArray(step.line) + '\n');
            const QByteArray reply(step.reply);
            const QByteArray got = client.take(int(reply.count('\n')));
            QVERIFY2(got == reply, qPrintable(QStringLiteral("%1: [%2]").arg(step.line, got)));
            QVERIFY2(radio->activeVfo == 0, step.line);
            QCOMPARE(radio->transmitting, step.keyed);
            if (step.keyed) {
                QVERIFY(radio->split);
                QCOMPARE(radio->vfo[1].frequency, kTransmitHz);
            }
        }
        QVERIFY(f.drain());
        QVERIFY(radio->split);
        QCOMPARE(radio->activeVfo, 0);
        QCOMPARE(radio->vfo[0].frequency, receiving.frequency);
        QCOMPARE(radio->vfo[0].mode, receiving.mode);
        QCOMPARE(radio->vfo[1].frequency, kTransmitHz);
        QCOMPARE(radio->vfo[1].mode, int(qb::sim::USB));

        // The page: split on, the transmit side, and VFO A with its own frequency.
        QTRY_VERIFY(!f.control<QWidget>("RoundSPL")->isHidden());
        QCOMPARE(f.control<QLabel>("StaticSplitQRG")->text(),
                 qb::replies::frequencyText(kTransmitHz));
        QCOMPARE(f.control<QLabel>("StaticSplitModeReal")->text(), QStringLiteral("USB"));
        QCOMPARE(f.control<QLabel>("StaticVFO")->text(), QStringLiteral("VFO A"));
        QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(),
                     qb::replies::frequencyText(receiving.frequency));
        QTRY_VERIFY(!qb::isUnread(f.control<QLabel>("StaticQRG")));

        client.send("S 0 VFOA\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QTRY_VERIFY(f.control<QWidget>("RoundSPL")->isHidden());
        QCOMPARE(f.control<QLabel>("StaticSplitQRG")->text(), QString());
    }

    // WSJT-X's "Rig" split as it sends it: the split on VFO B, VFO B selected, then the transmit
    // frequency: it lands on the VFO the split named, never on the other.
    void theSplitsVfoTakesTheTransmitFrequency_data() { qb::test::addLinkModeRows(); }
    void theSplitsVfoTakesTheTransmitFrequency()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const auto vfoA = f.radio().state()->vfo[0];
        RigctlClient client(port);
        client.send("S 1 VFOB\nV VFOB\nI 7076000\ni\n");
        QCOMPARE(client.take(4), QByteArray("RPRT 0\nRPRT 0\nRPRT 0\n7076000\n"));
        QVERIFY(f.drain());
        const auto radio = f.radio().state();
        QCOMPARE(radio->vfo[1].frequency, kTransmitHz);
        QCOMPARE(radio->vfo[0].frequency, vfoA.frequency);
        QCOMPARE(radio->activeVfo, 1);
    }

    // A split as the client says it: transmitting on the VFO it names, receiving on the other
    // one, whichever the radio was on (on the VFO named, it is moved to the other first, as
    // rigctld moves it); I then tunes the transmit VFO alone, i, s and the radio agree, and the
    // page shows the transmit side's frequency and mode.
    void theSplitAsTheClientSaysIt_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("radioVfo"); // selected by the client first
        QTest::addColumn<int>("txVfo");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, S 1 VFOA on A", modeName) << mode << 0 << 0;
            QTest::addRow("%s, S 1 VFOB on B", modeName) << mode << 1 << 1;
            QTest::addRow("%s, S 1 VFOB on A", modeName) << mode << 0 << 1;
        }
    }
    void theSplitAsTheClientSaysIt()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, radioVfo);
        QFETCH(int, txVfo);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        RigctlClient client(port);
        const QByteArray vfos[] = {"VFOA", "VFOB"};
        client.send("V " + vfos[radioVfo] + '\n');
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QVERIFY(f.drain());
        const auto radio = f.radio().state();
        const auto tx = std::size_t(txVfo);
        const auto rx = 1 - tx;
        const auto before = radio->vfo;
        client.send("S 1 " + vfos[tx] + "\nI 14300000\ni\ns\n");
        QCOMPARE(client.take(5), "RPRT 0\nRPRT 0\n14300000\n1\n" + vfos[tx] + '\n');
        QVERIFY(f.drain());
        QVERIFY(radio->split);
        QCOMPARE(radio->activeVfo, int(rx));
        QCOMPARE(radio->vfo[tx].frequency, 14300000);
        QCOMPARE(radio->vfo[rx].frequency, before[rx].frequency);
        QCOMPARE(f.control<QLabel>("StaticVFO")->text(),
                 rx == 1 ? QStringLiteral("VFO B") : QStringLiteral("VFO A"));
        QTRY_COMPARE(f.control<QLabel>("StaticSplitQRG")->text(),
                     qb::replies::frequencyText(14300000));
        QTRY_COMPARE(f.control<QLabel>("StaticSplitModeReal")->text(),
                     qb::replies::modeName(radio->vfo[tx].mode));
    }

    // X names a mode and a passband on the transmit VFO, not a filter: the filter in use there
    // stays (read first) and takes the width; no other filter's stored width is written.
    void aTransmitModeMovesNoFilter_data() { qb::test::addLinkModeRows(); }
    void aTransmitModeMovesNoFilter()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        const auto onFil2 = [](qb::sim::RadioState &radio) {
            radio.vfo[1].frequency = kTransmitHz;
            radio.vfo[1].mode = qb::sim::USB;
            radio.vfo[1].filter = 2;
        };
        QVERIFY2(qb::test::startListening(f, port, onFil2), qPrintable(f.errorString()));
        const auto ssb = std::size_t(qb::sim::ModeGroup::Ssb);
        const auto widths = f.radio().state()->filterWidth[ssb];
        RigctlClient client(port);
        client.send("S 1 VFOB\nX USB 2400\n");
        QCOMPARE(client.take(2), QByteArray("RPRT 0\nRPRT 0\n"));
        QVERIFY(f.drain());
        const auto radio = f.radio().state();
        QCOMPARE(radio->vfo[1].filter, 2);
        QCOMPARE(radio->filterWidth[ssb][0], widths[0]);
        QCOMPARE(radio->filterWidth[ssb][1], *qb::control::widthCodeFor(qb::civ::kUSB, 2400));
        QCOMPARE(radio->activeVfo, 0);
    }

    // The transmit side's mode on the page is the radio's answer to the read of the mode, never
    // its answer to the read of the width after it, whatever the width's code.
    void theTransmitModeShownWhateverItsWidth_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("widthCode");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            for (const int code : {1, 3, 10})
                QTest::addRow("%s, width code %d", modeName, code) << mode << code;
        }
    }
    void theTransmitModeShownWhateverItsWidth()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, widthCode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        const auto narrow = [widthCode](qb::sim::RadioState &radio) {
            radio.vfo[1].frequency = kTransmitHz;
            radio.vfo[1].mode = qb::sim::USB;
            radio.vfo[1].filter = 2;
            radio.filterWidth[std::size_t(qb::sim::ModeGroup::Ssb)][1] = widthCode;
        };
        QVERIFY2(qb::test::startListening(f, port, narrow), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        QVERIFY(f.drain());
        RigctlClient client(port);
        client.send("S 1 VFOB\nx\n");
        const QByteArray width =
            QByteArray::number(qb::civ::filterWidthsOfMode(qb::civ::kUSB)[std::size_t(widthCode)]);
        QCOMPARE(client.take(3), "RPRT 0\nUSB\n" + width + '\n');
        QVERIFY(f.drain());
        QCOMPARE(f.control<QLabel>("StaticSplitModeReal")->text(), QStringLiteral("USB"));
    }

    // The radio in memory mode has no VFO to transmit on: the transmit side and a split naming a
    // VFO are refused as not available, and the radio stays in memory mode on its channel. So
    // from the moment the page's "MEM Mode" chose it: with its selection answered, on the line
    // (its answer late), or waiting for the line behind another client's read (its answer late);
    // and for a line planned before it, whose first frame waited behind that read while the
    // selection went first.
    void theTransmitSideInMemoryMode_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("memorySelection");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            for (const char *selection :
                 {"answered", "on the line", "waiting", "after the line's plan"}) {
                for (const char *line : {"I 14300000", "i", "X USB 2400", "x", "S 1 VFOB"})
                    QTest::addRow("%s, %s, %s", modeName, selection, line)
                        << mode << QByteArray(line) << QString::fromLatin1(selection);
            }
        }
    }
    void theTransmitSideInMemoryMode()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QByteArray, line);
        QFETCH(QString, memorySelection);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const auto radio = f.radio().state();
        const int channel = radio->channel;
        const QByteArray memoryMode = qb::civ::readBody(qb::civ::Cmd::MemoryMode);
        const QByteArray afRead = qb::civ::readBody(qb::civ::Cmd::AfLevel);
        constexpr int kLateMs = 1500;
        const bool planned = memorySelection == QLatin1String("after the line's plan");
        const QByteArray late = memorySelection == QLatin1String("on the line") ? memoryMode
                                : memorySelection == QLatin1String("waiting") || planned
                                    ? afRead
                                    : QByteArray();
        f.radio().faults()->lateBy = [late](const QByteArray &body) {
            return !late.isEmpty() && body == late ? kLateMs : 0;
        };
        f.radio().clearReceived();
        RigctlClient reader(port);
        if (memorySelection == QLatin1String("waiting") || planned) {
            reader.send("l AF\n");
            QVERIFY(f.radio().waitForReceived(QStringLiteral("14 01"), 1));
        }
        RigctlClient client(port);
        if (planned) {
            // Planned on a VFO: its first frame waits in the clients' lane for the line.
            client.send(line + '\n');
            QTRY_VERIFY(f.window().link().ToSend().untimedWaiting());
        }
        f.control<QPushButton>("BevelMem")->click();
        if (memorySelection == QLatin1String("on the line"))
            QVERIFY(f.radio().waitForReceived(QStringLiteral("08"), 1));
        else if (memorySelection == QLatin1String("answered"))
            QVERIFY(f.drain());
        if (!planned)
            client.send(line + '\n');
        const QByteArray answer = client.take();
        QVERIFY(f.drain());
        QVERIFY(radio->memoryMode);
        QCOMPARE(radio->channel, channel);
        // Frames by their command bytes, in the order the radio took them.
        const QStringList sent = f.radio().receivedHex();
        const auto frame = [](const char *command) {
            return QRegularExpression(
                QStringLiteral("^FE FE .. .. %1 FD$").arg(QLatin1String(command)));
        };
        const qsizetype memorySelected = sent.indexOf(frame("08"));
        QVERIFY(memorySelected >= 0);
        // A line planned before the selection may have gone whole before it (the radio then
        // left its VFO in use only for the visit); nothing of it after it.
        const qsizetype visited = sent.indexOf(frame("07 0[01]"));
        if (planned && visited >= 0 && visited < memorySelected) {
            QVERIFY2(!answer.startsWith("RPRT -"), answer.constData());
            QVERIFY2(sent.lastIndexOf(frame("07 0[01]")) < memorySelected,
                     qPrintable(sent.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(answer, QByteArray("RPRT -11\n"));
            QCOMPARE(f.radio().receivedHex("07"), QStringList());
        }
    }

    // While the radio may transmit no client's line selects a VFO, which would move the
    // transmitter: i and x are answered with what the last visit to the transmit VFO found,
    // kept since however old, or RPRT -11 where none found it; I, X and a split that would
    // select the VFO to receive on are refused. Keyed by a client's T 1, or at the radio (its
    // PTT), which the client's t reads. Unkeyed, the transmit VFO is visited again.
    void noVfoSelectedWhileKeyed_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("readBefore");
        QTest::addColumn<bool>("keyedAtTheRadio");
        const struct
        {
            const char *name;
            bool split;
            bool readBefore;
            bool atTheRadio;
        } rows[] = {
            {"split off, read before, T 1", false, true, false},
            {"split on, read before, T 1", true, true, false},
            {"split off, read before, keyed at the radio", false, true, true},
            {"split on, nothing read before, T 1", true, false, false},
            {"split off, nothing read before, keyed at the radio", false, false, true},
        };
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            for (const auto &row : rows)
                QTest::addRow("%s, %s", modeName, row.name)
                    << mode << row.split << row.readBefore << row.atTheRadio;
        }
    }
    void noVfoSelectedWhileKeyed()
    {
        QFETCH(LinkMode, mode);
        QFETCH(bool, split);
        QFETCH(bool, readBefore);
        QFETCH(bool, keyedAtTheRadio);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const auto radio = f.radio().state();
        RigctlClient client(port);
        if (split) {
            client.send("S 1 VFOB\n");
            QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        }
        QByteArray found = "RPRT -11\nRPRT -11\n";
        if (readBefore) {
            client.send("i\nx\n");
            found = client.take(3);
            QVERIFY2(!found.contains("RPRT"), found.constData());
            // Older than what is answered unasked while the radio receives.
            QTest::qWait(int(qb::control::HeldValues::kHeldForMs) + 200);
        }
        if (keyedAtTheRadio) {
            radio->transmitting = true;
            client.send("t\n");
            QCOMPARE(client.take(), QByteArray("1\n"));
        } else {
            client.send("T 1\n");
            QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        }
        f.radio().clearReceived();
        client.send("i\nx\n");
        QCOMPARE(client.take(found.count('\n')), found);
        client.send("I 7076000\nX USB 2400\nS 1 VFOA\n");
        QCOMPARE(client.take(3), QByteArray("RPRT -11\n").repeated(3));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().receivedHex("07"), QStringList());
        QVERIFY(radio->transmitting);
        QCOMPARE(radio->activeVfo, 0);

        if (keyedAtTheRadio) {
            radio->transmitting = false;
            client.send("t\n");
            QCOMPARE(client.take(), QByteArray("0\n"));
        } else {
            client.send("T 0\n");
            QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        }
        client.send("I 7076000\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        QCOMPARE(radio->vfo[1].frequency, kTransmitHz);
        QCOMPARE(radio->activeVfo, 0);
    }

    // The radio keyed at its own PTT as a client's visit to the other VFO begins, before or as
    // its selection arrives: the radio refuses a selection of a VFO while it transmits, and from
    // then on no visit selects one (i, x, I refused or answered without the radio) until the
    // radio says it is unkeyed.
    void aVisitFindsTheRadiosOwnPtt_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<bool>("asTheSelectionArrives");
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, keyed as the visit begins", modeName) << mode << false;
            QTest::addRow("%s, keyed as its selection arrives", modeName) << mode << true;
        }
    }
    void aVisitFindsTheRadiosOwnPtt()
    {
        QFETCH(LinkMode, mode);
        QFETCH(bool, asTheSelectionArrives);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
        const auto radio = f.radio().state();
        RigctlClient client(port);
        if (asTheSelectionArrives) {
            const QByteArray selectB = qb::civ::readBody(qb::civ::Cmd::VfoB);
            auto sim = &f.radio();
            f.radio().faults()->onFrame = [selectB, sim](const QByteArray &frame,
                                                         qb::sim::Faults &) {
                if (frame.mid(4, frame.size() - 5) == selectB)
                    sim->state()->transmitting = true;
            };
        } else {
            radio->transmitting = true;
        }
        client.send("i\n");
        QVERIFY(!client.take().isEmpty());
        QVERIFY(f.drain());
        QVERIFY(radio->transmitting);

        f.radio().clearReceived();
        client.send("x\n");
        QCOMPARE(client.take(), QByteArray("RPRT -11\n"));
        client.send("I 7076000\n");
        QCOMPARE(client.take(), QByteArray("RPRT -11\n"));
        QVERIFY(f.drain());
        QCOMPARE(f.radio().receivedHex("07"), QStringList());
        QVERIFY(radio->transmitting);

        // Unkeyed, as the client's t reads: the visits go again.
        f.radio().faults()->onFrame = {};
        radio->transmitting = false;
        client.send("t\n");
        QCOMPARE(client.take(), QByteArray("0\n"));
        client.send("i\n");
        const QByteArray frequency = client.take();
        QVERIFY2(!frequency.startsWith("RPRT"), frequency.constData());
        QVERIFY(!f.radio().receivedHex("07").isEmpty());
    }

    // The page's M>VFO puts the radio back in VFO mode with the channel on the VFO in use: the
    // transmit side is there again for a client, read on the other VFO.
    void theTransmitSideAfterMemoryToVfo_data() { qb::test::addLinkModeRows(); }
    void theTransmitSideAfterMemoryToVfo()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        const auto withChannel = [](qb::sim::RadioState &radio) {
            radio.memory(radio.bank, radio.channel) =
                qb::sim::simplexChannel(145500000, qb::sim::FM, 1, "FIRST");
            radio.vfo[1].frequency = kTransmitHz;
        };
        QVERIFY2(qb::test::startListening(f, port, withChannel), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        QVERIFY(f.drain());
        RigctlClient client(port);
        client.send("V VFOA\n");
        QCOMPARE(client.take(), QByteArray("RPRT 0\n"));
        f.control<QPushButton>("BevelMem")->click();
        QVERIFY(f.drain());
        const auto radio = f.radio().state();
        QVERIFY(radio->memoryMode);
        client.send("i\n");
        QCOMPARE(client.take(), QByteArray("RPRT -11\n"));
        f.control<QPushButton>("BevelMtoVFO")->click();
        QVERIFY(f.drain());
        QVERIFY(!radio->memoryMode);
        QCOMPARE(radio->vfo[0].frequency, 145500000);
        client.send("i\n");
        QCOMPARE(client.take(), QByteArray::number(kTransmitHz) + '\n');
        QVERIFY(f.drain());
        QVERIFY(!radio->memoryMode);
        QCOMPARE(radio->activeVfo, 0);
    }

    // What the radio refuses on the transmit VFO is refused to the client, and the radio goes
    // back to the VFO it receives on all the same. Only a refused selection of a VFO says the
    // radio transmits: after any other refusal the next visit goes.
    void refusedOnTheTransmitVfo_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("refused"); // the body the radio refuses begins so
        const QByteArray frequency = qb::civ::readBody(qb::civ::Cmd::SetFrequency);
        const QByteArray width = qb::civ::readBody(qb::civ::Cmd::FilterWidth);
        const QByteArray readMode = qb::civ::readBody(qb::civ::Cmd::ReadMode);
        for (const auto &[mode, modeName] : qb::test::linkModes()) {
            QTest::addRow("%s, I", modeName) << mode << QByteArray("I 7076000") << frequency;
            QTest::addRow("%s, X", modeName) << mode << QByteArray("X USB 2400") << width;
            QTest::addRow("%s, x", modeName) << mode << QByteArray("x") << readMode;
        }
    }
    void refusedOnTheTransmitVfo()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, refused);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const auto radio = f.radio().state();
        const auto before = radio->vfo;
        f.radio().faults()->refuse = [refused](const QByteArray &body) {
            return body.startsWith(refused);
        };
        RigctlClient client(port);
        client.send(line + '\n');
        QCOMPARE(client.take(), QByteArray("RPRT -9\n"));
        QCOMPARE(radio->activeVfo, 0);
        QCOMPARE(radio->vfo[0].frequency, before[0].frequency);
        QCOMPARE(radio->vfo[1].frequency, before[1].frequency);
        QVERIFY(f.drain());
        QCOMPARE(f.control<QLabel>("StaticVFO")->text(), QStringLiteral("VFO A"));
        f.radio().faults()->refuse = {};
        f.radio().clearReceived();
        client.send(line + '\n');
        const QByteArray again = client.take();
        QVERIFY2(!again.startsWith("RPRT -"), again.constData());
        QVERIFY(!f.radio().receivedHex("07 01").isEmpty());
        QVERIFY(f.drain());
        QCOMPARE(radio->activeVfo, 0);
    }

    // A logger polls the frequency while WSJT-X sets and reads the transmit frequency: each is
    // told its own VFO's, never the other's.
    void aPollerBeside_data() { qb::test::addLinkModeRows(); }
    void aPollerBeside()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const QByteArray receiving =
            QByteArray::number(qint64(f.radio().state()->vfo[0].frequency));
        RigctlClient wsjtx(port);
        RigctlClient logger(port);
        wsjtx.send("S 1 VFOB\n");
        QCOMPARE(wsjtx.take(), QByteArray("RPRT 0\n"));
        constexpr int kRounds = 6;
        constexpr int kPollsAtMost = 400;
        for (int round = 0; round < kRounds; ++round) {
            wsjtx.send("I 7076000\ni\n");
            QByteArray told;
            for (int poll = 0; poll < kPollsAtMost && told.count('\n') < 2; ++poll) {
                logger.send("f\n");
                QCOMPARE(logger.take(), receiving + '\n');
                told += wsjtx.socket.readAll();
            }
            QCOMPARE(told + wsjtx.take(2 - int(told.count('\n'))), QByteArray("RPRT 0\n7076000\n"));
        }
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, 0);
    }

    // A client gone while the radio is on the transmit VFO for it (its frequency set there not
    // answered yet): the radio goes back.
    void goneOnTheTransmitVfo_data() { qb::test::addLinkModeRows(); }
    void goneOnTheTransmitVfo()
    {
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        const QByteArray set = qb::civ::readBody(qb::civ::Cmd::SetFrequency);
        f.radio().faults()->answerFor = [set](const QByteArray &request,
                                              const QByteArray &) -> std::optional<QByteArray> {
            return request.startsWith(set) ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
        };
        {
            RigctlClient client(port);
            client.send("I 7076000\n");
            QTRY_VERIFY(!f.radio().receivedHex(QStringLiteral("05")).isEmpty());
            QCOMPARE(f.radio().state()->activeVfo, 1);
        }
        QVERIFY(f.drain());
        QCOMPARE(f.radio().state()->activeVfo, 0);
        QCOMPARE(f.control<QLabel>("StaticVFO")->text(), QStringLiteral("VFO A"));
    }

    // Hamlib's own client sets the transmit side through the port as through rigctld. It reads
    // the transmit VFO first by selecting it itself, which leaves the radio receiving there (as
    // rigctld leaves it): the transmit side is the other VFO, wherever the radio receives.
    void hamlibsClient_data() { qb::test::addLinkModeRows(); }
    void hamlibsClient()
    {
        QVERIFY2(qb::test::hamlibFound(), qPrintable(qb::test::hamlibMissing()));
        QFETCH(LinkMode, mode);
        qb::test::WindowFixture f(mode);
        quint16 port = 0;
        QVERIFY2(startOnLivePage(f, port), qPrintable(f.errorString()));
        QCOMPARE(ran(qb::test::rigctl(
                     port, {"S", "1", "VFOB", "I", "7076000", "X", "USB", "2400", "x", "s"})),
                 QStringLiteral("USB\n2400\n1\nVFOB"));
        QVERIFY(f.drain());
        const auto radio = f.radio().state();
        QVERIFY(radio->split);
        const auto transmitting = std::size_t(1 - radio->activeVfo);
        QCOMPARE(radio->vfo[transmitting].frequency, kTransmitHz);
        QCOMPARE(radio->vfo[transmitting].mode, int(qb::sim::USB));
        QCOMPARE(f.control<QLabel>("StaticSplitQRG")->text(),
                 qb::replies::frequencyText(kTransmitHz));
    }
};

QB_TEST_MAIN(ControlPortSplitTest)
#include "test_control_port_split.moc"
