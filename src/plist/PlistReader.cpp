// The XML reader: line rules that turn the writer's layout back into a tree of nodes.
//
// Each line loses its leading control characters (the TAB indentation) and is cut into fields
// wherever one tag follows another directly ("><"). Each field is then taken by the first rule
// that applies:
//   1. "<key>...": the current key (and the current field) become its text.
//   2. The node's end tag ("</dict>" or "</array>"): the node ends when it is the line's last
//      field.
//   3. While a value spanning lines is open: the field is a further piece of it, up to its
//      closing tag; pieces are joined with a CR (for data without separator).
//   4. A field holding ">" is a tag: "<true/>", "<false/>", the closing tag of the open value, or
//      an opening tag whose type name is what stands between "<" and ">". A scalar's text
//      follows it on the same line up to "</" + type; a "<dict>" or "<array>" starts a child
//      that reads the following lines up to its own end tag.
//   5. Any other field is ignored.
// In an array node every element takes the next index ("0", "1", ...) as its key.
#include "plist/PlistReader.h"

#include "plist/PlistDict.h"
#include "plist/PlistNodeBuilder.h"
#include "plist/PlistText.h"

#include <cstring>

namespace qb {

namespace pt = plisttext;
using plistdetail::NodeBuilder;

QByteArrayView PlistLineReader::readLine()
{
    if (atEnd())
        return {};
    const char *begin = data_.data() + pos_;
    const qsizetype remaining = data_.size() - pos_;
    const auto *lf = static_cast<const char *>(std::memchr(begin, '\n', size_t(remaining)));
    const qsizetype lineLength = lf ? lf - begin : remaining;
    const auto *cr = static_cast<const char *>(std::memchr(begin, '\r', size_t(lineLength)));
    if (cr) {
        const qsizetype length = cr - begin;
        // CR LF is one line end; a lone CR is one too.
        pos_ += length + ((cr + 1 == lf) ? 2 : 1);
        return QByteArrayView(begin, length);
    }
    pos_ += lineLength + (lf ? 1 : 0);
    return QByteArrayView(begin, lineLength);
}

bool PlistLineReader::enter()
{
    if (++depth_ <= kMaxDepth)
        return true;
    tooDeep_ = true;
    pos_ = data_.size();
    return false;
}

namespace {

QByteArrayView stripLeadingControls(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 32)
        ++i;
    return line.sliced(i);
}

// Position of the two-byte sequence first, second in text from `from` on; -1 when absent.
// A scan for the first byte beats a general substring search for so short a needle.
qsizetype findPair(QByteArrayView text, char first, char second, qsizetype from = 0)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    const char *p = begin + from;
    while (p < end - 1) {
        p = static_cast<const char *>(std::memchr(p, first, size_t(end - 1 - p)));
        if (!p)
            return -1;
        if (p[1] == second)
            return p - begin;
        ++p;
    }
    return -1;
}

// field is exactly "</" + tag + ">".
bool isClosingTag(QByteArrayView field, QByteArrayView tag)
{
    return field.size() == tag.size() + 3 && field.startsWith("</") && field.endsWith('>') &&
           pt::ciEqual(field.sliced(2, tag.size()), tag);
}

// Position of "</" + tag (with the closing ">" when withEnd is set) in text; -1 when absent.
qsizetype findClosingTag(QByteArrayView text, QByteArrayView tag, bool withEnd)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = findPair(text, '<', '/', from);
        if (p < 0)
            return -1;
        const QByteArrayView after = text.sliced(p + 2);
        if (after.size() >= tag.size() && pt::ciEqual(after.first(tag.size()), tag) &&
            (!withEnd || (after.size() > tag.size() && after[tag.size()] == '>')))
            return p;
        from = p + 1;
    }
}

bool isDataType(QByteArrayView type)
{
    return pt::ciEqual(type, "data");
}

bool isContainer(QByteArrayView type)
{
    return pt::ciEqual(type, "dict") || pt::ciEqual(type, "array");
}

// The working values of one node's reading.
class NodeReader
{
public:
    NodeReader(plistDict &node, PlistLineReader &in)
        : node_(node)
        , in_(in)
        , endTag_(node.isArray() ? QByteArrayView("</array>") : QByteArrayView("</dict>"))
    {}

