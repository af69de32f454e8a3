/*
 * Parses a reply body into an item, a checked value and, for tones and DTCS, a display text.
 * realReply finds the table row whose read bytes begin the body, takes that row's civ command and
 * has parseData check the data against it. A failure at any stage gives nullopt, so a caller never
 * sees a half-filled reply.
 */
#include "pages/realtime/RealReply.h"

#include "civ/Bcd.h"
#include "civ/Tones.h"
#include "replies/ReplyFields.h"

namespace qb::realtime {

namespace {

const RealItem *findItem(const QByteArray &body)
{
    for (const RealItem &item : realItems()) {
        const QByteArray prefix = item.readBytes();
        // An empty prefix would match every body, so rows without read bytes are passed over. The
        // first match wins: a row whose bytes begin another row's would hide it if it stood
        // earlier.
        if (!prefix.isEmpty() && body.startsWith(prefix))
            return &item;
    }
    return nullptr;
}

// "023-RN": the code's three digits and the polarity's letters.
QString dtcsText(int code, civ::DtcsPolarity polarity)
{
    return civ::dtcsCodeText(code) + u'-' + civ::polarityText(polarity);
}

} // namespace

std::optional<RealReply> realReply(const QByteArray &body)
{
    const RealItem *item = findItem(body);
    const civ::Command *row = item ? item->civRow() : nullptr;
    if (!row)
        return std::nullopt;
    civ::Command command = *row;
    const std::optional<QByteArray> data = replies::ReplyFields(body).bytes(command.body.size + 1);
    if (!data)
        return std::nullopt;
    // The form is changed on the local copy, so the shared table row keeps its own for the next
    // reply.
    if (item->oneByteToo && data->size() == 1)
        command.form = civ::DataForm::Choice;
    // Checks the data's length, digits and range: the echo of a read has no data and fails.
    const std::optional<civ::Value> value = civ::parseData(command, *data);
    if (!value)
        return std::nullopt;
    RealReply reply{
        item->command, item->item, static_cast<int>(value->number), civ::DtcsPolarity::NN, {}};
    switch (command.form) {
    case civ::DataForm::Tone:
        reply.text = toneText(value->number);
        break;
    case civ::DataForm::Dtcs:
        // A DTCS value carries two numbers: the first is the code, the second the index of its
        // polarity.
        reply.polarity = civ::dtcsPolarities()[static_cast<std::size_t>(value->second)];
        reply.text = dtcsText(reply.value, reply.polarity);
        break;
    default:
        break;
    }
    return reply;
}

QString toneText(qint64 tenths)
{
    // "#.0": no leading zero before the point.
    const qint64 whole = tenths / 10;
    // 885 gives 88 and 5, so "88.5"; 5 gives an empty whole part and ".5".
    return (whole == 0 ? QString() : QString::number(whole)) + u'.' + QString::number(tenths % 10);
}

} // namespace qb::realtime
