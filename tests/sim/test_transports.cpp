// The simulated radio on its two transports: the pseudo-terminal and the router socket, with the
// line faults the link's tests rely on.

#include "support/LineClient.h"
#include "support/TestMain.h"
#include "support/sim/SimulatedRadio.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using qb::sim::Faults;
using qb::sim::RouterPeer;
using qb::sim::SimulatedRadio;
using qb::test::LineClient;

namespace {

const QString kReadFrequency = QStringLiteral("FE FE 70 00 03 FD");
// The frequency is packed two decimal digits to a byte, lowest pair first: 00 50 19 14 00 read
// backwards is 00 14 19 50 00, that is 14195000 Hz. This is what a freshly made radio answers, so
// a test that expects it must not tune the radio first.
const QString kFrequencyAnswer = QStringLiteral("FE FE 00 70 03 00 50 19 14 00 FD");
const QString kReadMode = QStringLiteral("FE FE 70 00 04 FD");
const QString kModeAnswer = QStringLiteral("FE FE 00 70 04 01 01 FD");

// A socket file with nobody behind it, as a crashed router leaves one.
bool makeStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // At most one byte less than the field is copied, so the last byte keeps the zero from the
    // initialisation above and the path stays terminated.
    std::memcpy(address.sun_path, native.constData(),
                std::min<std::size_t>(static_cast<std::size_t>(native.size()),
                                      sizeof address.sun_path - 1));
    // Binding is what creates the file, and closing the descriptor does not remove it. As listen
    // is never called, the path is left with nothing that could accept a connection.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

// Tests that need a radio make their own, so tuning, faults and recorded frames do not carry over
// from one test to the next. Most drive it through a LineClient and compare what each side has
// received. The QTRY checks turn this thread's event loop while they wait; plain checks follow
// only where the state must already hold.
class TransportTest : public QObject
{
    Q_OBJECT
private slots:
    void ptyEchoesThenAnswers();
    void ptyReopened();
    void ptyLosesWhatNobodyReads();
    void ptyFaults_data();
    void ptyFaults();
    void ptyAnswerDelay();
    void ptyCloseLine();
    void ptyCloseAfterFrames();
    void ptyNoiseAndPanelReports();
    void ptyAnswersWhileThisThreadIsBusy();
    void receivedFramesAsBytesAndText();
    void routerListens();
    void routerConnects();
    void routerAutoListensAndTakesReconnects();
    void routerRemovesOnlyStaleSockets();
    void routerMessageBuffer();

private:
    // One directory serves the whole class, so each router test picks file names of its own in it.
    QTemporaryDir m_dir;
};

void TransportTest::ptyEchoesThenAnswers()
{
    SimulatedRadio radio;
    QVERIFY2(radio.startOnPty(), qPrintable(radio.errorString()));
    QVERIFY(radio.portPath().startsWith("/dev/"));
    LineClient client;
    QVERIFY(client.openSerial(radio.portPath()));

    client.sendFrameHex(kReadFrequency);
    QTRY_COMPARE(client.receivedFrames(), (QStringList{kReadFrequency, kFrequencyAnswer}));
    // Sets the frequency: 00 40 07 14 00 read backwards is 00 14 07 40 00, or 14074000 Hz.
    client.sendFrameHex("FE FE 70 00 05 00 40 07 14 00 FD");
    // Two frames from the read and two from this command, its echo and the radio's short reply.
    // With the reply in hand, the radio has taken the command before its state is looked at below.
    QTRY_COMPARE(client.receivedFrames().size(), 4);
    QCOMPARE(client.receivedFrames().last(), QStringLiteral("FE FE 00 70 FB FD"));
    QCOMPARE(radio.state()->vfo[0].frequency, qint64(14074000));
}

// The program closes and reopens its port (the Preferences dialog does): the line still works.
void TransportTest::ptyReopened()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    {
        // The block ends the first client's life before the second one opens the same path.
        LineClient first;
        QVERIFY(first.openSerial(radio.portPath()));
        first.sendFrameHex(kReadFrequency);
        QTRY_COMPARE(first.receivedFrames().size(), 2);
    }
    LineClient second;
    QVERIFY(second.openSerial(radio.portPath()));
    second.sendFrameHex(kReadMode);
    // The whole list is compared, so anything left over from the first client would fail here.
    QTRY_COMPARE(second.receivedFrames(), (QStringList{kReadMode, kModeAnswer}));
    QVERIFY(radio.isConnected());
}

