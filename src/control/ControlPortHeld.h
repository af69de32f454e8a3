#pragma once
// What the control port holds of the radio: the frequency and mode a client reads are the radio's
// own, held from its reports and its answers to reads, by command, for a second at most, and
// forgotten at every frame of the program that may move them, so that such a read asks the radio
// again; and the VFO in use as the frames that went may have changed it.

#include "control/HamlibNames.h"
#include "control/RigctlPlan.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <optional>

namespace qb {

class PageHost;

namespace control {

class HeldValues
{
public:
    // How long a frequency, mode or width the radio said is answered without asking it again:
    // its report of a change may be lost (a collision on the bus) or never sent (transceive
    // off), so a client is told a front-panel move within this and one read.
    static constexpr qint64 kHeldForMs = 1000;

    explicit HeldValues(PageHost &host);

    // A frame the link put on the line (ReplyDispatch::setSentFollower).
    void sentToRadio(const QByteArray &body);
    // A body from the radio: a report, or the answer to what is on the line.
    void heard(const QByteArray &body);
    // The radio answered the request: a selection of VFO or memory mode is where it is now.
    void requestAnswered(const QByteArray &body);
    // The radio took a client's split, naming the transmit VFO.
    void splitNamed(Vfo vfo) { txVfo_ = vfo; }
    // A line to the radio was made: the radio may have been moved while there was none.
    void lineMade() { vfoKnown_ = false; }
    // What is held now, as a line is planned; without the line, nothing, and all is forgotten.
    HeldRadio now();

private:
    void forget();

    PageHost &host_;
    // What the program heard of the radio, kept while the line stays, and when it was heard
    // (clock_'s milliseconds).
    std::optional<qint64> frequency_;
    std::optional<int> mode_;
    std::optional<int> filter_;
    std::optional<int> widthCode_;
    QElapsedTimer clock_;
    qint64 frequencyHeard_ = 0;
    qint64 modeHeard_ = 0;
    qint64 widthHeard_ = 0;
    // Frames the link put on the line, counted: when the last that may have moved the frequency,
    // and the mode, went, and when the last read of each went. An answer to a read asked before a
    // move is no longer the radio's state.
    quint64 framesSent_ = 0;
    quint64 lastFrequencyMove_ = 0;
    quint64 lastModeMove_ = 0;
    quint64 frequencyAsked_ = 0;
    quint64 modeAsked_ = 0;
    quint64 widthAsked_ = 0;
    // The transmit VFO the last split a client set named.
    std::optional<Vfo> txVfo_;
    // The radio took a VFO selection, and has said nothing unasked since.
    bool vfoKnown_ = false;
    // The last selection of VFO or memory mode the radio took was memory mode.
    bool memoryMode_ = false;
};

} // namespace control
} // namespace qb
