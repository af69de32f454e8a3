#pragma once
// The order a reader takes the controls of one panel in: top to bottom, and left to right along a
// line. A control stands on a line when its middle, or its top, is within a quarter of the lower
// one's height of those of the line's first control: a field and the check box beside it, drawn
// a few pixels lower, are read together, while a button placed between two rows of fields, or a
// column whose rows are set a little lower than those beside it, makes lines of its own. A
// control level so with a later control of the line, and sharing more than half of its height
// with the first, is on the line too: a row of sliders whose tops step down a few pixels. A tall
// control (a table) shares its line with the row beside its top, and the rows below that follow
// it.

#include <QRect>

#include <span>
#include <vector>

namespace qb {

// Whether b stands on the line whose first control is `line`.
bool onOneLine(const QRect &line, const QRect &b);

// The indexes of the rectangles in reading order; equal rectangles keep their given order.
std::vector<int> readingOrder(std::span<const QRect> rects);

} // namespace qb
