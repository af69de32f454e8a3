#include "pages/steps/StepBatches.h"

#include "civ/Commands.h"
#include "civ/Modes.h"
#include "link/ReplyDispatch.h"
#include "ui/AnswerWords.h"
#include "ui/Notifier.h"
#include "ui/Outcomes.h"
#include "ui/PageHost.h"
#include "ui/Vocabulary.h"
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

const SettingsRow *rowOfMode(int mode)
{
    for (const SettingsRow &row : settingsRows()) {
        if (row.mode == mode)
            return &row;
    }
    return nullptr;
}

// Element of filter (or speed) 1..3 on the mode's row; 0 where there is none.
int elementOf(int mode, int oneToThree)
{
    const SettingsRow *row = rowOfMode(mode);
    if (!row || oneToThree < 1 || oneToThree > 3)
        return 0;
    return row->firstElement + oneToThree - 1;
}

const SettingsRow *rowOfElement(int element)
{
    for (const SettingsRow &row : settingsRows()) {
        if (element >= row.firstElement && element < row.firstElement + 3)
            return &row;
    }
    return nullptr;
}

// The command of each value, read alone or written with its data.
struct ValueCommand
{
    StepValue value;
    civ::Cmd command;
};
constexpr ValueCommand kValueCommands[] = {
    {StepValue::Width, civ::Cmd::FilterWidth},
    {StepValue::Shape, civ::Cmd::FilterShape},
    {StepValue::AgcTime, civ::Cmd::AgcTime},
};

} // namespace

QString valueName(StepValue value, int element)
{
    const SettingsRow *row = rowOfElement(element);
    if (!row || value == StepValue::None)
        return {};
    const int column = element - row->firstElement + 1;
    const QString rowName = QLatin1String(row->name);
    switch (value) {
    case StepValue::Width:
        return rowName + QStringLiteral(" Filter ") + QString::number(column);
    case StepValue::Shape:
        return rowName + QStringLiteral(" Filter ") + QString::number(column) +
               QStringLiteral(" Sharp");
    case StepValue::AgcTime:
        return rowName + QLatin1Char(' ') + vocab::agcSpeedList().value(column - 1);
    case StepValue::None:
        break;
    }
    return {};
}

QList<BatchStep> batchSteps(const QList<QByteArray> &bodies)
{
    QList<BatchStep> steps;
    int mode = -1;
    int filter = 0;
    int speed = 0;
    qsizetype modeSelect = -1;
    qsizetype speedSelect = -1;
    for (const QByteArray &body : bodies) {
        BatchStep step;
        const auto selected = civ::parseReply(civ::Cmd::SetOperatingMode, body);
        const auto selectedQuietly = civ::parseReply(civ::Cmd::ModeReport, body);
        if (const auto modeFilter = selected ? selected : selectedQuietly) {
            step.role = BatchStep::Role::SelectMode;
            step.quiet = !selected;
            mode = int(modeFilter->number);
            filter = modeFilter->second;
            // The radio keeps its AGC speed per mode: the one selected before is not this
            // mode's.
            speed = 0;
            modeSelect = steps.size();
            speedSelect = -1;
        } else if (const auto agc = civ::parseReply(civ::Cmd::AgcSpeed, body)) {
            step.role = BatchStep::Role::SelectSpeed;
            speed = int(agc->number);
            speedSelect = steps.size();
        } else {
            for (const auto &[value, command] : kValueCommands) {
                const QByteArray read = civ::readBody(command);
                if (read.isEmpty() || !body.startsWith(read))
                    continue;
                step.role =
                    body.size() == read.size() ? BatchStep::Role::Read : BatchStep::Role::Write;
                step.value = value;
                step.element = elementOf(mode, value == StepValue::AgcTime ? speed : filter);
                step.modeSelect = modeSelect;
                step.speedSelect = value == StepValue::AgcTime ? speedSelect : -1;
                break;
            }
        }
        steps.append(step);
    }
    return steps;
}

namespace {

// A held batch keeps what its page does once the batch is queued as the plain function of
// WindowState::HeldStepBatch; the batch's requests reach the page through this callable, which
// the release finds in that function again.
struct FollowQueued
{
    StepBatches::Queued follow;
    QList<QueuedStep> steps;

