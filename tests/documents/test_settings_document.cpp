// "Save all as..." and "Load all from...": the settings document written from the pages' controls
// and read back (by plistlib too), restored into a fresh window, and the files that must change
// nothing: other kinds of file, values that do not fit their controls, names against the editor's
// rule, a target that cannot be written.

#include "DocumentsHarness.h"

#include "civ/MemoryRecord.h"
#include "documents/SettingsTable.h"
#include "plist/Plist.h"
#include "plist/PlistLimits.h"
#include "support/ChildProcess.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace qb;
using qb::test::DocumentsHarness;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike here; the tests compare the result with non-empty bytes, which makes either case fail.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE expand to a plain return on failure, which is why this returns void. A
// failed write is recorded, but only this helper is left: the calling test runs on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    // The file is closed, and its bytes flushed, when this object goes out of scope, so the
    // program under test finds the whole content once the helper has returned.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A property list of string entries in the program's layout.
QByteArray plistOf(const QList<std::pair<QByteArray, QByteArray>> &strings,
                   const QByteArray &more = {})
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>\n";
    // Keys and values go in unescaped, so a caller must write the XML entities itself, as with
    // "A&amp;B". That also lets a test put broken bytes into the file on purpose.
    for (const auto &[key, value] : strings)
        xml += "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
    // Raw XML inside the outer dictionary, after the strings: it must be whole pairs of a key and
    // its value, unless a damaged file is wanted.
    xml += more;
    xml += "</dict>\n</plist>\n";
    return xml;
}

// A set, so that comparing two documents does not depend on the order of their entries.
QSet<QString> keysOf(const QJsonObject &root)
{
    const QStringList keys = root.keys();
    return {keys.begin(), keys.end()};
}

// What two sets of keys do not share.
QString keysDiffer(const QSet<QString> &actual, const QSet<QString> &expected)
{
    // Both directions are needed, since either set may hold keys the other lacks. For actual {A,
    // B} and expected {B, C} the text is "missing: C; extra: A". The sorting keeps the text the
    // same from run to run, as a QSet has no fixed order.
    QStringList missing = (expected - actual).values();
    QStringList extra = (actual - expected).values();
    missing.sort();
    extra.sort();
    return QStringLiteral("missing: ") + missing.join(u' ') + QStringLiteral("; extra: ") +
           extra.join(u' ');
}

// The entries "Save all as..." writes: the marker and a key per stored row of the pages.
QSet<QString> documentKeys()
{
    QSet<QString> keys{QStringLiteral("Application")};
    for (const StoredControl &row : settingRows()) {
        // A list's key is built from the control's name and its index as it stands, even where the
        // list has no index of its own: that is how the key "ListVFO.-2147483648", looked up in
        // savedDocumentHoldsEveryEntry, comes about. The other kinds bring their key text from the
        // table.
        keys.insert(row.kind == SettingKind::List
                        ? QStringLiteral("%1.%2").arg(row.controlName()).arg(row.index)
                        : row.keyText());
    }
    // The memory banks' hidden lists.
    for (int bank = 0; bank < civ::kMemoryBanks; ++bank)
        keys.insert(QStringLiteral("ListBackUp.%1").arg(bank));
    return keys;
}

// A list entry of rows of two cells (label, name).
QByteArray listEntry(const QByteArray &key, const QList<QByteArray> &names)
{
    // The label is the row's position counted from 1: {"OK", "X"} gives the rows ("1", "OK") and
    // ("2", "X"). The remaining columns are left out of the file, so loading such an entry also
    // exercises rows that are too short. Names must be escaped by the caller.
    QByteArray xml = "\t<key>" + key +
                     "</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string></string>\n"
                     "\t\t<key>elements</key>\n\t\t<array>\n";
    for (int i = 0; i < names.size(); ++i)
        xml += "\t\t\t<array>\n\t\t\t\t<string>" + QByteArray::number(i + 1) +
               "</string>\n\t\t\t\t<string>" + names[i] + "</string>\n\t\t\t</array>\n";
    xml += "\t\t</array>\n\t</dict>\n";
    return xml;
}

// A list entry of the given rows, each its cells from column 0.
QByteArray rowsEntry(const QByteArray &key, const QList<QList<QByteArray>> &rows)
{
    // Unlike listEntry, the caller gives the label too, and rows may differ in length. In {"1",
    // "B\tD", "banana", "XYZ", "9"} the name is column 1, the receive frequency column 2, the mode
    // column 3 and the filter column 4, which is how the refusal messages name them.
    QByteArray xml = "\t<key>" + key +
                     "</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string></string>\n"
                     "\t\t<key>elements</key>\n\t\t<array>\n";
    for (const QList<QByteArray> &cells : rows) {
        xml += "\t\t\t<array>\n";
        for (const QByteArray &cell : cells)
            xml += "\t\t\t\t<string>" + cell + "</string>\n";
        xml += "\t\t\t</array>\n";
    }
    xml += "\t\t</array>\n\t</dict>\n";
    return xml;
}

