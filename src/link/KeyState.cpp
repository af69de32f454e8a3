#include "link/KeyState.h"

#include "civ/Commands.h"

#include <QByteArray>

namespace qb {
namespace {

QByteArray transmitBody(int on)
{
    return civ::writeBody(civ::Cmd::Transmit, on).value_or(QByteArray());
}

} // namespace

bool KeyState::isKey(QByteArrayView body)
{
    static const QByteArray key = transmitBody(1);
    return !key.isEmpty() && body == key;
}

bool KeyState::isUnkey(QByteArrayView body)
{
    static const QByteArray unkey = transmitBody(0);
    return !unkey.isEmpty() && body == unkey;
}

bool KeyState::isStateRead(QByteArrayView body)
{
    return body == civ::readBody(civ::Cmd::Transmit);
}

void KeyState::sent(RequestId id, QByteArrayView body)
{
    if (id != 0 && isKey(body))
        keysOnLine_.insert(id);
}

void KeyState::ended(const RequestEnd &end)
{
    const QByteArray body = requestBody(end.frame);
    if (isKey(body)) {
        keysOnLine_.remove(end.request.id);
        // Never sent, or refused, the radio did not key; anything else, it may have: not
        // answered, its answer lost, or in doubt after the fact.
        if (!end.neverSent && end.outcome != RequestOutcome::Refused) {
            keyed_ = true;
            byRead_ = false;
        }
        return;
    }
    // Only an unkey the radio took ends the key: one not answered may not have reached it, and
    // one whose answer is in doubt after the fact may not have either.
    if (isUnkey(body) && end.outcome == RequestOutcome::Answered) {
        keyed_ = false;
        byRead_ = false;
    } else if (isUnkey(body) && end.outcome == RequestOutcome::TakenBack) {
        keyed_ = true;
        byRead_ = false;
    }
}

void KeyState::answered(QByteArrayView body)
{
    const std::optional<civ::Value> state = civ::parseReply(civ::Cmd::Transmit, body);
    if (!state)
        return;
    keyed_ = state->number != 0;
    byRead_ = keyed_;
}

} // namespace qb
