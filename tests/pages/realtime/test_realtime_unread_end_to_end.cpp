// What the Real Time page does not know, end to end: the main window against the simulated
// IC-7000, in serial and in router mode. A read of the page's state the radio answers too late
// (the frequency, a level) leaves the display marked unread, is asked again once the line is
// quiet and then shows the radio's value, unmarked; tuning then starts from that frequency. A
// frequency read the radio never answers is asked again a bounded number of times and stays
// marked; "Up" pressed then reads the frequency first and tunes from what the radio answers,
// every press counted.

#include "link/AnswerPace.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "pages/realtime/RealTimeReads.h"
#include "pages/realtime/SliderScaling.h"
#include "pages/realtime/StateReadFollower.h"
#include "support/FrameText.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using qb::test::frequencySetText;
using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

constexpr int kStart = 14074000;
// Past the longest the link waits for an answer, however slow it has seen the radio be (on a
// busy machine its answers come slowly and the wait grows with them), and within the time it
// then owes the answer: the answer comes late whatever was learned, and changes nothing.
constexpr int kLateMs = int(qb::AnswerPace::kLongestWaitMs) + 300;
constexpr int kRadioAf = 200;    // the radio's AF level, unlike the slider's start
constexpr int kRadioPower = 128; // the radio's RF power, unlike the slider's start
// Later than the link waits for an answer and then owes it: a read asked after it was given up
// takes it, and its own answer is one too many.
constexpr int kTooLateMs = 8000;

// Remembers why a control was marked unread, each time: the mark may come and go between two
// looks of the test.
class MarkSeen : public QObject
{
public:
    explicit MarkSeen(QWidget *control)
        : control_(control)
    {
        control->installEventFilter(this);
    }
    // Marked for a read that ended unanswered or was taken back, not only before its answer.
    bool seen() const
    {
        return std::any_of(whys_.cbegin(), whys_.cend(), [](const QString &why) {
            return why != QStringLiteral("not read yet");
        });
    }
    bool seen(const QString &why) const { return whys_.contains(why); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == control_ && event->type() == QEvent::ToolTipChange && qb::isUnread(control_))
            whys_.append(qb::unreadWhy(control_));
        return false;
    }

private:
    QWidget *control_;
    QStringList whys_;
};

// The window started against a radio on 14.074 MHz USB with its AF level at kRadioAf, every
// read of its start done.
bool startWindow(WindowFixture &f)
{
    {
        auto radio = f.radio().state();
        radio->vfo[0] = {};
        radio->vfo[0].frequency = kStart;
        radio->vfo[0].mode = qb::sim::USB;
        radio->levels[0x01] = kRadioAf;
        radio->levels[0x0A] = kRadioPower;
    }
    return f.start() && f.drain();
}

void showRealTime(WindowFixture &f)
{
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    f.control<QComboBox>("PopTS")->setCurrentIndex(2); // 1KHz
}

// The radio answers the first request whose body is `late` lateMs late; how many such requests
// it had so far.
std::shared_ptr<std::atomic<int>> answerFirstLate(WindowFixture &f, const QByteArray &late,
                                                  int lateMs = kLateMs)
{
    auto count = std::make_shared<std::atomic<int>>(0);
    f.radio().faults()->lateBy = [late, count, lateMs](const QByteArray &body) {
        return body == late && count->fetch_add(1) == 0 ? lateMs : 0;
    };
    return count;
}

// The radio stays silent for the first request whose body is `silent`.
void silentOnFirst(WindowFixture &f, const QByteArray &silent)
{
    auto count = std::make_shared<std::atomic<int>>(0);
    f.radio().faults()->answerFor = [silent,
                                     count](const QByteArray &request,
                                            const QByteArray &) -> std::optional<QByteArray> {
        if (request == silent && count->fetch_add(1) == 0)
            return QByteArray();
        return std::nullopt;
    };
}

