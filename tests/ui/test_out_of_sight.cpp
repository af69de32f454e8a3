// What cannot be seen cannot be used, on widgets of the test's own: a control that does not lie
// whole inside what its root shows is hidden (a control of the window itself disabled too), stays
// so whatever the program sets meanwhile, and comes back as the program last set it once it lies
// whole inside again; while the window that holds the root is not on the screen, the root is all
// there is to see. A control with no area lies where its corner is, and the focus inside a control
// gone away goes with it; a control anchored to an edge is judged where the anchors put it. The
// window's own controls are tests/app/test_window_size_x11.

#include "support/TestMain.h"
#include "ui/Anchors.h"
#include "ui/OutOfSight.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace qb;

class OutOfSightTest : public QObject
{
    Q_OBJECT

private slots:
    void whatTheProgramSetsMeanwhileIsKeptForItsReturn_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("enable");
        QTest::newRow("shown and enabled") << true << true;
        QTest::newRow("hidden") << false << true;
        QTest::newRow("disabled") << true << false;
        QTest::newRow("hidden and disabled") << false << false;
    }
    void whatTheProgramSetsMeanwhileIsKeptForItsReturn()
    {
        QFETCH(bool, show);
        QFETCH(bool, enable);
        QWidget root;
        root.resize(100, 100);
        // On a page, as the window's controls are: the page is hidden and shown again as its tab
        // is left and chosen.
        auto *page = new QWidget(&root);
        page->setGeometry(0, 0, 200, 100);
        auto *control = new QPushButton(page);
        control->setGeometry(150, 10, 40, 20);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        keepOutOfSightAway(&root, control, AwayAs::HiddenAndDisabled);
        QVERIFY(isOutOfSight(control));
        QVERIFY(control->isHidden());
        QVERIFY(!control->isEnabled());
        // Set by the program while away, and set again: away still, also as its page comes back.
        for (int twice = 0; twice < 2; ++twice) {
            control->setVisible(show);
            control->setEnabled(enable);
            page->hide();
            page->show();
            QVERIFY(control->isHidden());
            QVERIFY(!control->isEnabled());
        }
        root.resize(200, 100);
        QVERIFY(!isOutOfSight(control));
        QCOMPARE(control->isHidden(), !show);
        QCOMPARE(control->isEnabled(), enable);
        // And away again as it was left.
        root.resize(100, 100);
        QVERIFY(control->isHidden());
        QVERIFY(!control->isEnabled());
        root.resize(200, 100);
        QCOMPARE(control->isHidden(), !show);
        QCOMPARE(control->isEnabled(), enable);
    }

    // A control of a page is only hidden: a menu command may press it while it is away.
    void aPageControlAwayIsOnlyHidden()
    {
        QWidget root;
        root.resize(100, 100);
        auto *control = new QPushButton(&root);
        control->setGeometry(10, 90, 40, 20);
        keepOutOfSightAway(&root, control, AwayAs::Hidden);
        QVERIFY(control->isHidden());
        QVERIFY(control->isEnabled());
        control->show();
        QVERIFY(control->isHidden());
        root.resize(100, 110);
        putOutOfSightAway(&root);
        QVERIFY(!control->isHidden());
    }

    // A control its anchors squeezed to no width or height lies where its corner is: in sight
    // while that is, away once it is not.
    void aControlWithNoAreaLiesWhereItsCornerIs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("no width") << QSize(0, 20);
        QTest::newRow("no height") << QSize(40, 0);
        QTest::newRow("neither") << QSize(0, 0);
    }
    void aControlWithNoAreaLiesWhereItsCornerIs()
    {
        QFETCH(QSize, size);
        QWidget root;
        root.resize(100, 100);
        auto *control = new QPushButton(&root);
        control->setGeometry(QRect(QPoint(10, 10), size));
        keepOutOfSightAway(&root, control, AwayAs::HiddenAndDisabled);
        QVERIFY(!isOutOfSight(control));
        QVERIFY(!control->isHidden());
        QVERIFY(control->isEnabled());
        control->move(10, 150);
        putOutOfSightAway(&root);
        QVERIFY(isOutOfSight(control));
        QVERIFY(control->isHidden());
        control->move(10, 10);
        putOutOfSightAway(&root);
        QVERIFY(!isOutOfSight(control));
        QVERIFY(!control->isHidden());
    }

    // The focus inside a page's control that goes away (hidden only), with nothing else in
    // sight to take it, goes too: no key reaches a field no one can see.
    void theFocusInsideAControlGoneAwayGoes()
    {
        QWidget root;
        root.resize(100, 100);
        auto *control = new QWidget(&root);
        control->setGeometry(10, 10, 80, 30);
        auto *field = new QLineEdit(control);
        field->setGeometry(0, 0, 80, 30);
        keepOutOfSightAway(&root, control, AwayAs::Hidden);
        root.show();
        QApplication::setActiveWindow(&root);
        QVERIFY(QTest::qWaitForWindowActive(&root));
        field->setFocus();
        QVERIFY(field->hasFocus());
        root.resize(100, 30);
        QVERIFY(isOutOfSight(control));
        QVERIFY(control->isHidden());
        QVERIFY(!field->hasFocus());
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    // A root inside a window that is not on the screen: what the window will show is not known,
    // so the root's own rectangle is what can be seen.
    void aWindowNotShownCutsNothing()
    {
        QWidget window;
        window.resize(100, 100);
        auto *root = new QWidget(&window);
        root->setGeometry(0, 0, 300, 300);
        auto *control = new QPushButton(root);
        control->setGeometry(150, 150, 40, 20);
        keepOutOfSightAway(root, control, AwayAs::HiddenAndDisabled);
        QVERIFY(!window.isVisible());
        QCOMPARE(sightOf(root), QRect(0, 0, 300, 300));
        QVERIFY(!isOutOfSight(control));
        QVERIFY(!control->isHidden());
        QVERIFY(control->isEnabled());
    }

    // A control anchored to the window's bottom edge comes along as the window is made smaller,
    // and is judged where the anchors put it, whichever was kept first: it stays shown.
    void aControlTheAnchorsKeepInSightStaysShown_data()
    {
        QTest::addColumn<bool>("anchoredFirst");
        QTest::newRow("anchored first") << true;
        QTest::newRow("kept in sight first") << false;
    }
    void aControlTheAnchorsKeepInSightStaysShown()
    {
        QFETCH(bool, anchoredFirst);
        QWidget root;
        root.resize(kDesignWidth, kDesignHeight);
        auto *control = new QPushButton(&root);
        const QRect design(10, 450, 40, 20);
        if (anchoredFirst)
            keepAnchored(&root, control, design, LockBottom);
        keepOutOfSightAway(&root, control, AwayAs::HiddenAndDisabled);
        if (!anchoredFirst)
            keepAnchored(&root, control, design, LockBottom);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QVERIFY(!isOutOfSight(control));
        root.resize(kDesignWidth, 300);
        QTRY_COMPARE(root.height(), 300);
        QCOMPARE(control->geometry(), QRect(10, 270, 40, 20));
        QVERIFY(!isOutOfSight(control));
        QVERIFY(control->isVisible());
        QVERIFY(control->isEnabled());
    }
};

QB_TEST_MAIN(OutOfSightTest)
#include "test_out_of_sight.moc"
