/*
 * Flattens the settings table, in its own order, into one entry per key, with a family's row
 * giving one for each index.
 */
#include "support/DocumentKeys.h"

#include "documents/SettingsTable.h"
#include "ui/ControlSpec.h"

namespace qb::test {

std::vector<DocumentKey> settingsDocumentKeys()
{
    std::vector<DocumentKey> keys;
    for (const SettingRow &row : settingRows()) {
        const QString key = QLatin1String(row.key);
        const QString control = QLatin1String(row.control);
        if (!row.isFamily()) {
            keys.push_back({key, control, kNoIndex});
            continue;
        }
        // Both ends count: first 1 and last 3 give three entries.
        for (int i = row.first; i <= row.last; ++i)
            keys.push_back({key + QString::number(i), control, i});
    }
    return keys;
}

} // namespace qb::test
