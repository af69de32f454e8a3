// A radio that pauses and one that falls silent part-way through a command, in serial and in
// router mode. Silence is time, not a count: a radio, an adapter or a router that holds its
// answers a few seconds and then gives them all, or loses only its echoes a while, is read or
// written whole (what the link asks it meanwhile is a read it answered, never a write again);
// one that lets only one kind of request pass is never called silent (the rest is read, what it
// did not answer named); one switched off is named in one box soon after its last answer, saying
// where it stopped answering, with every value the command did not read marked unread. How long
// a pause is waited through and how soon silence is named are README's figures. Every wait is
// bounded by what the row may take, so a link that stalls fails saying where it stood.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/AnswerPacing.h"
#include "link/Request.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/FrameText.h"
#include "support/SlowRadioFigures.h"
#include "support/StepPageControls.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <utility>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// README's figures: a pause of up to this long is read through, every answer this late too;
// silence is named within this long of the radio's last answer.
using qb::test::kLongestLateAnswerMs;
using qb::test::kLongestPauseReadThroughMs;
using qb::test::kSilenceNamedWithinMs;
// How long a command may take the radio nothing while it runs: a request held while the radio
// says nothing is given up after the link's silence, and every pause and late answer here is
// shorter. Longer, the link has stalled.
constexpr qint64 kLongestStillMs = 3 * qb::TransceiverLink::kSilenceMs;
// The longest a command may run here: the slowest row (every answer of a page's read late) takes
// under a minute. Longer, the link goes round without an end.
constexpr qint64 kLongestCommandMs = 120000;
// How long the link may still be busy once the command's box has come or nothing is left to
// send: a bound for an answer one too many, no more.
constexpr int kSettleMs = 30000;

enum class Command { ReadAll, BankRead, BankWrite, CwRttyRead };

// What the radio does: falls silent from its Nth frame of the command on or from the read of
// one channel of the bank on, lets no request of one kind pass, or from its Nth frame holds what
// goes back, loses its echoes for a while, or answers every frame late; and it may pass over the
// read of one channel once before it falls silent.
struct Trouble
{
    int silentFromFrame = 0;
    int silentFromChannel = 0;
    QByteArray ignored;
    int pauseFromFrame = 0;
    int holdMs = 0;
    int echoLossMs = 0;
    int lateMs = 0;
    int passedOverChannel = 0;

    bool silent() const { return silentFromFrame > 0 || silentFromChannel > 0; }
};

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// The requests the radio took from the frame at `from` on that it would answer.
int requestsFrom(WindowFixture &f, qsizetype from)
{
    const QList<QByteArray> frames = f.radio().receivedFrames();
    int requests = 0;
    for (qsizetype i = from; i < frames.size(); ++i)
        requests += qb::AnswerPacing::expectsAnswer(frames.at(i)) ? 1 : 0;
    return requests;
}

// The controls of the Filter Width and AGC Time pages marked unread, or not.
QStringList stepControls(WindowFixture &f, bool unread)
{
    return qb::test::stepPageControls(
        f, [unread](const QWidget &control) { return qb::isUnread(&control) == unread; });
}

// The controls of a page marked unread.
QStringList unreadOnPage(WindowFixture &f, qb::Page page)
{
    QStringList unread;
    QWidget *tab = f.control<qb::TabPanel>("TabMain")->page(qb::tabOf(page));
    for (QWidget *control : tab->findChildren<QWidget *>()) {
        if (qb::isUnread(control))
            unread.append(control->objectName());
    }
    return unread;
}

