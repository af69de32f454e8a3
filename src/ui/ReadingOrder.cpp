#include "ui/ReadingOrder.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace qb {

bool onOneLine(const QRect &line, const QRect &b)
{
    // A quarter of the lower one's height, in half pixels: middles (or tops) that far apart
    // still read as one line; two rows set one under the other are half a height apart or more.
    const int allowed = 2 * std::max(2, std::min(line.height(), b.height()) / 4);
    const int middles = std::abs((2 * line.top() + line.height()) - (2 * b.top() + b.height()));
    const int tops = 2 * std::abs(line.top() - b.top());
    return middles <= allowed || tops <= allowed;
}

std::vector<int> readingOrder(std::span<const QRect> rects)
{
    std::vector<int> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(),
                     [rects](int a, int b) { return rects[a].top() < rects[b].top(); });

    std::vector<int> order;
    order.reserve(rects.size());
    std::vector<int> line;
    const auto endLine = [&] {
        std::stable_sort(line.begin(), line.end(),
                         [rects](int a, int b) { return rects[a].left() < rects[b].left(); });
        order.insert(order.end(), line.begin(), line.end());
        line.clear();
    };
    // The control the line is measured by: its first, or its first no more than twice as tall
    // as its lowest, so that a table does not draw every row beside it into its line; and no
    // later member, so that rows set a little apart do not join up into one.
    const auto lineFirst = [&] {
        int lowest = rects[line.front()].height();
        for (const int i : line)
            lowest = std::min(lowest, rects[i].height());
        for (const int i : line) {
            if (rects[i].height() <= 2 * lowest)
                return rects[i];
        }
        return rects[line.front()];
    };
    // A control set a few pixels lower than the line's first but level with a later member (a
    // row of sliders whose tops step down) is on the line too, while it shares more than half of
    // its height with the first: so rows set a little apart still do not join up into one.
    const auto joins = [&](const QRect &r) {
        const QRect first = lineFirst();
        if (onOneLine(first, r))
            return true;
        const int shared =
            std::min(first.bottom(), r.bottom()) - std::max(first.top(), r.top()) + 1;
        if (2 * shared <= std::max(first.height(), r.height()))
            return false;
        return std::any_of(line.cbegin(), line.cend(),
                           [&](int member) { return onOneLine(rects[member], r); });
    };
    for (const int i : byTop) {
        if (!line.empty() && !joins(rects[i]))
            endLine();
        line.push_back(i);
    }
    if (!line.empty())
        endLine();
    return order;
}

} // namespace qb
