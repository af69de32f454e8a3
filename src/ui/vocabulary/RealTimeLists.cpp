/*
 * Holds the fixed row texts for choice lists such as bands, tones, filters and memory channels.
 * Each public list is a function-local static, filled on the first call and returned by const
 * reference, so callers share one copy. The titled lists keep a caption in row 0 and their choices
 * from row 1 on; some of them are put together from the plain lists or from the tone and code
 * lists.
 */
#include "ui/vocabulary/RealTimeLists.h"
#include "ui/Vocabulary.h"

namespace qb::vocab {

namespace {

QStringList withCaption(const char *caption, const QStringList &items)
{
    QStringList rows{QString::fromLatin1(caption)};
    rows << items;
    return rows;
}

// The 50 sub tones in Hz, as the radio numbers them: the tone list without its "Off".
const QStringList &subTones()
{
    // The caption later takes the place of "Off", so a tone keeps its row: row 1 of toneList() is
    // row 0 here and row 1 again in the TX and RX title lists.
    static const QStringList items = toneList().mid(1);
    return items;
}

// The 104 DTCS codes, as the radio numbers them.
const QStringList &dtcsCodes()
{
    return dtcsCodeList();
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
    // The sum is a new list, so scanEdgeList() keeps its six rows; here "1A" is row 1, "3B" row 6
    // and the blank row 7.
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
    // The lambda runs once to fill the const list; row and channel number agree, with "Mem" in row
    // 0 and channel 99 in row 99.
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
    // Banks count from 1, like the rows of bankTitleList(); 0, negative numbers and anything above
    // 5 give a null string.
    if (bank < 1 || bank > 5)
        return {};
    // Bank 3 gives 'A' + 2, so "Bank C".
    return QStringLiteral("Bank ") + QChar(u'A' + (bank - 1));
}

} // namespace qb::vocab
