// The limits the documents tell a user are the program's: each row holds the constant, the number
// the document says, written here as a literal (never the constant again, so that a changed
// constant fails here), the document (README.md, or a page of docs/ it points to) and its words
// for it, which must stand there as written (blanks and line breaks aside), so that a changed
// document fails here too. A limit said in two documents has a row for each.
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
        const control::ControlPortLimits limits;
        const qint64 silenceMs = TransceiverLink::kSilenceMs;
        QTest::newRow("a silent radio found out, README")
            << silenceMs << qint64(5000) << kReadme
            << "once it has said nothing at all for 5 seconds";
        QTest::newRow("a silent radio found out, the line")
            << silenceMs << qint64(5000) << kRadioLine
            << "once it has said nothing at all for 5 seconds";
        QTest::newRow("clients at once, README") << qint64(limits.clients) << qint64(8) << kReadme
                                                 << "More than 8 programs at once are turned away";
        QTest::newRow("clients at once, the port")
            << qint64(limits.clients) << qint64(8) << kControlPort
            << "more than 8 programs at once are turned away";
        QTest::newRow("commands read ahead") << qint64(limits.waitingLines) << qint64(32)
                                             << kControlPort << "it reads 32 commands ahead";
        QTest::newRow("bytes sent ahead")
            << qint64(limits.waitingBytes) << qint64(8192) << kControlPort
            << "more than 8,192 bytes sent ahead and not yet read";
        QTest::newRow("refused lines in a row") << qint64(limits.faultsInARow) << qint64(16)
                                                << kControlPort << "sends 16 lines in a row";
        QTest::newRow("a keyed client silent, README")
            << qint64(limits.keyTimeoutMs) << qint64(3 * 60 * 1000) << kReadme
            << "says nothing for three minutes";
        QTest::newRow("a keyed client silent, the port")
            << qint64(limits.keyTimeoutMs) << qint64(3 * 60 * 1000) << kControlPort
            << "says nothing for three minutes";
        QTest::newRow("a client's unkey waits, README")
            << qint64(control::PortKey::kClientUnkeyWaitMs) << qint64(8000) << kReadme
            << "if the radio has taken no unkey after 8 seconds";
        QTest::newRow("a client's unkey waits, the port")
            << qint64(control::PortKey::kClientUnkeyWaitMs) << qint64(8000) << kControlPort
            << "if it has taken none after 8 seconds";
        QTest::newRow("a line left unfinished")
            << qint64(limits.idleMs) << qint64(60 * 1000) << kControlPort
            << "leaves a line unfinished for a minute";
        QTest::newRow("the longest line") << qint64(control::kMaxLineBytes) << qint64(255)
                                          << kControlPort << "a line longer than 255 bytes";
        QTest::newRow("the port") << qint64(control::kDefaultControlPort) << qint64(4532) << kReadme
                                  << "keep \"TCP port:\" 4532";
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
};

QB_TEST_MAIN(DocumentedLimitsTest)
#include "test_documented_limits.moc"
