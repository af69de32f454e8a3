#include "ui/vocabulary/RealTimeLists.h"

namespace qb::vocab {

namespace {

QStringList withCaption(const char *caption, const QStringList &items)
{
    QStringList rows{QString::fromLatin1(caption)};
    rows << items;
    return rows;
}

// The 50 sub tones in Hz, as the radio numbers them.
const QStringList &subTones()
{
    static const QStringList items{
        "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
        "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
        "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
        "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
        "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
    return items;
}

// The 104 DTCS codes, as the radio numbers them.
const QStringList &dtcsCodes()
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

} // namespace

const QStringList &bandList()
{
    static const QStringList items{"160m", "80m", "40m", "30m", "20m",  "17m", "15m",
                                   "12m",  "10m", "6m",  "2m",  "70cm", "GEN"};
    return items;
}

const QStringList &tsList()
{
    static const QStringList items{"Off",     "100Hz", "1KHz",  "5KHz",   "10KHz",
                                   "12.5KHz", "20KHz", "25KHz", "100KHz", ""};
    return items;
}

const QStringList &scanEdgeList()
{
    static const QStringList items{"1A", "1B", "2A", "2B", "3A", "3B"};
    return items;
}

const QStringList &notchWidthList()
{
    static const QStringList items{"Wide", "Middle", "Narrow"};
    return items;
}

const QStringList &toneModeList()
{
    static const QStringList items{"Tones", "Off", "TX", "TX+RX", "DTCS"};
    return items;
}

const QStringList &txToneTitleList()
{
    static const QStringList items = withCaption("TX Tones", subTones());
    return items;
}

const QStringList &rxToneTitleList()
{
    static const QStringList items = withCaption("RX Tones", subTones());
    return items;
}

const QStringList &dtcsPolTitleList()
{
    static const QStringList items{"DTCS Pol.", "NN", "NR", "RN", "RR"};
    return items;
}

const QStringList &dtcsCodeTitleList()
{
    static const QStringList items = withCaption("DTCS Cde", dtcsCodes());
    return items;
}

const QStringList &ssbTbwTitleList()
{
    static const QStringList items = withCaption("SSB TBW", notchWidthList());
    return items;
}

const QStringList &cwBreakInTitleList()
{
    // Worded apart from the CW/RTTY page's break-in list on purpose.
    static const QStringList items{"CW BK", "Off", "Semi BK", "Full BK"};
    return items;
}

const QStringList &agcSpeedTitleList()
{
    static const QStringList items{"AGC", "Fast", "Mid", "Slow"};
    return items;
}

const QStringList &preampTitleList()
{
    static const QStringList items{"Pre/Att", "Off", "P.Amp", "Att"};
    return items;
}

const QStringList &filterTitleList()
{
    static const QStringList items{"Filter", "1", "2", "3", ""};
    return items;
}

const QStringList &bankTitleList()
{
    static const QStringList items{"Bank", "A", "B", "C", "D", "E"};
    return items;
}

const QStringList &scanEdgeTitleList()
{
    static const QStringList items = withCaption("Edges", scanEdgeList() + QStringList{""});
    return items;
}

const QStringList &modeTitleList()
{
    static const QStringList items{"Mode", "CW",  "LSB", "USB",  "RTTY",
                                   "FM",   "WFM", "AM",  "CW-R", "RTTY-R"};
    return items;
}

const QStringList &memoryTitleList()
{
    static const QStringList items = [] {
        QStringList rows{QStringLiteral("Mem")};
        for (int channel = 1; channel <= 99; ++channel)
            rows << QString::number(channel);
        return rows;
    }();
    return items;
}

QString bankChannelCaption(int bank)
{
    if (bank < 1 || bank > 5)
        return {};
    return QStringLiteral("Bank ") + QChar(u'A' + (bank - 1));
}

} // namespace qb::vocab
