#include "documents/SettingsTable.h"

#include "pages/agctime/AgcTimePage.h"
#include "pages/audio/AudioItems.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/setup/SetupItems.h"
#include "ui/ControlSpec.h"

#include <deque>
#include <iterator>

namespace qb {
namespace {

using K = SettingKind;

// A key family of a control array, element first to last.
void family(std::vector<StoredControl> &rows, const char *prefix, const char *control, K kind,
            int first, int last)
{
    static std::deque<QByteArray> keys; // the rows point at these for the program's lifetime
    for (int index = first; index <= last; ++index) {
        keys.push_back(QByteArray(prefix) + QByteArray::number(index));
        rows.push_back({keys.back().constData(), control, index, kind});
    }
}

std::vector<StoredControl> build()
{
    std::vector<StoredControl> rows;
    const auto append = [&rows](const std::vector<StoredControl> &page) {
        rows.insert(rows.end(), page.begin(), page.end());
    };
    const auto appendRows = [&rows](std::span<const StoredControl> page) {
        rows.insert(rows.end(), page.begin(), page.end());
    };
    appendRows(filterWidthStoredControls());
    appendRows(agcTimeStoredControls());
    // "CW/RTTY"
    family(rows, "CWText.", "EditCW", K::Text, 1, 4);
    const StoredControl cw[] = {
        {"CWInc", "PopInc", kNoIndex, K::Popup},
        {"CWAbv", "PopCWAbv", kNoIndex, K::Popup},
        {"CWRpt", "PopRepeat", kNoIndex, K::Popup},
        {"CWNumber", "EditQSO", kNoIndex, K::Text, "1"},
        {"CWKeyer", "PopKeyerType", kNoIndex, K::Popup},
        {"CWRatio", "PopRatio", kNoIndex, K::Popup},
        {"CWPitch", "PopPitch", kNoIndex, K::Popup},
        {"CWUD", "PopUpDown", kNoIndex, K::Popup},
        {"CWPaddle", "PopPolartity", kNoIndex, K::Popup},
        {"CWBreak", "PopBK", kNoIndex, K::Popup},
        {"CWSync", "PopSync", kNoIndex, K::Popup},
        {"CWSide", "PopSide", kNoIndex, K::Popup},
        {"CWRise", "PopRise", kNoIndex, K::Popup},
        {"CWDelay", "PopBKDelay", kNoIndex, K::Popup},
        {"RYMark", "PopMark", kNoIndex, K::Popup},
        {"RYShift", "PopShift", kNoIndex, K::Popup},
        {"RYUSOS", "PopUSOS", kNoIndex, K::Popup},
        {"RYLine", "PopNewLine", kNoIndex, K::Popup},
        {"RYKeying", "PopRTTYKey", kNoIndex, K::Popup},
        {"RYTwin", "PopTwin", kNoIndex, K::Popup},
    };
    rows.insert(rows.end(), std::begin(cw), std::end(cw));
    // "VFO Register": the list box under its own key.
    rows.push_back({"ListVFO", "ListVFO", kNoIndex, K::List});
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