// Gives every page control of the document a value other than its start-up one.
void fillPages(DocumentsHarness &h)
{
    // The + 1 keeps each popup off row 0, where a load without an entry would leave it: index 1
    // takes row 2, index 4 row 5, index 5 row 1 and index 12 row 3.
    for (int i = 1; i <= 12; ++i)
        h.get<QComboBox>("PopWidth", i)->setCurrentIndex(i % 5 + 1);
    for (int i : {1, 2, 3})
        h.get<QCheckBox>("CheckSharp", i)->setChecked(true);
    // Same pattern over four rows: index 1 takes row 2, index 3 row 4 and index 4 row 1.
    for (int i = 1; i <= 12; ++i)
        h.get<QComboBox>("PopAGC", i)->setCurrentIndex(i % 4 + 1);
    for (int i = 1; i <= 4; ++i)
        h.get<QLineEdit>("EditCW", i)->setText(QStringLiteral("CQ TEST %1").arg(i));
    h.get<QLineEdit>("EditQSO")->setText("042");
    h.get<QComboBox>("PopKeyerType")->setCurrentIndex(1);
    h.get<QComboBox>("PopMark")->setCurrentIndex(2);
    h.get<QComboBox>("PopSync")->setCurrentIndex(1);
    h.get<QComboBox>("PopSetup2", 12)->setCurrentIndex(1);
    // Rows 0, 1, 2, 0, 1, 2, 0: neighbouring popups differ, so a value restored to the index next
    // door shows up in the picture.
    for (int i = 0; i <= 6; ++i)
        h.get<QComboBox>("PopupTBW", i)->setCurrentIndex(i % 3);
    // Values 3 to 8, a different one for each slider, so that no two can be swapped unnoticed.
    for (int i = 0; i <= 5; ++i)
        h.get<QSlider>("SliderAudio", i)->setValue(i + 3);
    h.get<QSlider>("SliderTXMon")->setValue(3);
    h.get<QComboBox>("PopVOX")->setCurrentIndex(1);
    for (int i = 1; i <= 5; ++i)
        h.get<QSlider>("SliderDisplay", i)->setValue(10 * i);
    h.get<QComboBox>("PopDisplay", 22)->setCurrentIndex(1);
    h.get<QLineEdit>("EditMyCall")->setText("DL1ABC");
    h.get<QComboBox>("PopSetup1", 11)->setCurrentIndex(1);
    h.get<QSlider>("SliderBeep")->setValue(77);
    h.get<QComboBox>("PopSign")->setCurrentIndex(1);
    h.get<QLineEdit>("EditSplitOffeset")->setText("0.100");
    h.get<QLineEdit>("EditDup", 2)->setText("0.600");
    h.get<QSlider>("SliderSpeachlevel")->setValue(55);
    h.get<QComboBox>("PopSetup3", 6)->setCurrentIndex(1);
    ListBox *vfo = h.get<ListBox>("ListVFO");
    // Three columns of one row, the last being column 9, the highest that picture() reads from
    // this list.
    vfo->setCell(4, 1, "7074.000");
    vfo->setCell(4, 2, "USB");
    vfo->setCell(4, 9, "X");
}

