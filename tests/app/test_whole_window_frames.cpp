// The frames the whole window sends a prompt radio in one long run (support/WholeWindowRun.h:
// every page read, reset or edited and written, "Read all from TRX", "Write all to TRX"), serial
// and router alike, are those of the record tests/data/frames/whole-window.txt, byte for byte
// and in order, each step's after its title. A change of the link's shape (its classes, its
// files) leaves them as they are; a change meant to send something else (a new item, a new
// command) writes its run's frames anew, and the record's diff shows what it changed on the line.
//
// On a starved machine the simulated radio's thread can be held past a request's bound: the link
// then asks the radio of its own accord, or asks a read again (TransceiverLink::ownFrames). Those
// frames go besides the record's: a step's frames are the record's in order, with the link's own
// between them and no other.
//
// A run that differs writes what it sent to whole-window-frames-<mode>.txt in the build folder;
// copied over the record, it is the record of the change.

#include "support/RunPaths.h"
#include "support/TestMain.h"
#include "support/WholeWindowRun.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QtTest>

#include <algorithm>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

struct Step
{
    QString title;
    QStringList frames;
    // The link's own frames among them.
    QStringList own;
    bool quiet = true;
};

// The record: a step's title line ("=== start"), then its frames, one a line.
QList<Step> readRecord(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Step> steps;
    for (const QString &line :
         QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("=== ")))
            steps.append({line.mid(4), {}, {}, true});
        else if (!steps.isEmpty())
            steps.last().frames << line;
    }
    return steps;
}

QString recordText(const QList<Step> &steps)
{
    QStringList lines;
    for (const Step &step : steps) {
        lines << QStringLiteral("=== ") + step.title;
        if (!step.quiet)
            lines << QStringLiteral("(the line did not go quiet)");
        lines << step.frames;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QStringList sorted(QStringList frames)
{
    std::sort(frames.begin(), frames.end());
    return frames;
}

// Empty when the step sent the recorded frames in order with the link's own between them and no
// other frame; else what differs.
QString differs(const Step &sent, const Step &recorded)
{
    qsizetype matched = 0;
    QStringList besides;
    for (const QString &frame : sent.frames) {
        if (matched < recorded.frames.size() && frame == recorded.frames.at(matched))
            ++matched;
        else
            besides << frame;
    }
    if (matched < recorded.frames.size()) {
        return QStringLiteral("the recorded frame %1 of %2, %3, did not go in its place")
            .arg(matched + 1)
            .arg(recorded.frames.size())
            .arg(recorded.frames.at(matched));
    }
    if (sorted(besides) != sorted(sent.own)) {
        return QStringLiteral("frames besides the record: %1; the link's own: %2")
            .arg(besides.join(QStringLiteral(", ")), sent.own.join(QStringLiteral(", ")));
    }
    return {};
}

} // namespace

class WholeWindowFramesTest : public QObject
{
    Q_OBJECT
private slots:
    void framesAsRecorded_data();
    void framesAsRecorded();
};

void WholeWindowFramesTest::framesAsRecorded_data()
{
    qb::test::addLinkModeRows();
}

void WholeWindowFramesTest::framesAsRecorded()
{
    QFETCH(LinkMode, mode);
    const QString recordPath = qb::test::testDataPath(QStringLiteral("frames/whole-window.txt"));
    const QList<Step> recorded = readRecord(recordPath);
    QVERIFY2(!recorded.isEmpty(), qPrintable(recordPath));

    WindowFixture f(mode);
    qb::test::fillRadioForRun(*f.radio().state());
    QVERIFY2(f.start() && f.openLink(), qPrintable(f.errorString()));
    QList<Step> steps;
    qb::test::runWholeWindow(f, [&f, &steps](const QString &title) {
        Step step{title, {}, {}, f.drain()};
        step.frames = f.radio().receivedHex();
        step.own = f.linkOwnFrames();
        // The link's own frames are forgotten with the radio's.
        f.radio().clearReceived();
        steps.append(step);
    });
    if (QTest::currentTestFailed())
        return;

    QString difference;
    for (qsizetype at = 0; at < std::max(steps.size(), recorded.size()) && difference.isEmpty();
         ++at) {
        if (at >= steps.size() || at >= recorded.size()) {
            difference = QStringLiteral("the run has %1 steps, the record %2")
                             .arg(steps.size())
                             .arg(recorded.size());
        } else if (steps.at(at).title != recorded.at(at).title) {
            difference = QStringLiteral("step %1 is \"%2\", the record's \"%3\"")
                             .arg(at + 1)
                             .arg(steps.at(at).title, recorded.at(at).title);
        } else if (!steps.at(at).quiet) {
            difference =
                QStringLiteral("\"%1\": the line did not go quiet").arg(steps.at(at).title);
        } else if (const QString what = differs(steps.at(at), recorded.at(at)); !what.isEmpty()) {
            difference = QStringLiteral("\"%1\": %2").arg(steps.at(at).title, what);
        }
    }
    if (difference.isEmpty())
        return;
    const QString sentPath =
        qb::test::folderFromEnvironment("QB_BUILD_DIR") +
        QStringLiteral("/whole-window-frames-%1.txt").arg(QLatin1String(QTest::currentDataTag()));
    QFile sent(sentPath);
    if (sent.open(QIODevice::WriteOnly | QIODevice::Truncate))
        sent.write(recordText(steps).toUtf8());
    QFAIL(qPrintable(QStringLiteral("%1 (the record: %2; what the run sent: %3)")
                         .arg(difference, recordPath, sentPath)));
}

QB_TEST_MAIN(WholeWindowFramesTest)
#include "test_whole_window_frames.moc"
