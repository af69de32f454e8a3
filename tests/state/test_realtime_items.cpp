// The "Real Time" page's table of items: one row per topic, each on its civ command with the read
// body the radio expects, replies that reach the decoder through the dispatch, controls that
// exist on the page, and read lists whose batches end where the decoder ends them.

#include "state/LiveFixture.h"

#include "link/ReplyDispatch.h"
#include "pages/realtime/RealTimeItems.h"
#include "state/RealReply.h"
#include "state/RealTimeReads.h"

#include <QComboBox>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <set>

using namespace qb::live;

// The tests walk the table returned by realItems() and hold each row against the things that must
// agree with it: the topics, the read bodies, the reply dispatch, the widgets of the page and the
// read lists. Most checks loop over the rows themselves, so a new row is covered without a new
// test, while the tables of bodies and lamp modes are written out by hand. The table is only read,
// and the tests that need widgets build their own LiveFixture, so no state passes from one test to
// another.
Q_DECLARE_METATYPE(qb::live::RealTopic)

namespace {

// The number of topics comes from the last enumerator, so DtcsCode has to stay last; a topic added
// behind it would not be counted.
constexpr int kTopics = static_cast<int>(RealTopic::DtcsCode) + 1;

// What a slider's change handler sends for its value, as the page's handlers scale it.
int levelSent(SliderScale scale, int value, int maximum)
{
    switch (scale) {
    case SliderScale::Maximum:
        // The cut loses part of the value: 1 of 35 is 7.28 and sends 7, which reads back as 0.
        return static_cast<int>(255.0 * value / maximum);
    case SliderScale::MaximumExact:
        // Rounding up is what makes the way back exact: 1 of 100 is 2.55 and sends 3, which reads
        // back as 1.17, cut to 1. Sending 2 would read back as 0.
        return static_cast<int>(std::ceil(value * 255.0 / maximum));
    case SliderScale::CwSpeed:
        // The radio's 6 to 48 words per minute.
        return static_cast<int>(std::ceil((value - 6) * 255.0 / 42));
    case SliderScale::Percent:
        // Percent divides by a fixed 100 and does not look at the slider's maximum.
        return static_cast<int>(std::ceil(value / 100.0 * 255));
    case SliderScale::Level:
        return value;
    }
    // Reached only for a scale without a case above. The range check in exactScalesRoundTrip then
    // fails on the -1.
    return -1;
}

} // namespace

// The slots that come in pairs take their rows from the _data slot; the others loop over the item
// table and report the read body of a failing row where they can.
class RealTimeItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void oneRowPerTopic();
    void readBodies_data();
    void readBodies();
    void repliesAreToldApart();
    void repliesReachTheDecoder();
    void controlsExist();
    void statePlaces();
    void readLists();
    void batchesEndWithTheirLastRead();
    void exactScalesRoundTrip();
    void lampModes_data();
    void lampModes();
};

void RealTimeItemsTest::oneRowPerTopic()
{
    // The total together with exactly one row for each topic rules out missing, doubled and
    // surplus rows.
    QCOMPARE(int(realItems().size()), kTopics);
    for (int t = 0; t < kTopics; ++t) {
        const auto topic = static_cast<RealTopic>(t);
        int rows = 0;
        for (const RealItem &item : realItems())
            rows += item.topic == topic ? 1 : 0;
        QCOMPARE(rows, 1);
        // The lookup by topic must return that topic's own row, whatever the order of the table.
        QCOMPARE(realItem(topic).topic, topic);
    }
}

