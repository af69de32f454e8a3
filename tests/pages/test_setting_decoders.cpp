// GetFilterWidth, GetFilterShape, GetAGCTime and GetAGCx on replies that answer no read of the
// pages' own: a width or time constant shows on the "Real Time" read-out by the mode, filter and
// AGC speed the echoes before it selected, a reply that names no element or no entry changes
// nothing, and no popup or box of the pages changes (the answers to the pages' own reads:
// test_filterwidth_agc_placement).

#include "support/LiveFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <memory>

using qb::test::LiveFixture;

// The tests feed the decoders by name through the fixture: GetMode first selects a mode and
// filter, GetAGCx a speed, and then comes the width, time or shape reply, which carries a value
// but not what it belongs to. That order matters, because one byte means different things under
// different selections: time 04 is 0.5s in CW and 1.2s in AM. Popup rows are noted before the
// reply and compared after it, while the read-out label tells whether the reply was taken.
class SettingDecodersTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row as well as before each plain test, so no mode, filter
    // or speed carries over. The "no mode yet" and "no speed yet" rows depend on that fresh start.
    void init()
    {
        fx = std::make_unique<LiveFixture>();
        // With this page in front instead of "Real Time", the decoded echoes queue no follow-up
        // reads; widthReadOutByTheSelectionEcho checks the queue for that.
        fx->showPage(qb::Page::FilterWidth);
    }
    void cleanup() { fx.reset(); }

    void readEchoesChangeNothing_data();
    void readEchoesChangeNothing();
    void widthReadOutByTheSelectionEcho_data();
    void widthReadOutByTheSelectionEcho();
    void widthOutsideTheListOrContext_data();
    void widthOutsideTheListOrContext();
    void widthRunsNoPageHandler();
    void shapeChangesNoBox_data();
    void shapeChangesNoBox();
    void agcSpeed();
    void agcTime_data();
    void agcTime();
    void agcTimeRefused_data();
    void agcTimeRefused();

private:
    // The row index of one element's width popup. Elements count from 1 to 12, over the modes and
    // their filters: CW 1 to 3 come first, and USB filter 2 is element 8.
    int widthRow(int element) const
    {
        return fx->get<QComboBox>("PopWidth", element)->currentIndex();
    }
    QString text(const char *name) const { return fx->get<QLabel>(name)->text(); }
    std::unique_ptr<LiveFixture> fx;
};

// These bodies stop after the command bytes. That is how a read looks when the line echoes it,
// before the radio's answer with a value arrives.
void SettingDecodersTest::readEchoesChangeNothing_data()
{
    QTest::addColumn<QString>("decoder");
    QTest::addColumn<QString>("hex");
    QTest::newRow("width") << "GetFilterWidth"
                           << "1A 03";
    QTest::newRow("time") << "GetAGCTime"
                          << "1A 04";
    QTest::newRow("shape") << "GetFilterShape"
                           << "1A 07";
    QTest::newRow("speed") << "GetAGCx"
                           << "16 12";
}

// A decoder that took the missing value for 0 would pick the first entry, or sharp for the shape,
// so popups, box, speed and width read-out are all compared.
void SettingDecodersTest::readEchoesChangeNothing()
{
    QFETCH(QString, decoder);
    QFETCH(QString, hex);
    // A valid selection comes first, CW filter 2 at speed 2. Without it a reply would have no
    // target, and the test would pass even if the echo were taken for an answer.
    fx->decode("GetMode", "06 03 02");
    fx->decode("GetAGCx", "16 12 02");
    QList<int> rows;
    for (int e = 1; e <= 12; ++e)
        rows << widthRow(e) << fx->get<QComboBox>("PopAGC", e)->currentIndex();
    // Element 2 is the box of the selected CW filter 2, the one a shape decoder would reach for
    // here.
    const bool sharp = fx->get<QCheckBox>("CheckSharp", 2)->isChecked();
    fx->decode(decoder, hex);
    QList<int> after;
    for (int e = 1; e <= 12; ++e)
        after << widthRow(e) << fx->get<QComboBox>("PopAGC", e)->currentIndex();
    QCOMPARE(after, rows);
    QCOMPARE(fx->get<QCheckBox>("CheckSharp", 2)->isChecked(), sharp);
    QCOMPARE(fx->state.AGCx, 2);
    // The width label's text before any width has been taken; the mode echo alone does not replace
    // it.
    QCOMPARE(text("StaticFilterWidth"), QStringLiteral("280KHz"));
}

