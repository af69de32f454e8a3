#pragma once
// One row per radio item that a settings page shows: the radio's command (its row of civ's
// command table, through civ::command), the control that shows it, how the control's value
// travels on the wire, what the page's "Reset" gives it, the key its "Save Default", its
// "Load Default" and the settings document keep it under, and its line in the text report. The
// pages' read, write, reply decoder, Reset and defaults, the settings document and the text
// report all walk these rows; adding an item is a row.
//
// Both directions of every conversion are written side by side in ItemBinding.cpp. Pure logic:
// no widget is touched here (ItemControls.h moves the controls).

#include "civ/Commands.h"
#include "civ/TextRule.h"
#include "pages/common/StoredControl.h"
#include "ui/ControlSpec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qb::pages {

// How a control's value becomes the radio's value.
enum class ItemValue {
    PopupRow,   // a popup's row; the radio's value is the row plus the row's offset
    Percent,    // a slider of 0..100 carried as a level 0..255
    Plain,      // a slider's position as it stands
    CallSign,   // the call-sign field: up to ten characters, ten blanks for none
    Offset,     // an offset field in MHz with three decimals
    OffsetSign, // an offset field; its sign is the popup of the item's SignOf row
    SignOf,     // the sign popup of an OffsetSign item: read and written with it, never alone
    KeyerText,  // a keyer memory's field
    QsoNumber,  // the contest number's field, shown with three digits ("001")
    ReadOnly,   // read with the others and shown nowhere
};

struct ItemBinding
{
    civ::Cmd cmd = civ::Cmd::SetModeItem;
    int item = 0; // the set-mode item for Cmd::SetModeItem; 0 otherwise
    ItemValue value = ItemValue::ReadOnly;
    const char *control = "";
    int index = kNoIndex; // the element of a control array; kNoIndex for a plain control
    int offset = 0;       // PopupRow: the radio's value of row 0
    // How messages name the item: the text of a caption control, else a label, else the civ
    // row's own name.
    const char *caption = nullptr;
    int captionIndex = kNoIndex;
    // A caption numbered in turn (numberedInTurn): how many numbers it leaves free before its
    // own; -1 for a caption whose element the row gives.
    int captionLeftFree = -1;
    const char *label = nullptr;
    // "Reset": a popup's row or a slider's position, or a field's text; nothing keeps the value.
    bool resets = false;
    int resetNumber = 0;
    const char *resetText = nullptr;
    // The stored key; nullptr: the page does not keep the control.
    const char *key = nullptr;
    // Text fields: what a load of an absent key gives; nullptr: the field keeps its text.
    const char *readDefault = "";
    // The place among the page's stored keys, counted from 1, where the page keeps them in an
    // order of their own; 0: the row's place in the table. A page that keeps an order of its
    // own gives every stored row its place, so that a row added to its table takes no other
    // row's place (the same for the report's places below).
    int storedPlace = 0;
    // The "Save all as text file..." report: a line of a label and the control's text. The label
    // is worded from the item's name (its caption's text, else its label, else the civ row's
    // name) as the page's section of the report words it, unless the row gives its own: a text,
    // never cut to the section's width, or a control whose text names the item there and
    // nowhere else (messages name it otherwise).
    const char *reportLabel = nullptr;
    const char *reportCaption = nullptr;
    int reportCaptionIndex = kNoIndex;
    // The place among the page's report lines, counted from 1, where the report keeps an order
    // of its own; 0: the row's place in the table.
    int reportPlace = 0;
    // The row's label and text end the line of the row before it in the report.
    bool reportJoins = false;
    // The report begins a section under this title at the row.
    const char *reportSection = nullptr;
    // A slider's read-out (readOutText): its position in tenths with one decimal where the row
    // says, then the unit; nullptr: "%" after a Percent row's position, nothing after a Plain's.
    bool readOutTenths = false;
    const char *readOutUnit = nullptr;

    constexpr ItemBinding captioned(const char *name, int at = kNoIndex) const
    {
        ItemBinding b = *this;
        b.caption = name;
        b.captionIndex = at;
        b.captionLeftFree = -1;
        return b;
    }
    // Captioned by the element of `name` that numberedInTurn gives it, the number the text
    // report gives the item: one past the row before it, past `leftFree` numbers the page keeps
    // for items it does not show.
    constexpr ItemBinding captionedInTurn(const char *name, int leftFree = 0) const
    {
        ItemBinding b = captioned(name);
        b.captionLeftFree = leftFree;
        return b;
    }
    constexpr ItemBinding labelled(const char *text) const
    {
        ItemBinding b = *this;
        b.label = text;
        return b;
    }
    constexpr ItemBinding resetTo(int number) const
    {
        ItemBinding b = *this;
        b.resets = true;
        b.resetNumber = number;
        return b;
    }
    constexpr ItemBinding resetTo(const char *text) const
    {
        ItemBinding b = *this;
        b.resets = true;
        b.resetText = text;
        return b;
    }
    constexpr ItemBinding stored(const char *storedKey, const char *absentText = "",
                                 int place = 0) const
    {
        ItemBinding b = *this;
        b.key = storedKey;
        b.readDefault = absentText;
        b.storedPlace = place;
        return b;
    }

