// A radio that answers one request late, end to end: the main window against the simulated
// IC-7000, in serial and in router mode, on an instant line (the radio answers what comes next
// at once, before the late answer) and on a line at 19,200 baud (the radio answers in order,
// the late answer first). The answer comes 50 ms late (within the request's bound), 250 ms or
// 2 s late (after the program has given the request up and sent the next).
//
// CI-V has no request numbers: a late answer looks like the answer to the next request of the
// same shape. Whatever the lateness, a control shows the radio's value or is marked unread, a
// memory row shows the radio's channel or is left unread, and a "Write" mark goes only from a
// channel the radio holds as written; a write the radio refused is named.

#include "app/MainWindow.h"
#include "pages/channels/MemoryRow.h"
#include "support/FrameText.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using qb::test::bcd;
using qb::test::bytes;
using qb::test::channelBody;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

bool isWriteOf(const QByteArray &body, const QByteArray &read)
{
    return body.size() > read.size() && body.startsWith(read);
}

using Grid = std::array<std::array<int, 3>, 6> sim::RadioState::*;
using GroupValues = std::array<std::array<int, 3>, 4>; // CW, RTTY, SSB, AM

void putGrid(sim::RadioState &radio, Grid grid, const GroupValues &values)
{
    const sim::ModeGroup groups[] = {sim::ModeGroup::Cw, sim::ModeGroup::Rtty, sim::ModeGroup::Ssb,
                                     sim::ModeGroup::Am};
    for (std::size_t i = 0; i < 4; ++i)
        (radio.*grid)[std::size_t(groups[i])] = values[i];
}

bool refusedChannelWrite(const QByteArray &body)
{
    for (int channel = 8; channel <= 12; ++channel) {
        if (isWriteOf(body, channelBody(channel)))
            return true;
    }
    return false;
}

void fillBankA(sim::RadioState &radio, int channels)
{
    for (int channel = 1; channel <= channels; ++channel)
        radio.memory(1, channel) = sim::simplexChannel(
            145000000 + 12500 * channel, sim::FM, 1,
            QStringLiteral("RADIO%1").arg(channel, 2, 10, QChar(u'0')).toStdString());
}

void press(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(button)->click();
}

// "VFO Register": 20m/2 and 2m/2, their rows and the column of the "Write" mark.
constexpr int kRow20m2 = 13;
constexpr int kRow2m2 = 31;
constexpr int kRegisterMark = 9;

// The user selects a register, types a frequency and presses "Use": the row is marked.
void useRegisterFrequency(WindowFixture &f, int row, const QString &kHz)
{
    auto *list = f.control<qb::ListBox>("ListVFO");
    list->setListIndex(row);
    f.control<QLineEdit>("EditQRG5")->setText(kHz);
    f.control<QPushButton>("PushUse5")->click();
    QCOMPARE(list->cell(row, kRegisterMark), QString("X"));
}

// Waits out the late answer too: it changes nothing when it comes.
bool settle(WindowFixture &f, int lateMs)
{
    if (!f.drain(60000))
        return false;
    QTest::qWait(lateMs + 300);
    return f.drain(60000);
}

// What the radio answers late: the first request `late` takes. `like` takes the requests of its
// shape (the same read, or writes answered with FB or FA) the late answer may come with, and
// `refuse` those the radio refuses: a write's late FB comes with the refusal of the next.
struct Lateness
{
    std::function<bool(const QByteArray &body)> late;
    std::function<bool(const QByteArray &body)> like;
    std::function<bool(const QByteArray &body)> refuse;
};

struct Case
{
    const char *name;
    // The radio before the window starts.
    std::function<void(sim::RadioState &)> give;
    // What the user does first with a radio that answers on time; what the radio then holds.
    std::function<void(WindowFixture &)> before;
    Lateness lateness;
    const char *button;
    // Empty when all is as it must be; else what is wrong.
    std::function<QString(WindowFixture &)> check;
};

