// The simulated IC-7000's CI-V behaviour, without a transport: frames in, echo and answers out.

#include "support/TestMain.h"
#include "support/sim/CivRadio.h"
#include "support/sim/SetModeItems.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <random>

using qb::sim::CivRadio;
using qb::sim::Emission;

namespace {

// Turns emissions into hex text so that a failed comparison prints readable frames. The kind of
// each emission is dropped here, so the tests tell echo from answer by position. Expected strings
// must match the output of toHex exactly: upper-case digits, one space between bytes.
QStringList texts(const std::vector<Emission> &emissions)
{
    QStringList out;
    for (const Emission &e : emissions)
        out.append(QString::fromStdString(qb::sim::toHex(e.bytes)));
    return out;
}

// Passes the bytes to the radio in one read and returns what it emits for them at once, with no
// event loop involved. The text need not be a whole frame: framingAcrossReads() sends pieces and
// several frames together.
std::vector<Emission> send(CivRadio &radio, const QString &hex)
{
    const qb::sim::Bytes bytes = qb::sim::hexBytes(hex.toStdString());
    return radio.receive(bytes);
}

// The 54-byte write of a used channel 12 of bank A: 145.600 MHz FM, filter 1, DUP-, repeater
// tone 88.5 Hz, scan select on, named "Club".
const QString kChannel12Payload =
    QStringLiteral("01 00 12 01 00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 "
                   "00 00 60 45 01 05 01 11 00 08 85 00 08 85 00 00 23 43 6C 75 62 20 20 20 20 20");

} // namespace

// Qt Test runs the private slots in turn and calls exchange() once for each row that
// exchange_data() adds. The tests that need a radio build their own CivRadio, so modes, memories
// or a power-off left by one of them cannot reach the next.
class CivRadioTest : public QObject
{
    Q_OBJECT
private slots:
    void exchange_data();
    void exchange();
    void memoryChannelRoundTrip();
    void stateSetByTheTestIsWhatTheRadioReports();
    void specialChannelsAreSharedByAllBanks();
    void filterWidthFollowsTheSelectedMode();
    void transceiveReportsFollowItem92();
    void commandChangesAreReportedOnlyWhenAsked();
    void framingAcrossReads();
    void setModeCatalogueFactoryValuesAreValid();
    void randomBytesAreEchoedAndNeverBreakTheRadio();
};

