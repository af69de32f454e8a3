#pragma once
// The tuning step of the Real Time page's step popup, worked out from its selected row, and the
// range labels of the offset slider that go with it. Pure functions: the popup's row and text in,
// numbers and texts out.

#include <QString>

#include <optional>

namespace qb {

// Row 1 ("100Hz"): 100 Hz; any other row: the leading number of its text times 1000 ("12.5KHz"
// gives 12500; "Off", the empty last row and no selection give 0).
int tuningStepHz(int row, const QString &rowText);

struct TuningRangeLabels
{
    QString minimum; // StaticQRGMin, e.g. "-200KHz"
    QString maximum; // StaticQRGMax, e.g. "+200KHz"
};

// The texts of the offset slider's range labels for a row; none for row 0 ("Off") or no
// selection, which leave the labels as they are.
std::optional<TuningRangeLabels> tuningRangeLabels(int row, const QString &rowText);

} // namespace qb