    void run()
    {
        while (!in_.atEnd() && !pt::ciEqual(field_, endTag_) && !pt::ciEqual(field_, "<dict/>")) {
            const QByteArrayView line = stripLeadingControls(in_.readLine());
            qsizetype start = 0;
            for (;;) {
                // Tags that follow each other directly are separate fields.
                const qsizetype joint = findPair(line, '>', '<', start);
                const QByteArrayView field =
                    joint < 0 ? line.sliced(start) : line.sliced(start, joint + 1 - start);
                onField(field);
                if (joint < 0 || in_.tooDeep())
                    break;
                start = joint + 1;
            }
        }
    }

private:
    void onField(QByteArrayView field)
    {
        field_ = field;
        if (pt::ciStartsWith(field, "<key>")) {
            QByteArrayView text = field.sliced(5);
            if (pt::ciEndsWith(text, "</key>"))
                text.chop(6);
            key_ = pt::decodeXmlText(text);
            field_ = text;
            return;
        }
        if (pt::ciEqual(field, endTag_))
            return;
        if (open_ && !isClosingTag(field, lastTag_)) {
            continuation(field);
            return;
        }
        const qsizetype gt = pt::findByte(field, '>');
        if (gt < 0)
            return;
        lastTag_ = field.first(gt);
        if (lastTag_.startsWith('<'))
            lastTag_ = lastTag_.sliced(1);
        if (pt::ciEqual(lastTag_, "false/") || pt::ciEqual(lastTag_, "true/")) {
            elementStart();
            const bool value = pt::ciEqual(lastTag_, "true/");
            NodeBuilder::setScalar(node_, key_, QStringLiteral("boolean"), pt::booleanText(value));
            curType_ = "boolean";
            return;
        }
        if ((lastTag_.size() == curType_.size() + 1 && lastTag_.startsWith('/') &&
             pt::ciEqual(lastTag_.sliced(1), curType_)) ||
            pt::ciEqual(lastTag_, "/key")) {
            // The closing tag of a value whose text stood on the lines before; a stray one
            // changes nothing.
            if (open_) {
                open_ = false;
                if (pending_ == "\r")
                    pending_.clear();
                NodeBuilder::setValue(node_, key_, pt::decodeXmlText(pending_));
            }
            pending_.clear();
            return;
        }
        opening(field.sliced(gt + 1));
    }

    void continuation(QByteArrayView field)
    {
        QByteArrayView piece = field;
        bool closed = false;
        const qsizetype end = findClosingTag(field, lastTag_, true);
        if (end >= 0) {
            piece = field.first(end);
            field_ = piece;
            closed = true;
            open_ = false;
        }
        pending_.append(piece.data(), piece.size());
        if (!isDataType(lastTag_))
            pending_.append('\r');
        if (closed)
            NodeBuilder::setValue(node_, key_, pt::decodeXmlText(pending_));
    }

    void opening(QByteArrayView rest)
    {
        elementStart();
        curType_ = lastTag_;
        selfClosing_ = curType_.endsWith('/');
        if (selfClosing_)
            curType_.chop(1);
        const QString typeName = NodeBuilder::internType(curType_);
        if (isContainer(curType_)) {
            readChild(typeName);
            return;
        }
        if (selfClosing_) {
            // "<string/>" is an empty value, not the start of one.
            NodeBuilder::setScalar(node_, key_, typeName, QString());
            return;
        }
        field_ = rest;
        const qsizetype end = findClosingTag(rest, curType_, false);
        if (end >= 0) {
            NodeBuilder::setScalar(node_, key_, typeName, pt::decodeXmlText(rest.first(end)));
            return;
        }
        // A value spanning lines: its text follows on the next lines up to its closing tag.
        NodeBuilder::setType(node_, key_, typeName);
        open_ = true;
        pending_.clear();
        if (pt::findByte(rest, '>') < 0) {
            pending_.append(rest.data(), rest.size());
            if (!isDataType(curType_))
                pending_.append('\r');
        }
    }

    void readChild(const QString &typeName)
    {
        const bool array = pt::isArrayType(typeName);
        plistDict &child = NodeBuilder::setContainer(node_, key_, typeName, array);
        if (in_.enter())
            child.Load(in_, key_, array, &node_, node_.rootClass(), !selfClosing_);
        in_.leave();
        if (selfClosing_ && !array)
            field_ = {};
    }

    // Every element of an array takes the next index as its key.
    void elementStart()
    {
        if (!node_.isArray())
            return;
        int &index = NodeBuilder::indexOf(node_);
        ++index;
        key_ = pt::indexKey(index);
    }

    plistDict &node_;
    PlistLineReader &in_;
    const QByteArrayView endTag_;
    QByteArrayView field_;
    QByteArrayView curType_;
    QByteArrayView lastTag_;
    QString key_;
    QByteArray pending_;
    bool open_ = false;
    bool selfClosing_ = false;
};

} // namespace

void plistDict::Load(PlistLineReader &stream, const QString &name, bool isArray, plistDict *parent,
                     plist *rootClass, bool reading)
{
    NodeBuilder::init(*this, name, isArray, parent, rootClass);
    if (!reading)
        return;
    NodeReader(*this, stream).run();
}

QString plistDict::CodeToBrackets(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    return pt::decodeXmlText(text.toUtf8());
}

QString plistDict::StripAll(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() < 32)
        ++i;
    return text.sliced(i);
}

XmlReadResult readXmlDocument(QByteArrayView data, QStringList &headers, plistDict &root,
                              plist *owner)
{
    PlistLineReader in(data);
    headers.clear();
    bool found = false;
    while (!in.atEnd()) {
        const QByteArrayView line = in.readLine();
        headers.append(QString::fromUtf8(line));
        if (pt::ciEqual(line, "<dict>")) {
            found = true;
            break;
        }
    }
    if (!found)
        return XmlReadResult::NoRootLine;
    root.Load(in, QStringLiteral("root"), false, nullptr, owner, true);
    return in.tooDeep() ? XmlReadResult::TooDeep : XmlReadResult::Ok;
}

} // namespace qb
