#include "pages/filterwidth/FilterWidthAgcSteps.h"

#include "civ/Commands.h"
#include "civ/Modes.h"
#include "link/ReplyDispatch.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace qb {

const std::array<SettingsRow, 4> &settingsRows()
{
    static constexpr std::array<SettingsRow, 4> kRows{{
        {civ::kCW, 1, "CW"},
        {civ::kRTTY, 4, "RTTY"},
        {civ::kUSB, 7, "SSB"},
        {civ::kAM, 10, "AM"},
    }};
    return kRows;
}

const SettingsRow &settingsRow(int mode)
{
    for (const SettingsRow &row : settingsRows()) {
        if (row.mode == mode)
            return row;
    }
    Q_ASSERT(false);
    return settingsRows()[0];
}

ModeSelection selectionToRestore(PageHost &host)
{
    const WindowState &s = host.state();
    if (!s.stepBatchEnd.isEmpty() && host.waitingFrames().contains(s.stepBatchEnd))
        return {s.stepRestoreMode, s.stepRestoreFilter, s.stepRestoreAGC};
    return {s.modex, s.filterx, s.AGCx};
}

namespace {

// The bodies as frames at the end of ToSend, or where a held batch kept their place.
void queueNow(PageHost &host, const QString &page, const QList<QByteArray> &bodies,
              const ModeSelection &restore, QueuePlace place = 0)
{
    QList<TrxFrame> frames;
    for (const QByteArray &body : bodies)
        frames.append(makeTrxFrame(body));
    const RequestPurpose purpose{page, {}, 0, 0};
    if (place != 0) {
        host.fillPlace(place, frames, QList<RequestPurpose>(frames.size(), purpose));
    } else {
        for (const TrxFrame &frame : frames)
            host.queue(frame, purpose);
    }
    if (bodies.isEmpty())
        return;
    WindowState &s = host.state();
    s.stepRestoreMode = restore.mode;
    s.stepRestoreFilter = restore.filter;
    s.stepRestoreAGC = restore.agc;
    s.stepBatchEnd = makeTrxFrame(bodies.last());
}

// A mode without an AGC speed (FM, WFM) needs none to be selected again.
bool knowsEnough(const ModeSelection &selection, bool restoresAgc)
{
    if (!selectModeBody(selection.mode, selection.filter))
        return false;
    return !restoresAgc || selection.agc != 0 || !civ::agcSpeedCommand(selection.mode);
}

bool answered(const WindowState::HeldStepBatch &batch)
{
    return batch.mode >= 0 && knowsEnough({batch.mode, batch.filter, batch.agc}, batch.restoresAgc);
}

// The front batches whose answers have come go on, in press order.
void releaseAnswered(PageHost &host)
{
    QList<WindowState::HeldStepBatch> &held = host.state().heldStepBatches;
    while (!held.isEmpty() && answered(held.front())) {
        const WindowState::HeldStepBatch batch = held.takeFirst();
        const ModeSelection restore{batch.mode, batch.filter, batch.agc};
        queueNow(host, batch.page,
                 batch.rest +
                     (batch.restoresAgc ? agcRestoreBodies(restore) : modeRestoreBodies(restore)),
                 restore, batch.place);
        if (batch.queued)
            batch.queued();
    }
}

// Each answer goes to the first held batch still waiting for one of its kind: the batches'
// reads went out in press order, and nothing of a held batch steps the radio before its answers.
void takeAnswer(PageHost &host, const QByteArray &body)
{
    QList<WindowState::HeldStepBatch> &held = host.state().heldStepBatches;
    if (const auto mode = civ::parseReply(civ::Cmd::ReadMode, body)) {
        for (WindowState::HeldStepBatch &batch : held) {
            if (batch.mode < 0) {
                batch.mode = int(mode->number);
                batch.filter = mode->second;
                break;
            }
        }
    } else if (const auto speed = civ::parseReply(civ::Cmd::AgcSpeed, body)) {
        for (WindowState::HeldStepBatch &batch : held) {
            if (batch.restoresAgc && batch.agc == 0) {
                batch.agc = int(speed->number);
                break;
            }
        }
    }
}

} // namespace

