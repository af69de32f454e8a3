#pragma once
// Text rules shared by the property-list model, reader, writer and binary converter: ASCII
// case folding, the lenient text-to-number conversion, and the stored text of numbers, dates
// and colours. Pure functions, no widgets and no document state.

#include <QByteArrayView>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace qb::plisttext {

// Keys, type names and marker texts compare with ASCII letters folded; other characters
// compare exactly.
inline char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
inline char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

bool ciEqual(QStringView a, QStringView b);
inline bool ciEqual(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    const char *pa = a.data();
    const char *pb = b.data();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (pa[i] != pb[i] && foldAscii(pa[i]) != foldAscii(pb[i]))
            return false;
    }
    return true;
}
// Position of the byte c in text, or -1 (a plain byte scan; Qt's view search is a general one).
inline qsizetype findByte(QByteArrayView text, char c)
{
    const void *p =
        text.isEmpty() ? nullptr : std::memchr(text.data(), c, std::size_t(text.size()));
    return p ? static_cast<const char *>(p) - text.data() : -1;
}

bool ciStartsWith(QByteArrayView text, QByteArrayView prefix);
bool ciEndsWith(QByteArrayView text, QByteArrayView suffix);
// Position of the first occurrence of needle in text, letters folded; -1 when absent.
qsizetype ciIndexOf(QByteArrayView text, QByteArrayView needle);
std::size_t ciHash(QStringView key);

// "dict" or "array", in any letter case.
bool isContainerType(QStringView type);
bool isArrayType(QStringView type);

// The decimal text of a non-negative element index, shared for small indexes so that reading
// large arrays does not allocate a key per element.
QString indexKey(qint64 index);
// The index a key names when it is the plain decimal text of a non-negative number ("0", "17";
// no sign, no leading zero); -1 otherwise.
qint64 keyAsIndex(QStringView key);

// The number at the start of a text, as a lenient text-to-number conversion reads it: leading
// blanks skipped, an optional sign, digits, an optional fraction and exponent; 0 when the text
// does not start with a number ("true", "", "abc").
double textToDouble(QStringView text);
// A double as a 32-bit integer: truncated toward zero and held at the type's limits; NaN is 0.
qint32 toInt32Saturated(double value);
// A double as a 64-bit integer: rounded half away from zero and held at the type's limits.
qint64 toInt64Rounded(double value);

// Stored texts of the scalar types.
QString integerText(double value);
QString realText(double value);
QString booleanText(bool value);
QString makeTwo(int n);
// Year-MM-DDTHH:MM:SSZ from the date's own clock fields (no time-zone conversion).
QString dateText(const QDateTime &date);

// Reads a stored date text: the date part before "T" split at "-" into year, month and day,
// the time part after it (a final "Z" dropped) split at ":" into hour, minute and second.
// Without a valid year, month and day there is no date. The result carries the clock fields as
// stored, in UTC time spec, because the stored text claims UTC with its "Z".
std::optional<QDateTime> parseDateText(QStringView text);

// Text between tags as UTF-8 bytes, with the predefined XML entities (&lt; &gt; &amp; &quot;
// &apos;) and numeric character references of characters XML allows decoded; anything else
// that starts with "&" stays as written.
// Characters XML 1.0 allows in a document.
bool xmlCharacterAllowed(char32_t c);
// Appends the character's UTF-8 bytes.
void appendUtf8CodePoint(QByteArray &out, char32_t c);
// The character a predefined entity or a character reference names (the text between "&" and
// ";"), when XML allows it.
std::optional<char32_t> xmlReferenceCharacter(QByteArrayView name);

QString decodeXmlText(QByteArrayView raw);

// RRGGBB in upper-case hexadecimal.
QString colorText(const QColor &color);
// Red from the first two characters, green from the third and fourth, blue from the last two;
// a piece that is not hexadecimal counts 0.
QColor colorFromText(QStringView text);

} // namespace qb::plisttext
