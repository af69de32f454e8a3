#pragma once
// A widget that offers a press to its owner before it takes it itself: the painted rectangles
// and the drawing area. A handler that takes the press sets *handled; otherwise the press goes
// on as QWidget's own.

#include <QWidget>

namespace qb {

class PressOfferingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PressOfferingWidget(QWidget *parent = nullptr)
        : QWidget(parent)
    {}

signals:
    void mouseDown(const QPoint &pos, bool *handled);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace qb
