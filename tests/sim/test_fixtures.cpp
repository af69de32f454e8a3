// The shared test helpers: scripted notifier, private environment and the radio fixture.

#include "support/LineClient.h"
#include "support/PlistlibReader.h"
#include "support/RadioFixture.h"

#include "plist/Plist.h"
#include "plist/PreferencesPaths.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using qb::Notifier;
using qb::test::LinkMode;
using qb::test::RadioFixture;
using qb::test::ScriptedNotifier;
using qb::test::TestSandbox;

// The notifier tests install a ScriptedNotifier, which takes the place of the program-wide
// qb::notifier(), and end with setNotifier(nullptr) so that it does not stay in place for the next
// test.
class FixtureTest : public QObject
{
    Q_OBJECT
private slots:
    void notifierRecordsAndAnswers();
    void notifierFileDialogs();
    void notifierModalBoxesRunTheEventLoop();
    void notifierModalNestingIsBounded();
    void environmentIsPrivateAndRestored();
    void preferencesReadByPlistlib();
    void preferencesReadByTheProgram();
    void rawPreferencesAsWritten();
    void radioFixture_data();
    void radioFixture();
};

void FixtureTest::notifierRecordsAndAnswers()
{
    ScriptedNotifier &notes = ScriptedNotifier::install();
    // The cast gives both sides the same pointer type, as QCOMPARE requires. The test is for
    // identity: the program must talk to this very object.
    QCOMPARE(&qb::notifier(), static_cast<Notifier *>(&notes));

    qb::notifier().beep();
    qb::notifier().message(QStringLiteral("Communication Error !"));
    notes.queueYesNo(Notifier::Answer::Yes);
    QCOMPARE(qb::notifier().askYesNo(QStringLiteral("Do you realy want to delete Bank A?")),
             Notifier::Answer::Yes);
    // The one queued answer was used up by the first question, so this one gets the default, No.
    // Ignore/abort questions have a queue and a default of their own, as shown below.
    QCOMPARE(qb::notifier().askYesNo(QStringLiteral("again?")), Notifier::Answer::No);
    notes.setDefaultYesNo(Notifier::Answer::Yes);
    QCOMPARE(qb::notifier().askYesNo(QStringLiteral("and again?")), Notifier::Answer::Yes);
    notes.queueIgnoreAbort(Notifier::Answer::Abort);
    QCOMPARE(qb::notifier().askIgnoreAbort(QStringLiteral("line 3")), Notifier::Answer::Abort);
    QCOMPARE(qb::notifier().askIgnoreAbort(QStringLiteral("line 4")), Notifier::Answer::Ignore);

    QCOMPARE(notes.beeps(), 1);
    QCOMPARE(notes.messages(), QStringList{"Communication Error !"});
    // Three yes/no and two ignore/abort questions share one list.
    QCOMPARE(notes.questions().size(), 5);
    // The log mixes all kinds of calls in the order they were made, which the separate lists
    // cannot show.
    QCOMPARE(notes.log().first(2), (QStringList{"beep", "message: Communication Error !"}));
    notes.clear();
    QVERIFY(notes.log().isEmpty());
    qb::setNotifier(nullptr);
}

void FixtureTest::notifierFileDialogs()
{
    ScriptedNotifier &notes = ScriptedNotifier::install();
    notes.queueSavePath(QStringLiteral("/tmp/IC7K_Memory.plist"));
    QCOMPARE(qb::notifier().saveFileName("Save Bank as...", "IC7K_Memory.plist", "*.plist"),
             QStringLiteral("/tmp/IC7K_Memory.plist"));
    // A queued path serves one dialog. With the queue empty the dialog returns an empty string, as
    // if the user had cancelled it, and the call is still recorded in saveDialogs().
    QCOMPARE(qb::notifier().saveFileName("Save Bank as...", "IC7K_Memory.plist", "*.plist"),
             QString()); // nothing queued: cancelled
    QCOMPARE(qb::notifier().openFileName("Load", "*.csv"), QString());
    QCOMPARE(notes.saveDialogs().size(), 2);
    QCOMPARE(notes.saveDialogs().first().defaultName, QStringLiteral("IC7K_Memory.plist"));
    QCOMPARE(notes.openDialogs().first().filter, QStringLiteral("*.csv"));
    qb::setNotifier(nullptr);
}

