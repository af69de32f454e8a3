/*
 * Turns one line's outcome into the bytes the client reads, choosing the layout by whether the
 * line asked for the extended form and names a known command; an empty line gets no bytes.
 */
#include "control/RigctlReply.h"

namespace qb::control {
namespace {

QByteArray rprt(int code)
{
    return QByteArrayLiteral("RPRT ") + QByteArray::number(code);
}

} // namespace

QByteArray formatRigReply(const RigLine &line, const RigOutcome &outcome)
{
    if (line.empty)
        return {};
    if (!line.extended() || !line.row) {
        // An unknown command has no long name to head an Extended Response with either.
        if (outcome.code != 0 || outcome.values.isEmpty())
            return rprt(outcome.code) + '\n';
        return outcome.values.join(QLatin1Char('\n')).toLatin1() + '\n';
    }
    const char separator = line.separator;
    QByteArray reply = QByteArray(line.row->longName) + ':';
    for (const QByteArray &argument : line.arguments)
        reply += ' ' + argument;
    reply += separator;
    if (outcome.code == 0) {
        for (qsizetype i = 0; i < outcome.values.size(); ++i) {
            // A value beyond the row's labels is written bare, so the two lists may differ in
            // length.
            const QString label = i < line.row->labels.size() ? line.row->labels.at(i) : QString();
            if (!label.isEmpty())
                reply += label.toLatin1() + ": ";
            reply += outcome.values.at(i).toLatin1() + separator;
        }
    }
    // This closes the record after an error too, where the values were skipped.
    reply += rprt(outcome.code);
    reply += '\n';
    return reply;
}

} // namespace qb::control
