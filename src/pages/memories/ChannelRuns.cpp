/*
 * Turns single channel faults into message lines in two steps: faults are first gathered by bank
 * and reason, then each gathered set of channels is sorted and folded into runs. Nothing is kept
 * between calls.
 */
#include "pages/memories/ChannelRuns.h"

#include "civ/MemoryRecord.h"
#include "pages/channels/MemoryRow.h"

#include <algorithm>

namespace qb {
namespace {

// Runs stay within the regular channels, the scan edges or the call channels: "99-1A" would
// name no run the table shows.
int groupOf(int channel)
{
    if (channel < civ::kFirstScanEdgeChannel)
        return 0;
    return channel < civ::kFirstCallChannel ? 1 : 2;
}

// Two neighbours stay apart: 41 and 42 give "41, 42", while 41, 42 and 43 give "41-43".
constexpr qsizetype kShortestRun = 3;

// Takes its own copy to sort. The channels must be distinct: a repeated number is not one more
// than the last, so it would break a run.
QString channelsText(QList<int> channels)
{
    std::sort(channels.begin(), channels.end());
    QStringList named;
    for (qsizetype first = 0; first < channels.size();) {
        qsizetype last = first;
        while (last + 1 < channels.size() && channels.at(last + 1) == channels.at(last) + 1 &&
               groupOf(channels.at(last + 1)) == groupOf(channels.at(first)))
            ++last;
        if (last - first + 1 >= kShortestRun) {
            named.append(channelText(channels.at(first)) + QLatin1Char('-') +
                         channelText(channels.at(last)));
        } else {
            for (qsizetype i = first; i <= last; ++i)
                named.append(channelText(channels.at(i)));
        }
        first = last + 1;
    }
    return named.join(QStringLiteral(", "));
}

} // namespace

QString channelText(int channel)
{
    // Channels count from 1 and table rows from 0, so channel 12 takes the label of row 11.
    const QString label = memoryRowLabel(channel - 1);
    return label.isEmpty() ? QString::number(channel) : label;
}

QStringList channelFaultLines(const QList<ChannelFault> &faults)
{
    struct Line
    {
        int bank;
        QString why;
        QList<int> channels;
    };
    QList<Line> lines;
    for (const ChannelFault &fault : faults) {
        // A search through the list keeps the lines in the order their first faults came.
        auto line = std::find_if(lines.begin(), lines.end(), [&fault](const Line &l) {
            return l.bank == fault.bank && l.why == fault.why;
        });
        if (line == lines.end()) {
            lines.append({fault.bank, fault.why, {}});
            // The append may move the list's storage, so the iterator is taken anew.
            line = lines.end() - 1;
        }
        if (!line->channels.contains(fault.channel))
            line->channels.append(fault.channel);
    }
    QStringList texts;
    for (const Line &line : lines) {
        const bool one = line.channels.size() == 1;
        texts.append(QStringLiteral("Bank ") + civ::bankLetterOfNumber(line.bank) +
                     (one ? QStringLiteral(", channel ") : QStringLiteral(", channels ")) +
                     channelsText(line.channels) + QStringLiteral(": ") + line.why);
    }
    return texts;
}

} // namespace qb
