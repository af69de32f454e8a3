// A page's pass of reads is named in one message, said once no read of it waits: a read kept to
// be asked again holds the message until it has been asked again and has ended, so that a read
// refused and one left unread after its second try are named together, in one box. A read
// ended not answered is named for what became of it: never sent, whatever was heard meanwhile,
// or answered with its own bytes and no value.

#include "support/FakePageHost.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "ui/AnswerWords.h"
#include "ui/ControlRegistry.h"
#include "ui/FollowedReads.h"
#include "ui/HandlerTable.h"

#include <QCoreApplication>
#include <QTest>

using qb::RequestEnd;
using qb::RequestOutcome;
using qb::test::FakePageHost;
using qb::test::ScriptedNotifier;

namespace {

qb::TrxFrame readOf(const char *hex)
{
    return qb::makeTrxFrame(QByteArray::fromHex(hex));
}

RequestEnd endOf(FakePageHost &host, qsizetype index, const char *frame, RequestOutcome outcome)
{
    RequestEnd end;
    end.request = host.requests.at(index);
    end.frame = readOf(frame);
    end.outcome = outcome;
    return end;
}

} // namespace

class FollowedReadsTest : public QObject
{
    Q_OBJECT
private slots:
    void aPassIsOneMessageAfterItsReadsAskedAgain()
    {
        auto &notes = ScriptedNotifier::install();
        qb::ControlRegistry registry;
        qb::HandlerTable handlers;
        FakePageHost host(registry, handlers);
        QStringList marked;
        qb::FollowedReads reads(host, QStringLiteral("TestReads"), QStringLiteral("Setup"),
                                [&marked](int key, const QString &why) {
                                    marked.append(QString::number(key) + ": " + why);
                                });
        reads.queue(host, readOf("FEFE70001A050030FD"), 30, QStringLiteral("Item 30"));
        reads.queue(host, readOf("FEFE70001A050033FD"), 33, QStringLiteral("Item 33"));
        reads.queue(host, readOf("FEFE70001A050092FD"), 92, QStringLiteral("Item 92"));
        // Item 30 refused, item 33 not answered while the radio answered others, item 92 answered.
        host.dispatch.requestEnded(endOf(host, 0, "FEFE70001A050030FD", RequestOutcome::Refused));
        RequestEnd silent = endOf(host, 1, "FEFE70001A050033FD", RequestOutcome::NotAnswered);
        silent.othersAnsweredSince = true;
        host.dispatch.requestEnded(silent);
        host.dispatch.requestEnded(endOf(host, 2, "FEFE70001A050092FD", RequestOutcome::Answered));
        host.sent.clear(); // the line quiet
        const qsizetype before = host.requests.size();
        QTRY_COMPARE(host.requests.size(), before + 1); // item 33 asked again
        QVERIFY2(notes.messages().isEmpty(), qPrintable(notes.messages().join('|')));
        // Not answered again: now the pass is named, once, both items in it.
        host.dispatch.requestEnded(
            endOf(host, before, "FEFE70001A050033FD", RequestOutcome::NotAnswered));
        QTRY_COMPARE(notes.messages().size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(notes.messages().size(), 1);
        const QString said = notes.messages().first();
        QVERIFY2(said.contains("Item 30: refused") && said.contains("Item 33: no answer"),
                 qPrintable(said));
    }

    void whyAReadEndedNotAnswered_data()
    {
        QTest::addColumn<QByteArray>("cameInstead");
        QTest::addColumn<bool>("neverSent");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("why");
        const QByteArray own = QByteArray::fromHex("1A050030");
        const QByteArray other = QByteArray::fromHex("1A050031");
        QTest::newRow("its own bytes said back")
            << own << false << false << QStringLiteral("answered without a value");
        QTest::newRow("another item's answer came")
            << other << false << false << QStringLiteral("no answer");
        QTest::newRow("nothing came")
            << QByteArray() << false << false << QStringLiteral("no answer");
        QTest::newRow("never sent, its own bytes heard")
            << own << true << false << QStringLiteral("not sent");
        QTest::newRow("stopped, its own bytes heard")
            << own << true << true << QStringLiteral("not sent, stopped");
    }
    void whyAReadEndedNotAnswered()
    {
        QFETCH(QByteArray, cameInstead);
        QFETCH(bool, neverSent);
        QFETCH(bool, stopped);
        QFETCH(QString, why);
        RequestEnd end;
        end.request.id = 1;
        end.frame = qb::makeTrxFrame(QByteArray::fromHex("1A050030"));
        end.outcome = RequestOutcome::NotAnswered;
        end.cameInstead = cameInstead;
        end.neverSent = neverSent;
        end.stopped = stopped;
        QCOMPARE(qb::FollowedReads::notAnsweredWhy(end), why);
    }
};

QB_TEST_MAIN(FollowedReadsTest)
#include "test_followed_reads.moc"
