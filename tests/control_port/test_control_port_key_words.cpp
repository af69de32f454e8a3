// The status strip's words about the key, as one table of what the key is and whether the line is
// there (control/KeyWords.h): the key's words win over the port's own whenever the radio may
// transmit by a key taken through the port or the port's own unkey waits; a T 0 with no key held
// warns of nothing; the port's last unkey is said once the radio took it, line or none.

#include "control/KeyWords.h"
#include "support/TestMain.h"

#include <QTest>

#include <optional>

using namespace qb::control;

class ControlPortKeyWordsTest : public QObject
{
    Q_OBJECT
private slots:
    void theKeyAndTheLineGiveTheWords_data()
    {
        QTest::addColumn<KeyFacts>("facts");
        QTest::addColumn<std::optional<PortStatus>>("words");
        const std::optional<PortStatus> port; // the port's own words stand
        const struct
        {
            const char *name;
            KeyIs key;
            bool held;
            bool clientAsked;
            std::optional<PortStatus> unkeyedFor;
            std::optional<PortStatus> lineUp;
            std::optional<PortStatus> lineGone;
        } rows[] = {
            {"unkeyed, nothing done", KeyIs::Unkeyed, false, false, {}, port, port},
            {"unkeyed by the port", KeyIs::Unkeyed, false, false, kUnkeyedGone, kUnkeyedGone,
             kUnkeyedGone},
            {"keyed by a client", KeyIs::Keyed, true, false, {}, port, kKeyLineGone},
            {"a client's T 0 for a key held",
             KeyIs::UnkeyAsked,
             true,
             true,
             {},
             port,
             kUnkeyOwedLineGone},
            {"a client's T 0, no key held", KeyIs::UnkeyAsked, false, true, {}, port, port},
            {"the port's unkey of a key nobody asked off",
             KeyIs::UnkeySent,
             true,
             false,
             {},
             kUnkeySent,
             kKeyLineGone},
            {"a client's unkey the port carries",
             KeyIs::UnkeySent,
             true,
             true,
             {},
             kUnkeySent,
             kUnkeyOwedLineGone},
            {"not answered, a key nobody asked off",
             KeyIs::NotAnswered,
             true,
             false,
             {},
             kUnkeyNotAnswered,
             kKeyLineGone},
            {"not answered, a client's T 0 for a key held",
             KeyIs::NotAnswered,
             true,
             true,
             {},
             kUnkeyNotAnswered,
             kUnkeyOwedLineGone},
            {"not answered, no key held",
             KeyIs::NotAnswered,
             false,
             true,
             {},
             kUnkeyNotAnswered,
             port},
        };
        for (const auto &row : rows) {
            for (const bool lineUp : {true, false}) {
                const KeyFacts facts{row.key, row.held, row.clientAsked, lineUp, row.unkeyedFor};
                QTest::addRow("%s, line %s", row.name, lineUp ? "up" : "gone")
                    << facts << (lineUp ? row.lineUp : row.lineGone);
            }
        }
    }
    void theKeyAndTheLineGiveTheWords()
    {
        QFETCH(KeyFacts, facts);
        QFETCH(std::optional<PortStatus>, words);
        const std::optional<PortStatus> said = keyWords(facts);
        QCOMPARE(said.has_value(), words.has_value());
        if (words)
            QCOMPARE(said->text, words->text);
    }
};

QB_TEST_APPLESS_MAIN(ControlPortKeyWordsTest)
#include "test_control_port_key_words.moc"
