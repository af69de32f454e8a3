// The drawing area and the painted rectangles offer a press to their owner first: a press the
// owner takes stays with the control; one it leaves goes on to the control's parent, as a plain
// widget's press would.
#include "support/TestMain.h"
#include "ui/CanvasWidget.h"
#include "ui/RectangleWidget.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace qb;

namespace {

// A parent that counts the presses that reach it.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

using Make = std::function<PressOfferingWidget *(QWidget *parent)>;

} // namespace

class TestPressOffering : public QObject
{
    Q_OBJECT

private slots:
    void aPressGoesToTheOwnerFirst_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("parentPresses");
        const Make canvas = [](QWidget *parent) { return new CanvasWidget(parent); };
        const Make rectangle = [](QWidget *parent) { return new RectangleWidget(false, parent); };
        const Make round = [](QWidget *parent) { return new RectangleWidget(true, parent); };
        QTest::newRow("canvas, taken") << canvas << true << 0;
        QTest::newRow("canvas, left") << canvas << false << 1;
        QTest::newRow("rectangle, taken") << rectangle << true << 0;
        QTest::newRow("rectangle, left") << rectangle << false << 1;
        QTest::newRow("round rectangle, taken") << round << true << 0;
        QTest::newRow("round rectangle, left") << round << false << 1;
    }

    void aPressGoesToTheOwnerFirst()
    {
        QFETCH(Make, make);
        QFETCH(bool, taken);
        QFETCH(int, parentPresses);
        PressCounter parent;
        parent.resize(100, 100);
        PressOfferingWidget *area = make(&parent);
        area->setGeometry(10, 10, 40, 40);
        QPoint offered;
        int offers = 0;
        connect(area, &PressOfferingWidget::mouseDown, &parent,
                [&](const QPoint &pos, bool *handled) {
                    ++offers;
                    offered = pos;
                    *handled = taken;
                });
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(7, 4));
        QCOMPARE(offers, 1);
        QCOMPARE(offered, QPoint(7, 4));
        QCOMPARE(parent.presses, parentPresses);
    }
};

QB_TEST_MAIN(TestPressOffering)
#include "test_press_offering.moc"
