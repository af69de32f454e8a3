// An answer the program cannot take as the radio's, end to end: the main window against the
// simulated IC-7000, in serial and in router mode. On each settings page the radio spoils its
// answer to the first read of one item (it refuses it, stays silent, cuts a data byte off, adds
// one, or answers from another address; silent or from another address, also the read asked
// again); the item keeps what it showed, marked unread, one box names the page and the item, the
// rest of the page is read, and the next "Write to TRX" leaves the item out while it writes the
// rest. On "Filter Width" the radio also refuses, or only
// echoes, the selection of one mode: none of that mode's widths is taken. On the line, frames of
// another device on the bus and an answer that comes after its request has ended change nothing.

#include "app/MainWindow.h"
#include "link/ReplyDispatch.h"
#include "link/TransceiverLink.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/AnswerWords.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// How the radio spoils its answer to the first read of the item. The last two act on the
// selections of the mode whose widths are read ("Filter Width", RTTY).
enum class Fault {
    Refused,      // FA
    Dropped,      // silence
    Cut,          // one data byte fewer
    Lengthened,   // one data byte more
    Misaddressed, // from 76, not from the radio's 70
    SelectionRefused,
    SelectionNotAnswered, // the echo comes, FB does not
};

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

QByteArray bodyOf(const QByteArray &frame)
{
    return frame.size() >= 5 ? frame.mid(4, frame.size() - 5) : QByteArray();
}

// The mode, filter and AGC speed the program selected, as the frames it sent say; -1 for none
// yet. An item of "Filter Width" or "AGC Time" is known by the selection it is read and written
// in, its read body being the same for every mode.
struct Selection
{
    int mode = -1;
    int filter = -1;
    int speed = -1;

    void take(const QByteArray &body)
    {
        const bool modeSelection =
            body.size() == 3 && (body.at(0) == '\x06' || body.at(0) == '\x01');
        if (modeSelection) {
            mode = body.at(1);
            filter = body.at(2);
            speed = -1;
        } else if (body.size() == 3 && body.startsWith(bytes("1612"))) {
            speed = body.at(2);
        }
    }
};

// Where an item lives: -1 is any.
struct Where
{
    int mode = -1;
    int filter = -1;
    int speed = -1;

    bool holds(const Selection &s) const
    {
        return (mode < 0 || mode == s.mode) && (filter < 0 || filter == s.filter) &&
               (speed < 0 || speed == s.speed);
    }
};

// One value a page reads. For "VFO Register" the control is the table and the index its row.
struct Item
{
    const char *name;     // as the page's messages name it
    const char *readBody; // hex
    Where where;
    const char *control;
    int index;
    const char *radioShows; // what the control shows of the value the radio holds
};

struct PageCase
{
    const char *page;
    const char *read;
    const char *write;
    std::vector<Item> items;
    // Why the message gives for a cut and a lengthened answer; empty: the page's own words.
    const char *cutWhy;
    const char *lengthenedWhy;
    // The radio's values: the items' and the other control's, all unlike the start values.
    std::function<void(sim::RadioState &)> give;
    // The items' values in the radio, to compare before and after a write.
    std::function<QString(const sim::RadioState &)> itemsInRadio;
    // Another control of the page: what it shows of the radio's value, the edit made to it
    // before the write, and its value in the radio after the write.
    const char *other;
    int otherIndex;
    const char *otherShows;
    std::function<void(WindowFixture &)> editOther;
    std::function<QString(const sim::RadioState &)> otherInRadio;
    const char *otherWritten;
    // The message the write gives about the items left out; empty for none compared.
    const char *notWritten;
};

std::size_t g(sim::ModeGroup group)
{
    return static_cast<std::size_t>(group);
}

QString hex(const sim::Bytes &data)
{
    return QString::fromStdString(sim::toHex(data));
}

sim::ChannelData &reg(sim::RadioState &state, int band, int number)
{
    return state.bandStack[std::size_t(band - 1)][std::size_t(number - 1)];
}

