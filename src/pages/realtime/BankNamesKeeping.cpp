#include "pages/realtime/BankNamesKeeping.h"

#include "civ/MemoryRecord.h"
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "ui/ControlRegistry.h"
#include "ui/PlistControls.h"

#include <QComboBox>

namespace qb {
namespace {

const QString kPopBankMem = QStringLiteral("PopBankMem");

} // namespace

void restoreBankPopups(plist &preferences, const ControlRegistry &controls)
{
    // Read now, so that a bad entry counts among the errors the port set-up reports; the Real
    // Time page's popups show them when that page is made.
    for (int bank = 1; bank <= civ::kMemoryBanks; ++bank) {
        const std::optional<StoredList> stored = preferences.root.GetStoredList(
            ControlKey(kPopBankMem, bank), 1, [] { return StoredList{}; });
        controls.whenMade(kPopBankMem, bank, [stored, bank](QObject *control) {
            auto *popup = qobject_cast<QComboBox *>(control);
            if (!popup)
                return;
            popup->clear();
            if (stored)
                FillPopup(*popup, *stored, false);
            if (popup->count() == 0)
                popup->addItem(QStringLiteral("Bank ") + civ::bankLetterOfNumber(bank));
            // Row 0 is the title row: its change handler sends nothing.
            popup->setCurrentIndex(0);
        });
    }
}

void storeBankPopups(plistDict &preferences, const ControlRegistry &controls)
{
    for (int bank = 1; bank <= civ::kMemoryBanks; ++bank) {
        if (auto *popup = qobject_cast<QComboBox *>(controls.findMade(kPopBankMem, bank)))
            SetPopup(preferences, *popup);
    }
}

} // namespace qb