// The value byte is BCD: 16 means entry 16, not 22. In the CW and SSB rows entries 0 to 9 go up in
// 50 Hz steps (05 is 300Hz, 09 is 500Hz) and later ones in 100 Hz steps (16 is 1200Hz, 40 is
// 3600Hz). Read as binary, 16 would show 1800Hz.
void SettingDecodersTest::widthReadOutByTheSelectionEcho_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("readout");
    QTest::newRow("CW filter 2") << "06 03 02"
                                 << "1A 03 16"
                                 << "1200Hz";
    QTest::newRow("USB filter 2") << "06 01 02"
                                  << "1A 03 22"
                                  << "1800Hz";
    QTest::newRow("CW-R on the CW row") << "06 07 01"
                                        << "1A 03 09"
                                        << "500Hz";
    QTest::newRow("LSB on the SSB row") << "06 00 03"
                                        << "1A 03 40"
                                        << "3600Hz";
    QTest::newRow("RTTY filter 3") << "06 04 03"
                                   << "1A 03 31"
                                   << "2700Hz";
    QTest::newRow("AM filter 1") << "06 02 01"
                                 << "1A 03 49"
                                 << "10000Hz";
    // A mode set with command 01 selects just as an answer to command 06 does: CW filter 3, so 05
    // reads 300Hz.
    QTest::newRow("write echo") << "01 03 03"
                                << "1A 03 05"
                                << "300Hz";
}

void SettingDecodersTest::widthReadOutByTheSelectionEcho()
{
    QFETCH(QString, selection);
    QFETCH(QString, answer);
    QList<int> rows;
    for (int e = 1; e <= 12; ++e)
        rows << widthRow(e);
    fx->decode("GetMode", selection);
    fx->decode("GetFilterWidth", "1A 03"); // the read's own echo
    fx->decode("GetFilterWidth", answer);
    // QTEST fetches the "readout" column itself, which is why it has no QFETCH above.
    QTEST(text("StaticFilterWidth"), "readout");
    QList<int> after;
    for (int e = 1; e <= 12; ++e)
        after << widthRow(e);
    QCOMPARE(after, rows);
    QVERIFY(fx->queue.isEmpty()); // not on the Real Time page: no follow-up reads
}

// The limits lie one past values accepted above: CW takes 40 but not 41, RTTY 31 but not 32, AM 49
// but not 50. The other rows use 16, good for 1200Hz in CW, with no usable mode or with a byte too
// many, or a byte whose low digit is no decimal digit.
void SettingDecodersTest::widthOutsideTheListOrContext_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("answer");
    QTest::newRow("no mode yet (filter 0)") << ""
                                            << "1A 03 16";
    QTest::newRow("FM") << "06 05 01"
                        << "1A 03 16";
    QTest::newRow("WFM") << "06 06 01"
                         << "1A 03 16";
    QTest::newRow("CW row past 3600") << "06 03 01"
                                      << "1A 03 41";
    QTest::newRow("RTTY empty item") << "06 04 01"
                                     << "1A 03 32";
    QTest::newRow("AM past 10000") << "06 02 01"
                                   << "1A 03 50";
    QTest::newRow("not BCD") << "06 03 01"
                             << "1A 03 1F";
    QTest::newRow("four fields") << "06 03 01"
                                 << "1A 03 16 00";
}

void SettingDecodersTest::widthOutsideTheListOrContext()
{
    QFETCH(QString, selection);
    QFETCH(QString, answer);
    // An empty selection means no GetMode at all, so the mode and filter stay as the new fixture
    // has them.
    if (!selection.isEmpty())
        fx->decode("GetMode", selection);
    QList<int> rows;
    for (int e = 1; e <= 12; ++e)
        rows << widthRow(e);
    fx->decode("GetFilterWidth", answer);
    QList<int> after;
    for (int e = 1; e <= 12; ++e)
        after << widthRow(e);
    QCOMPARE(after, rows);
    QCOMPARE(text("StaticFilterWidth"), QStringLiteral("280KHz"));
}

// The label check at the end shows that the reply was accepted (20 is 1600Hz), so the count of 0
// does not merely come from a refused reply.
void SettingDecodersTest::widthRunsNoPageHandler()
{
    fx->countRuns("PopWidth_Change");
    fx->decode("GetMode", "06 01 01");
    fx->decode("GetFilterWidth", "1A 03 20");
    QCOMPARE(fx->runs("PopWidth_Change"), 0);
    QCOMPARE(text("StaticFilterWidth"), QStringLiteral("1600Hz"));
}

// Here "checked" is the state the answer stands for: 00 is sharp, 01 is soft. The element is the
// box that the selection points to.
void SettingDecodersTest::shapeChangesNoBox_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("element");
    QTest::addColumn<bool>("checked");
    QTest::newRow("CW 1 sharp") << "06 03 01"
                                << "1A 07 00" << 1 << true;
    QTest::newRow("CW 3 soft") << "06 03 03"
                               << "1A 07 01" << 3 << false;
    QTest::newRow("USB 2 sharp") << "06 01 02"
                                 << "1A 07 00" << 8 << true;
    QTest::newRow("USB 2 soft") << "06 01 02"
                                << "1A 07 01" << 8 << false;
}

void SettingDecodersTest::shapeChangesNoBox()
{
    QFETCH(QString, selection);
    QFETCH(QString, answer);
    QFETCH(int, element);
    QFETCH(bool, checked);
    auto *box = fx->get<QCheckBox>("CheckSharp", element);
    // The box starts opposite to the answer, so a decoder that wrote to it would visibly flip it.
    // Counting starts only afterwards, which leaves out anything this change itself runs.
    box->setChecked(!checked);
    fx->countRuns("CheckSharp_Action");
    fx->decode("GetMode", selection);
    fx->decode("GetFilterShape", answer);
    QCOMPARE(box->isChecked(), !checked);
    QCOMPARE(fx->runs("CheckSharp_Action"), 0);
}

