#include "app/CommandLine.h"
#include "app/DisplayOpening.h"
#include "app/EndSignals.h"
#include "app/MainWindow.h"
#include "link/CrashUnkey.h"
#include "ui/WindowStyle.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("Quillbarrow"));
    QApplication::setApplicationVersion(QStringLiteral(QB_VERSION));
    // Read before the application object is made: that one needs a display, and --help and
    // --version answer without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const qb::CommandLine line = qb::readCommandLine(arguments);
        line.ask != qb::CommandLine::Ask::Run)
        return qb::answerCommandLine(line, argc, argv);
    // Without a display Qt ends the program with its own words and an abort.
    if (const std::optional<QString> why =
            qb::missingDisplay(arguments, qb::DisplayEnvironment::current())) {
        const QByteArray text = qb::missingDisplayText(*why).toLocal8Bit();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
        return qb::kNoDisplayStatus;
    }

    // A display named but not there (no X server at DISPLAY, a Wayland display that does not
    // open) is found only as Qt opens it.
    qb::DisplayOpening opening(arguments, qb::DisplayEnvironment::current());
    QApplication app(argc, argv);
    opening.opened();
    // The desktop matches the window to the installed menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QB_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(QB_APP_ID)));
    qb::installWindowStyle();
    // A crash while a control port client holds the key writes the unkey to the line first.
    qb::crashunkey::install();

    // Builds the window with all its controls and runs its start-up.
    qb::MainWindow &window = qb::WinMain();
    // However the program ends (the close box, the Quit command), the close handler runs once.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        if (qb::MainWindow *open = qb::existingWinMain())
            open->Event_Close();
    });
    // A logout, a shutdown or `kill` ends the program as Quit does, asking nothing, within the
    // signal's bound.
    qb::EndSignals endSignals;
    QObject::connect(&endSignals, &qb::EndSignals::ended, [] {
        if (qb::MainWindow *open = qb::existingWinMain())
            open->endAsQuit(qb::EndSignals::unkeyWaitLeftMs());
        // Every event loop ends, also that of a box left open.
        QCoreApplication::exit(0);
    });
    window.show();
    const int result = app.exec();
    // The window and its controls go before the application object.
    delete qb::existingWinMain();
    return result;
}
