// The Real Time page's receiver and transmitter controls on the window's controls: each On/Off
// button's frame, each level slider at its ends with the frame written at once and its
// read-out, the notch widths, the selectors with their return to the caption row, the tone and
// DTCS frames with their echoes, and "Show more Controls".

#include "ExtendedReadAnswers.h"
#include "RealTimeFunctionsFixture.h"
#include "pages/realtime/ExtendedControls.h"
#include "pages/realtime/RealTimeItems.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTest>

using qb::test::RealTimeFunctionsFixture;

namespace {

// The frames of the reads of the extra rows, in order: the item rows the extended read takes.
QStringList extendedReads()
{
    // Each body from readBodies is only the command part, so the address and the end byte are put
    // round it here, in the form queued() returns. A body of "14 0A" becomes "FE FE 70 00 14 0A
    // FD". As the list comes from the same item rows as the page's reads, a comparison with it
    // proves that the page queues the complete set once and in that order, not that the rows
    // themselves are right.
    QStringList frames;
    for (const QString &body : qb::realtime::readBodies(qb::realtime::kExtendedRead))
        frames << QStringLiteral("FE FE 70 00 ") + body + QStringLiteral(" FD");
    return frames;
}

// The upper row that "Show more Controls" shows and hides: the layout's rows that start hidden.
const QStringList &upperRow()
{
    return qb::realtime::upperRowControls();
}

// The lower row: the controls of the extended read's items that the upper row lacks.
QStringList lowerRow()
{
    QStringList row;
    // Derived from the items instead of written out, so a slider or popup added to the extended
    // read joins the lower row by itself unless the layout lists it in the upper one.
    for (const qb::realtime::RealItem &item : qb::realtime::realItems()) {
        // readIn is a set of bits, since one item may belong to several reads; an item without the
        // extended read's bit is no part of either extra row.
        if (!(item.readIn & qb::realtime::kExtendedRead))
            continue;
        // The name stays empty for an item shown by something other than a slider or a popup row,
        // and the check below then leaves that item out.
        QString name;
        if (const auto *slider = std::get_if<qb::realtime::Slider>(&item.shows))
            name = QString::fromLatin1(slider->name);
        else if (const auto *popup = std::get_if<qb::realtime::PopupRow>(&item.shows))
            name = QString::fromLatin1(popup->name);
        if (!name.isEmpty() && !upperRow().contains(name))
            row << name;
    }
    return row;
}

// The extra rows' captions as the page builds them, the elements of StaticRT of the upper row
// or of the lower one: taken from the built window and the page's own list of the upper row's.
QList<int> captions(RealTimeFunctionsFixture &fx, bool upper)
{
    QList<int> found;
    // StaticRT is an array of labels, so the caption is identified by its index and not by its
    // name alone.
    for (const int i : fx.ui.registry().indexes(QStringLiteral("StaticRT"))) {
        // Comparing the membership with the flag serves both rows: with upper true the listed
        // indexes are kept, with upper false the remaining ones. The two results therefore never
        // overlap and together cover every StaticRT element in the registry.
        if (qb::realtime::upperRowCaptions().contains(i) == upper)
            found << i;
    }
    return found;
}

// Names the caption in a failure message, for example "StaticRT(4)". It returns a QByteArray
// because QVERIFY2 wants a const char pointer, to which a QByteArray converts; the temporary lives
// until the check is done.
QByteArray caption(int index)
{
    return QStringLiteral("StaticRT(%1)").arg(index).toLatin1();
}

} // namespace

// Drives the page through its real widgets and looks at what reaches a recording host. Two outlets
// are kept apart: host.sent is the queue, read as hex through queued(), and host.written holds the
// frames written at once, read through written(). Answers of the radio are played in with
// decode("GetReal", ...), so a test can separate what a control does by itself from what the echo
// does afterwards. host.linkUsable and host.openPortCalls show which controls check the link
// first.
class RealTimeFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so the counters, the
    // queue and the state start afresh every time. The expected counts below, such as one openPort
    // call, rely on that.
    void init() { fx = std::make_unique<RealTimeFunctionsFixture>(); }
    void cleanup() { fx.reset(); }

    void buttons_data();
    void buttons();
    void buttonsSendNothingWithoutTheLink();
    void vscOnReadsTheModeInFm();
    void buttonEchoLightsTheLamp();

    void sliders_data();
    void sliders();
    void sliderMovesGoOutWhileAReadIsPending();
    void repliesMoveTheSlidersWithoutWritingBack();
    void notchWidths();

    void selectors_data();
    void selectors();
    void selectorsWithoutTheLink();
    void filterButton_data();
    void filterButton();

    void toneFunctionInFm_data();
    void toneFunctionInFm();
    void toneFunctionOutsideFm();
    void toneValues_data();
    void toneValues();
    void toneValuesWithoutTheLink();
    void dtcs();
    void dtcsPolarityBeforeAnyCode();
    void toneEchoes();

    void sMeterPoll();
    void handlersAreRegistered();

    void showMoreControls();
    void showMoreControlsWithoutTheLink();
    void lessControls();
    void showMoreControlsTwice();
    void extendedRowLoadsWithoutWriting();

private:
    // Setting the index from code raises the combo box's change signal just as a user's choice
    // does, but only if the index differs. A row that is already current runs no handler.
    void choose(const QString &popup, int row) { fx->popup(popup)->setCurrentIndex(row); }
    // Moves a slider to the value and leaves only that last move in the host's records of direct
    // writes. The queue and the openPort count are not cleared, so those still cover both moves.
    void setSlider(const QString &name, int value)
    {
        // From elsewhere first, so that the value given is a change.
        QSlider *slider = fx->get<QSlider>(name);
        // QSlider reports only real changes, so a slider already at the wanted value would send
        // nothing. For a value of 0 on a slider from 0 to 35 it goes to 35 first; for any value
        // above the minimum it goes to the minimum first.
        slider->setValue(value == slider->minimum() ? slider->maximum() : slider->minimum());
        // The preparing move may have written a frame of its own. Its traces are dropped here,
        // between the two moves, so that a test can expect exactly one frame and one wait.
        fx->host.written.clear();
        fx->pollModeAtWrite.clear();
        fx->host.xmitWaits = 0;
        slider->setValue(value);
    }

    std::unique_ptr<RealTimeFunctionsFixture> fx;
};

// ---- On/Off buttons ----

