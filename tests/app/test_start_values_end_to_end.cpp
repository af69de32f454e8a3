// The whole window against the simulated IC-7000, in serial and in router mode: a page that was
// neither read from the radio nor loaded from a file shows the values the window started with,
// and a write of it ("Write all to TRX" or the page's own "Write to TRX") asks first, naming such
// pages. "No" sends the radio nothing; "Yes" writes; a page read or loaded since the start (or
// set by its "Reset") is written without a question, while an edit of one of its controls leaves
// its other start values as they were and the question with them. A read or a write that cannot
// open the port changes none of this.

#include "app/MenuBar1.h"
#include "link/SerialLink.h"
#include "support/PageRowFacts.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "support/sim/RadioStateDiff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QtTest>

using qb::Notifier;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// The opening and the close of the question, with the pages named between them ("this page
// holds" for one, "these pages hold" for more).
QString question(const QString &pages)
{
    const bool one = !pages.contains(", ");
    return QString("Neither read from the radio nor loaded from a file, ") +
           (one ? "this page holds" : "these pages hold") +
           " the values the program started with: " + pages +
           ".\nWrite them to the radio now, over the radio's own values? Choose No to write "
           "nothing.";
}

// Every page that writes its start values while it holds them, as its row says; today "Filter
// Width, AGC Time, CW/RTTY, Audio, Setup".
const QString kSettingsPages = qb::test::startValuesPageTitles().join(", ");

// The button of the role on the page, as its row names it.
QString buttonOf(qb::Page page, qb::PageRole role)
{
    return qb::test::rowButton(qb::pages::partsOf(page), role);
}

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

bool choose(WindowFixture &f, const char *item)
{
    return menu(f)->choose(QLatin1String(item)) && f.drain();
}

bool press(WindowFixture &f, const QString &button)
{
    auto *push = f.control<QPushButton>(button);
    if (!push)
        return false;
    push->click();
    return f.drain();
}

// A radio unlike the window's start values where they matter most: its display lit, CI-V
// transceive on, keyer memories filled.
void fillRadio(sim::RadioState &radio)
{
    radio.keyer = {"CQ DE DL1ABC", "5NN", "TU", "QRZ?"};
    radio.setMode[22] = {0x02};
    radio.setMode[92] = {0x01};
    radio.memory(1, 7) = sim::simplexChannel(7012340, sim::CW, 2, "KEEP");
}

// Started, the link open and quiet, nothing received yet.
bool startFresh(WindowFixture &f)
{
    fillRadio(*f.radio().state());
    if (!f.start() || !f.openLink() || !f.drain())
        return false;
    f.radio().clearReceived();
    f.notifier().clear();
    return true;
}

} // namespace

class StartValuesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void writeAllAsksFirst_data();
    void writeAllAsksFirst();
    void pageWriteAsksFirst_data();
    void pageWriteAsksFirst();
    void readOrLoadedPagesAreNotAsked_data();
    void readOrLoadedPagesAreNotAsked();
    void memoriesAskWithWriteAll_data() { qb::test::addLinkModeRows(); }
    void memoriesAskWithWriteAll();
    void aDocumentLoadedAsksNothing_data() { qb::test::addLinkModeRows(); }
    void aDocumentLoadedAsksNothing();
    void nothingIsTakenWhileThePortIsShut_data();
    void nothingIsTakenWhileThePortIsShut();
};

void StartValuesEndToEndTest::writeAllAsksFirst_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("yes");
    QTest::newRow("serial, no") << LinkMode::Serial << false;
    QTest::newRow("router, no") << LinkMode::Router << false;
    QTest::newRow("serial, yes") << LinkMode::Serial << true;
    QTest::newRow("router, yes") << LinkMode::Router << true;
}

