// Reading the bank on show from the radio, writing the marked rows back and erasing a bank.

#include "civ/MemoryRecord.h"
#include "link/Request.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MarkedChannels.h"
#include "pages/common/NotWrittenMessage.h"
#include "pages/memories/MemoryFrames.h"
#include "pages/memories/MemoryPage.h"
#include "ui/AnswerWords.h"
#include "ui/ControlRegistry.h"
#include "ui/Counted.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"
#include "ui/ReplaceQuestion.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QSignalBlocker>

namespace qb {

void MemoryPage::PushRead1_Action()
{
    // A drop's renumbering would otherwise mark the rows the answers are landing in.
    settleRenumbering();
    if (!host_.openPort())
        return;
    const int bank = host_.state().CurrentBank;
    if (bank < 0 || bank >= kBanks)
        return;
    // The answers replace every row on show, the edits marked "Write" too.
    const int marked = markedOnShow(registry_);
    if (!mayReplaceMarked(marked, replaceQuestion(QStringLiteral("Read bank ") +
                                                      civ::bankLetterOfIndex(bank) +
                                                      QStringLiteral(" from the radio"),
                                                  marked)))
        return;
    // A marked row keeps what it holds against the radio's reports (MemoryDecoder.cpp).
    clearMarksOnShow(registry_);
    // The bank's channel list on the "Real Time" page starts again from its title; the answers
    // fill it in channel order.
    if (QComboBox *list = registry_.get<QComboBox>(QStringLiteral("PopBankMem"), bank + 1)) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(QStringLiteral("Bank ") + civ::bankLetterOfIndex(bank));
        list->setCurrentIndex(0);
    }
    // Until its record comes, a row holds nothing of the radio's: it is marked as not read yet,
    // not left showing what it held, nor "Blank", which is the radio's word for an empty channel.
    const QList<QByteArray> frames = bankReadFrames(bank + 1);
    for (const QByteArray &frame : frames) {
        if (const auto address = memoryAddressOf(frame))
            leaveChannelUnread(bank + 1, address->channel, kNotReadYetWhy);
    }
    queueReads(frames);
    host_.state().startValues.bankTaken(bank);
}

void MemoryPage::PushWrite1_Action()
{
    // The rows of a drop are written under the numbers the table shows for them, and marked.
    settleRenumbering();
    if (!host_.openPort())
        return;
    if (!host_.mayWriteStartValues(Page::Memories))
        return;
    ListBox *list = listMem();
    if (!list)
        return;
    auto *progress = registry_.get<QProgressBar>(QStringLiteral("ProgressMem"));
    const QCheckBox *writeAll = registry_.get<QCheckBox>(QStringLiteral("CheckWriteAll"));
    const int bankNumber = host_.state().CurrentBank + 1;

    // The bar counts rows; one made for fewer rows than the table holds is widened, so its value
    // can name every row.
    if (progress && progress->maximum() < list->listCount() - 1)
        progress->setMaximum(list->listCount() - 1);

    QStringList refused;
    QStringList unread;
    QList<QByteArray> queued;
    for (int row = 0; row < list->listCount(); ++row) {
        if (progress) {
            progress->setValue(row);
            progress->repaint();
        }
        if (!list->cellCheck(row, ColWrite) && !(writeAll && writeAll->isChecked()))
            continue;
        const MemoryTableRow values = readMemoryRow(*list, row);
        // A channel the radio did not give (or not yet) holds nothing to send as its own.
        if (isRowUnread(*list, row)) {
            const QString label = memoryCell(values.cells, ColChannel);
            unread.append(unreadLine(label.isEmpty() ? memoryRowLabel(row) : label,
                                     rowUnreadWhy(*list, row)));
            continue;
        }
        const MemoryRowWrite write = memoryRowWriteFrame(values.cells, row, bankNumber);
        if (!write.frame) {
            // Kept marked, so that it goes out once it has been put right.
            const QString label = memoryCell(values.cells, ColChannel);
            refused.append((label.isEmpty() ? memoryRowLabel(row) : label) + QStringLiteral(": ") +
                           write.problem);
            continue;
        }
        // The mark stays until the radio says it took the channel (MemoryRequestEnded).
        queued.append(*write.frame);
    }
    queueWrites(queued);
    pages::tellNotWritten(QStringLiteral("Memories"), {}, unread);
    if (!refused.isEmpty()) {
        notifier().beep();
        notifier().message(QStringLiteral("Not written to TRX, ") +
                           thisOrThese(refused.size(), QStringLiteral("channel cannot"),
                                       QStringLiteral("channels cannot")) +
                           QStringLiteral(" be sent:\n") + refused.join(QLatin1Char('\n')));
    }
}

bool MemoryPage::MemoryEraseallandwriteTRX_Action()
{
    // Otherwise the renumbering would mark the rows again once their marks have gone.
    settleRenumbering();
    const int bank = host_.state().CurrentBank;
    if (bank < 0 || bank >= kBanks)
        return false;
    const QString question = QStringLiteral("Do you realy want to delete Bank ") +
                             civ::bankLetterOfIndex(bank) + QLatin1Char('?');
    if (notifier().askYesNo(question) != Notifier::Answer::Yes)
        return false;
    if (!host_.openPort())
        return false;
    ListBox *list = listMem();
    if (!list)
        return false;
    // The bank goes, the edits marked "Write" in it too: the echoes of the blank writes empty
    // their rows as they do the others.
    for (int row = 0; row <= kLastRegularRow && row < list->listCount(); ++row)
        list->setCellCheck(row, ColWrite, false);
    QStringList labels;
    for (int row = 0; row <= kLastRegularRow; ++row)
        labels.append(list->cell(row, ColChannel));
    queueWrites(bankEraseFrames(bank + 1, labels));
    return false;
}

void MemoryPage::queueWrites(const QList<QByteArray> &frames)
{
    for (const QByteArray &frame : frames) {
        const auto address = memoryAddressOf(frame);
        const RequestPurpose purpose{QStringLiteral("Memories"),
                                     {},
                                     address ? address->bank : 0,
                                     address ? address->channel : 0};
        const RequestId id = host_.queue(frame, purpose);
        if (!address)
            continue;
        // The frame was made from the row just now: its cells are what the write carries.
        const ListBox *list = listOfChannel(address->bank, address->channel);
        writes_.insert(id, {address->bank, address->channel, frame,
                            list ? readMemoryRow(*list, address->channel - 1).cells : MemoryRow()});
    }
}

} // namespace qb
