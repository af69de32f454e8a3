#pragma once
// The memory editor's rules that need no widget: the checks of "Use" and the cells it stores.

#include "civ/MemoryRecord.h"
#include "pages/channels/MemoryRow.h"

#include <QString>

#include <optional>

namespace qb {

struct UseInput
{
    int row = -1; // the selected row of the table
    QString name; // EditName as typed
    QString qrg1; // EditQRG1
    bool split = false;
    QString qrg2; // EditQRG2
};

struct UseRefusal
{
    QString message;
    bool beep = false;
};

// The checks of "Use", in order:
// - the call channels' bands (civ::callChannelTakes): row 105 "C1" 144000..148000 kHz, row 106
//   "C2" 430000..460000 kHz, both ends included, with a beep and "C1 can be used for 2m only !"
//   or "C2 can be used for 70cm only !";
// - a receive frequency of 30 kHz or more unless the name is "Blank";
// - a receive frequency of 30 kHz or more that the radio can hold (radioHoldsKHz, with a beep);
// - a split frequency of 30 kHz or more while split is on, and one the radio can hold (with a
//   beep).
// Frequencies are compared as the kHz they are, fraction included.
std::optional<UseRefusal> checkUse(const UseInput &input);

// Whether the IC-7000 can hold a frequency of so many kHz in a memory: its receive ranges
// (civ::frequencyRanges), 30 kHz to 199.999999 MHz and 400 to 470 MHz, ends included. The radio
// refuses a channel write with any other frequency.
bool radioHoldsKHz(double kHz);

// Whether "Use" stores an empty channel: the name "Blank" (blanks around it and letter case
// ignored) without a frequency of 30 kHz or more. A used channel may well be called "BLANK".
bool useStoresBlank(const QString &name, const QString &qrg1);

struct EditorPopupValue
{
    QString text;
    bool enabled = true;
};

struct EditorSideValues
{
    QString qrg;
    QString mode;
    QString filter;
    EditorPopupValue rxSub;
    EditorPopupValue txSub;
    EditorPopupValue dtcs;
    EditorPopupValue code;
};

struct EditorValues
{
    QString name;
    EditorSideValues set1;
    QString dup;
    bool scan = false;
    bool split = false;
    EditorSideValues set2;
};

// The cells 1..18 that "Use" stores (cell 0 and the write mark's cell stay empty): the trimmed
// name; an empty channel (useStoresBlank) as a read of it shows it, "Blank" and cells 2..18
// empty; otherwise the editor's texts, "-" for a disabled
// tone, DTCS or code popup, the duplex empty for "Off", "On"/"Off" for scan and split, and the
// transmit side only with split.
MemoryRow memoryRowFromEditor(const EditorValues &values);

// The editor's rule for a channel name, which EditName takes at entry and names from files and
// the write follow too: civ::kMemoryNameRule, at most nine characters (the radio's name field),
// each printable ASCII (blank to "~").
inline constexpr int kEditorNameLength = civ::kMemoryNameLength;
bool isEditorName(const QString &name);
// The rule's characters alone, whatever the length.
bool isPrintableName(const QString &name);

inline const QString kMessageValidFrequency = QStringLiteral("Enter a valid Frequency!");
inline const QString kMessageValidSplit = QStringLiteral("Enter a valid Splitfrequency!");
inline const QString kMessageRxNeedsTx =
    QStringLiteral("When RX Sub Tone is on then must TX Sub Tone be on also!");

} // namespace qb
