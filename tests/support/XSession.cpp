/*
 * Runs a test program on a private Xvfb server and plays pointer and key gestures into its windows
 * through xdotool. A free display number is found by probing, and the server is confirmed by the
 * pid in that display's lock. DISPLAY then leads both the QApplication and the xdotool child
 * processes to it. The gesture functions block their caller but keep Qt's event loop turning,
 * because the windows must react while the tool runs. They therefore belong inside the tests
 * callback, during which the QApplication and the server both live.
 */
#include "XSession.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp so that the server inherits this process's environment.
extern char **environ;

namespace qb::test {
namespace {

struct XServer
{
    // Stays -1 when no server could be had, which is what runOnXvfb tests before it touches the
    // environment.
    pid_t pid = -1;
    int display = -1;
};

// Either trace, socket or lock, counts as taken. This is only a first filter: another server can
// still appear between this look and the spawn, so startXvfb checks the lock's owner afterwards.
bool displayTaken(int display)
{
    namespace fs = std::filesystem;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    std::error_code ignored;
    return fs::exists("/tmp/.X11-unix/X" + std::to_string(display), ignored) ||
           fs::exists("/tmp/.X" + std::to_string(display) + "-lock", ignored);
}

// The process that holds the display's lock, as the X server writes it there; 0 while there is
// none or it names none yet.
int lockHolder(int display)
{
    std::FILE *lock = std::fopen(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), "r");
    if (!lock)
        return 0;
    int pid = 0;
    if (std::fscanf(lock, "%d", &pid) != 1)
        pid = 0;
    std::fclose(lock);
    return pid;
}

// Starts Xvfb on the first display no server holds; another run may take the same one at the
// same moment, and then this server stops at once and the next display is tried.
XServer startXvfb(QString *error)
{
    for (int display = 91; display < 200; ++display) {
        if (displayTaken(display))
            continue;
        const std::string name = ":" + std::to_string(display);
        // Sends the server's standard output and error to /dev/null, keeping its messages out of
        // the test's own output.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        // The list must end in nullptr. With -noreset the server keeps its state when its last
        // client disconnects.
        const char *args[] = {"Xvfb",      name.c_str(), "-screen",  "0",    "1280x1024x24",
                              "-nolisten", "tcp",        "-noreset", nullptr};
        pid_t pid = -1;
        const int spawned =
            posix_spawnp(&pid, "Xvfb", &files, nullptr, const_cast<char *const *>(args), environ);
        posix_spawn_file_actions_destroy(&files);
        // posix_spawnp returns the error number itself, so strerror takes the result and not
        // errno.
        if (spawned != 0) {
            *error = QStringLiteral("Xvfb could not be started: ") +
                     QString::fromLocal8Bit(strerror(spawned));
            return {};
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        bool lost = false;
        for (int waited = 0; waited < 30000; waited += 50) {
            int status = 0;
            // With WNOHANG the call gives 0 while the server runs and its pid once it has ended.
            // The child is reaped here, so nothing is left to kill.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                lost = true; // the display was taken after all
                break;
            }
            std::error_code ignored;
            // The socket of another run's server that took the display first is no sign of this
            // one: the display's lock names the server that holds it.
            if (std::filesystem::exists(socket, ignored)) {
                // Say our server is pid 4321. A lock naming 4321 means it is ready; one naming
                // 4300 means another server won the display, so ours is stopped and the next
                // number tried; 0 means the lock is not readable yet, and the loop looks again
                // after 50 ms.
                const int holder = lockHolder(display);
                if (holder == pid)
                    return {pid, display};
                if (holder > 0) {
                    kill(pid, SIGTERM);
                    waitpid(pid, nullptr, 0);
                    lost = true;
                    break;
                }
            }
            usleep(50 * 1000);
        }
        if (lost)
            continue;
        // Reached after 600 looks without an answer. Unlike a lost display, a server that hangs
        // ends the search instead of moving on to the next number.
        if (kill(pid, 0) == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            *error =
                QStringLiteral("Xvfb on display %1 did not open its socket in 30 s").arg(display);
            return {};
        }
    }
    *error = QStringLiteral("no free X display between :91 and :199 for Xvfb");
    return {};
}

} // namespace

int runOnXvfb(int argc, char **argv, const char *purpose, const std::function<int()> &tests)
{
    // Checked before the server starts, so a missing tool leaves no process behind.
    for (const char *tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::fprintf(stderr,
                         "FAIL: %s is not installed. %s on an X server of its own: apt-get "
                         "install xvfb xdotool (test.sh installs them).\n",
                         tool, purpose);
            return 1;
        }
    }
    QString error;
    const XServer server = startXvfb(&error);
    if (server.pid < 0) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(error));
        return 1;
    }
    // Both variables must be set before the QApplication is made, since it picks its platform and
    // connects to the display in its constructor. Child processes started later inherit them too.
    qputenv("DISPLAY", QByteArray(":") + QByteArray::number(server.display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 1;
    {
        // The inner scope destroys the application, and with it the X connection, before the
        // server is stopped below.
        QApplication app(argc, argv);
        result = tests();
    }
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
    return result;
}

bool xdotool(const QStringList &commands, QString *error)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("xdotool"), commands);
    if (!tool.waitForStarted(10000)) {
        *error = QStringLiteral("xdotool did not start: ") + tool.errorString();
        return false;
    }
    // Waits by processing events rather than with waitForFinished, so the window handles the input
    // while the tool is still sending it.
    if (!QTest::qWaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, 60000)) {
        tool.kill();
        *error = QStringLiteral("xdotool did not finish in 60 s");
        return false;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *error = QStringLiteral("xdotool failed: ") + QString::fromLocal8Bit(tool.readAll());
        return false;
    }
    return true;
}

