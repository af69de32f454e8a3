// The whole window, in serial and in router mode, meeting files that do not read or that hold
// what a page cannot take: "Load all Default" and "Save all Default" over a damaged preferences
// file say so once and leave the five pages that keep their defaults there alone; "Load all
// from..." names every value that keeps a document out and says why a damaged one is no
// document; "Save all as..." and "Save Bank as..." say that a file they cannot read was not
// saved over; "Load all from..." keeps the unsaved edits of the bank on show. Every command that
// cannot write its file, or meets a preferences file that is no property list or a document far
// larger than any the program writes, names the file, says what was not done and why, once.
// None of it sends anything to the radio.

#include "pages/channels/MemoryRow.h"
#include "plist/Plist.h"
#include "support/FileCommandRows.h"
#include "support/PageRowFacts.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace qb::test;

namespace {

// The pages whose defaults the preferences file keeps, as the all-pages load and save name them;
// today "Filters, AGC, CW/RTTY, Audio, Setup".
const QString kPreferencesPages = preferencesSubjects().join(", ");

// The tab of "Memories".
const int kMemoriesTab = qb::tabOf(qb::Page::Memories);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Puts another value element under the key of a document in the writer's layout.
bool replaceValue(QByteArray &document, const QString &key, const QString &element)
{
    QString text = QString::fromUtf8(document);
    const QRegularExpression entry("(<key>" + QRegularExpression::escape(key) +
                                   "</key>\\s*)<(\\w+)>[^<]*</\\2>");
    if (!text.contains(entry))
        return false;
    text.replace(entry, "\\1" + element);
    document = text.toUtf8();
    return true;
}

// One control on each of the five pages that keep their defaults in the preferences file.
struct PageValue
{
    const char *control;
    int index;
};
const PageValue kPageValues[] = {
    {"PopWidth", 1}, {"PopAGC", 5},    {"PopPitch", qb::kNoIndex},
    {"PopupTBW", 0}, {"PopSetup1", 0}, {"SliderBeep", qb::kNoIndex},
};

QStringList pageValues(WindowFixture &f)
{
    QStringList values;
    for (const PageValue &value : kPageValues) {
        QObject *control = f.window().controls().find(QLatin1String(value.control), value.index);
        if (const auto *popup = qobject_cast<QComboBox *>(control))
            values << QString::number(popup->currentIndex());
        else if (const auto *slider = qobject_cast<QAbstractSlider *>(control))
            values << QString::number(slider->value());
        else
            values << QStringLiteral("missing ") + QLatin1String(value.control);
    }
    return values;
}

// Moves each of the controls above to another value.
void changePageValues(WindowFixture &f)
{
    for (const PageValue &value : kPageValues) {
        QObject *control = f.window().controls().find(QLatin1String(value.control), value.index);
        if (auto *popup = qobject_cast<QComboBox *>(control))
            popup->setCurrentIndex((popup->currentIndex() + 1) % popup->count());
        else if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            slider->setValue(slider->value() == 40 ? 41 : 40);
    }
}

QString channelName(WindowFixture &f, int row)
{
    return f.control<qb::ListBox>("ListMem")->cell(row, qb::ColName);
}

void setChannelName(WindowFixture &f, int row, const QString &name)
{
    f.control<qb::ListBox>("ListMem")->setCell(row, qb::ColName, name);
}

} // namespace

class DamagedFilesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void allDefaultsOverADamagedPreferencesFile_data();
    void allDefaultsOverADamagedPreferencesFile();
    void loadAllFromSaysWhatKeepsADocumentOut_data() { qb::test::addLinkModeRows(); }
    void loadAllFromSaysWhatKeepsADocumentOut();
    void loadAllFromKeepsTheEditsOnShow_data() { qb::test::addLinkModeRows(); }
    void loadAllFromKeepsTheEditsOnShow();
    void savesDoNotWriteOverFilesTheyCannotRead_data() { qb::test::addLinkModeRows(); }
    void savesDoNotWriteOverFilesTheyCannotRead();
    void missingDefaultsAreSaidInOneBox_data() { qb::test::addLinkModeRows(); }
    void missingDefaultsAreSaidInOneBox();
    void savesWhereNoFileCanBeMade_data();
    void savesWhereNoFileCanBeMade();
    void garbagePreferencesAreNamed_data();
    void garbagePreferencesAreNamed();
    void oversizedDocumentsAreRefusedUnread_data();
    void oversizedDocumentsAreRefusedUnread();
};

