#include "documents/SettingsTable.h"

#include "pages/agctime/AgcTimePage.h"
#include "pages/audio/AudioItems.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/setup/SetupItems.h"
#include "ui/ControlSpec.h"
#include "ui/TextRuleValidator.h"

#include <QValidator>

#include <cstring>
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

// The binding row of a page that keeps its items under the row's key; nullptr for a row of a
// page without binding rows.
const pages::ItemBinding *bindingOf(const StoredControl &row)
{
    for (const auto table :
         {pages::cwRttyBindings(), pages::audioBindings(), pages::setupBindings()}) {
        for (const pages::ItemBinding &binding : table) {
            if (binding.key && std::strcmp(binding.key, row.key) == 0)
                return &binding;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<StoredControl> &settingRows()
{
    static const std::vector<StoredControl> rows = build();
    return rows;
}

bool acceptsSettingText(const StoredControl &row, const QString &text)
{
    const pages::ItemBinding *binding = bindingOf(row);
    return !binding || pages::acceptsText(*binding, text);
}

std::unique_ptr<QValidator> settingTextValidator(const StoredControl &row)
{
    const pages::ItemBinding *binding = bindingOf(row);
    const civ::TextRule *rule = binding ? pages::textRule(*binding) : nullptr;
    if (!rule)
        return nullptr;
    return std::make_unique<TextRuleValidator>(*rule);
}

} // namespace qb
