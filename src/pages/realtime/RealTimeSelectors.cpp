// The mode, filter, AGC, break-in, preamplifier and transmit bandwidth selectors of the "Real
// Time" page. The popups have a caption row; a choice is a row above 0.

#include "pages/realtime/RealTimeSwitchesAndLevels.h"

#include "civ/Modes.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QComboBox>

namespace qb {

namespace {

using civ::Cmd;

// The preamplifier popup's rows.
enum PreampRow { kPreampOff = 1, kPreampOn = 2, kAttenuatorOn = 3 };
// The attenuator's one step, in dB.
constexpr int kAttenuatorDb = 12;

// The transmit bandwidths' edges are set-mode items 3 and 4 (wide), 5 and 6, 7 and 8 (narrow).
constexpr int kFirstBandwidthEdgeItem = 3;
constexpr int kBandwidths = 3;

} // namespace

void RealTimeSwitchesAndLevels::PopModeReal_Change()
{
    if (!host_.openPort())
        return;
    const QComboBox *box = popup("PopModeReal");
    if (!box || box->currentIndex() <= 0)
        return;
    WindowState &s = host_.state();
    const std::optional<int> mode = civ::modeCode(box->currentText());
    if (mode) {
        queue(realtime::modeBody(*mode, s.Filter[std::size_t(*mode)]));
        queue(civ::readBody(Cmd::ReadFrequency));
        queue(civ::readBody(Cmd::ReadMode));
    }
    toCaption("PopModeReal");
}

void RealTimeSwitchesAndLevels::PopFilterReal_Change()
{
    const int filter = row("PopFilterReal");
    // The empty last row names no filter: nothing is sent for it.
    if (civ::isFilter(filter) && host_.openPort()) {
        WindowState &s = host_.state();
        civ::Value value;
        value.number = s.modex;
        value.second = filter;
        if (const auto body = civ::writeBody(Cmd::SetOperatingMode, value)) {
            s.Filter[std::size_t(s.modex)] = filter;
            queue(body);
            queue(civ::readBody(Cmd::FilterWidth));
        }
    }
    toCaption("PopFilterReal");
}

void RealTimeSwitchesAndLevels::BevelFilter_Action()
{
    if (!host_.openPort())
        return;
    const WindowState &s = host_.state();
    civ::Value value;
    value.number = s.modex;
    value.second = realtime::nextFilter(s.filterx);
    queue(civ::writeBody(Cmd::ModeReport, value));
}

void RealTimeSwitchesAndLevels::PopAGCReal_Change()
{
    const int speed = row("PopAGCReal");
    // FM and WFM have no AGC choice: the popup keeps the row.
    if (speed <= 0 || civ::isFmKind(host_.state().modex))
        return;
    if (host_.openPort()) {
        if (const auto body = civ::writeBody(Cmd::AgcSpeed, speed)) {
            queue(body);
            queue(civ::readBody(Cmd::AgcTime));
        }
    }
    toCaption("PopAGCReal");
}

void RealTimeSwitchesAndLevels::PopCWBK_Change()
{
    const int choice = row("PopCWBK");
    if (choice <= 0)
        return;
    if (host_.openPort())
        queue(civ::writeBody(Cmd::BreakIn, choice - 1));
    toCaption("PopCWBK");
}

void RealTimeSwitchesAndLevels::PopPre_Change()
{
    // Queued whatever the link's state: the frames wait in ToSend until it is up.
    WindowState &s = host_.state();
    switch (row("PopPre")) {
    case kPreampOff:
        queue(civ::writeBody(Cmd::Preamp, 0));
        queue(civ::writeBody(Cmd::Attenuator, 0));
        break;
    case kPreampOn:
        s.ATT = false;
        queue(civ::writeBody(Cmd::Preamp, 1));
        break;
    case kAttenuatorOn:
        s.PRE = false;
        queue(civ::writeBody(Cmd::Attenuator, kAttenuatorDb));
        break;
    default:
        return;
    }
    toCaption("PopPre");
}

void RealTimeSwitchesAndLevels::PopTBWReal_Change()
{
    const int choice = row("PopTBWReal");
    if (choice <= 0)
        return;
    const int bandwidth = choice - 1;
    if (bandwidth < kBandwidths && host_.openPort()) {
        host_.state().TBW = bandwidth;
        queue(civ::writeBody(Cmd::TxBandwidth, bandwidth));
        // The lower and the upper edge of the chosen bandwidth.
        for (const int item : {kFirstBandwidthEdgeItem + 2 * bandwidth,
                               kFirstBandwidthEdgeItem + 2 * bandwidth + 1}) {
            if (const civ::Command *edge = civ::command(Cmd::SetModeItem, item))
                queue(civ::readBody(*edge));
        }
    }
    toCaption("PopTBWReal");
}

} // namespace qb
