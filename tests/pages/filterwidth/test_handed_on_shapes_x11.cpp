// The "Filter Width" page's shape boxes with the real pointer and keys: the main window on an X
// server of its own (Xvfb), against the simulated radio in router mode, each tab, button and
// popup row chosen by xdotool as a hand chooses it. After a read the radio answered in part, every
// box shows the radio's shape or is marked unread, also once the user has moved a filter into
// another width class, and "Write to TRX" leaves the radio's shapes as they were.
//
// The test starts its own X server on a free display; without Xvfb or xdotool it fails saying so.

#include "pages/filterwidth/HandedOnShapes.h"
#include "support/XSession.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace shapes = qb::test::shapes;
using shapes::Case;

Q_DECLARE_METATYPE(shapes::Case)

namespace {

// The page's tab of TabMain, clicked.
QStringList clickTab(WindowFixture &f, qb::Page page, QString *error)
{
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    QTabBar *bar = tabs ? tabs->tabBar() : nullptr;
    const int tab = qb::tabOf(page);
    if (bar && tab < bar->count())
        return qb::test::moveTo(bar->mapToGlobal(bar->tabRect(tab).center())) +
               qb::test::pause(0.1) + QStringList{"click", "1"} + qb::test::pause(0.3);
    *error = QStringLiteral("no tab %1").arg(tab);
    return {};
}

bool settle(WindowFixture &f)
{
    if (!f.drain(60000))
        return false;
    QTest::qWait(shapes::kLateMs + 300);
    return f.drain(60000);
}

} // namespace

class HandedOnShapesX11Test : public QObject
{
    Q_OBJECT

private slots:
    void theRadiosShapesStay_data();
    void theRadiosShapesStay();
};

void HandedOnShapesX11Test::theRadiosShapesStay_data()
{
    QTest::addColumn<Case>("which");
    for (const Case c : {Case::WidthLate, Case::ShapesRefused})
        QTest::addRow("%s", shapes::caseName(c)) << c;
}

void HandedOnShapesX11Test::theRadiosShapesStay()
{
    QFETCH(Case, which);
    WindowFixture f(LinkMode::Router);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    shapes::prepare(f, which);
    const std::array<int, 3> widths = f.radio().state()->filterWidth[shapes::cw()];
    const std::array<int, 3> held = f.radio().state()->filterShape[shapes::cw()];
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));

    QString error;
    const QStringList toPage = clickTab(f, qb::Page::FilterWidth, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(qb::test::xdotool(toPage, &error), qPrintable(error));
    auto *read = f.control<QPushButton>("PushRead2");
    QTRY_VERIFY(read->isVisible());
    QVERIFY2(qb::test::xdotool(qb::test::clickOn(*read), &error), qPrintable(error));
    QVERIFY(settle(f));
    const QString missed = shapes::faultMissed(f, which);
    QVERIFY2(missed.isEmpty(), qPrintable(missed));
    QString wrong = shapes::wrongShapes(f);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    if (which == Case::ShapesRefused) {
        // The popup opened by a click, its row reached with the arrow keys and taken with Return.
        auto *width = f.control<QComboBox>("PopWidth", 1);
        const int ups = width->currentIndex() - shapes::kNarrowRow;
        QVERIFY(ups > 0);
        QVERIFY2(qb::test::xdotool(qb::test::clickOn(*width), &error), qPrintable(error));
        // The keys go to the list once it is open, however long a busy machine takes to open it.
        QTRY_VERIFY_WITH_TIMEOUT(width->view()->isVisible(), 10000);
        QStringList keys;
        for (int i = 0; i < ups; ++i)
            keys << "key"
                 << "Up" << qb::test::pause(0.05);
        keys << "key"
             << "Return" << qb::test::pause(0.3);
        QVERIFY2(qb::test::xdotool(keys, &error), qPrintable(error));
        QTRY_COMPARE(width->currentIndex(), shapes::kNarrowRow);
        wrong = shapes::wrongShapes(f);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    f.radio().faults()->lateBy = {};
    f.radio().faults()->refuse = {};
    f.radio().clearReceived();
    auto *write = f.control<QPushButton>("PushWrite2");
    QVERIFY2(qb::test::xdotool(qb::test::clickOn(*write), &error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(!f.radio().receivedHex("1A 03").isEmpty(), 10000);
    QVERIFY(f.drain(60000));
    QCOMPARE(f.radio().state()->filterShape[shapes::cw()], held);
    std::array<int, 3> written = widths;
    if (which == Case::ShapesRefused)
        written[0] = shapes::kNarrowRow;
    QCOMPARE(f.radio().state()->filterWidth[shapes::cw()], written);
}

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv, "This test clicks the page with the real pointer", [&] {
        HandedOnShapesX11Test test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_handed_on_shapes_x11.moc"
