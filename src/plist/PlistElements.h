#pragma once
// Private to src/plist: the element names of the XML form, as both readers take them.

#include <QString>
#include <QStringView>

namespace qb::plistdetail {

enum class Element {
    Plist,
    Key,
    String,
    Integer,
    Real,
    Date,
    Data,
    True,
    False,
    Dict,
    Array,
    Other
};

// The element a tag name stands for; letter case is ignored, as for every name in the format.
Element classify(QStringView name);
Element classify(QByteArrayView name);

// The type name a value element gives its entry ("string", ..., "dict", "array").
QString typeName(Element element);

// Base64 text without the white space that spreads it over lines.
QString withoutSpace(const QString &text);

} // namespace qb::plistdetail
