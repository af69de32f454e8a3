#include "app/CommandLine.h"

#include "pages/PageParts.h"
#include "plist/PreferencesPaths.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace qb {

namespace {

// The options Qt's application objects take from the command line (QGuiApplication's,
// QApplication's and the X11 platform's, as the installed Qt 6 knows them), named without the
// dash: Qt takes them with one dash or two, and so does the parser here.
struct QtOption
{
    const char *name;
    // What its value is, for the help; none for an option that takes no value.
    const char *valueName;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name"},
    {"platformpluginpath", "path"},
    {"platformtheme", "name"},
    {"plugin", "name"},
    {"qwindowgeometry", "geometry"},
    {"qwindowicon", "icon"},
    {"qwindowtitle", "title"},
    {"reverse", nullptr},
    {"session", "id"},
    {"testability", nullptr},
    {"qmljsdebugger", "port"},
    {"style", "name"},
    {"stylesheet", "file"},
    {"widgetcount", nullptr},
    {"display", "display"},
    {"geometry", "geometry"},
    {"title", "title"},
    {"icon", "icon"},
    {"name", "name"},
    {"visual", "visual"},
    {"nograb", nullptr},
    {"dograb", nullptr},
};

const QString kUsageLine = QStringLiteral("Usage: quillbarrow [options]\n");

// The help is kept within a terminal of 80 columns.
constexpr qsizetype kLineWidth = 79;

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Shows this help and exits."));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("Shows the program's version and exits."));
}

// The parser for Quillbarrow's command line: its own options shown in the help, Qt's taken
// but left out of the option list (the help names them in a paragraph of their own).
void declareOptions(QCommandLineParser &parser)
{
    // Qt's options are words after one dash (-platform), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Remote-controls and programs an ICOM IC-7000 transceiver over CI-V, on a\n"
        "serial port or through the router application Bramblink over a local socket."));
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.valueName)
            option.setValueName(QString::fromLatin1(qt.valueName));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Words joined by ", " into lines of at most kLineWidth characters, each line indented.
QString wrapped(const QStringList &words, const QString &indent)
{
    QString text;
    QString line = indent;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString word = words.at(i) + (i + 1 < words.size() ? QStringLiteral(",") : QString());
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kLineWidth) {
            text += line + QLatin1Char('\n');
            line = indent;
        }
        if (line.size() > indent.size())
            line += QLatin1Char(' ');
        line += word;
    }
    return text + line + QLatin1Char('\n');
}

// Where a file shipped with the program was found, or where it was looked for.
QString shippedFileLine(const QString &name)
{
    const QString found = fileBesideApplication(name);
    if (QFileInfo::exists(found))
        return found;
    return QStringLiteral("not found; looked for as ") +
           placesBesideApplication(name).join(QStringLiteral(" and "));
}

// Qt's platforms that draw without a display, as run.sh knows them too.
constexpr const char *kPlatformsWithoutDisplay[] = {"offscreen", "minimal", "minimalegl",
                                                    "vnc",       "linuxfb", "eglfs"};

// The value of one of Qt's options on the command line (-name value, --name value, -name=value,
// --name=value), the last one given; nothing where it is not given.
std::optional<QString> qtOptionValue(const QStringList &arguments, const QString &name)
{
    std::optional<QString> value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == QLatin1Char('-') + name && i + 1 < arguments.size())
            value = arguments.at(++i);
        else if (argument.startsWith(QLatin1Char('-') + name + QLatin1Char('=')))
            value = argument.mid(name.size() + 2);
    }
    return value;
}

// Why one platform of Qt's list has nothing to draw on; nothing where it has, or needs nothing.
std::optional<QString> platformMissing(const QString &platform, bool xDisplay, bool wayland)
{
    const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
    for (const char *free : kPlatformsWithoutDisplay) {
        if (name == QLatin1String(free))
            return std::nullopt;
    }
    if (name == QLatin1String("xcb") && !xDisplay)
        return QStringLiteral("the platform xcb needs an X display, and DISPLAY is not set");
    if (name.startsWith(QLatin1String("wayland")) && !wayland)
        return QStringLiteral("the platform %1 needs a Wayland display, and WAYLAND_DISPLAY is "
                              "not set")
            .arg(name);
    return std::nullopt;
}

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    declareOptions(parser);
    if (!parser.parse(arguments))
        return {CommandLine::Ask::Mistake, parser.errorText()};
    if (parser.isSet(helpOption()))
        return {CommandLine::Ask::Help, {}};
    if (parser.isSet(versionOption()))
        return {CommandLine::Ask::Version, {}};
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        return {CommandLine::Ask::Mistake,
                QStringLiteral("Unexpected argument '%1': Quillbarrow opens no file named on "
                               "its command line.")
                    .arg(extra.constFirst())};
    }
    return {};
}

