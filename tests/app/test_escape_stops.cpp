// Escape stops the command that runs, once a press, in the window it was made for: the keypad's
// Escape too. Escape with another modifier, or with no command running, is left to the window.
// Qt asks first whether the key overrides a shortcut: the answer claims the key for the stop, and
// only the press that follows stops.

#include "app/EscapeStops.h"
#include "app/MainWindow.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"

#include <QKeyEvent>
#include <QtTest>

#include <memory>

class EscapeStopsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        sandbox_ = std::make_unique<qb::test::TestSandbox>();
        QVERIFY(sandbox_->isValid());
    }
    void cleanup() { sandbox_.reset(); }

    void escapeStopsOncePerPress_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("stops");
        QTest::newRow("Escape") << int(Qt::NoModifier) << true << true;
        QTest::newRow("the keypad's Escape") << int(Qt::KeypadModifier) << true << true;
        QTest::newRow("Shift+Escape") << int(Qt::ShiftModifier) << true << false;
        QTest::newRow("Ctrl and the keypad's Escape")
            << int(Qt::ControlModifier | Qt::KeypadModifier) << true << false;
        QTest::newRow("Escape, nothing running") << int(Qt::NoModifier) << false << false;
    }
    void escapeStopsOncePerPress()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, running);
        QFETCH(bool, stops);
        qb::MainWindow window;
        window.setQuitAction([] {});
        int stopped = 0;
        const qb::EscapeStops escape(
            window, [running] { return running; }, [&stopped] { ++stopped; });
        const auto held = Qt::KeyboardModifiers(modifiers);

        // Delivered as Qt delivers a key: the question about shortcuts first, then the press.
        QKeyEvent overrides(QEvent::ShortcutOverride, Qt::Key_Escape, held);
        overrides.ignore();
        QApplication::sendEvent(&window, &overrides);
        QCOMPARE(overrides.isAccepted(), stops);
        QCOMPARE(stopped, 0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, held);
        press.ignore();
        QApplication::sendEvent(&window, &press);
        QCOMPARE(stopped, stops ? 1 : 0);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, held);
        QApplication::sendEvent(&window, &release);
        QCOMPARE(stopped, stops ? 1 : 0);
    }

private:
    std::unique_ptr<qb::test::TestSandbox> sandbox_;
};

QB_TEST_MAIN(EscapeStopsTest)
#include "test_escape_stops.moc"
