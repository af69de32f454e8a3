#include "app/WindowLayout.h"

#include "ui/PageTabs.h"

namespace qb::layout {
namespace {

ControlSpec timer(const char *name, int mode, int period)
{
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Timer,
            .rect = {},
            .parent = QString(),
            .props = {{QStringLiteral("Mode"), mode}, {QStringLiteral("Period"), period}},
            .events = {QStringLiteral("Action")}};
}

} // namespace

// Below the tab panel: the queue counter and the progress text of the status strip (the link
// status and the progress bar come with the window-level controls), the hidden "Break?" box of
// the Real Time page, the three timers, the "Stop" of a long command, the control port's status
// and the router socket.
ControlTable statusStripControls()
{
    const QString window;
    return {
        {.name = QStringLiteral("StaticBarText"),
         .kind = ControlKind::StaticText,
         .rect = QRect(332, 443, 179, 20),
         .parent = window,
         .props = {{QStringLiteral("Text"), QStringLiteral("Untitled")},
                   {QStringLiteral("Visible"), false},
                   {QStringLiteral("TextAlign"), 2},
                   {QStringLiteral("LockBottom"), true}},
         .events = {}},
        timer("TimerReal", 0, 1500),
        {.name = QStringLiteral("CheckBreak"),
         .kind = ControlKind::CheckBox,
         .rect = QRect(587, 37, 100, 20),
         .parent = QStringLiteral("TabMain"),
         .panel = layoutPageOf(Page::RealTime),
         .props = {{QStringLiteral("Caption"), QStringLiteral("Break?")},
                   {QStringLiteral("Visible"), false},
                   {QStringLiteral("Value"), false},
                   {QStringLiteral("TextSize"), 14}},
         .events = {}},
        timer("TimerPoll", 2, 200),
        {.name = QStringLiteral("StaticCount"),
         .kind = ControlKind::StaticText,
         .rect = QRect(16, 443, 40, 20),
         .parent = window,
         // Nothing while nothing waits, from the start on and on every page.
         .props = {{QStringLiteral("Text"), QString()},
                   {QStringLiteral("HelpTag"), QStringLiteral("Frames still waiting to be sent")},
                   {QStringLiteral("LockBottom"), true}},
         .events = {}},
        timer("TimerSMeter", 0, 500),
        // "Stop", beside the progress of a long command (the link's progress shows it): ends what
        // waits of the command. Over the right end of the link status, whose words stand in its
        // middle.
        {.name = QStringLiteral("PushStop"),
         .kind = ControlKind::PushButton,
         .rect = QRect(276, 442, 54, 22),
         .parent = window,
         .props = {{QStringLiteral("Caption"), QStringLiteral("Stop")},
                   {QStringLiteral("Visible"), false},
                   {QStringLiteral("LockBottom"), true}},
         .events = {QStringLiteral("Action")}},
        // The control port: whether it listens and how many clients are on it; its tooltip says
        // more.
        {.name = QStringLiteral("StaticControlPort"),
         .kind = ControlKind::StaticText,
         .rect = QRect(740, 443, 145, 20),
         .parent = window,
         .props = {{QStringLiteral("Text"), QString()}, {QStringLiteral("LockBottom"), true}},
         .events = {}},
        {.name = QStringLiteral("IPCRouter"),
         .kind = ControlKind::IPCSocket,
         .rect = {},
         .parent = window,
         .props = {{QStringLiteral("Path"), QStringLiteral("/tmp/Quillbarrow")}},
         .events = {QStringLiteral("Connected"), QStringLiteral("Error"),
                    QStringLiteral("DataAvailable")}},
    };
}

} // namespace qb::layout
