// A radio busy past the silence bound, and the command given again before it is back: at the
// fifth write of a command the radio holds everything it says, the program names it silent, and
// the user gives the command again while the radio still holds its answers. Back, the radio
// answers all it was asked, in order, and refuses the first writes of the second command. CI-V
// carries no request numbers: an answer the radio owed from before is never taken for a write
// of the second command. Every "Write" mark left off is a channel the radio holds as written,
// and the box names each write the radio refused, and nothing it took. In serial and in router
// mode; the silence bound passes on the link's clock, which the test moves on.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/AnswerPacing.h"
#include "link/Request.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/FrameText.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

enum class Command { BankWrite, WriteAll, SetupWrite };

// Longer than the test: the radio is back when the test says so (SimulatedRadio::giveHeld).
constexpr int kHeldPastTheTestMs = 3600 * 1000;
// The write the radio falls busy at.
constexpr int kBusyAtWrite = 5;
// Bounds of the waits on the program's state; a link that stalls fails saying where it stood.
constexpr int kWaitMs = 60000;

QString channelName(const char *prefix, int channel)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(channel, 2, 10, QChar(u'0'));
}

// The radio's side, told apart by the test: which command's frames it takes, how many writes
// of it, and which it refused.
struct RadioSide
{
    std::atomic<int> command{1};
    std::atomic<int> writes{0};
    int refuseFirst = 0;
    QList<QByteArray> refused; // the radio's thread only, read once it is quiet
};

// The box's lines naming the writes the radio refused, over every box: those under each
// "Not written, the TRX refused these ..." heading, to the next empty line.
QStringList namedRefused(const QStringList &boxes)
{
    QStringList named;
    for (const QString &box : boxes) {
        bool under = false;
        for (const QString &line : box.split(u'\n')) {
            if (line.startsWith(QLatin1String("Not written, the TRX refused these"))) {
                under = true;
                continue;
            }
            if (line.trimmed().isEmpty())
                under = false;
            else if (under)
                named.append(line.trimmed());
        }
    }
    return named;
}

void give(WindowFixture &f, Command command)
{
    switch (command) {
    case Command::BankWrite:
        f.control<QPushButton>("PushWrite1")->click();
        break;
    case Command::WriteAll:
        QVERIFY(qobject_cast<qb::MenuBar1 *>(f.window().menuBar())
                    ->choose(QStringLiteral("TRCVRWritealltoTRX")));
        break;
    case Command::SetupWrite:
        f.control<QPushButton>("PushWrite6")->click();
        break;
    }
}

QString linkState(WindowFixture &f)
{
    return QStringLiteral("%1 frames waiting, %2 on the line, the link %3; boxes: %4")
        .arg(f.window().ToSend().size())
        .arg(f.window().link().pacing().awaiting())
        .arg(f.window().link().idle() ? QStringLiteral("idle") : QStringLiteral("busy"))
        .arg(f.notifier().messages().join(" | "));
}

} // namespace

class BacklogEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void givenAgainWhileTheRadioOwes_data();
    void givenAgainWhileTheRadioOwes();
};

void BacklogEndToEndTest::givenAgainWhileTheRadioOwes_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("refuseFirst");
    for (const auto &[mode, m] : qb::test::linkModes()) {
        QTest::addRow("%s: bank write", m) << mode << Command::BankWrite << 3;
        QTest::addRow("%s: Write all to TRX", m) << mode << Command::WriteAll << 2;
        QTest::addRow("%s: Setup write", m) << mode << Command::SetupWrite << 2;
    }
}

