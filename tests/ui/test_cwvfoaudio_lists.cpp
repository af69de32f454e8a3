/*
 * Pins the text lists of the audio, CW/RTTY and register pages: their length, end rows, chosen
 * rows by index, and the labels built from a band and a register number. Each _data slot fills a
 * table, and Qt Test runs the slot it is named after once per row. The lists travel through the
 * tables as function pointers, so a list is fetched only when its row runs.
 */
#include "pages/audio/AudioLists.h"
#include "pages/cwrtty/CwRttyLists.h"
#include "pages/vforegister/RegisterLists.h"
#include "ui/Vocabulary.h"

#include <QtTest>

using namespace qb::vocab;

namespace {

using ListFn = QStringList (*)();

// The fixed lists are returned by reference, the run-time ones by value; the table takes both.
template<const QStringList &(*F)()>
QStringList copyOf()
{
    return F();
}

} // namespace

// The meta-type system carries the pointer through addColumn and QFETCH. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ListFn)

class TestCwVfoAudioLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void rowsByIndex_data();
    void rowsByIndex();
    void registerLabels_data();
    void registerLabels();
};

void TestCwVfoAudioLists::shape_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const auto row = [](const char *name, ListFn fn, int count, const char *first,
                        const char *last) {
        QTest::newRow(name) << fn << count << QString::fromLatin1(first)
                            << QString::fromLatin1(last);
    };
    row("OnOffList", copyOf<onOffList>, 2, "Off", "On");
    row("BreakInList", copyOf<breakInList>, 3, "Off", "Full");
    row("SideList", copyOf<sideList>, 2, "LSB", "USB");
    row("abbreviation", copyOf<cwAbbreviationList>, 5, "Normal", "90 -> NT");
    row("increment", copyOf<qsoIncrementList>, 5, "M1", "");
    row("keyer type", copyOf<keyerTypeList>, 3, "Straight", "Elec-Key");
    row("ratio", copyOf<dotDashRatioList>, 19, "1:2.8", "");
    row("polarity", copyOf<polarityList>, 2, "Normal", "Reverse");
    row("rise time", copyOf<riseTimeList>, 4, "2 ms", "8 ms");
    row("mark", copyOf<rttyMarkList>, 4, "1275 Hz", "");
    row("shift", copyOf<rttyShiftList>, 4, "170 Hz", "");
    row("new line", copyOf<rttyNewLineList>, 3, "CR or LF", "");
    row("repeat time", repeatTimeItems, 60, "1", "60");
    // Steps of 0.1 from 2 to 13, both ends included: 11 * 10 + 1 = 111 rows.
    row("break-in delay", breakInDelayItems, 111, "2", "13");
    // Steps of 5 Hz: 600 / 5 + 1 = 121 rows, which puts 600Hz at row 60.
    row("pitch", pitchItems, 121, "300Hz", "900Hz");
    row("TBWLowList", copyOf<tbwLowList>, 4, "100 Hz", "500 Hz");
    row("TBWHighList", copyOf<tbwHighList>, 4, "2500 Hz", "2900 Hz");
    row("TBWList", copyOf<tbwList>, 3, "Wide", "Narrow");
    row("band labels", copyOf<registerBandLabels>, 13, "160m", "Gene");
    row("RegisterList", copyOf<registerList>, 39, "160m/1", "Gene/3");
}

void TestCwVfoAudioLists::shape()
{
    QFETCH(ListFn, list);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList items = list();
    QCOMPARE(items.size(), count);
    // A failed QCOMPARE leaves the slot, so an unexpectedly empty list never reaches first() or
    // last(), which need an item.
    QCOMPARE(items.first(), first);
    QCOMPARE(items.last(), last);
}

void TestCwVfoAudioLists::rowsByIndex_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    // Rows the pages' reset buttons and decoders select by number.
    QTest::newRow("ratio 2 keeps its decimal") << ListFn(copyOf<dotDashRatioList>) << 2 << "1:3.0";
    QTest::newRow("ratio 12") << ListFn(copyOf<dotDashRatioList>) << 12 << "1:4.0";
    QTest::newRow("ratio 17") << ListFn(copyOf<dotDashRatioList>) << 17 << "1:4.5";
    // Row n of the delays stands for 2 + n / 10, so row 8 is 2.8 and row 55 is 7.5.
    QTest::newRow("delay 8") << ListFn(breakInDelayItems) << 8 << "2.8";
    QTest::newRow("delay 10 drops .0") << ListFn(breakInDelayItems) << 10 << "3";
    QTest::newRow("delay 55") << ListFn(breakInDelayItems) << 55 << "7.5";
    QTest::newRow("delay 109") << ListFn(breakInDelayItems) << 109 << "12.9";
    QTest::newRow("pitch 60") << ListFn(pitchItems) << 60 << "600Hz";
    QTest::newRow("repeat 2") << ListFn(repeatTimeItems) << 2 << "3";
    QTest::newRow("register 3") << ListFn(copyOf<registerList>) << 3 << "80m/1";
    // Registers run fastest: row 35 is 11 * 3 + 2, the third register of the twelfth band.
    QTest::newRow("register 35") << ListFn(copyOf<registerList>) << 35 << "70cm/3";
}

void TestCwVfoAudioLists::rowsByIndex()
{
    QFETCH(ListFn, list);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(list().at(row), text);
}

void TestCwVfoAudioLists::registerLabels_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");

    QTest::newRow("first") << 1 << 1 << "160m/1";
    QTest::newRow("general") << 13 << 2 << "Gene/2";
    // Bands count from 1 to 13 and registers from 1 to 3; these four rows step just past each end.
    QTest::newRow("band 0") << 0 << 1 << "";
    QTest::newRow("band 14") << 14 << 1 << "";
    QTest::newRow("register 0") << 5 << 0 << "";
    QTest::newRow("register 4") << 5 << 4 << "";
}

void TestCwVfoAudioLists::registerLabels()
{
    QFETCH(int, band);
    QFETCH(int, reg);
    QFETCH(QString, label);
    QCOMPARE(registerLabel(band, reg), label);
    // The label must also match its row in the full list: band 13, register 2 is row 12 * 3 + 1 =
    // 37. Numbers out of range are kept from this sum, since band 0 would give a negative row and
    // register 4 of band 5 would land on band 6.
    if (!label.isEmpty())
        QCOMPARE(registerList().at((band - 1) * kRegistersPerBand + reg - 1), label);
}

QTEST_MAIN(TestCwVfoAudioLists)
#include "test_cwvfoaudio_lists.moc"
