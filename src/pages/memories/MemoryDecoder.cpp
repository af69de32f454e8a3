// GetMemory: every 1A 00 body from the radio, reports and echoes alike, into the "Real Time"
// memory display, the memory table and the bank's channel list.

#include "civ/Commands.h"
#include "civ/MemoryRecord.h"
#include "link/AnswerPacing.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/memories/MemoryFrames.h"
#include "pages/memories/MemoryPage.h"
#include "pages/memories/MemoryReply.h"
#include "ui/AnswerWords.h"
#include "ui/BevelButton.h"
#include "ui/ControlRegistry.h"
#include "ui/Counted.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/Outcomes.h"
#include "ui/PageHost.h"
#include "ui/TakenBackWords.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qb {

int MemoryPage::bankOnShowNumber() const
{
    const QComboBox *bank = registry_.get<QComboBox>(QStringLiteral("PopBank"));
    return bank && bank->currentIndex() >= 0 ? bank->currentIndex() + 1 : 0;
}

void MemoryPage::installDecoder(ReplyDispatch &dispatch)
{
    dispatch.setDecoder(QStringLiteral("GetMemory"),
                        [this](const QByteArray &body) { GetMemory(body); });
    dispatch.setEndFollower(QStringLiteral("MemoryRequests"),
                            [this](const RequestEnd &end) { return MemoryRequestEnded(end); });
}

// No box opens from inside the receive path: the message waits for the event loop. A flood of
// such replies must not stack boxes either (each open box runs the event loop, which would open
// the next): one is waiting or open at a time, and what comes meanwhile is counted and told in
// one box after it.
void MemoryPage::reportOutOfBounds(int row)
{
    if (outOfBoundsShowing_) {
        ++outOfBoundsRepeats_;
        return;
    }
    outOfBoundsShowing_ = true;
    QTimer::singleShot(0, &postedMessages_, [this, row] {
        notifier().beep();
        notifier().message(memoryOutOfBoundsMessage(row));
        reportOutOfBoundsRepeats();
    });
}

void MemoryPage::reportOutOfBoundsRepeats()
{
    const int repeats = std::exchange(outOfBoundsRepeats_, 0);
    if (repeats == 0) {
        outOfBoundsShowing_ = false;
        return;
    }
    QTimer::singleShot(0, &postedMessages_, [this, repeats] {
        notifier().message(memoryOutOfBoundsRepeatsMessage(repeats));
        reportOutOfBoundsRepeats();
    });
}

// The channels a read could not fill are said together with the cells refused once its last
// request has ended (or at once, for a report outside a read), in one message posted to the
// event loop: no box opens from inside the receive path.
void MemoryPage::sayRefusedReports()
{
    if ((refusedCells_.isEmpty() && unreadChannels_.isEmpty()) || !reads_.isEmpty() ||
        readsAgain_.pending())
        return;
    tellOutcome(
        QStringLiteral("Memories"),
        refusedReportsMessage(std::exchange(refusedCells_, {}), std::exchange(unreadChannels_, {})),
        &postedMessages_);
}

ListBox *MemoryPage::listOfChannel(int bank, int channel) const
{
    const int row = channel - 1;
    if (row < 0 || row >= kMemoryRows)
        return nullptr;
    // A regular channel of a bank no longer on show has its rows in that bank's hidden list.
    const bool otherBank = isRegularRow(row) && bank != bankOnShowNumber();
    ListBox *list = otherBank ? listBackUp(bank - 1) : listMem();
    return list && row < list->listCount() ? list : nullptr;
}

void MemoryPage::queueReads(const QList<QByteArray> &frames)
{
    for (const QByteArray &frame : frames) {
        const auto address = memoryAddressOf(frame);
        if (!address)
            continue;
        const RequestId id =
            host_.queue(frame, {QStringLiteral("Memories"), {}, address->bank, address->channel});
        reads_.insert(id, {address->bank, address->channel, frame, {}});
    }
}

bool MemoryPage::ownWriteEcho(const QByteArray &raw) const
{
    for (const ChannelRequest &write : writes_) {
        if (requestBody(write.frame) == raw)
            return true;
    }
    return false;
}

bool MemoryPage::takeAsked(int bank, int channel)
{
    if (asked_.removeOne({bank, channel}))
        return true;
    return reads_.isEmpty();
}

// A channel the radio did not report (no answer, a refusal, a record no channel has) is not
// read: its row keeps its label alone, marked as not read and saying why, as leaveUnread leaves
// a channel reported in a form no channel can hold; a row marked "Write" keeps the user's edit.
void MemoryPage::leaveChannelUnread(int bank, int channel, const QString &why)
{
    // The rows a drop moved are the user's, marked or about to be.
    settleRenumbering();
    ListBox *list = listOfChannel(bank, channel);
    const int row = channel - 1;
    if (!list || list->cellCheck(row, ColWrite))
        return;
    for (int column = ColName; column <= ColTxCode; ++column)
        list->setCell(row, column, QString());
    list->setCellCheck(row, ColWrite, false);
    // Unlike an empty channel ("Blank"), it says it was not read; the radio's record clears it.
    markRowUnread(*list, row, why);
}