void RealTimeItemsTest::readBodies_data()
{
    QTest::addColumn<RealTopic>("topic");
    QTest::addColumn<QString>("body");
    using enum RealTopic;
    QTest::newRow("AF") << AfLevel << "14 01";
    QTest::newRow("RF") << RfLevel << "14 02";
    QTest::newRow("squelch") << SquelchLevel << "14 03";
    QTest::newRow("power") << PowerLevel << "14 0A";
    QTest::newRow("mic gain") << MicGainLevel << "14 0B";
    QTest::newRow("CW speed") << CwSpeedLevel << "14 0C";
    QTest::newRow("notch 1") << Notch1Level << "14 0D";
    QTest::newRow("notch 2") << Notch2Level << "14 1A";
    QTest::newRow("meter") << SMeter << "15 02";
    QTest::newRow("preamp") << Preamp << "16 02";
    QTest::newRow("NB") << NoiseBlanker << "16 22";
    QTest::newRow("NR") << NoiseReducer << "16 40";
    QTest::newRow("AN") << AutoNotch << "16 41";
    // The attenuator is read by its command byte alone; it has no sub-command.
    QTest::newRow("ATT") << Attenuator << "11";
    QTest::newRow("MN1") << ManualNotch1 << "16 48";
    QTest::newRow("MN2") << ManualNotch2 << "16 51";
    QTest::newRow("VSC") << VoiceSquelch << "16 4C";
    QTest::newRow("tone") << Tone << "16 42";
    QTest::newRow("TSQL") << ToneSquelch << "16 43";
    QTest::newRow("DTCS") << Dtcs << "16 4B";
    // Set-mode items travel as two BCD bytes: item 112 is 01 12, never its base-16 00 70.
    QTest::newRow("NB level, item 112") << NbLevel << "1A 05 01 12";
    QTest::newRow("NB width, item 113") << NbWidth << "1A 05 01 13";
    QTest::newRow("NR level, item 114") << NrLevel << "1A 05 01 14";
    QTest::newRow("MN1 width") << Notch1Width << "1A 08";
    QTest::newRow("MN2 width") << Notch2Width << "1A 09";
    QTest::newRow("TX") << Transmit << "1C 00";
    QTest::newRow("tuner") << Tuner << "1C 01";
    QTest::newRow("TX tone") << RepeaterTone << "1B 00";
    QTest::newRow("RX tone") << SquelchTone << "1B 01";
    QTest::newRow("DTCS code") << DtcsCode << "1B 02";
}

void RealTimeItemsTest::readBodies()
{
    QFETCH(RealTopic, topic);
    QTEST(realItem(topic).readBody(), "body");
}

void RealTimeItemsTest::repliesAreToldApart()
{
    // No row's command is a whole-field beginning of another's, so a reply has one row only.
    for (const RealItem &a : realItems()) {
        for (const RealItem &b : realItems()) {
            // Rows are told apart by address, so two different rows with the same body are still
            // compared and fail.
            if (&a == &b)
                continue;
            const QString shorter = a.readBody();
            // The blank added to both sides closes the last field, so only whole fields can match.
            // The two loops meet each pair in both orders, so it does not matter which body is the
            // shorter.
            QVERIFY2(!(b.readBody() + u' ').startsWith(shorter + u' '),
                     qPrintable(shorter + QStringLiteral(" / ") + b.readBody()));
        }
    }
}

void RealTimeItemsTest::repliesReachTheDecoder()
{
    // The reply dispatch states the same commands again by their texts; each row's answer must
    // reach GetReal there.
    for (const RealItem &item : realItems()) {
        // Two value bytes turn the read body into something shaped like an answer, as the bare
        // body would be only the echo of the read.
        const QString reply = item.readBody() + QStringLiteral(" 00 00");
        const qb::DispatchRow &row =
            qb::ReplyDispatch::rows()[std::size_t(qb::ReplyDispatch::selectRow(reply))];
        // The decoder names are C strings, so they are compared by content; comparing the pointers
        // would depend on where the literals are stored.
        QVERIFY2(std::find_if(row.decoders.begin(), row.decoders.end(),
                              [](const char *name) { return qstrcmp(name, "GetReal") == 0; }) !=
                     row.decoders.end(),
                 qPrintable(reply));
    }
}

