#pragma once
// Numbers in the memory table's texts: the numeric value of a cell, the "#.000" form in which
// frequencies (kHz) are shown, and the exact readings of frequency and tone texts for the radio.
// Tones are shown in civ's form (civ::toneText).

#include "civ/TextRule.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace qb {

// The decimal number a text begins with (blanks before it skipped), 0 when it begins with
// none: "Off", "-" and "" give 0, "023" gives 23, "88.5" gives 88.5.
double numericValue(QStringView text);

// A frequency or tone text with its first "," read as the decimal point.
QString decimalCommaAsPoint(QStringView text);

// Thousandths in the form "#.000": 145500000 gives "145500.000", 500 gives ".500", 0 ".000".
// A frequency in Hz so gives its kHz with three decimals, every hertz digit kept.
QString formatThousandths(qint64 thousandths);

// An editor frequency field as it is left when it loses the focus: the number it begins with
// (first "," read as ".", 0 when none) in the form "#.000".
QString formatFrequencyField(QStringView text);

// A frequency field in kHz (the memory editor's, the VFO register editor's, the "Real Time"
// frequency entry): up to six digits of kilohertz, the point and up to three decimals of them
// (whole hertz), each part as far as it is typed. A comma typed is the decimal point: "14,1"
// enters "14.1", as "." would.
extern const civ::TextRule kFrequencyFieldRule;

// A frequency text in kHz ("145500.000", "7074.5", "145500", "7074,5") as whole Hz. Nothing
// for a text that is not a plain decimal number, for fractions of a hertz and for frequencies
// beyond the radio's ten BCD digits.
std::optional<qint64> hzFromKHzText(QStringView text);

// A tone text in Hz ("88.5", "88,5", "67") in tenths of a hertz; nothing for a text that is not
// a plain decimal number or has a fraction finer than a tenth.
std::optional<int> toneTenthsFromText(QStringView text);

} // namespace qb
