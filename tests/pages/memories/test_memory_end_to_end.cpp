// The memory channels end to end: the main window against the simulated IC-7000, in serial and
// in router mode. "Read from TRX" fills the table with what the radio holds, and the editor with
// the selected channel; channels edited and stored with "Use" and sent with "Write to TRX" change
// exactly those channels in the radio; a channel the radio refuses is marked again and named;
// erasing a bank empties its 99 channels and no other.

#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "pages/memories/MemoryPage.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

constexpr int kBankB = 2; // the radio's bank number; row 1 of PopBank

sim::MemoryChannel channel(std::int64_t hz, int mode, int filter, const std::string &name)
{
    return sim::simplexChannel(hz, mode, filter, name);
}

// What the radio holds before each test: bank B with a few channels of every kind, bank A with
// one of its own, the first call channel.
void fillRadio(sim::RadioState &radio)
{
    radio.memory(kBankB, 1) = sim::simplexChannel(
        {.frequency = 145500000, .mode = sim::FM, .duplex = 1, .toneKind = 1}, "REPEATER");
    radio.memory(kBankB, 7) = sim::simplexChannel({.frequency = 433500000,
                                                   .mode = sim::FM,
                                                   .toneKind = 3,
                                                   .dtcsPolarity = 0x10,
                                                   .dtcsCode = 754},
                                                  "DTCS");
    radio.memory(kBankB, 12) =
        sim::splitChannel({.frequency = 14195000, .mode = sim::USB, .filter = 2},
                          {.frequency = 14225000, .mode = sim::USB, .filter = 2}, "SPLIT");

    sim::MemoryChannel ft8 = channel(7074000, sim::USB, 2, "FT8");
    ft8.select = true;
    radio.memory(kBankB, 50) = ft8;

    // The last hertz digit is not 0.
    radio.memory(kBankB, 60) = channel(14074001, sim::USB, 2, "DIAL");

    radio.memory(1, 1) = channel(3650000, sim::LSB, 1, "BANKA");
    radio.memory(1, 106) = channel(145000000, sim::FM, 1, "CALL");
}

QStringList cells(const qb::ListBox &list, int row)
{
    QStringList result;
    for (int column = 0; column < 19; ++column)
        result.append(list.cell(row, column));
    return result;
}

QStringList items(const QComboBox &box)
{
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result.append(box.itemText(i));
    return result;
}

void choose(WindowFixture &f, const char *popup, const QString &text)
{
    QComboBox *box = f.control<QComboBox>(popup);
    const int row = box->findText(text);
    QVERIFY2(row >= 0, popup);
    box->setCurrentIndex(row);
}

bool anyMarked(const qb::ListBox &list)
{
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.cellCheck(row, qb::ColWrite))
            return true;
    }
    return false;
}

// Shows bank B and reads it from the radio.
void readBankB(WindowFixture &f)
{
    f.control<QComboBox>("PopBank")->setCurrentIndex(kBankB - 1);
    QCOMPARE(f.window().state().CurrentBank, kBankB - 1);
    f.radio().clearReceived();
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
}

// A row that says nothing of a channel: its label, every other cell empty.
QStringList unreadRow(const QString &label)
{
    QStringList row(19);
    row[0] = label;
    return row;
}

} // namespace

class MemoryEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void readFillsTheTable_data();
    void readFillsTheTable();
    void editedChannelsAreWritten_data();
    void editedChannelsAreWritten();
    void erasingABankEmptiesItsChannelsOnly_data();
    void erasingABankEmptiesItsChannelsOnly();
    void refusedWriteIsMarkedAgainAndNamed_data();
    void refusedWriteIsMarkedAgainAndNamed();
    void editorShowsWhatTheReadBrought_data();
    void editorShowsWhatTheReadBrought();
    void readLandsInItsBankWhileAnotherIsShown();
    void channelsNoChannelCanHoldAreNamedAndLeftOut_data();
    void channelsNoChannelCanHoldAreNamedAndLeftOut();
    void channelsWithBytesNoChannelCanHoldAreNamedAndLeftUnread_data();
    void channelsWithBytesNoChannelCanHoldAreNamedAndLeftUnread();

private:
    static void modes();
};

void MemoryEndToEndTest::modes()
{
    qb::test::addLinkModeRows();
}