// What the document carries of a window: every page value and every bank's cells.
QStringList picture(DocumentsHarness &h)
{
    // The result is a flat list compared as a whole, so two windows match only if their registries
    // give the controls in the same order. Controls of a type not tested for below, list boxes
    // among them, add nothing in this loop; the lists that matter are read after it.
    QStringList out;
    for (const QObject *control : h.registry().all()) {
        const QString name = control->objectName();
        if (const auto *popup = qobject_cast<const QComboBox *>(control))
            out << name + "=" + QString::number(popup->currentIndex());
        else if (const auto *slider = qobject_cast<const QSlider *>(control))
            out << name + "=" + QString::number(slider->value());
        else if (const auto *box = qobject_cast<const QCheckBox *>(control))
            out << name + "=" + (box->isChecked() ? "1" : "0");
        else if (const auto *field = qobject_cast<const QLineEdit *>(control))
            out << name + "=" + field->text();
    }
    const ListBox *vfo = h.get<ListBox>("ListVFO");
    for (int row = 0; row < vfo->listCount(); ++row) {
        for (int column = 0; column < 10; ++column)
            out << vfo->cell(row, column);
    }
    // Read from the hidden lists and not from the table on show, so an edit in the table counts
    // only once it has been stored into its bank. mid(1) drops the first entry of each row.
    for (int bank = 0; bank < kBanks; ++bank) {
        for (int row = 0; row < kMemoryRows; ++row)
            out << DocumentsHarness::cells(*h.backUp(bank), row).mid(1);
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the table for
// the slot of the same name. Each test builds its own window, and those that need files their own
// temporary directory, which is removed with its object; so no test depends on another having run.
class SettingsDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void savedDocumentHoldsEveryEntry();
    void saveOverAnotherFileKeepsItsEntries();
    void roundTripRestoresEveryValue();
    void textsFillingTheirFieldsLoad();
    void cancelChangesNothing();
    void otherFilesAreRefused_data();
    void otherFilesAreRefused();
    void textsAgainstTheirPagesRulesAreRefused_data();
    void textsAgainstTheirPagesRulesAreRefused();
    void keyerTextInSmallLettersLoadsInCapitals();
    void damagedDocumentSaysWhy_data();
    void damagedDocumentSaysWhy();
    void loadKeepsTheEditsOnShowOfBanksItDoesNotCarry_data();
    void loadKeepsTheEditsOnShowOfBanksItDoesNotCarry();
    void shortBankListsAreNormalised();
    void missingBandStackingKeyLeavesTheTable();
    void unwritableTargetKeepsTheOldFile();
    void unreadableTargetIsNotWrittenOver();
    void largestFilesStayFarBelowTheLimit();
};

void SettingsDocumentTest::savedDocumentHoldsEveryEntry()
{
    QTemporaryDir dir;
    DocumentsHarness h;
    h.host().bank = 2;
    // The popup and the host are moved to bank C by hand. With its signals blocked the popup
    // starts no bank switch, which could otherwise move cells between the table and the hidden
    // lists before the save. The blocking has to end before the save, so that the window is back
    // in its normal state.
    h.get<QComboBox>("PopBank")->blockSignals(true);
    h.get<QComboBox>("PopBank")->setCurrentIndex(2);
    h.get<QComboBox>("PopBank")->blockSignals(false);
    // Row 4 is an ordinary channel and row 106 the last of the 107, a call channel; both must
    // reach the hidden list.
    DocumentsHarness::putRow(*h.list(), 4, {"TEST", "145500.000", "FM", "1"});
    DocumentsHarness::putRow(*h.list(), 106, {"CALL70", "433000.000", "FM", "1"});
    const QString path = dir.filePath("IC7K_Settings.plist");
    // The path has to be queued before the action, which asks for it while it runs; with nothing
    // queued the dialog counts as cancelled, as cancelChangesNothing relies on.
    h.notes().queueSavePath(path);
    h.documents().FileSaveastoFile_Action();

    QCOMPARE(h.notes().saveDialogs().size(), 1);
    QCOMPARE(h.notes().saveDialogs().first().defaultName, QString("IC7K_Settings.plist"));
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.notes().beeps(), 1);
    // The bank on show is stored into its hidden list first.
    QCOMPARE(h.backUp(2)->cell(4, 1), QString("TEST"));
    QCOMPARE(h.backUp(2)->cell(106, 1), QString("CALL70"));

    QString error;
    const QJsonObject root = test::readWithPlistlib(path, &error);
    // An empty object means the file could not be read; the reader's own error text then goes into
    // the test's output.
    QVERIFY2(!root.isEmpty(), qPrintable(error));
    // One entry per stored row of the pages and the marker.
    QVERIFY2(keysOf(root) == documentKeys(), qPrintable(keysDiffer(keysOf(root), documentKeys())));
    QCOMPARE(root.value("Application").toString(), QString("Quillbarrow"));
    const QJsonArray bankC = root.value("ListBackUp.2").toObject().value("elements").toArray();
    // Rows 0 to 104 are the channels 1 to 105, and rows 105 and 106 the call channels C1 and C2.
    QCOMPARE(bankC.size(), 107);
    // putRow was given four cells for this row, yet the file holds all twenty columns.
    QCOMPARE(bankC.at(4).toArray().size(), 20);
    QCOMPARE(bankC.at(4).toArray().at(1).toString(), QString("TEST"));
    QCOMPARE(bankC.at(4).toArray().at(2).toString(), QString("145500.000"));
    QCOMPARE(root.value("ListVFO.-2147483648").toObject().value("elements").toArray().size(), 39);
    // The file stores a popup's row counted from 0, not its text. toInt() would give 0 for an
    // absent entry too, but the comparison of the keys above has already ruled that out.
    QCOMPARE(root.value("Filterwidth.1").toInt(), h.get<QComboBox>("PopWidth", 1)->currentIndex());
    // The type matters as much as the value: a load refuses a Sharp entry holding an integer.
    QVERIFY(root.value("Sharp.7").isBool());
    QVERIFY(root.contains("DisplayPopups.22"));
    QVERIFY(!root.contains("DisplayPopups.21"));
    QCOMPARE(root.value("CWNumber").toString(), h.get<QLineEdit>("EditQSO")->text());
    QVERIFY(root.contains("EditMyCall"));
    QVERIFY(root.contains("S3Popups.6"));
    QVERIFY(!root.contains("TS"));
}

void SettingsDocumentTest::saveOverAnotherFileKeepsItsEntries()
{
    QTemporaryDir dir;
    DocumentsHarness h;
    const QString path = dir.filePath("Quillbarrow.plist");
    // The target has no marker and belongs to other settings. Saving reads it first and adds the
    // document's entries, so the expected keys are the union of both sets.
    writeAll(path, plistOf({{"PortName", "/dev/ttyUSB0"}, {"TS", "3"}}));
    h.notes().queueSavePath(path);
    h.documents().FileSaveastoFile_Action();
    const QJsonObject root = test::readWithPlistlib(path);
    const QSet<QString> kept = documentKeys() + QSet<QString>{"PortName", "TS"};
    QVERIFY2(keysOf(root) == kept, qPrintable(keysDiffer(keysOf(root), kept)));
    QCOMPARE(root.value("PortName").toString(), QString("/dev/ttyUSB0"));
    // TS is no entry of the document, so it must come through with both its value and its string
    // type.
    QCOMPARE(root.value("TS").toString(), QString("3"));
}

