#include "memory/EditorRules.h"

#include "memory/NumberText.h"

namespace qb {
namespace {

constexpr double kLowestKHz = 30.0;

// The IC-7000's receive ranges in kHz, both ends included.
struct KHzRange
{
    double low;
    double high;
};
constexpr KHzRange kRadioRanges[] = {
    {30.0, 199999.999},
    {400000.0, 470000.0},
};

double kHzOf(const QString &text)
{
    return numericValue(frequencyText(text));
}

QString popupCell(const EditorPopupValue &popup)
{
    return popup.enabled ? popup.text : QStringLiteral("-");
}

void putSide(MemoryRow &row, const EditorSideValues &side, int qrg, int mode, int filter, int rxSub,
             int txSub, int dtcs, int code)
{
    row[qrg] = side.qrg;
    row[mode] = side.mode;
    row[filter] = side.filter;
    row[rxSub] = popupCell(side.rxSub);
    row[txSub] = popupCell(side.txSub);
    row[dtcs] = popupCell(side.dtcs);
    row[code] = popupCell(side.code);
}

} // namespace

bool radioHoldsKHz(double kHz)
{
    for (const KHzRange &range : kRadioRanges) {
        if (kHz >= range.low && kHz <= range.high)
            return true;
    }
    return false;
}

std::optional<UseRefusal> checkUse(const UseInput &input)
{
    const double f1 = kHzOf(input.qrg1);
    if (input.row == kCallChannel1Row && (f1 < 144000.0 || f1 > 148000.0))
        return UseRefusal{kMessageC1Band, true};
    if (input.row == kCallChannel2Row && (f1 < 430000.0 || f1 > 460000.0))
        return UseRefusal{kMessageC2Band, true};
    if (f1 < kLowestKHz && input.name.compare(QLatin1String("Blank"), Qt::CaseInsensitive) != 0)
        return UseRefusal{kMessageValidFrequency, false};
    // A frequency the radio cannot hold would only come back refused from "Write to TRX"; an
    // empty channel ("Blank" without a frequency) holds none.
    if (f1 >= kLowestKHz && !radioHoldsKHz(f1))
        return UseRefusal{kMessageValidFrequency, true};
    if (input.split) {
        const double f2 = kHzOf(input.qrg2);
        if (f2 < kLowestKHz)
            return UseRefusal{kMessageValidSplit, false};
        if (!radioHoldsKHz(f2))
            return UseRefusal{kMessageValidSplit, true};
    }
    return std::nullopt;
}

bool useStoresBlank(const QString &name, const QString &qrg1)
{
    return isBlankName(name) && kHzOf(qrg1) < kLowestKHz;
}

MemoryRow memoryRowFromEditor(const EditorValues &values)
{
    MemoryRow row = emptyMemoryRow();
    row[ColName] = values.name.trimmed();
    if (useStoresBlank(values.name, values.set1.qrg))
        return row;
    putSide(row, values.set1, ColRxQrg, ColMode, ColFilter, ColRxSub, ColTxSub, ColDtcs, ColCode);
    row[ColDup] =
        values.dup.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0 ? QString() : values.dup;
    row[ColScan] = values.scan ? QStringLiteral("On") : QStringLiteral("Off");
    row[ColSplit] = values.split ? QStringLiteral("On") : QStringLiteral("Off");
    if (values.split)
        putSide(row, values.set2, ColTxQrg, ColTxMode, ColTxFilter, ColTxRxSub, ColTxTxSub,
                ColTxDtcs, ColTxCode);
    return row;
}

} // namespace qb
