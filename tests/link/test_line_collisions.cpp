// The program against the simulated radio on a line that takes its time (4800 baud, where a
// read and its answer need 35 ms). Frames written straight to the line every 10 ms, as a writer
// that ignores the pace would: frames collide with the radio's answers, the radio jams, and the
// program must lose exactly the replies the collisions cut, in both link modes, with every other
// echo and reply decoded whole and in order, no error shown, and the lost ones counted as
// unanswered. The same frames through the send queue at a 10 ms poll wait for each answer and
// collide none.

#include "support/WindowFixture.h"

#include "link/ReplyDispatch.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "support/TestMain.h"

#include <QTest>
#include <QTimer>

#include <algorithm>

using qb::sim::LineModel;
using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

// The body of a frame as the decoders get it: without FE FE, the addresses and FD.
QByteArray body(const qb::sim::Bytes &frame)
{
    if (frame.size() <= 5)
        return {};
    return QByteArray(reinterpret_cast<const char *>(frame.data()) + 4,
                      static_cast<qsizetype>(frame.size()) - 5);
}

// Whether the decoders got all the line carried whole (`whole`, in order) but answers to the
// link's own asks: a radio held up past the requests' bounds on a busy machine is asked about
// them (link/SilenceWatch.h), and the answer is the link's, no decoder's. Each frame left out
// answers one of `ownBodies`, at most one each.
bool allButOwnAnswers(const QList<QByteArray> &decoded, const QList<QByteArray> &whole,
                      QList<QByteArray> ownBodies)
{
    qsizetype next = 0;
    for (const QByteArray &carried : whole) {
        if (next < decoded.size() && decoded.at(next) == carried) {
            ++next;
            continue;
        }
        const auto asked =
            std::find_if(ownBodies.cbegin(), ownBodies.cend(), [&carried](const QByteArray &own) {
                return carried.size() > own.size() && carried.startsWith(own);
            });
        if (asked == ownBodies.cend())
            return false;
        ownBodies.erase(asked);
    }
    return next == decoded.size();
}

} // namespace

class LineCollisionTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyCollidedRepliesAreLost_data() { qb::test::addLinkModeRows(); }
    void onlyCollidedRepliesAreLost()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode, 10, 4800);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QCOMPARE(f.radio().lineBaud(), 4800);
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        QVERIFY(f.radio().line());
        const LineModel::Counters before = f.radio().line()->counters();
        const std::size_t firstLogged = f.radio().line()->log().size();
        const qsizetype framesBefore = f.radio().receivedFrames().size();
        const qsizetype ownBefore = f.window().link().ownFrames().size();

        QList<QByteArray> decoded;
        f.window().link().replyDispatch().setFollower(
            "collision test", [&decoded](const QByteArray &b) { decoded << b; });

        // Frequency and mode reads every 10 ms, past the send queue and its pace.
        constexpr int kFrames = 30;
        int written = 0;
        QTimer writer;
        writer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&writer, &QTimer::timeout, [&] {
            if (written < kFrames)
                f.window().link().WriteToTX(
                    qb::makeTrxFrame(QByteArray(1, written++ % 2 ? '\x04' : '\x03')));
        });
        writer.start(10);
        QTRY_COMPARE(written, kFrames);
        writer.stop();
        QVERIFY(f.drain());

        // The line as it stands now, quiet: a copy, so that it holds no lock.
        const LineModel line = *f.radio().line();
        const LineModel::Counters after = line.counters();
        const int taken = after.framesTaken - before.framesTaken;
        const int collided = after.framesCollided - before.framesCollided;
        const int cut = after.transmissionsCut - before.transmissionsCut;
        // Every frame written, and those the link sent of its own accord meanwhile (on a busy
        // machine, its ask of a radio it waited on).
        const int own = int(f.window().link().ownFrames().size() - ownBefore);
        QCOMPARE(taken + collided, kFrames + own);
        // The pace makes collisions certain; that some frames get through is certain too.
        QVERIFY2(collided > 0 && cut > 0, "no collision happened");
        QVERIFY(taken > 0);
        QCOMPARE(f.radio().receivedFrames().size() - framesBefore, taken);

        // What reached the program whole: every echo and answer the line carried to its end.
        QList<QByteArray> whole;
        int lost = 0;
        for (std::size_t i = firstLogged; i < line.log().size(); ++i) {
            const LineModel::Transmission &t = line.log()[i];
            if (t.kind == LineModel::Kind::Jam)
                continue;
            if (t.cut)
                ++lost;
            else
                whole << body(t.bytes);
        }
        QCOMPARE(lost, cut);
        QList<QByteArray> ownBodies;
        for (const qb::TrxFrame &frame : f.window().link().ownFrames().mid(ownBefore))
            ownBodies << frame.mid(4, frame.size() - 5);
        if (ownBodies.isEmpty())
            QCOMPARE(decoded, whole);
        else
            QVERIFY2(allButOwnAnswers(decoded, whole, ownBodies),
                     qPrintable(QStringLiteral("decoded %1 of %2 carried whole; the link's own %3")
                                    .arg(decoded.size())
                                    .arg(whole.size())
                                    .arg(ownBodies.size())));
        // Every frame the radio took was echoed and answered; the echoes come back whole.
        QCOMPARE(whole.size(), 2 * taken - cut);
        // No error, but the requests left without an answer are said, once the queue's next
        // tick finds nothing left to wait for.
        QTRY_COMPARE(f.notifier().messages().size(), 1);
        QCOMPARE(f.notifier().messages().first().section(u'\n', 0, 0),
                 QString::number(collided + cut) + " requests were not answered:");
    }

    void queuedFramesWaitForTheirAnswers_data() { qb::test::addLinkModeRows(); }
    void queuedFramesWaitForTheirAnswers()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode, 10, 4800);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        QVERIFY(f.radio().line());
        QList<QByteArray> decoded;
        f.window().link().replyDispatch().setFollower(
            "collision test", [&decoded](const QByteArray &b) { decoded << b; });
        // A radio's thread held up past a bound on a busy machine draws the link's ask, whose
        // answer is the link's own: the decoders then got less than the line carried, and the
        // batch is sent again. Nothing collides either way.
        constexpr int kPasses = 5;
        for (int pass = 1; pass <= kPasses; ++pass) {
            const LineModel::Counters before = f.radio().line()->counters();
            const std::size_t firstLogged = f.radio().line()->log().size();
            decoded.clear();
            f.notifier().clear();
            constexpr int kFrames = 30;
            for (int i = 0; i < kFrames; ++i)
                f.window().ToSend().append(
                    qb::makeTrxFrame(QByteArray(1, i % 2 ? '\x04' : '\x03')));
            QVERIFY(f.drain());

            // The line as it stands now, quiet: a copy, so that it holds no lock.
            const LineModel line = *f.radio().line();
            const LineModel::Counters after = line.counters();
            QCOMPARE(after.framesCollided - before.framesCollided, 0);
            QCOMPARE(after.transmissionsCut - before.transmissionsCut, 0);
            QVERIFY(after.framesTaken - before.framesTaken >= kFrames);
            if (after.framesTaken - before.framesTaken > kFrames) {
                qInfo("the radio was asked %d frames more (its thread starved): sent again",
                      after.framesTaken - before.framesTaken - kFrames);
                continue;
            }
            QList<QByteArray> whole;
            for (std::size_t i = firstLogged; i < line.log().size(); ++i)
                whole << body(line.log()[i].bytes);
            QCOMPARE(whole.size(), 2 * kFrames);
            QCOMPARE(decoded, whole);
            QCOMPARE(f.notifier().messages(), QStringList());
            return;
        }
        QFAIL("the radio was asked more than the batch on each pass (its thread starved)");
    }
};

QB_TEST_MAIN(LineCollisionTest)
#include "test_line_collisions.moc"
