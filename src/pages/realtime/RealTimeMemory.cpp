/*
 * Carries out the page's memory operations: choosing a bank, channel, call channel or scan edge,
 * writing, clearing or copying a memory to the VFO, and showing a memory's contents. A handler
 * that chooses a memory stores the choice in LastBank and LastMem of the window state, updates the
 * display at once and queues the set commands, followed by reads of what the radio then holds. The
 * request for the memory's contents is built from those two fields, so they must be stored before
 * it is made. GetMemoryReal puts the contents on the display.
 */
#include "pages/realtime/RealTimeMemory.h"

#include "civ/Bands.h"
#include "civ/MemoryRecord.h"
#include "pages/channels/MemoryRow.h"
#include "pages/realtime/DuplexIndicator.h"
#include "pages/realtime/RealTimeFrames.h"
#include "pages/realtime/RealTimeMemoryDisplay.h"
#include "ui/BevelButton.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <array>

namespace qb::realtime {

namespace {

// The channels after the regular ones: the six scan edges ("1A" first), then the two call
// channels.
constexpr int kFirstScanEdge = civ::kRegularChannels + 1;
constexpr int kCallChannels = 2;
// What the channel total leaves after the regular and the call channels; PopScanCh_Change uses it
// as its last valid row.
constexpr int kScanEdges = civ::kMemoryChannels - civ::kRegularChannels - kCallChannels;

// Call channel C1 (0) or C2 (1), as civ's table numbers it.
int callChannelNumber(std::size_t which)
{
    // An index beyond the table gives 0 instead of reading past its end.
    const std::span<const civ::CallChannel> calls = civ::callChannels();
    return which < calls.size() ? calls[which].channel : 0;
}

// The result can be null when the page has no such control, so the callers test it before use.
QComboBox *popup(const RealTimePage &page, const QString &name, int index = kNoIndex)
{
    return page.get<QComboBox>(name, index);
}

// A title-row popup goes back to its title; the change this raises finds row 0 and stops.
void backToTitle(QComboBox *list)
{
    if (list)
        list->setCurrentIndex(0);
}

// The channel an item of a bank's channel list begins with ("12 REPEATER"); nothing for an
// item that names no regular channel (the lists are also restored from the preferences file).
std::optional<int> itemChannel(const QString &item)
{
    // The text up to the first space: "12 REPEATER" gives "12", while a caption such as "Bank A"
    // gives "Bank", which fails the conversion below.
    const QString number = item.section(u' ', 0, 0);
    bool ok = false;
    const int channel = number.toInt(&ok);
    // The digit test also turns down a signed number such as "+5", which toInt alone would accept.
    if (!ok || number.isEmpty() || !number.front().isDigit() || channel < 1 ||
        channel > civ::kRegularChannels)
        return std::nullopt;
    return channel;
}

// The memory handlers, by the names the controls' events call.
constexpr std::array kHandlers{
    QB_HANDLER(RealTimeMemory, PopMem_Open),        QB_HANDLER(RealTimeMemory, PopBankReal_Change),
    QB_HANDLER(RealTimeMemory, PopMem_Change),      QB_HANDLER(RealTimeMemory, BevelPlus1_Action),
    QB_HANDLER(RealTimeMemory, BevelMinus1_Action), QB_HANDLER(RealTimeMemory, PopBankMem_Change),
    QB_HANDLER(RealTimeMemory, BevelMW_Action),     QB_HANDLER(RealTimeMemory, BevelMtoVFO_Action),
    QB_HANDLER(RealTimeMemory, BevelMCL_Action),    QB_HANDLER(RealTimeMemory, BevelCall1_Action),
    QB_HANDLER(RealTimeMemory, BevelCall2_Action),  QB_HANDLER(RealTimeMemory, PopScanCh_Change),
};

} // namespace

RealTimeMemory::RealTimeMemory(const RealTimePage &page)
    : page_(page)
{}

QStringList RealTimeMemory::handlerNames()
{
    // Names and registration both come from kHandlers, so a handler added there reaches both.
    return handlerRowNames(kHandlers);
}

void RealTimeMemory::installHandlers(HandlerTable &handlers)
{
    setHandlerRows(handlers, *this, kHandlers);
}

std::optional<QByteArray> RealTimeMemory::lastMemoryRead() const
{
    // The body is optional, which is why the handlers collect their commands in lists of
    // optionals.
    return memoryReadBody(page_.state().LastBank, page_.state().LastMem);
}

// ---- Bank and channel popups ----

void RealTimeMemory::PopMem_Open()
{
    QComboBox *channels = popup(page_, QStringLiteral("PopMem"));
    if (!channels)
        return;
    // Clearing and refilling move the current index; with the signals blocked, PopMem_Change does
    // not run on these moves.
    const QSignalBlocker quiet(channels);
    channels->clear();
    channels->addItem(QStringLiteral("Mem"));
    for (int channel = 1; channel <= civ::kRegularChannels; ++channel)
        channels->addItem(QString::number(channel));
    channels->setCurrentIndex(0);
}

void RealTimeMemory::PopBankReal_Change()
{
    QComboBox *banks = popup(page_, QStringLiteral("PopBankReal"));
    if (!banks)
        return;
    const int bank = banks->currentIndex();
    // Covers the title in row 0 and the -1 of a popup with nothing selected.
    if (bank <= 0)
        return;
    // With no open port the choice is dropped: neither the state nor the display changes, and the
    // popup still returns to its title.
    if (bank <= civ::kMemoryBanks && page_.openPort()) {
        WindowState &s = page_.state();
        s.LastBank = bank;
        // When LastMem is a scan edge or a call channel, the label stays as it is.
        if (s.LastMem <= civ::kRegularChannels)
            page_.setText(QStringLiteral("StaticMemNr"), memoryLabel(s.LastBank, s.LastMem));
        // The bank is set ahead of the reads, so that their answers describe the new bank's
        // memory.
        QList<std::optional<QByteArray>> bodies{civ::writeBody(civ::Cmd::MemoryBank, bank)};
        for (const QByteArray &read : frequencyModeAmplifierReadBodies())
            bodies << read;
        bodies << lastMemoryRead();
        page_.queueBodies(bodies);
    }
    backToTitle(banks);
}

void RealTimeMemory::PopMem_Change()
{
    QComboBox *channels = popup(page_, QStringLiteral("PopMem"));
    if (!channels)
        return;
    const int channel = channels->currentIndex();
    if (channel <= 0)
        return;
    if (channel <= civ::kRegularChannels && page_.openPort()) {
        WindowState &s = page_.state();
        page_.setText(QStringLiteral("StaticMemNr"), memoryLabel(s.LastBank, channel));
        // Must come before lastMemoryRead() below, which would otherwise ask for the previous
        // channel.
        s.LastMem = channel;
        QList<std::optional<QByteArray>> bodies{civ::writeBody(civ::Cmd::MemoryChannel, channel)};
        for (const QByteArray &read : frequencyModeAmplifierReadBodies())
            bodies << read;
        bodies << lastMemoryRead();
        page_.queueBodies(bodies);
    }
    backToTitle(channels);
}

void RealTimeMemory::BevelPlus1_Action()
{
    // After channel 99, a scan edge or a call channel: channel 1.
    int next = page_.state().LastMem + 1;
    // From 99 the sum is 100 and from scan edge 105 it is 106; both become 1.
    if (next > civ::kRegularChannels || next < 1)
        next = 1;
    // Selecting the row raises the popup's change, and PopMem_Change then stores and sends the
    // channel. The popup rests on row 0, so a row from 1 up counts as a change.
    if (QComboBox *channels = popup(page_, QStringLiteral("PopMem")))
        channels->setCurrentIndex(next);
}

void RealTimeMemory::BevelMinus1_Action()
{
    // Before channel 1, and from a scan edge or a call channel: channel 99.
    int next = page_.state().LastMem - 1;
    // From channel 1 the difference is 0 and from 105 it is 104; both become 99. The first scan
    // edge, 100, arrives at 99 by the subtraction alone.
    if (next < 1 || next > civ::kRegularChannels)
        next = civ::kRegularChannels;
    if (QComboBox *channels = popup(page_, QStringLiteral("PopMem")))
        channels->setCurrentIndex(next);
}

// ---- Per-bank channel lists and the memory commands ----

void RealTimeMemory::PopBankMem_Change(int bank)
{
    // The bank number is also the index of the list control. The channel is read from the item's
    // text, because rows in these lists need not match channel numbers.
    QComboBox *list = popup(page_, QStringLiteral("PopBankMem"), bank);
    if (!list || list->currentIndex() <= 0)
        return;
    const std::optional<int> channel = itemChannel(list->currentText());
    if (channel && civ::isMemoryBank(bank) && page_.openPort()) {
        page_.setText(QStringLiteral("StaticVFO"), kMemoText);
        // callChannel() disables this button, so choosing a regular channel here has to enable it
        // again.
        page_.controls().setEnabled(QStringLiteral("BevelScanSelect"), true);
        // The lamp goes out for now; GetMemoryReal sets it from the split state in the memory's
        // contents.
        page_.setLamp(QStringLiteral("RoundSPL"), QStringLiteral("StaticSPL"), false);
        WindowState &s = page_.state();
        s.LastBank = bank;
        s.LastMem = *channel;
        page_.setText(QStringLiteral("StaticMemNr"), memoryLabel(s.LastBank, s.LastMem));
        // Memory mode comes first because the choice may be made while the radio is in VFO mode;
        // then the bank, then the channel within it.
        QList<std::optional<QByteArray>> bodies{civ::readBody(civ::Cmd::MemoryMode),
                                                civ::writeBody(civ::Cmd::MemoryBank, bank),
                                                civ::writeBody(civ::Cmd::MemoryChannel, *channel)};
        for (const QByteArray &read : frequencyModeReadBodies())
            bodies << read;
        bodies << lastMemoryRead();
        for (const QByteArray &read : amplifierReadBodies())
            bodies << read;
        page_.queueBodies(bodies);
    }
    backToTitle(list);
}

void RealTimeMemory::BevelMW_Action()
{
    if (!page_.openPort())
        return;
    // readBody gives the command's bytes without data, which is the whole order to write. The read
    // after it fetches the contents just stored.
    page_.queueBodies(
        QList<std::optional<QByteArray>>{civ::readBody(civ::Cmd::MemoryWrite), lastMemoryRead()});
}

void RealTimeMemory::BevelMtoVFO_Action()
{
    if (!page_.openPort())
        return;
    // The VFO takes over the memory's frequency and mode, so these are read again. The memory
    // itself does not change and is not read.
    page_.queueBodies(QList<QByteArray>{civ::readBody(civ::Cmd::MemoryToVfo)} +
                      frequencyModeReadBodies());
}

void RealTimeMemory::BevelMCL_Action()
{
    if (!page_.openPort())
        return;
    // The memory is read back after the clear; if it comes back blank, GetMemoryReal empties the
    // split and name texts.
    page_.queueBodies(QList<std::optional<QByteArray>>{civ::readBody(civ::Cmd::MemoryClear),
                                                       civ::readBody(civ::Cmd::ReadFrequency),
                                                       lastMemoryRead()});
}

// ---- Call channels and scan edges ----

void RealTimeMemory::callChannel(int channel)
{
    if (!page_.openPort())
        return;
    page_.setText(QStringLiteral("StaticVFO"), kMemoText);
    page_.controls().setEnabled(QStringLiteral("BevelScanSelect"), false);
    WindowState &s = page_.state();
    page_.setText(QStringLiteral("StaticMemNr"), memoryLabel(s.LastBank, channel));
    page_.setShown(QStringLiteral("StaticBlank"), false);
    page_.setLamp(QStringLiteral("RoundSPL"), QStringLiteral("StaticSPL"), false);
    // A number above the regular channels makes the plus and minus buttons go to 1 and 99, and
    // keeps PopBankReal_Change from rewriting the label.
    s.LastMem = channel;
    // No bank is sent here, only memory mode and the channel number.
    QList<std::optional<QByteArray>> bodies{civ::readBody(civ::Cmd::MemoryMode),
                                            civ::writeBody(civ::Cmd::MemoryChannel, channel)};
    for (const QByteArray &read : frequencyModeAmplifierReadBodies())
        bodies << read;
    bodies << lastMemoryRead();
    page_.queueBodies(bodies);
}

void RealTimeMemory::BevelCall1_Action()
{
    callChannel(callChannelNumber(0));
}

void RealTimeMemory::BevelCall2_Action()
{
    callChannel(callChannelNumber(1));
}

void RealTimeMemory::PopScanCh_Change()
{
    QComboBox *edges = popup(page_, QStringLiteral("PopScanCh"));
    if (!edges)
        return;
    const int row = edges->currentIndex();
    if (row <= 0)
        return;
    // The empty last row names no edge.
    if (row <= kScanEdges && page_.openPort()) {
        WindowState &s = page_.state();
        // Row 1 ("1A") gives 100 + 1 - 1 = 100, and row 6 ("3B") gives 105. The title in row 0 is
        // the reason for the - 1.
        const int channel = kFirstScanEdge + row - 1;
        page_.setText(QStringLiteral("StaticMemNr"), memoryLabel(s.LastBank, channel));
        s.LastMem = channel;
        QList<std::optional<QByteArray>> bodies{civ::writeBody(civ::Cmd::MemoryChannel, channel)};
        for (const QByteArray &read : frequencyModeReadBodies())
            bodies << read;
        bodies << lastMemoryRead();
        page_.queueBodies(bodies);
    }
    backToTitle(edges);
}

// ---- The memory on show ----

void RealTimeMemory::GetMemoryReal(const QByteArray &raw)
{
    // Bytes that memoryDisplay cannot turn into a display leave everything as it was.
    const std::optional<MemoryDisplay> shown = memoryDisplay(raw);
    if (!shown)
        return;
    // A blank memory empties its three texts even outside memory mode, since this comes before the
    // mode test. The lamps, the duplex indicator and the scan select button keep their state.
    if (shown->blank) {
        for (const char *name : {"StaticSplitModeReal", "StaticSplitQRG", "StaticMemName"})
            page_.setText(QString::fromLatin1(name), QString());
        return;
    }
    if (auto *select = page_.get<BevelButton>(QStringLiteral("BevelScanSelect")))
        select->setValue(shown->scanSelect);
    page_.setShown(QStringLiteral("StaticScanSelect"), shown->scanSelect);
    // Scan select belongs to the memory and is shown in either mode. The fields below share the
    // display with the VFO, so outside memory mode they must not be overwritten with the memory's
    // values.
    if (!page_.memoryMode())
        return;
    page_.setLamp(QStringLiteral("RoundSPL"), QStringLiteral("StaticSPL"), shown->split);
    showDuplex(page_, shown->duplex);
    page_.setText(QStringLiteral("StaticSplitModeReal"), shown->splitMode);
    page_.setText(QStringLiteral("StaticSplitQRG"), shown->splitFrequency);
    page_.setText(QStringLiteral("StaticMemName"), shown->name);
}

} // namespace qb::realtime
