#include "pages/filterwidth/FilterWidthPage.h"

#include "pages/common/DefaultsPass.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"
#include "ui/UnreadMark.h"
#include "ui/WindowState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace qb {
namespace {

const QString kWidths = QStringLiteral("PopWidth");

constexpr std::array kCwBoxes{1, 2, 3};
constexpr std::array kSsbBoxes{7, 8, 9};
constexpr std::array kBoxes{1, 2, 3, 7, 8, 9};

// "Reset": the rows of PopWidth(1..12).
constexpr std::array<int, 12> kResetRows{16, 9, 4, 28, 9, 4, 34, 28, 22, 44, 29, 14};

constexpr StoredControl kStoredControls[] = {
    {"Filterwidth.1", "PopWidth", 1, SettingKind::ListRow},
    {"Filterwidth.2", "PopWidth", 2, SettingKind::ListRow},
    {"Filterwidth.3", "PopWidth", 3, SettingKind::ListRow},
    {"Filterwidth.4", "PopWidth", 4, SettingKind::ListRow},
    {"Filterwidth.5", "PopWidth", 5, SettingKind::ListRow},
    {"Filterwidth.6", "PopWidth", 6, SettingKind::ListRow},
    {"Filterwidth.7", "PopWidth", 7, SettingKind::ListRow},
    {"Filterwidth.8", "PopWidth", 8, SettingKind::ListRow},
    {"Filterwidth.9", "PopWidth", 9, SettingKind::ListRow},
    {"Filterwidth.10", "PopWidth", 10, SettingKind::ListRow},
    {"Filterwidth.11", "PopWidth", 11, SettingKind::ListRow},
    {"Filterwidth.12", "PopWidth", 12, SettingKind::ListRow},
    {"Sharp.1", "CheckSharp", 1, SettingKind::Check},
    {"Sharp.2", "CheckSharp", 2, SettingKind::Check},
    {"Sharp.3", "CheckSharp", 3, SettingKind::Check},
    {"Sharp.7", "CheckSharp", 7, SettingKind::Check},
    {"Sharp.8", "CheckSharp", 8, SettingKind::Check},
    {"Sharp.9", "CheckSharp", 9, SettingKind::Check},
};

bool isCwBox(int e)
{
    return e >= 1 && e <= 3;
}

bool isSsbBox(int e)
{
    return e >= 7 && e <= 9;
}

constexpr std::array kHandlers{
    QB_HANDLER(FilterWidthPage, PopWidth_Change),
    QB_HANDLER(FilterWidthPage, CheckSharp_Action),
    QB_HANDLER(FilterWidthPage, PushDefault2_Action),
    QB_HANDLER(FilterWidthPage, PushRead2_Action),
    QB_HANDLER(FilterWidthPage, PushWrite2_Action),
    QB_HANDLER(FilterWidthPage, PushSave2_Action),
    QB_HANDLER(FilterWidthPage, PushLoad2_Action),
};

} // namespace

// "Load Default" loads everything first, quietly: the interlock would hand values between boxes
// while the widths are only half loaded. The boxes then follow the interlock for the widths
// loaded.
FilterWidthPage::FilterWidthPage(PageHost &host)
    : StepPage(host, Page::FilterWidth, QStringLiteral("Filter Width"),
               QStringLiteral("FilterWidthAnswers"),
               {.rows = kStoredControls,
                .controlSignals = pages::DefaultsPass::Signals::Blocked,
                .afterApply = [this] { applyShapeRules(); }})
    , decoders_(live(), &reads())
{
    setHandlerRows(host.handlers(), *this, kHandlers);
    replies::plugDecoders(host.replyDispatch(), decoders_.decoders());
}

QStringList FilterWidthPage::handlerNames()
{
    return handlerRowNames(kHandlers);
}

QCheckBox *FilterWidthPage::box(int element) const
{
    return host().controls().get<QCheckBox>(QStringLiteral("CheckSharp"), element);
}

int FilterWidthPage::widthRow(int element) const
{
    return row(kWidths, element);
}

QList<QWidget *> FilterWidthPage::controlsOf(int key) const
{
    const int element = keyElement(key);
    switch (keyValue(key)) {
    case StepValue::Width:
        return {host().controls().get<QComboBox>(kWidths, element)};
    case StepValue::Shape:
        if (isSsbBox(element))
            return {box(kSsbBoxes[0]), box(kSsbBoxes[1]), box(kSsbBoxes[2])};
        if (isCwBox(element))
            return {box(element)};
        return {};
    case StepValue::AgcTime:
    case StepValue::None:
        break;
    }
    return {};
}

QString FilterWidthPage::readName(const BatchStep &step) const
{
    if (step.value == StepValue::Shape && isSsbBox(step.element))
        return QStringLiteral("SSB Sharp");
    return StepPage::readName(step);
}

// ---- The shape interlock ----
// Setting a box or a popup to the value it holds raises no event, which is what ends the chains
// of handlers below. Visibility is the box's own hidden flag, so the page behaves the same
// whether or not it is on show.

