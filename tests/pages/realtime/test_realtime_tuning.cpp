// The Real Time page's tuning controls on the whole window's layout, with a recording link:
// what the tuning step, Up and Down, the arrow keys, the wheel, the offset slider, the digit
// areas and the frequency-entry dialog send, and the faults mended in them.

#include "RealTimeOpsFixture.h"
#include "link/TrxFrame.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "pages/realtime/WinQRGInput.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "ui/Timer.h"
#include "ui/UnreadMark.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using qb::test::RealTimeOpsFixture;

namespace {

// "00 00 40 07 14 00" for 14074000 Hz.
QString setBody(qint64 hz)
{
    const QString digits = QStringLiteral("%1").arg(hz, 10, 10, QLatin1Char('0'));
    QStringList pairs{QStringLiteral("00")};
    for (int i = 8; i >= 0; i -= 2)
        pairs << digits.mid(i, 2);
    return pairs.join(u' ');
}

} // namespace

class RealTimeTuningTest : public QObject
{
    Q_OBJECT

private slots:
    void setQRGKeepsToTheRadiosRanges_data();
    void setQRGKeepsToTheRadiosRanges();
    void setQRGReplacesAWaitingFrequency();
    void tuningStep_data();
    void tuningStep();
    void upAndDown_data();
    void upAndDown();
    void theFrequencyIsReadBeforeTheFirstStep();
    void aStepFromAFrequencyNotAnsweredReadsItAgain();
    void arrowKeys();
    void wheel();
    void offsetSlider();
    void fastStepsAllCount_data();
    void fastStepsAllCount();
    void aStepAfterTheAnswerStartsFromTheReport();
    void digitAreas_data();
    void digitAreas();
    void entryDialog_data();
    void entryDialog();
    void entryDialogRefusesWhatIsNoFrequency_data();
    void entryDialogRefusesWhatIsNoFrequency();
    void inputButtonOpensTheDialog();
};

void RealTimeTuningTest::setQRGKeepsToTheRadiosRanges_data()
{
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<QString>("body");
    QTest::newRow("29999 Hz") << qint64(29999) << "00 00 00 03 00 00";
    QTest::newRow("0 Hz") << qint64(0) << "00 00 00 03 00 00";
    QTest::newRow("30000 Hz") << qint64(30000) << "00 00 00 03 00 00";
    QTest::newRow("470000001 Hz") << qint64(470000001) << "00 00 00 00 70 04";
    QTest::newRow("14074000 Hz") << qint64(14074000) << "00 00 40 07 14 00";
}

void RealTimeTuningTest::setQRGKeepsToTheRadiosRanges()
{
    QFETCH(qint64, asked);
    QFETCH(QString, body);
    RealTimeOpsFixture f;
    f.ops->tuning().SetQRG(asked, true);
    QCOMPARE(f.queued().join(u'|'), body + QStringLiteral("|11|16 02"));
    f.host.sent.clear();
    f.host.linkUsable = false;
    f.ops->tuning().SetQRG(asked, false);
    QVERIFY(f.host.sent.isEmpty());
}

void RealTimeTuningTest::setQRGReplacesAWaitingFrequency()
{
    RealTimeOpsFixture f;
    auto &tuning = f.ops->tuning();
    tuning.SetQRG(7074000, true);
    f.host.queue(QByteArray::fromHex("FEFE7000160202FD")); // someone else's frame
    tuning.SetQRG(7075000, true);
    tuning.SetQRG(7076000, false);
    QCOMPARE(f.queued().join(u'|'), setBody(7076000) + QStringLiteral("|11|16 02|16 02 02"));
}

void RealTimeTuningTest::tuningStep_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("bodies");
    QTest::newRow("Off") << 0 << "-20KHz"
                         << "+20KHz"
                         << "";
    QTest::newRow("100Hz") << 1 << "-20KHz"
                           << "+20KHz" << setBody(14074600);
    QTest::newRow("1KHz") << 2 << "-200KHz"
                          << "+200KHz" << setBody(14074000);
    QTest::newRow("12.5KHz") << 5 << "-2500KHz"
                             << "+2500KHz" << setBody(14062500);
    QTest::newRow("100KHz") << 8 << "-20000KHz"
                            << "+20000KHz" << setBody(14000000);
    // The empty last row acts as "Off": no snap to 0 Hz, no division by a step of 0.
    QTest::newRow("empty last row") << 9 << "-20KHz"
                                    << "+20KHz"
                                    << "";
}

