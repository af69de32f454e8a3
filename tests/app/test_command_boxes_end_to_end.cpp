// What a command left undone, said through the real window against the simulated IC-7000, in
// serial and in router mode. Whatever batches a command runs (the step pages' batches that wait
// for the radio's mode among them) and whatever goes wrong, its outcome is one box, opened once
// the command is done, each page under its own heading and the line's loss said once at its head.
// And the words of that box say what happened: a value the item has no row for by its value, an
// answer without a value as such, a channel never sent as never sent, a channel by the label the
// memory table gives it, and channels in a row as a run.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/AnswerPacing.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

enum class Command {
    WriteAll,         // "Write all to TRX", Yes to the start values
    ReadAll,          // "Read all from TRX"
    WriteFilterWidth, // "Write to TRX" of "Filter Width", the radio's mode read before
    WriteAgcTime,     // "Write to TRX" of "AGC Time", the radio's mode never read
    ReadAgcTime,      // "Read from TRX" of "AGC Time"
    ReadFilterWidth,  // "Read from TRX" of "Filter Width"
};

enum class Fault {
    Silent,             // the radio answers nothing from the command on
    ModeReadSilent,     // the radio does not answer the read of its mode
    ModeReadEchoed,     // the radio answers the read of its mode with the read's own bytes
    LineLost,           // the line goes after a few frames of the command
    LineLostAtModeRead, // the line goes as the first frame, the read of the mode, arrives
};

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

void press(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(QString::fromLatin1(button))->click();
}

// What still waits of the command: frames queued or on the line, step batches waiting for the
// radio's mode.
qsizetype stillWaiting(WindowFixture &f)
{
    return f.window().ToSend().size() + f.window().link().pacing().awaiting() +
           f.window().state().heldStepBatches.size();
}

// The boxes said, each with what still waited when it opened. The boxes run the event loop as
// real ones do, so that what the command does meanwhile happens while they are open.
struct BoxLog
{
    QStringList texts;
    QList<qsizetype> waitingAtOpen;
};

std::shared_ptr<BoxLog> logBoxes(WindowFixture &f)
{
    auto log = std::make_shared<BoxLog>();
    f.notifier().clear();
    f.notifier().setModal(true, [log, &f] {
        const qsizetype at = f.notifier().messages().size() - 1;
        const QString details = f.notifier().details().value(at);
        log->texts.append(details.isEmpty() ? f.notifier().messages().value(at) : details);
        log->waitingAtOpen.append(stillWaiting(f));
    });
    return log;
}

// The lines of the box that stand under the page's heading: from the line "Page:" (or the line
// that begins "Page: ") to the next heading of a page. A box of one page alone needs no heading:
// without any, the whole box is that page's.
QStringList partOf(const QString &box, const QString &page, bool alone)
{
    static const QStringList pages{"Memories",     "Filter Width", "AGC Time", "CW/RTTY",
                                   "VFO Register", "Audio",        "Setup",    "Other requests"};
    const QStringList lines = box.split(u'\n');
    QStringList part;
    bool inPart = false;
    for (const QString &line : lines) {
        bool heading = false;
        for (const QString &other : pages) {
            if (line == other + u':' || line.startsWith(other + QStringLiteral(": ")))
                heading = true;
        }
        if (heading)
            inPart = line == page + u':' || line.startsWith(page + QStringLiteral(": "));
        if (inPart)
            part.append(line);
    }
    if (alone && part.isEmpty() && !box.contains(QRegularExpression("(^|\n)[A-Za-z/ ]+:(\n|$)")))
        return lines;
    return part;
}

// The line-gone head the box must begin with, by the link mode.
QString lineGone(LinkMode mode)
{
    return QStringLiteral("The line to the TRX went away (%1): nothing still waiting was sent.")
        .arg(mode == LinkMode::Router ? QStringLiteral("Bramblink disconnected")
                                      : QStringLiteral("COM Port closed"));
}

// Waits for the command to end: the queue empty, the line quiet, no step batch waiting, and
// past the longest a page waits on its own for an answer (the register write's three seconds).
bool commandEnded(WindowFixture &f)
{
    if (!f.drain(120000))
        return false;
    if (!QTest::qWaitFor([&f] { return stillWaiting(f) == 0; }, 30000))
        return false;
    QTest::qWait(4500);
    return f.drain(120000);
}