// Each row: frames sent first (their output not checked), then one frame and everything the
// radio puts on the line for it: the echo first, then the answer.
void CivRadioTest::exchange_data()
{
    // The columns must keep the order and types in which row() streams its values, and the names
    // that QFETCH uses in exchange().
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    // Puts the request in front of the answers, since the radio echoes what it receives. A row
    // with an empty answer list therefore still expects one emission, the echo alone.
    auto row = [](const char *name, const QStringList &setup, const QString &request,
                  const QStringList &answers) {
        QTest::newRow(name) << setup << request << (QStringList{request} + answers);
    };

    // Frequency and mode.
    row("read frequency", none, "FE FE 70 00 03 FD", {"FE FE 00 70 03 00 50 19 14 00 FD"});
    // The answer goes back to the sender's address: a request from E0 is answered to E0, where the
    // other rows use 00.
    row("any controller address", none, "FE FE 70 E0 03 FD", {"FE FE E0 70 03 00 50 19 14 00 FD"});
    row("read mode", none, "FE FE 70 00 04 FD", {"FE FE 00 70 04 01 01 FD"});
    // Frequencies are five BCD bytes, lowest digits first: 00 40 07 14 00 reads backwards as 00 14
    // 07 40 00, which is 14,074,000 Hz. The start-up value 00 50 19 14 00 is 14,195,000 Hz. A set
    // is answered with FB when accepted and FA when refused.
    row("set frequency", none, "FE FE 70 00 05 00 40 07 14 00 FD", {"FE FE 00 70 FB FD"});
    row("frequency set then read", {"FE FE 70 00 05 00 40 07 14 00 FD"}, "FE FE 70 00 03 FD",
        {"FE FE 00 70 03 00 40 07 14 00 FD"});
    // Read backwards, 00 00 00 50 02 is 250 MHz. The digits are valid BCD, so it is the range
    // check that has to refuse it.
    row("frequency out of range", none, "FE FE 70 00 05 00 00 00 50 02 FD", {"FE FE 00 70 FA FD"});
    row("frequency below 30 kHz", none, "FE FE 70 00 05 00 00 00 00 00 FD", {"FE FE 00 70 FA FD"});
    // The byte 4A has a digit above 9, so the value is refused even though its length is right.
    row("frequency not BCD", none, "FE FE 70 00 05 00 4A 07 14 00 FD", {"FE FE 00 70 FA FD"});
    // Command 00 sets the frequency like 05 but gets neither FB nor FA. The next row shows that
    // the set was carried out all the same.
    row("transceive-style set is silent", none, "FE FE 70 00 00 00 40 07 14 00 FD", {});
    row("silent set takes effect", {"FE FE 70 00 00 00 40 07 14 00 FD"}, "FE FE 70 00 03 FD",
        {"FE FE 00 70 03 00 40 07 14 00 FD"});
    row("set mode and filter", none, "FE FE 70 00 06 03 02 FD", {"FE FE 00 70 FB FD"});
    row("mode set then read", {"FE FE 70 00 06 03 02 FD"}, "FE FE 70 00 04 FD",
        {"FE FE 00 70 04 03 02 FD"});
    // LSB gets filter 3, then USB is selected, then LSB again without a filter byte. The final 00
    // 03 shows that the filter is remembered for each mode and not just as the last one used.
    row("mode without filter keeps the mode's last filter",
        {"FE FE 70 00 06 00 03 FD", "FE FE 70 00 06 01 FD", "FE FE 70 00 06 00 FD"},
        "FE FE 70 00 04 FD", {"FE FE 00 70 04 00 03 FD"});
    row("command 01 without filter takes filter 1", {"FE FE 70 00 01 05 FD"}, "FE FE 70 00 04 FD",
        {"FE FE 00 70 04 05 01 FD"});
    row("unknown mode", none, "FE FE 70 00 06 09 01 FD", {"FE FE 00 70 FA FD"});
    row("filter 0", none, "FE FE 70 00 06 00 00 FD", {"FE FE 00 70 FA FD"});

    // VFOs.
    row("VFO B", {"FE FE 70 00 07 01 FD"}, "FE FE 70 00 03 FD",
        {"FE FE 00 70 03 00 00 50 45 01 FD"});
    // 07 A0 copies VFO A to B, so after the switch to B the radio reads 14.195 MHz instead of B's
    // start-up 145.500 MHz.
    row("A=B", {"FE FE 70 00 07 A0 FD", "FE FE 70 00 07 01 FD"}, "FE FE 70 00 03 FD",
        {"FE FE 00 70 03 00 50 19 14 00 FD"});
    row("A/B", {"FE FE 70 00 07 B0 FD"}, "FE FE 70 00 03 FD", {"FE FE 00 70 03 00 00 50 45 01 FD"});
    row("A/B refused in memory mode", {"FE FE 70 00 08 FD"}, "FE FE 70 00 07 B0 FD",
        {"FE FE 00 70 FA FD"});
    row("unknown VFO sub-command", none, "FE FE 70 00 07 D0 FD", {"FE FE 00 70 FA FD"});

    // Memory mode and selection.
    row("memory mode on a blank channel reads 03 FF", {"FE FE 70 00 08 FD"}, "FE FE 70 00 03 FD",
        {"FE FE 00 70 03 FF FD"});
    // In memory mode a frequency set works on the selected channel, and a blank one holds no data
    // to change, so the answer is FA.
    row("blank channel refuses a frequency", {"FE FE 70 00 08 FD"},
        "FE FE 70 00 05 00 40 07 14 00 FD", {"FE FE 00 70 FA FD"});
    // Channel numbers are two BCD bytes, highest first, so 01 06 is channel 106, the call channel
    // C1. It is already filled at start-up, here with 145.000 MHz.
    row("call channel C1", {"FE FE 70 00 08 FD", "FE FE 70 00 08 01 06 FD"}, "FE FE 70 00 03 FD",
        {"FE FE 00 70 03 00 00 00 45 01 FD"});
    // 08 A0 05 selects the bank, 08 01 02 selects channel 102, and 08 alone enters memory mode.
    // The scan edge is filled too, so the mode read gives LSB with filter 1 and not FF.
    row("scan edge 2A in bank E",
        {"FE FE 70 00 08 A0 05 FD", "FE FE 70 00 08 01 02 FD", "FE FE 70 00 08 FD"},
        "FE FE 70 00 04 FD", {"FE FE 00 70 04 00 01 FD"});
    row("channel 108 does not exist", none, "FE FE 70 00 08 01 08 FD", {"FE FE 00 70 FA FD"});
    row("bank 6 does not exist", none, "FE FE 70 00 08 A0 06 FD", {"FE FE 00 70 FA FD"});
    // Selecting channel 7 does not leave VFO mode, so 09 stores the VFO's 14.195 MHz there. The
    // read shows the same 17-byte data set twice, once for each half of the channel, and a name of
    // nine spaces.
    row("memory write from the VFO", {"FE FE 70 00 08 00 07 FD", "FE FE 70 00 09 FD"},
        "FE FE 70 00 1A 00 01 00 07 FD",
        {"FE FE 00 70 1A 00 01 00 07 00 00 50 19 14 00 01 01 00 00 08 85 00 08 85 00 00 23 "
         "00 50 19 14 00 01 01 00 00 08 85 00 08 85 00 00 23 20 20 20 20 20 20 20 20 20 FD"});
    row("memory to VFO of a blank channel", none, "FE FE 70 00 0A FD", {"FE FE 00 70 FA FD"});
    // A cleared channel is answered as its bank and number followed by a single FF. Channel 100
    // may be cleared, while the next row shows that call channel 107 may not.
    row("memory clear", {"FE FE 70 00 08 01 00 FD", "FE FE 70 00 0B FD"},
        "FE FE 70 00 1A 00 01 01 00 FD", {"FE FE 00 70 1A 00 01 01 00 FF FD"});
    row("call channel cannot be cleared", {"FE FE 70 00 08 01 07 FD"}, "FE FE 70 00 0B FD",
        {"FE FE 00 70 FA FD"});

    // Scans, split, duplex, attenuator.
    row("memory scan", none, "FE FE 70 00 0E 22 FD", {"FE FE 00 70 FB FD"});
    row("scan stop", none, "FE FE 70 00 0E 00 FD", {"FE FE 00 70 FB FD"});
    // The radio starts in VFO mode, so there is no channel to mark. memoryChannelRoundTrip()
    // covers the accepted case on a used channel.
    row("select mark needs a used channel in memory mode", none, "FE FE 70 00 0E B1 FD",
        {"FE FE 00 70 FA FD"});
    row("unknown scan", none, "FE FE 70 00 0E 77 FD", {"FE FE 00 70 FA FD"});
    row("split read", none, "FE FE 70 00 0F FD", {"FE FE 00 70 0F 00 FD"});
    row("split on", {"FE FE 70 00 0F 01 FD"}, "FE FE 70 00 0F FD", {"FE FE 00 70 0F 01 FD"});
    row("duplex plus", {"FE FE 70 00 0F 12 FD"}, "FE FE 70 00 0F FD", {"FE FE 00 70 0F 12 FD"});
    row("attenuator on", none, "FE FE 70 00 11 12 FD", {"FE FE 00 70 FB FD"});
    row("attenuator read", {"FE FE 70 00 11 12 FD"}, "FE FE 70 00 11 FD", {"FE FE 00 70 11 12 FD"});
    // The attenuator value is BCD in dB: 12 is accepted two rows above, 06 is not a step this
    // radio has.
    row("attenuator 6 dB does not exist", none, "FE FE 70 00 11 06 FD", {"FE FE 00 70 FA FD"});

    // Levels, meters, functions.
    row("AF level", none, "FE FE 70 00 14 01 FD", {"FE FE 00 70 14 01 01 28 FD"});
    // Levels are two BCD bytes, highest first, from 00 00 to 02 55. The decimal digits are sent,
    // not the binary value: 128 travels as 01 28 and not as 80.
    row("AF level set", {"FE FE 70 00 14 01 02 55 FD"}, "FE FE 70 00 14 01 FD",
        {"FE FE 00 70 14 01 02 55 FD"});
    // 02 56 is valid BCD for 256, so only the upper limit of 255 refuses it.
    row("level above 255", none, "FE FE 70 00 14 01 02 56 FD", {"FE FE 00 70 FA FD"});
    row("RF power set with 14 0A", {"FE FE 70 00 14 0A 01 28 FD"}, "FE FE 70 00 14 0A FD",
        {"FE FE 00 70 14 0A 01 28 FD"});
    row("set-mode item 1 is not implemented", none, "FE FE 70 00 1A 05 00 01 01 28 FD",
        {"FE FE 00 70 FA FD"});
    row("nor read", none, "FE FE 70 00 1A 05 00 01 FD", {"FE FE 00 70 FA FD"});
    row("S-meter", none, "FE FE 70 00 15 02 FD", {"FE FE 00 70 15 02 01 20 FD"});
    row("S-meter cannot be set", none, "FE FE 70 00 15 02 01 00 FD", {"FE FE 00 70 FA FD"});
    row("preamplifier on", {"FE FE 70 00 16 02 01 FD"}, "FE FE 70 00 16 02 FD",
        {"FE FE 00 70 16 02 01 FD"});
    row("break-in full", {"FE FE 70 00 16 47 02 FD"}, "FE FE 70 00 16 47 FD",
        {"FE FE 00 70 16 47 02 FD"});
    // The list of values belongs to the sub-command: 2 is valid for break-in (47) but not for the
    // noise blanker (22).
    row("noise blanker has no value 2", none, "FE FE 70 00 16 22 02 FD", {"FE FE 00 70 FA FD"});
    row("AGC speed of USB", none, "FE FE 70 00 16 12 FD", {"FE FE 00 70 16 12 02 FD"});
    // Command 05 01 selects FM before the speed is set. In USB the radio has a speed to report, as
    // the row above shows.
    row("AGC speed is fixed in FM", {"FE FE 70 00 06 05 01 FD"}, "FE FE 70 00 16 12 03 FD",
        {"FE FE 00 70 FA FD"});
    row("tone squelch on", {"FE FE 70 00 16 43 01 FD"}, "FE FE 70 00 16 43 FD",
        {"FE FE 00 70 16 43 01 FD"});
    // Tone and tone squelch exclude each other: switching on 43 must make 42 read 00.
    row("tone squelch replaces the tone", {"FE FE 70 00 16 42 01 FD", "FE FE 70 00 16 43 01 FD"},
        "FE FE 70 00 16 42 FD", {"FE FE 00 70 16 42 00 FD"});

    // The 1A group.
    row("blank memory channel", none, "FE FE 70 00 1A 00 01 00 01 FD",
        {"FE FE 00 70 1A 00 01 00 01 FF FD"});
    row("memory channel 00 00 does not exist", none, "FE FE 70 00 1A 00 01 00 00 FD",
        {"FE FE 00 70 FA FD"});
    row("memory write", none, "FE FE 70 00 1A 00 " + kChannel12Payload + " FD",
        {"FE FE 00 70 FB FD"});
    // The data set ends after mode and filter, without tones, second half or name. An incomplete
    // write must be refused as a whole instead of filling part of the channel.
    row("memory write with a broken data set", none,
        "FE FE 70 00 1A 00 01 00 12 00 00 00 60 45 01 05 01 FD", {"FE FE 00 70 FA FD"});
    row("blank write", none, "FE FE 70 00 1A 00 03 00 05 FF FD", {"FE FE 00 70 FB FD"});
    // FF as the only data byte blanks an ordinary channel, as in the row above, but C1 must stay
    // filled.
    row("call channel C1 cannot be blank", none, "FE FE 70 00 1A 00 01 01 06 FF FD",
        {"FE FE 00 70 FA FD"});
    // A band-stacking register holds the same 17 bytes as one half of a memory channel: frequency,
    // mode, filter, duplex and tone, two tones and DTCS. It has neither the leading flag byte nor
    // a name. This one starts at 144.300 MHz.
    row("band-stacking register 2m/1", none, "FE FE 70 00 1A 01 11 01 FD",
        {"FE FE 00 70 1A 01 11 01 00 00 30 44 01 01 01 00 00 08 85 00 08 85 00 00 23 FD"});
    row("band-stacking register write",
        {"FE FE 70 00 1A 01 11 01 00 00 50 45 01 05 01 21 00 08 85 00 10 00 00 00 23 FD"},
        "FE FE 70 00 1A 01 11 01 FD",
        {"FE FE 00 70 1A 01 11 01 00 00 50 45 01 05 01 21 00 08 85 00 10 00 00 00 23 FD"});
    // The data set is well formed, but 14.074 MHz does not lie in band 01, so the register refuses
    // it.
    row("band-stacking register outside its band", none,
        "FE FE 70 00 1A 01 01 01 00 40 07 14 00 01 01 00 00 08 85 00 08 85 00 00 23 FD",
        {"FE FE 00 70 FA FD"});
    row("band 14 does not exist", none, "FE FE 70 00 1A 01 14 01 FD", {"FE FE 00 70 FA FD"});
    // Keyer texts travel as plain ASCII without padding: 51 52 5A 3F is "QRZ?". The next row
    // stores "CQ TEST" and gets just those seven characters back.
    row("keyer memory", none, "FE FE 70 00 1A 02 04 FD", {"FE FE 00 70 1A 02 04 51 52 5A 3F FD"});
    row("keyer memory write", {"FE FE 70 00 1A 02 01 43 51 20 54 45 53 54 FD"},
        "FE FE 70 00 1A 02 01 FD", {"FE FE 00 70 1A 02 01 43 51 20 54 45 53 54 FD"});
    row("keyer memory 5 does not exist", none, "FE FE 70 00 1A 02 05 FD", {"FE FE 00 70 FA FD"});
    row("filter width", none, "FE FE 70 00 1A 03 FD", {"FE FE 00 70 1A 03 34 FD"});
    row("filter width of FM", {"FE FE 70 00 06 05 01 FD"}, "FE FE 70 00 1A 03 FD",
        {"FE FE 00 70 FA FD"});
    // The width is a BCD index into a list, not a width in Hz. The start-up value for USB filter 1
    // is 34, and 41 is past the end.
    row("filter width beyond the list", none, "FE FE 70 00 1A 03 41 FD", {"FE FE 00 70 FA FD"});
    row("AGC time constant", none, "FE FE 70 00 1A 04 FD", {"FE FE 00 70 1A 04 08 FD"});
    // 1A 04 reports the time constant that belongs to the AGC speed in use: 08 at start-up and 13
    // once 16 12 03 has selected the slow speed.
    row("AGC time constant of the slow speed", {"FE FE 70 00 16 12 03 FD"}, "FE FE 70 00 1A 04 FD",
        {"FE FE 00 70 1A 04 13 FD"});
    // FM and WFM have fixed filters and no AGC choice; AM and RTTY have no filter shape.
    row("filter width write in WFM", {"FE FE 70 00 06 06 01 FD"}, "FE FE 70 00 1A 03 10 FD",
        {"FE FE 00 70 FA FD"});
    row("filter shape of FM", {"FE FE 70 00 06 05 01 FD"}, "FE FE 70 00 1A 07 FD",
        {"FE FE 00 70 FA FD"});
    row("filter shape of AM", {"FE FE 70 00 06 02 01 FD"}, "FE FE 70 00 1A 07 FD",
        {"FE FE 00 70 FA FD"});
    row("AGC time constant of WFM", {"FE FE 70 00 06 06 01 FD"}, "FE FE 70 00 1A 04 FD",
        {"FE FE 00 70 FA FD"});
    row("AGC time constant write in FM", {"FE FE 70 00 06 05 01 FD"}, "FE FE 70 00 1A 04 05 FD",
        {"FE FE 00 70 FA FD"});
    row("AGC speed is fixed in WFM", {"FE FE 70 00 06 06 01 FD"}, "FE FE 70 00 16 12 01 FD",
        {"FE FE 00 70 FA FD"});
    row("CI-V transceive item", none, "FE FE 70 00 1A 05 00 92 FD",
        {"FE FE 00 70 1A 05 00 92 01 FD"});
    row("set-mode item written", {"FE FE 70 00 1A 05 00 74 12 FD"}, "FE FE 70 00 1A 05 00 74 FD",
        {"FE FE 00 70 1A 05 00 74 12 FD"});
    // Some set-mode items take a two-byte level instead of a single byte. Item 112 answers 01 28,
    // which is 128 in the same coding as command 14.
    row("set-mode level", none, "FE FE 70 00 1A 05 01 12 FD", {"FE FE 00 70 1A 05 01 12 01 28 FD"});
    // Offsets are three BCD bytes, lowest digits first, in steps of 100 Hz: 00 50 00 is 5,000
    // steps or 500 kHz. The split offset carries a fourth byte for the sign, which the duplex
    // offset does not have.
    row("split offset with sign", {"FE FE 70 00 1A 05 00 53 00 50 00 01 FD"},
        "FE FE 70 00 1A 05 00 53 FD", {"FE FE 00 70 1A 05 00 53 00 50 00 01 FD"});
    row("duplex offset", none, "FE FE 70 00 1A 05 00 58 FD",
        {"FE FE 00 70 1A 05 00 58 00 00 05 FD"});
    // 05 00 05 reads backwards as 050005, or 5.0005 MHz. The last digit counts single 100 Hz
    // steps, which this item does not accept.
    row("duplex offset in 100 Hz", none, "FE FE 70 00 1A 05 00 58 05 00 05 FD",
        {"FE FE 00 70 FA FD"});
    // 00 00 10 is 100,000 steps of 100 Hz, exactly 10 MHz, and already too much. The next row
    // shows 9.999 MHz (90 99 09) accepted, so the limit lies between the two.
    row("duplex offset of 10 MHz", none, "FE FE 70 00 1A 05 00 55 00 00 10 FD",
        {"FE FE 00 70 FA FD"});
    row("split offset of 9.999 MHz", none, "FE FE 70 00 1A 05 00 53 90 99 09 01 FD",
        {"FE FE 00 70 FB FD"});
    row("call sign", {"FE FE 70 00 1A 05 00 37 4D 59 20 43 41 4C 4C FD"},
        "FE FE 70 00 1A 05 00 37 FD", {"FE FE 00 70 1A 05 00 37 4D 59 20 43 41 4C 4C FD"});
    row("set-mode value beyond its list", none, "FE FE 70 00 1A 05 00 79 02 FD",
        {"FE FE 00 70 FA FD"});
    row("set-mode item unknown", none, "FE FE 70 00 1A 05 00 40 FD", {"FE FE 00 70 FA FD"});
    // 00 is a valid byte for many items, but the numbering of this one starts at 1, so zero has to
    // be refused.
    row("count-up trigger counts from 1", none, "FE FE 70 00 1A 05 00 98 00 FD",
        {"FE FE 00 70 FA FD"});
    row("transmit bandwidth", {"FE FE 70 00 1A 06 02 FD"}, "FE FE 70 00 1A 06 FD",
        {"FE FE 00 70 1A 06 02 FD"});
    row("filter shape of CW filter 1", {"FE FE 70 00 06 03 01 FD"}, "FE FE 70 00 1A 07 FD",
        {"FE FE 00 70 1A 07 01 FD"});
    row("no filter shape in AM", {"FE FE 70 00 06 02 01 FD"}, "FE FE 70 00 1A 07 FD",
        {"FE FE 00 70 FA FD"});
    row("notch 2 width", {"FE FE 70 00 1A 09 02 FD"}, "FE FE 70 00 1A 09 FD",
        {"FE FE 00 70 1A 09 02 FD"});

    // Tones, transmit, identity, unknown commands.
    row("repeater tone", none, "FE FE 70 00 1B 00 FD", {"FE FE 00 70 1B 00 00 08 85 FD"});
    // Tones are BCD in tenths of a hertz, highest digits first: 00 25 41 is 254.1 Hz and the
    // start-up 00 08 85 is 88.5 Hz.
    row("tone squelch tone set", {"FE FE 70 00 1B 01 00 25 41 FD"}, "FE FE 70 00 1B 01 FD",
        {"FE FE 00 70 1B 01 00 25 41 FD"});
    // 88.6 Hz is well-formed BCD and lies between valid tones. The radio accepts values from its
    // list, not a range.
    row("tone not in the list", none, "FE FE 70 00 1B 00 00 08 86 FD", {"FE FE 00 70 FA FD"});
    // The first byte, 11, holds the two polarity digits, and 07 54 is the code 754.
    row("DTCS", {"FE FE 70 00 1B 02 11 07 54 FD"}, "FE FE 70 00 1B 02 FD",
        {"FE FE 00 70 1B 02 11 07 54 FD"});
    row("DTCS code not in the list", none, "FE FE 70 00 1B 02 00 00 24 FD", {"FE FE 00 70 FA FD"});
    row("transmit state", none, "FE FE 70 00 1C 00 FD", {"FE FE 00 70 1C 00 00 FD"});
    row("transmit keyed", {"FE FE 70 00 1C 00 01 FD"}, "FE FE 70 00 1C 00 FD",
        {"FE FE 00 70 1C 00 01 FD"});
    row("transmit state beyond on", none, "FE FE 70 00 1C 00 02 FD", {"FE FE 00 70 FA FD"});
    // A refusal alone does not prove that nothing happened. This row reads the state back to show
    // that the bad value did not key the transmitter.
    row("transmit state beyond on leaves it unkeyed", {"FE FE 70 00 1C 00 02 FD"},
        "FE FE 70 00 1C 00 FD", {"FE FE 00 70 1C 00 00 FD"});
    row("tuner state beyond tuning", none, "FE FE 70 00 1C 01 03 FD", {"FE FE 00 70 FA FD"});
    row("tuner tuning", {"FE FE 70 00 1C 01 02 FD"}, "FE FE 70 00 1C 01 FD",
        {"FE FE 00 70 1C 01 02 FD"});
    // After 18 00 the radio still echoes but answers nothing. It must go on reading frames,
    // though, because the next row expects 18 01 to switch it on again.
    row("switched off the radio only echoes", {"FE FE 70 00 18 00 FD"}, "FE FE 70 00 03 FD", {});
    row("switched on again", {"FE FE 70 00 18 00 FD", "FE FE 70 00 18 01 FD"}, "FE FE 70 00 03 FD",
        {"FE FE 00 70 03 00 50 19 14 00 FD"});
    row("transceiver ID", none, "FE FE 70 00 19 00 FD", {"FE FE 00 70 19 00 70 FD"});
    row("unknown command", none, "FE FE 70 00 20 00 FD", {"FE FE 00 70 FA FD"});
    row("empty body", none, "FE FE 70 00 FD", {});
    row("frame for another radio is only echoed", none, "FE FE 72 00 03 FD", {});
    // The frame is addressed to 70 but also claims to come from 70. Answering it would mean the
    // radio talking to itself, so the echo is all that comes out.
    row("the radio's own frame is not answered", none, "FE FE 70 70 03 FD", {});
    // The jam bytes form no frame, yet they are echoed together with the FD that ends them.
    row("collision jam", none, "FC FC FC FD", {});
    // The echo keeps all three FE bytes as sent, while the answer has the usual two.
    row("extra preamble byte", none, "FE FE FE 70 00 03 FD", {"FE FE 00 70 03 00 50 19 14 00 FD"});
}