    void operator()() const
    {
        if (follow)
            follow(steps);
    }
};

// The bodies as frames at the end of ToSend, or where a held batch kept their place; each
// request named by the value it is for.
QList<QueuedStep> queueNow(PageHost &host, const QString &page, const QList<QByteArray> &bodies,
                           const ModeSelection &restore, QueuePlace place = 0)
{
    const QList<BatchStep> steps = batchSteps(bodies);
    // The selections after the last value read or written close the batch: they put back what
    // the batch found, and go also when a key catches the batch with the radio moved.
    qsizetype lastValue = -1;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const BatchStep::Role role = steps.at(i).role;
        if (role == BatchStep::Role::Read || role == BatchStep::Role::Write)
            lastValue = i;
    }
    QList<TrxFrame> frames;
    QList<RequestPurpose> purposes;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        frames.append(makeTrxFrame(bodies.at(i)));
        // A selection and the values read or written under it go as one: a client's mode or
        // filter between them would change what they read or write.
        const bool valueNext = i + 1 < steps.size() &&
                               steps.at(i + 1).role != BatchStep::Role::SelectMode &&
                               steps.at(i + 1).role != BatchStep::Role::Other;
        const BatchStep::Role role = steps.at(i).role;
        const bool underSelection = role == BatchStep::Role::SelectMode ||
                                    role == BatchStep::Role::SelectSpeed ||
                                    steps.at(i).modeSelect >= 0;
        const bool closing =
            lastValue >= 0 && i > lastValue &&
            (role == BatchStep::Role::SelectMode || role == BatchStep::Role::SelectSpeed);
        purposes.append({page, valueName(steps.at(i).value, steps.at(i).element), 0, 0,
                         valueNext && underSelection, closing});
    }
    QList<RequestId> ids;
    if (place != 0) {
        ids = host.fillPlace(place, frames, purposes);
    } else {
        for (qsizetype i = 0; i < frames.size(); ++i)
            ids.append(host.queue(frames.at(i), purposes.at(i)));
    }
    QList<QueuedStep> queued;
    for (qsizetype i = 0; i < steps.size(); ++i)
        queued.append({ids.value(i), steps.at(i), bodies.at(i)});
    if (bodies.isEmpty())
        return queued;
    WindowState &s = host.state();
    s.stepRestoreMode = restore.mode;
    s.stepRestoreFilter = restore.filter;
    s.stepRestoreAGC = restore.agc;
    s.stepBatchEnd = makeTrxFrame(bodies.last());
    return queued;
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
        WindowState::HeldStepBatch batch = held.takeFirst();
        const ModeSelection restore{batch.mode, batch.filter, batch.agc};
        const QList<QueuedStep> queued =
            queueNow(host, batch.page,
                     batch.rest + (batch.restoresAgc ? agcRestoreBodies(restore)
                                                     : modeRestoreBodies(restore)),
                     restore, batch.place);
        if (auto *follow = batch.queued.target<FollowQueued>())
            follow->steps = queued;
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
                                     [&host](const QByteArray &body) {
                                         if (host.state().heldStepBatches.isEmpty())
                                             return;
                                         takeAnswer(host, body);
                                         releaseAnswered(host);
                                     });
    // The wait of a held batch ends with the ends of its own reads: whatever the radio did, the
    // batch goes on or is given up then, never waiting on a frame of another batch that reads
    // the same.
    host.replyDispatch().setEndFollower(
        QStringLiteral("HeldStepBatches"), [this](const RequestEnd &end) {
            bool ours = false;
            for (auto &batch : host_.state().heldStepBatches) {
                // Its reads are the batch's to name: it goes on or says why it was given up.
                if (end.request.id != 0 && batch.reads.contains(end.request.id)) {
                    ours = true;
                    batch.readsOpen.removeOne(end.request.id);
                    batch.stopped = batch.stopped || end.stopped;
                    batch.asked = batch.asked || !end.neverSent;
                }
            }
            // The answer that ended it is decoded first.
            if (ours)
                QTimer::singleShot(0, &posted_, [this] { check(); });
            return ours;
        });
}

