// The whole window worked from the keyboard alone: the main window on an X server of its own
// (Xvfb), against the simulated radio, every key typed by xdotool as a hand types it. On every
// page, Tab and Shift+Tab reach every control a user can see and work (the live page's push
// buttons too, and the rows "Show more Controls" shows), and only those, in reading order; Tab,
// Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab leave the two tables for their neighbours; Escape typed in
// a table stops "Read all from TRX", itself chosen with Alt+T; each menu opens with Alt and its
// letter; the Preferences dialog is read by Tab as the pages are.
//
// The test starts its own X server on a free display; without Xvfb or xdotool it fails saying so.

#include "app/WinConfig.h"
#include "link/TransceiverLink.h"
#include "pages/PageParts.h"
#include "support/FocusWalk.h"
#include "support/ProgressRuns.h"
#include "support/WindowFixture.h"
#include "support/XSession.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTabBar>
#include <QtTest>

#include <algorithm>

using qb::Page;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace progress = qb::test::progress;

namespace {

bool showWindow(WindowFixture &f, Page page)
{
    f.window().show();
    if (!QTest::qWaitForWindowExposed(&f.window()))
        return false;
    f.window().activateWindow();
    if (!QTest::qWaitForWindowActive(&f.window()))
        return false;
    f.control<qb::TabPanel>(QStringLiteral("TabMain"))->setValue(qb::tabOf(page));
    return f.drain();
}

// The control Tab (or Shift+Tab) gives the focus to after `from`, by the window's chain.
QWidget *neighbour(QWidget *from, bool forward)
{
    for (QWidget *w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         w && w != from; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

// Walks the chain with the key from the page's tab, and names the controls it missed, those it
// reached that do not show whole, its steps against reading order, and each of `rows` (controls
// of one visual row, left to right) it did not take one after the other in that order.
QStringList walkProblems(WindowFixture &f, const QString &key, const QList<QStringList> &rows = {})
{
    QWidget *bar = f.control<qb::TabPanel>(QStringLiteral("TabMain"))->tabBar();
    f.window().activateWindow();
    if (!QTest::qWaitForWindowActive(&f.window()))
        return {QStringLiteral("the window is not active")};
    bar->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([bar] { return QApplication::focusWidget() == bar; }, 5000))
        return {QStringLiteral("the tab bar took no focus")};
    const QList<QWidget *> before = qb::test::inputControls(f.window());
    QString error;
    const QList<QPointer<QWidget>> walked =
        qb::test::focusWhileTyping(QStringList(before.size() + 4, key), &error);
    if (!error.isEmpty())
        return {error};
    // A value read meanwhile may enable or disable a control: what stood the whole walk.
    const QList<QWidget *> after = qb::test::inputControls(f.window());
    QList<QWidget *> reached;
    QStringList problems;
    for (const QPointer<QWidget> &widget : walked) {
        if (!widget)
            continue;
        QWidget *control = qb::test::controlOf(widget, before);
        if (!reached.contains(control))
            reached.append(control);
        if (!qb::test::showsWhole(widget))
            problems.append(QStringLiteral("reached, not seen: ") + qb::test::nameOf(widget) +
                            u' ' + qb::test::placeOf(widget));
    }
    // Tab reads the window as a reader does from the tab bar on, and comes round to it last;
    // Shift+Tab the other way round.
    QList<QWidget *> read = reached;
    read.removeAll(bar);
    if (key.startsWith(QStringLiteral("shift")))
        std::reverse(read.begin(), read.end());
    read.prepend(bar);
    for (const QString &step : qb::test::readingOrderBreaks(read))
        problems.append(QStringLiteral("against reading order: ") + step);
    QStringList names;
    for (const QWidget *control : std::as_const(read))
        names.append(qb::test::nameOf(control));
    const QString walkedNames = names.join(u' ');
    for (const QStringList &row : rows) {
        if (!walkedNames.contains(row.join(u' ')))
            problems.append(QStringLiteral("not read as a row: ") + row.join(u' ') +
                            QStringLiteral(" (read: ") + walkedNames + u')');
    }
    for (QWidget *control : before) {
        if (after.contains(control) && !reached.contains(control))
            problems.append(QStringLiteral("not reached: ") + qb::test::nameOf(control) + u' ' +
                            qb::test::placeOf(control));
    }
    problems.removeDuplicates();
    return problems;
}

} // namespace

Q_DECLARE_METATYPE(qb::Page)

class KeyboardReachX11Test : public QObject
{
    Q_OBJECT

private slots:
    void tabReachesEverySeenControl_data();
    void tabReachesEverySeenControl();
    void tablesLetTheFocusGo_data();
    void tablesLetTheFocusGo();
    void escapeInATableStopsReadAll_data();
    void escapeInATableStopsReadAll();
    void menusOpenByTheirLetters();
    void preferencesInReadingOrder();
};

void KeyboardReachX11Test::tabReachesEverySeenControl_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("moreControls");
    // Rows of controls of different heights or tops a few pixels apart, each read left to right
    // as one: the Audio page's sliders and the popups beside them.
    QTest::addColumn<QList<QStringList>>("rows");
    for (const qb::pages::PageParts &row : qb::pages::pageParts()) {
        QList<QStringList> rows;
        if (row.page == Page::Audio)
            rows = {{"SliderAudio(0)", "SliderAudio(3)", "SliderAudio(4)"},
                    {"PopTXMonitor", "SliderAudio(1)", "PopLimiter"},
                    {"SliderAudio(5)", "SliderAudio(2)"}};
        QTest::newRow(row.title) << row.page << false << rows;
    }
    QTest::newRow("Real Time, Show more Controls")
        << qb::pages::livePage().page << true << QList<QStringList>{};
}

