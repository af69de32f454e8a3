// The whole window, in serial and in router mode, meeting files that do not read or that hold
// what a page cannot take: "Load all Default" and "Save all Default" over a damaged preferences
// file say so once and leave the five pages that keep their defaults there alone; "Load all
// from..." names every value that keeps a document out and says why a damaged one is no
// document; "Save all as..." and "Save Bank as..." say that a file they cannot read was not
// saved over; "Load all from..." keeps the unsaved edits of the bank on show. None of it sends
// anything to the radio.

#include "app/MenuBar1.h"
#include "pages/memories/MemoryRow.h"
#include "plist/Plist.h"
#include "support/PlistlibReader.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace {

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

bool choose(WindowFixture &f, const char *item)
{
    return menu(f)->choose(QLatin1String(item)) && f.drain();
}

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
    QVERIFY(choose(f, "FileLoadallfromFile"));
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
    QVERIFY(choose(f, "FileSavealltoFile"));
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

    QVERIFY(choose(f, save ? "FileSavealltoFile" : "FileLoadallfromFile"));
    const QString outcome =
        save ? " were not saved, and the file was left as it is." : " were not loaded.";
    QCOMPARE(f.notifier().messages(),
             QStringList{QDir::toNativeSeparators(preferences) +
                         " could not be read, so the defaults of Filters, AGC, CW/RTTY, Audio, "
                         "Setup" +
                         outcome + "\n" + reader.errorMessage});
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
    QVERIFY(choose(f, "FileSaveastoFile"));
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
    QVERIFY(choose(f, "FileLoadasfromFile"));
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
    QVERIFY(choose(f, "FileLoadasfromFile"));
    QCOMPARE(f.notifier().messages(),
             QStringList{"Not a Quillbarrow .plist file!\n" + reader.errorMessage});
    QVERIFY(reader.errorMessage.startsWith("Not a plist file: "));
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
    QVERIFY(choose(f, "FileLoadasfromFile"));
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
                         reader.errorMessage;
    f.notifier().queueSavePath(path);
    QVERIFY(choose(f, "FileSaveastoFile"));
    QCOMPARE(f.notifier().messages(), QStringList{said});
    QCOMPARE(readAll(path), notes);
    f.notifier().clear();
    f.control<qb::TabPanel>("TabMain")->setValue(0); // the command of the "Memories" page
    f.notifier().queueSavePath(path);
    QVERIFY(choose(f, "MemorySaveBankas"));
    QCOMPARE(f.notifier().messages(), QStringList{said});
    QCOMPARE(readAll(path), notes);
}

QTEST_MAIN(DamagedFilesEndToEndTest)
#include "test_damaged_files_end_to_end.moc"