const sim::ChannelData &reg(const sim::RadioState &state, int band, int number)
{
    return state.bandStack[std::size_t(band - 1)][std::size_t(number - 1)];
}

QString registerText(const sim::ChannelData &data)
{
    return QStringLiteral("%1 Hz, mode %2, filter %3")
        .arg(data.frequency)
        .arg(data.mode)
        .arg(data.filter);
}

void choose(WindowFixture &f, const char *popup, int index, int row)
{
    f.control<QComboBox>(popup, index)->setCurrentIndex(row);
}

constexpr int kCw = 0x03;
constexpr int kRtty = 0x04;
// 20 m register 2 and 2 m register 1 of the "VFO Register" table.
constexpr int kRegisterRow = 13;
constexpr int kOtherRegisterRow = 30;

// A row of a page whose item and other control are both set-mode items of the radio: it holds
// `itemValue` as item `itemNumber` and `otherValue` as item `otherNumber`; the edit before the
// write chooses row `otherRow` of the other control.
PageCase setModeCase(const char *page, const char *read, const char *write, Item item,
                     int itemNumber, sim::Bytes itemValue, const char *other, int otherIndex,
                     const char *otherShows, int otherNumber, sim::Bytes otherValue, int otherRow,
                     const char *otherWritten, const char *notWritten)
{
    return {
        page,
        read,
        write,
        {item},
        "a value of 1 byte where the item holds 2 bytes",
        "a value of 3 bytes where the item holds 2 bytes",
        [=](sim::RadioState &radio) {
            radio.setMode[itemNumber] = itemValue;
            radio.setMode[otherNumber] = otherValue;
        },
        [itemNumber](const sim::RadioState &radio) { return hex(radio.setMode.at(itemNumber)); },
        other,
        otherIndex,
        otherShows,
        [=](WindowFixture &f) { choose(f, other, otherIndex, otherRow); },
        [otherNumber](const sim::RadioState &radio) { return hex(radio.setMode.at(otherNumber)); },
        otherWritten,
        notWritten,
    };
}

// The widths or the AGC time constants of the radio, by mode group and filter or speed.
using Grid = std::array<std::array<int, 3>, 6> sim::RadioState::*;

// A row of "Filter Width" or "AGC Time": the radio holds `cw` as CW's three values of `grid`; the
// item is one of them, the other control CW's first (element 1), which the edit before the write
// sets to row `otherRow`.
PageCase cwGridCase(const char *page, const char *read, const char *write, Item item, Grid grid,
                    std::array<int, 3> cw, const char *otherShows, int otherRow,
                    const char *otherWritten, const char *notWritten)
{
    const auto cwValue = [grid](const sim::RadioState &radio, int column) {
        return QString::number((radio.*grid)[g(sim::ModeGroup::Cw)][std::size_t(column - 1)]);
    };
    const int column = item.index;
    const char *other = item.control;
    return {
        page,
        read,
        write,
        {item},
        // A width or time constant is one byte: cut, the answer is the read's own body, which
        // carries no value.
        "answered without a value",
        "a value of 2 bytes where the item holds 1 byte",
        [grid, cw](sim::RadioState &radio) { (radio.*grid)[g(sim::ModeGroup::Cw)] = cw; },
        [cwValue, column](const sim::RadioState &radio) { return cwValue(radio, column); },
        other,
        1,
        otherShows,
        [other, otherRow](WindowFixture &f) { choose(f, other, 1, otherRow); },
        [cwValue](const sim::RadioState &radio) { return cwValue(radio, 1); },
        otherWritten,
        notWritten,
    };
}

