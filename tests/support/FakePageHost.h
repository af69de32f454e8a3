#pragma once
// A PageHost for the page subsystems' tests: the controls and handler table of a layout the test
// built, window properties of its own, and a link that records every frame queued and that the
// test switches up and down. Nothing reaches a port or a socket.

#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"
#include "pages/PageParts.h"
#include "pages/StartValuesQuestion.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace qb::test {

class FakePageHost final : public PageHost
{
public:
    FakePageHost(ControlRegistry &controls, HandlerTable &handlers)
        : controls_(controls)
        , handlers_(handlers)
    {}
    FakePageHost(const FakePageHost &) = delete;
    FakePageHost &operator=(const FakePageHost &) = delete;

    // The window's properties; bank is their CurrentBank (0..4 for banks A..E).
    WindowState window;
    int &bank = window.CurrentBank;
    // What openPort() answers, and how often it was asked; what linkCanCarryFrames() answers.
    bool linkUsable = true;
    int openPortCalls = 0;
    bool canCarryFrames = true;
    // Every frame queued, oldest first: ToSend as the poll timer would find it.
    QList<QByteArray> sent;
    ReplyDispatch dispatch;

    ControlRegistry &controls() override { return controls_; }
    HandlerTable &handlers() override { return handlers_; }
    WindowState &state() override { return window; }
    bool openPort() override
    {
        ++openPortCalls;
        return linkUsable;
    }
    bool linkCanCarryFrames() const override { return canCarryFrames; }
    Page livePage() const override { return pages::livePage().page; }
    bool mayWriteStartValues(Page page) override
    {
        const Page one[] = {page};
        return qb::mayWriteStartValues(controls_, window, one);
    }
    using PageHost::queue;
    RequestId queue(const TrxFrame &frame, const RequestPurpose &purpose) override
    {
        sent.append(frame);
        requests.append({++lastRequest, purpose});
        inFlight.append({requests.last(), requestBody(frame)});
        return lastRequest;
    }
    // Recorded in `sent` as queue() records them; those put first are in `sentFirst` too.
    RequestId queueFirst(const TrxFrame &frame, const RequestPurpose &purpose) override
    {
        sentFirst.append(frame);
        return queue(frame, purpose);
    }
    RequestId queueInTurn(const TrxFrame &frame, const RequestPurpose &purpose) override
    {
        return queue(frame, purpose);
    }
    QList<QByteArray> sentFirst;
    void queueLatest(const TrxFrame &frame, const QByteArray &prefix) override
    {
        qsizetype first = -1;
        for (qsizetype i = 0; i < sent.size();) {
            if (!sent.at(i).startsWith(prefix))
                ++i;
            else if (first < 0)
                first = i++;
            else
                removeSent(i);
        }
        if (first < 0)
            sent.append(frame);
        else
            sent[first] = frame;
    }
    void dropWaiting(const QByteArray &prefix) override
    {
        for (qsizetype i = sent.size() - 1; i >= 0; --i) {
            if (sent.at(i).startsWith(prefix))
                removeSent(i);
        }
    }
    // Places kept in `sent` as ToSend keeps them; a test that empties `sent` (the frames went
    // out) leaves them at its end.
    QueuePlace keepPlace(qsizetype /*frames*/) override
    {
        places.append({++lastPlace, sent.size()});
        return lastPlace;
    }
    QList<RequestId> fillPlace(QueuePlace place, const QList<TrxFrame> &frames,
                               const QList<RequestPurpose> &purposes = {}) override
    {
        QList<RequestId> ids;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            requests.append({++lastRequest, purposes.value(i)});
            inFlight.append({requests.last(), requestBody(frames.at(i))});
            ids.append(lastRequest);
        }
        qsizetype at = sent.size();
        for (qsizetype i = 0; i < places.size(); ++i) {
            if (places[i].first != place)
                continue;
            at = std::min(places[i].second, sent.size());
            places.removeAt(i);
            for (qsizetype j = i; j < places.size(); ++j)
                places[j].second += frames.size();
            break;
        }
        for (qsizetype i = 0; i < frames.size(); ++i)
            sent.insert(at + i, frames.at(i));
        return ids;
    }
    QList<TrxFrame> waitingFrames() const override { return sent; }
    ReplyDispatch &replyDispatch() override { return dispatch; }
    void writeToTX(const TrxFrame &frame) override
    {
        written.append(frame);
        if (onWrite)
            onWrite(frame);
    }
    void xmitWait() override { ++xmitWaits; }
    void setContentHeight(int height) override { contentHeight = height; }

    // Every frame written at once (past ToSend), oldest first; what runs at each write; how
    // often the write was waited for; the window's content height.
    QList<QByteArray> written;
    std::function<void(const TrxFrame &)> onWrite;
    int xmitWaits = 0;
    int contentHeight = 480;

    // The places kept and not yet filled: id, and the position of the first frame after each.
    QList<std::pair<QueuePlace, qsizetype>> places;
    QueuePlace lastPlace = 0;
    // Every request queued or put in a place, in that order (not kept in step with `sent` when
    // a frame is replaced or dropped): a test ends them through dispatch.requestEnded.
    QList<Request> requests;
    RequestId lastRequest = 0;

    // The link's part for a test that plays the radio: a body received is first taken as the
    // line's pace takes it (the echo of a request queued, then FB, FA or the data of a read
    // ending the request echoed last that it answers, before the answer is decoded) and then
    // dispatched, through `to` (the host's own dispatch by default).
    // A body that answers no request still in flight and is no echo goes to the decoders as
    // the link hands on a report, answering nothing.
    // The echo of a request in flight is where the link would have put its frame on the line:
    // the dispatch's sent followers hear of the frame first.
    void receive(const QByteArray &body, const ReplyDispatch &to)
    {
        bool echo = false;
        const std::optional<Request> answered = follow(body, to, echo);
        if (echo)
            to.frameSent(body);
        to.dispatch(body, answered, echo);
    }
    void receive(const QByteArray &body) { receive(body, dispatch); }
    // Whether a request still in flight, not yet echoed, is answered by the body (a read whose
    // body it begins with).
    bool awaits(const QByteArray &body) const
    {
        return std::any_of(inFlight.cbegin(), inFlight.cend(), [&body](const InFlight &request) {
            return !request.echoed && body.size() > request.body.size() &&
                   body.startsWith(request.body);
        });
    }
    // Whether the body is that of a request still in flight (its echo).
    bool inFlightBody(const QByteArray &body) const
    {
        return std::any_of(inFlight.cbegin(), inFlight.cend(),
                           [&body](const InFlight &request) { return request.body == body; });
    }
    // The radio's answer to a read still in flight that the body begins with: the read's echo
    // first, as the line brings it, then the answer. A body no read waits for goes as a report.
    void answer(const QByteArray &body)
    {
        for (InFlight &request : inFlight) {
            if (!request.echoed && body.size() > request.body.size() &&
                body.startsWith(request.body)) {
                request.echoed = true;
                dispatch.frameSent(request.body);
                break;
            }
        }
        receive(body);
    }
    // Every request not ended yet ends not answered, as when their bounds have passed;
    // cameLate: an answer came for each, which could have been an earlier request's.
    void giveUpAll(const ReplyDispatch &to, bool cameLate = false)
    {
        const auto all = std::exchange(inFlight, {});
        for (const InFlight &request : all) {
            RequestEnd end{request.request, frameOf(request.body), RequestOutcome::NotAnswered, {}};
            end.cameLate = cameLate;
            if (!to.requestEnded(end))
                unnamed.append(end);
        }
    }
    void giveUpAll(bool cameLate = false) { giveUpAll(dispatch, cameLate); }
    // The ends given up that no page named: the link names them in its own list.
    QList<RequestEnd> unnamed;

