// A radio that answers nothing (switched off, or set to another rate), end to end through the
// real window against the simulated IC-7000, in serial and in router mode: "Read all from TRX",
// "Write all to TRX" and a page's own read end once the radio has said nothing for the silence's
// stretch of time, with one request on the line and the asks of what it answered before, not one
// wait a frame; the command's one box says at its head that the radio answers nothing and asks
// whether it is switched on and set to the line's rate (through the router, whether it is
// connected to it), and names what was not sent. Once the radio answers again, the next command
// goes out whole and says nothing.
//
// What is counted is what reached the radio: only the requests given up before the rest was
// given up (the frames the radio never answers, the transceive sets, do not count).

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/AnswerPacing.h"
#include "link/TransceiverLink.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"
#include "ui/WindowState.h"

#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

constexpr int kMostAsks = qb::TransceiverLink::kMostSilenceAsks;

enum class Command { ReadAll, WriteAll, ReadCwRtty };

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

// The requests the radio received that it would answer.
int answeredRequests(WindowFixture &f)
{
    int requests = 0;
    for (const QByteArray &frame : f.radio().receivedFrames()) {
        if (qb::AnswerPacing::expectsAnswer(frame))
            ++requests;
    }
    return requests;
}

bool nothingWaits(WindowFixture &f)
{
    return f.window().ToSend().isEmpty() && f.window().link().pacing().awaiting() == 0 &&
           f.window().state().heldStepBatches.isEmpty();
}

} // namespace

class RadioAnswersNothingTest : public QObject
{
    Q_OBJECT

private slots:
    void theCommandEndsAfterAFewRequests_data();
    void theCommandEndsAfterAFewRequests();
};

void RadioAnswersNothingTest::theCommandEndsAfterAFewRequests_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<Command>("command");
    // A page whose part of the box names what was not sent.
    QTest::addColumn<QString>("page");
    for (const auto &[mode, m] : qb::test::linkModes()) {
        QTest::addRow("%s: Read all", m) << mode << Command::ReadAll << "Memories";
        QTest::addRow("%s: Write all", m) << mode << Command::WriteAll << "Setup";
        QTest::addRow("%s: CW/RTTY read", m) << mode << Command::ReadCwRtty << "CW/RTTY";
    }
}

void RadioAnswersNothingTest::theCommandEndsAfterAFewRequests()
{
    QFETCH(LinkMode, mode);
    QFETCH(Command, command);
    QFETCH(QString, page);
    WindowFixture f(mode);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    f.radio().faults()->dropAnswers = true;
    f.radio().clearReceived();
    f.notifier().clear();

    switch (command) {
    case Command::ReadAll:
        QVERIFY(menu(f)->choose(QStringLiteral("TRCVRReadallfromTRX")));
        break;
    case Command::WriteAll:
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes); // the start values
        QVERIFY(menu(f)->choose(QStringLiteral("TRCVRWritealltoTRX")));
        break;
    case Command::ReadCwRtty:
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::CwRtty));
        f.control<QPushButton>("PushRead4")->click();
        break;
    }
    // Generous for a busy machine; a wait a frame would take a minute and more.
    QTRY_VERIFY_WITH_TIMEOUT(!f.notifier().messages().isEmpty() && nothingWaits(f), 60000);
    QVERIFY(f.drain(60000));
    // The one request held while the radio said nothing, and the asks of what it answered
    // before, one a gap while it held: nothing of the rest of the command.
    const int requests = answeredRequests(f);
    QVERIFY2(requests >= 2 && requests <= 1 + kMostAsks, qPrintable(QString::number(requests)));

    const QStringList boxes = f.notifier().messages();
    QVERIFY2(boxes.size() == 1, qPrintable(boxes.join("\n|\n")));
    const QString box =
        f.notifier().details().value(0).isEmpty() ? boxes.first() : f.notifier().details().first();
    // Words true to the line: a router has no baud rate.
    QVERIFY2(box.startsWith(mode == LinkMode::Serial
                                ? "The radio answers nothing: is it switched on and set to 19,200 "
                                  "baud?"
                                : "The radio answers nothing: is it switched on and connected to "
                                  "the Bramblink router?"),
             qPrintable(box));
    QVERIFY2(box.contains(QRegularExpression("(^|\n)" + QRegularExpression::escape(page) + ":")),
             qPrintable(box));
    QVERIFY2(box.contains("not sent") || box.contains("Not sent"), qPrintable(box));
    QVERIFY2(!box.contains("the line went away"), qPrintable(box));

    // The radio answers again: a page's read goes out whole, and nothing is said.
    f.radio().faults()->dropAnswers = false;
    f.radio().clearReceived();
    f.notifier().clear();
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::CwRtty));
    f.control<QPushButton>("PushRead4")->click();
    QVERIFY(f.drain(60000));
    QVERIFY(answeredRequests(f) > 1 + kMostAsks);
    QCoreApplication::processEvents();
    QCOMPARE(f.notifier().messages(), QStringList());
}

QB_TEST_MAIN(RadioAnswersNothingTest)
#include "test_radio_answers_nothing_end_to_end.moc"
