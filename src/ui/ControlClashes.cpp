/*
 * Finds rows that share a name and index across all the given tables. Each row is looked up in one
 * hash under its lower-case name and index; the first row with a key is stored, and a later one
 * yields a message naming both.
 */
#include "ui/ControlClashes.h"

#include <QHash>
#include <QPair>

namespace qb {
namespace {

QString controlWords(const ControlSpec &spec)
{
    const QString name = QLatin1Char('"') + spec.name + QLatin1Char('"');
    return spec.index == kNoIndex ? name : name + QStringLiteral("(%1)").arg(spec.index);
}

QString rowWords(const ControlTablePart &part, qsizetype row)
{
    return QStringLiteral("row %1 of %2").arg(row + 1).arg(part.place);
}

} // namespace

QStringList controlClashes(std::span<const ControlTablePart> parts)
{
    struct Place
    {
        const ControlTablePart *part;
        qsizetype row;
    };
    // An entry is never replaced, so with rows 1, 3 and 5 under one key the messages pair 1 with 3
    // and 1 with 5.
    QHash<QPair<QString, int>, Place> first;
    QStringList clashes;
    for (const ControlTablePart &part : parts) {
        for (qsizetype row = 0; row < qsizetype(part.table.size()); ++row) {
            const ControlSpec &spec = part.table[std::size_t(row)];
            const QPair<QString, int> key{spec.name.toLower(), spec.index};
            const auto found = first.constFind(key);
            if (found == first.constEnd()) {
                first.insert(key, {&part, row});
                continue;
            }
            clashes << controlWords(spec) + QStringLiteral(" is ") +
                           rowWords(*found->part, found->row) + QStringLiteral(" and ") +
                           rowWords(part, row);
        }
    }
    return clashes;
}

} // namespace qb
