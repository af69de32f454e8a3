// The band-stacking registers end to end: the main window against the simulated IC-7000, in
// serial and in router mode. "Read from TRX" shows the radio's 39 registers; a register the
// radio does not give whole is left unread, named, and left out of the next write; registers
// edited and written read back equal (the live one lands on the VFO); the 20m band button
// pressed three times puts registers 1, 2 and 3 on the radio in turn and leaves the table alone.

#include "app/MenuBar1.h"
#include "link/TransceiverLink.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

QString modeName(int mode)
{
    static const char *const names[] = {"LSB", "USB", "AM",   "CW",    "RTTY",
                                        "FM",  "WFM", "CW-R", "RTTY-R"};
    return QString::fromLatin1(names[mode]);
}

QString toneText(int tenths)
{
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

// The cells 1..8 a register is shown in, written apart from the program.
QStringList expectedCells(const sim::ChannelData &d)
{
    const QString qrg = QStringLiteral("%1.%2")
                            .arg(d.frequency / 1000)
                            .arg(d.frequency % 1000, 3, 10, QLatin1Char('0'));
    QStringList cells{qrg, modeName(d.mode), QString::number(d.filter)};
    if (d.mode != sim::FM)
        return cells << "-"
                     << "-"
                     << "-"
                     << "-"
                     << "";
    const bool tx = d.toneKind == 1 || d.toneKind == 2;
    cells << (d.toneKind == 2 ? toneText(d.squelchTone) : "Off")
          << (tx ? toneText(d.repeaterTone) : "Off");
    if (d.toneKind == 3) {
        const auto letter = [](int bit) { return bit ? "R" : "N"; };
        cells << QString::fromLatin1(letter(d.dtcsPolarity >> 4)) + letter(d.dtcsPolarity & 1)
              << QStringLiteral("%1").arg(d.dtcsCode, 3, 10, QLatin1Char('0'));
    } else {
        cells << "Off"
              << "-";
    }
    cells << (d.duplex == 1 ? "DUP-" : d.duplex == 2 ? "DUP+" : "");
    return cells;
}

QStringList rowCells(const qb::ListBox &list, int row)
{
    QStringList cells;
    for (int column = 1; column <= 8; ++column)
        cells.append(list.cell(row, column));
    return cells;
}

sim::ChannelData &reg(sim::RadioState &state, int band, int number)
{
    return state.bandStack[std::size_t(band - 1)][std::size_t(number - 1)];
}

void choose(WindowFixture &f, const char *popup, const QString &text)
{
    QComboBox *box = f.control<QComboBox>(popup);
    const int row = box->findText(text);
    QVERIFY2(row >= 0, popup);
    box->setCurrentIndex(row);
}

// The 39 registers' reads, and those sent again (a register the page asks once more).
void readRegisters(WindowFixture &f)
{
    f.radio().clearReceived();
    f.control<QPushButton>("PushRead5")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(f.radio().receivedHex("1A 01"), 39, f.linkOwnFrames());
}

constexpr int kVfoRegisterPage = qb::tabOf(qb::Page::VfoRegister);

// How the radio answers the read of 20m/2 (1A 01 05 02).
enum class ReadFault { Refused, Silent, OneByteShort, OneByteLong };

void spoilReadOf20m2(sim::Faults &faults, ReadFault fault)
{
    const QByteArray read = QByteArray::fromHex("1A010502");
    if (fault == ReadFault::Refused) {
        faults.refuse = [read](const QByteArray &body) { return body == read; };
        return;
    }
    faults.answerFor = [read, fault](const QByteArray &request,
                                     const QByteArray &answer) -> std::optional<QByteArray> {
        if (request != read)
            return std::nullopt;
        QByteArray changed = answer;
        switch (fault) {
        case ReadFault::Silent:
            return QByteArray();
        case ReadFault::OneByteShort:
            changed.remove(changed.size() - 2, 1);
            break;
        case ReadFault::OneByteLong:
            changed.insert(changed.size() - 1, '\x23');
            break;
        case ReadFault::Refused:
            break;
        }
        return changed;
    };
}

void modes()
{
    qb::test::addLinkModeRows();
}

} // namespace

class VfoRegisterEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // The selected register's values reach the editor when a read fills its row, as a click on
    // the row shows them, so "Use" takes them; an edit not yet used stays as typed, and once
    // "Use" has stored it, a later read of the register reaches the editor again.
    void theEditorFollowsARead_data() { modes(); }
    void theEditorFollowsARead();
    void readShowsTheRadiosRegisters_data() { modes(); }
    void readShowsTheRadiosRegisters()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        sim::ChannelData &dtcs = reg(*f.radio().state(), 11, 1);
        dtcs.frequency = 145500000;
        dtcs.mode = sim::FM;
        dtcs.toneKind = 3;
        dtcs.dtcsPolarity = 0x10;
        dtcs.dtcsCode = 754;
        dtcs.duplex = 2;
        sim::ChannelData &squelch = reg(*f.radio().state(), 12, 2);
        squelch.toneKind = 2;
        squelch.squelchTone = 1000;
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        auto *list = f.control<qb::ListBox>("ListVFO");

        readRegisters(f);

        for (int band = 1; band <= 13; ++band) {
            for (int number = 1; number <= 3; ++number) {
                const int row = (band - 1) * 3 + number - 1;
                QCOMPARE(rowCells(*list, row),
                         expectedCells(reg(*f.radio().state(), band, number)));
                QCOMPARE(list->cell(row, 9), QString());
            }
        }
        QCOMPARE(rowCells(*list, 30),
                 (QStringList{"145500.000", "FM", "1", "Off", "Off", "RN", "754", "DUP+"}));
        QCOMPARE(rowCells(*list, 34),
                 (QStringList{"433500.000", "FM", "1", "100.0", "88.5", "Off", "-", ""}));
        QCOMPARE(rowCells(*list, 12),
                 (QStringList{"14025.000", "CW", "1", "-", "-", "-", "-", ""}));
        QCOMPARE(rowCells(*list, 38),
                 (QStringList{"88100.000", "WFM", "1", "-", "-", "-", "-", ""}));
        // Reading wrote nothing.
        const QRegularExpression request("^FE FE 70 00 1A 01 .. .. FD$");
        qb::test::verifySentExactly(f.radio().receivedHex("1A 01").filter(request), 39,
                                    f.linkOwnFrames());
        QVERIFY(f.notifier().messages().isEmpty());
    }

    void aRegisterNotGivenWholeIsLeftUnread_data();
    void aRegisterNotGivenWholeIsLeftUnread();

    void editedRegistersReadBackEqual_data() { modes(); }
    void editedRegistersReadBackEqual()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        // The radio works on 40 m, so 40m/1 is the live register.
        f.radio().state()->vfo[0].frequency = 7074000;
        f.radio().state()->vfo[0].mode = sim::USB;
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        auto *list = f.control<qb::ListBox>("ListVFO");
        readRegisters(f);
        const sim::RadioState before = *f.radio().state();

        // 20m/2: CW on 14.1005 MHz, filter 3.
        list->setListIndex(13);
        f.control<QLineEdit>("EditQRG5")->setText("14100,5");
        choose(f, "PopMode5", "CW");
        choose(f, "PopFilter5", "3");
        f.control<QPushButton>("PushUse5")->click();
        // 2m/2: a repeater with a 100 Hz tone.
        list->setListIndex(31);
        f.control<QLineEdit>("EditQRG5")->setText("145675");
        choose(f, "PopMode5", "FM");
        choose(f, "PopTXSub5", "100.0");
        choose(f, "PopDup5", "DUP-");
        f.control<QPushButton>("PushUse5")->click();
        // 40m/1, the live register: LSB on 7.05 MHz.
        list->setListIndex(6);
        f.control<QLineEdit>("EditQRG5")->setText("7050");
        choose(f, "PopMode5", "LSB");
        choose(f, "PopFilter5", "2");
        f.control<QPushButton>("PushUse5")->click();
        QVERIFY(f.notifier().messages().isEmpty());

        f.radio().clearReceived();
        f.control<QPushButton>("PushWrite5")->click();
        QVERIFY(f.drain());
        QVERIFY(f.notifier().messages().isEmpty());
        for (int row : {13, 31, 6})
            QCOMPARE(list->cell(row, 9), QString());

        sim::RadioState expected = before;
        sim::ChannelData &cw = reg(expected, 5, 2);
        cw = sim::ChannelData{};
        cw.frequency = 14100500;
        cw.mode = sim::CW;
        cw.filter = 3;
        sim::ChannelData &repeater = reg(expected, 11, 2);
        repeater = sim::ChannelData{};
        repeater.frequency = 145675000;
        repeater.mode = sim::FM;
        repeater.filter = 1;
        repeater.duplex = 1;
        repeater.toneKind = 1;
        repeater.repeaterTone = 1000;
        QCOMPARE(f.radio().state()->bandStack, expected.bandStack);
        // The live register went onto the VFO, not into register 1 of 40 m.
        QCOMPARE(f.radio().receivedHex("1A 01 03 01").size(), 0);
        QCOMPARE(f.radio().state()->vfo[0].frequency, std::int64_t(7050000));
        QCOMPARE(f.radio().state()->vfo[0].mode, int(sim::LSB));
        QCOMPARE(f.radio().state()->vfo[0].filter, 2);

        // Read back, the table shows what was written.
        for (int row = 0; row < 39; ++row) {
            for (int column = 1; column <= 8; ++column)
                list->setCell(row, column, QString());
        }
        readRegisters(f);
        QCOMPARE(rowCells(*list, 13),
                 (QStringList{"14100.500", "CW", "3", "-", "-", "-", "-", ""}));
        QCOMPARE(rowCells(*list, 31),
                 (QStringList{"145675.000", "FM", "1", "Off", "100.0", "Off", "-", "DUP-"}));
    }

    void bandButtonRecallsRegistersInTurn_data() { modes(); }
    void bandButtonRecallsRegistersInTurn()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        auto *button = f.control<QPushButton>("BevelBand", 5);
        QVERIFY(button);
        const struct
        {
            std::int64_t hz;
            int mode;
        } expected[] = {{14025000, sim::CW}, {14074000, sim::USB}, {14200000, sim::USB}};
        for (const auto &e : expected) {
            button->click();
            QVERIFY(f.drain());
            const sim::ChannelData &vfo =
                f.radio().state()->vfo[std::size_t(f.radio().state()->activeVfo)];
            QCOMPARE(vfo.frequency, e.hz);
            QCOMPARE(vfo.mode, e.mode);
            QCOMPARE(f.window().state().frequ, int(e.hz));
            QVERIFY(!f.window().state().BevelBandPushed);
        }
        QCOMPARE(qb::test::firstOfEach(f.radio().receivedHex("1A 01")),
                 (QStringList{"FE FE 70 00 1A 01 05 01 FD", "FE FE 70 00 1A 01 05 02 FD",
                              "FE FE 70 00 1A 01 05 03 FD"}));
        // The band button's reads are for the recall: the table shows what the page read, and
        // the page read nothing.
        auto *list = f.control<qb::ListBox>("ListVFO");
        for (const int row : {12, 13, 14})
            QCOMPARE(rowCells(*list, row), QStringList(8));
        QCOMPARE(f.notifier().messages(), QStringList());
    }

    // Without a selected register the editor row is empty and out of use: nothing can be typed
    // and "Use" cannot be pressed. A register chosen with the mouse brings it into use, and
    // taking the selection away empties it again. With the mouse and the keys.
    void theEditorWaitsForARegister()
    {
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.window().show();
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        f.control<qb::TabPanel>("TabMain")->setValue(kVfoRegisterPage);
        auto *list = f.control<qb::ListBox>("ListVFO");
        auto *qrg = f.control<QLineEdit>("EditQRG5");
        auto *use = f.control<QPushButton>("PushUse5");
        QTRY_VERIFY(use->isVisible());
        const QStringList bound{"EditQRG5", "PopMode5", "PopFilter5", "PushUse5"};
        const auto enabled = [&f, &bound] {
            QStringList on;
            for (const QString &name : bound) {
                if (f.control<QWidget>(name)->isEnabled())
                    on << name;
            }
            return on;
        };
        const auto emptyEditor = [&f, qrg] {
            QCOMPARE(qrg->text(), QString());
            QCOMPARE(f.control<QComboBox>("PopMode5")->currentText(), QString("CW"));
            QCOMPARE(f.control<QComboBox>("PopFilter5")->currentText(), QString("1"));
            for (const char *name : {"PopRXSub5", "PopTXSub5", "PopDTCS5", "PopDup5"}) {
                QCOMPARE(f.control<QComboBox>(name)->currentIndex(), 0);
                QVERIFY2(!f.control<QWidget>(name)->isEnabled(), name);
            }
            QCOMPARE(f.control<QComboBox>("PopCode5")->currentIndex(), -1);
        };

        QCOMPARE(list->listIndex(), -1);
        QCOMPARE(enabled(), QStringList());
        emptyEditor();
        QTest::mouseClick(qrg, Qt::LeftButton);
        QTest::keyClicks(qrg, "14100");
        QTest::mouseClick(use, Qt::LeftButton);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
        QCOMPARE(qrg->text(), QString());

        // 20m/2 chosen with the mouse, a frequency typed and stored.
        list->setCell(13, 2, QStringLiteral("AM"));
        list->setCell(13, 3, QStringLiteral("2"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(13, 1)).center());
        QCOMPARE(list->listIndex(), 13);
        QCOMPARE(enabled(), bound);
        QCOMPARE(f.control<QComboBox>("PopMode5")->currentText(), QString("AM"));
        QTest::mouseClick(qrg, Qt::LeftButton);
        qrg->selectAll();
        QTest::keyClicks(qrg, "14100");
        QTest::mouseClick(use, Qt::LeftButton);
        QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
        QCOMPARE(rowCells(*list, 13).mid(0, 3), (QStringList{"14100.000", "AM", "2"}));
        QCOMPARE(list->cell(13, 9), QString("X"));

        // 20m/3, never read, shows the start rows, not 20m/2's mode and filter.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(14, 1)).center());
        QCOMPARE(list->listIndex(), 14);
        QCOMPARE(f.control<QComboBox>("PopMode5")->currentText(), QString("CW"));
        QCOMPARE(f.control<QComboBox>("PopFilter5")->currentText(), QString("1"));
        QCOMPARE(qrg->text(), QString());

        // The selection taken away: the editor is emptied and out of use again.
        list->setListIndex(-1);
        QCOMPARE(enabled(), QStringList());
        emptyEditor();
    }
};

