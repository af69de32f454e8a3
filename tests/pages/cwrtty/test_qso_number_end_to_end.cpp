// The "CW/RTTY" page's QSO number, end to end against the simulated IC-7000 in serial and router
// mode: the field, "Write to TRX" and the loads keep to one range, the radio's 1 to 9999. Typed
// with key events, the field takes no text outside it; "Write to TRX" sends the number on show
// (the frame on the wire; an empty field starts the count at 1, on show first); "Save Default" /
// "Load Default" and "Save all as..." / "Load all from..." bring the typed number back in the
// one form a read and a write give it ("007"; an empty field's "001"), and a stored "0" is
// refused as the page's other bad texts are. The page starts at "001", and "Load all Default"
// and "Save all Default" keep that form, on a fresh setup too.

#include "app/MenuBar1.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

struct Case
{
    const char *keys;   // typed, one key event each
    const char *shown;  // what the field then shows
    const char *sent;   // the frame "Write to TRX" sends for it; nullptr: refused, none sent
    const char *loaded; // what the field shows once saved and loaded
};

const Case kCases[] = {
    {"0", "", "FE FE 70 00 1A 05 00 99 00 01 FD", "001"},
    {"00", "", "FE FE 70 00 1A 05 00 99 00 01 FD", "001"},
    {"", "", "FE FE 70 00 1A 05 00 99 00 01 FD", "001"},
    {"1", "1", "FE FE 70 00 1A 05 00 99 00 01 FD", "001"},
    {"9999", "9999", "FE FE 70 00 1A 05 00 99 99 99 FD", "9999"},
    {"10000", "1000", "FE FE 70 00 1A 05 00 99 10 00 FD", "1000"},
    {"007", "7", "FE FE 70 00 1A 05 00 99 00 07 FD", "007"},
    {"0120", "120", "FE FE 70 00 1A 05 00 99 01 20 FD", "120"},
    {"12a-3", "123", "FE FE 70 00 1A 05 00 99 01 23 FD", "123"},
};

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// Empties the field as the user would (all selected, Backspace), then types the keys.
void typeInto(QLineEdit &field, const QString &keys)
{
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    for (const QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// The file with the text stored under "CWNumber" replaced.
bool storeNumber(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString content = QString::fromUtf8(file.readAll());
    file.close();
    static const QRegularExpression stored(
        QStringLiteral("(<key>CWNumber</key>\\s*<string>)[^<]*(</string>)"));
    if (!content.contains(stored))
        return false;
    content.replace(stored, QStringLiteral("\\1") + text + QStringLiteral("\\2"));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content.toUtf8()) > 0;
}

} // namespace

class QsoNumberEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldWriteAndLoadsKeepOneRange_data() { qb::test::addLinkModeRows(); }
    void fieldWriteAndLoadsKeepOneRange();
    void storedZeroIsRefused();
    void everyPathGivesOneForm_data() { qb::test::addLinkModeRows(); }
    void everyPathGivesOneForm();
};

