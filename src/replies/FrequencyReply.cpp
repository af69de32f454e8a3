#include "replies/FrequencyReply.h"

#include "civ/Bands.h"
#include "civ/Commands.h"
#include "replies/ReplyFields.h"

#include <cmath>

namespace qb::replies {

std::optional<int> frequencyReport(const QByteArray &body)
{
    const ReplyFields fields(body);
    if (fields.count() != 6)
        return std::nullopt;
    const std::optional<QByteArray> data = fields.bytes(2);
    // The frequency row's range is the radio's own: 0 Hz, 29,999 Hz or 250 MHz is no frequency
    // the radio can be on, so such a report is line noise and moves nothing.
    const std::optional<civ::Value> hz =
        data ? civ::parseData(civ::Cmd::ReadFrequency, *data) : std::nullopt;
    if (!hz)
        return std::nullopt;
    return static_cast<int>(hz->number);
}

bool isEmptyChannelAnswer(const QByteArray &body)
{
    static const QByteArray answer =
        civ::readBody(civ::Cmd::ReadFrequency) + char(civ::kNoFrequency);
    return body.size() != 6 && body.startsWith(answer);
}

QString frequencyText(qint64 hz)
{
    const QString digits = QStringLiteral("%1").arg(hz, 10, 10, QLatin1Char('0'));
    const qint64 megahertz = digits.left(digits.size() - 6).toLongLong();
    return QString::number(megahertz) + u'.' + digits.right(6).left(3) + u'.' + digits.right(3);
}

bool tunerLampOffAt(int hz)
{
    return std::lround(hz / 1000.0) >= civ::kTunerLimitKhz;
}

} // namespace qb::replies