// "Filter Width" or "AGC Time": the radio holds `truth`; a read of it on time gives what every
// control shows of it. Then the radio holds `other`, read on time, and `truth` again for the
// read with the late answer: every control shows what it showed of `truth`, or is marked
// unread.
Case stepCase(const char *name, const char *button, const char *popup, const char *readBody,
              Grid grid, GroupValues truth, GroupValues other)
{
    auto shownOfTruth = std::make_shared<QStringList>();
    const auto texts = [popup](WindowFixture &f) {
        QStringList shown;
        for (int element = 1; element <= 12; ++element)
            shown.append(f.control<QComboBox>(popup, element)->currentText());
        return shown;
    };
    return {
        name,
        [grid, truth](sim::RadioState &radio) { putGrid(radio, grid, truth); },
        [=](WindowFixture &f) {
            press(f, button);
            QVERIFY(f.drain(60000));
            *shownOfTruth = texts(f);
            putGrid(*f.radio().state(), grid, other);
            press(f, button);
            QVERIFY(f.drain(60000));
            const QStringList shownOfOther = texts(f);
            for (int i = 0; i < 12; ++i)
                QVERIFY2(shownOfOther.at(i) != shownOfTruth->at(i), qPrintable(QString::number(i)));
            putGrid(*f.radio().state(), grid, truth);
        },
        {[read = bytes(readBody)](const QByteArray &body) { return body == read; },
         [read = bytes(readBody)](const QByteArray &body) { return body == read; },
         {}},
        button,
        [=](WindowFixture &f) {
            const QStringList shown = texts(f);
            QStringList wrong;
            for (int i = 0; i < 12; ++i) {
                auto *control = f.control<QComboBox>(popup, i + 1);
                if (shown.at(i) != shownOfTruth->at(i) && !qb::isUnread(control))
                    wrong.append(QStringLiteral("%1(%2) shows %3, the radio holds %4, unmarked")
                                     .arg(QLatin1String(popup))
                                     .arg(i + 1)
                                     .arg(shown.at(i), shownOfTruth->at(i)));
            }
            return wrong.join(u'\n');
        },
    };
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        stepCase("Filter Width", "PushRead2", "PopWidth", "1A03", &sim::RadioState::filterWidth,
                 {{{20, 25, 5}, {31, 12, 6}, {30, 12, 36}, {40, 20, 10}}},
                 {{{10, 15, 30}, {20, 3, 25}, {15, 25, 20}, {30, 45, 5}}}),
        stepCase("AGC Time", "PushRead3", "PopAGC", "1A04", &sim::RadioState::agcTime,
                 {{{2, 5, 9}, {3, 6, 10}, {4, 7, 11}, {1, 8, 12}}},
                 {{{6, 1, 3}, {7, 2, 4}, {8, 3, 5}, {9, 4, 6}}}),
        {
            "memory read",
            [](sim::RadioState &radio) { fillBankA(radio, 20); },
            [](WindowFixture &) {},
            {[](const QByteArray &body) { return body == channelBody(5); },
             [](const QByteArray &body) {
                 return body.size() == channelBody(5).size() && body.startsWith(bytes("1A0001"));
             },
             {}},
            "PushRead1",
            [](WindowFixture &f) {
                auto *list = f.control<qb::ListBox>("ListMem");
                QStringList wrong;
                for (int row = 0; row < 20; ++row) {
                    const QString name = list->cell(row, qb::ColName);
                    const QString radio =
                        QStringLiteral("RADIO%1").arg(row + 1, 2, 10, QChar(u'0'));
                    // A row not read says so: its cells empty and the row marked.
                    if (name != radio && !(name.isEmpty() && qb::isRowUnread(*list, row)))
                        wrong.append(QStringLiteral("row %1 shows \"%2\"%3, the radio holds %4")
                                         .arg(row + 1)
                                         .arg(name,
                                              qb::isRowUnread(*list, row)
                                                  ? QString()
                                                  : QStringLiteral(" unmarked"),
                                              radio));
                }
                return wrong.join(u'\n');
            },
        },
        {
            // Channels 5 to 12 edited; the radio takes 5 to 7, its FB to 5 late, and refuses
            // 8 to 12.
            "memory writes",
            [](sim::RadioState &radio) { fillBankA(radio, 12); },
            [](WindowFixture &f) {
                press(f, "PushRead1");
                QVERIFY(f.drain(60000));
                auto *list = f.control<qb::ListBox>("ListMem");
                for (int channel = 5; channel <= 12; ++channel) {
                    list->setCell(channel - 1, qb::ColName,
                                  QStringLiteral("NEW%1").arg(channel, 2, 10, QChar(u'0')));
                    list->setCellCheck(channel - 1, qb::ColWrite, true);
                }
            },
            {[](const QByteArray &body) { return isWriteOf(body, channelBody(5)); },
             refusedChannelWrite, refusedChannelWrite},
            "PushWrite1",
            [](WindowFixture &f) {
                auto *list = f.control<qb::ListBox>("ListMem");
                QStringList wrong;
                for (int channel = 5; channel <= 12; ++channel) {
                    const auto held = f.radio().state()->memory(1, channel);
                    const QString name = QString::fromStdString(held ? held->name : "");
                    const bool marked = list->cellCheck(channel - 1, qb::ColWrite);
                    if (!marked && name != QStringLiteral("NEW%1").arg(channel, 2, 10, QChar(u'0')))
                        wrong.append(QStringLiteral("channel %1 unmarked, the radio holds %2")
                                         .arg(channel)
                                         .arg(name));
                    if (channel >= 8 && !marked)
                        wrong.append(
                            QStringLiteral("channel %1, refused, lost its mark").arg(channel));
                }
                return wrong.join(u'\n');
            },
        },
        {
            // "CW/RTTY" written: the radio takes the pitch, its FB late, and refuses the
            // keyer's count-up trigger ("Increment").
            "settings writes",
            [](sim::RadioState &radio) {
                radio.setMode[14] = {0x01, 0x00}; // 800 Hz
                radio.setMode[98] = {0x03};       // M3
            },
            [](WindowFixture &f) {
                press(f, "PushRead4");
                QVERIFY(f.drain(60000));
                f.control<QComboBox>("PopPitch")->setCurrentIndex(3);
                f.control<QComboBox>("PopInc")->setCurrentIndex(0);
            },
            {[](const QByteArray &body) { return isWriteOf(body, bytes("1A050014")); },
             [](const QByteArray &body) { return isWriteOf(body, bytes("1A050098")); },
             [](const QByteArray &body) { return isWriteOf(body, bytes("1A050098")); }},
            "PushWrite4",
            [](WindowFixture &f) -> QString {
                if (f.radio().state()->setMode.at(98) != sim::Bytes{0x03})
                    return QStringLiteral("the radio changed the refused item");
                const QString said = f.notifier().messages().join(u'\n');
                if (!said.contains(QLatin1String("Increment")))
                    return QStringLiteral("the refused Increment is not named: ") + said;
                return {};
            },
        },
        {
            // 20m/2 and 2m/2 edited: the radio takes 20m/2, its FB late, and refuses 2m/2.
            "register writes",
            [](sim::RadioState &) {},
            [](WindowFixture &f) {
                press(f, "PushRead5");
                QVERIFY(f.drain(60000));
                useRegisterFrequency(f, kRow20m2, "14100,5");
                useRegisterFrequency(f, kRow2m2, "145675");
            },
            {[](const QByteArray &body) { return isWriteOf(body, bytes("1A010502")); },
             [](const QByteArray &body) { return isWriteOf(body, bytes("1A011102")); },
             [](const QByteArray &body) { return isWriteOf(body, bytes("1A011102")); }},
            "PushWrite5",
            [](WindowFixture &f) {
                auto *list = f.control<qb::ListBox>("ListVFO");
                QStringList wrong;
                if (list->cell(kRow2m2, kRegisterMark) != QLatin1String("X"))
                    wrong.append(QStringLiteral("2m/2, refused, lost its mark"));
                const std::int64_t held = f.radio().state()->bandStack[4][1].frequency;
                if (list->cell(kRow20m2, kRegisterMark).isEmpty() && held != 14100500)
                    wrong.append(QStringLiteral("20m/2 unmarked, the radio holds %1 Hz").arg(held));
                return wrong.join(u'\n');
            },
        },
    };
    return all;
}

