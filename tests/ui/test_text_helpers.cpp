// Cutting and padding texts to fixed widths, and the field tests of the memory table's cells and
// the file readers.
#include "support/TestMain.h"
#include "ui/TextHelpers.h"

#include <QTest>

using namespace qb;

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row
// that one adds. The pairing goes by name, so rename both together: without its table, QFETCH
// finds no column and the test fails.
class TextHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    // The columns left and right hold the results of UnLeft and UnRight, which name the side that
    // loses n characters. From "abcdef" with 4, UnLeft drops "abcd" and gives "ef", while UnRight
    // drops "cdef" and gives "ab".
    void unLeftUnRight_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("6, 4") << "abcdef" << 4 << "ef"
                              << "ab";
        QTest::newRow("6, 1") << "abcdef" << 1 << "bcdef"
                              << "abcde";
        QTest::newRow("6, 0") << "abcdef" << 0 << "abcdef"
                              << "abcdef";
        QTest::newRow("6, 6") << "abcdef" << 6 << ""
                              << "";
        // A count beyond the length empties the text, the same as a count equal to it.
        QTest::newRow("6, 7") << "abcdef" << 7 << ""
                              << "";
        QTest::newRow("empty") << "" << 0 << ""
                               << "";
        // A negative count cuts nothing, so callers may pass a computed difference that falls
        // below zero.
        QTest::newRow("negative") << "abc" << -2 << "abc"
                                  << "abc";
    }
    void unLeftUnRight()
    {
        QFETCH(QString, s);
        QFETCH(int, n);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(UnLeft(s, n), left);
        QCOMPARE(UnRight(s, n), right);
    }

    // Here the columns name the side that gets the blanks: right is FillRight's result, with the
    // text at the start, and left is FillLeft's, with the text at the end.
    void fill_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        QTest::newRow("pad") << "ab" << 5 << "ab   "
                             << "   ab";
        QTest::newRow("exact") << "abcde" << 5 << "abcde"
                               << "abcde";
        // Both functions keep the beginning of a text that is too long: FillLeft also gives
        // "abcde" and not "cdefg".
        QTest::newRow("cut at end") << "abcdefg" << 5 << "abcde"
                                    << "abcde";
        QTest::newRow("width 0") << "abc" << 0 << ""
                                 << "";
        QTest::newRow("empty") << "" << 3 << "   "
                               << "   ";
    }
    void fill()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, right);
        QFETCH(QString, left);
        QCOMPARE(FillRight(text, width), right);
        QCOMPARE(FillLeft(text, width), left);
    }

    void allDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::newRow("one digit") << "7" << true;
        QTest::newRow("digits") << "0123456789" << true;
        // An empty text does not count as digits. A plain loop looking for a character that is no
        // digit would find none and say true, so this case needs its own check.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << " " << false;
        QTest::newRow("leading blank") << " 12" << false;
        QTest::newRow("sign") << "-1" << false;
        QTest::newRow("plus") << "+1" << false;
        QTest::newRow("decimal") << "1.5" << false;
        QTest::newRow("hex letter") << "1A" << false;
        // U+0663 and the fullwidth digit below are digits to QChar::isDigit, but the answer must
        // be false, so the check has to go by the range '0' to '9'.
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663") << false;
        QTest::newRow("fullwidth digit") << QString::fromUtf8("\uFF11") << false;
    }
    void allDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(isAllDigits(text), digits);
    }

    // A match needs the whole text and ignores case on either side: "OFF" matches "Off" and
    // "call1" matches "CALL1". A longer text, a shorter one or a trailing blank does not match.
    void word_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("same");
        QTest::newRow("same") << "Off"
                              << "Off" << true;
        QTest::newRow("upper") << "OFF"
                               << "Off" << true;
        QTest::newRow("lower") << "call1"
                               << "CALL1" << true;
        QTest::newRow("longer") << "Offset"
                                << "Off" << false;
        QTest::newRow("shorter") << "Of"
                                 << "Off" << false;
        QTest::newRow("blank after") << "Off "
                                     << "Off" << false;
        QTest::newRow("empty") << ""
                               << "Off" << false;
    }
    void word()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, same);
        // The word goes in as a character pointer into a temporary byte array, which lives until
        // the call has returned.
        QCOMPARE(isWord(text, word.toLatin1().constData()), same);
    }
};

QB_TEST_MAIN(TextHelpersTest)
#include "test_text_helpers.moc"
