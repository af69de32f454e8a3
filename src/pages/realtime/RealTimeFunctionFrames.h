#pragma once
// The frame bodies the "Real Time" page's receiver and transmitter controls send, worked out from
// a control's row or value and the window's properties: pure functions, no widget in them. Every
// body is built from a row of civ's command table, so a value the radio cannot take gives no
// body, and no frame is sent.

#include "civ/Commands.h"
#include "pages/realtime/RealTimeItems.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace qb::realtime {

// One button of an On/Off pair: it switches a function of the radio on (1) or off (0).
struct FunctionButton
{
    const char *name; // the control; its handler is name + "_Action"
    civ::Cmd command;
    int value;
};

// The eighteen buttons, the "On" button of each pair first: Tuner, VOX, COM, VSC, NR, NB, AN,
// MN1, MN2.
std::span<const FunctionButton> functionButtons();
// The button's set command ("16 46 01" for "VOX On").
std::optional<QByteArray> functionBody(const FunctionButton &button);
// "VSC On" asks for the mode in FM, where the radio's answer redraws the mode's lamps.
bool readsModeAfter(const FunctionButton &button, int mode);

// The slider's set command for a value ("14 01 02 55"): the level its row's scaling sends
// (pages/realtime/SliderScaling.h) in its item's command row.
std::optional<QByteArray> sliderBody(const realtime::RealItem &item, int value, int maximum);

// PopModeReal: 01, the mode, and the filter last used in that mode when one is known (1..3).
std::optional<QByteArray> modeBody(int mode, int rememberedFilter);
// BevelFilter: the filter after the one last reported, 1, 2, 3, then 1 again.
int nextFilter(int filterx);

// PopTones: the three switches, repeater tone, tone squelch and DTCS, with at most the one the
// row names on (row 1 "Off", 2 "TX", 3 "TX+RX", 4 "DTCS"); none for another row.
QList<QByteArray> toneFunctionBodies(int row);

// A tone item's text ("88.5") in tenths of a hertz, when it is one of the radio's 50 tones.
std::optional<int> toneFromText(QStringView text);
// A DTCS code item's text ("023") as the code's number, when it is one of the radio's 104 codes.
std::optional<int> dtcsCodeFromText(QStringView text);

} // namespace qb::realtime
