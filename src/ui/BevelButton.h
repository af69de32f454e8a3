#pragma once
// A bevel button: a flat push button. Tab reaches it and Space presses it, as any button; a click
// leaves the keyboard focus where it was (a field being typed in keeps it). With ButtonType 1 it
// is a toggle whose Value flips on each press before its Action is raised.

#include <QPushButton>

namespace qb {

class BevelButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BevelButton(QWidget *parent = nullptr)
        : QPushButton(parent)
    {
        setFocusPolicy(Qt::TabFocus);
        setAutoDefault(false);
    }

    // 0 plain button, 1 toggle, 2 sticky (kept down once pressed).
    void setButtonType(int type)
    {
        buttonType_ = type;
        setCheckable(type != 0);
    }
    int buttonType() const { return buttonType_; }

    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }

private:
    int buttonType_ = 0;
};

} // namespace qb
