/*
 * Turns button presses into lists of frames for the radio. A handler puts its command first and
 * the reads after it, so that they report the state the command left, and it returns without
 * waiting for answers. The two VFO buttons share selectVfo and the three duplex buttons share
 * duplex. The VFO property in the window state links the handlers: selecting or swapping writes
 * it, and returning from memory mode reads it back.
 */
#include "pages/realtime/RealTimeVfo.h"

#include "pages/realtime/DuplexIndicator.h"
#include "pages/realtime/RealTimeFrames.h"
#include "replies/VfoSelection.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"

#include <array>

namespace qb::realtime {

namespace {

using replies::kVfoA;
using replies::kVfoB;
using replies::vfoCaption;

// The memory texts a VFO leaves behind.
void clearMemoryTexts(const RealTimePage &page)
{
    for (const char *name : {"StaticSplitModeReal", "StaticSplitQRG", "StaticMemName"})
        page.setText(QString::fromLatin1(name), QString());
}

// The VFO handlers, by the names the controls' events call.
constexpr std::array kHandlers{
    QB_HANDLER(RealTimeVfo, BevelVFOA_Action),     QB_HANDLER(RealTimeVfo, BevelVFOB_Action),
    QB_HANDLER(RealTimeVfo, BevelAB_Action),       QB_HANDLER(RealTimeVfo, BevelAGleichB_Action),
    QB_HANDLER(RealTimeVfo, BevelVFO_Action),      QB_HANDLER(RealTimeVfo, BevelMem_Action),
    QB_HANDLER(RealTimeVfo, BevelSplitOn_Action),  QB_HANDLER(RealTimeVfo, BevelSplitOff_Action),
    QB_HANDLER(RealTimeVfo, BevelDupOff_Action),   QB_HANDLER(RealTimeVfo, BevelDupPlus_Action),
    QB_HANDLER(RealTimeVfo, BevelDupMinus_Action),
};

} // namespace

RealTimeVfo::RealTimeVfo(const RealTimePage &page)
    : page_(page)
{}

QStringList RealTimeVfo::handlerNames()
{
    // The names come from the same rows that installHandlers uses, so a handler missing from
    // kHandlers is neither listed nor installed.
    return handlerRowNames(kHandlers);
}

void RealTimeVfo::installHandlers(HandlerTable &handlers)
{
    setHandlerRows(handlers, *this, kHandlers);
}

// Without an open port it returns before touching a mark, so the page still shows the previous
// VFO.
void RealTimeVfo::selectVfo(const QString &vfo, civ::Cmd command)
{
    if (!page_.openPort())
        return;
    clearMemoryTexts(page_);
    page_.setText(QStringLiteral("StaticVFO"), vfoCaption(vfo));
    page_.controls().setEnabled(QStringLiteral("BevelScanSelect"), false);
    page_.state().VFO = vfo;
    // readBody takes a command without a value, so it also serves for commands that act rather
    // than read.
    page_.queueBodies(QList<QByteArray>{civ::readBody(command)} +
                      frequencyModeAmplifierReadBodies());
}

void RealTimeVfo::BevelVFOA_Action()
{
    selectVfo(kVfoA, civ::Cmd::VfoA);
}

void RealTimeVfo::BevelVFOB_Action()
{
    selectVfo(kVfoB, civ::Cmd::VfoB);
}

void RealTimeVfo::BevelAB_Action()
{
    if (!page_.openPort())
        return;
    // In memory mode the radio has no VFO to swap; the page keeps its marks.
    if (!page_.memoryMode()) {
        QString &vfo = page_.state().VFO;
        // Writes through the reference into the window state. VFO A becomes VFO B; anything else,
        // an empty value included, becomes VFO A.
        vfo = vfo == kVfoA ? kVfoB : kVfoA;
        page_.setText(QStringLiteral("StaticVFO"), vfoCaption(vfo));
    }
    // The exchange is queued in memory mode too; only the page's marks are skipped there.
    page_.queueBodies(QList<QByteArray>{civ::readBody(civ::Cmd::VfoExchange)} +
                      frequencyModeAmplifierReadBodies());
}

void RealTimeVfo::BevelAGleichB_Action()
{
    if (!page_.openPort())
        return;
    // No mark changes here, since the selected VFO stays the same.
    page_.queueBodies(QList<QByteArray>{civ::readBody(civ::Cmd::VfoEqualize)} +
                      frequencyModeReadBodies());
}

void RealTimeVfo::BevelVFO_Action()
{
    if (!page_.openPort())
        return;
    clearMemoryTexts(page_);
    // Memory mode leaves the VFO property alone, so after VFO B, then memory mode, this shows the
    // caption of VFO B again.
    page_.setText(QStringLiteral("StaticVFO"), vfoCaption(page_.state().VFO));
    page_.controls().setEnabled(QStringLiteral("BevelScanSelect"), false);
    page_.queueBodies(QList<QByteArray>{civ::readBody(civ::Cmd::VfoMode)} +
                      frequencyModeAmplifierReadBodies());
}

void RealTimeVfo::BevelMem_Action()
{
    if (!page_.openPort())
        return;
    page_.setText(QStringLiteral("StaticVFO"), kMemoText);
    page_.controls().setEnabled(QStringLiteral("BevelScanSelect"), true);
    page_.setLamp(QStringLiteral("RoundSPL"), QStringLiteral("StaticSPL"), false);
    const WindowState &s = page_.state();
    // The elements are optional here, unlike in selectVfo, so the plain reads are added one at a
    // time.
    QList<std::optional<QByteArray>> bodies{civ::readBody(civ::Cmd::MemoryMode)};
    for (const QByteArray &read : frequencyModeAmplifierReadBodies())
        bodies << read;
    // Comes last, after the mode change, and asks for the bank and channel held in the window
    // state.
    bodies << memoryReadBody(s.LastBank, s.LastMem);
    page_.queueBodies(bodies);
}

void RealTimeVfo::BevelSplitOn_Action()
{
    if (!page_.openPort())
        return;
    // Sets no indicator itself, whereas Split Off clears the split indicators before its command
    // is queued.
    page_.queueBodies(QList<std::optional<QByteArray>>{civ::writeBody(civ::Cmd::Split, 1),
                                                       civ::readBody(civ::Cmd::ReadFrequency),
                                                       civ::readBody(civ::Cmd::ReadMode)});
}

void RealTimeVfo::BevelSplitOff_Action()
{
    if (!page_.openPort())
        return;
    page_.splitIndicatorsOff();
    page_.queueBodies(QList<std::optional<QByteArray>>{civ::writeBody(civ::Cmd::Split, 0),
                                                       civ::readBody(civ::Cmd::ReadFrequency),
                                                       civ::readBody(civ::Cmd::ReadMode)});
}

// The mode test uses the text on display and wants exactly FM in either case: "fm" passes, while
// "WFM" returns with nothing changed or queued.
void RealTimeVfo::duplex(civ::Cmd command, const QString &indicator, bool fmOnly)
{
    if (fmOnly && page_.text(QStringLiteral("StaticModeReal"))
                          .compare(QLatin1String("FM"), Qt::CaseInsensitive) != 0)
        return;
    // The split indicators go off before the link is asked for.
    page_.splitIndicatorsOff();
    if (!page_.openPort())
        return;
    showDuplex(page_, indicator);
    // The radio's answer to the read puts the indicator right should it refuse the command.
    page_.queueBodies(
        QList<QByteArray>{civ::readBody(command), civ::readBody(civ::Cmd::SplitDuplex)});
}

void RealTimeVfo::BevelDupOff_Action()
{
    // The empty indicator stands for no duplex shift, and false lets the button work in every
    // mode, unlike the plus and minus buttons.
    duplex(civ::Cmd::DuplexOff, QString(), false);
}

void RealTimeVfo::BevelDupPlus_Action()
{
    duplex(civ::Cmd::DuplexPlus, QStringLiteral("DUP +"), true);
}

void RealTimeVfo::BevelDupMinus_Action()
{
    duplex(civ::Cmd::DuplexMinus, QStringLiteral("DUP -"), true);
}

} // namespace qb::realtime
