#pragma once
// What the "Filter Width" and "AGC Time" pages share: the radio keeps widths, shapes and AGC time
// constants per mode and filter (or AGC speed) and exchanges only those of the selection in
// force, so both pages' reads and writes step the radio through the page's four mode rows and
// end by selecting again what the user had. This file holds the rows, the selection frames and
// the rule that decides what a batch selects again at its end.

#include "link/Request.h"
#include "link/TrxFrame.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace qb {

class PageHost;

// The page rows: element = row * 3 + filter (or AGC speed), the radio's mode for the row.
struct SettingsRow
{
    int mode;         // CI-V mode code the page selects for the row
    int firstElement; // element of filter (or speed) 1
    const char *name; // the row's caption on the page
};
inline constexpr int kSettingsElements = 12;
// CW, RTTY, SSB (as USB), AM: the rows in element order.
const std::array<SettingsRow, 4> &settingsRows();
// A row by its mode code, for the orders the batches walk the rows in.
const SettingsRow &settingsRow(int mode);

// The values the pages hold per element: a filter's width and shape, an AGC time constant.
enum class StepValue { None, Width, Shape, AgcTime };

// A page's value as one number, for following its read (ui/FollowedReads.h): which kind and
// which element.
constexpr int stepKey(StepValue value, int element)
{
    return int(value) * 100 + element;
}
constexpr StepValue keyValue(int key)
{
    return StepValue(key / 100);
}
constexpr int keyElement(int key)
{
    return key % 100;
}

// How the requests and the messages name a value: "CW Filter 2" (its width), "CW Filter 2
// Sharp" (its shape), "SSB Mid" (a time constant); empty for no element.
QString valueName(StepValue value, int element);

// What a frame of a batch does, told from the batch's bodies in their order: a selection of the
// mode and filter (06, or 01 in a write) or of the AGC speed (16 12 a), a read or a write of one
// element's value under the selections before it, or neither (the reads of the mode and speed,
// the transceive switch).
struct BatchStep
{
    enum class Role { Other, SelectMode, SelectSpeed, Read, Write };
    Role role = Role::Other;
    // A selection the radio takes without a word (01): its end tells nothing of whether it took
    // it.
    bool quiet = false;
    StepValue value = StepValue::None;
    // The element the selections before it name; 0 where they name none.
    int element = 0;
    // The selections a read or a write is made under, as indexes into the batch; -1 for none.
    qsizetype modeSelect = -1;
    qsizetype speedSelect = -1;

    // The value's key; -1 for a frame that is for no element.
    int key() const { return element > 0 ? stepKey(value, element) : -1; }
};
QList<BatchStep> batchSteps(const QList<QByteArray> &bodies);

// A frame of a batch as queued: its request, what it does, and its body.
struct QueuedStep
{
    RequestId id = 0;
    BatchStep step;
    QByteArray body;
};

// The mode, filter and AGC speed a batch selects again at its end.
struct ModeSelection
{
    int mode = 0;
    int filter = 0;
    int agc = 0;

    bool operator==(const ModeSelection &) const = default;
};

// What a batch pressed now selects again at its end: while an earlier batch of these pages
// still waits in ToSend, what that batch restores (modex and filterx hold its steps then);
// otherwise the window's modex, filterx and AGCx.
ModeSelection selectionToRestore(PageHost &host);
// Queues a page's batches. A batch whose closing selection is not known (the radio's mode, or
// the AGC speed a batch that reads it needs, was never reported), or that is pressed while such
// a batch is held, sends only its reads of the mode and AGC speed at once; the answers give the
// closing selection, and the rest follows then (WindowState::HeldStepBatch), in the place the
// batch kept in ToSend: whatever is queued meanwhile goes out after it, as it was pressed after
// it. When the last of its reads ends without the answers it needs (the radio did not answer
// in time, refused, or reported what the batch cannot return to), the batch is given up and the
// page says so; what waited behind it goes on.
class StepBatches
{
public:
    // Follows the replies for the held batches (one follower, whichever page plugged it last).
    // The page's name is for the message when a batch is given up.
    StepBatches(PageHost &host, QString pageName);
    StepBatches(const StepBatches &) = delete;
    StepBatches &operator=(const StepBatches &) = delete;

    enum class Kind { Read, Write };
    // Given the frames of the batch that step the radio (all but the reads of the mode and
    // speed a held batch waits on), each with its request, for the page to follow.
    using Queued = std::function<void(const QList<QueuedStep> &steps)>;
    // Queues the bodies as frames, one after the other, each a request named by what it does
    // ("CW Filter 2"), and notes the batch for selectionToRestore; `queued` runs once they are
    // all queued, now or when the held batch goes on.
    void queue(Kind kind, const QList<QByteArray> &bodies, const ModeSelection &restore,
               Queued queued = {});
    // A read batch held for its answers leaves every value it is to read not the radio's
    // (kNotReadYetWhy) until its reads go, and one given up before they went for good: `left`
    // gets their keys (stepKey) and why.
    using Left = std::function<void(const QList<int> &keys, const QString &why)>;
    void setLeft(Left left) { left_ = std::move(left); }

private:
    void check();

    PageHost &host_;
    QString pageName_;
    Left left_;
    // Checks wait for the event loop; going with the page, this takes them along.
    QObject posted_;
};

// Bodies of the selections. Nothing for values the radio has no such setting for (a mode or
// filter that was never reported, an AGC speed outside 1..3).
std::optional<QByteArray> selectModeBody(int mode, int filter);        // 06 m f (answered)
std::optional<QByteArray> selectModeQuietlyBody(int mode, int filter); // 01 m f (not answered)
std::optional<QByteArray> selectAgcSpeedBody(int mode, int speed);     // 16 12 a in that mode

// The closing selection of the mode and filter: nothing when they were never reported (the
// radio refuses 06 00 00, and there is nothing to return to).
QList<QByteArray> modeRestoreBodies(const ModeSelection &restore);
// ... and of the AGC speed after it, when the restored mode has one (not FM and WFM, where the
// radio refuses it and the batch changed none).
QList<QByteArray> agcRestoreBodies(const ModeSelection &restore);

} // namespace qb