// The controls the page's state read shows its reads on that are marked unread.
QStringList stateReadControlsUnread(WindowFixture &f)
{
    QStringList unread;
    for (const QString &body : qb::realtime::realInitBodies(f.window().state().TBW)) {
        for (const QString &name :
             qb::realtime::controlsShowing(QByteArray::fromHex(body.toLatin1()))) {
            const auto *control = f.control<QWidget>(name);
            if (control && qb::isUnread(control))
                unread << name + QStringLiteral(": ") + qb::unreadWhy(control);
        }
    }
    return unread;
}

// The line goes before the port was opened, and stays away.
bool lineGoneForGood(WindowFixture &f)
{
    if (f.mode() == LinkMode::Serial) {
        // The port chosen under a name of the test's own, gone with the line: the
        // pseudo-terminal's number may go to another test.
        const QString link = f.sandbox().configHome() + QStringLiteral("/radio-port");
        if (!QFile::link(f.radio().portPath(), link))
            return false;
        f.sandbox().addExtraPort(link);
        f.window().TX().setPort(qb::SerialLink::findPort(link));
        QFile::remove(link);
    }
    f.radio().vanish(-1);
    return QTest::qWaitFor(
        [&f] { return !f.window().TX().IsOpen() && !f.window().IPCRouter().IsConnected(); }, 10000);
}

int radioFrequency(WindowFixture &f)
{
    return int(f.radio().state()->vfo[0].frequency);
}

} // namespace

class RealTimeUnreadEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void aLateReadIsShownUnreadThenReadAgain_data();
    void aLateReadIsShownUnreadThenReadAgain();
    void upFromAFrequencyNotKnownReadsItFirst_data();
    void upFromAFrequencyNotKnownReadsItFirst();
    void aReadAfterTheStateReadIsAskedAgain_data();
    void aReadAfterTheStateReadIsAskedAgain();
    void theDisplayIsUnreadUntilItsReadIsAnswered_data();
    void theDisplayIsUnreadUntilItsReadIsAnswered();
    void aReadTakenBackIsShownUnreadThenReadAgain_data();
    void aReadTakenBackIsShownUnreadThenReadAgain();
    void aWriteTakenBackIsNamedInOneBox_data();
    void aWriteTakenBackIsNamedInOneBox();
    void whatWasNeverReadIsShownUnread_data();
    void whatWasNeverReadIsShownUnread();
    void theWidthAnFmModeShowsIsTheRadios_data();
    void theWidthAnFmModeShowsIsTheRadios();
};

void RealTimeUnreadEndToEndTest::aLateReadIsShownUnreadThenReadAgain_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QByteArray>("late"); // the read the radio answers late the first time
    QTest::addColumn<QString>("control"); // what shows its value
    QTest::addColumn<int>("radioLevel");  // the level the radio holds there; -1: the frequency
    for (const auto &[mode, link] : qb::test::linkModes()) {
        QTest::addRow("frequency, %s", link)
            << mode << QByteArray::fromHex("03") << QStringLiteral("StaticQRG") << -1;
        QTest::addRow("AF level, %s", link)
            << mode << QByteArray::fromHex("1401") << QStringLiteral("SliderAF") << kRadioAf;
    }
}