void SettingsDocumentTest::roundTripRestoresEveryValue()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    // Declared outside the block because the first window is gone before the second is built: only
    // the file and this picture carry values across.
    QStringList saved;
    {
        DocumentsHarness h;
        fillPages(h);
        // One row goes into the table on show, bank A, and one straight into the hidden list of
        // bank D, so the document has to pick up both the stored banks and the one still on show.
        // Row 98 is channel 99.
        DocumentsHarness::putRow(
            *h.list(), 0, {"ONE", "3650.000", "LSB", "1", "-", "-", "-", "-", "", "Off", "Off"});
        DocumentsHarness::putRow(
            *h.backUp(3), 98,
            {"D99", "14195.000", "USB", "2", "-", "-", "-", "-", "", "On", "Off"});
        h.notes().queueSavePath(path);
        h.documents().FileSaveastoFile_Action();
        QCOMPARE(h.notes().messages(), QStringList());
        // Taken after the save, as only the save copies the table on show into the hidden list
        // that picture() reads. Earlier, row 0 of bank A would be missing from it.
        saved = picture(h);
    }
    const QByteArray bytes = readAll(path);
    DocumentsHarness fresh;
    // Edits in a bank not yet switched away are lost, and every write mark goes.
    DocumentsHarness::putRow(*fresh.list(), 7, {"LOST"}, true);
    fresh.notes().queueOpenPath(path);
    // The marked row makes the load ask first, and the answer has to be waiting by then. The
    // question comes up because the document carries bank A, whose marked row would be replaced.
    fresh.notes().queueYesNo(Notifier::Answer::Yes);
    fresh.documents().FileLoadasfromFile_Action();
    QCOMPARE(fresh.notes().messages(), QStringList());
    QCOMPARE(fresh.notes().questions(),
             QStringList{"1 channel is marked \"Write\" and not yet written to the radio.\n\n"
                         "Load all from the file now and replace it? Choose No to load nothing "
                         "and keep it."});
    QCOMPARE(picture(fresh), saved);
    // Whichever bank was on show, a load ends on bank A, and the host, the popup and the table
    // must agree on it.
    QCOMPARE(fresh.host().bank, 0);
    QCOMPARE(fresh.get<QComboBox>("PopBank")->currentIndex(), 0);
    QCOMPARE(fresh.list()->cell(0, 1), QString("ONE"));
    // The unsaved name has given way to what the first window held in that channel, an empty one.
    QCOMPARE(fresh.list()->cell(7, 1), QString("Blank"));
    for (int row = 0; row < kMemoryRows; ++row)
        QVERIFY(!fresh.list()->cellCheck(row, ColWrite));
    QCOMPARE(fresh.get<ListBox>("ListVFO")->cell(4, 9), QString("X"));
    // The file is read, never written.
    QCOMPARE(readAll(path), bytes);
}

// Every text field filled up to its limit, and bank names of the editor's nine characters:
// the document loads whole, without a message.
void SettingsDocumentTest::textsFillingTheirFieldsLoad()
{
    // One row ties an entry's key in the file to the control, by name and index, that must show
    // its text afterwards.
    struct Field
    {
        const char *key;
        const char *control;
        int index;
        const char *text;
    };
    static const Field fields[] = {
        {"CWText.1", "EditCW", 1, "CQ CQ CQ DE DL1ABC/P ? , . @ ^ * 0123456789 TEST K"},
        {"CWText.2", "EditCW", 2, "QRZ? QRZ? DE DL1ABC DL1ABC DL1ABC PSE K 1234567890"},
        {"CWText.3", "EditCW", 3, "TU 73 ES GL DE DL1ABC/QRP @ 5NN 599 599 BK . , ? ^"},
        {"CWText.4", "EditCW", 4, "**************************************************"},
        {"CWNumber", "EditQSO", kNoIndex, "9999"},
        {"EditMyCall", "EditMyCall", kNoIndex, "DL1ABC/QRP"},
        {"EditSplitOffeset", "EditSplitOffeset", kNoIndex, "9.999"},
        {"S1Dup.0", "EditDup", 0, "9.999"},
        {"S1Dup.1", "EditDup", 1, "9.990"},
        {"S1Dup.2", "EditDup", 2, "9.900"},
        {"S1Dup.3", "EditDup", 3, "9.000"},
    };
    QList<std::pair<QByteArray, QByteArray>> strings{{"Application", "Quillbarrow"}};
    for (const Field &field : fields)
        strings.append(std::pair<QByteArray, QByteArray>(field.key, field.text));
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    // Each name is nine characters long once its entities are read: "A&amp;B &lt;9&gt; Z" becomes
    // "A&B <9> Z". Counted as written in the file it would be far longer, so the length has to be
    // judged after parsing.
    writeAll(path, plistOf(strings, listEntry("ListBackUp.2",
                                              {"REPEATER9", "DB0ABC R1", "A&amp;B &lt;9&gt; Z"})));
    DocumentsHarness h;
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    for (const Field &field : fields) {
        const auto *edit = h.get<QLineEdit>(field.control, field.index);
        // Stops before the pointer is used if there is no such control, and names the entry
        // concerned.
        QVERIFY2(edit, field.key);
        QCOMPARE(edit->text(), QString::fromLatin1(field.text));
    }
    // A QLineEdit cuts what exceeds its maximum length, so the equality above shows that nothing
    // was lost, and these sizes show that the texts really are 50 and 10 characters long.
    QCOMPARE(h.get<QLineEdit>("EditCW", 1)->text().size(), 50);
    QCOMPARE(h.get<QLineEdit>("EditMyCall")->text().size(), 10);
    QCOMPARE(h.backUp(2)->cell(0, 1), QString("REPEATER9"));
    QCOMPARE(h.backUp(2)->cell(1, 1), QString("DB0ABC R1"));
    QCOMPARE(h.backUp(2)->cell(2, 1), QString("A&B <9> Z"));
}

void SettingsDocumentTest::cancelChangesNothing()
{
    DocumentsHarness h;
    // Nothing is queued, so both dialogs are cancelled. The missing beep tells a cancelled save
    // from one that was tried: a save beeps once whether it succeeds or fails.
    h.documents().FileSaveastoFile_Action();
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.notes().beeps(), 0);
}