void MemoryPage::keepSettled(RequestId id, const ChannelRequest &request)
{
    if (settled_.size() >= AnswerPacing::kMaxInDoubt)
        settled_.removeFirst();
    settled_.append({id, request});
}

// A read or write answered before, now in doubt: the read's record may have been another
// channel's answer, the write's FB another write's. The row is unread again, or keeps its
// "Write" mark, and is named.
bool MemoryPage::takeBack(const RequestEnd &end)
{
    const RequestId id = end.request.id;
    const auto found = std::find_if(settled_.cbegin(), settled_.cend(),
                                    [id](const auto &settled) { return settled.first == id; });
    if (id == 0 || found == settled_.cend())
        return false;
    const ChannelRequest request = found->second;
    settled_.erase(found);
    if (isMemoryRead(request.frame)) {
        asked_.removeOne(std::pair{request.bank, request.channel});
        unreadChannels_.append({request.bank, request.channel, kTakenBackReadWhy});
        leaveChannelUnread(request.bank, request.channel, kTakenBackReadWhy);
        sayRefusedReports();
        return true;
    }
    if (ListBox *list = listOfChannel(request.bank, request.channel))
        list->setCellCheck(request.channel - 1, ColWrite, true);
    writesTakenBack_.append(request);
    if (writes_.isEmpty())
        sayWritePass();
    return true;
}

bool MemoryPage::MemoryRequestEnded(const RequestEnd &end)
{
    if (end.outcome == RequestOutcome::TakenBack)
        return takeBack(end);
    const RequestId id = end.request.id;
    if (const auto read = reads_.constFind(id); read != reads_.cend()) {
        const ChannelRequest asked = *read;
        reads_.erase(read);
        std::optional<std::pair<int, int>> stray = std::exchange(stray_, std::nullopt);
        // A record the radio sent in place of the answer reaches no decoder: its end says it.
        if (const std::optional<civ::MemoryAddress> came =
                memoryAddressOf(makeTrxFrame(end.cameInstead));
            !stray && came)
            stray = std::pair{came->bank, came->channel};
        switch (end.outcome) {
        case RequestOutcome::Answered:
            asked_.append({asked.bank, asked.channel});
            keepSettled(id, asked);
            break;
        case RequestOutcome::TakenBack:
            break;
        case RequestOutcome::Refused:
        case RequestOutcome::NotAnswered: {
            QString what = end.outcome == RequestOutcome::Refused ? QStringLiteral("refused")
                                                                  : unansweredWhy(end);
            // Which channel was asked is the line's own; say which came in its place.
            if (end.outcome == RequestOutcome::NotAnswered && stray)
                what = *stray == std::pair{asked.bank, asked.channel}
                           ? QStringLiteral("its record came too late")
                           : QStringLiteral("the radio answered for ") +
                                 (stray->first == asked.bank
                                      ? QStringLiteral("channel ") + channelText(stray->second)
                                      : bankChannelText(stray->first, stray->second)) +
                                 QStringLiteral(" instead");
            // Unread until an answer fills it, also while it waits to be asked again.
            leaveChannelUnread(asked.bank, asked.channel, what);
            if (end.outcome == RequestOutcome::NotAnswered && readsAgain_.keep(end))
                heldBack_.insert(id, {asked.bank, asked.channel, what});
            else
                unreadChannels_.append({asked.bank, asked.channel, what});
            break;
        }
        }
        // The answer that ended the last read is filed before the message is said.
        if (reads_.isEmpty())
            QTimer::singleShot(0, &postedMessages_, [this] { sayRefusedReports(); });
        return true;
    }
    if (const auto write = writes_.constFind(id); write != writes_.cend()) {
        const ChannelRequest written = *write;
        writes_.erase(write);
        ListBox *list = listOfChannel(written.bank, written.channel);
        const int row = written.channel - 1;
        if (end.outcome == RequestOutcome::Answered) {
            // The radio holds the channel now; a row changed meanwhile keeps its mark.
            if (list && list->cellCheck(row, ColWrite) &&
                readMemoryRow(*list, row).cells == written.written)
                list->setCellCheck(row, ColWrite, false);
            keepSettled(id, written);
        } else {
            // Still the user's to write: the radio refused it or did not say it took it in time.
            if (list)
                list->setCellCheck(row, ColWrite, true);
            if (end.outcome == RequestOutcome::Refused)
                writesRefused_.append(written);
            else
                writesNotDone_.append({written.bank, written.channel, unansweredWhy(end)});
        }
        if (writes_.isEmpty())
            sayWritePass();
        return true;
    }
    // Another page's read of a channel (the "Real Time" page's): its record may land.
    if (end.outcome == RequestOutcome::Answered && isMemoryRead(end.frame)) {
        if (const auto address = memoryAddressOf(end.frame))
            asked_.append({address->bank, address->channel});
    }
    return false;
}

