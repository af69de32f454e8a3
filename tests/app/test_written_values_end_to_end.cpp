// What the program set on the radio is what the window shows, end to end: the main window against
// the simulated IC-7000, in serial and in router mode.
//
// A field shows what a write sent in its own form, and so do the settings document and the text
// report: after "Write all to TRX" of the start values the empty offset fields show the "0.000"
// the radio was given, the empty contest number the "001" it counts from.
//
// The program's own CI-V transceive on (1A 05 00 92 01) goes out however the line to the radio is
// made, and ahead of the "Filter Width" write; it shows on "Setup" once the radio took it (FB),
// not on its echo alone nor when the radio refused it, and a later "Write all to TRX" keeps the
// radio reporting. The line is made by the first command (serial mode), by Preferences' "Okay"
// (the port opened; in router mode the router's port set up again), by the router connection
// at start, and again once a lost line is back.

#include "app/MenuBar1.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTimer>
#include <QtTest>

using qb::Notifier;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

bool choose(WindowFixture &f, const char *item)
{
    return menu(f)->choose(QLatin1String(item)) && f.drain();
}

// The settings document and the text report as the window saves them now.
struct Saved
{
    QJsonObject document;
    QStringList report;
    QString error;
};

Saved save(WindowFixture &f)
{
    Saved saved;
    const QDir folder(f.sandbox().configHome());
    const QString document = folder.filePath("written.plist");
    const QString report = folder.filePath("written.txt");
    f.notifier().queueSavePath(document);
    f.notifier().queueSavePath(report);
    if (!choose(f, "FileSaveastoFile") || !choose(f, "FileSaveastextfile")) {
        saved.error = QStringLiteral("the menu did not save");
        return saved;
    }
    saved.document = qb::test::readWithPlistlib(document, &saved.error);
    QFile text(report);
    if (!text.open(QIODevice::ReadOnly))
        saved.error += QStringLiteral(" no report");
    else
        saved.report = QString::fromUtf8(text.readAll()).split(QRegularExpression("\r?\n"));
    return saved;
}

// The report's line of a label: the line that begins with it.
QString reportLine(const QStringList &report, const QString &label)
{
    const QStringList lines =
        report.filter(QRegularExpression(u'^' + QRegularExpression::escape(label)));
    return lines.size() == 1 ? lines.first() : QStringLiteral("(%1 lines)").arg(lines.size());
}

// A field that starts empty (or, the QSO number, at its one form "001"), and what a write of it
// sends and then shows everywhere.
struct WrittenField
{
    const char *field;
    int index;
    const char *key;  // in the settings document
    const char *sent; // the frame's body
    const char *shown;
    const char *reportLabel;
    const char *reported; // the report's line from the label's end
};

const WrittenField kFields[]{
    {"EditSplitOffeset", qb::kNoIndex, "EditSplitOffeset", "1A 05 00 53 00 00 00 00", "0.000",
     " 9 Split Offset:", "        +0.000MHz"},
    {"EditDup", 0, "S1Dup.0", "1A 05 00 55 00 00 00", "0.000",
     "11 DUP Offset HF:", "       0.000MHz"},
    {"EditDup", 1, "S1Dup.1", "1A 05 00 56 00 00 00", "0.000",
     "12 DUP Offset 50MHz:", "    0.000MHz"},
    {"EditDup", 2, "S1Dup.2", "1A 05 00 57 00 00 00", "0.000",
     "13 DUP Offset 144MHz:", "   0.000MHz"},
    {"EditDup", 3, "S1Dup.3", "1A 05 00 58 00 00 00", "0.000",
     "14 DUP Offset 430MHz:", "   0.000MHz"},
    {"EditQSO", qb::kNoIndex, "CWNumber", "1A 05 00 99 00 01", "001",
     "CW Keyer Present Number: ", "001"},
};

// How the program's transceive on comes to the radio, and what the radio makes of it.
enum class Sent { AsTheLineIsMade, ByPreferencesOkay, AsTheLineComesBack, AheadOfFilterWidths };
enum class Radio { Takes, Refuses, EchoesOnly };

const QByteArray kTransceiveOn = QByteArray::fromHex("1A05009201");

void answerTransceiveOn(WindowFixture &f, Radio radio)
{
    auto faults = f.radio().faults();
    if (radio == Radio::Refuses)
        faults->refuse = [](const QByteArray &body) { return body == kTransceiveOn; };
    if (radio == Radio::EchoesOnly)
        faults->answerFor = [](const QByteArray &request,
                               const QByteArray &) -> std::optional<QByteArray> {
            if (request == kTransceiveOn)
                return QByteArray();
            return std::nullopt;
        };
}

