#include "pages/cwrtty/CwRttyDefaults.h"

#include "plist/Plist.h"

#include "ui/ControlRegistry.h"
#include "ui/PlistControls.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>

namespace qb {
namespace {

struct StoredValue
{
    const char *key;
    const char *control;
    int index;
    bool text;               // a field's text, else a popup's row
    const char *defaultText; // text: what an absent key gives; a popup's is row 0
};

constexpr StoredValue row(const char *key, const char *control)
{
    return {key, control, kNoIndex, false, ""};
}

constexpr std::array kValues{
    StoredValue{"CWText.1", "EditCW", 1, true, ""},
    StoredValue{"CWText.2", "EditCW", 2, true, ""},
    StoredValue{"CWText.3", "EditCW", 3, true, ""},
    StoredValue{"CWText.4", "EditCW", 4, true, ""},
    row("CWInc", "PopInc"),
    row("CWAbv", "PopCWAbv"),
    row("CWRpt", "PopRepeat"),
    StoredValue{"CWNumber", "EditQSO", kNoIndex, true, "1"},
    row("CWKeyer", "PopKeyerType"),
    row("CWRatio", "PopRatio"),
    row("CWPitch", "PopPitch"),
    row("CWUD", "PopUpDown"),
    row("CWPaddle", "PopPolartity"),
    row("CWBreak", "PopBK"),
    row("CWSync", "PopSync"),
    row("CWSide", "PopSide"),
    row("CWRise", "PopRise"),
    row("CWDelay", "PopBKDelay"),
    row("RYMark", "PopMark"),
    row("RYShift", "PopShift"),
    row("RYUSOS", "PopUSOS"),
    row("RYLine", "PopNewLine"),
    row("RYKeying", "PopRTTYKey"),
    row("RYTwin", "PopTwin"),
};

} // namespace

void saveCwRttyValues(plistDict &node, const ControlRegistry &controls)
{
    for (const StoredValue &value : kValues) {
        const QString key = QLatin1String(value.key);
        const QString name = QLatin1String(value.control);
        if (value.text) {
            if (const auto *field = controls.get<QLineEdit>(name, value.index))
                SetFieldText(node, key, *field);
        } else if (const auto *popup = controls.get<QComboBox>(name, value.index)) {
            SetPopupRow(node, key, *popup);
        }
    }
}

QStringList loadCwRttyValues(plistDict &node, const ControlRegistry &controls,
                             QStringList *typeErrors)
{
    QStringList refused;
    for (const StoredValue &value : kValues) {
        const QString key = QLatin1String(value.key);
        const QString name = QLatin1String(value.control);
        bool taken = true;
        if (value.text) {
            if (auto *field = controls.get<QLineEdit>(name, value.index))
                taken = GetFieldText(node, key, *field, QLatin1String(value.defaultText));
        } else if (auto *popup = controls.get<QComboBox>(name, value.index)) {
            // Popups with a change handler (side, sync) run it here, before the next key.
            taken = GetPopupRow(node, key, *popup, 0);
        }
        if (taken)
            continue;
        // An entry of another type is the document's error, said on its own; anything else
        // is a value the page cannot hold.
        const plist *document = node.rootClass();
        if (document && document->error &&
            document->errorMessage.startsWith(QLatin1String("Type Mismatch"))) {
            typeErrors->append(document->errorMessage);
        } else {
            refused.append(key);
        }
        node.SetError(false, QString());
    }
    return refused;
}

} // namespace qb
