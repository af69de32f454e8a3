// A bank's letter from either count the program keeps its banks in: the index from 0 of its
// lists and popups, the number from 1 of the record's bank byte. The same bank has the same
// letter in both, and a bank the radio does not have has none, at either end.

#include "civ/MemoryRecord.h"
#include "support/TestMain.h"

#include <QTest>

#include <climits>

using namespace qb::civ;

class BankLettersTest : public QObject
{
    Q_OBJECT
private slots:
    void letters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("letter");
        // index and number name the same bank; "" is a bank the radio does not have.
        QTest::newRow("first bank") << 0 << 1 << "A";
        QTest::newRow("second bank") << 1 << 2 << "B";
        QTest::newRow("last bank") << 4 << 5 << "E";
        QTest::newRow("below the first") << -1 << 0 << "";
        QTest::newRow("past the last") << 5 << 6 << "";
        QTest::newRow("far below") << INT_MIN << INT_MIN << "";
        QTest::newRow("far past") << INT_MAX << INT_MAX << "";
    }
    void letters()
    {
        QFETCH(int, index);
        QFETCH(int, number);
        QFETCH(QString, letter);
        QCOMPARE(bankLetterOfIndex(index), letter);
        QCOMPARE(bankLetterOfNumber(number), letter);
    }

    // Read back: a capital A..E names its bank's number, anything else none.
    void lettersReadBack_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<int>("number");
        QTest::newRow("A") << QChar(u'A') << 1;
        QTest::newRow("E") << QChar(u'E') << 5;
        QTest::newRow("@, before A") << QChar(u'@') << 0;
        QTest::newRow("F, after E") << QChar(u'F') << 0;
        QTest::newRow("small a") << QChar(u'a') << 0;
        QTest::newRow("digit") << QChar(u'1') << 0;
        QTest::newRow("wide A") << QChar(0xFF21) << 0;
    }
    void lettersReadBack()
    {
        QFETCH(QChar, letter);
        QFETCH(int, number);
        QCOMPARE(bankNumberOfLetter(letter), number);
    }

    // The two counts are one apart, so each reads the other's first and last bank wrongly: a
    // call that takes one for the other is caught.
    void theCountsDiffer_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("asIndex");
        QTest::addColumn<QString>("asNumber");
        QTest::newRow("0") << 0 << "A"
                           << "";
        QTest::newRow("1") << 1 << "B"
                           << "A";
        QTest::newRow("4") << 4 << "E"
                           << "D";
        QTest::newRow("5") << 5 << ""
                           << "E";
    }
    void theCountsDiffer()
    {
        QFETCH(int, bank);
        QFETCH(QString, asIndex);
        QFETCH(QString, asNumber);
        QCOMPARE(bankLetterOfIndex(bank), asIndex);
        QCOMPARE(bankLetterOfNumber(bank), asNumber);
    }
};

QB_TEST_GUILESS_MAIN(BankLettersTest)
#include "test_bank_letters.moc"
