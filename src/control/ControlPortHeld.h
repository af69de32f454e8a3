#pragma once
// What the control port holds of the radio: the frequency and mode a client reads are the radio's
// own, held from its reports and its answers to reads, by command, for a second at most, and
// forgotten at every frame of the program that may move them, so that such a read asks the radio
// again; the VFO in use as the frames that went may have changed it, and memory mode from the
// moment a selection of it is on its way; the other VFO's values as a visit there found them,
// kept while nothing may have moved them; and whether the radio said it transmits.

#include "control/HamlibNames.h"
#include "control/RigctlPlan.h"
#include "link/Request.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <array>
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
    // A request ended: a selection of VFO or memory mode the radio took is where it is now, and
    // one of memory mode not answered may have been taken.
    void requestEnded(const RequestEnd &end);
    // The radio took a client's split, naming the transmit VFO.
    void splitNamed(Vfo vfo) { txVfo_ = vfo; }
    // A line to the radio was made: the radio may have been moved while there was none.
    void lineMade();
    // The radio's last word on its transmitter: its answer to a read of the transmit state, a
    // key or unkey it took, or its refusal of a visit's VFO selection (keyed at its own PTT, it
    // moves no VFO). Kept through a line made again, until it says otherwise.
    bool transmitting() const { return transmitting_; }
    // What is held now, as a line is planned; without the line, nothing, and all is forgotten.
    // keyed: the radio may transmit, and the other VFO's values are held as long as they are
    // kept, not only for a second.
    HeldRadio now(bool keyed);

private:
    // visit: the request is a visit's to the other VFO, or the selection back from it.
    void requestAnswered(const QByteArray &body, bool visit);
    void forget();
    // What a visit to the other VFO read there (a request of replies::kTransmitVfoItem or
    // kOtherVfoItem).
    void heardAway(const QByteArray &body);
    // The values held of a VFO the radio is away from; none: of both.
    void forgetAway(std::optional<Vfo> vfo);
    // A selection of memory mode waits in the window's queue.
    bool memoryModeWaiting() const;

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
    // The last selection of VFO or memory mode the radio took was memory mode, or one went to
    // it unanswered (it may have taken it).
    bool memoryMode_ = false;
    // A selection of memory mode is on the line, its answer not come yet.
    bool memoryModeAsked_ = false;
    // The VFO the last selection the radio took put it on; none while no selection was taken
    // on this line or the radio may have moved at its panel.
    std::optional<Vfo> onVfo_;
    // What a visit found on each VFO (index: Vfo::A, Vfo::B), and when (clock_'s ms).
    struct AwayHeard
    {
        qint64 frequency = 0;
        qint64 mode = 0;
        qint64 width = 0;
    };
    std::array<AwayVfo, 2> away_;
    std::array<AwayHeard, 2> awayHeard_{};
    bool transmitting_ = false;
};

} // namespace control
} // namespace qb