void RealTimeTuningTest::tuningStep()
{
    QFETCH(int, row);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, bodies);
    RealTimeOpsFixture f;
    f.state.frequ = 14074600;
    auto *steps = f.get<QComboBox>("PopTS");
    if (row == 0) {
        steps->setCurrentIndex(3);
        f.setText("StaticQRGMin", "-20KHz");
        f.setText("StaticQRGMax", "+20KHz");
        f.host.sent.clear();
    }
    steps->setCurrentIndex(row);
    QCOMPARE(f.text("StaticQRGMin"), minimum);
    QCOMPARE(f.text("StaticQRGMax"), maximum);
    QCOMPARE(f.queued().join(u'|'), bodies);
}

void RealTimeTuningTest::upAndDown_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("bodies");
    QTest::newRow("Up 1KHz") << 2 << false << "PushUp" << setBody(7075000);
    QTest::newRow("Down 1KHz") << 2 << false << "PushDown" << setBody(7073000);
    QTest::newRow("Up 1KHz Alt") << 2 << true << "PushUp" << setBody(7084000);
    QTest::newRow("Down 12.5KHz Alt") << 5 << true << "PushDown" << setBody(6949000);
    QTest::newRow("Up Off") << 0 << false << "PushUp"
                            << "";
    QTest::newRow("Down empty row") << 9 << false << "PushDown"
                                    << "";
    QTest::newRow("Up 100KHz Alt") << 8 << true << "PushUp" << setBody(8074000);
}

void RealTimeTuningTest::upAndDown()
{
    QFETCH(int, row);
    QFETCH(bool, alt);
    QFETCH(QString, button);
    QFETCH(QString, bodies);
    RealTimeOpsFixture f;
    f.state.frequ = 7074000;
    {
        const QSignalBlocker quiet(f.get<QComboBox>("PopTS"));
        f.get<QComboBox>("PopTS")->setCurrentIndex(row);
    }
    f.ops->tuning().setAltHeld([alt] { return alt; });
    f.get<QPushButton>(button)->click();
    QCOMPARE(f.queued().join(u'|'), bodies);
}

void RealTimeTuningTest::theFrequencyIsReadBeforeTheFirstStep()
{
    RealTimeOpsFixture f;
    // The frequency's decoder, which shows the answer.
    const qb::RealTimeDecodersAndRefresh live(f.host);
    f.showRealTime();
    QCOMPARE(f.state.frequ, 0);
    f.get<QComboBox>("PopTS")->setCurrentIndex(2);
    QCOMPARE(f.text("StaticQRGMin"), QStringLiteral("-200KHz")); // the labels still follow
    f.host.sent.clear();
    f.get<QPushButton>("PushUp")->click();
    f.get<QPushButton>("PushDown")->click();
    f.ops->tuning().keyDown(29, {});
    f.ops->tuning().wheel(3, {});
    f.get<QSlider>("SliderDelta")->setValue(5);
    // The layout's "14.195.000" is no report of the radio.
    f.ops->tuning().RectUp_MouseDown(3);
    // No frequency is set from one the radio has not given: it is read, once.
    QCOMPARE(f.queued(), QStringList{QStringLiteral("03")});
    QVERIFY(f.host.written.isEmpty());

    // Its answer: every step taken meanwhile counts from it (Up, Down, the right arrow, three
    // notches, the click above the kHz digit), in one set; the slider's drag is no step.
    f.host.sent.clear();
    f.host.answer(QByteArray::fromHex("030040071400"));
    QCOMPARE(f.state.frequ, 14074000);
    QTRY_COMPARE(f.queued(), QStringList{setBody(14074000 + 5000)});
    QVERIFY(f.host.written.isEmpty());
}

void RealTimeTuningTest::aStepFromAFrequencyNotAnsweredReadsItAgain()
{
    RealTimeOpsFixture f;
    const qb::RealTimeDecodersAndRefresh live(f.host);
    f.showRealTime();
    f.get<QComboBox>("PopTS")->setCurrentIndex(2);
    f.state.frequ = 7074000;
    auto *display = f.get<QLabel>("StaticQRG");
    // The page's read of the frequency was not answered: the display says so.
    qb::markUnread(*display, QStringLiteral("no answer"));
    f.host.sent.clear();
    f.get<QPushButton>("PushUp")->click();
    QCOMPARE(f.queued(), QStringList{QStringLiteral("03")});
    // Not answered either: the step goes with it, and the display stays marked.
    f.host.giveUpAll();
    QCoreApplication::processEvents();
    QVERIFY(qb::isUnread(display));
    f.host.sent.clear();
    f.get<QPushButton>("PushDown")->click();
    QCOMPARE(f.queued(), QStringList{QStringLiteral("03")});
    f.host.sent.clear();
    f.host.answer(QByteArray::fromHex("030050071400"));
    QVERIFY(!qb::isUnread(display));
    QTRY_COMPARE(f.queued(), QStringList{setBody(14075000 - 1000)});
}

