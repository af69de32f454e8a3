#pragma once
// What the command line asks of the program. Its own options (--help, --version) are answered on
// standard output without a window, so without a display; Qt's own options (-platform, -style,
// -display, ...) are let through to the application object, which takes them; anything else is
// a mistake, said on standard error.

#include <QString>
#include <QStringList>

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

// The options, Qt's own named, and where the program's files are looked up. Needs an application
// object: the files shipped with the program are looked up from the executable's folder.
QString helpText();

// "Quillbarrow <version>", a line.
QString versionText();

// Answers a command line that does not start the window: prints the help, the version or the
// mistake and returns the exit status (0, or 2 for a mistake).
int answerCommandLine(const CommandLine &line, int argc, char *argv[]);

} // namespace qb
