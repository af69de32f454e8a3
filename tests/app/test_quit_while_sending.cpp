// Quitting while frames still wait in the send queue, with the real window against the
// simulated IC-7000 in serial and router mode: the user is told how many frames wait (queued, or
// on the line awaiting the radio's answer), counted when asked, and may let them go out first
// (the window stays open, the counter counts down, then the program quits, the Real Time page's
// reads held back) or quit at once; every close while frames wait asks again, and a Yes drops
// only the frames it named; a lost link ends the wait; an empty queue quits as it always did,
// and a single frame waiting is asked about. Channels marked "Write" are asked about first,
// counted once each, whatever the link.

#include "app/MenuBar1.h"
#include "app/QuitWhileSending.h"
#include "link/TransceiverLink.h"
#include "link/TrxFrame.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

bool startAndLearn(WindowFixture &f)
{
    if (!f.startLinked())
        return false;
    // The Real Time page reads the radio's frequency, which "Write all to TRX" needs for the
    // live band register; its timers then run on.
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    return f.drain();
}

// "Write all to TRX" from the menu: many frames in the queue. The pages were never read, so it
// first asks whether to write their start values; the answer Yes is not what these tests count.
void writeAll(WindowFixture &f)
{
    auto *bar = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    QVERIFY(bar);
    f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    QVERIFY(bar->choose(QStringLiteral("TRCVRWritealltoTRX")));
    QCOMPARE(f.notifier().questions().size(), 1);
    QVERIFY2(f.notifier().questions().first().contains("values the program started with"),
             qPrintable(f.notifier().questions().first()));
    f.notifier().clear();
    QVERIFY2(f.window().ToSend().size() > 50,
             qPrintable(QString::number(f.window().ToSend().size())));
}

// The question about frames on their way, as the user reads it.
QString waitingQuestion(int frames)
{
    if (frames == 1)
        return "1 frame is still waiting to be sent to the radio or for its answer.\n\n"
               "Quit now without it? Choose No to wait: the program quits once it has gone out.";
    return QString::number(frames) +
           " frames are still waiting to be sent to the radio or for its answer.\n\n"
           "Quit now without them? Choose No to wait: the program quits once they have gone out.";
}

// Puts `frames` frames of one command into the send queue.
void queueFrames(WindowFixture &f, int frames, const char *command = "03")
{
    for (int frame = 0; frame < frames; ++frame)
        f.window().queue(qb::makeTrxFrame(QByteArray::fromHex(command)));
}

// The frames on their way as the user would count them: queued, or sent and not yet answered.
int onTheirWay(WindowFixture &f)
{
    return static_cast<int>(f.window().ToSend().size() + f.window().link().pacing().awaiting());
}

QString count(WindowFixture &f)
{
    return f.control<QLabel>("StaticCount")->text();
}

bool choose(WindowFixture &f, const char *item)
{
    auto *bar = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    return bar && bar->choose(QString::fromLatin1(item));
}

} // namespace

