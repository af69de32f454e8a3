#include "control/RigctlPlan.h"

#include "civ/Bands.h"
#include "civ/FilterWidths.h"
#include "civ/Modes.h"
#include "control/DumpState.h"

#include <cmath>

namespace qb::control {
namespace {

using civ::Cmd;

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

RigPlan sending(QList<QByteArray> bodies, Reading reading = Reading::None)
{
    RigPlan plan;
    plan.bodies = std::move(bodies);
    plan.reading = reading;
    return plan;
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

QString passbandText(int mode, const std::optional<qint64> &code)
{
    const std::span<const int> widths = civ::filterWidthsOfMode(mode);
    if (!code || *code < 0 || *code >= qint64(widths.size()))
        return QStringLiteral("0");
    return QString::number(widths[std::size_t(*code)]);
}

RigPlan planSetMode(const RigLine &line, const HeldRadio &held)
{
    const HamlibMode *mode = hamlibModeNamed(line.arguments.at(0));
    const std::optional<qint64> passband = wholeNumber(line.arguments.at(1));
    if (!mode || !passband || *passband < -1 || *passband > kMaxPassbandHz)
        return refuse(kInvalidArgument);
    // The filter the radio had in that mode stays; the passband sets its width.
    const int filter = held.mode == mode->civCode && held.filter ? *held.filter : civ::kFirstFilter;
    civ::Value value;
    value.number = mode->civCode;
    value.second = filter;
    const std::optional<QByteArray> select = civ::writeBody(Cmd::SetOperatingMode, value);
    if (!select)
        return refuse(kInvalidArgument);
    QList<QByteArray> bodies{*select};
    if (*passband > 0) {
        if (const std::optional<int> code = widthCodeFor(mode->civCode, *passband)) {
            const civ::Command *row = civ::filterWidthCommand(mode->civCode);
            const std::optional<QByteArray> width =
                row ? civ::writeBody(*row, *code) : std::nullopt;
            if (!width)
                return refuse(kInvalidArgument);
            bodies.append(*width);
        }
    }
    return sending(bodies);
}

RigPlan planGetMode(const HeldRadio &held)
{
    if (!held.mode) {
        RigPlan plan = sending({civ::readBody(Cmd::ReadMode)}, Reading::Mode);
        return plan;
    }
    if (civ::filterWidthsOfMode(*held.mode).empty()) {
        const HamlibMode *mode = hamlibModeOfCode(*held.mode);
        return answerNow(
            RigOutcome::answer({QString::fromLatin1(mode->name), QStringLiteral("0")}));
    }
    RigPlan plan = sending({civ::readBody(Cmd::FilterWidth)}, Reading::Width);
    plan.mode = *held.mode;
    return plan;
}

RigPlan planLine(const RigLine &line, const HeldRadio &held)
{
    const QList<QByteArray> &args = line.arguments;
    switch (line.row->id) {
    case RigCommand::DumpState:
        return answerNow(RigOutcome::answer({QString::fromLatin1(dumpState()).chopped(1)}));
    case RigCommand::ChkVfo:
    case RigCommand::GetLockMode:
        return answerNow(RigOutcome::answer({QStringLiteral("0")}));
    case RigCommand::Quit: {
        RigPlan plan = answerNow(RigOutcome::done());
        plan.quit = true;
        return plan;
    }
    default:
        break;
    }
    // Past here every command is the radio's: without the line, no stale value and no setting.
    if (!held.lineUp)
        return refuse(kLineError);
    switch (line.row->id) {
    case RigCommand::GetPowerstat:
        return answerNow(RigOutcome::answer({QStringLiteral("1")}));
    case RigCommand::GetFreq:
        if (held.frequency)
            return answerNow(RigOutcome::answer({QString::number(*held.frequency)}));
        return sending({civ::readBody(Cmd::ReadFrequency)}, Reading::Frequency);
    case RigCommand::SetFreq: {
        const std::optional<qint64> hz = clientFrequency(args.at(0));
        // As the "Real Time" page tunes: the frequency without acknowledgement, whose echo the
        // page's own decoder shows.
        const std::optional<QByteArray> body =
            hz ? civ::writeBody(Cmd::FrequencyReport, *hz) : std::nullopt;
        return body ? sending({*body}) : refuse(kInvalidArgument);
    }
    case RigCommand::GetMode:
        return planGetMode(held);
    case RigCommand::SetMode:
        return planSetMode(line, held);
    case RigCommand::GetVfo:
        return answerNow(RigOutcome::answer({vfoName(held.vfo)}));
    case RigCommand::SetVfo: {
        const std::optional<Vfo> vfo = vfoNamed(args.at(0));
        if (!vfo)
            return refuse(kInvalidArgument);
        // The VFO in use is in use already: nothing for the radio to do.
        if (*vfo == Vfo::Current)
            return answerNow(RigOutcome::done());
        return sending({civ::readBody(*vfo == Vfo::B ? Cmd::VfoB : Cmd::VfoA)});
    }
    case RigCommand::GetSplitVfo:
        return sending({civ::readBody(Cmd::SplitDuplex)}, Reading::Split);
    case RigCommand::SetSplitVfo: {
        const std::optional<qint64> split = wholeNumber(args.at(0));
        const std::optional<Vfo> txVfo = vfoNamed(args.at(1));
        const std::optional<QByteArray> body =
            split && txVfo ? civ::writeBody(Cmd::Split, *split) : std::nullopt;
        return body ? sending({*body}) : refuse(kInvalidArgument);
    }
    case RigCommand::GetPtt:
        return sending({civ::readBody(Cmd::Transmit)}, Reading::Ptt);
    case RigCommand::SetPtt: {
        // Hamlib's 2 and 3 key from the microphone or the data input: the radio keys alike.
        const std::optional<qint64> ptt = wholeNumber(args.at(0));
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
    case RigCommand::GetLevel: {
        const HamlibLevel *level = hamlibLevelNamed(args.at(0));
        if (!level)
            return refuse(kInvalidArgument);
        RigPlan plan = sending({civ::readBody(level->command)}, Reading::Level);
        plan.level = level;
        return plan;
    }
    case RigCommand::SetLevel: {
        const HamlibLevel *level = hamlibLevelNamed(args.at(0));
        const std::optional<double> fraction = number(args.at(1));
        const std::optional<qint64> value =
            level && fraction ? levelValue(*level, *fraction) : std::nullopt;
        const std::optional<QByteArray> body =
            value ? civ::writeBody(level->command, *value) : std::nullopt;
        return body ? sending({*body}) : refuse(kInvalidArgument);
    }
    default:
        break;
    }
    return refuse(kUnavailable);
}

} // namespace

std::optional<qint64> clientFrequency(QByteArrayView text)
{
    const std::optional<double> value = number(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::round(*value);
    // A fraction of a hertz is Hamlib's way of writing a number, not a frequency of its own.
    if (std::fabs(*value - rounded) > 0.5 || rounded < double(civ::kLowestHz) ||
        rounded > double(civ::kHighestHz))
        return std::nullopt;
    const qint64 hz = qint64(rounded);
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

RigPlan planRigLine(const RigLine &line, const HeldRadio &held)
{
    if (line.refusal != 0)
        return refuse(line.refusal);
    if (line.empty || !line.row)
        return answerNow(RigOutcome::done());
    return planLine(line, held);
}

std::variant<RigOutcome, RigPlan>
finishRigPlan(const RigPlan &plan, const QList<QByteArray> &replies, const HeldRadio &held)
{
    if (plan.reading == Reading::None)
        return RigOutcome::done();
    if (replies.isEmpty())
        return RigOutcome::error(kProtocolError);
    const QByteArray &reply = replies.back();
    switch (plan.reading) {
    case Reading::None:
        break;
    case Reading::Frequency:
        if (const auto value = civ::parseReply(Cmd::ReadFrequency, reply))
            return RigOutcome::answer({QString::number(value->number)});
        break;
    case Reading::Mode:
        if (const auto value = civ::parseReply(Cmd::ReadMode, reply)) {
            HeldRadio known = held;
            known.mode = int(value->number);
            known.filter = value->second;
            RigPlan next = planGetMode(known);
            if (!next.sends())
                return next.now;
            return next;
        }
        break;
    case Reading::Width: {
        const civ::Command *row = civ::filterWidthCommand(plan.mode);
        const HamlibMode *mode = hamlibModeOfCode(plan.mode);
        if (!row || !mode)
            break;
        if (const auto value = civ::parseReply(*row, reply))
            return RigOutcome::answer(
                {QString::fromLatin1(mode->name), passbandText(plan.mode, value->number)});
        break;
    }
    case Reading::Split:
        if (const auto value = civ::parseReply(Cmd::SplitDuplex, reply)) {
            // 00 split off, 01 on; 10, 11 and 12 are the duplex states, split off.
            const bool split = value->number == 1;
            const Vfo other = held.vfo == Vfo::B ? Vfo::A : Vfo::B;
            return RigOutcome::answer({split ? QStringLiteral("1") : QStringLiteral("0"),
                                       vfoName(split ? other : held.vfo)});
        }
        break;
    case Reading::Ptt:
        if (const auto value = civ::parseReply(Cmd::Transmit, reply))
            return RigOutcome::answer({QString::number(value->number)});
        break;
    case Reading::Level:
        if (const auto value =
                plan.level ? civ::parseReply(plan.level->command, reply) : std::nullopt)
            return RigOutcome::answer({levelText(*plan.level, value->number)});
        break;
    }
    return RigOutcome::error(kProtocolError);
}

} // namespace qb::control