// A first start has no default files: "Load all Default" says what each page could not load,
// all in one box, with one beep at most.
void DamagedFilesEndToEndTest::missingDefaultsAreSaidInOneBox()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    QVERIFY(QFile::remove(f.sandbox().preferencesFile()));
    f.notifier().clear();
    QVERIFY(chooseMenuItem(f, "FileLoadallfromFile"));
    QTest::qWait(50);
    QVERIFY2(f.notifier().messages().size() == 1, qPrintable(f.notifier().messages().join("|")));
    QVERIFY(f.notifier().beeps() <= 1);
}

void DamagedFilesEndToEndTest::allDefaultsOverADamagedPreferencesFile_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("save");
    QTest::newRow("serial, load") << LinkMode::Serial << false;
    QTest::newRow("serial, save") << LinkMode::Serial << true;
    QTest::newRow("router, load") << LinkMode::Router << false;
    QTest::newRow("router, save") << LinkMode::Router << true;
}

void DamagedFilesEndToEndTest::allDefaultsOverADamagedPreferencesFile()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, save);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    // Every defaults file there and sound, then the preferences file cut short.
    setChannelName(f, 0, "SAVED");
    QVERIFY(chooseMenuItem(f, "FileSavealltoFile"));
    QCOMPARE(f.notifier().messages(), QStringList());
    const QString preferences = f.sandbox().preferencesFile();
    const QByteArray damaged = readAll(preferences).chopped(40);
    QVERIFY(f.sandbox().writeRawPreferences(damaged));
    const qb::plist reader(preferences);
    QVERIFY(reader.loadFailed());
    changePageValues(f);
    const QStringList changed = pageValues(f);
    setChannelName(f, 0, "EDITED");
    f.radio().clearReceived();
    f.notifier().clear();

    QVERIFY(chooseMenuItem(f, save ? "FileSavealltoFile" : "FileLoadallfromFile"));
    const QString outcome =
        save ? " were not saved, and the file was left as it is." : " were not loaded.";
    QCOMPARE(f.notifier().messages(),
             QStringList{QDir::toNativeSeparators(preferences) +
                         " could not be read, so the defaults of " + kPreferencesPages + outcome +
                         "\n" + reader.fileFailure()->why()});
    QCOMPARE(f.notifier().beeps(), 1);
    QCOMPARE(pageValues(f), changed);
    QCOMPARE(f.sandbox().readRawPreferences(), damaged);
    QCOMPARE(f.radio().receivedHex(), QStringList());
    // The banks keep their own files, which are sound: they load and save as always.
    QCOMPARE(f.window().state().CurrentBank, 0);
    if (save) {
        QString error;
        const QJsonObject bankA =
            qb::test::readWithPlistlib(f.sandbox().preferencesFile("Quillbarrow0.plist"), &error);
        QVERIFY2(!bankA.isEmpty(), qPrintable(error));
        const QJsonArray rows =
            bankA.value("ListMem.-2147483648").toObject().value("elements").toArray();
        QCOMPARE(rows.at(0).toArray().at(qb::ColName).toString(), QString("EDITED"));
    } else {
        QCOMPARE(channelName(f, 0), QString("SAVED"));
    }
}

