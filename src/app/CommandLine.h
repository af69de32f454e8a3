#pragma once
// What the command line asks of the program. Its own options (--help, --version) are answered on
// standard output without a window, so without a display; Qt's own options (-platform, -style,
// -display, ...) are let through to the application object, which takes them; anything else is
// a mistake, said on standard error.

#include <QString>
#include <QStringList>

#include <optional>

namespace qb {

struct CommandLine
{
    enum class Ask { Run, Help, Version, Mistake };
    Ask ask = Ask::Run;
    // For a mistake: what was wrong, one line.
    QString mistake;
};

// Reads the arguments as main() got them, the program's name first. Needs no application object.
CommandLine readCommandLine(const QStringList &arguments);

// What Qt is told of the display to draw on, outside the command line.
struct DisplayEnvironment
{
    QString qpaPlatform;    // QT_QPA_PLATFORM
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    // As the process has them.
    static DisplayEnvironment current();
};

// Why the window could not be shown: Qt would find no display for the platform the arguments
// and the environment choose, and abort. Nothing where one is there, or where the platform
// draws without one (offscreen, minimal, vnc, linuxfb, eglfs) or is not one this knows. Needs
// no application object: it is asked before one is made.
std::optional<QString> missingDisplay(const QStringList &arguments,
                                      const DisplayEnvironment &environment);
// Why the display the arguments and the environment name could not be opened (Qt tried and gave
// up): which variable names what, where nothing answered.
QString displayNotOpened(const QStringList &arguments, const DisplayEnvironment &environment);
// The words for standard error, one line: what is missing and how to run the program without a
// desktop.
QString missingDisplayText(const QString &why);
// The exit status of a start without a display.
inline constexpr int kNoDisplayStatus = 1;

// The options, Qt's own named, and where the program's files are looked up. Needs an application
// object: the files shipped with the program are looked up from the executable's folder.
QString helpText();

// "Quillbarrow <version>", a line.
QString versionText();

// Answers a command line that does not start the window: prints the help, the version or the
// mistake and returns the exit status (0, or 2 for a mistake).
int answerCommandLine(const CommandLine &line, int argc, char *argv[]);

} // namespace qb
