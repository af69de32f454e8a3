#pragma once
// The "CW/RTTY" page's items as one table: which control stands for which command of the radio
// and how a popup's row becomes the radio's value. The read asks for the items in the table's
// order, the write sends them in that order, and the reply decoder finds an answer's item here.
// Pure logic: no widget is touched.

#include "civ/Commands.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace qb::cwrtty {

enum class Holder {
    KeyerMemory, // an EditCW element: the memory's text
    QsoNumber,   // EditQSO: the present contest number as shown ("001")
    Popup,       // the popup's row; the radio's value is row + offset
};

struct Item
{
    Holder holder;
    const char *control; // the control's name
    int index;           // EditCW's element 1..4; kNoIndex for the others
    const char *label;   // its caption on the page, for messages
    civ::Cmd cmd;        // the command; Cmd::SetModeItem with the item number below
    int setModeItem;
    int offset; // Popup: the radio's value of row 0

    const civ::Command &command() const;
};

// The 24 items: keyer memories M1 to M4, then pitch, break-in, sync, side, number style,
// count-up trigger, contest number, break-in delay, repeat time, ratio, rise time, paddle
// polarity, keyer type, up/down keying, USOS, new line, twin peak, mark, shift, RTTY keying.
std::span<const Item> items();

// The read requests: every item's command bytes, in the table's order.
QList<QByteArray> readBodies();

// The write body of a popup's row; nothing when the row stands for no value of the radio (no
// row selected, an empty last row).
std::optional<QByteArray> popupBody(const Item &item, int row);

// The write body of a keyer memory's text: the text without blanks around it, one blank when
// nothing is left; nothing when the text holds a character the keyer does not take or is
// longer than a memory.
std::optional<QByteArray> keyerBody(const Item &item, const QString &text);

// The contest number a field's text holds: its whole number, 0 for an empty text or one that
// is no whole number; held within the int range.
int qsoNumber(const QString &text);
// The write body of a contest number; nothing outside 1 to 9999.
std::optional<QByteArray> qsoBody(const Item &item, int number);

// What a received body (an answer, or the echo of a frame with data) gives an item of the page.
struct Reply
{
    const Item *item = nullptr;
    int row = -1; // Popup: the row the radio's value stands for
    QString text; // KeyerMemory: the text without blanks around it; QsoNumber: "012"
};

// Nothing for a body of no item of the page, an echo without data, a value outside the item's
// range or text the keyer does not take.
std::optional<Reply> decodeReply(QByteArrayView body);

} // namespace qb::cwrtty