void DamagedFilesEndToEndTest::loadAllFromSaysWhatKeepsADocumentOut()
{
    QFETCH(LinkMode, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    f.notifier().queueSavePath(path);
    QVERIFY(chooseMenuItem(f, "FileSaveastoFile"));
    QCOMPARE(f.notifier().messages(), QStringList());
    const QByteArray saved = readAll(path);
    changePageValues(f);
    const QStringList changed = pageValues(f);
    f.radio().clearReceived();

    // A width and an AGC time of types the pages' own loads refuse, a width with no row.
    QByteArray wrongTypes = saved;
    QVERIFY(replaceValue(wrongTypes, "Filterwidth.3", "<string>wide</string>"));
    QVERIFY(replaceValue(wrongTypes, "Filterwidth.10", "<integer>-1</integer>"));
    QVERIFY(replaceValue(wrongTypes, "AGC.7", "<true/>"));
    QVERIFY(writeAll(path, wrongTypes));
    f.notifier().clear();
    f.notifier().queueOpenPath(path);
    QVERIFY(chooseMenuItem(f, "FileLoadasfromFile"));
    QCOMPARE(f.notifier().messages(),
             QStringList{QDir::toNativeSeparators(path) +
                         " was not loaded: Type Mismatch: Filterwidth.3 is a string\n"
                         "Filterwidth.10 holds no row of its list: -1\n"
                         "Type Mismatch: AGC.7 is a boolean"});
    QCOMPARE(pageValues(f), changed);

    // The program's own document cut short: the refusal carries the reader's reason.
    QVERIFY(writeAll(path, saved.left(saved.size() / 2)));
    const qb::plist reader(path);
    QVERIFY(reader.loadFailed());
    f.notifier().clear();
    f.notifier().queueOpenPath(path);
    QVERIFY(chooseMenuItem(f, "FileLoadasfromFile"));
    QCOMPARE(f.notifier().messages(),
             QStringList{"Not a Quillbarrow .plist file!\n" + reader.errorMessage});
    QVERIFY(reader.errorMessage.startsWith("Not a plist file, so " +
                                           QDir::toNativeSeparators(path) + " was not loaded: "));
    QCOMPARE(pageValues(f), changed);
    QCOMPARE(f.radio().receivedHex(), QStringList());
}

void DamagedFilesEndToEndTest::loadAllFromKeepsTheEditsOnShow()
{
    QFETCH(LinkMode, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    // A document of page values only, such as another program keeps.
    QVERIFY(writeAll(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<plist version=\"1.0\">\n<dict>\n"
                           "\t<key>Application</key>\n\t<string>Quillbarrow</string>\n"
                           "\t<key>AGC.2</key>\n\t<integer>3</integer>\n"
                           "</dict>\n</plist>\n"));
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    setChannelName(f, 0, "LOCAL RPT");
    f.radio().clearReceived();
    f.notifier().queueOpenPath(path);
    QVERIFY(chooseMenuItem(f, "FileLoadasfromFile"));
    QCOMPARE(f.notifier().messages(), QStringList());
    QCOMPARE(f.control<QComboBox>("PopAGC", 2)->currentIndex(), 3);
    QCOMPARE(f.window().state().CurrentBank, 0);
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    QCOMPARE(channelName(f, 0), QString("LOCAL RPT"));
    QCOMPARE(f.radio().receivedHex(), QStringList());
}

void DamagedFilesEndToEndTest::savesDoNotWriteOverFilesTheyCannotRead()
{
    QFETCH(LinkMode, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.plist");
    const QByteArray notes = "<?xml version=\"1.0\"?>\n<plist><dict><key>Notes</key>";
    QVERIFY(writeAll(path, notes));
    const qb::plist reader(path);
    QVERIFY(reader.loadFailed());
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const QString said = QDir::toNativeSeparators(path) +
                         " was not saved: the file there could not be read as a property list, "
                         "so it was left as it is.\n" +
                         reader.fileFailure()->why();
    f.notifier().queueSavePath(path);
    QVERIFY(chooseMenuItem(f, "FileSaveastoFile"));
    QCOMPARE(f.notifier().messages(), QStringList{said});
    QCOMPARE(readAll(path), notes);
    f.notifier().clear();
    f.control<qb::TabPanel>("TabMain")->setValue(kMemoriesTab); // the command of its page
    f.notifier().queueSavePath(path);
    QVERIFY(chooseMenuItem(f, "MemorySaveBankas"));
    QCOMPARE(f.notifier().messages(), QStringList{said});
    QCOMPARE(readAll(path), notes);
}

namespace {

// The reason the system gives when a file is made in a "folder" that is a regular file.
const QString kNoFolder = QStringLiteral("Not a directory");

} // namespace

void DamagedFilesEndToEndTest::savesWhereNoFileCanBeMade_data()
{
    const QString notSaved = "Could not open file for saving, so @ was not saved: " + kNoFolder;
    // Save all Default writes each bank's file, the preferences file once for each of the five
    // pages that keep their defaults there, and the registers' file: each file is named once,
    // in the one box.
    // A default named as the user knows it: by its bank, or its page.
    const QString bankNotSaved =
        "The default of bank %1 was not saved: Could not open file for saving: " + kNoFolder;
    QStringList allDefaults;
    for (int bank = 0; bank < 5; ++bank)
        allDefaults << bankNotSaved.arg(QChar(u'A' + bank));
    allDefaults << notSaved
                << "The default of VFO Register was not saved: Could not open file for saving: " +
                       kNoFolder;
    addFileCommandRows({
        {"CW/RTTY Save Default", notSaved},
        {"Setup Save Default", notSaved},
        {"Memories Save Default", bankNotSaved.arg(QStringLiteral("A"))},
        {"Save all Default", allDefaults.join("\n\n")},
        {"Save all as...", notSaved},
        {"Save all as text file...", notSaved},
        {"Save Bank as...", notSaved},
        {"*.csv Export...", notSaved},
    });
}

// A folder that takes no file: the tests run as root, whom a folder without write permission
// does not stop, so the "folder" is a regular file here, which stops every user alike. The
// file a dialog gives lies under one; the preferences folder is one for the command's time.
void DamagedFilesEndToEndTest::savesWhereNoFileCanBeMade()
{
    const FileCommand command = FileCommand::fetch();
    QTemporaryDir dir;
    WindowFixture f(LinkMode::Serial);
    const QString started = startWithEveryDefaultsFile(f);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QString folder = command.where == Where::Chosen ? dir.filePath("Notes.txt")
                                                          : f.sandbox().preferencesFolder();
    const QString aside = folder + ".aside";
    if (command.where == Where::Preferences)
        QVERIFY(QDir().rename(folder, aside));
    QVERIFY(writeAll(folder, "notes\n"));
    const QString path = folder + "/" + command.file;

    const QStringList shown = runFileCommand(f, command.tab, command.item, path);

    QCOMPARE(readAll(folder), QByteArray("notes\n"));
    if (command.where == Where::Preferences) {
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(aside, folder));
    }
    QCOMPARE(shown, QStringList{command.box(path, folder)});
    QCOMPARE(f.radio().receivedHex(), QStringList());
}

void DamagedFilesEndToEndTest::garbagePreferencesAreNamed_data()
{
    const QString notSaved = "@ was not saved: the file there could not be read as a property "
                             "list, so it was left as it is.\nNot a plist file";
    const QString pages = "@ could not be read, so the defaults of " + kPreferencesPages + " were ";
    addFileCommandRows({
        {"CW/RTTY Load Default", "Not a plist file, so @ was not loaded"},
        {"CW/RTTY Save Default", notSaved},
        {"Setup Load Default", "Not a plist file, so @ was not loaded"},
        {"Setup Save Default", notSaved},
        {"Load all Default", pages + "not loaded.\nNot a plist file"},
        {"Save all Default",
         pages + "not saved, and the file was left as it is.\nNot a plist file"},
    });
}

// A preferences file of plain text: each command names it, says what it did not do and why,
// and the file stays as it was.
void DamagedFilesEndToEndTest::garbagePreferencesAreNamed()
{
    const FileCommand command = FileCommand::fetch();
    QCOMPARE(int(command.where), int(Where::Preferences));
    WindowFixture f(LinkMode::Serial);
    const QString started = startWithEveryDefaultsFile(f);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QString path = f.sandbox().preferencesFile(command.file);
    const QByteArray garbage = "IC-7000 settings, written by hand\n";
    QVERIFY(writeAll(path, garbage));

    QCOMPARE(runFileCommand(f, command.tab, command.item, path),
             QStringList{command.box(path, f.sandbox().preferencesFolder())});
    QCOMPARE(readAll(path), garbage);
    QCOMPARE(f.radio().receivedHex(), QStringList());
}

void DamagedFilesEndToEndTest::oversizedDocumentsAreRefusedUnread_data()
{
    const QString tooLarge = "it is 52.7 MB, more than any Quillbarrow file (at most 2 MB)";
    const QString notLoaded = "@ was not loaded: " + tooLarge;
    addFileCommandRows({
        {"Load all from...", "Not a Quillbarrow .plist file!\n" + notLoaded},
        {"Load all from..., binary", "Not a Quillbarrow .plist file!\n" + notLoaded},
        {"Load Bank from...", "Not a Memory File !!!\n" + notLoaded},
        {"*.csv Import...", notLoaded},
        {"Save all as...",
         "@ was not saved: the file there could not be read as a property list, so it was left "
         "as it is.\n" +
             tooLarge},
        {"CW/RTTY Load Default", notLoaded},
        {"Memories Load Default", "The default of bank A was not loaded: " + tooLarge},
        {"Load all Default",
         "@ could not be read, so the defaults of " + kPreferencesPages +
             " were not "
             "loaded.\nIt is 52.7 MB, more than any Quillbarrow file (at most 2 MB)"},
    });
}

// A document of 52.7 MB, as a tester made one, is refused by its size before a byte of it is
// read; its size is a hole (truncate), so the test writes a few bytes whatever it claims.
void DamagedFilesEndToEndTest::oversizedDocumentsAreRefusedUnread()
{
    const FileCommand command = FileCommand::fetch();
    QTemporaryDir dir;
    WindowFixture f(LinkMode::Serial);
    const QString started = startWithEveryDefaultsFile(f);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QString path = command.path(dir, f.sandbox());
    const QByteArray start = command.file.endsWith(".bplist") ? QByteArray("bplist00")
                             : command.file.endsWith(".csv")
                                 ? QByteArray("1,FIRST,3650.000,LSB\n")
                                 : QByteArray("<?xml version=\"1.0\"?>\n");
    {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QCOMPARE(huge.write(start), start.size());
        QVERIFY(huge.resize(52'700'000));
    }
    const QStringList held = pageValues(f);

    QCOMPARE(runFileCommand(f, command.tab, command.item, path),
             QStringList{command.box(path, f.sandbox().preferencesFolder())});
    QCOMPARE(QFileInfo(path).size(), qint64(52'700'000));
    QCOMPARE(pageValues(f), held);
    QCOMPARE(f.radio().receivedHex(), QStringList());
}

QB_TEST_MAIN(DamagedFilesEndToEndTest)
#include "test_damaged_files_end_to_end.moc"
