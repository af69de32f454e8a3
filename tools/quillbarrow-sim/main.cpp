// quillbarrow-sim: a simulated ICOM IC-7000, so that Quillbarrow can be tried without a radio.
//
//   quillbarrow-sim --pty [--print-path]     serial mode: a pseudo-terminal; its device path is
//                                            the first line on standard output
//   quillbarrow-sim --router [path]          router mode: the radio behind the router socket
//                                            (default QUILLBARROW_ROUTER_SOCKET or
//                                            /tmp/Quillbarrow)
//
// Further options: --connect or --listen (router role; default: connect, else listen),
// --no-echo, --delay MS or --slow MS (a slow radio: every answer MS late), --report-commands,
// --verbose, --help, --baud N: the line at N baud (ten bits a byte both ways; a frame that starts
// while an answer is on the line collides and is jammed), and --late BODY:MS: the answer to the
// first request whose body (hex, "1A03") is BODY comes MS later than the rest, its echo at once;
// --silent-from N: the radio answers nothing from the Nth frame it takes on (switched off), and
// --ignore BODY: it answers no request whose body begins with BODY (hex, "1A05"); --refuse BODY:
// it refuses (FA) every request whose body is BODY (hex, "1502"), changing nothing; --hold N:MS:
// from the Nth frame it takes, what goes back is held MS and then given all at once (an adapter
// or a router that pauses), --lose-echoes N:MS: from the Nth frame, no echo for MS, and
// --not-taken BODY:MS: the radio takes no frame whose body is BODY (hex, "1C0000") for MS from
// the first of them on: it changes nothing and answers nothing, as a busy radio missing it;
// --vanish BODY:MS: at the first frame whose body is BODY the line goes away (that frame lost
// with it) and comes back MS later where it was, an adapter unplugged and put back; --link PATH
// offers the pseudo-terminal under PATH (a symbolic link), which stays its name when it comes
// back on another device.

#include "support/sim/SimulatedRadio.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

// Well beyond what a CI-V line runs at.
constexpr int kMaxBaud = 1'000'000;

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

struct Options
{
    bool pty = false;
    bool printPath = false;
    bool router = false;
    QString routerPath;
    qb::sim::RouterPeer::Role role = qb::sim::RouterPeer::Role::Auto;
    bool noEcho = false;
    int delayMs = 0;
    QByteArray lateBody;
    int lateMs = 0;
    int silentFrom = 0;
    QByteArray ignored;
    QByteArray refused;
    int holdFrom = 0;
    int holdMs = 0;
    int echoLossFrom = 0;
    int echoLossMs = 0;
    QByteArray notTakenBody;
    int notTakenMs = 0;
    QByteArray vanishBody;
    int vanishMs = 0;
    QString link;
    int baud = 0;
    bool reportCommands = false;
    bool verbose = false;
};

void usage(std::FILE *stream)
{
    std::fputs(
        "usage: quillbarrow-sim --pty [--print-path] | --router [path]\n"
        "       [--connect | --listen] [--no-echo] [--delay MS | --slow MS] [--baud N]"
        " [--late BODY:MS]\n       [--silent-from N] [--ignore BODY] [--refuse BODY]"
        " [--hold N:MS]\n       [--lose-echoes N:MS] [--not-taken BODY:MS] [--vanish BODY:MS]"
        " [--link PATH]\n       [--report-commands] [--verbose]\n"
        "       quillbarrow-sim --help\n",
        stream);
}

// "N:MS", both whole numbers, N from 1 and MS from 0.
bool frameAndMs(const QString &text, int &frame, int &ms)
{
    const QStringList parts = text.split(u':');
    bool frameOk = false;
    bool msOk = false;
    frame = parts.value(0).toInt(&frameOk);
    ms = parts.value(1).toInt(&msOk);
    return parts.size() == 2 && frameOk && msOk && frame >= 1 && ms >= 0;
}

