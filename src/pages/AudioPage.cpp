#include "pages/AudioPage.h"

#include "civ/Modes.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "pages/AudioItems.h"
#include "pages/DefaultsPass.h"
#include "pages/AudioSetupWrite.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

namespace qb {
namespace {

using pages::AudioItem;
using pages::AudioValue;

struct HandlerEntry
{
    const char *name;
    void (*run)(AudioPage &page, int index);
};

#define QB_HANDLER(name)                                                                           \
    {                                                                                              \
#name, [](AudioPage & p, int) { p.name(); }                                                \
    }
const HandlerEntry kHandlers[] = {
    {"SliderAudio_ValueChanged",
     [](AudioPage &p, int index) { p.SliderAudio_ValueChanged(index); }},
    QB_HANDLER(PopTXMonitor_Change),
    QB_HANDLER(PushDefault7_Action),
    QB_HANDLER(PushRead7_Action),
    QB_HANDLER(PushWrite7_Action),
    QB_HANDLER(PushSave7_Action),
    QB_HANDLER(PushLoad7_Action),
};
#undef QB_HANDLER

// "Reset": the page's fixed values, set in this order. The width in use (PopupTBW(6)) keeps its
// value.
struct ResetValue
{
    const char *control;
    int index;
    int value;
};
const ResetValue kReset[] = {
    {"SliderAudio", 0, 50},
    {"SliderAudio", 1, 50},
    {"SliderAudio", 2, 50},
    {"SliderAudio", 3, 2},
    {"SliderAudio", 4, 50},
    {"SliderAudio", 5, 5},
    {"PopLimiter", kNoIndex, 1},
    {"PopCompressor", kNoIndex, 0},
    {"PopTXMonitor", kNoIndex, 0},
    {"PopVOX", kNoIndex, 0},
    {"PopupTBW", 0, 0},
    {"PopupTBW", 1, 3},
    {"PopupTBW", 2, 2},
    {"PopupTBW", 3, 1},
    {"PopupTBW", 4, 3},
    {"PopupTBW", 5, 0},
};

// The stored keys, in the order both Save and Load visit them.
struct DefaultKey
{
    const char *key;
    const char *control;
    int index;
};
const DefaultKey kDefaults[] = {
    {"TBW.0", "PopupTBW", 0},
    {"TBW.1", "PopupTBW", 1},
    {"TBW.2", "PopupTBW", 2},
    {"TBW.3", "PopupTBW", 3},
    {"TBW.4", "PopupTBW", 4},
    {"TBW.5", "PopupTBW", 5},
    {"TBW.6", "PopupTBW", 6},
    {"AudioSlider.0", "SliderAudio", 0},
    {"AudioSlider.1", "SliderAudio", 1},
    {"AudioSlider.2", "SliderAudio", 2},
    {"AudioSlider.3", "SliderAudio", 3},
    {"AudioSlider.4", "SliderAudio", 4},
    {"AudioSlider.5", "SliderAudio", 5},
    {"AudioTXMon", "PopTXMonitor", kNoIndex},
    {"AudioCWLimit", "PopLimiter", kNoIndex},
    {"AudioComp", "PopCompressor", kNoIndex},
    {"AudioVOX", "PopVOX", kNoIndex},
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
    , refusals_(host.replyDispatch(), QStringLiteral("AudioAnswers"),
                QStringLiteral("Not written, the TRX refused these values:"))
{
    setHandlerRows(host.handlers(), *this, kHandlers);
    host.replyDispatch().setDecoder(
        QStringLiteral("GetAudio"),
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
    for (const ResetValue &reset : kReset) {
        const QString name = QLatin1String(reset.control);
        if (QAbstractSlider *s = slider(name, reset.index))
            s->setValue(reset.value);
        else if (QComboBox *p = popup(name, reset.index))
            p->setCurrentIndex(reset.value);
    }
}

// ---- Transfer ----

void AudioPage::PushRead7_Action()
{
    if (!host_.openPort())
        return;
    for (const AudioItem &item : pages::audioItems())
        host_.queue(makeTrxFrame(pages::audioReadBody(item)));
}

void AudioPage::PushWrite7_Action()
{
    if (!host_.openPort())
        return;
    QStringList notWritten;
    QList<NamedWrite> writes;
    for (const AudioItem &item : pages::audioItems()) {
        const QString name = QLatin1String(item.control);
        std::optional<int> value;
        if (item.value == AudioValue::Row) {
            if (const QComboBox *p = popup(name, item.index))
                value = p->currentIndex();
        } else if (const QAbstractSlider *s = slider(name, item.index)) {
            value = s->value();
        }
        const std::optional<QByteArray> body =
            value ? pages::audioWriteBody(item, *value) : std::nullopt;
        const QString itemName = QLatin1String(pages::audioCommand(item).name);
        if (body)
            writes.append({*body, itemName});
        else
            notWritten.append(itemName);
    }
    refusals_.queue(host_, writes);
    pages::tellNotWritten(notWritten);
}

// ---- The reply decoder ----

void AudioPage::GetAudio(const QString &, const QByteArray &body)
{
    const std::optional<pages::AudioReply> reply = pages::audioReply(body);
    if (!reply)
        return;
    const AudioItem &item = *reply->item;
    const QString name = QLatin1String(item.control);
    const int value = reply->controlValue;
    if (item.value == AudioValue::Row) {
        QComboBox *target = popup(name, item.index);
        // Only a row the popup has.
        if (!target || value >= target->count())
            return;
        target->setCurrentIndex(value);
    } else {
        QAbstractSlider *target = slider(name, item.index);
        if (!target || value < target->minimum() || value > target->maximum())
            return;
        target->setValue(value);
    }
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

namespace {

void runDefaults(ControlRegistry &registry, pages::DefaultsPass &pass)
{
    for (const DefaultKey &entry : kDefaults) {
        const QString key = QLatin1String(entry.key);
        const QString name = QLatin1String(entry.control);
        if (auto *s = registry.get<QAbstractSlider>(name, entry.index))
            pass.slider(key, s);
        else
            pass.popup(key, registry.get<QComboBox>(name, entry.index));
    }
    pass.finish();
}

} // namespace

void AudioPage::PushSave7_Action()
{
    pages::DefaultsPass pass(pages::DefaultsPass::Direction::Save);
    runDefaults(registry_, pass);
}

void AudioPage::PushLoad7_Action()
{
    pages::DefaultsPass pass(pages::DefaultsPass::Direction::Load);
    if (!pass.usable())
        return;
    runDefaults(registry_, pass);
}

std::unique_ptr<Subsystem> installAudioPage(PageHost &host)
{
    return std::make_unique<AudioPage>(host);
}

} // namespace qb
