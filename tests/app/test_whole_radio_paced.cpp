// "Read all from TRX" and "Write all to TRX" against the simulated radio on a line that takes its
// time (19,200 and 9,600 baud), in serial and router mode, at poll times from 5 to 40 ms, most of
// them shorter than the radio's longest answers: the send queue waits for each answer before the
// next frame, so no frame collides with an answer, every echo and answer reaches the decoders
// whole and in order, and nothing is reported unanswered.
// On a starved machine the simulated radio's own thread can be kept waiting past the program's
// bound: the program then rightly gives a request up, and the answer comes late. Each request the
// program counts as not answered is held against what the radio did with it (RequestEnds): one
// the radio answered before the program gave it up is an answer lost, and fails the test; one the
// radio answered late, or never, is the radio's.

#include "support/WindowFixture.h"

#include "app/MenuBar1.h"
#include "civ/Commands.h"
#include "link/ReplyDispatch.h"
#include "link/Request.h"
#include "link/TransceiverLink.h"
#include "support/TestMain.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

using qb::sim::LineModel;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// Every channel of bank A used and named, so the memory read carries the longest answers.
void fillRadio(sim::RadioState &radio)
{
    for (int channel = 1; channel <= 99; ++channel)
        radio.memory(1, channel) = sim::simplexChannel(145000000 + channel * 12500, sim::FM, 1,
                                                       "CH" + std::to_string(channel));
    radio.keyer = {"CQ CONTEST DE DL1ABC", "5NN", "TU", "QRZ?"};
    radio.setMode[37] = {'D', 'L', '1', 'A', 'B', 'C', '/', 'P', ' ', ' '};
}

// The body of a frame as the decoders get it: without FE FE, the addresses and FD.
QByteArray body(const sim::Bytes &frame)
{
    if (frame.size() <= 5)
        return {};
    return QByteArray(reinterpret_cast<const char *>(frame.data()) + 4,
                      static_cast<qsizetype>(frame.size()) - 5);
}

using Clock = std::chrono::steady_clock;

