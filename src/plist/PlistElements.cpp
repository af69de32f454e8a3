/*
 * Turns tag names into Element values and back into the type names that entries carry. Both
 * classify overloads end in one search of kNames that ignores letter case, the byte version
 * widening its input first. A name outside the table becomes Element::Other, which typeName
 * answers with a null string, as it does for Key and Plist.
 */
#include "plist/PlistElements.h"

#include "plist/PlistText.h"

namespace qb::plistdetail {

namespace pt = plisttext;

namespace {

struct Name
{
    const char16_t *text;
    Element element;
};

constexpr Name kNames[] = {
    {u"key", Element::Key},     {u"string", Element::String}, {u"integer", Element::Integer},
    {u"real", Element::Real},   {u"date", Element::Date},     {u"data", Element::Data},
    {u"true", Element::True},   {u"false", Element::False},   {u"dict", Element::Dict},
    {u"array", Element::Array}, {u"plist", Element::Plist},
};

} // namespace

Element classify(QStringView name)
{
    for (const Name &entry : kNames) {
        if (pt::ciEqual(name, QStringView(entry.text)))
            return entry.element;
    }
    return Element::Other;
}

Element classify(QByteArrayView name)
{
    // The longest name in kNames is "integer" with seven letters, so a longer tag cannot match,
    // and the check also keeps the loop inside wide. A name added to the table with more letters
    // needs both numbers raised.
    if (name.size() > 7)
        return Element::Other;
    char16_t wide[8];
    for (qsizetype i = 0; i < name.size(); ++i)
        wide[i] = char16_t(static_cast<unsigned char>(name[i]));
    return classify(QStringView(wide, name.size()));
}

QString typeName(Element element)
{
    switch (element) {
    case Element::String:
        return QStringLiteral("string");
    case Element::Integer:
        return QStringLiteral("integer");
    case Element::Real:
        return QStringLiteral("real");
    case Element::Date:
        return QStringLiteral("date");
    case Element::Data:
        return QStringLiteral("data");
    case Element::True:
    case Element::False:
        return QStringLiteral("boolean");
    case Element::Dict:
        return QStringLiteral("dict");
    case Element::Array:
        return QStringLiteral("array");
    default:
        return QString();
    }
}

QString withoutSpace(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            result.append(c);
    }
    return result;
}

} // namespace qb::plistdetail