void BacklogEndToEndTest::givenAgainWhileTheRadioOwes()
{
    QFETCH(LinkMode, mode);
    QFETCH(Command, command);
    QFETCH(int, refuseFirst);
    WindowFixture f(mode);
    for (int channel = 1; channel <= 13; ++channel)
        f.radio().state()->memory(1, channel) = sim::simplexChannel(
            145000000 + 12500 * channel, sim::FM, 1, channelName("RADIO", channel).toStdString());
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    // Everything the command writes read first: it asks nothing before it writes.
    if (command == Command::WriteAll)
        QVERIFY(qobject_cast<qb::MenuBar1 *>(f.window().menuBar())
                    ->choose(QStringLiteral("TRCVRReadallfromTRX")));
    else
        f.control<QPushButton>(command == Command::SetupWrite ? "PushRead6" : "PushRead1")->click();
    QVERIFY2(f.drain(kWaitMs), qPrintable(linkState(f)));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(linkState(f)));
    // Channels 6 to 13 edited: the bank write's fifth is channel 10.
    auto *list = f.control<qb::ListBox>("ListMem");
    if (command != Command::SetupWrite) {
        for (int channel = 6; channel <= 13; ++channel) {
            list->setCell(channel - 1, qb::ColName, channelName("NEW", channel));
            list->setCellCheck(channel - 1, qb::ColWrite, true);
        }
    }

    // The link's clock, moved on past the silence bound by the test: never back.
    auto ahead = std::make_shared<std::atomic<qint64>>(1000000);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    f.window().link().setClock([ahead, clock] { return clock->elapsed() + *ahead; });

    auto side = std::make_shared<RadioSide>();
    side->refuseFirst = refuseFirst;
    {
        auto faults = f.radio().faults();
        faults->onFrame = [side](const QByteArray &frame, sim::Faults &now) {
            if (!qb::AnswerPacing::expectsAnswer(frame) || qb::isReadRequest(frame))
                return;
            if (side->command == 1 && ++side->writes == kBusyAtWrite)
                now.holdMs = kHeldPastTheTestMs;
        };
        faults->refuse = [side](const QByteArray &body) {
            if (side->command != 2 || qb::isReadRequest(qb::makeTrxFrame(body)) ||
                side->refused.size() >= side->refuseFirst)
                return false;
            side->refused.append(body);
            return true;
        };
    }

    give(f, command);
    QTRY_VERIFY2_WITH_TIMEOUT(side->writes >= kBusyAtWrite && f.window().link().pacing().holding(),
                              qPrintable(linkState(f)), kWaitMs);
    // Past the silence bound: the command is given up, and says so.
    *ahead += qb::AnswerPacing::kSilenceMs + 1000;
    QTRY_VERIFY2_WITH_TIMEOUT(!f.notifier().messages().isEmpty(), qPrintable(linkState(f)),
                              kWaitMs);
    const QString silence = f.notifier().messages().join(u'\n');
    QVERIFY2(silence.startsWith(QLatin1String("The radio stopped answering at")),
             qPrintable(silence));
    QTRY_VERIFY2_WITH_TIMEOUT(f.window().link().idle(), qPrintable(linkState(f)), kWaitMs);
    f.notifier().clear();

    // Given again while the radio still holds its answers; then the radio is back.
    side->command = 2;
    const qsizetype taken = f.radio().receivedCount();
    give(f, command);
    QTRY_VERIFY2_WITH_TIMEOUT(f.radio().receivedCount() > taken, qPrintable(linkState(f)), kWaitMs);
    f.radio().giveHeld();
    QVERIFY2(f.drain(kWaitMs), qPrintable(linkState(f)));
    QTRY_VERIFY2_WITH_TIMEOUT(f.window().link().idle(), qPrintable(linkState(f)), kWaitMs);
    QCoreApplication::processEvents();

    const QStringList boxes = f.notifier().messages();
    const QString said = boxes.join(QStringLiteral("\n|\n"));
    QVERIFY2(!said.contains(QLatin1String("answers nothing")) &&
                 !said.contains(QLatin1String("stopped answering")),
             qPrintable(said));
    QCOMPARE(side->refused.size(), refuseFirst);
    // Each write the radio refused is named, and nothing more: one it took is no refusal.
    const QStringList named = namedRefused(boxes);
    QVERIFY2(named.size() == refuseFirst, qPrintable(said));
    if (command == Command::SetupWrite)
        return;
    QStringList wrong;
    for (int channel = 6; channel <= 13; ++channel) {
        const auto held = f.radio().state()->memory(1, channel);
        const QString name = QString::fromStdString(held ? held->name : "");
        const bool marked = list->cellCheck(channel - 1, qb::ColWrite);
        const bool refused = std::any_of(side->refused.cbegin(), side->refused.cend(),
                                         [channel](const QByteArray &body) {
                                             return body.startsWith(qb::test::channelBody(channel));
                                         });
        if (!marked && name != channelName("NEW", channel))
            wrong.append(
                QStringLiteral("channel %1 unmarked, the radio holds %2").arg(channel).arg(name));
        if (refused && !marked)
            wrong.append(QStringLiteral("channel %1, refused, lost its mark").arg(channel));
        if (refused != named.contains(qb::memoryRowLabel(channel - 1)))
            wrong.append(QStringLiteral("channel %1 %2, named %3 in the box")
                             .arg(channel)
                             .arg(refused ? "refused" : "taken")
                             .arg(refused ? "not" : "refused"));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n') + QStringLiteral("\nboxes: ") + said));
}

QB_TEST_MAIN(BacklogEndToEndTest)
#include "test_backlog_end_to_end.moc"