void RealTimeFunctionsTest::buttons_data()
{
    // One row per button. The On and Off buttons of a pair share the command and differ in the
    // last data byte alone, 01 for On and 00 for Off.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("frame");
    QTest::newRow("Tuner On") << "BevelTunerOn"
                              << "FE FE 70 00 1C 01 01 FD";
    QTest::newRow("Tuner Off") << "BevelTunerOff"
                               << "FE FE 70 00 1C 01 00 FD";
    QTest::newRow("VOX On") << "BevelVOXOn"
                            << "FE FE 70 00 16 46 01 FD";
    QTest::newRow("VOX Off") << "BevelVOXOff"
                             << "FE FE 70 00 16 46 00 FD";
    QTest::newRow("COM On") << "BevelCOMOn"
                            << "FE FE 70 00 16 44 01 FD";
    QTest::newRow("COM Off") << "BevelCOMOff"
                             << "FE FE 70 00 16 44 00 FD";
    QTest::newRow("VSC On") << "BevelVSCOn"
                            << "FE FE 70 00 16 4C 01 FD";
    QTest::newRow("VSC Off") << "BevelVSCOff"
                             << "FE FE 70 00 16 4C 00 FD";
    QTest::newRow("NR On") << "BevelNROn"
                           << "FE FE 70 00 16 40 01 FD";
    QTest::newRow("NR Off") << "BevelNROff"
                            << "FE FE 70 00 16 40 00 FD";
    QTest::newRow("NB On") << "BevelNBOn"
                           << "FE FE 70 00 16 22 01 FD";
    QTest::newRow("NB Off") << "BevelNBOff"
                            << "FE FE 70 00 16 22 00 FD";
    QTest::newRow("AN On") << "BevelANOn1"
                           << "FE FE 70 00 16 41 01 FD";
    QTest::newRow("AN Off") << "BevelANOff"
                            << "FE FE 70 00 16 41 00 FD";
    QTest::newRow("MN1 On") << "BevelMN1On"
                            << "FE FE 70 00 16 48 01 FD";
    QTest::newRow("MN1 Off") << "BevelMN1Off"
                             << "FE FE 70 00 16 48 00 FD";
    QTest::newRow("MN2 On") << "BevelMN2On"
                            << "FE FE 70 00 16 51 01 FD";
    QTest::newRow("MN2 Off") << "BevelMN2Off"
                             << "FE FE 70 00 16 51 00 FD";
}

void RealTimeFunctionsTest::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, frame);
    // The mode matters for "VSC On" only, which adds a mode read in FM. USB keeps all rows to a
    // single frame.
    fx->state.modex = 1; // USB
    fx->get<QPushButton>(button)->click();
    // The button asks for the port once per press and queues its frame; it does not write past the
    // queue as the sliders do.
    QCOMPARE(fx->host.openPortCalls, 1);
    QCOMPARE(fx->queued(), QStringList{frame});
    QVERIFY(fx->host.written.isEmpty());
    // Pressing again appends the same frame again: nothing is merged or toggled.
    fx->get<QPushButton>(button)->click();
    QCOMPARE(fx->queued(), (QStringList{frame, frame}));
}

void RealTimeFunctionsTest::buttonsSendNothingWithoutTheLink()
{
    fx->host.linkUsable = false;
    // FM is the mode in which "VSC On" would queue two frames, so this also proves that the added
    // mode read is held back without a link.
    fx->state.modex = 5;
    int presses = 0;
    for (const char *name :
         {"BevelTunerOn", "BevelTunerOff", "BevelVOXOn", "BevelVOXOff", "BevelCOMOn", "BevelCOMOff",
          "BevelVSCOn", "BevelVSCOff", "BevelNROn", "BevelNROff", "BevelNBOn", "BevelNBOff",
          "BevelANOn1", "BevelANOff", "BevelMN1On", "BevelMN1Off", "BevelMN2On", "BevelMN2Off"}) {
        fx->get<QPushButton>(name)->click();
        ++presses;
    }
    // Each press still tries to open the port, and only the failed attempt stops the frame. A
    // button that gave up without trying would leave the count short.
    QCOMPARE(fx->host.openPortCalls, presses);
    QVERIFY(fx->host.sent.isEmpty());
}

void RealTimeFunctionsTest::vscOnReadsTheModeInFm()
{
    // In FM the switch is followed by a read of the mode (command 04). The order counts: the read
    // has to reach the radio after the switch to report the mode that results from it.
    fx->state.modex = 5;
    fx->get<QPushButton>("BevelVSCOn")->click();
    QCOMPARE(fx->queued(), (QStringList{"FE FE 70 00 16 4C 01 FD", "FE FE 70 00 04 FD"}));
    fx->host.sent.clear();
    // Switching off queues no read, even though the mode is still FM.
    fx->get<QPushButton>("BevelVSCOff")->click();
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 16 4C 00 FD"});
    fx->host.sent.clear();
    // WFM is not treated as FM here: "VSC On" sends its switch alone.
    fx->state.modex = 6; // WFM
    fx->get<QPushButton>("BevelVSCOn")->click();
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 16 4C 01 FD"});
}

void RealTimeFunctionsTest::buttonEchoLightsTheLamp()
{
    fx->state.modex = 1;
    // Puts the lamp into a known state through the decoder, so that the later change can come only
    // from the second echo.
    fx->decode("GetReal", "16 22 00"); // the radio's blanker is off
    // isHidden asks for the widget's own flag. isVisible would also depend on whether the window
    // around it is shown.
    QVERIFY(fx->get<QWidget>("RoundNB")->isHidden());
    fx->get<QPushButton>("BevelNBOn")->click();
    QVERIFY(fx->get<QWidget>("RoundNB")->isHidden()); // the handler sets no lamp
    fx->decode("GetReal", "16 22 01");                // the echo of its frame
    // The lamp and state.NB follow the radio's report, not the press. If the radio ignored the
    // frame, the page would go on showing the old state.
    QVERIFY(!fx->get<QWidget>("RoundNB")->isHidden());
    QVERIFY(fx->state.NB);
    fx->get<QPushButton>("BevelNBOff")->click();
    fx->decode("GetReal", "16 22 00");
    QVERIFY(fx->get<QWidget>("RoundNB")->isHidden());
}

// ---- Level sliders ----

