// A field held to a rule takes what enters it at once (a paste by Ctrl+V, by the context menu's
// "Paste", by QLineEdit::paste() as the Edit menu calls it, a drop) as the keys of its
// characters typed one by one at the same place: each case is typed with key events into one
// field and entered the other way into a second field that starts alike, and both must show
// the text the table spells out. The program's own setText and a load's check still take a
// text whole or not at all.

#include "civ/CallSign.h"
#include "civ/KeyerText.h"
#include "civ/MemoryRecord.h"
#include "pages/channels/NumberText.h"
#include "pages/items/ItemBinding.h"
#include "support/TestMain.h"
#include "ui/MaskValidator.h"
#include "ui/TextRuleValidator.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <memory>

namespace {

enum class Entry { CtrlV, ShiftInsert, PasteCall, ContextMenu, Drop };

const char *entryName(Entry entry)
{
    switch (entry) {
    case Entry::CtrlV:
        return "Ctrl+V";
    case Entry::ShiftInsert:
        return "Shift+Insert";
    case Entry::PasteCall:
        return "paste()";
    case Entry::ContextMenu:
        return "context menu";
    case Entry::Drop:
        return "drop";
    }
    return "";
}

using qb::civ::TextRule;

const TextRule *ruleOf(const QString &name)
{
    if (name == QLatin1String("call sign"))
        return &qb::civ::kCallSignRule;
    if (name == QLatin1String("memory name"))
        return &qb::civ::kMemoryNameRule;
    if (name == QLatin1String("keyer"))
        return &qb::civ::kKeyerTextRule;
    if (name == QLatin1String("offset"))
        return &qb::pages::kOffsetRule;
    if (name == QLatin1String("QSO number"))
        return &qb::pages::kContestNumberRule;
    if (name == QLatin1String("frequency"))
        return &qb::kFrequencyFieldRule;
    return nullptr;
}

// A field as the pages make one: the layout's own limit, then the rule.
std::unique_ptr<QLineEdit> ruledField(const QString &rule, int layoutLimit)
{
    auto field = std::make_unique<QLineEdit>();
    field->setMaxLength(layoutLimit);
    qb::holdToRule(*field, *ruleOf(rule));
    return field;
}

// The field as the user leaves it before the entry: its text, then the cursor or a selection.
void prepare(QLineEdit &field, const QString &text, int start, int length)
{
    field.setText(text);
    if (length > 0)
        field.setSelection(start, length);
    else
        field.setCursorPosition(start);
}

// Each character a press and release carrying it, as a keyboard gives it.
void typeKeys(QLineEdit &field, const QString &keys)
{
    for (const QChar c : keys) {
        const Qt::Key key = c.unicode() > 0x7E ? Qt::Key_unknown : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, &field, key, QString(c), Qt::NoModifier);
    }
}

void enter(QLineEdit &field, Entry entry, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    switch (entry) {
    case Entry::CtrlV:
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::ShiftInsert:
        QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Entry::PasteCall:
        field.paste();
        break;
    case Entry::ContextMenu: {
        // The menu the field's right click opens; its "Paste" as a click on it triggers it.
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QLatin1String("&Paste")))
                paste = action;
        }
        QVERIFY2(paste, "the field's menu has no Paste");
        paste->trigger();
        break;
    }
    case Entry::Drop: {
        // Dropped where the cursor stands.
        QMimeData data;
        data.setText(text);
        const QPointF at = field.inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
        QDragEnterEvent enterEvent(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enterEvent);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &drop);
        break;
    }
    }
}

} // namespace

class PasteAsTypedTest : public QObject
{
    Q_OBJECT

private slots:
    void pasteEntersWhatTypingEnters_data();
    void pasteEntersWhatTypingEnters();
    void programTextAndLoadsAreCheckedWhole();
    void maskedFieldTakesPasteAsTyped();
};

