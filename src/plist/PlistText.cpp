/*
 * Converts between the text a property list stores and the values a program works with: numbers,
 * dates, colours, array index keys and XML character references. It also compares, searches and
 * hashes text without regard to letter case, using one shared folding so that the results agree.
 * The functions are free and keep no state except a table of small index keys built on first use.
 * Malformed input raises no error here: numbers and colours fall back to 0, while dates and
 * references come back as nullopt for the caller to handle.
 */
#include "plist/PlistText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qb::plisttext {

// Lengths must match, and units that differ are compared again after foldAscii. ciHash folds the
// same way, so keys equal here have equal hashes; change the folding in both or lookups by hash
// miss.
bool ciEqual(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (pa[i] != pb[i] && foldAscii(pa[i]) != foldAscii(pb[i]))
            return false;
    }
    return true;
}

// The size test must come first, since first() needs a length within the text. An empty prefix
// matches any text.
bool ciStartsWith(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && ciEqual(text.first(prefix.size()), prefix);
}

bool ciEndsWith(QByteArrayView text, QByteArrayView suffix)
{
    return text.size() >= suffix.size() && ciEqual(text.last(suffix.size()), suffix);
}

qsizetype ciIndexOf(QByteArrayView text, QByteArrayView needle)
{
    if (needle.isEmpty())
        return 0;
    // Negative when the needle is longer than the text; the loop then does not run and the result
    // is -1.
    const qsizetype last = text.size() - needle.size();
    const char first = foldAscii(needle.front());
    for (qsizetype i = 0; i <= last; ++i) {
        // Comparing the first character alone spares the full comparison at most positions that
        // cannot match.
        if (foldAscii(text[i]) == first && ciEqual(text.sliced(i, needle.size()), needle))
            return i;
    }
    return -1;
}

std::size_t ciHash(QStringView key)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const QChar c : key) {
        h ^= foldAscii(char16_t(c.unicode()));
        h *= 1099511628211ull;
    }
    // Folds high bits into the low ones, which matters to a table that picks its bucket from the
    // low bits.
    return std::size_t(h ^ (h >> 29));
}

bool isContainerType(QStringView type)
{
    return ciEqual(type, u"dict") || ciEqual(type, u"array");
}

bool isArrayType(QStringView type)
{
    return ciEqual(type, u"array");
}

QString indexKey(qint64 index)
{
    // The texts "0" to "4095" live in one static buffer; the strings handed out refer to it
    // without owning it, so copying them costs neither an allocation nor a reference count.
    constexpr int kShared = 4096;
    struct Table
    {
        std::vector<char16_t> text;
        // Start and length of each number within text, where the digits run together: "12" starts
        // at 14, after ten single digits and "10" and "11", and has length 2. Offsets are kept
        // rather than pointers because text moves as it grows.
        std::vector<std::pair<qsizetype, qsizetype>> spans;
        Table()
        {
            for (int i = 0; i < kShared; ++i) {
                const std::string digits = std::to_string(i);
                spans.emplace_back(qsizetype(text.size()), qsizetype(digits.size()));
                text.insert(text.end(), digits.begin(), digits.end());
            }
        }
    };
    // Never destroyed: keys that refer to it may outlive every other static.
    static const Table &table = *new Table;
    if (index >= 0 && index < kShared) {
        const auto [start, length] = table.spans[std::size_t(index)];
        // The next number's digits follow directly, with no terminator between, so the string has
        // to be read by its length.
        return QString::fromRawData(reinterpret_cast<const QChar *>(table.text.data() + start),
                                    length);
    }
    return QString::number(index);
}

// The inverse of indexKey for canonical keys: "7" gives 7 and "0" gives 0, while "07", "-1" and
// "x" give -1. Refusing leading zeros leaves each index a single spelling. Eighteen digits stay
// below the qint64 limit, so the sum cannot overflow.
qint64 keyAsIndex(QStringView key)
{
    if (key.isEmpty() || key.size() > 18)
        return -1;
    if (key.size() > 1 && key.front() == u'0')
        return -1;
    qint64 value = 0;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return -1;
        value = value * 10 + (u - u'0');
    }
    return value;
}

