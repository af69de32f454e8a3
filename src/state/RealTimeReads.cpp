#include "state/RealTimeReads.h"

namespace qb::live {

QStringList realInitBodies(int tbw)
{
    // The set-mode items 03..08 hold the lower and upper edge of each bandwidth choice.
    const int lowerEdgeItem = 3 + 2 * tbw;
    const QString item = QStringLiteral("1A 05 00 %1");
    QStringList bodies{
        QStringLiteral("07"),             // VFO mode
        QStringLiteral("0F 00"),          // split off
        QStringLiteral("07 00"),          // VFO A
        QStringLiteral("08 A0 01"),       // memory bank A
        QStringLiteral("08 00 01"),       // memory channel 1
        QStringLiteral("14 01"),          // AF level
        QStringLiteral("14 02"),          // RF gain
        QStringLiteral("14 03"),          // squelch
        QStringLiteral("03"),             // frequency
        QStringLiteral("04"),             // mode and filter
        QStringLiteral("1A 00 01 00 01"), // bank A, channel 1
        QStringLiteral("1A 06"),          // transmit bandwidth choice
        QStringLiteral("11"),             // attenuator
        QStringLiteral("16 02"),          // preamplifier
        QStringLiteral("16 22"),          // noise blanker
        // A function frame with a data byte switches the function; without one it reads it.
        QStringLiteral("16 41"), // auto notch
        QStringLiteral("16 40"), // noise reduction
        QStringLiteral("16 48"), // manual notch 1
        QStringLiteral("16 51"), // manual notch 2
        QStringLiteral("16 46"), // VOX
        QStringLiteral("16 44"), // speech compressor
        QStringLiteral("16 47"), // break-in
        QStringLiteral("16 12"), // AGC speed
        QStringLiteral("16 4C"), // voice squelch control
    };
    bodies << item.arg(lowerEdgeItem, 2, 16, QLatin1Char(u'0')).toUpper()
           << item.arg(lowerEdgeItem + 1, 2, 16, QLatin1Char(u'0')).toUpper();
    return bodies;
}

QStringList refreshBodies()
{
    return {QStringLiteral("11"), QStringLiteral("16 02"), QStringLiteral("1C 01"),
            QStringLiteral("1C 00")};
}

QString sMeterBody()
{
    return QStringLiteral("15 02");
}

QStringList toneFunctionBodies()
{
    return {QStringLiteral("16 42"), QStringLiteral("16 43"), QStringLiteral("16 4B")};
}

QStringList agcBodies()
{
    return {QStringLiteral("16 12"), QStringLiteral("1A 04")};
}

QString filterWidthBody()
{
    return QStringLiteral("1A 03");
}

QString repeaterToneBody()
{
    return QStringLiteral("1B 00");
}

QString squelchToneBody()
{
    return QStringLiteral("1B 01");
}

QString dtcsCodeBody()
{
    return QStringLiteral("1B 02");
}

bool periodicReadWanted(bool linkUp, const QList<TrxFrame> &waiting, const TrxFrame &frame)
{
    return linkUp && !waiting.contains(frame);
}

} // namespace qb::live
