// The keys that leave a list box for its neighbours: Tab and Ctrl+Tab the next, Shift+Tab and
// Ctrl+Shift+Tab the one before, whether the system brings Shift+Tab as Backtab (X11) or as Tab
// with Shift held. Ctrl+Tab with Alt or Meta held too is not the list's to take. On a real X
// server, in the window: tests/app/test_keyboard_reach_x11.

#include "support/TestMain.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace qb;

class ListBoxKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void keysLeaveTheList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::addColumn<int>("goes"); // 1 to the next, -1 to the one before, 0 nowhere
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                  << 1;
        QTest::newRow("Shift+Tab as Backtab")
            << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+Shift+Tab as Backtab")
            << int(Qt::Key_Backtab) << (Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+Shift+Tab as Tab with Shift")
            << int(Qt::Key_Tab) << (Qt::ControlModifier | Qt::ShiftModifier) << -1;
        QTest::newRow("Ctrl+Alt+Tab")
            << int(Qt::Key_Tab) << (Qt::ControlModifier | Qt::AltModifier) << 0;
        QTest::newRow("Ctrl+Meta+Tab")
            << int(Qt::Key_Tab) << (Qt::ControlModifier | Qt::MetaModifier) << 0;
    }
    void keysLeaveTheList()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, held);
        QFETCH(int, goes);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        auto *list = new ListBox(&window);
        auto *after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(list);
        layout->addWidget(after);
        list->setColumnCount(2);
        list->addRow(QStringList{QStringLiteral("1"), QStringLiteral("one")});
        list->addRow(QStringList{QStringLiteral("2"), QStringLiteral("two")});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key(key), held);
        const QWidget *next = goes > 0 ? after : before;
        QCOMPARE(QApplication::focusWidget(), goes == 0 ? list : next);
    }
};

QB_TEST_MAIN(ListBoxKeysTest)
#include "test_list_box_keys.moc"