void RealTimeUnreadEndToEndTest::aLateReadIsShownUnreadThenReadAgain()
{
    QFETCH(LinkMode, mode);
    QFETCH(QByteArray, late);
    QFETCH(QString, control);
    QFETCH(int, radioLevel);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    auto *shown = f.control<QWidget>(control);
    QVERIFY(shown);
    auto *slider = qobject_cast<QSlider *>(shown);
    QVERIFY((radioLevel < 0) == (slider == nullptr));
    const int radioValue =
        slider ? qb::realtime::sliderValueForLevel(qb::realtime::SliderScale::Maximum, radioLevel,
                                                   slider->maximum())
               : 0;
    QVERIFY(!slider || slider->value() != radioValue);
    const MarkSeen marked(shown);
    answerFirstLate(f, late);
    f.radio().clearReceived();

    showRealTime(f);
    // The late answer is waited out too: it changes nothing when it comes.
    QVERIFY(f.drain(60000));
    QTest::qWait(kLateMs + 300);
    QVERIFY(f.drain(60000));

    QVERIFY2(marked.seen(), "the read not answered in time was never shown unread");
    const QString lateText = qb::test::hexOf(late);
    QVERIFY2(f.radio().receivedHex(lateText).size() >= 2, "the read was not asked again");
    QVERIFY2(!qb::isUnread(shown), qPrintable(shown->toolTip()));
    auto *display = f.control<QLabel>("StaticQRG");
    QVERIFY(display);
    QCOMPARE(display->text(), QStringLiteral("14.074.000"));
    QCOMPARE(f.window().state().frequ, kStart);
    if (slider) {
        QCOMPARE(slider->value(), radioValue);
        // Reading wrote nothing.
        QCOMPARE(f.radio().state()->levels[0x01], radioLevel);
    }

    // Tuning starts from the frequency the radio answered.
    f.radio().clearReceived();
    f.control<QPushButton>("PushUp")->click();
    QVERIFY(f.drain());
    QCOMPARE(f.radio().receivedHex(QStringLiteral("00")),
             QStringList{frequencySetText(kStart + 1000)});
    QCOMPARE(radioFrequency(f), kStart + 1000);
    QTRY_COMPARE(display->text(), QStringLiteral("14.075.000"));
}

void RealTimeUnreadEndToEndTest::upFromAFrequencyNotKnownReadsItFirst_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeUnreadEndToEndTest::upFromAFrequencyNotKnownReadsItFirst()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    auto *display = f.control<QLabel>("StaticQRG");
    QVERIFY(display);
    auto silent = std::make_shared<std::atomic<bool>>(true);
    f.radio().faults()->answerFor = [silent](const QByteArray &request,
                                             const QByteArray &) -> std::optional<QByteArray> {
        if (*silent && request == QByteArray::fromHex("03"))
            return QByteArray();
        return std::nullopt;
    };
    f.radio().clearReceived();

    showRealTime(f);
    QVERIFY(f.drain(60000));
    // Against a radio that stays silent the read is asked again, a bounded number of times.
    const qsizetype asks = 1 + qb::realtime::StateReadFollower::kAsksAgainAtMost;
    QVERIFY(f.radio().waitForReceived(QStringLiteral("03"), asks, 30000));
    QVERIFY(f.drain(60000));
    QTest::qWait(1000);
    QVERIFY(f.drain(60000));
    QCOMPARE(f.radio().receivedHex(QStringLiteral("03")).size(), asks);
    QVERIFY(qb::isUnread(display));
    QCOMPARE(display->toolTip(), qb::unreadTip(QStringLiteral("no answer")));

    // The radio answers again: six presses read the frequency once and then tune six steps
    // from it, in one set.
    *silent = false;
    f.radio().clearReceived();
    auto *up = f.control<QPushButton>("PushUp");
    for (int press = 0; press < 6; ++press)
        up->click();
    QVERIFY(f.drain());
    // The read first (the link may ask it again while the silent reads' answers could still
    // come late), the set after its answer.
    QCOMPARE(f.radio().receivedHex(QStringLiteral("00")),
             QStringList{frequencySetText(kStart + 6000)});
    const QStringList frames = f.radio().receivedHex();
    const qsizetype read = frames.indexOf(QStringLiteral("FE FE 70 00 03 FD"));
    QVERIFY2(read >= 0 && read < frames.indexOf(frequencySetText(kStart + 6000)),
             qPrintable(frames.join(u'|')));
    QCOMPARE(radioFrequency(f), kStart + 6000);
    QTRY_COMPARE(display->text(), QStringLiteral("14.080.000"));
    QVERIFY(!qb::isUnread(display));
}