// Right after the start "Write all to TRX" names every settings page; the memory bank on show
// writes only its marked rows (none) and the registers only those read or marked (none).
void StartValuesEndToEndTest::writeAllAsksFirst()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, yes);
    WindowFixture f(mode);
    QVERIFY2(startFresh(f), qPrintable(f.errorString()));
    const sim::RadioState before = *f.radio().state();

    f.notifier().queueYesNo(yes ? Notifier::Answer::Yes : Notifier::Answer::No);
    QVERIFY(choose(f, "TRCVRWritealltoTRX"));
    QCOMPARE(f.notifier().questions(), QStringList{question(kSettingsPages)});

    if (!yes) {
        QCOMPARE(f.radio().receivedHex(), QStringList());
        QVERIFY(sim::differingParts(before, *f.radio().state()).empty());
        return;
    }
    // Every page went out: the keyer memories, the set-mode items, widths and time constants.
    qb::test::verifySentExactly(f.radio().receivedHex("1A 02"), 4, f.linkOwnFrames());
    QVERIFY(f.radio().receivedHex("1A 05 00 92").size() >= 1);
    QVERIFY(f.radio().receivedHex("1A 03").size() >= 12);
    QVERIFY(f.radio().receivedHex("1A 04").size() >= 12);
    // The radio now holds the transceive setting the "Setup" page started with.
    const auto *transceive = f.control<QComboBox>("PopSetup3", 6);
    QCOMPARE(f.radio().state()->setMode[92], sim::Bytes{std::uint8_t(transceive->currentIndex())});
    // The user agreed: the pages are theirs now, and a second write asks nothing.
    f.notifier().clear();
    f.radio().clearReceived();
    QVERIFY(choose(f, "TRCVRWritealltoTRX"));
    QCOMPARE(f.notifier().questions(), QStringList());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 02"), 4, f.linkOwnFrames());
}

void StartValuesEndToEndTest::pageWriteAsksFirst_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("prefix"); // of a frame the page's write sends
    QTest::addColumn<QString>("popup");  // one of the page's values, which the user changes
    QTest::addColumn<int>("index");
    using qb::Page;
    const struct
    {
        Page page;
        const char *title, *prefix, *popup;
        int index;
    } pages[] = {
        {Page::FilterWidth, "Filter Width", "1A 03", "PopWidth", 11},
        {Page::AgcTime, "AGC Time", "1A 04", "PopAGC", 12},
        {Page::CwRtty, "CW/RTTY", "1A 02", "PopInc", qb::kNoIndex},
        {Page::Audio, "Audio", "1A 05 00 05", "PopupTBW", 2},
        {Page::Setup, "Setup", "1A 05 00 92", "PopSetup3", 6},
    };
    for (const auto &[mode, link] : qb::test::linkModes()) {
        for (const auto &page : pages) {
            const QString name = QLatin1String(link) + QStringLiteral(", ") + page.title;
            QTest::newRow(qPrintable(name))
                << mode << buttonOf(page.page, qb::PageRole::WriteToTRX) << page.title
                << page.prefix << page.popup << page.index;
        }
    }
}

// A page's own write asks the same question, naming that page alone: No sends nothing, and an
// edit of one of its controls leaves the question in place; Yes writes.
void StartValuesEndToEndTest::pageWriteAsksFirst()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, write);
    QFETCH(QString, page);
    QFETCH(QString, prefix);
    QFETCH(QString, popup);
    QFETCH(int, index);
    WindowFixture f(mode);
    QVERIFY2(startFresh(f), qPrintable(f.errorString()));

    f.notifier().queueYesNo(Notifier::Answer::No);
    QVERIFY(press(f, write));
    QCOMPARE(f.notifier().questions(), QStringList{question(page)});
    QCOMPARE(f.radio().receivedHex(), QStringList());

    // One value edited by the user: the page's other controls still hold start values.
    auto *edited = f.control<QComboBox>(popup, index);
    QVERIFY2(edited && edited->count() > 1, qPrintable(popup));
    edited->setCurrentIndex((edited->currentIndex() + 1) % edited->count());
    f.notifier().clear();
    f.notifier().queueYesNo(Notifier::Answer::No);
    QVERIFY(press(f, write));
    QCOMPARE(f.notifier().questions(), QStringList{question(page)});
    QCOMPARE(f.radio().receivedHex(), QStringList());

    f.notifier().clear();
    f.notifier().queueYesNo(Notifier::Answer::Yes);
    QVERIFY(press(f, write));
    QCOMPARE(f.notifier().questions(), QStringList{question(page)});
    QVERIFY2(!f.radio().receivedHex(prefix).isEmpty(), qPrintable(prefix));
}

