// The "Filter Width" and "AGC Time" pages against the simulated IC-7000, in serial and in
// router mode: a read brings the radio's twelve widths, six shapes and twelve time constants; an
// edit and a write leave exactly the edited values in the radio; both end with the radio in the
// mode, filter and AGC speed the user had, FM included, and the radio refuses none of their
// commands. A value the radio does not give whole, or gives under a selection it did not take,
// is marked unread, named, and left out of the next write.

#include "pages/FilterWidthAgcMarks.h"
#include "support/RadioUnlikeFactory.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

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

void fillRadio(sim::RadioState &radio)
{
    qb::test::setWidthsAndTimesUnlikeFactory(radio);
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
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
    QVERIFY(f.drain());
}

void click(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(button)->click();
}

// What goes wrong with one frame of a page's read.
enum class Fault {
    ReadRefused,     // FA to the value's read
    ReadSilent,      // no answer to it
    AnswerShort,     // its answer one byte short: the command alone
    AnswerLong,      // one byte more than a value's
    ValueNotInList,  // a value the page's popup lacks
    ModeSetRefused,  // FA to the selection of the value's mode and filter, which stays as it was
    ModeSetEchoOnly, // the same selection echoed, but neither taken nor answered
    SpeedSetRefused, // FA to the selection of the value's AGC speed
};

// The selections in force as the radio sees the frames come, and the faults that act on one
// frame under them. Touched on the radio's thread only, while the radio talks.
struct StruckFrame
{
    Fault fault = Fault::ReadRefused;
    QByteArray mode;  // the selection the faulty frame comes under ("06 03 02")
    QByteArray speed; // and its AGC speed ("16 12 02"); empty for a width
    QByteArray read;  // the value's read ("1A 03")
    QByteArray notInList;
    QByteArray modeNow;
    QByteArray speedNow;

    bool underTarget() const { return modeNow == mode && (speed.isEmpty() || speedNow == speed); }
    // The radio's refusal of a frame; every frame to the radio passes here first.
    bool refuses(const QByteArray &body)
    {
        if (body.startsWith(QByteArray::fromHex("06")) && body.size() == 3)
            modeNow = body;
        else if (body.startsWith(QByteArray::fromHex("1612")) && body.size() == 3)
            speedNow = body;
        switch (fault) {
        case Fault::ReadRefused:
            return body == read && underTarget();
        case Fault::ModeSetRefused:
        case Fault::ModeSetEchoOnly:
            return body == mode;
        case Fault::SpeedSetRefused:
            return body == speed && modeNow == mode;
        default:
            return false;
        }
    }
    // The answer that goes on the line instead, FE FE .. FD; nullopt for the radio's own.
    std::optional<QByteArray> answerFor(const QByteArray &request, const QByteArray &answer) const
    {
        const QByteArray end = QByteArray::fromHex("FD");
        if (fault == Fault::ModeSetEchoOnly && request == mode)
            return QByteArray();
        if (request != read || !underTarget())
            return std::nullopt;
        switch (fault) {
        case Fault::ReadSilent:
            return QByteArray();
        case Fault::AnswerShort:
            return answer.left(answer.size() - 2) + end;
        case Fault::AnswerLong:
            return answer.chopped(1) + QByteArray::fromHex("00") + end;
        case Fault::ValueNotInList:
            return answer.left(answer.size() - 2) + notInList + end;
        default:
            return std::nullopt;
        }
    }
};

// The controls of both pages, "PopWidth 2" and the like, that are marked unread.
QStringList unreadControls(WindowFixture &f)
{
    return qb::test::unreadWidthsAndTimes(f.window().controls());
}