void RealTimeUnreadEndToEndTest::aReadAfterTheStateReadIsAskedAgain_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QByteArray>("silent"); // the read the radio does not answer the first time
    QTest::addColumn<bool>("showsMore");    // "Show more Controls" ticked once the page is read
    QTest::addColumn<QString>("control");   // what shows its value; empty for none of the page's
    for (const auto &[mode, link] : qb::test::linkModes()) {
        QTest::addRow("more controls' power, %s", link)
            << mode << QByteArray::fromHex("140A") << true << QStringLiteral("SliderPwr");
        QTest::addRow("the mode report's filter width, %s", link)
            << mode << QByteArray::fromHex(qb::realtime::filterWidthBody().toLatin1()) << false
            << QString();
    }
}

void RealTimeUnreadEndToEndTest::aReadAfterTheStateReadIsAskedAgain()
{
    QFETCH(LinkMode, mode);
    QFETCH(QByteArray, silent);
    QFETCH(bool, showsMore);
    QFETCH(QString, control);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    const QString silentText = qb::test::hexOf(silent);
    if (showsMore) {
        showRealTime(f);
        QVERIFY(f.drain(60000));
    }
    auto *shown = control.isEmpty() ? nullptr : f.control<QSlider>(control);
    QVERIFY(control.isEmpty() || shown);
    std::unique_ptr<MarkSeen> marked;
    if (shown)
        marked = std::make_unique<MarkSeen>(shown);
    silentOnFirst(f, silent);
    f.radio().clearReceived();

    if (showsMore)
        f.control<QCheckBox>("CheckSlider")->setChecked(true);
    else
        showRealTime(f);
    QVERIFY(f.drain(60000));

    // Asked again by the page; the link may ask that once more while the silent read's answer
    // could still come late.
    QVERIFY2(f.radio().receivedHex(silentText).size() >= 2,
             qPrintable(f.radio().receivedHex().join(u'|')));
    if (shown) {
        QVERIFY2(marked->seen(), "the read not answered was never shown unread");
        QVERIFY2(!qb::isUnread(shown), qPrintable(shown->toolTip()));
        QCOMPARE(shown->value(),
                 qb::realtime::sliderValueForLevel(qb::realtime::SliderScale::MaximumExact,
                                                   kRadioPower, shown->maximum()));
        QCOMPARE(f.radio().state()->levels[0x0A], kRadioPower);
    }
}

void RealTimeUnreadEndToEndTest::theDisplayIsUnreadUntilItsReadIsAnswered_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("answerMs"); // how long the radio takes for every answer
    for (const auto &[mode, link] : qb::test::linkModes()) {
        for (const int answerMs : {0, 300})
            QTest::addRow("%s, answers after %d ms", link, answerMs) << mode << answerMs;
    }
}

void RealTimeUnreadEndToEndTest::theDisplayIsUnreadUntilItsReadIsAnswered()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, answerMs);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    auto *display = f.control<QLabel>("StaticQRG");
    auto *modeShown = f.control<QLabel>("StaticModeReal");
    auto *power = f.control<QSlider>("SliderPwr");
    QVERIFY(display && modeShown && power);
    const MarkSeen displayMarked(display);
    const MarkSeen modeMarked(modeShown);
    f.radio().faults()->answerDelayMs = answerMs;

    showRealTime(f);
    if (answerMs > 0) {
        // What the display holds now is no answer of the radio's: the start caption, marked.
        QTRY_VERIFY(!f.radio().receivedHex(QStringLiteral("03")).isEmpty());
        QVERIFY2(qb::isUnread(display), qPrintable(display->text()));
        QCOMPARE(qb::unreadWhy(display), QStringLiteral("not read yet"));
        // The page's poll keeps a slow radio's line busy: prompt again, it can be waited out.
        QTRY_COMPARE_WITH_TIMEOUT(display->text(), QStringLiteral("14.074.000"), 30000);
        QVERIFY(!qb::isUnread(display));
        f.radio().faults()->answerDelayMs = 0;
    }
    QVERIFY(f.drain(60000));

    QVERIFY(displayMarked.seen(QStringLiteral("not read yet")));
    QVERIFY(modeMarked.seen(QStringLiteral("not read yet")));
    QCOMPARE(display->text(), QStringLiteral("14.074.000"));
    QCOMPARE(modeShown->text(), QStringLiteral("USB"));
    // Every answer came: nothing of the state read stays marked, and a control the page did not
    // read was never marked.
    QCOMPARE(stateReadControlsUnread(f), QStringList());
    QVERIFY(!qb::isUnread(power));
}

