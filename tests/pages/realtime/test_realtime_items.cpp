// The "Real Time" page's table of items: one row per civ command (or set-mode item) with the read
// body the radio expects, a reply built from each row's civ row that the dispatch hands to the
// decoder and that moves that row's control, controls that exist in the window, and read lists
// whose batches end where the decoder ends them. What the reads bring to the window from the
// radio is test_live_end_to_end's.

#include "support/LiveFixture.h"

#include "civ/Modes.h"
#include "link/ReplyDispatch.h"
#include "pages/realtime/RealReply.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/RealTimeReads.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace qb::replies;
using namespace qb::realtime;

using qb::civ::Cmd;

namespace {

// One test row per row of the table, named by its read body.
void addRowPerItem()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(realItems().size()); ++i)
        QTest::newRow(qPrintable(realItems()[std::size_t(i)].readBody())) << i;
}

QString nameOf(const char *name)
{
    return QString::fromLatin1(name);
}

// What a slider's change handler sends for its value, as the page's handlers scale it.
int levelSent(SliderScale scale, int value, int maximum)
{
    switch (scale) {
    case SliderScale::Maximum:
        return static_cast<int>(255.0 * value / maximum);
    case SliderScale::MaximumExact:
        return static_cast<int>(std::ceil(value * 255.0 / maximum));
    case SliderScale::CwSpeed:
        // The radio's 6 to 48 words per minute.
        return static_cast<int>(std::ceil((value - 6) * 255.0 / 42));
    case SliderScale::Percent:
        return static_cast<int>(std::ceil(value / 100.0 * 255));
    case SliderScale::Level:
        return value;
    }
    return -1;
}

} // namespace

class RealTimeItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fx = std::make_unique<qb::test::LiveFixture>(); }
    void cleanup() { fx.reset(); }

    void oneRowPerCivIdentity();
    void anIdentityTheTableLacksIsNone();
    void readBodies_data();
    void readBodies();
    void repliesAreToldApart();
    void repliesReachTheDecoder_data();
    void repliesReachTheDecoder();
    void controlsExist_data();
    void controlsExist();
    void stateReadAsksEachFrameOnce();
    void batchesEndWithTheirLastRead();
    void exactScalesRoundTrip();
    void lampModes_data();
    void lampModes();

private:
    // What a reply with the top of its row's range does to the row's control, which starts at
    // the other end.
    void movesItsControl(const RealReply &reply, const Slider &row);
    void movesItsControl(const RealReply &reply, const PopupRow &row);
    void movesItsControl(const RealReply &reply, const MeterWidth &row);
    void movesItsControl(const RealReply &reply, const Flag &row);
    void movesItsControl(const RealReply &reply, const Lamp &row);
    void movesItsControl(const RealReply &reply, const ToneFunction &row);
    void movesItsControl(const RealReply &reply, const Readout &row);
    void movesItsControl(const RealReply &reply, const DuplexState &row);
    // Hands the reply to the decoder the dispatch names.
    void decode();

    std::unique_ptr<qb::test::LiveFixture> fx;
    QString hex_; // the reply under test
};

void RealTimeItemsTest::oneRowPerCivIdentity()
{
    for (const RealItem &row : realItems()) {
        const QString body = row.readBody();
        int rows = 0;
        for (const RealItem &other : realItems())
            rows += other.command == row.command && other.item == row.item ? 1 : 0;
        QVERIFY2(rows == 1, qPrintable(body));
        QVERIFY2(realItem(row.command, row.item) == &row, qPrintable(body));
        // A set-mode item has its number; any other command has none.
        QVERIFY2((row.command == Cmd::SetModeItem) == (row.item != 0), qPrintable(body));
        // The civ row is that of the identity.
        QVERIFY2(row.civRow(), qPrintable(body));
        QVERIFY2(row.civRow() == qb::civ::command(row.command, row.item), qPrintable(body));
    }
}