StepBatches::StepBatches(PageHost &host, QString pageName)
    : host_(host)
    , pageName_(std::move(pageName))
{
    host.replyDispatch().setFollower(QStringLiteral("HeldStepBatches"),
                                     [&host](const QString &, const QByteArray &body) {
                                         if (host.state().heldStepBatches.isEmpty())
                                             return;
                                         takeAnswer(host, body);
                                         releaseAnswered(host);
                                     });
    // The wait of a held batch ends with its last read: whatever the radio did, the batch goes
    // on or is given up then, never waiting on a frame of another batch that reads the same.
    host.replyDispatch().setEndFollower(
        QStringLiteral("HeldStepBatches"), [this](const RequestEnd &end) {
            bool ours = false;
            for (auto &batch : host_.state().heldStepBatches) {
                if (batch.lastRead == end.request.id) {
                    batch.lastReadEnded = true;
                    ours = true;
                }
            }
            // The answer that ended it is decoded first.
            if (ours)
                QTimer::singleShot(0, &posted_, [this] { check(); });
            return ours;
        });
}

void StepBatches::queue(Kind kind, const QList<QByteArray> &bodies, const ModeSelection &restore,
                        std::function<void()> queued)
{
    if (bodies.isEmpty())
        return;
    WindowState &s = host_.state();
    const qsizetype modeRead = bodies.indexOf(civ::readBody(civ::Cmd::ReadMode));
    const qsizetype agcRead = bodies.indexOf(civ::readBody(civ::Cmd::AgcSpeed));
    const bool restoresAgc = agcRead >= 0;
    if (modeRead < 0 || (s.heldStepBatches.isEmpty() && knowsEnough(restore, restoresAgc))) {
        queueNow(host_, pageName_, bodies, restore);
        if (queued)
            queued();
        return;
    }
    const qsizetype split = std::max(modeRead, agcRead) + 1;
    const QList<QByteArray> reads = bodies.first(split);
    WindowState::HeldStepBatch batch;
    for (const QByteArray &body : reads)
        batch.lastRead = host_.queue(makeTrxFrame(body), {pageName_, {}, 0, 0});
    batch.page = pageName_;
    batch.rest = bodies.sliced(split);
    // What the page could already build of the closing selection goes: the answers bring it.
    const QList<QByteArray> partial =
        restoresAgc ? agcRestoreBodies(restore) : modeRestoreBodies(restore);
    if (batch.rest.size() >= partial.size() &&
        batch.rest.sliced(batch.rest.size() - partial.size()) == partial)
        batch.rest.resize(batch.rest.size() - partial.size());
    batch.restoresAgc = restoresAgc;
    batch.giveUpText = QStringLiteral("The radio did not report its mode, so the ") + pageName_ +
                       (kind == Kind::Read ? QStringLiteral(" page was not read.")
                                           : QStringLiteral(" page was not written."));
    batch.queued = std::move(queued);
    // Pages pressed after this one (all of "Write all to TRX") queue behind the batch: a set
    // of theirs must not go out before the batch's own set of the same item.
    batch.place = host_.keepPlace();
    s.heldStepBatches.append(std::move(batch));
}

void StepBatches::check()
{
    QList<WindowState::HeldStepBatch> &held = host_.state().heldStepBatches;
    QStringList givenUp;
    for (qsizetype i = 0; i < held.size();) {
        const WindowState::HeldStepBatch &batch = held.at(i);
        // Its reads ended without the answers it needs (not answered, refused, or not a mode
        // the batch can return to): what waited behind it goes on.
        if (batch.lastReadEnded && !answered(batch)) {
            givenUp.append(batch.giveUpText);
            host_.fillPlace(batch.place, {});
            held.removeAt(i);
            continue;
        }
        ++i;
    }
    releaseAnswered(host_);
    for (const QString &text : givenUp) {
        notifier().beep();
        notifier().message(text);
    }
}

std::optional<QByteArray> selectModeBody(int mode, int filter)
{
    return civ::writeBody(civ::Cmd::SetOperatingMode, civ::Value{mode, filter, {}});
}

std::optional<QByteArray> selectModeQuietlyBody(int mode, int filter)
{
    return civ::writeBody(civ::Cmd::ModeReport, civ::Value{mode, filter, {}});
}

std::optional<QByteArray> selectAgcSpeedBody(int mode, int speed)
{
    const civ::Command *row = civ::agcSpeedCommand(mode);
    return row ? civ::writeBody(*row, speed) : std::nullopt;
}

QList<QByteArray> modeRestoreBodies(const ModeSelection &restore)
{
    if (const auto body = selectModeBody(restore.mode, restore.filter))
        return {*body};
    return {};
}

QList<QByteArray> agcRestoreBodies(const ModeSelection &restore)
{
    QList<QByteArray> bodies = modeRestoreBodies(restore);
    if (bodies.isEmpty())
        return bodies;
    if (const auto speed = selectAgcSpeedBody(restore.mode, restore.agc))
        bodies.append(*speed);
    return bodies;
}

} // namespace qb