void RealTimeTuningTest::arrowKeys()
{
    RealTimeOpsFixture f;
    auto &tuning = f.ops->tuning();
    f.state.frequ = 7074000;
    f.get<QComboBox>("PopTS")->setCurrentIndex(2);
    f.host.sent.clear();
    // Not on the Real Time page: not taken.
    QVERIFY(!tuning.keyDown(29, {}));
    QVERIFY(f.host.sent.isEmpty());

    f.showRealTime();
    auto *refresh = f.get<qb::Timer>("TimerReal");
    refresh->setMode(qb::Timer::Multiple);
    QVERIFY(tuning.keyDown(28, {}));
    QCOMPARE(f.queued(), QStringList{setBody(7073000)});
    // Held down: every repeat counts, and replaces the set still waiting, so no backlog builds
    // up.
    for (int i = 0; i < 20; ++i)
        QVERIFY(tuning.keyDown(29, Qt::AltModifier));
    QCOMPARE(f.queued(), QStringList{setBody(7273000)});
    QVERIFY(!tuning.keyDown(30, {}));
    QVERIFY(!tuning.keyDown(31, {}));
    // The refresh keeps coming afterwards.
    QCOMPARE(refresh->mode(), int(qb::Timer::Multiple));
    QVERIFY(refresh->isRunning());

    f.host.sent.clear();
    f.get<QComboBox>("PopTS")->setCurrentIndex(0);
    QVERIFY(tuning.keyDown(29, {}));
    QVERIFY(f.host.sent.isEmpty());
}

void RealTimeTuningTest::wheel()
{
    RealTimeOpsFixture f;
    auto &tuning = f.ops->tuning();
    f.state.frequ = 14074000;
    {
        const QSignalBlocker quiet(f.get<QComboBox>("PopTS"));
        f.get<QComboBox>("PopTS")->setCurrentIndex(2);
    }
    QVERIFY(!tuning.wheel(1, {}));
    QVERIFY(f.host.written.isEmpty());

    f.showRealTime();
    auto *refresh = f.get<qb::Timer>("TimerReal");
    refresh->setMode(qb::Timer::Multiple);
    // A set still waiting in the queue would take the radio back later: it goes, and the wheel
    // steps on from the frequency it asked for.
    tuning.SetQRG(14000000, false);
    QVERIFY(!tuning.wheel(-2, Qt::AltModifier));
    QCOMPARE(f.written(), QStringList{setBody(13980000)});
    QVERIFY(f.host.sent.isEmpty());
    QCOMPARE(refresh->mode(), int(qb::Timer::Multiple));

    QVERIFY(!tuning.wheel(0, {}));
    // The radio reports the frequency asked for, and is then tuned to 40 kHz.
    f.host.dispatch.dispatch(qb::hexBytes(u"00 00 00 98 13 00"));
    f.state.frequ = 40000;
    QVERIFY(!tuning.wheel(-30, {}));
    QCOMPARE(f.written().last(), setBody(30000));
    f.host.canCarryFrames = false;
    QVERIFY(!tuning.wheel(1, {}));
    QCOMPARE(f.host.written.size(), 2);
}

void RealTimeTuningTest::offsetSlider()
{
    RealTimeOpsFixture f;
    auto *slider = f.get<QSlider>("SliderDelta");
    f.state.frequ = 7074000;
    {
        const QSignalBlocker quiet(f.get<QComboBox>("PopTS"));
        f.get<QComboBox>("PopTS")->setCurrentIndex(3); // 5KHz
    }
    slider->setValue(3);
    QCOMPARE(f.text("StaticQRG"), QStringLiteral("7.089.000"));
    QCOMPARE(f.written(), QStringList{QStringLiteral("00 00 90 08 07 00")});
    // The echo reports the new frequency while the drag goes on: the drag keeps its base.
    f.state.frequ = 7089000;
    slider->setValue(4);
    QCOMPARE(f.written().last(), setBody(7094000));
    QCOMPARE(f.text("StaticQRG"), QStringLiteral("7.094.000"));
    // Back to the middle: nothing is sent, and the next drag starts from the new report.
    slider->setValue(0);
    QCOMPARE(f.host.written.size(), 2);
    f.state.frequ = 7094000;
    slider->setValue(-1);
    QCOMPARE(f.written().last(), setBody(7089000));
    // Far below the radio's range.
    slider->setValue(0);
    f.state.frequ = 100000;
    slider->setValue(-200);
    QCOMPARE(f.written().last(), setBody(30000));
    QCOMPARE(f.text("StaticQRG"), QStringLiteral("0.030.000"));
    // With the link down nothing is written and the display stays.
    f.host.canCarryFrames = false;
    slider->setValue(-100);
    QCOMPARE(f.host.written.size(), 4);
    QCOMPARE(f.text("StaticQRG"), QStringLiteral("0.030.000"));
    QVERIFY(f.host.sent.isEmpty());
}

