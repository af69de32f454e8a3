#include "pages/PageJoins.h"

#include "pages/memories/MemoryPage.h"
#include "pages/realtime/RealTimeTuningMemoryScan.h"

namespace qb::pages {
namespace {

template<class T>
T *firstOf(std::span<Subsystem *const> made)
{
    for (Subsystem *group : made) {
        if (auto *found = dynamic_cast<T *>(group))
            return found;
    }
    return nullptr;
}

// The Real Time page shows the memory on show from the memory decoder's replies.
void linkRealTimeMemoryDisplay(std::span<Subsystem *const> made)
{
    auto *memory = firstOf<MemoryPage>(made);
    auto *realTime = firstOf<RealTimeTuningMemoryScan>(made);
    if (!memory || !realTime)
        return;
    memory->setGetMemoryReal([realTime](const QByteArray &raw) { realTime->GetMemoryReal(raw); });
}

} // namespace

void joinPages(std::span<Subsystem *const> made)
{
    linkRealTimeMemoryDisplay(made);
}

} // namespace qb::pages