// How each request ended, as the program's link told its pages, held against what the simulated
// radio did with it. The program gives a request up on a tick of its poll timer, once it has read
// what the system holds; the tick's turn of the event loop began no later than that read. So an
// answer the radio had handed over before that turn began was the program's to take: counted as
// not answered, it is an answer lost. One handed over later, or never (the radio silent, the
// frame lost on the line), is the radio's: a starved radio's thread answers late.
class RequestEnds : public QObject
{
public:
    explicit RequestEnds(WindowFixture &f)
        : f_(f)
        , firstTaken_(f.radio().exchanges().size())
    {
        QCoreApplication::instance()->installEventFilter(this);
        f.window().link().replyDispatch().setEndFollower(kName, [this](const qb::RequestEnd &end) {
            ends_.append({end.frame, end.outcome, turnBegan_});
            return false;
        });
    }
    ~RequestEnds() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        f_.window().link().replyDispatch().setEndFollower(
            kName, [](const qb::RequestEnd &) { return false; });
    }
    RequestEnds(const RequestEnds &) = delete;
    RequestEnds &operator=(const RequestEnds &) = delete;

    // Only the event loop delivers timer events: their start is a turn's. (Events sent while a
    // turn runs, a widget's, come after the read.)
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            turnBegan_ = Clock::now();
        return false;
    }

    struct Verdict
    {
        int notAnswered = 0; // the requests the program counted as not answered
        int late = 0;        // of them, answered by the radio after the program gave them up
        int unheard = 0;     // of them, never answered: silent radio, or lost on the line
        // Of them, the index among the frames the radio took (from this watch on); -1 for one
        // the radio never took.
        QList<qsizetype> taken;
        // Of them, answered before the program gave them up: answers lost.
        QStringList lost;
        // Frames the radio took that repeat one it answered before, with no end of their own:
        // the link's asks of a radio that held its answers past their bounds, or a request whose
        // answer came too late to be told apart, asked again. Only a starved radio draws them.
        qsizetype repeats = 0;
        // Of them, those after the last frame of the program's that the radio took.
        qsizetype repeatsAtEnd = 0;
        // Frames the radio took that are neither a frame of the program's with its end nor a
        // repeat.
        qsizetype unmatched = 0;
    };
    Verdict verdict() const
    {
        const QList<sim::SimulatedRadio::Exchange> exchanges = f_.radio().exchanges();
        // Whether the radio took the frame at an index as a repeat: the same as one it answered
        // before, or the frequency or mode read, which the link asks before any answered read.
        QList<bool> repeat;
        QSet<QByteArray> answered{qb::makeTrxFrame(qb::civ::readBody(qb::civ::Cmd::ReadFrequency)),
                                  qb::makeTrxFrame(qb::civ::readBody(qb::civ::Cmd::ReadMode))};
        for (const sim::SimulatedRadio::Exchange &exchange : exchanges) {
            repeat << answered.contains(exchange.frame);
            if (exchange.answeredAt)
                answered.insert(exchange.frame);
        }
        Verdict v;
        // Each end is matched with the first frame the radio took since this watch began that
        // is the same and not matched yet. (Ends come in the order requests ended, which is not
        // always the order they went: one that still owes its late answer is held back.)
        QList<bool> matched(exchanges.size(), false);
        qsizetype firstFree = firstTaken_;
        qsizetype lastMatched = firstTaken_ - 1;
        for (const End &end : ends_) {
            qsizetype at = firstFree;
            while (at < exchanges.size() && (matched.at(at) || exchanges.at(at).frame != end.frame))
                ++at;
            std::optional<sim::SimulatedRadio::Exchange> exchange;
            qsizetype index = -1;
            if (at < exchanges.size()) {
                matched[at] = true;
                lastMatched = std::max(lastMatched, at);
                index = at - firstTaken_;
                exchange = exchanges.at(at);
                while (firstFree < exchanges.size() && matched.at(firstFree))
                    ++firstFree;
            }
            if (end.outcome != qb::RequestOutcome::NotAnswered)
                continue;
            ++v.notAnswered;
            v.taken << index;
            if (!exchange || !exchange->answeredAt) {
                ++v.unheard;
            } else if (*exchange->answeredAt >= end.turnBegan) {
                ++v.late;
            } else {
                const auto early = std::chrono::duration_cast<std::chrono::microseconds>(
                    end.turnBegan - *exchange->answeredAt);
                v.lost << sim::hexText(end.frame) +
                              QStringLiteral(": answered %1 us before the turn that gave it up")
                                  .arg(early.count());
            }
        }
        for (qsizetype at = firstTaken_; at < exchanges.size(); ++at) {
            if (matched.at(at))
                continue;
            v.repeats += repeat.at(at);
            v.repeatsAtEnd += repeat.at(at) && at > lastMatched;
            v.unmatched += !repeat.at(at);
        }
        return v;
    }

private:
    static inline const QString kName = QStringLiteral("paced test ends");
    struct End
    {
        QByteArray frame;
        qb::RequestOutcome outcome;
        Clock::time_point turnBegan;
    };
    WindowFixture &f_;
    qsizetype firstTaken_;
    Clock::time_point turnBegan_ = Clock::now();
    QList<End> ends_;
};

// The program lost no answer that came in time; every frame the radio took is one the program
// sent and saw end, or a repeat (the link's own asks: a radio that says nothing is asked now and
// then for a read it answered before; that request is the link's, and ends there).
void verifyNoAnswerLost(const RequestEnds::Verdict &v)
{
    QVERIFY2(v.lost.isEmpty(), qPrintable(v.lost.join('\n')));
    QVERIFY2(v.unmatched == 0, qPrintable(QString::number(v.unmatched)));
}

// Follows one menu command on the line: what the line carried from the first transmission on,
// and what the program's decoders were handed meanwhile.
class LineWatch
{
public:
    explicit LineWatch(WindowFixture &f)
        : f_(f)
        , before_(f.radio().line()->counters())
        , firstLogged_(f.radio().line()->log().size())
        , ends_(f)
    {
        f.window().link().replyDispatch().setFollower(
            QStringLiteral("paced test"), [this](const QByteArray &b) { decoded_ << b; });
    }
    ~LineWatch()
    {
        f_.window().link().replyDispatch().setFollower(QStringLiteral("paced test"),
                                                       [](const QByteArray &) {});
    }
    LineWatch(const LineWatch &) = delete;
    LineWatch &operator=(const LineWatch &) = delete;

