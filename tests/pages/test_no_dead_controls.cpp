// Every value control a settings page builds (a popup, a slider, a check box, an edit field) is
// named by a row of the page's own tables that carries it: a binding row that reads it from the
// radio, writes it, resets it and stores it; a row of the page's stored controls, whose "Save
// Default", "Load Default" and settings document keep it; or a cell of the "VFO Register" editor,
// which shows a register's cell and stores it back. A control left out of its row is built,
// shown and captioned and still does nothing; this test names it.
//
// "Real Time" and "Memories" keep no stored rows: there a value control lives by the page's item
// rows (a "Real Time" item the radio's replies move) or by a handler of one of its events (what
// the user's move of it does); the channel editor's fields that have neither are filled from a
// channel's cells and stored back by "Use", and are named below.

#include "pages/PageParts.h"
#include "pages/memories/MemoryPage.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/RealTimeSwitchesAndLevels.h"
#include "pages/realtime/RealTimeTuningMemoryScan.h"
#include "pages/vforegister/RegisterRow.h"

#include <QtTest>

using namespace qb;

namespace {

bool holdsAValue(ControlKind kind)
{
    return kind == ControlKind::PopupMenu || kind == ControlKind::Slider ||
           kind == ControlKind::CheckBox || kind == ControlKind::EditField;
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

// The handlers of the pages whose controls live by their events.
QStringList handlersOf(Page page)
{
    switch (page) {
    case Page::RealTime:
        return RealTimeTuningMemoryScan::handlerNames() +
               RealTimeSwitchesAndLevels::handlerNames() +
               RealTimeDecodersAndRefresh::handlerNames();
    case Page::Memories:
        return MemoryPage::handlerNames();
    default:
        return {};
    }
}

// Every page of the page table, with the keys it keeps.
struct KeptPage
{
    const char *title;
    const pages::PageParts *parts;
    std::vector<StoredControl> kept;
};

std::vector<KeptPage> walkedPages()
{
    std::vector<KeptPage> walked;
    for (const pages::PageParts &parts : pages::pageParts())
        walked.push_back({pageTab(parts.page).title, &parts, pages::keptControls(parts)});
    return walked;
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
QString bindingLacks(const KeptPage &page, const pages::ItemBinding &b)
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

} // namespace

class NoDeadControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyValueControlHasItsRow_data()
    {
        QTest::addColumn<int>("page");
        const std::vector<KeptPage> walked = walkedPages();
        QCOMPARE(qsizetype(walked.size()), pageTitles().size()); // every tab's page is walked
        for (std::size_t p = 0; p < walked.size(); ++p)
            QTest::newRow(walked[p].title) << int(p);
    }

    void everyValueControlHasItsRow()
    {
        QFETCH(int, page);
        const std::vector<KeptPage> walked = walkedPages();
        const KeptPage &p = walked[static_cast<std::size_t>(page)];
        QStringList dead;
        for (const ControlSpec &spec : p.parts->layout()) {
            if (!holdsAValue(spec.kind))
                continue;
            const QString name = spec.index == kNoIndex
                                     ? spec.name
                                     : QStringLiteral("%1(%2)").arg(spec.name).arg(spec.index);
            if (std::any_of(std::begin(kNoValueOfTheRadio), std::end(kNoValueOfTheRadio),
                            [&p, &spec](const auto &free) {
                                return qstrcmp(free.page, p.title) == 0 &&
                                       spec.name == QLatin1String(free.control);
                            }))
                continue;
            bool named = false;
            for (const pages::ItemBinding &b : p.parts->bindings()) {
                if (names(spec, b.control, b.index)) {
                    named = true;
                    const QString lacks = bindingLacks(p, b);
                    if (!lacks.isEmpty())
                        dead << QStringLiteral("%1 (its row does not %2)").arg(name, lacks);
                }
            }
            for (const StoredControl &row : p.kept)
                named |= names(spec, row.control, row.index);
            for (const regtable::EditorCell &cell : editorCellsOf(p.parts->page))
                named |= names(spec, cell.control, kNoIndex);
            named |= itemControlsOf(p.parts->page).contains(spec.name);
            const QStringList handlers = handlersOf(p.parts->page);
            for (const QString &event : spec.events)
                named |= handlers.contains(spec.name + u'_' + event);
            if (!named)
                dead << name + QStringLiteral(" (no row)");
        }
        QVERIFY2(dead.isEmpty(), qPrintable(QLatin1String(p.title) + QStringLiteral(": ") +
                                            dead.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(NoDeadControlsTest)
#include "test_no_dead_controls.moc"
