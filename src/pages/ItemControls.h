#pragma once
// A settings page's controls as its binding rows name them: a control's value read for a write,
// a reply's value shown, the caption that names an item, "Reset", and the page's defaults pass.
// Every control is looked up by name and index; a missing one is skipped.

#include "pages/ItemBinding.h"

#include <QString>

#include <optional>
#include <span>

class QComboBox;

namespace qb {
class ControlRegistry;
}

namespace qb::pages {

class DefaultsPass;

class ItemControls
{
public:
    ItemControls(ControlRegistry &registry, std::span<const ItemBinding> table);

    // The control's value (with its sign popup's row for an offset with a sign); nothing for a
    // row shown nowhere or a missing control.
    std::optional<ControlValue> read(const ItemBinding &binding) const;
    // Shows a reply's value; a value the control cannot hold (a row it lacks, a position beyond
    // its range) changes nothing and gives false.
    bool show(const ItemBinding &binding, const ControlValue &value) const;
    // How messages name the item.
    QString name(const ItemBinding &binding) const;
    // "Reset": every row's reset value, in table order.
    void reset() const;
    // Stores or loads every stored row through the pass, in the page's stored order.
    void runDefaults(DefaultsPass &pass) const;

private:
    // The sign popup of an OffsetSign row.
    QComboBox *signPopup(const ItemBinding &binding) const;

    ControlRegistry &registry_;
    std::span<const ItemBinding> table_;
};

} // namespace qb::pages
