// A page's read not answered in time is asked again once the line is quiet, but only while the
// radio is there: it answered another read after it, or this one too late. A read that never
// went on the line, one the radio refused, and one a silent radio left are named, not asked
// again.

#include "support/FakePageHost.h"
#include "support/TestMain.h"
#include "ui/AskAgainOnce.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"

#include <QCoreApplication>
#include <QTest>

#include <tuple>

using qb::RequestEnd;
using qb::RequestOutcome;
using qb::test::FakePageHost;

namespace {

const QByteArray kItemRead = QByteArray::fromHex("FEFE70001A050033FD");
const QByteArray kOtherRead = QByteArray::fromHex("FEFE70001A050034FD");

// How the read ended, and whether the radio answered another read after it.
struct Ending
{
    RequestOutcome outcome = RequestOutcome::NotAnswered;
    bool neverSent = false;
    bool answeredLate = false;
    bool othersAnsweredSince = false;
    bool otherReadAnsweredAfter = false;
};

// The end of a read of the page's, or of another (a page of nobody: id only), not answered.
RequestEnd notAnswered(qb::RequestId id, const QByteArray &frame, bool pages = true)
{
    RequestEnd end;
    end.request = {id,
                   pages ? qb::RequestPurpose{QStringLiteral("Setup"), QStringLiteral("Item"), 0, 0}
                         : qb::RequestPurpose{}};
    end.frame = frame;
    end.outcome = RequestOutcome::NotAnswered;
    return end;
}

// A page's reads asked again on a fake host, with what was asked again and how many were left
// unread.
struct Reads
{
    qb::ControlRegistry registry;
    qb::HandlerTable handlers;
    FakePageHost host{registry, handlers};
    QList<qb::RequestId> again;
    int leftUnread = 0;
    qb::AskAgainOnce once{
        host, QStringLiteral("TestReadsAgain"), [] { return false; },
        [this](const RequestEnd &, qb::RequestId id) { again.append(id); },
        [this](const QList<RequestEnd> &given) { leftUnread += int(given.size()); }};

    std::tuple<FakePageHost &, QList<qb::RequestId> &, int &, qb::AskAgainOnce &> parts()
    {
        return {host, again, leftUnread, once};
    }
};

} // namespace

class AskAgainOnceTest : public QObject
{
    Q_OBJECT
private slots:
    void askedAgainOnlyWhileTheRadioIsThere_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("not answered, another read answered after")
            << Ending{RequestOutcome::NotAnswered, false, false, false, true} << true << true;
        QTest::newRow("not answered, others answered while it was waited for")
            << Ending{RequestOutcome::NotAnswered, false, false, true, false} << true << true;
        QTest::newRow("answered too late")
            << Ending{RequestOutcome::NotAnswered, false, true} << true << true;
        QTest::newRow("not answered, the radio silent since")
            << Ending{RequestOutcome::NotAnswered} << true << false;
        QTest::newRow("never sent, the line there")
            << Ending{RequestOutcome::NotAnswered, true, false, true, true} << false << false;
        QTest::newRow("refused") << Ending{RequestOutcome::Refused, false, false, false, true}
                                 << false << false;
    }
    void askedAgainOnlyWhileTheRadioIsThere()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, kept);
        QFETCH(bool, askedAgain);
        Reads reads;
        auto [host, again, leftUnread, once] = reads.parts();
        RequestEnd end = notAnswered(7, kItemRead);
        end.outcome = ending.outcome;
        end.neverSent = ending.neverSent;
        end.answeredLate = ending.answeredLate;
        end.othersAnsweredSince = ending.othersAnsweredSince;
        host.dispatch.requestEnded(end);
        QCOMPARE(once.keep(end), kept);
        if (ending.otherReadAnsweredAfter) {
            RequestEnd other = notAnswered(8, kOtherRead, false);
            other.outcome = RequestOutcome::Answered;
            host.dispatch.requestEnded(other);
        }
        QCoreApplication::processEvents();
        QCOMPARE(again.size(), askedAgain ? 1 : 0);
        QCOMPARE(host.sent.contains(kItemRead), askedAgain);
        QCOMPARE(leftUnread, kept && !askedAgain ? 1 : 0);
        QVERIFY(!once.pending());
    }

    // A read given up while the radio answered others, then the radio named silent (a request
    // of the page's or another's given up as its silence): the radio answered before, but not
    // since; nothing kept is asked again, and every one is named.
    void notAskedAgainOnceTheRadioIsNamedSilent_data()
    {
        QTest::addColumn<bool>("pageOwn");
        QTest::newRow("the page's next read given up as the silence") << true;
        QTest::newRow("another request given up as the silence") << false;
    }
    void notAskedAgainOnceTheRadioIsNamedSilent()
    {
        QFETCH(bool, pageOwn);
        Reads reads;
        auto [host, again, leftUnread, once] = reads.parts();
        RequestEnd first = notAnswered(7, kItemRead);
        first.othersAnsweredSince = true;
        host.dispatch.requestEnded(first);
        QVERIFY(once.keep(first));
        RequestEnd silent = notAnswered(9, kOtherRead);
        silent.radioSilent = true;
        // Answers taken while its end was held say nothing of the silence that ended it.
        silent.othersAnsweredSince = true;
        host.dispatch.requestEnded(silent);
        if (pageOwn)
            QVERIFY(once.keep(silent));
        QCoreApplication::processEvents();
        QCOMPARE(again.size(), 0);
        QVERIFY(host.sent.isEmpty());
        QCOMPARE(leftUnread, pageOwn ? 2 : 1);
        QVERIFY(!once.pending());
    }
};

QB_TEST_MAIN(AskAgainOnceTest)
#include "test_ask_again_once.moc"