void RealTimeFunctionsTest::sliders_data()
{
    // Each row gives a slider position, the frame expected for it and, where the slider has a
    // read-out, the StaticRT element with its text. Levels travel as two bytes of decimal digits,
    // so 255 is "02 55" and 43 is "00 43".
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("captionIndex"); // -1: none
    QTest::addColumn<QString>("caption");
    // AF, squelch and RF have 36 positions, 0 to 35, spread over 0 to 255 with the fraction cut
    // off. Position 6 gives 255 x 6 / 35 = 43.7 and goes out as 43; position 7 gives exactly 51.
    QTest::newRow("AF 35") << "SliderAF" << 35 << "FE FE 70 00 14 01 02 55 FD" << -1 << "";
    QTest::newRow("AF 0") << "SliderAF" << 0 << "FE FE 70 00 14 01 00 00 FD" << -1 << "";
    QTest::newRow("AF 6") << "SliderAF" << 6 << "FE FE 70 00 14 01 00 43 FD" << -1 << "";
    QTest::newRow("squelch 7") << "SliderSql" << 7 << "FE FE 70 00 14 03 00 51 FD" << -1 << "";
    QTest::newRow("squelch 35") << "SliderSql" << 35 << "FE FE 70 00 14 03 02 55 FD" << -1 << "";
    QTest::newRow("RF 0") << "SliderRF" << 0 << "FE FE 70 00 14 02 00 00 FD" << -1 << "";
    QTest::newRow("RF 35") << "SliderRF" << 35 << "FE FE 70 00 14 02 02 55 FD" << -1 << "";
    // The percent sliders do not cut the fraction: 1% is 2.55 and goes out as 3, 50% is 127.5 and
    // goes out as 128. Cut off, 1% would go out as 2, which is 0.8% when scaled back.
    QTest::newRow("power 0") << "SliderPwr" << 0 << "FE FE 70 00 14 0A 00 00 FD" << 0
                             << "Power: 0%";
    QTest::newRow("power 1") << "SliderPwr" << 1 << "FE FE 70 00 14 0A 00 03 FD" << 0
                             << "Power: 1%";
    QTest::newRow("power 50") << "SliderPwr" << 50 << "FE FE 70 00 14 0A 01 28 FD" << 0
                              << "Power: 50%";
    QTest::newRow("power 100") << "SliderPwr" << 100 << "FE FE 70 00 14 0A 02 55 FD" << 0
                               << "Power: 100%";
    QTest::newRow("mic gain 0") << "SliderMicGain" << 0 << "FE FE 70 00 14 0B 00 00 FD" << 4
                                << "Gain: 0%";
    QTest::newRow("mic gain 100") << "SliderMicGain" << 100 << "FE FE 70 00 14 0B 02 55 FD" << 4
                                  << "Gain: 100%";
    // The noise reduction level is sent unscaled, as one byte of two decimal digits: 15 is "15",
    // not the hexadecimal 0F.
    QTest::newRow("NR 0") << "SliderNR" << 0 << "FE FE 70 00 1A 05 01 14 00 FD" << 5 << "NR: 0";
    QTest::newRow("NR 9") << "SliderNR" << 9 << "FE FE 70 00 1A 05 01 14 09 FD" << 5 << "NR: 9";
    QTest::newRow("NR 15") << "SliderNR" << 15 << "FE FE 70 00 1A 05 01 14 15 FD" << 5 << "NR: 15";
    // The speed runs from 6 to 48, so 42 steps share the range of 255 and 6 is sent as 0. Speed 7
    // is 255 / 42 = 6.07 and goes out as 7, rounded up; 6 would scale back to 0.99 of a step,
    // which falls to speed 6 if the fraction is cut.
    QTest::newRow("CW 6") << "SliderCWSpeed" << 6 << "FE FE 70 00 14 0C 00 00 FD" << 1
                          << "CW : 6WpM";
    QTest::newRow("CW 7") << "SliderCWSpeed" << 7 << "FE FE 70 00 14 0C 00 07 FD" << 1
                          << "CW : 7WpM";
    QTest::newRow("CW 32") << "SliderCWSpeed" << 32 << "FE FE 70 00 14 0C 01 58 FD" << 1
                           << "CW : 32WpM";
    QTest::newRow("CW 48") << "SliderCWSpeed" << 48 << "FE FE 70 00 14 0C 02 55 FD" << 1
                           << "CW : 48WpM";
    // Level and width of the blanker are set-mode items: the same percent scale as the power, but
    // behind a longer command with the item number in it.
    QTest::newRow("NB level 0") << "SliderNBL" << 0 << "FE FE 70 00 1A 05 01 12 00 00 FD" << 2
                                << "NB Lvl: 0%";
    QTest::newRow("NB level 1") << "SliderNBL" << 1 << "FE FE 70 00 1A 05 01 12 00 03 FD" << 2
                                << "NB Lvl: 1%";
    QTest::newRow("NB level 100") << "SliderNBL" << 100 << "FE FE 70 00 1A 05 01 12 02 55 FD" << 2
                                  << "NB Lvl: 100%";
    QTest::newRow("NB width 0") << "SliderNBW" << 0 << "FE FE 70 00 1A 05 01 13 00 00 FD" << 6
                                << "NB Width: 0%";
    QTest::newRow("NB width 100") << "SliderNBW" << 100 << "FE FE 70 00 1A 05 01 13 02 55 FD" << 6
                                  << "NB Width: 100%";
    // The notch positions are the radio's own 0 to 255 and go out unscaled. Their captions carry
    // no number, so they read the same at both ends.
    QTest::newRow("MN1 0") << "SliderMN1" << 0 << "FE FE 70 00 14 0D 00 00 FD" << 3 << "MN1:";
    QTest::newRow("MN1 128") << "SliderMN1" << 128 << "FE FE 70 00 14 0D 01 28 FD" << 3 << "MN1:";
    QTest::newRow("MN2 0") << "SliderMN2" << 0 << "FE FE 70 00 14 1A 00 00 FD" << 7 << "MN2:";
    QTest::newRow("MN2 255") << "SliderMN2" << 255 << "FE FE 70 00 14 1A 02 55 FD" << 7 << "MN2:";
}

// Checks the direct path that all level sliders share: stop the poll, write, wait for the
// transmission, start the poll again. The queue must come through untouched.
void RealTimeFunctionsTest::sliders()
{
    QFETCH(QString, slider);
    QFETCH(int, value);
    QFETCH(QString, frame);
    QFETCH(int, captionIndex);
    // The length is given because the frame contains a zero byte; without it the array would end
    // after the third byte.
    fx->host.sent.append(QByteArray("\xFE\xFE\x70\x00\x03\xFD", 6)); // a read waiting
    // Starting with the poll off makes the later check meaningful: the mode Multiple can then come
    // only from the slider's handler, which sets it whatever the mode was before.
    fx->poll()->setMode(qb::Timer::Off);

    setSlider(slider, value);

    // Written at once, ahead of the queue, with the poll timer off meanwhile and waited for.
    QCOMPARE(fx->written(), QStringList{frame});
    // The host notes the poll's mode at the moment of each write. One entry of Off shows both that
    // there was a single write and that no poll could put a frame in the middle of it.
    QCOMPARE(fx->pollModeAtWrite, QList<int>{qb::Timer::Off});
    QCOMPARE(fx->host.xmitWaits, 1);
    QCOMPARE(fx->poll()->mode(), int(qb::Timer::Multiple));
    // The waiting read is still there and alone: the slider's frame neither went through the queue
    // nor pushed anything out of it.
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 03 FD"});
    // The sliders do not try to open the port, unlike the On/Off buttons.
    QCOMPARE(fx->host.openPortCalls, 0);
    if (captionIndex >= 0)
        QTEST(fx->text("StaticRT", captionIndex), "caption");
}

