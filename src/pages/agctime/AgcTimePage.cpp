/*
 * Connects the page's popups and buttons to the frame builders, the decoders and the stored
 * defaults. The button handlers are thin: reading and writing go through the queues of StepPage,
 * and the popups themselves hold the values. A write takes a snapshot of the rows and unread
 * marks, builds the bodies from it and queues them together with the selection to restore. Replies
 * come back through decoders_, which shares the live context and the read list of the base class.
 */
#include "pages/agctime/AgcTimePage.h"

#include "pages/agctime/AgcTimeFrames.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QComboBox>

#include <array>

namespace qb {
namespace {

const QString kPopup = QStringLiteral("PopAGC");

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

constexpr std::array kHandlers{
    QB_HANDLER(AgcTimePage, PushDefault3_Action), QB_HANDLER(AgcTimePage, PushRead3_Action),
    QB_HANDLER(AgcTimePage, PushWrite3_Action),   QB_HANDLER(AgcTimePage, Pushsave3_Action),
    QB_HANDLER(AgcTimePage, PushLoad3_Action),
};

} // namespace

// decoders_ is built after the StepPage base, whose live() and reads() it takes. The plugged
// decoders capture the address of decoders_, so the page must outlive their use by the dispatch.
AgcTimePage::AgcTimePage(PageHost &host)
    : StepPage(host, Page::AgcTime, QStringLiteral("AGC Time"), QStringLiteral("AgcTimeAnswers"),
               {.rows = kStoredControls})
    , decoders_(live(), &reads())
{
    setHandlerRows(host.handlers(), *this, kHandlers);
    replies::plugDecoders(host.replyDispatch(), decoders_.decoders());
}

QStringList AgcTimePage::handlerNames()
{
    return handlerRowNames(kHandlers);
}

std::array<int, 13> AgcTimePage::rows() const
{
    std::array<int, 13> result{};
    // Slot 0 only keeps index and element number equal: PopAGC(12) is result[12].
    result[0] = -1;
    for (int e = 1; e <= kSettingsElements; ++e)
        result[std::size_t(e)] = row(kPopup, e);
    return result;
}

std::array<QString, 13> AgcTimePage::unread() const
{
    std::array<QString, 13> result{};
    for (int e = 1; e <= kSettingsElements; ++e)
        result[std::size_t(e)] = unreadWhy(host().controls().get<QComboBox>(kPopup, e));
    return result;
}

QList<QWidget *> AgcTimePage::controlsOf(int key) const
{
    // A key of another value yields an empty list, not a list holding a null popup.
    if (keyValue(key) != StepValue::AgcTime)
        return {};
    return {host().controls().get<QComboBox>(kPopup, keyElement(key))};
}

void AgcTimePage::PushDefault3_Action()
{
    // Entry i of kResetRows belongs to PopAGC(i + 1): PopAGC(10), the first AM popup, goes to row
    // 8.
    resetRows(kPopup, kResetRows);
    takeStartValues();
}

void AgcTimePage::PushRead3_Action()
{
    // Hands over the builder itself, not a finished list, because the selection to restore is
    // still to be supplied as its argument.
    queueRead(agcTimeReadBodies);
}

void AgcTimePage::PushWrite3_Action()
{
    // Without a selection to restore the write ends here, before a body is built or queued.
    const std::optional<ModeSelection> restore = writeMayGo();
    if (!restore)
        return;
    const AgcTimeWrite write = agcTimeWriteBodies(rows(), *restore, unread());
    // The callback holds its own copy of write, so it does not depend on this handler's local
    // variable.
    queueWrite(write, *restore, [this, write] {
        // The replies that follow are placed by the mode queued last, until its echo comes.
        if (write.lastMode)
            host().state().modex = *write.lastMode;
    });
}

void AgcTimePage::Pushsave3_Action()
{
    saveDefaults();
}

void AgcTimePage::PushLoad3_Action()
{
    loadDefaults();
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
