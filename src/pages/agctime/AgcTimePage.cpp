#include "pages/agctime/AgcTimePage.h"

#include "pages/DefaultsPass.h"
#include "pages/NotWrittenMessage.h"
#include "pages/StartValuesQuestion.h"
#include "pages/agctime/AgcTimeFrames.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"

#include "ui/HandlerTable.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"
#include <array>

#include <QComboBox>

namespace qb {
namespace {

// "Reset": the rows of PopAGC(1..12).
constexpr std::array<int, 12> kResetRows{1, 4, 6, 1, 4, 6, 3, 8, 13, 8, 10, 12};

constexpr StoredControl kStoredControls[] = {
    {"AGC.1", "PopAGC", 1, SettingKind::ListRow},   {"AGC.2", "PopAGC", 2, SettingKind::ListRow},
    {"AGC.3", "PopAGC", 3, SettingKind::ListRow},   {"AGC.4", "PopAGC", 4, SettingKind::ListRow},
    {"AGC.5", "PopAGC", 5, SettingKind::ListRow},   {"AGC.6", "PopAGC", 6, SettingKind::ListRow},
    {"AGC.7", "PopAGC", 7, SettingKind::ListRow},   {"AGC.8", "PopAGC", 8, SettingKind::ListRow},
    {"AGC.9", "PopAGC", 9, SettingKind::ListRow},   {"AGC.10", "PopAGC", 10, SettingKind::ListRow},
    {"AGC.11", "PopAGC", 11, SettingKind::ListRow}, {"AGC.12", "PopAGC", 12, SettingKind::ListRow},
};

pages::DefaultsPass::Page defaults()
{
    return {.keys = pages::DefaultsPass::Keys::AllFirst, .name = QStringLiteral("AGC Time")};
}

constexpr std::array kHandlers{
    QB_HANDLER(AgcTimePage, PushDefault3_Action), QB_HANDLER(AgcTimePage, PushRead3_Action),
    QB_HANDLER(AgcTimePage, PushWrite3_Action),   QB_HANDLER(AgcTimePage, Pushsave3_Action),
    QB_HANDLER(AgcTimePage, PushLoad3_Action),
};

} // namespace

AgcTimePage::AgcTimePage(PageHost &host)
    : host_(host)
    , batches_(host, QStringLiteral("AGC Time"))
    , refusals_(host.replyDispatch(), QStringLiteral("AgcTimeAnswers"),
                RefusedWrites::Names::Values, {}, QStringLiteral("AGC Time"))
    , live_(host)
    , decoders_(live_)
{
    setHandlerRows(host.handlers(), *this, kHandlers);
    replies::plugDecoders(host.replyDispatch(), decoders_.decoders());
}

QStringList AgcTimePage::handlerNames()
{
    return handlerRowNames(kHandlers);
}

QComboBox *AgcTimePage::popup(int element) const
{
    return host_.controls().get<QComboBox>(QStringLiteral("PopAGC"), element);
}

std::array<int, 13> AgcTimePage::rows() const
{
    std::array<int, 13> result{};
    result[0] = -1;
    for (int e = 1; e <= kSettingsElements; ++e) {
        const QComboBox *p = popup(e);
        result[std::size_t(e)] = p ? p->currentIndex() : -1;
    }
    return result;
}

void AgcTimePage::PushDefault3_Action()
{
    for (int e = 1; e <= kSettingsElements; ++e) {
        if (QComboBox *p = popup(e))
            p->setCurrentIndex(kResetRows[std::size_t(e - 1)]);
    }
    host_.state().startValues.taken(Page::AgcTime);
}

void AgcTimePage::PushRead3_Action()
{
    if (!host_.openPort())
        return;
    const ModeSelection restore = selectionToRestore(host_);
    host_.state().startValues.taken(Page::AgcTime);
    batches_.queue(StepBatches::Kind::Read, agcTimeReadBodies(restore), restore);
}

void AgcTimePage::PushWrite3_Action()
{
    if (!host_.openPort())
        return;
    if (!mayWriteStartValues(host_, Page::AgcTime))
        return;
    const ModeSelection restore = selectionToRestore(host_);
    const AgcTimeWrite write = agcTimeWriteBodies(rows(), restore);
    pages::tellNotWritten(write.notSent);
    batches_.queue(StepBatches::Kind::Write, write.bodies, restore, [this, write] {
        refusals_.follow(write.answered);
        // The replies that follow are placed by the mode queued last, until its echo comes.
        if (write.lastMode)
            host_.state().modex = *write.lastMode;
    });
}

void AgcTimePage::Pushsave3_Action()
{
    pages::DefaultsPass::save(kStoredControls, host_.controls(), defaults());
}

void AgcTimePage::PushLoad3_Action()
{
    if (pages::DefaultsPass::load(kStoredControls, host_.controls(), defaults()))
        host_.state().startValues.taken(Page::AgcTime);
}

std::span<const StoredControl> agcTimeStoredControls()
{
    return kStoredControls;
}

std::unique_ptr<Subsystem> installAgcTimePage(PageHost &host)
{
    return std::make_unique<AgcTimePage>(host);
}

} // namespace qb