// An identity without a row is none, and said in the log: no other row stands in for it, and
// the lamp of a command without a row shows in no mode.
void RealTimeItemsTest::anIdentityTheTableLacksIsNone()
{
    const QRegularExpression said(QStringLiteral("no item of command"));
    QTest::ignoreMessage(QtWarningMsg, said);
    QVERIFY(!realItem(Cmd::Split));
    QTest::ignoreMessage(QtWarningMsg, said);
    QVERIFY(!realItem(Cmd::SetModeItem, 92));
    QTest::ignoreMessage(QtWarningMsg, said);
    QVERIFY(!lampShowsIn(Cmd::Split, qb::civ::kUSB));
}

void RealTimeItemsTest::readBodies_data()
{
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("body");
    using enum Cmd;
    QTest::newRow("AF") << AfLevel << 0 << "14 01";
    QTest::newRow("RF") << RfLevel << 0 << "14 02";
    QTest::newRow("squelch") << SquelchLevel << 0 << "14 03";
    QTest::newRow("power") << PowerLevel << 0 << "14 0A";
    QTest::newRow("mic gain") << MicGainLevel << 0 << "14 0B";
    QTest::newRow("CW speed") << CwSpeedLevel << 0 << "14 0C";
    QTest::newRow("notch 1") << Notch1Level << 0 << "14 0D";
    QTest::newRow("notch 2") << Notch2Level << 0 << "14 1A";
    QTest::newRow("meter") << SMeter << 0 << "15 02";
    QTest::newRow("preamp") << Preamp << 0 << "16 02";
    QTest::newRow("NB") << NoiseBlanker << 0 << "16 22";
    QTest::newRow("NR") << NoiseReduction << 0 << "16 40";
    QTest::newRow("AN") << AutoNotch << 0 << "16 41";
    QTest::newRow("ATT") << Attenuator << 0 << "11";
    QTest::newRow("MN1") << ManualNotch1 << 0 << "16 48";
    QTest::newRow("MN2") << ManualNotch2 << 0 << "16 51";
    QTest::newRow("VSC") << VoiceSquelch << 0 << "16 4C";
    QTest::newRow("tone") << ToneSwitch << 0 << "16 42";
    QTest::newRow("TSQL") << ToneSquelch << 0 << "16 43";
    QTest::newRow("DTCS") << DtcsSwitch << 0 << "16 4B";
    // Set-mode items travel as two BCD bytes: item 112 is 01 12, never its base-16 00 70.
    QTest::newRow("NB level, item 112") << SetModeItem << 112 << "1A 05 01 12";
    QTest::newRow("NB width, item 113") << SetModeItem << 113 << "1A 05 01 13";
    QTest::newRow("NR level, item 114") << SetModeItem << 114 << "1A 05 01 14";
    QTest::newRow("MN1 width") << Notch1Width << 0 << "1A 08";
    QTest::newRow("MN2 width") << Notch2Width << 0 << "1A 09";
    QTest::newRow("TX") << Transmit << 0 << "1C 00";
    QTest::newRow("tuner") << Tuner << 0 << "1C 01";
    QTest::newRow("TX tone") << RepeaterTone << 0 << "1B 00";
    QTest::newRow("RX tone") << SquelchTone << 0 << "1B 01";
    QTest::newRow("DTCS code") << DtcsCode << 0 << "1B 02";
}

void RealTimeItemsTest::readBodies()
{
    QFETCH(Cmd, command);
    QFETCH(int, item);
    const RealItem *row = realItem(command, item);
    QVERIFY(row);
    QTEST(row->readBody(), "body");
}

void RealTimeItemsTest::repliesAreToldApart()
{
    // No row's command is a whole-field beginning of another's, so a reply has one row only.
    for (const RealItem &a : realItems()) {
        for (const RealItem &b : realItems()) {
            if (&a == &b)
                continue;
            const QString shorter = a.readBody();
            QVERIFY2(!(b.readBody() + u' ').startsWith(shorter + u' '),
                     qPrintable(shorter + QStringLiteral(" / ") + b.readBody()));
        }
    }
}

void RealTimeItemsTest::repliesReachTheDecoder_data()
{
    addRowPerItem();
}

