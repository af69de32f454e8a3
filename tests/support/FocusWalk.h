#pragma once
// The keyboard's way through the main window as the real keys take it, for the tests that type
// on an X server of their own (support/XSession.h): which controls take input, which of them the
// window shows whole, and where the focus went while keys were typed.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace qb {
class MainWindow;
} // namespace qb

namespace qb::test {

// The name a failure gives a widget: its own, or its nearest named parent's.
QString nameOf(const QWidget *widget);
// "at 12,40 100x20", in the window's coordinates, ", hidden" for one not visible.
QString placeOf(const QWidget *widget);
// Whether the widget shows whole: visible, and within each of its parents up to the window (the
// window's own rectangle included, whatever size it was forced to), none of which cuts it.
bool showsWhole(const QWidget *widget);

// Where a walk by Tab went back against reading order: each step from a control to one a reader
// meets before it ("Mode at 236,330 80x20 before Name at 48,330 84x20"). The two are compared
// as the pieces that hold them where they part (a group box, a page), so a group box is read
// whole. Its own rule, apart from the
// program's: a later piece lies wholly above the earlier one, or beside it on its line (their
// middles at most 3 pixels apart) and wholly to its left.
QStringList readingOrderBreaks(const QList<QWidget *> &walked);

// The controls of the window a keyboard user works: visible and enabled buttons, check boxes,
// popups, fields, sliders, lists and tab bars, in creation order.
QList<QWidget *> inputControls(qb::MainWindow &window);
// The same of a dialog: its visible and enabled controls that take input, spin boxes too.
QList<QWidget *> dialogControls(QWidget &dialog);
// The control that holds the widget (a part of a control, such as a popup's field, is its
// control), among `controls`; the widget itself when none holds it.
QWidget *controlOf(QWidget *widget, const QList<QWidget *> &controls);

// Types the keys (xdotool's names, "Tab", "shift+Tab") one after the other and answers every
// widget that took the focus meanwhile, in order; empty with *error set when xdotool failed.
QList<QPointer<QWidget>> focusWhileTyping(const QStringList &keys, QString *error);
// Types the keys and lets the window take them all.
bool typeKeys(const QStringList &keys, QString *error);

} // namespace qb::test