    constexpr ItemBinding reported(const char *text, int place = 0) const
    {
        ItemBinding b = *this;
        b.reportLabel = text;
        b.reportPlace = place;
        return b;
    }
    constexpr ItemBinding reportedAt(int place) const
    {
        ItemBinding b = *this;
        b.reportPlace = place;
        return b;
    }
    constexpr ItemBinding reportCaptioned(const char *name, int at = kNoIndex) const
    {
        ItemBinding b = *this;
        b.reportCaption = name;
        b.reportCaptionIndex = at;
        return b;
    }
    constexpr ItemBinding reportedOnLineBefore(const char *text) const
    {
        ItemBinding b = reported(text);
        b.reportJoins = true;
        return b;
    }
    constexpr ItemBinding startsReportSection(const char *title) const
    {
        ItemBinding b = *this;
        b.reportSection = title;
        return b;
    }
    // A slider whose read-out shows its position in tenths: "0.7sec" at 7 for the unit "sec".
    constexpr ItemBinding readOutInTenths(const char *unit) const
    {
        ItemBinding b = *this;
        b.readOutTenths = true;
        b.readOutUnit = unit;
        return b;
    }

    // The row of civ's command table; nothing where it has none, which the table tests rule out.
    const civ::Command *command() const { return civ::command(cmd, item); }
    QString controlName() const { return QLatin1String(control); }
    // Whether the page's read and write carry the row on its own (a SignOf row travels with
    // its item, a ReadOnly row is only read).
    constexpr bool isRead() const { return value != ItemValue::SignOf; }
    constexpr bool isWritten() const
    {
        return value != ItemValue::SignOf && value != ItemValue::ReadOnly;
    }
    // Whether the row has a line of its own in the text report (a SignOf row is shown with its
    // item, a ReadOnly row nowhere).
    constexpr bool isReported() const { return isWritten(); }
};

// A set-mode item and a row of another command.
constexpr ItemBinding setModeItem(int item, ItemValue value, const char *control,
                                  int index = kNoIndex, int offset = 0)
{
    ItemBinding b;
    b.item = item;
    b.value = value;
    b.control = control;
    b.index = index;
    b.offset = offset;
    return b;
}
constexpr ItemBinding commandItem(civ::Cmd cmd, ItemValue value, const char *control,
                                  int index = kNoIndex, int offset = 0)
{
    ItemBinding b = setModeItem(0, value, control, index, offset);
    b.cmd = cmd;
    return b;
}

// The rows with their captions numbered in turn. The rows the text report shows are counted from
// 1 in each of its sections (from the table's first row and from each row that starts one); a
// row captioned in turn takes its count as its caption's element, and the numbers it leaves free
// count before it. A row added after the last takes the number past the last without one
// chosen by hand.
template<std::size_t N>
constexpr std::array<ItemBinding, N> numberedInTurn(const ItemBinding (&rows)[N])
{
    std::array<ItemBinding, N> numbered{};
    int count = 0;
    for (std::size_t i = 0; i < N; ++i) {
        ItemBinding row = rows[i];
        if (row.reportSection)
            count = 0;
        if (row.captionLeftFree > 0)
            count += row.captionLeftFree;
        if (row.isReported())
            ++count;
        if (row.captionLeftFree >= 0)
            row.captionIndex = count;
        numbered[i] = row;
    }
    return numbered;
}

// A control's value as the page holds it: a popup's row, a slider's position or a field's text;
// for an offset with a sign, the sign popup's row beside the text.
struct ControlValue
{
    int number = 0;
    QString text;
    int sign = 0;

    bool operator==(const ControlValue &) const = default;
};

// ---- The two directions ----
// The radio's value of a control's value; nothing for a value the item cannot carry (no row
// selected, a text that is no call sign, an offset beyond 9.999 MHz, a keyer character the
// keyer lacks, a level outside 0..100).
std::optional<civ::Value> radioValue(const ItemBinding &binding, const ControlValue &value);
// The control's value of the radio's value; nothing where the control cannot show it.
std::optional<ControlValue> controlValue(const ItemBinding &binding, const civ::Value &value);

