// The right arrow key on the Real Time page, typed on a real keyboard: the main window on an X
// server of its own (Xvfb, support/XSession.h), against the simulated radio, the key pressed by
// xdotool. After a frequency read the radio answered late, and the page asked again, the key
// tunes one step up from the radio's frequency. With the frequency not known (its reads never
// answered, the display marked unread), the key reads it first and then tunes from the answer.
//
// Without Xvfb or xdotool the test fails saying so.

#include "support/FrameText.h"
#include "support/WindowFixture.h"
#include "support/XSession.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::frequencySetText;
using qb::test::LinkMode;
using qb::test::WindowFixture;
using qb::test::xdotool;

namespace {

constexpr int kStart = 14074000;

enum class Frequency {
    AnsweredLate, // the first read answered 0.5 s late, then read again
    NeverAnswered // every read of the page's opening unanswered
};

} // namespace

Q_DECLARE_METATYPE(qb::test::LinkMode)
Q_DECLARE_METATYPE(Frequency)

class RealTimeKeysX11Test : public QObject
{
    Q_OBJECT

private slots:
    void rightArrowTunesFromTheRadiosFrequency_data();
    void rightArrowTunesFromTheRadiosFrequency();
};

void RealTimeKeysX11Test::rightArrowTunesFromTheRadiosFrequency_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Frequency>("frequency");
    QTest::newRow("answered late, serial") << LinkMode::Serial << Frequency::AnsweredLate;
    QTest::newRow("answered late, router") << LinkMode::Router << Frequency::AnsweredLate;
    QTest::newRow("never answered, serial") << LinkMode::Serial << Frequency::NeverAnswered;
    QTest::newRow("never answered, router") << LinkMode::Router << Frequency::NeverAnswered;
}

void RealTimeKeysX11Test::rightArrowTunesFromTheRadiosFrequency()
{
    QFETCH(LinkMode, mode);
    QFETCH(Frequency, frequency);
    WindowFixture f(mode);
    {
        auto radio = f.radio().state();
        radio->vfo[0] = {};
        radio->vfo[0].frequency = kStart;
        radio->vfo[0].mode = qb::sim::USB;
    }
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.drain());
    const QByteArray read = QByteArray::fromHex("03");
    auto silent = std::make_shared<std::atomic<bool>>(frequency == Frequency::NeverAnswered);
    auto reads = std::make_shared<std::atomic<int>>(0);
    {
        auto faults = f.radio().faults();
        faults->lateBy = [read, reads, frequency](const QByteArray &body) {
            const bool first = body == read && reads->fetch_add(1) == 0;
            return first && frequency == Frequency::AnsweredLate ? 500 : 0;
        };
        faults->answerFor = [read, silent](const QByteArray &request,
                                           const QByteArray &) -> std::optional<QByteArray> {
            if (*silent && request == read)
                return QByteArray();
            return std::nullopt;
        };
    }

    f.window().show();
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
    f.control<QComboBox>("PopTS")->setCurrentIndex(2); // 1KHz
    QVERIFY(f.drain(60000));
    QTest::qWait(800); // the late answer, or the last read asked again
    QVERIFY(f.drain(60000));
    auto *display = f.control<QLabel>("StaticQRG");
    if (frequency == Frequency::AnsweredLate) {
        QVERIFY2(!qb::isUnread(display), qPrintable(display->toolTip()));
        QCOMPARE(display->text(), QStringLiteral("14.074.000"));
    } else {
        QVERIFY(qb::isUnread(display));
        *silent = false;
    }
    f.radio().clearReceived();

    // The pointer over the display, where no control takes the key.
    const QPoint over = display->mapToGlobal(display->rect().center());
    QString error;
    QVERIFY2(
        xdotool({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y()),
                 QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("key"),
                 QStringLiteral("Right"), QStringLiteral("sleep"), QStringLiteral("0.2")},
                &error),
        qPrintable(error));
    QVERIFY(f.drain());

    QCOMPARE(f.radio().receivedHex(QStringLiteral("00")),
             QStringList{frequencySetText(kStart + 1000)});
    QCOMPARE(f.radio().state()->vfo[0].frequency, kStart + 1000);
    if (frequency == Frequency::NeverAnswered) {
        const QStringList frames = f.radio().receivedHex();
        const qsizetype firstRead = frames.indexOf(QStringLiteral("FE FE 70 00 03 FD"));
        QVERIFY2(firstRead >= 0 && firstRead < frames.indexOf(frequencySetText(kStart + 1000)),
                 qPrintable(frames.join(u'|')));
    }
    QTRY_COMPARE(display->text(), QStringLiteral("14.075.000"));
    QVERIFY(!qb::isUnread(display));
}

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv, "This test types keys on a real keyboard", [&] {
        RealTimeKeysX11Test test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_realtime_keys_x11.moc"
