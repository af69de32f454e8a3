#include "civ/Commands.h"

#include "civ/Bcd.h"
#include "civ/Tones.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>

namespace qb::civ {
namespace {

bool printable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

bool inRange(const Command &row, qint64 number)
{
    return number >= row.min && number <= row.max && (!row.accepts || row.accepts(number));
}

std::optional<QByteArray> offsetBytes(qint64 units)
{
    return encodeBcd(units, 3, PairOrder::LowFirst);
}

} // namespace

int dataSize(DataForm form)
{
    switch (form) {
    case DataForm::None:
        return 0;
    case DataForm::Choice:
        return 1;
    case DataForm::Number:
    case DataForm::Level:
    case DataForm::ModeFilter:
        return 2;
    case DataForm::Frequency:
        return kFrequencyBytes;
    case DataForm::Offset:
    case DataForm::Tone:
    case DataForm::Dtcs:
        return 3;
    case DataForm::OffsetSign:
        return 4;
    case DataForm::Text:
    case DataForm::DataSet:
        return -1;
    }
    return -1;
}

QByteArray CommandBytes::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), size);
}

QString CommandBytes::toHex() const
{
    return QString::fromLatin1(toByteArray().toHex(' ').toUpper());
}

std::optional<Cmd> duplexCommand(int duplex)
{
    static constexpr Cmd kByCode[] = {Cmd::DuplexOff, Cmd::DuplexMinus, Cmd::DuplexPlus};
    if (duplex < 0 || duplex >= int(std::size(kByCode)))
        return std::nullopt;
    return kByCode[duplex];
}

const Command *command(Cmd id, int item)
{
    // Asked for each frame that goes and each answer that comes: the table is indexed once, each
    // id (and each set-mode item) by its first row, as a search from the top would find it.
    struct Index
    {
        std::array<const Command *, static_cast<std::size_t>(Cmd::Count)> byId{};
        std::unordered_map<int, const Command *> setModeItems;
    };
    static const Index index = [] {
        Index built;
        for (const Command &row : commands()) {
            if (row.id == Cmd::SetModeItem)
                built.setModeItems.try_emplace(row.item, &row);
            else if (const auto at = static_cast<std::size_t>(row.id);
                     at < built.byId.size() && !built.byId[at])
                built.byId[at] = &row;
        }
        return built;
    }();
    if (id == Cmd::SetModeItem) {
        const auto found = index.setModeItems.find(item);
        return found == index.setModeItems.end() ? nullptr : found->second;
    }
    const auto at = static_cast<std::size_t>(id);
    return at < index.byId.size() ? index.byId[at] : nullptr;
}

bool accepts(const Command &row, const Value &value)
{
    switch (row.form) {
    case DataForm::None:
        return true;
    case DataForm::Text:
        return value.text.size() >= row.min && value.text.size() <= row.max &&
               std::all_of(value.text.begin(), value.text.end(), printable) &&
               (!row.acceptsText || row.acceptsText(value.text));
    case DataForm::DataSet:
        return !value.text.isEmpty();
    case DataForm::ModeFilter:
        return inRange(row, value.number) && value.second >= 1 && value.second <= 3;
    case DataForm::OffsetSign:
        return inRange(row, value.number) && (value.second == 0 || value.second == 1);
    case DataForm::Dtcs:
        return inRange(row, value.number) && value.second >= 0 &&
               value.second < static_cast<int>(dtcsPolarities().size());
    default:
        return inRange(row, value.number);
    }
}

QByteArray readBody(const Command &row)
{
    return row.body.toByteArray();
}

