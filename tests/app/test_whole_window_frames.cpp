// The frames the whole window sends a prompt radio in one long run (support/WholeWindowRun.h:
// every page read, reset or edited and written, "Read all from TRX", "Write all to TRX"), serial
// and router alike, are those of the record tests/data/frames/whole-window.txt, byte for byte
// and in order, each step's after its title. A change
// of the link's shape (its classes, its files) leaves them as they are; a change meant to send
// something else (a new item, a new command) writes its run's frames anew, and the record's diff
// shows what it changed on the line.
//
// A run that differs writes what it sent to whole-window-frames-<mode>.txt in the build folder;
// copied over the record, it is the record of the change.

#include "support/RunPaths.h"
#include "support/TestMain.h"
#include "support/WholeWindowRun.h"
#include "support/WindowFixture.h"

#include <QFile>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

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
    const QString modeName = QString::fromLatin1(QTest::currentDataTag());
    WindowFixture f(mode);
    qb::test::fillRadioForRun(*f.radio().state());
    QVERIFY2(f.start() && f.openLink(), qPrintable(f.errorString()));
    QStringList lines;
    qb::test::runWholeWindow(f, [&f, &lines](const QString &title) {
        lines << QStringLiteral("=== ") + title;
        if (!f.drain())
            lines << QStringLiteral("(the line did not go quiet)");
        lines << f.radio().receivedHex();
        f.radio().clearReceived();
    });
    if (QTest::currentTestFailed())
        return;

    const QString recordPath = qb::test::testDataPath(QStringLiteral("frames/whole-window.txt"));
    QFile golden(recordPath);
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(recordPath));
    const QStringList expected =
        QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines == expected)
        return;

    const QString sentPath = qb::test::folderFromEnvironment("QB_BUILD_DIR") +
                             QStringLiteral("/whole-window-frames-%1.txt").arg(modeName);
    QFile sent(sentPath);
    QVERIFY2(sent.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(sentPath));
    sent.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    sent.close();
    // The first line that differs, with the step it belongs to.
    qsizetype at = 0;
    QString stepTitle;
    while (at < lines.size() && at < expected.size() && lines.at(at) == expected.at(at)) {
        if (lines.at(at).startsWith(QLatin1String("===")))
            stepTitle = lines.at(at);
        ++at;
    }
    qInfo("the run differs from %s at line %lld (after %s); what it sent is in %s",
          qPrintable(recordPath), static_cast<long long>(at + 1), qPrintable(stepTitle),
          qPrintable(sentPath));
    QCOMPARE(lines.value(at, QStringLiteral("(the run ended)")),
             expected.value(at, QStringLiteral("(the record ended)")));
    QCOMPARE(lines.size(), expected.size());
}

QB_TEST_MAIN(WholeWindowFramesTest)
#include "test_whole_window_frames.moc"