void RealTimeItemsTest::repliesReachTheDecoder()
{
    QFETCH(int, row);
    const RealItem &item = realItems()[std::size_t(row)];
    QVERIFY(item.civRow());
    const qb::civ::Command &civRow = *item.civRow();
    // The radio's answer with the top of the row's range; every control starts elsewhere.
    const std::optional<QByteArray> body = qb::civ::writeBody(civRow, civRow.max);
    QVERIFY(body);
    hex_ = QString::fromLatin1(body->toHex(' ').toUpper());
    QVERIFY(body->startsWith(item.readBytes()));
    QVERIFY(body->size() > item.readBytes().size());

    // The page routes its rows' replies to GetReal, and no row of the dispatch's own table
    // takes the answer first.
    qb::ReplyDispatch dispatch;
    qb::realtime::routeItemReplies(dispatch, QStringLiteral("GetReal"));
    QCOMPARE(dispatch.decodersFor(*body), QStringList{QStringLiteral("GetReal")});

    // The parse gives it to this row, value and all.
    const std::optional<RealReply> reply = realReply(*body);
    QVERIFY(reply);
    QCOMPARE(reply->command, item.command);
    QCOMPARE(reply->item, item.item);
    QCOMPARE(reply->value, int(civRow.max));

    // Levels and popups move only while a read batch runs; every lamp shows in USB.
    fx->state.SliderInit = true;
    fx->state.modex = qb::civ::kUSB;
    std::visit([this, &reply](const auto &control) { movesItsControl(*reply, control); },
               item.shows);
}

void RealTimeItemsTest::decode()
{
    fx->decode(QStringLiteral("GetReal"), hex_);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const Slider &row)
{
    auto *slider = fx->get<QSlider>(nameOf(row.name));
    QVERIFY(slider);
    {
        const QSignalBlocker quiet(slider);
        slider->setValue(slider->minimum());
    }
    const int expected = sliderValueForLevel(row.scale, reply.value, slider->maximum());
    QVERIFY(expected != slider->minimum());
    decode();
    QCOMPARE(slider->value(), expected);
    if (row.captionIndex() >= 0) {
        const auto *caption = fx->get<QLabel>(QStringLiteral("StaticRT"), row.captionIndex());
        QVERIFY(caption);
        QCOMPARE(caption->text(), nameOf(row.captionFormat).arg(expected));
    }
    QCOMPARE(fx->state.SliderInit, !row.endsBatch);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const PopupRow &row)
{
    auto *popup = fx->get<QComboBox>(nameOf(row.name));
    QVERIFY(popup);
    {
        const QSignalBlocker quiet(popup);
        popup->setCurrentIndex(0);
    }
    QVERIFY(reply.value != 0);
    decode();
    QCOMPARE(popup->currentIndex(), reply.value);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const MeterWidth &row)
{
    auto *meter = fx->get<QWidget>(nameOf(row.name));
    QVERIFY(meter);
    meter->resize(0, meter->height());
    decode();
    QCOMPARE(meter->width(), reply.value);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const Flag &row)
{
    QVERIFY(reply.value != 0); // on
    fx->state.*row.flag = false;
    decode();
    QVERIFY(fx->state.*row.flag);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const Lamp &row)
{
    QVERIFY(reply.value != 0); // on
    QVERIFY(lampShowsIn(reply.command, fx->state.modex));
    if (row.flag)
        fx->state.*row.flag = false;
    for (const char *part : {row.round, row.caption}) {
        if (part)
            fx->get<QWidget>(nameOf(part))->setHidden(true);
    }
    decode();
    for (const char *part : {row.round, row.caption}) {
        if (part)
            QVERIFY2(!fx->get<QWidget>(nameOf(part))->isHidden(), part);
    }
    if (row.flag)
        QVERIFY(fx->state.*row.flag);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const ToneFunction &row)
{
    QCOMPARE(reply.value, 1); // on
    fx->get<QLabel>(QStringLiteral("StaticTone"))->clear();
    QStringList reads;
    for (const Cmd used : row.uses) {
        const RealItem *readout = realItem(used);
        QVERIFY(readout);
        const auto &shows = std::get<Readout>(readout->shows);
        fx->get<QWidget>(nameOf(shows.name))->setHidden(true);
        for (const char *selector : shows.selectors)
            fx->get<QWidget>(nameOf(selector))->setEnabled(false);
        reads << readout->readBody();
    }
    fx->queue.clear();
    decode();
    QCOMPARE(fx->get<QLabel>(QStringLiteral("StaticTone"))->text(), nameOf(row.name));
    for (const Cmd used : row.uses) {
        const auto &shows = std::get<Readout>(realItem(used)->shows);
        QVERIFY2(!fx->get<QWidget>(nameOf(shows.name))->isHidden(), shows.name);
        for (const char *selector : shows.selectors)
            QVERIFY2(fx->get<QWidget>(nameOf(selector))->isEnabled(), selector);
    }
    // It reads what it uses.
    QCOMPARE(fx->queuedBodies(), reads);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const Readout &row)
{
    auto *readout = fx->get<QLabel>(nameOf(row.name));
    QVERIFY(readout);
    readout->clear();
    QVERIFY(!reply.text.isEmpty());
    decode();
    QCOMPARE(readout->text(), reply.text);
}