// How late: by a time (the radio's own clock), or until the radio answers the next request of
// the same shape, just before (in order) or just after (out of order) that request's answer.
// An answer held longer than kLongestLateMs is lost: no radio answers later than that.
enum class Late { Timed, BeforeNextLikeIt, AfterNextLikeIt };
constexpr qint64 kLongestLateMs = 2000;

struct Row
{
    LinkMode mode;
    int baud;
    Late late;
    int lateMs;
};

// The radio's side: the hooks run on its thread, under its lock.
struct Holder
{
    std::atomic<int> late{0};
    bool holding = false;
    QByteArray held;
    QElapsedTimer heldFor;
    std::atomic<bool> released{false};
};

void answerLate(WindowFixture &f, const Lateness &lateness, Late late, int lateMs,
                const std::shared_ptr<Holder> &holder)
{
    auto faults = f.radio().faults();
    faults->refuse = lateness.refuse;
    if (late == Late::Timed) {
        faults->lateBy = [is = lateness.late, holder, lateMs](const QByteArray &body) {
            if (!is(body) || holder->late.fetch_add(1) > 0)
                return 0;
            holder->released = true;
            return lateMs;
        };
        return;
    }
    faults->answerFor = [lateness, late,
                         holder](const QByteArray &request,
                                 const QByteArray &answer) -> std::optional<QByteArray> {
        if (!holder->holding && holder->late == 0 && lateness.late(request)) {
            ++holder->late;
            holder->holding = true;
            holder->held = answer;
            holder->heldFor.start();
            return QByteArray();
        }
        if (holder->holding && holder->heldFor.elapsed() > kLongestLateMs) {
            holder->holding = false;
            return std::nullopt;
        }
        if (holder->holding && lateness.like(request)) {
            holder->holding = false;
            holder->released = true;
            return late == Late::BeforeNextLikeIt ? holder->held + answer : answer + holder->held;
        }
        return std::nullopt;
    };
}

} // namespace

class LateAnswersEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void eachValueIsTheRadiosOrMarked_data();
    void eachValueIsTheRadiosOrMarked();
    void aChannelAskedAgainShowsTheRadios_data();
    void aChannelAskedAgainShowsTheRadios();
    void rowsNotReadYetAreMarked_data() { qb::test::addLinkModeRows(); }
    void rowsNotReadYetAreMarked();
};

void LateAnswersEndToEndTest::eachValueIsTheRadiosOrMarked_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("baud");
    QTest::addColumn<Late>("late");
    QTest::addColumn<int>("lateMs");
    const Row rows[] = {
        {LinkMode::Serial, 0, Late::Timed, 250},
        {LinkMode::Router, 19200, Late::Timed, 2000},
        {LinkMode::Router, 0, Late::Timed, 50},
        {LinkMode::Serial, 0, Late::BeforeNextLikeIt, 0},
        {LinkMode::Router, 0, Late::BeforeNextLikeIt, 0},
        {LinkMode::Serial, 0, Late::AfterNextLikeIt, 0},
        {LinkMode::Router, 0, Late::AfterNextLikeIt, 0},
    };
    for (std::size_t which = 0; which < cases().size(); ++which) {
        for (const Row &row : rows) {
            const QByteArray how = row.late == Late::Timed
                                       ? QByteArray::number(row.lateMs) + " ms late"
                                       : QByteArray(row.late == Late::BeforeNextLikeIt
                                                        ? "just before the next like it"
                                                        : "just after the next like it");
            QTest::addRow("%s, %s, %s, %s", cases()[which].name, qb::test::linkModeName(row.mode),
                          row.baud == 0 ? "instant line" : "19200 baud", how.constData())
                << int(which) << row.mode << row.baud << row.late << row.lateMs;
        }
    }
}

