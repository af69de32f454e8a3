// The limits README.md tells a user are the program's: each row holds the constant, the number
// README says, written here as a literal (never the constant again, so that a changed constant
// fails here), and README's words for it, which must stand in README.md as written (blanks and
// line breaks aside), so that a changed README fails here too.
#include "control/ControlPort.h"
#include "control/RigctlLine.h"
#include "link/TransceiverLink.h"
#include "support/RunPaths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace qb;

namespace {

// README's text with every run of blanks and line breaks one blank.
QString readmeText()
{
    QFile file(QDir(test::folderFromEnvironment("QB_SOURCE_DIR")).filePath("README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).replace(QRegularExpression("\\s+"), " ");
}

} // namespace

class DocumentedLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void limitsAreWhatReadmeSays_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("documented");
        QTest::addColumn<QString>("readme");
        const control::ControlPortLimits limits;
        QTest::newRow("a silent radio found out")
            << qint64(TransceiverLink::kSilenceMs) << qint64(5000)
            << "once it has said nothing at all for 5 seconds";
        QTest::newRow("clients at once") << qint64(limits.clients) << qint64(8)
                                         << "more than 8 programs at once are turned away";
        QTest::newRow("commands read ahead")
            << qint64(limits.waitingLines) << qint64(32) << "it reads 32 commands ahead";
        QTest::newRow("bytes sent ahead") << qint64(limits.waitingBytes) << qint64(8192)
                                          << "more than 8,192 bytes sent ahead and not yet read";
        QTest::newRow("refused lines in a row")
            << qint64(limits.faultsInARow) << qint64(16) << "sends 16 lines in a row";
        QTest::newRow("a keyed client silent")
            << qint64(limits.keyTimeoutMs) << qint64(3 * 60 * 1000) << "for three minutes";
        QTest::newRow("a line left unfinished") << qint64(limits.idleMs) << qint64(60 * 1000)
                                                << "leaves a line unfinished for a minute";
        QTest::newRow("the longest line")
            << qint64(control::kMaxLineBytes) << qint64(255) << "a line longer than 255 bytes";
        QTest::newRow("the port") << qint64(control::kDefaultControlPort) << qint64(4532)
                                  << "keep \"TCP port:\" 4532";
    }
    void limitsAreWhatReadmeSays()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, documented);
        QFETCH(QString, readme);
        static const QString text = readmeText();
        QVERIFY2(!text.isEmpty(), "README.md could not be read from QB_SOURCE_DIR");
        QVERIFY2(text.contains(readme), qPrintable("README.md no longer says: " + readme));
        QCOMPARE(value, documented);
    }
};

QB_TEST_MAIN(DocumentedLimitsTest)
#include "test_documented_limits.moc"