void RealTimeItemsTest::movesItsControl(const RealReply &reply, const DuplexState &row)
{
    auto *indicator = fx->get<QLabel>(nameOf(row.name));
    QVERIFY(indicator);
    indicator->clear();
    indicator->hide();
    // The largest answer, 12: the radio holds DUP+.
    QCOMPARE(reply.value, 12);
    decode();
    QCOMPARE(indicator->text(), QStringLiteral("DUP +"));
    QVERIFY(!indicator->isHidden());
}

void RealTimeItemsTest::controlsExist_data()
{
    addRowPerItem();
}

void RealTimeItemsTest::controlsExist()
{
    // In the whole window's layout.
    QFETCH(int, row);
    const RealItem &item = realItems()[std::size_t(row)];
    const auto exists = [this](const char *name) {
        return fx->get<QWidget>(nameOf(name)) != nullptr;
    };
    if (const auto *slider = std::get_if<Slider>(&item.shows)) {
        QVERIFY(fx->get<QSlider>(nameOf(slider->name)));
        if (slider->captionIndex() >= 0)
            QVERIFY(fx->get<QLabel>(QStringLiteral("StaticRT"), slider->captionIndex()));
    } else if (const auto *popup = std::get_if<PopupRow>(&item.shows)) {
        const auto *box = fx->get<QComboBox>(nameOf(popup->name));
        QVERIFY(box);
        // A row for every value the radio may send, and no more.
        QVERIFY(item.civRow());
        const qb::civ::Command &civRow = *item.civRow();
        QCOMPARE(box->count(), int(civRow.max - civRow.min + 1));
    } else if (const auto *meter = std::get_if<MeterWidth>(&item.shows)) {
        QVERIFY(exists(meter->name));
    } else if (std::holds_alternative<Flag>(item.shows)) {
        // The amplifier lamp shows the flags.
        QVERIFY(exists("RoundAmp"));
        QVERIFY(fx->get<QLabel>(QStringLiteral("StaticAmp")));
    } else if (const auto *lamp = std::get_if<Lamp>(&item.shows)) {
        QVERIFY(exists(lamp->caption));
        QVERIFY(!lamp->round || exists(lamp->round));
    } else if (const auto *readout = std::get_if<Readout>(&item.shows)) {
        QVERIFY(fx->get<QLabel>(nameOf(readout->name)));
        for (const char *selector : readout->selectors)
            QVERIFY2(fx->get<QComboBox>(nameOf(selector)), selector);
    } else if (const auto *duplex = std::get_if<DuplexState>(&item.shows)) {
        QVERIFY(fx->get<QLabel>(nameOf(duplex->name)));
    } else if (const auto *function = std::get_if<ToneFunction>(&item.shows)) {
        QVERIFY(fx->get<QLabel>(QStringLiteral("StaticTone")));
        QVERIFY(fx->get<QLabel>(QStringLiteral("StaticTone2")));
        // It shows read-outs only.
        QVERIFY(!function->uses.empty());
        for (const Cmd used : function->uses)
            QVERIFY(realItem(used) && std::holds_alternative<Readout>(realItem(used)->shows));
    }
}

