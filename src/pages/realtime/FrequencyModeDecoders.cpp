/*
 * Turns the radio's frequency and mode answers into window state and display texts. Both entry
 * points try the ordinary report first and test for the empty-channel answer only when that parse
 * gives nothing. A frequency is stored and shown whichever page is up, while a mode is stored at
 * once and goes on to showMode only with the live page shown. There modeDisplay decides what
 * changes, the result is applied to the controls, and the follow-up reads are handed to the
 * StateReadFollower last. A text freshly taken from the radio also loses the mark of an earlier
 * unanswered read.
 */
#include "pages/realtime/FrequencyModeDecoders.h"

#include "pages/realtime/DuplexIndicator.h"
#include "pages/realtime/ModeDisplay.h"
#include "pages/realtime/RealReplyDecoder.h"
#include "pages/realtime/RealTimeReads.h"
#include "pages/realtime/StateReadFollower.h"
#include "replies/FrequencyReply.h"
#include "replies/ModeReply.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QWidget>

namespace qb::realtime {

namespace {

// What the radio said is shown: a mark of a read not answered goes (StateReadFollower.h).
void shownFromRadio(const replies::LiveContext &ctx, const QString &name)
{
    if (auto *control = ctx.get<QWidget>(name))
        clearUnread(*control);
}

// Not the radio's: marked so, why (ui/UnreadMark.h).
void shownUnread(const replies::LiveContext &ctx, const QString &name, const QString &why)
{
    if (auto *control = ctx.get<QWidget>(name))
        markUnread(*control, why);
}

// What the display shows of a mode report and of the width read that follows it.
const QStringList kModeReadOuts{QStringLiteral("StaticModeReal"), QStringLiteral("StaticFilter"),
                                QStringLiteral("StaticFilterWidth")};

const QString kEmptyChannelWhy = QStringLiteral("the channel is empty");

} // namespace

FrequencyModeDecoders::FrequencyModeDecoders(const replies::LiveContext &context,
                                             StateReadFollower &stateRead)
    : ctx_(context)
    , stateRead_(stateRead)
{}

void FrequencyModeDecoders::GetQRG(const QByteArray &body)
{
    // Only this branch writes frequ, so an empty channel leaves the last real frequency in the
    // state although the display no longer shows it.
    if (const std::optional<int> hz = replies::frequencyReport(body)) {
        ctx_.state().frequ = *hz;
        // The tuner lamp is only put out here; the tuner's own state reply lights it.
        if (replies::tunerLampOffAt(*hz))
            setItemLamp(ctx_, civ::Cmd::Tuner, false);
        ctx_.setText(QStringLiteral("StaticQRG"), replies::frequencyText(*hz));
        shownFromRadio(ctx_, QStringLiteral("StaticQRG"));
        return;
    }
    // A body that is neither a report nor this answer falls through both tests and changes
    // nothing.
    if (replies::isEmptyChannelAnswer(body)) {
        ctx_.setText(QStringLiteral("StaticQRG"), replies::kEmptyChannelText);
        shownFromRadio(ctx_, QStringLiteral("StaticQRG"));
        ctx_.setShown(QStringLiteral("StaticBlank"), true);
        // The AGC texts belong to the channel shown before and would otherwise stand beside the
        // empty one.
        ctx_.setText(QStringLiteral("StaticAGCReal"), QString());
        ctx_.setText(QStringLiteral("StaticAGCTime"), QString());
    }
}

void FrequencyModeDecoders::GetMode(const QByteArray &body)
{
    const std::optional<replies::ModeReport> report = replies::modeReport(body);
    if (!report) {
        // On an empty channel the radio has no mode: what the display shows of the mode is of
        // before, and the width read that follows a mode is not asked.
        if (replies::isEmptyChannelModeAnswer(body)) {
            // The old texts stay readable and are only marked, unlike the frequency, which GetQRG
            // replaces.
            for (const QString &name : kModeReadOuts)
                shownUnread(ctx_, name, kEmptyChannelWhy);
        }
        return;
    }
    // This has to run before the page test: the state must follow the radio on every page, and
    // showMode reads that state and needs to know whether the mode changed.
    const bool changed = replies::takeMode(ctx_.state(), *report);
    if (ctx_.livePageShown())
        showMode(*report, changed);
}

void FrequencyModeDecoders::showMode(const replies::ModeReport &report, bool changed)
{
    const WindowState &s = ctx_.state();
    const auto *breakIn = ctx_.get<QComboBox>(QStringLiteral("PopBK"));
    // Without the popup the break-in row counts as 0, which gives no break-in text.
    const ModeDisplay d = modeDisplay(report, changed, s, breakIn ? breakIn->currentIndex() : 0);

    ctx_.setText(QStringLiteral("StaticFilter"), d.filterText);
    ctx_.setText(QStringLiteral("StaticModeReal"), d.modeText);
    shownFromRadio(ctx_, QStringLiteral("StaticModeReal"));
    shownFromRadio(ctx_, QStringLiteral("StaticFilter"));
    if (d.clearDuplex)
        realtime::showDuplex(ctx_, QString());
    setItemLamp(ctx_, civ::Cmd::NoiseBlanker, d.nbLamp);
    setItemLamp(ctx_, civ::Cmd::AutoNotch, d.anLamp);
    // The test asks whether there is a value, not whether it is true: a held false puts the lamp
    // out, while nullopt skips the call and keeps the lamp.
    if (d.mn1Lamp)
        setItemLamp(ctx_, civ::Cmd::ManualNotch1, *d.mn1Lamp);
    if (d.mn2Lamp)
        setItemLamp(ctx_, civ::Cmd::ManualNotch2, *d.mn2Lamp);
    // modeDisplay asks for no AGC read in these modes, so the texts are written here instead of by
    // a reply.
    if (d.fixedAgc) {
        ctx_.setText(QStringLiteral("StaticAGCTime"), QString());
        ctx_.setText(QStringLiteral("StaticAGCReal"), QStringLiteral("AGC-F"));
    }
    ctx_.setText(QStringLiteral("StaticVOX"), d.voxText);
    setItemLamp(ctx_, civ::Cmd::VoiceSquelch, d.vscLamp);
    // Where the mode does not fix the width, the old text and any mark on it stay until the width
    // read asked for at the end brings a new one.
    if (d.filterWidthText) {
        ctx_.setText(QStringLiteral("StaticFilterWidth"), *d.filterWidthText);
        shownFromRadio(ctx_, QStringLiteral("StaticFilterWidth"));
    }
    ctx_.setShown(QStringLiteral("StaticFilter"), d.filterShown);
    ctx_.setShown(QStringLiteral("StaticCOM"), d.comLamp);
    ctx_.controls().setEnabled(QStringLiteral("PopTBWReal"), d.txBandwidth);
    ctx_.setShown(QStringLiteral("StaticTBW"), d.txBandwidth);

    // The tone area starts from nothing; in FM the tone replies switch on what is active.
    ctx_.setText(QStringLiteral("StaticTone"), QString());
    ctx_.setText(QStringLiteral("StaticTone2"), QString());
    // Walking the item table instead of naming the controls means that a readout row added to the
    // table is reset here too. The tone function step of RealReplyDecoder enables and shows again
    // those its function uses.
    for (const RealItem &item : realItems()) {
        if (const auto *readout = std::get_if<Readout>(&item.shows)) {
            for (const char *selector : readout->selectors)
                ctx_.controls().setEnabled(QString::fromLatin1(selector), false);
            ctx_.setShown(QString::fromLatin1(readout->name), false);
        }
    }
    if (d.tones) {
        // This stands until a tone function reports itself on and writes its name over it; a reply
        // that says off leaves the text alone.
        ctx_.setText(QStringLiteral("StaticTone2"), QStringLiteral("Off"));
        ctx_.controls().setEnabled(QStringLiteral("PopTones"), true);
        ctx_.setShown(QStringLiteral("StaticTone2"), true);
    } else {
        ctx_.controls().setEnabled(QStringLiteral("PopTones"), false);
        ctx_.setShown(QStringLiteral("StaticTone2"), false);
    }
    // openPort is called only when tones are to be read, so a mode without them does not touch the
    // port here.
    if (d.readTones && ctx_.openPort())
        stateRead_.askMore(toneFunctionBodies());
    if (d.readAgc)
        stateRead_.askMore(agcBodies());
    // The width is asked for after each mode report shown, even when the mode is unchanged, since
    // the filter may have changed alone. The AGC read above waits for a new mode.
    stateRead_.askMore({filterWidthBody()});
}

} // namespace qb::realtime
