#pragma once
// The "Real Time" page's receiver and transmitter functions: the On/Off button pairs, the level
// sliders with the notch widths, the mode, filter, AGC, break-in, preamplifier and bandwidth
// selectors, the tone and DTCS selectors, and "Show more Controls" with its rows of extra
// controls. (The S-meter poll and the decoders that move these controls from the radio's
// replies are the live radio state's.)
//
// A handler turns the user's choice into frames built from civ's command rows: the buttons and
// selectors queue them, the sliders write theirs at once. The page's lamps and read-outs follow
// the echoes and answers through the decoders; the handlers write only the read-outs the sliders
// and the tone selector own. The decoders move the sliders and popups with their signals
// blocked, so reading the radio never runs these handlers and never writes back.

#include "pages/realtime/RealTimeFunctionFrames.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/StateReadFollower.h"
#include "replies/LiveContext.h"
#include "ui/ControlRegistry.h"
#include "ui/ControlSpec.h"
#include "ui/Subsystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;

namespace qb {

class PageHost;

class RealTimeSwitchesAndLevels : public Subsystem
{
public:
    // Registers every handler in the host's handler table.
    explicit RealTimeSwitchesAndLevels(PageHost &host);

    // The handler names it registers.
    static QStringList handlerNames();

    // ---- On/Off buttons: after OpenPort, the button's set command is queued ----
    void functionButton_Action(const realtime::FunctionButton &button);

    // ---- Levels ----
    // A level slider moved: its level is written at once, with the poll timer paused, whatever
    // reads wait in the queue; the sliders with a read-out then write it.
    void slider_ValueChanged(const realtime::RealItem &item);
    void PopMN1Width_Change();
    void PopMN2Width_Change();

    // ---- Selectors (popups with a caption row go back to it after a choice) ----
    void PopModeReal_Change();
    void PopFilterReal_Change();
    void BevelFilter_Action();
    void PopAGCReal_Change();
    void PopCWBK_Change();
    void PopPre_Change();
    void PopTBWReal_Change();

    // ---- Tones and DTCS ----
    void PopTones_Change();
    void PopTXSubReal_Change();
    void PopRXSubReal_Change();
    void PopDTCSReal_Change();
    void PopCodeReal_Change();

    // ---- "Show more Controls" ----
    void CheckSlider_Action();

private:
    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return controls().get<T>(name, index);
    }
    ControlRegistry &controls() const;
    QComboBox *popup(const char *name) const;
    // The selected row of a popup; -1 when it has none or does not exist.
    int row(const char *name) const;
    // Back to the caption row: the Change this raises finds row 0 and does nothing.
    void toCaption(const char *name) const;

    // Appends a frame of this body to ToSend; a body that could not be built queues nothing.
    void queue(const std::optional<QByteArray> &body) const;
    // The direct write: the poll timer off, the frame written at once, the wait until it has
    // left, the poll timer repeating from a fresh period.
    void writeAtOnce(const QByteArray &body) const;
    // The notch width popups: their row, as it stands, is the width.
    void notchWidthChanged(const char *popupName, civ::Cmd command) const;
    // The tone popups: TX (with the link check) or RX.
    void toneChanged(const char *popupName, civ::Cmd command, bool checksLink) const;

    PageHost &host_;
    replies::LiveContext context_;
    // "Show more Controls"' read, followed to its ends.
    realtime::StateReadFollower extendedRead_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installRealTimeSwitchesAndLevels(PageHost &host);

} // namespace qb
