#include "state/RealReplyDecoder.h"

#include "state/ModeReply.h"
#include "state/RealTimeReads.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>

#include <array>

namespace qb::live {

namespace {

using enum RealTopic;

struct LevelSlider
{
    RealTopic topic;
    const char *slider;
    int captionIndex; // element of StaticRT, -1 for none
    const char *captionFormat;
    bool endsBatch; // the last reply of a read batch: level replies stop moving sliders
};

// The extended sliders' captions read as their change handlers write them.
constexpr std::array<LevelSlider, 11> kLevelSliders{{
    {AfLevel, "SliderAF", -1, nullptr, false},
    {RfLevel, "SliderRF", -1, nullptr, false},
    {SquelchLevel, "SliderSql", -1, nullptr, true},
    {PowerLevel, "SliderPwr", 0, "Power: %1%", false},
    {MicGainLevel, "SliderMicGain", 4, "Gain: %1%", false},
    {CwSpeedLevel, "SliderCWSpeed", 1, "CW : %1WpM", false},
    {Notch1Level, "SliderMN1", -1, nullptr, false},
    {Notch2Level, "SliderMN2", -1, nullptr, true},
    {NbLevel, "SliderNBL", 2, "NB Lvl: %1%", false},
    {NbWidth, "SliderNBW", 6, "NB Width: %1%", false},
    {NrLevel, "SliderNR", 5, "NR: %1", false},
}};

const LevelSlider *levelSlider(RealTopic topic)
{
    for (const LevelSlider &s : kLevelSliders) {
        if (s.topic == topic)
            return &s;
    }
    return nullptr;
}

struct Lamp
{
    const char *round; // nullptr: a caption-only lamp
    const char *caption;
};

using civ::isFmKind;
using civ::isKeyedMode;

} // namespace

RealReplyDecoder::RealReplyDecoder(const LiveContext &context)
    : ctx_(context)
{}

void RealReplyDecoder::GetReal(const QString &hex)
{
    if (const std::optional<RealReply> reply = realReply(hex))
        apply(*reply);
    // Every call, whatever it decoded: the amplifier lamp follows ATT and PRE.
    showAmplifierLamp();
}

void RealReplyDecoder::apply(const RealReply &reply)
{
    WindowState &s = ctx_.state();
    switch (reply.topic) {
    case AfLevel:
    case RfLevel:
    case SquelchLevel:
    case PowerLevel:
    case MicGainLevel:
    case CwSpeedLevel:
    case Notch1Level:
    case Notch2Level:
    case NbLevel:
    case NbWidth:
    case NrLevel:
        moveLevelSlider(reply);
        break;
    case Notch1Width:
    case Notch2Width:
        selectNotchWidth(reply);
        break;
    case SMeter:
        if (auto *meter = ctx_.get<QWidget>(QStringLiteral("RectMeter")))
            meter->resize(reply.value, meter->height());
        break;
    case Preamp:
        s.PRE = reply.value == 1;
        break;
    case Attenuator:
        s.ATT = reply.value == 12;
        break;
    case NoiseBlanker:
    case NoiseReducer:
    case AutoNotch:
    case ManualNotch1:
    case ManualNotch2:
    case VoiceSquelch:
        functionLamp(reply);
        break;
    case Tone:
    case ToneSquelch:
    case Dtcs:
        toneFunction(reply);
        break;
    case Transmit:
        ctx_.setLamp(QStringLiteral("RoundTRX"), QStringLiteral("StaticTRX"), reply.value == 1);
        break;
    case Tuner:
        ctx_.setLamp(QStringLiteral("RoundTuner"), QStringLiteral("StaticTuner"), reply.value != 0);
        break;
    case RepeaterTone:
        ctx_.setText(QStringLiteral("StaticTX"), reply.text);
        break;
    case SquelchTone:
        ctx_.setText(QStringLiteral("StaticRX"), reply.text);
        break;
    case DtcsCode:
        s.DTCSPol = civ::wireByte(reply.polarity);
        s.DTCSCode = reply.value;
        ctx_.setText(QStringLiteral("StaticDTCS"), reply.text);
        break;
    }
}

void RealReplyDecoder::moveLevelSlider(const RealReply &reply)
{
    WindowState &s = ctx_.state();
    const LevelSlider *row = levelSlider(reply.topic);
    if (!row || !s.SliderInit)
        return;
    if (auto *slider = ctx_.get<QSlider>(QString::fromLatin1(row->slider))) {
        const std::optional<int> ownLevel =
            levelSentForSlider(reply.topic, slider->value(), slider->maximum());
        const bool usersPlace = slider->isSliderDown() || ownLevel == reply.value;
        if (!usersPlace) {
            const QSignalBlocker quiet(slider);
            slider->setValue(sliderValueForLevel(reply.topic, reply.value, slider->maximum()));
        }
        if (row->captionIndex >= 0) {
            ctx_.setText(QStringLiteral("StaticRT"),
                         QString::fromLatin1(row->captionFormat).arg(slider->value()),
                         row->captionIndex);
        }
    }
    if (row->endsBatch)
        s.SliderInit = false;
}

void RealReplyDecoder::selectNotchWidth(const RealReply &reply)
{
    if (!ctx_.state().SliderInit)
        return;
    const QString name =
        reply.topic == Notch1Width ? QStringLiteral("PopMN1Width") : QStringLiteral("PopMN2Width");
    auto *popup = ctx_.get<QComboBox>(name);
    if (!popup || reply.value >= popup->count())
        return;
    const QSignalBlocker quiet(popup);
    popup->setCurrentIndex(reply.value);
}

void RealReplyDecoder::functionLamp(const RealReply &reply)
{
    WindowState &s = ctx_.state();
    const int mode = s.modex;
    const bool on = reply.value == 1;
    Lamp lamp{};
    bool *flag = nullptr;
    // Whether the lamp shows for a switch that is on; nullopt: it keeps its state.
    std::optional<bool> litWhenOn;
    switch (reply.topic) {
    case NoiseBlanker:
        lamp = {"RoundNB", "StaticNB"};
        flag = &s.NB;
        if (!isFmKind(mode))
            litWhenOn = true;
        break;
    case NoiseReducer:
        lamp = {"RoundNR", "StaticNR"};
        litWhenOn = true;
        break;
    case AutoNotch:
        lamp = {"RoundAN", "StaticAN"};
        flag = &s.AN;
        if (mode == kLSB || mode == kUSB || mode == kAM || mode == kFM)
            litWhenOn = true;
        break;
    case ManualNotch1:
        lamp = {"RoundMN1", "StaticMN1"};
        flag = &s.MN1;
        litWhenOn = !isFmKind(mode);
        break;
    case ManualNotch2:
        lamp = {"RoundMN2", "StaticMN2"};
        flag = &s.MN2;
        litWhenOn = !isFmKind(mode);
        break;
    case VoiceSquelch:
        lamp = {nullptr, "StaticVSC"};
        flag = &s.VSC;
        litWhenOn = !isKeyedMode(mode);
        break;
    default:
        return;
    }
    if (flag)
        *flag = on;
    const std::optional<bool> lit = on ? litWhenOn : std::optional<bool>(false);
    if (!lit)
        return;
    if (lamp.round)
        ctx_.setLamp(QString::fromLatin1(lamp.round), QString::fromLatin1(lamp.caption), *lit);
    else
        ctx_.setShown(QString::fromLatin1(lamp.caption), *lit);
}

void RealReplyDecoder::toneFunction(const RealReply &reply)
{
    const WindowState &s = ctx_.state();
    const QString vsc = QStringLiteral("StaticVSC");
    const auto name = [this](const QString &caption) {
        ctx_.setText(QStringLiteral("StaticTone"), caption);
        ctx_.setText(QStringLiteral("StaticTone2"), caption);
    };
    const bool on = reply.value == 1;
    switch (reply.topic) {
    case Tone:
        if (!on)
            return;
        ctx_.setEnabled(QStringLiteral("PopTXSubReal"), true);
        ctx_.setShown(QStringLiteral("StaticTX"), true);
        name(QStringLiteral("TONE"));
        ctx_.queue(repeaterToneBody());
        break;
    case ToneSquelch:
        if (!on) {
            if (s.VSC && ctx_.text(QStringLiteral("StaticTone")) != QLatin1String("DTCS"))
                ctx_.setShown(vsc, true);
            return;
        }
        ctx_.setShown(vsc, false);
        ctx_.setEnabled(QStringLiteral("PopTXSubReal"), true);
        ctx_.setEnabled(QStringLiteral("PopRXSubReal"), true);
        ctx_.setShown(QStringLiteral("StaticTX"), true);
        ctx_.setShown(QStringLiteral("StaticRX"), true);
        name(QStringLiteral("TSQL"));
        ctx_.queue(QStringList{repeaterToneBody(), squelchToneBody()});
        break;
    case Dtcs:
        if (!on) {
            if (s.VSC && ctx_.text(QStringLiteral("StaticTone")) != QLatin1String("TSQL"))
                ctx_.setShown(vsc, true);
            return;
        }
        ctx_.setShown(vsc, false);
        ctx_.setEnabled(QStringLiteral("PopDTCSReal"), true);
        ctx_.setEnabled(QStringLiteral("PopCodeReal"), true);
        ctx_.setShown(QStringLiteral("StaticDTCS"), true);
        name(QStringLiteral("DTCS"));
        ctx_.queue(dtcsCodeBody());
        break;
    default:
        break;
    }
}

void RealReplyDecoder::showAmplifierLamp()
{
    const WindowState &s = ctx_.state();
    if (s.ATT)
        ctx_.setText(QStringLiteral("StaticAmp"), QStringLiteral("ATT"));
    if (s.PRE)
        ctx_.setText(QStringLiteral("StaticAmp"), QStringLiteral("P.AMP"));
    ctx_.setLamp(QStringLiteral("RoundAmp"), QStringLiteral("StaticAmp"), s.ATT || s.PRE);
}

} // namespace qb::live
