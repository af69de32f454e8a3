// The window's size is the program's: the main window on an X server of its own (Xvfb), against
// the simulated radio, asks the window system for one fixed size, and when something forces
// another on it (xdotool, as a window manager that tiles its windows does), it keeps its layout
// and no control it does not show whole takes the focus: the real Tab key walks only what can be
// seen, and a control that held the focus when it was cut off loses it. Where a control out of
// sight took the focus anyway, the arrow keys and Page Up and Down are typed on it and the frames
// they sent are named.
//
// The test starts its own X server on a free display; without Xvfb or xdotool it fails saying so.

#include "support/FocusWalk.h"
#include "support/WindowFixture.h"
#include "support/XSession.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QApplication>
#include <QWindow>
#include <QtTest>

using qb::Page;
using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

// What a hand tries on a control: the keys that move a slider or a popup.
const QStringList kTryKeys = {QStringLiteral("Left"), QStringLiteral("Right"),
                              QStringLiteral("Up"),   QStringLiteral("Down"),
                              QStringLiteral("Next"), QStringLiteral("Prior")};

bool startShown(WindowFixture &f, Page page)
{
    if (!f.startLinked())
        return false;
    f.window().show();
    if (!QTest::qWaitForWindowExposed(&f.window()))
        return false;
    f.window().activateWindow();
    if (!QTest::qWaitForWindowActive(&f.window()))
        return false;
    f.control<qb::TabPanel>(QStringLiteral("TabMain"))->setValue(qb::tabOf(page));
    return f.drain();
}

// The window system's own resize, as a window manager makes it.
bool forceSize(WindowFixture &f, const QSize &size, QString *error)
{
    const QStringList commands{QStringLiteral("windowsize"), QString::number(f.window().winId()),
                               QString::number(size.width()), QString::number(size.height())};
    if (!qb::test::xdotool(commands, error))
        return false;
    if (!QTest::qWaitFor([&] { return f.window().size() == size; }, 10000)) {
        *error = QStringLiteral("the window did not take %1x%2 (it is %3x%4)")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(f.window().width())
                     .arg(f.window().height());
        return false;
    }
    QTest::qWait(200);
    return true;
}

} // namespace

Q_DECLARE_METATYPE(qb::Page)

class WindowSizeX11Test : public QObject
{
    Q_OBJECT

private slots:
    void unseenTakesNoKeys_data();
    void unseenTakesNoKeys();
};

void WindowSizeX11Test::unseenTakesNoKeys_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QSize>("forced");
    for (const Page page : {Page::RealTime, Page::Memories}) {
        for (const QSize forced : {QSize(640, 360), QSize(200, 100)}) {
            QTest::addRow("%s at %dx%d", page == Page::RealTime ? "Real Time" : "Memories",
                          forced.width(), forced.height())
                << page << forced;
        }
    }
}

void WindowSizeX11Test::unseenTakesNoKeys()
{
    QFETCH(Page, page);
    QFETCH(QSize, forced);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(startShown(f, page), qPrintable(f.errorString()));

    // One size, asked of the window system: the smallest and the largest are the same.
    const QWindow *handle = f.window().windowHandle();
    QVERIFY(handle);
    QCOMPARE(handle->minimumSize(), f.window().size());
    QCOMPARE(handle->maximumSize(), f.window().size());

    // The control furthest down and right that takes input holds the focus as the size is
    // forced: cut off, it loses it.
    const QList<QWidget *> all = qb::test::inputControls(f.window());
    QVERIFY(!all.isEmpty());
    QWidget *last = all.first();
    for (QWidget *control : all) {
        const QRect place(control->mapTo(&f.window(), QPoint(0, 0)), control->size());
        const QRect lastPlace(last->mapTo(&f.window(), QPoint(0, 0)), last->size());
        if (place.bottom() + place.right() > lastPlace.bottom() + lastPlace.right())
            last = control;
    }
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    last->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), last);
    const QSize content = f.window().centralWidget()->size();

    QString error;
    QVERIFY2(forceSize(f, forced, &error), qPrintable(error));
    // The layout is the program's, whatever size the window was forced to.
    QCOMPARE(f.window().centralWidget()->size(), content);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(!focus || qb::test::showsWhole(focus),
             qPrintable(qb::test::nameOf(focus) + u' ' + qb::test::placeOf(focus)));

    // Tab, as far as the whole window's chain, and each control it reached must show whole.
    const QStringList tabs(all.size() + 4, QStringLiteral("Tab"));
    const QList<QPointer<QWidget>> walked = qb::test::focusWhileTyping(tabs, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList unseen;
    QList<QWidget *> tried;
    for (const QPointer<QWidget> &reached : walked) {
        if (!reached || tried.contains(reached.data()) || qb::test::showsWhole(reached))
            continue;
        tried.append(reached.data());
        reached->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), reached.data());
        const qsizetype heard = f.radio().receivedHex().size();
        QVERIFY2(qb::test::typeKeys(kTryKeys, &error), qPrintable(error));
        QVERIFY(f.drain());
        const QStringList frames = f.radio().receivedHex().mid(heard);
        unseen.append(qb::test::nameOf(reached) + u' ' + qb::test::placeOf(reached) +
                      (frames.isEmpty()
                           ? QString()
                           : QStringLiteral(", sent ") + frames.join(QStringLiteral(", "))));
    }
    QVERIFY2(unseen.isEmpty(),
             qPrintable(QStringLiteral("reached by Tab and not seen:\n") + unseen.join(u'\n')));
}

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv, "This test forces the window's size and types Tab", [&] {
        WindowSizeX11Test test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "test_window_size_x11.moc"
