#pragma once
// Controls anchored to the window's right or bottom edge. Places in the layout tables are those
// of the 900 x 480 design window; a control whose row has LockRight (LockBottom) keeps its
// distance from the window's right (bottom) edge when the window is resized, and with LockLeft
// (LockTop) too it stretches instead.

#include <QRect>

#include <optional>

class QWidget;

namespace qb {

inline constexpr int kDesignWidth = 900;
inline constexpr int kDesignHeight = 480;

// The edges a control keeps its distance from, as its row's Lock* properties name them.
enum AnchorLock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

// Keeps the control, a child of the window, at `design` (its place in the design window) moved
// and stretched by the window's size as locks say: now, and whenever the window is resized.
void keepAnchored(QWidget *window, QWidget *control, const QRect &design, int locks);
// Puts the window's anchored controls where its current size wants them. Runs by itself when a
// shown window is resized; a window not shown yet gets its resize events only when shown, so
// code that changes a hidden window's height calls this.
void applyAnchors(QWidget *window);
// Where the anchors put the control for its window's size now (its geometry, for a control not
// anchored): the place code that moves it for a while (the status strip while a command shows
// its progress) comes back to.
QRect anchoredPlace(const QWidget *control);
// An anchored control's place in the design window; none for a control not anchored.
std::optional<QRect> designPlace(const QWidget *control);

} // namespace qb