void SettingsDocumentTest::otherFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    // An "@" stands for the file's path, which is known only once the test has its temporary
    // directory. Each "@" is replaced, so a message must not contain one for any other reason.
    QTest::addColumn<QString>("message");
    const QByteArray bank = listEntry("ListBackUp.0", {"OK"});
    // The marker has to match as a whole: a longer text that merely begins with the program's name
    // is another kind of file.
    QTest::newRow("bank file") << plistOf({{"Application", "Quillbarrow-MemBank"}})
                               << "Not a Quillbarrow .plist file!";
    QTest::newRow("preferences") << plistOf({{"PortName", "x"}})
                                 << "Not a Quillbarrow .plist file!";
    QTest::newRow("no property list")
        << QByteArray("just text\n")
        << "Not a Quillbarrow .plist file!\nNot a plist file, so @ was not loaded";
    // The marker in capitals gets past the check of the file's kind, as the message is about the
    // value and not the file; its case does not count.
    QTest::newRow("popup row beyond its list")
        << plistOf({{"Application", "QUILLBARROW"}},
                   "\t<key>AGC.3</key>\n\t<integer>99</integer>\n")
        << "@ was not loaded: AGC.3 holds no row of its list: 99";
    // The bank entry is a good one. The bad slider value must keep it out as well, since a
    // document loads whole or not at all.
    QTest::newRow("slider beyond its range")
        << plistOf({{"Application", "Quillbarrow"}},
                   bank + "\t<key>AudioSlider.3</key>\n\t<integer>21</integer>\n")
        << "@ was not loaded: Out of range: AudioSlider.3 is 21";
    // Types are checked as the pages' own Load Default checks them, and every value that keeps
    // the document out is named.
    QTest::newRow("widths and AGC of other types")
        << plistOf({{"Application", "Quillbarrow"}, {"Filterwidth.4", "3"}},
                   "\t<key>AGC.12</key>\n\t<true/>\n")
        << "@ was not loaded: Type Mismatch: Filterwidth.4 is a string\n"
           "Type Mismatch: AGC.12 is a boolean";
    // In Qt an index of -1 means that no row is chosen, so it would be accepted by the control
    // itself; the check has to come before the control is set.
    QTest::newRow("width with no row")
        << plistOf({{"Application", "Quillbarrow"}},
                   "\t<key>Filterwidth.2</key>\n\t<integer>-1</integer>\n")
        << "@ was not loaded: Filterwidth.2 holds no row of its list: -1";
    QTest::newRow("shape box of another type")
        << plistOf({{"Application", "Quillbarrow"}},
                   "\t<key>Sharp.7</key>\n\t<integer>1</integer>\n")
        << "@ was not loaded: Type Mismatch: Sharp.7 is a integer";
    QTest::newRow("popup and slider holding no number")
        << plistOf({{"Application", "Quillbarrow"}, {"CWPitch", "high"}},
                   "\t<key>S1BeepLevel</key>\n\t<date>2024-01-01T00:00:00Z</date>\n")
        << "@ was not loaded: Type Mismatch: CWPitch is a string\n"
           "Type Mismatch: S1BeepLevel is a date";
    QTest::newRow("text field holding a dictionary")
        << plistOf({{"Application", "Quillbarrow"}}, "\t<key>CWText.2</key>\n\t<dict/>\n")
        << "@ was not loaded: Type Mismatch: CWText.2 is a dict";
    // Five digits in a field that holds four: "9999" is the longest that
    // textsFillingTheirFieldsLoad gets into it.
    QTest::newRow("text beyond its mask")
        << plistOf({{"Application", "Quillbarrow"}, {"CWNumber", "12345"}})
        << "@ was not loaded: CWNumber: the text does not fit its field";
    // The name holds a real tab, which the message shows as a backslash and a t, so that the user
    // can see it. The entry's index 1 is named as bank B, and the list's second row as channel 2.
    QTest::newRow("name not printable")
        << plistOf({{"Application", "Quillbarrow"}}, listEntry("ListBackUp.1", {"OK", "B\tD"}))
        << "@ was not loaded: ListBackUp.1: cells that no channel can hold:\n"
           "Bank B, channel 2, \"Name\": \"B\\tD\"";
    // A bad name hides no other cell, and the page values are named beside the banks' cells.
    QTest::newRow("page value, name and cells")
        << plistOf({{"Application", "Quillbarrow"}},
                   "\t<key>AGC.3</key>\n\t<integer>99</integer>\n" +
                       rowsEntry("ListBackUp.1", {{"1", "B\tD", "banana", "XYZ", "9"}}))
        << "@ was not loaded: AGC.3 holds no row of its list: 99\n"
           "ListBackUp.1: cells that no channel can hold:\n"
           "Bank B, channel 1, \"Name\": \"B\\tD\"\n"
           "Bank B, channel 1, \"RX QRG\": \"banana\"\n"
           "Bank B, channel 1, \"Mode\": \"XYZ\"\n"
           "Bank B, channel 1, \"Fi.\": \"9\"";
    // Every cell of every bank is checked, and every one that no channel can hold is named.
    QList<QList<QByteArray>> bankB = {
        {"1", "Blank"}, {"2", "Blank"}, {"3", "Blank"}, {"4", "BADROW", "banana", "XYZ", "9"}};
    QList<QList<QByteArray>> bankD;
    // Fills the rows 0 to 104, so that the row appended next lands on 105, the call channel C1.
    for (int row = 0; row < 105; ++row)
        bankD.append({QByteArray::number(row + 1), "Blank"});
    // Only the frequency of this row is bad. Ordinary channels take 3650.000 and 14195.000 in
    // these tests, while 7050.000 is refused for C1.
    bankD.append({"C1", "CALL", "7050.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "Off"});
    // Replaces channel 2 with a row whose mode alone is wrong; its name, "SSB", is no error
    // although it reads like a mode.
    bankD[1] = {"2", "SSB", "14195.000", "NFM", "1", "-", "-", "-", "-", "", "Off", "Off"};
    QTest::newRow("cells no channel can hold in two banks")
        << plistOf({{"Application", "Quillbarrow"}},
                   rowsEntry("ListBackUp.1", bankB) + rowsEntry("ListBackUp.3", bankD))
        << "@ was not loaded: ListBackUp.1: cells that no channel can hold:\n"
           "Bank B, channel 4, \"RX QRG\": \"banana\"\n"
           "Bank B, channel 4, \"Mode\": \"XYZ\"\n"
           "Bank B, channel 4, \"Fi.\": \"9\"\n"
           "ListBackUp.3: cells that no channel can hold:\n"
           "Bank D, channel 2, \"Mode\": \"NFM\"\n"
           "Bank D, channel C1, \"RX QRG\": \"7050.000\"";
}

void SettingsDocumentTest::otherFilesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("other.plist");
    writeAll(path, file);
    DocumentsHarness h;
    // The controls are moved off their start-up values first, so that a load which reset them
    // before refusing the file would show in the picture.
    fillPages(h);
    const QStringList before = picture(h);
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    // Exactly one message, however many values are bad.
    QCOMPARE(h.notes().messages(), QStringList{QString(message).replace("@", path)});
    QCOMPARE(picture(h), before);
    QCOMPARE(readAll(path), file);
}