// Reports sent while no program has the port open, and answers it left unread, are not handed
// to the next program that opens it.
void TransportTest::ptyLosesWhatNobodyReads()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    radio.panelSetFrequency(7074000); // nobody has the port open
    {
        LineClient first;
        QVERIFY(first.openSerial(radio.portPath()));
        first.sendFrameHex(kReadFrequency);
        // The wait is on the radio's record, not on the client's, so the block can end with the
        // echo and the answer still unread.
        QTRY_COMPARE(radio.receivedFrames().size(), 1); // echo and answer are on their way
    }
    radio.panelSetFrequency(7075000); // after the close: lost as well
    LineClient second;
    QVERIFY(second.openSerial(radio.portPath()));
    second.sendFrameHex(kReadMode);
    // A report of 7074000 or 7075000, or the first client's frequency answer, would stand ahead of
    // these two frames and break the comparison.
    QTRY_COMPARE(second.receivedFrames(), (QStringList{kReadMode, kModeAnswer}));
}

// Each row: the fault switched on for one read of the frequency, and the bytes that reach the
// controller for it. The mode read that follows, fault-free, marks the end.
void TransportTest::ptyFaults_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QString>("expected");

    Faults f;
    QTest::newRow("none") << f << kReadFrequency + " " + kFrequencyAnswer;
    // Starting again from the defaults keeps each row to a single fault.
    f = {};
    f.dropEcho = true;
    QTest::newRow("echo dropped") << f << kFrequencyAnswer;
    f = {};
    f.dropAnswers = true;
    QTest::newRow("answer dropped") << f << kReadFrequency;
    f = {};
    f.noiseBeforeAnswer = QByteArray("\xFC\xFC", 2);
    QTest::newRow("noise before the answer") << f << kReadFrequency + " FC FC " + kFrequencyAnswer;
    f = {};
    // The count stays at 1 for the next two rows as well, which change only the kind of break;
    // each row stores its own copy of the faults.
    f.brokenAnswers = 1;
    f.breakKind = Faults::Break::NoPreamble;
    QTest::newRow("answer without preamble") << f << kReadFrequency + " 00 70 03 00 50 19 14 00 FD";
    f.breakKind = Faults::Break::HalfPreamble;
    QTest::newRow("answer with one FE") << f << kReadFrequency + " FE 00 70 03 00 50 19 14 00 FD";
    f.breakKind = Faults::Break::NoEnd;
    QTest::newRow("answer without FD") << f << kReadFrequency + " FE FE 00 70 03 00 50 19 14 00";
}

void TransportTest::ptyFaults()
{
    QFETCH(Faults, faults);
    QFETCH(QString, expected);

    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    LineClient client;
    QVERIFY(client.openSerial(radio.portPath()));

    *radio.faults() = faults;
    client.sendFrameHex(kReadFrequency);
    // The faults may be cleared only once the radio has taken this read. Cleared sooner, the read
    // could go through without its fault.
    QTRY_COMPARE(radio.receivedHex().size(), 1);
    *radio.faults() = Faults{};
    client.sendFrameHex(kReadMode);
    const QString marker = kReadMode + " " + kModeAnswer;
    // A dropped answer cannot be waited for, but the marker can: once it is in, whatever was to
    // come for the first read has come. Raw bytes are compared rather than frames, because an
    // answer without FD would run into the marker's echo and no longer count as a frame of its
    // own.
    QTRY_VERIFY(qb::sim::hexText(client.received()).endsWith(marker));
    QCOMPARE(qb::sim::hexText(client.received()), expected + " " + marker);
}

void TransportTest::ptyAnswerDelay()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    LineClient client;
    QVERIFY(client.openSerial(radio.portPath()));
    // The delay gives the second frame's echo time to come ahead of the first frame's answer.
    radio.faults()->answerDelayMs = 150;

    client.sendFrameHex(kReadFrequency + " " + kReadMode); // one write: both frames together
    // Both echoes come before either delayed answer, and the answers keep their order.
    QTRY_COMPARE(client.receivedFrames(),
                 (QStringList{kReadFrequency, kReadMode, kFrequencyAnswer, kModeAnswer}));
}