void StepBatches::queue(Kind kind, const QList<QByteArray> &bodies, const ModeSelection &restore,
                        Queued queued)
{
    if (bodies.isEmpty())
        return;
    WindowState &s = host_.state();
    const qsizetype modeRead = bodies.indexOf(civ::readBody(civ::Cmd::ReadMode));
    const qsizetype agcRead = bodies.indexOf(civ::readBody(civ::Cmd::AgcSpeed));
    const bool restoresAgc = agcRead >= 0;
    if (modeRead < 0 || (s.heldStepBatches.isEmpty() && knowsEnough(restore, restoresAgc))) {
        const QList<QueuedStep> steps = queueNow(host_, pageName_, bodies, restore);
        if (queued)
            queued(steps);
        return;
    }
    const qsizetype split = std::max(modeRead, agcRead) + 1;
    const QList<QByteArray> reads = bodies.first(split);
    WindowState::HeldStepBatch batch;
    for (const QByteArray &body : reads)
        batch.reads.append(host_.queue(makeTrxFrame(body), {pageName_, {}, 0, 0}));
    batch.readsOpen = batch.reads;
    batch.page = pageName_;
    batch.wait = std::make_shared<OutcomeWait>();
    batch.rest = bodies.sliced(split);
    // What the page could already build of the closing selection goes: the answers bring it.
    const QList<QByteArray> partial =
        restoresAgc ? agcRestoreBodies(restore) : modeRestoreBodies(restore);
    if (batch.rest.size() >= partial.size() &&
        batch.rest.sliced(batch.rest.size() - partial.size()) == partial)
        batch.rest.resize(batch.rest.size() - partial.size());
    batch.restoresAgc = restoresAgc;
    const QString notDone = kind == Kind::Read ? QStringLiteral(" page was not read")
                                               : QStringLiteral(" page was not written");
    batch.giveUpText =
        QStringLiteral("The radio did not report its mode, so the ") + pageName_ + notDone + '.';
    batch.stoppedText = QStringLiteral("The ") + pageName_ + notDone + QStringLiteral(": stopped.");
    batch.unaskedText =
        QStringLiteral("The radio's mode was not asked, so the ") + pageName_ + notDone + '.';
    if (kind == Kind::Read && left_) {
        QList<int> keys;
        for (const BatchStep &step : batchSteps(batch.rest)) {
            if (step.role == BatchStep::Role::Read && step.key() >= 0 && !keys.contains(step.key()))
                keys.append(step.key());
        }
        batch.givenUp = [left = left_, keys](const QString &why) { left(keys, why); };
        // Asked for now, though its reads go only once the answers come: until then a value it
        // reads is not the radio's, and a write made meanwhile leaves it out.
        left_(keys, kNotReadYetWhy);
    }
    batch.queued = FollowQueued{std::move(queued), {}};
    // Pages pressed after this one (all of "Write all to TRX") queue behind the batch: a set
    // of theirs must not go out before the batch's own set of the same item.
    // The rest and its closing selection (the mode, and the AGC speed after it).
    batch.place = host_.keepPlace(batch.rest.size() + (restoresAgc ? 2 : 1));
    s.heldStepBatches.append(std::move(batch));
}

void StepBatches::check()
{
    QList<WindowState::HeldStepBatch> &held = host_.state().heldStepBatches;
    // Said under the page of the batch: the check of either page looks at both pages' batches.
    QList<WindowState::HeldStepBatch> givenUp;
    for (qsizetype i = 0; i < held.size();) {
        const WindowState::HeldStepBatch &batch = held.at(i);
        // Its reads ended without the answers it needs (not answered, refused, or not a mode
        // the batch can return to): what waited behind it goes on.
        if (batch.readsOpen.isEmpty() && !answered(batch)) {
            host_.fillPlace(batch.place, {});
            givenUp.append(held.takeAt(i));
            continue;
        }
        ++i;
    }
    releaseAnswered(host_);
    // Told before the batches go, so that the command's box still waits for them.
    for (const WindowState::HeldStepBatch &batch : givenUp) {
        if (batch.givenUp)
            batch.givenUp(notSentWhy(batch.stopped));
        // A stop is the user's, not the radio's silence on its mode; nor is a mode never asked.
        tellOutcomeNow(batch.page, batch.stopped ? batch.stoppedText
                                   : batch.asked ? batch.giveUpText
                                                 : batch.unaskedText);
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
