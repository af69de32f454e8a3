#include "pages/items/ItemBinding.h"

#include "civ/Bcd.h"
#include "civ/CallSign.h"
#include "civ/ContestNumber.h"
#include "civ/KeyerText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qb::pages {
namespace {

using enum ItemValue;

constexpr char kBlank = ' ';
constexpr qint64 kUnitsPerKilohertz = civ::kOffsetUnitsPerKilohertz;
constexpr qint64 kLargestKilohertz = civ::kLargestOffset / kUnitsPerKilohertz;

QByteArrayView withoutBlanksAround(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == kBlank)
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == kBlank)
        text.chop(1);
    return text;
}

// A keyer memory's data: the text without blanks around it, one blank when nothing is left (a
// set without data would be a read). Only ASCII can be a keyer character; anything else must
// not turn into some other byte.
std::optional<QByteArray> keyerData(const QString &text)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; }))
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    QByteArray bytes = withoutBlanksAround(latin).toByteArray();
    if (bytes.isEmpty())
        bytes = QByteArray(1, kBlank);
    return bytes;
}

// The rows a walk takes, by a place of their own where they have one (counted from 1) and by
// their place in the table where they have none (0); rows of one place keep the table's order.
template<class Takes>
std::vector<const ItemBinding *> inPlaceOrder(std::span<const ItemBinding> table, Takes takes,
                                              int ItemBinding::*place)
{
    std::vector<std::pair<int, const ItemBinding *>> placed;
    int position = 0;
    for (const ItemBinding &binding : table) {
        ++position;
        if (takes(binding))
            placed.emplace_back(binding.*place != 0 ? binding.*place : position, &binding);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<const ItemBinding *> rows;
    for (const auto &[at, binding] : placed)
        rows.push_back(binding);
    return rows;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isOffsetCharacter(QChar c)
{
    return isDigit(c) || c == QLatin1Char('.');
}

bool isOffsetText(QStringView text)
{
    return offsetUnits(text).has_value();
}

// A comma typed is the decimal point; a point typed alone gets the zero before it.
QString offsetTypedForm(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text == QLatin1String(".") ? QStringLiteral("0.") : text;
}

} // namespace

// "9.999": one digit, the point and three decimals.
constexpr int kOffsetTextLength = 5;
const civ::TextRule kOffsetRule{kOffsetTextLength, isOffsetCharacter, isOffsetText,
                                offsetTypedForm};
namespace {

// A number of the radio's count (its civ row's range; leading zeros as the field shows them,
// "007"), or no text yet: a field the user empties to type anew, which the write refuses. 0 is
// no number of the count: the field never holds it, so no write turns it into another.
bool isContestNumberText(QStringView text)
{
    if (text.isEmpty())
        return true;
    const civ::Command *row = civ::command(civ::Cmd::SetModeItem, civ::kContestNumberItem);
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && row && number >= row->min && number <= row->max;
}

} // namespace

constexpr int kContestNumberDigits = 4;
const civ::TextRule kContestNumberRule{kContestNumberDigits, isDigit, isContestNumberText};

// Each case gives the radio's value; its twin in controlValue below takes it back.
std::optional<civ::Value> radioValue(const ItemBinding &binding, const ControlValue &value)
{
    civ::Value radio;
    switch (binding.value) {
    case PopupRow:
        if (value.number < 0)
            return std::nullopt; // no row selected
        radio.number = qint64(value.number) + binding.offset;
        return radio;
    case Percent: {
        const std::optional<int> level = civ::levelFromPercent(value.number);
        if (!level)
            return std::nullopt;
        radio.number = *level;
        return radio;
    }
    case Plain:
        radio.number = value.number;
        return radio;
    case CallSign: {
        const std::optional<QByteArray> data = civ::callSignData(value.text);
        if (!data)
            return std::nullopt;
        radio.text = *data;
        return radio;
    }
    case Offset:
    case OffsetSign: {
        const std::optional<qint64> units = offsetUnits(value.text);
        if (!units)
            return std::nullopt;
        radio.number = *units;
        if (binding.value == OffsetSign)
            radio.second = value.sign;
        return radio;
    }
    case KeyerText: {
        const std::optional<QByteArray> data = keyerData(value.text);
        if (!data)
            return std::nullopt;
        radio.text = *data;
        return radio;
    }
    case QsoNumber:
        radio.number = qsoNumber(value.text);
        return radio;
    case SignOf:
    case ReadOnly:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ControlValue> controlValue(const ItemBinding &binding, const civ::Value &radio)
{
    ControlValue value;
    switch (binding.value) {
    case PopupRow:
        value.number = static_cast<int>(radio.number - binding.offset);
        return value;
    case Percent: {
        const std::optional<int> percent = civ::percentFromLevel(static_cast<int>(radio.number));
        if (!percent)
            return std::nullopt;
        value.number = *percent;
        return value;
    }
    case Plain:
        value.number = static_cast<int>(radio.number);
        return value;
    case CallSign: {
        const std::optional<QString> call = civ::callSignFromData(radio.text);
        if (!call)
            return std::nullopt;
        value.text = *call;
        return value;
    }
    case Offset:
    case OffsetSign:
        value.text = offsetText(radio.number);
        value.sign = radio.second;
        return value;
    case KeyerText:
        // The radio may pad a memory with blanks; a memory of blanks is an empty one.
        value.text = QString::fromLatin1(withoutBlanksAround(radio.text).toByteArray());
        return value;
    case QsoNumber:
        value.text = qsoNumberText(static_cast<int>(radio.number));
        return value;
    case SignOf:
    case ReadOnly:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QByteArray> writeBody(const ItemBinding &binding, const ControlValue &value)
{
    if (!binding.isWritten())
        return std::nullopt;
    const civ::Command *row = binding.command();
    const std::optional<civ::Value> radio = radioValue(binding, value);
    if (!row || !radio)
        return std::nullopt;
    return civ::writeBody(*row, *radio);
}

std::optional<ControlValue> writtenValue(const ItemBinding &binding, const ControlValue &value)
{
    if (!binding.isWritten())
        return std::nullopt;
    const std::optional<civ::Value> radio = radioValue(binding, value);
    return radio ? controlValue(binding, *radio) : std::nullopt;
}

std::optional<ItemReply> decodeItemReply(std::span<const ItemBinding> table, QByteArrayView body)
{
    for (const ItemBinding &binding : table) {
        const civ::Command *row = binding.command();
        if (!binding.isRead() || !row)
            continue;
        const QByteArray own = civ::readBody(*row);
        if (!body.startsWith(own))
            continue;
        // The first row whose command the body begins with decides, fitting or not; the echo
        // of a read carries no data and tells nothing.
        if (body.size() <= own.size())
            return std::nullopt;
        civ::Value radio;
        if (binding.value == KeyerText) {
            // A memory of blanks is an empty one, which the row's length would refuse.
            const QByteArrayView text = withoutBlanksAround(body.sliced(own.size()));
            if (!text.isEmpty() && !civ::parseData(*row, text))
                return std::nullopt;
            radio.text = text.toByteArray();
        } else {
            const std::optional<civ::Value> parsed = civ::parseReply(*row, body);
            if (!parsed)
                return std::nullopt;
            radio = *parsed;
        }
        const std::optional<ControlValue> value = controlValue(binding, radio);
        if (!value)
            return std::nullopt;
        return ItemReply{&binding, *value};
    }
    return std::nullopt;
}

const civ::TextRule *textRule(const ItemBinding &binding)
{
    switch (binding.value) {
    case CallSign:
        return &civ::kCallSignRule;
    case Offset:
    case OffsetSign:
        return &kOffsetRule;
    case KeyerText:
        return &civ::kKeyerTextRule;
    case QsoNumber:
        return &kContestNumberRule;
    default:
        return nullptr;
    }
}

namespace {

bool holdsCallSign(const QString &text)
{
    return civ::holds(civ::kCallSignRule, text);
}

bool holdsOffset(const QString &text)
{
    return civ::holds(kOffsetRule, text);
}

using TextCheck = bool (*)(const QString &text);

// The check a stored row's text takes on load (the rule its field types by); nullptr: every text.
TextCheck storedTextCheck(ItemValue value)
{
    switch (value) {
    case CallSign:
        return holdsCallSign;
    case Offset:
    case OffsetSign:
        return holdsOffset;
    default:
        return nullptr;
    }
}

} // namespace

bool acceptsText(const ItemBinding &binding, const QString &text)
{
    // The keyer memories and the contest number are checked by their fields' validators, which
    // read the same rules.
    const TextCheck check = storedTextCheck(binding.value);
    return !check || check(text);
}

std::optional<QByteArray> readBodyOf(const ItemBinding &binding)
{
    const civ::Command *row = binding.command();
    if (!binding.isRead() || !row)
        return std::nullopt;
    return civ::readBody(*row);
}

std::vector<QByteArray> readBodies(std::span<const ItemBinding> table)
{
    std::vector<QByteArray> bodies;
    for (const ItemBinding &binding : table) {
        if (const std::optional<QByteArray> body = readBodyOf(binding))
            bodies.push_back(*body);
    }
    return bodies;
}

const ItemBinding *signOf(std::span<const ItemBinding> table, const ItemBinding &binding)
{
    for (const ItemBinding &row : table) {
        if (row.value == SignOf && row.cmd == binding.cmd && row.item == binding.item)
            return &row;
    }
    return nullptr;
}

std::vector<const ItemBinding *> storedRows(std::span<const ItemBinding> table)
{
    return inPlaceOrder(
        table, [](const ItemBinding &binding) { return binding.key != nullptr; },
        &ItemBinding::storedPlace);
}

std::vector<const ItemBinding *> reportRows(std::span<const ItemBinding> table)
{
    return inPlaceOrder(
        table, [](const ItemBinding &binding) { return binding.isReported(); },
        &ItemBinding::reportPlace);
}

QString readOutName(const ItemBinding &binding)
{
    QString name = binding.controlName();
    if (name.startsWith(QLatin1String("Slider")))
        name.replace(0, 6, QStringLiteral("Static"));
    return name;
}

QString readOutText(const ItemBinding &binding, int position)
{
    const QString number = binding.readOutTenths ? QString::number(position / 10.0, 'f', 1)
                                                 : QString::number(position);
    if (binding.readOutUnit)
        return number + QLatin1String(binding.readOutUnit);
    return binding.value == Percent ? number + QLatin1Char('%') : number;
}

StoredControl storedControl(const ItemBinding &binding)
{
    SettingKind kind = SettingKind::Text;
    switch (binding.value) {
    case PopupRow:
    case SignOf:
        kind = SettingKind::Popup;
        break;
    case Percent:
    case Plain:
        kind = SettingKind::Slider;
        break;
    default:
        break;
    }
    return {binding.key,
            binding.control,
            binding.index,
            kind,
            binding.readDefault,
            storedTextCheck(binding.value),
            binding.value == QsoNumber ? static_cast<QString (*)(const QString &)>(qsoNumberText)
                                       : nullptr};
}

std::vector<StoredControl> storedControls(std::span<const ItemBinding> table)
{
    std::vector<StoredControl> controls;
    for (const ItemBinding *binding : storedRows(table))
        controls.push_back(storedControl(*binding));
    return controls;
}

std::optional<qint64> offsetUnits(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return 0;
    // Whole megahertz, then up to three places of kilohertz.
    static const QRegularExpression number(QStringLiteral("^(\\d?)(?:[.,](\\d{0,3}))?$"));
    const QRegularExpressionMatch match = number.match(trimmed);
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
        return std::nullopt;
    const qint64 megahertz = match.captured(1).toLongLong();
    const QString fraction = match.captured(2).leftJustified(3, QLatin1Char('0'));
    const qint64 kilohertz = megahertz * 1000 + fraction.toLongLong();
    if (kilohertz > kLargestKilohertz)
        return std::nullopt;
    return kilohertz * kUnitsPerKilohertz;
}

QString offsetText(qint64 units)
{
    const qint64 kilohertz = units / kUnitsPerKilohertz;
    return QString::number(kilohertz / 1000) + QLatin1Char('.') +
           QStringLiteral("%1").arg(kilohertz % 1000, 3, 10, QLatin1Char('0'));
}

QString offsetFieldText(QStringView text)
{
    QString number = text.trimmed().toString();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool isNumber = false;
    const double value = number.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return QStringLiteral("0.000");
    return QString::number(value, 'f', 3);
}

QString qsoNumberText(int number)
{
    return QStringLiteral("%1").arg(std::max(number, 1), 3, 10, QLatin1Char('0'));
}

QString qsoNumberText(const QString &text)
{
    return qsoNumberText(qsoNumber(text));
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

} // namespace qb::pages
