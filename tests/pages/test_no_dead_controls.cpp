// Every value control a settings page builds (a popup, a slider, a check box, an edit field) is
// named by a row of the page's own tables that carries it: a binding row that reads it from the
// radio, writes it, resets it and stores it; a row of the page's stored controls, whose "Save
// Default", "Load Default" and settings document keep it; or a cell of the "VFO Register" editor,
// which shows a register's cell and stores it back. A control left out of its row is built,
// shown and captioned and still does nothing; this test names it.
//
// The pages whose row says they live by handlers ("Real Time" and "Memories") keep no stored
// rows: there a value control lives by the page's item rows (a "Real Time" item the radio's
// replies move) or by a handler of one of its events (what the user's move of it does); the
// channel editor's fields that have neither are filled from a channel's cells and stored back by
// "Use", and are named below.
//
// A button on any page lives only by a handler of one of its events: one whose events no
// subsystem of its page handles (or that has none) is named too. The handlers are those the
// page's own subsystems register when installed as the window installs them. The walk is first
// run on a planted page and must name each of its dead controls.

#include "pages/PageParts.h"
#include "pages/channels/RegisterRow.h"
#include "pages/realtime/RealTimeItems.h"
#include "support/FakePageHost.h"
#include "support/TestMain.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"
#include "ui/Subsystem.h"

#include <QtTest>

#include <memory>

using namespace qb;

namespace {

bool holdsAValue(ControlKind kind)
{
    return kind == ControlKind::PopupMenu || kind == ControlKind::Slider ||
           kind == ControlKind::CheckBox || kind == ControlKind::EditField;
}

bool isAButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::BevelButton;
}

bool names(const ControlSpec &spec, const char *control, int index)
{
    return spec.name == QLatin1String(control) && spec.index == index;
}

std::span<const regtable::EditorCell> editorCellsOf(Page page)
{
    if (page == Page::VfoRegister)
        return regtable::editorCells();
    return {};
}

// The controls the "Real Time" item rows move from the radio's replies, or set their read-outs.
QStringList itemControlsOf(Page page)
{
    QStringList names;
    if (page != Page::RealTime)
        return names;
    for (const realtime::RealItem &item : realtime::realItems()) {
        if (const auto *slider = std::get_if<realtime::Slider>(&item.shows))
            names << QLatin1String(slider->name);
        else if (const auto *popup = std::get_if<realtime::PopupRow>(&item.shows))
            names << QLatin1String(popup->name);
        else if (const auto *readout = std::get_if<realtime::Readout>(&item.shows)) {
            for (const char *selector : readout->selectors)
                names << QLatin1String(selector);
        }
    }
    return names;
}

// The handlers the page's own subsystems register, installed on a host of their own.
QStringList handlersOf(const pages::PageParts &page)
{
    ControlRegistry controls;
    HandlerTable handlers;
    test::FakePageHost host(controls, handlers);
    std::vector<std::unique_ptr<Subsystem>> installed;
    for (const pages::PageSubsystem &subsystem : page.subsystems) {
        if (subsystem.install)
            installed.push_back(subsystem.install(host));
    }
    return handlers.names();
}

// A page as the walk sees it: its controls, the rows that carry them and its handlers.
struct WalkedPage
{
    const char *title;
    Page page;
    ControlTable layout;
    std::span<const pages::ItemBinding> bindings;
    std::vector<StoredControl> kept;
    QStringList handlers;
    bool livesByHandlers;
};

WalkedPage walkedPage(const pages::PageParts &parts)
{
    return {parts.title,
            parts.page,
            parts.layout(),
            parts.bindings(),
            pages::keptControls(parts),
            handlersOf(parts),
            parts.livesByHandlers};
}

// Value controls that are no radio value and so have no row, each with its reason.
const struct
{
    const char *page;
    const char *control;
} kNoValueOfTheRadio[] = {
    {"VFO Register", "CheckWriteAll5"}, // how "Write to TRX" writes: every row, or the marked
    {"Memories", "CheckWriteAll"},      // the same for the channels
    // The channel editor's fields that no event of their own needs: the selected channel's cells
    // fill them and "Use" stores them back into its row.
    {"Memories", "EditChannel"},
    {"Memories", "PopFilter1"},
    {"Memories", "PopFilter2"},
    {"Memories", "PopCode1"},
    {"Memories", "PopCode2"},
    {"Memories", "PopDup"},
    {"Memories", "CheckScan"},
};

// Binding rows whose control keeps its value on "Reset".
const struct
{
    const char *page;
    const char *control;
    int index;
} kKeptOnReset[] = {
    {"Setup", "PopSetup2", 2}, // speech S-level
    {"Audio", "PopupTBW", 6},  // the transmit bandwidth in use, which no default chooses
};

