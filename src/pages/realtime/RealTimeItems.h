#pragma once
// The items the "Real Time" page mirrors, one row each: the radio's command, a row of civ's
// command table that gives the reply's bytes, data form and range; the control the reply moves
// and how (a slider by its scaling, SliderScaling.h); and the read lists that ask the radio for
// it. The reply parse, the reply decoder and the page's read lists all walk this one table, so
// an item costs one row.

#include "civ/Commands.h"
#include "pages/realtime/SliderScaling.h"

#include <QString>
#include <QStringList>

#include <span>
#include <variant>
#include <vector>

namespace qb {
class ReplyDispatch;
struct WindowState;
} // namespace qb

namespace qb::realtime {

// A level slider. Replies move it only while SliderInit is set.
struct Slider
{
    const char *name;
    SliderScale scale;
    const char *captionFormat = nullptr; // as its change handler writes the caption
    bool endsBatch = false;              // the last reply of a read batch: clears SliderInit

    // Its caption in StaticRT, which its place in the extra rows gives; -1 for none.
    int captionIndex() const;
};

// A popup whose row the reply selects, while SliderInit is set.
struct PopupRow
{
    const char *name;
};

// A bar whose width in pixels is the reply's value.
struct MeterWidth
{
    const char *name;
};

// A window flag alone, set while the reply's value is not 0; the amplifier lamp that follows
// every reply shows it.
struct Flag
{
    bool WindowState::*flag;
};

// A lamp: a round rectangle with its caption on it, or a caption alone. It shows while the switch
// is on, in the modes that let it show; in the others it keeps its state or goes out.
struct Lamp
{
    const char *round; // nullptr for a caption-only lamp
    const char *caption;
    bool WindowState::*flag = nullptr; // the switch's last state, where the window keeps it
    // Where the function does not act (civ/FunctionModes.h): false, the lamp keeps its state.
    bool outInOtherModes = false;
};

// A tone function switch. On, it names itself on the display, enables the selectors and shows the
// read-outs of what it uses and reads those values; a squelch function hides the voice squelch
// lamp while on and lets it show again when it goes off, unless the other one is named.
struct ToneFunction
{
    const char *name;           // "TONE", "TSQL", "DTCS"
    std::vector<civ::Cmd> uses; // the read-outs' commands, none of them a set-mode item
    bool squelch = false;
};

// A read-out whose caption is the reply's value as text, with the selectors that set it.
struct Readout
{
    const char *name;
    std::vector<const char *> selectors;
};

// The duplex indicator (DuplexIndicator.h), from the radio's answer to a read of split and
// duplex: it says the duplex the radio holds, and nothing where the answer does not tell one.
struct DuplexState
{
    const char *name;
};

using Shows =
    std::variant<Slider, PopupRow, MeterWidth, Flag, Lamp, ToneFunction, Readout, DuplexState>;

// The lists that read an item, besides the echoes of the page's own set commands and the state
// read, whose one ordered list names its items (RealTimeReads.cpp). A list takes its rows in
// table order.
enum ReadIn : unsigned {
    kNotRead = 0,
    kRefresh = 1u << 0,      // every 1.5 s while the page is shown
    kMeterPoll = 1u << 1,    // every 0.5 s while the page is shown
    kToneSwitches = 1u << 2, // after a mode report in FM
    kExtendedRead = 1u << 3, // when "Show more Controls" is ticked
    kFmState = 1u << 4,      // after a mode report in FM, with the tone switches
};

// A row is known by its civ identity: the command, and for Cmd::SetModeItem the item number.
struct RealItem
{
    civ::Cmd command;
    int item; // the set-mode item, for command SetModeItem; 0 otherwise
    Shows shows;
    unsigned readIn = kNotRead;
    // The reply may also carry its value in one BCD byte instead of the command's form.
    bool oneByteToo = false;

    // The row of civ's command table: civ::command(command, item); nothing where it has none.
    const civ::Command *civRow() const;
    // The body of the read: the command's bytes alone (1A 05 01 12), which the radio's answer
    // and the echo of a set begin with; empty without a civ row.
    QByteArray readBytes() const;
    // The same as the read lists spell it ("1A 05 01 12").
    QString readBody() const;
};

std::span<const RealItem> realItems();
// The row of a command, or of set-mode item `item` when command is SetModeItem; nothing for an
// identity the table lacks, which is logged: a caller then shows, reads and sends nothing for it.
// The table's tests hold that every identity the program names has its row.
const RealItem *realItem(civ::Cmd command, int item = 0);

// Routes the replies of every row (each row's read body, which its set's echo and the radio's
// answer begin with) to the named decoder, so an item added to the table reaches it with no row
// of the dispatch's own table.
void routeItemReplies(ReplyDispatch &dispatch, const QString &decoder);

// The read bodies of the rows in a list, in table order.
QStringList readBodies(ReadIn list);

// Whether a lamp shows in the mode (CI-V mode code) while its switch is on.
bool lampShowsIn(civ::Cmd command, int mode); // a lamp row's command

} // namespace qb::realtime
