// The real program on an X server of its own against the simulated IC-7000, its memory channel
// edited with the real pointer and keys as a user edits it ("KEEPME" on 145500 kHz, stored with
// "Use"), then ended by a logout's SIGHUP, a shutdown's SIGTERM or a kill -9: the recovery file
// holds the edit, and the next start offers it back; restored, the channel and its "Write" mark
// are back and nothing has gone to the radio.
//
// The places of the controls come from a window the test builds itself on the same display: the
// program builds its window alike.

#include "app/EditRecovery.h"
#include "app/MainWindow.h"
#include "link/RouterSocket.h"
#include "pages/channels/MemoryRow.h"
#include "support/RadioFixture.h"
#include "support/RunPaths.h"
#include "support/XSession.h"
#include "ui/ListBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <csignal>

using qb::test::LinkMode;

namespace {

using Answer = qb::Notifier::Answer;

// Points of the main window (its own coordinates, menu bar included) the user clicks.
struct Places
{
    QPoint firstChannel, name, frequency, use;
};

Places placesOfControls()
{
    qb::MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the window that gives the places of the controls did not show");
    const auto middle = [&window](const QWidget *widget) {
        return widget ? widget->mapTo(&window, widget->rect().center()) : QPoint(-1, -1);
    };
    Places places;
    if (auto *table = window.control<qb::ListBox>("ListMem"))
        places.firstChannel = table->viewport()->mapTo(
            &window, table->visualRect(table->model()->index(0, qb::ColName)).center());
    places.name = middle(window.control<QLineEdit>("EditName"));
    places.frequency = middle(window.control<QLineEdit>("EditQRG1"));
    places.use = middle(window.control<QPushButton>("PushUse1"));
    window.hide();
    return places;
}

QStringList clickAt(const QString &window, const QPoint &at)
{
    return {"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
            "click",     "1"};
}

// The program's window, once it is on show.
QString programWindow(qint64 pid)
{
    QString found;
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
            QProcess search;
            search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid),
                                     "--name", "Quillbarrow"});
            search.waitForFinished(10000);
            found = QString::fromLatin1(search.readAllStandardOutput()).section('\n', 0, 0);
            if (found.isEmpty())
                return false;
            // Still there: a window of the program's start may be gone by the time it is used.
            QProcess still;
            still.start("xdotool", {"getwindowgeometry", found});
            if (!still.waitForFinished(10000) || still.exitStatus() != QProcess::NormalExit ||
                still.exitCode() != 0)
                found.clear();
            return !found.isEmpty();
        },
        30000);
    return found;
}

bool recoveryHolds(const QByteArray &text)
{
    QFile file(qb::EditRecovery::filePath());
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// What the preferences folder holds of recovery files, for a failure's message: which file
// lacked the edit, and whether another instance's slot took it.
QString recoveryFiles()
{
    const QFileInfo first(qb::EditRecovery::filePath());
    QStringList said;
    for (const QFileInfo &file :
         first.dir().entryInfoList({QStringLiteral("QuillbarrowRecovery*")}, QDir::Files)) {
        QFile text(file.filePath());
        said << file.fileName() + QStringLiteral(":\n") +
                    (text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll())
                                                    : QStringLiteral("(not read)"));
    }
    return said.isEmpty() ? QStringLiteral("no recovery file") : said.join(u'\n');
}

} // namespace

class EditRecoverySignalsX11Test : public QObject
{
    Q_OBJECT

private slots:
    void anEditOutlivesTheProgram_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGHUP, a logout") << int(SIGHUP);
        QTest::newRow("SIGTERM, a shutdown") << int(SIGTERM);
        QTest::newRow("SIGKILL") << int(SIGKILL);
    }
    void anEditOutlivesTheProgram()
    {
        QFETCH(int, signal);
        qb::test::RadioFixture radio(LinkMode::Router);
        QVERIFY2(radio.start(), qPrintable(radio.errorString()));
        const Places places = placesOfControls();

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(qb::test::folderFromEnvironment("QB_BUILD_DIR") + "/quillbarrow", {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        const QString window = programWindow(program.processId());
        QVERIFY2(!window.isEmpty(), "the program's window did not come");

        QString error;
        const QStringList typing{"key", "ctrl+a", "BackSpace", "type", "--delay", "20"};
        QVERIFY2(qb::test::xdotool(clickAt(window, places.firstChannel), &error),
                 qPrintable(error));
        QVERIFY2(qb::test::xdotool(clickAt(window, places.name) + typing + QStringList{"KEEPME"},
                                   &error),
                 qPrintable(error));
        QVERIFY2(qb::test::xdotool(
                     clickAt(window, places.frequency) + typing + QStringList{"145500"}, &error),
                 qPrintable(error));
        QVERIFY2(qb::test::xdotool(clickAt(window, places.use), &error), qPrintable(error));
        // Kept as it was made, before anything ends the program.
        QTRY_VERIFY2_WITH_TIMEOUT(recoveryHolds("KEEPME") && recoveryHolds("145500.000"),
                                  qPrintable("before the signal: " + recoveryFiles()), 30000);

        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        if (signal == SIGKILL) {
            QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
        }
        QVERIFY2(recoveryHolds("KEEPME") && recoveryHolds("145500.000"),
                 qPrintable("after the signal: " + recoveryFiles()));

        // Started again, the user says Yes: the channel and its mark are back, nothing sent.
        radio.radio().clearReceived();
        radio.notifier().clear();
        radio.notifier().queueYesNo(Answer::Yes);
        qb::MainWindow again;
        again.setQuitAction([] {});
        again.Event_Open();
        QCOMPARE(radio.notifier().questions().size(), 1);
        QVERIFY(radio.notifier().questions().constFirst().startsWith(
            "1 channel edited and not written on the \"Memories\" page (bank A): restore it?"));
        auto *table = again.control<qb::ListBox>("ListMem");
        QCOMPARE(table->cell(0, qb::ColName), QString("KEEPME"));
        QCOMPARE(table->cell(0, qb::ColRxQrg), QString("145500.000"));
        QVERIFY(table->cellCheck(0, qb::ColWrite));
        QTRY_VERIFY(again.IPCRouter().IsConnected());
        QCOMPARE(radio.radio().receivedHex("1A 00"), QStringList());
    }
};

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv, "This test edits a channel with the real pointer", [&] {
        EditRecoverySignalsX11Test test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_edit_recovery_signals_x11.moc"
