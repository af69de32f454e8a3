#include "app/ShortcutText.h"

#include <QRegularExpression>
#include <QStringList>

namespace qb {
namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char(' ');
}

// The modifier a word names; ok is false for a word that names none.
Qt::KeyboardModifier modifierOf(const QString &word, bool &ok)
{
    const QString w = word.toLower();
    ok = true;
    if (w == QLatin1String("cmd") || w == QLatin1String("command"))
        return Qt::ControlModifier;
    if (w == QLatin1String("option") || w == QLatin1String("opt") || w == QLatin1String("alt"))
        return Qt::AltModifier;
    if (w == QLatin1String("shift"))
        return Qt::ShiftModifier;
    ok = false;
    return Qt::NoModifier;
}

} // namespace

QKeySequence shortcutFromText(const QString &text)
{
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return {};

    // The key is what follows the last separator; a separator character standing last after
    // another separator is itself the key ("Cmd++").
    QString key;
    if (rest.size() >= 2 && isSeparator(rest.back()) && isSeparator(rest.at(rest.size() - 2))) {
        key = rest.right(1);
        rest.chop(2);
    } else {
        qsizetype cut = rest.size() - 1;
        while (cut >= 0 && !isSeparator(rest.at(cut)))
            --cut;
        key = rest.mid(cut + 1);
        rest.truncate(qMax<qsizetype>(cut, 0));
    }

    Qt::KeyboardModifiers modifiers;
    static const QRegularExpression separators(QStringLiteral("[+ ]"));
    for (const QString &word : rest.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const Qt::KeyboardModifier modifier = modifierOf(word, ok);
        if (!ok)
            return {};
        modifiers |= modifier;
    }

    const QKeySequence keyOnly =
        QKeySequence::fromString(key.toUpper(), QKeySequence::PortableText);
    if (keyOnly.count() != 1 || keyOnly[0].keyboardModifiers() != Qt::NoModifier ||
        keyOnly[0].key() == Qt::Key_unknown)
        return {};
    return QKeySequence(QKeyCombination(modifiers, keyOnly[0].key()));
}

} // namespace qb
