// Tying the radio's answers to the memory writes: an FB or FA answers the write whose echo came
// just before it; a pass reports its refusals once, when no write of it is left waiting.

#include "pages/channels/MemoryTestUtil.h"

#include "pages/memories/MemoryWriteAnswers.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;
using qb::test::bytesFromHex;

namespace {

// The bodies of writes of bank A, channels 3, 5 and C1, as their echoes come back.
const QString kWrite3 = "1A 00 01 00 03 00 00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 "
                        "00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 "
                        "4F 4B 20 20 20 20 20 20 20";
const QString kBlank5 = "1A 00 01 00 05 FF";
const QString kWriteC1 = "1A 00 01 01 06 00 00 00 00 45 01 05 01 00 00 08 85 00 08 85 00 00 23 "
                         "00 00 00 45 01 05 01 00 00 08 85 00 08 85 00 00 23 "
                         "43 41 4C 4C 20 20 20 20 20";

QString text(const MemoryChannelRef &write)
{
    return QString("%1/%2").arg(write.bank).arg(write.channel);
}

QString texts(const QList<MemoryChannelRef> &writes)
{
    QStringList result;
    for (const MemoryChannelRef &write : writes)
        result.append(text(write));
    return result.join(' ');
}

} // namespace

class MemoryWriteAnswersTest : public QObject
{
    Q_OBJECT

private slots:
    void channelOfABody_data();
    void channelOfABody();
    void answers_data();
    void answers();
    void passesFollowedAsOne();
};

void MemoryWriteAnswersTest::channelOfABody_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("channel"); // empty: none
    QTest::newRow("channel write") << kWrite3 << "1/3";
    QTest::newRow("blank write") << kBlank5 << "1/5";
    QTest::newRow("call channel") << kWriteC1 << "1/106";
    QTest::newRow("read request") << "1A 00 01 00 03"
                                  << "";
    QTest::newRow("band stacking register") << "1A 01 01 01 00 00"
                                            << "";
    QTest::newRow("bank not BCD") << "1A 00 0A 00 03 FF"
                                  << "";
    QTest::newRow("channel not BCD") << "1A 00 01 00 3F FF"
                                     << "";
    QTest::newRow("FA") << "FA"
                        << "";
}

void MemoryWriteAnswersTest::channelOfABody()
{
    QFETCH(QString, body);
    QFETCH(QString, channel);
    const auto found = memoryBodyWithData(bytesFromHex(body));
    QCOMPARE(found ? text(*found) : QString(), channel);
}

void MemoryWriteAnswersTest::answers_data()
{
    // Writes of channels 3, 5 and C1 are waiting; then the bodies arrive. Per body: the write it
    // refused ("-" for none), and after "|" the refusals the pass reports ("" until it ends).
    QTest::addColumn<QStringList>("bodies");
    QTest::addColumn<QStringList>("outcomes");
    QTest::newRow("all taken") << QStringList{kWrite3, "FB", kBlank5, "FB", kWriteC1, "FB"}
                               << QStringList{"-|", "-|", "-|", "-|", "-|", "-|"};
    QTest::newRow("two refused") << QStringList{kWrite3, "FA", kBlank5, "FB", kWriteC1, "FA"}
                                 << QStringList{"-|", "1/3|", "-|", "-|", "-|", "1/106|1/3 1/106"};
    QTest::newRow("FA without an echo before it")
        << QStringList{"FA", kWrite3, "FB", "FA", kBlank5, "FA"}
        << QStringList{"-|", "-|", "-|", "-|", "-|", "1/5|"};
    QTest::newRow("FA after a read request's echo or another channel's report")
        << QStringList{"1A 00 01 00 03", "FA", "1A 00 01 00 07 FF", "FA"}
        << QStringList{"-|", "-|", "-|", "-|"};
    QTest::newRow("FA after another bank's channel")
        << QStringList{"1A 00 02 00 03 FF", "FA"} << QStringList{"-|", "-|"};
    QTest::newRow("an answer lost: the write is given up, the pass still ends")
        << QStringList{kWrite3, kBlank5, "FA", kWriteC1, "00 00 00 45 01", "FA"}
        << QStringList{"-|", "-|", "1/5|", "-|", "-|1/5", "-|"};
}

void MemoryWriteAnswersTest::answers()
{
    QFETCH(QStringList, bodies);
    QFETCH(QStringList, outcomes);
    QCOMPARE(bodies.size(), outcomes.size());
    MemoryWriteAnswers answers;
    answers.addWrites({{1, 3}, {1, 5}, {1, 106}});
    QCOMPARE(answers.waiting(), 3);
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        const MemoryWriteAnswers::Outcome outcome = answers.follow(bytesFromHex(bodies[i]));
        const QString got = (outcome.refused ? text(*outcome.refused) : QString("-")) + "|" +
                            texts(outcome.passRefusals);
        QCOMPARE(got, outcomes[i]);
    }
}

void MemoryWriteAnswersTest::passesFollowedAsOne()
{
    MemoryWriteAnswers answers;
    // Nothing waiting: answers are nobody's.
    QVERIFY(!answers.follow(bytesFromHex(kWrite3)).refused);
    QVERIFY(!answers.follow(bytesFromHex("FA")).refused);

    answers.addWrites({{1, 3}});
    answers.follow(bytesFromHex(kWrite3));
    QCOMPARE(text(*answers.follow(bytesFromHex("FA")).refused), QString("1/3"));
    // A pass begun while another still waits is reported together with it, once.
    answers.addWrites({{1, 5}});
    answers.addWrites({{1, 106}});
    answers.follow(bytesFromHex(kBlank5));
    QVERIFY(answers.follow(bytesFromHex("FA")).passRefusals.isEmpty());
    answers.follow(bytesFromHex(kWriteC1));
    const auto outcome = answers.follow(bytesFromHex("FB"));
    QCOMPARE(texts(outcome.passRefusals), QString("1/5"));
    QCOMPARE(answers.waiting(), 0);
}

QB_TEST_GUILESS_MAIN(MemoryWriteAnswersTest)
#include "test_memory_write_answers.moc"
