// "Write to TRX": the marked registers (or all with "Write All") go to the radio with 1A 01,
// except register 1 of the band the radio is tuned to, which the radio works on live: that one
// goes onto the VFO with the frequency, mode, duplex, tone and DTCS commands.
//
// Which register is live follows from the radio's frequency. Until the radio has reported one,
// a write waits for it: the frequency read queued with the write brings it, and a reply that
// comes with no frequency known after the queue has gone out gives the write up with a message.

#include "civ/Commands.h"
#include "link/ReplyDispatch.h"
#include "pages/channels/RegisterRow.h"
#include "pages/common/NotWrittenMessage.h"
#include "pages/vforegister/VfoRegisterPage.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/Outcomes.h"
#include "ui/PageHost.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QCheckBox>

namespace qb {
namespace {

// Seconds a write waits for the frequency after the read that asks for it has gone out.
constexpr int kFrequencyWaitTicks = 3;

// The reads a write asks first are the page's: a message names them under it.
const RequestPurpose kPurpose{QStringLiteral("VFO Register"), {}, 0, 0};

// Why a write that waited for the radio's frequency was given up.
const QString kFrequencyNotReported =
    QStringLiteral("The radio did not report its frequency, so the registers were not written.");
const QString kFrequencyNotSent =
    QStringLiteral("The frequency read was not sent, so the registers were not written.");
const QString kFrequencyStopped =
    QStringLiteral("The frequency read was not sent, the write was stopped, so the registers "
                   "were not written.");

TrxFrame frequencyRead()
{
    return makeTrxFrame(civ::readBody(civ::Cmd::ReadFrequency));
}

// "Write All" ticked over registers that hold nothing and were never read.
const QString kNothingToWrite =
    QStringLiteral("Nothing was written: \"Write All\" is ticked, but no register holds a value "
                   "yet. Read the registers from the TRX, load them, or enter them first.");

} // namespace

bool VfoRegisterPage::nothingToWrite() const
{
    const ListBox *table = list();
    const QCheckBox *all = registry_.get<QCheckBox>(QStringLiteral("CheckWriteAll5"));
    // Without "Write All" only the marked rows go: no mark, nothing asked for.
    if (!table || !all || !all->isChecked())
        return false;
    for (int row = 0; row < regtable::kRows && row < table->listCount(); ++row) {
        if (table->cell(row, regtable::Edit) == regtable::kWriteMark ||
            !regtable::cellsEmpty(rowCells(row)) || unreadRows_.contains(row))
            return false;
    }
    return true;
}

void VfoRegisterPage::PushWrite5_Action()
{
    if (nothingToWrite()) {
        tellOutcomeNow(kPurpose.page, kNothingToWrite);
        return;
    }
    if (!host_.openPort())
        return;
    host_.queue(makeTrxFrame(civ::readBody(civ::Cmd::VfoMode)), kPurpose);
    frequencyReadId_ = host_.queue(frequencyRead(), kPurpose);

    const std::optional<int> live = regtable::liveBandOfHz(host_.state().frequ);
    if (live) {
        reportNotWritten(writeRegisters(*live), false);
        return;
    }
    pendingWrite_.emplace();
    pendingTicks_ = 0;
    pendingTimer_.start();
}

void VfoRegisterPage::followReplies()
{
    // A frequency read that never went out (the line went away first, or the command was given
    // up) is no radio that did not report: the write is given up at once, the box's head says
    // why.
    host_.replyDispatch().setEndFollower(
        QStringLiteral("VFORegisterFrequency"), [this](const RequestEnd &end) {
            if (end.request.id == 0 || end.request.id != frequencyReadId_)
                return false;
            frequencyReadId_ = 0;
            if (!end.neverSent || !pendingWrite_)
                return false;
            givePendingWriteUp(end.stopped ? kFrequencyStopped : kFrequencyNotSent);
            return true;
        });
    host_.replyDispatch().setFollower(
        QStringLiteral("VFORegisterWrite"), [this](const QByteArray &) {
            if (!pendingWrite_)
                return;
            const auto live = regtable::liveBandOfHz(host_.state().frequ);
            if (!live)
                return;
            pendingTimer_.stop();
            reportNotWritten(writeRegisters(*live), true);
            pendingWrite_.reset();
        });
}

void VfoRegisterPage::checkPendingWrite()
{
    if (!pendingWrite_) {
        pendingTimer_.stop();
        return;
    }
    if (const auto live = regtable::liveBandOfHz(host_.state().frequ)) {
        pendingTimer_.stop();
        reportNotWritten(writeRegisters(*live), false);
        pendingWrite_.reset();
        return;
    }
    // The wait runs only once the frequency read has left the queue: a long queue (or a link
    // that is down) holds the read back, and the write with it.
    if (host_.waitingFrames().contains(frequencyRead())) {
        pendingTicks_ = 0;
        return;
    }
    if (++pendingTicks_ >= kFrequencyWaitTicks)
        givePendingWriteUp(kFrequencyNotReported);
}

void VfoRegisterPage::givePendingWriteUp(const QString &why)
{
    pendingTimer_.stop();
    tellOutcomeNow(kPurpose.page, why);
    pendingWrite_.reset();
}

VfoRegisterPage::NotWritten VfoRegisterPage::writeRegisters(int liveBand)
{
    ListBox *table = list();
    if (!table)
        return {};
    const QCheckBox *all = registry_.get<QCheckBox>(QStringLiteral("CheckWriteAll5"));
    const bool writeAll = all && all->isChecked();
    const int liveRow = regtable::rowOf({liveBand, 1});

    NotWritten left;
    const auto refuse = [&left, table](int row, const QString &problem) {
        left.refused.append(table->cell(row, regtable::Label) + QStringLiteral(": ") + problem);
    };
    // The marks stay until the radio takes the frames.
    QList<NamedWrite> writes;
    const auto send = [this, &writes, table](int row, const TrxFrame &frame) {
        refusedRows_.remove(row);
        writes.append({frame.sliced(4, frame.size() - 5), table->cell(row, regtable::Label), row});
    };
    std::optional<civ::ChannelDataSet> liveSet;
    for (int row = 0; row < regtable::kRows && row < table->listCount(); ++row) {
        const bool marked = table->cell(row, regtable::Edit) == regtable::kWriteMark;
        if (!marked && !writeAll)
            continue;
        const QStringList cells = rowCells(row);
        // A register never read holds nothing to write; one the radio did not give when the
        // page last asked for it is said, so that the user knows the radio kept its own.
        if (!marked && regtable::cellsEmpty(cells)) {
            if (const auto why = unreadRows_.constFind(row); why != unreadRows_.cend())
                left.unread.append(unreadLine(table->cell(row, regtable::Label), *why));
            continue;
        }
        const regtable::RowEncoding encoding = regtable::dataSetOfCells(cells);
        if (!encoding.set) {
            refuse(row, encoding.problem);
            continue;
        }
        if (row == liveRow) {
            liveSet = encoding.set;
            continue;
        }
        const std::optional<TrxFrame> frame =
            regtable::registerWriteFrame({*regtable::addressOf(row), *encoding.set});
        if (!frame) {
            refuse(row, QStringLiteral("not a register the radio can hold"));
            continue;
        }
        send(row, *frame);
    }
    if (liveSet) {
        if (const auto frames = regtable::liveRegisterFrames(*liveSet)) {
            for (const TrxFrame &frame : *frames)
                send(liveRow, frame);
        } else {
            refuse(liveRow, QStringLiteral("not a register the radio can hold"));
        }
    }
    refusals_.queue(host_, writes);
    return left;
}

void VfoRegisterPage::registerAnswered(const NamedWrite &write, RequestOutcome outcome)
{
    ListBox *table = list();
    if (!table || write.id < 0 || write.id >= table->listCount())
        return;
    // A register is written when the radio says so: refused or not answered, it keeps its mark.
    if (outcome != RequestOutcome::Answered) {
        refusedRows_.insert(write.id);
        table->setCell(write.id, regtable::Edit, regtable::kWriteMark);
    } else if (!refusedRows_.contains(write.id)) {
        table->setCell(write.id, regtable::Edit, QString());
    }
}

void VfoRegisterPage::reportNotWritten(const NotWritten &left, bool later)
{
    QStringList parts;
    if (!left.refused.isEmpty())
        parts.append(QStringLiteral("These registers were not written:\n") +
                     left.refused.join(QLatin1Char('\n')));
    parts.append(pages::notWrittenUnread(left.unread));
    if (parts.isEmpty())
        return;
    // Said with the rest of the batch; no box opens inside the receive path.
    const QString text = parts.join(QStringLiteral("\n\n"));
    if (later)
        tellOutcome(QStringLiteral("VFO Register"), text);
    else
        tellOutcomeNow(QStringLiteral("VFO Register"), text);
}

} // namespace qb
