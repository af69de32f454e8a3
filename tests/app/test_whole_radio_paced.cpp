// "Read all from TRX" and "Write all to TRX" against the simulated radio on a line that takes its
// time (19,200 and 9,600 baud), in serial and router mode, at poll times from 5 to 40 ms, most of
// them shorter than the radio's longest answers: the send queue waits for each answer before the
// next frame, so no frame collides with an answer, every echo and answer reaches the decoders
// whole and in order, and nothing is reported unanswered.

#include "support/WindowFixture.h"

#include "app/MenuBar1.h"
#include "link/ReplyDispatch.h"
#include "link/TransceiverLink.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::sim::LineModel;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

Q_DECLARE_METATYPE(qb::test::LinkMode)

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

// Follows one menu command on the line: what the line carried from the first transmission on,
// and what the program's decoders were handed meanwhile.
class LineWatch
{
public:
    explicit LineWatch(WindowFixture &f)
        : f_(f)
        , before_(f.radio().line()->counters())
        , firstLogged_(f.radio().line()->log().size())
    {
        f.window().link().replyDispatch().setFollower(
            QStringLiteral("paced test"),
            [this](const QString &, const QByteArray &b) { decoded_ << b; });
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
    QList<QByteArray> decoded_;
};

void choose(WindowFixture &f, const char *item)
{
    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    QVERIFY2(menu->choose(QLatin1String(item)), item);
    QVERIFY(f.drain(120000));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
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

        {
            LineWatch watch(f);
            choose(f, "TRCVRReadallfromTRX");
            watch.verifyNothingLost(300);
        }
        auto *memories = f.control<qb::ListBox>("ListMem");
        QCOMPARE(memories->cell(98, 1), QString("CH99"));
        QCOMPARE(memories->cell(0, 1), QString("CH1"));
        QCOMPARE(f.control<QLineEdit>("EditCW", 1)->text(), QString("CQ CONTEST DE DL1ABC"));
        QCOMPARE(f.control<QLineEdit>("EditMyCall")->text(), QString("DL1ABC/P"));

        f.control<QLineEdit>("EditCW", 2)->setText("TU 73");
        f.control<QLineEdit>("EditMyCall")->setText("AB1CD");
        {
            LineWatch watch(f);
            choose(f, "TRCVRWritealltoTRX");
            watch.verifyNothingLost(100);
        }
        const sim::RadioState radio = *f.radio().state();
        QCOMPARE(radio.keyer[1], std::string("TU 73"));
        QCOMPARE(radio.setMode.at(37), (sim::Bytes{'A', 'B', '1', 'C', 'D'}));
        QCOMPARE(radio.memory(1, 99)->name, std::string("CH99"));
    }

    // The radio falls silent in the middle of the read (its echo still comes, or the line loses
    // both): each frame left waits no longer than its bound, the rest of the queue goes out,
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

        auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
        QVERIFY(menu->choose(QStringLiteral("TRCVRReadallfromTRX")));
        const int queued = static_cast<int>(f.window().ToSend().size());
        QVERIFY(queued > kSilentAfter);
        QVERIFY(f.drain(120000));
        QTRY_VERIFY(!f.notifier().messages().isEmpty());
        QTest::qWait(100);
        loop.stop();

        // Every frame went out, the silent ones too.
        const int sent = static_cast<int>(f.radio().receivedFrames().size());
        QVERIFY(sent >= queued);
        QCOMPARE(silentFrom->load(), kSilentAfter);
        const int unanswered = sent - *silentFrom + 1;
        // Each unanswered request is named once: in the list said when the queue ran empty
        // ("N requests were not answered:" and a line each), or by the page that asked (a
        // memory channel's line, a batch given up for its unanswered read of the mode).
        // Every line counts: a long box holds the lines it does not show in its details.
        const QStringList messages = f.notifier().messages();
        static const QRegularExpression heading("^(\\d+) requests? (was|were) not answered:",
                                                QRegularExpression::MultilineOption);
        int named = 0;
        for (qsizetype i = 0; i < messages.size(); ++i) {
            const QString details = f.notifier().details().value(i);
            const QString message = details.isEmpty() ? messages.at(i) : details;
            for (auto match = heading.globalMatch(message); match.hasNext();)
                named += match.next().captured(1).toInt();
            named += int(message.count(QStringLiteral(": no answer")));
            named += int(message.count(QStringLiteral("did not report its mode")));
        }
        QVERIFY2(named == unanswered, qPrintable(QString::number(unanswered) + " unanswered:\n" +
                                                 messages.join("\n|\n")));
        QVERIFY2(messages.size() <= 3, qPrintable(messages.join("\n|\n")));
        QVERIFY2(turns > 10 * unanswered, qPrintable(QString::number(turns)));
        // Said once: later ticks find nothing more to say.
        QTest::qWait(100);
        QCOMPARE(f.notifier().messages(), messages);
        QCOMPARE(f.window().link().pacing().unanswered(), 0);
    }
};

QTEST_MAIN(WholeRadioPacedTest)
#include "test_whole_radio_paced.moc"
