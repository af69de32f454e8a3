// The text fields whose texts the files keep, typed into with key events and pasted into
// through the clipboard (Ctrl+V, QLineEdit::paste(), the Edit menu's "Paste") in the real window
// against the simulated radio: a field takes only what its loads take back, so whatever it
// shows comes back unchanged through "Save all as..." / "Load all from...", the page's own
// "Save Default" / "Load Default", and for a channel name through "Save Bank as..." / "Load Bank
// from...", the CSV export and import; and "Write to TRX" sends it. A key the field's rule
// refuses enters nothing; small letters become capitals where the radio holds capitals only. A
// paste enters what typing its characters one by one enters, the same text in every case.

#include "app/EditCommands.h"
#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <iterator>
#include <vector>

using qb::test::WindowFixture;

namespace {

constexpr int kRow = 7; // channel 8

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// The key that types a character: its own for ASCII (A for "a"), none for the others, which
// a keyboard layout gives as text alone.
Qt::Key keyOf(QChar c)
{
    if (c.unicode() > 0x7E)
        return Qt::Key_unknown;
    return Qt::Key(c.toUpper().unicode());
}

// How a text goes into a field: typed key by key, or pasted from the clipboard.
enum class Entry { Typed, CtrlV, PasteCall, EditMenu };

struct EntryWay
{
    Entry entry;
    const char *name;
};

const EntryWay kEntries[]{
    {Entry::Typed, "typed"},
    {Entry::CtrlV, "pasted with Ctrl+V"},
    {Entry::PasteCall, "pasted by QLineEdit::paste()"},
    {Entry::EditMenu, "pasted by the Edit menu's command"},
};

// Empties the field as the user would (everything selected, then Backspace) and enters the
// text: typed, each key a press and release carrying its character, or pasted whole.
void enterInto(QLineEdit &field, const EntryWay &way, const QString &text)
{
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    if (way.entry != Entry::Typed)
        QGuiApplication::clipboard()->setText(text);
    switch (way.entry) {
    case Entry::Typed:
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, &field, keyOf(c), QString(c), Qt::NoModifier);
        break;
    case Entry::CtrlV:
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::PasteCall:
        field.paste();
        break;
    case Entry::EditMenu:
        // What the menu's "Paste" runs on the field with the keyboard focus (offscreen, the
        // window is never the active one that gives a field the focus).
        QVERIFY(qb::runEditCommand(QStringLiteral("EditPaste"), &field));
        break;
    }
}

// The frame that sent a command's data last ("1A 05 00 37"); empty when none did.
QString lastFrameOf(WindowFixture &f, const QString &command)
{
    const QStringList frames = f.radio().receivedHex(command);
    return frames.isEmpty() ? QString() : frames.last();
}

QString said(WindowFixture &f)
{
    return f.notifier().messages().join(QLatin1Char('|'));
}

// Another text every field takes, so that a load is seen to bring the typed one back.
QString otherThan(const QString &text)
{
    return text == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
}

// One entry case of a field: the keys typed (or the text pasted), what the field then shows, and
// the data "Write to TRX" sends for it (hex, after the command's bytes).
struct EntryCase
{
    const char *what;
    const char *keys; // UTF-8
    const char *shown;
    const char *sent = nullptr;
    const char *used = nullptr; // a channel name as "Use" puts it in the row: blanks around left
                                // out; nullptr: as shown
    // What a save stores and a load of it shows (the contest number's one form); nullptr: as
    // shown.
    const char *loaded = nullptr;
};

// A field whose text the settings document and its page's "Save Default" keep.
struct ItemField
{
    const char *name;
    int index;
    const char *key;     // the settings document's and "Save Default"'s key
    const char *page;    // the digit of the page's buttons: PushSave6, PushLoad6, PushWrite6
    const char *command; // the bytes its write begins with
    const char *after;   // the data its write sends after the field's (the split offset's sign)
    std::vector<EntryCase> cases;
};

