// The "Audio" page on the window's controls with a fake link: read-outs, the mirrors with the
// "Setup" page, "Reset" and the batch it writes, the read batch, and the decoder GetAudio with
// the "Real Time" indicators it writes.

#include "pages/AudioSetupHarness.h"
#include "support/TestMain.h"

#include <QtTest>

using qb::kNoIndex;
using qb::test::AudioSetupHarness;

// Drives the "Audio" page from both sides: the tests move controls or press buttons and look at
// texts, mirrored controls and queued frames, or feed in a reply and look at the controls and
// window state it changes. Each test builds its own AudioSetupHarness, so values, sent frames and
// port calls start afresh. Percent levels travel as 0 to 255 in two BCD bytes, while popup rows,
// the VOX delay and the compressor level travel as they are in one byte. The write, read and
// decoder tests share the same commands, so a change to one usually concerns the others.
class AudioPageTest : public QObject
{
    Q_OBJECT
private slots:
    // The index selects the slider and its read-out alike. Levels 0, 1, 2 and 4 are percentages,
    // index 3 counts tenths of a second, so 5 reads "0.5sec", and index 5 shows the bare number.
    void readOuts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("monitor 30") << 0 << 30 << "30%";
        QTest::newRow("VOX gain 100") << 1 << 100 << "100%";
        QTest::newRow("anti-VOX 1") << 2 << 1 << "1%";
        QTest::newRow("VOX delay 20") << 3 << 20 << "2.0sec";
        QTest::newRow("VOX delay 5") << 3 << 5 << "0.5sec";
        QTest::newRow("side tone 37") << 4 << 37 << "37%";
        QTest::newRow("compressor 10") << 5 << 10 << "10";
    }

    void readOuts()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QString, shown);
        AudioSetupHarness h;
        h.slider("SliderAudio", index)->setValue(value);
        QCOMPARE(h.text("StaticAudio", index), shown);
    }

    void readOutsBeforeAnyChange()
    {
        // The starting texts come with the built page and not from the slider handler, which is
        // why the delay reads "0s" here but "0.0sec" once it has been moved.
        AudioSetupHarness h;
        QCOMPARE(h.text("StaticAudio", 0), QString("0%"));
        QCOMPARE(h.text("StaticAudio", 3), QString("0s"));
        QCOMPARE(h.text("StaticAudio", 5), QString("0"));
        // A slider already at 0 emits no valueChanged when set to 0, so it has to leave that value
        // first for the handler to write the text.
        h.slider("SliderAudio", 3)->setValue(1);
        h.slider("SliderAudio", 3)->setValue(0);
        QCOMPARE(h.text("StaticAudio", 3), QString("0.0sec"));
    }

    // Either side of each mirror may move first; both end on the value, each handler once.
    void monitorLevelMirror()
    {
        // Setting one slider makes its handler set the other, whose handler sets the first one
        // back. The chain ends there because setValue() emits nothing for an unchanged value,
        // hence one run on each side per move.
        AudioSetupHarness h;
        int audioRuns = 0;
        int setupRuns = 0;
        QObject::connect(h.slider("SliderAudio", 0), &QAbstractSlider::valueChanged,
                         [&audioRuns] { ++audioRuns; });
        QObject::connect(h.slider("SliderTXMon"), &QAbstractSlider::valueChanged,
                         [&setupRuns] { ++setupRuns; });
        h.slider("SliderAudio", 0)->setValue(30);
        QCOMPARE(h.slider("SliderTXMon")->value(), 30);
        QCOMPARE(h.text("StaticAudio", 0), QString("30%"));
        QCOMPARE(h.text("StaticTXMon"), QString("30%"));
        QCOMPARE(audioRuns, 1);
        QCOMPARE(setupRuns, 1);

        h.slider("SliderTXMon")->setValue(70);
        QCOMPARE(h.slider("SliderAudio", 0)->value(), 70);
        QCOMPARE(h.text("StaticAudio", 0), QString("70%"));
        QCOMPARE(h.text("StaticTXMon"), QString("70%"));
        QCOMPARE(audioRuns, 2);
        QCOMPARE(setupRuns, 2);
        // Moving a level only changes the window; frames are queued by the page buttons.
        QVERIFY(h.host().sent.isEmpty());
    }

    void monitorSwitchMirror()
    {
        // The counter watches PopTXMonitor alone. It runs once when the change arrives from
        // PopTXMonitor2 and once when the popup is changed directly, so 2 shows that the mirror
        // does not bounce back.
        AudioSetupHarness h;
        int runs = 0;
        QObject::connect(h.popup("PopTXMonitor"), &QComboBox::currentIndexChanged,
                         [&runs] { ++runs; });
        h.popup("PopTXMonitor2")->setCurrentIndex(1);
        QCOMPARE(h.popup("PopTXMonitor")->currentText(), QString("On"));
        h.popup("PopTXMonitor")->setCurrentIndex(0);
        QCOMPARE(h.popup("PopTXMonitor2")->currentText(), QString("Off"));
        QCOMPARE(runs, 2);
    }

    void resetShowsItsValues()
    {
        AudioSetupHarness h;
        // Both popups are moved off their first row beforehand, to tell what "Reset" sets from
        // what it leaves. The monitor switch must return to "Off", whereas the width in use must
        // stay on "Narrow".
        h.popup("PopupTBW", 6)->setCurrentIndex(2);
        h.popup("PopTXMonitor")->setCurrentIndex(1);
        h.press("PushDefault7_Action");
        // The sliders behind these texts stand at 50, 50, 50, 2, 50 and 5; the delay of 2 is shown
        // as 0.2 seconds.
        const QStringList readOuts{"50%", "50%", "50%", "0.2sec", "50%", "5"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(h.text("StaticAudio", i), readOuts[i]);
        // The entries alternate between lower and upper edge for the wide, middle and narrow
        // widths, so the passbands are 100 to 2900, 300 to 2700 and 500 to 2500 Hz.
        const QStringList edges{"100 Hz", "2900 Hz", "300 Hz", "2700 Hz", "500 Hz", "2500 Hz"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(h.popup("PopupTBW", i)->currentText(), edges[i]);
        QCOMPARE(h.popup("PopupTBW", 6)->currentText(), QString("Narrow"));
        QCOMPARE(h.popup("PopLimiter")->currentText(), QString("On"));
        QCOMPARE(h.popup("PopTXMonitor2")->currentText(), QString("Off"));
        QCOMPARE(h.slider("SliderTXMon")->value(), 50);
        QCOMPARE(h.text("StaticTXMon"), QString("50%"));
        // "Reset" works on the controls only: it queues no frame and does not even try to open the
        // port.
        QVERIFY(h.host().sent.isEmpty());
        QCOMPARE(h.host().openPortCalls, 0);
    }

    // The batch "Write to TRX" queues after "Reset", spelled out.
    void goldenWriteAfterReset()
    {
        AudioSetupHarness h;
        h.press("PushDefault7_Action");
        h.press("PushWrite7_Action");
        // The order is part of the expectation: six edges, the width in use, three levels, VOX
        // delay, side tone, compressor level, three switches and the CW limit. An edge is sent as
        // its popup row, so 2900 Hz goes out as 03. A level of 50% is 127.5 of 255, rounded to 128
        // and written as the BCD bytes 01 28. The width byte is 00 because "Reset" left that popup
        // on its first row.
        const QStringList expected{
            "FE FE 70 00 1A 05 00 03 00 FD", "FE FE 70 00 1A 05 00 04 03 FD",
            "FE FE 70 00 1A 05 00 05 02 FD", "FE FE 70 00 1A 05 00 06 01 FD",
            "FE FE 70 00 1A 05 00 07 03 FD", "FE FE 70 00 1A 05 00 08 00 FD",
            "FE FE 70 00 1A 06 00 FD",       "FE FE 70 00 14 15 01 28 FD",
            "FE FE 70 00 14 16 01 28 FD",    "FE FE 70 00 14 17 01 28 FD",
            "FE FE 70 00 1A 05 01 17 02 FD", "FE FE 70 00 1A 05 00 15 01 28 FD",
            "FE FE 70 00 1A 05 00 94 05 FD", "FE FE 70 00 16 44 00 FD",
            "FE FE 70 00 16 45 00 FD",       "FE FE 70 00 16 46 00 FD",
            "FE FE 70 00 1A 05 00 16 01 FD",
        };
        QCOMPARE(h.takeSent(), expected);
        QVERIFY(h.notes().messages().isEmpty());
    }

    void writeEdgesOfTheRanges()
    {
        AudioSetupHarness h;
        // The values are chosen for rounding and for the ends of the ranges. 1% is 2.55 of 255 and
        // rounds up to 3, sent as 00 03, while 100% is 255, sent as 02 55.
        h.slider("SliderAudio", 1)->setValue(1);
        h.slider("SliderAudio", 2)->setValue(100);
        h.slider("SliderAudio", 3)->setValue(20);
        h.slider("SliderAudio", 5)->setValue(10);
        h.popup("PopupTBW", 6)->setCurrentIndex(2);
        h.press("PushWrite7_Action");
        const QStringList sent = h.takeSent();
        // The positions below count from 0 in the order of the full batch: 6 is the width in use,
        // 8 VOX gain, 9 anti-VOX, 10 the VOX delay and 12 the compressor level.
        QCOMPARE(sent.size(), 17);
        QCOMPARE(sent[6], QString("FE FE 70 00 1A 06 02 FD"));
        QCOMPARE(sent[8], QString("FE FE 70 00 14 16 00 03 FD"));
        QCOMPARE(sent[9], QString("FE FE 70 00 14 17 02 55 FD"));
        // A delay of 20 is sent as the BCD byte 20, where plain binary would give 14. The
        // compressor's 10 follows the same rule.
        QCOMPARE(sent[10], QString("FE FE 70 00 1A 05 01 17 20 FD"));
        QCOMPARE(sent[12], QString("FE FE 70 00 1A 05 00 94 10 FD"));
    }

    void readQueuesSeventeenRequests()
    {
        AudioSetupHarness h;
        h.press("PushRead7_Action");
        // These are the commands of the write batch in the same order, but without data bytes.
        // That missing data is what distinguishes a request from a value when it is echoed back.
        const QStringList expected{
            "FE FE 70 00 1A 05 00 03 FD", "FE FE 70 00 1A 05 00 04 FD",
            "FE FE 70 00 1A 05 00 05 FD", "FE FE 70 00 1A 05 00 06 FD",
            "FE FE 70 00 1A 05 00 07 FD", "FE FE 70 00 1A 05 00 08 FD",
            "FE FE 70 00 1A 06 FD",       "FE FE 70 00 14 15 FD",
            "FE FE 70 00 14 16 FD",       "FE FE 70 00 14 17 FD",
            "FE FE 70 00 1A 05 01 17 FD", "FE FE 70 00 1A 05 00 15 FD",
            "FE FE 70 00 1A 05 00 94 FD", "FE FE 70 00 16 44 FD",
            "FE FE 70 00 16 45 FD",       "FE FE 70 00 16 46 FD",
            "FE FE 70 00 1A 05 00 16 FD",
        };
        QCOMPARE(h.takeSent(), expected);
    }

    void nothingQueuedWhenTheLinkCannotOpen()
    {
        AudioSetupHarness h;
        // Each press still tries to open the port, which gives two calls, but the batch must be
        // dropped whole when that fails and not left waiting for a later link.
        h.host().linkUsable = false;
        h.press("PushRead7_Action");
        h.press("PushWrite7_Action");
        QVERIFY(h.host().sent.isEmpty());
        QCOMPARE(h.host().openPortCalls, 2);
    }

    // Replies and write echoes, one table: the body, the control and the value it shows.
    void decoder_data()
    {
        // Bodies are listed without the leading and closing frame bytes. Edge commands 03 to 08
        // belong to popups 0 to 5, so 04 sets index 1. A level is scaled back from 255: the bytes
        // 01 28 mean 128, which is 50.2% and shows as 50. Controls outside an array use kNoIndex.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("value");
        QTest::newRow("wide upper edge") << "1A 05 00 04 03"
                                         << "PopupTBW" << 1 << 3;
        QTest::newRow("narrow lower edge") << "1A 05 00 07 02"
                                           << "PopupTBW" << 4 << 2;
        QTest::newRow("width in use") << "1A 06 02"
                                      << "PopupTBW" << 6 << 2;
        QTest::newRow("monitor level") << "14 15 01 28"
                                       << "SliderAudio" << 0 << 50;
        QTest::newRow("VOX gain 255") << "14 16 02 55"
                                      << "SliderAudio" << 1 << 100;
        QTest::newRow("anti-VOX 0") << "14 17 00 00"
                                    << "SliderAudio" << 2 << 0;
        QTest::newRow("VOX delay") << "1A 05 01 17 05"
                                   << "SliderAudio" << 3 << 5;
        QTest::newRow("side tone") << "1A 05 00 15 01 28"
                                   << "SliderAudio" << 4 << 50;
        QTest::newRow("compressor level") << "1A 05 00 94 07"
                                          << "SliderAudio" << 5 << 7;
        QTest::newRow("compressor") << "16 44 01"
                                    << "PopCompressor" << kNoIndex << 1;
        QTest::newRow("monitor") << "16 45 01"
                                 << "PopTXMonitor" << kNoIndex << 1;
        QTest::newRow("VOX") << "16 46 01"
                             << "PopVOX" << kNoIndex << 1;
        QTest::newRow("CW limit") << "1A 05 00 16 01"
                                  << "PopLimiter" << kNoIndex << 1;
    }

    void decoder()
    {
        QFETCH(QString, body);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(int, value);
        AudioSetupHarness h;
        h.reply(body);
        // The table mixes popups and sliders. A name that yields no popup is looked up as a
        // slider, so a row needs no column for the kind of control.
        if (QComboBox *p = h.popup(control, index))
            QCOMPARE(p->currentIndex(), value);
        else
            QCOMPARE(h.slider(control, index)->value(), value);
        // Setting a control from a reply runs its handlers, and none of them may send the value
        // back to the radio.
        QVERIFY(h.host().sent.isEmpty());
    }

    // Echoes of reads, wrong lengths and values the control lacks change nothing.
    void decoderRefuses_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("echo of an edge read") << "1A 05 00 03";
        QTest::newRow("echo of a level read") << "14 15";
        QTest::newRow("echo of a switch read") << "16 44";
        QTest::newRow("echo of the width read") << "1A 06";
        QTest::newRow("side tone of one byte") << "1A 05 00 15 01";
        QTest::newRow("level and a byte more") << "14 15 01 28 00";
        // Edge popups have rows 0 to 3 and the width popup rows 0 to 2, so 4 and 3 are the first
        // values beyond them. In the same way 256, 21, 11 and 2 lie one above the largest level,
        // delay, compressor level and switch value.
        QTest::newRow("edge 4") << "1A 05 00 03 04";
        QTest::newRow("width 3") << "1A 06 03";
        QTest::newRow("level 256") << "14 16 02 56";
        QTest::newRow("VOX delay 21") << "1A 05 01 17 21";
        QTest::newRow("compressor level 11") << "1A 05 00 94 11";
        QTest::newRow("switch 2") << "16 46 02";
        // The digit A cannot occur in BCD, so the byte has to be refused instead of being read as
        // 10.
        QTest::newRow("not BCD") << "1A 05 00 03 0A";
    }

    void decoderRefuses()
    {
        QFETCH(QString, body);
        AudioSetupHarness h;
        // "Reset" moves the sliders off zero, so that a refused body wrongly taken as 0 would show
        // up as a change.
        h.press("PushDefault7_Action");
        // In mode 1 an accepted VOX reply rewrites StaticVOX, as the lamp table further down
        // shows. With this mode and a text set beforehand, a wrongly accepted "16 46 02" would be
        // noticed.
        h.host().window.modex = 1;
        h.get<QLabel>("StaticVOX")->setText("BK-IN");
        // The snapshot holds the controls the refused bodies aim at. It is taken after the
        // preparation and again after the reply, and the lists are compared as a whole.
        const QList<int> before{
            h.popup("PopupTBW", 0)->currentIndex(), h.popup("PopupTBW", 6)->currentIndex(),
            h.slider("SliderAudio", 0)->value(),    h.slider("SliderAudio", 1)->value(),
            h.slider("SliderAudio", 3)->value(),    h.slider("SliderAudio", 4)->value(),
            h.slider("SliderAudio", 5)->value(),    h.popup("PopVOX")->currentIndex()};
        h.reply(body);
        const QList<int> after{
            h.popup("PopupTBW", 0)->currentIndex(), h.popup("PopupTBW", 6)->currentIndex(),
            h.slider("SliderAudio", 0)->value(),    h.slider("SliderAudio", 1)->value(),
            h.slider("SliderAudio", 3)->value(),    h.slider("SliderAudio", 4)->value(),
            h.slider("SliderAudio", 5)->value(),    h.popup("PopVOX")->currentIndex()};
        QCOMPARE(after, before);
        QCOMPARE(h.text("StaticVOX"), QString("BK-IN"));
        QVERIFY(!h.host().window.VOX);
    }

    void bandwidthReadOut()
    {
        AudioSetupHarness h;
        // TBW selects the pair of edges that StaticTBW shows: 0 takes popups 0 and 1, 1 takes
        // popups 2 and 3. The lower edge is still on its first row, so the reply for the upper
        // edge alone gives "100-2900Hz".
        h.host().window.TBW = 0;
        h.get<QLabel>("StaticTBW")->setText("...");
        h.reply("1A 05 00 04 03");
        QCOMPARE(h.text("StaticTBW"), QString("100-2900Hz"));
        // An edge of another width leaves the read-out.
        h.reply("1A 05 00 05 02");
        QCOMPARE(h.popup("PopupTBW", 2)->currentText(), QString("300 Hz"));
        QCOMPARE(h.text("StaticTBW"), QString("100-2900Hz"));
        // With the middle width selected, a reply for its upper edge redraws the text from both
        // popups. The 300 Hz stored earlier without being shown therefore appears now.
        h.host().window.TBW = 1;
        h.reply("1A 05 00 06 01");
        QCOMPARE(h.text("StaticTBW"), QString("300-2700Hz"));
        // The width in use changes neither TBW nor the read-out.
        h.reply("1A 06 02");
        QCOMPARE(h.host().window.TBW, 1);
        QCOMPARE(h.text("StaticTBW"), QString("300-2700Hz"));
    }

    void compressorAndVoxLamps_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("com");
        QTest::addColumn<bool>("comShown");
        QTest::addColumn<bool>("vox");
        QTest::addColumn<QString>("voxText");
        // COM and VOX follow the switch in each listed mode; only what is shown depends on the
        // mode. The compressor lamp lights in mode 1 but not in mode 3. The VOX text is written in
        // modes 0 and 1 and left at "BK-IN" in modes 3 and 8, and a compressor reply does not
        // touch it.
        QTest::newRow("compressor on in USB")
            << "16 44 01" << 1 << true << true << false << "BK-IN";
        QTest::newRow("compressor on in CW")
            << "16 44 01" << 3 << true << false << false << "BK-IN";
        QTest::newRow("compressor off") << "16 44 00" << 0 << false << false << false << "BK-IN";
        QTest::newRow("VOX on in USB") << "16 46 01" << 1 << false << false << true << "VOX";
        QTest::newRow("VOX on in CW") << "16 46 01" << 3 << false << false << true << "BK-IN";
        QTest::newRow("VOX on in RTTY-R") << "16 46 01" << 8 << false << false << true << "BK-IN";
        QTest::newRow("VOX off in LSB") << "16 46 00" << 0 << false << false << false << "";
    }

    void compressorAndVoxLamps()
    {
        QFETCH(QString, body);
        QFETCH(int, mode);
        QFETCH(bool, com);
        QFETCH(bool, comShown);
        QFETCH(bool, vox);
        QFETCH(QString, voxText);
        AudioSetupHarness h;
        h.host().window.modex = mode;
        h.get<QLabel>("StaticVOX")->setText("BK-IN");
        // The lamp starts in the opposite state to the expected one, so a reply that leaves it
        // alone cannot pass.
        h.get<QLabel>("StaticCOM")->setVisible(!comShown);
        h.reply(body);
        QCOMPARE(h.host().window.COM, com);
        // Rows with a VOX body say nothing about the compressor lamp, which still has its opposite
        // starting state there, so it is checked for compressor bodies only.
        if (body.startsWith("16 44"))
            QCOMPARE(!h.get<QLabel>("StaticCOM")->isHidden(), comShown);
        QCOMPARE(h.host().window.VOX, vox);
        QCOMPARE(h.text("StaticVOX"), voxText);
    }

    void monitorReplyReachesTheSetupPage()
    {
        AudioSetupHarness h;
        h.reply("16 45 01");
        QCOMPARE(h.popup("PopTXMonitor2")->currentText(), QString("On"));
        // 01 79 means 179 of 255, or 70.2%, so both sliders show 70. The reply sets the "Audio"
        // slider and the mirror carries the value to the "Setup" page.
        h.reply("14 15 01 79");
        QCOMPARE(h.slider("SliderTXMon")->value(), 70);
        QCOMPARE(h.text("StaticTXMon"), QString("70%"));
    }
};

QB_TEST_MAIN(AudioPageTest)
#include "test_audio_page.moc"
