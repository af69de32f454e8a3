// The "Filter Width" and "AGC Time" pages against the simulated IC-7000, in serial and in
// router mode: a read brings the radio's twelve widths, six shapes and twelve time constants; an
// edit and a write leave exactly the edited values in the radio; both end with the radio in the
// mode, filter and AGC speed the user had, FM included, and the radio refuses none of their
// commands.

#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace {

// The page rows and the radio's mode groups.
sim::ModeGroup groupOfRow(int element)
{
    switch ((element - 1) / 3) {
    case 0:
        return sim::ModeGroup::Cw;
    case 1:
        return sim::ModeGroup::Rtty;
    case 2:
        return sim::ModeGroup::Ssb;
    default:
        return sim::ModeGroup::Am;
    }
}

std::size_t g(sim::ModeGroup group)
{
    return static_cast<std::size_t>(group);
}

std::size_t column(int element)
{
    return static_cast<std::size_t>((element - 1) % 3);
}

// Values the interlock of the shape boxes can show: CW filters 1 and 2 wide and sharp, 3 narrow
// and soft; the SSB filters all wide and sharp.
void fillRadio(sim::RadioState &radio)
{
    radio.filterWidth[g(sim::ModeGroup::Cw)] = {20, 25, 5};
    radio.filterShape[g(sim::ModeGroup::Cw)] = {0, 0, 1};
    radio.filterWidth[g(sim::ModeGroup::Rtty)] = {31, 12, 0};
    radio.filterWidth[g(sim::ModeGroup::Ssb)] = {30, 12, 36};
    radio.filterShape[g(sim::ModeGroup::Ssb)] = {0, 0, 0};
    radio.filterWidth[g(sim::ModeGroup::Am)] = {49, 20, 3};
    radio.agcTime[g(sim::ModeGroup::Cw)] = {2, 5, 9};
    radio.agcTime[g(sim::ModeGroup::Rtty)] = {0, 7, 13};
    radio.agcTime[g(sim::ModeGroup::Ssb)] = {4, 10, 12};
    radio.agcTime[g(sim::ModeGroup::Am)] = {1, 6, 11};
}

class AnswerCounter
{
public:
    explicit AnswerCounter(sim::SimulatedRadio &radio)
    {
        QObject::connect(&radio, &sim::SimulatedRadio::bytesSent, &context_,
                         [this](const QByteArray &bytes) { sent_ += bytes; });
    }
    int refusals() const { return sent_.count(QByteArray::fromHex("FEFE0070FAFD")); }

private:
    QObject context_;
    QByteArray sent_;
};

// Shows the "Real Time" page until the radio's state has been read, so that the window knows
// the user's mode, filter and AGC speed, then the "Filter Width" page.
void learnTheRadio(WindowFixture &f)
{
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    tabs->setValue(7);
    QVERIFY(f.drain());
    tabs->setValue(1);
    QVERIFY(f.drain());
}

void click(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(button)->click();
}

} // namespace

class FilterAgcEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void readBringsTheRadiosValues_data();
    void readBringsTheRadiosValues();
    void writeLeavesExactlyTheEditedValues_data();
    void writeLeavesExactlyTheEditedValues();
    void aSecondWriteAsTheFirstGoesOut_data();
    void aSecondWriteAsTheFirstGoesOut();
};

void FilterAgcEndToEndTest::readBringsTheRadiosValues_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("userMode");
    QTest::addColumn<int>("userFilter");
    QTest::newRow("serial, USB 2") << LinkMode::Serial << int(sim::USB) << 2;
    QTest::newRow("router, USB 2") << LinkMode::Router << int(sim::USB) << 2;
    QTest::newRow("serial, FM 1") << LinkMode::Serial << int(sim::FM) << 1;
    QTest::newRow("router, WFM 1") << LinkMode::Router << int(sim::WFM) << 1;
}

