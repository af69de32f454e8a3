// A page's writes followed to their ends: once none waits, one message names the writes the
// radio refused and those it did not answer. Only the page's own requests count: a direct write
// of the same body (put on the line past the queue) is none of them.

#include "support/FakePageHost.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"
#include "ui/RefusedWrites.h"

#include <QCoreApplication>
#include <QTest>

using qb::RefusedWrites;
using qb::RequestOutcome;
using qb::test::FakePageHost;
using qb::test::ScriptedNotifier;

namespace {

// How a request ended: which of the page's writes (by its place in the pass), or a direct
// write (kDirect); with which write's body (kOtherBody: one the page never wrote); and whether
// the page took the end as its own.
constexpr int kDirect = -1;
constexpr int kOtherBody = -1;
struct Ending
{
    int write;
    int bodyOf;
    RequestOutcome outcome;
    bool taken;
};

const QList<qb::NamedWrite> &writes()
{
    static const QList<qb::NamedWrite> kWrites{{QByteArray::fromHex("1A05001412"), "Pitch"},
                                               {QByteArray::fromHex("1A05011905"), "BK Delay"}};
    return kWrites;
}

} // namespace

class RefusedWritesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { notes_ = &ScriptedNotifier::install(); }

    void eachPassIsSaidOnce_data()
    {
        QTest::addColumn<RefusedWrites::Names>("names");
        // The page queued its writes itself, or they were queued for it and it knows them by
        // their bodies (the step batches).
        QTest::addColumn<bool>("byBody");
        QTest::addColumn<QList<Ending>>("ends");
        QTest::addColumn<QStringList>("messages");
        const auto values = RefusedWrites::Names::Values;
        QTest::newRow("both taken") << values << false
                                    << QList<Ending>{{0, 0, RequestOutcome::Answered, true},
                                                     {1, 1, RequestOutcome::Answered, true}}
                                    << QStringList{};
        QTest::newRow("one refused, one not answered")
            << values << false
            << QList<Ending>{{0, 0, RequestOutcome::Refused, true},
                             {1, 1, RequestOutcome::NotAnswered, true}}
            << QStringList{"Not written, the TRX refused this value:\nPitch\n\nNot known to be "
                           "written, no answer from the TRX for this value:\nBK Delay"};
        QTest::newRow("registers not answered")
            << RefusedWrites::Names::Registers << false
            << QList<Ending>{{0, 0, RequestOutcome::NotAnswered, true},
                             {1, 1, RequestOutcome::NotAnswered, true}}
            << QStringList{"Not known to be written, no answer from the TRX for these "
                           "registers:\nPitch\nBK Delay"};
        // The direct write's refusal is not the page's: its own write is taken after it.
        QTest::newRow("a direct write of the same body")
            << values << false
            << QList<Ending>{{kDirect, 0, RequestOutcome::Refused, false},
                             {0, 0, RequestOutcome::Answered, true},
                             {1, 1, RequestOutcome::Answered, true}}
            << QStringList{};
        QTest::newRow("known by their bodies, a direct write of another")
            << values << true
            << QList<Ending>{{kDirect, kOtherBody, RequestOutcome::Refused, false},
                             {0, 0, RequestOutcome::Answered, true},
                             {1, 1, RequestOutcome::Refused, true}}
            << QStringList{"Not written, the TRX refused this value:\nBK Delay"};
    }
    void eachPassIsSaidOnce()
    {
        QFETCH(RefusedWrites::Names, names);
        QFETCH(bool, byBody);
        QFETCH(QList<Ending>, ends);
        QFETCH(QStringList, messages);
        qb::ControlRegistry registry;
        qb::HandlerTable handlers;
        FakePageHost host(registry, handlers);
        RefusedWrites refusals(host.dispatch, QStringLiteral("CW/RTTY writes"), names, {},
                               QStringLiteral("CW/RTTY"));
        if (byBody)
            refusals.follow(writes());
        else
            refusals.queue(host, writes());
        for (const Ending &ending : ends) {
            qb::Request request;
            if (ending.write != kDirect)
                request = byBody ? qb::Request{qb::RequestId(100 + ending.write), {}}
                                 : host.requests.at(ending.write);
            const QByteArray body = ending.bodyOf == kOtherBody ? QByteArray::fromHex("1A05009201")
                                                                : writes().at(ending.bodyOf).body;
            const qb::RequestEnd end{request, qb::makeTrxFrame(body), ending.outcome, {}};
            QCOMPARE(host.dispatch.requestEnded(end), ending.taken);
        }
        QCOMPARE(refusals.waiting(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(notes_->messages(), messages);
    }

    // Writes not known to be taken are named by why, each kind under a heading of its own: no
    // answer, an answer that came late and could be an earlier request's, never sent. Each
    // row: how each write of the pass ended (not answered, with a late answer, never sent) and
    // the names under each heading of the one message, in order.
    void writesNotKnownTakenAreNamedByWhy_data()
    {
        QTest::addColumn<QList<qb::RequestEnd>>("ends");
        QTest::addColumn<QList<QStringList>>("named");
        const auto notAnswered = [](int write, bool cameLate, bool neverSent) {
            return qb::RequestEnd{qb::Request{qb::RequestId(100 + write), {}},
                                  qb::makeTrxFrame(writes().at(write).body),
                                  RequestOutcome::NotAnswered,
                                  {},
                                  cameLate,
                                  neverSent};
        };
        QTest::newRow("one silent, one answered late")
            << QList{notAnswered(0, false, false), notAnswered(1, true, false)}
            << QList<QStringList>{{"Pitch"}, {"BK Delay"}};
        QTest::newRow("answered late, then silent")
            << QList{notAnswered(0, true, false), notAnswered(1, false, false)}
            << QList<QStringList>{{"BK Delay"}, {"Pitch"}};
        QTest::newRow("both answered late")
            << QList{notAnswered(0, true, false), notAnswered(1, true, false)}
            << QList<QStringList>{{"Pitch", "BK Delay"}};
        QTest::newRow("one answered late, one never sent")
            << QList{notAnswered(0, true, false), notAnswered(1, false, true)}
            << QList<QStringList>{{"Pitch"}, {"BK Delay"}};
    }
    void writesNotKnownTakenAreNamedByWhy()
    {
        QFETCH(QList<qb::RequestEnd>, ends);
        QFETCH(QList<QStringList>, named);
        qb::ControlRegistry registry;
        qb::HandlerTable handlers;
        FakePageHost host(registry, handlers);
        RefusedWrites refusals(host.dispatch, QStringLiteral("CW/RTTY writes"),
                               RefusedWrites::Names::Values, {}, QStringLiteral("CW/RTTY"));
        refusals.follow(writes());
        for (const qb::RequestEnd &end : ends)
            QVERIFY(host.dispatch.requestEnded(end));
        QCOMPARE(refusals.waiting(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(notes_->messages().size(), 1);
        // A heading, then its names, one a line; a blank line between.
        const QStringList parts = notes_->messages().first().split(QStringLiteral("\n\n"));
        QStringList headings;
        QList<QStringList> names;
        for (const QString &part : parts) {
            QStringList lines = part.split(QLatin1Char('\n'));
            headings.append(lines.takeFirst());
            names.append(lines);
        }
        QCOMPARE(names, named);
        QCOMPARE(QSet<QString>(headings.cbegin(), headings.cend()).size(), headings.size());
    }

private:
    ScriptedNotifier *notes_ = nullptr;
};

QB_TEST_MAIN(RefusedWritesTest)
#include "test_refused_writes.moc"