void MemoryEndToEndTest::readFillsTheTable_data()
{
    modes();
}

void MemoryEndToEndTest::readFillsTheTable()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    QVERIFY(f.window().subsystem<qb::MemoryPage>());

    readBankB(f);

    QCOMPARE(cells(*list, 0),
             (QStringList{"1", "REPEATER", "145500.000", "FM", "1", "Off", "88.5", "Off", "-",
                          "DUP-", "Off", "Off", "", "", "", "", "", "", ""}));
    QCOMPARE(cells(*list, 6), (QStringList{"7", "DTCS", "433500.000", "FM", "1", "Off", "Off", "RN",
                                           "754", "", "Off", "Off", "", "", "", "", "", "", ""}));
    QCOMPARE(cells(*list, 11),
             (QStringList{"12", "SPLIT", "14195.000", "USB", "2", "-", "-", "-", "-", "", "Off",
                          "On", "14225.000", "USB", "2", "-", "-", "-", "-"}));
    QCOMPARE(cells(*list, 49).mid(0, 11),
             (QStringList{"50", "FT8", "7074.000", "USB", "2", "-", "-", "-", "-", "", "On"}));
    QCOMPARE(cells(*list, 59).mid(0, 5), (QStringList{"60", "DIAL", "14074.001", "USB", "2"}));
    QCOMPARE(cells(*list, 2).mid(0, 3), (QStringList{"3", "Blank", ""}));
    QCOMPARE(cells(*list, 105).mid(0, 4), (QStringList{"C1", "CALL", "145000.000", "FM"}));
    // The radio's own second call channel, without a name.
    QCOMPARE(cells(*list, 106).mid(0, 4), (QStringList{"C2", "", "433000.000", "FM"}));
    QVERIFY(!anyMarked(*list));
    QCOMPARE(items(*f.control<QComboBox>("PopBankMem", kBankB)),
             (QStringList{"Bank B", "1 REPEATER", "7 DTCS", "12 SPLIT", "50 FT8", "60 DIAL"}));
    QCOMPARE(f.control<QComboBox>("PopBankMem", 1)->count(), 1);
    // Reading the radio wrote no channel into it.
    const QRegularExpression request("^FE FE 70 00 1A 00 .. .. .. FD$");
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00").filter(request), 107,
                                f.linkOwnFrames());
    QVERIFY(f.notifier().messages().isEmpty());
}

void MemoryEndToEndTest::editedChannelsAreWritten_data()
{
    modes();
}

void MemoryEndToEndTest::editedChannelsAreWritten()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    readBankB(f);
    const sim::RadioState before = *f.radio().state();

    // A new channel 3 on 145.6125 MHz FM with a repeater tone.
    list->setListIndex(2);
    f.control<QLineEdit>("EditName")->setText("NEW");
    f.control<QLineEdit>("EditQRG1")->setText("145612.5");
    choose(f, "PopMode1", "FM");
    choose(f, "PopFilter1", "2");
    choose(f, "PopTXSub1", "88.5");
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY(list->cellCheck(2, qb::ColWrite));

    // Channel 1 renamed.
    list->setListIndex(0);
    QCOMPARE(f.control<QLineEdit>("EditName")->text(), QString("REPEATER"));
    f.control<QLineEdit>("EditName")->setText("RPT2");
    f.control<QPushButton>("PushUse1")->click();

    // A new DTCS channel 4, polarity NR.
    list->setListIndex(3);
    f.control<QLineEdit>("EditName")->setText("NRDTCS");
    f.control<QLineEdit>("EditQRG1")->setText("439000");
    choose(f, "PopMode1", "FM");
    choose(f, "PopFilter1", "1");
    choose(f, "PopDTCS1", "NR");
    choose(f, "PopCode1", "411");
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY(list->cellCheck(3, qb::ColWrite));

    // Channel 12 emptied.
    list->setListIndex(11);
    f.control<QPushButton>("PushBlank")->click();
    f.control<QPushButton>("PushUse1")->click();

    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 4, f.linkOwnFrames());
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
    // The echoes filed the rows again: nothing is left to write.
    QVERIFY(!anyMarked(*list));
    QCOMPARE(list->cell(0, qb::ColName), QString("RPT2"));

    sim::RadioState expected = before;
    expected.memory(kBankB, 3) = sim::simplexChannel(
        {.frequency = 145612500, .mode = sim::FM, .filter = 2, .toneKind = 1}, "NEW");
    expected.memory(kBankB, 4) = sim::simplexChannel({.frequency = 439000000,
                                                      .mode = sim::FM,
                                                      .toneKind = 3,
                                                      .dtcsPolarity = 0x01,
                                                      .dtcsCode = 411},
                                                     "NRDTCS");
    expected.memory(kBankB, 1)->name = "RPT2";
    expected.memory(kBankB, 12).reset();
    const sim::RadioState after = *f.radio().state();
    for (int bank = 1; bank <= sim::kBanks; ++bank) {
        for (int ch = 1; ch <= sim::kChannels; ++ch) {
            const auto &got = after.memory(bank, ch);
            const auto &want = expected.memory(bank, ch);
            QVERIFY2(got == want, qPrintable(QString("bank %1 channel %2").arg(bank).arg(ch)));
        }
    }
}