// The boxes said, each by its first lines and what waited as it opened, for a failure's message.
QString summary(const BoxLog &log)
{
    QStringList boxes;
    for (qsizetype i = 0; i < log.texts.size(); ++i)
        boxes.append(
            QStringLiteral("box %1 (%2 waiting): ").arg(i + 1).arg(log.waitingAtOpen.value(i)) +
            log.texts.at(i).split(u'\n').mid(0, 4).join(QStringLiteral(" | ")));
    return QStringLiteral("%1 boxes\n").arg(log.texts.size()) + boxes.join(u'\n');
}

// Answers the radio keeps back (taken on its thread) and gives late (from the test's): each once
// the link has given its read up and while the answer is owed, however long the wait the link
// learned on a busy machine. A fixed lateness would be in time where that wait is longer.
class LateAnswers
{
public:
    // read: the body of the read whose answers come late.
    LateAnswers(WindowFixture &f, const QByteArray &read)
        : read_(qb::makeTrxFrame(read))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, &f] {
            const qb::AnswerPacing &pacing = f.window().link().pacing();
            if (!pacing.awaitsLike(read_, 0) && pacing.owed() > 0) {
                if (const QByteArray answer = take(); !answer.isEmpty())
                    f.radio().sendNoise(answer);
            }
        });
        timer_.start(10);
    }
    // On the radio's thread, from Faults::answerFor: the answer is kept back.
    std::optional<QByteArray> keep(const QByteArray &answer)
    {
        const std::lock_guard lock(mutex_);
        answers_.append(answer);
        return QByteArray();
    }

private:
    QByteArray take()
    {
        const std::lock_guard lock(mutex_);
        return answers_.isEmpty() ? QByteArray() : answers_.takeFirst();
    }

    const QByteArray read_;
    QTimer timer_;
    std::mutex mutex_;
    QList<QByteArray> answers_;
};

bool lineDown(WindowFixture &f)
{
    return QTest::qWaitFor([&f] { return !f.window().linkCanCarryFrames(); }, 30000);
}

} // namespace

class CommandBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void oneBoxPerCommand_data();
    void oneBoxPerCommand();
    void wordsSayWhatHappened_data();
    void wordsSayWhatHappened();
    void aReadAnsweredLateIsReadAgain_data() { qb::test::addLinkModeRows(); }
    void aReadAnsweredLateIsReadAgain();
};

void CommandBoxesTest::oneBoxPerCommand_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Fault>("fault");
    // Each page's part and a line it must hold.
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("lines");
    // What the box begins with, when the command ended early; empty for nothing said first.
    QTest::addColumn<QString>("head");
    const QString fwNotWritten =
        "The radio did not report its mode, so the Filter Width page was not written.";
    const QString agcNotWritten =
        "The radio did not report its mode, so the AGC Time page was not written.";
    const QString agcNotRead =
        "The radio did not report its mode, so the AGC Time page was not read.";
    const QString fwNotRead =
        "The radio did not report its mode, so the Filter Width page was not read.";
    // A page whose read of the mode never went on the line (the command ended before it) does
    // not blame the radio.
    const QString agcNotAskedWritten =
        "The radio's mode was not asked, so the AGC Time page was not written.";
    const QString fwNotAskedRead =
        "The radio's mode was not asked, so the Filter Width page was not read.";
    const QString agcNotAskedRead =
        "The radio's mode was not asked, so the AGC Time page was not read.";
    for (const auto &[mode, m] : qb::test::linkModes()) {
        // A radio that answers nothing ends the command once it has said nothing for the
        // silence's time, with one request on the line: the rest is not sent. The router's line
        // has no rate.
        const QString silent =
            mode == LinkMode::Serial
                ? "The radio answers nothing: is it switched on and set to 19,200 baud? Nothing "
                  "more was sent."
                : "The radio answers nothing: is it switched on and connected to the Bramblink "
                  "router? Nothing more was sent.";
        QTest::addRow("%s: Write all, silent radio", m)
            << mode << Command::WriteAll << Fault::Silent
            << QStringList{"Filter Width", "AGC Time", "VFO Register"}
            << QStringList{fwNotWritten, agcNotAskedWritten,
                           "The frequency read was not sent, so the registers were not written."}
            << silent;
        QTest::addRow("%s: Write all, line lost at the mode read", m)
            << mode << Command::WriteAll << Fault::LineLostAtModeRead
            << QStringList{"Filter Width", "AGC Time"}
            << QStringList{fwNotWritten, agcNotAskedWritten} << lineGone(mode);
        QTest::addRow("%s: Filter Width write, line lost", m)
            << mode << Command::WriteFilterWidth << Fault::LineLost << QStringList{"Filter Width"}
            << QStringList{"Not sent, these values:"} << lineGone(mode);
        // Its read of the mode, not answered, ends it: nothing of the page is written.
        QTest::addRow("%s: AGC Time write, silent radio", m)
            << mode << Command::WriteAgcTime << Fault::Silent << QStringList{"AGC Time"}
            << QStringList{agcNotWritten} << silent;
        QTest::addRow("%s: AGC Time read, mode read not answered", m)
            << mode << Command::ReadAgcTime << Fault::ModeReadSilent << QStringList{"AGC Time"}
            << QStringList{agcNotRead} << QString();
        QTest::addRow("%s: AGC Time read, mode read only echoed", m)
            << mode << Command::ReadAgcTime << Fault::ModeReadEchoed << QStringList{"AGC Time"}
            << QStringList{agcNotRead} << QString();
        QTest::addRow("%s: Filter Width read, mode read not answered", m)
            << mode << Command::ReadFilterWidth << Fault::ModeReadSilent
            << QStringList{"Filter Width"} << QStringList{fwNotRead} << QString();
        QTest::addRow("%s: Read all, silent radio", m)
            << mode << Command::ReadAll << Fault::Silent
            << QStringList{"Memories", "Filter Width", "AGC Time"}
            << QStringList{"Bank A, channels 2-99, 1A-3B, C1, C2: not sent", fwNotAskedRead,
                           agcNotAskedRead}
            << silent;
    }
}