// The call sign: A-Z, 0-9, blank and "/", ten at most, small letters as capitals.
const std::vector<EntryCase> kCallSignCases{
    {"call sign", "dl1abc/p", "DL1ABC/P", "44 4C 31 41 42 43 2F 50"},
    {"hyphen refused", "d l-1", "D L1", "44 20 4C 31"},
    {"hyphen and sign refused", "dl-1/p", "DL1/P", "44 4C 31 2F 50"},
    {"signs refused", "dl1abc!?-.,", "DL1ABC", "44 4C 31 41 42 43"},
    {"letters beyond ASCII refused", "Café Ü", "CAF ", "43 41 46 20"},
    {"ten at most", "dl1abc/qrpx", "DL1ABC/QRP", "44 4C 31 41 42 43 2F 51 52 50"},
    {"refused signs take no place", "d-l-1-a-b-c-/-q-r-p-x", "DL1ABC/QRP",
     "44 4C 31 41 42 43 2F 51 52 50"},
    {"empty", "", "", "20 20 20 20 20 20 20 20 20 20"},
};
// The offsets: one digit of megahertz, the point, three decimals; never beyond 9.999. A comma
// is the point. The radio takes units of 100 Hz, lowest digits first.
const std::vector<EntryCase> kOffsetCases{
    {"offset", "0.600", "0.600", "00 60 00"},
    {"largest", "9.999", "9.999", "90 99 09"},
    {"beyond 9.999 MHz refused", "12.5", "1.5", "00 50 01"},
    {"ten refused", "10", "1", "00 00 01"},
    {"fourth decimal refused", "9.9999", "9.999", "90 99 09"},
    {"lone point", ".", "0.", "00 00 00"},
    {"point first", ".5", "0.5", "00 50 00"},
    {"comma is the point", "0,5", "0.5", "00 50 00"},
    {"comma after whole megahertz", "5,5", "5.5", "00 50 05"},
    {"sign refused, comma the point", "-0,6", "0.6", "00 60 00"},
    {"whole megahertz", "5", "5", "00 00 05"},
};
// The keyer memories: the keyer's characters, fifty at most, small letters as capitals. The
// write leaves out the blanks around the text.
const std::vector<EntryCase> kKeyerCases{
    {"memory", "cq de dl1abc/p 5nn? ^bt*", "CQ DE DL1ABC/P 5NN? ^BT*",
     "43 51 20 44 45 20 44 4C 31 41 42 43 2F 50 20 35 4E 4E 3F 20 5E 42 54 2A"},
    {"signs the keyer lacks refused", "cq! test-1 #", "CQ TEST1 ", "43 51 20 54 45 53 54 31"},
    {"letters beyond ASCII refused", "Café", "CAF", "43 41 46"},
    {"fifty at most", "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
     "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE",
     "45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 "
     "45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45 45"},
};
// The contest number: the radio's count, 1 to 9999; a number with leading zeros only once it is
// not 0, so that keys typing zeros first enter nothing.
const std::vector<EntryCase> kContestNumberCases{
    {"number", "0012", "12", "00 12", nullptr, "012"},
    {"zero refused", "0", "", "00 01", nullptr, "001"},
    {"signs and letters refused", "1a2-345", "1234", "12 34", nullptr, "1234"},
    {"empty: the count's start", "", "", "00 01", nullptr, "001"},
};

const std::vector<ItemField> &itemFields()
{
    static const std::vector<ItemField> fields{
        {"EditMyCall", qb::kNoIndex, "EditMyCall", "6", "1A 05 00 37", "", kCallSignCases},
        {"EditSplitOffeset", qb::kNoIndex, "EditSplitOffeset", "6", "1A 05 00 53", " 00",
         kOffsetCases},
        {"EditDup", 0, "S1Dup.0", "6", "1A 05 00 55", "", kOffsetCases},
        {"EditDup", 1, "S1Dup.1", "6", "1A 05 00 56", "", kOffsetCases},
        {"EditDup", 2, "S1Dup.2", "6", "1A 05 00 57", "", kOffsetCases},
        {"EditDup", 3, "S1Dup.3", "6", "1A 05 00 58", "", kOffsetCases},
        {"EditCW", 1, "CWText.1", "4", "1A 02 01", "", kKeyerCases},
        {"EditCW", 2, "CWText.2", "4", "1A 02 02", "", kKeyerCases},
        {"EditCW", 3, "CWText.3", "4", "1A 02 03", "", kKeyerCases},
        {"EditCW", 4, "CWText.4", "4", "1A 02 04", "", kKeyerCases},
        {"EditQSO", qb::kNoIndex, "CWNumber", "4", "1A 05 00 99", "", kContestNumberCases},
    };
    return fields;
}

