#include "app/WinConfig.h"

#include "app/PortPopup.h"
#include "link/PortSettingsFile.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "ui/FocusChain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <array>

namespace qb {
namespace {

enum class Kind { Label, Popup, PortList, Check, Slider, Push, Spin, Edit };

struct DialogControl
{
    const char *name;
    Kind kind;
    const char *text; // caption, or the slider's tooltip
    QRect rect;
};

// Top to bottom; each label left of its control; the two line settings form a short column on
// the right beside the flow-control rows.
const std::array<DialogControl, 30> kControls = {{
    {"StaticText3", Kind::Label, "Port:", {20, 20, 130, 20}},
    {"PopupPort", Kind::PortList, "", {160, 18, 181, 24}},
    {"StaticText12", Kind::Label, "Use microKeyer:", {20, 55, 130, 20}},
    {"CheckMKTRX", Kind::Check, "", {160, 55, 20, 20}},
    {"StaticText2", Kind::Label, "Baud:", {20, 90, 130, 20}},
    {"PopupBaud", Kind::Popup, "", {160, 88, 100, 24}},
    {"StaticText6", Kind::Label, "Enable Xon:", {20, 130, 100, 20}},
    {"CheckXon", Kind::Check, "", {125, 130, 20, 20}},
    {"StaticText7", Kind::Label, "Enable CTS:", {20, 160, 100, 20}},
    {"CheckCTS", Kind::Check, "", {125, 160, 20, 20}},
    {"StaticText8", Kind::Label, "Enable DTR:", {20, 190, 100, 20}},
    {"CheckDTR", Kind::Check, "", {125, 190, 20, 20}},
    {"StaticText9", Kind::Label, "Set RTS Line:", {190, 130, 120, 20}},
    {"CheckRequestToSend", Kind::Check, "", {315, 130, 20, 20}},
    {"StaticText11", Kind::Label, "Set DTR Line:", {190, 160, 120, 20}},
    {"CheckDataTerminalReady", Kind::Check, "", {315, 160, 20, 20}},
    {"StaticText4", Kind::Label, "Poll Time:", {20, 240, 100, 20}},
    {"SliderPollTime",
     Kind::Slider,
     "For fast computers move slider more to the right",
     {125, 238, 160, 24}},
    {"StaticPollTime", Kind::Label, "350ms", {290, 240, 55, 20}},
    {"StaticText10", Kind::Label, "Show Comm Errors:", {20, 290, 140, 20}},
    {"CheckError", Kind::Check, "", {165, 290, 20, 20}},
    {"StaticText13", Kind::Label, "Control port:", {20, 330, 130, 20}},
    {"CheckControlPort", Kind::Check, "", {160, 330, 20, 20}},
    {"StaticText14", Kind::Label, "TCP port:", {20, 360, 130, 20}},
    {"SpinControlPort", Kind::Spin, "", {160, 358, 100, 24}},
    {"StaticText15", Kind::Label, "Address:", {20, 392, 130, 20}},
    {"EditControlAddress", Kind::Edit, "", {160, 390, 181, 24}},
    {"StaticControlOpens", Kind::Label, "", {20, 420, 321, 48}},
    {"PushCancel", Kind::Push, "Cancel", {20, 480, 100, 28}},
    {"PushOkay", Kind::Push, "Okay", {241, 480, 100, 28}},
}};

// The controls that only the serial link uses, in the order they are switched.
const std::array<const char *, 6> kSerialOnly = {"PopupPort", "CheckRequestToSend",
                                                 "CheckDTR",  "CheckXon",
                                                 "CheckCTS",  "CheckDataTerminalReady"};

QPointer<WinConfig> &openInstance()
{
    static QPointer<WinConfig> instance;
    return instance;
}

} // namespace

WinConfig *WinConfig::accessor(TransceiverLink &link, QWidget *parent,
                               ApplyControlPort applyControlPort)
{
    QPointer<WinConfig> &instance = openInstance();
    if (!instance)
        instance = new WinConfig(link, parent, std::move(applyControlPort));
    return instance;
}

void WinConfig::ShowModal(TransceiverLink &link, QWidget *parent, ApplyControlPort applyControlPort)
{
    QPointer<WinConfig> dialog = accessor(link, parent, std::move(applyControlPort));
    dialog->exec();
    if (dialog)
        delete dialog.data();
}

WinConfig::WinConfig(TransceiverLink &link, QWidget *parent, ApplyControlPort applyControlPort)
    : QDialog(parent)
    , link_(link)
    , applyControlPort_(std::move(applyControlPort))
{
    setObjectName(QStringLiteral("WinConfig"));
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(361, 530);
    build();
    Event_Open();
}

WinConfig::~WinConfig() = default;

void WinConfig::build()
{
    for (const DialogControl &entry : kControls) {
        QWidget *widget = nullptr;
        const QString text = QString::fromLatin1(entry.text);
        switch (entry.kind) {
        case Kind::Label: {
            auto *label = new QLabel(text, this);
            label->setStyleSheet(QStringLiteral("color: #334F9B;"));
            widget = label;
            break;
        }
        case Kind::Popup:
            widget = new QComboBox(this);
            break;
        case Kind::PortList:
            widget = new PortPopup(this);
            break;
        case Kind::Check:
            widget = new QCheckBox(this);
            break;
        case Kind::Slider: {
            auto *slider = new QSlider(Qt::Horizontal, this);
            slider->setRange(kMinPollTime, kMaxPollTime);
            slider->setValue(kDefaultPollTime);
            slider->setToolTip(text);
            widget = slider;
            break;
        }
        case Kind::Push:
            widget = new QPushButton(text, this);
            break;
        case Kind::Spin: {
            auto *spin = new QSpinBox(this);
            spin->setRange(control::kLowestControlPort, control::kHighestControlPort);
            widget = spin;
            break;
        }
        case Kind::Edit:
            widget = new QLineEdit(this);
            break;
        }
        widget->setObjectName(QLatin1String(entry.name));
        widget->setGeometry(entry.rect);
        controls_.insert(QLatin1String(entry.name), widget);
    }
    // The read-out beside the slider names nothing: it keeps the ordinary text colour.
    staticPollTime_ = qobject_cast<QLabel *>(control(QStringLiteral("StaticPollTime")));
    staticPollTime_->setStyleSheet(QString());
    popupPort_ = qobject_cast<PortPopup *>(control(QStringLiteral("PopupPort")));
    popupBaud_ = qobject_cast<QComboBox *>(control(QStringLiteral("PopupBaud")));
    for (const int rate : SerialLink::baudRates())
        popupBaud_->addItem(QString::number(rate));
    sliderPollTime_ = qobject_cast<QSlider *>(control(QStringLiteral("SliderPollTime")));
    spinControlPort_ = qobject_cast<QSpinBox *>(control(QStringLiteral("SpinControlPort")));
    editControlAddress_ = qobject_cast<QLineEdit *>(control(QStringLiteral("EditControlAddress")));
    staticControlOpens_ = qobject_cast<QLabel *>(control(QStringLiteral("StaticControlOpens")));
    staticControlOpens_->setStyleSheet(QString());
    staticControlOpens_->setWordWrap(true);

    auto *okay = qobject_cast<QPushButton *>(control(QStringLiteral("PushOkay")));
    auto *cancel = qobject_cast<QPushButton *>(control(QStringLiteral("PushCancel")));
    okay->setDefault(true);
    okay->setAutoDefault(true);
    cancel->setAutoDefault(false);

    connect(okay, &QPushButton::clicked, this, &WinConfig::PushOkay_Action);
    connect(cancel, &QPushButton::clicked, this, &WinConfig::PushCancel_Action);
    connect(check("CheckMKTRX"), &QCheckBox::toggled, this, &WinConfig::CheckMKTRX_Action);
    connect(sliderPollTime_, &QSlider::valueChanged, this, &WinConfig::SliderPollTime_ValueChanged);
    connect(check("CheckControlPort"), &QCheckBox::toggled, this, &WinConfig::ControlPort_Changed);
    connect(spinControlPort_, &QSpinBox::valueChanged, this, &WinConfig::ControlPort_Changed);
    connect(editControlAddress_, &QLineEdit::textChanged, this, &WinConfig::ControlPort_Changed);
    // The table lists the serial line's switches column by column; Tab reads them row by row,
    // as the window's pages do.
    chainInReadingOrder(this);
}

QCheckBox *WinConfig::check(const char *name) const
{
    return qobject_cast<QCheckBox *>(control(QLatin1String(name)));
}

void WinConfig::Event_Open()
{
    const PortSettings stored = loadPortSettings(preferencesFilePath());
    popupBaud_->setCurrentIndex(stored.baud);
    check("CheckXon")->setChecked(stored.xon);
    check("CheckCTS")->setChecked(stored.cts);
    check("CheckDTR")->setChecked(stored.dtr);
    check("CheckRequestToSend")->setChecked(stored.requestToSend);
    check("CheckDataTerminalReady")->setChecked(stored.dataTerminalReady);
    check("CheckError")->setChecked(link_.host().ShowErrors());
    check("CheckMKTRX")->setChecked(stored.useMK);
    sliderPollTime_->setValue(stored.pollTime);
    // The read-out follows the slider even when the value did not change.
    SliderPollTime_ValueChanged();

    int selected = -1;
    const QList<SerialPortEntry> ports = SerialLink::availablePorts();
    systemPorts_ = int(ports.size());
    for (int i = 0; i < ports.size(); ++i) {
        popupPort_->addPort(ports.at(i).name);
        if (ports.at(i).name.compare(stored.portName, Qt::CaseInsensitive) == 0)
            selected = i;
    }
    savedPort_ = stored.portName;
    // A saved port that is not plugged in now (an adapter pulled, the simulated radio not
    // started) is still the user's choice: shown as missing, and saved again by Okay, so that
    // one start without it does not lose it.
    if (selected < 0 && !stored.portName.isEmpty())
        selected = popupPort_->addMissingPort(stored.portName);
    popupPort_->setCurrentIndex(selected);

    const control::ControlPortSettings port =
        control::loadControlPortSettings(preferencesFilePath());
    check("CheckControlPort")->setChecked(port.on);
    spinControlPort_->setValue(port.port);
    editControlAddress_->setText(port.address);
    ControlPort_Changed();
}

QString WinConfig::opensText(bool on, const QString &address, int port)
{
    if (!on)
        return QStringLiteral("Off: no other program reaches the radio through this program.");
    const std::optional<QHostAddress> host = control::controlAddress(address);
    if (!host)
        return QStringLiteral("\"%1\" is no address: Okay keeps the control port off.")
            .arg(address);
    if (!control::opensBeyondThisMachine(*host))
        return QStringLiteral("Programs on this computer reach the radio at %1 port %2.")
            .arg(host->toString())
            .arg(port);
    return QStringLiteral("Every computer that reaches %1 port %2 can tune and key the radio, "
                          "without a password.")
        .arg(host->toString())
        .arg(port);
}

void WinConfig::ControlPort_Changed()
{
    staticControlOpens_->setText(opensText(check("CheckControlPort")->isChecked(),
                                           editControlAddress_->text(), spinControlPort_->value()));
}

void WinConfig::selectPort(const QString &name)
{
    if (name.isEmpty()) {
        popupPort_->setCurrentIndex(-1);
        return;
    }
    // The last row of that name wins, as at the dialog's opening.
    int selected = -1;
    for (int row = 0; row < popupPort_->count(); ++row) {
        if (popupPort_->itemData(row).toString().compare(name, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    popupPort_->setCurrentIndex(selected >= 0 ? selected : popupPort_->addMissingPort(name));
}

void WinConfig::CheckMKTRX_Action()
{
    const bool router = check("CheckMKTRX")->isChecked();
    if (router) {
        // Router mode uses no port, but the choice is the user's: it comes back with serial mode.
        if (popupPort_->currentIndex() >= 0)
            portBeforeRouter_ = popupPort_->portName();
        popupPort_->setCurrentIndex(-1);
    } else if (popupPort_->currentIndex() < 0) {
        selectPort(portBeforeRouter_.isEmpty() ? savedPort_ : portBeforeRouter_);
    }
    for (const char *name : kSerialOnly)
        control(QLatin1String(name))->setEnabled(!router);
}

QString WinConfig::portChoice() const
{
    if (popupPort_->currentIndex() >= 0)
        return popupPort_->portName();
    // Router mode shows no port, but the user's choice is kept for serial mode, this opening's
    // or the one saved before.
    return portBeforeRouter_.isEmpty() ? savedPort_ : portBeforeRouter_;
}

void WinConfig::SliderPollTime_ValueChanged()
{
    staticPollTime_->setText(QString::number(sliderPollTime_->value()) + QStringLiteral("ms"));
}

void WinConfig::PushOkay_Action()
{
    PortSettings settings;
    settings.portName = portChoice();
    settings.baud = popupBaud_->currentIndex();
    settings.xon = check("CheckXon")->isChecked();
    settings.cts = check("CheckCTS")->isChecked();
    settings.dtr = check("CheckDTR")->isChecked();
    settings.dataTerminalReady = check("CheckDataTerminalReady")->isChecked();
    settings.requestToSend = check("CheckRequestToSend")->isChecked();
    settings.pollTime = sliderPollTime_->value();
    settings.showErrors = check("CheckError")->isChecked();
    settings.useMK = check("CheckMKTRX")->isChecked();

    const QString error = savePortSettings(preferencesFilePath(), settings);
    if (!error.isEmpty())
        link_.host().message(error);
    control::ControlPortSettings port;
    port.on = check("CheckControlPort")->isChecked();
    port.port = spinControlPort_->value();
    port.address = editControlAddress_->text().trimmed();
    // A text that is no address is not kept: the stored one stays, and the port stays off.
    if (!control::controlAddress(port.address)) {
        port.address = control::loadControlPortSettings(preferencesFilePath()).address;
        port.on = false;
    }
    if (error.isEmpty()) {
        const QString portError = control::saveControlPortSettings(preferencesFilePath(), port);
        if (!portError.isEmpty())
            link_.host().message(portError);
    }
    // The missing port's row is no position in the system's list: the link has no port.
    const int row = popupPort_->currentIndex();
    link_.applyPortSettings(settings, row < systemPorts_ ? row : -1);
    if (applyControlPort_)
        applyControlPort_(port);
    accept();
}

void WinConfig::PushCancel_Action()
{
    reject();
}

} // namespace qb
