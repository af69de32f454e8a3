// "Stop" (the button, or Escape) early and late in "Read all from TRX" and "Write all to TRX",
// against a slow simulated radio in serial and in router mode: the total is known from the
// start and never grows, the strip then says how many frames went of it ("23 of 261, stopped")
// and the bar shows as many, the count of waiting frames clears with what was dropped, the one
// box says the command was stopped and blames the radio for nothing, and every value of the step
// pages a stopped read left is marked unread, saying it was stopped.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/TransceiverLink.h"
#include "support/ProgressRuns.h"
#include "support/StepPageControls.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/UnreadMark.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace progress = qb::test::progress;

namespace {

enum class Command { ReadAll, WriteAll };
enum class Press { StopButton, Escape };

// The step pages' values not marked as stopped.
QStringList stepValuesNotMarked(WindowFixture &f)
{
    return qb::test::stepPageControls(f, [](const QWidget &control) {
        return !qb::unreadWhy(&control).contains(QStringLiteral("stopped"));
    });
}

} // namespace

class StopTellsTheTruthTest : public QObject
{
    Q_OBJECT

private slots:
    void stop_data();
    void stop();
};

void StopTellsTheTruthTest::stop_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Command>("command");
    // Stopped once this many frames went; negative: this many before the end.
    QTest::addColumn<int>("after");
    QTest::addColumn<Press>("press");
    for (const auto &[mode, m] : qb::test::linkModes()) {
        QTest::addRow("%s: Read all, early", m)
            << mode << Command::ReadAll << 10 << Press::StopButton;
        QTest::addRow("%s: Read all, late", m)
            << mode << Command::ReadAll << -30 << Press::StopButton;
        QTest::addRow("%s: Write all, early", m)
            << mode << Command::WriteAll << 10 << Press::StopButton;
        QTest::addRow("%s: Write all, late", m)
            << mode << Command::WriteAll << -30 << Press::StopButton;
        QTest::addRow("%s: Read all, Escape", m) << mode << Command::ReadAll << 10 << Press::Escape;
    }
}

void StopTellsTheTruthTest::stop()
{
    QFETCH(LinkMode, mode);
    QFETCH(Command, command);
    QFETCH(int, after);
    QFETCH(Press, press);
    WindowFixture f(mode);
    QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
    f.notifier().clear();
    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    const QString name = command == Command::ReadAll ? QStringLiteral("Read all from TRX")
                                                     : QStringLiteral("Write all to TRX");
    if (command == Command::WriteAll)
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes); // the start values
    QVERIFY(menu->choose(command == Command::ReadAll ? QStringLiteral("TRCVRReadallfromTRX")
                                                     : QStringLiteral("TRCVRWritealltoTRX")));

    // The total as first shown stands to the stop.
    qb::TransceiverLink &link = f.window().link();
    const qsizetype total = link.commandProgress().total;
    QVERIFY2(total > 100, qPrintable(QString::number(total)));
    const qsizetype stopAt = after > 0 ? after : total + after;
    qsizetype largest = total;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            largest = std::max(largest, link.commandProgress().total);
            return link.commandProgress().sent >= stopAt;
        }(),
        120000);
    QCOMPARE(largest, total);
    // The text stands whole, beside "Stop", not under it.
    auto *text = f.control<QLabel>("StaticBarText");
    auto *stopButton = f.control<QPushButton>("PushStop");
    QVERIFY(!stopButton->isHidden());
    QVERIFY(!text->geometry().intersects(stopButton->geometry()));
    QVERIFY(text->width() > text->fontMetrics().horizontalAdvance(text->text()));

    if (press == Press::Escape)
        QTest::keyClick(&f.window(), Qt::Key_Escape);
    else
        stopButton->click();
    const qsizetype sent = progress::sentOf(f);
    QVERIFY2(sent >= stopAt && sent < total,
             qPrintable(
                 QStringLiteral("%1 sent of %2, stopped at %3").arg(sent).arg(total).arg(stopAt)));
    QVERIFY(text->width() > text->fontMetrics().horizontalAdvance(text->text()));
    QCOMPARE(text->text(), QStringLiteral("%1: %2 of %3, stopped").arg(name).arg(sent).arg(total));
    auto *bar = f.control<QProgressBar>("ProgressMem");
    QCOMPARE(bar->value(), int(sent));
    QCOMPARE(bar->maximum(), int(total));
    // Nothing of the window's waits any more.
    QCOMPARE(f.control<QLabel>("StaticCount")->text(), QString());

    QVERIFY(progress::drainAll(f));
    QCOMPARE(f.control<QLabel>("StaticCount")->text(), QString());
    const QStringList boxes = f.notifier().messages();
    QVERIFY2(boxes.size() == 1, qPrintable(boxes.join("\n|\n")));
    const QString box = boxes.first() + '\n' + f.notifier().details().value(0);
    QVERIFY2(
        box.startsWith(
            QStringLiteral("\"%1\" was stopped: what it had not sent yet was not sent.").arg(name)),
        qPrintable(box));
    for (const char *blame :
         {"did not report", "no answer", "answers nothing", "stopped answering"})
        QVERIFY2(!box.contains(QString::fromLatin1(blame)), qPrintable(box));
    // A read stopped before the step pages went leaves all their values marked.
    if (command == Command::ReadAll && after > 0) {
        const QStringList notMarked = stepValuesNotMarked(f);
        QVERIFY2(notMarked.isEmpty(), qPrintable(notMarked.join(' ')));
    }
}

QB_TEST_MAIN(StopTellsTheTruthTest)
#include "test_stop_tells_the_truth_end_to_end.moc"