// What a binding row lacks of reading, writing, resetting and storing its control; empty for a
// row that does all four (the sign popup of an offset travels with its offset's row).
QString bindingLacks(const WalkedPage &page, const pages::ItemBinding &b)
{
    QStringList lacks;
    const bool withItsOffset = b.value == pages::ItemValue::SignOf;
    if (!b.isRead() && !withItsOffset)
        lacks << QStringLiteral("read");
    if (!b.isWritten() && !withItsOffset)
        lacks << QStringLiteral("write");
    const bool keptOnReset = std::any_of(
        std::begin(kKeptOnReset), std::end(kKeptOnReset), [&page, &b](const auto &kept) {
            return qstrcmp(kept.page, page.title) == 0 && qstrcmp(kept.control, b.control) == 0 &&
                   kept.index == b.index;
        });
    if (!b.resets && !keptOnReset)
        lacks << QStringLiteral("reset");
    if (!b.key)
        lacks << QStringLiteral("store");
    return lacks.join(u", ");
}

QString controlName(const ControlSpec &spec)
{
    return spec.index == kNoIndex ? spec.name
                                  : QStringLiteral("%1(%2)").arg(spec.name).arg(spec.index);
}

bool anEventHandled(const WalkedPage &p, const ControlSpec &spec)
{
    return std::any_of(spec.events.begin(), spec.events.end(), [&p, &spec](const QString &event) {
        return p.handlers.contains(spec.name + u'_' + event);
    });
}

// What is dead of the page's value control: nothing when something carries it.
QStringList deadValueControl(const WalkedPage &p, const ControlSpec &spec)
{
    if (std::any_of(std::begin(kNoValueOfTheRadio), std::end(kNoValueOfTheRadio),
                    [&p, &spec](const auto &free) {
                        return qstrcmp(free.page, p.title) == 0 &&
                               spec.name == QLatin1String(free.control);
                    }))
        return {};
    const QString name = controlName(spec);
    QStringList dead;
    bool named = false;
    for (const pages::ItemBinding &b : p.bindings) {
        if (names(spec, b.control, b.index)) {
            named = true;
            const QString lacks = bindingLacks(p, b);
            if (!lacks.isEmpty())
                dead << QStringLiteral("%1 (its row does not %2)").arg(name, lacks);
        }
    }
    for (const StoredControl &row : p.kept)
        named |= names(spec, row.control, row.index);
    for (const regtable::EditorCell &cell : editorCellsOf(p.page))
        named |= names(spec, cell.control, kNoIndex);
    named |= itemControlsOf(p.page).contains(spec.name);
    named |= p.livesByHandlers && anEventHandled(p, spec);
    if (!named)
        dead << name + QStringLiteral(" (no row)");
    return dead;
}

// Every dead control of the page.
QStringList deadControls(const WalkedPage &p)
{
    QStringList dead;
    for (const ControlSpec &spec : p.layout) {
        if (holdsAValue(spec.kind))
            dead << deadValueControl(p, spec);
        else if (isAButton(spec.kind) && !anEventHandled(p, spec))
            dead << controlName(spec) + QStringLiteral(" (no handler of its events)");
    }
    return dead;
}

// A page of planted faults, with the controls beside them that the walk lets pass.
WalkedPage plantedPage()
{
    const auto control = [](const char *name, ControlKind kind, QStringList events) {
        ControlSpec spec;
        spec.name = QLatin1String(name);
        spec.kind = kind;
        spec.events = std::move(events);
        return spec;
    };
    const QStringList action{QStringLiteral("Action")};
    return {"Planted",
            Page::Memories,
            {control("PushNoEvent", ControlKind::PushButton, {}),
             control("PushUnhandled", ControlKind::PushButton, action),
             control("BevelUnhandled", ControlKind::BevelButton, action),
             control("PushHandled", ControlKind::PushButton, action),
             control("CheckNoRow", ControlKind::CheckBox, {}),
             control("CheckHandled", ControlKind::CheckBox, action)},
            {},
            {},
            {QStringLiteral("PushHandled_Action"), QStringLiteral("CheckHandled_Action")},
            true};
}

} // namespace

class NoDeadControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void theWalkNamesPlantedDeadControls()
    {
        QCOMPARE(deadControls(plantedPage()),
                 (QStringList{"PushNoEvent (no handler of its events)",
                              "PushUnhandled (no handler of its events)",
                              "BevelUnhandled (no handler of its events)", "CheckNoRow (no row)"}));
    }

    void everyControlHasItsRowOrHandler_data()
    {
        QTest::addColumn<int>("tab");
        const std::span<const pages::PageParts> rows = pages::pageParts();
        QVERIFY(!rows.empty());
        for (const pages::PageParts &parts : rows)
            QTest::newRow(parts.title) << tabOf(parts.page);
    }

    void everyControlHasItsRowOrHandler()
    {
        QFETCH(int, tab);
        const pages::PageParts *parts = pages::partsAt(tab);
        QVERIFY(parts);
        const WalkedPage page = walkedPage(*parts);
        QVERIFY2(!page.layout.empty(), page.title);
        const QStringList dead = deadControls(page);
        QVERIFY2(dead.isEmpty(), qPrintable(QLatin1String(page.title) + QStringLiteral(": ") +
                                            dead.join(QStringLiteral(", "))));
    }
};

QB_TEST_MAIN(NoDeadControlsTest)
#include "test_no_dead_controls.moc"
