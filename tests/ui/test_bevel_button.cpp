// A bevel button as the keyboard meets it: a click with the pointer presses it and leaves the
// focus in the field being typed in; Tab reaches it, and Space presses it.

#include "support/TestMain.h"
#include "ui/BevelButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace qb;

class BevelButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void aClickLeavesTheFocusInTheField()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit(&window);
        auto *button = new BevelButton(&window);
        button->setText(QStringLiteral("+1"));
        layout->addWidget(field);
        layout->addWidget(button);
        const QSignalSpy pressed(button, &QPushButton::clicked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, QStringLiteral("14"));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("07"));
        QCOMPARE(field->text(), QStringLiteral("1407"));

        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(pressed.count(), 2);
    }
};

QB_TEST_MAIN(BevelButtonTest)
#include "test_bevel_button.moc"
