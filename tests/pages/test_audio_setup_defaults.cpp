// "Save Default" and "Load Default" of the "Audio" and "Setup" pages against a private
// preferences file: the round trip (read back by Python's plistlib too), the keys of other pages
// kept, a load with no file, and every key that cannot be stored or read named in the message.

#include "AudioSetupHarness.h"
#include "pages/audio/AudioItems.h"
#include "pages/setup/SetupItems.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

using qb::kNoIndex;
using qb::test::AudioSetupHarness;
using qb::test::TestSandbox;

namespace {

using Entry = TestSandbox::Entry;

// A set, so that files can be compared by which keys they hold, whatever order the writer put them
// in.
QSet<QString> keysOf(const QJsonObject &file)
{
    // The list needs a name of its own: begin and end must come from the same list, and two calls
    // of keys() would give two.
    const QStringList keys = file.keys();
    return {keys.begin(), keys.end()};
}

// The keys a page's "Save Default" writes: one per stored row.
QSet<QString> storedKeys(std::span<const qb::pages::ItemBinding> table)
{
    // The expected keys come from the page's table, so comparing this set with the file's finds a
    // missing key as well as one too many.
    QSet<QString> keys;
    for (const qb::pages::ItemBinding *row : qb::pages::storedRows(table))
        keys.insert(QLatin1String(row->key));
    return keys;
}

// The Audio page's values, key by key, as a test sets and expects them.
const QList<std::pair<QString, int>> kAudioValues{
    {"TBW.0", 1},          {"TBW.1", 2},          {"TBW.2", 3},          {"TBW.3", 0},
    {"TBW.4", 2},          {"TBW.5", 1},          {"TBW.6", 2},          {"AudioSlider.0", 35},
    {"AudioSlider.1", 61}, {"AudioSlider.2", 99}, {"AudioSlider.3", 17}, {"AudioSlider.4", 1},
    {"AudioSlider.5", 9},  {"AudioTXMon", 1},     {"AudioCWLimit", 1},   {"AudioComp", 1},
    {"AudioVOX", 1},
};

// Names one control: the element within its array, or kNoIndex for a control that stands alone.
struct AudioKey
{
    const char *control;
    int index;
};
// In the same order as kAudioValues: entry 7 here, SliderAudio 0, belongs to "AudioSlider.0"
// there. audioRoundTrip walks both by one index, so an entry added to one list needs its partner
// at the same place in the other.
const AudioKey kAudioControls[] = {
    {"PopupTBW", 0},          {"PopupTBW", 1},
    {"PopupTBW", 2},          {"PopupTBW", 3},
    {"PopupTBW", 4},          {"PopupTBW", 5},
    {"PopupTBW", 6},          {"SliderAudio", 0},
    {"SliderAudio", 1},       {"SliderAudio", 2},
    {"SliderAudio", 3},       {"SliderAudio", 4},
    {"SliderAudio", 5},       {"PopTXMonitor", kNoIndex},
    {"PopLimiter", kNoIndex}, {"PopCompressor", kNoIndex},
    {"PopVOX", kNoIndex},
};

// Gives a popup's row or a slider's value. A name that is no popup is taken for a slider without a
// further check, so the control must be one of the two and must exist.
int valueOf(AudioSetupHarness &h, const char *control, int index)
{
    if (QComboBox *p = h.popup(QLatin1String(control), index))
        return p->currentIndex();
    return h.slider(QLatin1String(control), index)->value();
}

// The counterpart of valueOf. The value is set on the control itself, so the page's change
// handlers and mirrors run as they would for the user.
void setValue(AudioSetupHarness &h, const char *control, int index, int value)
{
    if (QComboBox *p = h.popup(QLatin1String(control), index))
        p->setCurrentIndex(value);
    else
        h.slider(QLatin1String(control), index)->setValue(value);
}

// One snapshot of the whole page, for comparing before and after a load.
QList<int> audioValues(AudioSetupHarness &h)
{
    QList<int> values;
    for (const AudioKey &key : kAudioControls)
        values << valueOf(h, key.control, key.index);
    return values;
}

// Every Setup control's value as text, in the keys' order.
QStringList setupPicture(AudioSetupHarness &h)
{
    QStringList values;
    for (int i = 1; i <= 5; ++i)
        values << QString::number(h.slider("SliderDisplay", i)->value());
    // Element numbers follow the radio's items: item 22 is element 6 and item 38 is element 22.
    // Item 37, which would be element 21, is the call sign, a text field, so there is no popup to
    // ask for.
    for (int i = 6; i <= 22; ++i)
        if (i != 21)
            values << QString::number(h.popup("PopDisplay", i)->currentIndex());
    values << h.text("EditMyCall") << QString::number(h.popup("PopTXMonitor2")->currentIndex())
           << QString::number(h.slider("SliderTXMon")->value());
    for (int i = 0; i < 12; ++i)
        values << QString::number(h.popup("PopSetup1", i)->currentIndex());
    values << QString::number(h.slider("SliderBeep")->value())
           << QString::number(h.popup("PopSign")->currentIndex()) << h.text("EditSplitOffeset");
    // The offsets are taken exactly as they stand in the fields, so "0.6" and "0.600" count as
    // different.
    for (int i = 0; i < 4; ++i)
        values << h.text("EditDup", i);
    values << QString::number(h.slider("SliderSpeachlevel")->value());
    for (int i = 0; i < 20; ++i)
        values << QString::number(h.popup("PopSetup2", i)->currentIndex());
    for (int i = 0; i < 7; ++i)
        values << QString::number(h.popup("PopSetup3", i)->currentIndex());
    return values;
}

// A Setup page unlike its Reset: every control away from row 0 where it can be.
void fillSetup(AudioSetupHarness &h)
{
    // Gives 13, 23, 33, 43 and 53: all different from each other and from the "Reset" values 40,
    // 70, 40, 65 and 50, so swapped or unloaded sliders show up.
    for (int i = 1; i <= 5; ++i)
        h.slider("SliderDisplay", i)->setValue(10 * i + 3);
    for (int i = 6; i <= 22; ++i)
        if (i != 21)
            h.popup("PopDisplay", i)->setCurrentIndex(i % 2);
    // Must come after the loop, which has just set this element to row 1.
    h.popup("PopDisplay", 19)->setCurrentIndex(2);
    h.get<QLineEdit>("EditMyCall")->setText("DL1ABC/P");
    h.popup("PopTXMonitor2")->setCurrentIndex(1);
    h.slider("SliderTXMon")->setValue(44);
    for (int i = 0; i < 12; ++i)
        h.popup("PopSetup1", i)->setCurrentIndex(1);
    h.popup("PopSetup1", 11)->setCurrentIndex(2);
    h.slider("SliderBeep")->setValue(77);
    h.popup("PopSign")->setCurrentIndex(1);
    h.get<QLineEdit>("EditSplitOffeset")->setText("1.250");
    // "0.6" and the empty text are not in the form the fields take when they are left. They are
    // there to show that saving and loading keep the text as it is.
    const QStringList dups{"0.6", "0.500", "9.999", ""};
    for (int i = 0; i < 4; ++i)
        h.get<QLineEdit>("EditDup", i)->setText(dups[i]);
    h.slider("SliderSpeachlevel")->setValue(12);
    for (int i = 0; i < 20; ++i)
        h.popup("PopSetup2", i)->setCurrentIndex(1);
    // Rows far down the two key lists, to go beyond the 0 and 1 of the other popups. Like the
    // other exceptions they follow the loop that sets the whole array.
    h.popup("PopSetup2", 8)->setCurrentIndex(20);
    h.popup("PopSetup2", 9)->setCurrentIndex(12);
    for (int i = 0; i < 7; ++i)
        h.popup("PopSetup3", i)->setCurrentIndex(1);
}

} // namespace