void SettingsDocumentTest::textsAgainstTheirPagesRulesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // Puts the marker first, so that each row passes the check of the file's kind and is refused
    // for its texts.
    const auto document = [](const QList<std::pair<QByteArray, QByteArray>> &texts) {
        QList<std::pair<QByteArray, QByteArray>> strings{{"Application", "Quillbarrow"}};
        return plistOf(strings + texts);
    };
    QTest::newRow("keyer memory with a sign the keyer lacks")
        << document({{"CWText.2", "CQ!"}})
        << "@ was not loaded: CWText.2: the text does not fit its field";
    // The two bytes are valid UTF-8 for one letter, so the file itself reads well and the refusal
    // comes from the keyer's set of characters. Compare the lone \xff among the damaged documents.
    QTest::newRow("keyer memory beyond ASCII")
        << document({{"CWText.4", "CQ \xc3\xbd"}})
        << "@ was not loaded: CWText.4: the text does not fit its field";
    QTest::newRow("call sign with a hyphen in small letters")
        << document({{"EditMyCall", "dl-1"}})
        << "@ was not loaded: Not accepted: EditMyCall is dl-1";
    // Small letters are refused here, whereas a keyer memory takes them and shows capitals.
    QTest::newRow("call sign in small letters")
        << document({{"EditMyCall", "dl1abc"}})
        << "@ was not loaded: Not accepted: EditMyCall is dl1abc";
    QTest::newRow("split offset beyond 9.999 MHz")
        << document({{"EditSplitOffeset", "12.5"}})
        << "@ was not loaded: Not accepted: EditSplitOffeset is 12.5";
    QTest::newRow("duplex offset of no number")
        << document({{"S1Dup.2", "x"}}) << "@ was not loaded: Not accepted: S1Dup.2 is x";
    // 0.6005 MHz is 600.5 kHz. The offset is small enough, but it has a fourth decimal.
    QTest::newRow("duplex offset finer than a kilohertz")
        << document({{"S1Dup.0", "0.6005"}}) << "@ was not loaded: Not accepted: S1Dup.0 is 0.6005";
    // Checking goes on after the first bad text, so one message lists all four.
    QTest::newRow("every bad text named")
        << document({{"CWText.1", "CQ!"},
                     {"EditMyCall", "dl-1"},
                     {"EditSplitOffeset", "12.5"},
                     {"S1Dup.2", "x"}})
        << "@ was not loaded: CWText.1: the text does not fit its field\n"
           "Not accepted: EditMyCall is dl-1\n"
           "Not accepted: EditSplitOffeset is 12.5\n"
           "Not accepted: S1Dup.2 is x";
}

// A stored text is checked by the rule the page's own Load Default applies to it (the keyer's
// characters, the call sign's, an offset's), so a document never gives a field a text the page
// would refuse; one that does not fit keeps the whole document out.
void SettingsDocumentTest::textsAgainstTheirPagesRulesAreRefused()
{
    // QFETCH takes the columns from the table of the test that is running, so the shared body
    // works on the rows above. Both tables must therefore keep the columns "file" and "message"
    // with the same types.
    otherFilesAreRefused();
}

// As the keyer memory's field shows typed letters and its Load Default loads them.
void SettingsDocumentTest::keyerTextInSmallLettersLoadsInCapitals()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    writeAll(path, plistOf({{"Application", "Quillbarrow"}, {"CWText.3", "cq de dl1abc"}}));
    DocumentsHarness h;
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.get<QLineEdit>("EditCW", 3)->text(), QString("CQ DE DL1ABC"));
}

