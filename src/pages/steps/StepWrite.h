#pragma once
// A "Filter Width" or "AGC Time" write as the page's frames build it (pure logic, no widget): its
// bodies in order, and what the page follows and names of them. Each page's write adds the last
// selection it makes before its closing one, where the window's selection stands until its echo
// comes.

#include "link/WriteAnswers.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace qb {

struct StepWrite
{
    QList<QByteArray> bodies;
    // The writes the radio answers, by name ("CI-V Transceive", "CW Filter 1 Sharp", "SSB Mid").
    QList<NamedWrite> answered;
    // The values left out, by name.
    QStringList notSent;
    // The values left out as never read from the radio, by name.
    QStringList unread;
};

} // namespace qb