void CommandBoxesTest::oneBoxPerCommand()
{
    QFETCH(LinkMode, mode);
    QFETCH(Command, command);
    QFETCH(Fault, fault);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, lines);
    QFETCH(QString, head);
    WindowFixture f(mode);
    {
        auto radio = f.radio().state();
        radio->vfo[0].frequency = 7074000;
        radio->vfo[0].mode = sim::USB;
    }
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    if (command == Command::WriteFilterWidth) {
        // The page's values read from the radio, and with them its mode: the write goes at once.
        tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
        press(f, "PushRead2");
        QVERIFY(f.drain());
        QVERIFY(f.window().state().modex != 0);
    }
    f.radio().clearReceived();

    {
        auto faults = f.radio().faults();
        // Answers take a while, as a real radio's do: the poll ticks while one is due.
        faults->answerDelayMs = 40;
        switch (fault) {
        case Fault::Silent:
            faults->dropAnswers = true;
            break;
        case Fault::ModeReadSilent:
        case Fault::ModeReadEchoed: {
            const bool echoed = fault == Fault::ModeReadEchoed;
            faults->answerFor = [echoed](const QByteArray &request,
                                         const QByteArray &) -> std::optional<QByteArray> {
                if (request != bytes("04"))
                    return std::nullopt;
                return echoed ? bytes("FEFE007004FD") : QByteArray();
            };
            break;
        }
        case Fault::LineLost:
            faults->closeAfterFrames = 4;
            break;
        case Fault::LineLostAtModeRead:
            faults->closeAfterFrames = 1;
            break;
        }
    }
    const std::shared_ptr<BoxLog> log = logBoxes(f);
    switch (command) {
    case Command::WriteAll:
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes); // the start values
        QVERIFY(menu(f)->choose(QStringLiteral("TRCVRWritealltoTRX")));
        break;
    case Command::ReadAll:
        QVERIFY(menu(f)->choose(QStringLiteral("TRCVRReadallfromTRX")));
        break;
    case Command::WriteFilterWidth:
        press(f, "PushWrite2");
        break;
    case Command::WriteAgcTime:
        tabs->setValue(qb::tabOf(qb::Page::AgcTime));
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes); // the start values
        press(f, "PushWrite3");
        break;
    case Command::ReadAgcTime:
        tabs->setValue(qb::tabOf(qb::Page::AgcTime));
        press(f, "PushRead3");
        break;
    case Command::ReadFilterWidth:
        tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
        press(f, "PushRead2");
        break;
    }
    const bool lineLost = fault == Fault::LineLost || fault == Fault::LineLostAtModeRead;
    if (lineLost)
        QVERIFY(lineDown(f));
    QVERIFY2(commandEnded(f), "the command never ended");

    QVERIFY2(log->texts.size() == 1, qPrintable(summary(*log)));
    QCOMPARE(log->waitingAtOpen, QList<qsizetype>{0});
    const QString box = log->texts.first();
    // A page's batch given up is said once, by the page: its read of the mode is no other
    // request not answered besides.
    if (pages.size() == 1 && head.isEmpty())
        QCOMPARE(box, lines.first());
    if (!head.isEmpty()) {
        QVERIFY2(box.startsWith(head + "\n\n"), qPrintable(box));
        QCOMPARE(box.count(head), 1);
    }
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QStringList part = partOf(box, pages.at(i), pages.size() == 1 && head.isEmpty());
        QVERIFY2(!part.isEmpty(), qPrintable(pages.at(i) + " has no part in:\n" + box));
        QVERIFY2(part.contains(lines.at(i)) ||
                     part.first() == pages.at(i) + QStringLiteral(": ") + lines.at(i),
                 qPrintable(pages.at(i) + ": no line \"" + lines.at(i) + "\" in:\n" + box));
        // Each page under one heading of its own, if any.
        QVERIFY(box.count(QRegularExpression("(^|\n)" + QRegularExpression::escape(pages.at(i)) +
                                             ":")) <= 1);
    }
}