QString helpText()
{
    QCommandLineParser parser;
    declareOptions(parser);
    QStringList qtOptions;
    for (const QtOption &qt : kQtOptions) {
        qtOptions.append(
            QLatin1Char('-') + QString::fromLatin1(qt.name) +
            (qt.valueName ? QLatin1Char(' ') + QString::fromLatin1(qt.valueName) : QString()));
    }
    QString files =
        QStringLiteral("  preferences folder: ") + preferencesFolder() + QLatin1Char('\n');
    for (const pages::PageParts &page : pages::pageParts()) {
        if (!page.shippedFile)
            continue;
        const QString shipped = page.shippedFile();
        files += QStringLiteral("  ") + shipped + QStringLiteral(": ") + shippedFileLine(shipped) +
                 QLatin1Char('\n');
    }
    // Qt's usage line names the program by the path it was started by, which says nothing the
    // user typed and can run past any width: the program's name takes its place.
    QString help = parser.helpText();
    help = kUsageLine + help.mid(help.indexOf(QLatin1Char('\n')) + 1);
    return help + QStringLiteral("\nQt's own options, passed on to Qt:\n") +
           wrapped(qtOptions, QStringLiteral("  ")) + QStringLiteral("\nFiles:\n") + files;
}

DisplayEnvironment DisplayEnvironment::current()
{
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY")};
}

std::optional<QString> missingDisplay(const QStringList &arguments,
                                      const DisplayEnvironment &environment)
{
    // The command line's choice goes before the environment's, as Qt takes it.
    const QString platforms =
        qtOptionValue(arguments, QStringLiteral("platform")).value_or(environment.qpaPlatform);
    const bool xDisplay =
        !environment.display.isEmpty() ||
        !qtOptionValue(arguments, QStringLiteral("display")).value_or(QString()).isEmpty();
    const bool wayland = !environment.waylandDisplay.isEmpty();
    // Qt tries each platform of the list in turn: one that can draw is enough.
    QStringList reasons;
    for (const QString &platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const std::optional<QString> why = platformMissing(platform, xDisplay, wayland);
        if (!why)
            return std::nullopt;
        if (!reasons.contains(*why))
            reasons.append(*why);
    }
    if (!reasons.isEmpty())
        return reasons.join(QStringLiteral("; "));
    // None named: the desktop's own, X or Wayland.
    if (xDisplay || wayland)
        return std::nullopt;
    return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

QString displayNotOpened(const QStringList &arguments, const DisplayEnvironment &environment)
{
    const QString display =
        qtOptionValue(arguments, QStringLiteral("display")).value_or(environment.display);
    if (!display.isEmpty())
        return QStringLiteral("DISPLAY names %1, where no X server answers").arg(display);
    if (!environment.waylandDisplay.isEmpty())
        return QStringLiteral("only WAYLAND_DISPLAY is set (%1), and no display could be opened "
                              "with it; DISPLAY names none")
            .arg(environment.waylandDisplay);
    return QStringLiteral("no display could be opened");
}

QString missingDisplayText(const QString &why)
{
    return QStringLiteral("quillbarrow: there is no display to show the window on: ") + why +
           QStringLiteral(". Start it in a desktop session, or without one on a virtual X "
                          "server: xvfb-run quillbarrow\n");
}

QString versionText()
{
    return QStringLiteral("Quillbarrow " QB_VERSION "\n");
}

int answerCommandLine(const CommandLine &line, int argc, char *argv[])
{
    switch (line.ask) {
    case CommandLine::Ask::Help: {
        // No window: a core application object is enough to know the executable's folder.
        const QCoreApplication application(argc, argv);
        print(stdout, helpText());
        return 0;
    }
    case CommandLine::Ask::Version:
        print(stdout, versionText());
        return 0;
    case CommandLine::Ask::Mistake:
        print(stderr, QStringLiteral("quillbarrow: ") + line.mistake +
                          QStringLiteral("\nTry 'quillbarrow --help' for the options.\n"));
        return 2;
    case CommandLine::Ask::Run:
        break;
    }
    return 0;
}

} // namespace qb
