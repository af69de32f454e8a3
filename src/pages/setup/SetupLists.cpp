#include "pages/setup/SetupLists.h"

namespace qb::setup {

namespace {

QStringList onOff()
{
    return {QStringLiteral("Off"), QStringLiteral("On")};
}

QStringList lowHigh()
{
    return {QStringLiteral("Low"), QStringLiteral("High")};
}

// The rows of an element of a popup array, where the array's elements are `rows` from element
// `first` on; nothing for any other element.
QStringList rowsOf(const QList<QStringList> &rows, int first, int index)
{
    const qsizetype at = qsizetype(index) - first;
    return at >= 0 && at < rows.size() ? rows.at(at) : QStringList();
}

} // namespace

const QStringList &micFKeyList()
{
    static const QStringList list{
        QStringLiteral("P.AMP/ATT"), QStringLiteral("NB"),      QStringLiteral("NR"),
        QStringLiteral("MNF"),       QStringLiteral("ANF"),     QStringLiteral("TS"),
        QStringLiteral("SPL"),       QStringLiteral("A/B"),     QStringLiteral("MCL"),
        QStringLiteral("BNK"),       QStringLiteral("COM"),     QStringLiteral("AGC"),
        QStringLiteral("TBW"),       QStringLiteral("DUP"),     QStringLiteral("TON"),
        QStringLiteral("MET"),       QStringLiteral("VSC"),     QStringLiteral("MPW"),
        QStringLiteral("MPR"),       QStringLiteral("<SCOPE>"), QStringLiteral("<METER>"),
    };
    return list;
}

QStringList popDisplayItems(int index)
{
    // Element by element, from 6.
    static const QList<QStringList> rows{
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, // Display Type
        {QStringLiteral("Basic"), QStringLiteral("Italic")},             // Display Font Type
        {QStringLiteral("Normal"), QStringLiteral("Large")},             // Display Font Size
        onOff(),                                                         // Meter Peak Hold
        onOff(),                                                         // Filter Popup (PBT)
        onOff(),                                                         // Filter Popup (FIL)
        onOff(),                                                         // 1Hz Mode Popup
        onOff(),                                                         // Scope Ctr/fix Popup
        onOff(),                                                         // TV Popup (Up/Dwn)
        onOff(),                                                         // TV Popup (Amp/Att)
        onOff(),                                                         // Voice TX  Name
        onOff(),                                                         // Keyer Mem. Display
        onOff(),                                                         // DTMF Mem. Display
        // The radio offers three external displays; the empty fourth row is part of the list.
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()}, // External
        onOff(), // Opening Message
        {},      // 21 is the call sign, an edit field
        onOff(), // Power On Check
    };
    return rowsOf(rows, 6, index);
}

QStringList popSetup1Items(int index)
{
    // Element by element, from 0.
    static const QList<QStringList> rows{
        onOff(), // Beep Confirmation
        onOff(), // Beep Band Edge
        onOff(), // Beep Level Limit
        {QStringLiteral("Auto"), QStringLiteral("SQL"), QStringLiteral("RF+SQL")}, // RF/SQL Control
        onOff(),                                                                   // Quick Split
        onOff(),                                                                   // Split Lock
        {QStringLiteral("DUP-"), QStringLiteral("DUP+")},                        // One Touch Rpter
        {QStringLiteral("Off"), QStringLiteral("On 1"), QStringLiteral("On 2")}, // Auto Repeater
        onOff(),                                            // Tuner (Auto Start)
        onOff(),                                            // Tuner (PTT Start)
        {QStringLiteral("Manual"), QStringLiteral("Auto")}, // [Tuner] Switch
        {QStringLiteral("Off"), QStringLiteral("UHF only"), QStringLiteral("On")}, // VSEND Select
    };
    return rowsOf(rows, 0, index);
}

QStringList popSetup2Items(int index)
{
    // Element by element, from 0.
    static const QList<QStringList> rows{
        {QStringLiteral("English"), QStringLiteral("Japanese")}, // Speech Language
        lowHigh(),                                               // Speech Speed
        onOff(),                                                 // Speech S-Level
        onOff(),                                                 // Speech Mode Switch
        {QStringLiteral("5"), QStringLiteral("10")},             // Memopad Numbers
        lowHigh(),                                               // Scan Speed
        onOff(),                                                 // Scan resume
        {QStringLiteral("Off"), QStringLiteral("Low"), QStringLiteral("High")}, // Main Dial Auto TS
        micFKeyList(),                                                          // HM-151 (F-1)
        micFKeyList(),                                                          // HM-151 (F-2)
        lowHigh(),                                                              // Mic Up/Down Speed
        onOff(), // Quick RIT/dTX Clear
        onOff(), // SSB/CW Sync Tuning
        // The CW normal side; the empty third row is part of the list (the CW/RTTY page's
        // twin popup has only the first two).
        {QStringLiteral("LSB"), QStringLiteral("USB"), QString()},     // CW Normal Side
        {QStringLiteral("Voice-Root"), QStringLiteral("Voice-RX/TX")}, // Voice 1st Menu
        {QStringLiteral("Keyer-Root"), QStringLiteral("Keyer-Send")},  // Keyer 1st Menu
        {QStringLiteral("DTMF-Root"), QStringLiteral("DTMF-Send")},    // DTMF 1st Menu
        onOff(),                                                       // Mode Select (SSB)
        onOff(),                                                       // Mode Select (CW)
        onOff(),                                                       // Mode Select (RTTY)
    };
    return rowsOf(rows, 0, index);
}

QStringList popSetup3Items(int index)
{
    // Element by element, from 0.
    static const QList<QStringList> rows{
        onOff(),                                                     // Mode Select (AM)
        onOff(),                                                     // Mode Select (FM)
        onOff(),                                                     // Mode Select (WFM)
        onOff(),                                                     // Ext. Keypad (Voice)
        onOff(),                                                     // Ext. Keypad (Keyer)
        {QStringLiteral("Dot/Dash"), QStringLiteral("Ext. Keypad")}, // Front Keypad Type
        onOff(),                                                     // CI-V Transceive
    };
    return rowsOf(rows, 0, index);
}

QStringList popSignItems()
{
    return {QStringLiteral("+"), QStringLiteral("_")};
}

} // namespace qb::setup
