// The control port in the program on the simulated radio, in both link modes: bad input of every
// kind sends nothing to the radio and the program answers the next client; a key left on by a
// client that goes away is taken off the radio and said in the status strip; what a client sets
// shows on the "Real Time" page.

#include "support/HamlibPeer.h"
#include "support/RigctlClient.h"
#include "support/WindowFixture.h"

#include "civ/Commands.h"
#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "link/Request.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/SliderScaling.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QLabel>
#include <QSet>
#include <QSlider>
#include <QTest>

#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::RigctlClient;

Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace {

bool startWithPort(qb::test::WindowFixture &f, quint16 &port)
{
    port = qb::test::freeTcpPort();
    using qb::test::TestSandbox;
    return f.start({TestSandbox::boolean(qb::control::controlkeys::On, true),
                    TestSandbox::integer(qb::control::controlkeys::Port, port)}) &&
           f.openLink();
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
        QCOMPARE(f.control<QLabel>("StaticControlPort")->text(),
                 qb::control::ControlPort::kUnkeyedGone.text);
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

QTEST_MAIN(ControlPortEndToEndTest)
#include "test_control_port_end_to_end.moc"
