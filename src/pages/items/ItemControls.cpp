/*
 * Carries values between a settings page's widgets and its binding rows. The kind of value a row
 * holds picks the widget: a popup's row number, a slider's position, or a field's text, joined by
 * a second popup where an offset has a sign. For a write, each row is read and encoded into a
 * body, and what its control should show afterwards is kept beside it. The caller puts that on
 * show with showWritten, after checking that the write was not stopped.
 */
#include "pages/items/ItemControls.h"

#include "link/TrxFrame.h"
#include "pages/common/DefaultsPass.h"
#include "ui/ControlRegistry.h"
#include "ui/PageHost.h"
#include "ui/TextRuleValidator.h"
#include "ui/UnreadMark.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace qb::pages {
namespace {

using enum ItemValue;

} // namespace

// Only a view of the table is kept, and ItemWrites hands out pointers to its rows, so the table
// and the registry must outlive this object.
ItemControls::ItemControls(ControlRegistry &registry, std::span<const ItemBinding> table)
    : registry_(registry)
    , table_(table)
{
    // Typed and pasted text stays within what the row's write and loads take.
    for (const ItemBinding &binding : table_) {
        const civ::TextRule *rule = textRule(binding);
        if (!rule)
            continue;
        const bool qsoNumber = binding.value == QsoNumber;
        // The callback runs when the control is made, which can be after this constructor has
        // returned, so it captures the rule's pointer and a flag rather than anything local to the
        // loop.
        registry_.whenMade(
            binding.controlName(), binding.index, [rule, qsoNumber](QObject *control) {
                auto *field = qobject_cast<QLineEdit *>(control);
                if (!field)
                    return;
                holdToRule(*field, *rule);
                // A number typed takes the one form a read, a write and a load give it ("042"),
                // so what is saved loads back as it stands.
                if (qsoNumber)
                    QObject::connect(field, &QLineEdit::editingFinished, field, [field] {
                        // An empty field stays empty: writes() turns it into "1" for the radio.
                        if (!field->text().isEmpty())
                            field->setText(qsoNumberText(field->text()));
                    });
            });
    }
}

std::optional<int> ItemControls::showReadOut(const ItemBinding &binding) const
{
    if (binding.value != Percent && binding.value != Plain)
        return std::nullopt;
    const auto *slider = registry_.get<QAbstractSlider>(binding.controlName(), binding.index);
    if (!slider)
        return std::nullopt;
    if (auto *readOut = registry_.get<QLabel>(readOutName(binding), binding.index))
        readOut->setText(readOutText(binding, slider->value()));
    // The position is answered even without a read-out label, so a page can still move what
    // follows the slider.
    return slider->value();
}

QComboBox *ItemControls::signPopup(const ItemBinding &binding) const
{
    // Null both when the table has no sign row for the offset and when that row's popup is
    // missing. read and show then give up the whole offset rather than handle it without its sign.
    const ItemBinding *sign = signOf(table_, binding);
    return sign ? registry_.get<QComboBox>(sign->controlName(), sign->index) : nullptr;
}

std::optional<ControlValue> ItemControls::read(const ItemBinding &binding) const
{
    const QString name = binding.controlName();
    ControlValue value;
    switch (binding.value) {
    case PopupRow: {
        const auto *popup = registry_.get<QComboBox>(name, binding.index);
        if (!popup)
            return std::nullopt;
        // This is -1 when the popup has no row selected; show refuses a negative number.
        value.number = popup->currentIndex();
        return value;
    }
    case Percent:
    case Plain: {
        const auto *slider = registry_.get<QAbstractSlider>(name, binding.index);
        if (!slider)
            return std::nullopt;
        value.number = slider->value();
        return value;
    }
    // A sign popup is not read by itself: its row travels as value.sign of the OffsetSign row.
    // show does take a SignOf row alone.
    case SignOf:
    case ReadOnly:
        return std::nullopt;
    default:
        break;
    }
    const auto *field = registry_.get<QLineEdit>(name, binding.index);
    if (!field)
        return std::nullopt;
    value.text = field->text();
    if (binding.value == OffsetSign) {
        const QComboBox *popup = signPopup(binding);
        if (!popup)
            return std::nullopt;
        value.sign = popup->currentIndex();
    }
    return value;
}

bool ItemControls::show(const ItemBinding &binding, const ControlValue &value) const
{
    const QString name = binding.controlName();
    switch (binding.value) {
    case PopupRow:
    case SignOf: {
        auto *popup = registry_.get<QComboBox>(name, binding.index);
        // Only a row the popup has.
        if (!popup || value.number < 0 || value.number >= popup->count())
            return false;
        popup->setCurrentIndex(value.number);
        return true;
    }
    case Percent:
    case Plain: {
        auto *slider = registry_.get<QAbstractSlider>(name, binding.index);
        // setValue would clamp a number outside the range and show a position nobody gave: on a
        // slider from 0 to 100, 120 would stand as 100.
        if (!slider || value.number < slider->minimum() || value.number > slider->maximum())
            return false;
        slider->setValue(value.number);
        return true;
    }
    case ReadOnly:
        return false;
    default:
        break;
    }
    auto *field = registry_.get<QLineEdit>(name, binding.index);
    if (!field)
        return false;
    if (binding.value == OffsetSign) {
        // The sign first: a sign the popup lacks leaves the offset too.
        QComboBox *popup = signPopup(binding);
        if (!popup || value.sign < 0 || value.sign >= popup->count())
            return false;
        popup->setCurrentIndex(value.sign);
    }
    field->setText(value.text);
    return true;
}