void RealTimeItemsTest::stateReadAsksEachFrameOnce()
{
    // Replies are told apart by their command bytes, so the state read asks for no frame twice,
    // whichever bandwidth choice's edges it reads.
    for (int tbw = 0; tbw < 3; ++tbw) {
        const QStringList state = realInitBodies(tbw);
        QVERIFY(!state.isEmpty());
        QCOMPARE(QSet<QString>(state.begin(), state.end()).size(), state.size());
    }
}

void RealTimeItemsTest::batchesEndWithTheirLastRead()
{
    // SliderInit is cleared by the reply to a batch's last level read and by no other.
    const auto endsBatch = [](const RealItem &item) {
        const auto *slider = std::get_if<Slider>(&item.shows);
        return slider && slider->endsBatch;
    };
    // The state read's last level is the slider row whose read it sends last.
    const QStringList state = realInitBodies(0);
    const RealItem *lastStateLevel = nullptr;
    qsizetype lastStatePlace = -1;
    const RealItem *lastExtended = nullptr;
    int ends = 0;
    for (const RealItem &item : realItems()) {
        const bool level = std::holds_alternative<Slider>(item.shows);
        const qsizetype place = state.indexOf(item.readBody());
        if (level && place > lastStatePlace) {
            lastStateLevel = &item;
            lastStatePlace = place;
        }
        if (item.readIn & kExtendedRead)
            lastExtended = &item;
        ends += endsBatch(item) ? 1 : 0;
    }
    QVERIFY(lastStateLevel && lastExtended);
    QCOMPARE(lastStateLevel->command, Cmd::SquelchLevel);
    // The extended read's is the row whose read it sends last.
    QCOMPARE(lastExtended->readBody(), qb::realtime::readBodies(kExtendedRead).last());
    QVERIFY(endsBatch(*lastStateLevel));
    QVERIFY(endsBatch(*lastExtended));
    QCOMPARE(ends, 2);
}

void RealTimeItemsTest::exactScalesRoundTrip()
{
    // Every slider but AF, RF and squelch reads its own handler's level back as the value it
    // sent; that is why the decoder compares only those three with what they send.
    for (const RealItem &item : realItems()) {
        const auto *row = std::get_if<Slider>(&item.shows);
        if (!row)
            continue;
        const auto *slider = fx->get<QSlider>(QString::fromLatin1(row->name));
        QVERIFY(slider);
        bool roundTrips = true;
        for (int value = slider->minimum(); value <= slider->maximum(); ++value) {
            const int level = levelSent(row->scale, value, slider->maximum());
            QVERIFY2(level >= 0 && level <= 255, row->name);
            // What the slider's set command carries.
            QCOMPARE(levelForSliderValue(row->scale, value, slider->maximum()),
                     std::optional<int>(level));
            roundTrips =
                roundTrips && sliderValueForLevel(row->scale, level, slider->maximum()) == value;
        }
        QVERIFY2(roundTrips == (row->scale != SliderScale::Maximum), row->name);
        QCOMPARE(levelSentForSlider(row->scale, 1, slider->maximum()).has_value(),
                 row->scale == SliderScale::Maximum);
    }
}

void RealTimeItemsTest::lampModes_data()
{
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<QString>("modes"); // the CI-V mode codes 0..8 in which the lamp shows
    using enum Cmd;
    QTest::newRow("NB") << NoiseBlanker << "0123478";
    QTest::newRow("NR") << NoiseReduction << "012345678";
    QTest::newRow("AN") << AutoNotch << "0125";
    QTest::newRow("MN1") << ManualNotch1 << "0123478";
    QTest::newRow("MN2") << ManualNotch2 << "0123478";
    QTest::newRow("VSC") << VoiceSquelch << "01256";
    QTest::newRow("TX") << Transmit << "012345678";
    QTest::newRow("tuner") << Tuner << "012345678";
}

void RealTimeItemsTest::lampModes()
{
    QFETCH(Cmd, command);
    QFETCH(QString, modes);
    for (int mode = 0; mode <= 8; ++mode)
        QCOMPARE(lampShowsIn(command, mode), modes.contains(QString::number(mode)));
}

QB_TEST_MAIN(RealTimeItemsTest)
#include "test_realtime_items.moc"
