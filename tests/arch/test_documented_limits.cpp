// The limits the documents tell a user are the program's: each row holds the constant, the number
// the document says, written here as a literal (never the constant again, so that a changed
// constant fails here), the document (README.md, or a page of docs/ it points to) and its words
// for it, which must stand there as written (blanks and line breaks aside), so that a changed
// document fails here too. A limit said in two documents has a row for each. A figure the tests
// show rather than a constant (how long a pause is read through) is held to the number those
// tests run with (support/SlowRadioFigures.h).
//
// Every figure of README.md, docs/radio-line.md and docs/control-port.md (a number, in digits or
// in words from two to twelve, before a unit of time or a count, after a blank or a hyphen, or
// digits glued to a unit of time: "3 seconds", "30 s", "15-second", "200ms", "250 msec", "45sec",
// "2 hrs", "8 programs", "three minutes") lies inside a row's words, or inside the words of one
// of the figures listed as no limit, with why; so a number changed or added in them fails here
// until a row ties it. A unit of time is any spelling of ms, msec(s), millisecond(s), s, sec(s),
// second(s), min(s), minute(s), h, hr(s) or hour(s), in any case; the radio's address ("70h")
// reads as a figure too, and is listed. Not read: a number before another word (baud rates,
// frequencies, "once a second", "a minute"), words glued to a count ("8programs"), and the other
// pages of docs/ (developers' figures: CI times, fuzzing, the mutation audit).
#include "app/EndSignals.h"
#include "control/ControlPort.h"
#include "control/ControlPortPlans.h"
#include "control/RigctlLine.h"
#include "link/AnswerPace.h"
#include "link/LineReturn.h"
#include "link/PortSettings.h"
#include "link/TransceiverLink.h"
#include "support/RunPaths.h"
#include "support/SlowRadioFigures.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

using namespace qb;

