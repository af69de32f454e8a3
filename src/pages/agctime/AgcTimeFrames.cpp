/*
 * Builds the ordered command bodies that read or write the time constants. Both walks first ask
 * for the mode and AGC speed, then select a mode and a speed ahead of each time-constant command,
 * and close with the bodies that restore the given selection. The write also collects the names it
 * leaves out and the bodies it expects answers to.
 */
#include "pages/agctime/AgcTimeFrames.h"

#include "civ/Commands.h"
#include "civ/Modes.h"
#include "ui/UnreadMark.h"

namespace qb {
namespace {

constexpr int kFirstSpeed = 1; // Fast
constexpr int kLastSpeed = 3;  // Slow

void appendSelection(QList<QByteArray> &bodies, std::optional<QByteArray> body)
{
    // The rows' modes, filter 2 and the three speeds always fit the selection commands.
    Q_ASSERT(body);
    if (body)
        bodies.append(*body);
}

} // namespace

QList<QByteArray> agcTimeReadBodies(const ModeSelection &restore)
{
    QList<QByteArray> bodies{civ::readBody(civ::Cmd::ReadMode), civ::readBody(civ::Cmd::AgcSpeed)};
    for (const SettingsRow &row : settingsRows()) {
        appendSelection(bodies, selectModeBody(row.mode, kAgcBatchFilter));
        for (int speed = kFirstSpeed; speed <= kLastSpeed; ++speed) {
            appendSelection(bodies, selectAgcSpeedBody(row.mode, speed));
            // This body is the same on every pass; only the mode and speed selected just before it
            // tell the radio which constant is meant, so the order must stay.
            bodies.append(civ::readBody(civ::Cmd::AgcTime));
        }
    }
    bodies.append(agcRestoreBodies(restore));
    return bodies;
}

AgcTimeWrite agcTimeWriteBodies(const std::array<int, 13> &rows, const ModeSelection &restore,
                                const std::array<QString, 13> &unread)
{
    AgcTimeWrite write;
    write.bodies = {civ::readBody(civ::Cmd::ReadMode), civ::readBody(civ::Cmd::AgcSpeed)};
    for (const SettingsRow &row : settingsRows()) {
        appendSelection(write.bodies, selectModeQuietlyBody(row.mode, kAgcBatchFilter));
        // Set even if all three speeds below are skipped, because the mode selection is already in
        // the list.
        write.lastMode = row.mode;
        const civ::Command *timeRow = civ::agcTimeCommand(row.mode);
        for (int speed = kFirstSpeed; speed <= kLastSpeed; ++speed) {
            // The AM row starts at element 10, so its speed 3 gives 10 + 3 - 1 = 12.
            const int e = row.firstElement + speed - 1;
            const QString name = valueName(StepValue::AgcTime, e);
            // Tested before the value is encoded, so an unread popup is listed with its reason and
            // never under notSent as well.
            if (const QString &why = unread[std::size_t(e)]; !why.isEmpty()) {
                write.unread.append(unreadLine(name, why));
                continue;
            }
            const auto time =
                timeRow ? civ::writeBody(*timeRow, rows[std::size_t(e)]) : std::nullopt;
            if (!time) {
                write.notSent.append(name);
                continue;
            }
            // Added only once the time body is known to exist; a skipped speed therefore leaves no
            // selection without its time constant.
            appendSelection(write.bodies, selectAgcSpeedBody(row.mode, speed));
            write.bodies.append(*time);
            write.answered.append({*time, name, e});
        }
    }
    write.bodies.append(agcRestoreBodies(restore));
    return write;
}

} // namespace qb