void RealTimeTuningTest::fastStepsAllCount_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("queued");
    QTest::addColumn<QString>("written");
    const QString reads = QStringLiteral("|11|16 02");
    QTest::newRow("Up") << "PushUp" << setBody(7079000) << "";
    QTest::newRow("Down") << "PushDown" << setBody(7069000) << "";
    QTest::newRow("right arrow") << "right" << setBody(7079000) << "";
    QTest::newRow("left arrow") << "left" << setBody(7069000) << "";
    QTest::newRow("digit above 100 Hz") << "digit" << setBody(7074500) + reads << "";
    QTest::newRow("wheel") << "wheel"
                           << ""
                           << QStringList{setBody(7075000), setBody(7076000), setBody(7077000),
                                          setBody(7078000), setBody(7079000)}
                                  .join(u'|');
}

void RealTimeTuningTest::fastStepsAllCount()
{
    // Five steps before the radio has answered the first: each starts from the frequency the
    // one before asked for, not from the report that still holds 7.074.000.
    QFETCH(QString, input);
    QFETCH(QString, queued);
    QFETCH(QString, written);
    RealTimeOpsFixture f;
    auto &tuning = f.ops->tuning();
    tuning.setClock([] { return qint64(5000); });
    f.state.frequ = 7074000;
    f.setText("StaticQRG", QStringLiteral("7.074.000"));
    {
        const QSignalBlocker quiet(f.get<QComboBox>("PopTS"));
        f.get<QComboBox>("PopTS")->setCurrentIndex(2); // 1KHz
    }
    f.showRealTime();
    tuning.setAltHeld([] { return false; });
    for (int i = 0; i < 5; ++i) {
        if (input.startsWith(QLatin1String("Push")))
            f.get<QPushButton>(input)->click();
        else if (input == QLatin1String("right") || input == QLatin1String("left"))
            QVERIFY(tuning.keyDown(input == QLatin1String("right") ? 29 : 28, {}));
        else if (input == QLatin1String("digit"))
            tuning.RectUp_MouseDown(2);
        else
            tuning.wheel(1, {});
    }
    QCOMPARE(f.queued().join(u'|'), queued);
    QCOMPARE(f.written().join(u'|'), written);
}

void RealTimeTuningTest::aStepAfterTheAnswerStartsFromTheReport()
{
    RealTimeOpsFixture f;
    auto &tuning = f.ops->tuning();
    qint64 now = 0;
    tuning.setClock([&now] { return now; });
    f.state.frequ = 7074000;
    {
        const QSignalBlocker quiet(f.get<QComboBox>("PopTS"));
        f.get<QComboBox>("PopTS")->setCurrentIndex(2); // 1KHz
    }
    tuning.setAltHeld([] { return false; });
    auto *up = f.get<QPushButton>("PushUp");
    const auto sendQueue = [&f] { f.host.sent.clear(); };

    // Sent and answered by the report of what it asked for: the report counts again.
    up->click();
    sendQueue();
    now += 50;
    f.state.frequ = 7075000;
    f.host.dispatch.dispatch(qb::hexBytes(u"00 00 50 07 07 00"));
    // The radio is tuned elsewhere at once (its dial): the next step starts there.
    f.state.frequ = 7100000;
    up->click();
    QCOMPARE(f.queued(), QStringList{setBody(7101000)});

    // Sent, not answered yet: the step starts from what was asked for.
    sendQueue();
    now += 200;
    up->click();
    QCOMPARE(f.queued(), QStringList{setBody(7102000)});

    // Sent and never answered: after the wait for the answer the report counts again.
    sendQueue();
    now += 1000;
    up->click();
    QCOMPARE(f.queued(), QStringList{setBody(7101000)});

    // A report while the set still waits in the queue is no answer to it.
    f.host.dispatch.dispatch(qb::hexBytes(u"00 00 00 10 07 00"));
    now += 5000;
    up->click();
    QCOMPARE(f.queued(), QStringList{setBody(7102000)});
}