void StartValuesEndToEndTest::readOrLoadedPagesAreNotAsked_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QStringList>("before"); // menu items or buttons pressed before the write
    QTest::addColumn<QString>("unasked");    // pages no longer named
    for (const auto &[mode, link] : qb::test::linkModes()) {
        const QString m = QLatin1String(link) + QStringLiteral(", ");
        QTest::newRow(qPrintable(m + "read all"))
            << mode << QStringList{"TRCVRReadallfromTRX"} << kSettingsPages;
        QTest::newRow(qPrintable(m + "load all default"))
            << mode << QStringList{"FileSavealltoFile", "FileLoadallfromFile"} << kSettingsPages;
        // No default saved yet: the preferences file holds the port alone, and every load
        // finds none of its page's keys.
        QTest::newRow(qPrintable(m + "load all default, none saved"))
            << mode << QStringList{"FileLoadallfromFile"} << QString();
        QTest::newRow(qPrintable(m + "page loads, none saved"))
            << mode << QStringList{"PushLoad2", "PushLoad3", "PushLoad4", "PushLoad7", "PushLoad6"}
            << QString();
        QTest::newRow(qPrintable(m + "page reads"))
            << mode << QStringList{"PushRead2", "PushRead4", "PushRead6"}
            << "Filter Width, CW/RTTY, Setup";
        QTest::newRow(qPrintable(m + "page loads"))
            << mode << QStringList{"PushSave3", "Pushsave3", "PushLoad3", "PushSave7", "PushLoad7"}
            << "AGC Time, Audio";
        QTest::newRow(qPrintable(m + "page resets"))
            << mode << QStringList{"PushDefault2", "PushDefault4", "PushDefault"}
            << "Filter Width, CW/RTTY, Setup";
    }
}

// A page read from the radio, loaded from a file or reset since the start is written without a
// question; the others, a page whose load found nothing of it too, are still named, and Yes
// writes them all.
void StartValuesEndToEndTest::readOrLoadedPagesAreNotAsked()
{
    QFETCH(LinkMode, mode);
    QFETCH(QStringList, before);
    QFETCH(QString, unasked);
    WindowFixture f(mode);
    QVERIFY2(startFresh(f), qPrintable(f.errorString()));
    for (const QString &step : before) {
        if (step.startsWith("Push")) {
            // "PushSave3" is no button: the "AGC Time" page spells its save "Pushsave3".
            if (f.control<QPushButton>(step))
                QVERIFY2(press(f, step), qPrintable(step));
        } else {
            QVERIFY2(choose(f, qPrintable(step)), qPrintable(step));
        }
    }
    QVERIFY2(f.notifier().questions().isEmpty(), qPrintable(f.notifier().questions().join('|')));

    QStringList asked = kSettingsPages.split(", ");
    for (const QString &page : unasked.split(", "))
        asked.removeAll(page);
    f.radio().clearReceived();
    f.notifier().queueYesNo(Notifier::Answer::Yes);
    QVERIFY(choose(f, "TRCVRWritealltoTRX"));
    QCOMPARE(f.notifier().questions(),
             asked.isEmpty() ? QStringList() : QStringList{question(asked.join(", "))});
    qb::test::verifySentExactly(f.radio().receivedHex("1A 02"), 4, f.linkOwnFrames());
    QVERIFY(f.radio().receivedHex("1A 05 00 92").size() >= 1);
}

