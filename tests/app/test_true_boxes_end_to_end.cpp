// Boxes that say what happened, against the simulated radio in serial and in router mode: a value
// the user's "Stop" left unread is said to be so in the box of a later "Write all to TRX", never
// the radio's fault; a stopped "Reload" of the live page is said in its own box while the page
// goes on polling, not inside the next command's; a page whose mode read never went on the line
// before the radio fell silent says the mode was not asked, not that the radio did not report
// it; a page's "Read from TRX" pressed between "Stop" and its box is done; and the count of
// frames waiting shows nothing whenever nothing waits.

#include "app/MenuBar1.h"
#include "link/TransceiverLink.h"
#include "pages/PageParts.h"
#include "support/ProgressRuns.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using qb::Page;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace progress = qb::test::progress;

namespace {

qb::MenuBar1 &menu(WindowFixture &f)
{
    return *qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// Every box said since the notifier was cleared, each with its details.
QString boxes(WindowFixture &f)
{
    QStringList said;
    const QStringList &texts = f.notifier().messages();
    for (qsizetype i = 0; i < texts.size(); ++i)
        said << texts.at(i);
    if (!f.notifier().details().isEmpty())
        said << f.notifier().details();
    return said.join(QStringLiteral("\n|\n"));
}

// Stops the running command from the strip once that many of its frames went.
bool stopAfter(WindowFixture &f, qsizetype frames)
{
    if (!QTest::qWaitFor([&] { return progress::sentOf(f) >= frames; }, 60000))
        return false;
    auto *stop = f.control<QPushButton>(QStringLiteral("PushStop"));
    if (!stop || stop->isHidden())
        return false;
    stop->click();
    return true;
}

void showPage(WindowFixture &f, Page page)
{
    f.control<qb::TabPanel>(QStringLiteral("TabMain"))->setValue(qb::tabOf(page));
}

} // namespace

class TrueBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void writeAllAfterAStoppedReadAll_data() { qb::test::addLinkModeRows(); }
    void writeAllAfterAStoppedReadAll();
    void aStoppedReloadHasItsOwnBox_data() { qb::test::addLinkModeRows(); }
    void aStoppedReloadHasItsOwnBox();
    void aModeNeverAskedIsNotTheRadios_data() { qb::test::addLinkModeRows(); }
    void aModeNeverAskedIsNotTheRadios();
    void aReadPressedWhileAStopIsSaidIsDone_data();
    void aReadPressedWhileAStopIsSaidIsDone();
    void nothingWaitingShowsNoCount();
};

void TrueBoxesTest::writeAllAfterAStoppedReadAll()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
    QVERIFY(progress::chooseReadAll(f));
    QVERIFY(stopAfter(f, 10));
    QVERIFY(progress::drainAll(f));
    f.notifier().clear();
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes); // the start values
    QVERIFY(menu(f).choose(QStringLiteral("TRCVRWritealltoTRX")));
    QVERIFY(progress::drainAll(f));
    const QString said = boxes(f);
    // The values the stop left are named as the read's, stopped; the radio is blamed for none.
    QVERIFY2(said.contains(QStringLiteral("not read from the TRX, the read was stopped")),
             qPrintable(said));
    for (const char *blame : {"did not give", "did not report", "no answer"})
        QVERIFY2(!said.contains(QLatin1String(blame)), qPrintable(said));
}

