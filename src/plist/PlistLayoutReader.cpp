// The shortcut for files in the writer's own layout: the four standard header lines, tags from
// the writer's set without attributes, text without markup, entities or characters XML refuses,
// and the two closing lines. That is a small part of XML, checked here byte by byte at several
// times QXmlStreamReader's speed; whatever falls outside it, whether well-formed or not, is left
// to QXmlStreamReader (readXmlDocumentGeneral), which reads such a file into the same tree. The
// fuzz target compares the two readers on every input this one accepts.
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PlistNodeBuilder.h"
#include "plist/PlistOpenContainers.h"
#include "plist/PlistReader.h"
#include "plist/PlistText.h"

#include <cstring>
#include <optional>

namespace qb {

namespace pt = plisttext;
using plistdetail::NodeBuilder;
using Refusal = plistdetail::OpenContainers::Refusal;

namespace {

const QByteArray &standardHeaderBytes()
{
    static const QByteArray bytes = [] {
        QByteArray joined;
        for (const QString &line : plist::StandardHeaders())
            joined += line.toUtf8() + '\n';
        return joined;
    }();
    return bytes;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text between two tags as XML reads it, or nothing when it holds anything this reader
// leaves to QXmlStreamReader: a carriage return (XML turns it into a line feed), "]]>", a
// character XML refuses, an entity other than the predefined ones and character references,
// bytes that are not UTF-8.
std::optional<QString> decodeText(QByteArrayView raw)
{
    bool ampersand = false;
    bool high = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x20) {
            if (c != '\t' && c != '\n')
                return std::nullopt;
        } else if (c == '&') {
            ampersand = true;
        } else if (c == '>') {
            if (i >= 2 && raw[i - 1] == ']' && raw[i - 2] == ']')
                return std::nullopt;
        } else if (c >= 0x80) {
            high = true;
        }
    }
    QString text;
    if (!ampersand) {
        text = QString::fromUtf8(raw);
    } else {
        QByteArray decoded;
        decoded.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size();) {
            if (raw[i] != '&') {
                decoded.append(raw[i++]);
                continue;
            }
            const QByteArrayView rest =
                raw.sliced(i + 1, std::min<qsizetype>(10, raw.size() - i - 1));
            const qsizetype semicolon = pt::findByte(rest, ';');
            const auto character =
                semicolon > 0 ? pt::xmlReferenceCharacter(rest.first(semicolon)) : std::nullopt;
            if (!character)
                return std::nullopt;
            pt::appendUtf8CodePoint(decoded, *character);
            i += semicolon + 2;
        }
        text = QString::fromUtf8(decoded);
    }
    if (high) {
        // Bytes that are not UTF-8 decode to U+FFFD; one written as such is left to the
        // general reader rather than told apart here.
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == 0xFFFD || u == 0xFFFE || u == 0xFFFF)
                return std::nullopt;
        }
    }
    return text;
}

class LayoutReader
{
public:
    LayoutReader(QByteArrayView data, plistDict &root, plist *owner)
        : p_(data.data())
        , end_(data.data() + data.size())
        , data_(data)
        , root_(root)
        , owner_(owner)
    {}

    bool run()
    {
        const QByteArray &headers = standardHeaderBytes();
        if (!data_.startsWith(headers))
            return false;
        p_ += headers.size();
        NodeBuilder::init(root_, QStringLiteral("root"), false, nullptr, owner_);
        open_.openRoot(root_);
        while (!open_.empty()) {
            skipSpace();
            if (p_ == end_ || *p_ != '<')
                return false;
            ++p_;
            const auto *gt = static_cast<const char *>(std::memchr(p_, '>', size_t(end_ - p_)));
            if (!gt)
                return false;
            const QByteArrayView tag(p_, gt - p_);
            p_ = gt + 1;
            if (!onTag(tag))
                return false;
        }
        skipSpace();
        if (!QByteArrayView(p_, end_ - p_).startsWith("</plist>"))
            return false;
        p_ += 8;
        skipSpace();
        return p_ == end_;
    }

private:
    void skipSpace()
    {
        while (p_ != end_ && isXmlSpace(*p_))
            ++p_;
    }

    bool onTag(QByteArrayView tag)
    {
        plistDict &node = open_.node();
        if (tag == "/dict" || tag == "/array") {
            if ((tag == "/array") != node.isArray() || open_.keyWaits())
                return false;
            open_.close();
            return true;
        }
        if (tag == "key") {
            if (open_.mayTakeKey() != Refusal::None)
                return false;
            std::optional<QString> key = readText(tag);
            if (!key)
                return false;
            open_.takeKey(std::move(*key));
            return true;
        }
        QString key;
        if (open_.nextValue(key) != Refusal::None)
            return false;
        return onValue(node, key, tag);
    }

    bool onValue(plistDict &node, const QString &key, QByteArrayView tag)
    {
        QString type;
        if (tag == "string")
            type = QStringLiteral("string");
        else if (tag == "integer")
            type = QStringLiteral("integer");
        else if (tag == "real")
            type = QStringLiteral("real");
        else if (tag == "date")
            type = QStringLiteral("date");
        if (!type.isNull()) {
            std::optional<QString> text = readText(tag);
            if (!text)
                return false;
            NodeBuilder::setScalar(node, key, type, std::move(*text));
            return true;
        }
        if (tag == "true/" || tag == "false/") {
            NodeBuilder::setScalar(node, key, QStringLiteral("boolean"),
                                   pt::booleanText(tag == "true/"));
            return true;
        }
        if (tag == "data") {
            std::optional<QString> text = readText(tag);
            if (!text)
                return false;
            text->removeIf(
                [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
            NodeBuilder::setScalar(node, key, QStringLiteral("data"), std::move(*text));
            return true;
        }
        if (tag == "string/") {
            NodeBuilder::setScalar(node, key, QStringLiteral("string"), QString());
            return true;
        }
        const bool open = tag == "dict" || tag == "array";
        const bool empty = tag == "dict/" || tag == "array/";
        if (!open && !empty)
            return false;
        const bool array = tag.startsWith("array");
        if (open_.fullDepth())
            return false;
        plistDict &child = NodeBuilder::setContainer(
            node, key, array ? QStringLiteral("array") : QStringLiteral("dict"), array);
        if (open)
            open_.open(child);
        return true;
    }

    // The text after an opening tag up to its own closing tag.
    std::optional<QString> readText(QByteArrayView tag)
    {
        const auto *lt = static_cast<const char *>(std::memchr(p_, '<', size_t(end_ - p_)));
        if (!lt)
            return std::nullopt;
        const QByteArrayView after(lt, end_ - lt);
        if (after.size() < tag.size() + 3 || after[1] != '/' ||
            after.sliced(2, tag.size()) != tag || after[tag.size() + 2] != '>')
            return std::nullopt;
        const QByteArrayView raw(p_, lt - p_);
        p_ = lt + tag.size() + 3;
        return decodeText(raw);
    }

    const char *p_;
    const char *const end_;
    const QByteArrayView data_;
    plistDict &root_;
    plist *const owner_;
    plistdetail::OpenContainers open_;
};

} // namespace

bool readWriterLayout(QByteArrayView data, QStringList &headers, plistDict &root, plist *owner)
{
    LayoutReader reader(data, root, owner);
    if (!reader.run()) {
        NodeBuilder::init(root, QStringLiteral("root"), false, nullptr, owner);
        return false;
    }
    headers = plist::StandardHeaders();
    return true;
}

} // namespace qb
