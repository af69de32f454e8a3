#include "control/RigctlLine.h"

#include "control/HamlibNames.h"

#include <array>

namespace qb::control {
namespace {

using C = RigCommand;

const std::array<RigCommandRow, 17> &rows()
{
    static const std::array<RigCommandRow, 17> table{{
        {C::GetFreq, 'f', "get_freq", 0, {QStringLiteral("Frequency")}},
        {C::SetFreq, 'F', "set_freq", 1, {}},
        {C::GetMode, 'm', "get_mode", 0, {QStringLiteral("Mode"), QStringLiteral("Passband")}},
        {C::SetMode, 'M', "set_mode", 2, {}},
        {C::GetVfo, 'v', "get_vfo", 0, {QStringLiteral("VFO")}},
        {C::SetVfo, 'V', "set_vfo", 1, {}},
        {C::GetSplitVfo,
         's',
         "get_split_vfo",
         0,
         {QStringLiteral("Split"), QStringLiteral("TX VFO")}},
        {C::SetSplitVfo, 'S', "set_split_vfo", 2, {}},
        {C::GetPtt, 't', "get_ptt", 0, {QStringLiteral("PTT")}},
        {C::SetPtt, 'T', "set_ptt", 1, {}},
        {C::GetLevel, 'l', "get_level", 1, {QString()}},
        {C::SetLevel, 'L', "set_level", 2, {}},
        {C::DumpState, 0, "dump_state", 0, {}},
        {C::ChkVfo, 0, "chk_vfo", 0, {QStringLiteral("ChkVFO")}},
        {C::GetPowerstat, 0, "get_powerstat", 0, {QStringLiteral("Power Status")}},
        // Hamlib's client asks before it sets a mode; the port locks nothing.
        {C::GetLockMode, 0, "get_lock_mode", 0, {QStringLiteral("Locked")}},
        {C::Quit, 'q', "quit", 0, {}},
    }};
    return table;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// rigctld's separators of the Extended Response Protocol; '+' writes a record a line.
char separatorOf(char c)
{
    switch (c) {
    case '+':
        return '\n';
    case ';':
    case '|':
    case ',':
        return c;
    default:
        return 0;
    }
}

const RigCommandRow *rowOfWord(QByteArrayView word)
{
    if (word.size() > 1 && word.front() == '\\') {
        const QByteArrayView name = word.sliced(1);
        for (const RigCommandRow &row : rows()) {
            if (name == QByteArrayView(row.longName))
                return &row;
        }
        return nullptr;
    }
    if (word.size() == 1) {
        for (const RigCommandRow &row : rows()) {
            if (row.letter != 0 && row.letter == word.front())
                return &row;
        }
    }
    return nullptr;
}

} // namespace

std::span<const RigCommandRow> rigCommands()
{
    return rows();
}

const RigCommandRow *rigCommand(RigCommand id)
{
    for (const RigCommandRow &row : rows()) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

bool isTextLine(QByteArrayView line)
{
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 || byte > 0x7E) && c != '\t')
            return false;
    }
    return true;
}

RigLine parseRigLine(QByteArrayView line)
{
    RigLine parsed;
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    if (!isTextLine(line) || line.size() >= kMaxLineBytes) {
        parsed.refusal = kInvalidArgument;
        return parsed;
    }
    QList<QByteArrayView> words;
    qsizetype at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line.at(at)))
            ++at;
        const qsizetype start = at;
        while (at < line.size() && !isBlank(line.at(at)))
            ++at;
        if (at > start)
            words.append(line.sliced(start, at - start));
    }
    if (words.isEmpty()) {
        parsed.empty = true;
        return parsed;
    }
    QByteArrayView first = words.front();
    if (const char separator = separatorOf(first.front())) {
        parsed.separator = separator;
        first = first.sliced(1);
        if (first.isEmpty()) {
            // "+ f": the prefix stands alone before the command.
            words.removeFirst();
            if (words.isEmpty()) {
                parsed.refusal = kUnavailable;
                return parsed;
            }
            first = words.front();
        }
    }
    parsed.row = rowOfWord(first);
    if (!parsed.row) {
        parsed.refusal = kUnavailable;
        return parsed;
    }
    for (qsizetype i = 1; i < words.size(); ++i)
        parsed.arguments.append(words.at(i).toByteArray());
    if (parsed.arguments.size() != parsed.row->arguments)
        parsed.refusal = kInvalidArgument;
    return parsed;
}

} // namespace qb::control