void RealTimeFunctionsTest::sliderMovesGoOutWhileAReadIsPending()
{
    // The state read is under way: the user's moves of AF, squelch and RF are not dropped.
    fx->state.SliderInit = true;
    // SliderInit marks that the radio's values are being loaded. It must not act as a general
    // block on writing, or a user's move during the load would be lost without a sign. setSlider
    // clears the earlier writes, so each check sees one frame.
    setSlider("SliderAF", 35);
    QCOMPARE(fx->written(), QStringList{"FE FE 70 00 14 01 02 55 FD"});
    setSlider("SliderSql", 7);
    QCOMPARE(fx->written(), QStringList{"FE FE 70 00 14 03 00 51 FD"});
    setSlider("SliderRF", 0);
    QCOMPARE(fx->written(), QStringList{"FE FE 70 00 14 02 00 00 FD"});
    // The user's moves do not end the load; only the answers may do that.
    QVERIFY(fx->state.SliderInit);
    // The echo of the user's AF write leaves the slider where the user put it.
    fx->get<QSlider>("SliderAF")->setValue(34);
    // Scaled back, 247 x 35 / 255 is 33.9, so simply cutting the fraction would pull the slider
    // down to 33 under the user's hand. The value has to be read as the position that sends 247,
    // which is 34.
    fx->decode("GetReal", "14 01 02 47"); // 255 x 34 / 35 = 247.7, sent as 247
    QCOMPARE(fx->get<QSlider>("SliderAF")->value(), 34);
}

void RealTimeFunctionsTest::repliesMoveTheSlidersWithoutWritingBack()
{
    // Set by hand, as the page sets it when it queues the extended read. The two leading answers,
    // AF and RF, belong to the main row and must not end the load.
    fx->state.SliderInit = true;
    // AF and RF, then the extended read's answers in the order of its reads: the last ends the
    // batch.
    const QStringList replies =
        QStringList{"14 01 01 28", "14 02 02 55"} +
        qb::test::inExtendedReadOrder({"14 0A 01 28", "14 0B 02 55", "14 0C 01 28",
                                       "1A 05 01 14 07", "1A 05 01 12 01 28", "1A 05 01 13 02 55",
                                       "14 0D 02 00", "1A 08 02", "1A 09 01", "14 1A 01 00"});
    for (const QString &reply : replies)
        fx->decode("GetReal", reply);
    // Level 128 lies between position 17, which sends 123, and position 18, which sends 131, and
    // is shown as the lower one.
    QCOMPARE(fx->get<QSlider>("SliderAF")->value(), 17);
    QCOMPARE(fx->get<QSlider>("SliderRF")->value(), 35);
    QCOMPARE(fx->get<QSlider>("SliderPwr")->value(), 50);
    QCOMPARE(fx->get<QSlider>("SliderMicGain")->value(), 100);
    // 128 x 42 / 255 is 21.1 steps above the lowest speed of 6, hence 27. The caption has to
    // follow even though the slider was moved by an answer and not by the user.
    QCOMPARE(fx->get<QSlider>("SliderCWSpeed")->value(), 27);
    QCOMPARE(fx->text("StaticRT", 1), QStringLiteral("CW : 27WpM"));
    QCOMPARE(fx->get<QSlider>("SliderNR")->value(), 7);
    QCOMPARE(fx->get<QSlider>("SliderNBL")->value(), 50);
    QCOMPARE(fx->get<QSlider>("SliderNBW")->value(), 100);
    // The notch sliders take the digits as they are: "02 00" is 200, with no scaling.
    QCOMPARE(fx->get<QSlider>("SliderMN1")->value(), 200);
    QCOMPARE(fx->get<QSlider>("SliderMN2")->value(), 100);
    QCOMPARE(fx->popup("PopMN1Width")->currentIndex(), 2);
    QCOMPARE(fx->popup("PopMN2Width")->currentIndex(), 1);
    // The last answer of the batch clears the flag. If it stayed set, the page would go on as if
    // the load were still running.
    QVERIFY(!fx->state.SliderInit);
    // Nothing went back to the radio, neither at once nor queued.
    QVERIFY(fx->host.written.isEmpty());
    // setValue raises the same signal for an answer as for a user's move, so the handlers must
    // tell the two apart. Otherwise every answer would be written back to the radio, where it
    // would cause another echo.
    QVERIFY(fx->host.sent.isEmpty());
}

void RealTimeFunctionsTest::notchWidths()
{
    // The width popups have no caption row: the row number is the data byte, and the popup stays
    // on the row chosen, unlike the selectors further down.
    choose("PopMN1Width", 2);
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 1A 08 02 FD"});
    QCOMPARE(fx->popup("PopMN1Width")->currentIndex(), 2);
    choose("PopMN2Width", 1);
    // Row 1 is chosen before row 0 so that row 0 is a change. Both frames stay in the queue in
    // order; the later one does not replace the earlier.
    choose("PopMN2Width", 0);
    QCOMPARE(fx->queued(), (QStringList{"FE FE 70 00 1A 08 02 FD", "FE FE 70 00 1A 09 01 FD",
                                        "FE FE 70 00 1A 09 00 FD"}));
    QCOMPARE(fx->popup("PopMN2Width")->currentIndex(), 0);
    QVERIFY(fx->host.written.isEmpty());
    QCOMPARE(fx->host.openPortCalls, 0);
}

// ---- Selectors ----

