/*
 * Builds the item texts of the popups, each list once on its first call, and returns a reference
 * to that same list afterwards. Lists taken from civ or the vocabulary keep the order of their
 * source, since the handlers work with row numbers. A list with a caption has its items one row
 * further down than the source list. bankChannelCaption differs in making a new text at each call.
 */
#include "pages/realtime/RealTimeLists.h"
#include "ui/Vocabulary.h"

#include "civ/Bands.h"
#include "civ/MemoryRecord.h"
#include "civ/TuningSteps.h"

namespace qb::realtime {

namespace {

// The caption takes row 0, so the item at index i moves to row i + 1: "Wide" is index 0 in
// notchWidthList() and row 1 in ssbTbwTitleList().
QStringList withCaption(const char *caption, const QStringList &items)
{
    QStringList rows{QString::fromLatin1(caption)};
    rows << items;
    return rows;
}

} // namespace

const QStringList &bandList()
{
    // The lambda runs once, when the static is initialised, so the reference returned stays valid
    // until the program ends.
    static const QStringList items = [] {
        QStringList labels;
        for (const civ::Band &band : civ::bands())
            labels << QString::fromLatin1(band.label);
        return labels;
    }();
    return items;
}

const QStringList &tsList()
{
    static const QStringList items = [] {
        QStringList labels;
        for (const civ::TuningStep &step : civ::tuningSteps())
            labels << QString::fromLatin1(step.label);
        // The empty item has no tuning step behind it: its row equals the number of steps, one
        // past the last valid index.
        return labels << QString();
    }();
    return items;
}

const QStringList &scanEdgeList()
{
    static const QStringList items = [] {
        QStringList labels;
        for (const char *label : civ::kScanEdgeLabels)
            labels << QString::fromLatin1(label);
        return labels;
    }();
    return items;
}

const QStringList &notchWidthList()
{
    // The index is the width number that notchWidthChanged sends, 0 to 2, so a new order would
    // send the wrong width.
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
    static const QStringList items = withCaption("TX Tones", vocab::subToneTexts());
    return items;
}

const QStringList &rxToneTitleList()
{
    static const QStringList items = withCaption("RX Tones", vocab::subToneTexts());
    return items;
}

const QStringList &dtcsPolTitleList()
{
    static const QStringList items = withCaption("DTCS Pol.", vocab::dtcsPolarityTexts());
    return items;
}

const QStringList &dtcsCodeTitleList()
{
    static const QStringList items = withCaption("DTCS Cde", vocab::dtcsCodeTexts());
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
    static const QStringList items = withCaption("Filter", vocab::filterList() + QStringList{""});
    return items;
}

const QStringList &bankTitleList()
{
    static const QStringList items = [] {
        QStringList rows{QStringLiteral("Bank")};
        // bankLetterOfIndex counts from 0, but the caption shifts the rows by one: index 0 lands
        // on row 1, which makes the row the bank number PopBankReal_Change sends.
        for (int bank = 0; bank < civ::kMemoryBanks; ++bank)
            rows << civ::bankLetterOfIndex(bank);
        return rows;
    }();
    return items;
}

const QStringList &scanEdgeTitleList()
{
    // The empty text lands on row 7, past the six edges on rows 1 to 6.
    static const QStringList items = withCaption("Edges", scanEdgeList() + QStringList{""});
    return items;
}

const QStringList &modeTitleList()
{
    static const QStringList items = withCaption("Mode", vocab::modeNames());
    return items;
}

const QStringList &memoryTitleList()
{
    static const QStringList items = [] {
        QStringList rows{QStringLiteral("Mem")};
        for (int channel = 1; channel <= civ::kRegularChannels; ++channel)
            rows << QString::number(channel);
        return rows;
    }();
    return items;
}

QString bankChannelCaption(int bank)
{
    // Takes the bank number from 1, unlike the index used in bankTitleList(). Testing the letter
    // keeps an unknown bank from giving a bare "Bank ".
    const QString letter = civ::bankLetterOfNumber(bank);
    return letter.isEmpty() ? QString() : QStringLiteral("Bank ") + letter;
}

} // namespace qb::realtime