void TransportTest::ptyCloseLine()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    LineClient client;
    QVERIFY(client.openSerial(radio.portPath()));
    QVERIFY(radio.isConnected());

    radio.closeLine();
    // Checked without waiting: the line must count as closed by the time closeLine returns.
    QVERIFY(!radio.isConnected());
    // This goes into a line that is already closed. The client must notice the loss, and the radio
    // must record nothing.
    client.sendFrameHex(kReadFrequency);
    QTRY_VERIFY(client.lineLost());
    QVERIFY(radio.receivedFrames().isEmpty());
}

void TransportTest::ptyCloseAfterFrames()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    LineClient client;
    QVERIFY(client.openSerial(radio.portPath()));
    // The count is of frames from the controller. The first is served as usual; the second is
    // still recorded, but it closes the line.
    radio.faults()->closeAfterFrames = 2;

    client.sendFrameHex(kReadFrequency);
    // The first exchange has to be complete before the second frame goes out, or the close could
    // cut its answer short.
    QTRY_COMPARE(client.receivedFrames().size(), 2);
    client.sendFrameHex(kReadMode);
    QTRY_VERIFY(!radio.isConnected());
    QCOMPARE(radio.receivedHex(), (QStringList{kReadFrequency, kReadMode}));
    QCOMPARE(client.receivedFrames().size(), 2); // the second frame got neither echo nor answer
}

void TransportTest::ptyNoiseAndPanelReports()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    LineClient client;
    QVERIFY(client.openSerial(radio.portPath()));

    // The noise ends in FD so that the client splits it off as a frame; without it, it would stick
    // to the front of the frequency report.
    radio.sendNoise(QByteArray("\xFC\xFC\xFC\xFD", 4));
    // A report the radio sends unasked carries command 00 where an answer to a read carries 03;
    // the digits are packed the same way, so 7074000 becomes 00 40 07 07 00.
    radio.panelSetFrequency(7074000);
    radio.panelSetMode(qb::sim::LSB, 1);
    QTRY_COMPARE(client.receivedFrames(),
                 (QStringList{"FC FC FC FD", "FE FE 00 70 00 00 40 07 07 00 FD",
                              "FE FE 00 70 01 00 01 FD"}));
    // The controller sent nothing, so the radio's own record holds no echo, just the noise and the
    // two reports in the order they were called for.
    QCOMPARE(
        qb::sim::hexText(radio.sentBytes()),
        QStringLiteral("FC FC FC FD FE FE 00 70 00 00 40 07 07 00 FD FE FE 00 70 01 00 01 FD"));
}