// A channel name: printable ASCII, nine at most, letters as typed.
const std::vector<EntryCase> kChannelNameCases{
    {"name", "Hamburg", "Hamburg"},
    {"signs of ASCII", "a~b{c}#!", "a~b{c}#!"},
    {"the CSV's own signs", "a;b,c\"d'", "a;b,c\"d'"},
    {"accented letter refused", "Café", "Caf"},
    {"accented letter refused, nine at most", "Café long name", "Caf long ", nullptr, "Caf long"},
    {"umlaut refused", "Ü-Bahn", "-Bahn"},
    {"sign beyond Latin-1 refused", "5€ QRG", "5 QRG"},
    {"nine at most", "Hamburg 12", "Hamburg 1"},
};

QString describe(const ItemField &field, const EntryCase &c, const EntryWay &way)
{
    const QString name = QLatin1String(field.name);
    const QString element =
        field.index == qb::kNoIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(field.index);
    return element + QStringLiteral(", ") + QLatin1String(c.what) + QStringLiteral(", ") +
           QLatin1String(way.name);
}

// Enters the case into the field, then saves it and loads it back through "Save all as..." /
// "Load all from..." and the page's "Save Default" / "Load Default"; with readBack, Python's
// plistlib reads the saved text from both files too (once a field is enough: it starts a
// program).
void checkItemEntry(WindowFixture &f, const QString &path, const ItemField &field,
                    const EntryCase &c, const EntryWay &way, bool readBack, bool *passed)
{
    *passed = false;
    const QString what = describe(field, c, way);
    const QString key = QLatin1String(field.key);
    const QString shown = QString::fromUtf8(c.shown);
    const QString loaded = c.loaded ? QString::fromUtf8(c.loaded) : shown;
    auto *edit = f.control<QLineEdit>(QLatin1String(field.name), field.index);
    QVERIFY2(edit, qPrintable(what));

    enterInto(*edit, way, QString::fromUtf8(c.keys));
    QVERIFY2(edit->text() == shown, qPrintable(what + ": shows " + edit->text()));

    f.notifier().queueSavePath(path);
    QVERIFY(menu(f)->choose("FileSaveastoFile"));
    QString error;
    if (readBack) {
        const QJsonObject document = qb::test::readWithPlistlib(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(what + ": " + error));
        QVERIFY2(document.value(key).toString() == loaded,
                 qPrintable(what + ": saved as " + document.value(key).toString()));
    }
    edit->setText(otherThan(shown));
    f.notifier().queueOpenPath(path);
    QVERIFY(menu(f)->choose("FileLoadasfromFile"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
    QVERIFY2(edit->text() == loaded, qPrintable(what + ": loaded, shows " + edit->text()));

    enterInto(*edit, way, QString::fromUtf8(c.keys));
    f.control<QPushButton>(QStringLiteral("PushSave") + QLatin1String(field.page))->click();
    if (readBack) {
        const QJsonObject defaults =
            qb::test::readWithPlistlib(f.sandbox().preferencesFile(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(what + ": " + error));
        QVERIFY2(defaults.value(key).toString() == loaded,
                 qPrintable(what + ": saved as default " + defaults.value(key).toString()));
    }
    edit->setText(otherThan(shown));
    f.control<QPushButton>(QStringLiteral("PushLoad") + QLatin1String(field.page))->click();
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": default: " + said(f)));
    QVERIFY2(edit->text() == loaded, qPrintable(what + ": default loaded, shows " + edit->text()));
    *passed = true;
}

// "Write to TRX" of the field's page sends the text the field shows.
void checkItemWrite(WindowFixture &f, const ItemField &field, const EntryCase &c, bool *passed)
{
    *passed = false;
    const QString what = describe(field, c, kEntries[std::size(kEntries) - 1]);
    const QString command = QLatin1String(field.command);
    f.radio().clearReceived();
    f.control<QPushButton>(QStringLiteral("PushWrite") + QLatin1String(field.page))->click();
    QVERIFY(f.drain());
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": write: " + said(f)));
    const QString expected = QStringLiteral("FE FE 70 00 ") + command + u' ' +
                             QLatin1String(c.sent) + QLatin1String(field.after) +
                             QStringLiteral(" FD");
    const QString sent = lastFrameOf(f, command);
    QVERIFY2(sent == expected, qPrintable(what + ": sent " + sent));
    *passed = true;
}

