#include "control/RigctlPlan.h"

#include "civ/Bands.h"
#include "civ/FilterWidths.h"
#include "civ/Modes.h"
#include "control/DumpState.h"

#include <array>
#include <cmath>

namespace qb::control {
namespace {

using civ::Cmd;
using Answer = std::variant<RigOutcome, RigPlan>;

RigPlan answerNow(RigOutcome outcome)
{
    RigPlan plan;
    plan.now = std::move(outcome);
    return plan;
}

RigPlan refuse(int code)
{
    return answerNow(RigOutcome::error(code));
}

RigPlan sending(QList<QByteArray> bodies, RigAnswer answer = nullptr)
{
    RigPlan plan;
    plan.bodies = std::move(bodies);
    plan.answer = answer;
    return plan;
}

RigPlan sendingOr(const std::optional<QByteArray> &body, int refusal = kInvalidArgument)
{
    return body ? sending({*body}) : refuse(refusal);
}

std::optional<qint64> wholeNumber(QByteArrayView text)
{
    bool ok = false;
    const qint64 value = text.toByteArray().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> number(QByteArrayView text)
{
    bool ok = false;
    const double value = text.toByteArray().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

RigOutcome answer(QString value)
{
    return RigOutcome::answer({std::move(value)});
}

// The radio's answer to its frequency read (03) or mode read (04) on an empty memory channel:
// the read's command and one byte in place of the value, the same for both.
bool emptyChannelAnswer(Cmd read, const QByteArray &reply)
{
    return reply == civ::readBody(read) + char(civ::kNoFrequency);
}

// ---- Frequency -------------------------------------------------------------------------------

// An empty memory channel has no frequency: 0, as Hamlib's backend for the radio reads the
// answer (RIG_FREQ_NONE), not an error, which programs take for a lost radio.
Answer answerFrequency(const RigPlan &, const QByteArray &reply, const HeldRadio &)
{
    if (const auto value = civ::parseReply(Cmd::ReadFrequency, reply))
        return answer(QString::number(value->number));
    if (emptyChannelAnswer(Cmd::ReadFrequency, reply))
        return answer(QStringLiteral("0"));
    return RigOutcome::error(kProtocolError);
}

RigPlan planGetFreq(const RigLine &, const HeldRadio &held)
{
    if (held.frequency)
        return answerNow(answer(QString::number(*held.frequency)));
    return sending({civ::readBody(Cmd::ReadFrequency)}, answerFrequency);
}

// The set was taken: the client is told so, whatever the read after it said.
Answer answerSetTaken(const RigPlan &, const QByteArray &, const HeldRadio &)
{
    return RigOutcome::done();
}

// The acknowledged set: RPRT 0 says the radio took it, its FA is the client's RPRT -9. The
// frequency it took is then read, as any value in doubt is: the program (and the "Real Time"
// page's display) holds the radio's own word for it, not the client's. Nothing for a frequency
// the radio does not have.
std::optional<QList<QByteArray>> frequencySetBodies(QByteArrayView text)
{
    const std::optional<qint64> hz = clientFrequency(text);
    const std::optional<QByteArray> set =
        hz ? civ::writeBody(Cmd::SetFrequency, *hz) : std::nullopt;
    if (!set)
        return std::nullopt;
    return QList<QByteArray>{*set, civ::readBody(Cmd::ReadFrequency)};
}

RigPlan planSetFreq(const RigLine &line, const HeldRadio &)
{
    const auto bodies = frequencySetBodies(line.arguments.at(0));
    return bodies ? sending(*bodies, answerSetTaken) : refuse(kInvalidArgument);
}

// ---- Mode ------------------------------------------------------------------------------------

QString widthText(int mode, qint64 code)
{
    const std::span<const int> widths = civ::filterWidthsOfMode(mode);
    if (code < 0 || code >= qint64(widths.size()))
        return {};
    return QString::number(widths[std::size_t(code)]);
}

RigPlan planGetMode(const RigLine &, const HeldRadio &held);

// The mode's name and the width the radio answered for it.
RigOutcome modeAndWidth(int code, const QByteArray &reply)
{
    const civ::Command *row = civ::filterWidthCommand(code);
    const HamlibMode *mode = hamlibModeOfCode(code);
    const auto value = row && mode ? civ::parseReply(*row, reply) : std::nullopt;
    const QString width = value ? widthText(code, value->number) : QString();
    if (width.isEmpty())
        return RigOutcome::error(kProtocolError);
    return RigOutcome::answer({QString::fromLatin1(mode->name), width});
}

Answer answerWidth(const RigPlan &plan, const QByteArray &reply, const HeldRadio &held)
{
    // Something moved the mode after it was read (a page selects modes for its own reads): the
    // width is another mode's, and the mode is read again.
    if (held.mode != plan.mode)
        return planGetMode({}, held);
    return modeAndWidth(plan.mode, reply);
}

// The mode and filter known: the passband is the filter's, fixed in FM and WFM (which have no
// width to read and refuse 1A 03), else its width as the radio last said it, or read.
RigPlan planModeKnown(int code, std::optional<int> filter, std::optional<int> widthCode,
                      RigAnswer widthAnswer)
{
    const HamlibMode *mode = hamlibModeOfCode(code);
    if (!mode)
        return refuse(kProtocolError);
    const QString name = QString::fromLatin1(mode->name);
    if (const std::optional<int> fixed = civ::fixedFilterWidth(code, filter.value_or(0)))
        return answerNow(RigOutcome::answer({name, QString::number(*fixed)}));
    if (civ::filterWidthsOfMode(code).empty())
        return answerNow(RigOutcome::answer({name, QStringLiteral("0")}));
    if (widthCode) {
        const QString width = widthText(code, *widthCode);
        if (!width.isEmpty())
            return answerNow(RigOutcome::answer({name, width}));
    }
    RigPlan plan = sending({civ::readBody(Cmd::FilterWidth)}, widthAnswer);
    plan.mode = code;
    return plan;
}

RigPlan planModeKnown(const HeldRadio &held)
{
    return planModeKnown(*held.mode, held.filter, held.widthCode, answerWidth);
}

Answer answerMode(const RigPlan &, const QByteArray &reply, const HeldRadio &)
{
    // An empty memory channel has no mode, and no filter to read a width of: no mode and a
    // passband of 0, as rigctld writes Hamlib's RIG_MODE_NONE there (an empty name).
    if (emptyChannelAnswer(Cmd::ReadMode, reply))
        return RigOutcome::answer({QString(), QStringLiteral("0")});
    const auto value = civ::parseReply(Cmd::ReadMode, reply);
    if (!value)
        return RigOutcome::error(kProtocolError);
    RigPlan next = planModeKnown(int(value->number), value->second, std::nullopt, answerWidth);
    if (!next.sends())
        return next.now;
    return next;
}

RigPlan planGetMode(const RigLine &, const HeldRadio &held)
{
    if (!held.mode) {
        RigPlan plan = sending({civ::readBody(Cmd::ReadMode)}, answerMode);
        plan.leadsOn = true;
        return plan;
    }
    return planModeKnown(held);
}

// The bodies of a client's mode and passband (M, X): the mode, then the width; nothing for a
// mode the radio does not have or a passband out of reason. The filter in use stays, whatever
// the mode (the client names none): the passband sets its width, and no other filter's stored
// width is written.
std::optional<QList<QByteArray>> modeSetBodies(const QList<QByteArray> &arguments, int filterInUse)
{
    const HamlibMode *mode = hamlibModeNamed(arguments.at(0));
    const std::optional<qint64> passband = wholeNumber(arguments.at(1));
    if (!mode || !passband || *passband < -1 || *passband > kMaxPassbandHz)
        return std::nullopt;
    const int filter = filterInUse;
    civ::Value value;
    value.number = mode->civCode;
    value.second = filter;
    const std::optional<QByteArray> select = civ::writeBody(Cmd::SetOperatingMode, value);
    if (!select)
        return std::nullopt;
    // The width goes only once the radio took the mode (ControlPort sends a plan's bodies one
    // after another): it is that mode's width.
    QList<QByteArray> bodies{*select};
    if (*passband > 0) {
        if (const std::optional<int> code = widthCodeFor(mode->civCode, *passband)) {
            const civ::Command *row = civ::filterWidthCommand(mode->civCode);
            const std::optional<QByteArray> width =
                row ? civ::writeBody(*row, *code) : std::nullopt;
            if (!width)
                return std::nullopt;
            bodies.append(*width);
        }
    }
    return bodies;
}

// Whether the arguments make a mode set at all: checked before the radio is asked anything.
bool modeSetValid(const QList<QByteArray> &arguments)
{
    return modeSetBodies(arguments, civ::kFirstFilter).has_value();
}

// The filter in use read: the mode set on it.
Answer answerFilterForMode(const RigPlan &plan, const QByteArray &reply, const HeldRadio &)
{
    const auto value = civ::parseReply(Cmd::ReadMode, reply);
    const auto bodies = value && value->second >= civ::kFirstFilter
                            ? modeSetBodies(plan.arguments, value->second)
                            : std::nullopt;
    if (!bodies)
        return RigOutcome::error(kProtocolError);
    RigPlan next = sending(*bodies);
    next.back = plan.back;
    next.onTransmitVfo = plan.onTransmitVfo;
    return next;
}

// The filter in use as the radio said it lately, else read first: a filter held longer may
// have been moved at the radio.
RigPlan planSetMode(const RigLine &line, const HeldRadio &held)
{
    if (!modeSetValid(line.arguments))
        return refuse(kInvalidArgument);
    if (held.mode && held.filter)
        return sending(*modeSetBodies(line.arguments, *held.filter));
    RigPlan plan = sending({civ::readBody(Cmd::ReadMode)}, answerFilterForMode);
    plan.arguments = line.arguments;
    plan.leadsOn = true;
    return plan;
}

// ---- VFO and split ---------------------------------------------------------------------------

} // namespace

QByteArray selectBody(Vfo vfo)
{
    return civ::readBody(vfo == Vfo::B ? Cmd::VfoB : Cmd::VfoA);
}

namespace {

// The VFO a split transmits on: the one a client's split named, as Hamlib's backend keeps it
// (a client that then selects that VFO itself still sets its frequency with I), else the other
// one. Without the VFO in use known, A is taken as in use, as Hamlib's backend for the radio
// selects A when it knows none.
Vfo transmitVfo(const HeldRadio &held)
{
    return held.txVfo.value_or(held.vfo == Vfo::B ? Vfo::A : Vfo::B);
}

// The radio has no read of its VFO: what the program knows, or "not available" as rigctld
// answers for this radio.
RigPlan planGetVfo(const RigLine &, const HeldRadio &held)
{
    return held.vfoKnown ? answerNow(answer(vfoName(held.vfo))) : refuse(kUnavailable);
}

RigPlan planSetVfo(const RigLine &line, const HeldRadio &)
{
    const std::optional<Vfo> vfo = vfoNamed(line.arguments.at(0));
    if (!vfo)
        return refuse(kInvalidArgument);
    // The VFO in use is in use already: nothing for the radio to do.
    if (*vfo == Vfo::Current)
        return answerNow(RigOutcome::done());
    return sending({selectBody(*vfo)});
}

Answer answerSplit(const RigPlan &, const QByteArray &reply, const HeldRadio &held)
{
    const auto value = civ::parseReply(Cmd::SplitDuplex, reply);
    if (!value)
        return RigOutcome::error(kProtocolError);
    // 00 split off, 01 on; 10, 11 and 12 are the duplex states, split off.
    const bool split = value->number == 1;
    return RigOutcome::answer({split ? QStringLiteral("1") : QStringLiteral("0"),
                               vfoName(split ? transmitVfo(held) : held.vfo)});
}

RigPlan planGetSplit(const RigLine &, const HeldRadio &)
{
    return sending({civ::readBody(Cmd::SplitDuplex)}, answerSplit);
}

// Split on, transmitting on the VFO named: the radio receives on the other one, as rigctld makes
// it. Where it is on the VFO named, or on a VFO the program does not know, the VFO to receive on
// is selected first, so that the radio, i and s agree.
RigPlan planSetSplit(const RigLine &line, const HeldRadio &held)
{
    const std::optional<qint64> split = wholeNumber(line.arguments.at(0));
    const std::optional<Vfo> txVfo = vfoNamed(line.arguments.at(1));
    RigPlan plan = sendingOr(split && txVfo ? civ::writeBody(Cmd::Split, *split) : std::nullopt);
    // On its channel the radio has no VFO to transmit on, as for I.
    if (plan.sends() && *split == 1 && held.memoryMode)
        return refuse(kUnavailable);
    if (plan.sends() && *split == 1 && (*txVfo == Vfo::A || *txVfo == Vfo::B)) {
        plan.namesTxVfo = txVfo;
        const Vfo receive = *txVfo == Vfo::A ? Vfo::B : Vfo::A;
        if (!held.vfoKnown || held.vfo != receive) {
            // Selecting the VFO to receive on would move the transmitter.
            if (held.keyed)
                return refuse(kUnavailable);
            plan.bodies.prepend(selectBody(receive));
        }
    }
    return plan;
}

// ---- The transmit VFO ------------------------------------------------------------------------
// The radio reaches its other VFO only by selecting it, as Hamlib's rigctld does for it (no
// targetable VFO): the transmit VFO is selected, its frequency or mode set or read, and the VFO
// in use selected again, all one plan whose bodies go together. What a client is answered is the
// radio's answer to the read on the transmit VFO.

// The bodies on the transmit VFO, then `back` (the VFO in use selected again), which goes also
// when one of them fails.
RigPlan onTransmitVfo(const QList<QByteArray> &bodies, const QList<QByteArray> &back,
                      RigAnswer answer = nullptr)
{
    RigPlan plan = sending(bodies + back, answer);
    plan.back = back;
    plan.onTransmitVfo = true;
    return plan;
}

// The same from the VFO in use: the transmit VFO selected first.
RigPlan visitingTransmitVfo(const HeldRadio &held, const QList<QByteArray> &bodies,
                            RigAnswer answer = nullptr)
{
    return onTransmitVfo(QList<QByteArray>{selectBody(transmitVfo(held))} + bodies,
                         {selectBody(held.vfo)}, answer);
}

// In memory mode the radio has no VFO to visit: selecting one would take it out of memory mode,
// off its channel. The transmit side is then not available, as the VFO in use is not. While the
// radio may transmit no VFO is selected either (it would move the transmitter): a read is
// answered with what the last visit found there, kept since, or not available.
bool noVisit(const HeldRadio &held)
{
    return held.memoryMode || held.keyed;
}

RigPlan planSetSplitFreq(const RigLine &line, const HeldRadio &held)
{
    const auto bodies = frequencySetBodies(line.arguments.at(0));
    if (!bodies)
        return refuse(kInvalidArgument);
    if (noVisit(held))
        return refuse(kUnavailable);
    // Its mode is read there too, so that the page shows the transmit side whole.
    return visitingTransmitVfo(held, *bodies + QList{civ::readBody(Cmd::ReadMode)}, answerSetTaken);
}

RigPlan planGetSplitFreq(const RigLine &, const HeldRadio &held)
{
    if (held.memoryMode)
        return refuse(kUnavailable);
    if (const std::optional<qint64> hz = held.awayOn(transmitVfo(held)).frequency)
        return answerNow(answer(QString::number(*hz)));
    if (noVisit(held))
        return refuse(kUnavailable);
    return visitingTransmitVfo(held, {civ::readBody(Cmd::ReadFrequency)}, answerFrequency);
}

// The transmit VFO's mode read there: the mode set on the filter in use, as M sets it, and read
// after, so that the page shows the radio's word for it; then back to the VFO in use.
Answer answerTransmitFilterForMode(const RigPlan &plan, const QByteArray &reply, const HeldRadio &)
{
    const auto value = civ::parseReply(Cmd::ReadMode, reply);
    const auto bodies = value && value->second >= civ::kFirstFilter
                            ? modeSetBodies(plan.arguments, value->second)
                            : std::nullopt;
    if (!bodies) {
        RigPlan back = onTransmitVfo({}, plan.back);
        back.now = RigOutcome::error(kProtocolError);
        return back;
    }
    return onTransmitVfo(*bodies + QList{civ::readBody(Cmd::ReadMode)}, plan.back, answerSetTaken);
}

RigPlan planSetSplitMode(const RigLine &line, const HeldRadio &held)
{
    if (!modeSetValid(line.arguments))
        return refuse(kInvalidArgument);
    if (noVisit(held))
        return refuse(kUnavailable);
    // The filter in use there is not known: it is read first.
    RigPlan plan = sending({selectBody(transmitVfo(held)), civ::readBody(Cmd::ReadMode)},
                           answerTransmitFilterForMode);
    plan.back = {selectBody(held.vfo)};
    plan.onTransmitVfo = true;
    plan.leadsOn = true;
    plan.arguments = line.arguments;
    return plan;
}

Answer answerTransmitWidth(const RigPlan &plan, const QByteArray &reply, const HeldRadio &)
{
    return modeAndWidth(plan.mode, reply);
}

// The transmit VFO's mode read: its width read there too where the mode has one to read, then
// back to the VFO in use, which the plan that read the mode holds.
Answer answerTransmitMode(const RigPlan &plan, const QByteArray &reply, const HeldRadio &)
{
    const auto value = civ::parseReply(Cmd::ReadMode, reply);
    const RigPlan known =
        value ? planModeKnown(int(value->number), value->second, std::nullopt, answerTransmitWidth)
              : refuse(kProtocolError);
    RigPlan next = onTransmitVfo(known.bodies, plan.back, known.answer);
    next.now = known.now;
    next.mode = known.mode;
    next.onOtherVfo = plan.onOtherVfo;
    return next;
}

RigPlan planGetSplitMode(const RigLine &, const HeldRadio &held)
{
    if (held.memoryMode)
        return refuse(kUnavailable);
    // The mode and width a visit found there, where they answer it whole (a width to read would
    // be the VFO in use's).
    const AwayVfo &there = held.awayOn(transmitVfo(held));
    if (there.mode) {
        RigPlan known =
            planModeKnown(*there.mode, there.filter, there.widthCode, answerTransmitWidth);
        if (!known.sends())
            return known;
    }
    if (noVisit(held))
        return refuse(kUnavailable);
    RigPlan plan =
        sending({selectBody(transmitVfo(held)), civ::readBody(Cmd::ReadMode)}, answerTransmitMode);
    plan.back = {selectBody(held.vfo)};
    plan.onTransmitVfo = true;
    plan.leadsOn = true;
    return plan;
}

// ---- The key ---------------------------------------------------------------------------------

Answer answerPtt(const RigPlan &, const QByteArray &reply, const HeldRadio &)
{
    if (const auto value = civ::parseReply(Cmd::Transmit, reply))
        return answer(QString::number(value->number));
    return RigOutcome::error(kProtocolError);
}

RigPlan planGetPtt(const RigLine &, const HeldRadio &)
{
    return sending({civ::readBody(Cmd::Transmit)}, answerPtt);
}

RigPlan planSetPtt(const RigLine &line, const HeldRadio &)
{
    // Hamlib's 2 and 3 key from the microphone or the data input: the radio keys alike.
    const std::optional<qint64> ptt = wholeNumber(line.arguments.at(0));
    if (!ptt || *ptt < 0 || *ptt > 3)
        return refuse(kInvalidArgument);
    const bool on = *ptt != 0;
    const std::optional<QByteArray> body = civ::writeBody(Cmd::Transmit, on ? 1 : 0);
    if (!body)
        return refuse(kInvalidArgument);
    RigPlan plan = sending({*body});
    plan.key = on ? KeyChange::On : KeyChange::Off;
    return plan;
}

// ---- Levels and functions -----------------------------------------------------------------
// A setting a client names (l AF, u VOX): its row in the table of its kind, given as the plan
// function's template argument (hamlibLevels), so that each kind's rows take the same plans.

Answer answerSetting(const RigPlan &plan, const QByteArray &reply, const HeldRadio &)
{
    if (const auto value =
            plan.setting ? civ::parseReply(plan.setting->command, reply) : std::nullopt)
        return answer(levelText(*plan.setting, value->number));
    return RigOutcome::error(kProtocolError);
}

template<std::span<const HamlibLevel> (*table)()>
RigPlan planGetSetting(const RigLine &line, const HeldRadio &)
{
    const HamlibLevel *setting = settingNamed(table(), line.arguments.at(0));
    if (!setting)
        return refuse(kInvalidArgument);
    RigPlan plan = sending({civ::readBody(setting->command)}, answerSetting);
    plan.setting = setting;
    return plan;
}

template<std::span<const HamlibLevel> (*table)()>
RigPlan planSetSetting(const RigLine &line, const HeldRadio &)
{
    const HamlibLevel *setting = settingNamed(table(), line.arguments.at(0));
    const std::optional<double> fraction = number(line.arguments.at(1));
    const std::optional<qint64> value =
        setting && fraction ? levelValue(*setting, *fraction) : std::nullopt;
    return sendingOr(value ? civ::writeBody(setting->command, *value) : std::nullopt);
}

// ---- The port's own --------------------------------------------------------------------------

RigPlan planDumpState(const RigLine &, const HeldRadio &)
{
    return answerNow(answer(QString::fromLatin1(dumpState()).chopped(1)));
}

RigPlan planZero(const RigLine &, const HeldRadio &)
{
    return answerNow(answer(QStringLiteral("0")));
}

// Asked only with the line there: the radio answers it, so it is on.
RigPlan planPowerstat(const RigLine &, const HeldRadio &)
{
    return answerNow(answer(QStringLiteral("1")));
}

RigPlan planQuit(const RigLine &, const HeldRadio &)
{
    RigPlan plan = answerNow(RigOutcome::done());
    plan.quit = true;
    return plan;
}

QStringList labels(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

// A row a command, each field named as RigCommandRow (RigctlLine.h) declares it; those left out
// keep their defaults there: no part in the connect probe, no settings taken by name.
const auto &rows()
{
    static const auto table = std::to_array<RigCommandRow>({
        {.letter = 'f',
         .longName = "get_freq",
         .arguments = 0,
         .labels = labels({"Frequency"}),
         .radio = true,
         .plan = planGetFreq,
         .probe = ProbeRole::ReadsVfo,
         .onOtherVfo = planGetSplitFreq},
        {.letter = 'F',
         .longName = "set_freq",
         .arguments = 1,
         .labels = {},
         .radio = true,
         .plan = planSetFreq},
        {.letter = 'm',
         .longName = "get_mode",
         .arguments = 0,
         .labels = labels({"Mode", "Passband"}),
         .radio = true,
         .plan = planGetMode,
         .probe = ProbeRole::ReadsVfo,
         .onOtherVfo = planGetSplitMode},
        {.letter = 'M',
         .longName = "set_mode",
         .arguments = 2,
         .labels = {},
         .radio = true,
         .plan = planSetMode},
        {.letter = 'v',
         .longName = "get_vfo",
         .arguments = 0,
         .labels = labels({"VFO"}),
         .radio = true,
         .plan = planGetVfo,
         .probe = ProbeRole::Continues},
        {.letter = 'V',
         .longName = "set_vfo",
         .arguments = 1,
         .labels = {},
         .radio = true,
         .plan = planSetVfo,
         .probe = ProbeRole::Chooses},
        {.letter = 's',
         .longName = "get_split_vfo",
         .arguments = 0,
         .labels = labels({"Split", "TX VFO"}),
         .radio = true,
         .plan = planGetSplit,
         .probe = ProbeRole::Continues},
        {.letter = 'S',
         .longName = "set_split_vfo",
         .arguments = 2,
         .labels = {},
         .radio = true,
         .plan = planSetSplit},
        {.letter = 'i',
         .longName = "get_split_freq",
         .arguments = 0,
         .labels = labels({"TX Frequency"}),
         .radio = true,
         .plan = planGetSplitFreq},
        {.letter = 'I',
         .longName = "set_split_freq",
         .arguments = 1,
         .labels = {},
         .radio = true,
         .plan = planSetSplitFreq},
        {.letter = 'x',
         .longName = "get_split_mode",
         .arguments = 0,
         .labels = labels({"TX Mode", "TX Passband"}),
         .radio = true,
         .plan = planGetSplitMode},
        {.letter = 'X',
         .longName = "set_split_mode",
         .arguments = 2,
         .labels = {},
         .radio = true,
         .plan = planSetSplitMode},
        {.letter = 't',
         .longName = "get_ptt",
         .arguments = 0,
         .labels = labels({"PTT"}),
         .radio = true,
         .plan = planGetPtt,
         .probe = ProbeRole::Continues},
        {.letter = 'T',
         .longName = "set_ptt",
         .arguments = 1,
         .labels = {},
         .radio = true,
         .plan = planSetPtt},
        {.letter = 'l',
         .longName = "get_level",
         .arguments = 1,
         .labels = labels({""}),
         .radio = true,
         .plan = planGetSetting<hamlibLevels>,
         .mask = SettingMask::LevelsRead,
         .settings = [] { return settingsOf(hamlibLevels(), false); }},
        {.letter = 'L',
         .longName = "set_level",
         .arguments = 2,
         .labels = {},
         .radio = true,
         .plan = planSetSetting<hamlibLevels>,
         .mask = SettingMask::LevelsSet,
         .settings = [] { return settingsOf(hamlibLevels(), true); }},
        {.letter = 0,
         .longName = "dump_state",
         .arguments = 0,
         .labels = {},
         .radio = false,
         .plan = planDumpState,
         .probe = ProbeRole::Opens},
        {.letter = 0,
         .longName = "chk_vfo",
         .arguments = 0,
         .labels = labels({"ChkVFO"}),
         .radio = false,
         .plan = planZero,
         .probe = ProbeRole::Continues},
        {.letter = 0,
         .longName = "get_powerstat",
         .arguments = 0,
         .labels = labels({"Power Status"}),
         .radio = true,
         .plan = planPowerstat,
         .probe = ProbeRole::Closes},
        // Hamlib's client asks before it sets a mode; the port locks nothing.
        {.letter = 0,
         .longName = "get_lock_mode",
         .arguments = 0,
         .labels = labels({"Locked"}),
         .radio = false,
         .plan = planZero},
        {.letter = 'q',
         .longName = "quit",
         .arguments = 0,
         .labels = {},
         .radio = false,
         .plan = planQuit},
    });
    return table;
}

} // namespace

std::span<const RigCommandRow> rigCommands()
{
    return rows();
}

std::optional<qint64> clientFrequency(QByteArrayView text)
{
    const std::optional<double> value = number(text);
    if (!value)
        return std::nullopt;
    // A fraction of a hertz is dropped, as Hamlib's own rigctld does for this radio (it writes
    // the whole hertz to the frame): "14070000.6" is 14070000.
    const double whole = std::trunc(*value);
    if (!std::isfinite(whole) || whole < double(civ::kLowestHz) || whole > double(civ::kHighestHz))
        return std::nullopt;
    const qint64 hz = qint64(whole);
    return civ::isRadioFrequency(hz) ? std::optional<qint64>(hz) : std::nullopt;
}

std::optional<int> widthCodeFor(int mode, qint64 passbandHz)
{
    const std::span<const int> widths = civ::filterWidthsOfMode(mode);
    if (widths.empty() || passbandHz <= 0 || passbandHz > kMaxPassbandHz)
        return std::nullopt;
    for (std::size_t code = 0; code < widths.size(); ++code) {
        if (widths[code] >= passbandHz)
            return int(code);
    }
    return int(widths.size()) - 1;
}

RigPlan planOnOtherVfo(const RigLine &line, const HeldRadio &held, Vfo vfo)
{
    if (!line.row || !line.row->onOtherVfo)
        return planRigLine(line, held);
    if (!held.lineUp)
        return refuse(kLineError);
    HeldRadio there = held;
    there.txVfo = vfo;
    RigPlan plan = line.row->onOtherVfo(line, there);
    plan.onOtherVfo = plan.onTransmitVfo;
    return plan;
}

RigPlan planRigLine(const RigLine &line, const HeldRadio &held)
{
    if (line.refusal != 0)
        return refuse(line.refusal);
    if (line.empty || !line.row)
        return answerNow(RigOutcome::done());
    // The radio's commands without the line: no stale value and no setting.
    if (line.row->radio && !held.lineUp)
        return refuse(kLineError);
    return line.row->plan(line, held);
}

std::variant<RigOutcome, RigPlan>
finishRigPlan(const RigPlan &plan, const QList<QByteArray> &replies, const HeldRadio &held)
{
    if (!plan.answer)
        return plan.now;
    if (replies.isEmpty())
        return RigOutcome::error(kProtocolError);
    return plan.answer(plan, replies.back(), held);
}

bool refusedByThePort(const RigOutcome &outcome)
{
    return outcome.code == kInvalidArgument || outcome.code == kUnavailable;
}

} // namespace qb::control
