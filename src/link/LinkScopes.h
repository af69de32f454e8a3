#pragma once
// Scopes the link's files share: a flag raised while a handler runs, and the command frames
// queued meanwhile belong to.

#include "link/SendQueue.h"

namespace qb {

// Sets a flag for the length of a scope, so a handler that a modal box lets run again while it
// is busy can tell.
class BusyFlag
{
public:
    explicit BusyFlag(bool &flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;

private:
    bool &flag_;
};

// Frames queued while it lives belong to the command given: what the answer to a request or its
// end sets off is that request's command's.
class QueueingFor
{
public:
    QueueingFor(SendQueue &queue, CommandId command)
        : queue_(queue)
        , before_(queue.command())
    {
        queue_.setCommand(command);
    }
    ~QueueingFor() { queue_.setCommand(before_); }
    QueueingFor(const QueueingFor &) = delete;
    QueueingFor &operator=(const QueueingFor &) = delete;

private:
    SendQueue &queue_;
    CommandId before_;
};

} // namespace qb
