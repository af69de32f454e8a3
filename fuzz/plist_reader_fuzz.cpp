// The XML property-list reader on arbitrary bytes: whatever it is given, it must neither crash,
// hang nor leak. The shortcut for the writer's own layout must never accept what QXmlStreamReader
// refuses, and must read what it accepts into the same tree; and what was read must go through
// the writer and back through the reader unchanged.
#include "plist/PlistDict.h"
#include "plist/PlistReader.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The bytes a document is saved as.
QByteArray written(const QStringList &headers, const qb::plistDict &root)
{
    QByteArray text;
    for (const QString &line : headers)
        text += line.toUtf8() + '\n';
    root.Write(text, 1);
    text += "</dict>\n</plist>\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qb::plistDict general;
    QStringList generalHeaders;
    const bool generalRead = qb::readXmlDocumentGeneral(bytes, generalHeaders, general, nullptr) ==
                             qb::XmlReadResult::Ok;
    qb::plistDict layout;
    QStringList layoutHeaders;
    if (qb::readWriterLayout(bytes, layoutHeaders, layout, nullptr)) {
        if (!generalRead || written(layoutHeaders, layout) != written(generalHeaders, general))
            std::abort();
    }
    if (!generalRead)
        return 0;

    // Written and read again, by either path, it is the same document.
    const QByteArray text = written(generalHeaders, general);
    qb::plistDict again;
    QStringList againHeaders;
    if (qb::readXmlDocument(text, againHeaders, again, nullptr) != qb::XmlReadResult::Ok ||
        written(againHeaders, again) != text)
        std::abort();

    // The dump visits every node as well.
    (void)general.DumpText(1);
    return 0;
}