void CommandBoxesTest::wordsSayWhatHappened_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("words");
    // A line of the box, as a regular expression: where the line went away, which frame it took
    // last is the line's own.
    QTest::addColumn<QString>("line");
    for (const auto &[mode, m] : qb::test::linkModes()) {
        QTest::addRow("%s: a value of no row", m)
            << mode << "no row"
            << "Increment: answered 00, which is none of M1-M4";
        QTest::addRow("%s: an answer without its value", m)
            << mode << "no value"
            << "CW side tone level limit: answered without a value";
        QTest::addRow("%s: a scan edge answered for a call channel", m)
            << mode << "scan edge"
            << "Bank A, channel 1A: the radio answered for channel C1 instead";
        QTest::addRow("%s: a scan edge answered with a channel read before", m)
            << mode << "scan edge 5"
            << "Bank A, channel 1A: the radio answered for channel 5 instead";
        QTest::addRow("%s: a call channel answered for no channel", m)
            << mode << "call channel"
            << "Bank A, channel C2: the radio answered for channel 150 instead";
        // Its own answer came, after the wait for it had ended: not "no answer".
        QTest::addRow("%s: a width answered late", m)
            << mode << "late width"
            << "CW Filter 1: answered late, after its wait had ended";
        // One read refused, another silent when asked and asked again: one box for the pass,
        // said once the read asked again has ended, naming both.
        QTest::addRow("%s: a read refused, another silent twice", m) << mode << "refused and silent"
                                                                     << "[^:]+: no answer";
        // The line goes with the third frame the radio takes: channel 43's, or an earlier
        // channel's where a radio held up past a bound drew the link's ask, or a request asked
        // again, among them. What was never sent is said so all the same.
        QTest::addRow("%s: channels never sent", m)
            << mode << "never sent"
            << "Bank A, channels (4[2-9]|[5-9][0-9])-99: not sent";
    }
}

