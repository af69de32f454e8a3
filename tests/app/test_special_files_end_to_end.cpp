// The whole window meeting a fifo where it expects a file: the file a dialog gives to "Load all
// from...", "Save all as...", "Save all as text file...", the Memory menu's bank and CSV
// commands, and the defaults and preferences files in the preferences folder ("Load Default",
// "Save Default", the "all Default" commands, start and quit). Opening a fifo that no program
// writes would wait for good; each command answers at once (a watchdog fails the test when one
// does not come back), names the file in its box, and changes nothing: the fifo is still there,
// the pages and the table on show are as they were and nothing went to the radio.

#include "pages/channels/MemoryRow.h"
#include "support/FileCommandRows.h"
#include "support/PageRowFacts.h"
#include "support/TestMain.h"
#include "support/Watchdog.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace qb::test;

namespace {

// The pages whose defaults the preferences file keeps, as the all-pages load and save name them;
// today "Filters, AGC, CW/RTTY, Audio, Setup".
const QString kPreferencesPages = preferencesSubjects().join(", ");

// The tab of "VFO Register", where the shipped registers are loaded.
const int kRegistersTab = qb::tabOf(qb::Page::VfoRegister);

bool makeFifo(const QString &path)
{
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool isFifo(const QString &path)
{
    struct stat status
    {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// What the user holds that a refused file must leave alone: a value of each page that keeps
// its defaults in the preferences file, the registers and the bank on show.
QStringList heldValues(WindowFixture &f)
{
    QStringList values;
    const std::pair<const char *, int> controls[] = {{"PopWidth", 1},
                                                     {"PopAGC", 5},
                                                     {"PopPitch", qb::kNoIndex},
                                                     {"PopupTBW", 0},
                                                     {"PopSetup1", 0}};
    for (const auto &[name, index] : controls) {
        const auto *popup = f.control<QComboBox>(QLatin1String(name), index);
        values << (popup ? QString::number(popup->currentIndex()) : QStringLiteral("missing"));
    }
    for (const char *name : {"ListMem", "ListVFO"}) {
        const auto *list = f.control<qb::ListBox>(QLatin1String(name));
        for (int row = 0; list && row < list->listCount(); ++row) {
            for (int column = 0; column < list->columnCount(); ++column)
                values << list->cell(row, column);
        }
    }
    return values;
}

// Values other than the start's, so that what a load changes shows.
void changeHeldValues(WindowFixture &f)
{
    if (auto *popup = f.control<QComboBox>("PopWidth", 1))
        popup->setCurrentIndex((popup->currentIndex() + 1) % popup->count());
    if (auto *list = f.control<qb::ListBox>("ListMem"))
        list->setCell(0, qb::ColName, QStringLiteral("HELD"));
}

} // namespace

class SpecialFilesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void commandsRefuseAFifo_data();
    void commandsRefuseAFifo();
    void startWithAFifoForPreferences_data() { qb::test::addLinkModeRows(); }
    void startWithAFifoForPreferences();
    void quitWithAFifoForPreferences();
    void suppliedRegistersFromAFifo();
};

void SpecialFilesEndToEndTest::commandsRefuseAFifo_data()
{
    // A load says "not loaded", a save "not saved": the fifo is why in either case.
    const QString notLoaded = "@ was not loaded: it is a fifo, not a regular file";
    const QString notSaved = "@ was not saved: it is a fifo, not a regular file";
    // A default as the user knows it, by its bank or page: its file only in the box's details.
    const QString fifoNotLoaded = " was not loaded: it is a fifo, not a regular file";
    const QString fifoNotSaved = " was not saved: it is a fifo, not a regular file";
    addFileCommandRows(
        {
            {"Load all from...", "Not a Quillbarrow .plist file!\n" + notLoaded},
            {"Save all as...", notSaved},
            {"Save all as text file...", notSaved},
            {"Load Bank from...", "Not a Memory File !!!\n" + notLoaded},
            {"Save Bank as...", notSaved},
            {"*.csv Import...", notLoaded},
            {"*.csv Export...", notSaved},
            // A default named as the user knows it: by its bank, or its page.
            {"Memories Load Default", "The default of bank A" + fifoNotLoaded},
            {"Memories Save Default", "The default of bank A" + fifoNotSaved},
            {"VFO Register Load Default", "The default of VFO Register" + fifoNotLoaded},
            {"VFO Register Save Default", "The default of VFO Register" + fifoNotSaved},
            {"CW/RTTY Load Default", notLoaded},
            {"CW/RTTY Save Default", notSaved},
            {"Load all Default", "@ could not be read, so the defaults of " + kPreferencesPages +
                                     " were not loaded.\nIt is a fifo, not a regular file"},
            {"Save all Default",
             "@ could not be read, so the defaults of " + kPreferencesPages +
                 " were not saved, and the file was left as it is.\nIt is a fifo, not a regular "
                 "file"},
        },
        {LinkMode::Serial, LinkMode::Router});
}

void SpecialFilesEndToEndTest::commandsRefuseAFifo()
{
    QFETCH(LinkMode, mode);
    const FileCommand command = FileCommand::fetch();
    QTemporaryDir dir;
    WindowFixture f(mode);
    // Every defaults file there and sound, holding what is shown, so that only the fifo is
    // refused and the loads of the sound ones change nothing.
    const QString started = startWithEveryDefaultsFile(f, changeHeldValues);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    f.control<qb::TabPanel>("TabMain")->setValue(command.tab);
    const QStringList held = heldValues(f);
    const QString path = command.path(dir, f.sandbox());
    QVERIFY(makeFifo(path));

    const QStringList shown = runFileCommand(f, command.tab, command.item, path);

    QCOMPARE(shown, QStringList{command.box(QFileInfo(path).absoluteFilePath(), QString())});
    QCOMPARE(f.notifier().questions(), QStringList());
    QVERIFY(isFifo(path));
    QCOMPARE(heldValues(f), held);
    QCOMPARE(f.radio().receivedHex(), QStringList());
}

void SpecialFilesEndToEndTest::startWithAFifoForPreferences()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const QString path = f.sandbox().preferencesFile();
    f.closeWindow();
    QVERIFY(makeFifo(path));
    f.notifier().clear();
    {
        const qb::test::Watchdog watchdog("A start with a fifo for the preferences");
        QVERIFY2(f.reopenWindow(), qPrintable(f.errorString()));
    }
    const QString named = QFileInfo(path).absoluteFilePath();
    QCOMPARE(f.notifier().messages(),
             QStringList{"Preferences not read (" + named + "): it is a fifo, not a regular file"});
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    QVERIFY(isFifo(path));
}

void SpecialFilesEndToEndTest::quitWithAFifoForPreferences()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const QString path = f.sandbox().preferencesFile();
    QVERIFY(makeFifo(path));
    f.notifier().clear();
    {
        const qb::test::Watchdog watchdog("Quitting with a fifo for the preferences");
        f.closeWindow();
    }
    const QString named = QFileInfo(path).absoluteFilePath();
    QCOMPARE(f.notifier().messages(), QStringList{"Preferences not saved (" + named +
                                                  "): it is a fifo, not a regular file"});
    QVERIFY(isFifo(path));
}

