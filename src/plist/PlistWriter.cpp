// The XML writer: one tag or tag pair per line, one TAB of indentation per level.
#include "plist/PlistDict.h"
#include "plist/PlistText.h"

#include <cstring>

namespace qb {

using plistdetail::Entry;
namespace pt = plisttext;

namespace {

// Appends text as UTF-8. With escape set, "&", "<" and ">" become entities and a carriage
// return a character reference (XML would read it back as a line feed), and the characters XML
// cannot hold at all (other control characters, U+FFFE, U+FFFF) become U+FFFD, so that the file
// stays well-formed XML whatever a value holds and the reader never refuses what was written.
// A lone surrogate becomes U+FFFD, as any UTF-8 conversion does.
void appendUtf8(QByteArray &out, QStringView text, bool escape)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    // At most five bytes per UTF-16 unit ("&amp;", "&#13;"); the unused tail is cut off below.
    const qsizetype start = out.size();
    out.resize(start + n * 5);
    char *const base = out.data();
    char *d = base + start;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            if (escape && (c == u'&' || c == u'<' || c == u'>' || c == u'\r')) {
                const char *entity = c == u'&'   ? "&amp;"
                                     : c == u'<' ? "&lt;"
                                     : c == u'>' ? "&gt;"
                                                 : "&#13;";
                const std::size_t length = std::strlen(entity);
                std::memcpy(d, entity, length);
                d += length;
            } else if (escape && c < 0x20 && c != u'\t' && c != u'\n') {
                *d++ = char(0xEF);
                *d++ = char(0xBF);
                *d++ = char(0xBD);
            } else {
                *d++ = char(c);
            }
        } else if (c < 0x800) {
            *d++ = char(0xC0 | (c >> 6));
            *d++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, p[i + 1]);
            ++i;
            *d++ = char(0xF0 | (u >> 18));
            *d++ = char(0x80 | ((u >> 12) & 0x3F));
            *d++ = char(0x80 | ((u >> 6) & 0x3F));
            *d++ = char(0x80 | (u & 0x3F));
        } else {
            const bool unwritable =
                QChar::isSurrogate(c) || (escape && (c == 0xFFFE || c == 0xFFFF));
            const char16_t u = unwritable ? char16_t(0xFFFD) : c;
            *d++ = char(0xE0 | (u >> 12));
            *d++ = char(0x80 | ((u >> 6) & 0x3F));
            *d++ = char(0x80 | (u & 0x3F));
        }
    }
    out.truncate(d - base);
}

void appendIndent(QByteArray &out, int level)
{
    for (int i = 0; i < level; ++i)
        out.append('\t');
}

void appendLine(QByteArray &out, int level, const char *text)
{
    appendIndent(out, level);
    out.append(text);
    out.append('\n');
}

} // namespace

QString plistDict::BracketsToCode(const QString &text)
{
    if (!text.contains(u'&') && !text.contains(u'<') && !text.contains(u'>'))
        return text;
    QString result = text;
    result.replace(u'&', QStringLiteral("&amp;"));
    result.replace(u'<', QStringLiteral("&lt;"));
    result.replace(u'>', QStringLiteral("&gt;"));
    return result;
}

void plistDict::Write(QByteArray &out, int level) const
{
    writeEntries(out, level);
}

void plistDict::writeEntries(QByteArray &out, int level) const
{
    for (int i = 0; i < table_.size(); ++i) {
        const Entry &entry = table_.at(i);
        if (!isArray_) {
            appendIndent(out, level);
            out.append("<key>", 5);
            appendUtf8(out, entry.key, true);
            out.append("</key>\n", 7);
        }
        const QString &type = entry.type;
        if (entry.child) {
            const bool array = pt::isArrayType(type);
            if (entry.child->count() > 0) {
                appendLine(out, level, array ? "<array>" : "<dict>");
                entry.child->writeEntries(out, level + 1);
                appendLine(out, level, array ? "</array>" : "</dict>");
            } else {
                appendLine(out, level, array ? "<array/>" : "<dict/>");
            }
        } else if (pt::ciEqual(type, u"data")) {
            appendLine(out, level, "<data>");
            appendIndent(out, level);
            appendUtf8(out, entry.value, true);
            out.append('\n');
            appendLine(out, level, "</data>");
        } else if (pt::ciEqual(type, u"boolean")) {
            appendLine(out, level, pt::ciEqual(entry.value, u"true") ? "<true/>" : "<false/>");
        } else {
            appendIndent(out, level);
            out.append('<');
            appendUtf8(out, type, false);
            out.append('>');
            appendUtf8(out, entry.value, true);
            out.append("</", 2);
            appendUtf8(out, type, false);
            out.append(">\n", 2);
        }
    }
}

} // namespace qb