// The page cases of the table; the last is the RTTY row of "Filter Width", whose selections the
// radio spoils.
const std::vector<PageCase> &pageCases()
{
    static const std::vector<PageCase> cases{
        // The pitch rather than a keyer memory: a keyer text a byte shorter or longer is still
        // one the keyer holds, which no page can tell from the radio's own.
        setModeCase("CW/RTTY", "PushRead4", "PushWrite4",
                    {"Pitch", "1A050014", {}, "PopPitch", qb::kNoIndex, "800Hz"}, 14,
                    {0x01, 0x00},                                      // 800 Hz
                    "PopInc", qb::kNoIndex, "M3", 98, {0x03}, 3, "04", // M3, then M4
                    "Not written, the TRX did not give them when they were read (read them again "
                    "or set them first):\nPitch"),
        setModeCase("Audio", "PushRead7", "PushWrite7",
                    {"CW side tone level", "1A050015", {}, "SliderAudio", 4, "80"}, 15,
                    {0x02, 0x04}, // 204 of 255: 80 %
                    "PopLimiter", qb::kNoIndex, "On", 16, {0x01}, 0, "00",
                    "Not written, the TRX did not give them when they were read (read them again "
                    "or set them first):\nCW "
                    "side tone level"),
        setModeCase("Setup", "PushRead6", "PushWrite6",
                    {"LCD Flicker", "1A050020", {}, "SliderDisplay", 4, "80"}, 20,
                    {0x02, 0x04}, // 80 %
                    "PopDisplay", 6, "C", 22, {0x02}, 1, "01",
                    "Not written, the TRX did not give them when they were read (read them again "
                    "or set them first):\nLCD "
                    "Flicker"),
        cwGridCase("Filter Width", "PushRead2", "PushWrite2",
                   {"CW Filter 2", "1A03", {kCw, 2, -1}, "PopWidth", 2, "2100"},
                   &sim::RadioState::filterWidth, {20, 25, 5}, "1600", 10, "10",
                   "Not written, the TRX did not give them when they were read (read them again or "
                   "set them first):\nCW "
                   "Filter 2"),
        cwGridCase("AGC Time", "PushRead3", "PushWrite3",
                   {"CW Mid", "1A04", {kCw, -1, 2}, "PopAGC", 2, "0.8"}, &sim::RadioState::agcTime,
                   {2, 5, 9}, "0.2", 4, "4",
                   "Not written, the TRX did not give them when they were read (read them again or "
                   "set them first):\nCW Mid"),
        {
            "VFO Register",
            "PushRead5",
            "PushWrite5",
            {{"20m/2", "1A010502", {}, "ListVFO", kRegisterRow, "14100.500|CW|3|-|-|-|-|"}},
            "",
            "",
            [](sim::RadioState &radio) {
                sim::ChannelData cw;
                cw.frequency = 14100500;
                cw.mode = sim::CW;
                cw.filter = 3;
                reg(radio, 5, 2) = cw;
                sim::ChannelData &repeater = reg(radio, 11, 1);
                repeater.frequency = 145500000;
                repeater.mode = sim::FM;
            },
            [](const sim::RadioState &radio) { return registerText(reg(radio, 5, 2)); },
            "ListVFO",
            kOtherRegisterRow,
            "145500.000|FM|1|Off|Off|Off|-|",
            [](WindowFixture &f) {
                f.control<qb::ListBox>("ListVFO")->setCell(kOtherRegisterRow, 1, "145600.000");
                f.control<QCheckBox>("CheckWriteAll5")->setChecked(true);
            },
            [](const sim::RadioState &radio) {
                return QString::number(reg(radio, 11, 1).frequency);
            },
            "145600000",
            "",
        },
        {
            "Filter Width",
            "PushRead2",
            "PushWrite2",
            {{"RTTY Filter 1", "1A03", {kRtty, 1, -1}, "PopWidth", 4, "2700"},
             {"RTTY Filter 2", "1A03", {kRtty, 2, -1}, "PopWidth", 5, "800"},
             {"RTTY Filter 3", "1A03", {kRtty, 3, -1}, "PopWidth", 6, "350"}},
            "",
            "",
            [](sim::RadioState &radio) {
                radio.filterWidth[g(sim::ModeGroup::Rtty)] = {31, 12, 6};
                radio.filterWidth[g(sim::ModeGroup::Ssb)] = {30, 12, 36};
            },
            [](const sim::RadioState &radio) {
                const auto &rtty = radio.filterWidth[g(sim::ModeGroup::Rtty)];
                return QStringLiteral("%1 %2 %3").arg(rtty[0]).arg(rtty[1]).arg(rtty[2]);
            },
            // SSB filter 1: the read goes on past the mode whose selections failed.
            "PopWidth",
            7,
            "2600",
            [](WindowFixture &f) { choose(f, "PopWidth", 7, 10); },
            [](const sim::RadioState &radio) {
                return QString::number(radio.filterWidth[g(sim::ModeGroup::Ssb)][0]);
            },
            "10",
            "Not written, the TRX did not give them when they were read (read them again or set "
            "them first):\nRTTY Filter "
            "1\nRTTY Filter 2\nRTTY Filter 3",
        },
    };
    return cases;
}