QString channelName(int channel)
{
    return QStringLiteral("CH%1").arg(channel);
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Where the link stands, for a wait that ran out.
QString linkState(WindowFixture &f)
{
    return QStringLiteral("%1 frames waiting, %2 on the line, the link %3; the radio took %4 "
                          "frames; boxes: %5")
        .arg(f.window().ToSend().size())
        .arg(f.window().link().pacing().awaiting())
        .arg(f.window().link().idle() ? QStringLiteral("idle") : QStringLiteral("busy"))
        .arg(f.radio().receivedCount())
        .arg(f.notifier().messages().isEmpty() ? QStringLiteral("none")
                                               : f.notifier().messages().join(" | "));
}

// Waits for the command's end, its box or nothing left to send, and sets *boxMs to when the box
// came (0: none). Bounded by what the row may take: the line still for kLongestStillMs, no box
// kSilenceNamedWithinMs after a silent radio's last answer, or the command past
// kLongestCommandMs ends the wait; what went wrong is returned (empty: it ended).
QString waitForCommandEnd(WindowFixture &f, const Trouble &trouble,
                          const std::atomic<qint64> &lastAnswerMs, qint64 *boxMs)
{
    const qint64 started = steadyMs();
    qint64 stillSince = started;
    qsizetype taken = f.radio().receivedCount();
    while (!(f.window().ToSend().isEmpty() && f.window().link().idle())) {
        QTest::qWait(10);
        const qint64 now = steadyMs();
        if (!f.notifier().messages().isEmpty()) {
            *boxMs = now;
            return {};
        }
        if (const qsizetype count = f.radio().receivedCount(); count != taken) {
            taken = count;
            stillSince = now;
        }
        if (now - stillSince > kLongestStillMs)
            return QStringLiteral("nothing went to the radio for %1 ms and no box came: %2")
                .arg(now - stillSince)
                .arg(linkState(f));
        if (trouble.silent() && lastAnswerMs > 0 && now - lastAnswerMs > kSilenceNamedWithinMs)
            return QStringLiteral("no box %1 ms after the silent radio's last answer: %2")
                .arg(now - lastAnswerMs)
                .arg(linkState(f));
        if (now - started > kLongestCommandMs)
            return QStringLiteral("the command ran %1 ms without an end: %2")
                .arg(now - started)
                .arg(linkState(f));
    }
    return {};
}

// The writes the radio took more than once, as hexadecimal frames.
QStringList writesTakenTwice(WindowFixture &f)
{
    QHash<QByteArray, int> times;
    QStringList twice;
    for (const QByteArray &frame : f.radio().receivedFrames()) {
        if (!qb::isReadRequest(frame) && ++times[frame] == 2)
            twice.append(qb::test::hexOf(frame));
    }
    return twice;
}

// Bank A read from the radio, then the radio's channels emptied and every row marked "Write":
// what the write puts back is all the radio will hold. What went wrong, if anything.
QString readBankThenEmptyTheRadio(WindowFixture &f)
{
    f.control<QPushButton>("PushRead1")->click();
    if (!f.drain(60000))
        return QStringLiteral("the bank read never ended: ") + linkState(f);
    if (!f.notifier().messages().isEmpty())
        return QStringLiteral("the bank read said: ") + f.notifier().messages().join('|');
    auto *list = f.control<qb::ListBox>("ListMem");
    for (int channel = 1; channel <= 99; ++channel) {
        f.radio().state()->memory(1, channel).reset();
        list->setCellCheck(channel - 1, qb::ColWrite, true);
    }
    return {};
}

} // namespace

class RadioFallsSilentTest : public QObject
{
    Q_OBJECT

private slots:
    void pausedReadWholeSilentNamedSoon_data();
    void pausedReadWholeSilentNamedSoon();
};

void RadioFallsSilentTest::pausedReadWholeSilentNamedSoon_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Trouble>("trouble");
    for (const auto &[mode, m] : qb::test::linkModes()) {
        QTest::addRow("%s: Read all, held 1 s from frame 30", m)
            << mode << Command::ReadAll << Trouble{0, 0, {}, 30, 1000, 0};
        QTest::addRow("%s: Read all, held 3 s from frame 30", m)
            << mode << Command::ReadAll << Trouble{0, 0, {}, 30, kLongestPauseReadThroughMs, 0};
        QTest::addRow("%s: Read all, echoes lost 2 s from frame 30", m)
            << mode << Command::ReadAll << Trouble{0, 0, {}, 30, 0, 2000};
        QTest::addRow("%s: bank write, held 1 s from frame 30", m)
            << mode << Command::BankWrite << Trouble{0, 0, {}, 30, 1000, 0};
        QTest::addRow("%s: bank write, held 3 s from frame 30", m)
            << mode << Command::BankWrite << Trouble{0, 0, {}, 30, kLongestPauseReadThroughMs, 0};
        QTest::addRow("%s: bank write, echoes lost 2 s from frame 30", m)
            << mode << Command::BankWrite << Trouble{0, 0, {}, 30, 0, 2000};
        QTest::addRow("%s: Read all, silent from frame 5", m)
            << mode << Command::ReadAll << Trouble{5, 0, {}, 0, 0, 0};
        QTest::addRow("%s: Read all, silent from frame 60", m)
            << mode << Command::ReadAll << Trouble{60, 0, {}, 0, 0, 0};
        QTest::addRow("%s: bank read, silent from channel 40", m)
            << mode << Command::BankRead << Trouble{0, 40, {}, 0, 0, 0};
        // The read passed over is kept to be asked again, the radio there then; named silent
        // since, it is not asked again.
        QTest::addRow("%s: bank read, channel 20 passed over, silent from channel 40", m)
            << mode << Command::BankRead << Trouble{0, 40, {}, 0, 0, 0, 0, 20};
        QTest::addRow("%s: Read all, silent to 1A 05 only", m)
            << mode << Command::ReadAll << Trouble{0, 0, QByteArray::fromHex("1A05"), 0, 0, 0};
        // Prompt to the first request, then every answer as late as README says is waited for.
        QTest::addRow("%s: CW/RTTY read, every answer 2 s late from frame 2", m)
            << mode << Command::CwRttyRead << Trouble{0, 0, {}, 2, 0, 0, kLongestLateAnswerMs};
    }
}

