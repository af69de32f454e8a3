#pragma once
// The "Audio" page: the transmit bandwidth edges and the width in use, the monitor, VOX,
// side-tone and compressor levels, and four switches. Its share of the two mirrors with the
// "Setup" page (the monitor switch PopTXMonitor <-> PopTXMonitor2 and the monitor level
// SliderAudio(0) <-> SliderTXMon), and what its reply decoder GetAudio shows besides the items:
// the bandwidth read-out and the compressor and VOX lamps of the "Real Time" page. Its sliders'
// read-outs follow their binding rows (ItemPage.h).
//
// The controls are the page's state; the handlers reach them by name through the window's
// registry. Nothing but "Write to TRX" sends anything to the radio.

#include "pages/items/ItemPage.h"

#include <QString>

#include <memory>
#include <span>

namespace qb {

class PageHost;

class AudioPage : public pages::ItemPage
{
public:
    AudioPage(PageHost &host, std::span<const pages::ItemBinding> table,
              pages::ItemPageFacts facts);

    void PopTXMonitor_Change();

private:
    void alsoMove(const pages::ItemBinding &row, int position) override;
    void alsoShow(const pages::ItemReply &reply) override;
    void showBandwidth(int item);
    void showCompressor(bool on);
    void showVox(bool on);
};

std::unique_ptr<Subsystem> installAudioPage(PageHost &host);

} // namespace qb