void MemoryEndToEndTest::erasingABankEmptiesItsChannelsOnly_data()
{
    modes();
}

void MemoryEndToEndTest::erasingABankEmptiesItsChannelsOnly()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    f.control<QComboBox>("PopBank")->setCurrentIndex(kBankB - 1);
    const sim::RadioState before = *f.radio().state();

    f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    f.radio().clearReceived();
    f.window().handlers().invoke("_MemoryEraseallandwriteTRX_Action", nullptr, qb::kNoIndex);
    QCOMPARE(f.notifier().questions(), QStringList{"Do you realy want to delete Bank B?"});
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 99, f.linkOwnFrames());

    const sim::RadioState after = *f.radio().state();
    for (int ch = 1; ch <= sim::kRegularChannels; ++ch)
        QVERIFY2(!after.memory(kBankB, ch), qPrintable(QString::number(ch)));
    for (int bank = 1; bank <= sim::kBanks; ++bank) {
        if (bank == kBankB)
            continue;
        for (int ch = 1; ch <= sim::kRegularChannels; ++ch)
            QVERIFY(after.memory(bank, ch) == before.memory(bank, ch));
    }
    for (int ch = sim::kFirstSpecial; ch <= sim::kChannels; ++ch)
        QVERIFY(after.memory(1, ch) == before.memory(1, ch));
    // The echoes emptied the table's rows of bank B too.
    auto *list = f.control<qb::ListBox>("ListMem");
    QCOMPARE(list->cell(0, qb::ColName), QString("Blank"));
}

void MemoryEndToEndTest::refusedWriteIsMarkedAgainAndNamed_data()
{
    modes();
}

void MemoryEndToEndTest::refusedWriteIsMarkedAgainAndNamed()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    readBankB(f);

    // "Use" itself refuses a frequency the radio cannot hold.
    list->setListIndex(20);
    f.control<QLineEdit>("EditName")->setText("FAR");
    f.control<QLineEdit>("EditQRG1")->setText("300000");
    choose(f, "PopMode1", "FM");
    const int beeps = f.notifier().beeps();
    f.control<QPushButton>("PushUse1")->click();
    QCOMPARE(f.notifier().messages(), QStringList{"Enter a valid Frequency!"});
    QCOMPARE(f.notifier().beeps(), beeps + 1);
    QVERIFY(!list->cellCheck(20, qb::ColWrite));
    QCOMPARE(list->cell(20, qb::ColName), QString("Blank"));
    f.notifier().clear();

    // Such a channel in the table all the same (from a bank file, say), and a good one after it.
    const QStringList far{"FAR", "300000.000", "FM", "1",   "Off", "Off",
                          "Off", "-",          "",   "Off", "Off"};
    for (int column = 1; column <= far.size(); ++column)
        list->setCell(20, column, far[column - 1]);
    list->setCellCheck(20, qb::ColWrite, true);
    list->setListIndex(21);
    f.control<QLineEdit>("EditName")->setText("NEAR");
    f.control<QLineEdit>("EditQRG1")->setText("145300");
    choose(f, "PopMode1", "FM");
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY(f.notifier().messages().isEmpty());

    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 2, f.linkOwnFrames());
    QVERIFY(!f.radio().state()->memory(kBankB, 21));
    QVERIFY(f.radio().state()->memory(kBankB, 22));

    // The refused channel is marked for writing again and named once; the taken one is not.
    QVERIFY(list->cellCheck(20, qb::ColWrite));
    QCOMPARE(list->cell(20, qb::ColRxQrg), QString("300000.000"));
    QVERIFY(!list->cellCheck(21, qb::ColWrite));
    QTRY_COMPARE(f.notifier().messages(),
                 QStringList{"Not written, the TRX refused this channel:\n21"});
}