void RealTimeFunctionsTest::selectors_data()
{
    // For each choice: the mode the radio is in, the frames queued and the row the popup shows
    // afterwards. Row 0 is the caption in these popups, so the choices begin at row 1. The test
    // sets filter 2 for mode 1 alone, which is why USB carries a filter byte and CW does not.
    QTest::addColumn<QString>("popup");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("mode USB, filter 2 known")
        << "PopModeReal" << 3 << 0
        << QStringList{"FE FE 70 00 01 01 02 FD", "FE FE 70 00 03 FD", "FE FE 70 00 04 FD"} << 0;
    QTest::newRow("mode CW, no filter known")
        << "PopModeReal" << 1 << 0
        << QStringList{"FE FE 70 00 01 03 FD", "FE FE 70 00 03 FD", "FE FE 70 00 04 FD"} << 0;
    QTest::newRow("mode RTTY-R") << "PopModeReal" << 9 << 0
                                 << QStringList{"FE FE 70 00 01 08 FD", "FE FE 70 00 03 FD",
                                                "FE FE 70 00 04 FD"}
                                 << 0;
    // The filter is set by naming the current mode again with the filter behind it, here mode 04
    // with filter 02. The width that belongs to the filter is then read back.
    QTest::newRow("filter 2 in RTTY")
        << "PopFilterReal" << 2 << 4
        << QStringList{"FE FE 70 00 06 04 02 FD", "FE FE 70 00 1A 03 FD"} << 0;
    // The last row has no filter behind it: nothing is sent, yet the popup still returns to its
    // caption.
    QTest::newRow("filter, the empty last row") << "PopFilterReal" << 4 << 4 << QStringList{} << 0;
    QTest::newRow("AGC slow in USB")
        << "PopAGCReal" << 3 << 1 << QStringList{"FE FE 70 00 16 12 03 FD", "FE FE 70 00 1A 04 FD"}
        << 0;
    QTest::newRow("AGC fast in CW")
        << "PopAGCReal" << 1 << 3 << QStringList{"FE FE 70 00 16 12 01 FD", "FE FE 70 00 1A 04 FD"}
        << 0;
    // In FM and WFM the AGC choice is ignored as a whole, and the popup is not even reset, so the
    // row chosen stays on show.
    QTest::newRow("AGC in FM") << "PopAGCReal" << 3 << 5 << QStringList{} << 3;
    QTest::newRow("AGC in WFM") << "PopAGCReal" << 2 << 6 << QStringList{} << 2;
    QTest::newRow("break-in full")
        << "PopCWBK" << 3 << 3 << QStringList{"FE FE 70 00 16 47 02 FD"} << 0;
    QTest::newRow("break-in off") << "PopCWBK" << 1 << 3 << QStringList{"FE FE 70 00 16 47 00 FD"}
                                  << 0;
    // Switching both off takes two frames, as preamplifier and attenuator are separate commands.
    // The rows after it send only the command of the one switched on.
    QTest::newRow("preamp and attenuator off")
        << "PopPre" << 1 << 1 << QStringList{"FE FE 70 00 16 02 00 FD", "FE FE 70 00 11 00 FD"}
        << 0;
    QTest::newRow("preamp") << "PopPre" << 2 << 1 << QStringList{"FE FE 70 00 16 02 01 FD"} << 0;
    QTest::newRow("attenuator") << "PopPre" << 3 << 1 << QStringList{"FE FE 70 00 11 12 FD"} << 0;
    // The width goes out as the row less 1, and the two set-mode items with that width's edges are
    // read after it. Row 3 is width 2, whose items are 3 + 2 x 2 = 7 and 8; row 1 is width 0 with
    // items 3 and 4.
    QTest::newRow("TBW narrow") << "PopTBWReal" << 3 << 1
                                << QStringList{"FE FE 70 00 1A 06 02 FD",
                                               "FE FE 70 00 1A 05 00 07 FD",
                                               "FE FE 70 00 1A 05 00 08 FD"}
                                << 0;
    QTest::newRow("TBW wide") << "PopTBWReal" << 1 << 0
                              << QStringList{"FE FE 70 00 1A 06 00 FD",
                                             "FE FE 70 00 1A 05 00 03 FD",
                                             "FE FE 70 00 1A 05 00 04 FD"}
                              << 0;
}

void RealTimeFunctionsTest::selectors()
{
    QFETCH(QString, popup);
    QFETCH(int, row);
    QFETCH(int, mode);
    fx->state.modex = mode;
    // The filter list is indexed by mode, so this entry serves USB only. Both flags below start as
    // true so that a choice that clears one of them can be seen.
    fx->state.Filter[1] = 2;
    fx->state.ATT = true;
    fx->state.PRE = true;
    choose(popup, row);
    QTEST(fx->queued(), "frames");
    QTEST(fx->popup(popup)->currentIndex(), "rowAfter");
    // Choosing the caption row changes nothing and sends nothing.
    const QStringList before = fx->queued();
    // Most popups are back on row 0 by now, so this call changes nothing for them. In the FM and
    // WFM rows of the AGC it is a real move from row 3 or 2 and runs the handler with the caption
    // row.
    choose(popup, 0);
    QCOMPARE(fx->queued(), before);

    // The filter is remembered for the mode in use, 4 in these rows. The empty last row must leave
    // the entry at 0.
    if (popup == QLatin1String("PopFilterReal"))
        QCOMPARE(fx->state.Filter[4], row == 2 ? 2 : 0);
    if (popup == QLatin1String("PopTBWReal"))
        QCOMPARE(fx->state.TBW, row - 1);
    // Choosing one of the two clears the other's flag: row 2, the preamplifier, clears ATT and row
    // 3, the attenuator, clears PRE. Row 1 leaves both flags as they were, although its frames
    // switch both off.
    if (popup == QLatin1String("PopPre")) {
        QCOMPARE(fx->state.ATT, row != 2);
        QCOMPARE(fx->state.PRE, row != 3);
    }
    if (popup == QLatin1String("PopAGCReal") && (mode == 5 || mode == 6))
        QCOMPARE(fx->host.openPortCalls, 0);
}

// Without a link a choice must leave no trace in the state, since the radio never took it. Filter
// and TBW are checked for that, besides the popups' return to the caption.
void RealTimeFunctionsTest::selectorsWithoutTheLink()
{
    fx->host.linkUsable = false;
    fx->state.modex = 1;
    fx->state.TBW = 1;
    // The mode popup is the exception: it is not reset when the link fails.
    choose("PopModeReal", 7); // "AM": the popup keeps the choice
    QCOMPARE(fx->popup("PopModeReal")->currentText(), QStringLiteral("AM"));
    choose("PopFilterReal", 2);
    QCOMPARE(fx->popup("PopFilterReal")->currentIndex(), 0);
    QCOMPARE(fx->state.Filter[1], 0);
    choose("PopAGCReal", 1);
    QCOMPARE(fx->popup("PopAGCReal")->currentIndex(), 0);
    choose("PopCWBK", 2);
    QCOMPARE(fx->popup("PopCWBK")->currentIndex(), 0);
    choose("PopTBWReal", 3);
    QCOMPARE(fx->popup("PopTBWReal")->currentIndex(), 0);
    // Still the width from before. Had the choice of row 3 been taken, this would be 2.
    QCOMPARE(fx->state.TBW, 1);
    fx->get<QPushButton>("BevelFilter")->click();
    QVERIFY(fx->host.sent.isEmpty());
    // The preamplifier popup makes no link check: its frames wait in the queue.
    choose("PopPre", 3);
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 11 12 FD"});
}

