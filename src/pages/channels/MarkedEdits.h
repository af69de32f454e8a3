#pragma once
// The edits a user holds that neither the radio nor a file does: the channels marked "Write" in
// every bank (the table on show, the hidden bank lists, the scan edges and call channels all banks
// share) and the registers marked "X". Taken from the lists as they stand, and put back into them
// with their marks; what puts them back writes nothing to the radio.

#include "pages/channels/MemoryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace qb {

class ControlRegistry;

// The scan edges and call channels, which no single bank holds.
inline constexpr int kSharedRows = -1;

struct MarkedEdits
{
    struct Channel
    {
        int bank = 0; // 0..4, or kSharedRows for rows 99..106
        int row = 0;
        // Cells 0..18: the label and the channel, as the table shows them.
        MemoryRow cells;
        bool operator==(const Channel &) const = default;
    };
    struct Register
    {
        int row = 0;
        // Cells 0..8: the label, the frequency ... the duplex.
        QStringList cells;
        bool operator==(const Register &) const = default;
    };
    QList<Channel> channels;
    QList<Register> registers;

    bool isEmpty() const { return channels.isEmpty() && registers.isEmpty(); }
    bool operator==(const MarkedEdits &) const = default;
};

// Edits parted by the rows `of` holds an edit of (the same channel of one bank, or of the shared
// rows, or the same register): `same` those rows' edits, `apart` the others.
struct PartedEdits
{
    MarkedEdits apart;
    MarkedEdits same;
};
PartedEdits partByRows(const MarkedEdits &edits, const MarkedEdits &of);

// Runs action on each list that can hold a mark, as it is made.
void whenMarkableListMade(const ControlRegistry &controls,
                          const std::function<void(QObject *list)> &action);

// The marked rows of every list made; a list not made holds no mark.
MarkedEdits markedEdits(const ControlRegistry &controls, int bankOnShow);

// Puts each row back, its cells and its mark, into the table on show when its bank is on show,
// else into its bank's hidden list; the shared rows into the table on show and every bank's list.
// Makes the lists it needs.
void restoreMarkedEdits(ControlRegistry &controls, int bankOnShow, const MarkedEdits &edits);

// What the edits are, by page and bank: `3 channels edited and not written on the "Memories"
// page (banks A and C)` and `1 register edited and not written on the "VFO Register" page`,
// joined by " and ".
QString markedEditsText(const MarkedEdits &edits);

// Which channels and registers they are, a line a place: `Bank A: 1 to 3, 7 and 12`,
// `Scan edges and call channels: 1A and C2`, `VFO Register: 20m/2`. A long list goes on over
// lines of its own, none longer than kNamesLineLength.
inline constexpr int kNamesLineLength = 100;
QStringList markedEditsNames(const MarkedEdits &edits);

} // namespace qb