void QsoNumberEndToEndTest::fieldWriteAndLoadsKeepOneRange()
{
    QFETCH(LinkMode, mode);
    QTemporaryDir dir;
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<QPushButton>("PushRead4")->click();
    QVERIFY(f.drain());
    auto *field = f.control<QLineEdit>("EditQSO");
    const QString document = dir.filePath("IC7K_Settings.plist");

    for (const Case &c : kCases) {
        const QString what = QStringLiteral("typed \"%1\"").arg(QLatin1String(c.keys));
        f.notifier().clear();
        typeInto(*field, QLatin1String(c.keys));
        QVERIFY2(field->text() == QLatin1String(c.shown),
                 qPrintable(what + ", shows " + field->text()));

        f.radio().state()->setMode[99] = {0x43, 0x21};
        f.radio().clearReceived();
        f.control<QPushButton>("PushWrite4")->click();
        QVERIFY(f.drain());
        const QStringList sent = f.radio().receivedHex("1A 05 00 99");
        if (c.sent) {
            QVERIFY2(sent == QStringList{QLatin1String(c.sent)},
                     qPrintable(what + ", sent " + sent.join('|')));
            QVERIFY2(f.notifier().messages().isEmpty(),
                     qPrintable(what + ": " + f.notifier().messages().join('|')));
            // The field shows the number sent (the echo gives it three digits); an empty one
            // started the count, on show before it went out.
            QVERIFY2(field->text().toInt() == std::max(1, QString::fromLatin1(c.shown).toInt()),
                     qPrintable(what + ", then shows " + field->text()));
        } else {
            QVERIFY2(sent.isEmpty(), qPrintable(what + ", sent " + sent.join('|')));
            QCOMPARE(f.radio().receivedHex("1A").size(), 0);
            QCOMPARE(f.notifier().messages(),
                     QStringList{QStringLiteral("QSO # must lie between 1 and 9999 !")});
            QCOMPARE(f.radio().state()->setMode[99], (qb::sim::Bytes{0x43, 0x21}));
            QCOMPARE(field->text(), QLatin1String(c.shown));
        }
        // Whatever it shows comes back through both files.
        typeInto(*field, QLatin1String(c.keys));
        f.notifier().clear();
        f.control<QPushButton>("PushSave4")->click();
        field->setText(QStringLiteral("55"));
        f.control<QPushButton>("PushLoad4")->click();
        QVERIFY2(field->text() == QLatin1String(c.loaded),
                 qPrintable(what + ", default loaded: " + field->text()));
        f.notifier().queueSavePath(document);
        QVERIFY(menu(f)->choose("FileSaveastoFile"));
        field->setText(QStringLiteral("55"));
        f.notifier().queueOpenPath(document);
        QVERIFY(menu(f)->choose("FileLoadasfromFile"));
        QVERIFY2(field->text() == QLatin1String(c.loaded),
                 qPrintable(what + ", document loaded: " + field->text()));
        QVERIFY2(f.notifier().messages().isEmpty(),
                 qPrintable(what + ": " + f.notifier().messages().join('|')));
    }
}

void QsoNumberEndToEndTest::storedZeroIsRefused()
{
    QTemporaryDir dir;
    WindowFixture f;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *field = f.control<QLineEdit>("EditQSO");
    field->setText(QStringLiteral("5"));
    f.control<QPushButton>("PushSave4")->click();
    const QString document = dir.filePath("IC7K_Settings.plist");
    f.notifier().queueSavePath(document);
    QVERIFY(menu(f)->choose("FileSaveastoFile"));
    QVERIFY(f.notifier().messages().isEmpty());

    QVERIFY(storeNumber(f.sandbox().preferencesFile(), QStringLiteral("0")));
    field->setText(QStringLiteral("42"));
    f.control<QPushButton>("PushLoad4")->click();
    QCOMPARE(field->text(), QStringLiteral("42"));
    QCOMPARE(f.notifier().messages(),
             QStringList{QStringLiteral("Not loaded, not a value of the page: CWNumber")});

    f.notifier().clear();
    QVERIFY(storeNumber(document, QStringLiteral("0")));
    f.notifier().queueOpenPath(document);
    QVERIFY(menu(f)->choose("FileLoadasfromFile"));
    QCOMPARE(field->text(), QStringLiteral("42"));
    QCOMPARE(f.notifier().messages(),
             QStringList{document + " was not loaded: CWNumber: the text does not fit its field"});
}

void QsoNumberEndToEndTest::everyPathGivesOneForm()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *field = f.control<QLineEdit>("EditQSO");
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    QCOMPARE(field->text(), QStringLiteral("001"));

    // "Load all Default" on a fresh setup, then after "Save all Default".
    QVERIFY(menu(f)->choose("FileLoadallfromFile"));
    QCOMPARE(field->text(), QStringLiteral("001"));
    QVERIFY(menu(f)->choose("FileSavealltoFile"));
    field->setText(QStringLiteral("55"));
    QVERIFY(menu(f)->choose("FileLoadallfromFile"));
    QCOMPARE(field->text(), QStringLiteral("001"));
    typeInto(*field, QStringLiteral("7"));
    QVERIFY(menu(f)->choose("FileSavealltoFile"));
    field->setText(QStringLiteral("55"));
    QVERIFY(menu(f)->choose("FileLoadallfromFile"));
    QCOMPARE(field->text(), QStringLiteral("007"));

    // A read, and a write.
    f.radio().state()->setMode[99] = {0x00, 0x42};
    f.control<QPushButton>("PushRead4")->click();
    QVERIFY(f.drain());
    QCOMPARE(field->text(), QStringLiteral("042"));
    typeInto(*field, QStringLiteral("9"));
    f.control<QPushButton>("PushWrite4")->click();
    QVERIFY(f.drain());
    QCOMPARE(field->text(), QStringLiteral("009"));
}

QB_TEST_MAIN(QsoNumberEndToEndTest)
#include "test_qso_number_end_to_end.moc"
