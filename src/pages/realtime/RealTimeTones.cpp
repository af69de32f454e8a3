// The tone function, repeater tone, tone-squelch tone, DTCS polarity and DTCS code selectors of
// the "Real Time" page. Each popup has a caption row and goes back to it after a choice.

#include "pages/realtime/RealTimeSwitchesAndLevels.h"

#include "civ/Modes.h"
#include "civ/Tones.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace qb {

namespace {

constexpr int kToneOffRow = 1;
constexpr int kLastToneFunctionRow = 4;

// The value selectors and read-outs a tone function uses; each function's answer switches its
// own on again (the live radio state's decoders).
constexpr const char *kValueSelectors[] = {"PopDTCSReal", "PopCodeReal", "PopTXSubReal",
                                           "PopRXSubReal"};
constexpr const char *kValueReadouts[] = {"StaticDTCS", "StaticTX", "StaticRX"};

// The 1B 02 body: the polarity byte and the code. Nothing while no code is known (0), since
// every code the radio has is at least 023.
std::optional<QByteArray> dtcsBody(int code, civ::DtcsPolarity polarity)
{
    const auto polarities = civ::dtcsPolarities();
    const auto place = std::find(polarities.begin(), polarities.end(), polarity);
    if (place == polarities.end())
        return std::nullopt;
    civ::Value value;
    value.number = code;
    value.second = static_cast<int>(place - polarities.begin());
    return civ::writeBody(civ::Cmd::DtcsCode, value);
}

} // namespace

void RealTimeSwitchesAndLevels::PopTones_Change()
{
    const int choice = row("PopTones");
    if (choice < kToneOffRow || choice > kLastToneFunctionRow)
        return;
    for (const char *name : kValueSelectors) {
        if (auto *selector = popup(name))
            selector->setEnabled(false);
    }
    for (const char *name : kValueReadouts) {
        if (auto *readout = get<QLabel>(QString::fromLatin1(name)))
            readout->hide();
    }
    // The tone functions work in FM alone; elsewhere the choice sends nothing.
    if (civ::usesSubTones(host_.state().modex)) {
        if (choice == kToneOffRow) {
            if (auto *tone = get<QLabel>(QStringLiteral("StaticTone")))
                tone->setText(QString());
            if (auto *tone2 = get<QLabel>(QStringLiteral("StaticTone2")))
                tone2->setText(QStringLiteral("Off"));
        }
        if (host_.openPort()) {
            for (const QByteArray &body : realtime::toneFunctionBodies(choice))
                queue(body);
        }
    }
    toCaption("PopTones");
}

void RealTimeSwitchesAndLevels::toneChanged(const char *popupName, civ::Cmd command,
                                            bool checksLink) const
{
    const QComboBox *box = popup(popupName);
    if (!box || box->currentIndex() <= 0)
        return;
    if (!checksLink || host_.openPort()) {
        if (const std::optional<int> tenths = realtime::toneFromText(box->currentText()))
            queue(civ::writeBody(command, *tenths));
    }
    toCaption(popupName);
}

void RealTimeSwitchesAndLevels::PopTXSubReal_Change()
{
    toneChanged("PopTXSubReal", civ::Cmd::RepeaterTone, true);
}

void RealTimeSwitchesAndLevels::PopRXSubReal_Change()
{
    toneChanged("PopRXSubReal", civ::Cmd::SquelchTone, false);
}

void RealTimeSwitchesAndLevels::PopDTCSReal_Change()
{
    const QComboBox *box = popup("PopDTCSReal");
    if (!box || box->currentIndex() <= 0)
        return;
    WindowState &s = host_.state();
    if (const std::optional<civ::DtcsPolarity> polarity =
            civ::polarityFromText(box->currentText())) {
        // Kept also before a code is known, so that the code chosen next goes with it.
        s.DTCSPol = *polarity;
        queue(dtcsBody(s.DTCSCode, s.DTCSPol));
    }
    toCaption("PopDTCSReal");
}

void RealTimeSwitchesAndLevels::PopCodeReal_Change()
{
    const QComboBox *box = popup("PopCodeReal");
    if (!box || box->currentIndex() <= 0)
        return;
    WindowState &s = host_.state();
    if (const std::optional<int> code = realtime::dtcsCodeFromText(box->currentText())) {
        s.DTCSCode = *code;
        queue(dtcsBody(s.DTCSCode, s.DTCSPol));
    }
    toCaption("PopCodeReal");
}

} // namespace qb