void FilterWidthPage::PopWidth_Change(int element)
{
    // A width that changes is the user's, a file's or the radio's from now on; its own watch
    // takes the mark off too, but only after this handler.
    if (QComboBox *width = host().controls().get<QComboBox>(kWidths, element))
        clearUnread(*width);
    if (isCwBox(element)) {
        CheckFilterConfig(element, 0);
        return;
    }
    if (!isSsbBox(element))
        return;
    QCheckBox *own = box(element);
    if (!own)
        return;
    if (isNarrowWidth(widthRow(element))) {
        own->setHidden(true);
        return;
    }
    for (const int j : kSsbBoxes) {
        const QCheckBox *other = box(j);
        if (j != element && other && !other->isHidden())
            handOn(*other, *own);
    }
    own->setHidden(false);
}

void FilterWidthPage::CheckSharp_Action(int element)
{
    if (isCwBox(element)) {
        CheckFilterConfig(element, 1);
        return;
    }
    if (!isSsbBox(element) || !box(element))
        return;
    for (const int j : kSsbBoxes) {
        QCheckBox *other = box(j);
        if (j != element && other && !other->isHidden())
            handOn(*box(element), *other);
    }
}

// A filter whose width the radio did not give has no known class: its box neither gives its
// value to another nor takes one, or a shape would be handed on between filters the radio may
// hold in different classes.
void FilterWidthPage::CheckFilterConfig(int element, int direction)
{
    if (!isCwBox(element) || !box(element) || !widthKnown(element))
        return;
    const bool narrow = isNarrowWidth(widthRow(element));
    for (const int j : kCwBoxes) {
        QCheckBox *other = box(j);
        if (j == element || !other || !widthKnown(j) || isNarrowWidth(widthRow(j)) != narrow)
            continue;
        QCheckBox *own = box(element);
        if (direction == 1)
            handOn(*own, *other);
        else
            handOn(*other, *own);
    }
}

bool FilterWidthPage::widthKnown(int element) const
{
    return !isUnread(host().controls().get<QComboBox>(kWidths, element));
}

// The mark goes on before the change as well, so that the boxes the change hands the value on
// to see it; the box's own watch takes it off as the value changes, and it goes on again.
void FilterWidthPage::handOn(const QCheckBox &from, QCheckBox &to)
{
    if (to.isChecked() == from.isChecked())
        return;
    carryUnread(from, to);
    to.setChecked(from.isChecked());
    carryUnread(from, to);
}

void FilterWidthPage::PushDefault2_Action()
{
    resetRows(kWidths, kResetRows);
    for (const int e : kBoxes) {
        if (QCheckBox *b = box(e)) {
            clearUnread(*b);
            b->setChecked(isCwBox(e));
        }
    }
    takeStartValues();
}

// The first box of each CW width class gives its value to the others of the class; the SSB
// boxes are shown for the wide widths, and the first one shown gives its value to the others.
void FilterWidthPage::applyShapeRules()
{
    for (const int e : kCwBoxes) {
        const bool firstOfClass = std::none_of(kCwBoxes.begin(), kCwBoxes.end(), [&](int j) {
            return j < e && isNarrowWidth(widthRow(j)) == isNarrowWidth(widthRow(e));
        });
        if (firstOfClass)
            CheckFilterConfig(e, 1);
    }
    std::optional<int> firstShown;
    for (const int e : kSsbBoxes) {
        QCheckBox *b = box(e);
        if (!b)
            continue;
        b->setHidden(isNarrowWidth(widthRow(e)));
        if (!b->isHidden() && !firstShown)
            firstShown = e;
    }
    if (firstShown)
        CheckSharp_Action(*firstShown);
}

// ---- The radio ----

FilterWidthValues FilterWidthPage::values() const
{
    FilterWidthValues v;
    for (int e = 1; e <= kSettingsElements; ++e) {
        v.width[std::size_t(e)] = widthRow(e);
        v.widthUnread[std::size_t(e)] = unreadWhy(host().controls().get<QComboBox>(kWidths, e));
    }
    for (const int e : kBoxes) {
        if (const QCheckBox *b = box(e)) {
            v.sharp[std::size_t(e)] = b->isChecked();
            v.shown[std::size_t(e)] = !b->isHidden();
            v.sharpUnread[std::size_t(e)] = unreadWhy(b);
        }
    }
    return v;
}

void FilterWidthPage::PushRead2_Action()
{
    queueRead(filterWidthReadBodies);
}

void FilterWidthPage::PushWrite2_Action()
{
    const std::optional<ModeSelection> restore = writeMayGo();
    if (!restore)
        return;
    const FilterWidthWrite write = filterWidthWriteBodies(values(), *restore);
    queueWrite(write, *restore, [this, write] {
        // The replies that follow are placed by the selection queued last, until its echo comes.
        if (write.lastStep) {
            host().state().modex = write.lastStep->mode;
            host().state().filterx = write.lastStep->filter;
        }
    });
}

// ---- Defaults ----

void FilterWidthPage::PushSave2_Action()
{
    saveDefaults();
}

void FilterWidthPage::PushLoad2_Action()
{
    loadDefaults();
}

std::span<const StoredControl> filterWidthStoredControls()
{
    return kStoredControls;
}

std::unique_ptr<Subsystem> installFilterWidthPage(PageHost &host)
{
    return std::make_unique<FilterWidthPage>(host);
}

} // namespace qb
