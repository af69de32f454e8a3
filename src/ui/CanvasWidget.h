#pragma once
// A drawing area: shows its backdrop picture (scaled to fit) and lets its owner paint over it;
// a press is offered to the owner first.

#include "ui/PressOfferingWidget.h"

#include <QPixmap>

#include <functional>

namespace qb {

class CanvasWidget : public PressOfferingWidget
{
    Q_OBJECT
public:
    using PaintHook = std::function<void(QPainter &painter, const QRect &area)>;

    explicit CanvasWidget(QWidget *parent = nullptr)
        : PressOfferingWidget(parent)
    {}

    QPixmap backdrop() const { return backdrop_; }
    void setBackdrop(const QPixmap &picture)
    {
        backdrop_ = picture;
        update();
    }
    void setPaintHook(PaintHook hook)
    {
        paintHook_ = std::move(hook);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap backdrop_;
    PaintHook paintHook_;
};

} // namespace qb
