// A radio that answers every request late (a remote station, a router or an adapter that holds
// bytes) is read whole, in both link modes: the link waits for the answers as long as the radio
// has been seen to need, so a page's read, a memory bank and "Read all from TRX" show the
// radio's every value, and nothing is left unread or named not answered. A radio whose pace
// changes in the middle of a read is read whole too: the requests around the change are asked
// again once, no other; a radio that goes silent is not asked again.
// These runs take the radio's time by nature (the frame count times its pace): one row each.

#include "app/MenuBar1.h"
#include "link/ReplyDispatch.h"
#include "link/Request.h"
#include "link/TransceiverLink.h"
#include "support/RadioUnlikeFactory.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

enum class Read {
    CwPage,     // "Read from TRX" on the CW/RTTY page
    MemoryBank, // "Read from TRX" on the memory page: bank A's 107 channels
    ReadAll,    // "Read all from TRX"
    SetupPage,  // "Read from TRX" on the Setup page
};

// The requests the link ended not answered, as the pages are told.
class NotAnswered
{
public:
    explicit NotAnswered(WindowFixture &f)
        : f_(f)
    {
        f.window().link().replyDispatch().setEndFollower(kName, [this](const qb::RequestEnd &end) {
            if (end.outcome == qb::RequestOutcome::NotAnswered)
                frames_ << sim::hexText(end.frame);
            return false;
        });
    }
    ~NotAnswered()
    {
        f_.window().link().replyDispatch().setEndFollower(
            kName, [](const qb::RequestEnd &) { return false; });
    }
    NotAnswered(const NotAnswered &) = delete;
    NotAnswered &operator=(const NotAnswered &) = delete;
    const QStringList &frames() const { return frames_; }

private:
    static inline const QString kName = QStringLiteral("slow radio test ends");
    WindowFixture &f_;
    QStringList frames_;
};

QStringList cells(const qb::ListBox &list, int row, int first, int count)
{
    QStringList result;
    for (int column = first; column < first + count; ++column)
        result.append(list.cell(row, column));
    return result;
}

void showPage(WindowFixture &f, qb::Page page)
{
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(page));
}

void press(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(QString::fromLatin1(button))->click();
}

// Bank A's channels as setRadioUnlikeFactory leaves them: channel 6 a CW channel named for the
// bank, 40 a DTCS channel, 1 blank.
void verifyBankA(WindowFixture &f)
{
    auto *memories = f.control<qb::ListBox>("ListMem");
    QCOMPARE(cells(*memories, 5, 0, 5), (QStringList{"6", "SLOW1", "7012.341", "CW", "2"}));
    QCOMPARE(cells(*memories, 39, 0, 10),
             (QStringList{"40", "DTCS", "433500.000", "FM", "1", "Off", "Off", "RN", "754", ""}));
    QCOMPARE(cells(*memories, 0, 0, 2), (QStringList{"1", "Blank"}));
}

// Every row of the bank's table holds what the radio reported: a blank channel or a frequency.
// A channel not read keeps its label alone.
void verifyBankRead(WindowFixture &f)
{
    auto *memories = f.control<qb::ListBox>("ListMem");
    for (int row = 0; row < memories->listCount(); ++row) {
        const QStringList read = cells(*memories, row, 0, 3);
        QVERIFY2(read[1] == "Blank" || !read[2].isEmpty(), qPrintable(read.join(' ')));
    }
}

void verifyCwPage(WindowFixture &f)
{
    const QStringList keyer{"CQ CONTEST DE DL1ABC", "5NN", "TU", "QRZ?"};
    for (int m = 1; m <= 4; ++m)
        QCOMPARE(f.control<QLineEdit>("EditCW", m)->text(), keyer[m - 1]);
    QCOMPARE(f.control<QComboBox>("PopPitch")->currentText(), QString("800Hz"));
    QCOMPARE(f.control<QComboBox>("PopInc")->currentText(), QString("M3"));
}

void verifySetupPage(WindowFixture &f)
{
    QCOMPARE(f.control<QComboBox>("PopSetup2", 9)->currentText(), QString("TBW"));
    QCOMPARE(f.control<QLineEdit>("EditMyCall")->text(), QString("DL1ABC/P"));
}