void RealTimeUnreadEndToEndTest::aReadTakenBackIsShownUnreadThenReadAgain_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeUnreadEndToEndTest::aReadTakenBackIsShownUnreadThenReadAgain()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    auto *display = f.control<QLabel>("StaticQRG");
    QVERIFY(display);
    const MarkSeen marked(display);
    answerFirstLate(f, QByteArray::fromHex("03"), kTooLateMs);
    f.radio().clearReceived();

    showRealTime(f);
    // The radio tuned elsewhere once the first read is in: the late answer says the frequency
    // before, the reads after it the new one. The read asked again takes the first one's late
    // answer, and its own comes one too many, unlike it. (An answer one too many alike the one
    // taken leaves the read as it is: either way it is the radio's.)
    QVERIFY(f.radio().waitForReceived(QStringLiteral("03"), 1, 10000));
    f.radio().state()->vfo[0].frequency = 14075000;
    QVERIFY(f.drain(60000));
    QTest::qWait(kTooLateMs);
    QVERIFY(f.drain(60000));

    QVERIFY2(marked.seen(QStringLiteral(
                 "an answer came late; the value shown may have been another request's")),
             "the read taken back was never shown unread");
    QVERIFY2(f.radio().receivedHex(QStringLiteral("03")).size() >= 3,
             qPrintable(f.radio().receivedHex(QStringLiteral("03")).join(u'|')));
    QVERIFY2(!qb::isUnread(display), qPrintable(display->toolTip()));
    QCOMPARE(display->text(), QStringLiteral("14.075.000"));
    // A read taken back is shown unread, never named as a write not known to be written.
    for (const QString &box : f.notifier().messages())
        QVERIFY2(!box.contains(QStringLiteral("may not have been written")), qPrintable(box));
}

void RealTimeUnreadEndToEndTest::aWriteTakenBackIsNamedInOneBox_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeUnreadEndToEndTest::aWriteTakenBackIsNamedInOneBox()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    showRealTime(f);
    QVERIFY(f.drain(60000));
    // Noise reduction on, then off: two writes the radio answers with FB.
    const auto count = answerFirstLate(f, QByteArray::fromHex("164001"), kTooLateMs);
    f.notifier().clear();
    f.radio().clearReceived();

    // The first write's FB comes long after the second write was sent: the second takes it, and
    // its own FB is one too many.
    f.control<QPushButton>("BevelNROn")->click();
    QVERIFY(f.radio().waitForReceived(QStringLiteral("16 40 01"), 1, 10000));
    QTest::qWait(500);
    f.control<QPushButton>("BevelNROff")->click();
    QVERIFY(f.drain(60000));
    QTest::qWait(kTooLateMs);
    QVERIFY(f.drain(60000));

    QVERIFY2(*count > 0, qPrintable(f.radio().receivedHex().join(u'|')));
    QStringList boxes = f.notifier().messages();
    boxes.removeAll(QStringLiteral("Communication Error !"));
    const QString said = boxes.join(u'\n');
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(
                 QStringLiteral("An answer came late; these may not have been written as shown:")),
             qPrintable(said));
    QVERIFY2(boxes.first().contains(QStringLiteral("noise reduction"), Qt::CaseInsensitive),
             qPrintable(said));
}

