#pragma once
// How a message names the channels a command left undone: a line for each bank and reason,
// "Bank A, channels 41-99, 1A-3B, C1: no answer", the channels by the labels the memory table
// gives them and those in a row as a run, so that no list is so long that the box cuts it.

#include <QList>
#include <QString>
#include <QStringList>

namespace qb {

// A channel (1..107 of its bank) and why it was left undone ("no answer").
struct ChannelFault
{
    int bank = 0;
    int channel = 0;
    QString why;
};

// The channel as the memory table labels it ("12", "1A", "C2"); a channel no row has by its
// number.
QString channelText(int channel);
// The lines, one for each bank and reason in the order they first came, the channels in the
// table's order: three or more in a row (of the regular channels, the scan edges or the call
// channels) as a run ("41-99", "1A-3B"), the others one by one.
QStringList channelFaultLines(const QList<ChannelFault> &faults);

} // namespace qb
