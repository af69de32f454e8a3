#pragma once
// The main window's shared properties: what every subsystem reads and writes of the window
// besides its controls. One set exists, held by the main window; a page subsystem reaches it
// through its PageHost's state() and changes the fields directly.
//
// The send queue ToSend and the unfinished receive data serin and serin2 live in the link
// (TransceiverLink::ToSend(), serin(), serin2()); pages queue through PageHost::queue.

#include "civ/Bands.h"
#include "civ/MemoryRecord.h"
#include "civ/Modes.h"
#include "civ/Tones.h"
#include "link/SendQueue.h"
#include "ui/Outcomes.h"
#include "ui/StartValues.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace qb {

// The function switches as the radio last reported them: the states the "Real Time" display
// decides its mode-dependent lamps by, taken whole from the window's state.
struct FunctionFlags
{
    bool NB = false;
    bool AN = false;
    bool MN1 = false;
    bool MN2 = false;
    bool VOX = false;
    bool COM = false;
    bool VSC = false;
};

// The switches of FunctionFlags are kept here as members of their own name (WindowState::NB).
struct WindowState : FunctionFlags
{
    // ---- Link ----
    bool UseMKforTRX = false; // router mode: CI-V through Bramblink instead of the serial port
    bool PortIsOpen = false;  // the serial port is open
    bool ShowErrors = false;  // show "Communication Error !" for an unusable serial frame

    // ---- The radio as last reported or selected ----
    int frequ = 0;   // Hz; written only by the frequency decoder; 0 until the first report
    int modex = 0;   // CI-V mode code, a place in civ::modes()
    int filterx = 0; // filter civ::kFirstFilter..civ::kLastFilter
    int AGCx = 0;    // AGC speed 1 fast, 2 mid, 3 slow
    std::array<int, civ::kModeCount> Filter{}; // per mode code, the filter last reported for it
    int TBW = 0; // transmit bandwidth choice, a place in civ::kTxBandwidths
    bool ATT = false;
    bool PRE = false;
    int DTCSCode = 0;
    // On the wire (1B 02) the polarity byte 00, 01, 10 or 11.
    civ::DtcsPolarity DTCSPol = civ::DtcsPolarity::NN;
    // While set, the decoders may move the level sliders and the AF, RF and squelch sliders
    // send nothing.
    bool SliderInit = false;
    QString VFO; // "A" or "B"; empty while the program has selected none
    // Clients on the control port now; written by the port alone.
    int controlClients = 0;

    // ---- Real Time memory selection and band buttons ----
    int LastBank = 1; // 1..civ::kMemoryBanks
    int LastMem = 1;  // 1..civ::kMemoryChannels
    // Per band button 1..civ::kBandCount, the stacking register 1..civ::kRegistersPerBand to
    // recall next; element 0 unused.
    std::array<int, civ::kBandCount + 1> bandstack{};
    bool BevelBandPushed = false;
    // The band (1..13) and register (1..3) the last band press asked the radio for; only that
    // register's reply retunes the radio, so a "Read from TRX" reply or a late answer to an
    // earlier press cannot. 0 while no press waits.
    int BandPushedBand = 0;
    int BandPushedRegister = 0;

    // ---- Filter Width and AGC Time batches ----
    // Their reads and writes step the radio through the modes and end by selecting again the
    // mode, filter and AGC speed the user had. While the last frame of such a batch still waits
    // in ToSend (stepBatchEnd), modex and filterx hold the batch's steps, so a batch pressed then
    // restores the values kept here instead.
    int stepRestoreMode = 0;
    int stepRestoreFilter = 0;
    int stepRestoreAGC = 0;
    QByteArray stepBatchEnd; // empty while no batch waits
    // A batch pressed while the window knew no mode or AGC speed to select again (the radio's
    // mode never reported) queues only its reads of them and is held here, in press order, until
    // their answers come; it then queues the rest with the answers as its closing selection.
    struct HeldStepBatch
    {
        QList<QByteArray> rest; // the bodies after the reads
        // Where the rest goes in ToSend: what other pages queue meanwhile waits behind it.
        QueuePlace place = 0;
        bool restoresAgc = false;
        // The answers: mode -1 and AGC speed 0 until they come.
        int mode = -1;
        int filter = 0;
        int agc = 0;
        QString page; // the page's name, for what its frames are for
        // The requests of its reads, named by the batch as it goes on or is given up; the wait
        // ends once every one of them has ended (a read given up may end after the next one
        // did: its late answer is waited for).
        QList<RequestId> reads;
        QList<RequestId> readsOpen;
        // The command's box waits while the batch does (shared: the list copies its batches).
        std::shared_ptr<OutcomeWait> wait;
        QString giveUpText;  // said when the answers do not come
        QString stoppedText; // said when the user stopped it first
        QString unaskedText; // said when none of its reads went on the line (the line went first)
        // The user stopped it: its reads never went, and nothing of it is the radio's fault.
        bool stopped = false;
        // One of its reads went on the line: the radio was asked.
        bool asked = false;
        // Runs when the batch is given up, with why its values were not read.
        std::function<void(const QString &why)> givenUp;
        std::function<void()> queued; // runs once the rest is queued
    };
    QList<HeldStepBatch> heldStepBatches;

    // ---- Memories ----
    int CurrentBank = 0; // bank shown in the memory table, 0..4, -1 none
    // The internal memory clipboard: one list of the cells 1..18 per copied row.
    QList<QStringList> memclip;

    // ---- Start values ----
    // Which pages and banks still show what the window started with, not the radio's values
    // nor a file's: a write of them asks first (pages/StartValuesQuestion.h).
    StartValues startValues;

    // The radio's frequency has been reported at least once (no radio works at 0 Hz).
    bool frequencyKnown() const { return frequ > 0; }
};

} // namespace qb