void KeyboardReachX11Test::tabReachesEverySeenControl()
{
    QFETCH(Page, page);
    QFETCH(bool, moreControls);
    QFETCH(QList<QStringList>, rows);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    QVERIFY(showWindow(f, page));
    if (moreControls) {
        f.control<QCheckBox>(QStringLiteral("CheckSlider"))->click();
        QTRY_COMPARE(f.window().contentHeight(), int(qb::MainWindow::kTallHeight));
        QVERIFY(f.drain());
    }
    for (const QString &key : {QStringLiteral("Tab"), QStringLiteral("shift+Tab")}) {
        const QStringList problems = walkProblems(f, key, rows);
        QVERIFY2(problems.isEmpty(),
                 qPrintable(key + QStringLiteral(":\n") + problems.join(u'\n')));
    }
}

void KeyboardReachX11Test::tablesLetTheFocusGo_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("table");
    QTest::newRow("Memories") << Page::Memories << "ListMem";
    QTest::newRow("VFO Register") << Page::VfoRegister << "ListVFO";
}

void KeyboardReachX11Test::tablesLetTheFocusGo()
{
    QFETCH(Page, page);
    QFETCH(QString, table);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    QVERIFY(showWindow(f, page));
    auto *list = f.control<QWidget>(table);
    QVERIFY(list && list->isVisible());
    struct Key
    {
        const char *name;
        bool forward;
    };
    for (const Key key : {Key{"Tab", true}, Key{"shift+Tab", false}, Key{"ctrl+Tab", true},
                          Key{"ctrl+shift+Tab", false}}) {
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        list->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QWidget *expected = neighbour(list, key.forward);
        QVERIFY(expected);
        QString error;
        QVERIFY2(qb::test::typeKeys({QString::fromLatin1(key.name)}, &error), qPrintable(error));
        QVERIFY2(QApplication::focusWidget() == expected,
                 qPrintable(QStringLiteral("%1 from %2 went to %3, not %4")
                                .arg(QLatin1String(key.name), table,
                                     qb::test::nameOf(QApplication::focusWidget()),
                                     qb::test::nameOf(expected))));
    }
}

void KeyboardReachX11Test::escapeInATableStopsReadAll_data()
{
    tablesLetTheFocusGo_data();
}