void RealTimeTuningTest::digitAreas_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("bodies");
    const QString reads = QStringLiteral("|11|16 02");
    QTest::newRow("up 100 kHz") << "14.195.000" << true << 5 << setBody(14295000) + reads;
    QTest::newRow("down 1 Hz") << "14.195.000" << false << 0 << setBody(14194999) + reads;
    QTest::newRow("up 100 MHz") << "14.195.000" << true << 8 << setBody(114195000) + reads;
    QTest::newRow("down 10 MHz, below 30 kHz")
        << "7.089.000" << false << 7 << setBody(30000) + reads;
    QTest::newRow("up into the gap") << "145.500.000" << true << 8 << setBody(400000000) + reads;
    QTest::newRow("up beyond 470 MHz") << "445.000.000" << true << 8 << setBody(470000000) + reads;
    QTest::newRow("empty channel") << ".      .  " << true << 5 << "";
    QTest::newRow("element 9") << "14.195.000" << true << 9 << "";
}

void RealTimeTuningTest::digitAreas()
{
    QFETCH(QString, shown);
    QFETCH(bool, up);
    QFETCH(int, element);
    QFETCH(QString, bodies);
    RealTimeOpsFixture f;
    f.state.frequ = 14195000;
    f.setText("StaticQRG", shown);
    QVERIFY(!(up ? f.ops->tuning().RectUp_MouseDown(element)
                 : f.ops->tuning().RectDown_MouseDown(element)));
    QCOMPARE(f.queued().join(u'|'), bodies);
}

void RealTimeTuningTest::entryDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("bodies");
    const QString reads = QStringLiteral("|11|16 02");
    QTest::newRow("14074") << "14074" << setBody(14074000) + reads;
    QTest::newRow("14074.5") << "14074.5" << setBody(14074500) + reads;
    QTest::newRow("145,5 MHz") << "145500,5" << setBody(145500500) + reads;
    QTest::newRow("lowest") << "30" << setBody(30000) + reads;
    QTest::newRow("highest") << "470000" << setBody(470000000) + reads;
}

void RealTimeTuningTest::entryDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, bodies);
    auto &notes = qb::test::ScriptedNotifier::install();
    RealTimeOpsFixture f;
    qb::realtime::WinQRGInput dialog([&f](qint64 hz) { f.ops->tuning().SetQRG(hz, true); });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Untitled"));
    dialog.EditQRG()->setText(typed);
    dialog.PushButton1()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.queued().join(u'|'), bodies);
    QVERIFY(notes.log().isEmpty());
}

void RealTimeTuningTest::entryDialogRefusesWhatIsNoFrequency_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("number and unit") << "145.5MHz";
    QTest::newRow("negative") << "-7074";
    // Outside the radio's ranges: refused, never tuned to the nearest edge.
    QTest::newRow("MHz typed for kHz") << "14.2";
    QTest::newRow("below 30 kHz") << "7.1";
    QTest::newRow("between the ranges") << "300000";
    QTest::newRow("above 470 MHz") << "500000";
}

void RealTimeTuningTest::entryDialogRefusesWhatIsNoFrequency()
{
    QFETCH(QString, typed);
    auto &notes = qb::test::ScriptedNotifier::install();
    int sets = 0;
    qb::realtime::WinQRGInput dialog([&sets](qint64) { ++sets; });
    dialog.EditQRG()->setText(typed);
    dialog.PushButton1()->click();
    QCOMPARE(notes.log(), QStringList({"beep", "message: Enter a valid Frequency!"}));
    QCOMPARE(sets, 0);
    QVERIFY(dialog.result() != int(QDialog::Accepted));
    // Cancel sends nothing.
    dialog.PushCancel()->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(sets, 0);
}

void RealTimeTuningTest::inputButtonOpensTheDialog()
{
    qb::test::ScriptedNotifier::install();
    RealTimeOpsFixture f;
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto *dialog = qb::realtime::WinQRGInput::current();
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->EditQRG()->text(), QString());
        dialog->EditQRG()->setText(QStringLiteral("7074"));
        dialog->PushButton1()->click();
    });
    f.get<QPushButton>("PushQRGInput")->click();
    QVERIFY(seen);
    QVERIFY(!qb::realtime::WinQRGInput::current());
    QCOMPARE(f.queued().join(u'|'), setBody(7074000) + QStringLiteral("|11|16 02"));
}

QB_TEST_MAIN(RealTimeTuningTest)
#include "test_realtime_tuning.moc"
