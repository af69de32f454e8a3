#include "pages/cwrtty/CwRttyPage.h"

#include "civ/KeyerText.h"
#include "civ/Modes.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/cwrtty/CwRttyLayout.h"
#include "pages/cwrtty/CwRttyLists.h"
#include "pages/items/ItemDecoder.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/Notifier.h"
#include "ui/PageEncoders.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace qb {
namespace {

// The largest number the contest number's rule lets its field hold: all its digits 9.
int largestQsoNumber()
{
    int largest = 0;
    for (int digit = 0; digit < pages::kContestNumberRule.length; ++digit)
        largest = largest * 10 + 9;
    return largest;
}

constexpr std::array kHandlers{
    QB_HANDLER(CwRttyPage, PopRepeat_Open), QB_HANDLER(CwRttyPage, PopBKDelay_Open),
    QB_HANDLER(CwRttyPage, PopPitch_Open),  QB_HANDLER(CwRttyPage, PopSide_Change),
    QB_HANDLER(CwRttyPage, PopSync_Change),
};

// The "Setup" page's partners: PopSetup2(12) is the sync, (13) the side.
constexpr int kSetupSync = 12;
constexpr int kSetupSide = 13;

// The break-in lamp of the "Real Time" page by the radio's value: off, semi, full.
const std::array<QString, 3> kBreakInLamp{QString(), QStringLiteral("BK-IN"),
                                          QStringLiteral("F-BK")};

void refuse(const QString &why)
{
    notifier().beep();
    notifier().message(why);
}

} // namespace

CwRttyPage::CwRttyPage(PageHost &host, std::span<const pages::ItemBinding> table,
                       pages::ItemPageFacts facts)
    : ItemPage(host, table, std::move(facts))
{
    setHandlerRows(host.handlers(), *this, kHandlers);
}

// ---- Run-time rows --------------------------------------------------------------------------

void CwRttyPage::fillRunTimePopup(const char *name, const QStringList &rows)
{
    QComboBox *box = controls().get<QComboBox>(QLatin1String(name));
    if (!box)
        return;
    box->clear();
    box->addItems(rows);
    box->setCurrentIndex(0);
}

void CwRttyPage::PopRepeat_Open()
{
    fillRunTimePopup("PopRepeat", cwrtty::repeatTimeItems());
}

void CwRttyPage::PopBKDelay_Open()
{
    fillRunTimePopup("PopBKDelay", cwrtty::breakInDelayItems());
}

void CwRttyPage::PopPitch_Open()
{
    fillRunTimePopup("PopPitch", cwrtty::pitchItems());
}

// ---- Mirrors with the "Setup" page ----------------------------------------------------------

void CwRttyPage::mirrorToSetup(int element, const QComboBox *source)
{
    QComboBox *partner = controls().get<QComboBox>(QStringLiteral("PopSetup2"), element);
    if (!partner || !source)
        return;
    const int row = source->currentIndex();
    // Set only what differs: the partner's handler sets this popup back to the row it shows,
    // which raises nothing, and the exchange ends.
    if (row >= partner->count() || partner->currentIndex() == row)
        return;
    partner->setCurrentIndex(row);
}

void CwRttyPage::PopSide_Change()
{
    mirrorToSetup(kSetupSide, controls().get<QComboBox>(QStringLiteral("PopSide")));
}

void CwRttyPage::PopSync_Change()
{
    mirrorToSetup(kSetupSync, controls().get<QComboBox>(QStringLiteral("PopSync")));
}

// ---- Write ---------------------------------------------------------------------------------

void CwRttyPage::refuseWrite(const pages::ItemBinding &row) const
{
    const QString label = items().name(row);
    switch (row.value) {
    case pages::ItemValue::KeyerText:
        refuse(label + QStringLiteral(": the keyer takes only ") +
               QLatin1String(civ::kKeyerCharactersNamed) + QStringLiteral(", at most ") +
               QString::number(civ::kKeyerTextRule.length) + QStringLiteral(" of them !"));
        return;
    case pages::ItemValue::QsoNumber:
        // Says why ("Number to high") and beeps: a number beyond four digits or below 0. A field
        // that is not there has nothing to say.
        if (const std::optional<pages::ControlValue> value = items().read(row);
            value && Make2BCD(pages::qsoNumber(value->text)))
            refuse(label + QStringLiteral(" must lie between 1 and ") +
                   QString::number(largestQsoNumber()) + QStringLiteral(" !"));
        return;
    default:
        // A popup without a row, or on its empty last row.
        refuse(QStringLiteral("Choose a value for '") + label + QStringLiteral("' !"));
        return;
    }
}

// ---- Reply decoder --------------------------------------------------------------------------

void CwRttyPage::showBreakInLamp(int value)
{
    const int mode = host().state().modex;
    if (mode != civ::kCW && mode != civ::kCWR)
        return;
    QLabel *lamp = controls().get<QLabel>(QStringLiteral("StaticVOX"));
    if (lamp && value >= 0 && value < int(kBreakInLamp.size()))
        lamp->setText(kBreakInLamp[std::size_t(value)]);
}

void CwRttyPage::alsoShow(const pages::ItemReply &reply)
{
    // Side and sync run their mirrors; no handler of the page sends anything.
    if (reply.binding->cmd == civ::Cmd::BreakIn)
        showBreakInLamp(reply.value.number);
}

std::unique_ptr<Subsystem> installCwRttyPage(PageHost &host)
{
    return pages::makeItemPage<CwRttyPage>(host, pages::cwRttyBindings(),
                                           {.page = Page::CwRtty,
                                            .title = QStringLiteral("CW/RTTY"),
                                            .answersFollower = QStringLiteral("CwRttyAnswers"),
                                            .defaultsKeys = pages::DefaultsPass::Keys::Named,
                                            .buttons = pages::kCwRttyButtons,
                                            .decoder = QStringLiteral("GetCW"),
                                            // All or nothing: the radio never gets part of a page,
                                            // nor a data-less frame (a read).
                                            .unwritable = pages::Unwritable::StopsAll});
}

} // namespace qb
