#include "link/AnswerPacing.h"

#include "link/ReceivePath.h"
#include "link/TrxFrame.h"

#include <algorithm>
#include <utility>

namespace qb {
namespace {

constexpr char kTaken = '\xFB';
constexpr char kRefused = '\xFA';
// The transceive sets: the radio takes them without a word (and sends its reports as them).
constexpr char kTransceiveFrequency = '\x00';
constexpr char kTransceiveMode = '\x01';
// Start bit, eight data bits, stop bit.
constexpr qint64 kBitsPerByte = 10;

// FE FE, two addresses, FD: anything shorter or otherwise shaped is no frame.
bool isFrame(const QByteArray &frame)
{
    return frame.size() >= 5 && hasPreamble(frame) && frame.back() == kEndOfFrame;
}

QByteArrayView bodyOf(const QByteArray &frame)
{
    return QByteArrayView(frame).sliced(4, frame.size() - 5);
}

} // namespace

bool AnswerPacing::expectsAnswer(const QByteArray &frame)
{
    if (!isFrame(frame) || frame.at(2) != kTransceiverAddress)
        return false;
    const QByteArrayView body = bodyOf(frame);
    return body.isEmpty() ||
           (body.front() != kTransceiveFrequency && body.front() != kTransceiveMode);
}

bool AnswerPacing::answers(const QByteArray &request, const QByteArray &frame)
{
    if (!isFrame(request) || !isFrame(frame) || frame.at(2) != kControllerAddress ||
        frame.at(3) != kTransceiverAddress || !expectsAnswer(request))
        return false;
    const QByteArrayView body = bodyOf(frame);
    if (body.size() == 1 && (body.front() == kTaken || body.front() == kRefused))
        return true;
    const QByteArrayView asked = bodyOf(request);
    return !asked.isEmpty() && body.size() > asked.size() && body.startsWith(asked);
}

bool AnswerPacing::isEcho(const QByteArray &frame)
{
    return isFrame(frame) && frame.at(2) == kTransceiverAddress &&
           frame.at(3) == kControllerAddress;
}

bool AnswerPacing::isOurs(const QByteArray &frame)
{
    return isEcho(frame) || (isFrame(frame) && frame.at(2) == kControllerAddress &&
                             frame.at(3) == kTransceiverAddress);
}

bool AnswerPacing::isReport(const QByteArray &frame)
{
    if (!isFrame(frame) || frame.at(2) != kControllerAddress || frame.at(3) != kTransceiverAddress)
        return false;
    const QByteArrayView body = bodyOf(frame);
    return !body.isEmpty() &&
           (body.front() == kTransceiveFrequency || body.front() == kTransceiveMode);
}

AnswerPacing::Millis AnswerPacing::bound(const QByteArray &frame, int baud)
{
    const qint64 bytes = frame.size() + (expectsAnswer(frame) ? kLongestAnswerBytes : 0);
    const qint64 rate = std::max(1, baud);
    return (bytes * kBitsPerByte * 1000 + rate - 1) / rate + kLeewayMs;
}

void AnswerPacing::sent(const QByteArray &frame, int baud, Millis now, const Request &request)
{
    // Bytes that are no frame get neither echo nor answer that could be told apart.
    if (!isFrame(frame)) {
        ends_.append({request, frame, RequestOutcome::NotAnswered, {}});
        return;
    }
    if (awaited_.size() >= kMaxAwaited) {
        const Awaited oldest = awaited_.takeFirst();
        if (oldest.wantsAnswer)
            ++unanswered_;
        end(oldest, oldest.wantsAnswer ? RequestOutcome::NotAnswered : RequestOutcome::Answered);
    }
    awaited_.append(
        {frame, request, now + bound(frame, baud), expectsAnswer(frame), false, false, {}});
}

void AnswerPacing::end(const Awaited &awaited, RequestOutcome outcome)
{
    ends_.append({awaited.request, awaited.frame, outcome,
                  outcome == RequestOutcome::NotAnswered ? awaited.cameInstead : QByteArray()});
}

QList<RequestEnd> AnswerPacing::takeEnds()
{
    return std::exchange(ends_, {});
}

std::optional<Request> AnswerPacing::received(const QByteArray &frame)
{
    if (awaited_.isEmpty() || !isFrame(frame))
        return std::nullopt;
    const char to = frame.at(2);
    const char from = frame.at(3);
    if (to == kTransceiverAddress && from == kControllerAddress) {
        // An echo: the frame has left the line. Its end is all a frame without answer waits for.
        for (qsizetype i = 0; i < awaited_.size(); ++i) {
            Awaited &awaited = awaited_[i];
            if (awaited.echoed || awaited.frame != frame)
                continue;
            awaited.echoed = true;
            if (!awaited.wantsAnswer) {
                end(awaited, RequestOutcome::Answered);
                awaited_.removeAt(i);
            }
            return std::nullopt;
        }
        return std::nullopt;
    }
    for (qsizetype i = 0; i < awaited_.size(); ++i) {
        if (awaited_.at(i).wantsAnswer && answers(awaited_.at(i).frame, frame)) {
            const Request answered = awaited_.at(i).request;
            const bool refused = frame.size() == 6 && frame.at(4) == kRefused;
            settle(i, refused ? RequestOutcome::Refused : RequestOutcome::Answered);
            return answered;
        }
    }
    // The radio's frame answers nothing waiting: kept with the request it came in place of, so
    // that its end can say what came.
    if (!isReport(frame) && frame.at(2) == kControllerAddress) {
        for (Awaited &awaited : awaited_) {
            if (awaited.wantsAnswer) {
                awaited.cameInstead = bodyOf(frame).toByteArray();
                break;
            }
        }
    }
    return std::nullopt;
}

void AnswerPacing::settle(qsizetype index, RequestOutcome outcome)
{
    // The radio answers in the order it was asked: a request before this one that is still
    // waiting lost its answer on the line.
    for (qsizetype i = 0; i < index; ++i) {
        const Awaited &earlier = awaited_.at(i);
        if (earlier.wantsAnswer)
            ++unanswered_;
        end(earlier, earlier.wantsAnswer ? RequestOutcome::NotAnswered : RequestOutcome::Answered);
    }
    end(awaited_.at(index), outcome);
    awaited_.remove(0, index + 1);
}

bool AnswerPacing::lineFree(Millis now)
{
    expire();
    for (Awaited &awaited : awaited_)
        awaited.overdue = awaited.deadline <= now;
    return awaited_.isEmpty();
}

bool AnswerPacing::givingUp() const
{
    return std::any_of(awaited_.cbegin(), awaited_.cend(),
                       [](const Awaited &awaited) { return awaited.overdue; });
}

void AnswerPacing::expire()
{
    awaited_.removeIf([this](const Awaited &awaited) {
        if (!awaited.overdue)
            return false;
        if (awaited.wantsAnswer)
            ++unanswered_;
        end(awaited, awaited.wantsAnswer ? RequestOutcome::NotAnswered : RequestOutcome::Answered);
        return true;
    });
}

void AnswerPacing::giveUpAll()
{
    for (Awaited &awaited : awaited_)
        awaited.overdue = true;
    expire();
}

int AnswerPacing::takeUnanswered()
{
    return std::exchange(unanswered_, 0);
}

} // namespace qb
