#include "ui/HandlerTable.h"

#include <QStringList>

#include <algorithm>

namespace qb {
namespace {

thread_local EventArgs *currentArgs = nullptr;

// Makes `args` the current event arguments for one handler call; handlers may raise further
// events (a handler that sets a popup's row), so the previous record comes back afterwards.
class ArgsScope
{
public:
    explicit ArgsScope(EventArgs *args)
        : previous_(currentArgs)
    {
        currentArgs = args;
    }
    ~ArgsScope() { currentArgs = previous_; }
    ArgsScope(const ArgsScope &) = delete;
    ArgsScope &operator=(const ArgsScope &) = delete;

private:
    EventArgs *previous_;
};

} // namespace

EventArgs *eventArgs()
{
    return currentArgs;
}

void HandlerTable::set(const QString &handler, Handler function)
{
    if (function)
        handlers_.insert(handler, std::move(function));
    else
        handlers_.remove(handler);
}

bool HandlerTable::has(const QString &handler) const
{
    return handlers_.contains(handler);
}

void HandlerTable::remove(const QString &handler)
{
    handlers_.remove(handler);
}

void HandlerTable::invoke(const QString &handler, QObject *sender, int index) const
{
    const auto it = handlers_.constFind(handler);
    if (it == handlers_.constEnd())
        return;
    // A copy: the handler may replace itself (or the whole entry) while it runs.
    const Handler function = it.value();
    const ArgsScope scope(nullptr);
    run(function, sender, index);
}

bool HandlerTable::invoke(const QString &handler, QObject *sender, int index, EventArgs &args) const
{
    const auto it = handlers_.constFind(handler);
    if (it == handlers_.constEnd())
        return args.result;
    const Handler function = it.value();
    const ArgsScope scope(&args);
    run(function, sender, index);
    return args.result;
}

void HandlerTable::run(const Handler &function, QObject *sender, int index) const
{
    if (around_)
        around_(sender, [&] { function(sender, index); });
    else
        function(sender, index);
}

QStringList HandlerTable::names() const
{
    QStringList result = handlers_.keys();
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace qb
