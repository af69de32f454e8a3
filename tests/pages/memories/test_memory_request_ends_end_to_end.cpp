// Every memory request ends once, and the channel it was for is named: the main window against
// the simulated IC-7000 made to misbehave, in serial and in router mode. A write the radio does
// not answer keeps its "Write" mark and is named (a read or write answered late, as such); a read
// answered with a record that holds no channel (cut short, run on, another channel's), refused or
// not answered leaves its row unread and is named in the one message after the read, while the rest
// of the read lands; a record lands only in the row it names and only when that row was asked.

#include "app/MainWindow.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/FrameText.h"
#include "support/MarkedRows.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::kMemoryUse;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// FE FE 00 70, then the body: where a memory record's channel (two BCD bytes) lies.
constexpr int kChannelLow = 8;

bool isMemoryWrite(const QByteArray &body)
{
    return body.startsWith(QByteArray::fromHex("1A00")) && body.size() > 5;
}

void fillBankA(sim::RadioState &radio, int channels)
{
    for (int channel = 1; channel <= channels; ++channel)
        radio.memory(1, channel) = sim::simplexChannel(
            145000000 + 12500 * channel, sim::FM, 1,
            QStringLiteral("RADIO%1").arg(channel, 2, 10, QChar(u'0')).toStdString());
}

QStringList memoryWrites(WindowFixture &f)
{
    QStringList writes;
    for (const QString &frame : f.radio().receivedHex("1A 00")) {
        if (frame.size() > QStringLiteral("FE FE 70 00 1A 00 01 00 01 FD").size())
            writes.append(frame);
    }
    return writes;
}

} // namespace

class MemoryRequestEndsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void writesNotAnsweredKeepTheirMarks_data() { qb::test::addLinkModeRows(); }
    void writesNotAnsweredKeepTheirMarks();
    void answersThatHoldNoChannelLeaveRowsUnread_data() { qb::test::addLinkModeRows(); }
    void answersThatHoldNoChannelLeaveRowsUnread();
    void aChannelAnsweredLateIsNamedSo_data();
    void aChannelAnsweredLateIsNamedSo();
};

// The radio is silent from the first write on: every channel keeps its mark and is named, and a
// second "Write to TRX" sends them again once the radio answers.
void MemoryRequestEndsEndToEndTest::writesNotAnsweredKeepTheirMarks()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    fillBankA(*f.radio().state(), 10);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(list->cell(4, qb::ColName), QString("RADIO05"));
    for (const int row : {4, 5, 6})
        useFrequency(f, kMemoryUse, row, QStringLiteral("14%1").arg(row + 100));

    f.radio().faults()->answerFor = [](const QByteArray &request,
                                       const QByteArray &) -> std::optional<QByteArray> {
        if (isMemoryWrite(request))
            return QByteArray();
        return std::nullopt;
    };
    f.notifier().clear();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain(60000));
    QTRY_COMPARE(f.notifier().messages(), QStringList{"Bank A, channels 5-7: no answer"});
    for (const int row : {4, 5, 6})
        QVERIFY2(list->cellCheck(row, qb::ColWrite), qPrintable(QString::number(row)));
    QCOMPARE(memoryWrites(f).size(), 3);

    // The radio answers again: the marked channels go out once more and their marks come off.
    // Written once the answers it left out can no longer come late: until then the program could
    // not tell them from the new ones, and would ask again.
    f.radio().faults()->answerFor = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(f.window().link().pacing().owed(), 0, 10000);
    f.radio().clearReceived();
    f.notifier().clear();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain(60000));
    QVERIFY2(memoryWrites(f).size() == 3, qPrintable(f.notifier().messages().join('|')));
    for (const int row : {4, 5, 6})
        QVERIFY2(!list->cellCheck(row, qb::ColWrite), qPrintable(QString::number(row)));
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(list->cell(5, qb::ColRxQrg), QString("14105.000"));
}

