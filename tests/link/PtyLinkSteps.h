#pragma once
// The steps of a link test that plays the radio on the pseudo-terminal with the link's clock in
// its hand (PtyLinkFixture::clockInHand): the radio says something, a frame went out, time
// passes. Each waits for the state it checks, never for how soon the event loop runs.

#include "link/Request.h"
#include "support/PtyLinkFixture.h"

#include <QList>
#include <QTest>

namespace qb::test {

// The start of a test that takes the link's time in its hand: the link's clock the test's (at
// 0 ms), a request the radio passes over given up at its bound (no quiet wait), the port open
// and its transceive-on frame taken. False when the port did not open or the frame was not taken.
[[nodiscard]] inline bool openWithClockInHand(PtyLinkFixture &f)
{
    f.clockInHand();
    f.link.setQuietWait(0);
    return f.openAndTaken();
}

// Every request's end the link tells, kept in `ends` in its order, and named to the user by no
// one: the test reads them.
inline void keepEnds(TransceiverLink &link, QList<RequestEnd> &ends)
{
    link.replyDispatch().setEndFollower(QStringLiteral("test"), [&ends](const RequestEnd &end) {
        ends.append(end);
        return true;
    });
}

class PtyLinkSteps
{
public:
    // From the fixture opened and its transceive-on frame taken (PtyLinkFixture::openAndTaken).
    explicit PtyLinkSteps(PtyLinkFixture &fixture)
        : f_(fixture)
    {
        f_.link.replyDispatch().setDecoder(QStringLiteral("GetMode"),
                                           [this](const QByteArray &) { ++reports_; });
    }
    PtyLinkSteps(const PtyLinkSteps &) = delete;
    PtyLinkSteps &operator=(const PtyLinkSteps &) = delete;

    // The radio's frames, then a mode report behind them: true once the link decoded the report,
    // so that it has read the frames before it.
    [[nodiscard]] bool radioSays(const QByteArray &frames)
    {
        const int before = reports_;
        f_.pty.write(frames + bytes("FE FE 00 70 01 03 01 FD"));
        return QTest::qWaitFor([&] { return reports_ > before; }, kWaitMs);
    }

    // Whether everything the link has written so far, the transceive-on frame first, ends with
    // the frame.
    [[nodiscard]] bool wentOut(const QByteArray &frame)
    {
        written_ += frame;
        return f_.pty.read(written_.size()) == written_;
    }

    // A time passes, and the two ticks that find a bound passed and give its frame up.
    void ticksAfter(qint64 ms)
    {
        f_.now += ms;
        f_.link.TimerPoll_Action();
        f_.link.TimerPoll_Action();
    }

    // Everything the link has written so far, as wentOut has seen it.
    const QByteArray &written() const { return written_; }

private:
    // A bound on the link decoding what the pseudo-terminal carries, however busy the machine.
    static constexpr int kWaitMs = 5000;

    PtyLinkFixture &f_;
    int reports_ = 0;
    QByteArray written_ = transceiveOn();
};

} // namespace qb::test