constexpr int kRttySelections = 6; // the index of the RTTY row of "Filter Width" above

bool isRegisterTable(const Item &item)
{
    return QLatin1String(item.control) == QLatin1String("ListVFO");
}

QStringList registerCells(WindowFixture &f, int row)
{
    QStringList cells;
    const auto *table = f.control<qb::ListBox>("ListVFO");
    for (int column = 1; column <= 8; ++column)
        cells.append(table->cell(row, column));
    return cells;
}

// What a control shows: a popup its row's text, a slider its position, the register table the
// row's cells 1 to 8.
QString shown(WindowFixture &f, const char *control, int index)
{
    if (QLatin1String(control) == QLatin1String("ListVFO"))
        return registerCells(f, index).join(u'|');
    if (auto *popup = f.control<QComboBox>(control, index))
        return popup->currentText();
    if (auto *slider = f.control<QAbstractSlider>(control, index))
        return QString::number(slider->value());
    return QStringLiteral("(no control %1(%2))").arg(QLatin1String(control)).arg(index);
}

QWidget *widget(WindowFixture &f, const Item &item)
{
    return f.control<QWidget>(item.control, item.index);
}

QByteArray spoilt(const QByteArray &answer, Fault fault)
{
    QByteArray changed = answer;
    switch (fault) {
    case Fault::Refused:
        return bytes("FEFE0070FAFD");
    case Fault::Dropped:
        return QByteArray();
    case Fault::Cut:
        changed.remove(changed.size() - 2, 1);
        return changed;
    case Fault::Lengthened:
        changed.insert(changed.size() - 1, '\x00');
        return changed;
    case Fault::Misaddressed:
        changed[3] = '\x76';
        return changed;
    case Fault::SelectionRefused:
    case Fault::SelectionNotAnswered:
        break;
    }
    return answer;
}

// The spoiling, on the radio's side of the line: the hooks run on its thread, under its lock.
// What they share with the test is read once the radio is quiet, or is atomic.
struct Spoiler
{
    Selection selection;
    std::vector<int> spoiled;
    std::atomic<int> acted{0};
};

// A read left without an answer (silence, or one from another address) is asked again once the
// page's read is through; a step page's with the selection of its batch before it. The radio
// spoils that read too.
bool asksAgain(const PageCase &c, Fault fault)
{
    // A width or an AGC time too, with its selection before it.
    Q_UNUSED(c);
    return fault == Fault::Dropped || fault == Fault::Misaddressed;
}

