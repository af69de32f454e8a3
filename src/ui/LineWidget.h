#pragma once
// A painted straight line across its rectangle: horizontal when the rectangle is wider than
// high, vertical otherwise.

#include <QColor>
#include <QWidget>

namespace qb {

class LineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LineWidget(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QColor color() const { return color_; }
    void setColor(const QColor &color)
    {
        color_ = color;
        update();
    }
    int lineWidth() const { return width_; }
    void setLineWidth(int width)
    {
        width_ = qMax(1, width);
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_ = Qt::black;
    int width_ = 1;
};

} // namespace qb
