#pragma once
// Cutting and padding texts to fixed lengths, and the small tests the memory table's cells and
// the file readers make of a field.

#include <QString>
#include <QStringView>

namespace qb {

// Without the first (UnLeft) or last (UnRight) n characters; empty when the text has n
// characters or fewer. A negative n counts as 0.
QString UnLeft(const QString &s, qsizetype n);
QString UnRight(const QString &s, qsizetype n);

// Padded with blanks on the right (FillRight) or the left (FillLeft) to width characters, or
// cut to its first width characters when it is longer (both cut at the end).
QString FillRight(const QString &text, qsizetype width);
QString FillLeft(const QString &text, qsizetype width);

// Whether the text is one or more of the digits 0-9 and nothing else.
bool isAllDigits(QStringView text);
// Whether the text is the word, letter case ignored.
bool isWord(const QString &text, const char *word);

} // namespace qb
