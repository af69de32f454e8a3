// GetMemory: every 1A 00 body from the radio, reports and echoes alike, into the "Real Time"
// memory display, the memory table and the bank's channel list.

#include "link/ReplyDispatch.h"
#include "memory/ListBoxRows.h"
#include "memory/MemoryPage.h"
#include "memory/MemoryReply.h"
#include "ui/BevelButton.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace qb {
namespace {

// No box opens from inside the receive path: the message waits for the event loop (and is
// dropped with the window).
void postMessage(QObject *context, const QString &text)
{
    QTimer::singleShot(0, context, [text] {
        notifier().beep();
        notifier().message(text);
    });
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
}

void MemoryPage::GetMemory(const QString &hex, const QByteArray &raw)
{
    const MemoryReport report = decodeMemoryReply(hex, raw);
    switch (report.kind) {
    case MemoryReport::Kind::Ignored:
        return;
    case MemoryReport::Kind::OutOfBounds:
        if (ListBox *list = listMem())
            postMessage(list, memoryOutOfBoundsMessage(report.row));
        return;
    case MemoryReport::Kind::Blank:
    case MemoryReport::Kind::Used:
        break;
    }

    updateRealTimePart(report);

    // A regular channel belongs to its bank: only the bank on show is in the table.
    const bool regular = isRegularRow(report.row);
    if (regular && report.bank != bankOnShowNumber())
        return;
    ListBox *list = listMem();
    if (!list || report.row >= list->listCount())
        return;

    if (report.kind == MemoryReport::Kind::Blank) {
        list->setCell(report.row, ColName, QStringLiteral("Blank"));
        for (int column = ColRxQrg; column <= ColTxCode; ++column)
            list->setCell(report.row, column, QString());
        list->setCellCheck(report.row, ColWrite, false);
        return;
    }

    writeMemoryRow(*list, report.row, {report.cells, false}, ColName);
    if (regular)
        fileIntoBankList(report.bank, report.channel, report.name());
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
