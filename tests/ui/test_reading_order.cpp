// Tab in reading order: the order a panel's controls are read in (lines of controls whose
// heights overlap, left to right along each), and the window's chain built from it, a group box
// and each page of a tab panel read as one piece where they stand.

#include "support/TestMain.h"
#include "ui/FocusChain.h"
#include "ui/ReadingOrder.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <vector>

using namespace qb;

namespace {

// The names of the focus chain from first on, until it comes back to it; a tab bar's own scroll
// buttons, shown only when its tabs do not fit, left out.
QStringList chainFrom(QWidget *first)
{
    QStringList names;
    QWidget *w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->objectName().isEmpty() &&
            !qobject_cast<QTabBar *>(w->parentWidget()))
            names.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w && w != first && names.size() < 100);
    return names;
}

template<typename T>
T *made(QWidget *parent, const char *name, QRect place)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    return w;
}

} // namespace

class ReadingOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void readingOrder_data()
    {
        QTest::addColumn<QList<QRect>>("rects");
        QTest::addColumn<QList<int>>("expected");
        // Two rows of fields made right to left, the lower row first.
        QTest::newRow("rows made backwards") << QList<QRect>{{200, 60, 80, 20},
                                                             {100, 60, 80, 20},
                                                             {200, 30, 80, 20},
                                                             {100, 30, 80, 20}}
                                             << QList<int>{3, 2, 1, 0};
        // A check box drawn a few pixels lower than the field beside it is on its line.
        QTest::newRow("check box beside a field")
            << QList<QRect>{{300, 35, 15, 15}, {100, 30, 80, 20}} << QList<int>{1, 0};
        // A button between two rows of fields, overlapping each by less than half its height,
        // is a line of its own.
        QTest::newRow("button between rows") << QList<QRect>{{20, 373, 40, 18},
                                                             {790, 347, 70, 18},
                                                             {20, 330, 60, 20},
                                                             {140, 330, 90, 20}}
                                             << QList<int>{2, 3, 1, 0};
        // A table beside buttons above each other: the table, then the buttons top to bottom,
        // not the buttons of a column side by side as one line.
        QTest::newRow("tall table beside a column") << QList<QRect>{{400, 130, 60, 20},
                                                                    {400, 100, 60, 20},
                                                                    {20, 100, 300, 200},
                                                                    {470, 100, 60, 20}}
                                                    << QList<int>{2, 1, 3, 0};
        // Sliders of one row, made right to left, the leftmost set 6 px lower than the
        // rightmost and 4 px lower than the middle one.
        QTest::newRow("one row of sliders, tops apart")
            << QList<QRect>{{414, 201, 100, 16}, {199, 205, 100, 16}, {639, 199, 100, 16}}
            << QList<int>{1, 0, 2};
        // A column set half a row lower than the one beside it reads as rows of its own.
        QTest::newRow("column half a row lower")
            << QList<QRect>{{200, 40, 80, 20}, {100, 30, 80, 20}} << QList<int>{1, 0};
        QTest::newRow("equal places keep their order")
            << QList<QRect>{{10, 10, 50, 20}, {10, 10, 50, 20}} << QList<int>{0, 1};
        QTest::newRow("none") << QList<QRect>{} << QList<int>{};
    }

    void readingOrder()
    {
        QFETCH(const QList<QRect>, rects);
        QFETCH(const QList<int>, expected);
        const std::vector<QRect> places(rects.begin(), rects.end());
        const std::vector<int> order = qb::readingOrder(places);
        QCOMPARE(QList<int>(order.begin(), order.end()), expected);
    }

    // Controls made in another order than they are read, a group box on the right beside
    // controls on the left, a tab panel whose bar comes before its pages: Tab takes them as a
    // reader does, the group box whole where it stands, and each page after the bar.
    void theChainFollowsReadingOrder()
    {
        QWidget window;
        window.resize(600, 400);
        made<QPushButton>(&window, "Save", {300, 360, 80, 20});
        made<QPushButton>(&window, "Read", {20, 360, 80, 20});
        auto *box = made<QGroupBox>(&window, "Box", {300, 20, 250, 120});
        made<QComboBox>(box, "BoxLower", {10, 70, 80, 20});
        made<QComboBox>(box, "BoxRight", {120, 30, 80, 20});
        made<QComboBox>(box, "BoxLeft", {10, 30, 80, 20});
        made<QLineEdit>(&window, "Lower", {20, 70, 80, 20});
        made<QLineEdit>(&window, "Upper", {20, 20, 80, 20});
        auto *panel = made<TabPanel>(&window, "Panel", {20, 150, 500, 200});
        panel->setTabs({QStringLiteral("One"), QStringLiteral("Two")});
        panel->tabBar()->setObjectName(QStringLiteral("PanelBar"));
        made<QCheckBox>(panel->page(2), "TwoCheck", {10, 40, 80, 20});
        made<QCheckBox>(panel->page(1), "OneRight", {200, 40, 80, 20});
        made<QCheckBox>(panel->page(1), "OneLeft", {10, 40, 80, 20});

        chainInReadingOrder(&window);

        auto *upper = window.findChild<QWidget *>(QStringLiteral("Upper"));
        QCOMPARE(chainFrom(upper),
                 (QStringList{"Upper", "BoxLeft", "BoxRight", "BoxLower", "Lower", "PanelBar",
                              "OneLeft", "OneRight", "TwoCheck", "Read", "Save"}));
    }
};

QB_TEST_MAIN(ReadingOrderTest)
#include "test_reading_order.moc"
