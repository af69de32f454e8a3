#include "documents/SettingsTable.h"

#include "pages/PageParts.h"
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
    for (const pages::PageParts &page : pages::pageParts()) {
        const std::vector<StoredControl> kept = pages::keptControls(page);
        rows.insert(rows.end(), kept.begin(), kept.end());
    }
    return rows;
}

// The binding row of a page that keeps its items under the row's key; nullptr for a row of a
// page without binding rows.
const pages::ItemBinding *bindingOf(const StoredControl &row)
{
    for (const pages::PageParts &page : pages::pageParts()) {
        for (const pages::ItemBinding &binding : page.bindings()) {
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
