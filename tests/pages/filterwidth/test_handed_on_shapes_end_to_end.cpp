// The "Filter Width" page's shape boxes, end to end: the main window against the simulated
// IC-7000, in serial and in router mode, on an instant line and at 19,200 baud. The boxes of
// one width class keep one shape, each handing its value on to the others. A box whose width
// the radio did not give (its answer came late, after the radio's answer to the link's ask of
// it: on the instant line) is of no known class: it neither gives nor takes
// a shape. A shape handed on from a box the radio gave none is marked with it. Every box shows
// the radio's shape or is marked, and "Write to TRX" sends no shape the radio did not give or
// the user did not choose: the radio keeps its own.

#include "pages/filterwidth/HandedOnShapes.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace shapes = qb::test::shapes;
using shapes::Case;

class HandedOnShapesTest : public QObject
{
    Q_OBJECT

private slots:
    void theRadiosShapesStay_data();
    void theRadiosShapesStay();
};

void HandedOnShapesTest::theRadiosShapesStay_data()
{
    QTest::addColumn<Case>("which");
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("baud");
    for (const Case c : {Case::WidthLate, Case::ShapesRefused}) {
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const int baud : {0, 19200})
                QTest::addRow("%s, %s, %s", shapes::caseName(c), name,
                              baud == 0 ? "instant line" : "19200 baud")
                    << c << mode << baud;
        }
    }
}

void HandedOnShapesTest::theRadiosShapesStay()
{
    QFETCH(Case, which);
    QFETCH(LinkMode, mode);
    QFETCH(int, baud);
    WindowFixture f(mode, 10, baud);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    shapes::prepare(f, which);
    const std::array<int, 3> widths = f.radio().state()->filterWidth[shapes::cw()];
    const std::array<int, 3> held = f.radio().state()->filterShape[shapes::cw()];

    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    f.control<QPushButton>("PushRead2")->click();
    QVERIFY(f.drain(60000));
    QTest::qWait(shapes::kLateMs + 300);
    QVERIFY(f.drain(60000));
    const QString missed = shapes::faultMissed(f, which, baud > 0);
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    QString wrong = shapes::wrongShapes(f);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    if (which == Case::ShapesRefused) {
        // Filter 1 moves into the class of the boxes the radio gave no shape.
        f.control<QComboBox>("PopWidth", 1)->setCurrentIndex(shapes::kNarrowRow);
        wrong = shapes::wrongShapes(f);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    f.radio().faults()->lateBy = {};
    f.radio().faults()->refuse = {};
    f.control<QPushButton>("PushWrite2")->click();
    QVERIFY(f.drain(60000));
    QCOMPARE(f.radio().state()->filterShape[shapes::cw()], held);
    std::array<int, 3> written = widths;
    if (which == Case::ShapesRefused)
        written[0] = shapes::kNarrowRow;
    QCOMPARE(f.radio().state()->filterWidth[shapes::cw()], written);
}

QB_TEST_MAIN(HandedOnShapesTest)
#include "test_handed_on_shapes_end_to_end.moc"