std::optional<QByteArray> writeBody(const Command &row, const Value &value)
{
    if (row.form == DataForm::None || !accepts(row, value))
        return std::nullopt;
    std::optional<QByteArray> data;
    switch (row.form) {
    case DataForm::None:
        return std::nullopt;
    case DataForm::Choice:
        data = encodeBcd(value.number, 1, PairOrder::HighFirst);
        break;
    case DataForm::Number:
        data = encodeBcd(value.number, 2, PairOrder::HighFirst);
        break;
    case DataForm::Level:
        data = encodeLevel(static_cast<int>(value.number));
        break;
    case DataForm::Frequency:
        data = encodeFrequency(value.number);
        break;
    case DataForm::Offset:
        data = offsetBytes(value.number);
        break;
    case DataForm::OffsetSign:
        if (const auto offset = offsetBytes(value.number))
            data = *offset + QByteArray(1, static_cast<char>(value.second));
        break;
    case DataForm::Text:
    case DataForm::DataSet:
        data = value.text;
        break;
    case DataForm::ModeFilter:
        data = QByteArray(1, static_cast<char>(value.number)) +
               QByteArray(1, static_cast<char>(value.second));
        break;
    case DataForm::Tone:
        data = encodeTone(static_cast<int>(value.number));
        break;
    case DataForm::Dtcs:
        if (const auto code = encodeDtcsCode(static_cast<int>(value.number))) {
            const DtcsPolarity polarity = dtcsPolarities()[std::size_t(value.second)];
            data = QByteArray(1, static_cast<char>(wireByte(polarity))) + *code;
        }
        break;
    }
    if (!data)
        return std::nullopt;
    return readBody(row) + *data;
}

std::optional<QByteArray> writeBody(const Command &row, qint64 number)
{
    Value value;
    value.number = number;
    return writeBody(row, value);
}

QByteArray readBody(Cmd id)
{
    const Command *row = command(id);
    return row ? readBody(*row) : QByteArray();
}

std::optional<QByteArray> writeBody(Cmd id, const Value &value)
{
    const Command *row = command(id);
    return row ? writeBody(*row, value) : std::nullopt;
}

std::optional<QByteArray> writeBody(Cmd id, qint64 number)
{
    const Command *row = command(id);
    return row ? writeBody(*row, number) : std::nullopt;
}

std::optional<Value> parseData(const Command &row, QByteArrayView data)
{
    const int size = dataSize(row.form);
    if (size >= 0 && data.size() != size)
        return std::nullopt;
    Value value;
    std::optional<qint64> number;
    switch (row.form) {
    case DataForm::None:
        return value;
    case DataForm::Choice:
    case DataForm::Number:
    case DataForm::Level:
        number = decodeBcd(data, PairOrder::HighFirst);
        break;
    case DataForm::Frequency:
        number = decodeFrequency(data);
        break;
    case DataForm::Offset:
        number = decodeBcd(data, PairOrder::LowFirst);
        break;
    case DataForm::OffsetSign:
        number = decodeBcd(data.first(3), PairOrder::LowFirst);
        value.second = static_cast<unsigned char>(data[3]);
        break;
    case DataForm::Text:
    case DataForm::DataSet:
        value.text = data.toByteArray();
        break;
    case DataForm::ModeFilter: {
        const auto mode = decodeBcd1(data.first(1));
        const auto filter = decodeBcd1(data.sliced(1));
        if (!mode || !filter)
            return std::nullopt;
        number = *mode;
        value.second = *filter;
        break;
    }
    case DataForm::Tone:
        if (const auto tenths = decodeTone(data))
            number = *tenths;
        break;
    case DataForm::Dtcs: {
        const auto polarity = polarityFromWire(static_cast<unsigned char>(data[0]));
        const auto code = decodeDtcsCode(data.sliced(1));
        if (!polarity || !code)
            return std::nullopt;
        number = *code;
        value.second = static_cast<int>(*polarity);
        break;
    }
    }
    if (row.form != DataForm::Text && row.form != DataForm::DataSet) {
        if (!number)
            return std::nullopt;
        value.number = *number;
    }
    if (!accepts(row, value))
        return std::nullopt;
    return value;
}

std::optional<Value> parseReply(const Command &row, QByteArrayView body)
{
    const QByteArray own = readBody(row);
    if (!body.startsWith(own))
        return std::nullopt;
    return parseData(row, body.sliced(own.size()));
}

std::optional<Value> parseData(Cmd id, QByteArrayView data)
{
    const Command *row = command(id);
    return row ? parseData(*row, data) : std::nullopt;
}

std::optional<Value> parseReply(Cmd id, QByteArrayView body)
{
    const Command *row = command(id);
    return row ? parseReply(*row, body) : std::nullopt;
}

} // namespace qb::civ