// File > Preferences as the user works it: the radio's port chosen (serial mode), 19200 baud, the
// shortest poll time, "Okay". False when the dialog did not open.
bool okayInPreferences(WindowFixture &f)
{
    bool opened = false;
    QTimer::singleShot(0, [&f, &opened] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        auto *port = dialog->findChild<QComboBox *>(QStringLiteral("PopupPort"));
        if (port && f.mode() == qb::test::LinkMode::Serial)
            port->setCurrentIndex(qb::SerialLink::findPort(f.radio().portPath()));
        if (auto *baud = dialog->findChild<QComboBox *>(QStringLiteral("PopupBaud")))
            baud->setCurrentIndex(int(qb::SerialLink::baudRates().indexOf(19200)));
        if (auto *poll = dialog->findChild<QSlider *>(QStringLiteral("SliderPollTime")))
            poll->setValue(poll->minimum());
        if (auto *okay = dialog->findChild<QPushButton *>(QStringLiteral("PushOkay")))
            QTest::mouseClick(okay, Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    menu(f)->choose(QStringLiteral("ApplePreferences"));
    return opened;
}

// The line goes and comes back: the serial port's device goes away and a command opens it
// again; the router restarts and connects again. Before it goes, the user sets `transceive` Off.
bool loseAndMakeTheLine(WindowFixture &f, QComboBox &transceive)
{
    const auto status = [&f] { return f.control<QLabel>("StaticStatus")->text(); };
    if (f.mode() == qb::test::LinkMode::Serial) {
        // Under a name of the test's own: the pseudo-terminal's number may go to another test.
        const QString link = f.sandbox().configHome() + QStringLiteral("/radio-port");
        if (!QFile::link(f.radio().portPath(), link))
            return false;
        f.sandbox().addExtraPort(link);
        f.window().TX().setPort(qb::SerialLink::findPort(link));
        if (!f.openLink() || !f.drain())
            return false;
        transceive.setCurrentIndex(0);
        f.radio().closeLine();
        QFile::remove(link);
        if (!QTest::qWaitFor([&] { return status() == QStringLiteral("COM Port closed"); }, 5000))
            return false;
        if (!f.radio().startOnPty() || !QFile::link(f.radio().portPath(), link))
            return false;
        return f.openLink() && f.drain();
    }
    const QString path = f.radio().portPath();
    transceive.setCurrentIndex(0);
    f.radio().closeLine();
    if (!QTest::qWaitFor([&f] { return f.window().IPCRouter().IsListening(); }, 5000))
        return false;
    f.radio().startAsRouter(path, qb::sim::RouterPeer::Role::Auto);
    // Connected, and the connection set up (its own status said).
    return QTest::qWaitFor([&f] { return f.window().IPCRouter().IsConnected(); }, 5000) &&
           QTest::qWaitFor([&] { return status() == QStringLiteral("Bramblink connected"); },
                           5000) &&
           f.openLink() && f.drain();
}

} // namespace

class WrittenValuesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void aWriteShowsWhatItSent_data() { qb::test::addLinkModeRows(); }
    void aWriteShowsWhatItSent();
    void ownTransceiveOnShowsOnSetup_data();
    void ownTransceiveOnShowsOnSetup();
};

// "Write all to TRX" right after the start, "Yes" to the start values: each field shows what went
// to the radio, and the document and the report say the same.
void WrittenValuesEndToEndTest::aWriteShowsWhatItSent()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    for (const WrittenField &w : kFields) {
        const auto *field = f.control<QLineEdit>(w.field, w.index);
        QVERIFY2(field && (field->text().isEmpty() || field->text() == QLatin1String(w.shown)),
                 w.key);
    }
    f.radio().clearReceived();
    f.notifier().setDefaultYesNo(Notifier::Answer::Yes);
    QVERIFY(choose(f, "TRCVRWritealltoTRX"));
    QVERIFY(f.drain(60000));

    const Saved saved = save(f);
    QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
    for (const WrittenField &w : kFields) {
        const QString sent = QLatin1String(w.sent);
        const QStringList frames = f.radio().receivedHex(sent.left(11));
        QVERIFY2(frames == QStringList{"FE FE 70 00 " + sent + " FD"},
                 qPrintable(QLatin1String(w.key) + ": " + frames.join('|')));
        QCOMPARE(f.control<QLineEdit>(w.field, w.index)->text(), QLatin1String(w.shown));
        QCOMPARE(saved.document.value(QLatin1String(w.key)).toString(), QLatin1String(w.shown));
        QCOMPARE(reportLine(saved.report, QLatin1String(w.reportLabel)),
                 QLatin1String(w.reportLabel) + QLatin1String(w.reported));
    }
}

