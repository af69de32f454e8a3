#include "pages/channels/EditorRules.h"

#include "civ/Bands.h"
#include "pages/channels/NumberText.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double kLowestKHz = civ::kLowestHz / 1000.0;

double kHzOf(const QString &text)
{
    return numericValue(decimalCommaAsPoint(text));
}

// "C1 can be used for 2m only !": the channel's label and the band the radio names it by.
QString callChannelMessage(const civ::CallChannel &call)
{
    return QStringLiteral("%1 can be used for %2 only !")
        .arg(QLatin1StringView(call.label), QLatin1StringView(call.bandLabel));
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
    // Compared as kHz, fraction included: a thousandth of a kHz past an edge is outside.
    for (const civ::FrequencyRange &range : civ::frequencyRanges()) {
        if (kHz >= range.lowHz / 1000.0 && kHz <= range.highHz / 1000.0)
            return true;
    }
    return false;
}

std::optional<UseRefusal> checkUse(const UseInput &input)
{
    const double f1 = kHzOf(input.qrg1);
    // Row r holds channel r + 1; the call channels are rows 105 and 106.
    const civ::CallChannel *call = civ::findCallChannel(input.row + 1);
    if (call && !civ::callChannelTakes(call->channel, f1))
        return UseRefusal{callChannelMessage(*call), true};
    if (f1 < kLowestKHz && !isBlankName(input.name))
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

bool isEditorName(const QString &name)
{
    return civ::holds(civ::kMemoryNameRule, name);
}

bool isPrintableName(const QString &name)
{
    return std::all_of(name.begin(), name.end(), civ::isMemoryNameCharacter);
}

bool useStoresBlank(const QString &name, const QString &qrg1)
{
    return isBlankName(name) && kHzOf(qrg1) < kLowestKHz;
}

MemoryRow memoryRowFromEditor(const EditorValues &values)
{
    MemoryRow row = emptyMemoryRow();
    row[ColName] = values.name.trimmed();
    if (useStoresBlank(values.name, values.set1.qrg)) {
        // An empty channel is stored as a read of it shows it, whatever case the name was typed in.
        row[ColName] = QStringLiteral("Blank");
        return row;
    }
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