class QuitWhileSendingTest : public QObject
{
    Q_OBJECT

private slots:
    void waitsForTheQueueThenQuits_data() { qb::test::addLinkModeRows(); }
    void waitsForTheQueueThenQuits()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode, 20);
        QVERIFY2(startAndLearn(f), qPrintable(f.errorString()));
        int quits = 0;
        qsizetype waitingAtQuit = -1;
        f.window().setQuitAction([&] {
            ++quits;
            waitingAtQuit = f.window().ToSend().size();
        });
        writeAll(f);
        const qb::TrxFrame last = f.window().ToSend().frames().last();
        f.notifier().queueYesNo(qb::Notifier::Answer::No); // wait

        f.closeWindow();
        // The window stays open and nothing blocks: the close has returned with frames waiting.
        QCOMPARE(f.notifier().questions().size(), 1);
        const QString question = f.notifier().questions().first();
        QVERIFY2(question.contains(QRegularExpression("^\\d+ frames are still waiting to be sent "
                                                      "to the radio or for its answer\\.")),
                 qPrintable(question));
        QVERIFY2(question.contains("Quit now without them?"), qPrintable(question));
        QVERIFY(!f.window().isClosed());
        QCOMPARE(quits, 0);
        QVERIFY(!f.window().ToSend().isEmpty());

        // The counter counts down while the window waits.
        QList<int> counts;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            bool ok = false;
            const int shown = count(f).toInt(&ok);
            if (ok && (counts.isEmpty() || counts.last() != shown))
                counts.append(shown);
        });
        sampler.start(5);
        QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 30000);
        sampler.stop();
        QVERIFY(f.window().isClosed());
        QCOMPARE(waitingAtQuit, 0);
        QVERIFY2(counts.size() >= 5, qPrintable(QString::number(counts.size())));
        QVERIFY(counts.first() > counts.last());
        // Everything the batch queued reached the radio.
        QTRY_VERIFY(f.radio().receivedFrames().contains(last));
        QTest::qWait(100);
        QCOMPARE(quits, 1);
    }

    // "No", then the user goes to another tab and back to "Real Time", which reads the radio
    // again and starts the page's timers: they are stopped again at once, so that their reads
    // cannot keep the queue from running empty, and the program quits once what waited has
    // gone out.
    void theRealTimeTabChosenWhileWaitingStillQuits_data() { qb::test::addLinkModeRows(); }
    void theRealTimeTabChosenWhileWaitingStillQuits()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode, 20);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        auto *tabs = f.control<qb::TabPanel>("TabMain");
        tabs->setValue(qb::tabOf(qb::Page::RealTime)); // its reads go into the queue
        QVERIFY(!f.window().ToSend().isEmpty());
        f.notifier().queueYesNo(qb::Notifier::Answer::No); // wait
        f.closeWindow();
        QCOMPARE(f.notifier().questions().size(), 1);
        QCOMPARE(f.quits(), 0);

        tabs->setValue(qb::tabOf(qb::Page::Memories));
        tabs->setValue(qb::tabOf(qb::Page::RealTime));
        auto *refresh = f.control<qb::Timer>("TimerReal");
        auto *sMeter = f.control<qb::Timer>("TimerSMeter");
        QTRY_VERIFY(refresh->mode() == qb::Timer::Off && sMeter->mode() == qb::Timer::Off);
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 60000);
        QVERIFY(f.window().isClosed());
        QVERIFY(f.window().ToSend().isEmpty());
        QCOMPARE(f.notifier().questions().size(), 1);
        QCOMPARE(sMeter->mode(), int(qb::Timer::Off));
    }

    // However few frames wait, the user is asked; the count is said as it is.
    void aFewFramesWaitingAsk_data()
    {
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("question");
        QTest::newRow("one frame")
            << 1
            << "1 frame is still waiting to be sent to the radio or for its answer.\n\n"
               "Quit now without it? Choose No to wait: the program quits once it has gone out.";
        QTest::newRow("two frames")
            << 2
            << "2 frames are still waiting to be sent to the radio or for its answer.\n\n"
               "Quit now without them? Choose No to wait: the program quits once they have gone "
               "out.";
    }
    void aFewFramesWaitingAsk()
    {
        QFETCH(int, waiting);
        QFETCH(QString, question);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        f.radio().clearReceived();
        // The close comes before the next poll tick: all of them still wait.
        queueFrames(f, waiting);
        QCOMPARE(f.window().ToSend().size(), waiting);
        f.notifier().queueYesNo(qb::Notifier::Answer::No); // wait
        f.closeWindow();
        QCOMPARE(f.notifier().questions(), QStringList{question});
        QCOMPARE(f.quits(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
        QVERIFY(f.window().ToSend().isEmpty());
        // The last frame has left the program's port; the radio may not have read it yet.
        QVERIFY(f.radio().waitForReceived(QStringLiteral("03"), waiting));
        QCOMPARE(f.radio().receivedHex(QStringLiteral("03")).size(), waiting);
    }

    // A channel pasted over another is marked "Write" and held nowhere else: "Quit" asks, and
    // "No" keeps the window; "Yes" quits without it.
    void aPastedChannelIsAskedAbout_data()
    {
        QTest::addColumn<bool>("canCarryFrames");
        QTest::newRow("link up") << true;
        QTest::newRow("port never opened") << false;
    }
    void aPastedChannelIsAskedAbout()
    {
        QFETCH(bool, canCarryFrames);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        if (canCarryFrames) {
            QVERIFY(f.openLink());
            QVERIFY(f.drain());
        }
        auto *list = f.control<qb::ListBox>("ListMem");
        const QStringList channel{"1", "SOURCE", "7010.000", "CW", "1",   "-",
                                  "-", "-",      "-",        "",   "Off", "Off"};
        for (int column = 0; column < channel.size(); ++column)
            list->setCell(0, column, channel[column]);
        list->setListIndex(0);
        QVERIFY(choose(f, "MemoryCopy"));
        list->setListIndex(5);
        QVERIFY(choose(f, "MemoryPaste"));
        QCOMPARE(list->cell(5, qb::ColName), QString("SOURCE"));
        QVERIFY(list->cellCheck(5, qb::ColWrite));

        const QString question = "1 channel is marked \"Write\" and not yet written to the "
                                 "radio.\n\nQuit now without writing it? Choose No to keep the "
                                 "window open.";
        f.notifier().queueYesNo(qb::Notifier::Answer::No);
        QVERIFY(choose(f, "FileQuit"));
        QCOMPARE(f.notifier().questions(), QStringList{question});
        QCOMPARE(f.quits(), 0);
        QVERIFY(!f.window().isClosed());
        QVERIFY(list->cellCheck(5, qb::ColWrite));
        // Nothing waits for a close: the window is as it was.
        QTest::qWait(3 * qb::QuitWhileSending::kWatchMs);
        QCOMPARE(f.quits(), 0);

        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
        QVERIFY(choose(f, "FileQuit"));
        QCOMPARE(f.notifier().questions(), (QStringList{question, question}));
        QCOMPARE(f.quits(), 1);
        QVERIFY(f.window().isClosed());
    }

    // Every bank's channels count, each once: the scan edges and call channels, which every
    // bank's list holds a copy of, once for all banks.
    void markedChannelsAreCountedOnce()
    {
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        auto *list = f.control<qb::ListBox>("ListMem");
        auto *bank = f.control<QComboBox>("PopBank");
        QCOMPARE(bank->currentIndex(), 0);
        list->setCellCheck(3, qb::ColWrite, true);
        list->setCellCheck(qb::kFirstScanEdgeRow, qb::ColWrite, true);
        list->setCellCheck(qb::kMemoryRows - 1, qb::ColWrite, true);
        bank->setCurrentIndex(1); // bank A and the shared rows into the hidden lists
        list->setCellCheck(40, qb::ColWrite, true);
        bank->setCurrentIndex(4);
        bank->setCurrentIndex(2);
        f.notifier().queueYesNo(qb::Notifier::Answer::No);
        f.closeWindow();
        QCOMPARE(f.notifier().questions(),
                 QStringList{"4 channels are marked \"Write\" and not yet written to the "
                             "radio.\n\nQuit now without writing them? Choose No to keep the "
                             "window open."});
        QCOMPARE(f.quits(), 0);
    }

    // The bank on show is counted from the table, not again from its hidden list, which still
    // holds the mark it had when another bank was shown; once written, nothing is asked.
    void theBankOnShowIsCountedOnceAndWritten_data() { qb::test::addLinkModeRows(); }
    void theBankOnShowIsCountedOnceAndWritten()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        auto *list = f.control<qb::ListBox>("ListMem");
        auto *bank = f.control<QComboBox>("PopBank");
        const QStringList channel{"4", "MARKED", "7010.000", "CW", "1",   "-",
                                  "-", "-",      "-",        "",   "Off", "Off"};
        for (int column = 0; column < channel.size(); ++column)
            list->setCell(3, column, channel[column]);
        list->setCellCheck(3, qb::ColWrite, true);
        bank->setCurrentIndex(1); // A into its hidden list, mark and all
        bank->setCurrentIndex(0); // and back on show
        QVERIFY(list->cellCheck(3, qb::ColWrite));

        f.notifier().queueYesNo(qb::Notifier::Answer::No);
        f.closeWindow();
        QCOMPARE(f.notifier().questions(),
                 QStringList{"1 channel is marked \"Write\" and not yet written to the "
                             "radio.\n\nQuit now without writing it? Choose No to keep the "
                             "window open."});
        QCOMPARE(f.quits(), 0);

        f.notifier().clear();
        f.control<QPushButton>("PushWrite1")->click();
        QVERIFY(f.drain());
        QVERIFY(!list->cellCheck(3, qb::ColWrite));
        QVERIFY(f.radio().state()->memory(1, 4));
        f.closeWindow();
        QCOMPARE(f.notifier().questions(), QStringList());
        QCOMPARE(f.quits(), 1);
    }

    // Registers marked "X" on the "VFO Register" page count too: alone they are named as
    // registers, with channels both are named in one question; "No" keeps the window, "Yes"
    // quits.
    void markedRegistersAreAsked_data()
    {
        QTest::addColumn<bool>("channel");
        QTest::addColumn<int>("registers");
        QTest::addColumn<QString>("question");
        const QString quit = "\n\nQuit now without writing %1? Choose No to keep the window open.";
        QTest::newRow("one register")
            << false << 1
            << "1 register is marked \"X\" and not yet written to the radio." + quit.arg("it");
        QTest::newRow("two registers")
            << false << 2
            << "2 registers are marked \"X\" and not yet written to the radio." + quit.arg("them");
        QTest::newRow("a channel and two registers")
            << true << 2
            << "1 channel marked \"Write\" and 2 registers marked \"X\" are not yet written to "
               "the radio." +
                   quit.arg("them");
    }
    void markedRegistersAreAsked()
    {
        QFETCH(bool, channel);
        QFETCH(int, registers);
        QFETCH(QString, question);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        if (channel)
            f.control<qb::ListBox>("ListMem")->setCellCheck(0, qb::ColWrite, true);
        // Edited and stored with "Use": 20m/2, then 2m/2.
        auto *table = f.control<qb::ListBox>("ListVFO");
        const struct
        {
            int row;
            const char *kHz;
        } edits[] = {{13, "14100"}, {31, "145675"}};
        for (int i = 0; i < registers; ++i) {
            table->setListIndex(edits[i].row);
            f.control<QLineEdit>("EditQRG5")->setText(edits[i].kHz);
            f.control<QPushButton>("PushUse5")->click();
            QCOMPARE(table->cell(edits[i].row, 9), QString("X"));
        }

        f.notifier().queueYesNo(qb::Notifier::Answer::No);
        f.closeWindow();
        QCOMPARE(f.notifier().questions(), QStringList{question});
        QCOMPARE(f.quits(), 0);
        QCOMPARE(table->cell(13, 9), QString("X"));

        f.notifier().clear();
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
        f.closeWindow();
        QCOMPARE(f.notifier().questions(), QStringList{question});
        QCOMPARE(f.quits(), 1);
    }

    // Asked about the channels first, then about the frames: "Yes" to both quits at once.
    void markedChannelsThenWaitingFrames()
    {
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        f.control<qb::ListBox>("ListMem")->setCellCheck(0, qb::ColWrite, true);
        queueFrames(f, 1);
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
        f.closeWindow();
        QCOMPARE(f.notifier().questions().size(), 2);
        QVERIFY(f.notifier().questions()[0].startsWith("1 channel is marked"));
        QVERIFY(f.notifier().questions()[1].startsWith("1 frame is still waiting"));
        QCOMPARE(f.quits(), 1);
    }

    void quitNowLeavesTheQueue()
    {
        WindowFixture f(LinkMode::Serial, 20);
        QVERIFY2(startAndLearn(f), qPrintable(f.errorString()));
        writeAll(f);
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes); // quit now
        f.closeWindow();
        QCOMPARE(f.notifier().questions().size(), 1);
        QCOMPARE(f.quits(), 1);
        QVERIFY(f.window().isClosed());
        QVERIFY(!f.window().ToSend().isEmpty());
    }

    void anEmptyQueueQuitsAtOnce_data() { qb::test::addLinkModeRows(); }
    void anEmptyQueueQuitsAtOnce()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        f.closeWindow();
        QCOMPARE(f.quits(), 1);
        QVERIFY(f.window().isClosed());
        QVERIFY(f.notifier().log().isEmpty());
    }

    // The radio goes away while the window waits: the frames can no longer go out, so the
    // program quits.
    void aLostLinkEndsTheWait_data() { qb::test::addLinkModeRows(); }
    void aLostLinkEndsTheWait()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode, 20);
        QVERIFY2(startAndLearn(f), qPrintable(f.errorString()));
        writeAll(f);
        f.closeWindow();
        QCOMPARE(f.notifier().questions().size(), 1);
        QCOMPARE(f.quits(), 0);
        QTest::qWait(60);
        f.radio().closeLine();
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
    }

    // Closing again while the window waits asks again, counting what waits then: "Yes" quits
    // at once and drops what it named, "No" goes on waiting and quits once all has gone out.
    void closingAgainAsksAgain_data()
    {
        QTest::addColumn<bool>("quitNow");
        QTest::newRow("Yes: quit now") << true;
        QTest::newRow("No: go on waiting") << false;
    }
    void closingAgainAsksAgain()
    {
        QFETCH(bool, quitNow);
        WindowFixture f(LinkMode::Serial, 20);
        QVERIFY2(startAndLearn(f), qPrintable(f.errorString()));
        writeAll(f);
        QList<int> counted;
        f.notifier().setWhileAsking([&](const QString &) { counted.append(onTheirWay(f)); });
        f.notifier().queueYesNo(qb::Notifier::Answer::No); // wait
        f.closeWindow();
        QCOMPARE(f.quits(), 0);
        // Some have gone out, many still wait.
        QTRY_VERIFY(f.window().ToSend().size() < counted.first() - 5);
        QVERIFY(!f.window().ToSend().isEmpty());
        f.notifier().queueYesNo(quitNow ? qb::Notifier::Answer::Yes : qb::Notifier::Answer::No);
        f.closeWindow();
        QCOMPARE(counted.size(), 2);
        QVERIFY(counted[1] < counted[0]);
        QCOMPARE(f.notifier().questions(),
                 (QStringList{waitingQuestion(counted[0]), waitingQuestion(counted[1])}));
        if (quitNow) {
            QCOMPARE(f.quits(), 1);
            QVERIFY(f.window().isClosed());
            QVERIFY(!f.window().ToSend().isEmpty());
            return;
        }
        QCOMPARE(f.quits(), 0);
        QVERIFY(!f.window().isClosed());
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
        QVERIFY(f.window().ToSend().isEmpty());
        QCOMPARE(f.notifier().questions().size(), 2);
    }

    // A frame sent and still awaiting the radio's answer counts as waiting: alone it is asked
    // about too, and "No" waits for its answer.
    void framesOnTheLineAreCounted_data()
    {
        QTest::addColumn<int>("queued");
        QTest::addColumn<QString>("question");
        QTest::newRow("one on the line") << 0 << waitingQuestion(1);
        QTest::newRow("one on the line, one queued") << 1 << waitingQuestion(2);
        QTest::newRow("one on the line, three queued") << 3 << waitingQuestion(4);
    }
    void framesOnTheLineAreCounted()
    {
        QFETCH(int, queued);
        QFETCH(QString, question);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        f.radio().clearReceived();
        queueFrames(f, queued + 1);
        // One poll tick: the first frame goes on the line; with no event loop run since, its
        // answer has not been read.
        f.window().link().TimerPoll_Action();
        QCOMPARE(f.window().ToSend().size(), queued);
        QCOMPARE(f.window().link().pacing().awaiting(), 1);
        f.notifier().queueYesNo(qb::Notifier::Answer::No); // wait
        f.closeWindow();
        QCOMPARE(f.notifier().questions(), QStringList{question});
        QCOMPARE(f.quits(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
        QCOMPARE(f.window().link().pacing().awaiting(), 0);
        QVERIFY(f.radio().waitForReceived(QStringLiteral("03"), queued + 1));
    }

    // A frame queued while the question is open was not named by it: a "Yes" then asks again
    // with the count of that moment, and only a "Yes" that named every waiting frame quits.
    void aFrameQueuedWhileAskingIsAskedAbout_data()
    {
        QTest::addColumn<bool>("quitNow");
        QTest::newRow("Yes, then Yes") << true;
        QTest::newRow("Yes, then No") << false;
    }
    void aFrameQueuedWhileAskingIsAskedAbout()
    {
        QFETCH(bool, quitNow);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        f.radio().clearReceived();
        queueFrames(f, 2);
        bool queuedOne = false;
        f.notifier().setWhileAsking([&](const QString &) {
            if (!queuedOne)
                queueFrames(f, 1, "04");
            queuedOne = true;
        });
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
        f.notifier().queueYesNo(quitNow ? qb::Notifier::Answer::Yes : qb::Notifier::Answer::No);
        f.closeWindow();
        QCOMPARE(f.notifier().questions(), (QStringList{waitingQuestion(2), waitingQuestion(3)}));
        if (quitNow) {
            QCOMPARE(f.quits(), 1);
            QCOMPARE(f.window().ToSend().size(), 3);
            return;
        }
        QCOMPARE(f.quits(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
        QVERIFY(f.radio().waitForReceived(QStringLiteral("04"), 1));
        QCOMPARE(f.radio().receivedHex(QStringLiteral("03")).size(), 2);
    }

    // Marks the user agreed to lose are not asked about again when the wait ends or the window
    // is closed again; a channel marked while the window waits is, and "No" to it keeps the
    // window open.
    void marksAgreedAreAskedOnce_data()
    {
        QTest::addColumn<bool>("markWhileWaiting");
        QTest::newRow("nothing marked while waiting") << false;
        QTest::newRow("a channel marked while waiting") << true;
    }
    void marksAgreedAreAskedOnce()
    {
        QFETCH(bool, markWhileWaiting);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
        auto *list = f.control<qb::ListBox>("ListMem");
        list->setCellCheck(0, qb::ColWrite, true);
        queueFrames(f, 2);
        const QString oneMarked = "1 channel is marked \"Write\" and not yet written to the "
                                  "radio.\n\nQuit now without writing it? Choose No to keep the "
                                  "window open.";
        const QString twoMarked = "2 channels are marked \"Write\" and not yet written to the "
                                  "radio.\n\nQuit now without writing them? Choose No to keep "
                                  "the window open.";
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes); // the mark
        f.notifier().queueYesNo(qb::Notifier::Answer::No);  // wait
        f.closeWindow();
        QCOMPARE(f.notifier().questions(), (QStringList{oneMarked, waitingQuestion(2)}));
        QCOMPARE(f.quits(), 0);
        if (markWhileWaiting)
            list->setCellCheck(1, qb::ColWrite, true);
        f.notifier().queueYesNo(qb::Notifier::Answer::No); // keep the window
        QTRY_COMPARE(f.window().ToSend().size(), 0);
        if (!markWhileWaiting) {
            QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 30000);
            QCOMPARE(f.notifier().questions().size(), 2);
            return;
        }
        QTRY_COMPARE(f.notifier().questions().size(), 3);
        QCOMPARE(f.notifier().questions().last(), twoMarked);
        QTest::qWait(3 * qb::QuitWhileSending::kWatchMs);
        QCOMPARE(f.quits(), 0);
        QVERIFY(!f.window().isClosed());
        QVERIFY(list->cellCheck(1, qb::ColWrite));
    }

    // While the question is open frames go out and the batch may end: the question shows the
    // count as it is, closes by itself once nothing waits, and the batch's box waits until it
    // has closed rather than opening over it and taking its click.
    void theQuestionFollowsTheCount_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<bool>("untilEmpty");
        for (const auto &[mode, m] : qb::test::linkModes()) {
            QTest::addRow("%s, answered No part-way", m) << mode << false;
            QTest::addRow("%s, open until the queue ran empty", m) << mode << true;
        }
    }
    void theQuestionFollowsTheCount()
    {
        QFETCH(LinkMode, mode);
        QFETCH(bool, untilEmpty);
        WindowFixture f(mode, 20);
        QVERIFY2(startAndLearn(f), qPrintable(f.errorString()));
        // The radio refuses every set: the batch ends with a box that names them.
        f.radio().faults()->refuseSets = true;
        writeAll(f);
        f.notifier().setModal(true);
        int atAnswer = -1;
        bool waited = false;
        f.notifier().setWhileAsking([&](const QString &) {
            // The question stays open while the event loop runs, as a real box's does.
            const int asked = onTheirWay(f);
            if (untilEmpty) {
                waited = QTest::qWaitFor([&f] { return onTheirWay(f) == 0; }, 60000);
                // Long enough for the batch's end to be said, were it said over the question.
                QTest::qWait(500);
            } else {
                waited = QTest::qWaitFor([&f, asked] { return onTheirWay(f) < asked - 10; }, 60000);
            }
            atAnswer = onTheirWay(f);
        });
        f.notifier().queueYesNo(qb::Notifier::Answer::No); // wait
        f.closeWindow();
        QVERIFY2(waited, "the frames did not go out while the question was open");
        QCOMPARE(f.notifier().questions().size(), 1);
        QCOMPARE(f.notifier().overQuestions(), 0);
        QCOMPARE(f.notifier().questionsAnswered(),
                 QStringList{untilEmpty ? QString() : waitingQuestion(atAnswer)});
        if (!untilEmpty)
            QVERIFY(atAnswer > 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.quits(), 1, 60000);
        // The batch's box, once the question had closed.
        QTRY_VERIFY_WITH_TIMEOUT(!f.notifier().messages().filter("the TRX refused").isEmpty(),
                                 30000);
        QCOMPARE(f.notifier().overQuestions(), 0);
    }

    // With the link down nothing can be waited for: the close is as before.
    void aLinkThatIsDownIsNotWaitedFor()
    {
        WindowFixture f(LinkMode::Router);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.radio().closeLine();
        QTRY_VERIFY(!f.window().linkCanCarryFrames());
        queueFrames(f, 1);
        f.closeWindow();
        QCOMPARE(f.quits(), 1);
        QVERIFY(f.notifier().questions().isEmpty());
    }
};

QB_TEST_MAIN(QuitWhileSendingTest)
#include "test_quit_while_sending.moc"
