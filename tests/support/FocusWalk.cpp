/*
 * Types real keys through xdotool, records which widgets took the focus, and judges from the
 * widgets' geometry whether that walk was sound. focusWhileTyping() listens to the application's
 * focus changes while typeKeys() sends the keys and waits until their releases have been counted.
 * The lists of controls say what a walk could reach, and controlOf() turns a focused part into its
 * control before the two are compared. Positions are taken in the coordinates of the widget's own
 * window, so widgets under different parents can be compared.
 */
#include "support/FocusWalk.h"

#include "app/MainWindow.h"
#include "support/XSession.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qb::test {
namespace {

// Between keys: each one taken, and its focus change seen, before the next.
constexpr int kKeyDelayMs = 60;

// Counts the keys the application takes from the window system, each once however far it is
// passed on: by their release, which comes also for a key a shortcut took.
class KeyCount final : public QObject
{
public:
    qsizetype presses() const { return presses_; }

protected:
    // An event filter on the application sees a key again for each parent it is passed to; those
    // repeats share timestamp and key and count once. Events made inside the program are not
    // spontaneous and are left out. "shift+Tab" gives two releases with different keys, so it
    // counts as two.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && event->spontaneous()) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            const std::pair<quint64, int> press{key->timestamp(), key->key()};
            // Before the first key last_ is {0, 0}, which a real key could equal; the test for
            // zero presses keeps that one counted.
            if (press != last_ || presses_ == 0) {
                last_ = press;
                ++presses_;
            }
        }
        // Never takes the event, so the keys work as they would without the count.
        return false;
    }

private:
    qsizetype presses_ = 0;
    std::pair<quint64, int> last_;
};

// The base classes cover their kinds: a check box is a QAbstractButton, a list a
// QAbstractItemView. A spin box's inner field passes as a QLineEdit as well, which
// dialogControls() sorts out.
bool takesInput(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractSlider *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QTabBar *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        // Names that begin with "qt_" are Qt's own for inner parts and would tell a reader
        // nothing, so the walk goes on to the parent. An unnamed QLineEdit in a widget named
        // "Level" with index 2 gives "Level(2) (its QLineEdit)".
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            const QVariant index = w->property("index");
            const QString name =
                index.isValid() ? QStringLiteral("%1(%2)").arg(w->objectName()).arg(index.toInt())
                                : w->objectName();
            return w == widget ? name
                               : name + QStringLiteral(" (its ") +
                                     QString::fromLatin1(widget->metaObject()->className()) +
                                     QLatin1Char(')');
        }
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

QString placeOf(const QWidget *widget)
{
    if (!widget)
        return QString();
    const QRect r(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QStringLiteral("at %1,%2 %3x%4%5")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(widget->isVisible() ? QString() : QStringLiteral(", hidden"));
}

bool showsWhole(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWidget *window = widget->window();
    const QRect own(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        const QRect parent(p->mapTo(window, QPoint(0, 0)), p->size());
        // The whole rectangle is held against each parent, not just the nearest. A widget at x 90,
        // 20 wide, ends at 109 and so is cut by a parent that spans 0 to 99.
        if (!parent.contains(own))
            return false;
    }
    return true;
}

QList<QWidget *> inputControls(qb::MainWindow &window)
{
    QList<QWidget *> controls;
    for (QObject *object : window.controls().all()) {
        auto *widget = qobject_cast<QWidget *>(object);
        // A TabPanel is not itself among the input types; the keyboard works its tab bar, which
        // stands in for it. The check for duplicates keeps a tab bar from being listed twice.
        if (auto *panel = qobject_cast<TabPanel *>(object))
            widget = panel->tabBar();
        if (widget && takesInput(widget) && widget->isVisible() && widget->isEnabled() &&
            !controls.contains(widget))
            controls.append(widget);
    }
    return controls;
}

QList<QWidget *> dialogControls(QWidget &dialog)
{
    QList<QWidget *> controls;
    // A control's own parts (a spin box's field) are the control.
    const auto partOfOne = [&controls](const QWidget *widget) {
        return std::any_of(controls.cbegin(), controls.cend(),
                           [widget](const QWidget *c) { return c->isAncestorOf(widget); });
    };
    // findChildren() gives a parent before its children, so a spin box is already in the list when
    // its field comes up and partOfOne() can drop the field.
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (takesInput(widget) && widget->isVisible() && widget->isEnabled() && !partOfOne(widget))
            controls.append(widget);
    }
    return controls;
}

