#include "ui/Vocabulary.h"

#include "civ/Modes.h"
#include "civ/Tones.h"

namespace qb::vocab {

namespace {

QStringList numbers(int first, int last, int step)
{
    QStringList items;
    for (int n = first; n <= last; n += step)
        items << QString::number(n);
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
    static const QStringList items{"Bank A", "Bank B", "Bank C", "Bank D", "Bank E"};
    return items;
}

const QStringList &widthList()
{
    // Rows below 10 are the narrow class (500 Hz and less); the page's handlers rely on it.
    static const QStringList items = numbers(50, 500, 50) + numbers(600, 3600, 100);
    return items;
}

const QStringList &widthListRTTY()
{
    // The radio's RTTY filters end at 2700 Hz; the stored list text ends with a line break,
    // which leaves an empty, selectable last row.
    static const QStringList items = widthList().mid(0, 32) + QStringList{QString()};
    return items;
}

const QStringList &widthListAM()
{
    static const QStringList items = numbers(200, 10000, 200);
    return items;
}

const QStringList &agcSpeedList()
{
    static const QStringList items{"Fast", "Mid", "Slow"};
    return items;
}

const QStringList &agcTimeList()
{
    static const QStringList items{"Off", "0.1", "0.2", "0.3", "0.5", "0.8", "1.2",    "1.6",
                                   "2.0", "2.5", "3.0", "4.0", "5.0", "6.0", QString()};
    return items;
}

const QStringList &agcTimeListAM()
{
    static const QStringList items{"Off", "0.3", "0.5", "0.8", "1.2", "1.6", "2.0",    "2.5",
                                   "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", QString()};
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