// "DefaultVFO.mem" is read beside the program: this test program runs a copy of itself from a
// folder of its own, with a fifo by that name beside it, and the copy presses the page's hidden
// "Default" button.
void SpecialFilesEndToEndTest::suppliedRegistersFromAFifo()
{
    const QString beside = QCoreApplication::applicationDirPath() + "/DefaultVFO.mem";
    if (qEnvironmentVariableIsSet("QB_COPY_BESIDE_A_FIFO")) {
        QVERIFY2(isFifo(beside), qPrintable(beside));
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(kRegistersTab);
        const QStringList held = heldValues(f);
        f.notifier().clear();
        {
            const qb::test::Watchdog watchdog("DefaultVFO.mem as a fifo");
            f.control<QPushButton>("PushDefault5")->click();
            QVERIFY(f.drain());
        }
        QCOMPARE(f.notifier().messages(),
                 QStringList{"File 'DefaultVFO.mem' could not be read !\n" + beside +
                             ": it is a fifo, not a regular file"});
        QCOMPARE(f.notifier().beeps(), 1);
        QCOMPARE(heldValues(f), held);
        QVERIFY(isFifo(beside));
        return;
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy =
        dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(makeFifo(dir.filePath("DefaultVFO.mem")));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QB_COPY_BESIDE_A_FIFO", "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(copy, qb::test::argumentsForThisTest({"suppliedRegistersFromAFifo"}));
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    // Its own watchdog ends a copy that blocks; this bound only keeps the test from hanging on
    // one that does not end otherwise.
    const bool ended = child.waitForFinished(300000);
    if (!ended)
        child.kill();
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(ended, qPrintable("the copy did not end:\n" + output));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output));
    QVERIFY2(output.contains("PASS   : SpecialFilesEndToEndTest::suppliedRegistersFromAFifo()"),
             qPrintable(output));
}

QB_TEST_MAIN(SpecialFilesEndToEndTest)
#include "test_special_files_end_to_end.moc"