void KeyboardReachX11Test::escapeInATableStopsReadAll()
{
    QFETCH(Page, page);
    QFETCH(QString, table);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(progress::startSlow(f), qPrintable(f.errorString()));
    QVERIFY(showWindow(f, page));
    auto *list = f.control<qb::ListBox>(table);
    // A row chosen, as a click chooses it: on "Memories" its channel is in the editor, whose
    // "Cancel" Escape presses while nothing runs.
    QString error;
    QVERIFY2(qb::test::xdotool(qb::test::clickOn(*list), &error), qPrintable(error));
    QTRY_VERIFY(list->listIndex() >= 0);
    QTRY_COMPARE(QApplication::focusWidget(), list);
    f.notifier().clear();
    // TRCVR > Read all from TRX, the second item, from the keyboard.
    QVERIFY2(qb::test::typeKeys({"alt+t", "Down", "Return"}, &error), qPrintable(error));
    qb::TransceiverLink &link = f.window().link();
    QTRY_VERIFY_WITH_TIMEOUT(progress::sentOf(f) >= 20, 60000);
    QCOMPARE(link.commandProgress().name, QStringLiteral("Read all from TRX"));
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY2(qb::test::typeKeys({"Escape"}, &error), qPrintable(error));
    // Nothing of the read waits any more (its stop is told as soon as its last frame ends).
    QVERIFY2(f.window().ToSend().isEmpty(), "Escape in the table did not stop the read");
    QVERIFY(progress::drainAll(f));
    const QStringList boxes = f.notifier().messages();
    QVERIFY2(boxes.size() == 1 &&
                 boxes.first().startsWith(QStringLiteral("\"Read all from TRX\" was stopped")),
             qPrintable(boxes.join(QStringLiteral("\n|\n"))));
}

void KeyboardReachX11Test::menusOpenByTheirLetters()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    QVERIFY(showWindow(f, Page::Memories));
    struct Letter
    {
        const char *keys;
        const char *menu;
    };
    for (const Letter letter : {Letter{"alt+f", "FileMenu"}, Letter{"alt+t", "TRCVRMenu"},
                                Letter{"alt+e", "EditMenu"}, Letter{"alt+m", "MemoryMenu"}}) {
        QString error;
        QVERIFY2(qb::test::typeKeys({QString::fromLatin1(letter.keys)}, &error), qPrintable(error));
        const QWidget *open = QApplication::activePopupWidget();
        QVERIFY2(open && open->objectName() == QLatin1String(letter.menu),
                 qPrintable(QStringLiteral("%1 opened %2")
                                .arg(QLatin1String(letter.keys), qb::test::nameOf(open))));
        QVERIFY2(qb::test::typeKeys({"Escape"}, &error), qPrintable(error));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

// The dialog lists its serial switches column by column; Tab and Shift+Tab read them row by
// row, from the port at its top to Okay at its bottom, and reach every control.
void KeyboardReachX11Test::preferencesInReadingOrder()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    QVERIFY(showWindow(f, Page::Memories));
    qb::WinConfig dialog(f.window().link(), &f.window());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QString &key : {QStringLiteral("Tab"), QStringLiteral("shift+Tab")}) {
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QList<QWidget *> controls = qb::test::dialogControls(dialog);
        QWidget *start = dialog.findChild<QWidget *>(
            key == QLatin1String("Tab") ? QStringLiteral("PopupPort") : QStringLiteral("PushOkay"));
        QVERIFY(start && controls.contains(start));
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(qb::test::controlOf(QApplication::focusWidget(), controls), start);
        QString error;
        const QList<QPointer<QWidget>> walked =
            qb::test::focusWhileTyping(QStringList(controls.size() + 2, key), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QList<QWidget *> read{start};
        for (const QPointer<QWidget> &widget : walked) {
            QWidget *control = widget ? qb::test::controlOf(widget, controls) : nullptr;
            if (control && !read.contains(control))
                read.append(control);
        }
        QStringList problems;
        for (QWidget *control : controls) {
            if (!read.contains(control))
                problems.append(QStringLiteral("not reached: ") + qb::test::nameOf(control));
        }
        if (key.startsWith(QStringLiteral("shift")))
            std::reverse(read.begin(), read.end());
        for (const QString &step : qb::test::readingOrderBreaks(read))
            problems.append(QStringLiteral("against reading order: ") + step);
        QVERIFY2(problems.isEmpty(),
                 qPrintable(key + QStringLiteral(":\n") + problems.join(u'\n')));
    }
}

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv, "This test works the window with the real keyboard",
                               [&] {
                                   KeyboardReachX11Test test;
                                   return QTest::qExec(&test, argc, argv);
                               });
}

#include "test_keyboard_reach_x11.moc"
