// The user's command as the status strip follows it (link/CommandProgress.h): its words, how far
// it is and the time left, a later action joining the command that runs, and its "Stop"; and the
// send queue's part (link/SendQueue.h): each request carries the command that queued it, a kept
// place its own, and a stop takes that command's frames and places and nobody else's.
#include "link/CommandProgress.h"
#include "link/SendQueue.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb;

namespace {

TrxFrame frame(char body)
{
    return TrxFrame(QByteArray("\xFE\xFE\x70\x00", 4) + body + '\xFD');
}

RequestEnd endOf(const Request &request, RequestOutcome outcome = RequestOutcome::Answered)
{
    RequestEnd end;
    end.request = request;
    end.outcome = outcome;
    return end;
}

QList<CommandId> commandsOf(const SendQueue &queue)
{
    QList<CommandId> commands;
    for (const Request &request : queue.requests())
        commands.append(request.command);
    return commands;
}

} // namespace

class CommandProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<qsizetype>("sent");
        QTest::addColumn<qsizetype>("total");
        QTest::addColumn<qint64>("leftMs"); // -1: not known
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("shown");
        QTest::newRow("pace not known") << qsizetype(120) << qsizetype(321) << qint64(-1) << false
                                        << "Read all from TRX: 120 of 321"
                                        << "" << true;
        QTest::newRow("seconds") << qsizetype(300) << qsizetype(321) << qint64(12000) << false
                                 << "Read all from TRX: 300 of 321"
                                 << "about 12 s left" << true;
        QTest::newRow("minutes") << qsizetype(1) << qsizetype(321) << qint64(151000) << false
                                 << "Read all from TRX: 1 of 321"
                                 << "about 2 min 31 s left" << true;
        QTest::newRow("a minute") << qsizetype(300) << qsizetype(321) << qint64(60000) << false
                                  << "Read all from TRX: 300 of 321"
                                  << "about 1 min 0 s left" << true;
        QTest::newRow("part of a second counts whole")
            << qsizetype(300) << qsizetype(321) << qint64(11001) << false
            << "Read all from TRX: 300 of 321"
            << "about 12 s left" << true;
        QTest::newRow("stopped") << qsizetype(120) << qsizetype(120) << qint64(5000) << true
                                 << "Read all from TRX: 120 of 120, stopped"
                                 << "" << true;
        QTest::newRow("a few frames")
            << qsizetype(1) << qsizetype(4) << qint64(-1) << false << "Read all from TRX: 1 of 4"
            << "" << false;
    }
    void words()
    {
        QFETCH(qsizetype, sent);
        QFETCH(qsizetype, total);
        QFETCH(qint64, leftMs);
        QFETCH(bool, stopped);
        CommandProgress progress{QStringLiteral("Read all from TRX"), sent, total,
                                 leftMs < 0 ? std::nullopt : std::optional(leftMs), stopped};
        QTEST(progress.text(), "text");
        QTEST(progress.leftText(), "left");
        QTEST(progress.shown(), "shown");
    }

    // Frames off the queue of all it queued; the time left at the pace the command has had, once
    // the radio's is known; nothing once every frame has ended.
    void aCommandCountsItsOwnFrames()
    {
        CommandTracker tracker;
        const CommandId id = tracker.open(QStringLiteral("Setup: Read from TRX"), false);
        QVERIFY(id != 0);
        QCOMPARE(tracker.progress(10, 0, true).total, 10);
        QList<Request> sent;
        for (RequestId r = 1; r <= 4; ++r) {
            sent.append({r, {}, id});
            tracker.taken(sent.last(), 1000 * qint64(r - 1));
            tracker.ended(endOf(sent.last()));
            // Two answers make no pace yet; three do.
            if (r == 2)
                QCOMPARE(tracker.progress(8, 1500, true).leftMs, std::nullopt);
            if (r == 3)
                QVERIFY(tracker.progress(7, 2500, true).leftMs.has_value());
        }
        // Another command's or none's frames count nothing.
        tracker.taken({9, {}, 0}, 3000);
        tracker.ended(endOf({9, {}, 0}));
        // Taken back after its end: counted once.
        tracker.ended(endOf(sent.first(), RequestOutcome::TakenBack));
        const CommandProgress progress = tracker.progress(6, 4000, true);
        QCOMPARE(progress.name, QStringLiteral("Setup: Read from TRX"));
        QCOMPARE(progress.sent, 4);
        QCOMPARE(progress.total, 10);
        // Four ends in four seconds from the first frame: six more take six seconds.
        QCOMPARE(progress.leftMs, std::optional<qint64>(6000));
        QCOMPARE(tracker.progress(6, 4000, false).leftMs, std::nullopt);
        QVERIFY(tracker.running(true));
        QVERIFY(!tracker.running(false));
        QCOMPARE(tracker.progress(0, 4000, true), CommandProgress{});
    }

    // A later action while the command runs is part of it (its box is one); once it has ended,
    // or been stopped, the next action is a command of its own.
    void joinAndStop()
    {
        CommandTracker tracker;
        const CommandId first = tracker.open(QStringLiteral("Read all from TRX"), false);
        QCOMPARE(tracker.open(QStringLiteral("Setup: Read from TRX"), true), first);
        QCOMPARE(tracker.name(), QStringLiteral("Read all from TRX"));
        tracker.taken({1, {}, first}, 0);
        QCOMPARE(tracker.open(QStringLiteral("Real Time"), false), first);
        QCOMPARE(tracker.stop(), first);
        QCOMPARE(tracker.stop(), CommandId(0));
        QVERIFY(tracker.progress(0, 0, true).stopped);
        const CommandId next = tracker.open(QStringLiteral("CW/RTTY: Read from TRX"), false);
        QVERIFY(next != first);
        QVERIFY(!tracker.stopped());
    }

    // Each request carries the command current when it was queued; frames put in a kept place
    // carry the place's, whoever fills it, also after a stop took the place.
    void theQueueTagsRequestsAndPlaces()
    {
        SendQueue queue;
        queue.setCommand(1);
        queue.append(frame('\x01'));
        const QueuePlace place = queue.keepPlace();
        queue.setCommand(0);
        queue.append(frame('\x02')); // a client's, behind the place
        queue.setCommand(2);
        queue.append(frame('\x03'));
        const QueuePlace laterPlace = queue.keepPlace();
        queue.setCommand(0);
        queue.fillPlace(place, {frame('\x04')});
        QCOMPARE(commandsOf(queue), (QList<CommandId>{1, 1, 0, 2}));
        QCOMPARE(queue.countOf(1), 2);
        QVERIFY(queue.keepsPlaceOf(2));
        QVERIFY(!queue.keepsPlaceOf(1));

        const QList<SendQueue::Queued> taken = queue.takeCommand(2);
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().frame, frame('\x03'));
        QVERIFY(!queue.keepsPlaceOf(2));
        QCOMPARE(queue.frames(), (QList<TrxFrame>{frame('\x01'), frame('\x04'), frame('\x02')}));
        // What fills the place the stop took is still the stopped command's.
        queue.fillPlace(laterPlace, {frame('\x05')});
        QCOMPARE(commandsOf(queue), (QList<CommandId>{1, 1, 0, 2}));
        QCOMPARE(queue.takeCommand(2).size(), 1);
        QCOMPARE(commandsOf(queue), (QList<CommandId>{1, 1, 0}));
        QVERIFY(!queue.held());
    }
};

QB_TEST_GUILESS_MAIN(CommandProgressTest)
#include "test_command_progress.moc"