namespace {

// A document's text, by its path in the source tree, with every run of blanks and line breaks
// one blank; empty when it cannot be read.
QString documentText(const QString &path)
{
    QFile file(QDir(test::folderFromEnvironment("QB_SOURCE_DIR")).filePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QRegularExpression("\\s+"), " ");
}

constexpr const char *kReadme = "README.md";
constexpr const char *kControlPort = "docs/control-port.md";
constexpr const char *kRadioLine = "docs/radio-line.md";

// The documents whose every figure is a row's or listed as no limit.
const QStringList kDocumentsRead{kReadme, kRadioLine, kControlPort};

struct Limit
{
    const char *name;
    qint64 value;      // the program's
    qint64 documented; // the number the words say, written out
    const char *document;
    const char *words;
};

const QList<Limit> &limits()
{
    const control::ControlPortLimits port;
    static const QList<Limit> rows{
        {"a silent radio found out, README", TransceiverLink::kSilenceMs, 5000, kReadme,
         "once it has said nothing at all for 5 seconds"},
        {"a silent radio found out, the line", TransceiverLink::kSilenceMs, 5000, kRadioLine,
         "once it has said nothing at all for 5 seconds"},
        {"a silent radio named, the line", test::kSilenceNamedWithinMs, 10000, kRadioLine,
         "named well within 10 seconds of its last answer"},
        {"a pause read through, README", test::kLongestPauseReadThroughMs, 3000, kReadme,
         "pauses for up to 3 seconds"},
        {"a pause read through, the line", test::kLongestPauseReadThroughMs, 3000, kRadioLine,
         "holds its answers (or loses only its echoes) for up to 3 seconds"},
        {"answers late, README", test::kLongestLateAnswerMs, 2000, kReadme,
         "answers up to 2 seconds late"},
        {"answers late, the line", test::kLongestLateAnswerMs, 2000, kRadioLine,
         "every answer comes up to 2 seconds late"},
        {"the poll time's default, README", kDefaultPollTime, 200, kReadme,
         "a poll time of 200 ms"},
        {"the poll time's default, the line", kDefaultPollTime, 200, kRadioLine,
         "200 ms by default"},
        {"the shortest poll time, README", kMinPollTime, 10, kReadme,
         "the shortest poll time, 10 ms"},
        {"the shortest poll time, the line", kMinPollTime, 10, kRadioLine,
         "the shortest poll time, 10 ms"},
        {"the least wait, beside the smoothed time", AnswerPace::kLeastWaitMs, 100, kRadioLine,
         "at least 100 ms and half the smoothed time"},
        {"the least wait", AnswerPace::kLeastWaitMs, 100, kRadioLine,
         "at least 100 ms and at most 2 seconds"},
        {"the longest wait", AnswerPace::kLongestWaitMs, 2000, kRadioLine,
         "at least 100 ms and at most 2 seconds"},
        {"a radio not heard yet", AnswerPace::kFirstWaitMs, 2000, kRadioLine,
         "a radio not heard yet is waited for the 2 seconds once"},
        {"clients at once, README", port.clients, 8, kReadme,
         "More than 8 programs at once are turned away"},
        {"clients at once, the port", port.clients, 8, kControlPort,
         "more than 8 programs at once are turned away"},
        {"commands read ahead", port.waitingLines, 32, kControlPort, "it reads 32 commands ahead"},
        {"bytes sent ahead", port.waitingBytes, 8192, kControlPort,
         "more than 8,192 bytes sent ahead and not yet read"},
        {"refused lines in a row", port.faultsInARow, 16, kControlPort, "sends 16 lines in a row"},
        {"a keyed client silent, README", port.keyTimeoutMs, 3 * 60 * 1000, kReadme,
         "says nothing for three minutes"},
        {"a keyed client silent, the port", port.keyTimeoutMs, 3 * 60 * 1000, kControlPort,
         "says nothing for three minutes"},
        {"a client's unkey waits, README", control::PortKey::kClientUnkeyWaitMs, 8000, kReadme,
         "if the radio has taken no unkey after 8 seconds"},
        {"a client's unkey waits, the port", control::PortKey::kClientUnkeyWaitMs, 8000,
         kControlPort, "if it has taken none after 8 seconds"},
        {"a command waits, the port", control::PortPlans::kClientWaitMs, 8000, kControlPort,
         "Every command is answered within 8 seconds of its first frame planned"},
        {"a write waits for an unkey owed, the port", control::PortPlans::kClientWaitMs, 8000,
         kControlPort, "if that has not come within the write's 8 seconds"},
        {"a command waits for the line, README", control::PortPlans::kClientWaitMs, 8000, kReadme,
         "waits for it up to 8 seconds, as through `rigctld`"},
        {"a command waits for the line back, README", control::PortPlans::kClientWaitMs, 8000,
         kReadme, "what they asked meanwhile waits for it up to 8 seconds, then `RPRT -6`"},
        {"a command waits for the line, the port", control::PortPlans::kClientWaitMs, 8000,
         kControlPort, "waits for the line within its 8 seconds"},
        {"a set waits for an unkey owed, README", control::PortPlans::kClientWaitMs, 8000, kReadme,
         "answered `RPRT -5` after 8 seconds"},
        {"a keyed client's polls", port.keyTimeoutMs, 3 * 60 * 1000, kControlPort,
         "three minutes' bound"},
        {"an unkey not answered", control::ControlPort::kUnkeyTries, 3, kControlPort,
         "goes again, three times at once, then again"},
        {"an unkey not answered, again", control::ControlPort::kUnkeyRetryMs, 1000, kControlPort,
         "past waiting for (a second after that wait"},
        {"Quit's wait for the unkey", control::PortKey::kQuitUnkeyWaitMs, 3000, kControlPort,
         "Quit waits up to 3 seconds for the radio to take the unkey"},
        {"a signal's bound", EndSignals::kBoundMs, 3500, kControlPort,
         "ends it within 3.5 seconds of the signal"},
        {"a signal's wait for the line and the unkey", EndSignals::kUnkeyWaitEndMs, 2800,
         kControlPort, "until 2.8 seconds after the signal"},
        {"a signal's line looked for", LineReturn::kHurriedGapMs, 50, kControlPort,
         "looking for a line that went every 50 ms meanwhile"},
        {"a signal's end past a box", EndSignals::kHardEndMs, 3300, kControlPort,
         "still held 3.3 seconds after the signal"},
        {"Quit's wait for the unkey, README", control::PortKey::kQuitUnkeyWaitMs, 3000, kReadme,
         "Quit waits up to 3 seconds for it"},
        {"a line left unfinished", port.idleMs, 60 * 1000, kControlPort,
         "leaves a line unfinished for a minute"},
        {"the longest line", control::kMaxLineBytes, 255, kControlPort,
         "a line longer than 255 bytes"},
        {"the port", control::kDefaultControlPort, 4532, kReadme, "keep \"TCP port:\" 4532"},
    };
    return rows;
}

// Figures of the documents read that are no limit of the program, with why.
struct NotALimit
{
    const char *document;
    const char *words;
    const char *why;
};

const QList<NotALimit> kNotLimits{
    {kReadme, "`rigctld 4532: 0 clients`", "the status strip's words with no program on it"},
    {kReadme, "CI-V Address: 70h", "the radio's address, in hexadecimal"},
    {kReadme, "\"3 requests were not answered:\"", "the box's words, an example"},
    {kRadioLine, "\"3 requests were not answered:\"", "the box's words, an example"},
    {kRadioLine, "plus four times its spread", "the learned wait's rule, not a bound"},
    {kControlPort, "five programs polling together", "the benchmark's programs"},
    {kControlPort, "inside the 10 seconds Hamlib's", "Hamlib's client's wait, not the port's"},
    {kControlPort, "1000 ms for the radio's answer and tries three times more, about 4.4 seconds",
     "rigctld's tries, a yardstick, not the port's"},
};

// Every spelling of a unit of time: short, longer or written out, one or more.
const QString kTimeUnit =
    QStringLiteral("ms|msecs?|milliseconds?|s|secs?|seconds?|mins?|minutes?|h|hrs?|hours?");

// A figure: a number, in digits or in words, before a unit of time or a count, after a blank or
// a hyphen ("15-second"); digits also glued to a unit of time ("200ms", "45sec", "2hrs").
const QRegularExpression
    kFigure(QStringLiteral("\\b(?:\\d[\\d,.]*(?:[ -]|(?=(?:%1)\\b))|"
                           "(?:two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)[ -])"
                           "(?:%1|bytes?|characters?|programs?|clients?|lines?|commands?|requests?|"
                           "frames?|times)\\b")
                .arg(kTimeUnit),
            QRegularExpression::CaseInsensitiveOption);

// Where each of the words stands in the text: [start, end) spans.
QList<std::pair<qsizetype, qsizetype>> spansOf(const QString &text, const QString &words)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (qsizetype at = text.indexOf(words); at >= 0; at = text.indexOf(words, at + 1))
        spans.append({at, at + words.size()});
    return spans;
}