void WrittenValuesEndToEndTest::ownTransceiveOnShowsOnSetup_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Sent>("sent");
    QTest::addColumn<Radio>("radio");
    QTest::addColumn<QString>("shown");
    for (const auto &[mode, name] : qb::test::linkModes()) {
        QTest::addRow("%s, as the line is made, taken", name)
            << mode << Sent::AsTheLineIsMade << Radio::Takes << "On";
        QTest::addRow("%s, as the line is made, refused", name)
            << mode << Sent::AsTheLineIsMade << Radio::Refuses << "Off";
        QTest::addRow("%s, as the line is made, echoed only", name)
            << mode << Sent::AsTheLineIsMade << Radio::EchoesOnly << "Off";
        QTest::addRow("%s, by Preferences' Okay, taken", name)
            << mode << Sent::ByPreferencesOkay << Radio::Takes << "On";
        QTest::addRow("%s, by Preferences' Okay, refused", name)
            << mode << Sent::ByPreferencesOkay << Radio::Refuses << "Off";
        QTest::addRow("%s, as the line comes back, taken", name)
            << mode << Sent::AsTheLineComesBack << Radio::Takes << "On";
        QTest::addRow("%s, ahead of the widths, taken", name)
            << mode << Sent::AheadOfFilterWidths << Radio::Takes << "On";
        QTest::addRow("%s, ahead of the widths, refused", name)
            << mode << Sent::AheadOfFilterWidths << Radio::Refuses << "Off";
        QTest::addRow("%s, ahead of the widths, echoed only", name)
            << mode << Sent::AheadOfFilterWidths << Radio::EchoesOnly << "Off";
    }
}

void WrittenValuesEndToEndTest::ownTransceiveOnShowsOnSetup()
{
    QFETCH(LinkMode, mode);
    QFETCH(Sent, sent);
    QFETCH(Radio, radio);
    QFETCH(QString, shown);
    WindowFixture f(mode);
    f.radio().state()->setMode[92] = {0x00};
    if (sent == Sent::AsTheLineIsMade)
        answerTransceiveOn(f, radio);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *transceive = f.control<QComboBox>("PopSetup3", 6);
    QVERIFY(transceive);
    if (sent == Sent::ByPreferencesOkay) {
        // Before: the user's Off (in router mode the connection's own On came already).
        QVERIFY(f.drain());
        transceive->setCurrentIndex(0);
        answerTransceiveOn(f, radio);
        f.radio().clearReceived();
        QVERIFY(okayInPreferences(f));
        QCOMPARE(f.window().state().UseMKforTRX, mode == LinkMode::Router);
        QVERIFY(f.drain());
    } else if (sent == Sent::AsTheLineComesBack) {
        QVERIFY(f.drain());
        QVERIFY(loseAndMakeTheLine(f, *transceive));
        QCOMPARE(f.radio().state()->setMode[92], sim::Bytes{0x01});
    } else {
        QVERIFY(f.openLink() && f.drain());
    }
    if (sent == Sent::AheadOfFilterWidths) {
        // What the page shows before: the user's choice.
        transceive->setCurrentIndex(0);
        answerTransceiveOn(f, radio);
        f.radio().clearReceived();
        f.notifier().setDefaultYesNo(Notifier::Answer::Yes);
        f.control<QPushButton>("PushWrite2")->click();
        QVERIFY(f.drain(60000));
    }
    QVERIFY2(!f.radio().receivedHex("1A 05 00 92 01").isEmpty(), "no transceive on was sent");
    QCOMPARE(transceive->currentText(), shown);
    if (shown != QLatin1String("On"))
        return;

    // Written again as the radio holds it, and saved and reported so.
    f.radio().clearReceived();
    f.notifier().setDefaultYesNo(Notifier::Answer::Yes);
    QVERIFY(choose(f, "TRCVRWritealltoTRX"));
    QVERIFY(f.drain(60000));
    // "Filter Width" sends its own ahead of its widths; "Setup" what it shows.
    const QStringList sets = f.radio().receivedHex("1A 05 00 92");
    QVERIFY(!sets.isEmpty());
    QCOMPARE(sets.filter("1A 05 00 92 01 FD").size(), sets.size());
    QCOMPARE(f.radio().state()->setMode[92], sim::Bytes{0x01});
    const Saved saved = save(f);
    QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
    QCOMPARE(saved.document.value("S3Popups.6").toVariant().toInt(), 1);
    QCOMPARE(reportLine(saved.report, "50 CI-V Transceive:"),
             QStringLiteral("50 CI-V Transceive:     On"));
}

QB_TEST_MAIN(WrittenValuesEndToEndTest)
#include "test_written_values_end_to_end.moc"
