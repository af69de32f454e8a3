#include "pages/realtime/WinQRGInput.h"

#include "pages/channels/NumberText.h"
#include "pages/realtime/FrequencyEntry.h"
#include "ui/Notifier.h"
#include "ui/TextRuleValidator.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qb::realtime {

namespace {

WinQRGInput *openDialog = nullptr;

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

WinQRGInput::WinQRGInput(std::function<void(qint64 hz)> setQRG, QWidget *parent)
    : QDialog(parent)
    , setQRG_(std::move(setQRG))
{
    setObjectName(QStringLiteral("WinQRGInput"));
    setWindowTitle(QStringLiteral("Untitled"));
    setModal(true);
    setFixedSize(300, 200);

    caption_ = new QLabel(QStringLiteral("Enter QRG in KHz"), this);
    caption_->setObjectName(QStringLiteral("StaticText1"));
    caption_->setGeometry(80, 40, 140, 20);
    caption_->setFont(pixelFont(14));

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("EditQRG"));
    edit_->setGeometry(20, 79, 260, 58);
    edit_->setFont(pixelFont(40, true));
    // Kilohertz as every frequency field takes them: a comma typed is the point.
    holdToRule(*edit_, kFrequencyFieldRule);

    set_ = new QPushButton(QStringLiteral("Set QRG"), this);
    set_->setObjectName(QStringLiteral("PushButton1"));
    set_->setGeometry(200, 160, 80, 20);
    set_->setDefault(true);
    connect(set_, &QPushButton::clicked, this, &WinQRGInput::PushButton1_Action);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("PushCancel"));
    cancel_->setGeometry(20, 160, 80, 20);
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &WinQRGInput::PushCancel_Action);

    openDialog = this;
}

WinQRGInput::~WinQRGInput()
{
    if (openDialog == this)
        openDialog = nullptr;
}

WinQRGInput *WinQRGInput::current()
{
    return openDialog;
}

void WinQRGInput::PushButton1_Action()
{
    const std::optional<qint64> hz = enteredFrequency(edit_->text());
    if (!hz) {
        notifier().beep();
        notifier().message(kInvalidFrequency);
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    if (setQRG_)
        setQRG_(*hz);
    accept();
}

void WinQRGInput::PushCancel_Action()
{
    reject();
}

} // namespace qb::realtime