void CivRadioTest::exchange()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, request);
    QFETCH(QStringList, expected);

    // A new radio for each row, so the expected answers can rely on the start-up state plus that
    // row's own setup frames.
    CivRadio radio;
    for (const QString &frame : setup)
        send(radio, frame);
    QCOMPARE(texts(send(radio, request)), expected);
}

void CivRadioTest::memoryChannelRoundTrip()
{
    CivRadio radio;
    send(radio, "FE FE 70 00 1A 00 " + kChannel12Payload + " FD");
    // Bank 1 is A. The slot is optional: a blank channel has no value, which is why has_value() is
    // checked before the fields are read.
    const auto &slot = radio.state().memory(1, 12);
    QVERIFY(slot.has_value());
    QCOMPARE(slot->rx.frequency, qint64(145600000));
    QCOMPARE(slot->rx.mode, int(qb::sim::FM));
    // The single byte 11 in the payload fills two fields, one digit for duplex and one for the
    // tone.
    QCOMPARE(slot->rx.duplex, 1);
    QCOMPARE(slot->rx.toneKind, 1);
    // The flag byte 01 stands for select on and split off.
    QVERIFY(slot->select);
    QVERIFY(!slot->split);
    // The payload pads the name with spaces to nine bytes. The stored name has them removed, and
    // the read below must put them back.
    QCOMPARE(QString::fromStdString(slot->name), QStringLiteral("Club"));

    // Read back it is the same payload, byte for byte.
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 00 01 00 12 FD")).last(),
             "FE FE 00 70 1A 00 " + kChannel12Payload + " FD");
    // The same channel of another bank is still blank.
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 00 02 00 12 FD")).last(),
             QStringLiteral("FE FE 00 70 1A 00 02 00 12 FF FD"));

    // Selected in memory mode, the radio works on it.
    send(radio, "FE FE 70 00 08 00 12 FD");
    // The previous frame only selected channel 12. It takes 08 without data to enter memory mode,
    // and without that the frequency read would still report the VFO.
    send(radio, "FE FE 70 00 08 FD");
    QCOMPARE(texts(send(radio, "FE FE 70 00 03 FD")).last(),
             QStringLiteral("FE FE 00 70 03 00 00 60 45 01 FD"));
    // 0E B0 takes the select mark off. It is accepted because the radio is in memory mode on a
    // used channel, unlike the refused 0E B1 row in exchange_data().
    QCOMPARE(texts(send(radio, "FE FE 70 00 0E B0 FD")).last(),
             QStringLiteral("FE FE 00 70 FB FD"));
    QVERIFY(!radio.state().memory(1, 12)->select);
}

