#include "pages/setup/SetupItems.h"

namespace qb::pages {
namespace {

using enum ItemValue;

constexpr ItemBinding item(int number, ItemValue value, const char *control, int index = kNoIndex)
{
    return setModeItem(number, value, control, index);
}

// The captions: StaticDisplaySlider and StaticDisplayPopUp on the display panel, StaticSetUp on
// the three item panels; the text report numbers an item by its caption's index. A display
// caption is the element of its control's array. The items from "Monitor" on are numbered in
// turn from 1, and each StaticSetUp caption is the element of its number; "CI-V Transceive"
// keeps the 50 the text report has always given it, so 48 and 49 stay free. Item 68 (speech
// S-level) keeps its value on "Reset".
// clang-format off
constexpr ItemBinding kRows[] = {
    item(17, Percent, "SliderDisplay", 1).captioned("StaticDisplaySlider", 1).resetTo(40).stored("DisplaySlider.1"),
    item(18, Percent, "SliderDisplay", 2).captioned("StaticDisplaySlider", 2).resetTo(70).stored("DisplaySlider.2"),
    item(19, Percent, "SliderDisplay", 3).captioned("StaticDisplaySlider", 3).resetTo(40).stored("DisplaySlider.3"),
    item(20, Percent, "SliderDisplay", 4).captioned("StaticDisplaySlider", 4).resetTo(65).stored("DisplaySlider.4"),
    item(21, Percent, "SliderDisplay", 5).captioned("StaticDisplaySlider", 5).resetTo(50).stored("DisplaySlider.5"),
    item(22, PopupRow, "PopDisplay", 6).captioned("StaticDisplayPopUp", 6).resetTo(0).stored("DisplayPopups.6"),
    item(23, PopupRow, "PopDisplay", 7).captioned("StaticDisplayPopUp", 7).resetTo(0).stored("DisplayPopups.7"),
    item(24, PopupRow, "PopDisplay", 8).captioned("StaticDisplayPopUp", 8).resetTo(0).stored("DisplayPopups.8"),
    item(25, PopupRow, "PopDisplay", 9).captioned("StaticDisplayPopUp", 9).resetTo(1).stored("DisplayPopups.9"),
    item(26, PopupRow, "PopDisplay", 10).captioned("StaticDisplayPopUp", 10).resetTo(1).stored("DisplayPopups.10"),
    item(27, PopupRow, "PopDisplay", 11).captioned("StaticDisplayPopUp", 11).resetTo(1).stored("DisplayPopups.11"),
    item(28, PopupRow, "PopDisplay", 12).captioned("StaticDisplayPopUp", 12).resetTo(1).stored("DisplayPopups.12"),
    item(29, PopupRow, "PopDisplay", 13).captioned("StaticDisplayPopUp", 13).resetTo(1).stored("DisplayPopups.13"),
    item(30, PopupRow, "PopDisplay", 14).captioned("StaticDisplayPopUp", 14).resetTo(1).stored("DisplayPopups.14"),
    item(31, PopupRow, "PopDisplay", 15).captioned("StaticDisplayPopUp", 15).resetTo(1).stored("DisplayPopups.15"),
    item(32, PopupRow, "PopDisplay", 16).captioned("StaticDisplayPopUp", 16).resetTo(1).stored("DisplayPopups.16"),
    item(33, PopupRow, "PopDisplay", 17).captioned("StaticDisplayPopUp", 17).resetTo(1).stored("DisplayPopups.17"),
    item(34, PopupRow, "PopDisplay", 18).captioned("StaticDisplayPopUp", 18).resetTo(1).stored("DisplayPopups.18"),
    item(35, PopupRow, "PopDisplay", 19).captioned("StaticDisplayPopUp", 19).resetTo(0).stored("DisplayPopups.19"),
    item(36, PopupRow, "PopDisplay", 20).captioned("StaticDisplayPopUp", 20).resetTo(1).stored("DisplayPopups.20"),
    item(37, CallSign, "EditMyCall").captioned("StaticText75").resetTo("MY CALL").stored("EditMyCall", nullptr).reported("21 My Callsign:"),
    item(38, PopupRow, "PopDisplay", 22).captioned("StaticDisplayPopUp", 22).resetTo(1).stored("DisplayPopups.22"),
    item(39, ReadOnly, ""),
    item(45, PopupRow, "PopTXMonitor2").captioned("StaticText117").resetTo(0).stored("S1TXMon").reported(" 1 Monitor:").startsReportSection("Miscellaneous Set Mode"),
    item(46, Percent, "SliderTXMon").captioned("StaticText74").resetTo(50).stored("S1MonLevel").reported(" 2 Monitor Level:"),
    item(47, PopupRow, "PopSetup1", 0).captionedInTurn("StaticSetUp").resetTo(1).stored("S1Popups.0"),
    item(48, PopupRow, "PopSetup1", 1).captionedInTurn("StaticSetUp").resetTo(1).stored("S1Popups.1"),
    item(49, Percent, "SliderBeep").captionedInTurn("StaticSetUp").resetTo(50).stored("S1BeepLevel"),
    item(50, PopupRow, "PopSetup1", 2).captionedInTurn("StaticSetUp").resetTo(1).stored("S1Popups.2"),
    item(51, PopupRow, "PopSetup1", 3).captionedInTurn("StaticSetUp").resetTo(0).stored("S1Popups.3"),
    item(52, PopupRow, "PopSetup1", 4).captionedInTurn("StaticSetUp").resetTo(1).stored("S1Popups.4"),
    item(53, OffsetSign, "EditSplitOffeset").captionedInTurn("StaticSetUp").resetTo("0.000").stored("EditSplitOffeset", nullptr),
    item(53, SignOf, "PopSign").resetTo(0).stored("S1Sign"),
    item(54, PopupRow, "PopSetup1", 5).captionedInTurn("StaticSetUp").resetTo(0).stored("S1Popups.5"),
    item(55, Offset, "EditDup", 0).captionedInTurn("StaticSetUp").resetTo("0.100").stored("S1Dup.0"),
    item(56, Offset, "EditDup", 1).captionedInTurn("StaticSetUp").resetTo("0.500").stored("S1Dup.1"),
    item(57, Offset, "EditDup", 2).captionedInTurn("StaticSetUp").resetTo("0.600").stored("S1Dup.2"),
    item(58, Offset, "EditDup", 3).captionedInTurn("StaticSetUp").resetTo("5.000").stored("S1Dup.3"),
    item(59, PopupRow, "PopSetup1", 6).captionedInTurn("StaticSetUp").resetTo(0).stored("S1Popups.6"),
    item(60, PopupRow, "PopSetup1", 7).captionedInTurn("StaticSetUp").resetTo(1).stored("S1Popups.7"),
    item(61, PopupRow, "PopSetup1", 8).captionedInTurn("StaticSetUp").resetTo(0).stored("S1Popups.8"),
    item(62, PopupRow, "PopSetup1", 9).captionedInTurn("StaticSetUp").resetTo(0).stored("S1Popups.9"),
    item(63, PopupRow, "PopSetup1", 10).captionedInTurn("StaticSetUp").resetTo(1).stored("S1Popups.10"),
    item(64, PopupRow, "PopSetup1", 11).captionedInTurn("StaticSetUp").resetTo(2).stored("S1Popups.11"),
    item(65, Percent, "SliderSpeachlevel").captionedInTurn("StaticSetUp").resetTo(50).stored("S2SpeechLevel"),
    item(66, PopupRow, "PopSetup2", 0).captionedInTurn("StaticSetUp").resetTo(0).stored("S2Popups.0"),
    item(67, PopupRow, "PopSetup2", 1).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.1"),
    item(68, PopupRow, "PopSetup2", 2).captionedInTurn("StaticSetUp").stored("S2Popups.2"),
    item(69, PopupRow, "PopSetup2", 3).captionedInTurn("StaticSetUp").resetTo(0).stored("S2Popups.3"),
    item(70, PopupRow, "PopSetup2", 4).captionedInTurn("StaticSetUp").resetTo(0).stored("S2Popups.4"),
    item(71, PopupRow, "PopSetup2", 5).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.5"),
    item(72, PopupRow, "PopSetup2", 6).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.6"),
    item(73, PopupRow, "PopSetup2", 7).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.7"),
    item(74, PopupRow, "PopSetup2", 8).captionedInTurn("StaticSetUp").resetTo(17).stored("S2Popups.8"),
    item(75, PopupRow, "PopSetup2", 9).captionedInTurn("StaticSetUp").resetTo(18).stored("S2Popups.9"),
    item(76, PopupRow, "PopSetup2", 10).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.10"),
    item(77, PopupRow, "PopSetup2", 11).captionedInTurn("StaticSetUp").resetTo(0).stored("S2Popups.11"),
    item(78, PopupRow, "PopSetup2", 12).captionedInTurn("StaticSetUp").resetTo(0).stored("S2Popups.12"),
    item(79, PopupRow, "PopSetup2", 13).captionedInTurn("StaticSetUp").resetTo(0).stored("S2Popups.13"),
    item(80, PopupRow, "PopSetup2", 14).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.14"),
    item(81, PopupRow, "PopSetup2", 15).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.15"),
    item(82, PopupRow, "PopSetup2", 16).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.16"),
    item(83, PopupRow, "PopSetup2", 17).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.17"),
    item(84, PopupRow, "PopSetup2", 18).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.18"),
    item(85, PopupRow, "PopSetup2", 19).captionedInTurn("StaticSetUp").resetTo(1).stored("S2Popups.19"),
    item(86, PopupRow, "PopSetup3", 0).captionedInTurn("StaticSetUp").resetTo(1).stored("S3Popups.0"),
    item(87, PopupRow, "PopSetup3", 1).captionedInTurn("StaticSetUp").resetTo(1).stored("S3Popups.1"),
    item(88, PopupRow, "PopSetup3", 2).captionedInTurn("StaticSetUp").resetTo(1).stored("S3Popups.2"),
    item(89, PopupRow, "PopSetup3", 3).captionedInTurn("StaticSetUp").resetTo(0).stored("S3Popups.3"),
    item(90, PopupRow, "PopSetup3", 4).captionedInTurn("StaticSetUp").resetTo(0).stored("S3Popups.4"),
    item(91, PopupRow, "PopSetup3", 5).captionedInTurn("StaticSetUp").resetTo(0).stored("S3Popups.5"),
    item(92, PopupRow, "PopSetup3", 6).captionedInTurn("StaticSetUp", 2).resetTo(1).stored("S3Popups.6"),
};
// clang-format on

constexpr auto kItems = numberedInTurn(kRows);

} // namespace

std::span<const ItemBinding> setupBindings()
{
    return kItems;
}

std::vector<const ItemBinding *> setupWriteOrder()
{
    std::vector<const ItemBinding *> order;
    const ItemBinding *callSign = nullptr;
    for (const ItemBinding &row : kItems) {
        if (!row.isWritten())
            continue;
        if (row.value == CallSign) {
            callSign = &row;
            continue;
        }
        order.push_back(&row);
        if (row.item == 38 && callSign)
            order.push_back(callSign);
    }
    return order;
}

int setupCaptionOf(QStringView control, int index)
{
    for (const ItemBinding &row : kItems) {
        if (row.caption && row.index == index && QLatin1String(row.control) == control)
            return row.captionIndex;
    }
    return kNoIndex;
}

const ItemBinding *findSetupBinding(int item)
{
    for (const ItemBinding &row : kItems) {
        if (row.item == item && row.value != SignOf)
            return &row;
    }
    return nullptr;
}

} // namespace qb::pages
