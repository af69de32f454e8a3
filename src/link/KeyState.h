#pragma once
// Whether the radio may be transmitting, as the link sees it from the frames it carries: keyed
// from a key (1C 00 01) the radio answered, or one whose answer was lost or came in doubt (the
// radio may have taken it); unkeyed from an unkey (1C 00 00) the radio answered; either from the
// radio's own answer to the transmit-state read (1C 00), which also sees a microphone's PTT. A
// key on the line counts as keyed at once: what must not move a keyed radio is held back before
// the radio has taken it, not after.
//
//     KeyState key;
//     key.sent(request.id, body);   // a frame went on the line
//     key.ended(end);               // its request ended
//     key.answered(body);           // a data answer paired with its request
//     key.keyed();                  // hold back what would move the radio

#include "link/Request.h"

#include <QByteArrayView>
#include <QSet>

namespace qb {

class KeyState
{
public:
    // The key's and the unkey's body, and the transmit-state read's.
    static bool isKey(QByteArrayView body);
    static bool isUnkey(QByteArrayView body);
    static bool isStateRead(QByteArrayView body);

    // A queued frame went on the line (again, too: one asked again after a doubt).
    void sent(RequestId id, QByteArrayView body);
    void ended(const RequestEnd &end);
    // The radio's answer to the transmit-state read: 1C 00 and the state.
    void answered(QByteArrayView body);

    // The radio may be transmitting now.
    bool keyed() const { return keyed_ || !keysOnLine_.isEmpty(); }
    // It was last seen keyed by a transmit-state read alone (a PTT the line never carried): no
    // unkey of the line's will say when it ends, so the state is read again while a command
    // waits on it.
    bool knownByReadOnly() const { return keyed_ && byRead_ && keysOnLine_.isEmpty(); }

private:
    bool keyed_ = false;
    bool byRead_ = false;
    // The keys sent whose requests have not ended.
    QSet<RequestId> keysOnLine_;
};

} // namespace qb