void CivRadioTest::stateSetByTheTestIsWhatTheRadioReports()
{
    CivRadio radio;
    // state() gives access to the radio's own data, so a test can prepare a channel without
    // sending frames. A simplex channel has the same data in both halves, hence the doubled 00 40
    // 07 07 00 (7.074 MHz) in the answer.
    radio.state().memory(3, 42) = qb::sim::simplexChannel(7074000, qb::sim::LSB, 2, "FT8");
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 00 03 00 42 FD")).last(),
             QStringLiteral("FE FE 00 70 1A 00 03 00 42 00 00 40 07 07 00 00 02 00 00 08 85 00 08 "
                            "85 00 00 23 00 40 07 07 00 00 02 00 00 08 85 00 08 85 00 00 23 46 54 "
                            "38 20 20 20 20 20 20 FD"));
    radio.state().levels[0x02] = 0;
    // Levels and meters are indexed by the CI-V sub-command. The state holds the plain number, and
    // the BCD coding is applied when answering: 241 becomes 02 41.
    radio.state().meters[0x02] = 241;
    QCOMPARE(texts(send(radio, "FE FE 70 00 14 02 FD")).last(),
             QStringLiteral("FE FE 00 70 14 02 00 00 FD"));
    QCOMPARE(texts(send(radio, "FE FE 70 00 15 02 FD")).last(),
             QStringLiteral("FE FE 00 70 15 02 02 41 FD"));
}