// The body that sets the item to a control's value; nothing where radioValue gives nothing or
// the value lies outside the civ row's range.
std::optional<QByteArray> writeBody(const ItemBinding &binding, const ControlValue &value);
// What the control shows of the value a write of `value` sends, in the control's own form: the
// value the radio takes, shown back ("0.000" for an empty offset, "001" for a contest number
// of 1); nothing where the item cannot carry the value.
std::optional<ControlValue> writtenValue(const ItemBinding &binding, const ControlValue &value);

// A reply (or the echo of a write) of one of the rows: the row and the control's value it
// carries. Nothing for a body of no row, the echo of a read, a body of another length, or a
// value outside the row's range.
struct ItemReply
{
    const ItemBinding *binding = nullptr;
    ControlValue value;
};
std::optional<ItemReply> decodeItemReply(std::span<const ItemBinding> table, QByteArrayView body);

// ---- Texts ----
// The rule a row's field holds its text to, at entry, at the write and at the loads: the call
// sign's, an offset's, a keyer memory's, the contest number's; nullptr for the other rows.
const civ::TextRule *textRule(const ItemBinding &binding);
// Whether a stored text may go into the row's field: a text of the row's rule as it stands
// (every text for a row without one). A keyer memory's text and the contest number pass here:
// their loads check them by their fields' validators, which read the same rules (a keyer memory's
// takes small letters as capitals, as typed).
bool acceptsText(const ItemBinding &binding, const QString &text);

// ---- The table as a whole ----
// The read bodies of the rows the page reads, in table order.
std::vector<QByteArray> readBodies(std::span<const ItemBinding> table);
// The read of one row; nothing for a row the page does not read.
std::optional<QByteArray> readBodyOf(const ItemBinding &binding);
// The SignOf row of an OffsetSign row; nullptr when the table has none.
const ItemBinding *signOf(std::span<const ItemBinding> table, const ItemBinding &binding);
// The stored rows, in the order the page keeps them.
std::vector<const ItemBinding *> storedRows(std::span<const ItemBinding> table);
// The rows the text report shows, in the order it shows them.
std::vector<const ItemBinding *> reportRows(std::span<const ItemBinding> table);
// The label that shows a slider's value as the page words it: the slider's name with Static for
// Slider (SliderBeep's is StaticBeep), at the slider's index.
QString readOutName(const ItemBinding &binding);
// What a slider row's read-out shows at a position, which the page's controls and so the text
// report take from the row alone: "37%" for a Percent row, "4" for a Plain one, "0.7sec" for one
// read out in tenths of seconds. The point is always a point: the pages' texts are not localised.
QString readOutText(const ItemBinding &binding, int position);
// A stored row as the defaults pass and the settings document read it, and all of a table's.
StoredControl storedControl(const ItemBinding &binding);
std::vector<StoredControl> storedControls(std::span<const ItemBinding> table);

// ---- Offsets ----
// Units of 100 Hz, the civ rows' unit, of an offset text in MHz: a decimal number with "." or
// "," between whole and fraction, 0 to 9.999 and whole kilohertz. The empty text is 0. Nothing
// for any other text.
std::optional<qint64> offsetUnits(QStringView text);
// An offset's field: one digit of megahertz, the point and three decimals ("#.###"), each part
// as far as it is typed, so that offsetUnits takes every text the field holds; a comma typed
// enters the point ("0,5" gives "0.5"), and a point typed alone becomes "0.".
extern const civ::TextRule kOffsetRule;
// The text of an offset in units of 100 Hz: "0.100" for 1000.
QString offsetText(qint64 units);
// The text a field shows once the user leaves it: its number with three decimals ("5" gives
// "5.000", "0,6" gives "0.600"), "0.000" for a text that is no number.
QString offsetFieldText(QStringView text);

// ---- Contest numbers ----
// The contest number's field: up to four digits ("####") holding a number of the radio's count
// (1 to 9999, its civ row's range), or nothing yet. The write sends the number on show; an empty
// field starts the count (it shows 001 before 1 is sent), and no number is put in another's place.
extern const civ::TextRule kContestNumberRule;
// The contest number a field's text holds: its whole number, 0 for an empty text or one that is
// no whole number; held within the int range.
int qsoNumber(const QString &text);
// The one form the field shows a contest number in after a read, a write or a load: three digits
// at least ("001", "042", "1234"); a text without a number yet starts the count, "001".
QString qsoNumberText(int number);
QString qsoNumberText(const QString &text);

} // namespace qb::pages