int count(const QStringList &frames, const QString &pattern)
{
    return int(frames.filter(QRegularExpression(pattern)).size());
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
    void valuesNotReadWholeAreMarkedAndLeftOut_data();
    void valuesNotReadWholeAreMarkedAndLeftOut();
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
    for (const auto &[mode, modeName] : qb::test::linkModes()) {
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

void FilterAgcEndToEndTest::valuesNotReadWholeAreMarkedAndLeftOut_data()
{
    QTest::addColumn<QString>("page"); // "Filter Width" or "AGC Time"
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("unread");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("notWritten");

    const QString width = "Filter Width";
    const QString agc = "AGC Time";
    // The faults strike CW filter 2 (its width, and its shape under its selection) and CW Mid.
    const auto widthRow = [&](const char *name, Fault fault, const char *why) {
        QTest::newRow(qPrintable(QString("Filter Width, ") + name))
            << width << fault << QStringList{"PopWidth 2"}
            << QStringList{QString("CW Filter 2: ") + why} << QStringList{"CW Filter 2"};
    };
    widthRow("read refused", Fault::ReadRefused, "refused");
    widthRow("read not answered", Fault::ReadSilent, "no answer");
    widthRow("answer one byte short", Fault::AnswerShort, "answered without a value");
    widthRow("answer one byte long", Fault::AnswerLong,
             "a value of 2 bytes where the item holds 1 byte");
    widthRow("a width the popup lacks", Fault::ValueNotInList,
             "answered 41, which is none of 50-3600");
    QTest::newRow("Filter Width, mode set refused")
        << width << Fault::ModeSetRefused << QStringList{"PopWidth 2", "CheckSharp 2"}
        << QStringList{"CW Filter 2: mode not selected, the TRX refused it",
                       "CW Filter 2 Sharp: mode not selected, the TRX refused it"}
        << QStringList{"CW Filter 2", "CW Filter 2 Sharp"};
    QTest::newRow("Filter Width, mode set only echoed")
        << width << Fault::ModeSetEchoOnly << QStringList{"PopWidth 2", "CheckSharp 2"}
        << QStringList{"CW Filter 2: mode not selected, no answer",
                       "CW Filter 2 Sharp: mode not selected, no answer"}
        << QStringList{"CW Filter 2", "CW Filter 2 Sharp"};

    const auto agcRow = [&](const char *name, Fault fault, const char *why) {
        QTest::newRow(qPrintable(QString("AGC Time, ") + name))
            << agc << fault << QStringList{"PopAGC 2"} << QStringList{QString("CW Mid: ") + why}
            << QStringList{"CW Mid"};
    };
    agcRow("read refused", Fault::ReadRefused, "refused");
    agcRow("read not answered", Fault::ReadSilent, "no answer");
    agcRow("answer one byte short", Fault::AnswerShort, "answered without a value");
    agcRow("answer one byte long", Fault::AnswerLong,
           "a value of 2 bytes where the item holds 1 byte");
    agcRow("a time the popup lacks", Fault::ValueNotInList,
           "answered 14, which is none of Off-6.0");
    agcRow("AGC speed set refused", Fault::SpeedSetRefused,
           "AGC speed not selected, the TRX refused it");
    const QStringList cwTimes{"CW Fast", "CW Mid", "CW Slow"};
    for (const auto &[name, fault, why] :
         {std::tuple{"mode set refused", Fault::ModeSetRefused, "the TRX refused it"},
          std::tuple{"mode set only echoed", Fault::ModeSetEchoOnly, "no answer"}}) {
        QStringList lines;
        for (const QString &time : cwTimes)
            lines << time + ": mode not selected, " + why;
        QTest::newRow(qPrintable(QString("AGC Time, ") + name))
            << agc << fault << QStringList{"PopAGC 1", "PopAGC 2", "PopAGC 3"} << lines << cwTimes;
    }
}

// "Reset", then "Read from TRX" against a radio that does not give one value whole: that value's
// control keeps what "Reset" gave it, marked, every other one shows the radio's, and one message
// names what was not read. The next "Write to TRX" leaves it out and names it; the radio keeps
// what it had.
void FilterAgcEndToEndTest::valuesNotReadWholeAreMarkedAndLeftOut()
{
    QFETCH(QString, page);
    QFETCH(Fault, fault);
    QFETCH(QStringList, unread);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, notWritten);
    const bool widths = page == "Filter Width";
    WindowFixture f(LinkMode::Serial);
    auto radio = f.radio().state();
    fillRadio(*radio);
    // CW filter 2 narrow as "Reset" has it: the shape boxes' classes do not hang on whether its
    // width was read, and the interlock shows the radio's shapes.
    radio->filterWidth[g(sim::ModeGroup::Cw)] = {20, 7, 5};
    radio->filterShape[g(sim::ModeGroup::Cw)] = {0, 1, 1};
    radio->operating()->mode = sim::USB;
    radio->operating()->filter = 2;
    radio->agcSpeed[g(sim::ModeGroup::Ssb)] = 2;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    learnTheRadio(f);

    auto struck = std::make_shared<StruckFrame>();
    struck->fault = fault;
    struck->mode = QByteArray::fromHex("060302");
    struck->speed = widths ? QByteArray() : QByteArray::fromHex("161202");
    struck->read = widths ? QByteArray::fromHex("1A03") : QByteArray::fromHex("1A04");
    // Past the CW widths' list (3600 Hz, 40), the time constants' empty last row (14).
    struck->notInList = widths ? QByteArray::fromHex("41") : QByteArray::fromHex("14");
    f.radio().faults()->refuse = [struck](const QByteArray &body) { return struck->refuses(body); };
    f.radio().faults()->answerFor = [struck](const QByteArray &request, const QByteArray &answer) {
        return struck->answerFor(request, answer);
    };

    click(f, widths ? "PushDefault2" : "PushDefault3");
    QList<int> resetRows;
    for (int e = 1; e <= 12; ++e)
        resetRows << f.control<QComboBox>(widths ? "PopWidth" : "PopAGC", e)->currentIndex();
    click(f, widths ? "PushRead2" : "PushRead3");
    QVERIFY(f.drain());
    // A read let pass in silence is asked again under its selection before the box is said.
    QTRY_VERIFY_WITH_TIMEOUT(!f.notifier().messages().isEmpty(), 30000);
    QVERIFY(f.drain());

    QCOMPARE(unreadControls(f), unread);
    const QString heading = page + ": not read from the TRX, marked, and left out of the next "
                                   "write until read again or set:\n";
    QCOMPARE(f.notifier().messages(), QStringList{heading + lines.join('\n')});
    for (int e = 1; e <= 12; ++e) {
        const QString name = widths ? "PopWidth" : "PopAGC";
        const int shown = f.control<QComboBox>(name, e)->currentIndex();
        const auto &held = widths ? radio->filterWidth : radio->agcTime;
        const int expected = unread.contains(QString("%1 %2").arg(name).arg(e))
                                 ? resetRows[e - 1]
                                 : held[g(groupOfRow(e))][column(e)];
        QVERIFY2(
            shown == expected,
            qPrintable(QString("%1 %2: %3, not %4").arg(name).arg(e).arg(shown).arg(expected)));
    }
    if (widths) {
        for (int e : {1, 2, 3, 7, 8, 9}) {
            if (unread.contains(QString("CheckSharp %1").arg(e)))
                continue;
            QCOMPARE(f.control<QCheckBox>("CheckSharp", e)->isChecked(),
                     radio->filterShape[g(groupOfRow(e))][column(e)] == 0);
        }
    }
    // Back where the user was.
    QCOMPARE(radio->operating()->mode, int(sim::USB));
    QCOMPARE(radio->operating()->filter, 2);

    // The next write, the radio well again: everything but the unread values goes.
    *f.radio().faults() = sim::Faults{};
    const sim::RadioState before = *radio;
    f.radio().clearReceived();
    click(f, widths ? "PushWrite2" : "PushWrite3");
    QVERIFY(f.drain());
    QCOMPARE(f.notifier().messages(),
             (QStringList{heading + lines.join('\n'),
                          "Not written, the TRX did not give them when they were read (read them "
                          "again or set them first):\n" +
                              lines.join('\n')}));
    QCOMPARE(radio->filterWidth, before.filterWidth);
    QCOMPARE(radio->filterShape, before.filterShape);
    QCOMPARE(radio->agcTime, before.agcTime);
    const QStringList frames = f.radio().receivedHex();
    const int widthsLeft = int(notWritten.filter(QRegularExpression("Filter \\d$")).size());
    const int shapesLeft = int(notWritten.filter("Sharp").size());
    if (widths) {
        QCOMPARE(count(frames, "^FE FE 70 00 1A 03 .. FD$"), 12 - widthsLeft);
        QCOMPARE(count(frames, "^FE FE 70 00 1A 07 .. FD$"), 6 - shapesLeft);
        QCOMPARE(count(frames, "^FE FE 70 00 01 03 02 FD$"), notWritten.size() == 2 ? 0 : 1);
    } else {
        QCOMPARE(count(frames, "^FE FE 70 00 1A 04 .. FD$"), 12 - int(notWritten.size()));
    }
}

QB_TEST_MAIN(FilterAgcEndToEndTest)
#include "test_filterwidth_agc_end_to_end.moc"
