/*
 * Builds the command bodies, in sending order, that read or write the page's widths and shapes.
 * Width and shape commands name no filter, so a mode and filter selection goes ahead of them. Both
 * sequences open with a mode read, which StepBatches::queue looks for when it must hold the rest
 * until the radio's mode is known, and close with the selection to return to. The write also notes
 * what is sent, unread or unsendable.
 */
#include "pages/filterwidth/FilterWidthFrames.h"

#include "civ/Commands.h"
#include "civ/FilterWidths.h"
#include "civ/Modes.h"
#include "link/TransceiveOn.h"
#include "ui/UnreadMark.h"

namespace qb {
namespace {

void appendSelection(QList<QByteArray> &bodies, std::optional<QByteArray> body)
{
    // The rows' modes and filters always fit the selection command.
    Q_ASSERT(body);
    // Q_ASSERT is compiled out of release builds, so this test is what keeps an empty optional
    // from being dereferenced there.
    if (body)
        bodies.append(*body);
}

} // namespace

bool isNarrowWidth(int row)
{
    return civ::isNarrowFilterCode(row);
}

QList<QByteArray> filterWidthReadBodies(const ModeSelection &restore)
{
    QList<QByteArray> bodies{civ::readBody(civ::Cmd::ReadMode)};
    // SSB comes last so that its third filter is still selected when the single shape read after
    // the loop goes out; with AM last, that read would follow an AM selection.
    for (const int mode : {civ::kCW, civ::kRTTY, civ::kAM, civ::kUSB}) {
        for (int filter = civ::kFirstFilter; filter <= civ::kLastFilter; ++filter) {
            appendSelection(bodies, selectModeBody(mode, filter));
            bodies.append(civ::readBody(civ::Cmd::FilterWidth));
            if (mode == civ::kCW)
                bodies.append(civ::readBody(civ::Cmd::FilterShape));
        }
    }
    // Only the last SSB filter's shape: the page shows one shape for the wide SSB filters.
    bodies.append(civ::readBody(civ::Cmd::FilterShape));
    // Adds nothing when no selection command can be built for restore; a held batch gets its
    // closing selection from the radio's answer instead.
    bodies.append(modeRestoreBodies(restore));
    return bodies;
}

FilterWidthWrite filterWidthWriteBodies(const FilterWidthValues &values,
                                        const ModeSelection &restore)
{
    FilterWidthWrite write;
    const auto transceiveOn = transceiveOnBody();
    Q_ASSERT(transceiveOn);
    // The read of the mode first: a batch that waits for its answer sends nothing before it.
    write.bodies.append(civ::readBody(civ::Cmd::ReadMode));
    write.bodies.append(transceiveOn.value_or(QByteArray()));
    write.answered.append({write.bodies.last(), QStringLiteral("CI-V Transceive")});
    for (const int mode : {civ::kCW, civ::kRTTY, civ::kUSB, civ::kAM}) {
        const SettingsRow &row = settingsRow(mode);
        const civ::Command *widthRow = civ::filterWidthCommand(mode);
        const civ::Command *shapeRow = civ::filterShapeCommand(mode);
        for (int filter = civ::kFirstFilter; filter <= civ::kLastFilter; ++filter) {
            // RTTY starts at element 4, so its filter 2 gives 4 + 2 - 1 = 5.
            const int e = row.firstElement + filter - 1;
            const auto at = std::size_t(e);
            const QString name = valueName(StepValue::Width, e);
            const auto width =
                widthRow ? civ::writeBody(*widthRow, values.width[at]) : std::nullopt;
            // Tested before the missing body, so an unread width is listed as unread and its shape
            // may still be sent; a width without a code drops the whole element.
            if (!values.widthUnread[at].isEmpty())
                write.unread.append(unreadLine(name, values.widthUnread[at]));
            else if (!width) {
                write.notSent.append(name);
                continue;
            }
            std::optional<QByteArray> shape;
            // RTTY and AM elements have no box, so their shown flag stays false and no shape is
            // built for them.
            if (shapeRow && (mode == civ::kCW || values.shown[at])) {
                if (!values.sharpUnread[at].isEmpty())
                    write.unread.append(
                        unreadLine(valueName(StepValue::Shape, e), values.sharpUnread[at]));
                else // 00 sharp, 01 soft.
                    shape = civ::writeBody(*shapeRow, values.sharp[at] ? 0 : 1);
            }
            const bool sendWidth = values.widthUnread[at].isEmpty();
            if (!sendWidth && !shape)
                continue;
            appendSelection(write.bodies, selectModeQuietlyBody(mode, filter));
            // Stays empty when no element is sent; the page then leaves its current mode and
            // filter alone.
            write.lastStep = ModeSelection{mode, filter, 0};
            if (sendWidth) {
                write.bodies.append(*width);
                write.answered.append({*width, name, e});
            }
            if (shape) {
                write.bodies.append(*shape);
                write.answered.append({*shape, valueName(StepValue::Shape, e), e});
            }
        }
    }
    write.bodies.append(modeRestoreBodies(restore));
    return write;
}

} // namespace qb