void MemoryEndToEndTest::editorShowsWhatTheReadBrought_data()
{
    modes();
}

void MemoryEndToEndTest::editorShowsWhatTheReadBrought()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    f.control<QComboBox>("PopBank")->setCurrentIndex(kBankB - 1);
    list->setListIndex(6);
    QCOMPARE(f.control<QLineEdit>("EditName")->text(), QString());

    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    QCOMPARE(f.control<QLineEdit>("EditName")->text(), QString("DTCS"));
    QCOMPARE(f.control<QLineEdit>("EditQRG1")->text(), QString("433500.000"));
    QCOMPARE(f.control<QComboBox>("PopDTCS1")->currentText(), QString("RN"));
    QCOMPARE(f.control<QComboBox>("PopCode1")->currentText(), QString("754"));

    // "Use" now writes back what the radio holds.
    f.control<QPushButton>("PushUse1")->click();
    f.radio().clearReceived();
    const sim::RadioState before = *f.radio().state();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 1, f.linkOwnFrames());
    QVERIFY(f.radio().state()->memory(kBankB, 7) == before.memory(kBankB, 7));
    QVERIFY(f.notifier().messages().isEmpty());

    // So does a channel whose last hertz digit is not 0.
    list->setListIndex(59);
    QCOMPARE(f.control<QLineEdit>("EditQRG1")->text(), QString("14074.001"));
    f.control<QPushButton>("PushUse1")->click();
    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 1, f.linkOwnFrames());
    QCOMPARE(f.radio().state()->memory(kBankB, 60)->rx.frequency, std::int64_t(14074001));
    QVERIFY(f.radio().state()->memory(kBankB, 60) == before.memory(kBankB, 60));
    QVERIFY(f.notifier().messages().isEmpty());
}

void MemoryEndToEndTest::readLandsInItsBankWhileAnotherIsShown()
{
    // A poll period that lets the user choose another bank while the read runs.
    WindowFixture f(LinkMode::Serial, 100);
    fillRadio(*f.radio().state());
    f.radio().state()->memory(1, 50) = channel(7050000, sim::LSB, 1, "FIFTY");
    f.radio().state()->memory(1, 99) = channel(439500000, sim::FM, 1, "LAST");
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *bank = f.control<QComboBox>("PopBank");
    QCOMPARE(f.window().state().CurrentBank, 0);

    f.radio().clearReceived();
    f.control<QPushButton>("PushRead1")->click();
    const QString bankA("^FE FE 70 00 1A 00 01 ");
    QTRY_VERIFY_WITH_TIMEOUT(
        f.radio().receivedHex("1A 00").filter(QRegularExpression(bankA)).size() >= 3, 20000);
    bank->setCurrentIndex(kBankB - 1);
    // Channel 50 and the rest are still to come.
    QVERIFY(f.radio().receivedHex("1A 00").size() < 50);
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());

    // Bank B on show kept its own rows.
    QCOMPARE(cells(*list, 0).mid(0, 3), (QStringList{"1", "Blank", ""}));
    QCOMPARE(cells(*list, 49).mid(0, 3), (QStringList{"50", "Blank", ""}));
    QCOMPARE(cells(*list, 98).mid(0, 3), (QStringList{"99", "Blank", ""}));
    // The call channel read for bank A is shared by every bank.
    QCOMPARE(cells(*list, 105).mid(0, 4), (QStringList{"C1", "CALL", "145000.000", "FM"}));

    bank->setCurrentIndex(0);
    QCOMPARE(cells(*list, 0).mid(0, 5), (QStringList{"1", "BANKA", "3650.000", "LSB", "1"}));
    QCOMPARE(cells(*list, 49).mid(0, 5), (QStringList{"50", "FIFTY", "7050.000", "LSB", "1"}));
    QCOMPARE(cells(*list, 98).mid(0, 5), (QStringList{"99", "LAST", "439500.000", "FM", "1"}));
    QCOMPARE(cells(*list, 1).mid(0, 3), (QStringList{"2", "Blank", ""}));
    QCOMPARE(cells(*list, 105).mid(0, 4), (QStringList{"C1", "CALL", "145000.000", "FM"}));
    QVERIFY(!anyMarked(*list));
    QCOMPARE(items(*f.control<QComboBox>("PopBankMem", 1)),
             (QStringList{"Bank A", "1 BANKA", "50 FIFTY", "99 LAST"}));
    QCOMPARE(f.control<QComboBox>("PopBankMem", kBankB)->count(), 1);
    QVERIFY(f.notifier().messages().isEmpty());
}