// The radio keeps its own thread: it echoes and answers while the thread that made it never
// turns its event loop, and what it tells of it (its signals) comes on that thread afterwards.
void TransportTest::ptyAnswersWhileThisThreadIsBusy()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    QList<QThread *> heardOn;
    // Connected without a context object, the lambda runs on whichever thread emits the signal, so
    // the list shows where the signal really came from.
    connect(&radio, &SimulatedRadio::frameReceived,
            [&heardOn] { heardOn << QThread::currentThread(); });
    // Plain descriptor calls need no event loop, which must not turn here. O_NOCTTY keeps the
    // terminal from becoming the test process's controlling terminal.
    const int fd = ::open(QFile::encodeName(radio.portPath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const QByteArray request = qb::sim::bytesFromHex(kReadFrequency);
    QCOMPARE(::write(fd, request.constData(), static_cast<std::size_t>(request.size())),
             ssize_t(request.size()));
    // From here until the answer is in, this thread only waits on the descriptor.
    const QString expected = kReadFrequency + " " + kFrequencyAnswer;
    QByteArray heard;
    const QDeadlineTimer deadline(20000);
    // The lengths compared are of hex text: 6 echoed bytes and 11 of the answer make 17 bytes, or
    // 50 characters with the spaces between them.
    while (qb::sim::hexText(heard).size() < expected.size() && !deadline.hasExpired()) {
        pollfd ready{fd, POLLIN, 0};
        // Waiting at most 100 ms at a time brings the loop back to its deadline even when nothing
        // arrives.
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            heard.append(buffer, n);
    }
    ::close(fd);
    QCOMPARE(qb::sim::hexText(heard), expected);
    // This must stand before the next QTRY check, which turns the event loop and so lets the
    // waiting signal through.
    QVERIFY(heardOn.isEmpty());
    QTRY_COMPARE(heardOn, QList<QThread *>{QThread::currentThread()});
    QCOMPARE(radio.receivedHex(), QStringList{kReadFrequency});
}

void TransportTest::receivedFramesAsBytesAndText()
{
    SimulatedRadio radio;
    QVERIFY(radio.startOnPty());
    LineClient client;
    QVERIFY(client.openSerial(radio.portPath()));

    client.sendFrameHex(
        "FE FE 70 00 1A 00 01 00 01 FD FE FE 70 00 03 FD FE FE 70 00 1A 00 01 00 02 FD");
    QTRY_COMPARE(radio.receivedFrames().size(), 3);
    // The length is given because the frame contains a zero byte, at which a plain C string would
    // end.
    QCOMPARE(radio.receivedFrames().at(1), QByteArray("\xFE\xFE\x70\x00\x03\xFD", 6));
    // The filter matches the bytes after the two addresses, so it picks the first and third frames
    // and leaves out the frequency read.
    QCOMPARE(radio.receivedHex("1A 00"),
             (QStringList{"FE FE 70 00 1A 00 01 00 01 FD", "FE FE 70 00 1A 00 01 00 02 FD"}));
    QCOMPARE(radio.receivedHex("03"), QStringList{kReadFrequency});
    // The byte stream keeps what came between frames too.
    client.sendRaw(QByteArray("\x00\xFE", 2));
    // The three frames make 26 bytes, and the 00 FE at the end belongs to no frame, so the stream
    // is 28 bytes long.
    const QByteArray stream = qb::sim::bytesFromHex(
        "FE FE 70 00 1A 00 01 00 01 FD FE FE 70 00 03 FD FE FE 70 00 1A 00 01 00 02 FD 00 FE");
    QTRY_COMPARE(radio.receivedBytes(), stream);
    radio.clearReceived();
    QVERIFY(radio.receivedHex().isEmpty());
    QVERIFY(radio.receivedBytes().isEmpty());
}

void TransportTest::routerListens()
{
    const QString path = m_dir.filePath("listen");
    SimulatedRadio radio;
    QVERIFY2(radio.startAsRouter(path, RouterPeer::Role::Listen), qPrintable(radio.errorString()));
    QVERIFY(radio.isRouter());
    LineClient client;
    QVERIFY(client.connectRouter(path));
    QTRY_VERIFY(radio.isConnected());

    client.sendRaw(qb::sim::routerMessage("InitTRXPort,10,3,0,0"));
    // A frame message split across two writes is taken whole.
    const QByteArray message =
        qb::sim::routerMessage("SendToTrx," + qb::sim::bytesFromHex(kReadFrequency));
    // The message is 17 bytes: a length byte, the 10 characters of the prefix and the 6 of the
    // frame. This first write ends after "SendTo", inside the prefix.
    client.sendRaw(message.left(7));
    // The pause lets the first part arrive by itself; written back to back, the two could be read
    // as one.
    QTest::qWait(20);
    client.sendRaw(message.mid(7));
    QTRY_COMPARE(client.receivedFrames(), (QStringList{kReadFrequency, kFrequencyAnswer}));
    // The frame message is left out of this list and shows up as a received frame instead;
    // allRouterMessages below keeps both.
    QCOMPARE(radio.routerMessages(), QList<QByteArray>{"InitTRXPort,10,3,0,0"});
    QCOMPARE(radio.receivedHex(), QStringList{kReadFrequency});
    QCOMPARE(radio.receivedBytes(), qb::sim::bytesFromHex(kReadFrequency));
    QCOMPARE(radio.allRouterMessages(),
             (QList<QByteArray>{"InitTRXPort,10,3,0,0",
                                "SendToTrx," + qb::sim::bytesFromHex(kReadFrequency)}));
    // Clearing what was received keeps the router messages.
    radio.clearReceived();
    QVERIFY(radio.receivedBytes().isEmpty());
    QCOMPARE(radio.allRouterMessages().size(), 2);
}

void TransportTest::routerConnects()
{
    const QString path = m_dir.filePath("connect");
    LineClient program;
    // The roles are swapped here, so the program must be listening before the radio starts and
    // connects to it.
    QVERIFY(program.listenRouter(path));
    SimulatedRadio radio;
    QVERIFY2(radio.startAsRouter(path, RouterPeer::Role::Connect), qPrintable(radio.errorString()));
    QTRY_VERIFY(program.isConnected());

    program.sendFrameHex(kReadMode);
    QTRY_COMPARE(program.receivedFrames(), (QStringList{kReadMode, kModeAnswer}));

    radio.closeLine();
    QTRY_VERIFY(program.lineLost());
}

void TransportTest::routerAutoListensAndTakesReconnects()
{
    const QString path = m_dir.filePath("auto");
    SimulatedRadio radio;
    QVERIFY(radio.startAsRouter(path, RouterPeer::Role::Auto)); // nobody there: it listens
    {
        LineClient first;
        QVERIFY(first.connectRouter(path));
        first.sendFrameHex(kReadFrequency);
        QTRY_COMPARE(first.receivedFrames().size(), 2);
        first.close();
    }
    // The radio has to notice that the first client is gone before the second one connects.
    QTRY_VERIFY(!radio.isConnected());
    LineClient second;
    QVERIFY(second.connectRouter(path));
    second.sendFrameHex(kReadMode);
    QTRY_COMPARE(second.receivedFrames(), (QStringList{kReadMode, kModeAnswer}));
}

void TransportTest::routerRemovesOnlyStaleSockets()
{
    const QString stale = m_dir.filePath("stale");
    QVERIFY(makeStaleSocket(stale));
    QVERIFY(QFile::exists(stale));
    SimulatedRadio radio;
    // The leftover file already occupies the path, so a successful start means that the radio has
    // cleared it away.
    QVERIFY2(radio.startAsRouter(stale, RouterPeer::Role::Listen), qPrintable(radio.errorString()));
    LineClient client;
    QVERIFY(client.connectRouter(stale));

    const QString plain = m_dir.filePath("plain");
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    SimulatedRadio other;
    // A regular file is not a socket, so the start must be refused and the file left where it is.
    QVERIFY(!other.startAsRouter(plain, RouterPeer::Role::Listen));
    QVERIFY(QFile::exists(plain));

    // A live server's socket is left alone too.
    SimulatedRadio third;
    // The path now belongs to the first radio, which is listening on it.
    QVERIFY(!third.startAsRouter(stale, RouterPeer::Role::Listen));
    // The client connected earlier still gets its echo and answer, so the refused start did not
    // disturb the running server.
    client.sendFrameHex(kReadFrequency);
    QTRY_COMPARE(client.receivedFrames().size(), 2);
}

void TransportTest::routerMessageBuffer()
{
    qb::sim::RouterMessageBuffer buffer;
    // Three messages, each led by a length byte: 5 bytes, then 0, then 3 of which only two are
    // here. The literal is split before "ab" because those letters would otherwise be read as part
    // of the hex escape.
    buffer.append(QByteArray("\x05TRX:\xFE\x00\x03"
                             "ab",
                             10));
    QCOMPARE(buffer.takeMessages(), (QList<QByteArray>{QByteArray("TRX:\xFE", 5), QByteArray()}));
    // What stays is the unfinished message: its length byte and the two letters.
    QCOMPARE(buffer.pendingBytes(), qsizetype(3));
    buffer.append("c");
    QCOMPARE(buffer.takeMessages(), QList<QByteArray>{"abc"});
    // Each byte travels in a message of its own, so 2 bytes become 12.
    QCOMPARE(qb::sim::trxMessages(QByteArray("\xFE\xFD", 2)),
             QByteArray("\x05TRX:\xFE\x05TRX:\xFD", 12));
    // The length has to fit in one byte. 255 bytes are the most a message can hold, 256 with the
    // length in front, and a longer body gives an empty result.
    QVERIFY(qb::sim::routerMessage(QByteArray(256, 'x')).isEmpty());
    QCOMPARE(qb::sim::routerMessage(QByteArray(255, 'x')).size(), 256);
}

QB_TEST_GUILESS_MAIN(TransportTest)
#include "test_transports.moc"