void CivRadioTest::specialChannelsAreSharedByAllBanks()
{
    CivRadio radio;
    // The string starts with channel 01 06 and leaves out the bank byte, so that the same text can
    // be written through bank 4 and expected back through bank 2.
    const QString c1 = QStringLiteral(
        "01 06 00 00 00 50 45 01 05 01 00 00 08 85 00 08 85 00 00 23 "
        "00 00 50 45 01 05 01 00 00 08 85 00 08 85 00 00 23 43 41 4C 4C 20 20 20 20 20");
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 00 04 " + c1 + " FD")).last(),
             QStringLiteral("FE FE 00 70 FB FD"));
    // Asked with any bank, the answer carries that bank and the one channel.
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 00 02 01 06 FD")).last(),
             "FE FE 00 70 1A 00 02 " + c1 + " FD");
    // C1 takes 2 m frequencies only.
    const QString c1On70cm = QString(c1).replace("00 00 50 45 01", "00 00 00 33 04");
    // The replacement changes both halves of a copy to 00 00 00 33 04, which is 433.000 MHz, and
    // leaves c1 itself as it was.
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 00 01 " + c1On70cm + " FD")).last(),
             QStringLiteral("FE FE 00 70 FA FD"));
}

// The program selects a mode and filter, then reads: the answer is for that mode and filter.
void CivRadioTest::filterWidthFollowsTheSelectedMode()
{
    CivRadio radio;
    // CW with filter 2 has its own start-up width, index 09.
    send(radio, "FE FE 70 00 06 03 02 FD");
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 03 FD")).last(),
             QStringLiteral("FE FE 00 70 1A 03 09 FD"));
    send(radio, "FE FE 70 00 1A 03 16 FD");
    // The detour through USB filter 2 must show that mode's own 28, not the 16 just stored for CW.
    send(radio, "FE FE 70 00 06 01 02 FD");
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 03 FD")).last(),
             QStringLiteral("FE FE 00 70 1A 03 28 FD"));
    send(radio, "FE FE 70 00 06 07 02 FD"); // CW-R shares the CW filters
    QCOMPARE(texts(send(radio, "FE FE 70 00 1A 03 FD")).last(),
             QStringLiteral("FE FE 00 70 1A 03 16 FD"));
    // The second index is the filter number minus one. The stored value is decimal 16, decoded
    // from the BCD byte 16, and not 0x16.
    QCOMPARE(radio.state().filterWidth[static_cast<int>(qb::sim::ModeGroup::Cw)][1], 16);
}