void LateAnswersEndToEndTest::eachValueIsTheRadiosOrMarked()
{
    QFETCH(int, which);
    QFETCH(LinkMode, mode);
    QFETCH(int, baud);
    QFETCH(Late, late);
    QFETCH(int, lateMs);
    const Case &c = cases()[std::size_t(which)];
    WindowFixture f(mode, 10, baud);
    c.give(*f.radio().state());
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    c.before(f);
    if (QTest::currentTestFailed())
        return;

    auto holder = std::make_shared<Holder>();
    answerLate(f, c.lateness, late, lateMs, holder);
    f.notifier().clear();
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    press(f, c.button);
    QVERIFY(settle(f, lateMs));
    QVERIFY2(holder->late > 0, "no request was answered late");
    const QString wrong = c.check(f);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// A bank read whose channel 5 is answered seconds late, after the time its answer is owed: the
// channel is asked again and answered at once, and the late answer, when it comes, is the same
// record. Whichever of the two was whose, the row shows the radio's channel, read.
void LateAnswersEndToEndTest::aChannelAskedAgainShowsTheRadios_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("lateMs");
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const int lateMs : {3000, 5000})
            QTest::addRow("%s, %d ms late", name, lateMs) << mode << lateMs;
    }
}

void LateAnswersEndToEndTest::aChannelAskedAgainShowsTheRadios()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, lateMs);
    WindowFixture f(mode);
    fillBankA(*f.radio().state(), 99);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    auto holder = std::make_shared<Holder>();
    answerLate(f, cases()[2].lateness, Late::Timed, lateMs, holder);
    f.notifier().clear();
    press(f, "PushRead1");
    QVERIFY(settle(f, lateMs));
    QVERIFY2(holder->late > 0, "no request was answered late");
    auto *list = f.control<qb::ListBox>("ListMem");
    for (int row = 0; row < 99; ++row) {
        QCOMPARE(list->cell(row, qb::ColName),
                 QStringLiteral("RADIO%1").arg(row + 1, 2, 10, QChar(u'0')));
        QVERIFY(!qb::isRowUnread(*list, row));
    }
    QVERIFY2(f.radio().receivedHex(QStringLiteral("1A 00 01 00 05")).size() >= 2,
             "channel 5 was not asked again");
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join(u'\n')));
}

// A radio slow to answer: while the bank is read, a row not read yet is marked as not read,
// its cells empty, never "Blank" as an empty channel of the radio's is.
void LateAnswersEndToEndTest::rowsNotReadYetAreMarked()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    // A read of the bank empty: every row "Blank".
    press(f, "PushRead1");
    QVERIFY(f.drain(60000));
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(list->cell(98, qb::ColName), QStringLiteral("Blank"));
    fillBankA(*f.radio().state(), 99);
    f.radio().faults()->answerDelayMs = 20;
    press(f, "PushRead1");
    QTRY_COMPARE_WITH_TIMEOUT(list->cell(0, qb::ColName), QStringLiteral("RADIO01"), 30000);
    QVERIFY(!qb::isRowUnread(*list, 0));
    QCOMPARE(list->cell(98, qb::ColName), QString());
    QVERIFY(qb::isRowUnread(*list, 98));
    QVERIFY(f.drain(120000));
    QCOMPARE(list->cell(98, qb::ColName), QStringLiteral("RADIO99"));
    QVERIFY(!qb::isRowUnread(*list, 98));
}

QB_TEST_MAIN(LateAnswersEndToEndTest)
#include "test_late_answers_end_to_end.moc"
