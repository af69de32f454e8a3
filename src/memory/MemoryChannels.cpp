#include "memory/MemoryChannels.h"

#include "app/MainWindow.h"
#include "link/TransceiverLink.h"
#include "ui/WindowState.h"

namespace qb {

bool WindowMemoryHost::OpenPort()
{
    return link_.OpenPort();
}

void WindowMemoryHost::appendToSend(const QByteArray &frame)
{
    link_.ToSend().append(frame);
}

int WindowMemoryHost::CurrentBank() const
{
    return state_.CurrentBank;
}

void WindowMemoryHost::setCurrentBank(int bank)
{
    state_.CurrentBank = bank;
}

QList<QStringList> &WindowMemoryHost::memclip()
{
    return state_.memclip;
}

MemoryChannels::MemoryChannels(MainWindow &window)
    : host_(window.link(), window.state())
    , page_(window.controls(), window.handlers(), host_)
{
    page_.installDecoder(window.link().replyDispatch());
}

void installMemoryChannels(MainWindow &window)
{
    window.addSubsystem<MemoryChannels>(window);
}

} // namespace qb
