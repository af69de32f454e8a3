#pragma once
// The radio's answers to the "Real Time" page's extended read, as its table (RealTimeItems.cpp)
// orders the reads: the reply to the last read ends the batch, whichever row that is, so a test
// that answers the batch takes its order and its last row from the table, not from a list of its
// own.

#include "civ/Commands.h"
#include "pages/realtime/RealTimeItems.h"

#include <QString>
#include <QStringList>

namespace qb::test {

// An answer to the row's read with the value given: its body and the value's bytes, spaced.
inline QString answerTo(const realtime::RealItem &item, qint64 value)
{
    const civ::Command *row = item.civRow();
    const std::optional<QByteArray> body = row ? civ::writeBody(*row, value) : std::nullopt;
    return body ? QString::fromLatin1(body->toHex(' ').toUpper()) : QString();
}

// The rows the extended read asks, in the order it asks them.
inline std::vector<const realtime::RealItem *> extendedReadRows()
{
    std::vector<const realtime::RealItem *> rows;
    for (const realtime::RealItem &item : realtime::realItems()) {
        if ((item.readIn & realtime::kExtendedRead) && item.civRow())
            rows.push_back(&item);
    }
    return rows;
}

// The answers given, one for each read of the extended read, put in the order of the reads; a
// read they do not answer is answered with its row's lowest value.
inline QStringList inExtendedReadOrder(const QStringList &answers)
{
    QStringList ordered;
    for (const realtime::RealItem *item : extendedReadRows()) {
        const QString body = item->readBody() + QLatin1Char(' ');
        QString answer;
        for (const QString &given : answers) {
            if (given.startsWith(body))
                answer = given;
        }
        ordered << (answer.isEmpty() ? answerTo(*item, item->civRow()->min) : answer);
    }
    return ordered;
}

} // namespace qb::test
