// The pseudo display of the "Real Time" page: a black panel that imitates the radio's screen.
// Everything on it is written by the decoders and handlers; its only input are the click areas
// over and under the frequency digits.

#include "civ/Bcd.h"
#include "pages/realtime/RealTimeLayoutParts.h"

#include <array>

namespace qb::layout::realtime {

namespace {

const QString kDisplay = QStringLiteral("RectNB");

// Lamp colours tell the group: receiver functions, front end and offsets, transmitter side.
const QString kGreen = QStringLiteral("66FF66");
const QString kBlue = QStringLiteral("66CCFF");
const QString kRed = QStringLiteral("FF0000");

const QVariantMap kHidden{{"Visible", false}};

constexpr int kFrequencyTextSize = 55;

// A white text on the display.
ControlSpec displayText(const char *name, QRect rect, const QString &text, QVariantMap props = {})
{
    props.insert(QStringLiteral("TextColor"), kWhite);
    return inside(kDisplay, label(QString::fromLatin1(name), rect, text, std::move(props)));
}

struct Lamp
{
    const char *name;
    QRect rect;
    QString colour;
    const char *labelName;
    QRect labelRect;
    QString caption;
    bool lit;            // shown at start
    int textStretch = 0; // percent of the face's width; 0: the interface face's own
};

// A lamp is a round rectangle with its label on top; writers show and hide the two together.
ControlTable lamp(const Lamp &l)
{
    QVariantMap shape{{"FillColor", l.colour},
                      {"BorderWidth", 1},
                      {"BorderColor", kBlack},
                      {"CornerWidth", 16},
                      {"CornerHeight", 16}};
    QVariantMap text{{"Bold", true}, {"TextAlign", 1}};
    if (l.textStretch > 0)
        text.insert(QStringLiteral("TextStretch"), l.textStretch);
    if (!l.lit) {
        shape.insert(kHidden);
        text.insert(kHidden);
    }
    const QString name = QString::fromLatin1(l.name);
    return {inside(kDisplay, control(name, ControlKind::RoundRectangle, l.rect, shape)),
            inside(name, label(QString::fromLatin1(l.labelName), l.labelRect, l.caption, text))};
}

// Left edges of the click areas; element i sits over the digit worth 10^i Hz of the
// right-aligned frequency: 40 pixels a digit, 54 across a ".".
constexpr std::array<int, 9> kDigitLeft{579, 539, 499, 445, 405, 365, 311, 271, 231};

ControlTable digitAreas(const char *name, int top)
{
    ControlTable areas;
    for (int i = 0; i < int(kDigitLeft.size()); ++i)
        areas.push_back(inside(kDisplay, control(QString::fromLatin1(name), ControlKind::Rectangle,
                                                 {kDigitLeft[i], top, 30, 8},
                                                 {{"FillColor", "996633"},
                                                  {"BorderWidth", 0},
                                                  {"TopLeftColor", kBlack},
                                                  {"BottomRightColor", kBlack}},
                                                 {"MouseDown"}, i)));
    return areas;
}

} // namespace

ControlTable displayPanel()
{
    const QVariantMap size14{{"TextSize", 14}};
    return join({
        {control(kDisplay, ControlKind::Rectangle, {202, 64, 420, 232},
                 {{"FillColor", kBlack},
                  {"BorderWidth", 1},
                  {"TopLeftColor", kBlack},
                  {"BottomRightColor", kBlack}})},
        // The click areas stand 40 pixels a digit and 54 across a "." (kDigitLeft). The
        // platform's interface font draws its bold digits wider than the radio-like face this
        // pitch was made for; at 55 pixels it matches the pitch again, so each area stays over
        // its own digit (at 60 the megahertz areas would drift one digit to the left). So the
        // digits keep the face's normal width where the other captions are condensed.
        {displayText("StaticQRG", {213, 103, 400, 61}, "14.195.000",
                     {{"TextFont", "system"},
                      {"TextStretch", 100},
                      {"TextSize", kFrequencyTextSize},
                      {"Bold", true},
                      {"TextAlign", 2}}),
         displayText("StaticModeReal", {273, 75, 70, 20}, "RTTY-R", size14)},
        lamp({"RoundNB", {334, 202, 35, 20}, kGreen, "StaticNB", {340, 203, 22, 18}, "NB", true}),
        lamp({"RoundNR", {373, 202, 35, 20}, kGreen, "StaticNR", {380, 203, 22, 18}, "NR", true}),
        lamp(
            {"RoundMN2", {452, 202, 35, 20}, kGreen, "StaticMN2", {456, 203, 28, 18}, "MN2", true}),
        lamp({"RoundAN", {491, 202, 35, 20}, kGreen, "StaticAN", {497, 203, 22, 18}, "AN", true}),
        {displayText("StaticVFO", {538, 198, 59, 28}, "VFO A", {{"TextSize", 16}, {"Bold", true}})},
        lamp({"RoundAmp",
              {234, 202, 50, 20},
              kBlue,
              "StaticAmp",
              {240, 203, 40, 18},
              "P.AMP",
              true}),
        lamp(
            {"RoundRIT", {215, 258, 40, 20}, kBlue, "StaticRIT", {220, 259, 30, 18}, "RIT", false}),
        lamp({"RoundXIT",
              {266, 258, 40, 20},
              kBlue,
              "StaticXIT",
              {271, 259, 30, 18},
              QString::fromUtf8("\xCE\x94TX"),
              false}),
        {displayText("StaticVOX", {236, 170, 50, 20}, "BK-IN", size14),
         displayText("StaticCOM", {290, 170, 32, 20}, "COM", size14),
         displayText("StaticAGCReal", {346, 170, 55, 20}, "AGC-M", size14),
         displayText("StaticVSC", {470, 170, 32, 20}, "VSC", size14),
         displayText("StaticDUP", {525, 170, 50, 20}, "DUP ?",
                     {{"TextSize", 14}, {"Visible", false}}),
         displayText("StaticFilter", {389, 75, 17, 20}, "0", size14)},
        lamp(
            {"RoundMN1", {413, 202, 35, 20}, kGreen, "StaticMN1", {417, 203, 28, 18}, "MN1", true}),
        // Three bold capitals are a pixel wider than the label: drawn a little narrower.
        lamp({"RoundSPL",
              {516, 74, 35, 20},
              kRed,
              "StaticSPL",
              {523, 76, 22, 18},
              "SPL",
              false,
              80}),
        {displayText("StaticMemNr", {538, 222, 51, 28}, "A1",
                     {{"TextSize", 16}, {"Bold", true}, {"TextAlign", 2}}),
         displayText("StaticBlank", {532, 245, 57, 20}, "BLANK",
                     {{"TextSize", 14}, {"TextAlign", 2}, {"Multiline", true}, {"Visible", false}}),
         displayText("StaticTone", {334, 75, 49, 20}, "DTCS", size14),
         displayText("StaticAGCTime", {403, 170, 55, 20}, "10ms", size14),
         displayText("StaticFilterWidth", {409, 75, 72, 20}, "280KHz", size14),
         displayText("StaticScanSelect", {591, 229, 20, 20}, "*",
                     {{"TextSize", 18}, {"Bold", true}, {"Visible", false}}),
         displayText("StaticSplitQRG", {328, 230, 110, 20}, "21.295.000",
                     {{"TextSize", 16}, {"TextAlign", 1}}),
         displayText("StaticSplitModeReal", {440, 230, 57, 20}, "RTTY-R"),
         displayText("StaticMemName", {230, 230, 90, 20}, "IARU 20m",
                     {{"TextSize", 14}, {"TextAlign", 1}})},
    });
}

ControlTable displayMeterAndDigits()
{
    // The S-meter's width is the reading (0 to the highest level); its left edge stays put.
    return join({
        {inside(kDisplay,
                control("RectMeter", ControlKind::Rectangle, {333, 269, civ::kMaxLevel, 10},
                        {{"FillColor", "00FF00"},
                         {"BorderWidth", 1},
                         {"TopLeftColor", "FFFF00"},
                         {"BottomRightColor", "7F007F"}}))},
        digitAreas("RectUp", 99),
        digitAreas("RectDown", 162),
    });
}

ControlTable displayTunerAndTransmitLamps()
{
    return join({
        lamp({"RoundTuner",
              {219, 74, 50, 20},
              kRed,
              "StaticTuner",
              {227, 76, 35, 18},
              "Tune",
              false}),
        lamp({"RoundTRX", {557, 74, 35, 20}, kRed, "StaticTRX", {564, 76, 22, 18}, "TX", false}),
    });
}

} // namespace qb::layout::realtime
