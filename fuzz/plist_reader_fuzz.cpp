// The XML property-list reader on arbitrary bytes: whatever it is given, it must neither crash,
// hang nor leak, and what it read must go through the writer and back through the reader.
#include "plist/PlistDict.h"
#include "plist/PlistReader.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qb::plistDict root;
    QStringList headers;
    if (qb::readXmlDocument(bytes, headers, root, nullptr) != qb::XmlReadResult::Ok)
        return 0;

    // What was read is written as a document is saved, and that text is read again.
    QByteArray text;
    for (const QString &line : headers)
        text += line.toUtf8() + '\n';
    root.Write(text, 1);
    text += "</dict>\n</plist>\n";
    qb::plistDict again;
    QStringList againHeaders;
    qb::readXmlDocument(text, againHeaders, again, nullptr);

    // The dump visits every node as well.
    (void)root.DumpText(1);
    return 0;
}
