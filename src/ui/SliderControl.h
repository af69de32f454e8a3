#pragma once
// The slider control: a QSlider that the wheel moves only while it has the keyboard focus (reached
// by Tab or by a click). A wheel turned over it on the way to something else goes on to the page:
// over the Real Time page it tunes instead of writing a level, over a settings page it changes
// nothing.
//
// No Q_OBJECT: it stays a QSlider to Qt and to everything that looks at class names.

#include "ui/FocusedWheel.h"

#include <QSlider>

namespace qb {

class SliderControl : public QSlider
{
public:
    explicit SliderControl(Qt::Orientation orientation, QWidget *parent = nullptr)
        : QSlider(orientation, parent)
    {
        takeWheelOnlyWhenFocused(*this);
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (wheelIsForControl(*this, event))
            QSlider::wheelEvent(event);
    }
};

} // namespace qb