void RealTimeFunctionsTest::filterButton_data()
{
    // The button steps through the filters 1, 2, 3 and back to 1. With 0, meaning none reported so
    // far, it starts at 1. The frame names the current mode with the new filter, so "CW after 2"
    // gives mode 03 with filter 03.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("frame");
    QTest::newRow("after 3") << 1 << 3 << "FE FE 70 00 01 01 01 FD";
    QTest::newRow("after 1") << 1 << 1 << "FE FE 70 00 01 01 02 FD";
    QTest::newRow("none reported yet") << 1 << 0 << "FE FE 70 00 01 01 01 FD";
    QTest::newRow("CW after 2") << 3 << 2 << "FE FE 70 00 01 03 03 FD";
}

void RealTimeFunctionsTest::filterButton()
{
    QFETCH(int, mode);
    QFETCH(int, filter);
    QFETCH(QString, frame);
    fx->state.modex = mode;
    fx->state.filterx = filter;
    fx->get<QPushButton>("BevelFilter")->click();
    QCOMPARE(fx->queued(), QStringList{frame});
    // Until the echo arrives a second press would count from the same filter again.
    QCOMPARE(fx->state.filterx, filter); // the echo sets it, not the button
}

// ---- Tones and DTCS ----

void RealTimeFunctionsTest::toneFunctionInFm_data()
{
    // The radio has a separate switch for each tone function, so every choice sends all three in a
    // fixed order: repeater tone, tone squelch, DTCS. At most one is on, and a function left over
    // from before is switched off by the same choice.
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("Off") << 1
                         << QStringList{"FE FE 70 00 16 42 00 FD", "FE FE 70 00 16 43 00 FD",
                                        "FE FE 70 00 16 4B 00 FD"};
    QTest::newRow("TX") << 2
                        << QStringList{"FE FE 70 00 16 42 01 FD", "FE FE 70 00 16 43 00 FD",
                                       "FE FE 70 00 16 4B 00 FD"};
    QTest::newRow("TX+RX") << 3
                           << QStringList{"FE FE 70 00 16 42 00 FD", "FE FE 70 00 16 43 01 FD",
                                          "FE FE 70 00 16 4B 00 FD"};
    QTest::newRow("DTCS") << 4
                          << QStringList{"FE FE 70 00 16 42 00 FD", "FE FE 70 00 16 43 00 FD",
                                         "FE FE 70 00 16 4B 01 FD"};
}

void RealTimeFunctionsTest::toneFunctionInFm()
{
    QFETCH(int, row);
    fx->state.modex = 5;
    // Marks left in both labels, so that it shows whether the choice itself rewrites them.
    fx->get<QLabel>("StaticTone")->setText("TSQL");
    fx->get<QLabel>("StaticTone2")->setText("TSQL");
    choose("PopTones", row);
    QTEST(fx->queued(), "frames");
    QCOMPARE(fx->popup("PopTones")->currentIndex(), 0);
    // All selectors and read-outs are put away whichever function was chosen. The echoes bring
    // back those that fit, so the page never offers a tone the radio has not confirmed.
    for (const char *selector : {"PopDTCSReal", "PopCodeReal", "PopTXSubReal", "PopRXSubReal"})
        QVERIFY(!fx->get<QWidget>(selector)->isEnabled());
    for (const char *readout : {"StaticDTCS", "StaticTX", "StaticRX"})
        QVERIFY(fx->get<QWidget>(readout)->isHidden());
    // "Off" is written to the labels at once. For the other functions the old text stays until the
    // echoes come.
    QCOMPARE(fx->text("StaticTone"), row == 1 ? QString() : QStringLiteral("TSQL"));
    QCOMPARE(fx->text("StaticTone2"), row == 1 ? QStringLiteral("Off") : QStringLiteral("TSQL"));
}

void RealTimeFunctionsTest::toneFunctionOutsideFm()
{
    // WFM is not FM for the tones either: nothing is sent and the port is not asked for. The
    // selectors are disabled and the popup returns all the same, while the label keeps its text.
    fx->state.modex = 6; // WFM
    fx->get<QLabel>("StaticTone")->setText("DTCS");
    choose("PopTones", 1);
    QVERIFY(fx->host.sent.isEmpty());
    QCOMPARE(fx->host.openPortCalls, 0);
    QCOMPARE(fx->text("StaticTone"), QStringLiteral("DTCS"));
    QVERIFY(!fx->get<QWidget>("PopTXSubReal")->isEnabled());
    QVERIFY(fx->get<QWidget>("StaticRX")->isHidden());
    QCOMPARE(fx->popup("PopTones")->currentIndex(), 0);
}

void RealTimeFunctionsTest::toneValues_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<QString>("frame");
    // Tones are sent in tenths of a hertz as decimal digits: 88.5 is 885, written "08 85", and
    // 254.1 is 2541, written "25 41". The byte after 1B tells the repeater tone (00) from the
    // tone-squelch tone (01).
    QTest::newRow("TX 67.0") << "PopTXSubReal"
                             << "67.0"
                             << "FE FE 70 00 1B 00 00 06 70 FD";
    QTest::newRow("TX 88.5") << "PopTXSubReal"
                             << "88.5"
                             << "FE FE 70 00 1B 00 00 08 85 FD";
    QTest::newRow("TX 100.0") << "PopTXSubReal"
                              << "100.0"
                              << "FE FE 70 00 1B 00 00 10 00 FD";
    QTest::newRow("RX 254.1") << "PopRXSubReal"
                              << "254.1"
                              << "FE FE 70 00 1B 01 00 25 41 FD";
    QTest::newRow("RX 67.0") << "PopRXSubReal"
                             << "67.0"
                             << "FE FE 70 00 1B 01 00 06 70 FD";
}

void RealTimeFunctionsTest::toneValues()
{
    QFETCH(QString, popup);
    QFETCH(QString, tone);
    QFETCH(QString, frame);
    const int row = fx->popup(popup)->findText(tone);
    // findText gives -1 for a tone missing from the list, and row 0 is the caption. Either would
    // make the check below fail for a misleading reason.
    QVERIFY(row > 0);
    choose(popup, row);
    QCOMPARE(fx->queued(), QStringList{frame});
    QCOMPARE(fx->popup(popup)->currentIndex(), 0);
}

void RealTimeFunctionsTest::toneValuesWithoutTheLink()
{
    fx->host.linkUsable = false;
    choose("PopTXSubReal", 1);
    QVERIFY(fx->host.sent.isEmpty());
    // One attempt to open the port, made by the repeater tone. The count must still be 1 after the
    // second popup.
    QCOMPARE(fx->host.openPortCalls, 1);
    QCOMPARE(fx->popup("PopTXSubReal")->currentIndex(), 0);
    // The tone-squelch tone makes no link check: it waits in the queue.
    choose("PopRXSubReal", 1);
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 1B 01 00 06 70 FD"});
    QCOMPARE(fx->host.openPortCalls, 1);
}

