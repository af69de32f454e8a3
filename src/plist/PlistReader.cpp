// The XML reader: QXmlStreamReader's tokens turned into a tree of nodes, without recursion, so a
// deeply nested file costs a vector entry per level rather than a stack frame.
#include "plist/PlistReader.h"

#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PlistElements.h"
#include "plist/PlistLimits.h"
#include "plist/PlistNodeBuilder.h"
#include "plist/PlistOpenContainers.h"
#include "plist/PlistText.h"

#include <QXmlStreamReader>

namespace qb {

namespace pt = plisttext;
namespace lim = plistlimits;
using plistdetail::Element;
using plistdetail::NodeBuilder;
using Refusal = plistdetail::OpenContainers::Refusal;

namespace {

// One pass over a document, in the order prolog, root start, values, epilog; each step continues
// from the token where the previous one stopped. Scalars and keys are read whole, end tag
// included, by readText, while a container is only pushed on open_ and popped when readValues
// meets its end tag. Any step that fails leaves its reason in problem_ and returns false, which
// stops the rest. An object serves for one run, and headers() has a meaning only after that run
// succeeded.
class GeneralReader
{
public:
    // fromRawData does not copy, so the caller's bytes must stay alive and unchanged for as long
    // as the reader exists.
    GeneralReader(QByteArrayView data, plistDict &root, plist *owner)
        : data_(data)
        , root_(root)
        , owner_(owner)
        , xml_(QByteArray::fromRawData(data.data(), data.size()))
    {
        // With namespace processing on, a prefix that is not declared would be an error of its
        // own.
        xml_.setNamespaceProcessing(false);
    }

    bool run()
    {
        NodeBuilder::init(root_, QStringLiteral("root"), false, nullptr, owner_);
        if (readProlog() && readRootStart() && readValues() && readEpilog())
            return true;
        // A failure can come after many values were stored; setting the root up again discards
        // that partial tree, so the caller gets an empty root.
        NodeBuilder::init(root_, QStringLiteral("root"), false, nullptr, owner_);
        return false;
    }

    const QString &problem() const { return problem_; }

    // The lines up to the root's "<dict>" when the writer can put its closing lines after them
    // and the file still reads the same; the standard header lines otherwise.
    QStringList headers() const
    {
        // Without a <plist> line to match the writer's closing lines, or with another encoding
        // declared, the original lines cannot be kept.
        if (!wrappedExactly_ || rootLine_ < 1)
            return plist::StandardHeaders();
        QStringList lines;
        qsizetype pos = 0;
        while (lines.size() < rootLine_ && pos <= data_.size()) {
            qsizetype end = pos;
            while (end < data_.size() && data_[end] != '\n' && data_[end] != '\r')
                ++end;
            lines.append(QString::fromUtf8(data_.sliced(pos, end - pos)));
            if (end < data_.size() && data_[end] == '\r' && end + 1 < data_.size() &&
                data_[end + 1] == '\n')
                ++end;
            pos = end + 1;
        }
        // The root tag must stand alone on its line. An indented "<dict>", or "<plist><dict>" on
        // one line, gives the standard headers instead.
        if (lines.size() != rootLine_ || lines.last() != QLatin1String("<dict>"))
            return plist::StandardHeaders();
        return lines;
    }

private:
    // The result is false in every case, so that callers can write "return fail(...)". The
    // position is where the stream reader stands now, which is just after the offending token
    // rather than at its start.
    bool fail(const QString &reason)
    {
        problem_ =
            reason +
            QStringLiteral(" (line %1, column %2)").arg(xml_.lineNumber()).arg(xml_.columnNumber());
        return false;
    }

    bool failToken()
    {
        switch (xml_.tokenType()) {
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("Undefined entity &") + xml_.name().toString() +
                        QLatin1Char(';'));
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("Document type declaration inside the document"));
        // What arrives here is mostly the Invalid token, whose error text comes from the stream
        // reader; without an error the document ended too early.
        default:
            return fail(xml_.hasError() ? xml_.errorString()
                                        : QStringLiteral("Unexpected end of document"));
        }
    }

    QString elementName() const
    {
        return QLatin1Char('<') + xml_.name().toString() + QLatin1Char('>');
    }

    // A token between values that is neither a start nor an end of an element: white space,
    // comments and processing instructions pass; text and any other token fail.
    bool passBetweenValues()
    {
        switch (xml_.tokenType()) {
        case QXmlStreamReader::Characters:
            return xml_.isWhitespace() || fail(QStringLiteral("Text outside a value"));
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            return true;
        default:
            return failToken();
        }
    }