QString ItemControls::name(const ItemBinding &binding) const
{
    if (binding.caption) {
        // A caption ends in a colon before its control; a message says the item's name and
        // then what became of it ("Split Offset: refused").
        if (const auto *text =
                registry_.get<QLabel>(QLatin1String(binding.caption), binding.captionIndex)) {
            QString caption = text->text().trimmed();
            while (caption.endsWith(QLatin1Char(':')))
                caption.chop(1);
            // The second trim takes a space that stood before the colon: "Split Offset :" is
            // chopped to "Split Offset " and ends as "Split Offset".
            return caption.trimmed();
        }
    }
    // Also reached when the row names a caption whose label is not in the registry.
    if (binding.label)
        return QLatin1String(binding.label);
    const civ::Command *row = binding.command();
    return row ? QLatin1String(row->name) : binding.controlName();
}

void ItemControls::reset() const
{
    for (const ItemBinding &binding : table_) {
        if (!binding.resets)
            continue;
        const QString name = binding.controlName();
        // A row with a reset text is for a line edit only: if that field is missing, resetNumber
        // is not tried. Without one, the widget found decides where the number goes, not the row's
        // kind of value.
        if (binding.resetText) {
            if (auto *field = registry_.get<QLineEdit>(name, binding.index))
                field->setText(QLatin1String(binding.resetText));
        } else if (auto *slider = registry_.get<QAbstractSlider>(name, binding.index)) {
            slider->setValue(binding.resetNumber);
        } else if (auto *popup = registry_.get<QComboBox>(name, binding.index)) {
            popup->setCurrentIndex(binding.resetNumber);
        }
    }
}

ItemWrites ItemControls::writes(Unwritable unwritable) const
{
    std::vector<const ItemBinding *> order;
    // Taken by reference because the row's address is kept; the address of a loop copy would
    // dangle.
    for (const ItemBinding &row : table_) {
        if (row.isWritten())
            order.push_back(&row);
    }
    return writes(order, unwritable);
}

// Each row taken lands in one of three lists: unread, writes or notWritten. An unread row is
// passed over before its value is looked at, so it does not stop the write, even with StopsAll.
ItemWrites ItemControls::writes(std::span<const ItemBinding *const> order,
                                Unwritable unwritable) const
{
    ItemWrites result;
    for (const ItemBinding *item : order) {
        // What the radio did not give is not sent back as if it had.
        if (const QWidget *control = registry_.get<QWidget>(item->controlName(), item->index);
            isUnread(control)) {
            result.unread.append(unreadLine(name(*item), unreadWhy(control)));
            continue;
        }
        std::optional<ControlValue> value = read(*item);
        // A field without a number (a fresh start) starts the count; a text that is no number
        // of the count is refused by the write, not replaced.
        if (value && item->value == QsoNumber && value->text.isEmpty())
            value->text = QStringLiteral("1");
        // A row that read as nothing and a value that writeBody cannot encode both give no body,
        // so both are reported as not written.
        if (const std::optional<QByteArray> body =
                value ? writeBody(*item, *value) : std::nullopt) {
            result.writes.append({*body, name(*item)});
            // A row may have no shown form, so written can be shorter than writes and the two must
            // not be matched by position.
            if (const std::optional<ControlValue> shown = writtenValue(*item, *value))
                result.written.append({item, *shown});
            continue;
        }
        result.notWritten.append(name(*item));
        if (unwritable == Unwritable::StopsAll) {
            // Rows before this one have already added their bodies: if the third row stops the
            // write, the first two are dropped here. Their entries in written remain, so stoppedAt
            // must be checked before showWritten is called.
            result.writes.clear();
            result.stoppedAt = item;
            return result;
        }
    }
    return result;
}

void ItemControls::showWritten(const ItemWrites &write) const
{
    // Only what differs: a field the write leaves as it stands keeps its cursor and its undo.
    for (const auto &[binding, shown] : write.written) {
        // An empty read counts as different, so show is tried for a missing control too; it gives
        // false and changes nothing.
        if (read(*binding) != shown)
            show(*binding, shown);
    }
}

void ItemControls::saveDefaults(DefaultsPass::Keys keys) const
{
    // Save and load both take their rows from storedControls, so a change to what is stored
    // reaches both.
    DefaultsPass::save(storedControls(table_), registry_, {.keys = keys});
}

bool ItemControls::loadDefaults(DefaultsPass::Keys keys, const QString &pageName) const
{
    return DefaultsPass::load(storedControls(table_), registry_, {.keys = keys, .name = pageName});
}

} // namespace qb::pages
