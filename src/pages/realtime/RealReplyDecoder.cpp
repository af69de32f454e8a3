/*
 * Applies item replies to the live page. GetReal parses the body, looks up the item's row and lets
 * std::visit choose the show overload for its kind of control, then refreshes the amplifier lamp.
 * SliderInit is the shared gate: while it is set, slider and popup values are taken, and otherwise
 * only as answers for a control marked unread. A tone function that is on queues reads through the
 * StateReadFollower, and their answers come back through GetReal to the readout step.
 */
#include "pages/realtime/RealReplyDecoder.h"

#include "pages/realtime/DuplexIndicator.h"
#include "pages/realtime/StateReadFollower.h"
#include "ui/UnreadMark.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>

namespace qb::realtime {

namespace {

QString nameOf(const char *name)
{
    return QString::fromLatin1(name);
}

// The body answers one of the page's reads (not an echo or a report), and its value is shown:
// a mark of an earlier read not answered goes (StateReadFollower.h).
void shownAsAnswered(const replies::LiveContext &ctx, const char *name)
{
    if (!ctx.answering())
        return;
    if (auto *control = ctx.get<QWidget>(nameOf(name)))
        clearUnread(*control);
}

// Outside a state read, a level or a row is taken from the radio's answer alone, and only while
// it is marked unread: the answer to a read asked again.
bool takesAnswerOnly(const replies::LiveContext &ctx, const QWidget *control)
{
    return ctx.answering() && isUnread(control);
}

} // namespace

void setItemLamp(const replies::LiveContext &ctx, const Lamp &lamp, bool lit)
{
    // With a round lamp, it and its caption change together; without one, the caption is the lamp
    // and is shown or hidden.
    if (lamp.round)
        ctx.setLamp(nameOf(lamp.round), nameOf(lamp.caption), lit);
    else
        ctx.setShown(nameOf(lamp.caption), lit);
}

void setItemLamp(const replies::LiveContext &ctx, civ::Cmd command, bool lit)
{
    const RealItem *row = realItem(command);
    // An unknown command and a row of another kind both end as a null lamp, and nothing happens.
    if (const auto *lamp = row ? std::get_if<Lamp>(&row->shows) : nullptr)
        setItemLamp(ctx, *lamp, lit);
}

bool showSliderLevel(const replies::LiveContext &ctx, const Slider &row, int level)
{
    auto *slider = ctx.get<QSlider>(nameOf(row.name));
    if (!slider)
        return false;
    // The comparison is made in the radio's levels, not in slider positions, because rounding
    // between the two scales could otherwise move a slider off the user's own setting. When there
    // is no own level, the comparison is false and the slider follows the reply.
    const std::optional<int> ownLevel =
        levelSentForSlider(row.scale, slider->value(), slider->maximum());
    const bool usersPlace = slider->isSliderDown() || ownLevel == level;
    if (!usersPlace) {
        // The blocker ends with this block, so later moves by the user are sent again.
        const QSignalBlocker quiet(slider);
        slider->setValue(sliderValueForLevel(row.scale, level, slider->maximum()));
    }
    // A negative index means that the row has no caption. The caption takes the slider's value,
    // not the reply's, so it stays true to a slider left where the user holds it.
    if (row.captionIndex() >= 0) {
        ctx.setText(QStringLiteral("StaticRT"), nameOf(row.captionFormat).arg(slider->value()),
                    row.captionIndex());
    }
    // True even when the slider was not moved, so that callers clear its unread mark in that case
    // too.
    return true;
}

RealReplyDecoder::RealReplyDecoder(const replies::LiveContext &context,
                                   StateReadFollower &stateRead)
    : ctx_(context)
    , stateRead_(stateRead)
{}

void RealReplyDecoder::GetReal(const QByteArray &body)
{
    if (const std::optional<RealReply> reply = realReply(body)) {
        // Each kind of control in the row's variant needs its own show overload; a new kind
        // without one does not compile.
        if (const RealItem *row = realItem(reply->command, reply->item))
            std::visit([this, &reply](const auto &control) { show(*reply, control); }, row->shows);
    }
    // Every call, whatever it decoded: the amplifier lamp follows ATT and PRE.
    showAmplifierLamp();
}

void RealReplyDecoder::show(const RealReply &reply, const Slider &row) const
{
    WindowState &s = ctx_.state();
    auto *slider = ctx_.get<QSlider>(nameOf(row.name));
    // The unread mark is tested before the value is shown, because showing an answer clears the
    // mark this test depends on.
    if (!s.SliderInit && !takesAnswerOnly(ctx_, slider))
        return;
    if (showSliderLevel(ctx_, row, reply.value))
        shownAsAnswered(ctx_, row.name);
    // Reached during a state read even if the page lacks the slider, so the gate still closes on
    // the batch's last row. Rows that rely on the gate must therefore be answered before it.
    if (row.endsBatch)
        s.SliderInit = false;
}

void RealReplyDecoder::show(const RealReply &reply, const PopupRow &row) const
{
    auto *popup = ctx_.get<QComboBox>(nameOf(row.name));
    if (!ctx_.state().SliderInit && !takesAnswerOnly(ctx_, popup))
        return;
    // A value past the last row is dropped: a popup of three rows takes 0 to 2.
    if (!popup || reply.value >= popup->count())
        return;
    {
        const QSignalBlocker quiet(popup);
        popup->setCurrentIndex(reply.value);
    }
    shownAsAnswered(ctx_, row.name);
}

void RealReplyDecoder::show(const RealReply &reply, const MeterWidth &row) const
{
    // The reading serves directly as the width: 120 makes the meter 120 pixels wide at its old
    // height.
    if (auto *meter = ctx_.get<QWidget>(nameOf(row.name)))
        meter->resize(reply.value, meter->height());
}

void RealReplyDecoder::show(const RealReply &reply, const Flag &row) const
{
    // The row's range holds off (0) and the one value that is on.
    ctx_.state().*row.flag = reply.value != 0;
}

void RealReplyDecoder::show(const RealReply &reply, const Lamp &row) const
{
    WindowState &s = ctx_.state();
    const bool on = reply.value != 0;
    // The flag is stored even in a mode that does not show the lamp, so a later mode report can
    // light it from the state.
    if (row.flag)
        s.*row.flag = on;
    // This comes before the mode is looked at: the answer has arrived, whether or not the lamp may
    // light.
    shownAsAnswered(ctx_, row.caption);
    if (!on) {
        setItemLamp(ctx_, row, false);
        return;
    }
    // An item that is on in a mode not listed for it puts its lamp out only if the row says so;
    // otherwise the lamp keeps its state.
    if (lampShowsIn(reply.command, s.modex))
        setItemLamp(ctx_, row, true);
    else if (row.outInOtherModes)
        setItemLamp(ctx_, row, false);
}

void RealReplyDecoder::show(const RealReply &reply, const ToneFunction &row) const
{
    const WindowState &s = ctx_.state();
    const QString vsc = QStringLiteral("StaticVSC");
    if (reply.value != 1) {
        // Off, the voice squelch lamp shows again unless the other squelch function is named.
        if (!row.squelch || !s.VSC)
            return;
        // StaticTone holds the name of the function last switched on. If that is another squelch
        // function, this off reply must not bring back the voice squelch lamp that function hid.
        const QString named = ctx_.text(QStringLiteral("StaticTone"));
        for (const RealItem &item : realItems()) {
            const auto *other = std::get_if<ToneFunction>(&item.shows);
            if (other && other != &row && other->squelch && named == nameOf(other->name))
                return;
        }
        ctx_.setShown(vsc, true);
        return;
    }
    // Only the lamp is hidden. The VSC flag stays, which is what lets the off branch above show
    // the lamp again.
    if (row.squelch)
        ctx_.setShown(vsc, false);
    QStringList reads;
    for (const civ::Cmd command : row.uses) {
        // A command without a row is skipped, and one whose row has no civ command gets its
        // controls but no read.
        const RealItem *used = realItem(command);
        if (!used)
            continue;
        if (const auto *readout = std::get_if<Readout>(&used->shows)) {
            for (const char *selector : readout->selectors)
                ctx_.controls().setEnabled(nameOf(selector), true);
            ctx_.setShown(nameOf(readout->name), true);
        }
        if (used->civRow())
            reads << used->readBody();
    }
    ctx_.setText(QStringLiteral("StaticTone"), nameOf(row.name));
    ctx_.setText(QStringLiteral("StaticTone2"), nameOf(row.name));
    // The reads are collected and asked for in one call, after the controls that will show their
    // answers have been enabled.
    stateRead_.askMore(reads);
}

void RealReplyDecoder::show(const RealReply &reply, const Readout &row) const
{
    ctx_.setText(nameOf(row.name), reply.text);
    shownAsAnswered(ctx_, row.name);
    // The window keeps the DTCS setting for the selectors that send it back.
    const RealItem *item = realItem(reply.command, reply.item);
    // The command's form decides, not the item's name, so a tone reply passing through here leaves
    // the stored DTCS setting alone.
    const civ::Command *civRow = item ? item->civRow() : nullptr;
    if (civRow && civRow->form == civ::DataForm::Dtcs) {
        WindowState &s = ctx_.state();
        s.DTCSPol = reply.polarity;
        s.DTCSCode = reply.value;
    }
}

void RealReplyDecoder::show(const RealReply &reply, const DuplexState &indicator) const
{
    shownAsAnswered(ctx_, indicator.name);
    // 11 DUP-, 12 DUP+; simplex (00 or 10) and split on (01, which tells no duplex) say none.
    realtime::showHeldDuplex(ctx_, reply.value == 11 ? 1 : reply.value == 12 ? 2 : 0);
}

void RealReplyDecoder::showAmplifierLamp() const
{
    const WindowState &s = ctx_.state();
    // If both flags are set, the second text overwrites the first and the lamp reads "P.AMP". With
    // neither set the text stays, and only the lamp goes out.
    if (s.ATT)
        ctx_.setText(QStringLiteral("StaticAmp"), QStringLiteral("ATT"));
    if (s.PRE)
        ctx_.setText(QStringLiteral("StaticAmp"), QStringLiteral("P.AMP"));
    ctx_.setLamp(QStringLiteral("RoundAmp"), QStringLiteral("StaticAmp"), s.ATT || s.PRE);
}

} // namespace qb::realtime
