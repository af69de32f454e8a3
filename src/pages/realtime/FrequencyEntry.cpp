#include "pages/realtime/FrequencyEntry.h"

#include "civ/Bands.h"
#include "civ/Commands.h"
#include "link/TrxFrame.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qb::realtime {

qint64 tunableFrequency(qint64 hz, qint64 from)
{
    if (hz <= civ::kLowestHz)
        return civ::kLowestHz;
    if (hz >= civ::kHighestHz)
        return civ::kHighestHz;
    if (civ::isRadioFrequency(hz))
        return hz;
    // Between two ranges: the range below ends under hz, the one above starts over it.
    qint64 below = civ::kLowestHz;
    qint64 above = civ::kHighestHz;
    for (const civ::FrequencyRange &range : civ::frequencyRanges()) {
        if (range.highHz < hz)
            below = std::max(below, range.highHz);
        if (range.lowHz > hz)
            above = std::min(above, range.lowHz);
    }
    if (hz > from)
        return above;
    if (hz < from)
        return below;
    return hz - below <= above - hz ? below : above;
}

qint64 tunableFrequency(qint64 hz)
{
    return tunableFrequency(hz, hz);
}

std::optional<QByteArray> setFrequencyBody(qint64 hz)
{
    return civ::writeBody(civ::Cmd::FrequencyReport, hz);
}

QByteArray setFrequencyFramePrefix()
{
    return makeTrxFrame(civ::readBody(civ::Cmd::FrequencyReport)).chopped(1);
}

qint64 snapToStep(qint64 hz, int step)
{
    if (step <= 0)
        return hz;
    return hz / step * step;
}

std::optional<qint64> displayedFrequency(const QString &text)
{
    static const QRegularExpression kGroups(QStringLiteral("^\\d{1,4}\\.\\d{3}\\.\\d{3}$"));
    if (!kGroups.match(text.trimmed()).hasMatch())
        return std::nullopt;
    return QString(text.trimmed()).remove(u'.').toLongLong();
}

std::optional<qint64> enteredFrequency(const QString &text)
{
    static const QRegularExpression kNumber(QStringLiteral("^(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!kNumber.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double kilohertz = QLocale::c().toDouble(QString(trimmed).replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(kilohertz))
        return std::nullopt;
    const double hz = std::round(kilohertz * 1000.0);
    // Checked as a double first: a long row of digits does not fit the integer.
    if (hz < double(civ::kLowestHz) || hz > double(civ::kHighestHz))
        return std::nullopt;
    const auto whole = static_cast<qint64>(hz);
    if (!civ::isRadioFrequency(whole))
        return std::nullopt;
    return whole;
}

} // namespace qb::realtime