void CivRadioTest::transceiveReportsFollowItem92()
{
    CivRadio radio;
    // A change made at the radio's panel has no request behind it, so the report stands alone,
    // without an echo. Frequency reports use command 00 and mode reports command 01.
    QCOMPARE(texts(radio.panelSetFrequency(7074000)),
             QStringList{QStringLiteral("FE FE 00 70 00 00 40 07 07 00 FD")});
    QCOMPARE(texts(radio.panelSetMode(qb::sim::LSB, 2)),
             QStringList{QStringLiteral("FE FE 00 70 01 00 02 FD")});
    QVERIFY(radio.panelSetMode(qb::sim::LSB, 2).empty()); // nothing changed

    // Item 92 switches the reports off. The panel change itself must still reach VFO A, which the
    // last line reads directly from the state.
    send(radio, "FE FE 70 00 1A 05 00 92 00 FD");
    QVERIFY(radio.panelSetFrequency(7075000).empty());
    QCOMPARE(radio.state().vfo[0].frequency, qint64(7075000));
}

void CivRadioTest::commandChangesAreReportedOnlyWhenAsked()
{
    CivRadio radio;
    // By default a command yields the echo and FB and no report, even though VFO B brings another
    // frequency and mode.
    QCOMPARE(send(radio, "FE FE 70 00 07 01 FD").size(), std::size_t(2));

    radio.setReportCommandChanges(true);
    // With reports on they follow the FB, frequency before mode. Going back to VFO A reports both,
    // while the plain frequency set below reports the frequency alone.
    QCOMPARE(texts(send(radio, "FE FE 70 00 07 00 FD")),
             (QStringList{"FE FE 70 00 07 00 FD", "FE FE 00 70 FB FD",
                          "FE FE 00 70 00 00 50 19 14 00 FD", "FE FE 00 70 01 01 01 FD"}));
    QCOMPARE(texts(send(radio, "FE FE 70 00 05 00 40 07 14 00 FD")),
             (QStringList{"FE FE 70 00 05 00 40 07 14 00 FD", "FE FE 00 70 FB FD",
                          "FE FE 00 70 00 00 40 07 14 00 FD"}));
}