    // Up to the document's first element.
    bool readProlog()
    {
        for (;;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartDocument:
                // XML without a declared encoding counts as UTF-8. The flag does not influence the
                // parsing; it only decides whether headers() may keep the file's own lines.
                utf8_ = xml_.documentEncoding().isEmpty() ||
                        pt::ciEqual(xml_.documentEncoding(), u"UTF-8");
                break;
            case QXmlStreamReader::DTD:
                // plistlib refuses them too; an entity could stand for a whole tree.
                if (!xml_.entityDeclarations().isEmpty())
                    return fail(QStringLiteral("Entity declarations are not supported"));
                break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
            case QXmlStreamReader::Characters:
                break;
            case QXmlStreamReader::StartElement:
                return true;
            default:
                return failToken();
            }
        }
    }

    // The document element: <plist> holding one dictionary, or the dictionary itself.
    bool readRootStart()
    {
        Element element = plistdetail::classify(xml_.name());
        if (element == Element::Plist) {
            // This has to be taken before readFirstChild moves on, because xml_.name() then names
            // the child.
            const bool exactPlist = xml_.name() == QLatin1String("plist");
            if (!readFirstChild())
                return false;
            element = plistdetail::classify(xml_.name());
            // classify accepts "PLIST" or "Dict" too, but XML end tags must match their start tags
            // in case, so lowercase closing lines would not fit such headers. A root without
            // <plist> around it leaves the flag false.
            wrappedExactly_ = exactPlist && utf8_ && xml_.name() == QLatin1String("dict");
        }
        if (element != Element::Dict)
            return fail(QStringLiteral("The top value is ") + elementName() +
                        QStringLiteral(", not a dictionary"));
        // The line is the one where the tag ends, since the reader has already consumed it.
        rootLine_ = xml_.lineNumber();
        open_.openRoot(root_);
        return true;
    }

    bool readFirstChild()
    {
        for (;;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return fail(QStringLiteral("The property list holds no value"));
            default:
                if (!passBetweenValues())
                    return false;
            }
        }
    }

    // Runs until the root itself is popped. An end tag seen here belongs to the innermost open
    // container, because readText has consumed those of keys and scalars, and the stream reader
    // has checked that tags pair up. An empty "<dict/>" arrives as a start and an end, so it needs
    // no case of its own.
    bool readValues()
    {
        while (!open_.empty()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                if (!startElement())
                    return false;
                break;
            case QXmlStreamReader::EndElement:
                // A dictionary that ends right after a key would otherwise lose that key without a
                // word.
                if (open_.keyWaits())
                    return failKeyWithoutValue();
                open_.close();
                break;
            default:
                if (!passBetweenValues())
                    return false;
            }
        }
        return true;
    }

    // After the root dictionary: the end of <plist>, then nothing but comments and white space.
    bool readEpilog()
    {
        for (;;) {
            switch (xml_.readNext()) {
            // The only end tag left is that of <plist>; a bare root dictionary has none.
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                break;
            case QXmlStreamReader::Characters:
                if (!xml_.isWhitespace())
                    return fail(QStringLiteral("Text outside a value"));
                break;
            case QXmlStreamReader::StartElement:
                return fail(QStringLiteral("More than one value in the property list"));
            case QXmlStreamReader::EndDocument:
                return true;
            default:
                return failToken();
            }
        }
    }

    bool failKeyWithoutValue()
    {
        return fail(QStringLiteral("The key ") + open_.waitingKey() +
                    QStringLiteral(" has no value"));
    }

    bool startElement()
    {
        // The reference is to the node, not to its stack entry, so it stays good when open_ grows.
        plistDict &node = open_.node();
        const Element element = plistdetail::classify(xml_.name());
        if (element == Element::Key) {
            switch (open_.mayTakeKey()) {
            case Refusal::KeyInArray:
                return fail(QStringLiteral("A key in an array"));
            case Refusal::KeyWithoutValue:
                return failKeyWithoutValue();
            default:
                break;
            }
            QString key;
            if (!readText(key))
                return false;
            open_.takeKey(std::move(key));
            return true;
        }
        QString key;
        // This uses up the waiting key or the next array index and counts the value before the
        // element's name is judged. An unknown element without a key is therefore reported for the
        // missing key. The root counts as the first value, so 99,999 more fit under it and the
        // next is refused.
        switch (open_.nextValue(key)) {
        case Refusal::ValueWithoutKey:
            return fail(elementName() + QStringLiteral(" without a key"));
        case Refusal::TooManyValues:
            return fail(QStringLiteral("More than %1 values").arg(lim::kMaxValues));
        default:
            break;
        }
        switch (element) {
        case Element::String:
        case Element::Integer:
        case Element::Real:
        case Element::Date:
        case Element::Data: {
            QString text;
            if (!readText(text))
                return false;
            // Base64 is usually broken over indented lines; the entry holds it as one run of
            // characters.
            if (element == Element::Data)
                text = plistdetail::withoutSpace(text);
            NodeBuilder::setScalar(node, key, plistdetail::typeName(element), std::move(text));
            return true;
        }
        case Element::True:
        case Element::False: {
            QString ignored;
            // The call is needed for the end tag: left unread, it would reach readValues and close
            // the surrounding container. Text inside, as in "<true>x</true>", is dropped.
            if (!readText(ignored))
                return false;
            NodeBuilder::setScalar(node, key, QStringLiteral("boolean"),
                                   pt::booleanText(element == Element::True));
            return true;
        }
        case Element::Dict:
        case Element::Array: {
            // The root is level 1, so with 128 containers open another one is refused, even an
            // empty one.
            if (open_.fullDepth())
                return fail(
                    QStringLiteral("Containers nested deeper than %1 levels").arg(lim::kMaxDepth));
            const bool array = element == Element::Array;
            // The child is stored in its parent first and filled afterwards through the stack; its
            // end tag is left to readValues.
            open_.open(NodeBuilder::setContainer(node, key, plistdetail::typeName(element), array));
            return true;
        }
        default:
            return fail(elementName() + QStringLiteral(" is not a property-list element"));
        }
    }

    // The text of the element just started, up to its end tag; comments inside are skipped.
    bool readText(QString &text)
    {
        text.clear();
        for (;;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::Characters:
                // Text can come in several tokens: "ab<!-- x -->cd" gives "ab" and then "cd",
                // joined here to "abcd".
                if (text.isEmpty())
                    text = xml_.text().toString();
                else
                    text.append(xml_.text());
                break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                break;
            case QXmlStreamReader::EndElement:
                return true;
            case QXmlStreamReader::StartElement:
                return fail(elementName() + QStringLiteral(" inside a value"));
            default:
                return failToken();
            }
        }
    }

    const QByteArrayView data_;
    plistDict &root_;
    plist *const owner_;
    QXmlStreamReader xml_;
    plistdetail::OpenContainers open_;
    // Counted from 1; 0 until the root dictionary has been found.
    qint64 rootLine_ = 0;
    bool utf8_ = true;
    bool wrappedExactly_ = false;
    QString problem_;
};

} // namespace