void verifyReadAll(WindowFixture &f)
{
    verifyBankA(f);
    verifyCwPage(f);
    auto *registers = f.control<qb::ListBox>("ListVFO");
    QCOMPARE(cells(*registers, 30, 1, 8),
             (QStringList{"145500.000", "FM", "1", "Off", "Off", "RN", "754", "DUP+"}));
    QCOMPARE(f.control<QComboBox>("PopCompressor")->currentText(), QString("On"));
    QCOMPARE(f.control<QComboBox>("PopupTBW", 6)->currentText(), QString("Narrow"));
    QCOMPARE(f.control<QComboBox>("PopSetup2", 9)->currentText(), QString("TBW"));
    QCOMPARE(f.control<QLineEdit>("EditMyCall")->text(), QString("DL1ABC/P"));
}

bool startSlow(WindowFixture &f, int slowMs)
{
    qb::test::setRadioUnlikeFactory(*f.radio().state(), "SLOW");
    // Slow from the start: the program learns the radio's pace from its first answers.
    f.radio().faults()->answerDelayMs = slowMs;
    return f.start() && f.openLink() && f.drain(60000);
}

// The longest a read of so many frames may take at the radio's pace, with room for a busy
// machine: drain's time-out, not a measure.
int patience(int frames, int slowMs)
{
    return 60000 + frames * (3 * slowMs + 200);
}

} // namespace

class SlowRadioEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void aSlowRadioIsReadWhole_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("slowMs");
        QTest::addColumn<Read>("read");
        for (const auto &[mode, name] :
             {std::pair{LinkMode::Serial, "serial"}, std::pair{LinkMode::Router, "router"}}) {
            QTest::addRow("%s, 1 s, a page", name) << mode << 1000 << Read::CwPage;
            QTest::addRow("%s, 0.2 s, a memory bank", name) << mode << 200 << Read::MemoryBank;
            QTest::addRow("%s, 0.05 s, read all", name) << mode << 50 << Read::ReadAll;
        }
    }
    void aSlowRadioIsReadWhole()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, slowMs);
        QFETCH(Read, read);
        WindowFixture f(mode);
        QVERIFY2(startSlow(f, slowMs), qPrintable(f.errorString()));
        f.notifier().clear();
        const NotAnswered notAnswered(f);
        f.radio().clearReceived();
        int frames = 0;
        switch (read) {
        case Read::CwPage:
            showPage(f, qb::Page::CwRtty);
            press(f, "PushRead4");
            frames = 20;
            break;
        case Read::MemoryBank:
            showPage(f, qb::Page::Memories);
            press(f, "PushRead1");
            frames = 110;
            break;
        case Read::SetupPage:
            showPage(f, qb::Page::Setup);
            press(f, "PushRead6");
            frames = 80;
            break;
        case Read::ReadAll: {
            auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
            QVERIFY(menu->choose(QStringLiteral("TRCVRReadallfromTRX")));
            frames = 400;
            break;
        }
        }
        QVERIFY(f.drain(patience(frames, slowMs)));
        QVERIFY2(notAnswered.frames().isEmpty(), qPrintable(notAnswered.frames().join('\n')));
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
        switch (read) {
        case Read::CwPage:
            verifyCwPage(f);
            break;
        case Read::MemoryBank:
            // Each channel once at least: a radio held up past a read's bound on a busy machine
            // is asked about it.
            qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
            verifyBankA(f);
            break;
        case Read::SetupPage:
            verifySetupPage(f);
            break;
        case Read::ReadAll:
            verifyReadAll(f);
            break;
        }
    }

    // Prompt, then every answer 0.5 s late from a read in the middle of the page's on.
    void aPaceChangingMidReadAsksAgainOnlyTheRequestsAroundIt_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<Read>("read");
        QTest::addColumn<int>("slowFrom");
        for (const auto &[mode, name] :
             {std::pair{LinkMode::Serial, "serial"}, std::pair{LinkMode::Router, "router"}}) {
            QTest::addRow("%s, a memory bank", name) << mode << Read::MemoryBank << 95;
            QTest::addRow("%s, Setup", name) << mode << Read::SetupPage << 60;
        }
    }
    void aPaceChangingMidReadAsksAgainOnlyTheRequestsAroundIt()
    {
        QFETCH(LinkMode, mode);
        QFETCH(Read, read);
        QFETCH(int, slowFrom);
        constexpr int kSlowMs = 500;
        const bool bank = read == Read::MemoryBank;
        const QString command = bank ? QStringLiteral("1A 00") : QStringLiteral("1A 05");
        WindowFixture f(mode);
        QVERIFY2(startSlow(f, 0), qPrintable(f.errorString()));
        f.notifier().clear();
        f.radio().clearReceived();
        // Slow from the slowFrom-th different read on: one a busy machine had asked again
        // before is not counted twice.
        f.radio().faults()->onFrame = [seen = QSet<QByteArray>(), slowFrom,
                                       prefix = QByteArray::fromHex(command.toLatin1())](
                                          const QByteArray &frame, sim::Faults &faults) mutable {
            if (frame.mid(4, 2) != prefix || seen.contains(frame))
                return;
            seen.insert(frame);
            if (seen.size() == slowFrom)
                faults.answerDelayMs = kSlowMs;
        };
        showPage(f, bank ? qb::Page::Memories : qb::Page::Setup);
        press(f, bank ? "PushRead1" : "PushRead6");
        QVERIFY(f.drain(patience(107, kSlowMs)));

        // The read slowFrom is the first the radio answers late: it is held while the radio says
        // nothing, and the radio is asked for the read it answered last (slowFrom - 1); it and
        // the one after may be given up while the link learns the new pace, and are asked
        // again once; no other after the change is. (Before it the radio is prompt: a read it
        // took twice there was asked again as a busy machine held the radio's thread up past
        // the read's bound, which the change has no part in.)
        const QStringList reads = f.radio().receivedHex(command);
        QStringList distinct = reads;
        distinct.removeDuplicates();
        QVERIFY(distinct.size() >= slowFrom + 2);
        qsizetype before = 0;
        for (const QString &frame : distinct.first(slowFrom - 2))
            before += reads.count(frame) - 1;
        QVERIFY(reads.size() - before <=
                distinct.size() + 2 + qb::TransceiverLink::kMostSilenceAsks);
        for (const QString &frame : distinct) {
            const int place = int(distinct.indexOf(frame)) + 1;
            if (place < slowFrom)
                continue;
            QVERIFY2(reads.count(frame) <= 2, qPrintable(frame));
            if (reads.count(frame) == 2)
                QVERIFY2(place >= slowFrom && place <= slowFrom + 1, qPrintable(frame));
        }
        // Every value read, and nothing to say.
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
        if (bank) {
            verifyBankRead(f);
            verifyBankA(f);
        } else {
            verifySetupPage(f);
        }
    }

    // Prompt, then silent from a channel near the end of the bank on: the channel it did not
    // answer is held while it says nothing and not asked again (a radio that is gone is not
    // waited for twice); meanwhile it is asked now and then for the last channel it answered, and
    // once it has said nothing for the silence's time the rest is not sent. One box names them.
    void aRadioGoingSilentMidReadIsNotAskedAgain_data() { qb::test::addLinkModeRows(); }
    void aRadioGoingSilentMidReadIsNotAskedAgain()
    {
        QFETCH(LinkMode, mode);
        constexpr int kSilentFrom = 103;
        WindowFixture f(mode);
        QVERIFY2(startSlow(f, 0), qPrintable(f.errorString()));
        f.notifier().clear();
        f.radio().clearReceived();
        // Silent from the kSilentFrom-th different channel read on: one a busy machine had
        // asked again before is not counted twice.
        f.radio().faults()->onFrame = [seen = QSet<QByteArray>()](const QByteArray &frame,
                                                                  sim::Faults &faults) mutable {
            if (frame.mid(4, 2) != QByteArray("\x1A\x00", 2) || seen.contains(frame))
                return;
            seen.insert(frame);
            if (seen.size() == kSilentFrom)
                faults.dropAnswers = true;
        };
        showPage(f, qb::Page::Memories);
        press(f, "PushRead1");
        QVERIFY(f.drain(patience(107, 1000)));

        // The channels answered (one a busy machine held the radio up on may have gone twice),
        // the one it fell silent at, not asked again, and after it the asks alone: each the
        // last channel it answered. No channel after it was sent.
        const QStringList reads = f.radio().receivedHex("1A 00");
        QStringList channels = reads;
        channels.removeDuplicates();
        QCOMPARE(channels.size(), kSilentFrom);
        const QString silent = channels.last();
        QCOMPARE(reads.count(silent), 1);
        const QStringList asks = reads.mid(reads.indexOf(silent) + 1);
        QVERIFY2(!asks.isEmpty() && asks.size() <= qb::TransceiverLink::kMostSilenceAsks,
                 qPrintable(QString::number(asks.size())));
        for (const QString &ask : asks)
            QCOMPARE(ask, channels.at(kSilentFrom - 2));
        const QStringList messages = f.notifier().messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("no answer"), qPrintable(messages.first()));
        auto *memories = f.control<qb::ListBox>("ListMem");
        for (int row = kSilentFrom - 1; row < 107; ++row)
            QCOMPARE(cells(*memories, row, 1, 2), (QStringList{QString(), QString()}));
        verifyBankA(f);
    }
};

QB_TEST_MAIN(SlowRadioEndToEndTest)
#include "test_slow_radio_end_to_end.moc"
