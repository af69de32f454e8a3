// The "Real Time" page's right-hand column (VFO, split, duplex, memory, call channels, scan
// edges, scans, bands, filter and mode) and the row of per-bank channel lists below the display.

#include "pages/realtime/RealTimeLayoutParts.h"
#include "pages/realtime/RealTimeLists.h"

namespace qb::layout::realtime {

namespace {

struct Button
{
    const char *name;
    QRect rect;
    const char *caption;
};

ControlTable bevels(std::initializer_list<Button> buttons)
{
    ControlTable table;
    for (const Button &b : buttons)
        table.push_back(bevel(QString::fromLatin1(b.name), b.rect, QString::fromLatin1(b.caption)));
    return table;
}

// The band grid: 40 x 22 cells, four to a row, filled row by row in band order; "GEN" (13)
// takes the first cell of the last row. Its element is created before the others.
ControlSpec bandButton(int band)
{
    static constexpr int kColumnLeft[] = {707, 749, 791, 833};
    static constexpr int kRowTop[] = {299, 322, 345, 368};
    const int cell = band - 1;
    ControlSpec spec =
        bevel(QStringLiteral("BevelBand"), {kColumnLeft[cell % 4], kRowTop[cell / 4], 40, 22},
              qb::realtime::bandList().at(cell), {}, band);
    spec.events = QStringList{"Action", "Open"};
    return spec;
}

} // namespace

ControlTable vfoMemoryAndBandControls()
{
    ControlTable table = join({
        bevels({
            {"BevelVFOA", {631, 69, 60, 22}, "VFO A"},
            {"BevelVFOB", {692, 69, 60, 22}, "VFO B"},
            {"BevelAB", {814, 69, 60, 22}, "A/B"},
            {"BevelAGleichB", {753, 69, 60, 22}, "A=B"},
            {"BevelVFO", {672, 138, 80, 22}, "VFO Mode"},
            {"BevelMem", {753, 138, 80, 22}, "MEM Mode"},
            {"BevelSplitOn", {672, 92, 80, 22}, "Split On"},
            {"BevelSplitOff", {753, 92, 80, 22}, "Split Off"},
        }),
        {popup("PopBankReal", {650, 216, 60, 20}, qb::realtime::bankTitleList()),
         // Filled with "Mem" and the channel numbers by its Open handler.
         popup("PopMem", {719, 216, 60, 20}, {}, {"Open", "Change"})},
        bevels({
            {"BevelPlus1", {831, 216, 40, 20}, "+1"},
            {"BevelMinus1", {787, 216, 40, 20}, "-1"},
            {"BevelDupOff", {659, 115, 60, 22}, "DUP Off"},
            {"BevelDupPlus", {720, 115, 60, 22}, "DUP +"},
            {"BevelDupMinus", {781, 115, 60, 22}, "DUP -"},
            {"BevelCall1", {632, 193, 80, 22}, "Call 2m"},
            {"BevelCall2", {713, 193, 80, 22}, "Call 70cm"},
        }),
        {popup("PopScanCh", {796, 194, 80, 20}, qb::realtime::scanEdgeTitleList()),
         popup("PopModeReal", {793, 370, 80, 20}, qb::realtime::modeTitleList()), bandButton(13)},
    });
    for (int band = 1; band <= 12; ++band)
        table.push_back(bandButton(band));
    return table;
}

ControlTable bankChannelsAndScanControls()
{
    ControlTable table;
    // One channel list per bank, A to E left to right; each starts with its caption only.
    for (int bank = 1; bank <= 5; ++bank)
        table.push_back(popup(QStringLiteral("PopBankMem"), {375 + 95 * (bank - 1), 407, 90, 20},
                              {qb::realtime::bankChannelCaption(bank)}, {"Change"}, bank));
    return join({
        table,
        bevels({
            {"BevelMW", {632, 170, 60, 22}, "MW"},
            {"BevelMtoVFO", {754, 170, 60, 22}, "M>VFO"},
            {"BevelMCL", {693, 170, 60, 22}, "MCL"},
        }),
        // The page's only toggling bevel button; it waits disabled for a memory channel.
        {bevel("BevelScanSelect", {815, 170, 60, 22}, "Scan Sel.",
               {{"Enabled", false}, {"ButtonType", 1}, {"Value", false}})},
        bevels({
            {"BevelPMScan", {631, 245, 90, 22}, "Prog. M. Scan"},
            {"BevelPScan", {728, 245, 70, 22}, "Prog. Scan"},
            {"BevelMScan", {804, 245, 70, 22}, "Mem. Scan"},
            {"BevelMSScan", {659, 268, 90, 22}, "Mem S. Scan"},
            {"BevelScanStop", {755, 268, 90, 22}, "Scan Stop"},
        }),
    });
}

ControlTable filterButton()
{
    return {bevel(QStringLiteral("BevelFilter"), {749, 368, 40, 22}, QStringLiteral("Fil."))};
}

} // namespace qb::layout::realtime
