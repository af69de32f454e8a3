// What the user cannot see, the keyboard cannot reach: page by page, at the window's smallest
// size, Tab walks the whole focus chain against the simulated radio, and on each control it
// reaches the arrow keys and Page Up are pressed as a user trying it would. Every control the
// chain reaches must lie whole inside the window, and no frame may reach the radio while a
// control that cannot be seen holds the focus (a slider below the window's edge moved by the
// Right arrow sends its level). The walk first meets a planted slider below the edge and must
// name it.

#include "pages/PageParts.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ControlBuilder.h"
#include "ui/TabPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QSlider>
#include <QTabBar>
#include <QtTest>

#include <memory>

using namespace qb;
using namespace qb::test;

namespace {

// The keys pressed on each control the chain reaches.
constexpr Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp};

// Far more than any page's chain: a walk that never comes back round is a fault of its own.
constexpr int kMostSteps = 600;

// The name a failure gives a control: its own, or its nearest named parent's.
QString nameOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName() + (w == widget ? QString() : QStringLiteral(" (inside)"));
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

// Whether the widget shows whole: visible, and within each of its parents up to the window
// (the window's own rectangle included), none of which cuts it.
bool showsWhole(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    const QWidget *window = widget->window();
    const QRect own(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        const QRect parent(p->mapTo(window, QPoint(0, 0)), p->size());
        if (!parent.contains(own))
            return false;
    }
    return true;
}

QString placeOf(const QWidget *widget)
{
    const QRect r(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QStringLiteral("at %1,%2 %3x%4%5")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(widget->isVisible() ? QString() : QStringLiteral(", hidden"));
}

// The control Tab would reach after `from` by the rule the window's own Tab follows; for a
// control that takes Tab itself (a table moves among its cells), which a user leaves with the
// mouse.
QWidget *nextInTheChain(QWidget *from)
{
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

// Walks the focus chain once round from where the focus is, pressing the keys on each control,
// and names each control the chain reaches that does not show whole, with the frames that
// reached the radio while it held the focus.
QStringList unseenInTheChain(WindowFixture &f)
{
    QStringList unseen;
    QList<const QWidget *> walked;
    const auto sendTo = [&f](Qt::Key key) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget *>(&f.window()), key);
    };
    for (int step = 0; step < kMostSteps; ++step) {
        QWidget *const before = QApplication::focusWidget();
        sendTo(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return {QStringLiteral("Tab leaves no control with the focus")};
        if (focus == before) {
            focus = nextInTheChain(focus);
            if (!focus)
                return unseen;
            focus->setFocus(Qt::TabFocusReason);
        }
        if (walked.contains(focus))
            return unseen;
        walked.append(focus);
        const qsizetype heard = f.radio().receivedHex().size();
        // The tab bar's arrows change the page, which a row of its own walks.
        if (!qobject_cast<QTabBar *>(focus)) {
            for (const Qt::Key key : kKeys)
                QTest::keyClick(focus, key);
        }
        if (!f.drain())
            return {QStringLiteral("the line did not fall quiet after the keys on ") +
                    nameOf(focus)};
        if (!showsWhole(focus)) {
            const QStringList frames = f.radio().receivedHex().mid(heard);
            unseen.append(nameOf(focus) + u' ' + placeOf(focus) +
                          (frames.isEmpty()
                               ? QString()
                               : QStringLiteral(", sent ") + frames.join(QStringLiteral(", "))));
        }
        // The next Tab goes on from this control, also when its keys moved the focus (a bank
        // chosen disables its popup while the bank loads).
        if (QApplication::focusWidget() != focus)
            focus->setFocus(Qt::TabFocusReason);
    }
    return {QStringLiteral("Tab never came back round")};
}

void showThePage(WindowFixture &f, Page page)
{
    auto *tabs = f.control<TabPanel>(QStringLiteral("TabMain"));
    QVERIFY(tabs);
    tabs->tabBar()->setCurrentIndex(tabOf(page));
    QCOMPARE(tabs->value(), tabOf(page));
    QVERIFY(f.drain());
    // The window at its smallest: the height every page change leaves it at.
    QCOMPARE(f.window().contentHeight(), kDesignHeight);
}

bool startShown(WindowFixture &f)
{
    if (!f.startLinked())
        return false;
    f.window().show();
    f.window().activateWindow();
    return QTest::qWaitForWindowActive(&f.window());
}

} // namespace

class NothingUnseenSendsTest : public QObject
{
    Q_OBJECT
private slots:
    void aPlantedSliderBelowTheEdgeIsNamed();
    void everyPageKeepsItsChainInSight_data();
    void everyPageKeepsItsChainInSight();
};

void NothingUnseenSendsTest::aPlantedSliderBelowTheEdgeIsNamed()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(startShown(f), qPrintable(f.errorString()));
    showThePage(f, Page::Memories);
    // A slider the keeper of the window's controls does not know, below its bottom edge.
    auto *planted = new QSlider(Qt::Horizontal, f.window().centralWidget());
    planted->setObjectName(QStringLiteral("SliderPlanted"));
    planted->setGeometry(88, kDesignHeight + 4, 100, 16);
    planted->show();
    const QStringList unseen = unseenInTheChain(f);
    QCOMPARE(unseen.size(), 1);
    QVERIFY2(unseen.first().startsWith(QStringLiteral("SliderPlanted at 88,")),
             qPrintable(unseen.first()));
}

void NothingUnseenSendsTest::everyPageKeepsItsChainInSight_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("extendedFirst");
    for (const pages::PageParts &row : pages::pageParts())
        QTest::newRow(row.title) << tabOf(row.page) << false;
    // The rows below the edge come into sight and go out of it again.
    QTest::newRow("Real Time, after Show more Controls") << tabOf(pages::livePage().page) << true;
}

void NothingUnseenSendsTest::everyPageKeepsItsChainInSight()
{
    QFETCH(int, tab);
    QFETCH(bool, extendedFirst);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(startShown(f), qPrintable(f.errorString()));
    showThePage(f, static_cast<Page>(tab));
    if (extendedFirst) {
        auto *more = f.control<QCheckBox>(QStringLiteral("CheckSlider"));
        QVERIFY(more);
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(f.drain());
        QVERIFY(f.window().contentHeight() > kDesignHeight);
        QTest::mouseClick(more, Qt::LeftButton);
        QVERIFY(f.drain());
        QCOMPARE(f.window().contentHeight(), kDesignHeight);
    }
    const QStringList unseen = unseenInTheChain(f);
    QVERIFY2(unseen.isEmpty(),
             qPrintable(QStringLiteral("reached by Tab and not seen:\n") + unseen.join(u'\n')));
}

QB_TEST_MAIN(NothingUnseenSendsTest)
#include "test_nothing_unseen_sends.moc"