void CivRadioTest::framingAcrossReads()
{
    CivRadio radio;
    // Nothing comes out yet, not even an echo: the radio holds the bytes until the frame is
    // complete.
    QVERIFY(send(radio, "FE FE 70").empty());
    // This read finishes the first frame, holds the whole second one and ends with the first FE of
    // a third. That FE must be kept for the next read, which starts with the other FE.
    QCOMPARE(texts(send(radio, "00 03 FD FE FE 70 00 04 FD FE")),
             (QStringList{"FE FE 70 00 03 FD", "FE FE 00 70 03 00 50 19 14 00 FD",
                          "FE FE 70 00 04 FD", "FE FE 00 70 04 01 01 FD"}));
    QCOMPARE(texts(send(radio, "FE 70 00 11 FD")),
             (QStringList{"FE FE 70 00 11 FD", "FE FE 00 70 11 00 FD"}));

    // Counts the three frames across all reads so far, in order of arrival, however they were
    // split up.
    QCOMPARE(radio.receivedFrames().size(), std::size_t(3));
    QCOMPARE(QString::fromStdString(qb::sim::toHex(radio.receivedFrames()[1])),
             QStringLiteral("FE FE 70 00 04 FD"));

    // Noise before a frame is echoed with it; the frame is still answered.
    QCOMPARE(texts(send(radio, "00 13 FE FE 70 00 03 FD")).last(),
             QStringLiteral("FE FE 00 70 03 00 50 19 14 00 FD"));
    // A run without FD does not grow without bound.
    send(radio, QString("41 ").repeated(600).trimmed());
    // The 600 bytes without an FD must not pile up in the frame buffer. After them the radio has
    // one entry of noise on record.
    QCOMPARE(radio.receivedNoise().size(), std::size_t(1));
    radio.clearReceived();
    QVERIFY(radio.receivedFrames().empty());
}