void RealTimeUnreadEndToEndTest::whatWasNeverReadIsShownUnread_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("lineGone"); // the line gone before the page is first shown
    QTest::addColumn<QString>("why");   // what the mode's read-outs are marked with
    for (const auto &[mode, link] : qb::test::linkModes()) {
        QTest::addRow("an empty memory channel, %s", link)
            << mode << false << QStringLiteral("the channel is empty");
        QTest::addRow("the line gone at start, %s", link)
            << mode << true << QStringLiteral("not sent");
    }
}

void RealTimeUnreadEndToEndTest::whatWasNeverReadIsShownUnread()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, lineGone);
    QFETCH(QString, why);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    // A radio in USB, filter 1: channel A1 is empty.
    QVERIFY(!f.radio().state()->memory(1, 1));
    const QStringList readOuts{QStringLiteral("StaticQRG"), QStringLiteral("StaticModeReal"),
                               QStringLiteral("StaticFilter"), QStringLiteral("StaticFilterWidth")};
    const auto unreadOnes = [&f, &readOuts] {
        QStringList unread;
        for (const QString &name : readOuts) {
            const auto *shown = f.control<QLabel>(name);
            if (shown && qb::isUnread(shown))
                unread << name + QStringLiteral(": ") + qb::unreadWhy(shown);
        }
        return unread;
    };
    if (lineGone)
        QVERIFY(lineGoneForGood(f));

    showRealTime(f);
    QVERIFY(f.drain(60000));
    if (lineGone) {
        // Nothing was read: the start captions, none of them the radio's.
        QCOMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("RTTY-R"));
        const QStringList expected{
            QStringLiteral("StaticQRG: ") + why, QStringLiteral("StaticModeReal: ") + why,
            QStringLiteral("StaticFilter: ") + why, QStringLiteral("StaticFilterWidth: ") + why};
        QCOMPARE(unreadOnes().join(u'|'), expected.join(u'|'));
        return;
    }
    QCOMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("USB"));
    QCOMPARE(unreadOnes(), QStringList());

    // MEM on the empty channel A1: the radio answers both reads with no value.
    f.radio().clearReceived();
    f.control<QPushButton>("BevelMem")->click();
    QVERIFY(f.drain(60000));
    QVERIFY(!f.radio().receivedHex(QStringLiteral("04")).isEmpty());
    QCOMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral(".      .  "));
    const QStringList expected{QStringLiteral("StaticModeReal: ") + why,
                               QStringLiteral("StaticFilter: ") + why,
                               QStringLiteral("StaticFilterWidth: ") + why};
    QCOMPARE(unreadOnes().join(u'|'), expected.join(u'|'));

    // Back on the VFO the radio's values are shown, unmarked.
    f.control<QPushButton>("BevelVFO")->click();
    QVERIFY(f.drain(60000));
    QCOMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("14.074.000"));
    QCOMPARE(f.control<QLabel>("StaticModeReal")->text(), QStringLiteral("USB"));
    QCOMPARE(f.control<QLabel>("StaticFilter")->text(), QStringLiteral("1"));
    QCOMPARE(f.control<QLabel>("StaticFilterWidth")->text(), QStringLiteral("3000Hz"));
    QCOMPARE(unreadOnes(), QStringList());
}

void RealTimeUnreadEndToEndTest::theWidthAnFmModeShowsIsTheRadios_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeUnreadEndToEndTest::theWidthAnFmModeShowsIsTheRadios()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    f.radio().state()->vfo[0].mode = qb::sim::FM;
    f.radio().state()->vfo[0].filter = 1;

    showRealTime(f);
    QVERIFY(f.drain(60000));

    // The mode report shows the width; the width read the radio refuses in FM leaves it so.
    QVERIFY(!f.radio().receivedHex(QStringLiteral("1A 03")).isEmpty());
    const auto *width = f.control<QLabel>("StaticFilterWidth");
    QVERIFY(width);
    QCOMPARE(width->text(), QStringLiteral("15KHz"));
    QVERIFY2(!qb::isUnread(width), qPrintable(width->toolTip()));
}

QB_TEST_MAIN(RealTimeUnreadEndToEndTest)
#include "test_realtime_unread_end_to_end.moc"