void RadioFallsSilentTest::pausedReadWholeSilentNamedSoon()
{
    QFETCH(LinkMode, mode);
    QFETCH(Command, command);
    QFETCH(Trouble, trouble);
    WindowFixture f(mode);
    for (int channel = 1; channel <= 99; ++channel)
        f.radio().state()->memory(1, channel) = sim::simplexChannel(
            145000000 + 12500 * channel, sim::FM, 1, channelName(channel).toStdString());
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    if (command == Command::BankWrite) {
        const QString wrong = readBankThenEmptyTheRadio(f);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    f.radio().clearReceived();
    f.notifier().clear();

    sim::Faults &faults = *f.radio().faults();
    faults.silentAfterFrames = trouble.silentFromFrame - 1;
    faults.ignoredCommand = trouble.ignored;
    // Where the silence began, among the frames the radio took, and when its last answer went.
    auto silentAt = std::make_shared<std::atomic<int>>(trouble.silentFromFrame - 1);
    auto lastAnswerMs = std::make_shared<std::atomic<qint64>>(0);
    const auto channelRead = [](int channel) {
        return channel > 0
                   ? QByteArray::fromHex("1A0001") +
                         QByteArray::fromHex(QByteArray::number(channel).rightJustified(4, '0'))
                   : QByteArray();
    };
    const QByteArray silentChannel = channelRead(trouble.silentFromChannel);
    faults.onFrame = [trouble, silentChannel, passedOver = channelRead(trouble.passedOverChannel),
                      silentAt, lastAnswerMs, taken = 0,
                      passing = false](const QByteArray &frame, sim::Faults &now) mutable {
        ++taken;
        // The one frame passed over goes unanswered; the next is answered again.
        if (std::exchange(passing, false))
            now.dropAnswers = false;
        if (!passedOver.isEmpty() && frame.mid(4, frame.size() - 5) == passedOver &&
            !now.dropAnswers) {
            now.dropAnswers = true;
            passing = true;
            passedOver.clear();
        }
        if (!silentChannel.isEmpty() && frame.mid(4, frame.size() - 5) == silentChannel &&
            !now.dropAnswers) {
            now.dropAnswers = true;
            *silentAt = taken - 1;
        }
        if (taken == trouble.pauseFromFrame) {
            now.holdMs = trouble.holdMs;
            now.loseEchoesMs = trouble.echoLossMs;
            now.answerDelayMs = trouble.lateMs;
        }
        if (!now.dropAnswers && now.silentAfterFrames != 0)
            *lastAnswerMs = steadyMs();
    };

    QString name;
    switch (command) {
    case Command::ReadAll:
        name = QStringLiteral("Read all from TRX");
        QVERIFY(menu(f)->choose(QStringLiteral("TRCVRReadallfromTRX")));
        break;
    case Command::BankRead:
        name = QStringLiteral("Memories: Read from TRX");
        f.control<QPushButton>("PushRead1")->click();
        break;
    case Command::BankWrite:
        name = QStringLiteral("Memories: Write to TRX");
        f.control<QPushButton>("PushWrite1")->click();
        break;
    case Command::CwRttyRead:
        name = QStringLiteral("CW/RTTY: Read from TRX");
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::CwRtty));
        f.control<QPushButton>("PushRead4")->click();
        break;
    }
    // The box's time, as the user sees it come.
    qint64 boxMs = 0;
    const QString stalled = waitForCommandEnd(f, trouble, *lastAnswerMs, &boxMs);
    QVERIFY2(stalled.isEmpty(), qPrintable(stalled));
    QVERIFY2(f.drain(kSettleMs),
             qPrintable(QStringLiteral("the link was still busy %1 ms after the command's end: %2")
                            .arg(kSettleMs)
                            .arg(linkState(f))));
    QCoreApplication::processEvents();
    if (boxMs == 0 && !f.notifier().messages().isEmpty())
        boxMs = steadyMs();
    const QStringList boxes = f.notifier().messages();
    const QString box = boxes.isEmpty() || f.notifier().details().value(0).isEmpty()
                            ? boxes.join("\n|\n")
                            : boxes.first() + '\n' + f.notifier().details().first();
    auto *list = f.control<qb::ListBox>("ListMem");

    if (!trouble.silent()) {
        QVERIFY2(!box.contains("answers nothing") && !box.contains("stopped answering"),
                 qPrintable(box));
        if (command == Command::BankWrite) {
            // Written whole: every channel in the radio, every mark gone, nothing said.
            QVERIFY2(boxes.isEmpty(), qPrintable(box));
            // What the link asked the radio while it held its answers was a read it had
            // answered: no write went on the line twice.
            const QStringList twice = writesTakenTwice(f);
            QVERIFY2(twice.isEmpty(), qPrintable(twice.join('\n')));
            for (int channel = 1; channel <= 99; ++channel) {
                const auto &held = f.radio().state()->memory(1, channel);
                QVERIFY2(held && held->name == channelName(channel).toStdString(),
                         qPrintable(channelName(channel)));
                QVERIFY(!list->cellCheck(channel - 1, qb::ColWrite));
            }
            return;
        }
        if (command == Command::CwRttyRead) {
            // Read whole: nothing on the page left unread, nothing said.
            QVERIFY2(boxes.isEmpty(), qPrintable(box));
            const QStringList unread = unreadOnPage(f, qb::Page::CwRtty);
            QVERIFY2(unread.isEmpty(), qPrintable(unread.join(' ')));
            return;
        }
        // Read whole: every channel, both step pages; a radio silent to the set-mode items has
        // them named, a pause nothing.
        for (int row = 0; row < 99; ++row)
            QCOMPARE(list->cell(row, qb::ColName), channelName(row + 1));
        QCOMPARE(stepControls(f, true), QStringList());
        if (trouble.ignored.isEmpty())
            QVERIFY2(boxes.isEmpty(), qPrintable(box));
        else
            QVERIFY2(box.contains("Setup:") && box.contains("no answer"), qPrintable(box));
        return;
    }

    QVERIFY2(boxes.size() == 1, qPrintable(box));
    // Named soon after the radio's last answer.
    QVERIFY(*lastAnswerMs > 0 && boxMs > 0);
    QVERIFY2(
        boxMs - *lastAnswerMs <= kSilenceNamedWithinMs,
        qPrintable(QStringLiteral("named %1 ms after the last answer").arg(boxMs - *lastAnswerMs)));
    // The frames sent from the first one not answered on: that one, the asks of what it
    // answered before, and nothing more.
    const int afterSilence = requestsFrom(f, *silentAt);
    QVERIFY2(afterSilence <= 1 + qb::TransceiverLink::kMostSilenceAsks,
             qPrintable(QString::number(afterSilence)));

    QVERIFY2(box.startsWith(QStringLiteral("The radio stopped answering at \"%1\"").arg(name)),
             qPrintable(box));
    QVERIFY2(!box.contains("baud"), qPrintable(box));

    // Every value not read is marked: the channels from the silence on, and both step pages.
    for (int row = command == Command::BankRead ? trouble.silentFromChannel - 1 : 99; row < 107;
         ++row)
        QVERIFY2(qb::isRowUnread(*list, row), qPrintable(QString::number(row)));
    if (command == Command::ReadAll) {
        const QStringList shown = stepControls(f, false);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(' ')));
    }
}

QB_TEST_MAIN(RadioFallsSilentTest)
#include "test_radio_falls_silent_end_to_end.moc"
