// The live-state decoders plugged into the link's reply dispatch: every name is one the table
// or a page's routes call, and bodies reach the right decoder, echoes included, in the order a
// page's read sends them. Without the page's own read, they reach its read-outs only.

#include "link/ReplyDispatch.h"
#include "support/LiveFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <memory>

using qb::test::LiveFixture;

class LiveDispatchTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fx = std::make_unique<LiveFixture>();
        fx->installDecoders(dispatch);
    }
    void cleanup()
    {
        dispatch = qb::ReplyDispatch();
        fx.reset();
    }

    void everyNameIsOneTheDispatchCalls();
    void filterWidthReadSequence();
    void agcTimeReadSequence();
    void realTimeReplies();

private:
    void receive(const QStringList &bodies)
    {
        for (const QString &hex : bodies)
            dispatch.dispatch(qb::hexBytes(hex));
    }
    qb::ReplyDispatch dispatch;
    std::unique_ptr<LiveFixture> fx;
};

void LiveDispatchTest::everyNameIsOneTheDispatchCalls()
{
    // The dispatch keeps only a decoder that its table or a route calls.
    for (const qb::replies::NamedDecoder &d : fx->allDecoders())
        QVERIFY2(dispatch.hasDecoder(QString::fromLatin1(d.name)), d.name);
}

void LiveDispatchTest::filterWidthReadSequence()
{
    fx->showPage(qb::Page::FilterWidth);
    const bool sharp = fx->get<QCheckBox>("CheckSharp", 2)->isChecked();
    const int width2 = fx->get<QComboBox>("PopWidth", 2)->currentIndex();
    const int width8 = fx->get<QComboBox>("PopWidth", 8)->currentIndex();
    // What the line returns for 06 03 02 and 1A 03 on the "Filter Width" page's read: each
    // frame's echo, the radio's acknowledgement of the selection, then the answer. Here no page
    // asked: the read-out shows the widths, the page's popups and boxes keep theirs.
    receive({"06 03 02", "FB", "1A 03", "1A 03 16", "1A 07", "1A 07 01", "06 01 02", "FB", "1A 03",
             "1A 03 22"});
    QCOMPARE(fx->get<QComboBox>("PopWidth", 2)->currentIndex(), width2);
    QCOMPARE(fx->get<QCheckBox>("CheckSharp", 2)->isChecked(), sharp);
    QCOMPARE(fx->get<QComboBox>("PopWidth", 8)->currentIndex(), width8);
    QCOMPARE(fx->get<QLabel>("StaticFilterWidth")->text(), QStringLiteral("1800Hz"));
    QCOMPARE(fx->state.modex, 1);
    QVERIFY(fx->queue.isEmpty());
}

void LiveDispatchTest::agcTimeReadSequence()
{
    fx->showPage(qb::Page::AgcTime);
    const int time = fx->get<QComboBox>("PopAGC", 5)->currentIndex();
    receive({"06 04 02", "FB", "16 12 02", "FB", "1A 04", "1A 04 05"});
    QCOMPARE(fx->state.AGCx, 2);
    QCOMPARE(fx->get<QComboBox>("PopAGC", 5)->currentIndex(), time);
    QCOMPARE(fx->get<QLabel>("StaticAGCTime")->text(), QStringLiteral("0.8s"));
}

void LiveDispatchTest::realTimeReplies()
{
    fx->showRealTime();
    fx->state.SliderInit = true;
    receive({"14 01", "14 01 02 55", "03", "03 00 40 07 14 00", "04", "04 05 02", "11", "11 12",
             "16 22", "16 22 01", "15 02 01 20", "1C 01", "1C 01 01", "1A 05 01 14",
             "1A 05 01 14 09", "14 03 00 00"});
    QCOMPARE(fx->get<QSlider>("SliderAF")->value(), 35);
    QCOMPARE(fx->get<QLabel>("StaticQRG")->text(), QStringLiteral("14.074.000"));
    QCOMPARE(fx->get<QLabel>("StaticModeReal")->text(), QStringLiteral("FM"));
    QCOMPARE(fx->get<QLabel>("StaticAmp")->text(), QStringLiteral("ATT"));
    QVERIFY(fx->state.NB);
    QVERIFY(fx->get<QWidget>("RoundNB")->isHidden()); // FM put it out; NB on in FM leaves it
    QCOMPARE(fx->get<QWidget>("RectMeter")->width(), 120);
    QVERIFY(!fx->get<QWidget>("RoundTuner")->isHidden());
    QCOMPARE(fx->get<QSlider>("SliderNR")->value(), 9);
    QVERIFY(!fx->state.SliderInit);
    QCOMPARE(fx->queuedBodies(), (QStringList{"16 42", "16 43", "16 4B", "0F", "1A 03"}));
}

QB_TEST_MAIN(LiveDispatchTest)
#include "test_live_dispatch.moc"
