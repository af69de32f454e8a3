#pragma once
// The frequency-entry dialog: the user types a frequency in kilohertz and sets it with
// "Set QRG", or leaves with "Cancel". One is open at a time; it is made for each "Input" and
// gone when it closes.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::realtime {

class WinQRGInput : public QDialog
{
    Q_OBJECT
public:
    static inline const QString kInvalidFrequency = QStringLiteral("Enter a valid Frequency!");

    // setQRG receives the frequency in Hz that "Set QRG" sets.
    explicit WinQRGInput(std::function<void(qint64 hz)> setQRG, QWidget *parent = nullptr);
    ~WinQRGInput() override;

    // The dialog that is open, or nullptr.
    static WinQRGInput *current();

    QLineEdit *EditQRG() const { return edit_; }
    QPushButton *PushButton1() const { return set_; }
    QPushButton *PushCancel() const { return cancel_; }

    // "Set QRG": a text that is no frequency, or a frequency outside the radio's ranges, is
    // refused with a beep and a message, and the dialog stays open for another try. Nothing
    // is moved to the nearest frequency the radio has: a typing slip would tune it far away.
    void PushButton1_Action();
    void PushCancel_Action();

private:
    std::function<void(qint64)> setQRG_;
    QLabel *caption_ = nullptr;
    QLineEdit *edit_ = nullptr;
    QPushButton *set_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

} // namespace qb::realtime
