// "Read all from TRX" against a radio that stops answering part-way, in serial and in router
// mode: whatever the radio does, every request ends, the pages' batches go on or are given up,
// the queue runs empty, what was not read is named (the page, and for the memories bank and
// channel) in as few boxes as the command has faults, and the next command goes out and lands
// once the radio answers again. A radio silent for good is given up once it has said nothing
// for the silence's time, the rest of the command with it: the box says where it stopped. One
// silent for a shorter while (3 s) is waited through: the read goes on, and at most the channel
// it fell silent at is named.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

enum class Fault { SilentForGood, SilentForAWhile, Garbage };

// From the read of bank A's channel 60 on the radio's answers change as the fault says. (Not
// from the 60th memory read it takes: a radio held up past a read's bound on a busy machine is
// asked again, or asked about it, and takes a read twice.) The radio calls this on its own side
// of the line, so what it holds is atomic.
std::function<std::optional<QByteArray>(const QByteArray &, const QByteArray &)>
faultFromChannel60(Fault fault)
{
    auto since = std::make_shared<QElapsedTimer>();
    auto started = std::make_shared<std::atomic<bool>>(false);
    return [=](const QByteArray &request, const QByteArray &) -> std::optional<QByteArray> {
        if (!*started && request == QByteArray::fromHex("1A00010060")) {
            since->start();
            *started = true;
        }
        if (!*started)
            return std::nullopt;
        switch (fault) {
        case Fault::SilentForGood:
            return QByteArray();
        case Fault::SilentForAWhile:
            if (since->elapsed() < 3000)
                return QByteArray();
            return std::nullopt;
        case Fault::Garbage:
            return QByteArray::fromHex("FEFE0070123456");
        }
        return std::nullopt;
    };
}

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

} // namespace

class ReadAllSilentRadioTest : public QObject
{
    Q_OBJECT

private slots:
    void everyBatchEnds_data();
    void everyBatchEnds();
};

void ReadAllSilentRadioTest::everyBatchEnds_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Fault>("fault");
    for (const auto &[mode, name] : qb::test::linkModes()) {
        QTest::addRow("%s, silent for good", name) << mode << Fault::SilentForGood;
        QTest::addRow("%s, silent for a while", name) << mode << Fault::SilentForAWhile;
        QTest::addRow("%s, garbage", name) << mode << Fault::Garbage;
    }
}

void ReadAllSilentRadioTest::everyBatchEnds()
{
    QFETCH(LinkMode, mode);
    QFETCH(Fault, fault);
    WindowFixture f(mode);
    for (int channel = 1; channel <= 99; ++channel)
        f.radio().state()->memory(1, channel) =
            sim::simplexChannel(145000000 + 12500 * channel, sim::FM, 1,
                                QStringLiteral("CH%1").arg(channel).toStdString());
    // The radio's mode is not known yet: the Filter Width and AGC Time batches both wait on
    // their reads of it.
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());

    f.radio().faults()->answerFor = faultFromChannel60(fault);
    QVERIFY(menu(f)->choose(QStringLiteral("TRCVRReadallfromTRX")));
    QVERIFY2(f.drain(180000), "the queue never ran empty");
    QVERIFY(f.window().ToSend().isEmpty());
    QCOMPARE(f.window().link().pacing().awaiting(), 0);
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(list->cell(58, qb::ColName), QString("CH59"));

    // Faults are said, each kind once; the memories' by bank and channel.
    if (fault != Fault::SilentForAWhile)
        QTRY_VERIFY(!f.notifier().messages().isEmpty());
    const QStringList messages = f.notifier().messages();
    QVERIFY2(messages.size() <= 5, qPrintable(messages.join("\n|\n")));
    QVERIFY2(messages.filter("Communication Error !").size() <= 1, qPrintable(messages.join('|')));
    if (fault == Fault::SilentForAWhile) {
        // Waited through: no silence said, the channels after it read.
        const QString said = messages.join("\n|\n");
        QVERIFY2(!said.contains("stopped answering") && !said.contains("answers nothing"),
                 qPrintable(said));
        for (int row = 60; row < 99; ++row)
            QCOMPARE(list->cell(row, qb::ColName), QStringLiteral("CH%1").arg(row + 1));
    } else if (fault == Fault::SilentForGood) {
        // Silent for good: one box, from where it stopped.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith("The radio stopped answering at \"Read all from "
                                             "TRX\" (Memories: Bank A, channel 60)"),
                 qPrintable(messages.first()));
        for (int row = 59; row < 99; ++row)
            QCOMPARE(list->cell(row, qb::ColName), QString());
    } else {
        const QStringList memories = messages.filter("Not read, these channels:");
        QCOMPARE(memories.size(), 1);
        // From the 60th on, in one run.
        QVERIFY2(memories.first().contains("Bank A, channels 60-99, 1A-3B, C1, C2: no answer"),
                 qPrintable(memories.first()));
        for (int row = 59; row < 99; ++row)
            QCOMPARE(list->cell(row, qb::ColName), QString());
    }

    // The radio answers again: the next read goes out whole and lands.
    f.radio().faults()->answerFor = nullptr;
    f.radio().clearReceived();
    f.notifier().clear();
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain(60000));
    // Every channel asked; on a busy machine an answer may still come past the wait the link
    // learned while the radio was at fault, and that read is asked once more.
    const QStringList reads = f.radio().receivedHex("1A 00");
    QCOMPARE(QSet<QString>(reads.cbegin(), reads.cend()).size(), 107);
    QVERIFY2(reads.size() <= 2 * 107, qPrintable(QString::number(reads.size())));
    for (int row = 0; row < 99; ++row)
        QCOMPARE(list->cell(row, qb::ColName), QStringLiteral("CH%1").arg(row + 1));
    QCOMPARE(f.notifier().messages(), QStringList());
}

QB_TEST_MAIN(ReadAllSilentRadioTest)
#include "test_read_all_silent_radio_end_to_end.moc"
