#include "pages/realtime/RealTimeRefresh.h"

#include "civ/TxBandwidths.h"
#include "pages/channels/MemoryRow.h"
#include "pages/realtime/RealTimeReads.h"
#include "pages/realtime/StateReadFollower.h"
#include "replies/VfoSelection.h"
#include "ui/AnswerWords.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace qb::realtime {

namespace {

// The "Audio" page's bandwidth choice.
constexpr int kBandwidthChoicePopup = 6;

} // namespace

RealTimeRefresh::RealTimeRefresh(const replies::LiveContext &context, StateReadFollower &stateRead)
    : ctx_(context)
    , stateRead_(stateRead)
{}

void RealTimeRefresh::RealInit()
{
    if (auto *poll = ctx_.get<Timer>(QStringLiteral("TimerPoll"))) {
        poll->reset();
        poll->setMode(Timer::Multiple);
    }
    for (const char *readout : {"StaticSplitModeReal", "StaticSplitQRG", "StaticMemName"})
        ctx_.setText(QString::fromLatin1(readout), QString());
    WindowState &s = ctx_.state();
    s.LastBank = 1;
    s.LastMem = 1;
    // The labels say what the page now holds and the radio is about to be set to; the replies
    // never change them, and the memory reply reaches the display only for the channel named.
    ctx_.setText(QStringLiteral("StaticMemNr"), memoryLabel(s.LastBank, s.LastMem));
    // Chosen while a lost port is opened again by itself: no box that the port's return would
    // leave standing, untrue.
    if (!ctx_.openPortForThePage()) {
        // The display shows what it showed, the start captions at first: none of it the radio's
        // now.
        stateRead_.markNotAsked(realInitBodies(s.TBW, VfoStart::Select), kNotSentWhy);
        return;
    }

    // While clients work the radio, the VFO they chose stays; the program knows it as long as it
    // selected one, as the IC-7000 has no read of it.
    const VfoStart start =
        s.controlClients > 0 && !s.VFO.isEmpty() ? VfoStart::Keep : VfoStart::Select;
    if (start == VfoStart::Select)
        s.VFO = replies::kVfoA;
    ctx_.setText(QStringLiteral("StaticVFO"), replies::vfoCaption(s.VFO));
    ctx_.controls().setEnabled(QStringLiteral("BevelScanSelect"), false);
    s.SliderInit = true;
    // A choice outside Wide, Middle, Narrow (no row selected) would read other set-mode items
    // and leave the bandwidth read-out without a pair: the last good choice stays.
    const auto *choice = ctx_.get<QComboBox>(QStringLiteral("PopupTBW"), kBandwidthChoicePopup);
    if (choice && choice->currentIndex() >= 0 && choice->currentIndex() < civ::kTxBandwidthCount)
        s.TBW = choice->currentIndex();
    if (s.TBW < 0 || s.TBW >= civ::kTxBandwidthCount)
        s.TBW = 0;
    stateRead_.ask(realInitBodies(s.TBW, start));
}

void RealTimeRefresh::PushReload_Action()
{
    RealInit();
    if (auto *more = ctx_.get<QCheckBox>(QStringLiteral("CheckSlider")))
        more->setChecked(false);
}

void RealTimeRefresh::TimerReal_Action()
{
    if (auto *offset = ctx_.get<QSlider>(QStringLiteral("SliderDelta")))
        offset->setValue(0);
    for (const QString &body : refreshBodies())
        ctx_.queuePeriodic(body);
}

void RealTimeRefresh::TimerSMeter_Action()
{
    ctx_.queuePeriodic(sMeterBody());
}

} // namespace qb::realtime
