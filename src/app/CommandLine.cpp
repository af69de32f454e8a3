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
    return parser.helpText() + QStringLiteral("\nQt's own options, passed on to Qt:\n") +
           wrapped(qtOptions, QStringLiteral("  ")) + QStringLiteral("\nFiles:\n") + files;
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
