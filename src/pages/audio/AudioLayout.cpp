#include "pages/audio/AudioLayout.h"
#include "pages/audio/AudioLists.h"
#include "ui/PageRows.h"
#include "ui/PageTabs.h"
#include "ui/Vocabulary.h"

namespace qb::layout {

namespace {

constexpr PageRows kRows{layoutPageOf(Page::Audio)};

// The page's buttons stand in one row.
ControlSpec button(const char *name, int left, int width, const char *caption)
{
    return kRows.button(name, {left, 404, width, 20}, caption);
}

ControlSpec label(const char *name, int index, QRect rect, const char *parent, const QString &text,
                  QVariantMap props = {})
{
    return kRows.label(name, index, rect, text, parent, std::move(props));
}

// The transmit bandwidth controls use the platform's default text size; their group boxes keep
// the window's default.
const QVariantMap kDefaultSize{{"TextSize", 0}};

// The edge captions end with a carriage return; it is part of their text (12 characters).
ControlSpec edgeLabel(const char *name, QRect rect, const char *group, const char *text)
{
    return label(name, kNoIndex, rect, group, QString::fromLatin1(text) + QLatin1Char('\r'),
                 kDefaultSize);
}

ControlSpec bandwidthPopup(int index, QRect rect, const char *parent, const QStringList &items)
{
    return kRows.popup("PopupTBW", index, rect, items, parent, kDefaultSize);
}

ControlSpec onOffPopup(const char *name, QRect rect, QStringList events = {})
{
    return kRows.popup(name, kNoIndex, rect, vocab::onOffList(), "GroupBox5", {{"ListIndex", 0}},
                       std::move(events));
}

// One level slider: the slider, its read-out centred under it and its caption at its left.
// Element i of the three arrays belongs to one item: the slider's binding row finds its read-out
// by its own index, and its ValueChanged handler, which the row binds, writes it.
struct Level
{
    int index;
    const char *caption;
    int maximum;
    const char *readOut; // until the slider first moves
    QPoint captionAt;
    QPoint sliderAt;
    QRect readOutRect;
};

// In creation order.
const Level kLevels[] = {
    {5, "Compressor:", 10, "0", {119, 287}, {199, 289}, {233, 308, 30, 20}},
    {1, "VOX Gain:", 100, "0%", {334, 243}, {414, 245}, {444, 263, 40, 20}},
    {2, "Anti-VOX:", 100, "0%", {334, 287}, {414, 289}, {444, 308, 40, 20}},
    {3, "VOX Delay:", 20, "0s", {334, 199}, {414, 201}, {440, 220, 50, 20}},
    {0, "TX Monitor:", 100, "0%", {119, 203}, {199, 205}, {230, 224, 40, 20}},
    {4, "CW Sidetone:", 100, "0%", {549, 199}, {639, 199}, {670, 218, 40, 20}},
};

void appendLevel(ControlTable &table, const Level &level)
{
    // Every slider starts at 0 with unit steps and live scrolling; only the range differs.
    table.push_back(kRows.control("SliderAudio", level.index, ControlKind::Slider,
                                  {level.sliderAt, QSize(100, 16)}, "GroupBox5",
                                  {{"Minimum", 0},
                                   {"Maximum", level.maximum},
                                   {"Value", 0},
                                   {"LineStep", 1},
                                   {"PageStep", 1},
                                   {"LiveScroll", true}},
                                  {"ValueChanged"}));
    table.push_back(label("StaticAudio", level.index, level.readOutRect, "GroupBox5",
                          QString::fromLatin1(level.readOut), {{"TextAlign", 1}}));
    table.push_back(label("StaticAudioSlider", level.index, {level.captionAt, QSize(74, 20)},
                          "GroupBox5", QString::fromLatin1(level.caption)));
}

} // namespace

// Transmit bandwidth (three group boxes of edges and the width in use) above a group of level
// sliders and on/off switches, and one row of page buttons (numbered 7).
ControlTable audioPage()
{
    using namespace qb::vocab;
    using namespace qb::audio;
    ControlTable table{
        kRows.group("GroupBox1", {69, 43, 200, 120}, "Wide"),
        kRows.group("GroupBox2", {279, 43, 200, 120}, "Middle"),
        kRows.group("GroupBox3", {489, 43, 200, 120}, "Narrow"),
        button(pages::kAudioButtons.reset, 653, 69, "Reset"),
        kRows.group("GroupBox5", {97, 189, 670, 180}, ""),
    };
    for (const Level &level : kLevels)
        appendLevel(table, level);

    const ControlTable rest{
        onOffPopup("PopLimiter", {649, 243, 80, 20}),
        label("StaticText35", kNoIndex, {549, 243, 74, 20}, "GroupBox5", "CW Limit:"),
        button(pages::kAudioButtons.read, 46, 120, "Read from TRX"),
        button(pages::kAudioButtons.write, 180, 120, "Write to TRX"),
        button(pages::kAudioButtons.save, 476, 120, "Save Default"),
        button(pages::kAudioButtons.load, 342, 120, "Load Default"),

        // Each edge caption is created after its popup and covers the popup's left edge.
        bandwidthPopup(0, {159, 80, 100, 20}, "GroupBox1", tbwLowList()),
        edgeLabel("StaticText17", {74, 80, 100, 20}, "GroupBox1", "Lower Edge:"),
        bandwidthPopup(1, {159, 115, 100, 20}, "GroupBox1", tbwHighList()),
        edgeLabel("StaticText18", {74, 115, 100, 20}, "GroupBox1", "Upper Edge:"),
        bandwidthPopup(2, {369, 81, 100, 20}, "GroupBox2", tbwLowList()),
        edgeLabel("StaticText58", {284, 80, 100, 20}, "GroupBox2", "Lower Edge:"),
        bandwidthPopup(3, {369, 115, 100, 20}, "GroupBox2", tbwHighList()),
        edgeLabel("StaticText19", {284, 115, 100, 20}, "GroupBox2", "Upper Edge:"),
        bandwidthPopup(4, {579, 80, 100, 20}, "GroupBox3", tbwLowList()),
        edgeLabel("StaticText59", {494, 80, 100, 20}, "GroupBox3", "Lower Edge:"),
        bandwidthPopup(5, {579, 115, 100, 20}, "GroupBox3", tbwHighList()),
        edgeLabel("StaticText60", {494, 115, 100, 20}, "GroupBox3", "Upper Edge:"),
        // The width in use; the Real Time read asks the radio for this width's edges.
        bandwidthPopup(6, {717, 86, 100, 20}, "TabMain", tbwList()),
        label("StaticText64", kNoIndex, {717, 112, 100, 20}, "TabMain", "TBW",
              {{"TextAlign", 1}, {"TextSize", 0}}),

        // The "Setup" page mirrors the monitor switch.
        onOffPopup("PopTXMonitor", {208, 245, 80, 20}, {"Change"}),
        label("StaticText56", kNoIndex, {119, 245, 74, 20}, "GroupBox5", "TX Monitor:"),
        // A stray caption on the window itself, left of its content area: never seen, never used.
        makeLabel("StaticText65", kNoIndex, {-415, 226, 74, 20}, "TX Monitor", "", 0),
        onOffPopup("PopCompressor", {208, 329, 80, 20}),
        label("StaticText66", kNoIndex, {119, 329, 74, 20}, "GroupBox5", "Compressor:"),
        onOffPopup("PopVOX", {423, 328, 80, 20}),
        label("StaticText67", kNoIndex, {334, 328, 74, 20}, "GroupBox5", "VOX:"),
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

} // namespace qb::layout
