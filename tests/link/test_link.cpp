// The link as the window uses it: the poll tick and its queue, WriteToTX on both transports,
// OpenPort on a pseudo-terminal and on a missing port, and the serial receive path end to end.
#include "link/Codecs.h"
#include "link/LinkTestKit.h"
#include "link/PtyLinkSteps.h"
#include "link/ReceivePath.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "support/PtyLinkFixture.h"
#include "support/RouterLinkFixture.h"
#include "support/TestMain.h"
#include "ui/PageEncoders.h"

#include <QLocalSocket>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

using namespace qb;
using qb::test::bytes;
using qb::test::FakeLinkHost;
using qb::test::PseudoTerminal;
using qb::test::PtyLinkFixture;
using qb::test::RouterLinkFixture;
using qb::test::RouterPeer;
using qb::test::ScriptedNotifier;
using qb::test::transceiveOn;
using qb::test::transceiveOnTaken;

class LinkTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { notes_ = &ScriptedNotifier::install(); }

    // ---- The poll tick ----

    void emptyQueueChangesNothing()
    {
        FakeLinkHost host;
        host.portIsOpen = true;
        TransceiverLink link(host);
        link.TimerPoll_Action();
        QCOMPARE(host.staticCount, QStringLiteral("."));
        QVERIFY(notes_->log().isEmpty());
    }

    void batchCountsDownAndBeeps_data()
    {
        QTest::addColumn<bool>("realTime");
        QTest::addColumn<QString>("finalCount");
        QTest::addColumn<int>("beeps");
        QTest::newRow("Memories") << false << QString() << 1;
        QTest::newRow("Real Time") << true << QString() << 0;
    }
    void batchCountsDownAndBeeps()
    {
        QFETCH(bool, realTime);
        QFETCH(QString, finalCount);
        QFETCH(int, beeps);
        // Frames go nowhere while the socket is down; the tick is what counts.
        RouterLinkFixture f(realTime);
        QLocalSocket *router = f.connect();
        QVERIFY(router);

        for (const char *body : {"03", "04", "11"})
            f.link.ToSend().append(makeTrxFrame(hexBytes(QString::fromLatin1(body))));
        // Each frame waits for the radio's answer to the one before; the router hands it on.
        const char *answers[] = {"FE FE 00 70 03 00 40 07 14 00 FD", "FE FE 00 70 04 01 02 FD",
                                 "FE FE 00 70 11 00 FD"};
        QStringList counts;
        for (int tick = 0; tick < 3; ++tick) {
            f.link.TimerPoll_Action();
            counts.append(f.host.staticCount);
            router->write(qb::test::trxMessages(bytes(answers[tick])));
            QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        }
        QCOMPARE(counts.mid(0, 2), QStringList({"2", "1"}));
        QCOMPARE(counts.at(2), finalCount);
        QCOMPARE(notes_->beeps(), beeps);
        QVERIFY(f.link.ToSend().isEmpty());
        f.link.TimerPoll_Action();
        QCOMPARE(f.host.staticCount, finalCount);
        QCOMPARE(notes_->beeps(), beeps);

        // One frame per tick, in order, each as one router message.
        QByteArray expected;
        for (const char *body : {"03", "04", "11"})
            expected +=
                *routerMessage(sendToTrxText(makeTrxFrame(hexBytes(QString::fromLatin1(body)))));
        QByteArray got;
        QTRY_VERIFY((got += router->readAll()).size() >= expected.size());
        QCOMPARE(got, expected);
    }

    // A place kept in the queue holds back what was queued after it: the tick sends nothing
    // while the place stands first, and the frames put there go out before the later ones.
    void keptPlaceHoldsBackLaterFrames()
    {
        RouterLinkFixture f;
        QLocalSocket *router = f.connect();
        QVERIFY(router);

        f.link.ToSend().append(makeTrxFrame(hexBytes(u"04")));
        const QueuePlace place = f.link.ToSend().keepPlace();
        f.link.ToSend().append(makeTrxFrame(hexBytes(u"1A 05 00 92 00")));
        f.link.TimerPoll_Action();
        router->write(qb::test::trxMessages(bytes("FE FE 00 70 04 01 02 FD")));
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        for (int tick = 0; tick < 3; ++tick)
            f.link.TimerPoll_Action();
        QCOMPARE(f.link.ToSend().size(), 1);
        QCOMPARE(f.link.pacing().awaiting(), 0);

        f.link.ToSend().fillPlace(place, {makeTrxFrame(hexBytes(u"1A 05 00 92 01"))});
        f.link.TimerPoll_Action();
        router->write(qb::test::trxMessages(bytes("FE FE 00 70 FB FD")));
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        f.link.TimerPoll_Action();
        QVERIFY(f.link.ToSend().isEmpty());

        QByteArray expected;
        for (const char16_t *body : {u"04", u"1A 05 00 92 01", u"1A 05 00 92 00"})
            expected += *routerMessage(sendToTrxText(makeTrxFrame(hexBytes(body))));
        QByteArray got;
        QTRY_VERIFY((got += router->readAll()).size() >= expected.size());
        QCOMPARE(got, expected);
    }

    // "Stop" tells how far the command went whether or not a frame of it is on the line at the
    // press (between an answer and the next tick none is): the strip says it, stopped, against
    // the total known from the start, until the stop is said (or the line goes first); then it
    // clears and the box says it.
    void aStopKeepsItsCountUntilItIsSaid_data()
    {
        QTest::addColumn<bool>("onTheLine");
        // The router goes before the answer to the frame on the line comes.
        QTest::addColumn<bool>("lineGoes");
        QTest::addColumn<QString>("box"); // what the box says first
        QTest::newRow("between frames") << false << false << "\"Read all from TRX\" was stopped";
        QTest::newRow("a frame on the line")
            << true << false << "\"Read all from TRX\" was stopped";
        QTest::newRow("the line goes") << true << true << "The line to the TRX went away";
    }
    void aStopKeepsItsCountUntilItIsSaid()
    {
        QFETCH(bool, onTheLine);
        QFETCH(bool, lineGoes);
        RouterLinkFixture f;
        // The link's clock in the test's hand: no bound passes while an answer is on its way,
        // however late the event loop reads it.
        qint64 now = 0;
        f.link.setClock([&now] { return now; });
        QLocalSocket *router = f.connect();
        QVERIFY(router);
        const QByteArray answer = qb::test::trxMessages(bytes("FE FE 00 70 04 01 02 FD"));

        f.link.openCommand(QStringLiteral("Read all from TRX"));
        for (int i = 0; i < 10; ++i)
            f.link.ToSend().append(makeTrxFrame(hexBytes(u"04")));
        f.link.closeCommand();
        f.link.TimerPoll_Action();
        router->write(answer);
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        if (onTheLine)
            f.link.TimerPoll_Action();
        const qsizetype sent = onTheLine ? 2 : 1;
        QCOMPARE(f.link.commandProgress().sent, sent);

        f.link.stopCommand();
        const CommandProgress stopped = f.host.shownProgress;
        QCOMPARE(stopped.sent, sent);
        QCOMPARE(stopped.total, 10);
        QVERIFY(stopped.stopped);
        QCOMPARE(f.link.commandProgress(), stopped);
        QVERIFY(f.link.ToSend().isEmpty());
        if (lineGoes) {
            router->disconnectFromServer();
            QTRY_VERIFY(!f.link.linkCanCarryFrames());
        } else if (onTheLine) {
            router->write(answer);
            QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        }
        // Until the tick that finds the command done says its stop, the strip stands as at the
        // press, and clears with it; the box follows from the event loop. The clock runs on
        // from here, a tick's time a tick.
        bool stood = true;
        QTRY_VERIFY([&] {
            now += f.host.period;
            f.link.TimerPoll_Action();
            const CommandProgress now = f.host.shownProgress;
            stood = stood && now == f.link.commandProgress();
            if (now == CommandProgress{})
                return true;
            stood = stood && now.sent == sent && now.total == 10 && now.stopped;
            return false;
        }());
        QVERIFY(stood);
        QTRY_COMPARE(notes_->messages().size(), 1);
        QFETCH(QString, box);
        QVERIFY2(notes_->messages().first().startsWith(box),
                 qPrintable(notes_->messages().first()));
    }

    // Once its stop is said, the stopped command runs no more: the link is idle, and a line found
    // missing when the next command's frame is to go is named as not there, not as one gone from
    // under a command.
    void aStopSaidEndsTheCommand()
    {
        RouterLinkFixture f;
        qint64 now = 0;
        f.link.setClock([&now] { return now; });
        QLocalSocket *router = f.connect();
        QVERIFY(router);
        f.link.openCommand(QStringLiteral("Read all from TRX"));
        for (int i = 0; i < 10; ++i)
            f.link.ToSend().append(makeTrxFrame(hexBytes(u"04")));
        f.link.closeCommand();
        f.link.TimerPoll_Action();
        router->write(qb::test::trxMessages(bytes("FE FE 00 70 04 01 02 FD")));
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        f.link.stopCommand();
        // Ticks until the stop is said, and not one more.
        while (notes_->messages().isEmpty() && now < 60 * f.host.period) {
            now += f.host.period;
            f.link.TimerPoll_Action();
            QCoreApplication::processEvents();
        }
        QCOMPARE(notes_->messages().size(), 1);
        QVERIFY2(notes_->messages().first().startsWith("\"Read all from TRX\" was stopped"),
                 qPrintable(notes_->messages().first()));
        QVERIFY(f.link.idle());
        // The user turns to a serial port not opened yet, and gives the next command.
        f.host.useMK = false;
        f.host.portIsOpen = false;
        f.link.ToSend().append(makeTrxFrame(hexBytes(u"03")));
        f.link.TimerPoll_Action();
        QTRY_VERIFY(notes_->messages().size() > 1);
        QVERIFY2(notes_->messages().last().startsWith(
                     "The line to the TRX is not there (COM Port closed): nothing was sent."),
                 qPrintable(notes_->messages().last()));
    }

    // Requests the radio took (the line echoed them) but never answered: a page's batch ends
    // with the count said once; the Real Time page's own reads, which end every few hundred
    // milliseconds, say nothing.
    void unansweredRequestsAreSaidOutsideRealTime_data()
    {
        QTest::addColumn<bool>("realTime");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Memories")
            << false
            << QStringList{"2 requests were not answered:\nread operating frequency\nread S-meter"};
        QTest::newRow("Real Time") << true << QStringList();
    }
    void unansweredRequestsAreSaidOutsideRealTime()
    {
        QFETCH(bool, realTime);
        QFETCH(QStringList, messages);
        RouterLinkFixture f(realTime);
        // Requests the radio passes over, given up at their bounds.
        f.link.setQuietWait(0);
        QLocalSocket *router = f.connect();
        QVERIFY(router);

        // The frequency and the S-meter, as the page's timers read them.
        const QList<TrxFrame> reads{makeTrxFrame(hexBytes(u"03")),
                                    makeTrxFrame(hexBytes(u"15 02"))};
        for (const TrxFrame &frame : reads)
            f.link.ToSend().append(frame);
        for (const TrxFrame &frame : reads) {
            // Ticks are skipped until the frame before has had its wait.
            QTRY_VERIFY_WITH_TIMEOUT(
                (f.link.TimerPoll_Action(), !f.link.ToSend().frames().contains(frame)), 10000);
            router->write(qb::test::trxMessages(frame));
        }
        // Once nothing waits, nor a late answer is owed.
        QTRY_VERIFY_WITH_TIMEOUT((f.link.TimerPoll_Action(),
                                  f.link.pacing().awaiting() == 0 && f.link.pacing().owed() == 0),
                                 10000);
        f.link.TimerPoll_Action();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The batch's end was reached and its count taken, said or not.
        QCOMPARE(f.link.pacing().unanswered(), 0);
        QCOMPARE(notes_->messages(), messages);
        f.link.TimerPoll_Action();
        QCoreApplication::processEvents();
        QCOMPARE(notes_->messages(), messages);
    }

    // After a busy spell the tick that gives a request up can run before the port's notifier
    // has told of the answer: an answer already in the system by then counts, on both paths.
    void anAnswerInBeforeTheTickIsNeverGivenUp_data()
    {
        QTest::addColumn<bool>("router");
        QTest::newRow("serial") << false;
        QTest::newRow("router") << true;
    }
    void anAnswerInBeforeTheTickIsNeverGivenUp()
    {
        QFETCH(bool, router);
        PtyLinkFixture f;
        f.host.useMK = router;
        RouterPeer peer;
        QLocalSocket *routerSide = nullptr;
        const TrxFrame read = makeTrxFrame(hexBytes(u"03"));
        QByteArray answer = read + bytes("FE FE 00 70 03 00 40 07 14 00 FD");
        if (router) {
            f.link.connectControls();
            QVERIFY(peer.listenFor(f.host));
            routerSide = peer.connectFrom(f.host);
            QVERIFY(routerSide);
            answer = qb::test::trxMessages(answer);
        } else {
            f.host.tx.setBaud(10);
            // The radio takes the transceive set.
            QVERIFY(f.openAndTaken());
        }
        QCOMPARE(f.link.lineBaud(), 19200);

        f.link.ToSend().append(read);
        f.link.TimerPoll_Action();
        QVERIFY(f.link.ToSend().isEmpty());
        QCOMPARE(f.link.pacing().awaiting(), 1);
        // Its bound passes with the event loop held up; the tick then finds it overdue.
        QThread::msleep(static_cast<unsigned long>(f.link.pacing().boundNow(read, 19200) + 20));
        f.link.TimerPoll_Action();
        QCOMPARE(f.link.pacing().awaiting(), 1);
        // The answer arrives before the next tick, but no notifier runs in between.
        if (router) {
            routerSide->write(answer);
            QVERIFY(routerSide->waitForBytesWritten(5000));
        } else {
            f.pty.write(answer);
            QVERIFY(f.pty.waitUntilReadable(5000));
        }
        f.link.TimerPoll_Action();
        QCOMPARE(f.link.pacing().awaiting(), 0);
        QCOMPARE(f.link.pacing().unanswered(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(notes_->messages(), QStringList());
    }

    // The tick takes what the system holds before the port's notifier runs; a notifier already
    // due then reads nothing. That is no loss of the line: the port stays, and carries on.
    void aReadDueAfterTheBytesWereTakenKeepsTheLine_data()
    {
        QTest::addColumn<bool>("router");
        QTest::newRow("serial") << false;
        QTest::newRow("router") << true;
    }
    void aReadDueAfterTheBytesWereTakenKeepsTheLine()
    {
        QFETCH(bool, router);
        PtyLinkFixture f;
        f.host.useMK = router;
        RouterPeer peer;
        QLocalSocket *routerSide = nullptr;
        if (router) {
            f.link.connectControls();
            QVERIFY(peer.listenFor(f.host));
            routerSide = peer.connectFrom(f.host);
            QVERIFY(routerSide);
        } else {
            QVERIFY(f.openAndTaken());
        }
        QObject &transport = router ? static_cast<QObject &>(f.host.router) : f.host.tx;
        QList<QSocketNotifier *> readNotifiers;
        for (QSocketNotifier *notifier : transport.findChildren<QSocketNotifier *>()) {
            if (notifier->type() == QSocketNotifier::Read && notifier->isEnabled())
                readNotifiers.append(notifier);
        }
        QVERIFY(!readNotifiers.isEmpty());
        const QString status = f.host.staticStatus;

        for (int round = 0; round < 2; ++round) {
            const TrxFrame read = makeTrxFrame(hexBytes(u"03"));
            const QByteArray answer = read + bytes("FE FE 00 70 03 00 40 07 14 00 FD");
            f.link.ToSend().append(read);
            f.link.TimerPoll_Action();
            QCOMPARE(f.link.pacing().awaiting(), 1);
            // The answer is in the system; the link takes it (ReadAll) before any notifier runs,
            // as a tick does after a busy spell.
            if (router) {
                routerSide->write(qb::test::trxMessages(answer));
                QVERIFY(routerSide->waitForBytesWritten(5000));
                f.link.IPCRouter_DataAvailable();
            } else {
                f.pty.write(answer);
                QVERIFY(f.pty.waitUntilReadable(5000));
                f.link.TX_DataAvailable();
            }
            QCOMPARE(f.link.pacing().awaiting(), 0);
            // The notifiers that were due run now, and find nothing.
            for (QSocketNotifier *notifier : std::as_const(readNotifiers)) {
                QEvent activation(QEvent::SockAct);
                QCoreApplication::sendEvent(notifier, &activation);
            }
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QVERIFY(router ? f.host.router.IsConnected() : f.host.tx.IsOpen());
            QVERIFY(router || f.host.portIsOpen);
            QCOMPARE(f.host.staticStatus, status);
            QCOMPARE(notes_->messages(), QStringList());
        }
        QCOMPARE(f.link.pacing().unanswered(), 0);
    }

    // A client's frame (in turn) and an unkey (put first) go as soon as the line is free, with
    // no tick of the poll timer: at once on a free line, at the answer to the window's frame
    // on the line, or at that frame's bound. The window's own next frame waits for its tick.
    void framesOfTheOtherLanesGoWithoutATick_data()
    {
        QTest::addColumn<QString>("line"); // as the frame is queued: free, then answered, bound
        QTest::addColumn<bool>("first");
        for (const char *line : {"free", "answered", "bound"}) {
            QTest::addRow("%s, in turn", line) << QString::fromLatin1(line) << false;
            QTest::addRow("%s, first", line) << QString::fromLatin1(line) << true;
        }
    }
    void framesOfTheOtherLanesGoWithoutATick()
    {
        QFETCH(QString, line);
        QFETCH(bool, first);
        PtyLinkFixture f;
        // The window's frame is given up at its bound, as one the radio passed over.
        QVERIFY(qb::test::openWithClockInHand(f));
        QByteArray written = transceiveOn();
        const TrxFrame windows = makeTrxFrame(hexBytes(u"04"));
        const TrxFrame clients = makeTrxFrame(hexBytes(first ? u"1C 00 00" : u"03"));
        if (line != QLatin1String("free")) {
            f.link.ToSend().append(windows);
            f.link.TimerPoll_Action();
            written += windows;
            QCOMPARE(f.pty.read(written.size()), written);
        }
        // The window's next waits behind it, for the tick.
        f.link.ToSend().append(makeTrxFrame(hexBytes(u"11")));
        if (first)
            f.link.ToSend().appendFirst(clients);
        else
            f.link.ToSend().appendInTurn(clients);
        f.link.untimedQueued();
        if (line == QLatin1String("answered"))
            f.pty.write(bytes("FE FE 00 70 04 01 02 FD"));
        else if (line == QLatin1String("bound"))
            f.now += f.link.pacing().boundNow(windows, f.link.lineBaud()) + 1;
        written += clients;
        QCOMPARE(f.pty.read(written.size()), written);
        QCOMPARE(f.link.ToSend().size(), 1);
        // Answered, the line is free and stays so until the tick.
        f.pty.write(first ? bytes("FE FE 00 70 FB FD") : bytes("FE FE 00 70 03 00 40 07 14 00 FD"));
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        QCOMPARE(f.pty.read(written.size() + 1, 300), written);
        f.link.TimerPoll_Action();
        QCOMPARE(f.link.ToSend().size(), 0);
    }

    // Frames queued while the mode's line is not there are not kept to go out late: the tick
    // ends each as not answered, the counter goes back to empty, and one box says so.
    void framesQueuedWhileTheModesLinkIsDownEndAtOnce_data()
    {
        QTest::addColumn<bool>("router");
        QTest::addColumn<QString>("message");
        // Serial mode, port closed: nothing leaves, even while the router socket is up.
        QTest::newRow("serial")
            << false
            << "The line to the TRX is not there (COM Port closed): nothing was sent.\n\n1 "
               "request was not answered:\nread operating frequency";
        // Router mode with a port still marked open: the socket decides, and it is down.
        QTest::newRow("router")
            << true
            << "The line to the TRX is not there (Bramblink disconnected): nothing was "
               "sent.\n\n1 request was not answered:\nread operating frequency";
    }
    void framesQueuedWhileTheModesLinkIsDownEndAtOnce()
    {
        QFETCH(bool, router);
        QFETCH(QString, message);
        FakeLinkHost host;
        host.useMK = router;
        host.portIsOpen = router;
        TransceiverLink link(host);
        QList<RequestEnd> ends;
        link.replyDispatch().setEndFollower(QStringLiteral("test"), [&ends](const RequestEnd &end) {
            ends.append(end);
            return false;
        });
        link.ToSend().append(makeTrxFrame(hexBytes(u"03")));
        QVERIFY(!link.linkCanCarryFrames());
        link.TimerPoll_Action();
        QVERIFY(link.ToSend().isEmpty());
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().outcome, RequestOutcome::NotAnswered);
        QCOMPARE(host.staticCount, QString());
        QTRY_COMPARE(notes_->messages(), QStringList{message});
        // Said once: the next ticks find nothing.
        link.TimerPoll_Action();
        QCoreApplication::processEvents();
        QCOMPARE(notes_->messages().size(), 1);
    }

    void refusedFrameIsNotQueued()
    {
        FakeLinkHost host;
        TransceiverLink link(host);
        QVERIFY(!link.ToSend().append(makeTrxFrame({hexBytes(u"14 01"), Make2BCD(-5)})));
        QVERIFY(link.ToSend().isEmpty());
        QCOMPARE(notes_->messages(), QStringList({"Number to high in 'Make2BCD'"}));
    }

    // ---- WriteToTX in router mode ----

    void routerLengthLimit()
    {
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        RouterPeer peer;
        QVERIFY(peer.listenFor(host));
        QLocalSocket *router = peer.connectFrom(host);
        QVERIFY(router);

        QList<RequestEnd> ends;
        link.replyDispatch().setEndFollower(QStringLiteral("test"), [&ends](const RequestEnd &end) {
            ends.append(end);
            return false;
        });
        // 246 frame bytes make a 256-byte text: refused, its request ended as not answered,
        // and the queue moves on.
        link.ToSend().append(QByteArray(246, '\x01'));
        link.ToSend().append(QByteArray(245, '\x02'));
        link.TimerPoll_Action();
        QCOMPARE(notes_->messages(), QStringList({"TRX Control command >255 bytes !"}));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().frame, QByteArray(246, '\x01'));
        QVERIFY(ends.first().request.id != 0);
        QCOMPARE(ends.first().outcome, RequestOutcome::NotAnswered);
        QCOMPARE(notes_->beeps(), 0);
        QCOMPARE(link.ToSend().size(), 1);
        link.TimerPoll_Action();
        QVERIFY(link.ToSend().isEmpty());
        QByteArray got;
        QTRY_COMPARE((got += router->readAll()).size(), 256);
        QCOMPARE(static_cast<unsigned char>(got.at(0)), 0xFF);
        QVERIFY(got.mid(1).startsWith("SendToTrx,"));
    }

    void routerFramesDroppedWhileDisconnected()
    {
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.WriteToTX(makeTrxFrame(hexBytes(u"03")));
        QVERIFY(notes_->log().isEmpty());
    }

    // ---- OpenPort ----

    void openPortInRouterModeOpensNothing()
    {
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        QVERIFY(link.OpenPort());
        QVERIFY(!host.portIsOpen);
        QVERIFY(!host.tx.IsOpen());
        QCOMPARE(host.staticStatus, QStringLiteral("COM Port closed"));
    }

    void openPortOnPseudoTerminal()
    {
        PseudoTerminal pty;
        QVERIFY(pty.ok());
        FakeLinkHost host;
        TransceiverLink link(host);
        host.tx.setPort(pty.portIndex());
        host.tx.setBaud(10);
        host.tx.setCTS(false);
        QVERIFY(host.tx.Port() >= 0);
        QCOMPARE(host.tx.portName(), pty.path());
        QCOMPARE(SerialLink::findPort(pty.path().toUpper()), host.tx.Port());
        QCOMPARE(SerialLink::findPort(QStringLiteral("no such port")), -1);

        link.connectControls();
        link.ToSend().append(makeTrxFrame(hexBytes(u"03")));
        QVERIFY(link.OpenPort());
        QVERIFY(host.portIsOpen);
        QCOMPARE(host.staticStatus, QStringLiteral("COM Port open"));
        QVERIFY(notes_->log().isEmpty());
        // The transceive-on frame arrives first, before any queued frame; the queued one waits
        // for the radio's answer to it.
        QCOMPARE(pty.read(10), transceiveOn());
        link.TimerPoll_Action();
        QCOMPARE(link.ToSend().size(), 1);
        // The tick skipped meanwhile is taken up as soon as the answer is in.
        pty.write(transceiveOnTaken());
        QTRY_VERIFY(link.ToSend().isEmpty());
        QCOMPARE(pty.read(16), transceiveOn() + bytes("FE FE 70 00 03 FD"));

        // Open already: nothing is reopened or sent again.
        QVERIFY(link.OpenPort());
        QTest::qWait(50);
        QCOMPARE(pty.read(16, 0).size(), 16);
        host.tx.Close();
    }

    void serialReceivePathEndToEnd()
    {
        PtyLinkFixture f;
        QVERIFY(f.open());
        f.pty.read(10);

        QStringList calls;
        for (const QString &name : ReplyDispatch::decoderNames()) {
            f.link.replyDispatch().setDecoder(name, [&calls, name](const QByteArray &body) {
                const QString hex = replyHex(body);
                calls.append(name + ':' + hex);
            });
        }
        // The radio's reports of a turned dial: two whole frames and the start of a third.
        f.pty.write(bytes("FE FE 00 70 00 00 40 07 14 00 FD FE FE 00 70 01 01 02 FD FE FE 00"));
        QTRY_COMPARE(calls.size(), 2);
        QCOMPARE(calls, QStringList({"GetQRG:00 00 40 07 14 00", "GetMode:01 01 02"}));
        QCOMPARE(f.link.serin(), bytes("FE FE 00"));
        f.pty.write(bytes("70 01 03 01 FD"));
        QTRY_COMPARE(calls.size(), 3);
        QCOMPARE(calls.mid(2), QStringList({"GetMode:01 03 01"}));
        QVERIFY(f.link.serin().isEmpty());
    }

    // The decoders hear only what the radio says to this program: the answer to a request still
    // waiting (knowing which), its reports of a turned dial, and the echoes of the program's own
    // frames. What other devices on the bus say, and an answer that comes after its request has
    // ended, reach no decoder.
    void onlyTheRadiosWordReachesTheDecoders_data()
    {
        QTest::addColumn<QByteArray>("incoming");
        QTest::addColumn<bool>("endedFirst");
        QTest::addColumn<QStringList>("decoded");
        QTest::addColumn<int>("stillAwaited");
        const QString echo = QStringLiteral("GetQRG:03");
        QTest::newRow("the radio's answer")
            << bytes("FE FE 00 70 03 00 40 07 14 00 FD") << false
            << QStringList{echo, "GetQRG:03 00 40 07 14 00 answering"} << 0;
        QTest::newRow("another device's answer")
            << bytes("FE FE 00 76 03 00 50 07 14 00 FD") << false << QStringList{echo} << 1;
        QTest::newRow("the radio's answer to another controller")
            << bytes("FE FE E0 70 03 00 50 07 14 00 FD") << false << QStringList{echo} << 1;
        QTest::newRow("another controller's read")
            << bytes("FE FE 70 E0 03 FD") << false << QStringList{echo} << 1;
        QTest::newRow("a report of a turned dial")
            << bytes("FE FE 00 70 00 00 50 07 14 00 FD") << false
            << QStringList{echo, "GetQRG:00 00 50 07 14 00"} << 1;
        QTest::newRow("an answer after its request ended")
            << bytes("FE FE 00 70 03 00 40 07 14 00 FD") << true << QStringList{echo} << 0;
    }
    void onlyTheRadiosWordReachesTheDecoders()
    {
        QFETCH(QByteArray, incoming);
        QFETCH(bool, endedFirst);
        QFETCH(QStringList, decoded);
        QFETCH(int, stillAwaited);
        PtyLinkFixture f;
        // A request the radio passes over, given up at its bound.
        f.link.setQuietWait(0);
        QVERIFY(f.openAndTaken());

        QStringList calls;
        f.link.replyDispatch().setDecoder(
            QStringLiteral("GetQRG"), [&calls, &f](const QByteArray &body) {
                const QString hex = replyHex(body);
                const Request *answered = f.link.replyDispatch().answering();
                calls.append(
                    QStringLiteral("GetQRG:") + hex +
                    (answered && answered->id != 0 ? QStringLiteral(" answering") : QString()));
            });
        // A mode report after what the test sends: once it is decoded, all before it was read.
        bool reportDecoded = false;
        f.link.replyDispatch().setDecoder(
            QStringLiteral("GetMode"),
            [&reportDecoded](const QByteArray &) { reportDecoded = true; });
        const TrxFrame read = makeTrxFrame(hexBytes(u"03"));
        f.link.ToSend().append(read);
        f.link.TimerPoll_Action();
        QCOMPARE(f.pty.read(16).mid(10), QByteArray(read));
        f.pty.write(read);
        QTRY_COMPARE(calls.size(), 1);
        if (endedFirst) {
            // Its bound passes: the next ticks give it up as not answered.
            QThread::msleep(static_cast<unsigned long>(f.link.pacing().boundNow(read, 19200) + 20));
            f.link.TimerPoll_Action();
            f.link.TimerPoll_Action();
            QCOMPARE(f.link.pacing().awaiting(), 0);
        }
        f.pty.write(incoming + bytes("FE FE 00 70 01 03 01 FD"));
        QTRY_VERIFY(reportDecoded);
        QCOMPARE(calls, decoded);
        QCOMPARE(f.link.pacing().awaiting(), stillAwaited);
    }

    // A channel read the radio leaves unanswered says, at its end, what the radio sent in its
    // place; what another device on the bus sends to this program's address is not the radio's
    // and is never named as what came.
    void whatCameInsteadIsTheRadiosAlone_data()
    {
        QTest::addColumn<QByteArray>("incoming");
        QTest::addColumn<QByteArray>("came");
        QTest::newRow("the radio's record of another channel")
            << bytes("FE FE 00 70 1A 00 01 00 06 FF FD") << bytes("1A 00 01 00 06 FF");
        QTest::newRow("another device's record to this program")
            << bytes("FE FE 00 60 1A 00 01 00 06 FF FD") << QByteArray();
    }
    void whatCameInsteadIsTheRadiosAlone()
    {
        QFETCH(QByteArray, incoming);
        QFETCH(QByteArray, came);
        PtyLinkFixture f;
        f.clockInHand();
        QVERIFY(f.openAndTaken());

        QList<RequestEnd> ends;
        qb::test::keepEnds(f.link, ends);
        // A mode report after what the test sends: once it is decoded, all before it was read.
        bool reportDecoded = false;
        f.link.replyDispatch().setDecoder(
            QStringLiteral("GetMode"),
            [&reportDecoded](const QByteArray &) { reportDecoded = true; });
        const TrxFrame read = makeTrxFrame(hexBytes(u"1A 00 01 00 05"));
        f.link.ToSend().append(read, RequestPurpose{"Memories", {}, 1, 5});
        f.link.TimerPoll_Action();
        QCOMPARE(f.pty.read(10 + read.size()).mid(10), QByteArray(read));
        f.pty.write(read + incoming + bytes("FE FE 00 70 01 03 01 FD"));
        QTRY_VERIFY(reportDecoded);
        QVERIFY(ends.isEmpty());

        // Its bound passes: the next ticks give it up. Its end comes once its late answer is
        // owed no more, so that it can say whether that came.
        const qint64 bound = f.link.pacing().boundNow(read, f.link.lineBaud());
        f.now += bound + 1;
        f.link.TimerPoll_Action();
        f.link.TimerPoll_Action();
        QVERIFY(ends.isEmpty());
        f.now += std::max(qb::AnswerPacing::kLateAnswerMs, bound);
        f.link.TimerPoll_Action();
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().request.purpose.channel, 5);
        QCOMPARE(ends.first().outcome, RequestOutcome::NotAnswered);
        QCOMPARE(ends.first().cameInstead, came);
    }

    // A request whose answer could be an earlier request's late one is asked again once, on a
    // quiet line; its second try ends it, not answered and saying an answer came late, whether
    // the radio stays silent or a direct write's late answer leaves it in doubt again. It goes
    // on the line twice, never more.
    void anAskedAgainRequestGoesTwiceAtMost_data()
    {
        QTest::addColumn<bool>("inDoubtAgain");
        QTest::newRow("silent") << false;
        QTest::newRow("in doubt again") << true;
    }
    void anAskedAgainRequestGoesTwiceAtMost()
    {
        QFETCH(bool, inDoubtAgain);
        PtyLinkFixture f;
        QVERIFY(qb::test::openWithClockInHand(f));
        PseudoTerminal &pty = f.pty;
        TransceiverLink &link = f.link;
        qint64 &now = f.now;

        QList<RequestEnd> ends;
        qb::test::keepEnds(link, ends);
        qb::test::PtyLinkSteps steps(f);
        const TrxFrame read = makeTrxFrame(hexBytes(u"1A 05 00 92"));
        // The read's bound as the link holds it now: it follows what the link learns of the
        // radio's pace, and grows after a time-out.
        const auto bound = [&] { return link.pacing().boundNow(read, link.lineBaud()); };

        // The first read is given up: its late answer is owed.
        link.ToSend().append(read, RequestPurpose{"Setup", "CI-V Transceive", 0, 0});
        link.TimerPoll_Action();
        QVERIFY(steps.wentOut(read));
        steps.ticksAfter(bound() + 1);
        // The second read's one answer could be the first's: it is in doubt, and waits to go
        // again until no late answer is owed.
        const RequestId second =
            link.ToSend().append(read, RequestPurpose{"Setup", "CI-V Transceive", 0, 0});
        link.TimerPoll_Action();
        QVERIFY(steps.wentOut(read));
        QVERIFY(steps.radioSays(bytes("FE FE 00 70 1A 05 00 92 01 FD")));
        steps.ticksAfter(bound() + 1);
        QCOMPARE(link.pacing().awaiting(), 1);
        now += AnswerPacing::kLateAnswerMs;
        link.TimerPoll_Action();
        QVERIFY(steps.wentOut(read));

        if (inDoubtAgain) {
            // A direct write while its answer is due, given up first; its late FA could be
            // either's.
            const TrxFrame direct = makeTrxFrame(hexBytes(u"07"));
            const qint64 directBound = link.pacing().boundNow(direct, link.lineBaud());
            QVERIFY(directBound + 2 <= bound());
            link.WriteToTX(direct);
            QVERIFY(steps.wentOut(direct));
            now += directBound;
            link.TimerPoll_Action();
            now += 1;
            link.TimerPoll_Action();
            QCOMPARE(link.pacing().owed(), 1);
            QVERIFY(steps.radioSays(bytes("FE FE 00 70 FA FD")));
        }
        // The radio stays silent; every bound and every late answer passes.
        for (int i = 0; i < 6; ++i)
            steps.ticksAfter(bound() + AnswerPacing::kLateAnswerMs);
        QCOMPARE(link.pacing().awaiting(), 0);
        QCOMPARE(pty.read(steps.written().size() + read.size(), 500), steps.written());
        // The link knows the third read as its own, so a count of what a command sent can
        // take it off; the direct write is the writer's.
        QCOMPARE(link.ownFrames(), QList<TrxFrame>{read});

        QList<RequestEnd> itsEnds;
        for (const RequestEnd &end : ends) {
            if (end.request.id == second)
                itsEnds.append(end);
        }
        QCOMPARE(itsEnds.size(), 1);
        QCOMPARE(itsEnds.first().outcome, RequestOutcome::NotAnswered);
        QVERIFY(itsEnds.first().cameLate);
        f.host.tx.Close();
    }

    // The device goes away under an open port (radio unplugged, the pty's other side closed):
    // the port is closed and says so, the queue waits, nothing spins on the dead device, and
    // the next OpenPort opens whatever port is chosen then.
    void lostDeviceClosesThePort()
    {
        PtyLinkFixture f;
        QVERIFY(f.open());
        QCOMPARE(f.pty.read(10), transceiveOn());
        auto *serial = f.host.tx.findChild<QSerialPort *>();
        QVERIFY(serial);
        int callbacks = 0;
        connect(serial, &QSerialPort::errorOccurred, this, [&callbacks](auto error) {
            if (error != QSerialPort::NoError)
                ++callbacks;
        });
        connect(serial, &QSerialPort::readyRead, this, [&callbacks] { ++callbacks; });
        for (const char *body : {"03", "04"})
            f.link.ToSend().append(makeTrxFrame(hexBytes(QString::fromLatin1(body))));
        QStringList ended;
        f.link.replyDispatch().setEndFollower(
            QStringLiteral("test"), [&ended](const RequestEnd &end) {
                ended.append(QString::fromLatin1(requestBody(end.frame).toHex(' ')));
                return false;
            });

        f.pty.closeMaster();
        QTRY_COMPARE(f.host.staticStatus, QStringLiteral("COM Port closed"));
        // As the port goes: the frame on the line as well as those that waited.
        QCOMPARE(ended, QStringList({"1a 05 00 92 01", "03", "04"}));
        QVERIFY(!f.host.portIsOpen);
        QVERIFY(!f.host.tx.IsOpen());
        // A dead device that is still watched wakes the program on every pass of the event
        // loop; closed, it is quiet.
        QTest::qWait(300);
        QVERIFY2(callbacks <= 3, qPrintable(QString::number(callbacks)));
        // What waited ends with the port, each as not answered, and one box says so: nothing
        // is kept to go out late on the next port.
        QVERIFY(f.link.ToSend().isEmpty());
        QCOMPARE(f.link.pacing().awaiting(), 0);
        QCOMPARE(f.host.staticCount, QString());
        QTRY_COMPARE(notes_->messages(),
                     QStringList{"The line to the TRX went away (COM Port closed): nothing still "
                                 "waiting was sent.\n\n3 requests were not answered:\nset CI-V "
                                 "transceive\nread operating frequency\nread operating mode"});
        f.link.ToSend().append(makeTrxFrame(hexBytes(u"03")));

        // A page command later opens the port again as usual, here on a new device.
        PseudoTerminal second;
        QVERIFY(second.ok());
        f.host.tx.setPort(second.portIndex());
        QVERIFY(f.host.tx.Port() >= 0);
        QVERIFY(f.link.OpenPort());
        QVERIFY(f.host.portIsOpen);
        QCOMPARE(f.host.staticStatus, QStringLiteral("COM Port open"));
        QCOMPARE(second.read(10), transceiveOn());
        second.write(transceiveOnTaken());
        QTRY_COMPARE(f.link.pacing().awaiting(), 0);
        f.link.TimerPoll_Action();
        QCOMPARE(second.read(16), transceiveOn() + bytes("FE FE 70 00 03 FD"));
        QVERIFY(f.link.ToSend().isEmpty());
        // The port goes before the second terminal does.
        f.host.tx.Close();
    }

    void openPortOnMissingPort_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("said");
        QTest::newRow("no port chosen")
            << -1
            << QStringLiteral("Can't open COM Port\n\nNo serial port is chosen for the radio: "
                              "choose its port (or the Bramblink router) in File > "
                              "Preferences..., then give the command again.");
        QTest::newRow("device gone")
            << 0 << QStringLiteral("Can't open COM Port\n\n101 -  PortNotFound");
    }
    void openPortOnMissingPort()
    {
        QFETCH(int, port);
        QFETCH(QString, said);
        qputenv("QUILLBARROW_EXTRA_PORTS", "/dev/quillbarrow-no-such-port");
        FakeLinkHost host;
        TransceiverLink link(host);
        if (port >= 0)
            host.tx.setPort(SerialLink::availablePorts().size() - 1);
        qunsetenv("QUILLBARROW_EXTRA_PORTS");
        QVERIFY(!link.OpenPort());
        QVERIFY(!host.portIsOpen);
        QCOMPARE(host.staticStatus, QStringLiteral("Can't open COM Port"));
        QCOMPARE(notes_->messages(), QStringList({said}));
        QCOMPARE(notes_->beeps(), 0);
    }

    void openFailureMessages()
    {
        QCOMPARE(LinkWords::openFailureMessage(100, false),
                 QStringLiteral("Can't open COM Port\n\n100 -  AccessDenied"));
        QCOMPARE(LinkWords::openFailureMessage(102, true),
                 QStringLiteral("Can't open COM Port\n\nError 102 -  InvalidOptions"));
        QCOMPARE(LinkWords::openFailureMessage(5, false),
                 QStringLiteral("Can't open COM Port\n\n5 -  "));
    }

    // ---- Serial receive: errors and the "Break?" box ----

    void communicationErrorIsPostedOnce()
    {
        PtyLinkFixture f;
        QVERIFY(f.open());
        f.pty.read(10);
        QStringList calls;
        f.link.replyDispatch().setDecoder(QStringLiteral("GetMode"),
                                          [&calls](const QByteArray &body) {
                                              const QString hex = replyHex(body);
                                              calls.append(hex);
                                          });

        // Three broken frames and one good one in a single read.
        f.pty.write(bytes("FC FC FC FD 00 FD 11 22 FD FE FE 00 70 01 01 02 FD"));
        QTRY_COMPARE(calls, QStringList({"01 01 02"}));
        // Not inside the data handler: decoded first, the box comes from the event loop.
        QTRY_COMPARE(notes_->messages(), QStringList({"Communication Error !"}));
        QCOMPARE(notes_->log(), QStringList({"beep", "message: Communication Error !"}));

        f.host.showErrors = false;
        f.pty.write(bytes("FC FD"));
        QTest::qWait(100);
        QCOMPARE(notes_->log().size(), 2);
    }

    // A radio that sends garbage frame after frame is one burst: one box, whether the noise
    // comes while the box is open or right after it was closed, however long the burst lasts;
    // noise after a quiet spell is a burst of its own. The time is handed in.
    void aBurstOfNoiseIsOneBox()
    {
        PtyLinkFixture f;
        f.clockInHand();
        QVERIFY(f.open());
        f.pty.read(10);
        // Each fault comes with a mode report behind it: once that is decoded, the fault was read.
        int reports = 0;
        f.link.replyDispatch().setDecoder(QStringLiteral("GetMode"),
                                          [&reports](const QByteArray &) { ++reports; });
        const auto noiseAt = [&](qint64 ms) {
            f.now = ms;
            const int before = reports;
            f.pty.write(bytes("11 22 33 FD FE FE 00 70 01 01 02 FD"));
            // The box may open meanwhile, and more noise come while it is open.
            QTRY_VERIFY(reports > before);
        };
        // While the first box is open the noise goes on, longer than the gap between bursts.
        bool first = true;
        notes_->setModal(true, [&] {
            if (std::exchange(first, false)) {
                for (const qint64 ms : {1500, 3000, 4500})
                    noiseAt(ms);
            }
        });
        noiseAt(0);
        QTRY_COMPARE(notes_->messages(), QStringList({"Communication Error !"}));
        QVERIFY(!first);
        // Closed, and the noise still comes: the same burst.
        noiseAt(4500 + TransceiverLink::kNoiseBurstGapMs - 1);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(notes_->messages().size(), 1);

        noiseAt(4500 + 3 * TransceiverLink::kNoiseBurstGapMs);
        QTRY_COMPARE(notes_->messages().size(), 2);
        notes_->setModal(false);
    }

    void breakBoxComesBeforeEachDecoder()
    {
        FakeLinkHost host;
        host.breakTicked = true;
        TransceiverLink link(host);
        QStringList order;
        link.replyDispatch().setDecoder(QStringLiteral("GetQRG"), [&](const QByteArray &body) {
            const QString hex = replyHex(body);
            order.append("decode:" + hex);
        });
        // Two reports of the radio's, a frequency and a mode.
        for (const char byte : bytes("FE FE 00 70 00 FD FE FE 00 70 01 FD"))
            link.TrxInfoFromMK(byte);
        QVERIFY(order.isEmpty());
        QTRY_COMPARE(notes_->messages().size(), 2);
        QCOMPARE(notes_->log(), QStringList({"message: 00", "message: 01"}));
        QCOMPARE(order, QStringList({"decode:00"}));
    }

    // ---- Router receive ----

    void routerPathDropsWithoutRepairsOrMessages()
    {
        FakeLinkHost host;
        TransceiverLink link(host);
        QStringList calls;
        link.replyDispatch().setDecoder(QStringLiteral("GetMode"),
                                        [&calls](const QByteArray &body) {
                                            const QString hex = replyHex(body);
                                            calls.append(hex);
                                        });
        for (const char *frame :
             {"FC FC FE FE 00 70 01 01 02 FD", "FE 00 70 01 01 02 FD", "FE FE 00 70 01 01 02 FD"}) {
            for (const char byte : bytes(frame))
                link.TrxInfoFromMK(byte);
        }
        QCoreApplication::processEvents();
        QCOMPARE(calls, QStringList({"01 01 02"}));
        QVERIFY(notes_->log().isEmpty());
        QVERIFY(link.serin2().isEmpty());
    }

private:
    ScriptedNotifier *notes_ = nullptr;
};

QB_TEST_MAIN(LinkTest)
#include "test_link.moc"
