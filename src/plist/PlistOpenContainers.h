#pragma once
// Private to src/plist: what the two XML readers (PlistReader.cpp and the shortcut for the
// writer's own layout, PlistLayoutReader.cpp) keep alike while they read: the dictionaries and
// arrays open, innermost last, each with the key that waits for its value; the key each value
// takes; and the limits on values and depth. Each reader says in its own way why it stops.

#include "plist/PlistDict.h"
#include "plist/PlistLimits.h"
#include "plist/PlistNodeBuilder.h"
#include "plist/PlistText.h"

#include <QString>

#include <utility>
#include <vector>

namespace qb::plistdetail {

class OpenContainers
{
public:
    enum class Refusal {
        None,
        KeyInArray,      // a <key> inside an array
        KeyWithoutValue, // a <key>, or the container's end, after a key that has no value yet
        ValueWithoutKey, // a value in a dictionary with no key before it
        TooManyValues,   // more than plistlimits::kMaxValues values
    };

    // The root dictionary opens the read: it is the first value and the first level.
    void openRoot(plistDict &root)
    {
        stack_.push_back(Frame{&root, {}, false});
        values_ = 1;
    }

    bool empty() const { return stack_.empty(); }
    // The innermost container open.
    plistDict &node() const { return *stack_.back().node; }
    // Whether a key of the innermost dictionary waits for its value, and which.
    bool keyWaits() const { return stack_.back().haveKey; }
    const QString &waitingKey() const { return stack_.back().key; }

    // Whether a <key> may come now.
    Refusal mayTakeKey() const
    {
        if (node().isArray())
            return Refusal::KeyInArray;
        if (keyWaits())
            return Refusal::KeyWithoutValue;
        return Refusal::None;
    }
    void takeKey(QString key)
    {
        Frame &frame = stack_.back();
        frame.key = std::move(key);
        frame.haveKey = true;
    }

    // The key the next value takes in the innermost container: in an array its next index, in a
    // dictionary the key that waits. The value is counted.
    Refusal nextValue(QString &key)
    {
        Frame &frame = stack_.back();
        plistDict &container = *frame.node;
        if (container.isArray()) {
            int &index = NodeBuilder::indexOf(container);
            ++index;
            key = plisttext::indexKey(index);
        } else {
            if (!frame.haveKey)
                return Refusal::ValueWithoutKey;
            key = std::move(frame.key);
            frame.key = QString();
            frame.haveKey = false;
        }
        if (++values_ > plistlimits::kMaxValues)
            return Refusal::TooManyValues;
        return Refusal::None;
    }

    // Whether a container opened now would lie deeper than plistlimits::kMaxDepth.
    bool fullDepth() const { return stack_.size() >= std::size_t(plistlimits::kMaxDepth); }
    void open(plistDict &child) { stack_.push_back(Frame{&child, {}, false}); }
    void close() { stack_.pop_back(); }

private:
    struct Frame
    {
        plistDict *node;
        QString key;
        bool haveKey = false;
    };

    std::vector<Frame> stack_;
    qint64 values_ = 0;
};

} // namespace qb::plistdetail
