/*
 * Builds the label texts of the VFO registers, with each list made on first use and kept.
 * registerList takes its entries from registerLabel, which reads the band part from
 * registerBandLabels.
 */
#include "pages/channels/RegisterLists.h"

#include "civ/Bands.h"

namespace qb::regtable {

const QStringList &registerBandLabels()
{
    static const QStringList list = [] {
        QStringList labels;
        for (const civ::Band &band : civ::bands())
            labels << QString::fromLatin1(band.registerLabel);
        return labels;
    }();
    return list;
}

QString registerLabel(int band, int reg)
{
    // Both numbers count from 1, hence the band - 1 below.
    if (band < 1 || band > kRegisterBands || reg < 1 || reg > kRegistersPerBand)
        return {};
    return registerBandLabels().at(band - 1) + QLatin1Char('/') + QString::number(reg);
}

const QStringList &registerList()
{
    static const QStringList list = [] {
        QStringList rows;
        // Bands form the outer loop, so a register stands at (band - 1) * kRegistersPerBand + reg
        // - 1.
        for (int band = 1; band <= kRegisterBands; ++band) {
            for (int reg = 1; reg <= kRegistersPerBand; ++reg)
                rows << registerLabel(band, reg);
        }
        return rows;
    }();
    return list;
}

} // namespace qb::regtable