// 20m/2 holds a file's register when "Read from TRX" is pressed, and the radio answers its read
// as the case says: the row keeps its label alone, the rest of the read lands, one message
// names it, and "Write to TRX" with "Write All" sends every other register but not that one,
// and names it. Read again with the radio answering, the row is the radio's.
void VfoRegisterEndToEndTest::aRegisterNotGivenWholeIsLeftUnread_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<ReadFault>("fault");
    QTest::addColumn<QString>("why");
    const struct
    {
        const char *name;
        ReadFault fault;
        const char *why;
    } rows[] = {
        {"refused", ReadFault::Refused, "refused"},
        {"silent", ReadFault::Silent, "no answer"},
        {"one byte short", ReadFault::OneByteShort, "a register of 18 bytes, not 19"},
        {"one byte long", ReadFault::OneByteLong, "a register of 20 bytes, not 19"},
    };
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const auto &row : rows)
            QTest::addRow("%s, %s", name, row.name)
                << mode << row.fault << QString::fromLatin1(row.why);
    }
}

void VfoRegisterEndToEndTest::aRegisterNotGivenWholeIsLeftUnread()
{
    QFETCH(LinkMode, mode);
    QFETCH(ReadFault, fault);
    QFETCH(QString, why);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListVFO");
    const QStringList fromFile{"14195.000", "USB", "2", "-", "-", "-", "-", ""};
    for (int column = 1; column <= 8; ++column)
        list->setCell(13, column, fromFile.at(column - 1));
    spoilReadOf20m2(*f.radio().faults(), fault);

    // A register the radio did not answer while it answered the others is asked again once.
    readRegisters(f);

    QCOMPARE(list->cell(13, 0), QString("20m/2"));
    QCOMPARE(rowCells(*list, 13), QStringList(8));
    QCOMPARE(list->cell(13, 9), QString());
    for (const int row : {0, 12, 14, 38})
        QCOMPARE(rowCells(*list, row),
                 expectedCells(reg(*f.radio().state(), row / 3 + 1, row % 3 + 1)));
    QTRY_COMPARE(f.notifier().messages(),
                 QStringList{"VFO Register: not read from the TRX, marked, and left out of the "
                             "next write until read again or set:\n20m/2: " +
                             why});

    // Every register but 20m/2 goes out; 20m/1, the live one (the radio is on 20 m), onto the
    // VFO.
    const sim::ChannelData kept = reg(*f.radio().state(), 5, 2);
    f.notifier().clear();
    f.radio().clearReceived();
    f.control<QCheckBox>("CheckWriteAll5")->setChecked(true);
    f.control<QPushButton>("PushWrite5")->click();
    QVERIFY(f.drain());
    QTRY_COMPARE(f.notifier().messages(),
                 QStringList{"Not written, the TRX did not give them when they were read (read "
                             "them again or set them first):\n20m/2: " +
                             why});
    const QRegularExpression written("^FE FE 70 00 1A 01 (..) (..) .{3,}FD$");
    const QStringList writes = f.radio().receivedHex("1A 01").filter(written);
    QCOMPARE(writes.size(), 37);
    QCOMPARE(writes.filter(QRegularExpression("^FE FE 70 00 1A 01 05 0[12] ")), QStringList());
    QCOMPARE(reg(*f.radio().state(), 5, 2), kept);

    // The radio answers again: the row is the radio's, and nothing is said. Read once the answer
    // it left out can no longer come late: until then the program could not tell it from the
    // new one, and would ask again.
    f.radio().faults()->refuse = {};
    f.radio().faults()->answerFor = {};
    f.notifier().clear();
    QTRY_COMPARE_WITH_TIMEOUT(f.window().link().pacing().owed(), 0, 10000);
    readRegisters(f);
    QCOMPARE(rowCells(*list, 13), expectedCells(kept));
    QCoreApplication::processEvents();
    QCOMPARE(f.notifier().messages(), QStringList());
}

