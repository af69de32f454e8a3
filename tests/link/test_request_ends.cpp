// Every request the link sends ends once: answered, refused or not answered in time, with what
// it was for. The send queue keeps each frame's request with it through every change of the
// queue; the pace of the line ends it; what no page names itself is listed by the link.
// Time is handed in, so nothing here is timed.

#include "link/AnswerPacing.h"
#include "link/Request.h"
#include "link/SendQueue.h"
#include "link/TransceiverLink.h"

#include "support/FrameText.h"
#include "support/TestMain.h"

#include <QTest>

using qb::AnswerPacing;
using qb::Request;
using qb::RequestEnd;
using qb::RequestOutcome;
using qb::RequestPurpose;

using qb::test::bytes;
using qb::test::fromRadio;
using qb::test::toRadio;

namespace {

constexpr int kBaud = 19200;

// The outcomes by request id, in the order they ended.
QList<std::pair<qb::RequestId, RequestOutcome>> outcomes(AnswerPacing &pacing)
{
    QList<std::pair<qb::RequestId, RequestOutcome>> got;
    for (const RequestEnd &end : pacing.takeEnds())
        got.append({end.request.id, end.outcome});
    return got;
}

} // namespace

class RequestEndsTest : public QObject
{
    Q_OBJECT

private slots:
    // One request, and what the line brings back.
    void eachRequestEndsOnce_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QList<QByteArray>>("line");
        QTest::addColumn<bool>("boundPasses");
        QTest::addColumn<RequestOutcome>("outcome");
        const QByteArray read = toRadio("1A 00 01 00 05");
        const QByteArray set = toRadio("14 01 01 28");
        QTest::newRow("read answered with its data")
            << read << QList<QByteArray>{read, fromRadio("1A 00 01 00 05 FF")} << false
            << RequestOutcome::Answered;
        QTest::newRow("set taken")
            << set << QList<QByteArray>{set, fromRadio("FB")} << false << RequestOutcome::Answered;
        QTest::newRow("set refused")
            << set << QList<QByteArray>{set, fromRadio("FA")} << false << RequestOutcome::Refused;
        QTest::newRow("echo alone, bound passed")
            << set << QList<QByteArray>{set} << true << RequestOutcome::NotAnswered;
        QTest::newRow("another channel's record, bound passed")
            << read << QList<QByteArray>{read, fromRadio("1A 00 01 00 06 FF")} << true
            << RequestOutcome::NotAnswered;
        QTest::newRow("a transceive report is no answer")
            << read << QList<QByteArray>{read, fromRadio("00 00 00 50 14 00")} << true
            << RequestOutcome::NotAnswered;
        QTest::newRow("transceive set: its echo")
            << toRadio("00 00 00 50 14 00") << QList<QByteArray>{toRadio("00 00 00 50 14 00")}
            << false << RequestOutcome::Answered;
        // The radio never answers a transceive set: its echo lost, it still counts as taken.
        QTest::newRow("transceive set: echo lost, bound passed")
            << toRadio("01 03 01") << QList<QByteArray>{} << true << RequestOutcome::Answered;
    }
    void eachRequestEndsOnce()
    {
        QFETCH(QByteArray, request);
        QFETCH(QList<QByteArray>, line);
        QFETCH(bool, boundPasses);
        QFETCH(RequestOutcome, outcome);
        // Given up at its bound, as a request the radio passed over.
        AnswerPacing pacing(AnswerPacing::kLeewayMs, 0);
        pacing.sent(request, kBaud, 0, Request{7, {}});
        for (const QByteArray &frame : line)
            pacing.received(frame);
        const qint64 later = boundPasses ? AnswerPacing::bound(request, kBaud) + 1 : 0;
        // The frame is given up on the call after the one that found its bound passed.
        pacing.lineFree(later);
        pacing.lineFree(later);
        const auto got = outcomes(pacing);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().first, qb::RequestId(7));
        QCOMPARE(got.first().second, outcome);
        pacing.lineFree(later + 100000);
        QVERIFY(pacing.takeEnds().isEmpty());
    }

    // The radio answers in order: a later request's answer ends the earlier ones still waiting
    // as not answered; a lost line ends everything on its way; beyond the frames followed at
    // once, the oldest ends. A transceive set among them, which the radio never answers, ends
    // as taken whichever way it goes.
    void laterAnswersAndALostLineEndTheRest()
    {
        using Ends = QList<std::pair<qb::RequestId, RequestOutcome>>;
        const QByteArray set = toRadio("00 00 00 50 14 00");
        AnswerPacing pacing;
        pacing.sent(toRadio("03"), kBaud, 0, Request{1, {}});
        pacing.sent(set, kBaud, 0, Request{2, {}});
        pacing.sent(toRadio("04"), kBaud, 0, Request{3, {}});
        pacing.received(fromRadio("04 01 02"));
        QCOMPARE(outcomes(pacing), (Ends{{1, RequestOutcome::NotAnswered},
                                         {2, RequestOutcome::Answered},
                                         {3, RequestOutcome::Answered}}));

        pacing.sent(toRadio("14 01 01 28"), kBaud, 0, Request{4, {}});
        pacing.sent(set, kBaud, 0, Request{5, {}});
        pacing.sent(toRadio("03"), kBaud, 0, Request{6, {}});
        pacing.giveUpAll();
        QCOMPARE(outcomes(pacing), (Ends{{4, RequestOutcome::NotAnswered},
                                         {5, RequestOutcome::Answered},
                                         {6, RequestOutcome::NotAnswered}}));

        pacing.sent(set, kBaud, 0, Request{1, {}});
        for (qb::RequestId id = 2; id <= AnswerPacing::kMaxAwaited + 2; ++id)
            pacing.sent(toRadio("03"), kBaud, 0, Request{id, {}});
        QCOMPARE(outcomes(pacing),
                 (Ends{{1, RequestOutcome::Answered}, {2, RequestOutcome::NotAnswered}}));
    }

    // A frame keeps its request through every change of the queue.
    void theQueueKeepsEachFramesRequest()
    {
        qb::SendQueue queue;
        const RequestPurpose a{"Audio", "AF", 0, 0};
        const RequestPurpose b{"Memories", {}, 1, 5};
        const RequestPurpose c{"Setup", "Beep", 0, 0};
        const qb::RequestId first = queue.append(toRadio("03"), a);
        const qb::QueuePlace place = queue.keepPlace();
        const qb::RequestId later = queue.append(toRadio("1A 00 01 00 05"), b);
        const QList<qb::RequestId> filled =
            queue.fillPlace(place, {toRadio("04"), toRadio("15 02")}, {c});
        QCOMPARE(filled.size(), 2);
        const qb::RequestId replaced =
            queue.replaceOrAppend(bytes("FE FE 70 00 15"), toRadio("15 01"), c);
        QCOMPARE(queue.removeAll(bytes("FE FE 70 00 04")), 1);
        QCOMPARE(queue.size(), 3);
        QCOMPARE(queue.frames().size(), queue.requests().size());

        QList<std::pair<QByteArray, Request>> taken;
        while (!queue.isEmpty()) {
            const qb::SendQueue::Queued next = queue.takeFirstQueued();
            taken.append({next.frame, next.request});
        }
        QCOMPARE(taken.at(0).first, toRadio("03"));
        QCOMPARE(taken.at(0).second.id, first);
        QCOMPARE(taken.at(0).second.purpose, a);
        QCOMPARE(taken.at(1).first, toRadio("15 01"));
        QCOMPARE(taken.at(1).second.id, replaced);
        QCOMPARE(taken.at(1).second.purpose, c);
        QCOMPARE(taken.at(2).second.id, later);
        QCOMPARE(taken.at(2).second.purpose, b);
        const QSet<qb::RequestId> ids{first, later, filled.at(0), filled.at(1), replaced};
        QCOMPARE(ids.size(), 5);
    }

    // What the message names: the page and item, a memory channel by bank and channel, any
    // other request by its command's row, a read or a set by its length; the same request again
    // counted on its line.
    void requestsAreNamed_data()
    {
        QTest::addColumn<RequestPurpose>("purpose");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("name");
        QTest::newRow("a channel of the page")
            << RequestPurpose{"Memories", {}, 1, 26} << toRadio("1A 00 01 00 26")
            << "Memories: Bank A, channel 26";
        QTest::newRow("a call channel by its frame")
            << RequestPurpose{} << toRadio("1A 00 02 01 06") << "Bank B, channel C1";
        QTest::newRow("a scan edge by its frame")
            << RequestPurpose{} << toRadio("1A 00 02 01 00") << "Bank B, channel 1A";
        QTest::newRow("a read by its row")
            << RequestPurpose{"Setup", {}, 0, 0} << toRadio("1A 05 00 92")
            << "Setup: read CI-V transceive";
        QTest::newRow("a set of one data byte by its row")
            << RequestPurpose{} << toRadio("1A 05 00 92 01") << "set CI-V transceive";
        QTest::newRow("the page's item") << RequestPurpose{"Audio", "AF Level", 0, 0}
                                         << toRadio("14 01 01 28") << "Audio: AF Level";
    }
    void requestsAreNamed()
    {
        QFETCH(RequestPurpose, purpose);
        QFETCH(QByteArray, frame);
        QFETCH(QString, name);
        QCOMPARE(qb::describeRequest(purpose, frame), name);
    }

    // A read is answered with its data or FA, never FB: a command's bytes alone where the
    // command carries data, a memory channel's read, a band-stacking register's read (its band
    // and register after the command); with data after them each is a set.
    void readsAreToldFromSets_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("read");
        QTest::newRow("frequency read") << toRadio("03") << true;
        QTest::newRow("set-mode item read") << toRadio("1A 05 00 92") << true;
        QTest::newRow("set-mode item set") << toRadio("1A 05 00 92 01") << false;
        QTest::newRow("memory channel read") << toRadio("1A 00 01 00 05") << true;
        QTest::newRow("memory channel set") << toRadio("1A 00 01 00 05 FF") << false;
        QTest::newRow("band-stacking register read") << toRadio("1A 01 05 01") << true;
        QTest::newRow("band-stacking register set")
            << toRadio("1A 01 05 01 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23") << false;
        QTest::newRow("band-stacking command, band alone") << toRadio("1A 01 05") << false;
        QTest::newRow("a command without data") << toRadio("07 00") << false;
    }
    void readsAreToldFromSets()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, read);
        QCOMPARE(qb::isReadRequest(frame), read);
    }

    void unansweredRequestsAreCounted()
    {
        QCOMPARE(qb::LinkWords::unansweredMessage(
                     {"Setup: read CI-V transceive", "read frequency", "read frequency"}),
                 QString("3 requests were not answered:\nSetup: read CI-V transceive\n"
                         "read frequency (2 times)"));
        QCOMPARE(qb::LinkWords::unansweredMessage({"read frequency"}),
                 QString("1 request was not answered:\nread frequency"));
    }

    // A write taken back is named once under the heading, however often it was sent.
    void writesTakenBackAreNamedOnce()
    {
        QCOMPARE(qb::LinkWords::takenBackMessage(
                     {"set noise reduction", "set AF level", "set noise reduction"}),
                 QString("An answer came late; these may not have been written as shown:\n"
                         "set noise reduction\nset AF level"));
    }
};

QB_TEST_MAIN(RequestEndsTest)
#include "test_request_ends.moc"
