#pragma once
// What the memory page needs of the main window besides its controls: the link check, the send
// queue and the window properties CurrentBank and memclip. The main window implements it (or hands
// an adapter over its state and link); tests hand a fake.

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace qb {

class MemoryHost
{
public:
    virtual ~MemoryHost() = default;

    // The link's OpenPort: true when frames may be queued. Callers queue nothing on false.
    virtual bool OpenPort() = 0;
    // Appends a complete frame at the end of ToSend.
    virtual void appendToSend(const QByteArray &frame) = 0;

    // The bank whose rows are in the memory table: 0..4 for banks A..E, -1 for none.
    virtual int CurrentBank() const = 0;
    virtual void setCurrentBank(int bank) = 0;

    // The internal memory clipboard: one entry per copied row, the row's cells 1..18.
    virtual QList<QStringList> &memclip() = 0;
};

} // namespace qb