void FixtureTest::notifierModalBoxesRunTheEventLoop()
{
    ScriptedNotifier &notes = ScriptedNotifier::install();
    QObject context;
    // Posts a message box to be opened by the event loop later. The text is captured by value
    // because the inner lambda runs after this call has returned.
    const auto postBox = [&context](const QString &text) {
        QMetaObject::invokeMethod(
            &context, [text] { qb::notifier().message(text); }, Qt::QueuedConnection);
    };

    // Not modal: a posted box waits for the event loop.
    postBox(QStringLiteral("posted"));
    qb::notifier().message(QStringLiteral("first"));
    QCOMPARE(notes.messages(), QStringList{"first"});
    // Runs the queued call. Before this line only "first" had been shown, since a box that is not
    // modal does not process events.
    QCoreApplication::processEvents();
    QCOMPARE(notes.messages(), (QStringList{"first", "posted"}));
    QCOMPARE(notes.deepestNesting(), 0);

    // Modal: the posted box opens inside the first one, and whileOpen runs in each box.
    notes.clear();
    int opened = 0;
    // The callback runs once in each open box, so opened counts two: "first" and the posted box
    // that the event loop opens inside it.
    notes.setModal(true, [&] { ++opened; });
    QVERIFY(notes.isModal());
    postBox(QStringLiteral("posted"));
    qb::notifier().message(QStringLiteral("first"));
    QCOMPARE(notes.messages(), (QStringList{"first", "posted"}));
    QCOMPARE(opened, 2);
    // "first" is at depth 1 and "posted" inside it at depth 2. Outside modal mode the depth stays
    // 0, as checked above.
    QCOMPARE(notes.deepestNesting(), 2);
    QCOMPARE(notes.openBoxes(), 0);

    // Boxes one after the other do not nest.
    notes.clear();
    // clear() has reset the records but not the modal mode: the depth of 1 below, instead of 0,
    // shows that these boxes are still modal.
    qb::notifier().message(QStringLiteral("one"));
    qb::notifier().message(QStringLiteral("two"));
    QCOMPARE(notes.deepestNesting(), 1);
    QCOMPARE(notes.log(), (QStringList{"message: one", "message: two"}));
    qb::setNotifier(nullptr);
}

void FixtureTest::notifierModalNestingIsBounded()
{
    ScriptedNotifier &notes = ScriptedNotifier::install();
    // Every box opens another one: the nesting stops one box past the limit.
    notes.setModal(true, [] { qb::notifier().message(QStringLiteral("again")); });
    // The callback calls message() again from inside each box, which would recurse until the stack
    // ran out if the notifier set no limit.
    qb::notifier().message(QStringLiteral("first"));
    QCOMPARE(notes.deepestNesting(), ScriptedNotifier::kNestingLimit + 1);
    // As many messages as the greatest depth means one box on each level, and no further ones
    // opened while the nesting unwound.
    QCOMPARE(notes.messages().size(), ScriptedNotifier::kNestingLimit + 1);
    QCOMPARE(notes.openBoxes(), 0);
    qb::setNotifier(nullptr);
}

void FixtureTest::environmentIsPrivateAndRestored()
{
    // Plants a value from outside, so that there is something for the sandbox to hide and later to
    // restore.
    qputenv("QUILLBARROW_EXTRA_PORTS", "/dev/ttyS9");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    {
        // The inner block matters: the environment is restored when env is destroyed at its end,
        // before the checks that follow.
        TestSandbox env;
        QVERIFY(env.isValid());
        QCOMPARE(qEnvironmentVariable("XDG_CONFIG_HOME"), env.configHome());
        QCOMPARE(qEnvironmentVariable("QUILLBARROW_ROUTER_SOCKET"), env.routerSocketPath());
        QVERIFY(!qEnvironmentVariableIsSet("QUILLBARROW_EXTRA_PORTS"));
        // Ports add up in one variable, separated by colons, instead of replacing each other.
        env.addExtraPort("/dev/pts/1");
        env.addExtraPort("/dev/pts/2");
        QCOMPARE(qEnvironmentVariable("QUILLBARROW_EXTRA_PORTS"),
                 QStringLiteral("/dev/pts/1:/dev/pts/2"));
        QVERIFY(env.preferencesFile().endsWith("/config/Quillbarrow/Quillbarrow.plist"));
    }
    QCOMPARE(qgetenv("QUILLBARROW_EXTRA_PORTS"), QByteArray("/dev/ttyS9"));
    QCOMPARE(qgetenv("XDG_CONFIG_HOME"), configBefore);
    qunsetenv("QUILLBARROW_EXTRA_PORTS");
}

