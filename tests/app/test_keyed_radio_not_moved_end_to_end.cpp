// A keyed radio is not moved by the window, with the real window against the simulated IC-7000
// in both link modes and a control port client that keys it (as WSJT-X does before it sends).
// Keyed first, "Read all from TRX", a "Filter Width" read and "Write all to TRX" send nothing that
// moves the mode, filter, frequency, VFO, memory mode or split: each waits, its strip saying so,
// and is done after the unkey, or stopped and said so; the user's own mode on "Real Time" goes.
// A key that comes while a step batch has the radio in another mode finds it put back first, and
// the rest of the command waits for the unkey, naming what it left out.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/CommandProgress.h"
#include "link/TransceiverLink.h"
#include "support/PortListening.h"
#include "support/RigctlClient.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/AnswerWords.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::RigctlClient;
using qb::test::WindowFixture;

namespace {

enum class Command { ReadAll, FilterWidthRead, WriteAll, RealTimeMode };
enum class End { Unkey, Stop };

QByteArray bodyOf(const QString &hexFrame)
{
    const QByteArray bytes = QByteArray::fromHex(hexFrame.toLatin1());
    // FE FE 70 00 ... FD
    return bytes.size() > 5 ? bytes.sliced(4, bytes.size() - 5) : QByteArray();
}

const QByteArray kKey = QByteArray::fromHex("1C0001");
const QByteArray kUnkey = QByteArray::fromHex("1C0000");

// Whether the IC-7000 moves what it transmits on when it takes the frame: a frequency (00, 05), a
// mode (01, 06), a VFO (07), memory mode or a channel (08), memory to VFO (0A), memory clear
// (0B), a scan (0E 01, 02, 22, 23), split or duplex (0F with data), a memory channel or a band
// register written (1A 00, 1A 01 with data).
bool moves(const QByteArray &body)
{
    if (body.isEmpty())
        return false;
    const auto command = quint8(body.at(0));
    const qsizetype data = body.size() - 1;
    switch (command) {
    case 0x00:
    case 0x01:
    case 0x05:
    case 0x06:
    case 0x0F:
        return data > 0;
    case 0x07:
    case 0x08:
    case 0x0A:
    case 0x0B:
        return true;
    case 0x0E:
        return data == 1 && QByteArray::fromHex("01022223").contains(body.at(1));
    case 0x1A:
        return data > 1 && ((body.at(1) == 0x00 && data > 4) || (body.at(1) == 0x01 && data > 3));
    default:
        return false;
    }
}

// The frames the radio took while a key it took had not been taken off, that move what it
// transmits on.
QStringList movingWhileKeyed(const QStringList &received)
{
    QStringList moving;
    bool keyed = false;
    for (const QString &frame : received) {
        const QByteArray body = bodyOf(frame);
        if (body == kKey || body == kUnkey)
            keyed = body == kKey;
        else if (keyed && moves(body))
            moving.append(frame);
    }
    return moving;
}

// The mode and filter the radio worked on when it took the key: the last 06 before it, or none
// (the radio as it was).
QByteArray modeSetBeforeKey(const QStringList &received)
{
    QByteArray last;
    for (const QString &frame : received) {
        const QByteArray body = bodyOf(frame);
        if (body == kKey)
            return last;
        if (body.startsWith('\x06'))
            last = body;
    }
    return last;
}

bool give(WindowFixture &f, Command command)
{
    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    switch (command) {
    case Command::ReadAll:
        return menu && menu->choose(QStringLiteral("TRCVRReadallfromTRX"));
    case Command::WriteAll:
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes); // the start values
        return menu && menu->choose(QStringLiteral("TRCVRWritealltoTRX"));
    case Command::FilterWidthRead:
        if (auto *read = f.control<QPushButton>("PushRead2")) {
            read->click();
            return true;
        }
        return false;
    case Command::RealTimeMode:
        if (auto *popup = f.control<QComboBox>("PopModeReal")) {
            // The popup goes back to its caption once it has sent the choice.
            const int cw = popup->findText(QStringLiteral("CW"));
            popup->setCurrentIndex(cw);
            return cw > 0;
        }
        return false;
    }
    return false;
}

QString stripText(WindowFixture &f)
{
    const auto *text = f.control<QLabel>("StaticBarText");
    return text && !text->isHidden() ? text->text() : QString();
}