void CivRadioTest::setModeCatalogueFactoryValuesAreValid()
{
    // The factory value of an item has to pass the same check as a value written over CI-V,
    // otherwise the radio would start with settings it would refuse to accept.
    for (const qb::sim::SetModeItem &item : qb::sim::setModeItems())
        QVERIFY2(qb::sim::setModeDataValid(item, item.factory),
                 qPrintable(QString::number(item.number)));
    // Every item the program reads or writes is known.
    for (int item : {3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  14,  15,  16,  37,  53,  55,  58,
                     74, 75, 78, 79, 92, 94, 97, 98, 99, 100, 101, 107, 112, 113, 114, 117, 119})
        QVERIFY2(qb::sim::findSetModeItem(item), qPrintable(QString::number(item)));
    // Both ends are included. Item 40 lies outside this range and the next, and exchange_data()
    // uses it as the unknown item.
    for (int item = 17; item <= 39; ++item)
        QVERIFY(qb::sim::findSetModeItem(item));
    for (int item = 45; item <= 92; ++item)
        QVERIFY(qb::sim::findSetModeItem(item));
}

// Line noise of every kind: the radio echoes every byte, answers only what it can read, and its
// state stays one it can report.
void CivRadioTest::randomBytesAreEchoedAndNeverBreakTheRadio()
{
    // The fixed seed makes a failure repeatable. The numbers are taken directly from the engine,
    // whose sequence the C++ standard fixes, and not through a distribution, whose results may
    // differ between libraries.
    std::mt19937 random(7000);
    // Mostly bytes that matter to the framing and the commands, so that frames do form.
    const std::array<std::uint8_t, 12> common{0xFE, 0xFE, 0xFD, 0x70, 0x00, 0x1A,
                                              0x05, 0x01, 0x14, 0x16, 0x08, 0x00};
    CivRadio radio;
    qb::sim::Bytes sent;
    qb::sim::Bytes echoed;
    for (int round = 0; round < 2000; ++round) {
        // Chunks of 0 to 39 bytes, so empty reads and frames cut at odd places both occur.
        qb::sim::Bytes chunk(random() % 40);
        // About one byte in three is arbitrary and the others come from the list above. FE and 00
        // stand in it twice, which makes preambles and controller addresses more frequent.
        for (auto &b : chunk)
            b = random() % 3 == 0 ? static_cast<std::uint8_t>(random())
                                  : common[random() % common.size()];
        qb::sim::append(sent, chunk);
        for (const Emission &e : radio.receive(chunk)) {
            // Echoes are joined in order for the comparison after the loop. Any other emission
            // must be a complete frame, and the shortest one has six bytes, such as FE FE 00 70 FB
            // FD.
            if (e.kind == Emission::Kind::Echo)
                qb::sim::append(echoed, e.bytes);
            else
                QVERIFY(e.bytes.size() >= 6 && e.bytes[0] == 0xFE && e.bytes.back() == 0xFD);
        }
    }
    // This has to come before std::equal, which reads as many bytes from sent as echoed holds and
    // would run past its end if echoed were longer.
    QVERIFY(echoed.size() <= sent.size());
    QVERIFY(std::equal(echoed.begin(), echoed.end(), sent.begin()));
    // The echo may lag behind by the bytes still waiting for an FD, but by no more than one frame
    // of the greatest length.
    QVERIFY(sent.size() - echoed.size() <= CivRadio::kMaxFrame);
    // Guards the test itself: without a single frame formed, the checks above would say little
    // about command handling.
    QVERIFY(!radio.receivedFrames().empty());
    // Whatever the noise did (it may have switched the radio off), the radio still answers.
    send(radio, "FD FE FE 70 00 18 01 FD");
    // The FD at the head of the power-on bytes ends whatever the last chunk left pending, so that
    // the frame behind it is read on its own. The ID is asked for because its answer does not
    // depend on frequency, mode or memories.
    const auto answer = texts(send(radio, "FE FE 70 00 19 00 FD")).last();
    QCOMPARE(answer, QStringLiteral("FE FE 00 70 19 00 70 FD"));
}

// The class with Q_OBJECT is declared in this source file, so the output of moc has to be included
// here, after the declaration.
QB_TEST_GUILESS_MAIN(CivRadioTest)
#include "test_civradio.moc"
