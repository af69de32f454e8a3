// A radio that falls silent part-way through a command, in serial and in router mode, and one
// that lets only one kind of request pass: whatever it answered before, the silent one is given
// up a few of its own waits after its last answer (counted as the frames it was sent since, not
// as time), in one box that says where it stopped answering, and every value the command did
// not read is marked unread. The one silent to the set-mode items is never called silent: the
// rest is read, and what it did not answer is named.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/AnswerPacing.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/StepPageControls.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

enum class Command { ReadAll, BankRead };

// The radio's silence: from its Nth frame of the command on, from the read of one channel of the
// bank on, or never (only the set-mode items go unanswered).
struct Silence
{
    int fromFrame = 0;
    int fromChannel = 0;
    QByteArray ignored;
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

} // namespace

class RadioFallsSilentTest : public QObject
{
    Q_OBJECT

private slots:
    void givenUpSoonAfterItsLastAnswer_data();
    void givenUpSoonAfterItsLastAnswer();
};

void RadioFallsSilentTest::givenUpSoonAfterItsLastAnswer_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Silence>("silence");
    for (const LinkMode mode : {LinkMode::Serial, LinkMode::Router}) {
        const char *m = mode == LinkMode::Serial ? "serial" : "router";
        QTest::addRow("%s: Read all, silent from frame 5", m)
            << mode << Command::ReadAll << Silence{5, 0, {}};
        QTest::addRow("%s: Read all, silent from frame 60", m)
            << mode << Command::ReadAll << Silence{60, 0, {}};
        QTest::addRow("%s: bank read, silent from channel 40", m)
            << mode << Command::BankRead << Silence{0, 40, {}};
        QTest::addRow("%s: Read all, silent to 1A 05 only", m)
            << mode << Command::ReadAll << Silence{0, 0, QByteArray::fromHex("1A05")};
    }
}

void RadioFallsSilentTest::givenUpSoonAfterItsLastAnswer()
{
    QFETCH(LinkMode, mode);
    QFETCH(Command, command);
    QFETCH(Silence, silence);
    WindowFixture f(mode);
    for (int channel = 1; channel <= 99; ++channel)
        f.radio().state()->memory(1, channel) =
            sim::simplexChannel(145000000 + 12500 * channel, sim::FM, 1,
                                QStringLiteral("CH%1").arg(channel).toStdString());
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    f.radio().clearReceived();
    f.notifier().clear();

    sim::Faults &faults = *f.radio().faults();
    faults.silentAfterFrames = silence.fromFrame - 1;
    faults.ignoredCommand = silence.ignored;
    // Where the silence began, among the frames the radio took.
    auto silentAt = std::make_shared<std::atomic<int>>(silence.fromFrame - 1);
    if (silence.fromChannel > 0) {
        const QByteArray from =
            QByteArray::fromHex("1A0001") +
            QByteArray::fromHex(QByteArray::number(silence.fromChannel, 10).rightJustified(4, '0'));
        faults.onFrame = [from, silentAt, taken = 0](const QByteArray &frame,
                                                     sim::Faults &now) mutable {
            if (frame.mid(4, frame.size() - 5) == from && !now.dropAnswers) {
                now.dropAnswers = true;
                *silentAt = taken;
            }
            ++taken;
        };
    }
    const QString name = command == Command::ReadAll ? QStringLiteral("Read all from TRX")
                                                     : QStringLiteral("Memories: Read from TRX");
    if (command == Command::ReadAll)
        QVERIFY(menu(f)->choose(QStringLiteral("TRCVRReadallfromTRX")));
    else
        f.control<QPushButton>("PushRead1")->click();
    QVERIFY2(f.drain(300000), "the queue never ran empty");
    QTRY_VERIFY(!f.notifier().messages().isEmpty());
    QVERIFY(f.drain());

    const QStringList boxes = f.notifier().messages();
    QVERIFY2(boxes.size() == 1, qPrintable(boxes.join("\n|\n")));
    const QString box = f.notifier().details().value(0).isEmpty()
                            ? boxes.first()
                            : boxes.first() + '\n' + f.notifier().details().first();
    auto *list = f.control<qb::ListBox>("ListMem");

    if (!silence.ignored.isEmpty()) {
        // Not silent: every channel read, the items it let pass named.
        QVERIFY2(!box.contains("answers nothing") && !box.contains("stopped answering"),
                 qPrintable(box));
        QVERIFY2(box.contains("Setup:") && box.contains("no answer"), qPrintable(box));
        for (int row = 0; row < 99; ++row)
            QCOMPARE(list->cell(row, qb::ColName), QStringLiteral("CH%1").arg(row + 1));
        QCOMPARE(stepControls(f, true), QStringList());
        return;
    }

    // The frames sent from the first one not answered on: the requests given up in a row, the
    // one ask of what it answered before, and nothing more.
    const int afterSilence = requestsFrom(f, *silentAt);
    QVERIFY2(afterSilence <= qb::TransceiverLink::kSilentRequests + 1,
             qPrintable(QString::number(afterSilence)));

    QVERIFY2(box.startsWith(QStringLiteral("The radio stopped answering at \"%1\"").arg(name)),
             qPrintable(box));
    QVERIFY2(!box.contains("baud"), qPrintable(box));

    // Every value not read is marked: the channels from the silence on, and both step pages.
    for (int row = command == Command::BankRead ? silence.fromChannel - 1 : 99; row < 107; ++row)
        QVERIFY2(qb::isRowUnread(*list, row), qPrintable(QString::number(row)));
    if (command == Command::ReadAll) {
        const QStringList shown = stepControls(f, false);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(' ')));
    }
}

QB_TEST_MAIN(RadioFallsSilentTest)
#include "test_radio_falls_silent_end_to_end.moc"
