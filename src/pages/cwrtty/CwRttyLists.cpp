#include "pages/cwrtty/CwRttyLists.h"

namespace qb::cwrtty {

const QStringList &cwAbbreviationList()
{
    static const QStringList list{"Normal", "190->ANO", "190->ANT", "90 -> NO", "90 -> NT"};
    return list;
}

const QStringList &qsoIncrementList()
{
    static const QStringList list{"M1", "M2", "M3", "M4", ""};
    return list;
}

const QStringList &keyerTypeList()
{
    static const QStringList list{"Straight", "Bug-Key", "Elec-Key"};
    return list;
}

const QStringList &dotDashRatioList()
{
    // Tenths are counted as integers so that every step keeps exactly one decimal ("1:3.0").
    static const QStringList list = [] {
        QStringList items;
        for (int tenths = 28; tenths <= 45; ++tenths)
            items << QStringLiteral("1:%1.%2").arg(tenths / 10).arg(tenths % 10);
        items << QString();
        return items;
    }();
    return list;
}

const QStringList &polarityList()
{
    static const QStringList list{"Normal", "Reverse"};
    return list;
}

const QStringList &riseTimeList()
{
    static const QStringList list{"2 ms", "4 ms", "6 ms", "8 ms"};
    return list;
}

const QStringList &rttyMarkList()
{
    static const QStringList list{"1275 Hz", "1615 Hz", "2125 Hz", ""};
    return list;
}

const QStringList &rttyShiftList()
{
    static const QStringList list{"170 Hz", "200 Hz", "425 Hz", ""};
    return list;
}

const QStringList &rttyNewLineList()
{
    static const QStringList list{"CR or LF", "CR and LF", ""};
    return list;
}

QStringList repeatTimeItems()
{
    QStringList items;
    for (int seconds = 1; seconds <= 60; ++seconds)
        items << QString::number(seconds);
    return items;
}

QStringList breakInDelayItems()
{
    // Whole values drop their decimal ("2", "13"); counting in tenths avoids rounding drift.
    QStringList items;
    for (int tenths = 20; tenths <= 130; ++tenths) {
        items << (tenths % 10 == 0 ? QString::number(tenths / 10)
                                   : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10));
    }
    return items;
}

QStringList pitchItems()
{
    QStringList items;
    for (int hz = 300; hz <= 900; hz += 5)
        items << QString::number(hz) + QStringLiteral("Hz");
    return items;
}

} // namespace qb::cwrtty