std::shared_ptr<Spoiler> spoilFirstReads(WindowFixture &f, const PageCase &c, Fault fault)
{
    auto spoiler = std::make_shared<Spoiler>();
    spoiler->spoiled.assign(c.items.size(), 0);
    const int times = asksAgain(c, fault) ? 2 : 1;
    auto faults = f.radio().faults();
    faults->onFrame = [spoiler](const QByteArray &frame, sim::Faults &) {
        spoiler->selection.take(bodyOf(frame));
    };
    const auto selectsRtty = [](const QByteArray &body) {
        return body.size() == 3 && body.at(0) == '\x06' && body.at(1) == char(kRtty);
    };
    if (fault == Fault::SelectionRefused) {
        faults->refuse = [spoiler, selectsRtty](const QByteArray &body) {
            if (!selectsRtty(body))
                return false;
            ++spoiler->acted;
            return true;
        };
        return spoiler;
    }
    const std::vector<Item> items = c.items;
    faults->answerFor = [spoiler, items, fault, times,
                         selectsRtty](const QByteArray &request,
                                      const QByteArray &answer) -> std::optional<QByteArray> {
        if (fault == Fault::SelectionNotAnswered) {
            if (!selectsRtty(request))
                return std::nullopt;
            ++spoiler->acted;
            return QByteArray();
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (spoiler->spoiled[i] == times || request != bytes(items[i].readBody) ||
                !items[i].where.holds(spoiler->selection))
                continue;
            ++spoiler->spoiled[i];
            ++spoiler->acted;
            return spoilt(answer, fault);
        }
        return std::nullopt;
    };
    return spoiler;
}

void clearFaults(WindowFixture &f)
{
    auto faults = f.radio().faults();
    faults->answerFor = nullptr;
    faults->refuse = nullptr;
    faults->onFrame = nullptr;
}

// The sets of the items among the frames the radio received, each as it came.
QStringList setsOf(WindowFixture &f, const std::vector<Item> &items)
{
    QStringList sets;
    Selection selection;
    for (const QByteArray &frame : f.radio().receivedFrames()) {
        const QByteArray body = bodyOf(frame);
        selection.take(body);
        for (const Item &item : items) {
            const QByteArray read = bytes(item.readBody);
            if (body.size() > read.size() && body.startsWith(read) && item.where.holds(selection))
                sets.append(sim::hexText(frame));
        }
    }
    return sets;
}

QString why(const PageCase &c, Fault fault)
{
    switch (fault) {
    case Fault::Refused:
        return QStringLiteral("refused");
    case Fault::Dropped:
    case Fault::Misaddressed:
        return QStringLiteral("no answer");
    case Fault::Cut:
        return QLatin1String(c.cutWhy);
    case Fault::Lengthened:
        return QLatin1String(c.lengthenedWhy);
    case Fault::SelectionRefused:
    case Fault::SelectionNotAnswered:
        break;
    }
    return {};
}

const char *faultName(Fault fault)
{
    switch (fault) {
    case Fault::Refused:
        return "refused";
    case Fault::Dropped:
        return "dropped";
    case Fault::Cut:
        return "cut";
    case Fault::Lengthened:
        return "lengthened";
    case Fault::Misaddressed:
        return "misaddressed";
    case Fault::SelectionRefused:
        return "RTTY selection refused";
    case Fault::SelectionNotAnswered:
        return "RTTY selection not answered";
    }
    return "";
}

void press(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(button)->click();
}

// Waits until the program has taken a frame the radio puts on the line after everything before
// it: the line keeps its order, so whatever came before has been taken too. The frame is the
// radio's report of the frequency it is on, which changes nothing.
bool takenUpTo(WindowFixture &f, qint64 hz)
{
    auto seen = std::make_shared<bool>(false);
    // Five BCD bytes, the lowest digits first.
    QByteArray data;
    qint64 rest = hz;
    for (int i = 0; i < 5; ++i) {
        const int low = int(rest % 10);
        rest /= 10;
        const int high = int(rest % 10);
        rest /= 10;
        data.append(char((high << 4) | low));
    }
    const QByteArray body = QByteArray(1, '\x00') + data;
    f.window().link().replyDispatch().setFollower(QStringLiteral("TestLineOrder"),
                                                  [seen, body](const QByteArray &reply) {
                                                      if (reply == body)
                                                          *seen = true;
                                                  });
    f.radio().sendNoise(bytes("FEFE0070") + body + bytes("FD"));
    const QDeadlineTimer deadline(30000);
    while (!*seen && !deadline.hasExpired())
        QTest::qWait(10);
    f.window().link().replyDispatch().setFollower(QStringLiteral("TestLineOrder"), {});
    return *seen;
}

} // namespace

class UnreadAnswersEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void aSpoiltAnswerLeavesTheItemUnread_data();
    void aSpoiltAnswerLeavesTheItemUnread();
    void anotherDevicesFramesChangeNothing_data() { qb::test::addLinkModeRows(); }
    void anotherDevicesFramesChangeNothing();
    void lateAnswersLeaveTheRadiosValueOrAMark_data() { qb::test::addLinkModeRows(); }
    void lateAnswersLeaveTheRadiosValueOrAMark();
};

void UnreadAnswersEndToEndTest::aSpoiltAnswerLeavesTheItemUnread_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<Fault>("fault");
    const auto add = [](int page, Fault fault) {
        for (const auto &[mode, name] : qb::test::linkModes()) {
            QTest::addRow("%s, %s, %s", pageCases()[std::size_t(page)].page, faultName(fault), name)
                << mode << page << fault;
        }
    };
    for (int page = 0; page < kRttySelections; ++page) {
        for (const Fault fault :
             {Fault::Refused, Fault::Dropped, Fault::Cut, Fault::Lengthened, Fault::Misaddressed})
            add(page, fault);
    }
    add(kRttySelections, Fault::SelectionRefused);
    add(kRttySelections, Fault::SelectionNotAnswered);
}

void UnreadAnswersEndToEndTest::aSpoiltAnswerLeavesTheItemUnread()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, page);
    QFETCH(Fault, fault);
    const PageCase &c = pageCases()[std::size_t(page)];
    WindowFixture f(mode);
    {
        auto radio = f.radio().state();
        // The radio works on 40 m, in USB.
        radio->vfo[0].frequency = 7074000;
        radio->vfo[0].mode = sim::USB;
        c.give(*radio);
    }
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    // The register table holds what a file gave before the read.
    const bool registers = isRegisterTable(c.items.front());
    if (registers) {
        const QStringList old{"14250.000", "USB", "2", "-", "-", "-", "-", ""};
        for (int i = 0; i < old.size(); ++i)
            f.control<qb::ListBox>("ListVFO")->setCell(kRegisterRow, i + 1, old.at(i));
    }

    QStringList start;
    for (const Item &item : c.items) {
        start.append(shown(f, item.control, item.index));
        QVERIFY2(start.last() != QLatin1String(item.radioShows), item.name);
    }
    QVERIFY(shown(f, c.other, c.otherIndex) != QLatin1String(c.otherShows));
    f.notifier().clear();

    const std::shared_ptr<Spoiler> spoiler = spoilFirstReads(f, c, fault);
    press(f, c.read);
    QVERIFY(f.drain(60000));
    const bool selections =
        fault == Fault::SelectionRefused || fault == Fault::SelectionNotAnswered;
    // Each item's first read, once, and the asking again; each of the three selections of
    // RTTY, however often sent.
    if (selections)
        QVERIFY(spoiler->acted.load() >= 3);
    else
        QCOMPARE(spoiler->acted.load(), asksAgain(c, fault) ? 2 : 1);

    // The items show what they showed, marked unread; the table's row none of the radio's.
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const Item &item = c.items[i];
        const QString now = shown(f, item.control, item.index);
        QVERIFY2(now != QLatin1String(item.radioShows), item.name);
        if (registers)
            continue;
        QCOMPARE(now, start.at(qsizetype(i)));
        QVERIFY2(qb::isUnread(widget(f, item)), item.name);
    }

    // One box names the page and each item, with why where it is the link's word or the
    // settings pages' shared one.
    const QString header =
        QLatin1String(c.page) + QStringLiteral(": not read from the TRX, marked, and left out of "
                                               "the next write until read again or set:");
    QTRY_VERIFY(!f.notifier().messages().isEmpty());
    const QString reason = why(c, fault);
    if (!reason.isEmpty()) {
        QCOMPARE(f.notifier().messages(),
                 QStringList{header + u'\n' + QLatin1String(c.items.front().name) +
                             QStringLiteral(": ") + reason});
    } else {
        const QStringList messages = f.notifier().messages();
        QCOMPARE(messages.size(), 1);
        QStringList lines = messages.first().split(u'\n');
        QCOMPARE(lines.takeFirst(), header);
        QStringList names;
        for (const QString &line : lines)
            names.append(line.section(QStringLiteral(": "), 0, 0));
        QStringList expected;
        for (const Item &item : c.items)
            expected.append(QLatin1String(item.name));
        QCOMPARE(names, expected);
    }

    // What the read box said of each item, "name: why".
    QStringList readLines = f.notifier().messages().first().split(u'\n');
    readLines.removeFirst();

    // The rest of the page was read.
    QCOMPARE(shown(f, c.other, c.otherIndex), QLatin1String(c.otherShows));

    // The write leaves the items out and writes the rest.
    clearFaults(f);
    f.radio().clearReceived();
    f.notifier().clear();
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    c.editOther(f);
    const QString itemsBefore = c.itemsInRadio(*f.radio().state());
    press(f, c.write);
    QVERIFY(f.drain(60000));
    QCOMPARE(c.itemsInRadio(*f.radio().state()), itemsBefore);
    QCOMPARE(setsOf(f, c.items), QStringList());
    QCOMPARE(c.otherInRadio(*f.radio().state()), QLatin1String(c.otherWritten));
    if (*c.notWritten) {
        // Each item left out says what its read got, in the read box's words.
        QStringList expected = QString::fromLatin1(c.notWritten).split(u'\n');
        for (qsizetype i = 1; i < expected.size(); ++i) {
            const QStringList said = readLines.filter(QRegularExpression(
                u'^' + QRegularExpression::escape(expected[i]) + QStringLiteral(": ")));
            if (said.size() == 1)
                expected[i] = said.first();
        }
        QTRY_COMPARE(f.notifier().messages(), QStringList{expected.join(u'\n')});
        for (qsizetype i = 1; i < expected.size(); ++i)
            QVERIFY2(expected[i].contains(QStringLiteral(": ")), qPrintable(expected[i]));
    }
}