void FixtureTest::preferencesReadByPlistlib()
{
    TestSandbox env;
    // The angle brackets in the port name must be escaped in the XML. Written as they are, they
    // would be taken for a tag.
    QVERIFY(env.writePreferences({TestSandbox::string("PortName", "/dev/pts/<3>"),
                                  TestSandbox::integer("PollTime", 10),
                                  TestSandbox::boolean("CheckMKTRX", true)}));
    // Python's plistlib serves as an independent reader, so the helper that writes the file is not
    // checked against the project's own parser. The result includes the types: True is how Python
    // prints a boolean.
    QProcess python;
    python.start("python3", {"-c",
                             "import plistlib,sys;d=plistlib.load(open(sys.argv[1],'rb'));"
                             "print(d['PortName'],d['PollTime'],d['CheckMKTRX'])",
                             env.preferencesFile()});
    QVERIFY(python.waitForFinished(10000));
    QCOMPARE(python.exitCode(), 0);
    QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("/dev/pts/<3> 10 True"));

    QString error;
    const QJsonObject read = qb::test::readWithPlistlib(env.preferencesFile(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.value("PortName").toString(), QStringLiteral("/dev/pts/<3>"));
    QCOMPARE(read.value("PollTime").toInt(), 10);
    QCOMPARE(read.value("CheckMKTRX").toBool(), true);
    // No keys beyond the three that were written.
    QCOMPARE(read.size(), 3);
}

void FixtureTest::rawPreferencesAsWritten()
{
    TestSandbox env;
    QCOMPARE(env.readRawPreferences(), QByteArray()); // no file yet
    const QByteArray garbage = "<?xml version=\"1.0\"?>\nnot a plist at all\n";
    QVERIFY(env.writeRawPreferences(garbage));
    QCOMPARE(env.readRawPreferences(), garbage);
    // Reads the file directly, so that writeRawPreferences() and readRawPreferences() are not
    // merely checked against each other.
    QFile file(env.preferencesFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbage);

    // plistlib refuses it and says why.
    QString error;
    // This call has to come first because it fills in the error text that the next line examines.
    QVERIFY(qb::test::readWithPlistlib(env.preferencesFile(), &error).isEmpty());
    QVERIFY2(error.startsWith("plistlib refused the file: "), qPrintable(error));
}

void FixtureTest::preferencesReadByTheProgram()
{
    TestSandbox env;
    QVERIFY(env.writePreferences({TestSandbox::string("PortName", "/dev/pts/3"),
                                  TestSandbox::integer("PollTime", 10),
                                  TestSandbox::boolean("CheckMKTRX", true)}));
    // The program works out the path by itself from the environment, and it must arrive at the
    // sandbox's file and not the user's own.
    QCOMPARE(qb::preferencesFile(QStringLiteral("Quillbarrow.plist")), env.preferencesFile());
    qb::plist prefs(qb::preferencesFile(QStringLiteral("Quillbarrow.plist")));
    QVERIFY2(!prefs.error, qPrintable(prefs.errorMessage));
    QCOMPARE(prefs.root.GetString("PortName"), QStringLiteral("/dev/pts/3"));
    // The fallbacks 200 and false differ from the stored values, so a key that was not found
    // cannot pass for one that was read.
    QCOMPARE(prefs.root.GetInteger("PollTime", 200), 10);
    QCOMPARE(prefs.root.GetBoolean("CheckMKTRX", false), true);
    QVERIFY(!prefs.error);
}

void FixtureTest::radioFixture_data()
{
    qb::test::addLinkModeRows();
}

void FixtureTest::radioFixture()
{
    QFETCH(LinkMode, mode);
    // The 25 is the poll time, found again below as PollTime in the preferences file.
    RadioFixture fixture(mode, 25);
    // Preferences given to start() are added to those the fixture writes itself, so TS must appear
    // in the file beside PollTime.
    QVERIFY2(fixture.start({TestSandbox::integer("TS", 2)}), qPrintable(fixture.errorString()));
    QCOMPARE(&qb::notifier(), static_cast<Notifier *>(&fixture.notifier()));

    QFile prefs(fixture.sandbox().preferencesFile());
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    const QByteArray text = prefs.readAll();
    QVERIFY(text.contains("<key>PollTime</key>\n\t<integer>25</integer>"));
    QVERIFY(text.contains("<key>TS</key>"));

    qb::test::LineClient client;
    // A serial radio is announced twice: in the environment as an extra port and in the
    // preferences by its path. In the other mode the client connects to the router's socket
    // instead.
    if (mode == LinkMode::Serial) {
        QCOMPARE(qEnvironmentVariable("QUILLBARROW_EXTRA_PORTS"), fixture.radio().portPath());
        QVERIFY(text.contains(fixture.radio().portPath().toUtf8()));
        QVERIFY(client.openSerial(fixture.radio().portPath()));
    } else {
        QVERIFY(text.contains("<key>CheckMKTRX</key>\n\t<true/>"));
        QVERIFY(client.connectRouter(qEnvironmentVariable("QUILLBARROW_ROUTER_SOCKET")));
    }
    client.sendFrameHex("FE FE 70 00 03 FD");
    // Two frames are due, the echo and the answer. They arrive through the event loop, so the
    // check is repeated until they are there or the time runs out.
    QTRY_COMPARE(client.receivedFrames().size(), 2);
}

QB_TEST_GUILESS_MAIN(FixtureTest)
#include "test_fixtures.moc"