void RealTimeFunctionsTest::dtcs()
{
    // Code and polarity share one frame, so each popup has to add the other's value from the
    // state. The code is given here so that the polarity has something to go with.
    fx->state.DTCSCode = 23;
    choose("PopDTCSReal", fx->popup("PopDTCSReal")->findText("RN"));
    QVERIFY(fx->state.DTCSPol == qb::civ::DtcsPolarity::RN);
    // The polarity byte has one digit per letter, R as 1 and N as 0: RN is 10, RR is 11 and NR is
    // 01. The code follows as four decimal digits, so 23 is "00 23" and 754 is "07 54".
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 1B 02 10 00 23 FD"});
    QCOMPARE(fx->popup("PopDTCSReal")->currentIndex(), 0);

    fx->host.sent.clear();
    fx->state.DTCSPol = qb::civ::DtcsPolarity::RR;
    choose("PopCodeReal", fx->popup("PopCodeReal")->findText("754"));
    QCOMPARE(fx->state.DTCSCode, 754);
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 1B 02 11 07 54 FD"});
    QCOMPARE(fx->popup("PopCodeReal")->currentIndex(), 0);

    // Two quick codes: two frames, each with its code and the same polarity.
    fx->host.sent.clear();
    // The popup returns to its caption after each choice, so the second one is a change again. The
    // code is put into its frame at the moment of the choice; otherwise both frames would carry
    // the later code.
    choose("PopCodeReal", 1);
    choose("PopCodeReal", 2);
    QCOMPARE(fx->queued(),
             (QStringList{"FE FE 70 00 1B 02 11 00 23 FD", "FE FE 70 00 1B 02 11 00 25 FD"}));
    QCOMPARE(fx->host.openPortCalls, 0);
}

void RealTimeFunctionsTest::dtcsPolarityBeforeAnyCode()
{
    // No code chosen or reported yet: 00 00 is no DTCS code, so nothing is sent...
    QCOMPARE(fx->state.DTCSCode, 0);
    choose("PopDTCSReal", fx->popup("PopDTCSReal")->findText("NR"));
    QVERIFY(fx->host.sent.isEmpty());
    QCOMPARE(fx->popup("PopDTCSReal")->currentIndex(), 0);
    // ...but the polarity is kept for the code chosen next.
    QVERIFY(fx->state.DTCSPol == qb::civ::DtcsPolarity::NR);
    choose("PopCodeReal", fx->popup("PopCodeReal")->findText("023"));
    // The polarity from the first choice, NR, is in the frame as 01. Dropping it together with the
    // unsent frame would have lost the user's choice.
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 1B 02 01 00 23 FD"});
}

void RealTimeFunctionsTest::toneEchoes()
{
    fx->state.modex = 5;
    choose("PopTones", 2); // "TX"
    // The switch frames of the choice are removed, so that the queue afterwards shows only what
    // the echoes themselves cause.
    fx->host.sent.clear();
    // The echoes of the three switches: the repeater tone's selector and read-out come back.
    for (const char *echo : {"16 42 01", "16 43 00", "16 4B 00"})
        fx->decode("GetReal", QString::fromLatin1(echo));
    QVERIFY(fx->get<QWidget>("PopTXSubReal")->isEnabled());
    QVERIFY(!fx->get<QWidget>("StaticTX")->isHidden());
    QVERIFY(!fx->get<QWidget>("PopRXSubReal")->isEnabled());
    QCOMPARE(fx->text("StaticTone"), QStringLiteral("TONE"));
    QCOMPARE(fx->text("StaticTone2"), QStringLiteral("TONE"));
    // Once the radio reports the repeater tone as on, the page asks which tone it is. Only this
    // one read is queued; the two switches reported as off ask for nothing.
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 1B 00 FD"});

    // The tone chosen, and its echo in the read-out.
    fx->host.sent.clear();
    choose("PopTXSubReal", fx->popup("PopTXSubReal")->findText("88.5"));
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 1B 00 00 08 85 FD"});
    fx->decode("GetReal", "1B 00 00 08 85");
    QCOMPARE(fx->text("StaticTX"), QStringLiteral("88.5"));
    // The tone-squelch read-out is filled although that function is off: the value is stored in
    // the label without regard to which function is in use.
    fx->decode("GetReal", "1B 01 00 25 41");
    QCOMPARE(fx->text("StaticRX"), QStringLiteral("254.1"));

    // DTCS: the echo of the code frame sets the read-out and the window's DTCS setting.
    fx->state.DTCSCode = 23;
    choose("PopDTCSReal", fx->popup("PopDTCSReal")->findText("RN"));
    fx->decode("GetReal", "1B 02 10 00 23");
    // The same order as in the frame turned into text: three digits of the code with leading
    // zeros, then the polarity.
    QCOMPARE(fx->text("StaticDTCS"), QStringLiteral("023-RN"));
    QVERIFY(fx->state.DTCSPol == qb::civ::DtcsPolarity::RN);
    QCOMPARE(fx->state.DTCSCode, 23);
}

// ---- The S-meter poll (the live radio state's handler) ----

void RealTimeFunctionsTest::sMeterPoll()
{
    // Calls the handler by name, as there is no need to let a timer run. qb::kNoIndex stands for a
    // control that is not part of an array.
    const auto tick = [this] {
        fx->ui.handlers().invoke("TimerSMeter_Action", nullptr, qb::kNoIndex);
    };
    // Not queued while the link is down...
    fx->host.canCarryFrames = false;
    tick();
    QVERIFY(fx->host.sent.isEmpty());
    // ...nor while the last read still waits to be sent.
    fx->host.canCarryFrames = true;
    tick();
    tick();
    // Two ticks but one frame. If the link is slow, the reads would otherwise pile up and delay
    // everything queued behind them.
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 15 02 FD"});
    fx->host.sent.clear();
    tick();
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 15 02 FD"});
    fx->decode("GetReal", "15 02 01 20");
    // The level's digits "01 20" are 120, and the bar is as many pixels wide.
    QCOMPARE(fx->get<QWidget>("RectMeter")->width(), 120);
}

void RealTimeFunctionsTest::handlersAreRegistered()
{
    const QStringList names = qb::RealTimeSwitchesAndLevels::handlerNames();
    // A set drops repeated names, so equal sizes mean that no handler is listed twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // Every name the class lists must be found in the built window's handlers; a name listed but
    // not registered would leave its control without effect.
    for (const QString &name : names)
        QVERIFY2(fx->ui.handlers().has(name), qPrintable(name));
    // The S-meter poll stays the live radio state's.
    QVERIFY(!names.contains("TimerSMeter_Action"));
    for (const char *name : {"SliderAF_ValueChanged", "SliderMN2_ValueChanged", "BevelANOn1_Action",
                             "CheckSlider_Action", "PopCodeReal_Change"})
        QVERIFY2(names.contains(QLatin1String(name)), name);
}

// ---- "Show more Controls" ----

