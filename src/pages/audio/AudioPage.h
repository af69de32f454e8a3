#pragma once
// The "Audio" page: the transmit bandwidth edges and the width in use, the monitor, VOX,
// side-tone and compressor levels, and four switches. Its slider read-outs, its share of the
// two mirrors with the "Setup" page (the monitor switch PopTXMonitor <-> PopTXMonitor2 and the
// monitor level SliderAudio(0) <-> SliderTXMon), "Reset", the transfer with the radio, the reply
// decoder GetAudio and the page's defaults.
//
// The controls are the page's state; the handlers reach them by name through the window's
// registry. Nothing but "Write to TRX" sends anything to the radio.

#include "pages/ItemControls.h"
#include "ui/RefusedWrites.h"
#include "ui/Subsystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractSlider;
class QComboBox;
class QLabel;

namespace qb {

class ControlRegistry;
class PageHost;

class AudioPage : public Subsystem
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
    void GetAudio(const QString &hex, const QByteArray &body);

private:
    QComboBox *popup(const QString &name, int index) const;
    QAbstractSlider *slider(const QString &name, int index) const;
    QLabel *label(const QString &name, int index) const;
    void showBandwidth(int item);
    void showCompressor(bool on);
    void showVox(bool on);

    ControlRegistry &registry_;
    PageHost &host_;
    pages::ItemControls items_;
    RefusedWrites refusals_;
};

std::unique_ptr<Subsystem> installAudioPage(PageHost &host);

} // namespace qb