// The figures of the text that lie inside none of the words given, each with what surrounds it.
QStringList figuresUntied(const QString &text, const QStringList &tied)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    for (const QString &words : tied)
        spans += spansOf(text, words);
    QStringList untied;
    for (const QRegularExpressionMatch &m : kFigure.globalMatch(text)) {
        const bool inside = std::any_of(spans.begin(), spans.end(), [&m](const auto &span) {
            return span.first <= m.capturedStart() && m.capturedEnd() <= span.second;
        });
        if (!inside)
            untied << QStringLiteral("\"%1\" in \"...%2...\"")
                          .arg(m.captured(),
                               text.mid(std::max<qsizetype>(0, m.capturedStart() - 40),
                                        m.capturedLength() + 80));
    }
    return untied;
}

} // namespace

class DocumentedLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void limitsAreWhatTheDocumentsSay_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("documented");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("words");
        for (const Limit &limit : limits())
            QTest::newRow(limit.name)
                << limit.value << limit.documented << QString::fromLatin1(limit.document)
                << QString::fromUtf8(limit.words);
    }
    void limitsAreWhatTheDocumentsSay()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, documented);
        QFETCH(QString, document);
        QFETCH(QString, words);
        const QString text = documentText(document);
        QVERIFY2(!text.isEmpty(), qPrintable(document + " could not be read from QB_SOURCE_DIR"));
        QVERIFY2(text.contains(words), qPrintable(document + " no longer says: " + words));
        QCOMPARE(value, documented);
    }

    // The scan of figures names each planted one, and none a row's words or a listed no-limit
    // holds.
    void theFigureScanNamesEveryUntiedFigure()
    {
        const QString planted = QStringLiteral(
            "A radio that pauses for up to 30 seconds (planted), answers up to 2 seconds late "
            "(tied), waits three minutes (planted) or 8,192 bytes (tied); sends 16 Lines (planted) "
            "at 19200 baud (not a figure), once a second (not a figure), 10 ms (planted); "
            "gives up after 30 s (planted), a 15-second (planted) wait, 200ms (planted), "
            "a three-minute (planted) bound; at address 70h (listed), tens of (not a "
            "figure) frames; every spelling of a time: 250 msec (planted), 45sec (planted), "
            "2 hrs (planted), 1 hr (planted), 3hours (planted), 5Mins (planted), 2h (planted), "
            "90 secs (planted), 20 milliseconds (planted), 2 msecs (planted), 7minutes "
            "(planted).");
        const QStringList untied = figuresUntied(
            planted, {"answers up to 2 seconds late", "or 8,192 bytes", "at address 70h"});
        QStringList figures;
        for (const QString &figure : untied)
            figures << figure.section(u'"', 1, 1);
        QCOMPARE(figures, (QStringList{"30 seconds", "three minutes", "16 Lines", "10 ms", "30 s",
                                       "15-second", "200ms", "three-minute", "250 msec", "45sec",
                                       "2 hrs", "1 hr", "3hours", "5Mins", "2h", "90 secs",
                                       "20 milliseconds", "2 msecs", "7minutes"}));
    }

    void everyFigureIsTied_data()
    {
        QTest::addColumn<QString>("document");
        for (const QString &document : kDocumentsRead)
            QTest::newRow(qPrintable(document)) << document;
    }
    // Every figure of the document is a row's, or listed as no limit.
    void everyFigureIsTied()
    {
        QFETCH(QString, document);
        const QString text = documentText(document);
        QVERIFY2(!text.isEmpty(), qPrintable(document + " could not be read from QB_SOURCE_DIR"));
        QStringList tied;
        for (const Limit &limit : limits()) {
            if (document == QLatin1String(limit.document))
                tied << QString::fromUtf8(limit.words);
        }
        for (const NotALimit &figure : kNotLimits) {
            if (document != QLatin1String(figure.document))
                continue;
            QVERIFY2(text.contains(QString::fromUtf8(figure.words)),
                     qPrintable(document + " no longer says: " + figure.words));
            tied << QString::fromUtf8(figure.words);
        }
        const QStringList untied = figuresUntied(text, tied);
        QVERIFY2(untied.isEmpty(), qPrintable(document +
                                              " gives figures no row ties (a row here, or a listed "
                                              "figure that is no limit): " +
                                              untied.join(QStringLiteral("; "))));
    }
};

QB_TEST_MAIN(DocumentedLimitsTest)
#include "test_documented_limits.moc"
