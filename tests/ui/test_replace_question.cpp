// The question asked before a command replaces or drops rows the user holds: the command's
// words, "it" for one row and "them" for any other count, and what No does.

#include "support/TestMain.h"
#include "ui/ReplaceQuestion.h"

#include <QTest>

class ReplaceQuestionTest : public QObject
{
    Q_OBJECT
private slots:
    void replace_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("nothingDone");
        QTest::addColumn<QString>("question");
        QTest::newRow("one row, No keeps it")
            << "Read bank C from the radio" << 1 << ""
            << "Read bank C from the radio now and replace it? Choose No to keep it.";
        QTest::newRow("rows, No keeps them")
            << "Load the default registers" << 3 << ""
            << "Load the default registers now and replace them? Choose No to keep them.";
        QTest::newRow("one row, No does nothing")
            << "Load all Default" << 1 << "load nothing"
            << "Load all Default now and replace it? Choose No to load nothing and keep it.";
        QTest::newRow("rows, No does nothing")
            << "Import the file" << 12 << "import nothing"
            << "Import the file now and replace them? Choose No to import nothing and keep "
               "them.";
        QTest::newRow("no rows") << "Read all from the radio" << 0 << "read nothing"
                                 << "Read all from the radio now and replace them? Choose No to "
                                    "read nothing and keep them.";
    }
    void replace()
    {
        QFETCH(QString, action);
        QFETCH(int, rows);
        QFETCH(QString, nothingDone);
        QFETCH(QString, question);
        QCOMPARE(qb::replaceQuestion(action, rows, nothingDone), question);
    }

    void lose_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("question");
        QTest::newRow("one") << 1 << "Insert and lose it? Choose No to keep it.";
        QTest::newRow("two") << 2 << "Insert and lose them? Choose No to keep them.";
    }
    void lose()
    {
        QFETCH(int, rows);
        QFETCH(QString, question);
        QCOMPARE(qb::loseQuestion(QStringLiteral("Insert"), rows), question);
    }
};

QB_TEST_GUILESS_MAIN(ReplaceQuestionTest)
#include "test_replace_question.moc"