void RealTimeItemsTest::controlsExist()
{
    const qb::test::LiveFixture fx;
    const auto exists = [&fx](const char *name) {
        return fx.get<QWidget>(QString::fromLatin1(name)) != nullptr;
    };
    for (const RealItem &item : realItems()) {
        const QString topic = item.readBody();
        // The variant tells what a row shows. get_if gives null for the other kinds, so exactly
        // one branch checks the widgets of a row.
        if (const auto *slider = std::get_if<Slider>(&item.shows)) {
            QVERIFY2(fx.get<QSlider>(QString::fromLatin1(slider->name)), qPrintable(topic));
            // A negative index means that the slider has no caption.
            if (slider->captionIndex >= 0)
                QVERIFY(fx.get<QWidget>(QStringLiteral("StaticRT"), slider->captionIndex));
        } else if (const auto *popup = std::get_if<PopupRow>(&item.shows)) {
            QVERIFY2(fx.get<QComboBox>(QString::fromLatin1(popup->name)), qPrintable(topic));
        } else if (const auto *meter = std::get_if<MeterWidth>(&item.shows)) {
            QVERIFY2(exists(meter->name), qPrintable(topic));
        } else if (const auto *lamp = std::get_if<Lamp>(&item.shows)) {
            QVERIFY2(exists(lamp->caption), qPrintable(topic));
            // The round part of a lamp is optional: a null name is accepted, but a name that is
            // given must exist on the page.
            QVERIFY2(!lamp->round || exists(lamp->round), qPrintable(topic));
        } else if (const auto *readout = std::get_if<Readout>(&item.shows)) {
            QVERIFY2(exists(readout->name), qPrintable(topic));
            for (const char *selector : readout->selectors)
                QVERIFY2(fx.get<QComboBox>(QString::fromLatin1(selector)), selector);
        } else if (const auto *function = std::get_if<ToneFunction>(&item.shows)) {
            // It shows read-outs only.
            for (const RealTopic used : function->uses)
                QVERIFY(std::holds_alternative<Readout>(realItem(used).shows));
        }
    }
}

void RealTimeItemsTest::statePlaces()
{
    // The Real Time items' places in the state read: each once, among the 26 frames, and each
    // holding that item's read.
    const QStringList state = realInitBodies(0);
    std::set<int> places;
    for (const RealItem &item : realItems()) {
        // Place 0 marks an item that the state read does not contain; real places count from 1.
        if (item.statePlace == 0)
            continue;
        // insert reports false when the place is already taken, so two items cannot claim the same
        // frame.
        QVERIFY(places.insert(item.statePlace).second);
        QVERIFY(item.statePlace >= 1 && item.statePlace <= state.size());
        // Places count from 1 and the list from 0, hence the 1 taken off. Place 6, for example, is
        // index 5, the read 14 01.
        QCOMPARE(state[item.statePlace - 1], item.readBody());
    }
    QCOMPARE(int(places.size()), 11);
    // The set is sorted, so its first element is the lowest place, which has to be where the level
    // reads start.
    QCOMPARE(*places.begin() - 1, kRealInitLevelReadsAt);
}

void RealTimeItemsTest::readLists()
{
    QCOMPARE(qb::live::readBodies(kRefresh), (QStringList{"11", "16 02", "1C 01", "1C 00"}));
    QCOMPARE(qb::live::readBodies(kMeterPoll), QStringList{"15 02"});
    QCOMPARE(toneFunctionBodies(), (QStringList{"16 42", "16 43", "16 4B"}));
    // The order counts: 14 1A must stay last, because the reply to it ends the batch.
    QCOMPARE(extendedReadBodies(),
             (QStringList{"1A 08", "1A 09", "14 0A", "14 0B", "14 0C", "1A 05 01 14", "1A 05 01 12",
                          "1A 05 01 13", "14 0D", "14 1A"}));
}