bool waitsForUnkey(WindowFixture &f)
{
    return stripText(f).endsWith(QStringLiteral(", waits for the transmitter to be unkeyed"));
}

// The client's T, answered.
bool keyWith(RigctlClient &client, const char *line)
{
    client.send(line);
    return client.take() == QByteArray("RPRT 0\n");
}

} // namespace

class KeyedRadioNotMovedTest : public QObject
{
    Q_OBJECT

private slots:
    void keyedFirst_data();
    void keyedFirst();
    void keyArrivesMidReadAll_data() { qb::test::addLinkModeRows(); }
    void keyArrivesMidReadAll();
    void stopMidBatchPutsBack_data() { qb::test::addLinkModeRows(); }
    void stopMidBatchPutsBack();
};

void KeyedRadioNotMovedTest::keyedFirst_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Command>("command");
    QTest::addColumn<End>("end");
    const struct
    {
        const char *name;
        Command command;
        End end;
    } rows[] = {
        {"Read all, unkeyed", Command::ReadAll, End::Unkey},
        {"Read all, stopped", Command::ReadAll, End::Stop},
        {"Filter Width read, unkeyed", Command::FilterWidthRead, End::Unkey},
        {"Filter Width read, stopped", Command::FilterWidthRead, End::Stop},
        {"Write all, unkeyed", Command::WriteAll, End::Unkey},
        {"Write all, stopped", Command::WriteAll, End::Stop},
        // The user's own hand on the radio: it goes, keyed or not.
        {"Real Time mode", Command::RealTimeMode, End::Unkey},
    };
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const auto &row : rows) {
            QTest::addRow("%s: %s", name, row.name) << mode << row.command << row.end;
        }
    }
}

