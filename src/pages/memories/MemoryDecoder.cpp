// GetMemory: every 1A 00 body from the radio, reports and echoes alike, into the "Real Time"
// memory display, the memory table and the bank's channel list.

#include "civ/Commands.h"
#include "civ/MemoryRecord.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "pages/memories/ListBoxRows.h"
#include "pages/memories/MemoryPage.h"
#include "pages/memories/MemoryReply.h"
#include "ui/BevelButton.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qb {
namespace {

QChar bankLetter(int bank)
{
    return QChar(u'A' + bank - 1);
}

} // namespace

int MemoryPage::bankOnShowNumber() const
{
    const QComboBox *bank = popup(QStringLiteral("PopBank"));
    return bank && bank->currentIndex() >= 0 ? bank->currentIndex() + 1 : 0;
}

void MemoryPage::installDecoder(ReplyDispatch &dispatch)
{
    dispatch.setDecoder(
        QStringLiteral("GetMemory"),
        [this](const QString &hex, const QByteArray &body) { GetMemory(hex, body); });
    dispatch.setFollower(
        QStringLiteral("GetMemoryAnswer"),
        [this](const QString &hex, const QByteArray &body) { GetMemoryAnswer(hex, body); });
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

bool MemoryPage::memoryReadsWaiting() const
{
    // A read request: FE FE, the two addresses, 1A 00, the bank and channel, FD.
    static const QByteArray read = makeTrxFrame(civ::readBody(civ::Cmd::MemoryContents));
    const qsizetype head = read.size() - 1;
    const QList<TrxFrame> waiting = host_.waitingFrames();
    return std::any_of(waiting.cbegin(), waiting.cend(), [&](const TrxFrame &frame) {
        return frame.size() == head + civ::kMemoryAddressSize + 1 &&
               frame.startsWith(read.first(head));
    });
}

// The channels refused during a read are said together once its last request is answered (or
// at once, for a report outside a read), in one message posted to the event loop: no box opens
// from inside the receive path.
void MemoryPage::sayRefusedReports()
{
    if (refusedCells_.isEmpty() || memoryReadsWaiting())
        return;
    const QString text = refusedReportsMessage(std::exchange(refusedCells_, {}));
    QTimer::singleShot(0, &postedMessages_, [text] {
        notifier().beep();
        notifier().message(text);
    });
}

void MemoryPage::GetMemoryAnswer(const QString &, const QByteArray &raw)
{
    const MemoryWriteAnswers::Outcome outcome = writeAnswers_.follow(raw);
    if (outcome.refused)
        markRefusedWrite(outcome.refused->bank, outcome.refused->channel);
    if (outcome.passRefusals.isEmpty())
        return;
    QStringList channels;
    for (const MemoryChannelRef &write : outcome.passRefusals) {
        const int row = write.channel - 1;
        const bool otherBank = isRegularRow(row) && write.bank != bankOnShowNumber();
        channels.append((otherBank ? QString(bankLetter(write.bank)) : QString()) +
                        memoryRowLabel(row));
    }
    const QString text =
        QStringLiteral("Not written, the TRX refused these channels:\n") + channels.join(u'\n');
    QTimer::singleShot(0, &postedMessages_, [text] {
        notifier().beep();
        notifier().message(text);
    });
}

// The refused channel is marked for writing again: its row still shows what was sent (the echo
// filed it), so the user can put it right and write it once more.
void MemoryPage::markRefusedWrite(int bank, int channel)
{
    const int row = channel - 1;
    if (row < 0 || row >= kMemoryRows)
        return;
    // A regular channel of a bank no longer on show has its rows in that bank's hidden list.
    const bool otherBank = isRegularRow(row) && bank != bankOnShowNumber();
    ListBox *list = otherBank ? listBackUp(bank - 1) : listMem();
    if (list && row < list->listCount())
        list->setCellCheck(row, ColWrite, true);
}

void MemoryPage::followWrites(const QList<QByteArray> &frames)
{
    QList<MemoryChannelRef> written;
    for (const QByteArray &frame : frames) {
        // The frame without FE FE, the two addresses and FD, as its echo comes back.
        if (frame.size() <= 5)
            continue;
        const QByteArrayView body = QByteArrayView(frame).sliced(4, frame.size() - 5);
        if (const auto channel = memoryBodyWithData(body))
            written.append(*channel);
    }
    writeAnswers_.addWrites(written);
}

void MemoryPage::GetMemory(const QString &hex, const QByteArray &raw)
{
    const MemoryReport report = decodeMemoryReply(hex, raw);
    switch (report.kind) {
    case MemoryReport::Kind::Ignored:
        sayRefusedReports();
        return;
    case MemoryReport::Kind::OutOfBounds:
        reportOutOfBounds(report.row);
        sayRefusedReports();
        return;
    case MemoryReport::Kind::Refused:
    case MemoryReport::Kind::Unreadable:
        // The echo of a channel this program writes is what the row already holds; only the
        // radio's own reports are named.
        if (!writeAnswers_.awaits(raw)) {
            refusedCells_.append(refusedCellLines(report));
            leaveUnread(report);
        }
        sayRefusedReports();
        return;
    case MemoryReport::Kind::Blank:
    case MemoryReport::Kind::Used:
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
            if (QComboBox *channels = popup(QStringLiteral("PopBankMem"), report.bank)) {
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
        getMemoryReal_(report.hexTail, report.rawTail);
}

void MemoryPage::fileIntoBankList(int bank, int channel, const QString &name)
{
    QComboBox *channels = popup(QStringLiteral("PopBankMem"), bank);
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
