// The "Real Time" page's receiver and transmitter functions: tone and band-width selectors with
// their read-outs, the On/Off button pairs, the selector block and the AF, squelch and RF sliders.

#include "pages/realtime/RealTimeLayoutParts.h"
#include "pages/realtime/RealTimeLists.h"

namespace qb::layout::realtime {

namespace {

// Read-outs beside the selectors; "..." until the radio has told its state.
ControlSpec readOut(const char *name, QRect rect)
{
    return label(QString::fromLatin1(name), rect, QStringLiteral("..."));
}

// An On/Off pair of one function: "On" at x 31, "Off" at x 100.
ControlTable onOffPair(const char *function, const char *onName, int top)
{
    const QString f = QString::fromLatin1(function);
    return {bevel(QString::fromLatin1(onName), {31, top, 60, 22}, f + QStringLiteral(" On")),
            bevel(QStringLiteral("Bevel") + f + QStringLiteral("Off"), {100, top, 60, 22},
                  f + QStringLiteral(" Off"))};
}

// AF, squelch and RF: 0 to 35, a click in the track moves by 20.
ControlSpec levelSlider(const char *name, int top)
{
    return slider(QString::fromLatin1(name), {587, top, 100, 16}, 0, 35, {{"PageStep", 20}});
}

ControlSpec levelLabel(const char *name, int top, const char *text)
{
    return label(QString::fromLatin1(name), {549, top, 30, 20}, QString::fromLatin1(text),
                 {{"TextAlign", 2}});
}

} // namespace

ControlTable functionControls()
{
    return join({
        {popup("PopTones", {29, 64, 90, 20}, qb::realtime::toneModeList()),
         popup("PopRXSubReal", {29, 110, 90, 20}, qb::realtime::rxToneTitleList()),
         popup("PopTXSubReal", {29, 87, 90, 20}, qb::realtime::txToneTitleList()),
         popup("PopDTCSReal", {29, 133, 90, 20}, qb::realtime::dtcsPolTitleList()),
         popup("PopCodeReal", {29, 156, 90, 20}, qb::realtime::dtcsCodeTitleList()),
         readOut("StaticTone2", {124, 64, 61, 20}), readOut("StaticTX", {124, 87, 61, 20}),
         readOut("StaticRX", {124, 110, 61, 20}), readOut("StaticDTCS", {124, 133, 61, 20})},
        onOffPair("VOX", "BevelVOXOn", 244),
        onOffPair("COM", "BevelCOMOn", 267),
        onOffPair("VSC", "BevelVSCOn", 290),
        {popup("PopCWBK", {191, 378, 80, 20}, qb::realtime::cwBreakInTitleList()),
         popup("PopAGCReal", {191, 407, 80, 20}, qb::realtime::agcSpeedTitleList()),
         popup("PopPre", {279, 378, 80, 20}, qb::realtime::preampTitleList()),
         popup("PopFilterReal", {279, 407, 80, 20}, qb::realtime::filterTitleList())},
        onOffPair("NR", "BevelNROn", 314),
        onOffPair("NB", "BevelNBOn", 337),
        // The AN pair's "On" button carries a 1 in its name.
        onOffPair("AN", "BevelANOn1", 360),
        onOffPair("MN1", "BevelMN1On", 383),
        onOffPair("MN2", "BevelMN2On", 406),
        {popup("PopTBWReal", {29, 179, 90, 20}, qb::realtime::ssbTbwTitleList()),
         readOut("StaticTBW", {124, 179, 75, 20}), levelSlider("SliderAF", 330),
         levelSlider("SliderSql", 356), levelLabel("StaticText20", 326, "AF:"),
         levelLabel("StaticText21", 352, "Sql:"), levelSlider("SliderRF", 382),
         levelLabel("StaticText22", 378, "RF:")},
    });
}

ControlTable tunerButtons()
{
    return onOffPair("Tuner", "BevelTunerOn", 221);
}

} // namespace qb::layout::realtime
