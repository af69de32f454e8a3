// The keyer memories take the keyer's own characters only: digits, capitals, the word space and
// / ? , . @ ^ *; nothing else reaches a frame, and an answer holding anything else is no answer.

#include "civ/Commands.h"
#include "civ/KeyerText.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb::civ;

class KeyerTextTest : public QObject
{
    Q_OBJECT
private slots:
    void theKeyersCharacters()
    {
        const QByteArray keyer("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ /?,.@^*");
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            QCOMPARE(isKeyerCharacter(ch), keyer.contains(ch));
        }
    }

    void keyerTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("contest call") << QByteArray("CQ TEST DE DL1ABC/P ^BT 5NN*") << true;
        QTest::newRow("one blank") << QByteArray(" ") << true;
        QTest::newRow("50 characters") << QByteArray(50, 'E') << true;
        QTest::newRow("51 characters") << QByteArray(51, 'E') << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("small letters") << QByteArray("cq test") << false;
        QTest::newRow("exclamation mark") << QByteArray("CQ!") << false;
        QTest::newRow("minus") << QByteArray("5NN-TU") << false;
        QTest::newRow("end of frame inside") << QByteArray("CQ\xFD") << false;
        QTest::newRow("preamble inside") << QByteArray("CQ\xFE\xFE") << false;
        QTest::newRow("line break") << QByteArray("CQ\nTEST") << false;
        QTest::newRow("NUL") << QByteArray("CQ\0TEST", 7) << false;
        QTest::newRow("Latin-1 letter") << QByteArray("DL\xC4") << false;
    }

    void keyerTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, taken);
        QCOMPARE(isKeyerText(text), taken);
        // The four memory rows build a frame only of such a text, and take only such an answer.
        const Cmd memories[] = {Cmd::KeyerMemory1, Cmd::KeyerMemory2, Cmd::KeyerMemory3,
                                Cmd::KeyerMemory4};
        for (int m = 0; m < 4; ++m) {
            Value value;
            value.text = text;
            const std::optional<QByteArray> body = writeBody(memories[m], value);
            QCOMPARE(body.has_value(), taken);
            if (body)
                QCOMPARE(*body, QByteArray::fromHex("1A02") + char(m + 1) + text);
            const QByteArray reply = QByteArray::fromHex("1A02") + char(m + 1) + text;
            QCOMPARE(parseReply(memories[m], reply).has_value(), taken);
        }
    }

    // A memory's field holds a character only when the write takes it: no character beyond ASCII,
    // whose low byte may be a keyer character ("\u0141", whose low byte is "A"), passes.
    void theFieldHoldsWhatTheWriteTakes()
    {
        QVERIFY(!holds(kKeyerTextRule, QString::fromUtf8("\u0141")));
        QVERIFY(!holds(kKeyerTextRule, QString::fromUtf8("CQ DE \u0141")));
        for (int unit = 0; unit <= 0xFFFF; ++unit) {
            const QChar c(static_cast<char16_t>(unit));
            if (c.isSurrogate())
                continue;
            const QString text(c);
            Value value;
            value.text = text.toUtf8();
            const bool written = writeBody(Cmd::KeyerMemory1, value).has_value();
            if (holds(kKeyerTextRule, text) != written)
                QFAIL(qPrintable(QStringLiteral("U+%1: the field %2 it, the write %3 it")
                                     .arg(unit, 4, 16, QLatin1Char('0'))
                                     .arg(written ? "refuses" : "holds")
                                     .arg(written ? "takes" : "refuses")));
        }
    }

    // The data-less read of a memory is the command bytes alone.
    void readsCarryNoData()
    {
        QCOMPARE(readBody(Cmd::KeyerMemory3), QByteArray::fromHex("1A0203"));
    }
};

QB_TEST_APPLESS_MAIN(KeyerTextTest)
#include "test_keyer_text.moc"
