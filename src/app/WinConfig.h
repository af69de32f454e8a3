#pragma once
// The Preferences dialog: how the program reaches the transceiver (a serial port and its
// settings, or the router), the poll time, whether communication errors are shown, and the
// control port other programs reach the radio through (off, its TCP port, the address it listens
// on, and what that address opens). Nothing takes effect before Okay; Cancel changes nothing.

#include "control/ControlPortSettings.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;
class QSlider;

namespace qb {

class PortPopup;
class TransceiverLink;

class WinConfig : public QDialog
{
    Q_OBJECT

public:
    // Okay hands the control port's settings here to put into effect.
    using ApplyControlPort = std::function<void(const control::ControlPortSettings &)>;

    // The open dialog, or a new one, filled from the preferences file.
    static WinConfig *accessor(TransceiverLink &link, QWidget *parent = nullptr,
                               ApplyControlPort applyControlPort = {});
    // The Preferences command: shows it modally; it is gone when this returns.
    static void ShowModal(TransceiverLink &link, QWidget *parent = nullptr,
                          ApplyControlPort applyControlPort = {});

    explicit WinConfig(TransceiverLink &link, QWidget *parent = nullptr,
                       ApplyControlPort applyControlPort = {});
    ~WinConfig() override;

    // A control by its name ("PopupPort", "CheckMKTRX", "PushOkay", ...).
    QWidget *control(const QString &name) const { return controls_.value(name); }

    void Event_Open();
    void CheckMKTRX_Action();
    void SliderPollTime_ValueChanged();
    // The words under the address say what the control port opens, and to whom.
    void ControlPort_Changed();
    // What the address would open: this computer alone, every computer that reaches it, or
    // nothing for a text that is no address.
    static QString opensText(bool on, const QString &address, int port);
    void PushOkay_Action();
    void PushCancel_Action();

private:
    void build();
    QCheckBox *check(const char *name) const;
    // Selects the row of the port of that name, adding it as missing when the system does not
    // offer it; an empty name selects none.
    void selectPort(const QString &name);
    // The port Okay saves: the one on show, else (router mode) the one the router box cleared,
    // else the saved one; so that a round in router mode never loses the user's choice.
    QString portChoice() const;

    TransceiverLink &link_;
    QHash<QString, QWidget *> controls_;
    PortPopup *popupPort_ = nullptr;
    // The rows of the system's ports; a saved port that is missing has a row after them.
    int systemPorts_ = 0;
    // The port as saved, and the one the router box cleared: unticked again, the box shows the
    // port chosen before it was ticked, else the saved one.
    QString savedPort_;
    QString portBeforeRouter_;
    QComboBox *popupBaud_ = nullptr;
    QSlider *sliderPollTime_ = nullptr;
    QLabel *staticPollTime_ = nullptr;
    QSpinBox *spinControlPort_ = nullptr;
    QLineEdit *editControlAddress_ = nullptr;
    QLabel *staticControlOpens_ = nullptr;
    ApplyControlPort applyControlPort_;
};

} // namespace qb
