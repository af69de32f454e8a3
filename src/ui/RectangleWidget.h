#pragma once
// A painted rectangle or round rectangle: the Real Time page's display, its lamps, the S-meter
// bar and the digit click areas. It may hold other controls (a lamp holds its label).

#include "ui/PressOfferingWidget.h"

#include <QColor>

namespace qb {

class RectangleWidget : public PressOfferingWidget
{
    Q_OBJECT
public:
    explicit RectangleWidget(bool round = false, QWidget *parent = nullptr);

    bool isRound() const { return round_; }

    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor &color);
    QColor borderColor() const { return border_; }
    void setBorderColor(const QColor &color);
    // Colours of the top and left, and of the bottom and right, edges of a plain rectangle;
    // invalid: the border colour.
    void setTopLeftColor(const QColor &color);
    void setBottomRightColor(const QColor &color);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    void setCorner(int width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool round_;
    QColor fill_ = Qt::white;
    QColor border_ = Qt::black;
    QColor topLeft_;
    QColor bottomRight_;
    int borderWidth_ = 1;
    int cornerWidth_ = 10;
    int cornerHeight_ = 10;
};

} // namespace qb