// With "Write All" ticked the memory page writes every row of the bank on show: a bank never read
// nor loaded is named with it, and "No" keeps the radio's channels.
void StartValuesEndToEndTest::memoriesAskWithWriteAll()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startFresh(f), qPrintable(f.errorString()));
    f.control<QCheckBox>("CheckWriteAll")->setChecked(true);
    const std::optional<sim::MemoryChannel> kept = f.radio().state()->memory(1, 7);
    QVERIFY(kept);

    f.notifier().queueYesNo(Notifier::Answer::No);
    QVERIFY(press(f, "PushWrite1"));
    QCOMPARE(f.notifier().questions(), QStringList{question("Memories (bank A)")});
    QCOMPARE(f.radio().receivedHex("1A 00"), QStringList());

    f.notifier().clear();
    f.notifier().queueYesNo(Notifier::Answer::No);
    QVERIFY(choose(f, "TRCVRWritealltoTRX"));
    QCOMPARE(f.notifier().questions(),
             QStringList{question("Memories (bank A), " + kSettingsPages)});
    QCOMPARE(f.radio().receivedHex(), QStringList());
    QVERIFY(f.radio().state()->memory(1, 7) == kept);

    // Bank A read: written without a question, the radio's channel back where it was.
    QVERIFY(press(f, "PushRead1"));
    f.notifier().clear();
    f.radio().clearReceived();
    QVERIFY(press(f, "PushWrite1"));
    QCOMPARE(f.notifier().questions(), QStringList());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
    QVERIFY(f.radio().state()->memory(1, 7) == kept);

    // Bank B was not: it is named.
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    f.notifier().clear();
    f.radio().clearReceived();
    f.notifier().queueYesNo(Notifier::Answer::No);
    QVERIFY(press(f, "PushWrite1"));
    QCOMPARE(f.notifier().questions(), QStringList{question("Memories (bank B)")});
    QCOMPARE(f.radio().receivedHex("1A 00"), QStringList());

    // Yes writes bank B and makes it the user's: the next write asks nothing.
    f.notifier().clear();
    f.notifier().queueYesNo(Notifier::Answer::Yes);
    QVERIFY(press(f, "PushWrite1"));
    QCOMPARE(f.notifier().questions(), QStringList{question("Memories (bank B)")});
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
    f.notifier().clear();
    f.radio().clearReceived();
    QVERIFY(press(f, "PushWrite1"));
    QCOMPARE(f.notifier().questions(), QStringList());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
}

// "Load all from..." gives every settings page and the banks the document carries.
void StartValuesEndToEndTest::aDocumentLoadedAsksNothing()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startFresh(f), qPrintable(f.errorString()));
    const QString path = QDir(f.sandbox().configHome()).filePath("all.plist");
    f.notifier().queueSavePath(path);
    QVERIFY(choose(f, "FileSaveastoFile"));
    f.notifier().queueOpenPath(path);
    QVERIFY(choose(f, "FileLoadasfromFile"));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
    QVERIFY(f.notifier().questions().isEmpty());

    f.control<QCheckBox>("CheckWriteAll")->setChecked(true);
    f.radio().clearReceived();
    QVERIFY(choose(f, "TRCVRWritealltoTRX"));
    QCOMPARE(f.notifier().questions(), QStringList());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 02"), 4, f.linkOwnFrames());
    QVERIFY(!f.radio().receivedHex("1A 00").isEmpty());
}

void StartValuesEndToEndTest::nothingIsTakenWhileThePortIsShut_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("page");
    QTest::newRow("Filter Width") << "PushRead2"
                                  << "PushWrite2"
                                  << "Filter Width";
    QTest::newRow("AGC Time") << "PushRead3"
                              << "PushWrite3"
                              << "AGC Time";
    QTest::newRow("CW/RTTY") << "PushRead4"
                             << "PushWrite4"
                             << "CW/RTTY";
    QTest::newRow("Audio") << "PushRead7"
                           << "PushWrite7"
                           << "Audio";
    QTest::newRow("Setup") << "PushRead6"
                           << "PushWrite6"
                           << "Setup";
    QTest::newRow("Memories") << "PushRead1"
                              << "PushWrite1"
                              << "Memories (bank A)";
}

// A page's read or write that cannot open the port does nothing: the read does not make the
// page the radio's, and the write asks nothing (a Yes would count for a write never made). Once
// the port opens, the page's write asks.
void StartValuesEndToEndTest::nothingIsTakenWhileThePortIsShut()
{
    QFETCH(QString, read);
    QFETCH(QString, write);
    QFETCH(QString, page);
    WindowFixture f(LinkMode::Serial);
    fillRadio(*f.radio().state());
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<QCheckBox>("CheckWriteAll")->setChecked(true);
    const int port = f.window().TX().Port();
    f.window().TX().setPort(-1);
    f.notifier().setDefaultYesNo(Notifier::Answer::Yes);
    QVERIFY(press(f, read));
    QVERIFY(press(f, write));
    QCOMPARE(f.notifier().questions(), QStringList());
    QCOMPARE(f.notifier().messages().filter("Can't open COM Port").size(), 2);
    QCOMPARE(f.radio().receivedHex(), QStringList());

    f.window().TX().setPort(port);
    f.notifier().clear();
    f.notifier().setDefaultYesNo(Notifier::Answer::No);
    QVERIFY(press(f, write));
    QCOMPARE(f.notifier().questions(), QStringList{question(page)});
}

QB_TEST_MAIN(StartValuesEndToEndTest)
#include "test_start_values_end_to_end.moc"
