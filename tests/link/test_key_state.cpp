// Whether the radio may be transmitting, as the link tells it from what its frames met: what
// holds the window's moving commands back, and what has the transmit state read again while one
// waits. Each row: what happened, in order, and what the link then takes the radio for.
#include "civ/Commands.h"
#include "link/KeyState.h"
#include "link/KeyedHold.h"
#include "support/TestMain.h"

#include <QTest>

using qb::KeyState;
using qb::RequestEnd;
using qb::RequestOutcome;

namespace {

QByteArray transmitBody(int on)
{
    return qb::civ::writeBody(qb::civ::Cmd::Transmit, on).value_or(QByteArray());
}

// One step of the rows below: "key sent", "key <outcome>", "unkey <outcome>" (the request's
// end: answered, refused, unanswered, unsent, taken back), "read <state>" (the radio's answer
// to the transmit-state read, 0 or 1). A key's or an unkey's end follows its own sending.
void apply(KeyState &state, const QString &step)
{
    const QString what = step.section(u' ', 0, 0);
    const QString how = step.section(u' ', 1);
    if (what == u"read") {
        state.answered(qb::civ::readBody(qb::civ::Cmd::Transmit) +
                       QByteArray(1, char(how.toInt())));
        return;
    }
    const QByteArray body = transmitBody(what == u"key" ? 1 : 0);
    // Each key or unkey is a request of its own; its end names the same id as its sending.
    constexpr qb::RequestId kId = 5;
    if (how == u"sent") {
        state.sent(kId, body);
        return;
    }
    RequestEnd end;
    end.request.id = kId;
    end.frame = qb::makeTrxFrame(body);
    if (how == u"answered") {
        end.outcome = RequestOutcome::Answered;
    } else if (how == u"refused") {
        end.outcome = RequestOutcome::Refused;
    } else if (how == u"unanswered") {
        end.outcome = RequestOutcome::NotAnswered;
    } else if (how == u"unsent") {
        end.outcome = RequestOutcome::NotAnswered;
        end.neverSent = true;
    } else if (how == u"taken back") {
        end.outcome = RequestOutcome::TakenBack;
    } else {
        QFAIL(qPrintable("no such step: " + step));
    }
    state.ended(end);
}

} // namespace

class KeyStateTest : public QObject
{
    Q_OBJECT

private slots:
    void mayTransmit_data()
    {
        QTest::addColumn<QStringList>("steps");
        // The radio may transmit: the window's moving commands wait for the unkey.
        QTest::addColumn<bool>("keyed");
        // It was seen keyed by the transmit-state read alone: the read is asked again while a
        // command waits, as no unkey of the line's will say when the operator lets go.
        QTest::addColumn<bool>("byReadOnly");
        QTest::newRow("nothing yet") << QStringList{} << false << false;
        QTest::newRow("a key on the line") << QStringList{"key sent"} << true << false;
        QTest::newRow("a key answered") << QStringList{"key sent", "key answered"} << true << false;
        QTest::newRow("a key not answered: the radio may have taken it")
            << QStringList{"key sent", "key unanswered"} << true << false;
        QTest::newRow("a key the radio refused: it never transmitted")
            << QStringList{"key sent", "key refused"} << false << false;
        QTest::newRow("a key never sent") << QStringList{"key unsent"} << false << false;
        QTest::newRow("keyed, then an unkey answered")
            << QStringList{"key sent", "key answered", "unkey sent", "unkey answered"} << false
            << false;
        QTest::newRow("keyed, then an unkey not answered")
            << QStringList{"key sent", "key answered", "unkey sent", "unkey unanswered"} << true
            << false;
        QTest::newRow("keyed, then an unkey refused")
            << QStringList{"key sent", "key answered", "unkey sent", "unkey refused"} << true
            << false;
        QTest::newRow("an unkey answered, then taken back: it may not have gone")
            << QStringList{"key sent", "key answered", "unkey sent", "unkey answered",
                           "unkey taken back"}
            << true << false;
        QTest::newRow("a microphone's PTT, seen by the read")
            << QStringList{"read 1"} << true << true;
        QTest::newRow("the PTT let go, seen by the read")
            << QStringList{"read 1", "read 0"} << false << false;
        QTest::newRow("a PTT read while a key of the line's is on")
            << QStringList{"key sent", "read 1"} << true << false;
        QTest::newRow("the line's key answered after a PTT read")
            << QStringList{"read 1", "key sent", "key answered"} << true << false;
        QTest::newRow("an unkey answered after a PTT read")
            << QStringList{"read 1", "unkey sent", "unkey answered"} << false << false;
    }
    void mayTransmit()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, keyed);
        QFETCH(bool, byReadOnly);
        KeyState state;
        for (const QString &step : steps)
            apply(state, step);
        QCOMPARE(state.keyed(), keyed);
        QCOMPARE(state.knownByReadOnly(), byReadOnly);
    }

    // While the window waits on a key seen by the transmit-state read alone, the link reads the
    // state again once a gap (on the link's clock), however often its poll ticks; a key the
    // line's own frames say nothing is read for. Each row: what happened, the ticks' times, and
    // at which of them the read goes.
    void theStateIsReadAgainOnceAGap_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qint64>>("ticks");
        QTest::addColumn<QList<qint64>>("asked");
        const qint64 gap = qb::KeyedHold::kAskGapMs;
        using Times = QList<qint64>;
        QTest::newRow("a PTT seen by the read, the poll's ticks")
            << QStringList{"read 1"} << Times{0, 200, 400, gap - 1, gap, gap + 200, 2 * gap}
            << Times{0, gap, 2 * gap};
        QTest::newRow("a tick late: the gap counts from the read that went")
            << QStringList{"read 1"} << Times{0, gap + 300, 2 * gap, 2 * gap + 300}
            << Times{0, gap + 300, 2 * gap + 300};
        QTest::newRow("a key of the line's: no read")
            << QStringList{"key sent", "key answered"} << Times{0, gap, 2 * gap} << Times{};
        QTest::newRow("the PTT let go: no read")
            << QStringList{"read 1", "read 0"} << Times{0, gap} << Times{};
    }
    void theStateIsReadAgainOnceAGap()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<qint64>, ticks);
        QFETCH(QList<qint64>, asked);
        qb::KeyedHold hold;
        for (const QString &step : steps)
            apply(hold.key(), step);
        QList<qint64> reads;
        for (const qint64 now : ticks) {
            if (hold.askDue(now))
                reads.append(now);
        }
        QCOMPARE(reads, asked);
    }
};

QB_TEST_MAIN(KeyStateTest)
#include "test_key_state.moc"
