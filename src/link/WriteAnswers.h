#pragma once
// Following the radio's answers to the program's writes. The CI-V line echoes every frame, and
// the radio then answers a write with FB (taken) or FA (refused). Nothing in an answer names the
// write it belongs to, so it is tied to the write whose echo came just before it; a write the
// radio refused is only known that way.
//
// A Tag says which write it was (a memory channel, a page's item by name); `matches` tells
// whether a received body is the echo of a waiting write.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace qb {

// The radio's one-byte answers to a set.
inline bool isTakenAnswer(QByteArrayView body)
{
    return body.size() == 1 && body[0] == '\xFB';
}

inline bool isRefusedAnswer(QByteArrayView body)
{
    return body.size() == 1 && body[0] == '\xFA';
}

// A write as a page follows it: its body as the echo brings it back (no FE FE, addresses or FD)
// and the name a message gives it; `id` is the page's own (a row, an element).
struct NamedWrite
{
    QByteArray body;
    QString name;
    int id = -1;
};

template<typename Tag>
class WriteAnswers
{
public:
    using Matches = bool (*)(const Tag &waiting, QByteArrayView body);

    explicit WriteAnswers(Matches matches)
        : matches_(matches)
    {}

    // A pass has queued these writes (in any order). While an earlier pass still waits for
    // answers, the two are followed as one pass.
    void addWrites(const QList<Tag> &writes) { waiting_.append(writes); }

    struct Outcome
    {
        // This body is the radio's answer to that write: FB, or none before the next body.
        std::optional<Tag> taken;
        // This body is the radio's refusal of that write.
        std::optional<Tag> refused;
        // The pass has no write left waiting, and the radio refused these; handed out once.
        QList<Tag> passRefusals;
    };

    // Every body received, echoes included, in the order of arrival.
    Outcome follow(QByteArrayView body)
    {
        if (waiting_.isEmpty())
            return {};
        const std::optional<qsizetype> echoed = std::exchange(echoed_, std::nullopt);
        const bool taken = isTakenAnswer(body);
        const bool refused = isRefusedAnswer(body);
        if (echoed && (taken || refused))
            return answer(*echoed, refused);

        Outcome outcome;
        if (echoed) {
            // The echoed write got no answer of its own; whether the radio took it is not
            // known, and waiting for it would hold the pass's report back for ever.
            outcome = answer(*echoed, false);
        }
        for (qsizetype i = 0; i < waiting_.size(); ++i) {
            if (matches_(waiting_[i], body)) {
                echoed_ = i;
                break;
            }
        }
        return outcome;
    }

    // Writes queued whose answer has not come yet.
    qsizetype waiting() const { return waiting_.size(); }

    // Whether a body is the echo of a write still waiting for its answer.
    bool awaits(QByteArrayView body) const
    {
        for (const Tag &write : waiting_) {
            if (matches_(write, body))
                return true;
        }
        return false;
    }

private:
    Outcome answer(qsizetype index, bool refused)
    {
        Outcome outcome;
        const Tag write = waiting_.takeAt(index);
        if (refused) {
            refused_.append(write);
            outcome.refused = write;
        } else {
            outcome.taken = write;
        }
        if (waiting_.isEmpty()) {
            outcome.passRefusals = std::exchange(refused_, {});
            echoed_.reset();
        }
        return outcome;
    }

    Matches matches_;
    QList<Tag> waiting_;
    // The last body was the echo of this waiting write: the next body is its answer.
    std::optional<qsizetype> echoed_;
    QList<Tag> refused_;
};

} // namespace qb
