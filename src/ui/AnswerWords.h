#pragma once
// The words the pages' messages say of an answer the radio gave, or did not give, to a read: one
// wording for every page, each saying what happened (a value of no row is named by its value, an
// answer without a value as such, a request the line never carried as never sent).

#include "link/Request.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace qb {

// A read that never went on the line: the line went away first, or the command was given up
// (a radio that answers nothing), or the user stopped its command; the box's heading says
// which.
inline const QString kNotSentWhy = QStringLiteral("not sent");
inline const QString kStoppedWhy = QStringLiteral("not sent, stopped");
inline const QString &notSentWhy(bool stopped)
{
    return stopped ? kStoppedWhy : kNotSentWhy;
}
// A request its command left out when the transmitter was keyed while the command had the
// radio moved: the radio was put back at once instead (link/KeyedHold.h).
inline const QString kKeyedWhy = QStringLiteral("not sent, the transmitter was keyed");
// Why a request (a read or a write) ended not answered, as every page names it: never sent
// (notSentWhy), or what the link says of its wait (link/Request.h notAnsweredWhy: "no answer",
// an answer that came late and could be an earlier request's, or its own "answered late").
QString unansweredWhy(const RequestEnd &end);
// A value whose read has been asked and not answered yet: until its answer shows it, what the
// control shows is not the radio's, and a write leaves it out.
inline const QString kNotReadYetWhy = QStringLiteral("not read yet");
// The radio answered with the read's own bytes and no value after them.
inline const QString kNoValueWhy = QStringLiteral("answered without a value");

// "1 byte", "5 bytes".
QString byteCount(qsizetype bytes);
// An answer whose value is not of the item's length, counted in the value's bytes alone (the
// answer without its command bytes): "a value of 1 byte where the item holds 2 bytes"; an
// answer without a value is kNoValueWhy.
QString answerLengthWhy(qsizetype valueBytes, qsizetype itemBytes);
// A value of the item's length the control has no row for: "answered 00, which is none of
// M1-M4", the value's bytes as the line carried them, the rows as the control shows them (the
// first and the last of more than two; empty rows left out). Without rows (a slider): "answered
// 03 00, a value the item cannot hold".
QString noRowWhy(QByteArrayView value, const QStringList &rows);

} // namespace qb
