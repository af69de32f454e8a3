#pragma once
// The "Audio" page: the transmit bandwidth edges and the width in use, the monitor, VOX,
// side-tone and compressor levels, and four switches. Its slider read-outs, its share of the
// two mirrors with the "Setup" page (the monitor switch PopTXMonitor <-> PopTXMonitor2 and the
// monitor level SliderAudio(0) <-> SliderTXMon), "Reset", the transfer with the radio, the reply
// decoder GetAudio and the page's defaults.
//
// The controls are the page's state; the handlers reach them by name through the window's
// registry. Nothing but "Write to TRX" sends anything to the radio.

#include "pages/items/ItemPage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace qb {

class PageHost;

class AudioPage : public pages::ItemPage
{
public:
    // Registers the page's handlers in the host's handler table and GetAudio in its reply
    // dispatch.
    explicit AudioPage(PageHost &host);

    static QStringList handlerNames();

    void SliderAudio_ValueChanged(int index);
    void PopTXMonitor_Change();
    void PushDefault7_Action();
    void PushRead7_Action();
    void PushWrite7_Action();
    void PushSave7_Action();
    void PushLoad7_Action();

    // The reply decoder: replies and echoes of the page's items.
    void GetAudio(const QByteArray &body);

private:
    void showBandwidth(int item);
    void showCompressor(bool on);
    void showVox(bool on);
};

std::unique_ptr<Subsystem> installAudioPage(PageHost &host);

} // namespace qb
