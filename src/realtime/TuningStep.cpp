#include "realtime/TuningStep.h"

#include <cmath>

namespace qb {
namespace {

// The number a text starts with (digits with one optional decimal point), 0 when none.
double leadingNumber(const QString &text)
{
    int end = 0;
    bool point = false;
    while (end < text.size()) {
        const QChar c = text[end];
        if (c.isDigit()) {
            ++end;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            ++end;
        } else {
            break;
        }
    }
    return text.left(end).toDouble();
}

} // namespace

int tuningStepHz(int row, const QString &rowText)
{
    if (row == 1)
        return 100;
    if (row < 0)
        return 0;
    return static_cast<int>(std::trunc(leadingNumber(rowText) * 1000.0));
}

std::optional<TuningRangeLabels> tuningRangeLabels(int row, const QString &rowText)
{
    if (row <= 0)
        return std::nullopt;
    if (row == 1)
        return TuningRangeLabels{QStringLiteral("-20KHz"), QStringLiteral("+20KHz")};
    const auto range = static_cast<long long>(std::trunc(leadingNumber(rowText) * 200.0));
    return TuningRangeLabels{QStringLiteral("-%1KHz").arg(range),
                             QStringLiteral("+%1KHz").arg(range)};
}

} // namespace qb
