// A document that holds thousands of values no page or channel can take: "Load all from..."
// names the bad page values and bank cells together, cut over the whole refusal with the count
// of those left out, and the real message box with that text stays on a 1920 x 1080 screen,
// its button on it. The program runs here on an offscreen screen of that size.

#include "DocumentsHarness.h"
#include "ui/NamedFaults.h"
#include "ui/Notifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using qb::test::DocumentsHarness;

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Every bank's 107 rows, every cell of them but the label bad: 5 x 107 x 18 cells.
QByteArray ruinedDocument()
{
    QByteArray text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>Application</key>\n\t<string>Quillbarrow</string>\n"
        "\t<key>AGC.3</key>\n\t<integer>99</integer>\n"
        "\t<key>AudioSlider.3</key>\n\t<integer>21</integer>\n";
    for (int bank = 0; bank < qb::kBanks; ++bank) {
        text += "\t<key>ListBackUp." + QByteArray::number(bank) +
                "</key>\n\t<dict>\n\t\t<key>elements</key>\n\t\t<array>\n";
        for (int row = 0; row < qb::kMemoryRows; ++row) {
            text += "\t\t\t<array>\n\t\t\t\t<string>" + QByteArray::number(row + 1) +
                    "</string>\n\t\t\t\t<string>N\xc3\xa4me</string>\n";
            for (int column = 2; column < qb::ColWrite; ++column)
                text += "\t\t\t\t<string>junk</string>\n";
            text += "\t\t\t</array>\n";
        }
        text += "\t\t</array>\n\t</dict>\n";
    }
    return text + "</dict>\n</plist>\n";
}

} // namespace

class RefusalFitsTheScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(screen.size() == QSize(kScreenWidth, kScreenHeight),
                 qPrintable(QStringLiteral("the offscreen screen is %1 x %2, not 1920 x 1080: the "
                                           "platform did not take its configuration file")
                                .arg(screen.width())
                                .arg(screen.height())));
    }
    void cleanup() { qb::setNotifier(nullptr); }

    void aRuinedDocumentIsRefusedOnTheScreen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("IC7K_Settings.plist");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ruinedDocument());
        file.close();

        QString refusal;
        {
            DocumentsHarness h;
            h.notes().queueOpenPath(path);
            h.documents().FileLoadasfromFile_Action();
            QCOMPARE(h.notes().messages().size(), 1);
            refusal = h.notes().messages().first();
        }
        const QStringList lines = refusal.split('\n');
        // The page values first, as the document holds them, then the banks' cells.
        QCOMPARE(lines.value(0), path + " was not loaded: AGC.3 holds no row of its list: 99");
        QCOMPARE(lines.value(1), QString("Out of range: AudioSlider.3 is 21"));
        QCOMPARE(lines.value(2), QString("ListBackUp.0: cells that no channel can hold:"));
        QCOMPARE(lines.value(3), QString::fromUtf8("Bank A, channel 1, \"Name\": \"N\u00e4me\""));
        QCOMPARE(lines.value(4), QString("Bank A, channel 1, \"RX QRG\": \"junk\""));
        constexpr int kCells = qb::kBanks * qb::kMemoryRows * (qb::ColWrite - 1);
        const int faults = 2 + kCells;
        QCOMPARE(lines.size(), 1 + qb::NamedFaults::kShownFaults + 1);
        QCOMPARE(lines.last(), QString("and %1 more").arg(faults - qb::NamedFaults::kShownFaults));

        // The real box with that text: on the screen, its button too.
        QRect box;
        QRect button;
        QTimer::singleShot(0, [&box, &button] {
            auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!shown)
                return;
            box = shown->frameGeometry();
            if (QAbstractButton *ok = shown->buttons().value(0))
                button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            shown->done(0);
        });
        qb::notifier().message(refusal);
        QVERIFY2(box.isValid(), "no message box was shown");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(box.height() < kScreenHeight / 2,
                 qPrintable(QStringLiteral("the box is %1 pixels tall").arg(box.height())));
        QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4")
                                                      .arg(box.x())
                                                      .arg(box.y())
                                                      .arg(box.width())
                                                      .arg(box.height())));
        QVERIFY(screen.contains(button));
    }
};

// The offscreen platform takes the size of its screen from a configuration file, which must be
// named before the application starts.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"Screen1080\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                              "\"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(kScreenWidth)
                   .arg(kScreenHeight)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    RefusalFitsTheScreenTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_refusal_fits_the_screen.moc"