void SettingsDocumentTest::damagedDocumentSaysWhy_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray whole = plistOf({{"Application", "Quillbarrow"}, {"CWText.1", "CQ"}});
    // The closing tags and their line ends take 17 of the 30 bytes. The other 13 reach back over
    // "CQ" and its end tag, so the file breaks off inside the last <string> tag.
    QTest::newRow("truncated") << whole.left(whole.size() - 30);
    // The byte 0xFF occurs nowhere in valid UTF-8.
    QTest::newRow("invalid UTF-8")
        << plistOf({{"Application", "Quillbarrow"}, {"CWText.1", "CQ \xff"}});
    QByteArray deep;
    // Each level is opened here and closed in the second loop, so the XML is well formed and only
    // its depth can make the reader give up.
    for (int level = 0; level < 200; ++level)
        deep += "<key>a</key><dict>";
    for (int level = 0; level < 200; ++level)
        deep += "</dict>";
    QTest::newRow("nested beyond the reader's limit")
        << plistOf({{"Application", "Quillbarrow"}}, deep + "\n");
}

// The reader's reason comes with the refusal: the file may well be a damaged document of ours.
void SettingsDocumentTest::damagedDocumentSaysWhy()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    writeAll(path, file);
    // Reads the same file directly to get the reason, so the test fixes the wording in front of it
    // and the way it is passed on, but not the parser's own text.
    const plist reader(path);
    QVERIFY(reader.loadFailed());
    QVERIFY2(reader.errorMessage.startsWith("Not a plist file, so " + path + " was not loaded: "),
             qPrintable(reader.errorMessage));
    DocumentsHarness h;
    fillPages(h);
    const QStringList before = picture(h);
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(),
             QStringList{"Not a Quillbarrow .plist file!\n" + reader.errorMessage});
    QCOMPARE(picture(h), before);
    QCOMPARE(readAll(path), file);
}

void SettingsDocumentTest::loadKeepsTheEditsOnShowOfBanksItDoesNotCarry_data()
{
    QTest::addColumn<int>("bankShown");
    // The document carries bank B alone, so neither bank on show is replaced. A load ends on bank
    // A: with bank C on show the edit must go into its hidden list before the table changes, and
    // with bank A it must still be in the table afterwards.
    QTest::newRow("bank A on show") << 0;
    QTest::newRow("bank C on show") << 2;
}

// A bank the document does not carry keeps what the table showed of it, edits not yet switched
// away included; a bank it carries takes the document's rows.
void SettingsDocumentTest::loadKeepsTheEditsOnShowOfBanksItDoesNotCarry()
{
    QFETCH(int, bankShown);
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    writeAll(path,
             plistOf({{"Application", "Quillbarrow"}}, listEntry("ListBackUp.1", {"FROM FILE"})));
    DocumentsHarness h;
    // A real switch this time, with the signals left on, so the host's bank has to follow. For
    // bank A the popup is already there and nothing happens.
    h.get<QComboBox>("PopBank")->setCurrentIndex(bankShown);
    QCOMPARE(h.host().bank, bankShown);
    DocumentsHarness::putRow(*h.list(), 0, {"LOCAL RPT", "145600.000", "FM", "1"}, true);
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    // The marked edit is not in a bank the document carries: nothing to ask.
    QCOMPARE(h.notes().questions(), QStringList());
    QCOMPARE(h.host().bank, 0);
    QCOMPARE(h.backUp(bankShown)->cell(0, 1), QString("LOCAL RPT"));
    QCOMPARE(h.backUp(bankShown)->cell(0, 2), QString("145600.000"));
    QCOMPARE(h.backUp(1)->cell(0, 1), QString("FROM FILE"));
    // The table now shows bank A: the edit itself if it was made there, otherwise the untouched
    // first channel.
    QCOMPARE(h.list()->cell(0, 1), bankShown == 0 ? QString("LOCAL RPT") : QString("Blank"));
    // Going back to the bank brings the edit into the table again, which shows that the hidden
    // list had it and not just the screen.
    h.get<QComboBox>("PopBank")->setCurrentIndex(bankShown);
    QCOMPARE(h.list()->cell(0, 1), QString("LOCAL RPT"));
}

void SettingsDocumentTest::shortBankListsAreNormalised()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("short.plist");
    // Two rows instead of 107, and a second name of 19 characters. Neither keeps the document out:
    // the list is filled up, and the name is cut to its first nine characters, "SECOND NA".
    writeAll(path, plistOf({{"Application", "Quillbarrow"}},
                           listEntry("ListBackUp.0", {"FIRST", "SECOND NAME IS LONG"})));
    DocumentsHarness h;
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.backUp(0)->listCount(), 107);
    QCOMPARE(h.backUp(0)->cell(0, 1), QString("FIRST"));
    QCOMPARE(h.backUp(0)->cell(1, 1), QString("SECOND NA"));
    // Rows that the file lacks get the label of their position, 3 for row 2 and C1 for row 105,
    // and the name of an empty channel.
    QCOMPARE(h.backUp(0)->cell(2, 0), QString("3"));
    QCOMPARE(h.backUp(0)->cell(2, 1), QString("Blank"));
    QCOMPARE(h.backUp(0)->cell(105, 0), QString("C1"));
    // The table on show must follow the hidden list, as the load ends on the bank that was read.
    QCOMPARE(h.list()->listCount(), 107);
    QCOMPARE(h.list()->cell(1, 1), QString("SECOND NA"));
    QCOMPARE(h.list()->cell(106, 0), QString("C2"));
}