// Each slot builds a sandbox before its harness, so the buttons work on a preferences file that
// belongs to that test alone. The usual path is to fill the controls, save, read the file with an
// independent reader, press "Reset" and load again. Without the "Reset" in between, a load that
// did nothing would pass.
class AudioSetupDefaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void audioRoundTrip()
    {
        TestSandbox sandbox;
        // Two keys that are not the Audio page's are already in the file, a text and a number, to
        // show that saving adds to the file and does not replace it.
        QVERIFY(sandbox.writePreferences({Entry{"PortName", "string", "/dev/ttyUSB0"},
                                          TestSandbox::integer("Filterwidth.3", 7)}));
        AudioSetupHarness h;
        for (int i = 0; i < kAudioValues.size(); ++i)
            setValue(h, kAudioControls[i].control, kAudioControls[i].index, kAudioValues[i].second);
        // Taken from the controls after all of them are set, so it holds what the page shows at
        // the moment of saving.
        const QList<int> saved = audioValues(h);
        h.press("PushSave7_Action");
        QVERIFY2(h.notes().messages().isEmpty(), qPrintable(h.notes().messages().join('|')));

        QString error;
        const QJsonObject file = qb::test::readWithPlistlib(sandbox.preferencesFile(), &error);
        // An empty object means that the reader failed, and error then says why.
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        for (const auto &[key, value] : kAudioValues) {
            // JSON has a single number type, so a plist integer arrives as a double. The check is
            // needed because toInt gives 0 for a text, which could hide a value stored as the
            // wrong type.
            QVERIFY2(file.value(key).isDouble(), qPrintable(key));
            QCOMPARE(file.value(key).toInt(), value);
        }
        QCOMPARE(file.value("PortName").toString(), QString("/dev/ttyUSB0"));
        QCOMPARE(file.value("Filterwidth.3").toInt(), 7);
        // The exact set: the page's own keys and the two foreign ones, nothing lost and nothing
        // added.
        QCOMPARE(keysOf(file), storedKeys(qb::pages::audioBindings()) +
                                   QSet<QString>({"PortName", "Filterwidth.3"}));

        h.press("PushDefault7_Action");
        h.press("PushLoad7_Action");
        QCOMPARE(audioValues(h), saved);
        // The "Setup" page's monitor controls follow the loaded Audio values through the mirrors:
        // AudioSlider.0 was saved as 35 and AudioTXMon as 1.
        QCOMPARE(h.slider("SliderTXMon")->value(), 35);
        QCOMPARE(h.popup("PopTXMonitor2")->currentText(), QString("On"));
        // Slider 3 counts in tenths of a second, so the loaded 17 reads 1.7sec. The text is not
        // stored and has to be made anew from the value.
        QCOMPARE(h.text("StaticAudio", 3), QString("1.7sec"));
        QVERIFY(h.notes().messages().isEmpty());
    }

    void setupRoundTrip()
    {
        TestSandbox sandbox;
        AudioSetupHarness h;
        // Fills the page without writing a file first, so this save also has to create one.
        fillSetup(h);
        const QStringList saved = setupPicture(h);
        h.press("PushSave6_Action");
        QVERIFY2(h.notes().messages().isEmpty(), qPrintable(h.notes().messages().join('|')));

        QString error;
        const QJsonObject file = qb::test::readWithPlistlib(sandbox.preferencesFile(), &error);
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        QCOMPARE(keysOf(file), storedKeys(qb::pages::setupBindings()));
        // The key names are spelled out by hand here. The comparison above takes them from the
        // page's table and would not notice a key renamed there, which would cut users off from
        // defaults already saved.
        QStringList keys;
        for (int i = 1; i <= 5; ++i)
            keys << QString("DisplaySlider.%1").arg(i);
        // Runs to 20 and not to 22, because element 21 has no popup. Element 22 is added by itself
        // below.
        for (int i = 6; i <= 20; ++i)
            keys << QString("DisplayPopups.%1").arg(i);
        keys << "DisplayPopups.22"
             << "S1TXMon"
             << "S1MonLevel";
        for (int i = 0; i < 12; ++i)
            keys << QString("S1Popups.%1").arg(i);
        keys << "S1BeepLevel"
             << "S1Sign"
             << "S2SpeechLevel";
        for (int i = 0; i < 20; ++i)
            keys << QString("S2Popups.%1").arg(i);
        for (int i = 0; i < 7; ++i)
            keys << QString("S3Popups.%1").arg(i);
        for (const QString &key : keys)
            QVERIFY2(file.value(key).isDouble(), qPrintable(key));
        QCOMPARE(file.value("EditMyCall").toString(), QString("DL1ABC/P"));
        QCOMPARE(file.value("EditSplitOffeset").toString(), QString("1.250"));
        QCOMPARE(file.value("S1Dup.0").toString(), QString("0.6"));
        // A missing key would give an empty text here too. That the key is really in the file
        // follows from the comparison of the key sets above.
        QCOMPARE(file.value("S1Dup.3").toString(), QString(""));
        QCOMPARE(file.value("S2Popups.8").toInt(), 20);
        QCOMPARE(file.value("S1MonLevel").toInt(), 44);

        h.press("PushDefault_Action");
        h.press("PushLoad6_Action");
        // Compares every control as text, so the short "0.6" and the empty offset must come back
        // unchanged.
        QCOMPARE(setupPicture(h), saved);
        QVERIFY(h.notes().messages().isEmpty());
        // The mirrors follow the loaded values.
        QCOMPARE(h.slider("SliderAudio", 0)->value(), 44);
        QCOMPARE(h.popup("PopTXMonitor")->currentText(), QString("On"));
    }

    void loadWithNoFileChangesNothing()
    {
        TestSandbox sandbox;
        AudioSetupHarness h;
        // Both pages are put on their "Reset" values first. On empty controls, a load that wrongly
        // filled in zeros would go unseen.
        h.press("PushDefault7_Action");
        h.press("PushDefault_Action");
        const QList<int> audio = audioValues(h);
        const QStringList setup = setupPicture(h);
        h.press("PushLoad7_Action");
        h.press("PushLoad6_Action");
        QCOMPARE(audioValues(h), audio);
        QCOMPARE(setupPicture(h), setup);
        QCOMPARE(h.notes().messages(),
                 (QStringList{"No default saved for Audio", "No default saved for Setup"}));
        const QString file = "File: " + QFileInfo(sandbox.preferencesFile()).absoluteFilePath();
        // Each of the two loads reports the same file, with its full path, as the detail of its
        // own message.
        QCOMPARE(h.notes().details(), (QStringList{file, file}));
        // Looking for defaults must not leave an empty file behind.
        QVERIFY(!QFileInfo::exists(sandbox.preferencesFile()));
    }

    void saveCreatesTheFile()
    {
        TestSandbox sandbox;
        AudioSetupHarness h;
        // The page is saved as it starts, without "Reset" or any change, and still every stored
        // row gets its key.
        h.press("PushSave7_Action");
        QString error;
        const QJsonObject file = qb::test::readWithPlistlib(sandbox.preferencesFile(), &error);
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        QCOMPARE(keysOf(file), storedKeys(qb::pages::audioBindings()));
        QVERIFY(h.notes().messages().isEmpty());
    }

    // Absent keys read as 0; every key the load cannot use is named, and its control stays.
    void loadNamesEveryKeyItCannotUse()
    {
        TestSandbox sandbox;
        // A mix of the cases: numbers beyond the control's range, a text that is no number, dates,
        // one good value and a text that can be read as a number.
        QVERIFY(sandbox.writePreferences({
            Entry{"TBW.0", "integer", "7"},
            Entry{"TBW.1", "string", "abc"},
            TestSandbox::integer("TBW.2", 3),
            Entry{"AudioSlider.1", "date", "2020-01-01T00:00:00Z"},
            TestSandbox::integer("AudioSlider.3", 35),
            Entry{"AudioSlider.4", "string", "42"},
            Entry{"AudioVOX", "date", "2020-01-01T00:00:00Z"},
        }));
        AudioSetupHarness h;
        h.press("PushDefault7_Action");
        // The key for this popup cannot be used. Row 1 tells a control left alone apart from one
        // set to 0, which is what an absent key would give.
        h.popup("PopVOX")->setCurrentIndex(1);
        h.press("PushLoad7_Action");
        // One message for the whole load, with a line for each key in the page's order. A bad key
        // does not stop the keys after it.
        QCOMPARE(h.notes().messages(), QStringList{"Out of range: TBW.0 is 7\n"
                                                   "Type Mismatch: TBW.1 is a string\n"
                                                   "Type Mismatch: AudioSlider.1 is a date\n"
                                                   "Out of range: AudioSlider.3 is 35\n"
                                                   "Type Mismatch: AudioVOX is a date"});
        QCOMPARE(h.popup("PopupTBW", 0)->currentIndex(), 0);
        QCOMPARE(h.popup("PopupTBW", 1)->currentIndex(), 3);
        QCOMPARE(h.popup("PopupTBW", 2)->currentIndex(), 3);
        QCOMPARE(h.slider("SliderAudio", 1)->value(), 50);
        QCOMPARE(h.slider("SliderAudio", 3)->value(), 2);
        // The string "42" is read as the number 42 and causes no message, unlike "abc" above.
        QCOMPARE(h.slider("SliderAudio", 4)->value(), 42);
        QCOMPARE(h.popup("PopVOX")->currentIndex(), 1);
        // Absent keys: 0, not the Reset values.
        QCOMPARE(h.slider("SliderAudio", 0)->value(), 0);
        QCOMPARE(h.popup("PopLimiter")->currentIndex(), 0);
        QCOMPARE(h.popup("PopupTBW", 5)->currentIndex(), 0);
    }

    void saveNamesEveryKeyItCannotStore()
    {
        TestSandbox sandbox;
        // Two of the page's keys already hold something other than a number, and the save has to
        // leave such entries alone.
        QVERIFY(sandbox.writePreferences({
            Entry{"TBW.3", "string", "wide"},
            Entry{"AudioVOX", "date", "2020-01-01T00:00:00Z"},
        }));
        AudioSetupHarness h;
        h.press("PushDefault7_Action");
        h.press("PushSave7_Action");
        QCOMPARE(h.notes().messages(), QStringList{"Type Mismatch: TBW.3 is a string\n"
                                                   "Type Mismatch: AudioVOX is a date"});
        QString error;
        const QJsonObject file = qb::test::readWithPlistlib(sandbox.preferencesFile(), &error);
        QVERIFY2(!file.isEmpty(), qPrintable(error));
        // The text that was there is kept. The keys around it are saved all the same, with the
        // "Reset" values 3 and 1.
        QCOMPARE(file.value("TBW.3").toString(), QString("wide"));
        QCOMPARE(file.value("TBW.4").toInt(), 3);
        QCOMPARE(file.value("AudioCWLimit").toInt(), 1);
    }

    void setupTextsAreChecked()
    {
        TestSandbox sandbox;
        // The call sign has small letters and a hyphen, 12.5 is above the largest offset of 9.999,
        // and x is no number. "0.6" is a good value in a short form.
        QVERIFY(sandbox.writePreferences({
            Entry{"EditMyCall", "string", "dl-1"},
            Entry{"EditSplitOffeset", "string", "12.5"},
            Entry{"S1Dup.1", "string", "0.6"},
            Entry{"S1Dup.2", "string", "x"},
            TestSandbox::integer("S2Popups.13", 2),
        }));
        AudioSetupHarness h;
        h.press("PushDefault_Action");
        h.press("PushLoad6_Action");
        QCOMPARE(h.notes().messages(), QStringList{"Not accepted: EditMyCall is dl-1\n"
                                                   "Not accepted: EditSplitOffeset is 12.5\n"
                                                   "Not accepted: S1Dup.2 is x"});
        // A refused text leaves the field as it was, here with the value from "Reset".
        QCOMPARE(h.text("EditMyCall"), QString("MY CALL"));
        QCOMPARE(h.text("EditSplitOffeset"), QString("0.000"));
        // Absent: empty; loaded as stored, without the field's own form.
        QCOMPARE(h.text("EditDup", 0), QString(""));
        QCOMPARE(h.text("EditDup", 1), QString("0.6"));
        QCOMPARE(h.text("EditDup", 2), QString("0.600"));
        // Row 2 is the empty row of this popup. The load accepts it because the popup has it,
        // although a write to the radio would hold the item back.
        QCOMPARE(h.popup("PopSetup2", 13)->currentIndex(), 2);
    }

    // Texts that fill their fields: a call sign of ten characters, the largest offsets.
    void setupTextsAtTheirLimitsLoad()
    {
        TestSandbox sandbox;
        // Besides the length, the offsets check that zeros at the end are kept: 9.990 must not
        // come back as 9.99.
        QVERIFY(sandbox.writePreferences({
            Entry{"EditMyCall", "string", "DL1ABC/QRP"},
            Entry{"EditSplitOffeset", "string", "9.999"},
            Entry{"S1Dup.0", "string", "9.999"},
            Entry{"S1Dup.1", "string", "9.990"},
            Entry{"S1Dup.2", "string", "9.900"},
            Entry{"S1Dup.3", "string", "9.000"},
        }));
        AudioSetupHarness h;
        h.press("PushDefault_Action");
        h.press("PushLoad6_Action");
        QCOMPARE(h.notes().messages(), QStringList());
        QCOMPARE(h.text("EditMyCall"), QString("DL1ABC/QRP"));
        QCOMPARE(h.text("EditSplitOffeset"), QString("9.999"));
        QCOMPARE(h.text("EditDup", 0), QString("9.999"));
        QCOMPARE(h.text("EditDup", 1), QString("9.990"));
        QCOMPARE(h.text("EditDup", 2), QString("9.900"));
        QCOMPARE(h.text("EditDup", 3), QString("9.000"));
    }

    void absentCallSignKeepsTheField()
    {
        TestSandbox sandbox;
        // One key of the page is enough for the load to go ahead. With no file at all it would end
        // with "No default saved for Setup".
        QVERIFY(sandbox.writePreferences({TestSandbox::integer("S1TXMon", 1)}));
        AudioSetupHarness h;
        // Not a call sign the radio takes; with no key, nothing checks or changes it.
        h.get<QLineEdit>("EditMyCall")->setText("DL1-ABC");
        h.get<QLineEdit>("EditSplitOffeset")->setText("0.500");
        h.press("PushLoad6_Action");
        // An absent call sign or split offset leaves its field alone, unlike an absent DUP offset,
        // which empties its field in setupTextsAreChecked.
        QCOMPARE(h.text("EditMyCall"), QString("DL1-ABC"));
        QCOMPARE(h.text("EditSplitOffeset"), QString("0.500"));
        QCOMPARE(h.popup("PopTXMonitor")->currentText(), QString("On"));
        QVERIFY(h.notes().messages().isEmpty());
        // The load wrote nothing.
        QString error;
        // Exactly the one key written at the start. A file that could not be read would give 0 and
        // fail as well.
        QCOMPARE(qb::test::readWithPlistlib(sandbox.preferencesFile(), &error).size(), 1);
    }

    void unreadableFileIsNeitherLoadedNorSavedOver()
    {
        TestSandbox sandbox;
        // The text breaks off in the middle, with no value for the key and the elements left open,
        // so it begins like a plist but cannot be read as one.
        const QByteArray damaged = "<?xml version=\"1.0\"?>\n<plist><dict><key>TBW.0</key>";
        QVERIFY(sandbox.writeRawPreferences(damaged));
        AudioSetupHarness h;
        h.press("PushDefault7_Action");
        const QList<int> before = audioValues(h);
        h.press("PushLoad7_Action");
        QCOMPARE(audioValues(h), before);
        h.press("PushSave7_Action");
        // One message from the load and one from the save.
        QCOMPARE(h.notes().messages().size(), 2);
        const QString named = QFileInfo(sandbox.preferencesFile()).absoluteFilePath();
        // Only the beginning is compared, since what follows the colon is the reader's own
        // description of the error.
        QVERIFY2(h.notes().messages()[0].startsWith("Not a plist file, so " + named +
                                                    " was not loaded: "),
                 qPrintable(h.notes().messages()[0]));
        QVERIFY2(h.notes().messages()[1].startsWith(
                     named + " was not saved: the file there could not be read as a property "
                             "list, so it was left as it is.\nNot a plist file: "),
                 qPrintable(h.notes().messages()[1]));
        // Compared byte for byte: the save must not have touched the damaged file, from which the
        // user may still want to rescue something.
        QCOMPARE(sandbox.readRawPreferences(), damaged);
    }
};

// As in the other test, the moc output is included after the class because Q_OBJECT stands in a
// .cpp file.
QB_TEST_MAIN(AudioSetupDefaultsTest)
#include "test_audio_setup_defaults.moc"