void TrueBoxesTest::aStoppedReloadHasItsOwnBox()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
    f.notifier().clear();
    // Entering the page presses "Reload": its read is the command stopped.
    showPage(f, Page::RealTime);
    QVERIFY(stopAfter(f, 3));
    // Another command at once: "Show more Controls" reads the extra rows, 14 1A last.
    const qsizetype lastRead = f.radio().receivedHex(QStringLiteral("14 1A")).size();
    f.control<QCheckBox>(QStringLiteral("CheckSlider"))->click();
    // The stop is said on its own, before that command is done, while the page polls on.
    QElapsedTimer waited;
    waited.start();
    while (f.notifier().messages().isEmpty() && waited.elapsed() < 10000)
        QTest::qWait(5);
    QCOMPARE(f.notifier().messages().size(), 1);
    QVERIFY2(
        f.notifier().messages().first().startsWith(QStringLiteral("\"Real Time\" was stopped")),
        qPrintable(boxes(f)));
    QCOMPARE(f.radio().receivedHex(QStringLiteral("14 1A")).size(), lastRead);
    // The next command's box, if any, is its own.
    QVERIFY(f.drain(60000));
    QTest::qWait(500);
    const QStringList said = f.notifier().messages();
    for (qsizetype i = 1; i < said.size(); ++i)
        QVERIFY2(!said.at(i).contains(QStringLiteral("was stopped")), qPrintable(boxes(f)));
}

void TrueBoxesTest::aModeNeverAskedIsNotTheRadios()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    // The radio is switched off a few frames into "Read all from TRX", long before the step
    // pages' reads of the radio's mode reach the line.
    f.radio().faults()->silentAfterFrames = 4;
    QVERIFY(progress::chooseReadAll(f));
    QVERIFY(progress::drainAll(f));
    const QString said = boxes(f);
    QVERIFY2(said.startsWith(QStringLiteral("The radio stopped answering")), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("did not report its mode")), qPrintable(said));
    for (const char *page : {"Filter Width", "AGC Time"})
        QVERIFY2(said.contains(QStringLiteral("The radio's mode was not asked, so the %1 page was "
                                              "not read")
                                   .arg(QLatin1String(page))),
                 qPrintable(said));
}

void TrueBoxesTest::aReadPressedWhileAStopIsSaidIsDone_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("read");
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const qb::pages::PageParts &page : qb::pages::pageParts()) {
            if (qb::pages::hasPageButtons(page))
                QTest::addRow("%s: %s", name, page.title)
                    << mode << qb::tabOf(page.page) << QString::fromLatin1(page.buttons.read);
        }
    }
}

void TrueBoxesTest::aReadPressedWhileAStopIsSaidIsDone()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, tab);
    QFETCH(QString, read);
    WindowFixture f(mode);
    QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
    showPage(f, static_cast<Page>(tab));
    QVERIFY(f.drain());
    QVERIFY(progress::chooseReadAll(f));
    QVERIFY(stopAfter(f, 150));
    const qsizetype atStop = f.radio().receivedCount();
    // Pressed at once, while the stopped command's last frame is still on the line.
    QVERIFY(f.notifier().messages().isEmpty());
    f.control<QPushButton>(read)->click();
    QVERIFY(progress::drainAll(f));
    const QString said = boxes(f);
    // Done: its reads reached the radio (more than the stopped command's last frame); or said:
    // a box names it.
    const qsizetype asked = f.radio().receivedCount() - atStop;
    QVERIFY2(asked > 1 || said.contains(QStringLiteral("Read from TRX")),
             qPrintable(QStringLiteral("%1 asked nothing of the radio, and the boxes say:\n%2")
                            .arg(read, said)));
}

void TrueBoxesTest::nothingWaitingShowsNoCount()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *count = f.control<QLabel>(QStringLiteral("StaticCount"));
    QCOMPARE(count->text(), QString());
    QVERIFY(f.openLink() && f.drain());
    for (const Page page : {Page::CwRtty, Page::RealTime}) {
        showPage(f, page);
        QVERIFY(f.drain());
        QTRY_COMPARE(count->text(), QString());
    }
    // The extra rows' reads, on the tall window.
    f.control<QCheckBox>(QStringLiteral("CheckSlider"))->click();
    QVERIFY(f.drain());
    QTRY_COMPARE(count->text(), QString());
}

QB_TEST_MAIN(TrueBoxesTest)
#include "test_true_boxes_end_to_end.moc"
