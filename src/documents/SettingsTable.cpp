#include "documents/SettingsTable.h"

#include "pages/agctime/AgcTimePage.h"
#include "pages/audio/AudioItems.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/setup/SetupItems.h"
#include "ui/ControlSpec.h"

#include <span>

namespace qb {
namespace {

std::vector<StoredControl> build()
{
    std::vector<StoredControl> rows;
    const auto append = [&rows](std::span<const StoredControl> page) {
        rows.insert(rows.end(), page.begin(), page.end());
    };
    append(filterWidthStoredControls());
    append(agcTimeStoredControls());
    append(pages::storedControls(pages::cwRttyBindings()));
    // "VFO Register": the list box under its own key.
    rows.push_back({"ListVFO", "ListVFO", kNoIndex, SettingKind::List});
    append(pages::storedControls(pages::audioBindings()));
    append(pages::storedControls(pages::setupBindings()));
    return rows;
}

} // namespace

const std::vector<StoredControl> &settingRows()
{
    static const std::vector<StoredControl> rows = build();
    return rows;
}

} // namespace qb