void FilterAgcEndToEndTest::readBringsTheRadiosValues()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, userMode);
    QFETCH(int, userFilter);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    fillRadio(*radio);
    radio->operating()->mode = userMode;
    radio->operating()->filter = userFilter;
    radio->agcSpeed[g(sim::ModeGroup::Ssb)] = 2;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    learnTheRadio(f);
    const auto speedsBefore = radio->agcSpeed;

    AnswerCounter answers(f.radio());
    f.radio().clearReceived();
    // As "Read all from TRX" presses them: one right behind the other.
    click(f, "PushRead2");
    click(f, "PushRead3");
    QVERIFY(f.drain());

    for (int e = 1; e <= 12; ++e) {
        const sim::ModeGroup group = groupOfRow(e);
        QCOMPARE(f.control<QComboBox>("PopWidth", e)->currentIndex(),
                 radio->filterWidth[g(group)][column(e)]);
        QCOMPARE(f.control<QComboBox>("PopAGC", e)->currentIndex(),
                 radio->agcTime[g(group)][column(e)]);
    }
    for (int e : {1, 2, 3, 7, 8, 9}) {
        auto *box = f.control<QCheckBox>("CheckSharp", e);
        QCOMPARE(box->isChecked(), radio->filterShape[g(groupOfRow(e))][column(e)] == 0);
        QVERIFY(!box->isHidden());
    }
    // The user's mode, filter and AGC speed again, and nothing the radio refused.
    QCOMPARE(radio->operating()->mode, userMode);
    QCOMPARE(radio->operating()->filter, userFilter);
    if (userMode == sim::USB)
        QCOMPARE(radio->agcSpeed[g(sim::ModeGroup::Ssb)], speedsBefore[g(sim::ModeGroup::Ssb)]);
    QCOMPARE(answers.refusals(), 0);
    QCOMPARE(f.window().state().modex, userMode);
    QCOMPARE(f.window().state().filterx, userFilter);
    // Reading wrote no width, shape or time constant.
    const QRegularExpression write("^FE FE 70 00 1A 0[347] .. FD$");
    QCOMPARE(f.radio().receivedHex("1A").filter(write), QStringList());
    QVERIFY(f.notifier().messages().isEmpty());
}

void FilterAgcEndToEndTest::writeLeavesExactlyTheEditedValues_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("userMode");
    QTest::newRow("serial, CW") << LinkMode::Serial << int(sim::CW);
    QTest::newRow("router, CW") << LinkMode::Router << int(sim::CW);
    QTest::newRow("serial, FM") << LinkMode::Serial << int(sim::FM);
    QTest::newRow("router, FM") << LinkMode::Router << int(sim::FM);
}

