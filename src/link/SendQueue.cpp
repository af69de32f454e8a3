#include "link/SendQueue.h"

namespace qb {

bool SendQueue::append(const std::optional<TrxFrame> &frame)
{
    if (!frame)
        return false;
    frames_.append(*frame);
    return true;
}

} // namespace qb
