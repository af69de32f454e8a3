#pragma once
// The window's controls with every page installed on them (the window's own list of page
// installers and the document files), a host that records the frames the pages send instead of
// a link, the scripted notifier, and the hidden bank lists filled as start-up fills them.
// picture() lists every control's value, to compare the window before and after.
//
// Making the controls takes most of the time a fuzz input has, so one window serves input after
// input: reset() makes the pages again (their own state starts afresh), puts every control back
// to the value it had once the window stood, runs the Open handlers again, and empties the host
// and the notifier.

#include "support/ControlState.h"
#include "support/PageWindowHarness.h"
#include "ui/Subsystem.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qb {
class MemoryPage;
}

namespace qb::test {

class PagesWindow : public PageWindowHarness
{
public:
    PagesWindow();
    ~PagesWindow();

    // Back to the window as it was made, pages made again. False when a control is not as it
    // was made afterwards: checked on the first resets and every eighth after, as reading the
    // lists' cells back costs about as much as the rest of the reset.
    [[nodiscard]] bool reset();

    MemoryPage &memoryPage() { return *memoryPage_; }

    // Runs a button's handler as a click does, enabled or not.
    void press(const QString &button);

    // Every control's value, one line each, in the order the controls were made.
    QStringList picture() const;

private:
    void installPages();
    void removePages();
    void startHost();

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    MemoryPage *memoryPage_ = nullptr;
    int resets_ = 0;
    std::vector<ControlState> made_;
    QHash<const QObject *, const ControlState *> stateOf_;
    // Each list's line of the picture as last read, with its count of changes then.
    struct ListLine
    {
        bool read = false;
        quint64 changes = 0;
        QString line;
    };
    mutable QHash<const QObject *, ListLine> listLines_;
    QStringList madePicture_;
};

} // namespace qb::test