// Enters the case into EditName of channel 8 with a frequency, "Use", then saves the channel
// and loads it back through each of the files that keep a bank, and writes it to the radio.
void checkChannelNameCase(WindowFixture &f, const QTemporaryDir &dir, const EntryCase &c,
                          const EntryWay &way)
{
    const QString what = QLatin1String(c.what) + QStringLiteral(", ") + QLatin1String(way.name);
    const QString shown = QString::fromUtf8(c.shown);
    const QString used = c.used ? QString::fromUtf8(c.used) : shown;
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *name = f.control<QLineEdit>("EditName");
    list->setListIndex(kRow);

    enterInto(*name, way, QString::fromUtf8(c.keys));
    QVERIFY2(name->text() == shown, qPrintable(what + ": shows " + name->text()));
    enterInto(*f.control<QLineEdit>("EditQRG1"), kEntries[0], "14074");
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
    QVERIFY2(list->cell(kRow, qb::ColName) == used,
             qPrintable(what + ": used, gives " + list->cell(kRow, qb::ColName)));

    struct Round
    {
        const char *save;
        const char *load;
        const char *file;
    };
    // Each load replaces the channel "Use" marked: the user says Yes.
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    for (const Round &round : {Round{"FileSaveastoFile", "FileLoadasfromFile", "all.plist"},
                               Round{"MemorySaveBankas", "MemoryLoadBank", "bank.plist"},
                               Round{"MemorycsvExport", "MemoryCSVImport", "bank.csv"}}) {
        const QString path = dir.filePath(QLatin1String(round.file));
        f.notifier().queueSavePath(path);
        QVERIFY(menu(f)->choose(round.save));
        list->setCell(kRow, qb::ColName, QStringLiteral("OTHER"));
        f.notifier().queueOpenPath(path);
        QVERIFY(menu(f)->choose(round.load));
        const QString step = what + ", " + QLatin1String(round.load);
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(step + ": " + said(f)));
        QVERIFY2(list->cell(kRow, qb::ColName) == used,
                 qPrintable(step + ": gives " + list->cell(kRow, qb::ColName)));
    }
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::No);

    for (int row = 0; row < qb::kMemoryRows; ++row)
        list->setCellCheck(row, qb::ColWrite, row == kRow);
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": write: " + said(f)));
    const auto &channel = f.radio().state()->memory(1, kRow + 1);
    QVERIFY2(channel && QString::fromStdString(channel->name) == used,
             qPrintable(what + ": written"));
}

} // namespace

class TextEntryEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void itemFieldsTakeWhatTheirLoadsTake();
    void channelNameTakesWhatItsFilesAndWriteTake();
};

// One window for every case: starting one takes seconds.
void TextEntryEndToEndTest::itemFieldsTakeWhatTheirLoadsTake()
{
    QTemporaryDir dir;
    WindowFixture f;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    const QString path = dir.filePath("IC7K_Settings.plist");
    // A field's first fault ends its cases, and the field is emptied (a text every rule holds)
    // so that the other fields still say theirs.
    for (const ItemField &field : itemFields()) {
        bool passed = true;
        for (const EntryCase &c : field.cases) {
            for (const EntryWay &way : kEntries) {
                f.notifier().clear();
                const bool readBack = &c == &field.cases.front() && &way == &kEntries[0];
                checkItemEntry(f, path, field, c, way, readBack, &passed);
                if (!passed)
                    break;
            }
            if (passed)
                checkItemWrite(f, field, c, &passed);
            if (!passed) {
                if (auto *edit = f.control<QLineEdit>(QLatin1String(field.name), field.index))
                    edit->clear();
                break;
            }
        }
    }
}

void TextEntryEndToEndTest::channelNameTakesWhatItsFilesAndWriteTake()
{
    QTemporaryDir dir;
    WindowFixture f;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    for (const EntryCase &c : kChannelNameCases) {
        for (const EntryWay &way : kEntries) {
            checkChannelNameCase(f, dir, c, way);
            // Each case starts from what the one before left; after a fault that is no start.
            if (QTest::currentTestFailed())
                return;
        }
    }
}

QB_TEST_MAIN(TextEntryEndToEndTest)
#include "test_text_entry_end_to_end.moc"
