// What the Real Time page does not know, end to end: the main window against the simulated
// IC-7000, in serial and in router mode. A read of the page's state the radio answers too late
// (the frequency, a level) leaves the display marked unread, is asked again once the line is
// quiet and then shows the radio's value, unmarked; tuning then starts from that frequency. A
// frequency read the radio never answers is asked again a bounded number of times and stays
// marked; "Up" pressed then reads the frequency first and tunes from what the radio answers,
// every press counted.

#include "pages/realtime/SliderScaling.h"
#include "pages/realtime/StateReadFollower.h"
#include "support/FrameText.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::frequencySetText;
using qb::test::LinkMode;
using qb::test::WindowFixture;

Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace {

constexpr int kStart = 14074000;
constexpr int kLateMs = 500;
constexpr int kRadioAf = 200; // the radio's AF level, unlike the slider's start

// Remembers whether a control was ever marked unread: the mark may come and go between two
// looks of the test.
class MarkSeen : public QObject
{
public:
    explicit MarkSeen(QWidget *control)
        : control_(control)
    {
        control->installEventFilter(this);
    }
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == control_ && event->type() == QEvent::ToolTipChange && qb::isUnread(control_))
            seen_ = true;
        return false;
    }

private:
    QWidget *control_;
    bool seen_ = false;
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
    }
    return f.start() && f.drain();
}

void showRealTime(WindowFixture &f)
{
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    f.control<QComboBox>("PopTS")->setCurrentIndex(2); // 1KHz
}

// The radio answers the first request whose body is `late` kLateMs late.
void answerFirstLate(WindowFixture &f, const QByteArray &late)
{
    auto count = std::make_shared<std::atomic<int>>(0);
    f.radio().faults()->lateBy = [late, count](const QByteArray &body) {
        return body == late && count->fetch_add(1) == 0 ? kLateMs : 0;
    };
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
    void aLateFrequencyReadIsShownUnreadThenReadAgain_data();
    void aLateFrequencyReadIsShownUnreadThenReadAgain();
    void aLateLevelReadIsShownUnreadThenReadAgain_data();
    void aLateLevelReadIsShownUnreadThenReadAgain();
    void upFromAFrequencyNotKnownReadsItFirst_data();
    void upFromAFrequencyNotKnownReadsItFirst();
};

void RealTimeUnreadEndToEndTest::aLateFrequencyReadIsShownUnreadThenReadAgain_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeUnreadEndToEndTest::aLateFrequencyReadIsShownUnreadThenReadAgain()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    auto *display = f.control<QLabel>("StaticQRG");
    QVERIFY(display);
    const MarkSeen marked(display);
    answerFirstLate(f, QByteArray::fromHex("03"));
    f.radio().clearReceived();

    showRealTime(f);
    // The late answer is waited out too: it changes nothing when it comes.
    QVERIFY(f.drain(60000));
    QTest::qWait(kLateMs + 300);
    QVERIFY(f.drain(60000));

    QVERIFY2(marked.seen(), "the frequency not answered in time was never shown unread");
    QVERIFY2(f.radio().receivedHex(QStringLiteral("03")).size() >= 2,
             "the frequency was not read again");
    QVERIFY2(!qb::isUnread(display), qPrintable(display->toolTip()));
    QCOMPARE(display->text(), QStringLiteral("14.074.000"));
    QCOMPARE(f.window().state().frequ, kStart);

    f.radio().clearReceived();
    f.control<QPushButton>("PushUp")->click();
    QVERIFY(f.drain());
    QCOMPARE(f.radio().receivedHex(QStringLiteral("00")),
             QStringList{frequencySetText(kStart + 1000)});
    QCOMPARE(radioFrequency(f), kStart + 1000);
    QTRY_COMPARE(display->text(), QStringLiteral("14.075.000"));
}

void RealTimeUnreadEndToEndTest::aLateLevelReadIsShownUnreadThenReadAgain_data()
{
    qb::test::addLinkModeRows();
}

void RealTimeUnreadEndToEndTest::aLateLevelReadIsShownUnreadThenReadAgain()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(startWindow(f), qPrintable(f.errorString()));
    auto *af = f.control<QSlider>("SliderAF");
    QVERIFY(af);
    const int radioValue = qb::realtime::sliderValueForLevel(qb::realtime::SliderScale::Maximum,
                                                             kRadioAf, af->maximum());
    QVERIFY(af->value() != radioValue);
    const MarkSeen marked(af);
    answerFirstLate(f, QByteArray::fromHex("1401"));
    f.radio().clearReceived();

    showRealTime(f);
    QVERIFY(f.drain(60000));
    QTest::qWait(kLateMs + 300);
    QVERIFY(f.drain(60000));

    QVERIFY2(marked.seen(), "the AF level not answered in time was never shown unread");
    QVERIFY2(f.radio().receivedHex(QStringLiteral("14 01")).size() >= 2,
             "the AF level was not read again");
    QVERIFY2(!qb::isUnread(af), qPrintable(af->toolTip()));
    QCOMPARE(af->value(), radioValue);
    // Reading wrote nothing.
    QCOMPARE(f.radio().state()->levels[0x01], kRadioAf);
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

QTEST_MAIN(RealTimeUnreadEndToEndTest)
#include "test_realtime_unread_end_to_end.moc"
