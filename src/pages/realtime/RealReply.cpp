#include "pages/realtime/RealReply.h"

#include "civ/Bcd.h"
#include "civ/Tones.h"
#include "replies/ReplyFields.h"

namespace qb::realtime {

namespace {

const RealItem *findItem(QStringView hex)
{
    for (const RealItem &item : realItems()) {
        const QString prefix = item.readBody();
        if (prefix.isEmpty())
            continue;
        // A prefix is a whole number of fields: "11" must not take "11 ..."'s cousin "110".
        if (!hex.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (hex.size() > prefix.size() && hex[prefix.size()] != u' ')
            continue;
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

std::optional<RealReply> realReply(QStringView hex)
{
    const RealItem *item = findItem(hex);
    const civ::Command *row = item ? item->civRow() : nullptr;
    if (!row)
        return std::nullopt;
    civ::Command command = *row;
    const std::optional<QByteArray> data = replies::ReplyFields(hex).bytes(command.body.size + 1);
    if (!data)
        return std::nullopt;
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
    return (whole == 0 ? QString() : QString::number(whole)) + u'.' + QString::number(tenths % 10);
}

} // namespace qb::realtime
