#pragma once
// How far the user's command is (a page's read or write, "Read all from TRX", ...), as the status
// strip says it: its name, its frames gone to the line of all it queued, and, once the radio's
// pace is known, the time the rest will take at the pace seen so far. A command begins with the
// first user action that opens one while none runs (a later action while it runs joins it, as
// its box is one), and is done when every frame it queued has ended; then nothing is shown.
// "Stop" ends what waits of it: it runs no more, and what it queues from then on is not sent; its
// strip, stopped, stands until the stop is said.
//
//     CommandTracker tracker;
//     const CommandId id = tracker.open("Read all from TRX", false);  // frames queued as `id`
//     tracker.taken(request, now);   // a frame of it off the queue (sent, or dropped)
//     tracker.ended(end);            // its first end
//     tracker.progress(waiting, now, paceKnown);  // what the strip shows

#include "link/Request.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace qb {

struct CommandProgress
{
    // Commands of this many frames or fewer show nothing: a click on the live page, a single
    // write.
    static constexpr qsizetype kFewFrames = 4;
    // What the strip adds while the command waits for the transmitter.
    static inline const QString kWaitsForUnkeyWords =
        QStringLiteral(", waits for the transmitter to be unkeyed");

    QString name;
    qsizetype sent = 0;  // frames gone to the line
    qsizetype total = 0; // those, the frames dropped (by a stop) and the frames still waiting
    // The time the rest will take, once the radio's pace is known.
    std::optional<qint64> leftMs;
    bool stopped = false;
    // The radio holds what it was asked (link/AnswerPacing.h): the command waits on it, for as
    // long as it takes, and no time left can be told.
    bool radioHolds = false;
    // Its next frame would move the radio while the transmitter is keyed: it waits for the unkey.
    bool waitsForUnkey = false;

    // Whether the strip shows it: a command of more than a few frames runs, or one that waits
    // for the unkey (its "Stop" ends the wait).
    bool shown() const { return total > kFewFrames || waitsForUnkey; }
    // "Read all from TRX: 120 of 321"; "..., stopped" once stopped; "..., waiting for the radio"
    // while the radio holds it; "..., waits for the transmitter to be unkeyed" while it waits.
    QString text() const { return name + countText(); }
    // The same without the name: ": 120 of 321".
    QString countText() const;
    // "about 2 min 31 s left", "about 12 s left"; empty until the pace is known, and while the
    // radio holds the command.
    QString leftText() const;

    bool operator==(const CommandProgress &) const = default;
};

class CommandTracker
{
public:
    // Opens a command named name, or joins the one that runs (not once stopped); answers its id.
    // waiting: frames of the command that runs wait in the queue.
    CommandId open(const QString &name, bool waiting);
    // A request of the running command was taken off the queue (sent: to the line, or not:
    // dropped by a stop or a silence); its first end came.
    void taken(const Request &request, qint64 nowMs, bool sent = true);
    void ended(const RequestEnd &end);
    // Places the command kept for frames not queued yet were dropped with what waited: the
    // frames they stood for stay in the total, never sent.
    void placesDropped(qsizetype frames) { placesDropped_ += frames; }
    // The command runs no more: what waits of it is dropped. Answers its id, 0 when none runs.
    CommandId stop();

    // A command has frames not ended yet, or waiting (waiting: its frames in the queue and a
    // place kept).
    bool running(bool waiting) const;
    CommandId id() const { return id_; }
    const QString &name() const { return name_; }
    bool stopped() const { return stopped_; }
    // The strip's word on it; waiting: its frames in the queue now. stopUntold: its stop is not
    // said yet; a stopped command shows how far it went until then, whether or not a frame of
    // it was still on the line at the press.
    CommandProgress progress(qsizetype waiting, qint64 nowMs, bool paceKnown,
                             bool stopUntold = false) const;

private:
    CommandId id_ = 0;
    CommandId lastId_ = 0;
    QString name_;
    qint64 startMs_ = 0;
    qsizetype taken_ = 0;
    qsizetype dropped_ = 0;
    qsizetype placesDropped_ = 0;
    qsizetype ended_ = 0;
    bool stopped_ = false;
};

} // namespace qb