bool parse(const QStringList &args, Options &o)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--pty")) {
            o.pty = true;
        } else if (a == QLatin1String("--print-path")) {
            o.printPath = true;
        } else if (a == QLatin1String("--router")) {
            o.router = true;
            if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")))
                o.routerPath = args[++i];
        } else if (a == QLatin1String("--connect")) {
            o.role = qb::sim::RouterPeer::Role::Connect;
        } else if (a == QLatin1String("--listen")) {
            o.role = qb::sim::RouterPeer::Role::Listen;
        } else if (a == QLatin1String("--no-echo")) {
            o.noEcho = true;
        } else if ((a == QLatin1String("--delay") || a == QLatin1String("--slow")) &&
                   i + 1 < args.size()) {
            bool ok = false;
            o.delayMs = args[++i].toInt(&ok);
            if (!ok || o.delayMs < 0)
                return false;
        } else if (a == QLatin1String("--late") && i + 1 < args.size()) {
            const QStringList parts = args[++i].split(u':');
            bool ok = false;
            o.lateBody = QByteArray::fromHex(parts.value(0).toLatin1());
            o.lateMs = parts.value(1).toInt(&ok);
            if (parts.size() != 2 || o.lateBody.isEmpty() || !ok || o.lateMs < 0)
                return false;
        } else if (a == QLatin1String("--not-taken") && i + 1 < args.size()) {
            const QStringList parts = args[++i].split(u':');
            bool ok = false;
            o.notTakenBody = QByteArray::fromHex(parts.value(0).toLatin1());
            o.notTakenMs = parts.value(1).toInt(&ok);
            if (parts.size() != 2 || o.notTakenBody.isEmpty() || !ok || o.notTakenMs < 0)
                return false;
        } else if (a == QLatin1String("--vanish") && i + 1 < args.size()) {
            const QStringList parts = args[++i].split(u':');
            bool ok = false;
            o.vanishBody = QByteArray::fromHex(parts.value(0).toLatin1());
            o.vanishMs = parts.value(1).toInt(&ok);
            if (parts.size() != 2 || o.vanishBody.isEmpty() || !ok || o.vanishMs < 0)
                return false;
        } else if (a == QLatin1String("--link") && i + 1 < args.size()) {
            o.link = args[++i];
        } else if (a == QLatin1String("--silent-from") && i + 1 < args.size()) {
            bool ok = false;
            o.silentFrom = args[++i].toInt(&ok);
            if (!ok || o.silentFrom < 1)
                return false;
        } else if (a == QLatin1String("--refuse") && i + 1 < args.size()) {
            o.refused = QByteArray::fromHex(args[++i].toLatin1());
            if (o.refused.isEmpty())
                return false;
        } else if (a == QLatin1String("--ignore") && i + 1 < args.size()) {
            o.ignored = QByteArray::fromHex(args[++i].toLatin1());
            if (o.ignored.isEmpty())
                return false;
        } else if (a == QLatin1String("--hold") && i + 1 < args.size()) {
            if (!frameAndMs(args[++i], o.holdFrom, o.holdMs))
                return false;
        } else if (a == QLatin1String("--lose-echoes") && i + 1 < args.size()) {
            if (!frameAndMs(args[++i], o.echoLossFrom, o.echoLossMs))
                return false;
        } else if (a == QLatin1String("--baud") && i + 1 < args.size()) {
            bool ok = false;
            o.baud = args[++i].toInt(&ok);
            if (!ok || o.baud < 1 || o.baud > kMaxBaud)
                return false;
        } else if (a == QLatin1String("--report-commands")) {
            o.reportCommands = true;
        } else if (a == QLatin1String("--verbose") || a == QLatin1String("-v")) {
            o.verbose = true;
        } else {
            return false;
        }
    }
    return o.pty != o.router;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillbarrow-sim"));

    // Asked for, the usage is the answer: on standard output, and no mistake.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        usage(stdout);
        return 0;
    }
    Options options;
    if (!parse(arguments, options)) {
        usage(stderr);
        return 2;
    }

    qb::sim::SimulatedRadio radio;
    radio.faults()->dropEcho = options.noEcho;
    radio.faults()->answerDelayMs = options.delayMs;
    radio.faults()->silentAfterFrames = options.silentFrom - 1;
    radio.faults()->ignoredCommand = options.ignored;
    if (!options.refused.isEmpty()) {
        radio.faults()->refuse = [body = options.refused](const QByteArray &request) {
            return request == body;
        };
    }
    if (!options.lateBody.isEmpty()) {
        radio.faults()->lateBy = [body = options.lateBody, ms = options.lateMs,
                                  done = false](const QByteArray &request) mutable {
            if (done || request != body)
                return 0;
            done = true;
            return ms;
        };
    }
    if (!options.notTakenBody.isEmpty()) {
        radio.faults()->notTaken = [body = options.notTakenBody, ms = options.notTakenMs,
                                    first = std::optional<std::chrono::steady_clock::time_point>()](
                                       const QByteArray &request) mutable {
            if (request != body)
                return false;
            const auto now = std::chrono::steady_clock::now();
            if (!first)
                first = now;
            return now - *first < std::chrono::milliseconds(ms);
        };
    }
    if (options.holdFrom > 0 || options.echoLossFrom > 0) {
        radio.faults()->onFrame = [options, taken = 0](const QByteArray &,
                                                       qb::sim::Faults &now) mutable {
            ++taken;
            if (taken == options.holdFrom)
                now.holdMs = options.holdMs;
            if (taken == options.echoLossFrom)
                now.loseEchoesMs = options.echoLossMs;
        };
    }
    radio.faults()->vanishAt = options.vanishBody;
    radio.faults()->vanishMs = options.vanishMs;
    radio.setPtyLink(options.link);
    radio.setLineBaud(options.baud);
    radio.radio()->setReportCommandChanges(options.reportCommands);
    if (options.verbose) {
        QObject::connect(&radio, &qb::sim::SimulatedRadio::frameReceived, [](const QByteArray &f) {
            std::fprintf(stderr, "<- %s\n", qPrintable(qb::sim::hexText(f)));
        });
        QObject::connect(&radio, &qb::sim::SimulatedRadio::bytesSent, [](const QByteArray &b) {
            std::fprintf(stderr, "-> %s\n", qPrintable(qb::sim::hexText(b)));
        });
        QObject::connect(&radio, &qb::sim::SimulatedRadio::lineConnected,
                         [] { std::fputs("line connected\n", stderr); });
        QObject::connect(&radio, &qb::sim::SimulatedRadio::lineDisconnected,
                         [] { std::fputs("line disconnected\n", stderr); });
    }

    if (options.pty) {
        if (!radio.startOnPty()) {
            std::fprintf(stderr, "quillbarrow-sim: no pseudo-terminal: %s\n",
                         qPrintable(radio.errorString()));
            return 1;
        }
    } else {
        const QString path =
            options.routerPath.isEmpty() ? qb::sim::RouterPeer::defaultPath() : options.routerPath;
        if (!radio.startAsRouter(path, options.role) &&
            options.role != qb::sim::RouterPeer::Role::Auto) {
            std::fprintf(stderr, "quillbarrow-sim: router socket %s: %s\n", qPrintable(path),
                         qPrintable(radio.errorString()));
            return 1;
        }
    }
    if (options.printPath || options.pty) {
        std::printf("%s\n", qPrintable(radio.portPath()));
        std::fflush(stdout);
    }

    // SIGINT and SIGTERM end the event loop, so the router socket file is removed on the way out.
    if (::pipe(g_signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
