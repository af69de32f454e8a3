// The keyer memories take the keyer's own characters only: digits, capitals, the word space and
// / ? , . @ ^ *; nothing else reaches a frame, and an answer holding anything else is no answer.

#include "civ/Commands.h"
#include "civ/KeyerText.h"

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

    // The data-less read of a memory is the command bytes alone.
    void readsCarryNoData()
    {
        QCOMPARE(readBody(Cmd::KeyerMemory3), QByteArray::fromHex("1A0203"));
    }
};

QTEST_APPLESS_MAIN(KeyerTextTest)
#include "test_keyer_text.moc"
