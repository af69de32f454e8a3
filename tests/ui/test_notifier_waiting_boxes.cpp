// While the program's boxes wait (a command's gathered into its one box, or held behind a
// question that is open), whatever asks the user still reaches the user at once and takes the
// user's answer: a question, one with details, one that follows its text, "Ignore"/"Abort" and
// the file dialogs. The waiting box comes after, once the command's gathering ends or the
// question has closed.

#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "ui/Notifier.h"

#include <QtTest>

#include <memory>

using qb::Notifier;
using qb::test::ScriptedNotifier;

namespace {

enum class Waiting { Gathered, BehindQuestion };
enum class Ask { YesNo, YesNoWithDetails, Following, IgnoreAbort, OpenFile, SaveFile };

const QString kOuterQuestion = QStringLiteral("Write all to TRX?");
const QString kWaitingBox = QStringLiteral("Memories: Write to TRX ended.");

// Asks the user as the program does, through notifier(); what the user answered, as text.
QString askUser(Ask ask)
{
    Notifier &notifier = qb::notifier();
    const auto said = [](Notifier::Answer answer) {
        return answer == Notifier::Answer::Yes ? QStringLiteral("yes") : QStringLiteral("no");
    };
    switch (ask) {
    case Ask::YesNo:
        return said(notifier.askYesNo(QStringLiteral("Overwrite channel 5?")));
    case Ask::YesNoWithDetails:
        return said(notifier.askYesNo(QStringLiteral("Overwrite these channels?"),
                                      QStringLiteral("Bank A, channel 5")));
    case Ask::Following: {
        // What it asks about goes down while the question is open.
        const auto left = std::make_shared<int>(3);
        return said(notifier.askYesNoFollowing(
            [left] { return QStringLiteral("Still send %1?").arg((*left)--); }));
    }
    case Ask::IgnoreAbort:
        return notifier.askIgnoreAbort(QStringLiteral("Line 3: no such tone.")) ==
                       Notifier::Answer::Abort
                   ? QStringLiteral("abort")
                   : QStringLiteral("ignore");
    case Ask::OpenFile:
        return notifier.openFileName(QStringLiteral("*.csv Import..."), QStringLiteral("*.csv"));
    case Ask::SaveFile:
        return notifier.saveFileName(QStringLiteral("*.csv Export..."), QStringLiteral("A.csv"),
                                     QStringLiteral("*.csv"));
    }
    return {};
}

} // namespace

class NotifierWaitingBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    // A box held by a row that failed is said into its own notifier, not the next row's.
    void init()
    {
        user_ = &ScriptedNotifier::install();
        QCoreApplication::processEvents();
        user_->clear();
    }
    void cleanup()
    {
        QCoreApplication::processEvents();
        qb::setNotifier(nullptr);
    }

    void whatAsksTheUserGoesOnWhileBoxesWait_data()
    {
        QTest::addColumn<Waiting>("waiting");
        QTest::addColumn<Ask>("ask");
        QTest::addColumn<QString>("asked");    // what the user was shown, as the log has it
        QTest::addColumn<QString>("answered"); // what the user answered
        const struct
        {
            const char *name;
            Ask ask;
            const char *asked;
            const char *answered;
        } asks[] = {
            {"yes/no", Ask::YesNo, "yes/no: Overwrite channel 5?", "no"},
            {"yes/no with details", Ask::YesNoWithDetails, "yes/no: Overwrite these channels?",
             "no"},
            {"following its text", Ask::Following, "yes/no: Still send 3?", "no"},
            {"ignore/abort", Ask::IgnoreAbort, "ignore/abort: Line 3: no such tone.", "abort"},
            {"open file", Ask::OpenFile, "open: *.csv Import...", "/home/op/repeaters.csv"},
            {"save file", Ask::SaveFile, "save: *.csv Export...", "/home/op/A.csv"},
        };
        for (const auto &row : asks) {
            QTest::addRow("gathered, %s", row.name)
                << Waiting::Gathered << row.ask << row.asked << row.answered;
            QTest::addRow("behind a question, %s", row.name)
                << Waiting::BehindQuestion << row.ask << row.asked << row.answered;
        }
    }
    void whatAsksTheUserGoesOnWhileBoxesWait()
    {
        QFETCH(Waiting, waiting);
        QFETCH(Ask, ask);
        QFETCH(QString, asked);
        QFETCH(QString, answered);
        ScriptedNotifier &user = *user_;
        // The user's answers differ from what a question not asked would give.
        user.setDefaultYesNo(Notifier::Answer::Yes);
        user.queueYesNo(Notifier::Answer::No);
        user.queueIgnoreAbort(Notifier::Answer::Abort);
        user.queueOpenPath(QStringLiteral("/home/op/repeaters.csv"));
        user.queueSavePath(QStringLiteral("/home/op/A.csv"));

        QString answer;
        QStringList shownMeanwhile;
        const auto command = [&] {
            qb::notifier().message(kWaitingBox);
            answer = askUser(ask);
            shownMeanwhile = user.messages();
        };
        if (waiting == Waiting::Gathered) {
            const qb::GatheredMessages oneBox;
            command();
        } else {
            user.setWhileAsking([&](const QString &question) {
                if (question == kOuterQuestion)
                    command();
            });
            qb::notifier().askYesNo(kOuterQuestion);
        }

        QVERIFY2(user.log().contains(asked), qPrintable(user.log().join(u'\n')));
        QCOMPARE(answer, answered);
        // The question followed its text while it was open.
        if (ask == Ask::Following)
            QVERIFY2(user.questionsAnswered().contains(QStringLiteral("Still send 2?")),
                     qPrintable(user.questionsAnswered().join(u'|')));
        if (ask == Ask::YesNoWithDetails)
            QVERIFY2(user.questionDetails().contains(QStringLiteral("Bank A, channel 5")),
                     qPrintable(user.questionDetails().join(u'|')));
        QVERIFY2(shownMeanwhile.isEmpty(), qPrintable(shownMeanwhile.join(u'\n')));
        // Once the gathering ended or the question closed, the box is said.
        QTRY_COMPARE_WITH_TIMEOUT(user.messages(), QStringList{kWaitingBox}, 10000);
    }

private:
    ScriptedNotifier *user_ = nullptr;
};

QB_TEST_MAIN(NotifierWaitingBoxesTest)
#include "test_notifier_waiting_boxes.moc"