void CommandBoxesTest::wordsSayWhatHappened()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, words);
    QFETCH(QString, line);
    WindowFixture f(mode);
    {
        auto radio = f.radio().state();
        radio->vfo[0].frequency = 7074000;
        radio->vfo[0].mode = sim::USB;
        radio->setMode[98] = {0x02}; // Increment M2
        radio->setMode[16] = {0x01}; // Limiter on
        for (int channel = 1; channel <= 99; ++channel)
            radio->memory(1, channel) = sim::simplexChannel(145000000 + 12500 * channel, sim::FM);
    }
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    const std::shared_ptr<BoxLog> log = logBoxes(f);
    auto faults = [&f] { return f.radio().faults(); };
    std::shared_ptr<LateAnswers> late;
    if (words == "no row") {
        faults()->answerFor = [](const QByteArray &request,
                                 const QByteArray &) -> std::optional<QByteArray> {
            if (request != bytes("1A050098"))
                return std::nullopt;
            return bytes("FEFE00701A05009800FD");
        };
        tabs->setValue(qb::tabOf(qb::Page::CwRtty));
        press(f, "PushRead4");
    } else if (words == "no value") {
        faults()->answerFor = [](const QByteArray &request,
                                 const QByteArray &) -> std::optional<QByteArray> {
            if (request != bytes("1A050016"))
                return std::nullopt;
            return bytes("FEFE00701A050016FD");
        };
        tabs->setValue(qb::tabOf(qb::Page::Audio));
        press(f, "PushRead7");
    } else if (words == "scan edge" || words == "call channel" || words == "scan edge 5") {
        // The radio answers the read of one special channel with a record it addresses to
        // another: call channel C1 (106), channel 5, or 150, which no channel has.
        const bool edge = words != "call channel";
        const QByteArray asked = edge ? bytes("1A00010100") : bytes("1A00010107");
        const char high = words == "scan edge 5" ? '\x00' : '\x01';
        const char other = words == "scan edge 5" ? '\x05' : edge ? '\x06' : '\x50';
        faults()->answerFor = [asked, high,
                               other](const QByteArray &request,
                                      const QByteArray &answer) -> std::optional<QByteArray> {
            if (request != asked)
                return std::nullopt;
            // FE FE 00 70 1A 00, the bank, then the channel's two BCD bytes.
            QByteArray instead = answer;
            instead[7] = high;
            instead[8] = other;
            return instead;
        };
        press(f, "PushRead1");
    } else if (words == "refused and silent") {
        faults()->refuse = [](const QByteArray &body) { return body == bytes("1A050030"); };
        faults()->answerFor = [](const QByteArray &request,
                                 const QByteArray &) -> std::optional<QByteArray> {
            if (request != bytes("1A050033"))
                return std::nullopt;
            return QByteArray();
        };
        tabs->setValue(qb::tabOf(qb::Page::Setup));
        press(f, "PushRead6");
    } else if (words == "late width") {
        // Every read of CW filter 1's width answered late, once the link has given it up and
        // while its answer is owed (however long the wait the link learned on a busy machine):
        // asked again with its mode set, it is late again.
        qb::sim::SimulatedRadio *radio = &f.radio();
        late = std::make_shared<LateAnswers>(f, bytes("1A03"));
        faults()->answerFor =
            [radio, late = late.get()](const QByteArray &request,
                                       const QByteArray &answer) -> std::optional<QByteArray> {
            const qb::sim::ChannelData *now = radio->state()->operating();
            if (request != bytes("1A03") || !now ||
                qb::sim::modeGroup(now->mode) != qb::sim::ModeGroup::Cw || now->filter != 1)
                return std::nullopt;
            return late->keep(answer);
        };
        tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
        press(f, "PushRead2");
    } else if (words == "never sent") {
        // Channels 41 to 99 marked "Write"; the line goes after the third has come.
        auto *list = f.control<qb::ListBox>("ListMem");
        for (int row = 40; row < 99; ++row)
            list->setCellCheck(row, qb::ColWrite, true);
        faults()->closeAfterFrames = 3;
        press(f, "PushWrite1");
        QVERIFY(lineDown(f));
    }
    QVERIFY2(commandEnded(f), "the command never ended");
    QVERIFY2(log->texts.size() == 1, qPrintable(summary(*log)));
    const QString box = log->texts.first();
    const QRegularExpression whole(QRegularExpression::anchoredPattern(line));
    QVERIFY2(!box.split(u'\n').filter(whole).isEmpty(), qPrintable(box));
    if (words == "refused and silent") {
        QVERIFY2(box.contains(QStringLiteral(": refused")), qPrintable(box));
        // Asked again before it was named.
        QVERIFY(f.radio().receivedHex(QStringLiteral("1A 05 00 33")).size() >= 2);
    }
}

// A read of "Setup" whose answer comes late, after its wait: the radio is there, so the
// read is asked again, and the item shows the radio's value, read, with no box.
void CommandBoxesTest::aReadAnsweredLateIsReadAgain()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    // CI-V transceive off, unlike the page's start and the line's own switching on.
    f.radio().state()->setMode[92] = {0x00};
    f.radio().clearReceived();
    auto first = std::make_shared<std::atomic<bool>>(true);
    const auto late = std::make_shared<LateAnswers>(f, bytes("1A050092"));
    f.radio().faults()->answerFor =
        [first, late = late.get()](const QByteArray &request,
                                   const QByteArray &answer) -> std::optional<QByteArray> {
        if (request != bytes("1A050092") || !first->exchange(false))
            return std::nullopt;
        return late->keep(answer);
    };
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::Setup));
    const std::shared_ptr<BoxLog> log = logBoxes(f);
    press(f, "PushRead6");
    QVERIFY2(commandEnded(f), "the command never ended");
    QVERIFY2(log->texts.isEmpty(), qPrintable(summary(*log)));
    QVERIFY(!*first);
    auto *transceive = f.control<QComboBox>("PopSetup3", 6);
    QCOMPARE(transceive->currentIndex(), 0);
    QVERIFY2(!qb::isUnread(transceive), qPrintable(qb::unreadWhy(transceive)));
    QCOMPARE(f.radio().receivedHex(QStringLiteral("1A 05 00 92")).size(), 2);
}

QB_TEST_MAIN(CommandBoxesTest)
#include "test_command_boxes_end_to_end.moc"
