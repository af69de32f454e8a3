#pragma once
// A drawing area: shows its backdrop picture (scaled to fit) and lets its owner paint over it;
// a press is offered to the owner first.

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace qb {

class CanvasWidget : public QWidget
{
    Q_OBJECT
public:
    using PaintHook = std::function<void(QPainter &painter, const QRect &area)>;

    explicit CanvasWidget(QWidget *parent = nullptr)
        : QWidget(parent)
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

signals:
    void mouseDown(const QPoint &pos, bool *handled);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap backdrop_;
    PaintHook paintHook_;
};

} // namespace qb