void KeyedRadioNotMovedTest::keyedFirst()
{
    QFETCH(LinkMode, mode);
    QFETCH(Command, command);
    QFETCH(End, end);
    WindowFixture f(mode);
    quint16 port = 0;
    QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
    QVERIFY(f.drain());
    const qb::sim::ChannelData before = f.radio().state()->vfo[0];
    RigctlClient client(port);
    QVERIFY(keyWith(client, "T 1\n"));
    // A check that fails leaves the radio unkeyed by the client, as it would be.
    struct Unkey
    {
        RigctlClient &client;
        ~Unkey()
        {
            if (client.socket.state() == QAbstractSocket::ConnectedState)
                keyWith(client, "T 0\n");
        }
    } unkey{client};
    QVERIFY(f.radio().state()->transmitting);
    f.notifier().clear();
    QVERIFY(give(f, command));
    qb::TransceiverLink &link = f.window().link();

    if (command == Command::RealTimeMode) {
        // Sent as the user chose it, no wait.
        QTRY_VERIFY(f.radio().state()->vfo[0].mode == qb::sim::CW);
        QVERIFY(f.drain());
        QCOMPARE(movingWhileKeyed(f.radio().receivedHex()).size(), 1);
        QVERIFY(keyWith(client, "T 0\n"));
        return;
    }

    // The command waits at its first frame that would move the radio, or (a fault) runs on.
    QTRY_VERIFY_WITH_TIMEOUT(waitsForUnkey(f) || link.idle(), 60000);
    QCOMPARE(movingWhileKeyed(f.radio().receivedHex()), QStringList());
    QVERIFY2(waitsForUnkey(f), qPrintable(stripText(f)));
    const QString name = link.commandProgress().name;
    {
        const auto radio = f.radio().state();
        QCOMPARE(radio->vfo[0].mode, before.mode);
        QCOMPARE(radio->vfo[0].filter, before.filter);
        QCOMPARE(radio->vfo[0].frequency, before.frequency);
        QCOMPARE(radio->activeVfo, 0);
        QVERIFY(!radio->memoryMode);
    }

    const qsizetype keyedFrames = f.radio().receivedCount();
    if (end == End::Stop) {
        f.control<QPushButton>("PushStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.notifier().messages().isEmpty(), 60000);
        const QString box = f.notifier().messages().constFirst();
        QVERIFY2(box.startsWith(QStringLiteral("\"%1\" was stopped while it waited for the "
                                               "transmitter to be unkeyed: what it had not sent "
                                               "yet was not sent.")
                                    .arg(name)),
                 qPrintable(box));
        QVERIFY(keyWith(client, "T 0\n"));
    } else {
        QVERIFY(keyWith(client, "T 0\n"));
        // Done after the unkey: the frames that waited went.
        QVERIFY(f.drain(120000));
        QTRY_VERIFY_WITH_TIMEOUT(link.idle(), 60000);
        QVERIFY(f.radio().receivedCount() > keyedFrames + 2);
        QVERIFY(!waitsForUnkey(f));
        for (const QString &box : f.notifier().messages())
            QVERIFY2(!box.contains(QStringLiteral("stopped")), qPrintable(box));
    }
    QVERIFY(f.drain());
    QCOMPARE(movingWhileKeyed(f.radio().receivedHex()), QStringList());
    QVERIFY(!f.radio().state()->transmitting);
    if (command != Command::WriteAll)
        QCOMPARE(f.radio().state()->vfo[0].mode, before.mode);
}

void KeyedRadioNotMovedTest::keyArrivesMidReadAll()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    quint16 port = 0;
    QVERIFY2(qb::test::startListening(f, port), qPrintable(f.errorString()));
    QVERIFY(f.drain());
    const qb::sim::ChannelData before = f.radio().state()->vfo[0];
    const QByteArray restore = QByteArray::fromHex("06") + char(before.mode) + char(before.filter);
    RigctlClient client(port);
    f.notifier().clear();
    // Slow enough that the key comes while the step batch still reads under CW.
    f.radio().faults()->answerDelayMs = 60;
    QVERIFY(give(f, Command::ReadAll));
    QTRY_VERIFY_WITH_TIMEOUT(f.radio().state()->vfo[0].mode == qb::sim::CW, 120000);
    QVERIFY(keyWith(client, "T 1\n"));
    struct Unkey
    {
        RigctlClient &client;
        ~Unkey() { keyWith(client, "T 0\n"); }
    } unkey{client};

    // The radio took the key back where the station had it, and nothing moved it after.
    QCOMPARE(modeSetBeforeKey(f.radio().receivedHex()).toHex(' '), restore.toHex(' '));
    QCOMPARE(f.radio().state()->vfo[0].mode, before.mode);
    QTRY_VERIFY_WITH_TIMEOUT(waitsForUnkey(f) || f.window().link().idle(), 60000);
    QCOMPARE(movingWhileKeyed(f.radio().receivedHex()), QStringList());
    QVERIFY2(waitsForUnkey(f), qPrintable(stripText(f)));

    f.radio().faults()->answerDelayMs = 0;
    QVERIFY(keyWith(client, "T 0\n"));
    QVERIFY(f.drain(120000));
    QTRY_VERIFY_WITH_TIMEOUT(f.window().link().idle(), 60000);
    // The rest went after the unkey; what the key left out is named.
    QTRY_VERIFY_WITH_TIMEOUT(!f.notifier().messages().isEmpty(), 60000);
    const QString box =
        f.notifier().messages().join(u'\n') + u'\n' + f.notifier().details().join(u'\n');
    QVERIFY2(box.contains(QStringLiteral("not sent, the transmitter was keyed")), qPrintable(box));
    QCOMPARE(movingWhileKeyed(f.radio().receivedHex()), QStringList());
    QCOMPARE(f.radio().state()->vfo[0].mode, before.mode);
}

// Unkeyed, "Stop" while a step batch has the radio in another mode still selects again what the
// radio had.
void KeyedRadioNotMovedTest::stopMidBatchPutsBack()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    const qb::sim::ChannelData before = f.radio().state()->vfo[0];
    f.radio().faults()->answerDelayMs = 60;
    f.notifier().clear();
    QVERIFY(give(f, Command::FilterWidthRead));
    QTRY_VERIFY_WITH_TIMEOUT(f.radio().state()->vfo[0].mode == qb::sim::CW, 60000);
    f.control<QPushButton>("PushStop")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!f.notifier().messages().isEmpty(), 60000);
    f.radio().faults()->answerDelayMs = 0;
    QVERIFY(f.drain());
    QCOMPARE(f.radio().state()->vfo[0].mode, before.mode);
    QCOMPARE(f.radio().state()->vfo[0].filter, before.filter);
}

QB_TEST_MAIN(KeyedRadioNotMovedTest)
#include "test_keyed_radio_not_moved_end_to_end.moc"