// Frames another device on the bus sends to this program's address, a frequency report and a
// memory record, come amid a bank read and right after it: the memory table shows the radio's
// channels and "Real Time" the radio's frequency.
void UnreadAnswersEndToEndTest::anotherDevicesFramesChangeNothing()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    {
        auto radio = f.radio().state();
        radio->vfo[0].frequency = 7074000;
        radio->vfo[0].mode = sim::USB;
        for (int channel = 1; channel <= 10; ++channel)
            radio->memory(1, channel) = sim::simplexChannel(
                145000000 + 12500 * channel, sim::FM, 1,
                QStringLiteral("RADIO%1").arg(channel, 2, 10, QChar(u'0')).toStdString());
    }
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    // "Real Time" shows the radio's frequency.
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
    QVERIFY(f.drain());
    const auto *frequency = f.control<QLabel>("StaticQRG");
    const QString frequencyShown = frequency->text();
    QCOMPARE(f.window().state().frequ, 7074000);

    // 14.250 MHz, and the radio's own record of a channel with another name.
    const QByteArray otherReport = bytes("FEFE0076000000251400FD");
    const auto fromOther = [](QByteArray record) {
        record[3] = '\x76';
        return record.replace("RADIO", "OTHER");
    };
    auto held = std::make_shared<QByteArray>();
    auto heldReady = std::make_shared<std::atomic<bool>>(false);
    f.radio().faults()->answerFor = [=](const QByteArray &request,
                                        const QByteArray &answer) -> std::optional<QByteArray> {
        // Amid the read: before the radio's answer to channel 5, while the program waits for it.
        if (request == bytes("1A00010005"))
            return otherReport + fromOther(answer) + answer;
        if (request == bytes("1A00010006") && !*heldReady) {
            *held = answer;
            *heldReady = true;
        }
        return std::nullopt;
    };
    press(f, "PushRead1");
    QVERIFY(f.drain(60000));
    QVERIFY(heldReady->load());
    clearFaults(f);

    auto *list = f.control<qb::ListBox>("ListMem");
    const auto table = [list] {
        QStringList rows;
        for (int row = 0; row < list->listCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column)
                cells.append(list->cell(row, column));
            rows.append(cells.join(u'|'));
        }
        return rows;
    };
    QCOMPARE(list->cell(4, qb::ColName), QString("RADIO05"));
    QCOMPARE(list->cell(4, qb::ColRxQrg), QString("145062.500"));
    const QStringList read = table();

    // Right after the read.
    f.radio().sendNoise(fromOther(*held) + otherReport);
    QVERIFY(takenUpTo(f, 7074000));
    QCOMPARE(table(), read);
    QCOMPARE(list->cell(5, qb::ColName), QString("RADIO06"));
    QCOMPARE(frequency->text(), frequencyShown);
    QCOMPARE(f.window().state().frequ, 7074000);
    QCOMPARE(f.notifier().messages(), QStringList());
}