    // Whether the radio was starved: a request the program rightly gave up, as the radio
    // answered it late (or the frame after it collided with the late answer). Fails on an
    // answer lost.
    void verifyNoneLost(bool &starved) const
    {
        const RequestEnds::Verdict v = ends_.verdict();
        verifyNoAnswerLost(v);
        if (QTest::currentTestFailed())
            return;
        // A radio held up past the bounds is asked about it, or a request whose answer came
        // too late to be told apart asked again: the asks' answers reach no decoder.
        starved = v.notAnswered > 0 || v.repeats > 0;
        if (!starved)
            return;
        qInfo("%d requests counted as not answered: %d answered late by the radio, %d never "
              "answered, %d frames repeated (the radio's thread starved); the pass is made again",
              v.notAnswered, v.late, v.unheard, int(v.repeats));
        // The radio answers every frame here: one never heard was lost on the line. A frame
        // collides with an answer still on the line after its request was given up: that
        // answer is cut, and the frame lost. A program that gave up too early would find the
        // radio starved on every pass.
        const int collided = f_.radio().line()->counters().framesCollided - before_.framesCollided;
        QVERIFY2(v.unheard <= 2 * collided,
                 qPrintable(QStringLiteral("%1 requests never answered, %2 frames collided")
                                .arg(v.unheard)
                                .arg(collided)));
    }

    // Nothing collided, nothing was cut, and the decoders saw every echo and answer the line
    // carried, whole and in order.
    void verifyNothingLost(int minimumFrames) const
    {
        const LineModel line = *f_.radio().line();
        const LineModel::Counters after = line.counters();
        QCOMPARE(after.framesCollided - before_.framesCollided, 0);
        QCOMPARE(after.transmissionsCut - before_.transmissionsCut, 0);
        const int taken = after.framesTaken - before_.framesTaken;
        QVERIFY2(taken >= minimumFrames, qPrintable(QString::number(taken)));
        QVERIFY(line.log().size() - firstLogged_ < LineModel::kLogLength);
        QList<QByteArray> carried;
        int answers = 0;
        int asked = 0;
        for (std::size_t i = firstLogged_; i < line.log().size(); ++i) {
            const LineModel::Transmission &t = line.log()[i];
            QVERIFY(t.kind != LineModel::Kind::Jam);
            carried << body(t.bytes);
            answers += t.kind == LineModel::Kind::Radio;
            const QByteArray echo(reinterpret_cast<const char *>(t.bytes.data()),
                                  static_cast<qsizetype>(t.bytes.size()));
            asked += t.kind == LineModel::Kind::Echo && qb::AnswerPacing::expectsAnswer(echo);
        }
        // Every frame the program sent was answered, but for the transceive sets 00 and 01,
        // which the radio takes without a word.
        QCOMPARE(answers, asked);
        QCOMPARE(decoded_, carried);
        QCOMPARE(f_.window().link().pacing().unanswered(), 0);
    }

private:
    WindowFixture &f_;
    LineModel::Counters before_;
    std::size_t firstLogged_;
    RequestEnds ends_;
    QList<QByteArray> decoded_;
};

// A starved machine can keep the radio's thread waiting past the program's bound on any pass; a
// pass without it is what is checked whole. Past this many starved passes there is no verdict.
constexpr int kPasses = 5;

// Chooses the menu item and checks the pass: nothing lost and, unless the radio was starved,
// every frame answered and decoded whole and nothing said. starved: it was; the caller repeats
// the pass.
void choosePaced(WindowFixture &f, const char *item, int minimumFrames, bool &starved)
{
    f.notifier().clear();
    const LineWatch watch(f);
    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    QVERIFY2(menu->choose(QLatin1String(item)), item);
    QVERIFY(f.drain(120000));
    watch.verifyNoneLost(starved);
    if (QTest::currentTestFailed() || starved)
        return;
    watch.verifyNothingLost(minimumFrames);
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

// Chooses the item until a pass finds the radio not starved (kPasses at most).
void choose(WindowFixture &f, const char *item, int minimumFrames)
{
    // Nothing was said before the command; each pass then starts from no message.
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
    for (int pass = 1; pass <= kPasses; ++pass) {
        bool starved = false;
        choosePaced(f, item, minimumFrames, starved);
        if (QTest::currentTestFailed() || !starved)
            return;
    }
    QFAIL(qPrintable(QStringLiteral("%1: the radio answered late on each of %2 passes (its thread "
                                    "starved): nothing could be checked whole")
                         .arg(QLatin1String(item))
                         .arg(kPasses)));
}

} // namespace

