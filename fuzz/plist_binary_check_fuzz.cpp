// The binary property-list check on arbitrary bytes, and libplist behind it: whatever the bytes,
// neither may crash, hang, leak or run out of memory; a file the check refuses never reaches
// libplist; and what was read converts back to a binary file that reads the same.
#include "plist/PlistBinary.h"
#include "plist/PlistBinaryCheck.h"
#include "plist/PlistDict.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The bytes the XML writer makes of a tree: a plain way to compare two trees.
QByteArray picture(const qb::plistDict &root)
{
    QByteArray text;
    root.Write(text, 1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool passes = qb::plistbinary::checkStructure(bytes).isEmpty();
    qb::plistDict root;
    QString problem;
    const bool read = qb::plistbinary::read(bytes, root, nullptr, &problem);
    if (read && !passes)
        std::abort();
    if (!read)
        return 0;

    const QByteArray again = qb::plistbinary::write(root);
    qb::plistDict back;
    if (!qb::plistbinary::checkStructure(again).isEmpty() ||
        !qb::plistbinary::read(again, back, nullptr) || picture(back) != picture(root))
        std::abort();
    return 0;
}