void FilterAgcEndToEndTest::writeLeavesExactlyTheEditedValues()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, userMode);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    fillRadio(*radio);
    radio->operating()->mode = userMode;
    radio->operating()->filter = 3;
    radio->agcSpeed[g(sim::ModeGroup::Cw)] = 1;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    learnTheRadio(f);
    click(f, "PushRead2");
    click(f, "PushRead3");
    QVERIFY(f.drain());

    // The edit: a CW width and shape, the RTTY and AM widths, an SSB filter made narrow (its
    // shape box hidden: its shape is not sent), the shown SSB shapes soft, time constants.
    f.control<QComboBox>("PopWidth", 3)->setCurrentIndex(40); // 3600 Hz: wide, sharp
    f.control<QComboBox>("PopWidth", 5)->setCurrentIndex(2);
    f.control<QComboBox>("PopWidth", 11)->setCurrentIndex(30);
    f.control<QComboBox>("PopWidth", 8)->setCurrentIndex(7); // 400 Hz
    f.control<QCheckBox>("CheckSharp", 7)->setChecked(false);
    f.control<QComboBox>("PopAGC", 1)->setCurrentIndex(13);
    f.control<QComboBox>("PopAGC", 6)->setCurrentIndex(0);
    f.control<QComboBox>("PopAGC", 12)->setCurrentIndex(3);
    QVERIFY(f.control<QCheckBox>("CheckSharp", 8)->isHidden());
    QVERIFY(!f.control<QCheckBox>("CheckSharp", 9)->isChecked());

    sim::RadioState expected = *radio;
    expected.filterWidth[g(sim::ModeGroup::Cw)] = {20, 25, 40};
    expected.filterShape[g(sim::ModeGroup::Cw)] = {0, 0, 0};
    expected.filterWidth[g(sim::ModeGroup::Rtty)] = {31, 2, 0};
    expected.filterWidth[g(sim::ModeGroup::Ssb)] = {30, 7, 36};
    expected.filterShape[g(sim::ModeGroup::Ssb)] = {1, 0, 1}; // filter 2's box is hidden
    expected.filterWidth[g(sim::ModeGroup::Am)] = {49, 30, 3};
    expected.agcTime[g(sim::ModeGroup::Cw)] = {13, 5, 9};
    expected.agcTime[g(sim::ModeGroup::Rtty)] = {0, 7, 0};
    expected.agcTime[g(sim::ModeGroup::Am)] = {1, 6, 3};
    const auto speedsBefore = radio->agcSpeed;

    AnswerCounter answers(f.radio());
    // As "Write all to TRX" presses them.
    click(f, "PushWrite2");
    click(f, "PushWrite3");
    QVERIFY(f.drain());

    QCOMPARE(radio->filterWidth, expected.filterWidth);
    QCOMPARE(radio->filterShape, expected.filterShape);
    QCOMPARE(radio->agcTime, expected.agcTime);
    QCOMPARE(radio->operating()->mode, userMode);
    QCOMPARE(radio->operating()->filter, 3);
    if (userMode == sim::CW)
        QCOMPARE(radio->agcSpeed[g(sim::ModeGroup::Cw)], speedsBefore[g(sim::ModeGroup::Cw)]);
    QCOMPARE(answers.refusals(), 0);
    // The echoes left the page as it was edited.
    QCOMPARE(f.control<QComboBox>("PopWidth", 8)->currentIndex(), 7);
    QCOMPARE(f.control<QComboBox>("PopAGC", 12)->currentIndex(), 3);
    QVERIFY(f.notifier().messages().isEmpty());
}

void FilterAgcEndToEndTest::aSecondWriteAsTheFirstGoesOut_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("gone");
    for (const auto &[modeName, mode] :
         {std::pair{"serial", LinkMode::Serial}, std::pair{"router", LinkMode::Router}}) {
        QTest::addRow("%s, its read of the mode gone", modeName) << mode << 1;
        QTest::addRow("%s, its CW steps gone", modeName) << mode << 12;
        QTest::addRow("%s, all but its closing selection gone", modeName) << mode << -1;
    }
}

// "Write to TRX" pressed again while the first write's frames go out, one frame short of its
// closing selection at the latest: the radio still ends on the mode and filter the user had.
void FilterAgcEndToEndTest::aSecondWriteAsTheFirstGoesOut()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, gone);
    WindowFixture f(mode);
    auto radio = f.radio().state();
    fillRadio(*radio);
    radio->operating()->mode = sim::RTTY;
    radio->operating()->filter = 2;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    learnTheRadio(f);
    f.radio().clearReceived();
    // The page was never read: the first write asks before it sends the start values, and the
    // second, the page the user's then, asks nothing.
    f.notifier().queueYesNo(qb::Notifier::Answer::Yes);

    int pressed = 0;
    int first = 0;
    // Counted as the signals come, one a frame: the radio may have taken more by then.
    int arrived = 0;
    QObject::connect(&f.radio(), &sim::SimulatedRadio::frameReceived, &f.radio(), [&] {
        if (pressed == 0 && ++arrived == (gone > 0 ? gone : first - 1)) {
            ++pressed;
            click(f, "PushWrite2");
        }
    });
    click(f, "PushWrite2");
    first = static_cast<int>(f.window().ToSend().size());
    QVERIFY2(first > 12, qPrintable(QString::number(first)));
    QVERIFY(f.drain());
    QCOMPARE(pressed, 1);
    QCOMPARE(f.notifier().questions().size(), 1);
    QVERIFY(f.radio().receivedFrames().size() >= 2 * first);
    QCOMPARE(radio->operating()->mode, int(sim::RTTY));
    QCOMPARE(radio->operating()->filter, 2);
    QVERIFY(f.notifier().messages().isEmpty());
}

QTEST_MAIN(FilterAgcEndToEndTest)
#include "test_filterwidth_agc_end_to_end.moc"