class WholeRadioPacedTest : public QObject
{
    Q_OBJECT

private slots:
    void readAndWriteAllLoseNoReply_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("pollMs");
        for (const auto &[mode, name] :
             {std::pair{LinkMode::Serial, "serial"}, std::pair{LinkMode::Router, "router"}}) {
            for (const int baud : {19200, 9600}) {
                for (const int poll : {5, 10, 20, 40}) {
                    QTest::addRow("%s %d baud, poll %d ms", name, baud, poll)
                        << mode << baud << poll;
                }
            }
        }
    }
    void readAndWriteAllLoseNoReply()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, baud);
        QFETCH(int, pollMs);
        WindowFixture f(mode, pollMs, baud);
        fillRadio(*f.radio().state());
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QCOMPARE(f.radio().lineBaud(), baud);
        QCOMPARE(f.window().link().lineBaud(), baud);
        // Below the Preferences slider's range: set on the timer itself.
        f.window().setPollPeriod(pollMs);
        QCOMPARE(f.window().pollPeriod(), pollMs);
        QVERIFY(f.openLink());
        QVERIFY(f.drain());

        choose(f, "TRCVRReadallfromTRX", 300);
        if (QTest::currentTestFailed())
            return;
        auto *memories = f.control<qb::ListBox>("ListMem");
        QCOMPARE(memories->cell(98, 1), QString("CH99"));
        QCOMPARE(memories->cell(0, 1), QString("CH1"));
        QCOMPARE(f.control<QLineEdit>("EditCW", 1)->text(), QString("CQ CONTEST DE DL1ABC"));
        QCOMPARE(f.control<QLineEdit>("EditMyCall")->text(), QString("DL1ABC/P"));

        f.control<QLineEdit>("EditCW", 2)->setText("TU 73");
        f.control<QLineEdit>("EditMyCall")->setText("AB1CD");
        choose(f, "TRCVRWritealltoTRX", 100);
        if (QTest::currentTestFailed())
            return;
        const sim::RadioState radio = *f.radio().state();
        QCOMPARE(radio.keyer[1], std::string("TU 73"));
        QCOMPARE(radio.setMode.at(37), (sim::Bytes{'A', 'B', '1', 'C', 'D'}));
        QCOMPARE(radio.memory(1, 99)->name, std::string("CH99"));
    }

    // The radio falls silent in the middle of the read (its echo still comes, or the line loses
    // both): each frame left waits no longer than its bound, the rest of the read is given up,
    // the user is told once how many requests went unanswered, and the window's event loop
    // keeps running all along.
    void aRadioFallingSilentIsToldOnce_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<bool>("echoToo");
        QTest::newRow("serial, answers stop") << LinkMode::Serial << false;
        QTest::newRow("serial, the line drops everything") << LinkMode::Serial << true;
        QTest::newRow("router, answers stop") << LinkMode::Router << false;
        QTest::newRow("router, the line drops everything") << LinkMode::Router << true;
    }
    void aRadioFallingSilentIsToldOnce()
    {
        QFETCH(LinkMode, mode);
        QFETCH(bool, echoToo);
        constexpr int kSilentAfter = 250;
        WindowFixture f(mode, 10, 19200);
        fillRadio(*f.radio().state());
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        f.radio().clearReceived();

        // On the radio's thread, as the frame comes: its own answer is the first one lost. Shared
        // with the hook, which may outlive this function's locals while the window closes.
        const auto silentFrom = std::make_shared<std::atomic<int>>(-1);
        f.radio().faults()->onFrame = [silentFrom, echoToo,
                                       count = 0](const QByteArray &, sim::Faults &faults) mutable {
            if (++count == kSilentAfter) {
                *silentFrom = count;
                faults.dropAnswers = true;
                faults.dropEcho = echoToo;
            }
        };
        // Counts the turns of the event loop while the rest goes out.
        int turns = 0;
        QTimer loop;
        QObject::connect(&loop, &QTimer::timeout, [&turns] { ++turns; });
        loop.start(0);

        const RequestEnds ends(f);
        const int collidedBefore = f.radio().line()->counters().framesCollided;
        auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
        QVERIFY(menu->choose(QStringLiteral("TRCVRReadallfromTRX")));
        const int queued = static_cast<int>(f.window().ToSend().size());
        QVERIFY(queued > kSilentAfter);
        QVERIFY(f.drain(120000));
        QTRY_VERIFY(!f.notifier().messages().isEmpty());
        QTest::qWait(100);
        loop.stop();

        // The link finds the radio silent once it has said nothing for the silence's time (the
        // frame on the line held, the asks of a read it answered before) and sends the rest no
        // more.
        const int sent = static_cast<int>(f.radio().receivedFrames().size());
        QCOMPARE(silentFrom->load(), kSilentAfter);
        const int unanswered = sent - *silentFrom + 1;
        QVERIFY2(sent < queued && unanswered <= 1 + qb::TransceiverLink::kMostSilenceAsks,
                 qPrintable(QStringLiteral("%1 of %2 sent, %3 after the silence:\n%4")
                                .arg(sent)
                                .arg(queued)
                                .arg(unanswered)
                                .arg(f.radio()
                                         .receivedHex()
                                         .mid(std::max(0, *silentFrom - 3))
                                         .join(QLatin1Char('\n')))));
        // Every request from the first the radio left silent on was counted as not answered;
        // before it, only those a starved radio answered late (or whose frame collided with
        // such an answer).
        const RequestEnds::Verdict v = ends.verdict();
        verifyNoAnswerLost(v);
        if (QTest::currentTestFailed())
            return;
        // The asks of the silent radio come last.
        QVERIFY2(v.repeatsAtEnd >= 1 && v.repeatsAtEnd <= qb::TransceiverLink::kMostSilenceAsks,
                 qPrintable(QString::number(v.repeatsAtEnd)));
        const int asks = int(v.repeatsAtEnd);
        if (v.late > 0)
            qInfo("%d requests answered late by the radio (its thread starved)", v.late);
        const auto silentCounted = std::count_if(v.taken.cbegin(), v.taken.cend(),
                                                 [](qsizetype i) { return i >= kSilentAfter - 1; });
        // (The link's own asks are no page's requests.)
        QCOMPARE(int(silentCounted), unanswered - asks);
        // A late answer still on the line when the next frame goes collides with it: the answer
        // is cut (never heard) and the frame lost, two requests counted for one late answer.
        // The rest of the read, given up, ends not answered without reaching the radio.
        const int collided = f.radio().line()->counters().framesCollided - collidedBefore;
        const int neverSent = int(v.taken.count(-1));
        QVERIFY2(v.notAnswered - neverSent - (unanswered - asks) <= v.late + 2 * collided,
                 qPrintable(QStringLiteral("%1 counted as not answered (%5 never sent), %2 left "
                                           "silent, %3 answered late, %4 frames collided")
                                .arg(v.notAnswered)
                                .arg(unanswered)
                                .arg(v.late)
                                .arg(collided)
                                .arg(neverSent)));
        // One box says where the radio stopped answering; the pages it left name what they did
        // not read under it (app/test_radio_falls_silent_end_to_end reads those lists).
        const QStringList messages = f.notifier().messages();
        const QString said = messages.join("\n|\n");
        QVERIFY2(
            said.count(QStringLiteral("The radio stopped answering at \"Read all from TRX\"")) == 1,
            qPrintable(said));
        QVERIFY2(messages.size() <= 3, qPrintable(messages.join("\n|\n")));
        QVERIFY2(turns > 10 * unanswered, qPrintable(QString::number(turns)));
        // Said once: later ticks find nothing more to say.
        QTest::qWait(100);
        QCOMPARE(f.notifier().messages(), messages);
        QCOMPARE(f.window().link().pacing().unanswered(), 0);
    }
};

QB_TEST_MAIN(WholeRadioPacedTest)
#include "test_whole_radio_paced.moc"