// The radio answers a read of "Setup" only after the program has given the read up, and the read
// asked again only late too, the same value each time. Whether the read asked again went out
// before the first late answer came decides whether that answer could be its own; either way
// the item ends as the radio's value, unmarked and with no box, or as it was, marked and named
// in one box: never a value shown as read that was not, nor a read value marked.
void UnreadAnswersEndToEndTest::lateAnswersLeaveTheRadiosValueOrAMark()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    {
        auto radio = f.radio().state();
        radio->vfo[0].frequency = 7074000;
        radio->setMode[20] = {0x02, 0x04}; // 80 %
    }
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    auto *flicker = f.control<QAbstractSlider>("SliderDisplay", 4);
    const int start = flicker->value();
    QVERIFY(start != 80);

    // The answer is held back for as long as the test likes: however slow the machine, it comes
    // after the program has ended its request.
    auto held = std::make_shared<QByteArray>();
    auto heldReady = std::make_shared<std::atomic<bool>>(false);
    f.radio().faults()->answerFor = [=](const QByteArray &request,
                                        const QByteArray &answer) -> std::optional<QByteArray> {
        // Asked again, the radio stays silent.
        if (request != bytes("1A050020"))
            return std::nullopt;
        if (!*heldReady)
            *held = answer;
        *heldReady = true;
        return QByteArray();
    };
    f.notifier().clear();
    press(f, "PushRead6");
    // Marked from the press on; given up, it says why.
    QTRY_VERIFY_WITH_TIMEOUT(
        qb::isUnread(flicker) && qb::unreadWhy(flicker) != QStringLiteral("not read yet"), 30000);
    QVERIFY(heldReady->load());
    // Late: as soon as the program has given the read up, and again once the page is read and
    // the read asked again has gone out (the late answer came: what comes while the read asked
    // again waits is its own).
    f.radio().sendNoise(*held);
    QVERIFY(f.radio().waitForReceived(QStringLiteral("1A 05 00 20"), 2, 60000));
    QVERIFY(f.drain(60000));
    f.radio().sendNoise(*held);
    QVERIFY(takenUpTo(f, 7074000));

    // Given up, asked again once the page was read.
    QCOMPARE(f.radio().receivedHex("1A 05 00 20").size(), 2);
    if (qb::isUnread(flicker)) {
        QCOMPARE(flicker->value(), start);
        QCOMPARE(f.notifier().messages(),
                 QStringList{"Setup: not read from the TRX, marked, and left out of the next "
                             "write until read again or set:\nLCD Flicker: no answer"});
    } else {
        QCOMPARE(flicker->value(), 80);
        QCOMPARE(f.notifier().messages(), QStringList());
    }
}

QB_TEST_MAIN(UnreadAnswersEndToEndTest)
#include "test_unread_answers_end_to_end.moc"
