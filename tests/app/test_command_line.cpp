// The program's command line: its own options asked for, Qt's own let through to the
// application object, anything else a mistake named; the help names the options and where the
// program's files are found, the version is the build's.

#include "app/CommandLine.h"
#include "plist/PreferencesPaths.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace qb;

// Checks the command line as pure text in and text out: argument lists, and for the display tests
// the environment's values too, come from tables, and no window is opened. Qt Test pairs a slot
// with the one of the same name ending in _data, and runs it once for each row made there. The
// read rows fix what is asked for and how a mistake is worded; the display rows fix when the lack
// of a display is reported. The version and help slots have no table and run once.
class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        using Ask = CommandLine::Ask;
        QTest::addColumn<QStringList>("arguments");
        // The column's type and name must match the QFETCH in read(), which looks the value up by
        // both.
        QTest::addColumn<Ask>("ask");
        QTest::addColumn<QString>("mistake");
        QTest::newRow("nothing") << QStringList{} << Ask::Run << "";
        QTest::newRow("--help") << QStringList{"--help"} << Ask::Help << "";
        QTest::newRow("-h") << QStringList{"-h"} << Ask::Help << "";
        QTest::newRow("--version") << QStringList{"--version"} << Ask::Version << "";
        QTest::newRow("-v") << QStringList{"-v"} << Ask::Version << "";
        // --version comes first here, so a parser that answered the first option it met would fail
        // this row.
        QTest::newRow("help before version")
            << QStringList{"--version", "--help"} << Ask::Help << "";
        // "xcb" has to be taken as the value of -platform; left over, it would be an unexpected
        // argument, as "bank.csv" is below.
        QTest::newRow("help beside Qt's")
            << QStringList{"-platform", "xcb", "--help"} << Ask::Help << "";
        // Qt's own, as a desktop session or run.sh passes them on.
        QTest::newRow("-platform offscreen")
            << QStringList{"-platform", "offscreen"} << Ask::Run << "";
        QTest::newRow("--platform offscreen")
            << QStringList{"--platform", "offscreen"} << Ask::Run << "";
        QTest::newRow("-style=Fusion") << QStringList{"-style=Fusion"} << Ask::Run << "";
        // -style takes the next word as its value, while -reverse is a flag and must not ask for
        // one.
        QTest::newRow("-style Fusion -reverse")
            << QStringList{"-style", "Fusion", "-reverse"} << Ask::Run << "";
        QTest::newRow("X11's") << QStringList{"-display",    ":1",    "-geometry",
                                              "800x600+0+0", "-name", "qb",
                                              "-title",      "Radio", "-nograb"}
                               << Ask::Run << "";
        // Three options with a value each, then -widgetcount, a flag in last place: treated as
        // taking a value, it would give "Missing value after".
        QTest::newRow("-qwindowgeometry -qwindowtitle -session -widgetcount")
            << QStringList{"-qwindowgeometry", "800x600", "-qwindowtitle", "Radio",
                           "-session",         "abc",     "-widgetcount"}
            << Ask::Run << "";
        QTest::newRow("-stylesheet -platformtheme -plugin -platformpluginpath")
            << QStringList{"-stylesheet", "a.qss", "-platformtheme",      "gtk3",
                           "-plugin",     "evdev", "-platformpluginpath", "/tmp"}
            << Ask::Run << "";
        QTest::newRow("-qmljsdebugger=")
            << QStringList{"-qmljsdebugger=port:3768"} << Ask::Run << "";
        // Mistakes.
        QTest::newRow("unknown long")
            << QStringList{"--bogus"} << Ask::Mistake << "Unknown option 'bogus'.";
        // One dash before a whole word still names a long option: the message says 'bogus', not
        // 'b' as it would if the letters were read as separate short options.
        QTest::newRow("unknown word")
            << QStringList{"-bogus"} << Ask::Mistake << "Unknown option 'bogus'.";
        // A mistake outranks a request for help, although --help is read first.
        QTest::newRow("unknown beside help")
            << QStringList{"--help", "--bogus"} << Ask::Mistake << "Unknown option 'bogus'.";
        QTest::newRow("Qt's without its value")
            << QStringList{"-platform"} << Ask::Mistake << "Missing value after '-platform'.";
        QTest::newRow("a value to a flag")
            << QStringList{"--version=2"} << Ask::Mistake << "Unexpected value after '--version'.";
        QTest::newRow("a file name")
            << QStringList{"bank.csv"} << Ask::Mistake
            << "Unexpected argument 'bank.csv': Quillbarrow opens no file named on its "
               "command line.";
        // After "--" everything is a plain argument, so "--help" is refused like a file name and
        // keeps its dashes in the message.
        QTest::newRow("after the options' end")
            << QStringList{"--", "--help"} << Ask::Mistake
            << "Unexpected argument '--help': Quillbarrow opens no file named on its command "
               "line.";
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Ask, ask);
        QFETCH(QString, mistake);
        // The list has the shape of argv, whose first entry is the program's path; the rows leave
        // it out.
        arguments.prepend(QStringLiteral("/usr/bin/quillbarrow"));
        const CommandLine line = readCommandLine(arguments);
        // Compared before ask because QCOMPARE leaves the function on failure: a row that goes
        // wrong then shows the message text, which tells more than an enum value.
        QCOMPARE(line.mistake, mistake);
        QCOMPARE(line.ask, ask);
    }

    // QB_VERSION must be a string literal, since it is joined to its neighbours at compile time;
    // were it "1.2", the text expected would be "Quillbarrow 1.2" and a line end.
    void version() { QCOMPARE(versionText(), QStringLiteral("Quillbarrow " QB_VERSION "\n")); }

    void help()
    {
        const QString text = helpText();
        QVERIFY2(text.contains("  -h, --help "), qPrintable(text));
        QVERIFY2(text.contains("  -v, --version "), qPrintable(text));
        QVERIFY2(text.contains("IC-7000"), qPrintable(text));
        // Qt's own are named in a paragraph, not listed as the program's.
        QVERIFY2(text.contains("Qt's own options, passed on to Qt:\n  -platform name, "),
                 qPrintable(text));
        // Two spaces and two dashes would be the start of an entry in the option list; the
        // paragraph on Qt's options writes -platform with one dash and does not match.
        QVERIFY2(!text.contains("  --platform"), qPrintable(text));
        // Each paragraph stands apart from the one before by one blank line.
        QVERIFY2(text.contains("\n\nQt's own options, passed on to Qt:\n"), qPrintable(text));
        QVERIFY2(text.contains("\n\nFiles:\n"), qPrintable(text));
        QVERIFY2(!text.contains("\n\n\n"), qPrintable(text));
        // The program by its name, however it was started.
        QVERIFY2(text.startsWith("Usage: quillbarrow [options]\n"), qPrintable(text));
        QVERIFY2(!text.contains(QCoreApplication::applicationFilePath()), qPrintable(text));
        QVERIFY2(text.contains("  preferences folder: " + preferencesFolder() + "\n"),
                 qPrintable(text));
        // The build folder holds the file in share/quillbarrow beside this program's folder, as
        // an install does.
        const QString supplied = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                 "/../share/quillbarrow/DefaultVFO.mem");
        // cleanPath has resolved the "..", so the help must print the resolved path: for a program
        // in /b/tests that is /b/share/quillbarrow/DefaultVFO.mem.
        QVERIFY2(text.contains("  DefaultVFO.mem: " + supplied + "\n"), qPrintable(text));
        // The help's own words fit 80 columns; a path is as long as the folders it names,
        // wherever the checkout or the install lies, and counts as one column.
        QString words = text;
        // The file's path is replaced before the preferences folder: if it lay inside that folder,
        // replacing the folder first would break this match and leave the rest of the path
        // counted. The line "  DefaultVFO.mem: " then measures 18 characters and one for the path,
        // 19 in all.
        words.replace(supplied, QStringLiteral("/"));
        words.replace(preferencesFolder(), QStringLiteral("/"));
        for (const QString &line : words.split('\n'))
            QVERIFY2(line.size() <= 79, qPrintable(line));
    }

    void display_data()
    {
        // The three middle columns stand for the environment, where an empty string means not set;
        // an empty "missing" means that no reason is expected.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("missing");
        const QString none = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        const QString x = "the platform xcb needs an X display, and DISPLAY is not set";
        const QString w =
            "the platform wayland needs a Wayland display, and WAYLAND_DISPLAY is not set";
        QTest::newRow("nothing set") << QStringList{} << ""
                                     << ""
                                     << "" << none;
        QTest::newRow("X display") << QStringList{} << ""
                                   << ":0"
                                   << ""
                                   << "";
        QTest::newRow("Wayland display") << QStringList{} << ""
                                         << ""
                                         << "wayland-0"
                                         << "";
        // Nothing is set in the environment, so without the option this would be the "nothing set"
        // row; -display stands in for DISPLAY.
        QTest::newRow("-display") << QStringList{"-display", ":1"} << ""
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("--display=") << QStringList{"--display=:1"} << ""
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("offscreen") << QStringList{} << "offscreen"
                                   << ""
                                   << ""
                                   << "";
        // Only the part before the colon names the platform; the rest is options for it.
        QTest::newRow("minimal with options") << QStringList{} << "minimal:enable_fonts"
                                              << ""
                                              << ""
                                              << "";
        for (const char *free : {"minimalegl", "vnc", "linuxfb", "eglfs"})
            QTest::newRow(free) << QStringList{} << free << ""
                                << ""
                                << "";
        QTest::newRow("xcb") << QStringList{} << "xcb"
                             << ""
                             << "" << x;
        // A Wayland display does not help xcb, just as ":0" does not help wayland in the next row.
        QTest::newRow("xcb, Wayland's display") << QStringList{} << "xcb"
                                                << ""
                                                << "w-0" << x;
        QTest::newRow("wayland") << QStringList{} << "wayland"
                                 << ":0"
                                 << "" << w;
        // One usable platform in the list is enough: wayland lacks its display, but xcb finds
        // ":0".
        QTest::newRow("wayland then xcb, X") << QStringList{} << "wayland;xcb"
                                             << ":0"
                                             << ""
                                             << "";
        // When no platform in the list can start, each one's reason is given, in the list's order
        // and joined by "; ".
        QTest::newRow("wayland then xcb, none") << QStringList{} << "wayland;xcb"
                                                << ""
                                                << "" << w + "; " + x;
        QTest::newRow("a platform of another system") << QStringList{} << "cocoa"
                                                      << ""
                                                      << ""
                                                      << "";
        // The command line goes before the environment.
        QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << "xcb"
                                             << ""
                                             << ""
                                             << "";
        // With the option overlooked, this row would report that neither display is set.
        QTest::newRow("--platform=offscreen") << QStringList{"--platform=offscreen"} << ""
                                              << ""
                                              << ""
                                              << "";
        // The environment's offscreen alone would need no display, so getting xcb's reason shows
        // that the option won.
        QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << "offscreen"
                                       << ""
                                       << "" << x;
        QTest::newRow("-platform xcb -display")
            << QStringList{"-platform", "xcb", "-display", ":2"} << ""
            << ""
            << ""
            << "";
    }

    void display()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, missing);
        arguments.prepend(QStringLiteral("/usr/bin/quillbarrow"));
        // The braces are filled by position with three strings, so a swapped pair would still
        // compile: platform, then X display, then Wayland display.
        const std::optional<QString> why = missingDisplay(arguments, {platform, display, wayland});
        // No reason comes back as an empty optional, which value_or turns into the empty string
        // those rows expect.
        QCOMPARE(why.value_or(QString()), missing);
        // The optional may be read only when it holds a reason; rows that expect none end here.
        if (why) {
            const QString text = missingDisplayText(*why);
            QVERIFY2(text.contains(missing) && text.contains("xvfb-run quillbarrow"),
                     qPrintable(text));
        }
    }
};

// The class is declared in a .cpp file, so the .moc include below has to bring in the code that
// Q_OBJECT declares; without it the test does not link.
QB_TEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