void MemoryPage::readAskedAgain(const RequestEnd &given, RequestId again)
{
    const ChannelFault held = heldBack_.take(given.request.id);
    reads_.insert(again, {held.bank, held.channel, given.frame, {}});
}

void MemoryPage::readsLeftUnread(const QList<RequestEnd> &given)
{
    for (const RequestEnd &end : given)
        unreadChannels_.append(heldBack_.take(end.request.id));
    sayRefusedReports();
}

void MemoryPage::sayWritePass()
{
    const QList<ChannelRequest> refused = std::exchange(writesRefused_, {});
    const QList<ChannelFault> notDone = std::exchange(writesNotDone_, {});
    QStringList parts;
    if (!refused.isEmpty()) {
        QStringList channels;
        for (const ChannelRequest &write : refused) {
            const int row = write.channel - 1;
            const bool otherBank = isRegularRow(row) && write.bank != bankOnShowNumber();
            channels.append((otherBank ? civ::bankLetterOfNumber(write.bank) : QString()) +
                            memoryRowLabel(row));
        }
        parts.append(
            QStringLiteral("Not written, the TRX refused ") +
            thisOrThese(channels.size(), QStringLiteral("channel"), QStringLiteral("channels")) +
            QStringLiteral(":\n") + channels.join(u'\n'));
    }
    if (!notDone.isEmpty())
        parts.append(channelFaultLines(notDone).join(u'\n'));
    if (!writesTakenBack_.isEmpty()) {
        QStringList channels;
        for (const ChannelRequest &write : std::exchange(writesTakenBack_, {})) {
            const int row = write.channel - 1;
            const bool otherBank = isRegularRow(row) && write.bank != bankOnShowNumber();
            channels.append((otherBank ? civ::bankLetterOfNumber(write.bank) : QString()) +
                            memoryRowLabel(row));
        }
        parts.append(kTakenBackWritesHeading + u'\n' + channels.join(u'\n'));
    }
    if (parts.isEmpty())
        return;
    tellOutcome(QStringLiteral("Memories"), parts.join(QStringLiteral("\n\n")), &postedMessages_);
}

void MemoryPage::GetMemory(const QByteArray &body)
{
    const MemoryReport report = decodeMemoryReply(body);
    switch (report.kind) {
    case MemoryReport::Kind::Ignored:
        sayRefusedReports();
        return;
    case MemoryReport::Kind::OutOfBounds:
        reportOutOfBounds(report.row);
        sayRefusedReports();
        return;
    case MemoryReport::Kind::Misshapen:
        // An answer cut short or run on holds no channel: the channel asked is not read.
        if (asked_.removeOne({report.bank, report.channel})) {
            const QString why = QStringLiteral("record of ") + byteCount(report.recordBytes);
            unreadChannels_.append({report.bank, report.channel, why});
            leaveChannelUnread(report.bank, report.channel, why);
        }
        sayRefusedReports();
        return;
    case MemoryReport::Kind::Refused:
    case MemoryReport::Kind::Unreadable:
    case MemoryReport::Kind::Blank:
    case MemoryReport::Kind::Used:
        break;
    }
    // A record lands only in the row it names, and during a read only when that channel was
    // asked: a record for another channel is named by the read it came in place of. The echo
    // of a write of the page's is what the row already holds.
    const bool ownEcho = ownWriteEcho(body);
    if (!ownEcho && !takeAsked(report.bank, report.channel)) {
        stray_ = std::pair{report.bank, report.channel};
        return;
    }
    // A channel a drop moved into the reported row is the user's edit, marked once the
    // renumbering comes: it comes first, so that the report leaves the row alone.
    settleRenumbering();
    switch (report.kind) {
    case MemoryReport::Kind::Refused:
    case MemoryReport::Kind::Unreadable:
        // The echo of a channel this program writes is what the row already holds; only the
        // radio's own reports are named.
        if (!ownEcho) {
            refusedCells_.append(refusedCellLines(report));
            leaveUnread(report);
        }
        sayRefusedReports();
        return;
    default:
        break;
    }
    sayRefusedReports();

    updateRealTimePart(report);

    const bool regular = isRegularRow(report.row);
    ListBox *list = listOfReport(report);
    if (!list)
        return;
    // A row marked "Write" holds the user's edit, which the radio does not have yet: a report
    // (the "Real Time" page reads the memory it shows, on every visit and selection) leaves it
    // as it is. The reads that replace such rows ask first and take the marks off.
    if (list->cellCheck(report.row, ColWrite)) {
        if (regular && report.kind == MemoryReport::Kind::Used)
            fileIntoBankList(report.bank, report.channel, report.name());
        return;
    }

    clearRowUnread(*list, report.row);
    if (report.kind == MemoryReport::Kind::Blank) {
        list->setCell(report.row, ColName, QStringLiteral("Blank"));
        for (int column = ColRxQrg; column <= ColTxCode; ++column)
            list->setCell(report.row, column, QString());
        list->setCellCheck(report.row, ColWrite, false);
    } else {
        writeMemoryRow(*list, report.row, {report.cells, false}, ColName);
        if (regular)
            fileIntoBankList(report.bank, report.channel, report.name());
    }
    // The editor follows the row through the list's own change report (MemoryEditor.cpp).
}

