#pragma once
// A call run from the event loop, once however often it is asked for before it runs. The ends
// of requests and the radio's answers are told from inside the receive path, which may neither
// queue a frame nor open a box; what they set off (asking again, the one message of a pass) runs
// here, after everything else the same answer set off. The call goes with its owner: one still
// posted when the owner goes is dropped.

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace qb {

class PostedOnce
{
public:
    explicit PostedOnce(std::function<void()> call)
        : call_(std::move(call))
    {}
    PostedOnce(const PostedOnce &) = delete;
    PostedOnce &operator=(const PostedOnce &) = delete;

    void post()
    {
        if (posted_)
            return;
        posted_ = true;
        QTimer::singleShot(0, &context_, [this] {
            posted_ = false;
            call_();
        });
    }

private:
    std::function<void()> call_;
    bool posted_ = false;
    QObject context_;
};

} // namespace qb
