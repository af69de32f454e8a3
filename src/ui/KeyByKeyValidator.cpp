#include "ui/KeyByKeyValidator.h"

#include <QLineEdit>

#include <algorithm>

namespace qb {

KeyByKeyValidator::KeyByKeyValidator(QObject *parent)
    : QValidator(parent)
{
    if (auto *field = qobject_cast<QLineEdit *>(parent))
        follow(*field);
}

void KeyByKeyValidator::follow(QLineEdit &field)
{
    field_ = &field;
    // Each signal comes once a change is over (its check done), so between changes the field
    // as it stands is what the next change starts from.
    connect(&field, &QLineEdit::textChanged, this, &KeyByKeyValidator::remember);
    connect(&field, &QLineEdit::cursorPositionChanged, this, &KeyByKeyValidator::remember);
    connect(&field, &QLineEdit::selectionChanged, this, &KeyByKeyValidator::remember);
    remember();
}

void KeyByKeyValidator::remember()
{
    if (!field_)
        return;
    before_.text = field_->text();
    if (field_->hasSelectedText()) {
        before_.start = field_->selectionStart();
        before_.end = field_->selectionEnd();
    } else {
        before_.start = before_.end = field_->cursorPosition();
    }
}

bool KeyByKeyValidator::insertedByUser(const QString &input, QStringView &inserted) const
{
    // setText empties the field's undo steps; every change the user makes adds one. A text
    // other than the field's own is a load's check.
    if (!field_ || !field_->isUndoAvailable() || input != field_->text() || input == before_.text)
        return false;
    const QString &text = before_.text;
    const qsizetype start = std::clamp<qsizetype>(before_.start, 0, text.size());
    const qsizetype end = std::clamp<qsizetype>(before_.end, start, text.size());
    const qsizetype after = text.size() - end;
    if (input.size() <= start + after || !input.startsWith(QStringView(text).left(start)) ||
        !input.endsWith(QStringView(text).mid(end)))
        return false; // a removal, an undo: checked whole, as a key that removes is
    inserted = QStringView(input).mid(start, input.size() - start - after);
    return true;
}

QValidator::State KeyByKeyValidator::validate(QString &input, int &pos) const
{
    QStringView pasted;
    if (!insertedByUser(input, pasted))
        return validateKey(input, pos);
    const QString keys = pasted.toString(); // input changes below
    const qsizetype after = before_.text.size() - before_.end;
    QString text = before_.text.left(before_.start) + before_.text.right(after);
    int cursor = before_.start;
    State state = Invalid;
    for (qsizetype i = 0; i < keys.size();) {
        const qsizetype length =
            keys[i].isHighSurrogate() && i + 1 < keys.size() && keys[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QStringView key = QStringView(keys).mid(i, length);
        i += length;
        if (!entersText(key))
            continue;
        QString typed = text;
        typed.insert(cursor, key);
        if (typed.size() > field_->maxLength())
            continue; // the field's own limit takes no more keys
        int at = cursor + int(length);
        const State taken = validateKey(typed, at);
        if (taken == Invalid)
            continue;
        text = typed;
        cursor = std::clamp(at, 0, int(text.size()));
        state = taken;
    }
    if (state == Invalid)
        return Invalid; // as no key went in, the field stays as it was
    input = text;
    pos = cursor;
    return state;
}

bool entersText(QStringView key)
{
    if (key.isEmpty())
        return false;
    const QChar c = key.front();
    if (c.isPrint() || c.category() == QChar::Other_Format ||
        c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && key.size() > 1 && key[1].isLowSurrogate();
}

} // namespace qb