void MemoryEndToEndTest::channelsNoChannelCanHoldAreNamedAndLeftOut_data()
{
    QTest::addColumn<LinkMode>("mode");
    // The user shows bank B while bank A is being read: its answers go to bank A's hidden list.
    QTest::addColumn<bool>("switchBank");
    QTest::newRow("serial, bank on show") << LinkMode::Serial << false;
    QTest::newRow("router, bank on show") << LinkMode::Router << false;
    QTest::newRow("serial, another bank shown meanwhile") << LinkMode::Serial << true;
}

void MemoryEndToEndTest::channelsNoChannelCanHoldAreNamedAndLeftOut()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, switchBank);
    // A poll period that lets the user choose another bank while the read runs.
    WindowFixture f(mode, switchBank ? 100 : 10);
    auto radio = f.radio().state();
    fillRadio(*radio);
    radio->memory(1, 10) = channel(145200000, sim::FM, 1, "TEN");
    radio->memory(1, 11) = channel(7100000, sim::LSB, 1, "ELEVEN");
    radio->memory(1, 50) = channel(7050000, sim::LSB, 1, "FIFTY");
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *bank = f.control<QComboBox>("PopBank");
    QCOMPARE(f.window().state().CurrentBank, 0);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    QCOMPARE(cells(*list, 9).mid(0, 3), (QStringList{"10", "TEN", "145200.000"}));
    QCOMPARE(cells(*list, 10).mid(0, 3), (QStringList{"11", "ELEVEN", "7100.000"}));
    QCOMPARE(cells(*list, 105).mid(0, 3), (QStringList{"C1", "CALL", "145000.000"}));

    // Then the radio holds what no channel can: outside every band of the row.
    struct Case
    {
        int channel;
        sim::MemoryChannel held;
    };
    const Case refused[] = {
        {10, channel(300000000, sim::FM, 1, "FAR")},
        {11, channel(10000, sim::AM, 1, "LOW")},
        {106, channel(14200000, sim::USB, 1, "HF")},
    };
    for (const Case &c : refused)
        radio->memory(1, c.channel) = c.held;
    radio->memory(1, 1)->name = "BANKA2";
    radio->memory(1, 50)->name = "FIFTY2";
    f.notifier().clear();

    f.radio().clearReceived();
    f.control<QPushButton>("PushRead1")->click();
    if (switchBank) {
        QTRY_VERIFY_WITH_TIMEOUT(f.radio().receivedHex("1A 00").size() >= 3, 20000);
        bank->setCurrentIndex(kBankB - 1);
        QVERIFY(f.radio().receivedHex("1A 00").size() < 10);
    }
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
    if (switchBank) {
        QCOMPARE(cells(*f.control<qb::ListBox>("ListBackUp", 0), 9), unreadRow("10"));
        bank->setCurrentIndex(0);
    }

    // Said once, naming bank, channel, cell and value; the rows no longer show what the radio
    // held before, nor the cells it reported.
    QTRY_VERIFY(!f.notifier().messages().isEmpty());
    QTest::qWait(50);
    QCOMPARE(f.notifier().messages(),
             QStringList{"Not read, the TRX reported cells that no channel can hold:\n"
                         "Bank A, channel 10, \"RX QRG\": \"300000.000\"\n"
                         "Bank A, channel 11, \"RX QRG\": \"10.000\"\n"
                         "Bank A, channel C1, \"RX QRG\": \"14200.000\""});
    QVERIFY(f.notifier().beeps() >= 1);
    QCOMPARE(cells(*list, 9), unreadRow("10"));
    QCOMPARE(cells(*list, 10), unreadRow("11"));
    QCOMPARE(cells(*list, 105), unreadRow("C1"));
    // The rest of the read landed.
    QCOMPARE(cells(*list, 0).mid(0, 3), (QStringList{"1", "BANKA2", "3650.000"}));
    QCOMPARE(cells(*list, 49).mid(0, 3), (QStringList{"50", "FIFTY2", "7050.000"}));
    QVERIFY(!anyMarked(*list));
    QCOMPARE(items(*f.control<QComboBox>("PopBankMem", 1)),
             (QStringList{"Bank A", "1 BANKA2", "50 FIFTY2"}));
}

