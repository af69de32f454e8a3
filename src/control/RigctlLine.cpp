#include "control/RigctlLine.h"

#include "control/HamlibNames.h"

namespace qb::control {
namespace {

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
        return rigCommandNamed(word.sliced(1));
    }
    if (word.size() == 1) {
        for (const RigCommandRow &row : rigCommands()) {
            if (row.letter != 0 && row.letter == word.front())
                return &row;
        }
    }
    return nullptr;
}

} // namespace

const RigCommandRow *rigCommandNamed(QByteArrayView longName)
{
    for (const RigCommandRow &row : rigCommands()) {
        if (longName == QByteArrayView(row.longName))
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

QByteArrayView withoutLineEnd(QByteArrayView line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

RigLine parseRigLine(QByteArrayView line)
{
    RigLine parsed;
    line = withoutLineEnd(line);
    if (!isTextLine(line) || line.size() > kMaxLineBytes) {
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
