#include "pages/audio/AudioPage.h"

#include "civ/Modes.h"
#include "pages/ItemDecoder.h"
#include "pages/NotWrittenMessage.h"
#include "pages/StartValuesQuestion.h"
#include "pages/audio/AudioItems.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"

#include "ui/HandlerTable.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"
#include <array>

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

namespace qb {
namespace {

constexpr std::array kHandlers{
    QB_HANDLER(AudioPage, SliderAudio_ValueChanged), QB_HANDLER(AudioPage, PopTXMonitor_Change),
    QB_HANDLER(AudioPage, PushDefault7_Action),      QB_HANDLER(AudioPage, PushRead7_Action),
    QB_HANDLER(AudioPage, PushWrite7_Action),        QB_HANDLER(AudioPage, PushSave7_Action),
    QB_HANDLER(AudioPage, PushLoad7_Action),
};

// The number a bandwidth edge's text begins with: 100 of "100 Hz".
QString leadingNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    return digits.match(text).captured();
}

} // namespace

AudioPage::AudioPage(PageHost &host)
    : registry_(host.controls())
    , host_(host)
    , items_(host.controls(), pages::audioBindings())
    , refusals_(host.replyDispatch(), QStringLiteral("AudioAnswers"), RefusedWrites::Names::Values,
                {}, QStringLiteral("Audio"))
{
    setHandlerRows(host.handlers(), *this, kHandlers);
    pages::plugItemDecoder(
        host.replyDispatch(), QStringLiteral("GetAudio"), pages::audioBindings(),
        [this](const QString &hex, const QByteArray &body) { GetAudio(hex, body); });
}

QStringList AudioPage::handlerNames()
{
    return handlerRowNames(kHandlers);
}

QComboBox *AudioPage::popup(const QString &name, int index) const
{
    return registry_.get<QComboBox>(name, index);
}

QAbstractSlider *AudioPage::slider(const QString &name, int index) const
{
    return registry_.get<QAbstractSlider>(name, index);
}

QLabel *AudioPage::label(const QString &name, int index) const
{
    return registry_.get<QLabel>(name, index);
}

// ---- The page's own controls ----

void AudioPage::SliderAudio_ValueChanged(int index)
{
    const QAbstractSlider *moved = slider(QStringLiteral("SliderAudio"), index);
    if (!moved)
        return;
    const int value = moved->value();
    if (QLabel *readOut = label(QStringLiteral("StaticAudio"), index)) {
        if (index == 5)
            readOut->setText(QString::number(value));
        else if (index == 3)
            // Tenths of a second, always with a point: the page's other texts are not localised.
            readOut->setText(QString::number(value / 10.0, 'f', 1) + QStringLiteral("sec"));
        else
            readOut->setText(QString::number(value) + QLatin1Char('%'));
    }
    if (index != 0)
        return;
    // The "Setup" page's twin; comparing first ends the exchange after one round.
    QAbstractSlider *twin = slider(QStringLiteral("SliderTXMon"), kNoIndex);
    if (twin && twin->value() != value && value >= twin->minimum() && value <= twin->maximum())
        twin->setValue(value);
}

void AudioPage::PopTXMonitor_Change()
{
    const QComboBox *own = popup(QStringLiteral("PopTXMonitor"), kNoIndex);
    QComboBox *twin = popup(QStringLiteral("PopTXMonitor2"), kNoIndex);
    if (!own || !twin)
        return;
    const int row = own->currentIndex();
    if (row >= 0 && row < twin->count() && twin->currentIndex() != row)
        twin->setCurrentIndex(row);
}

void AudioPage::PushDefault7_Action()
{
    items_.reset();
    host_.state().startValues.taken(Page::Audio);
}

// ---- Transfer ----

void AudioPage::PushRead7_Action()
{
    if (items_.queueReads(host_, QStringLiteral("Audio")))
        host_.state().startValues.taken(Page::Audio);
}

void AudioPage::PushWrite7_Action()
{
    if (!host_.openPort())
        return;
    if (!mayWriteStartValues(host_, Page::Audio))
        return;
    const pages::ItemWrites write = items_.writes();
    refusals_.queue(host_, write.writes);
    pages::tellNotWritten(write.notWritten);
}

// ---- The reply decoder ----

void AudioPage::GetAudio(const QString &, const QByteArray &body)
{
    const std::optional<pages::ItemReply> reply =
        pages::decodeItemReply(pages::audioBindings(), body);
    if (!reply || !items_.show(*reply->binding, reply->value))
        return;
    const pages::ItemBinding &item = *reply->binding;
    const int value = reply->value.number;
    switch (item.cmd) {
    case civ::Cmd::SetModeItem:
        if (item.item >= 3 && item.item <= 8)
            showBandwidth(item.item);
        break;
    case civ::Cmd::Compressor:
        showCompressor(value == 1);
        break;
    case civ::Cmd::Vox:
        showVox(value == 1);
        break;
    default:
        break;
    }
}

void AudioPage::showBandwidth(int item)
{
    // Only the edges of the width in use reach the "Real Time" read-out.
    const int width = host_.state().TBW;
    if (width < 0 || width > 2 || (item - 3) / 2 != width)
        return;
    const QComboBox *lower = popup(QStringLiteral("PopupTBW"), 2 * width);
    const QComboBox *upper = popup(QStringLiteral("PopupTBW"), 2 * width + 1);
    QLabel *readOut = label(QStringLiteral("StaticTBW"), kNoIndex);
    if (!lower || !upper || !readOut)
        return;
    readOut->setText(leadingNumber(lower->currentText()) + QLatin1Char('-') +
                     leadingNumber(upper->currentText()) + QStringLiteral("Hz"));
}

void AudioPage::showCompressor(bool on)
{
    WindowState &state = host_.state();
    state.COM = on;
    if (QLabel *lamp = label(QStringLiteral("StaticCOM"), kNoIndex))
        lamp->setVisible(on && civ::isSsbKind(state.modex));
}

void AudioPage::showVox(bool on)
{
    WindowState &state = host_.state();
    state.VOX = on;
    // In CW and RTTY the lamp tells the break-in state, which is not this decoder's.
    if (civ::isKeyedMode(state.modex))
        return;
    if (QLabel *lamp = label(QStringLiteral("StaticVOX"), kNoIndex))
        lamp->setText(on ? QStringLiteral("VOX") : QString());
}

// ---- Defaults ----

void AudioPage::PushSave7_Action()
{
    items_.saveDefaults(pages::DefaultsPass::Keys::EachKey);
}

void AudioPage::PushLoad7_Action()
{
    if (items_.loadDefaults(pages::DefaultsPass::Keys::EachKey))
        host_.state().startValues.taken(Page::Audio);
}

std::unique_ptr<Subsystem> installAudioPage(PageHost &host)
{
    return std::make_unique<AudioPage>(host);
}

} // namespace qb