void MemoryEndToEndTest::channelsWithBytesNoChannelCanHoldAreNamedAndLeftUnread_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("readAll"); // "Read all from TRX" rather than "Read from TRX"
    // The user shows bank B while bank A is being read: its answers go to bank A's hidden list.
    QTest::addColumn<bool>("switchBank");
    QTest::newRow("serial, Read from TRX") << LinkMode::Serial << false << false;
    QTest::newRow("router, Read from TRX") << LinkMode::Router << false << false;
    QTest::newRow("serial, Read all from TRX") << LinkMode::Serial << true << false;
    QTest::newRow("router, Read all from TRX") << LinkMode::Router << true << false;
    QTest::newRow("serial, another bank shown meanwhile") << LinkMode::Serial << false << true;
}

void MemoryEndToEndTest::channelsWithBytesNoChannelCanHoldAreNamedAndLeftUnread()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, readAll);
    QFETCH(bool, switchBank);
    WindowFixture f(mode, switchBank ? 100 : 10);
    auto radio = f.radio().state();
    fillRadio(*radio);
    radio->memory(1, 50) = channel(7050000, sim::LSB, 1, "FIFTY");

    // The record's bytes after bank and channel: flags, the receive set, the transmit set, the
    // name. Each case changes bytes of a used channel's record.
    struct Case
    {
        int channel;
        std::vector<std::pair<int, std::uint8_t>> bytes; // (place in the record, byte)
        const char *line;
    };
    constexpr int rx = 1;  // the receive set's first byte
    constexpr int tx = 18; // the transmit set's
    constexpr int name = 35;
    const Case cases[] = {
        {10, {{rx + 5, 0x1F}}, R"(Bank A, channel 10, "Mode": "1F")"},
        {11, {{rx + 9, 0x09}, {rx + 10, 0x99}}, R"(Bank A, channel 11, "TX Sub": "00 09 99")"},
        {12, {{rx + 9, 0x0A}, {rx + 10, 0xBC}}, R"(Bank A, channel 12, "TX Sub": "00 0A BC")"},
        {13, {{rx + 6, 0x04}}, R"(Bank A, channel 13, "Fi.": "04")"},
        {14, {{rx + 14, 0x05}}, R"(Bank A, channel 14, "DTCS": "05")"},
        {15, {{rx + 16, 0x24}}, R"(Bank A, channel 15, "Code": "00 24")"},
        {16, {{0, 0x02}}, R"(Bank A, channel 16, "flags": "02")"},
        {17, {{name + 2, 0xE9}}, "Bank A, channel 17, \"Name\": \"OK\u00E9\""},
        {18, {{name + 1, 0x01}}, "Bank A, channel 18, \"Name\": \"O\\x01\""},
        {19, {{0, 0x10}, {tx + 5, 0x1F}}, R"(Bank A, channel 19, split "Mode": "1F")"},
        {106, {{rx + 5, 0x1F}}, R"(Bank A, channel C1, "Mode": "1F")"},
    };
    // Before, the radio held channels the table shows: split ones, whose rows fill every cell
    // to the last, the transmit side's DTCS code.
    for (const Case &c : cases) {
        if (c.channel == 106) {
            radio->memory(1, c.channel) = channel(145000000, sim::FM, 1, "OLDCALL");
            continue;
        }
        radio->memory(1, c.channel) = sim::splitChannel(
            {.frequency = 7000000 + c.channel * 1000, .mode = sim::LSB},
            {.frequency = 145500000, .mode = sim::FM, .toneKind = 3, .dtcsCode = 754},
            "OLD" + std::to_string(c.channel));
    }
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListMem");
    auto *bank = f.control<QComboBox>("PopBank");
    QCOMPARE(f.window().state().CurrentBank, 0);
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    QCOMPARE(cells(*list, 12).mid(0, 3), (QStringList{"13", "OLD13", "7013.000"}));
    QCOMPARE(cells(*list, 12).mid(qb::ColSplit, 4), (QStringList{"On", "145500.000", "FM", "1"}));
    QCOMPARE(list->cell(12, qb::ColTxCode), QString("754"));
    QCOMPARE(cells(*list, 105).mid(0, 3), (QStringList{"C1", "OLDCALL", "145000.000"}));
    QVERIFY(f.notifier().messages().isEmpty());

    // Then it holds records no channel can hold.
    QStringList lines;
    for (const Case &c : cases) {
        sim::MemoryChannel held = channel(145200000, sim::FM, 1, "OK");
        sim::Bytes record = sim::encodeMemoryPayload(held);
        for (const auto &[place, byte] : c.bytes)
            record[std::size_t(place)] = byte;
        radio->rawMemory[{1, c.channel}] = record;
        lines.append(c.line);
    }
    radio->memory(1, 1)->name = "BANKA2";
    radio->memory(1, 50)->name = "FIFTY2";
    f.notifier().clear();

    f.radio().clearReceived();
    if (readAll)
        QVERIFY(qobject_cast<qb::MenuBar1 *>(f.window().menuBar())->choose("TRCVRReadallfromTRX"));
    else
        f.control<QPushButton>("PushRead1")->click();
    if (switchBank) {
        QTRY_VERIFY_WITH_TIMEOUT(f.radio().receivedHex("1A 00").size() >= 3, 20000);
        bank->setCurrentIndex(kBankB - 1);
        QVERIFY(f.radio().receivedHex("1A 00").size() < 10);
    }
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 00"), 107, f.linkOwnFrames());
    if (switchBank) {
        QCOMPARE(cells(*f.control<qb::ListBox>("ListBackUp", 0), 12), unreadRow("13"));
        QCOMPARE(cells(*list, 12).mid(0, 2), (QStringList{"13", "Blank"}));
        bank->setCurrentIndex(0);
    }

    // Said once, after the read, naming bank, channel and what could not be read.
    QTRY_VERIFY(!f.notifier().messages().isEmpty());
    QTest::qWait(50);
    QCOMPARE(f.notifier().messages(),
             QStringList{"Not read, the TRX reported cells that no channel can hold:\n" +
                         lines.join('\n')});
    QVERIFY(f.notifier().beeps() >= 1);
    // Those rows no longer show what the radio held before, nor anything it did not say.
    for (const Case &c : cases) {
        const int row = c.channel - 1;
        QCOMPARE(cells(*list, row), unreadRow(row == 105 ? "C1" : QString::number(c.channel)));
        QVERIFY(!list->cellCheck(row, qb::ColWrite));
    }
    // The rest of the read landed.
    QCOMPARE(cells(*list, 0).mid(0, 3), (QStringList{"1", "BANKA2", "3650.000"}));
    QCOMPARE(cells(*list, 49).mid(0, 3), (QStringList{"50", "FIFTY2", "7050.000"}));
    QCOMPARE(cells(*list, 1).mid(0, 3), (QStringList{"2", "Blank", ""}));
    QVERIFY(!anyMarked(*list));
    QCOMPARE(items(*f.control<QComboBox>("PopBankMem", 1)),
             (QStringList{"Bank A", "1 BANKA2", "50 FIFTY2"}));

    // An unread channel is not written, and is named as such: the user fills it first.
    list->setCellCheck(12, qb::ColWrite, true);
    f.notifier().clear();
    f.radio().clearReceived();
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY(f.radio().receivedHex("1A 00").isEmpty());
    QCOMPARE(f.notifier().messages(),
             QStringList{"Not written, the TRX did not give them when they were read (read them "
                         "again or set them first):\n13: a record no channel can hold"});
}

QB_TEST_MAIN(MemoryEndToEndTest)
#include "test_memory_end_to_end.moc"