bool xdotoolInWindow(const QStringList &opening, const std::function<QWidget *()> &wanted,
                     const std::function<QStringList(const QString &window)> &inside,
                     QString *error)
{
    // Declared before the timer whose handler uses it, so on an early return the timer is
    // destroyed first and cannot fire on a dead process.
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    bool found = false;
    // Looked at from whatever loop runs: a modal dialog's own, once it is open.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Asked afresh on each tick, because the window may not exist until the opening keys have
        // been handled.
        QWidget *window = wanted();
        if (!window || !window->isVisible() || !window->isActiveWindow() ||
            !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        watch.stop();
        found = true;
        tool.start(QStringLiteral("xdotool"), inside(QString::number(window->winId())));
    });
    watch.start();
    // If the opening brings up a modal dialog, its loop can run nested inside this call. The timer
    // still fires there and starts the second xdotool, whose commands may be what closes the
    // dialog and lets this call return.
    if (!xdotool(opening, error))
        return false;
    // The dialog may open after the opening's tool has ended: its loop then runs from here.
    if (!QTest::qWaitFor([&] { return found && tool.state() == QProcess::NotRunning; }, 60000)) {
        tool.kill();
        *error = found ? QStringLiteral("xdotool did not finish in the window in 60 s")
                       : QStringLiteral("the window did not come in 60 s");
        return false;
    }
    // Looked at before the exit code, as a tool that never started has no exit to judge.
    if (tool.error() == QProcess::FailedToStart) {
        *error = QStringLiteral("xdotool did not start: ") + tool.errorString();
        return false;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        *error = QStringLiteral("xdotool failed in the window: ") +
                 QString::fromLocal8Bit(tool.readAll());
        return false;
    }
    return true;
}

bool xdotoolSteps(const QList<XStep> &steps, QString *error, int timeoutMs)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // The handler's whole state: the step in hand, whether its commands were launched, and whether
    // the gesture was given up. Each tick advances a step by at most one stage: launch, wait for
    // the tool, then poll for the state.
    qsizetype at = 0;
    bool started = false;
    bool failed = false;
    const QDeadlineTimer deadline(timeoutMs);
    // Driven by a timer, not by this function's own loop: a drag runs a loop of its own inside
    // the window's until its button comes up, and the steps go on from there.
    QTimer tick;
    tick.setInterval(10);
    const auto giveUp = [&](const QString &said) {
        tick.stop();
        failed = true;
        *error = said;
        if (tool.state() != QProcess::NotRunning)
            tool.kill();
        // A separate detached process, because the tool's own may only just have been killed and
        // this function does not wait for the release.
        QProcess::startDetached(QStringLiteral("xdotool"),
                                {QStringLiteral("mouseup"), QStringLiteral("1")});
    };
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (at == steps.size())
            return;
        const XStep &step = steps[at];
        if (deadline.hasExpired()) {
            giveUp(QStringLiteral("step %1 of %2 did not reach its state in %3 s")
                       .arg(at + 1)
                       .arg(steps.size())
                       .arg(timeoutMs / 1000));
            return;
        }
        if (!started) {
            started = true;
            if (!step.commands.isEmpty())
                tool.start(QStringLiteral("xdotool"), step.commands);
            return;
        }
        if (tool.state() != QProcess::NotRunning)
            return;
        // A step without commands skips this check, as the process object would still hold the
        // result of an earlier step.
        if (!step.commands.isEmpty() &&
            (tool.error() == QProcess::FailedToStart || tool.exitStatus() != QProcess::NormalExit ||
             tool.exitCode() != 0)) {
            giveUp(QStringLiteral("xdotool failed at step %1: %2")
                       .arg(at + 1)
                       .arg(tool.error() == QProcess::FailedToStart
                                ? tool.errorString()
                                : QString::fromLocal8Bit(tool.readAll())));
            return;
        }
        if (!step.reached())
            return;
        // Runs before the index moves on, while the step is still the current one; the next step's
        // commands go out on a later tick.
        step.then();
        ++at;
        started = false;
        if (at == steps.size())
            tick.stop();
    });
    tick.start();
    // The extra 10 s let the handler's own deadline strike first and name the step: with 60000 ms
    // it gives up after 60 s, this wait after 70 s. The second test of failed keeps that fuller
    // message from being overwritten. An empty list succeeds at once.
    if (!QTest::qWaitFor([&] { return failed || at == steps.size(); }, timeoutMs + 10000) &&
        !failed)
        *error = QStringLiteral("the steps did not end");
    return !failed && at == steps.size();
}

QStringList moveTo(const QPoint &at)
{
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
}

QStringList pause(double seconds)
{
    return {QStringLiteral("sleep"), QString::number(seconds)};
}

QStringList clickOn(const QWidget &widget)
{
    // Joined into one xdotool command line: for a middle at 400,300 it reads mousemove 400 300
    // sleep 0.1 click 1 sleep 0.2.
    return moveTo(widget.mapToGlobal(widget.rect().center())) + pause(0.1) +
           QStringList{QStringLiteral("click"), QStringLiteral("1")} + pause(0.2);
}

} // namespace qb::test
