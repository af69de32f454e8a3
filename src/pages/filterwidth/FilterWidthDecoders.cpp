/*
 * Turns the radio's width and shape replies into changes on the page's controls. A width goes
 * through the inherited takeRow with the PopWidth lists, while a shape is matched to the read it
 * answers, converted to sharp or soft, and then set on that element's CheckSharp box. The read-out
 * is placed separately, by the window's current mode and filter.
 */
#include "pages/filterwidth/FilterWidthDecoders.h"

#include "pages/steps/StepReads.h"
#include "replies/SettingReplies.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QWidget>

namespace qb::filterwidth {

namespace {

const QString kWidths = QStringLiteral("PopWidth");
const QString kBoxes = QStringLiteral("CheckSharp");
const QString kReadOut = QStringLiteral("StaticFilterWidth");

} // namespace

std::vector<replies::NamedDecoder> FilterWidthDecoders::decoders()
{
    return {
        {"GetFilterWidth", [this](const QByteArray &body) { GetFilterWidth(body); }},
        {"GetFilterShape", [this](const QByteArray &body) { GetFilterShape(body); }},
    };
}

void FilterWidthDecoders::showReadOut(int row) const
{
    const WindowState &s = live().state();
    // The mode and filter held in the window state pick the element whose list gives the text; if
    // they lead to no element, the read-out keeps its old text.
    const replies::Placement place = replies::widthPlacement(s.modex, s.filterx);
    if (place.kind != replies::Placement::Element)
        return;
    const QStringList items = live().items(kWidths, place.element);
    if (!replies::isListEntry(items, row))
        return;
    live().setText(kReadOut, items[row] + QStringLiteral("Hz"));
    // The radio's width: a mark of a read that went without it goes.
    if (auto *readOut = live().get<QWidget>(kReadOut))
        clearUnread(*readOut);
}

void FilterWidthDecoders::GetFilterWidth(const QByteArray &body)
{
    takeRow(body, kWidths, StepValue::Width);
}

void FilterWidthDecoders::GetFilterShape(const QByteArray &body)
{
    StepReads *const pageReads = reads();
    const std::optional<int> key = pageReads ? pageReads->answered() : std::nullopt;
    // A null pageReads also ends here, so the code below can use the pointer unchecked.
    if (!key)
        return;
    const std::optional<int> value = replies::settingValue(body);
    const std::optional<bool> sharp = value ? replies::sharpFromShape(*value) : std::nullopt;
    auto *box = live().get<QCheckBox>(kBoxes, keyElement(*key));
    // A reply that cannot be decoded, a key that asked for something other than a shape, or a
    // missing box is reported against the key and leaves the box unchanged.
    if (!sharp || keyValue(*key) != StepValue::Shape || !box) {
        pageReads->notTaken(*key, body);
        return;
    }
    // CheckSharp_Action hands the value on to the boxes it keeps equal; it sends nothing.
    pageReads->show(*key, [box, sharp] { box->setChecked(*sharp); });
}

} // namespace qb::filterwidth
