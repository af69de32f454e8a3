// The text fields whose texts the files keep, typed into with key events in the real window
// against the simulated radio: a field takes only what its loads take back, so whatever it
// shows comes back unchanged through "Save all as..." / "Load all from...", the page's own
// "Save Default" / "Load Default", and for a channel name through "Save Bank as..." / "Load Bank
// from...", the CSV export and import and "Write to TRX". A key the field's rule refuses enters
// nothing; small letters become capitals where the radio holds capitals only.

#include "app/MenuBar1.h"
#include "pages/memories/MemoryRow.h"
#include "support/PlistlibReader.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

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

// Empties the field as the user would (everything selected, then Backspace) and types the keys,
// each a press and release carrying its character.
void typeInto(QLineEdit &field, const QString &keys)
{
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    for (const QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, &field, keyOf(c), QString(c), Qt::NoModifier);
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

// One entry case of a field: the keys typed and what the field then shows.
struct EntryCase
{
    const char *what;
    const char *keys; // UTF-8
    const char *shown;
};

// A field whose text the settings document and its page's "Save Default" keep.
struct ItemField
{
    const char *name;
    int index;
    const char *key;  // the settings document's and "Save Default"'s key
    const char *page; // the digit of the page's buttons: PushSave6, PushLoad6
    std::vector<EntryCase> cases;
};

// The call sign: A-Z, 0-9, blank and "/", ten at most, small letters as capitals.
const std::vector<EntryCase> kCallSignCases{
    {"call sign", "dl1abc/p", "DL1ABC/P"},
    {"hyphen refused", "d l-1", "D L1"},
    {"signs refused", "dl1abc!?-.,", "DL1ABC"},
    {"letters beyond ASCII refused", "Café Ü", "CAF "},
    {"ten at most", "dl1abc/qrpx", "DL1ABC/QRP"},
    {"empty", "", ""},
};
// The offsets: one digit of megahertz, the point, three decimals; never beyond 9.999.
const std::vector<EntryCase> kOffsetCases{
    {"offset", "0.600", "0.600"},
    {"largest", "9.999", "9.999"},
    {"beyond 9.999 MHz refused", "12.5", "1.5"},
    {"ten refused", "10", "1"},
    {"fourth decimal refused", "9.9999", "9.999"},
    {"lone point", ".", "0."},
    {"point first", ".5", "0.5"},
    {"sign and comma refused", "-0,6", "0"},
    {"whole megahertz", "5", "5"},
};
// The keyer memories: the keyer's characters, fifty at most, small letters as capitals.
const std::vector<EntryCase> kKeyerCases{
    {"memory", "cq de dl1abc/p 5nn? ^bt*", "CQ DE DL1ABC/P 5NN? ^BT*"},
    {"signs the keyer lacks refused", "cq! test-1 #", "CQ TEST1 "},
    {"letters beyond ASCII refused", "Café", "CAF"},
    {"fifty at most", "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee",
     "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE"},
};
// The contest number: the radio's count, 1 to 9999; a number with leading zeros only once it is
// not 0, so that keys typing zeros first enter nothing.
const std::vector<EntryCase> kContestNumberCases{
    {"number", "0012", "12"},
    {"zero refused", "0", ""},
    {"signs and letters refused", "1a2-345", "1234"},
    {"empty", "", ""},
};

const std::vector<ItemField> &itemFields()
{
    static const std::vector<ItemField> fields{
        {"EditMyCall", qb::kNoIndex, "EditMyCall", "6", kCallSignCases},
        {"EditSplitOffeset", qb::kNoIndex, "EditSplitOffeset", "6", kOffsetCases},
        {"EditDup", 0, "S1Dup.0", "6", kOffsetCases},
        {"EditDup", 1, "S1Dup.1", "6", kOffsetCases},
        {"EditDup", 2, "S1Dup.2", "6", kOffsetCases},
        {"EditDup", 3, "S1Dup.3", "6", kOffsetCases},
        {"EditCW", 1, "CWText.1", "4", kKeyerCases},
        {"EditCW", 2, "CWText.2", "4", kKeyerCases},
        {"EditCW", 3, "CWText.3", "4", kKeyerCases},
        {"EditCW", 4, "CWText.4", "4", kKeyerCases},
        {"EditQSO", qb::kNoIndex, "CWNumber", "4", kContestNumberCases},
    };
    return fields;
}

// A channel name: printable ASCII, nine at most, letters as typed.
const std::vector<EntryCase> kChannelNameCases{
    {"name", "Hamburg", "Hamburg"},
    {"signs of ASCII", "a~b{c}#!", "a~b{c}#!"},
    {"the CSV's own signs", "a;b,c\"d'", "a;b,c\"d'"},
    {"accented letter refused", "Café", "Caf"},
    {"umlaut refused", "Ü-Bahn", "-Bahn"},
    {"sign beyond Latin-1 refused", "5€ QRG", "5 QRG"},
    {"nine at most", "Hamburg 12", "Hamburg 1"},
};

QString describe(const ItemField &field, const EntryCase &c)
{
    const QString name = QLatin1String(field.name);
    const QString element =
        field.index == qb::kNoIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(field.index);
    return element + QStringLiteral(", ") + QLatin1String(c.what);
}

// Types the case into the field, then saves it and loads it back through "Save all as..." /
// "Load all from..." and the page's "Save Default" / "Load Default"; with readBack, Python's
// plistlib reads the saved text from both files too (once a field is enough: it starts a
// program).
void checkItemCase(WindowFixture &f, const QString &path, const ItemField &field,
                   const EntryCase &c, bool readBack, bool *passed)
{
    *passed = false;
    const QString what = describe(field, c);
    const QString key = QLatin1String(field.key);
    const QString shown = QString::fromUtf8(c.shown);
    auto *edit = f.control<QLineEdit>(QLatin1String(field.name), field.index);
    QVERIFY2(edit, qPrintable(what));

    typeInto(*edit, QString::fromUtf8(c.keys));
    QVERIFY2(edit->text() == shown, qPrintable(what + ": typed, shows " + edit->text()));

    f.notifier().queueSavePath(path);
    QVERIFY(menu(f)->choose("FileSaveastoFile"));
    QString error;
    if (readBack) {
        const QJsonObject document = qb::test::readWithPlistlib(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(what + ": " + error));
        QVERIFY2(document.value(key).toString() == shown, qPrintable(what + ": saved"));
    }
    edit->setText(otherThan(shown));
    f.notifier().queueOpenPath(path);
    QVERIFY(menu(f)->choose("FileLoadasfromFile"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
    QVERIFY2(edit->text() == shown, qPrintable(what + ": loaded, shows " + edit->text()));

    f.control<QPushButton>(QStringLiteral("PushSave") + QLatin1String(field.page))->click();
    if (readBack) {
        const QJsonObject defaults =
            qb::test::readWithPlistlib(f.sandbox().preferencesFile(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(what + ": " + error));
        QVERIFY2(defaults.value(key).toString() == shown, qPrintable(what + ": saved as default"));
    }
    edit->setText(otherThan(shown));
    f.control<QPushButton>(QStringLiteral("PushLoad") + QLatin1String(field.page))->click();
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": default: " + said(f)));
    QVERIFY2(edit->text() == shown, qPrintable(what + ": default loaded, shows " + edit->text()));
    *passed = true;
}

// Types the case into EditName of channel 8 with a frequency, "Use", then saves the channel and
// loads it back through each of the files that keep a bank, and writes it to the radio.
void checkChannelNameCase(WindowFixture &f, const QTemporaryDir &dir, const EntryCase &c)
{
    const QString what = QLatin1String(c.what);
    const QString shown = QString::fromUtf8(c.shown);
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *name = f.control<QLineEdit>("EditName");
    list->setListIndex(kRow);

    typeInto(*name, QString::fromUtf8(c.keys));
    QVERIFY2(name->text() == shown, qPrintable(what + ": typed, shows " + name->text()));
    typeInto(*f.control<QLineEdit>("EditQRG1"), "14074");
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": " + said(f)));
    QVERIFY2(list->cell(kRow, qb::ColName) == shown, qPrintable(what + ": used"));

    struct Round
    {
        const char *save;
        const char *load;
        const char *file;
    };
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
        QVERIFY2(list->cell(kRow, qb::ColName) == shown,
                 qPrintable(step + ": gives " + list->cell(kRow, qb::ColName)));
    }

    for (int row = 0; row < qb::kMemoryRows; ++row)
        list->setCellCheck(row, qb::ColWrite, row == kRow);
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(what + ": write: " + said(f)));
    const auto &channel = f.radio().state().memory(1, kRow + 1);
    QVERIFY2(channel && QString::fromStdString(channel->name) == shown,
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
    const QString path = dir.filePath("IC7K_Settings.plist");
    // A field's first fault ends its cases, and the field is emptied (a text every rule holds)
    // so that the other fields still say theirs.
    for (const ItemField &field : itemFields()) {
        for (const EntryCase &c : field.cases) {
            f.notifier().clear();
            bool passed = false;
            checkItemCase(f, path, field, c, &c == &field.cases.front(), &passed);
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
        checkChannelNameCase(f, dir, c);
        // Each case starts from what the one before left; after a fault that is no start.
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TextEntryEndToEndTest)
#include "test_text_entry_end_to_end.moc"