private:
    struct InFlight
    {
        Request request;
        QByteArray body;
        bool echoed = false;
    };

    static QByteArray frameOf(const QByteArray &body) { return makeTrxFrame(body); }

    std::optional<Request> follow(const QByteArray &body, const ReplyDispatch &to, bool &echo)
    {
        for (InFlight &request : inFlight) {
            if (!request.echoed && request.body == body) {
                request.echoed = true;
                echo = true;
                return std::nullopt;
            }
        }
        const bool taken = body == QByteArray(1, '\xFB');
        const bool refused = body == QByteArray(1, '\xFA');
        for (qsizetype i = inFlight.size() - 1; i >= 0; --i) {
            const InFlight &request = inFlight.at(i);
            if (!request.echoed)
                continue;
            if (taken || refused ||
                (body.size() > request.body.size() && body.startsWith(request.body))) {
                const InFlight ended = inFlight.takeAt(i);
                to.requestEnded({ended.request,
                                 frameOf(ended.body),
                                 refused ? RequestOutcome::Refused : RequestOutcome::Answered,
                                 {}});
                return ended.request;
            }
        }
        return std::nullopt;
    }

    QList<InFlight> inFlight;

    void removeSent(qsizetype index)
    {
        for (auto &place : places) {
            if (place.second > index)
                --place.second;
        }
        sent.removeAt(index);
    }

    ControlRegistry &controls_;
    HandlerTable &handlers_;
};

} // namespace qb::test