// Rows 21 to 28 hold what a loaded document gave (OLD21 ...); the radio holds RADIO21 ... and
// answers 21 with a record one byte short, 22 one byte too long, 23 with channel 24's record,
// 25 with FA, 26 not at all and 28 with a record cut mid-way.
void MemoryRequestEndsEndToEndTest::answersThatHoldNoChannelLeaveRowsUnread()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    fillBankA(*f.radio().state(), 40);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    for (int row = 20; row < 28; ++row) {
        list->setCell(row, qb::ColName, QStringLiteral("OLD%1").arg(row + 1));
        list->setCell(row, qb::ColRxQrg, QStringLiteral("7050.000"));
    }

    f.radio().faults()->answerFor = [](const QByteArray &request,
                                       const QByteArray &answer) -> std::optional<QByteArray> {
        QByteArray changed = answer;
        if (request == qb::test::channelBody(21)) {
            changed.remove(changed.size() - 2, 1);
        } else if (request == qb::test::channelBody(22)) {
            changed.insert(changed.size() - 1, '\x20');
        } else if (request == qb::test::channelBody(23)) {
            changed[kChannelLow] = qb::test::bcd(24).at(0);
        } else if (request == qb::test::channelBody(25)) {
            changed = QByteArray::fromHex("FEFE0070FAFD");
        } else if (request == qb::test::channelBody(26)) {
            changed.clear();
        } else if (request == qb::test::channelBody(28)) {
            changed = changed.first(changed.size() / 2);
        } else {
            return std::nullopt;
        }
        return changed;
    };
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain(60000));

    // The rest of the read landed, 24 and 27 among it, each in its own row.
    for (const int channel : {1, 20, 24, 27, 29, 40})
        QCOMPARE(list->cell(channel - 1, qb::ColName),
                 QStringLiteral("RADIO%1").arg(channel, 2, 10, QChar(u'0')));
    // The others are left unread: their label alone, nothing the radio did not say.
    for (const int channel : {21, 22, 23, 25, 26, 28}) {
        const int row = channel - 1;
        QCOMPARE(list->cell(row, qb::ColChannel), QString::number(channel));
        QCOMPARE(list->cell(row, qb::ColName), QString());
        QCOMPARE(list->cell(row, qb::ColRxQrg), QString());
        QVERIFY(!list->cellCheck(row, qb::ColWrite));
    }

    // One message names each, with what was wrong; no count of unanswered requests besides.
    QTRY_VERIFY(!f.notifier().messages().filter("Not read, these channels:").isEmpty());
    const QStringList notRead = f.notifier().messages().filter("Not read, these channels:");
    QCOMPARE(notRead.size(), 1);
    const QStringList lines = notRead.first().split(u'\n');
    for (const char *line :
         {"Bank A, channel 21: record of 46 bytes", "Bank A, channel 22: record of 48 bytes",
          "Bank A, channel 23: the radio answered for channel 24 instead",
          "Bank A, channel 25: refused"})
        QVERIFY2(lines.contains(QString::fromLatin1(line)), qPrintable(notRead.first()));
    // 26 with no answer, 28 cut off somewhere on the line: one line each, or one for both with
    // the same reason.
    const auto naming = [&lines](int channel) {
        return lines.filter(QRegularExpression(
            QStringLiteral("^Bank A, channels? (.*, )?%1(, .*)?: ").arg(channel)));
    };
    QVERIFY2(naming(26).size() == 1 && naming(26).first().endsWith(": no answer"),
             qPrintable(notRead.first()));
    QVERIFY2(naming(28).size() == 1, qPrintable(notRead.first()));
    QCOMPARE(f.notifier().messages().filter("not answered").size(), 0);

    // Read again with the radio answering: every row fills.
    f.radio().faults()->answerFor = nullptr;
    f.notifier().clear();
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain(60000));
    for (const int channel : {21, 22, 23, 25, 26, 28})
        QCOMPARE(list->cell(channel - 1, qb::ColName), QStringLiteral("RADIO%1").arg(channel));
    QCOMPARE(f.notifier().messages(), QStringList());
}

void MemoryRequestEndsEndToEndTest::aChannelAnsweredLateIsNamedSo_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("write");
    for (const auto &[mode, m] : qb::test::linkModes()) {
        QTest::addRow("%s, read", m) << mode << false;
        QTest::addRow("%s, write", m) << mode << true;
    }
}

// The radio answers channel 5 0.85 s late, after it answered what the program asked it while it
// waited: the channel (each read of it, or its first write) is named as answered late, never as
// not answered.
void MemoryRequestEndsEndToEndTest::aChannelAnsweredLateIsNamedSo()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, write);
    WindowFixture f(mode);
    fillBankA(*f.radio().state(), 10);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    if (write) {
        f.control<QPushButton>("PushRead1")->click();
        QVERIFY(f.drain());
        f.control<QCheckBox>("CheckWriteAll")->setChecked(true);
    }
    const QByteArray five = qb::test::channelBody(5);
    auto lateSent = std::make_shared<std::atomic<int>>(0);
    f.radio().faults()->lateBy = [five, write, lateSent](const QByteArray &body) {
        const bool ofFive = write ? isMemoryWrite(body) && body.startsWith(five) : body == five;
        if (!ofFive || (write && lateSent->load() > 0))
            return 0;
        ++*lateSent;
        return 850;
    };
    f.notifier().clear();
    f.control<QPushButton>(write ? "PushWrite1" : "PushRead1")->click();
    QVERIFY(f.drain(60000));
    QVERIFY(*lateSent > 0);
    const QString said = (f.notifier().messages() + f.notifier().details()).join(u'\n');
    QVERIFY2(said.contains(QStringLiteral("Bank A, channel 5: answered late")), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("no answer")), qPrintable(said));
}

QB_TEST_MAIN(MemoryRequestEndsEndToEndTest)
#include "test_memory_request_ends_end_to_end.moc"
