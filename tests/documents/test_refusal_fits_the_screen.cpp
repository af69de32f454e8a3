// Every message box stays on a 1920 x 1080 screen, its button on it, whatever a file or the
// radio gave: a document that holds thousands of values no page or channel can take ("Load all
// from..." names the bad page values and bank cells together, cut over the whole refusal with
// the count of those left out), a settings document or a preferences file whose text holds 400
// lines or one line of 3,000 call signs, and a radio that refuses every channel an erased bank
// writes. Each text is shown in the program's real box, which cuts it; the program runs here on
// an offscreen screen of that size.

#include "DocumentsHarness.h"
#include "pages/AudioSetupHarness.h"
#include "support/TestSandbox.h"
#include "support/TextUnits.h"
#include "support/WindowFixture.h"
#include "ui/Notifier.h"
#include "ui/ShownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QtMath>
#include <QtTest>

using qb::test::AudioSetupHarness;
using qb::test::DocumentsHarness;
using qb::test::LinkMode;
using qb::test::TestSandbox;
using qb::test::WindowFixture;

namespace {

using qb::test::unitsOf;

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

QString repeatedLines(const QString &line, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(line);
    return lines.join('\n');
}

// The real box as the program shows `text`: where it stands, where its button is, what it says.
struct ShownBox
{
    QRect box;
    QRect button;
    QString text;
    // Empty when the text's label shows all of its text, else how it is cut off.
    QString clipped;
};

// Whether the box's label shows its whole text: laid out at its width, the text takes no more
// height than the label has, and the label lies within the box.
QString labelClipped(QMessageBox &box)
{
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return QStringLiteral("the box has no text label");
    const QRect inBox(label->mapTo(&box, QPoint(0, 0)), label->size());
    if (!box.rect().contains(inBox))
        return QStringLiteral("the label (%1 x %2) runs past the box (%3 x %4)")
            .arg(inBox.width())
            .arg(inBox.height())
            .arg(box.width())
            .arg(box.height());
    QTextDocument laidOut;
    laidOut.setDefaultFont(label->font());
    laidOut.setDocumentMargin(0);
    laidOut.setPlainText(label->text());
    laidOut.setTextWidth(label->contentsRect().width());
    QTextOption option = laidOut.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laidOut.setDefaultTextOption(option);
    const int needed = qCeil(laidOut.size().height());
    const int wide = qCeil(laidOut.idealWidth());
    if (needed > label->contentsRect().height() || wide > label->contentsRect().width())
        return QStringLiteral("the text needs %1 x %2, its label shows %3 x %4")
            .arg(wide)
            .arg(needed)
            .arg(label->contentsRect().width())
            .arg(label->contentsRect().height());
    return QString();
}

ShownBox showInRealBox(const QString &text)
{
    qb::setNotifier(nullptr);
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.box = box->frameGeometry();
        shown.text = box->text();
        shown.clipped = labelClipped(*box);
        if (QAbstractButton *ok = box->buttons().value(0))
            shown.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        box->done(0);
    });
    qb::notifier().message(text);
    return shown;
}

// Empty when the box stands on the screen with its button, else what is wrong.
QString offTheScreen(const ShownBox &shown)
{
    if (!shown.box.isValid())
        return QStringLiteral("no message box was shown");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString where = QStringLiteral("box %1,%2 %3x%4")
                              .arg(shown.box.x())
                              .arg(shown.box.y())
                              .arg(shown.box.width())
                              .arg(shown.box.height());
    if (shown.box.height() >= kScreenHeight / 2 || !screen.contains(shown.box))
        return where;
    if (!screen.contains(shown.button))
        return where + QStringLiteral(", its button off the screen");
    return QString();
}

// Empty when every line of the box's text is within 240 units and every run without a blank
// (which the box cannot break) within 80, else the first that is not.
QString tooWide(const QString &text)
{
    for (const QString &line : text.split('\n')) {
        if (unitsOf(line) > 240)
            return QStringLiteral("a line of %1 units: %2").arg(unitsOf(line)).arg(line);
        for (const QString &run : line.split(' ')) {
            if (unitsOf(run) > 80)
                return QStringLiteral("a run of %1 units: %2").arg(unitsOf(run)).arg(run);
        }
    }
    return QString();
}

