// What a batch left undone, said once: the pages' words and the link's unanswered requests in one
// box, page by page; a long part cut in the box and whole in its details; a word said without a
// collector is a box of its own.

#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "ui/Outcomes.h"
#include "ui/ShownText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using qb::OutcomeCollector;
using qb::test::ScriptedNotifier;

namespace {

// One thing the batch said: a page's word, or a request it did not answer ("?" before the page).
struct Said
{
    QString page;
    QString text;
    bool unanswered = false;
};

QStringList numbered(const QString &stem, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << stem.arg(i);
    return lines;
}

} // namespace

class OutcomesTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { notes_ = &ScriptedNotifier::install(); }

    void oneBoxPageByPage_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QList<Said>>("said");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details");
        QTest::newRow("one page's word stands as it is")
            << "" << QList<Said>{{"CW/RTTY", "Not written, the TRX refused these values:\nPitch"}}
            << "Not written, the TRX refused these values:\nPitch"
            << "";
        QTest::newRow("several pages: each says whose it is")
            << ""
            << QList<Said>{{"Audio", "Not written, the TRX refused these values:\nVOX gain"},
                           {"CW/RTTY", "CW/RTTY: not read from the TRX:\nM2: refused"},
                           {"Audio", "read anti-VOX", true},
                           {"Audio", "read anti-VOX", true}}
            << "Audio:\nNot written, the TRX refused these values:\nVOX gain\n2 requests were "
               "not answered:\nread anti-VOX (2 times)\n\nCW/RTTY: not read from the TRX:\nM2: "
               "refused"
            << "";
        QTest::newRow("why the batch ended comes first")
            << "The line to the TRX went away (COM Port closed): nothing still waiting was sent."
            << QList<Said>{{"", "read S-meter", true}}
            << "The line to the TRX went away (COM Port closed): nothing still waiting was "
               "sent.\n\n1 request was not answered:\nread S-meter"
            << "";
        // "Other requests" heads the requests of no page only below a page's part: they come
        // after every page's, whatever their order.
        QTest::newRow("requests of no page after a page's, headed")
            << ""
            << QList<Said>{{"", "read S-meter", true},
                           {"CW/RTTY", "CW/RTTY: not read from the TRX:\nM2: refused"}}
            << "CW/RTTY: not read from the TRX:\nM2: refused\n\nOther requests:\n1 request was "
               "not answered:\nread S-meter"
            << "";
        QTest::newRow("requests of no page alone, below the head: no heading")
            << "The line to the TRX is not there (COM Port closed): nothing was sent."
            << QList<Said>{{"", "read operating frequency", true}}
            << "The line to the TRX is not there (COM Port closed): nothing was sent.\n\n1 "
               "request was not answered:\nread operating frequency"
            << "";
        const QStringList channels = numbered("Bank A, channel %1: no answer", 20);
        QTest::newRow("a long part is cut in the box, whole in the details")
            << "" << QList<Said>{{"Memories", channels.join('\n')}, {"Setup", "read beep", true}}
            << "Memories:\n" + channels.mid(0, 11).join('\n') +
                   "\n... and 9 more (Show Details...)\n\nSetup:\n1 request was not "
                   "answered:\nread beep"
            << "Memories:\n" + channels.join('\n') +
                   "\n\nSetup:\n1 request was not answered:\nread beep";
        // The cut saves lines: "... and 1 more" would take the place of the one line it hides.
        const QStringList thirteen = numbered("Bank A, channel %1: no answer", 13);
        QTest::newRow("a part of one line more than is shown stands whole")
            << "" << QList<Said>{{"Memories", thirteen.join('\n')}} << thirteen.join('\n') << "";
        const QStringList fourteen = numbered("Bank A, channel %1: no answer", 14);
        QTest::newRow("a part of two lines more than is shown is cut")
            << "" << QList<Said>{{"Memories", fourteen.join('\n')}}
            << fourteen.mid(0, 12).join('\n') + "\n... and 2 more (Show Details...)"
            << fourteen.join('\n');
        // More pages than the box has rows for: what is left out is named by its pages, not
        // left as a bare count below the last heading shown, which would read as more of it.
        QList<Said> many;
        QStringList manyDetails;
        const QStringList pages{"Audio", "Setup", "CW/RTTY", "Memories"};
        for (const QString &page : pages) {
            const QStringList lines = numbered(page + " item %1: no answer", 10);
            many.append({page, lines.join('\n')});
            manyDetails.append(page + ":\n" + lines.join('\n'));
        }
        const auto shownOf = [](const QString &page, int count) {
            return page + ":\n" + numbered(page + " item %1: no answer", count).join('\n');
        };
        QTest::newRow("more pages than the box has rows for")
            << "" << many
            << shownOf("Audio", 10) + "\n\n" + shownOf("Setup", 10) + "\n\n" +
                   shownOf("CW/RTTY", 2) +
                   "\n\n... and 18 more lines, of CW/RTTY and Memories (Show Details...)"
            << manyDetails.join("\n\n");
        // Words a page says in parts under one heading (a write pass whose answers come late,
        // taken back one by one) stand under it once, each line once.
        const QString lateHeading =
            "An answer came late; these may not have been written as shown:";
        QTest::newRow("a heading said again is said once")
            << ""
            << QList<Said>{{"Memories", lateHeading + "\n5"},
                           {"Memories", lateHeading + "\n6"},
                           {"Memories", lateHeading + "\n6"},
                           {"Memories", "Not written, the TRX refused these channels:\n8"},
                           {"Memories", lateHeading + "\n7"}}
            << lateHeading + "\n5\n6\n7\nNot written, the TRX refused these channels:\n8"
            << "";
    }
    void oneBoxPageByPage()
    {
        QFETCH(QString, heading);
        QFETCH(QList<Said>, said);
        QFETCH(QString, text);
        QFETCH(QString, details);
        OutcomeCollector collector([] { return false; }); // a batch runs
        for (const Said &s : said) {
            if (s.unanswered)
                collector.addUnanswered(s.page, s.text);
            else
                qb::tellOutcome(s.page, s.text);
        }
        collector.setHeading(heading);
        QCoreApplication::processEvents();
        QVERIFY(notes_->messages().isEmpty()); // nothing before the batch ends
        collector.sayAll();
        QCOMPARE(notes_->messages(), QStringList{text});
        QCOMPARE(notes_->details(), QStringList{details});
        QCOMPARE(notes_->beeps(), 1);
        // The box shows all it says: nothing is cut from it again.
        QCOMPARE(qb::boxText(text), text);
        collector.sayAll(); // said once
        QCOMPARE(notes_->messages().size(), 1);
    }

    // However full the box, a heading it shows has a line of its own under it: the page's own
    // words' heading too ("Audio: not read from the TRX:"), and the page's heading. Every
    // filling of the box before the page is tried, so that the cut falls under each line.
    void aHeadingNeverStandsAlone()
    {
        const QString audio =
            "Audio: not read from the TRX:\n" + numbered("Audio item %1: no answer", 4).join('\n');
        for (int filler = 1; filler <= 16; ++filler) {
            OutcomeCollector collector([] { return false; });
            qb::tellOutcome("Memories", numbered("Bank A, channel %1: no answer", 26).join('\n'));
            qb::tellOutcome("Setup", numbered("Setup item %1: no answer", filler).join('\n'));
            qb::tellOutcome("Audio", audio);
            const QString text = collector.box().text;
            const QString tag = QString::number(filler) + ":\n" + text;
            if (text.contains("Audio: not read from the TRX:"))
                QVERIFY2(text.contains("Audio item 1: no answer"), qPrintable(tag));
            if (text.contains("Setup:"))
                QVERIFY2(text.contains("Setup item 1: no answer"), qPrintable(tag));
            if (!text.contains("Audio item 4: no answer"))
                QVERIFY2(text.contains(QRegularExpression("of (Setup and )?Audio \\(Show Details")),
                         qPrintable(tag));
        }
    }

    // One line left out is "1 more line": a page whose last line, a long one, has no room.
    void oneLineLeftOutIsOneLine()
    {
        const QString longLine =
            "Setup item 2: " + QString("an answer that says much ").repeated(8).trimmed();
        int found = 0;
        for (int filler = 1; filler <= 16; ++filler) {
            OutcomeCollector collector([] { return false; });
            qb::tellOutcome("Audio", numbered("Audio item %1: no answer", 13).join('\n'));
            qb::tellOutcome("CW/RTTY", numbered("CW/RTTY item %1: no answer", filler).join('\n'));
            qb::tellOutcome("Setup", "Setup item 1: no answer\n" + longLine);
            const QString text = collector.box().text;
            if (!text.contains("Setup item 1: no answer") || text.contains(longLine))
                continue;
            ++found;
            QVERIFY2(text.endsWith("\n\n... and 1 more line, of Setup (Show Details...)"),
                     qPrintable(text));
        }
        QVERIFY(found > 0);
    }

    // Why a command ended early heads its box once, and the first word of it stands: a later
    // batch of the same command, ending with no why or with another, does not replace it.
    void theFirstHeadingStands_data()
    {
        QTest::addColumn<QString>("later");
        QTest::newRow("a later batch with no why") << QString();
        QTest::newRow("a later batch with another why") << QStringLiteral("Another why.");
    }
    void theFirstHeadingStands()
    {
        QFETCH(QString, later);
        const QString first = QStringLiteral("The line went away.");
        OutcomeCollector collector([] { return false; }); // a batch runs
        collector.addUnanswered("", "read S-meter");
        collector.setHeading(first);
        collector.addUnanswered("", "read operating frequency", false);
        collector.setHeading(later);
        collector.sayAll();
        QCOMPARE(notes_->messages().size(), 1);
        const QString said = notes_->messages().first();
        QVERIFY2(said.startsWith(first + "\n\n"), qPrintable(said));
        QCOMPARE(said.count(first), 1);
        if (!later.isEmpty())
            QVERIFY2(!said.contains(later), qPrintable(said));
    }

    // No batch runs: a word is said from the event loop, never inside the call.
    void aWordOutsideABatchIsSaidFromTheEventLoop()
    {
        OutcomeCollector collector([] { return true; });
        qb::tellOutcome("Audio", "Not written, the TRX refused these values:\nVOX gain");
        QVERIFY(notes_->messages().isEmpty());
        QTRY_COMPARE(notes_->messages(),
                     QStringList{"Not written, the TRX refused these values:\nVOX gain"});
    }

    // Without a collector (a page on its own) each word is a box of its own.
    void withoutACollectorEachWordIsABox()
    {
        qb::tellOutcome("Audio", "first");
        qb::tellOutcomeNow("Setup", "second");
        QCOMPARE(notes_->messages(), QStringList{"second"});
        QTRY_COMPARE(notes_->messages(), (QStringList{"second", "first"}));
        QCOMPARE(notes_->beeps(), 2);
    }

private:
    ScriptedNotifier *notes_ = nullptr;
};

QB_TEST_MAIN(OutcomesTest)
#include "test_outcomes.moc"
