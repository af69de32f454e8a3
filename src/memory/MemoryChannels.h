#pragma once
// The memory channels on the main window: the "Memories" page with its hidden bank lists, the
// memory reply decoder in the link's dispatch. (The editor's bindings are the shell's.)

#include "memory/MemoryHost.h"
#include "memory/MemoryPage.h"
#include "ui/Subsystem.h"

namespace qb {

class MainWindow;
class TransceiverLink;
struct WindowState;

// The host over the window's link and properties.
class WindowMemoryHost final : public MemoryHost
{
public:
    WindowMemoryHost(TransceiverLink &link, WindowState &state)
        : link_(link)
        , state_(state)
    {}

    bool OpenPort() override;
    void appendToSend(const QByteArray &frame) override;
    int CurrentBank() const override;
    void setCurrentBank(int bank) override;
    QList<QStringList> &memclip() override;

private:
    TransceiverLink &link_;
    WindowState &state_;
};

class MemoryChannels : public Subsystem
{
public:
    explicit MemoryChannels(MainWindow &window);

    MemoryPage &page() { return page_; }

private:
    WindowMemoryHost host_;
    MemoryPage page_;
};

// The installer of the window's subsystem list.
void installMemoryChannels(MainWindow &window);

} // namespace qb
