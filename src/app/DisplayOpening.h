#pragma once
// Qt opens the display as the application object is made. Where it cannot (DISPLAY names a
// display where no X server answers, or only WAYLAND_DISPLAY is set and nothing opens with it),
// it ends the program with its plugins' words and an abort. While a DisplayOpening lives, a
// fatal word of Qt's is taken for that: the program says in one line what could not be opened
// and how to run it (missingDisplayText), and ends with kNoDisplayStatus. Qt's other words of
// that time are held back, and said as usual once the display is open.
//
//     DisplayOpening opening(arguments, DisplayEnvironment::current());
//     QApplication app(argc, argv);
//     opening.opened();

#include "app/CommandLine.h"

#include <QString>
#include <QStringList>

namespace qb {

class DisplayOpening
{
public:
    DisplayOpening(const QStringList &arguments, const DisplayEnvironment &environment);
    // Opened, if not said before.
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening &) = delete;
    DisplayOpening &operator=(const DisplayOpening &) = delete;

    // The display is open: Qt's words go their usual way again, those held back first.
    void opened();
};

} // namespace qb