void PasteAsTypedTest::pasteEntersWhatTypingEnters_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("limit"); // the layout's LimitText; 32767 for none
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length"); // of the selection the entry replaces; 0: none
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    struct Row
    {
        const char *what;
        const char *rule;
        int limit;
        const char *before;
        int start;
        int length;
        const char *keys; // UTF-8
        const char *shown;
    };
    const Row rows[]{
        {"call sign, hyphen left out", "call sign", 10, "", 0, 0, "dl-1/p", "DL1/P"},
        {"call sign, signs left out", "call sign", 10, "", 0, 0, "dl1abc!?-.,", "DL1ABC"},
        {"call sign, beyond ASCII left out", "call sign", 10, "", 0, 0, "Café Ü", "CAF "},
        {"call sign, ten at most", "call sign", 10, "", 0, 0, "dl1abc/qrpx", "DL1ABC/QRP"},
        {"call sign, signs do not use up the ten", "call sign", 10, "", 0, 0,
         "d-l-1-a-b-c-d-e-f-g-h", "DL1ABCDEFG"},
        {"call sign, in the middle", "call sign", 10, "DL1", 2, 0, "x-y", "DLXY1"},
        {"call sign, full in the middle", "call sign", 10, "DL1ABC/QRP", 3, 0, "x", "DL1ABC/QRP"},
        {"call sign, over a selection", "call sign", 10, "DL1ABC", 2, 2, "-9", "DL9BC"},
        {"call sign, nothing taken keeps the selection", "call sign", 10, "DL1ABC", 2, 2, "-!",
         "DL1ABC"},
        {"call sign, tab and line ends left out", "call sign", 10, "", 0, 0, "dl1\tabc\n",
         "DL1ABC"},
        {"memory name, accents left out", "memory name", 9, "", 0, 0, "Café long name",
         "Caf long "},
        {"memory name, beyond Latin-1 left out", "memory name", 9, "", 0, 0, "5€ QRG", "5 QRG"},
        {"memory name, after text", "memory name", 9, "Ham", 3, 0, "bürg", "Hambrg"},
        {"keyer, signs the keyer lacks left out", "keyer", 50, "", 0, 0, "cq! test-1 #",
         "CQ TEST1 "},
        {"keyer, in the middle", "keyer", 50, "CQ DE", 2, 0, " test!", "CQ TEST DE"},
        {"QSO number, signs and letters left out", "QSO number", 32767, "", 0, 0, "1a2-345",
         "1234"},
        {"QSO number, over a selection", "QSO number", 32767, "0012", 0, 2, "9x", "912"},
        {"offset, beyond 9.999 MHz", "offset", 32767, "", 0, 0, "12.5", "1.5"},
        {"offset, point first", "offset", 32767, "", 0, 0, ".5", "0.5"},
        {"offset, comma is the point", "offset", 32767, "", 0, 0, "0,5", "0.5"},
        {"offset, sign left out", "offset", 32767, "", 0, 0, "-0,6", "0.6"},
        {"offset, fourth decimal left out", "offset", 32767, "", 0, 0, "9.9999", "9.999"},
        {"offset, before a number", "offset", 32767, "0.6", 0, 0, "5", "0.6"},
        {"offset, comma after a number", "offset", 32767, "5", 1, 0, ",5", "5.5"},
        {"frequency, comma is the point", "frequency", 32767, "", 0, 0, "14074,5", "14074.5"},
        {"frequency, second point left out", "frequency", 32767, "", 0, 0, "14.1,2.3", "14.123"},
        {"frequency, seven digits left out", "frequency", 32767, "", 0, 0, "1234567", "123456"},
        {"frequency, blanks and unit left out", "frequency", 32767, "", 0, 0, " 7 074 kHz", "7074"},
    };
    for (const Row &row : rows) {
        QTest::newRow(row.what) << QString::fromLatin1(row.rule) << row.limit
                                << QString::fromUtf8(row.before) << row.start << row.length
                                << QString::fromUtf8(row.keys) << QString::fromUtf8(row.shown);
    }
}

void PasteAsTypedTest::pasteEntersWhatTypingEnters()
{
    QFETCH(QString, rule);
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, keys);
    QFETCH(QString, shown);

    const std::unique_ptr<QLineEdit> typed = ruledField(rule, limit);
    prepare(*typed, before, start, length);
    typeKeys(*typed, keys);
    QCOMPARE(typed->text(), shown);

    for (const Entry entry :
         {Entry::CtrlV, Entry::ShiftInsert, Entry::PasteCall, Entry::ContextMenu, Entry::Drop}) {
        if (entry == Entry::Drop && length > 0)
            continue; // a drop goes in where it lands and replaces no selection
        const std::unique_ptr<QLineEdit> pasted = ruledField(rule, limit);
        prepare(*pasted, before, start, length);
        enter(*pasted, entry, keys);
        QVERIFY2(pasted->text() == shown,
                 qPrintable(QStringLiteral("%1: shows \"%2\"")
                                .arg(QLatin1String(entryName(entry)), pasted->text())));
        // The cursor stands where typing leaves it, so what is typed next goes in alike.
        QVERIFY2(pasted->cursorPosition() == typed->cursorPosition(),
                 qPrintable(QStringLiteral("%1: cursor at %2, typing leaves it at %3")
                                .arg(QLatin1String(entryName(entry)))
                                .arg(pasted->cursorPosition())
                                .arg(typed->cursorPosition())));
    }
}

// setText by the program is not cut short or made over; a load's check of a text (the
// validator asked about a text that is not the field's) takes it whole or refuses it.
void PasteAsTypedTest::programTextAndLoadsAreCheckedWhole()
{
    const std::unique_ptr<QLineEdit> call = ruledField(QStringLiteral("call sign"), 10);
    QTest::keyClicks(call.get(), QStringLiteral("dl1"));
    QCOMPARE(call->text(), QStringLiteral("DL1"));
    call->setText(QStringLiteral("DL1-ABC/QRPP"));
    QCOMPARE(call->text(), QStringLiteral("DL1-ABC/QRPP"));

    QTest::keyClicks(call.get(), QStringLiteral("x"));
    call->setText(QStringLiteral("DL1"));
    for (const char *stored : {"DL-1", "dl-1", "DL1ABC/QRPX"}) {
        QString text = QString::fromLatin1(stored);
        int pos = 0;
        QVERIFY2(call->validator()->validate(text, pos) == QValidator::Invalid, stored);
    }
    QString text = QStringLiteral("dl1abc");
    int pos = 0;
    QCOMPARE(call->validator()->validate(text, pos), QValidator::Acceptable);
    QCOMPARE(text, QStringLiteral("DL1ABC"));

    const std::unique_ptr<QLineEdit> offset = ruledField(QStringLiteral("offset"), 32767);
    QString stored = QStringLiteral("-0,6");
    pos = 0;
    QCOMPARE(offset->validator()->validate(stored, pos), QValidator::Invalid);
}

// A field the layout's mask holds (one no page gives a rule of its own) takes a paste alike.
void PasteAsTypedTest::maskedFieldTakesPasteAsTyped()
{
    for (const Entry entry : {Entry::CtrlV, Entry::PasteCall}) {
        QLineEdit field;
        field.setValidator(new qb::MaskValidator(QStringLiteral("9999"), &field));
        enter(field, entry, QStringLiteral("1a2-3"));
        QVERIFY2(field.text() == QStringLiteral("123"), entryName(entry));
    }
}

QB_TEST_MAIN(PasteAsTypedTest)
#include "test_paste_as_typed.moc"
