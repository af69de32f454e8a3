#pragma once
// The status strip while a command shows its progress: the text stands whole, as wide as it
// needs to the left of its place, "Stop" just left of it, and the link's status in what is left
// of its own place, so that none covers another. Once the progress goes, each has its own place
// again.

class QLabel;
class QWidget;

namespace qb {

void placeProgressStrip(QLabel &text, QWidget *stop, QWidget *status, bool shown);

} // namespace qb
