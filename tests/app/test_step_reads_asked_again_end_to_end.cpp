// A "Filter Width" or "AGC Time" read the radio did not answer in time, while it answered the
// rest, end to end through the real window against the simulated IC-7000, in serial and in
// router mode: the value belongs to the mode (and AGC speed) its batch selected before it, so it
// is asked again with that selection before it and the selection in force restored after it,
// and shows the radio's value of that very element, unmarked, with no box; the radio is left
// on the selection the user had. Asked alone, the
// radio would answer the width of whatever it has selected then: another element's.

#include "app/MainWindow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

using Grid = std::array<std::array<int, 3>, 6> sim::RadioState::*;

struct Case
{
    qb::Page page;
    const char *button;
    const char *popup;
    QByteArray read;  // the value's read body
    int dropped;      // which read of the batch goes unanswered, from 1
    int element;      // the element it is for
    QByteArray under; // the selections the radio must have had just before it is asked again
    Grid grid;
};

// Filter Width reads CW filter 1 to 3 first: the third width read is CW Filter 3. AGC Time reads
// CW's fast, mid and slow first: the second is CW Mid, under 06 03 (the batch's filter) and
// 16 12 02.
const Case &caseOf(const QString &name)
{
    static const Case width{qb::Page::FilterWidth,
                            "PushRead2",
                            "PopWidth",
                            QByteArray::fromHex("1A03"),
                            3,
                            3,
                            QByteArray::fromHex("FEFE7000060303FD"),
                            &sim::RadioState::filterWidth};
    static const Case agc{qb::Page::AgcTime,
                          "PushRead3",
                          "PopAGC",
                          QByteArray::fromHex("1A04"),
                          2,
                          2,
                          QByteArray::fromHex("FEFE7000161202FD"),
                          &sim::RadioState::agcTime};
    return name == QLatin1String("Filter Width") ? width : agc;
}

QStringList shown(WindowFixture &f, const char *popup)
{
    QStringList texts;
    for (int element = 1; element <= 12; ++element)
        texts.append(f.control<QComboBox>(popup, element)->currentText());
    return texts;
}

bool noneUnread(WindowFixture &f, const char *popup)
{
    for (int element = 1; element <= 12; ++element) {
        if (qb::isUnread(f.control<QComboBox>(popup, element)))
            return false;
    }
    return true;
}

} // namespace

class StepReadsAskedAgainTest : public QObject
{
    Q_OBJECT

private slots:
    void aReadIsAskedAgainUnderItsSelection_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QString>("page");
        for (const auto &[mode, m] : qb::test::linkModes()) {
            QTest::addRow("%s: Filter Width", m) << mode << "Filter Width";
            QTest::addRow("%s: AGC Time", m) << mode << "AGC Time";
        }
    }

    void aReadIsAskedAgainUnderItsSelection()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QString, page);
        const Case &c = caseOf(page);
        WindowFixture f(mode);
        // Every element its own value, so that another element's answer shows.
        const bool started = f.startOn([&c](sim::RadioState &radio) {
            radio.vfo[0].mode = sim::USB;
            radio.vfo[0].filter = 1;
            const sim::ModeGroup groups[] = {sim::ModeGroup::Cw, sim::ModeGroup::Rtty,
                                             sim::ModeGroup::Ssb, sim::ModeGroup::Am};
            int value = 1;
            for (const sim::ModeGroup group : groups) {
                for (int &element : (radio.*c.grid)[std::size_t(group)])
                    element = value++;
            }
        });
        QVERIFY2(started && f.openLink() && f.drain(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(c.page));

        // A read on time shows what the radio holds.
        f.control<QPushButton>(c.button)->click();
        QVERIFY(f.drain(60000));
        const QStringList truth = shown(f, c.popup);
        QVERIFY(noneUnread(f, c.popup));
        auto *asked = f.control<QComboBox>(c.popup, c.element);
        asked->setCurrentIndex(asked->currentIndex() == 0 ? 1 : 0);
        QCoreApplication::processEvents();
        f.notifier().clear();
        f.radio().clearReceived();

        // The radio leaves one read of the next pass without an answer.
        auto reads = std::make_shared<std::atomic<int>>(0);
        f.radio().faults()->answerFor = [reads, read = c.read, dropped = c.dropped](
                                            const QByteArray &request,
                                            const QByteArray &) -> std::optional<QByteArray> {
            if (request == read && ++*reads == dropped)
                return QByteArray();
            return std::nullopt;
        };
        f.control<QPushButton>(c.button)->click();
        QTRY_VERIFY_WITH_TIMEOUT(shown(f, c.popup) == truth && noneUnread(f, c.popup), 30000);
        QVERIFY(f.drain(60000));

        // Asked again under its own selection, which went to the radio right before it.
        const QList<QByteArray> frames = f.radio().receivedFrames();
        const QByteArray readFrame = QByteArray::fromHex("FEFE7000") + c.read + '\xFD';
        const qsizetype last = frames.lastIndexOf(readFrame);
        QVERIFY(last > 0);
        QVERIFY(frames.count(readFrame) > 12);
        QCOMPARE(frames.at(last - 1), c.under);
        QCOMPARE(shown(f, c.popup), truth);
        // And the selection the user had is back.
        QCOMPARE(f.radio().state()->operating()->mode, int(sim::USB));
        QCOMPARE(f.radio().state()->operating()->filter, 1);
        QCoreApplication::processEvents();
        QCOMPARE(f.notifier().messages(), QStringList());
    }
};

QB_TEST_MAIN(StepReadsAskedAgainTest)
#include "test_step_reads_asked_again_end_to_end.moc"
