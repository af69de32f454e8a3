// The debug dump: a text picture of a node or a document on the clipboard. It reads like the
// XML file with CR line ends, plus one line after each dictionary key telling whether the
// search has a mark for it.
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "plist/PlistText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qb {

using plistdetail::Entry;
namespace pt = plisttext;

namespace {

void appendToClipboard(const QString &text, bool replace)
{
    // Without a GUI application there is no clipboard to write to.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(replace ? text : clipboard->text() + text);
}

} // namespace

void plistDict::dumpEntries(QString &out, int level) const
{
    const QString indent(std::max(level, 0), u'\t');
    const QChar cr(u'\r');
    for (int i = 0; i < table_.size(); ++i) {
        const Entry &entry = table_.at(i);
        const QString value = entry.child ? QString() : BracketsToCode(entry.value);
        if (!isArray_) {
            out += indent + QStringLiteral("<key>") + entry.key + QStringLiteral("</key>") + cr;
            out += indent +
                   (entry.mark != Entry::Mark::None ? QStringLiteral("<search/>")
                                                    : QStringLiteral("<nosearch/>")) +
                   cr;
        }
        const QString &type = entry.type;
        if (entry.child) {
            const QString tag =
                pt::isArrayType(type) ? QStringLiteral("array") : QStringLiteral("dict");
            if (entry.child->count() > 0) {
                out += indent + u'<' + tag + u'>' + cr;
                entry.child->dumpEntries(out, level + 1);
                out += indent + QStringLiteral("</") + tag + u'>' + cr;
            } else {
                out += indent + u'<' + tag + QStringLiteral("/>") + cr;
            }
        } else if (pt::ciEqual(type, u"data")) {
            out += indent + QStringLiteral("<data>") + cr;
            out += indent + value + cr;
            out += indent + QStringLiteral("</data>") + cr;
        } else if (pt::ciEqual(type, u"boolean")) {
            out += indent +
                   (pt::ciEqual(entry.value, u"true") ? QStringLiteral("<true/>")
                                                      : QStringLiteral("<false/>")) +
                   cr;
        } else {
            out += indent + u'<' + type + u'>' + value + QStringLiteral("</") + type + u'>' + cr;
        }
    }
}

QString plistDict::DumpText(int level) const
{
    QString out;
    dumpEntries(out, level);
    return out;
}

void plistDict::Dump(int level) const
{
    appendToClipboard(DumpText(level), false);
}

QString plist::DumpText() const
{
    QString out;
    for (const QString &line : headers_)
        out += line + u'\r';
    out += root.DumpText(1);
    out += QStringLiteral("</dict>\r</plist>\r");
    return out;
}

void plist::Dump() const
{
    appendToClipboard(DumpText(), true);
}

} // namespace qb
