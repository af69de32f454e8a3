// The rule a text field holds to: a typed text takes the rule's typed form before it is checked,
// the small letters a to z becoming capitals where the radio has none (every one of them, z
// too), and nothing else changing.

#include "civ/CallSign.h"
#include "civ/KeyerText.h"
#include "civ/TextRule.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb::civ;

class TextRuleTest : public QObject
{
    Q_OBJECT
private slots:
    void capitals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("capitals");
        QTest::newRow("a to z") << "abcdefghijklmnopqrstuvwxyz"
                                << "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        QTest::newRow("z alone") << "z"
                                 << "Z";
        QTest::newRow("a call sign") << "dl1xyz/p"
                                     << "DL1XYZ/P";
        QTest::newRow("capitals stay") << "AZ"
                                       << "AZ";
        QTest::newRow("beside a and z") << "`{@["
                                        << "`{@[";
        QTest::newRow("beyond ASCII") << QString::fromUtf8("\u00df\u00e4\u017c\u0142")
                                      << QString::fromUtf8("\u00df\u00e4\u017c\u0142");
        QTest::newRow("empty") << ""
                               << "";
    }
    void capitals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, capitals);
        QCOMPARE(asciiCapitals(typed), capitals);
        // The fields whose rules turn small letters into capitals.
        QCOMPARE(typedForm(kCallSignRule, typed), capitals);
        QCOMPARE(typedForm(kKeyerTextRule, typed), capitals);
    }

    // Each small letter typed into the call sign's or a keyer memory's field is one the rule holds.
    void everySmallLetterIsTypedAsACapitalTheRuleHolds()
    {
        for (char16_t c = u'a'; c <= u'z'; ++c) {
            const QString typed(QChar{c});
            QVERIFY2(holds(kCallSignRule, typedForm(kCallSignRule, typed)), qPrintable(typed));
            QVERIFY2(holds(kKeyerTextRule, typedForm(kKeyerTextRule, typed)), qPrintable(typed));
        }
    }
};

QB_TEST_APPLESS_MAIN(TextRuleTest)
#include "test_text_rule.moc"
