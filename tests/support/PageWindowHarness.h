#pragma once
// The main window's controls without the window object, for the page tests: every layout table
// built through the builder on a bare 900 x 480 widget, a fake host that records what is queued,
// and the scripted notifier. A page harness derives from it, installs its pages' handlers and
// then calls runOpenEvents(), so that, as in the window, the handlers are in place before the
// controls complete themselves.

#include "support/FakePageHost.h"
#include "support/ScriptedNotifier.h"
#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace qb::test {

class PageWindowHarness
{
public:
    PageWindowHarness();
    ~PageWindowHarness();
    PageWindowHarness(const PageWindowHarness &) = delete;
    PageWindowHarness &operator=(const PageWindowHarness &) = delete;

    FakePageHost &host() { return host_; }
    const FakePageHost &host() const { return host_; }
    ScriptedNotifier &notes() { return *notes_; }
    ControlRegistry &registry() { return registry_; }
    const ControlRegistry &registry() const { return registry_; }
    HandlerTable &handlers() { return handlers_; }
    QWidget &window() { return *window_; }

    // The user presses what the handler serves: "PushRead4_Action" runs as the button's click does.
    void press(const QString &handler) { handlers_.invoke(handler, nullptr, kNoIndex); }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return registry_.get<T>(name, index);
    }

    // The frames queued so far as upper-case hexadecimal text ("FE FE 70 00 ... FD"), and
    // forgets them.
    QStringList takeSent();

protected:
    // The controls' Open handlers, once the pages' handlers are installed.
    void runOpenEvents();
    // A new scripted notifier in place of the one before: nothing queued, nothing recorded.
    void freshNotes();
    // The memory part of the window's start-up: each hidden bank list (ListBackUp) filled as the
    // memory table starts, empty channels "1".."99" and the labels "1A".."C2".
    void fillBankStores();

private:
    // Declared before the window so that they outlive every control.
    ControlRegistry registry_;
    HandlerTable handlers_;
    FakePageHost host_{registry_, handlers_};
    ScriptedNotifier *notes_ = nullptr;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<ControlBuilder> builder_;
};

} // namespace qb::test
