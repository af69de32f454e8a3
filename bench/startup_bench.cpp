// From launch to the shown window and back out, offscreen: the program (its window with every
// control, its start-up on a first start, its close handler) against an empty Qt main window,
// side by side in one run. Each iteration starts this executable again as a child that does one
// of the two and quits as soon as its window has painted; the time is the child's whole life.
// The program's child also reports where its time went (counters in milliseconds): the
// application object, building the window, its start-up (Event_Open), showing it until the first
// paint, and quitting (split into the rest of the first paint, the close handler and deleting
// the window); child_cpu_ms is the child's user and system time.
//
//     build/bench/startup_bench

#include "app/MainWindow.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

const char *const kChildFlag = "--startup-child";

// Quits the application at the first paint of any widget: the window is on the screen.
class QuitOnPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            shown = clock.nsecsElapsed();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    QElapsedTimer clock;
    qint64 shown = 0;

private:
    bool quitting_ = false;
};

double ms(qint64 ns)
{
    return static_cast<double>(ns) / 1e6;
}

// The child: "empty" or "program". Prints its phases on standard output as "name ms" lines.
int runChild(int argc, char **argv, const std::string &what)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const qint64 appDone = clock.nsecsElapsed();
    QuitOnPaint watcher;
    watcher.clock = clock;
    if (what == "empty") {
        QMainWindow window;
        window.resize(480, 300);
        app.installEventFilter(&watcher);
        window.show();
        const int result = app.exec();
        std::printf("app %.3f\nshown %.3f\n", ms(appDone), ms(watcher.shown - appDone));
        return result;
    }
    // As main() does.
    QApplication::setApplicationName(QStringLiteral("Quillbarrow"));
    qb::installWindowStyle();
    auto *built = new qb::MainWindow;
    built->setAttribute(Qt::WA_DeleteOnClose);
    const qint64 buildDone = clock.nsecsElapsed();
    built->Event_Open();
    const qint64 openDone = clock.nsecsElapsed();
    qint64 closeStart = 0;
    qint64 closeDone = 0;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
        closeStart = clock.nsecsElapsed();
        if (qb::MainWindow *open = qb::existingWinMain())
            open->Event_Close();
        closeDone = clock.nsecsElapsed();
    });
    app.installEventFilter(&watcher);
    built->show();
    const int result = app.exec();
    delete qb::existingWinMain();
    const qint64 quitDone = clock.nsecsElapsed();
    std::printf("app %.3f\nbuild %.3f\nopen %.3f\nshown %.3f\nquit %.3f\n", ms(appDone),
                ms(buildDone - appDone), ms(openDone - buildDone), ms(watcher.shown - openDone),
                ms(quitDone - watcher.shown));
    // Where quitting goes: the rest of the first paint, the close handler, deleting the window.
    std::printf("quit_paint %.3f\nquit_close %.3f\nquit_delete %.3f\n",
                ms(closeStart - watcher.shown), ms(closeDone - closeStart),
                ms(quitDone - closeDone));
    return result;
}

std::string g_self;

// User and system time of the children that have ended, in milliseconds.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void BM_LaunchShowQuit(benchmark::State &state, const char *what)
{
    // A first start: no preferences, no router, no extra ports, all private to this run.
    QTemporaryDir sandbox;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QUILLBARROW_ROUTER_SOCKET"), sandbox.filePath(QStringLiteral("r")));
    env.remove(QStringLiteral("QUILLBARROW_EXTRA_PORTS"));
    env.remove(QStringLiteral("QUILLBARROW_ROUTER_COMMAND"));

    std::map<std::string, double> phases;
    int runs = 0;
    const double cpuBefore = childrenCpuMs();
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromStdString(g_self), {QLatin1String(kChildFlag), what});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not end well");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        ++runs;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2)
                phases[parts[0].toStdString() + "_ms"] += parts[1].toDouble();
        }
    }
    for (const auto &[name, total] : phases)
        state.counters[name] = total / std::max(1, runs);
    // Less loose than the wall time on a busy machine.
    state.counters["child_cpu_ms"] = (childrenCpuMs() - cpuBefore) / std::max(1, runs);
}

BENCHMARK_CAPTURE(BM_LaunchShowQuit, empty_main_window, "empty")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaunchShowQuit, quillbarrow, "program")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) {
        int childArgc = 1;
        return runChild(childArgc, argv, argv[2]);
    }
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath().toStdString();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
