#include "pages/audio/AudioPage.h"

#include "civ/Modes.h"
#include "civ/TxBandwidths.h"
#include "pages/audio/AudioItems.h"
#include "pages/audio/AudioLayout.h"
#include "pages/items/ItemDecoder.h"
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
    QB_HANDLER(AudioPage, PopTXMonitor_Change),
};

// The number a bandwidth edge's text begins with: 100 of "100 Hz".
QString leadingNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    return digits.match(text).captured();
}

} // namespace

AudioPage::AudioPage(PageHost &host, std::span<const pages::ItemBinding> table,
                     pages::ItemPageFacts facts)
    : ItemPage(host, table, std::move(facts))
{
    setHandlerRows(host.handlers(), *this, kHandlers);
}

// ---- The mirrors ----

void AudioPage::alsoMove(const pages::ItemBinding &row, int position)
{
    // Only the monitor level has a twin: the "Setup" page's. Comparing first ends the exchange
    // after one round.
    if (row.cmd != civ::Cmd::MonitorLevel)
        return;
    QAbstractSlider *twin =
        controls().get<QAbstractSlider>(QStringLiteral("SliderTXMon"), kNoIndex);
    if (twin && twin->value() != position && position >= twin->minimum() &&
        position <= twin->maximum())
        twin->setValue(position);
}

void AudioPage::PopTXMonitor_Change()
{
    const QComboBox *own = controls().get<QComboBox>(QStringLiteral("PopTXMonitor"), kNoIndex);
    QComboBox *twin = controls().get<QComboBox>(QStringLiteral("PopTXMonitor2"), kNoIndex);
    if (!own || !twin)
        return;
    const int row = own->currentIndex();
    if (row >= 0 && row < twin->count() && twin->currentIndex() != row)
        twin->setCurrentIndex(row);
}

// ---- The reply decoder ----

void AudioPage::alsoShow(const pages::ItemReply &reply)
{
    const pages::ItemBinding &item = *reply.binding;
    const int value = reply.value.number;
    switch (item.cmd) {
    case civ::Cmd::SetModeItem:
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
    // Only the edges of the width in use reach the "Real Time" read-out. The page's popups hold
    // each width's lower and upper edge side by side, in the order of the widths.
    const int width = host().state().TBW;
    const civ::TxBandwidth *inUse = civ::txBandwidth(width);
    if (!inUse || (item != inUse->lowerEdgeItem && item != inUse->upperEdgeItem))
        return;
    const QComboBox *lower = controls().get<QComboBox>(QStringLiteral("PopupTBW"), 2 * width);
    const QComboBox *upper = controls().get<QComboBox>(QStringLiteral("PopupTBW"), 2 * width + 1);
    QLabel *readOut = controls().get<QLabel>(QStringLiteral("StaticTBW"), kNoIndex);
    if (!lower || !upper || !readOut)
        return;
    readOut->setText(leadingNumber(lower->currentText()) + QLatin1Char('-') +
                     leadingNumber(upper->currentText()) + QStringLiteral("Hz"));
}

void AudioPage::showCompressor(bool on)
{
    WindowState &state = host().state();
    state.COM = on;
    if (QLabel *lamp = controls().get<QLabel>(QStringLiteral("StaticCOM"), kNoIndex))
        lamp->setVisible(on && civ::isSsbKind(state.modex));
}

void AudioPage::showVox(bool on)
{
    WindowState &state = host().state();
    state.VOX = on;
    // In CW and RTTY the lamp tells the break-in state, which is not this decoder's.
    if (civ::isKeyedMode(state.modex))
        return;
    if (QLabel *lamp = controls().get<QLabel>(QStringLiteral("StaticVOX"), kNoIndex))
        lamp->setText(on ? QStringLiteral("VOX") : QString());
}

std::unique_ptr<Subsystem> installAudioPage(PageHost &host)
{
    return pages::makeItemPage<AudioPage>(host, pages::audioBindings(),
                                          {.page = Page::Audio,
                                           .title = QStringLiteral("Audio"),
                                           .answersFollower = QStringLiteral("AudioAnswers"),
                                           .defaultsKeys = pages::DefaultsPass::Keys::EachKey,
                                           .buttons = pages::kAudioButtons,
                                           .decoder = QStringLiteral("GetAudio")});
}

} // namespace qb