// The steps build on each other: the refused 07 and 00 are both judged against the 3 set just
// before them, so their order cannot be changed freely.
void SettingDecodersTest::agcSpeed()
{
    fx->decode("GetAGCx", "16 12 02");
    QCOMPARE(fx->state.AGCx, 2);
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-M"));
    fx->decode("GetAGCx", "16 12 03");
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-S"));
    // A speed the radio does not have leaves the context as it was.
    fx->decode("GetAGCx", "16 12 07");
    QCOMPARE(fx->state.AGCx, 3);
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-S"));
    fx->decode("GetAGCx", "16 12 00");
    QCOMPARE(fx->state.AGCx, 3);
    // In FM the speed frame replaces the "AGC-F" the mode put there.
    fx->showRealTime();
    fx->decode("GetMode", "01 05 01");
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-F"));
    // Speed 01 gives the same text that FM had already put there, so this step alone proves
    // little; the 02 after it shows that the speed frame wins.
    fx->decode("GetAGCx", "16 12 01");
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-F"));
    fx->decode("GetAGCx", "16 12 02");
    QCOMPARE(text("StaticAGCReal"), QStringLiteral("AGC-M"));
}

void SettingDecodersTest::agcTime_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("readout");
    QTest::newRow("RTTY mid") << "06 04 02"
                              << "16 12 02"
                              << "1A 04 05"
                              << "0.8s";
    QTest::newRow("CW fast") << "06 03 02"
                             << "16 12 01"
                             << "1A 04 04"
                             << "0.5s";
    QTest::newRow("USB slow") << "06 01 02"
                              << "16 12 03"
                              << "1A 04 13"
                              << "6.0s";
    QTest::newRow("AM list") << "06 02 02"
                             << "16 12 02"
                             << "1A 04 04"
                             << "1.2s";
    QTest::newRow("LSB") << "06 00 02"
                         << "16 12 02"
                         << "1A 04 04"
                         << "0.5s";
    QTest::newRow("CW-R") << "06 07 02"
                          << "16 12 02"
                          << "1A 04 01"
                          << "0.1s";
    QTest::newRow("WFM empties it") << "06 06 01"
                                    << "16 12 01"
                                    << "1A 04 04"
                                    << "";
    QTest::newRow("off") << "06 03 02"
                         << "16 12 03"
                         << "1A 04 00"
                         << "Offs";
}

void SettingDecodersTest::agcTime()
{
    QFETCH(QString, selection);
    QFETCH(QString, speed);
    QFETCH(QString, answer);
    QList<int> rows;
    for (int e = 1; e <= 12; ++e)
        rows << fx->get<QComboBox>("PopAGC", e)->currentIndex();
    fx->decode("GetMode", selection);
    fx->decode("GetAGCx", speed);
    // The read's own echo comes first, as on the line; the answer after it must still find the
    // mode and speed selected.
    fx->decode("GetAGCTime", "1A 04");
    fx->decode("GetAGCTime", answer);
    // Elements count from 1 and the list from 0, so element 12 is compared with rows[11].
    for (int e = 1; e <= 12; ++e)
        QCOMPARE(fx->get<QComboBox>("PopAGC", e)->currentIndex(), rows[e - 1]);
    QTEST(text("StaticAGCTime"), "readout");
}

// Without a speed, 05 has no entry to name, although the RTTY mid row above accepts it. In CW, 14
// lands on a blank item, in AM 15 is beyond the end, and 0A is not BCD.
void SettingDecodersTest::agcTimeRefused_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("answer");
    QTest::newRow("no speed yet") << "06 03 02"
                                  << ""
                                  << "1A 04 05";
    QTest::newRow("empty item") << "06 03 02"
                                << "16 12 01"
                                << "1A 04 14";
    QTest::newRow("past the list") << "06 02 02"
                                   << "16 12 01"
                                   << "1A 04 15";
    QTest::newRow("not BCD") << "06 04 02"
                             << "16 12 01"
                             << "1A 04 0A";
}

void SettingDecodersTest::agcTimeRefused()
{
    QFETCH(QString, selection);
    QFETCH(QString, speed);
    QFETCH(QString, answer);
    fx->decode("GetMode", selection);
    if (!speed.isEmpty())
        fx->decode("GetAGCx", speed);
    QList<int> rows;
    for (int e = 1; e <= 12; ++e)
        rows << fx->get<QComboBox>("PopAGC", e)->currentIndex();
    // Taken after the mode and speed, since those may change the label themselves; only what the
    // time reply does is compared.
    const QString before = text("StaticAGCTime");
    fx->decode("GetAGCTime", answer);
    for (int e = 1; e <= 12; ++e)
        QCOMPARE(fx->get<QComboBox>("PopAGC", e)->currentIndex(), rows[e - 1]);
    QCOMPARE(text("StaticAGCTime"), before);
}

QB_TEST_MAIN(SettingDecodersTest)
#include "test_setting_decoders.moc"