QByteArray settingsDocument(const QByteArray &key, const QString &text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>Application</key>\n\t<string>Quillbarrow</string>\n\t<key>" +
           key + "</key>\n\t<string>" + text.toUtf8() + "</string>\n</dict>\n</plist>\n";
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
        QCOMPARE(faults, 9632);
        // The first line, the page value after it, a heading and 18 cells, and the count.
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.last(), QString("and 9612 more"));

        // The real box shows that text as it is, on the screen, its button too.
        const ShownBox shown = showInRealBox(refusal);
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
        QCOMPARE(shown.text.split('\n').size(), 22);
        QCOMPARE(shown.text, refusal);
    }

    // The settings document's texts, each refused and named cut, its control characters shown.
    void aLongTextInASettingsDocumentIsNamedOnTheScreen_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("call sign of 400 lines")
            << QByteArray("EditMyCall") << repeatedLines("DL1ABC", 400)
            << R"(Not accepted: EditMyCall is DL1ABC\nDL1ABC\nDL1ABC\nDL1ABC\nDL1AB...)";
        QTest::newRow("duplex offset of 400 lines")
            << QByteArray("S1Dup.0") << repeatedLines("0.600", 400)
            << R"(Not accepted: S1Dup.0 is 0.600\n0.600\n0.600\n0.600\n0.600\n0....)";
        QTest::newRow("3000 call signs on one line")
            << QByteArray("EditMyCall") << QString("DL1ABC ").repeated(3000)
            << "Not accepted: EditMyCall is DL1ABC DL1ABC DL1ABC DL1ABC DL1ABC DL...";
        QTest::newRow("tabs and markup")
            << QByteArray("EditMyCall") << QString("\t<b>DL1ABC</b>\t") + QChar(0x202E) + "CBA1LD"
            << R"(Not accepted: EditMyCall is \t<b>DL1ABC</b>\t\u202ECBA1LD)";
    }
    void aLongTextInASettingsDocumentIsNamedOnTheScreen()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, text);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath("IC7K_Settings.plist");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settingsDocument(key, text.toHtmlEscaped()));
        file.close();

        QStringList messages;
        {
            DocumentsHarness h;
            h.notes().queueOpenPath(path);
            h.documents().FileLoadasfromFile_Action();
            messages = h.notes().messages();
        }
        QCOMPARE(messages, QStringList{path + " was not loaded: " + named});
        const ShownBox shown = showInRealBox(messages.first());
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
        QCOMPARE(shown.text, messages.first());
    }

    // Setup's "Load Default" with such texts in the preferences file.
    void longTextsInThePreferencesAreNamedOnTheScreen()
    {
        QStringList messages;
        {
            TestSandbox sandbox;
            QVERIFY(sandbox.writePreferences({
                TestSandbox::string("EditMyCall", repeatedLines("DL1ABC", 400)),
                TestSandbox::string("EditSplitOffeset", QString("DL1ABC ").repeated(3000)),
                TestSandbox::string("S1Dup.0", repeatedLines("0.600", 400)),
            }));
            AudioSetupHarness h;
            h.press("PushDefault_Action");
            h.press("PushLoad6_Action");
            messages = h.notes().messages();
        }
        const QString said =
            R"(Not accepted: EditMyCall is DL1ABC\nDL1ABC\nDL1ABC\nDL1ABC\nDL1AB...)"
            "\n"
            "Not accepted: EditSplitOffeset is DL1ABC DL1ABC DL1ABC DL1ABC DL1ABC DL...\n"
            R"(Not accepted: S1Dup.0 is 0.600\n0.600\n0.600\n0.600\n0.600\n0....)";
        QCOMPARE(messages, QStringList{said});
        const ShownBox shown = showInRealBox(said);
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
        QCOMPARE(shown.text, said);
    }

    // "Erase all and write to TRX" against a radio that refuses every channel: the box names the
    // first under its heading and the count of the rest, and its details hold all 99.
    void aBankTheRadioRefusesIsNamedOnTheScreen()
    {
        QStringList messages;
        QStringList details;
        {
            WindowFixture f(LinkMode::Serial);
            QVERIFY2(f.start(), qPrintable(f.errorString()));
            f.control<QComboBox>("PopBank")->setCurrentIndex(1);
            f.radio().faults()->refuseSets = true;
            f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
            f.window().handlers().invoke("_MemoryEraseallandwriteTRX_Action", nullptr,
                                         qb::kNoIndex);
            QVERIFY(f.drain());
            QTRY_COMPARE(f.notifier().messages().size(), 1);
            messages = f.notifier().messages();
            details = f.notifier().details();
        }
        QStringList channels;
        for (int channel = 1; channel <= 99; ++channel)
            channels.append(QString::number(channel));
        QCOMPARE(messages.first(), "Not written, the TRX refused these channels:\n" +
                                       channels.mid(0, 11).join('\n') +
                                       "\n... and 88 more (Show Details...)");
        QCOMPARE(details.first(),
                 "Not written, the TRX refused these channels:\n" + channels.join('\n'));
        const ShownBox shown = showInRealBox(messages.first());
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
    }

    // A document in a folder of a long name, refused: the box names the file and says why,
    // every line of it on the screen.
    void aPathInALongFolderIsNamedOnTheScreen_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("200 characters") << QString(200, 'F');
        QTest::newRow("200 characters of words") << QString("Radio notes ").repeated(16) + "end";
        QTest::newRow("80 ideographs") << QString(80, QChar(0x6F22));
    }
    void aPathInALongFolderIsNamedOnTheScreen()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(folder));
        const QString path = dir.filePath(folder + "/doc400.plist");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                   "\t<key>Application</key>\n\t<string>Quillbarrow</string>\n"
                   "\t<key>AGC.3</key>\n\t<integer>99</integer>\n</dict>\n</plist>\n");
        file.close();
        QString refusal;
        {
            DocumentsHarness h;
            h.notes().queueOpenPath(path);
            h.documents().FileLoadasfromFile_Action();
            // The path is cut to its width as ui/test_shown_text spells out; where the
            // temporary folder lies decides where the cut falls.
            QVERIFY(qb::shownPath(path).endsWith("/doc400.plist"));
            QVERIFY(qb::test::unitsOf(qb::shownPath(path)) <= 120);
            QCOMPARE(h.notes().messages(),
                     QStringList{qb::shownPath(path) +
                                 " was not loaded: AGC.3 holds no row of its list: 99"});
            refusal = h.notes().messages().first();
        }
        const ShownBox shown = showInRealBox(refusal);
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
        QVERIFY2(tooWide(shown.text).isEmpty(), qPrintable(tooWide(shown.text)));
        QVERIFY2(shown.clipped.isEmpty(), qPrintable(shown.clipped));
        QVERIFY2(shown.text.contains("/doc400.plist was not loaded: "), qPrintable(shown.text));
        QVERIFY2(shown.text.endsWith(" was not loaded: AGC.3 holds no row of its list: 99"),
                 qPrintable(shown.text));
    }

    // A CSV line of wide cells: the fault box shows the line's start in rows it need not break,
    // and the note of the line's length last, on the screen.
    void aLineOfWideCellsIsShownOnTheScreen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("wide.csv");
        const QString wide(120, QChar(0x6F22));
        const QString line = "2," + wide + "," + wide + ",7050,MODE," + wide;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("1,FIRST,3650,LSB,1,,,,,,Off,Off\n" + line + "\n").toUtf8());
        file.close();
        QString question;
        {
            DocumentsHarness h;
            h.notes().queueOpenPath(path);
            h.notes().queueIgnoreAbort(qb::Notifier::Answer::Abort);
            h.documents().MemoryCSVImport_Action();
            QCOMPARE(h.notes().questions().size(), 1);
            question = h.notes().questions().first();
        }
        const ShownBox shown = showInRealBox(question);
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
        QVERIFY2(tooWide(shown.text).isEmpty(), qPrintable(tooWide(shown.text)));
        QVERIFY2(shown.clipped.isEmpty(), qPrintable(shown.clipped));
        QCOMPARE(shown.text.split('\n').last(), QString("(%1 characters)").arg(line.size()));
        // Rows end at a field's end: the run of ideographs, longer than a row, starts its own.
        QVERIFY2(shown.text.contains("\n2,\n" + QString(40, QChar(0x6F22)) + "\n"),
                 qPrintable(shown.text));
    }

    // A file of neither kind the import reads, whose first line is a megabyte of wide cells: the
    // box names both kinds and shows the line's start, on the screen, and its length last.
    void aFileOfNeitherKindIsRefusedOnTheScreen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("other.csv");
        const QString line = "Channel," + QString(1 << 19, QChar(0x6F22));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((line + "\n1,A\n").toUtf8());
        file.close();
        QString refusal;
        {
            DocumentsHarness h;
            h.notes().queueOpenPath(path);
            h.documents().MemoryCSVImport_Action();
            QCOMPARE(h.notes().questions(), QStringList());
            QCOMPARE(h.notes().messages().size(), 1);
            refusal = h.notes().messages().first();
        }
        const ShownBox shown = showInRealBox(refusal);
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
        QVERIFY2(tooWide(shown.text).isEmpty(), qPrintable(tooWide(shown.text)));
        QVERIFY2(shown.clipped.isEmpty(), qPrintable(shown.clipped));
        QVERIFY2(shown.text.contains(" was not loaded: it is neither CHIRP's generic CSV nor the "
                                     "program's own CSV."),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains("\nChannel,\n" + QString(40, QChar(0x6F22)) + "\n"),
                 qPrintable(shown.text));
        QCOMPARE(shown.text.split('\n').last(), QString("(%1 characters)").arg(line.size()));
    }

    // A box of the longest lines the cut lets through, as many as it lets through, and wide
    // characters: still on the screen.
    void theFullestBoxStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("long words") << repeatedLines(QString("W").repeated(500), 100);
        QTest::newRow("long lines of words") << repeatedLines(QString("WM ").repeated(300), 100);
        QTest::newRow("short lines") << repeatedLines("W", 5000);
        QTest::newRow("ideographs") << repeatedLines(QString(300, QChar(0x6F22)), 100);
    }
    void theFullestBoxStaysOnTheScreen()
    {
        QFETCH(QString, text);
        const ShownBox shown = showInRealBox(text);
        QVERIFY2(offTheScreen(shown).isEmpty(), qPrintable(offTheScreen(shown)));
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