// Decides by the first byte that is not white space, after an optional UTF-8 byte order mark.
// Empty or blank data is not XML, and a "<" proves nothing about the rest.
bool looksLikeXml(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    for (const char c : data) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        return c == '<';
    }
    return false;
}

XmlReadResult readXmlDocumentGeneral(QByteArrayView data, QStringList &headers, plistDict &root,
                                     plist *owner, QString *problem)
{
    GeneralReader reader(data, root, owner);
    if (!reader.run()) {
        // The caller gets usable header lines even on refusal, to go with the emptied root.
        headers = plist::StandardHeaders();
        if (problem)
            *problem = reader.problem();
        return XmlReadResult::Refused;
    }
    headers = reader.headers();
    return XmlReadResult::Ok;
}

XmlReadResult readXmlDocument(QByteArrayView data, QStringList &headers, plistDict &root,
                              plist *owner, QString *problem)
{
    // A refusal by the shortcut is no verdict on the file: it resets the root, and the general
    // reader starts again from the first byte. Error messages therefore come from the general
    // reader alone, and problem is left untouched on success.
    if (readWriterLayout(data, headers, root, owner))
        return XmlReadResult::Ok;
    return readXmlDocumentGeneral(data, headers, root, owner, problem);
}

// Reads no data: it resets the node and gives it its name, kind, parent and owner.
void plistDict::Load(const QString &name, bool isArray, plistDict *parent, plist *rootClass)
{
    NodeBuilder::init(*this, name, isArray, parent, rootClass);
}

QString plistDict::CodeToBrackets(const QString &text)
{
    // Every XML reference starts with an ampersand, so text without one is returned as it is,
    // without the trip through UTF-8.
    if (!text.contains(u'&'))
        return text;
    return pt::decodeXmlText(text.toUtf8());
}

// Removes only leading characters below 32, such as tabs and line ends. A space stops it, and
// whatever follows stays: a tab, "a" and a line feed become "a" and the line feed. Text made up of
// control characters alone gives an empty string.
QString plistDict::StripAll(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() < 32)
        ++i;
    return text.sliced(i);
}

} // namespace qb
