#pragma once
// The tuning step of the Real Time page's step popup, worked out from its selected row, and the
// range labels of the offset slider that go with it. Pure functions: the popup's row in, numbers
// and texts out. The step's hertz come from the radio's table of steps, whose labels the popup
// shows.

#include <QString>

#include <optional>

namespace qb {

// The step in Hz of a row: 100 for row 1 ("100Hz") up to 100000 for row 8 ("100KHz"); 0 for row 0
// ("Off"), the empty last row and no selection.
int tuningStepHz(int row);

struct TuningRangeLabels
{
    QString minimum; // StaticQRGMin, e.g. "-200KHz"
    QString maximum; // StaticQRGMax, e.g. "+200KHz"
};

// The texts of the offset slider's range labels for a row: 200 steps either side, in kHz; none
// for row 0 ("Off"), the empty last row and no selection, which leave the labels as they are.
std::optional<TuningRangeLabels> tuningRangeLabels(int row);

// The same for callers that hold the row's text too; the text is not read, the row decides.
int tuningStepHz(int row, const QString &rowText);
std::optional<TuningRangeLabels> tuningRangeLabels(int row, const QString &rowText);

} // namespace qb