void RealTimeItemsTest::batchesEndWithTheirLastRead()
{
    // SliderInit is cleared by the reply to a batch's last level read and by no other.
    const auto endsBatch = [](const RealItem &item) {
        const auto *slider = std::get_if<Slider>(&item.shows);
        return slider && slider->endsBatch;
    };
    const RealItem *lastStateLevel = nullptr;
    const RealItem *lastExtended = nullptr;
    int ends = 0;
    for (const RealItem &item : realItems()) {
        const bool level = std::holds_alternative<Slider>(item.shows);
        // The highest place decides here, not the position in the table, so the rows may stand in
        // any order.
        if (level && item.statePlace > 0 &&
            (!lastStateLevel || item.statePlace > lastStateLevel->statePlace))
            lastStateLevel = &item;
        // readIn is a set of bits, as an item can be in several lists. The last matching row in
        // the table is taken, so for this list the order of the rows does matter.
        if (item.readIn & kExtendedRead)
            lastExtended = &item;
        ends += endsBatch(item) ? 1 : 0;
    }
    QVERIFY(lastStateLevel && lastExtended);
    QCOMPARE(lastStateLevel->topic, RealTopic::SquelchLevel);
    QCOMPARE(lastExtended->topic, RealTopic::Notch2Level);
    QVERIFY(endsBatch(*lastStateLevel));
    QVERIFY(endsBatch(*lastExtended));
    // Two ends and no more: a third slider with endsBatch would clear SliderInit while reads of
    // its batch are still due.
    QCOMPARE(ends, 2);
}

void RealTimeItemsTest::exactScalesRoundTrip()
{
    // Every slider but AF, RF and squelch reads its own handler's level back as the value it
    // sent; that is why the decoder compares only those three with what they send.
    const qb::test::LiveFixture fx;
    for (const RealItem &item : realItems()) {
        const auto *row = std::get_if<Slider>(&item.shows);
        if (!row)
            continue;
        const auto *slider = fx.get<QSlider>(QString::fromLatin1(row->name));
        QVERIFY(slider);
        bool roundTrips = true;
        // Each position of the real slider is tried, with the range taken from the page, so a
        // changed minimum or maximum is tested as well.
        for (int value = slider->minimum(); value <= slider->maximum(); ++value) {
            const int level = levelSent(row->scale, value, slider->maximum());
            QVERIFY2(level >= 0 && level <= 255, row->name);
            // The results are gathered over the whole range, since the Maximum scale is expected
            // to fail somewhere and one position that fits proves nothing.
            roundTrips =
                roundTrips && sliderValueForLevel(row->scale, level, slider->maximum()) == value;
        }
        // The check works both ways: the other scales must give back each value, and Maximum must
        // miss at least one.
        QVERIFY2(roundTrips == (row->scale != SliderScale::Maximum), row->name);
        // The level to compare with must exist for just those sliders that do not read back
        // exactly.
        QCOMPARE(levelSentForSlider(item.topic, 1, slider->maximum()).has_value(),
                 row->scale == SliderScale::Maximum);
    }
}

void RealTimeItemsTest::lampModes_data()
{
    QTest::addColumn<RealTopic>("topic");
    QTest::addColumn<QString>("modes"); // the CI-V mode codes 0..8 in which the lamp shows
    using enum RealTopic;
    // Each digit is one mode, so NB shows in all but 5 and 6, which are FM and WFM.
    QTest::newRow("NB") << NoiseBlanker << "0123478";
    QTest::newRow("NR") << NoiseReducer << "012345678";
    QTest::newRow("AN") << AutoNotch << "0125";
    QTest::newRow("MN1") << ManualNotch1 << "0123478";
    QTest::newRow("MN2") << ManualNotch2 << "0123478";
    QTest::newRow("VSC") << VoiceSquelch << "01256";
    QTest::newRow("TX") << Transmit << "012345678";
    QTest::newRow("tuner") << Tuner << "012345678";
}

void RealTimeItemsTest::lampModes()
{
    QFETCH(RealTopic, topic);
    QFETCH(QString, modes);
    // All nine modes are tried, so a mode missing from the string must hide the lamp just as a
    // listed one must show it.
    for (int mode = 0; mode <= 8; ++mode)
        QCOMPARE(lampShowsIn(topic, mode), modes.contains(QString::number(mode)));
}

// The fixture's sliders and combo boxes are widgets, which need the application object that this
// macro creates.
QTEST_MAIN(RealTimeItemsTest)
#include "test_realtime_items.moc"
