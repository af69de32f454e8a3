/*
 * Builds the phrases that say why a request brought no usable value, as fragments for a page to
 * put into its own message.
 */
#include "ui/AnswerWords.h"

namespace qb {

QString unansweredWhy(const RequestEnd &end)
{
    // The keyed flag counts only for a request that was never sent; one that went out is described
    // by its wait.
    if (end.neverSent && end.keyed)
        return kKeyedWhy;
    return end.neverSent ? notSentWhy(end.stopped) : notAnsweredWhy(end);
}

QString byteCount(qsizetype bytes)
{
    return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

QString answerLengthWhy(qsizetype valueBytes, qsizetype itemBytes)
{
    if (valueBytes <= 0)
        return kNoValueWhy;
    return QStringLiteral("a value of ") + byteCount(valueBytes) +
           QStringLiteral(" where the item holds ") + byteCount(itemBytes);
}

QString noRowWhy(QByteArrayView value, const QStringList &rows)
{
    QStringList named;
    for (const QString &row : rows) {
        if (!row.trimmed().isEmpty())
            named.append(row);
    }
    const QString answered =
        QStringLiteral("answered ") + QString::fromLatin1(value.toByteArray().toHex(' ')).toUpper();
    if (named.isEmpty())
        return answered + QStringLiteral(", a value the item cannot hold");
    // Four rows M1 to M4 become M1-M4, while two stay M1, M2; the short form reads as a range, so
    // it relies on the rows being in order.
    const QString of = named.size() > 2 ? named.first() + QLatin1Char('-') + named.last()
                                        : named.join(QStringLiteral(", "));
    return answered + QStringLiteral(", which is none of ") + of;
}

} // namespace qb