void SettingsDocumentTest::missingBandStackingKeyLeavesTheTable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("novfo.plist");
    writeAll(path, plistOf({{"Application", "Quillbarrow"}}));
    DocumentsHarness h;
    ListBox *vfo = h.get<ListBox>("ListVFO");
    // Changed before the load, so that a table reset to its start-up rows could not pass for one
    // left alone.
    vfo->setCell(0, 1, "1810.000");
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(vfo->listCount(), 39);
    QCOMPARE(vfo->cell(0, 0), QString("160m/1"));
    QCOMPARE(vfo->cell(0, 1), QString("1810.000"));
    // A document holding only the marker: popups on row 0, the contest number "001".
    QCOMPARE(h.get<QComboBox>("PopAGC", 4)->currentIndex(), 0);
    QCOMPARE(h.get<QLineEdit>("EditQSO")->text(), QString("001"));
}

void SettingsDocumentTest::unwritableTargetKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IC7K_Settings.plist");
    const QByteArray old = plistOf({{"Application", "Quillbarrow"}, {"Old", "entry"}});
    writeAll(path, old);
    DocumentsHarness h;
    // A disk that takes no more than 4096 bytes of the new document.
    const int result = test::runUnderWriteLimit(4096, [&] {
        h.notes().queueSavePath(path);
        h.documents().FileSaveastoFile_Action();
        const QStringList messages = h.notes().messages();
        return messages.size() == 1 && messages.first().startsWith(path + " was not saved: ") &&
                       h.notes().beeps() == 1
                   ? 0
                   : 1;
    });
    QCOMPARE(result, 0);
    // The old content must be complete. Opening the target itself for writing would have emptied
    // it before the failure was known.
    QCOMPARE(readAll(path), old);
}

void SettingsDocumentTest::unreadableTargetIsNotWrittenOver()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.plist");
    // The tags are left open, so this is no readable property list. Saving normally keeps the
    // entries already in its target, and here it cannot tell what they are.
    const QByteArray old = "<?xml version=\"1.0\"?>\n<plist><dict><key>a</key>";
    writeAll(path, old);
    DocumentsHarness h;
    h.notes().queueSavePath(path);
    h.documents().FileSaveastoFile_Action();
    // Read after the save, only to learn the reason the message should end with. It is the same
    // reason because the file has not changed, as the last comparison confirms.
    const plist reader(path);
    QVERIFY(reader.loadFailed());
    QCOMPARE(h.notes().messages(),
             QStringList{path +
                         " was not saved: the file there could not be read as a property list, "
                         "so it was left as it is.\n" +
                         reader.fileFailure()->why()});
    QCOMPARE(h.notes().beeps(), 1);
    QCOMPARE(readAll(path), old);
}

// The limit on a file's size (plist/PlistLimits.h) stands a few times above the largest file
// the program writes: here every text field full and every channel of every bank holding the
// widest cells its columns take, the name in characters the file writes five bytes for. The
// settings document carries the five banks and every page; a bank's file and the CSV export one
// bank; the preferences file the pages' defaults, fewer than the document's.
void SettingsDocumentTest::largestFilesStayFarBelowTheLimit()
{
    DocumentsHarness h;
    fillPages(h);
    for (QObject *control : h.registry().all()) {
        if (auto *field = qobject_cast<QLineEdit *>(control))
            field->setText(QString(field->maxLength() < 1000 ? field->maxLength() : 64, 'W'));
    }
    // The cells from column 1 on. An ampersand is written as "&amp;", so the nine of a name take
    // 45 bytes, which makes about 24 KB over the 535 channels of the five banks.
    const QStringList widest{"&&&&&&&&&", "470000.000", "RTTY-R", "1",     "254.1", "254.1",
                             "Off",       "754",        "DUP-",   "Off",   "On",    "470000.000",
                             "RTTY-R",    "1",          "254.1",  "254.1", "Off",   "754"};
    // The table on show is filled along with the hidden lists, because the save stores it over the
    // list of its bank; left empty, it would shrink one bank again.
    for (ListBox *list :
         {h.list(), h.backUp(0), h.backUp(1), h.backUp(2), h.backUp(3), h.backUp(4)}) {
        for (int row = 0; row < kMemoryRows; ++row)
            DocumentsHarness::putRow(*list, row, widest, true);
    }
    QTemporaryDir dir;
    const QString document = dir.filePath("IC7K_Settings.plist");
    const QString bank = dir.filePath("IC7K_Memory.plist");
    const QString csv = dir.filePath("IC-7000.csv");
    h.notes().queueSavePath(document);
    h.documents().FileSaveastoFile_Action();
    // Each path is queued just before its own action, so that every dialog gets the file meant for
    // it.
    h.notes().queueSavePath(bank);
    h.documents().MemorySaveBankas_Action();
    h.notes().queueSavePath(csv);
    h.documents().MemorycsvExport_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    const qint64 largest =
        std::max({QFileInfo(document).size(), QFileInfo(bank).size(), QFileInfo(csv).size()});
    // About 330 KB, the settings document.
    QVERIFY2(largest > 250'000 && largest * 4 <= plistlimits::kMaxFileBytes,
             qPrintable(QStringLiteral("settings %1, bank %2, CSV %3 bytes")
                            .arg(QFileInfo(document).size())
                            .arg(QFileInfo(bank).size())
                            .arg(QFileInfo(csv).size())));
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included below, after the class is complete.
QB_TEST_MAIN(SettingsDocumentTest)
#include "test_settings_document.moc"
