#include "RadioStateDiff.h"

#include <set>

namespace qb::sim {

namespace {

class Differences
{
public:
    template<class T>
    void plain(const std::string &name, const T &a, const T &b)
    {
        if (!(a == b))
            names_.push_back(name);
    }

    template<class T, std::size_t N>
    void array(const std::string &name, const std::array<T, N> &a, const std::array<T, N> &b)
    {
        for (std::size_t i = 0; i < N; ++i)
            plain(name + "[" + std::to_string(i) + "]", a[i], b[i]);
    }

    template<class T, std::size_t N, std::size_t M>
    void table(const std::string &name, const std::array<std::array<T, M>, N> &a,
               const std::array<std::array<T, M>, N> &b)
    {
        for (std::size_t i = 0; i < N; ++i)
            array(name + "[" + std::to_string(i) + "]", a[i], b[i]);
    }

    template<class V>
    void map(const std::string &name, const std::map<int, V> &a, const std::map<int, V> &b)
    {
        std::set<int> keys;
        for (const auto &entry : a)
            keys.insert(entry.first);
        for (const auto &entry : b)
            keys.insert(entry.first);
        for (const int key : keys) {
            const auto ia = a.find(key);
            const auto ib = b.find(key);
            if (ia == a.end() || ib == b.end() || !(ia->second == ib->second))
                names_.push_back(name + "[" + std::to_string(key) + "]");
        }
    }

    std::vector<std::string> take() { return std::move(names_); }

private:
    std::vector<std::string> names_;
};

} // namespace

std::vector<std::string> differingParts(const RadioState &a, const RadioState &b)
{
    Differences d;
    d.array("vfo", a.vfo, b.vfo);
    d.plain("activeVfo", a.activeVfo, b.activeVfo);
    d.plain("memoryMode", a.memoryMode, b.memoryMode);
    d.plain("bank", a.bank, b.bank);
    d.plain("channel", a.channel, b.channel);
    d.plain("memoryWork", a.memoryWork, b.memoryWork);
    d.plain("split", a.split, b.split);
    d.table("banks", a.banks, b.banks);
    d.array("special", a.special, b.special);
    d.plain("rawMemory", a.rawMemory, b.rawMemory);
    d.table("bandStack", a.bandStack, b.bandStack);
    d.array("keyer", a.keyer, b.keyer);
    d.table("filterWidth", a.filterWidth, b.filterWidth);
    d.table("filterShape", a.filterShape, b.filterShape);
    d.table("agcTime", a.agcTime, b.agcTime);
    d.array("agcSpeed", a.agcSpeed, b.agcSpeed);
    d.array("lastFilter", a.lastFilter, b.lastFilter);
    d.map("levels", a.levels, b.levels);
    d.map("meters", a.meters, b.meters);
    d.map("functions", a.functions, b.functions);
    d.plain("attenuator", a.attenuator, b.attenuator);
    d.plain("tuningStep", a.tuningStep, b.tuningStep);
    d.plain("txBandwidth", a.txBandwidth, b.txBandwidth);
    d.array("notchWidth", a.notchWidth, b.notchWidth);
    d.plain("transmitting", a.transmitting, b.transmitting);
    d.plain("tuner", a.tuner, b.tuner);
    d.plain("scan", a.scan, b.scan);
    d.plain("scanResume", a.scanResume, b.scanResume);
    d.map("setMode", a.setMode, b.setMode);
    d.plain("poweredOn", a.poweredOn, b.poweredOn);
    return d.take();
}

} // namespace qb::sim
