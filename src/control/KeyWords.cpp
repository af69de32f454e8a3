#include "control/KeyWords.h"

namespace qb::control {

std::optional<PortStatus> keyWords(const KeyFacts &facts)
{
    // Without the line, the radio may transmit by a key taken through the port, and nothing the
    // port sends reaches it: that is all there is to say, whoever asked what. A T 0 with no key
    // held is owed all the same, and has nothing to warn of.
    if (!facts.lineUp && facts.held)
        return facts.clientAsked ? kUnkeyOwedLineGone : kKeyLineGone;
    switch (facts.key) {
    case KeyIs::Unkeyed:
        return facts.unkeyedFor;
    case KeyIs::Keyed:
    case KeyIs::UnkeyAsked:
        // The radio's own lamp, and the client's answer, say it.
        return std::nullopt;
    case KeyIs::UnkeySent:
        return facts.lineUp ? std::optional(kUnkeySent) : std::nullopt;
    case KeyIs::NotAnswered:
        return facts.lineUp ? std::optional(kUnkeyNotAnswered) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace qb::control