QWidget *controlOf(QWidget *widget, const QList<QWidget *> &controls)
{
    // Starts at the widget itself, so a control is its own answer, and the nearest holder wins. A
    // null widget comes back null.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (controls.contains(w))
            return w;
    }
    return widget;
}

QList<QPointer<QWidget>> focusWhileTyping(const QStringList &keys, QString *error)
{
    // QPointer, because a key may close a dialog and delete widgets that had the focus; their
    // entries then read null. An entry is null as well when the focus left the application.
    QList<QPointer<QWidget>> focused;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged,
                         [&focused](QWidget *, QWidget *now) { focused.append(now); });
    const bool typed = typeKeys(keys, error);
    // The listener writes to a local list, so it must be gone before this function returns. After
    // a failure the part of the walk already recorded is dropped.
    QObject::disconnect(watch);
    return typed ? focused : QList<QPointer<QWidget>>();
}

bool typeKeys(const QStringList &keys, QString *error)
{
    // xdotool is done once it has sent the keys; the window may take them much later on a busy
    // machine: the keys are counted as they come (each part of "alt+t" is one).
    qsizetype presses = 0;
    // "Tab" counts as one press, "shift+Tab" as two.
    for (const QString &key : keys)
        presses += key.count(QLatin1Char('+')) + 1;
    KeyCount counted;
    // In place before xdotool runs, so no release is missed. Qt drops the filter when the counter
    // is destroyed on return.
    qApp->installEventFilter(&counted);
    QStringList commands{QStringLiteral("key"), QStringLiteral("--delay"),
                         QString::number(kKeyDelayMs)};
    commands += keys;
    const bool typed = xdotool(commands, error);
    if (typed && !QTest::qWaitFor([&] { return counted.presses() >= presses; }, 60000)) {
        *error = QStringLiteral("the window took %1 of the %2 key presses")
                     .arg(counted.presses())
                     .arg(presses);
        return false;
    }
    // What the last key does runs to its end.
    QTest::qWait(kKeyDelayMs);
    return typed;
}

QStringList readingOrderBreaks(const QList<QWidget *> &walked)
{
    // The widget's parents from just below the window down to the widget itself, so two chains can
    // be compared from the top.
    const auto chainUp = [](QWidget *w) {
        QList<QWidget *> up;
        for (; w && !w->isWindow(); w = w->parentWidget())
            up.prepend(w);
        return up;
    };
    const auto place = [](const QWidget *w) {
        return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    };
    QStringList breaks;
    for (qsizetype i = 1; i < walked.size(); ++i) {
        const QList<QWidget *> a = chainUp(walked[i - 1]);
        const QList<QWidget *> b = chainUp(walked[i]);
        qsizetype k = 0;
        while (k < a.size() && k < b.size() && a[k] == b[k])
            ++k;
        // One control holds the other, so neither comes before it in reading order.
        if (k == a.size() || k == b.size())
            continue;
        const QRect pa = place(a[k]);
        const QRect pb = place(b[k]);
        // From a piece at 236,330 80x20 to one at 48,330 84x20 both middles are at y 339, and the
        // second ends at x 131, left of 236: a step back.
        const bool oneLine = std::abs(pa.center().y() - pb.center().y()) <= 3;
        const bool above = pb.bottom() < pa.top();
        if (!above && !(oneLine && pb.right() < pa.left()))
            continue;
        breaks.append(nameOf(walked[i]) + u' ' + placeOf(walked[i]) + QStringLiteral(" before ") +
                      nameOf(walked[i - 1]) + u' ' + placeOf(walked[i - 1]));
    }
    return breaks;
}

} // namespace qb::test
