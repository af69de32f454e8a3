#include "ui/Vocabulary.h"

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

const QStringList &modeList()
{
    // Not the radio's mode-code order: the memory codec maps between the two.
    static const QStringList items{"CW", "LSB", "USB", "RTTY", "FM", "WFM", "AM", "CW-R", "RTTY-R"};
    return items;
}

const QStringList &filterList()
{
    static const QStringList items{"1", "2", "3"};
    return items;
}

const QStringList &toneList()
{
    static const QStringList items{
        "Off",   "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
        "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8",
        "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
        "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5",
        "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7", "218.1",
        "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
    return items;
}

const QStringList &dtcsPolList()
{
    static const QStringList items{"Off", "NN", "NR", "RN", "RR"};
    return items;
}

const QStringList &dtcsCodeList()
{
    static const QStringList items{
        "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071",
        "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
        "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
        "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
        "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
        "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
        "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
        "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};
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

} // namespace qb::vocab
