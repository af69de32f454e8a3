#include "pages/setup/SetupLayout.h"
#include "pages/setup/SetupLayoutParts.h"
#include "ui/PageRows.h"

namespace qb::layout {

namespace {

constexpr PageRows kRows{setup::kPage};

ControlSpec pageButton(const char *name, int left, int width, const char *caption)
{
    return kRows.button(name, {left, 403, width, 20}, caption);
}

ControlSpec subPanels()
{
    return kRows.onPage(
        setup::kSubPanels, ControlKind::TabPanel, {71, 48, 750, 320},
        {{"Tabs", QStringList{"Display", "Setup 1-20", "Setup 20-41", "Setup 42-50"}},
         {"Value", 0}});
}

} // namespace

// The page's buttons stand below the nested tab panel, so they stay usable whichever sub-panel
// is shown. The write button reads "Write to TX" here, and the reset button carries no page
// number; the menu commands press them by these names.
ControlTable setupPage()
{
    ControlTable table{
        pageButton(pages::kSetupButtons.read, 25, 120, "Read from TRX"),
        subPanels(),
        pageButton(pages::kSetupButtons.save, 558, 120, "Save Default"),
        pageButton(pages::kSetupButtons.load, 396, 120, "Load Default"),
        pageButton(pages::kSetupButtons.reset, 760, 69, "Reset"),
        pageButton(pages::kSetupButtons.write, 186, 120, "Write to TX"),
    };
    for (const ControlTable &panel : {setup::displayPanel(), setup::items1to20Panel(),
                                      setup::items20to41Panel(), setup::items42to50Panel()})
        table.insert(table.end(), panel.begin(), panel.end());
    return table;
}

} // namespace qb::layout