void RealTimeFunctionsTest::showMoreControls()
{
    // A read already waiting. The extended reads have to line up behind it.
    fx->host.sent.append(QByteArray("\xFE\xFE\x70\x00\x03\xFD", 6));
    // Collected before the box is checked and required to be non-empty, as a loop over an empty
    // list would pass without testing anything.
    const QList<int> upperCaptions = captions(*fx, true);
    QVERIFY(!upperCaptions.isEmpty());
    fx->get<QCheckBox>("CheckSlider")->setChecked(true);
    QCOMPARE(fx->host.contentHeight, 580);
    for (const int i : upperCaptions)
        QVERIFY2(!fx->get<QWidget>("StaticRT", i)->isHidden(), caption(i));
    QVERIFY(!upperRow().isEmpty());
    for (const QString &name : upperRow())
        QVERIFY2(!fx->get<QWidget>(name)->isHidden(), qPrintable(name));
    // The flag goes up together with the reads, so that the answers can move the sliders without
    // being written back to the radio.
    QVERIFY(fx->state.SliderInit);
    QCOMPARE(fx->queued(), QStringList{"FE FE 70 00 03 FD"} + extendedReads());
    QVERIFY(fx->host.written.isEmpty());
}

void RealTimeFunctionsTest::showMoreControlsWithoutTheLink()
{
    fx->host.linkUsable = false;
    fx->get<QCheckBox>("CheckSlider")->setChecked(true);
    QCOMPARE(fx->host.contentHeight, 580);
    for (const QString &name : upperRow())
        QVERIFY2(!fx->get<QWidget>(name)->isHidden(), qPrintable(name));
    QCOMPARE(fx->host.openPortCalls, 1);
    QVERIFY(fx->host.sent.isEmpty());
    // The row still opens, but no reads went out, so no answer would ever come to clear the flag.
    // It must therefore stay down.
    QVERIFY(!fx->state.SliderInit);
}

void RealTimeFunctionsTest::lessControls()
{
    const QList<int> upperCaptions = captions(*fx, true);
    const QList<int> lowerCaptions = captions(*fx, false);
    QVERIFY(!upperCaptions.isEmpty() && !lowerCaptions.isEmpty());
    // The lower row as it stands below the window's edge (out of sight, hidden).
    QVERIFY(!lowerRow().isEmpty());
    // The lower row's state is taken before the box is touched, captions first and then the
    // controls. The second list is built in the same order, so the two can be compared element by
    // element.
    QList<bool> lowerHidden;
    for (const int i : lowerCaptions)
        lowerHidden << fx->get<QWidget>("StaticRT", i)->isHidden();
    for (const QString &name : lowerRow())
        lowerHidden << fx->get<QWidget>(name)->isHidden();
    fx->get<QCheckBox>("CheckSlider")->setChecked(true);
    // Removes the reads that opening the row queued, so that the check at the end sees only what
    // closing it does.
    fx->host.sent.clear();
    fx->get<QCheckBox>("CheckSlider")->setChecked(false);
    QCOMPARE(fx->host.contentHeight, 480);
    for (const int i : upperCaptions)
        QVERIFY2(fx->get<QWidget>("StaticRT", i)->isHidden(), caption(i));
    for (const QString &name : upperRow())
        QVERIFY2(fx->get<QWidget>(name)->isHidden(), qPrintable(name));
    // The lower row keeps its visibility; nothing is sent and the loading flag stays.
    QList<bool> lowerHiddenAfter;
    for (const int i : lowerCaptions)
        lowerHiddenAfter << fx->get<QWidget>("StaticRT", i)->isHidden();
    for (const QString &name : lowerRow())
        lowerHiddenAfter << fx->get<QWidget>(name)->isHidden();
    QCOMPARE(lowerHiddenAfter, lowerHidden);
    QVERIFY(fx->host.sent.isEmpty());
    // Closing the row does not call back the reads: their answers may still arrive, and the flag
    // is needed until the last of them.
    QVERIFY(fx->state.SliderInit);
}

void RealTimeFunctionsTest::showMoreControlsTwice()
{
    auto *box = fx->get<QCheckBox>("CheckSlider");
    box->setChecked(true);
    box->setChecked(false);
    box->setChecked(true);
    // Closing in between neither removes the first set of reads nor sends one of its own, and
    // opening again queues the full set a second time without merging.
    QCOMPARE(fx->queued(), extendedReads() + extendedReads());
}

void RealTimeFunctionsTest::extendedRowLoadsWithoutWriting()
{
    // The whole path in one go: opening the row queues the reads and raises the flag, the answers
    // fill the controls, and the last answer lowers the flag again.
    fx->get<QCheckBox>("CheckSlider")->setChecked(true);
    // The answers, in the order of the reads.
    const QStringList answers = qb::test::inExtendedReadOrder(
        {"1A 08 01", "1A 09 02", "14 0A 02 55", "14 0B 01 28", "14 0C 00 00", "1A 05 01 14 15",
         "1A 05 01 12 00 03", "1A 05 01 13 01 28", "14 0D 00 10", "14 1A 02 55"});
    for (const QString &answer : answers)
        fx->decode("GetReal", answer);
    QCOMPARE(fx->popup("PopMN1Width")->currentIndex(), 1);
    QCOMPARE(fx->popup("PopMN2Width")->currentIndex(), 2);
    QCOMPARE(fx->get<QSlider>("SliderPwr")->value(), 100);
    QCOMPARE(fx->text("StaticRT", 0), QStringLiteral("Power: 100%"));
    QCOMPARE(fx->get<QSlider>("SliderMicGain")->value(), 50);
    QCOMPARE(fx->get<QSlider>("SliderCWSpeed")->value(), 6);
    QCOMPARE(fx->text("StaticRT", 1), QStringLiteral("CW : 6WpM"));
    QCOMPARE(fx->get<QSlider>("SliderNR")->value(), 15);
    // Level 3 is 3 x 100 / 255 = 1.2% and shows as 1, the same position that sends 3.
    QCOMPARE(fx->get<QSlider>("SliderNBL")->value(), 1);
    QCOMPARE(fx->get<QSlider>("SliderNBW")->value(), 50);
    QCOMPARE(fx->get<QSlider>("SliderMN1")->value(), 10);
    QCOMPARE(fx->get<QSlider>("SliderMN2")->value(), 255);
    QVERIFY(!fx->state.SliderInit);
    QVERIFY(fx->host.written.isEmpty());
    // Still only the reads from opening the row: none of the answers queued a frame.
    QCOMPARE(fx->queued(), extendedReads());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of
// Qt's moc has to be included after it; without it the test slots could not be found and the
// program would not link.
QB_TEST_MAIN(RealTimeFunctionsTest)
#include "test_realtime_functions.moc"
