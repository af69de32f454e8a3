#include "pages/realtime/TuningStep.h"

#include "civ/TuningSteps.h"

namespace qb {
namespace {

// The offset slider reaches 200 steps either side.
constexpr int kSliderSteps = 200;

} // namespace

int tuningStepHz(int row)
{
    const civ::TuningStep *step = civ::findTuningStep(row);
    return step ? step->hertz : 0;
}

std::optional<TuningRangeLabels> tuningRangeLabels(int row)
{
    // "Off", no selection and the empty last row hold no step: the labels stay as they are.
    if (row <= 0 || tuningStepHz(row) <= 0)
        return std::nullopt;
    // Whole kilohertz: 200 steps of 12.5 kHz are 2500 kHz, of 100 Hz 20 kHz.
    const int range = tuningStepHz(row) * kSliderSteps / 1000;
    return TuningRangeLabels{QStringLiteral("-%1KHz").arg(range),
                             QStringLiteral("+%1KHz").arg(range)};
}

int tuningStepHz(int row, const QString &)
{
    return tuningStepHz(row);
}

std::optional<TuningRangeLabels> tuningRangeLabels(int row, const QString &)
{
    return tuningRangeLabels(row);
}

} // namespace qb