void VfoRegisterEndToEndTest::theEditorFollowsARead()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    sim::ChannelData &first = reg(*f.radio().state(), 2, 1); // 80 m, register 1
    first = {};
    first.frequency = 3510000;
    first.mode = sim::CW;
    first.filter = 2;
    sim::ChannelData &second = reg(*f.radio().state(), 2, 2);
    second = {};
    second.frequency = 3650000;
    second.mode = sim::LSB;
    second.filter = 1;
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.window().show();
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    f.control<qb::TabPanel>("TabMain")->setValue(kVfoRegisterPage);
    auto *list = f.control<qb::ListBox>("ListVFO");
    auto *qrg = f.control<QLineEdit>("EditQRG5");
    auto *use = f.control<QPushButton>("PushUse5");
    QTRY_VERIFY(use->isVisible());
    const auto clickRow = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 1)).center());
    };
    const auto editor = [&f, qrg] {
        return QStringList{qrg->text(), f.control<QComboBox>("PopMode5")->currentText(),
                           f.control<QComboBox>("PopFilter5")->currentText()};
    };
    const auto readFromTrx = [&f] {
        QVERIFY(qobject_cast<qb::MenuBar1 *>(f.window().menuBar())->choose("TRCVRReadfromTRX"));
        QVERIFY(f.drain());
        QCoreApplication::processEvents();
    };

    // A register never read, selected: the editor is empty until the read fills the row.
    clickRow(3);
    QCOMPARE(list->listIndex(), 3);
    QCOMPARE(qrg->text(), QString());
    readFromTrx();
    QCOMPARE(rowCells(*list, 3).mid(0, 3), (QStringList{"3510.000", "CW", "2"}));
    QCOMPARE(editor(), (QStringList{"3510.000", "CW", "2"}));
    QTest::mouseClick(use, Qt::LeftButton);
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
    QCOMPARE(qrg->text(), QString("3510.000"));
    QCOMPARE(list->cell(3, 9), QString("X"));

    // An edit not yet stored by "Use" is the user's: a read that changes the register keeps it.
    clickRow(4);
    QCOMPARE(editor(), (QStringList{"3650.000", "LSB", "1"}));
    QTest::mouseClick(qrg, Qt::LeftButton);
    qrg->selectAll();
    QTest::keyClicks(qrg, "3600");
    second.frequency = 3620000;
    // Register 3 is marked "X" since "Use": the read asks before it replaces it.
    f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    readFromTrx();
    QCOMPARE(f.notifier().questions().size(), 1);
    QCOMPARE(list->cell(4, 1), QString("3620.000"));
    QCOMPARE(editor(), (QStringList{"3600", "LSB", "1"}));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));

    // "Use" stores the edit: the row holds what the editor shows, and a read that changes the
    // register again shows the radio's register in the editor.
    QTest::mouseClick(use, Qt::LeftButton);
    QCOMPARE(list->cell(4, 1), QString("3600.000"));
    QCOMPARE(list->cell(4, 9), QString("X"));
    QCOMPARE(editor(), (QStringList{"3600.000", "LSB", "1"}));
    second.frequency = 3640000;
    second.mode = sim::USB;
    second.filter = 3;
    f.notifier().clear();
    f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    readFromTrx();
    QCOMPARE(f.notifier().questions().size(), 1);
    QCOMPARE(rowCells(*list, 4).mid(0, 3), (QStringList{"3640.000", "USB", "3"}));
    QTRY_COMPARE(editor(), (QStringList{"3640.000", "USB", "3"}));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

QB_TEST_MAIN(VfoRegisterEndToEndTest)
#include "test_vfo_register_end_to_end.moc"
