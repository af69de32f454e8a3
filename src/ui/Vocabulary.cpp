#include "ui/Vocabulary.h"

#include "civ/AgcTimes.h"
#include "civ/FilterWidths.h"
#include "civ/MemoryRecord.h"
#include "civ/Modes.h"
#include "civ/Tones.h"

#include <span>

namespace qb::vocab {

namespace {

QStringList numbers(int first, int last, int step)
{
    QStringList items;
    for (int n = first; n <= last; n += step)
        items << QString::number(n);
    return items;
}

QStringList hertzTexts(std::span<const int> widths)
{
    QStringList items;
    for (const int hz : widths)
        items << QString::number(hz);
    return items;
}

// "Off" for 0, else seconds with one decimal: "0.1", "6.0".
QStringList secondsTexts(std::span<const int> tenths)
{
    QStringList items;
    for (const int t : tenths)
        items << (t == 0 ? QStringLiteral("Off")
                         : QString::number(t / 10) + QLatin1Char('.') + QString::number(t % 10));
    return items;
}

} // namespace

QStringList modeNames()
{
    QStringList items;
    for (int code : civ::modeListOrder())
        items << civ::modeName(code);
    return items;
}

QStringList subToneTexts()
{
    QStringList items;
    for (int tenths : civ::ctcssTones())
        items << civ::toneText(tenths);
    return items;
}

QStringList dtcsPolarityTexts()
{
    QStringList items;
    for (civ::DtcsPolarity polarity : civ::dtcsPolarities())
        items << civ::polarityText(polarity);
    return items;
}

QStringList dtcsCodeTexts()
{
    QStringList items;
    for (int code : civ::dtcsCodes())
        items << civ::dtcsCodeText(code);
    return items;
}

const QStringList &modeList()
{
    // Not the radio's mode-code order: the memory codec maps between the two.
    static const QStringList items = modeNames();
    return items;
}

const QStringList &filterList()
{
    static const QStringList items = numbers(civ::kFirstFilter, civ::kLastFilter, 1);
    return items;
}

const QStringList &toneList()
{
    static const QStringList items = QStringList{QStringLiteral("Off")} + subToneTexts();
    return items;
}

const QStringList &dtcsPolList()
{
    static const QStringList items = QStringList{QStringLiteral("Off")} + dtcsPolarityTexts();
    return items;
}

const QStringList &dtcsCodeList()
{
    static const QStringList items = dtcsCodeTexts();
    return items;
}

const QStringList &dupList()
{
    static const QStringList items{"Off", "DUP-", "DUP+"};
    return items;
}

const QStringList &bankList()
{
    static const QStringList items = [] {
        QStringList banks;
        for (int bank = 0; bank < civ::kMemoryBanks; ++bank)
            banks << QStringLiteral("Bank ") + civ::bankLetterOfIndex(bank);
        return banks;
    }();
    return items;
}

const QStringList &widthList()
{
    static const QStringList items = hertzTexts(civ::cwSsbFilterWidths());
    return items;
}

const QStringList &widthListRTTY()
{
    // The stored list text ends with a line break, which leaves an empty, selectable last row.
    static const QStringList items = hertzTexts(civ::rttyFilterWidths()) + QStringList{QString()};
    return items;
}

const QStringList &widthListAM()
{
    static const QStringList items = hertzTexts(civ::amFilterWidths());
    return items;
}

const QStringList &agcSpeedList()
{
    static const QStringList items{"Fast", "Mid", "Slow"};
    return items;
}

const QStringList &agcTimeList()
{
    // As the RTTY widths, with an empty last row.
    static const QStringList items = secondsTexts(civ::agcTimeTenths()) + QStringList{QString()};
    return items;
}

const QStringList &agcTimeListAM()
{
    static const QStringList items = secondsTexts(civ::agcTimeTenthsAm()) + QStringList{QString()};
    return items;
}

const QStringList &onOffList()
{
    static const QStringList list{"Off", "On"};
    return list;
}

const QStringList &breakInList()
{
    static const QStringList list{"Off", "Semi", "Full"};
    return list;
}

const QStringList &sideList()
{
    static const QStringList list{"LSB", "USB"};
    return list;
}

} // namespace qb::vocab
