#include "pages/cwrtty/CwRttyDefaults.h"

#include "pages/cwrtty/CwRttyItems.h"
#include "plist/Plist.h"

#include "ui/ControlRegistry.h"
#include "ui/PlistControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace qb {
namespace {

bool isText(const pages::ItemBinding &binding)
{
    return pages::storedControl(binding).kind == SettingKind::Text;
}

} // namespace

void saveCwRttyValues(plistDict &node, const ControlRegistry &controls)
{
    for (const pages::ItemBinding *binding : pages::storedRows(pages::cwRttyBindings())) {
        const QString key = QLatin1String(binding->key);
        const QString name = binding->controlName();
        if (isText(*binding)) {
            if (const auto *field = controls.get<QLineEdit>(name, binding->index))
                SetFieldText(node, key, *field);
        } else if (const auto *popup = controls.get<QComboBox>(name, binding->index)) {
            SetPopupRow(node, key, *popup);
        }
    }
}

QStringList loadCwRttyValues(plistDict &node, const ControlRegistry &controls,
                             QStringList *typeErrors)
{
    QStringList refused;
    for (const pages::ItemBinding *binding : pages::storedRows(pages::cwRttyBindings())) {
        const QString key = QLatin1String(binding->key);
        const QString name = binding->controlName();
        bool taken = true;
        if (isText(*binding)) {
            if (auto *field = controls.get<QLineEdit>(name, binding->index))
                taken = GetFieldText(node, key, *field, QLatin1String(binding->readDefault));
        } else if (auto *popup = controls.get<QComboBox>(name, binding->index)) {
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
