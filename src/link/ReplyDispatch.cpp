#include "link/ReplyDispatch.h"

namespace qb {

bool PrefixCondition::holds(QStringView hex) const
{
    // A body too short for the row never matches it.
    if (hex.size() < chars)
        return false;
    const QStringView head = hex.left(chars);
    switch (test) {
    case PrefixTest::Equal:
    case PrefixTest::OneOf:
        for (const char *literal : literals) {
            if (head == QLatin1String(literal))
                return true;
        }
        return false;
    case PrefixTest::Range:
        return literals.size() == 2 && head.compare(QLatin1String(literals[0])) >= 0 &&
               head.compare(QLatin1String(literals[1])) <= 0;
    }
    return false;
}

bool DispatchRow::holds(QStringView hex) const
{
    for (const PrefixCondition &condition : conditions) {
        if (condition.holds(hex))
            return true;
    }
    return false;
}

const std::vector<DispatchRow> &ReplyDispatch::rows()
{
    using enum PrefixTest;
    static const std::vector<DispatchRow> table = {
        /*  1 */ {{{5, Equal, {"1A 00"}}}, {"GetMemory"}},
        /*  2 */ {{{2, OneOf, {"03", "00"}}}, {"GetQRG"}},
        /*  3 */ {{{2, OneOf, {"04", "06", "01"}}}, {"GetMode"}},
        /*  4 */ {{{2, Equal, {"11"}}, {5, Equal, {"16 02"}}}, {"GetReal"}},
        /*  5 */ {{{5, Range, {"14 01", "14 03"}}}, {"GetReal"}},
        /*  6 */ {{{5, Range, {"14 0A", "14 0C"}}}, {"GetReal"}},
        /*  7 */ {{{5, OneOf, {"14 1A", "14 0D"}}}, {"GetReal"}},
        /*  8 */ {{{5, Range, {"14 15", "14 17"}}}, {"GetAudio"}},
        /*  9 */ {{{5, Equal, {"1A 01"}}}, {"GetVFO"}},
        /* 10 */ {{{5, Equal, {"1A 02"}}}, {"GetCW"}},
        /* 11 */ {{{5, Equal, {"16 12"}}}, {"GetAGCx"}},
        /* 12 */ {{{5, OneOf, {"16 22", "16 40", "16 41", "16 48", "16 51"}}}, {"GetReal"}},
        /* 13 */ {{{5, OneOf, {"16 4C", "16 42", "16 43", "16 4B"}}}, {"GetReal"}},
        /* 14 */ {{{5, Equal, {"15 02"}}}, {"GetReal"}},
        /* 15 */ {{{5, Range, {"16 44", "16 46"}}}, {"GetAudio"}},
        /* 16 */ {{{5, Equal, {"1A 03"}}}, {"GetFilterWidth"}},
        /* 17 */ {{{5, Equal, {"1A 04"}}}, {"GetAGCTime"}},
        /* 18 */ {{{5, Equal, {"1A 06"}}}, {"GetAudio"}},
        /* 19 */ {{{11, Range, {"1A 05 01 12", "1A 05 01 14"}}}, {"GetReal"}},
        /* 20 */ {{{11, Range, {"1A 05 00 03", "1A 05 00 08"}}}, {"GetAudio"}},
        /* 21 */
        {{{11, OneOf, {"1A 05 00 15", "1A 05 01 17", "1A 05 00 94", "1A 05 00 16"}}}, {"GetAudio"}},
        /* 22 */ {{{5, Equal, {"1A 07"}}}, {"GetFilterShape"}},
        /* 23 */ {{{5, Range, {"1A 08", "1A 09"}}}, {"GetReal"}},
        /* 24 */ {{{2, Equal, {"1B"}}}, {"GetReal"}},
        /* 25 */ {{{2, Equal, {"1C"}}}, {"GetReal"}},
        /* default: every CW/RTTY and Setup item, acknowledgements, the empty body */
        {{}, {"GetCW", "GetSetup"}},
    };
    return table;
}

int ReplyDispatch::selectRow(QStringView hex)
{
    const std::vector<DispatchRow> &table = rows();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].isDefault() || table[i].holds(hex))
            return static_cast<int>(i);
    }
    return static_cast<int>(table.size()) - 1;
}

QStringList ReplyDispatch::decoderNames()
{
    QStringList names;
    for (const DispatchRow &row : rows()) {
        for (const char *decoder : row.decoders) {
            const QString name = QLatin1String(decoder);
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names;
}

bool ReplyDispatch::setDecoder(const QString &name, Decoder decoder)
{
    if (!decoderNames().contains(name))
        return false;
    decoders_.insert(name, std::move(decoder));
    return true;
}

void ReplyDispatch::dispatch(const QString &hex, const QByteArray &body) const
{
    const DispatchRow &row = rows()[static_cast<std::size_t>(selectRow(hex))];
    for (const char *name : row.decoders) {
        const auto it = decoders_.constFind(QLatin1String(name));
        if (it == decoders_.constEnd() || !*it)
            continue;
        // A copy: a decoder may plug decoders in while it runs.
        const Decoder decoder = *it;
        decoder(hex, body);
    }
    // By index and a copy each: a follower may plug followers in while it runs.
    for (std::size_t i = 0; i < followers_.size(); ++i) {
        const Decoder follower = followers_[i].second;
        if (follower)
            follower(hex, body);
    }
}

void ReplyDispatch::setFollower(const QString &name, Decoder follower)
{
    for (auto &[known, plugged] : followers_) {
        if (known == name) {
            plugged = std::move(follower);
            return;
        }
    }
    followers_.emplace_back(name, std::move(follower));
}

bool ReplyDispatch::hasFollower(const QString &name) const
{
    for (const auto &[known, plugged] : followers_) {
        if (known == name)
            return true;
    }
    return false;
}

} // namespace qb
