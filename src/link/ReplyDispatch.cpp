#include "link/ReplyDispatch.h"

#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace qb {
namespace {

// Plugs a follower in under its name: in place of the one it had, else after the others.
template<typename Follower>
void plugIn(std::vector<std::pair<QString, Follower>> &followers, const QString &name,
            Follower follower)
{
    for (auto &[known, plugged] : followers) {
        if (known == name) {
            plugged = std::move(follower);
            return;
        }
    }
    followers.emplace_back(name, std::move(follower));
}

// A row of the table: the prefixes are the commands' bytes as their civ rows give them, so the
// table names commands and never spells their bytes.
DispatchRow dispatchRow(std::vector<civ::Cmd> commands, std::vector<const char *> decoders)
{
    QList<QByteArray> prefixes;
    for (const civ::Cmd id : commands) {
        if (const civ::Command *row = civ::command(id))
            prefixes << row->body.toByteArray();
    }
    return {std::move(commands), std::move(decoders), prefixes};
}

} // namespace

bool DispatchRow::holds(QByteArrayView body) const
{
    // A body too short for a command's bytes never matches it.
    for (const QByteArray &prefix : prefixes) {
        if (body.startsWith(prefix))
            return true;
    }
    return false;
}

const std::vector<DispatchRow> &ReplyDispatch::rows()
{
    using enum civ::Cmd;
    static const std::vector<DispatchRow> table = {
        /*  1 */ dispatchRow({MemoryContents}, {"GetMemory"}),
        /*  2 */ dispatchRow({ReadFrequency, FrequencyReport}, {"GetQRG"}),
        /*  3 */ dispatchRow({ReadMode, SetOperatingMode, ModeReport}, {"GetMode"}),
        /*  4 */ dispatchRow({BandRegister}, {"GetVFO"}),
        /*  5 */ dispatchRow({AgcSpeed}, {"GetAGCx"}),
        /*  6 */ dispatchRow({FilterWidth}, {"GetFilterWidth"}),
        /*  7 */ dispatchRow({AgcTime}, {"GetAGCTime"}),
        /*  8 */ dispatchRow({FilterShape}, {"GetFilterShape"}),
        /* default: the bodies no row and no route takes, acknowledgements, the empty body */
        dispatchRow({}, {"GetCW", "GetSetup"}),
    };
    return table;
}

int ReplyDispatch::selectRow(QByteArrayView body)
{
    const std::vector<DispatchRow> &table = rows();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].isDefault() || table[i].holds(body))
            return static_cast<int>(i);
    }
    return static_cast<int>(table.size()) - 1;
}

QStringList ReplyDispatch::decoderNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const DispatchRow &row : rows()) {
            for (const char *decoder : row.decoders) {
                const QString name = QLatin1String(decoder);
                if (!list.contains(name))
                    list.append(name);
            }
        }
        return list;
    }();
    return names;
}

std::vector<std::pair<QByteArray, QString>> ReplyDispatch::routes() const
{
    std::vector<std::pair<QByteArray, QString>> all;
    for (const Route &route : routes_)
        all.emplace_back(route.prefix, route.name);
    return all;
}

void ReplyDispatch::route(const QString &name, const QByteArray &prefix)
{
    for (const Route &known : routes_) {
        if (known.name == name && known.prefix == prefix)
            return;
    }
    routes_.push_back({prefix, name});
}

QStringList ReplyDispatch::decodersFor(QByteArrayView body) const
{
    const DispatchRow &row = rows()[static_cast<std::size_t>(selectRow(body))];
    QStringList names;
    if (row.isDefault()) {
        for (const Route &route : routes_) {
            // An empty prefix names no command: it takes the empty body alone.
            const bool begins =
                route.prefix.isEmpty() ? body.isEmpty() : body.startsWith(route.prefix);
            if (begins && !names.contains(route.name))
                names.append(route.name);
        }
        const QStringList &table = decoderNames();
        const auto rank = [&table](const QString &name) {
            const qsizetype at = table.indexOf(name);
            return at < 0 ? table.size() : at;
        };
        std::stable_sort(names.begin(), names.end(),
                         [&rank](const QString &a, const QString &b) { return rank(a) < rank(b); });
    }
    if (names.isEmpty()) {
        for (const char *decoder : row.decoders)
            names.append(QLatin1String(decoder));
    }
    return names;
}

bool ReplyDispatch::setDecoder(const QString &name, Decoder decoder)
{
    const bool routed = std::any_of(routes_.begin(), routes_.end(),
                                    [&name](const Route &route) { return route.name == name; });
    if (!routed && !decoderNames().contains(name))
        return false;
    decoders_.insert(name, std::move(decoder));
    return true;
}

void ReplyDispatch::dispatch(const QByteArray &body, const std::optional<Request> &answered,
                             bool echo) const
{
    // A decoder's message box may let another body be dispatched meanwhile.
    const std::optional<Request> outer = std::exchange(answering_, answered);
    const bool outerEcho = std::exchange(echoing_, echo);
    const auto restore = qScopeGuard([this, &outer, outerEcho] {
        answering_ = outer;
        echoing_ = outerEcho;
    });
    for (const QString &name : decodersFor(body)) {
        const auto it = decoders_.constFind(name);
        if (it == decoders_.constEnd() || !*it)
            continue;
        // A copy: a decoder may plug decoders in while it runs.
        const Decoder decoder = *it;
        decoder(body);
    }
    // By index and a copy each: a follower may plug followers in while it runs.
    for (std::size_t i = 0; i < followers_.size(); ++i) {
        const Decoder follower = followers_[i].second;
        if (follower)
            follower(body);
    }
}

void ReplyDispatch::setFollower(const QString &name, Decoder follower)
{
    plugIn(followers_, name, std::move(follower));
}

bool ReplyDispatch::hasFollower(const QString &name) const
{
    for (const auto &[known, plugged] : followers_) {
        if (known == name)
            return true;
    }
    return false;
}

void ReplyDispatch::setEndFollower(const QString &name, EndFollower follower)
{
    plugIn(endFollowers_, name, std::move(follower));
}

bool ReplyDispatch::requestEnded(const RequestEnd &end) const
{
    bool named = false;
    // By index and a copy each, as the followers of replies.
    for (std::size_t i = 0; i < endFollowers_.size(); ++i) {
        const EndFollower follower = endFollowers_[i].second;
        if (follower && follower(end))
            named = true;
    }
    return named;
}

void ReplyDispatch::setSentFollower(const QString &name, Decoder follower)
{
    plugIn(sentFollowers_, name, std::move(follower));
}

void ReplyDispatch::frameSent(const QByteArray &body) const
{
    for (std::size_t i = 0; i < sentFollowers_.size(); ++i) {
        const Decoder follower = sentFollowers_[i].second;
        if (follower)
            follower(body);
    }
}

void ReplyDispatch::setSendGate(const QString &name, SendGate gate)
{
    plugIn(sendGates_, name, std::move(gate));
}

bool ReplyDispatch::mayGo(const Request &request, const QByteArray &body) const
{
    for (const auto &[name, gate] : sendGates_) {
        if (gate && !gate(request, body))
            return false;
    }
    return true;
}

} // namespace qb
