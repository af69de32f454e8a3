#include "pages/cwrtty/CwRttyItems.h"

#include "civ/KeyerText.h"
#include "ui/ControlSpec.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>

namespace qb::cwrtty {
namespace {

using enum Holder;
using civ::Cmd;

constexpr Item keyer(int memory, Cmd cmd, const char *label)
{
    return {KeyerMemory, "EditCW", memory, label, cmd, 0, 0};
}

constexpr Item popup(const char *control, const char *label, Cmd cmd, int offset = 0)
{
    return {Popup, control, kNoIndex, label, cmd, 0, offset};
}

constexpr Item setMode(const char *control, const char *label, int number, int offset = 0)
{
    return {Popup, control, kNoIndex, label, Cmd::SetModeItem, number, offset};
}

// The offsets: the repeat time's row 0 is 1 s, the ratio's 1:2.8, the break-in delay's 2.0
// (in tenths), the count-up trigger's M1, which the radio numbers 1.
constexpr std::array kItems{
    keyer(1, Cmd::KeyerMemory1, "M1"),
    keyer(2, Cmd::KeyerMemory2, "M2"),
    keyer(3, Cmd::KeyerMemory3, "M3"),
    keyer(4, Cmd::KeyerMemory4, "M4"),
    setMode("PopPitch", "Pitch", 14),
    popup("PopBK", "Break-in", Cmd::BreakIn),
    setMode("PopSync", "CW/SSB Synchron", 78),
    setMode("PopSide", "Side", 79),
    setMode("PopCWAbv", "Abrevation", 97),
    setMode("PopInc", "Increment", 98, 1),
    Item{QsoNumber, "EditQSO", kNoIndex, "QSO #", Cmd::SetModeItem, 99, 0},
    setMode("PopBKDelay", "BK Delay", 119, 20),
    setMode("PopRepeat", "Repeat Time", 100, 1),
    setMode("PopRatio", "./- Ratio", 101, 28),
    setMode("PopRise", "Rise Time", 102),
    setMode("PopPolartity", "Paddle Polarity", 103),
    setMode("PopKeyerType", "Keyer Type", 104),
    setMode("PopUpDown", "U/D Keyer", 105),
    setMode("PopUSOS", "USOS", 106),
    setMode("PopNewLine", "New Line", 107),
    setMode("PopTwin", "Twin Peak", 9),
    setMode("PopMark", "Mark", 10),
    setMode("PopShift", "Shift", 11),
    setMode("PopRTTYKey", "Keying", 12),
};

constexpr char kBlank = ' ';

QByteArrayView withoutBlanksAround(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == kBlank)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == kBlank)
        text.chop(1);
    return text;
}

} // namespace

const civ::Command &Item::command() const
{
    if (cmd == Cmd::SetModeItem) {
        // Every item number above has its row in the command table; the table test holds it.
        const civ::Command *row = civ::setModeItem(setModeItem);
        Q_ASSERT(row);
        return *row;
    }
    return civ::command(cmd);
}

std::span<const Item> items()
{
    return kItems;
}

QList<QByteArray> readBodies()
{
    QList<QByteArray> bodies;
    for (const Item &item : kItems)
        bodies.append(civ::readBody(item.command()));
    return bodies;
}

std::optional<QByteArray> popupBody(const Item &item, int row)
{
    if (item.holder != Popup || row < 0)
        return std::nullopt;
    return civ::writeBody(item.command(), qint64(row) + item.offset);
}

std::optional<QByteArray> keyerBody(const Item &item, const QString &text)
{
    if (item.holder != KeyerMemory)
        return std::nullopt;
    // Only ASCII can be a keyer character; anything else must not turn into some other byte.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    QByteArray bytes = withoutBlanksAround(latin).toByteArray();
    if (bytes.isEmpty())
        bytes = QByteArray(1, kBlank);
    civ::Value value;
    value.text = bytes;
    return civ::writeBody(item.command(), value);
}

int qsoNumber(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?)0*([0-9]+)\\s*$"));
    const QRegularExpressionMatch match = whole.match(text);
    if (!match.hasMatch())
        return 0;
    const QString digits = match.captured(2);
    const bool negative = match.captured(1) == QLatin1String("-");
    bool ok = false;
    const qint64 magnitude =
        digits.size() > 10 ? std::numeric_limits<qint64>::max() : digits.toLongLong(&ok);
    const qint64 limit = std::numeric_limits<int>::max();
    const qint64 held = std::min(ok ? magnitude : limit, limit);
    return static_cast<int>(negative ? -held : held);
}

std::optional<QByteArray> qsoBody(const Item &item, int number)
{
    if (item.holder != QsoNumber)
        return std::nullopt;
    return civ::writeBody(item.command(), number);
}

std::optional<Reply> decodeReply(QByteArrayView body)
{
    for (const Item &item : kItems) {
        const civ::Command &row = item.command();
        const QByteArray own = civ::readBody(row);
        // The echo of a read carries no data and tells nothing.
        if (body.size() <= own.size() || !body.startsWith(own))
            continue;
        Reply reply;
        reply.item = &item;
        switch (item.holder) {
        case KeyerMemory: {
            // The radio may pad a memory with blanks; a memory of blanks is an empty one.
            const QByteArrayView text = withoutBlanksAround(body.sliced(own.size()));
            if (!text.isEmpty() && !civ::parseData(row, text))
                return std::nullopt;
            reply.text = QString::fromLatin1(text.toByteArray());
            return reply;
        }
        case QsoNumber: {
            const std::optional<civ::Value> value = civ::parseReply(row, body);
            if (!value)
                return std::nullopt;
            reply.text = QStringLiteral("%1").arg(value->number, 3, 10, QLatin1Char('0'));
            return reply;
        }
        case Popup: {
            const std::optional<civ::Value> value = civ::parseReply(row, body);
            if (!value)
                return std::nullopt;
            reply.row = static_cast<int>(value->number - item.offset);
            return reply;
        }
        }
    }
    return std::nullopt;
}

} // namespace qb::cwrtty
