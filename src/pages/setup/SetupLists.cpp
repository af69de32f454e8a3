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
    switch (index) {
    case 6:
        return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    case 7:
        return {QStringLiteral("Basic"), QStringLiteral("Italic")};
    case 8:
        return {QStringLiteral("Normal"), QStringLiteral("Large")};
    case 19:
        // The radio offers three external displays; the empty fourth row is part of the list.
        return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QString()};
    case 21:
        return {}; // display item 21 is the call sign, an edit field
    default:
        return index >= 9 && index <= 22 ? onOff() : QStringList();
    }
}

QStringList popSetup1Items(int index)
{
    switch (index) {
    case 3:
        return {QStringLiteral("Auto"), QStringLiteral("SQL"), QStringLiteral("RF+SQL")};
    case 6:
        return {QStringLiteral("DUP-"), QStringLiteral("DUP+")};
    case 7:
        return {QStringLiteral("Off"), QStringLiteral("On 1"), QStringLiteral("On 2")};
    case 10:
        return {QStringLiteral("Manual"), QStringLiteral("Auto")};
    case 11:
        return {QStringLiteral("Off"), QStringLiteral("UHF only"), QStringLiteral("On")};
    default:
        return index >= 0 && index <= 11 ? onOff() : QStringList();
    }
}

QStringList popSetup2Items(int index)
{
    switch (index) {
    case 0:
        return {QStringLiteral("English"), QStringLiteral("Japanese")};
    case 1:
    case 5:
    case 10:
        return lowHigh();
    case 4:
        return {QStringLiteral("5"), QStringLiteral("10")};
    case 7:
        return {QStringLiteral("Off"), QStringLiteral("Low"), QStringLiteral("High")};
    case 8:
    case 9:
        return micFKeyList();
    case 13:
        // The CW normal side; the empty third row is part of the list (the CW/RTTY page's
        // twin popup has only the first two).
        return {QStringLiteral("LSB"), QStringLiteral("USB"), QString()};
    case 14:
        return {QStringLiteral("Voice-Root"), QStringLiteral("Voice-RX/TX")};
    case 15:
        return {QStringLiteral("Keyer-Root"), QStringLiteral("Keyer-Send")};
    case 16:
        return {QStringLiteral("DTMF-Root"), QStringLiteral("DTMF-Send")};
    default:
        return index >= 0 && index <= 19 ? onOff() : QStringList();
    }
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
    return index >= 0 && index < rows.size() ? rows.at(index) : QStringList();
}

QStringList popSignItems()
{
    return {QStringLiteral("+"), QStringLiteral("_")};
}

} // namespace qb::setup
