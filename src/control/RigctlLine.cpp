#include "control/RigctlLine.h"

#include "control/HamlibCommands.h"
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
        // rigctld quits at either letter.
        const char letter = word.front() == 'Q' ? 'q' : word.front();
        for (const RigCommandRow &row : rigCommands()) {
            if (row.letter != 0 && row.letter == letter)
                return &row;
        }
    }
    return nullptr;
}

// A one-letter command that takes no argument, written as a word ("f", ";m").
bool isBareLetterCommand(QByteArrayView word)
{
    if (word.size() == 2 && separatorOf(word.front()))
        word = word.sliced(1);
    if (word.size() != 1)
        return false;
    if (const RigCommandRow *row = rowOfWord(word))
        return row->arguments == 0;
    const HamlibCommand *other = otherHamlibCommandOfWord(word);
    return other && other->arguments == 0;
}

// The line's words, split at blanks; and, as rigctld reads a command letter by letter, a
// separator right after a command that takes no argument starts the next command there: "f;m"
// is f, then m answered in the Extended Response Protocol with ';' ("f;\\get_mode" alike).
QList<QByteArrayView> wordsOf(QByteArrayView line)
{
    QList<QByteArrayView> words;
    qsizetype at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line.at(at)))
            ++at;
        const qsizetype start = at;
        while (at < line.size() && !isBlank(line.at(at)))
            ++at;
        QByteArrayView word = line.sliced(start, at - start);
        while (!word.isEmpty()) {
            const qsizetype after = separatorOf(word.front()) ? 2 : 1;
            if (word.size() <= after || !separatorOf(word.at(after)) ||
                !isBareLetterCommand(word.first(after))) {
                words.append(word);
                break;
            }
            words.append(word.first(after));
            // A separator that ends the word starts nothing.
            word = word.size() == after + 1 ? QByteArrayView() : word.sliced(after);
        }
    }
    return words;
}

// Whether a word begins a command of its own: the name of one of the port's commands or of
// another of rigctld's, perhaps after a separator.
bool startsCommand(QByteArrayView word)
{
    if (separatorOf(word.front()))
        word = word.sliced(1);
    return word.isEmpty() || rowOfWord(word) != nullptr ||
           otherHamlibCommandOfWord(word) != nullptr;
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

QList<RigLine> parseRigLines(QByteArrayView line)
{
    line = withoutLineEnd(line);
    if (!isTextLine(line) || line.size() > kMaxLineBytes) {
        RigLine refused;
        refused.refusal = kInvalidArgument;
        return {refused};
    }
    const QList<QByteArrayView> words = wordsOf(line);
    QList<RigLine> commands;
    qsizetype next = 0;
    while (next < words.size()) {
        RigLine parsed;
        QByteArrayView first = words.at(next++);
        if (const char separator = separatorOf(first.front())) {
            parsed.separator = separator;
            first = first.sliced(1);
            if (first.isEmpty()) {
                // "+ f": the prefix stands alone before the command.
                if (next == words.size()) {
                    parsed.refusal = kUnavailable;
                    commands.append(parsed);
                    break;
                }
                first = words.at(next++);
            }
        }
        parsed.row = rowOfWord(first);
        // Its arguments, then any word that starts no command: an argument too many, which
        // refuses a command served as rigctld does. A command the port does not serve is
        // answered once whatever follows it: the arguments rigctld reads for it are its own
        // (the rest of the line for send_cmd and send_morse), and so are the words after a word
        // that names no command at all, up to one that starts a command.
        const HamlibCommand *other = parsed.row ? nullptr : otherHamlibCommandOfWord(first);
        const int wanted = parsed.row ? parsed.row->arguments : other ? other->arguments : 0;
        while (next < words.size() && (wanted == kRestOfLine || parsed.arguments.size() < wanted ||
                                       !startsCommand(words.at(next))))
            parsed.arguments.append(words.at(next++).toByteArray());
        if (!parsed.row)
            parsed.refusal = kUnavailable;
        else if (parsed.arguments.size() != parsed.row->arguments)
            parsed.refusal = kInvalidArgument;
        // rigctld answers a quit plainly, whatever its prefix ("+q": RPRT 0).
        if (parsed.row && parsed.row == rigCommandNamed("quit"))
            parsed.separator = 0;
        commands.append(parsed);
    }
    return commands;
}

RigLine parseRigLine(QByteArrayView line)
{
    const QList<RigLine> commands = parseRigLines(line);
    if (commands.isEmpty()) {
        RigLine empty;
        empty.empty = true;
        return empty;
    }
    return commands.front();
}

qsizetype rigLineEnd(QByteArrayView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == '\n' || text.at(at) == '\r')
            return at;
    }
    return -1;
}

} // namespace qb::control
