#pragma once
// A settings page's controls as its binding rows name them: a control's value read for a write,
// a reply's value shown, a slider's read-out (which the text report prints), the caption that
// names an item, and the page's buttons that take every row: "Read from TRX", the write's bodies,
// "Reset", "Save Default" and "Load Default".
// Every control is looked up by name and index; a missing one is skipped.

#include "link/WriteAnswers.h"
#include "pages/common/DefaultsPass.h"
#include "pages/items/ItemBinding.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <utility>

class QComboBox;

namespace qb {
class ControlRegistry;
class PageHost;
} // namespace qb

namespace qb::pages {

// A write of a page's rows: a body for each row whose control holds a value the radio can
// take, with the name messages give it, and the names of the rows left out.
struct ItemWrites
{
    QList<NamedWrite> writes;
    // Each written row with what its control shows of the value sent, in the control's own
    // form (writtenValue): shown once the write goes.
    QList<std::pair<const ItemBinding *, ControlValue>> written;
    QStringList notWritten;
    // The rows left out because the radio never gave their values (ui/UnreadMark.h).
    QStringList unread;
    // A write that takes all rows or none: the first row it could not take, which left the
    // write empty; nullptr when every row went in.
    const ItemBinding *stoppedAt = nullptr;
};

// What a write does with a row whose control holds no value the radio can take.
enum class Unwritable {
    LeftOut,  // the others go; the row is named in notWritten
    StopsAll, // nothing goes: the radio never gets part of a page
};

class ItemControls
{
public:
    // Holds each text row's field to the row's text rule once the field is made.
    ItemControls(ControlRegistry &registry, std::span<const ItemBinding> table);

    // The control's value (with its sign popup's row for an offset with a sign); nothing for a
    // row shown nowhere or a missing control.
    std::optional<ControlValue> read(const ItemBinding &binding) const;
    // Shows a reply's value; a value the control cannot hold (a row it lacks, a position beyond
    // its range) changes nothing and gives false.
    bool show(const ItemBinding &binding, const ControlValue &value) const;
    // A slider row's read-out shows where the slider stands, in the row's words (readOutText);
    // answers the position, nothing for another row or a missing slider.
    std::optional<int> showReadOut(const ItemBinding &binding) const;
    // How messages name the item: its caption without the colon it ends in, its label, or its
    // civ row's name.
    QString name(const ItemBinding &binding) const;
    // "Reset": every row's reset value, in table order.
    void reset() const;
    // The write of every written row, in table order, or in the order given; it changes no
    // control. A contest number field without a number sends 1: the radio counts from 1.
    ItemWrites writes(Unwritable unwritable = Unwritable::LeftOut) const;
    ItemWrites writes(std::span<const ItemBinding *const> order,
                      Unwritable unwritable = Unwritable::LeftOut) const;
    // A write that goes: each control shows what was sent in its own form, so that the page,
    // its files and the report say what the radio was given (an empty offset field "0.000", an
    // empty contest number "001").
    void showWritten(const ItemWrites &write) const;
    // "Save Default" and "Load Default": every stored row, in the page's stored order, in one
    // pass over the preferences file that takes the keys as `keys` says. The load answers
    // whether the file gave the page its values (DefaultsPass::load).
    void saveDefaults(DefaultsPass::Keys keys) const;
    bool loadDefaults(DefaultsPass::Keys keys, const QString &pageName) const;

private:
    // The sign popup of an OffsetSign row.
    QComboBox *signPopup(const ItemBinding &binding) const;

    ControlRegistry &registry_;
    std::span<const ItemBinding> table_;
};

} // namespace qb::pages