// A regular channel belongs to its bank: the table holds the bank on show, the bank's hidden list
// any other (a read or a write goes on when the user shows another bank meanwhile). The scan
// edges and call channels are shared by every bank: they go to the table, which the bank lists
// take them from whenever it is stored.
ListBox *MemoryPage::listOfReport(const MemoryReport &report) const
{
    const bool otherBank = isRegularRow(report.row) && report.bank != bankOnShowNumber();
    ListBox *list = otherBank ? listBackUp(report.bank - 1) : listMem();
    return list && report.row < list->listCount() ? list : nullptr;
}

// A channel the radio holds in a form no channel can is not read, and its row says nothing of
// it: not what the row held before (a loaded file's channel, an older read), which the radio
// may no longer hold, nor an empty channel, which the radio did not report. It keeps its label
// alone, as a scan edge never read does; a write of it is refused until it is filled, and the
// read's message names the channel.
void MemoryPage::leaveUnread(const MemoryReport &report)
{
    ListBox *list = listOfReport(report);
    // A row marked "Write" keeps the user's edit against every report, this one too.
    if (!list || list->cellCheck(report.row, ColWrite))
        return;
    for (int column = ColName; column <= ColTxCode; ++column)
        list->setCell(report.row, column, QString());
    list->setCellCheck(report.row, ColWrite, false);
    markRowUnread(*list, report.row, QStringLiteral("a record no channel can hold"));
}

void MemoryPage::updateRealTimePart(const MemoryReport &report)
{
    const auto *memoryShown = registry_.get<QLabel>(QStringLiteral("StaticMemNr"));
    if (!memoryShown || report.label.compare(memoryShown->text(), Qt::CaseInsensitive) != 0)
        return;
    auto *blankMark = qobject_cast<QWidget *>(registry_.find(QStringLiteral("StaticBlank")));
    auto *scanSelect = registry_.get<BevelButton>(QStringLiteral("BevelScanSelect"));
    const bool regular = isRegularRow(report.row);

    if (report.kind == MemoryReport::Kind::Blank) {
        if (blankMark)
            blankMark->setVisible(true);
        if (regular) {
            if (QComboBox *channels =
                    registry_.get<QComboBox>(QStringLiteral("PopBankMem"), report.bank)) {
                const QSignalBlocker quiet(channels);
                QStringList items;
                for (int i = 0; i < channels->count(); ++i)
                    items.append(channels->itemText(i));
                for (int i : bankListItemsOf(items, report.channel))
                    channels->removeItem(i);
            }
        }
        if (scanSelect) {
            scanSelect->setEnabled(false);
            scanSelect->setValue(false);
        }
        if (auto *mark =
                qobject_cast<QWidget *>(registry_.find(QStringLiteral("StaticScanSelect"))))
            mark->setVisible(false);
    } else {
        if (blankMark)
            blankMark->setVisible(false);
        const auto *mode = registry_.get<QLabel>(QStringLiteral("StaticVFO"));
        if (scanSelect && mode && mode->text() == QLatin1String("MEMO"))
            scanSelect->setEnabled(regular);
    }
    if (getMemoryReal_)
        getMemoryReal_(report.rawTail);
}

void MemoryPage::fileIntoBankList(int bank, int channel, const QString &name)
{
    QComboBox *channels = registry_.get<QComboBox>(QStringLiteral("PopBankMem"), bank);
    if (!channels)
        return;
    // Filing a report must not choose a memory on the radio: the list's change handler stays
    // quiet.
    const QSignalBlocker quiet(channels);
    QStringList items;
    for (int i = 0; i < channels->count(); ++i)
        items.append(channels->itemText(i));
    const QString item = bankChannelItem(channel, name);
    const BankListPlacement place = bankListPlacement(items, channel);
    if (place.replace)
        channels->setItemText(place.index, item);
    else
        channels->insertItem(place.index, item);
}

} // namespace qb