// Reads the number at the front of the text and ignores what follows: "-3.5 cm" gives -3.5, and
// text with no number gives 0. The sign is taken off by hand because from_chars does not accept a
// leading plus.
double textToDouble(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // from_chars reads the longest number at the front; hand it the printable ASCII run only.
    std::string ascii;
    // The run is capped at 512 characters. A sign elsewhere than after an exponent mark ends it,
    // so "2+3" reads as 2 while "1e+5" is kept whole.
    for (qsizetype j = i; j < text.size() && ascii.size() < 512; ++j) {
        const char16_t u = text[j].unicode();
        if (u <= 32 || u >= 127 || u == u'+' || u == u'-') {
            // A sign is allowed only right after an exponent mark.
            if ((u == u'+' || u == u'-') && !ascii.empty() &&
                (ascii.back() == 'e' || ascii.back() == 'E')) {
                ascii.push_back(char(u));
                continue;
            }
            break;
        }
        ascii.push_back(char(u));
    }
    double value = 0.0;
    const char *begin = ascii.data();
    const char *end = begin + ascii.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the sign of the exponent tells which.
        const std::string consumed(begin, ptr);
        // from_chars leaves value unchanged when out of range, so the result is chosen here:
        // "1e-400" becomes 0 and "1e400" infinity.
        const auto e = consumed.find_first_of("eE");
        const bool tiny =
            e != std::string::npos && e + 1 < consumed.size() && consumed[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// Drops the fraction: 2.9 gives 2 and -2.9 gives -2. NaN needs its own test because it fails both
// comparisons below, and converting it or an out-of-range double to an integer is undefined.
qint32 toInt32Saturated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Values that do not fit stop at the
// nearest limit.
qint64 toInt64Rounded(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::round(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

QString integerText(double value)
{
    return QString::number(toInt64Rounded(value));
}

// The shortest text that reads back as the same double, so 0.1 stays "0.1". Large values may take
// an exponent such as "1e+20", whose sign textToDouble accepts.
QString realText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString makeTwo(int n)
{
    return n >= 10 ? QString::number(n) : QLatin1Char('0') + QString::number(n);
}

// The fields are written as they stand, with no change of time zone before the "Z". A date from
// parseDateText is already UTC and so keeps its clock time.
QString dateText(const QDateTime &date)
{
    const QDate d = date.date();
    const QTime t = date.time();
    return QString::number(d.year()) + QLatin1Char('-') + makeTwo(d.month()) + QLatin1Char('-') +
           makeTwo(d.day()) + QLatin1Char('T') + makeTwo(t.hour()) + QLatin1Char(':') +
           makeTwo(t.minute()) + QLatin1Char(':') + makeTwo(t.second()) + QLatin1Char('Z');
}

namespace {

// A whole number written in decimal digits, optionally with blanks around it.
std::optional<int> plainNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    // Nine digits at most reach 999999999, which fits an int, so the sum below cannot overflow.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Fields count from 1 and the last one runs to the end of the text. In "2024-05-17" field 2 is
// "05" and field 3 is "17"; in "2024-05" field 3 is empty, because the separators run out first.
QStringView field(QStringView text, QChar separator, int n)
{
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0)
            return (i == n - 1) ? text.sliced(start) : QStringView();
        if (i == n - 1)
            return text.sliced(start, next - start);
        start = next + 1;
    }
    return {};
}

// Stops at the first character that is no hexadecimal digit: "F0" gives 240, "1g" gives 1 and "g1"
// gives 0. There is no overflow check; colorFromText passes two characters at most, so the value
// stays within 255.
int leadingHex(QStringView text)
{
    int value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

// The date must have three whole numbers forming a real day, or the result is nullopt. The time is
// read leniently: a missing or unreadable part counts as 0, so "2024-05-17T10" is 10:00:00 and a
// date alone is midnight UTC.
std::optional<QDateTime> parseDateText(QStringView text)
{
    QStringView datePart = text;
    QStringView timePart;
    const qsizetype t = text.indexOf(u'T');
    if (t >= 0) {
        datePart = text.first(t);
        timePart = text.sliced(t + 1);
        if (timePart.endsWith(u'Z', Qt::CaseInsensitive))
            timePart.chop(1);
    }
    const auto year = plainNumber(field(datePart, u'-', 1));
    const auto month = plainNumber(field(datePart, u'-', 2));
    const auto day = plainNumber(field(datePart, u'-', 3));
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    QDateTime result(date, QTime(0, 0), Qt::UTC);
    if (!timePart.isEmpty()) {
        // Held in 64 bits because even a saturated hour count times 3600 must not overflow.
        const qint64 h = toInt32Saturated(textToDouble(field(timePart, u':', 1)));
        const qint64 m = toInt32Saturated(textToDouble(field(timePart, u':', 2)));
        const qint64 s = toInt32Saturated(textToDouble(field(timePart, u':', 3)));
        // Adding seconds instead of building a QTime lets large values carry over: "T24:00:00"
        // becomes midnight of the next day.
        result = result.addSecs(h * 3600 + m * 60 + s);
    }
    return result;
}

bool xmlCharacterAllowed(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The ranges give one to four bytes, the first carrying the high bits and the others six bits
// each: 0xE9 becomes C3 A9. Surrogates are not checked for here; xmlReferenceCharacter has already
// refused them.
void appendUtf8CodePoint(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// Takes the text between "&" and ";": "lt" gives "<", and "#65" and "#x41" both give "A". Names
// and the "x" must be lower case. A reference to a character XML does not allow, such as "#0",
// gives nullopt.
std::optional<char32_t> xmlReferenceCharacter(QByteArrayView name)
{
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "amp")
        return U'&';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    if (name.size() < 2 || name.front() != '#')
        return std::nullopt;
    QByteArrayView digits = name.sliced(1);
    int base = 10;
    if (digits.front() == 'x') {
        base = 16;
        digits = digits.sliced(1);
    }
    // Eight digits at most keep the value within 32 bits, since even FFFFFFFF fits; "#x" without
    // digits is refused here too.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    char32_t value = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * char32_t(base) + char32_t(digit);
    }
    if (!xmlCharacterAllowed(value))
        return std::nullopt;
    return value;
}

// Goes over the bytes once, so "&amp;lt;" gives the text "&lt;" and is not decoded again. Unknown
// references stay as written. Conversion from UTF-8 comes last, when multi-byte characters are
// whole.
QString decodeXmlText(QByteArrayView raw)
{
    if (findByte(raw, '&') < 0)
        return QString::fromUtf8(raw);
    QByteArray decoded;
    decoded.reserve(raw.size());
    qsizetype i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c != '&') {
            decoded.append(c);
            ++i;
            continue;
        }
        // The longest name is a hexadecimal reference: "#x" and up to eight digits.
        const QByteArrayView rest = raw.sliced(i + 1, std::min<qsizetype>(11, raw.size() - i - 1));
        const qsizetype semicolon = findByte(rest, ';');
        const auto character = semicolon > 0 ? xmlReferenceCharacter(rest.first(semicolon))
                                             : std::optional<char32_t>();
        if (character) {
            appendUtf8CodePoint(decoded, *character);
            // Skips the "&", the name and the ";": for "&lt;" the semicolon is at 2 in rest, so i
            // moves by 4.
            i += semicolon + 2;
        } else {
            decoded.append('&');
            ++i;
        }
    }
    return QString::fromUtf8(decoded);
}

// Alpha is not stored: red 255, green 128, blue 0 gives "FF8000".
QString colorText(const QColor &color)
{
    return QString::asprintf("%02X%02X%02X", color.red(), color.green(), color.blue());
}

// Red comes from the first two characters, green from the next two and blue from the last two, so
// "FF8000" gives 255, 128, 0. The min calls keep the slices within a short text, and an empty one
// gives black.
QColor colorFromText(QStringView text)
{
    const int red = leadingHex(text.first(std::min<qsizetype>(2, text.size())));
    const int green =
        text.size() > 2 ? leadingHex(text.sliced(2, std::min<qsizetype>(2, text.size() - 2))) : 0;
    const int blue = leadingHex(text.last(std::min<qsizetype>(2, text.size())));
    return QColor(red, green, blue);
}

} // namespace qb::plisttext
