// The "VFO Register" page on a fake link: what "Read from TRX", the register decoder, the band
// buttons and "Write to TRX" queue, the editor row, and the page's files.

#include "VfoPageHarness.h"

#include "civ/Bands.h"
#include "link/Request.h"
#include "plist/PreferencesPaths.h"
#include "support/PlistlibReader.h"

#include "pages/channels/RegisterRow.h"
#include "support/TestMain.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using qb::test::VfoPageHarness;

namespace {

// A register reply as the radio sends it, without preamble and address. After 1A 01 come the band
// (05) and the register (01), then the frequency as BCD with the lowest pair first: 00 40 07 14 00
// reads backwards as 0014074000 Hz. 01 02 is USB with filter 2, the next byte holds duplex and
// tone switches, and two tones (00 08 85 is 88.5) and the DTCS code 023 close it. The page counts
// 19 bytes, from the band on.
const QString k20mUsb =
    QStringLiteral("1A 01 05 01 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23");
// Band 01, register 01: 00 00 81 01 00 is 1810000 Hz and 03 01 is CW with filter 1. It answers a
// read on another band than the one under the pressed button.
const QString k160mCw =
    QStringLiteral("1A 01 01 01 00 00 81 01 00 03 01 00 00 08 85 00 08 85 00 00 23");
// Band 03, register 01: 00 00 05 07 00 is 7050000 Hz and 00 02 is LSB with filter 2. It stands for
// the second of two band presses.
const QString k40mLsb =
    QStringLiteral("1A 01 03 01 00 00 05 07 00 00 02 00 00 08 85 00 08 85 00 00 23");

// The frames a band button's recall queues once its register has arrived. The first two carry the
// reply's own bytes, 05 with the frequency and 06 with mode 01 and filter 02; the other three
// carry no value to set. Tests compare the whole list, so a change in the order or number of these
// frames in the page shows up here.
QStringList recallOf20mUsb()
{
    return {"FE FE 70 00 05 00 40 07 14 00 FD", "FE FE 70 00 06 01 02 FD", "FE FE 70 00 03 FD",
            "FE FE 70 00 11 FD", "FE FE 70 00 16 02 FD"};
}

} // namespace

// Each slot builds its own harness, so no rows, marks or waiting reads pass from one test to the
// next. For a slot with a "_data" partner, Qt Test fills the table from the partner first and then
// runs the slot once per row. A row of the table is compared as ten cells joined by "|": label,
// QRG, mode, filter, RX tone, TX tone, DTCS, code, duplex and mark. setRow() leaves out the label,
// so its text starts at the QRG.
class VfoRegisterPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows and registers map onto each other by arithmetic: row / 3 + 1 is the band and row % 3 +
    // 1 the register in it. Thirteen bands of three give the 39 reads, sent in row order.
    void readAsksForAll39Registers()
    {
        VfoPageHarness h;
        const QString before = h.row(12);
        h.get<QPushButton>("PushRead5")->click();
        const QStringList sent = h.takeSent();
        QCOMPARE(sent.size(), 39);
        QCOMPARE(sent.first(), QStringLiteral("FE FE 70 00 1A 01 01 01 FD"));
        // Row 13 gives band 13 / 3 + 1 = 5 and register 13 % 3 + 1 = 2, hence 05 02. The last row,
        // 38, gives 13 03.
        QCOMPARE(sent.at(13), QStringLiteral("FE FE 70 00 1A 01 05 02 FD"));
        QCOMPARE(sent.last(), QStringLiteral("FE FE 70 00 1A 01 13 03 FD"));
        // Asking alone must not touch the table; a row changes when its answer comes or its read
        // fails.
        QCOMPARE(h.row(12), before);
        // Each read names its register, as the page's messages name it.
        QCOMPARE(h.host().requests.size(), 39);
        // The purpose is what lets a later failure be reported by name, so it has to match the
        // label in the row: index 13 is 20m/2.
        QCOMPARE(h.host().requests.at(13).purpose,
                 (qb::RequestPurpose{"VFO Register", "20m/2", 0, 0}));
        QCOMPARE(h.host().requests.last().purpose,
                 (qb::RequestPurpose{"VFO Register", "Gene/3", 0, 0}));

        // With the link refused the button must queue nothing at all, not a part of the 39 reads.
        h.host().linkUsable = false;
        h.get<QPushButton>("PushRead5")->click();
        QVERIFY(h.takeSent().isEmpty());
    }

    // The three rows cover a mode with tones and duplex, one without them, and the last row of the
    // table.
    void repliesFillTheirRows_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("cells");
        // The byte 21 after the mode and filter packs two things: the high digit 2 is DUP+ and the
        // low digit 1 switches the TX tone on. The first tone, 00 08 85, is therefore shown as
        // 88.5, while the second, 00 10 00 (100.0), is present but not switched on, so the RX cell
        // says "Off".
        QTest::newRow("2m/1") << "1A 01 11 01 00 00 50 45 01 05 01 21 00 08 85 00 10 00 00 00 23"
                              << 30 << "2m/1|145500.000|FM|1|Off|88.5|Off|-|DUP+|";
        // Outside FM the four tone cells become "-" and the duplex cell stays empty, although the
        // reply still carries tone bytes and a code.
        QTest::newRow("20m/1") << k20mUsb << 12 << "20m/1|14074.000|USB|2|-|-|-|-||";
        QTest::newRow("Gene/3") << "1A 01 13 03 00 00 10 88 00 06 01 00 00 08 85 00 08 85 00 00 23"
                                << 38 << "Gene/3|88100.000|WFM|1|-|-|-|-||";
    }

    // The read has to be under way before the answer is given, because a register reply that no
    // read waits for fills no row. The closing check makes sure that filling a row sends nothing
    // back to the radio.
    void repliesFillTheirRows()
    {
        QFETCH(QString, reply);
        QFETCH(int, row);
        QFETCH(QString, cells);
        VfoPageHarness h;
        h.read();
        h.answerRead(reply);
        QCOMPARE(h.row(row), cells);
        QVERIFY(h.takeSent().isEmpty());
    }

    // A register marked "X" holds the user's edit, which the radio does not have yet: neither
    // the answer to a read (the edit made while the read went on) nor a band button's read of
    // the register it recalls replaces it.
    void aReplyLeavesAMarkedRegister()
    {
        // The edit is put in after the read has started and before its answer arrives, which is
        // the case of a user typing while the read goes on.
        VfoPageHarness h;
        h.read();
        h.setRow(12, "14000.000|CW|1|-|-|-|-||X");
        // This answer uses up the page's own read of 20m/1. The next reply for the same register
        // therefore belongs to the band button pressed below.
        h.answerRead(k20mUsb);
        QCOMPARE(h.row(12), QStringLiteral("20m/1|14000.000|CW|1|-|-|-|-||X"));
        h.handlers().invoke("BevelBand_Action", nullptr, 5);
        // Clears the frames of the press itself, so that the comparison below sees just the
        // recall.
        h.takeSent();
        h.answerRead(k20mUsb);
        // The mark protects the row, not the radio: the recall still goes out with 14074 kHz from
        // the reply, while the row keeps its 14000.
        QCOMPARE(h.takeSent(), recallOf20mUsb());
        QCOMPARE(h.row(12), QStringLiteral("20m/1|14000.000|CW|1|-|-|-|-||X"));
    }

    // What answers no read still waiting (the line's echo, a register another device asked
    // for, an answer that came after its read had ended) is nobody's register: it fills no row
    // and retunes nothing, whole or not.
    void repliesToNoReadMoveNothing()
    {
        // The three window fields are set by hand to look like a pending press on 20m/1, but no
        // read was queued. This shows that the fields alone do not make a reply count; a waiting
        // request is needed too.
        VfoPageHarness h;
        h.host().window.BevelBandPushed = true;
        h.host().window.BandPushedBand = 5;
        h.host().window.BandPushedRegister = 1;
        const QString before = h.row(12);
        h.receive("1A 01 05 01");                                                    // the echo
        h.receive(k20mUsb);                                                          // whole
        h.receive("1A 01 05 01 00 40 07 14 00 01");                                  // short
        h.receive("1A 01 05 01 00 40 07 14 00 0A 02 00 00 08 85 00 08 85 00 00 23"); // mode
        h.receive("1A 01 14 01 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23"); // band
        QCOMPARE(h.row(12), before);
        QVERIFY(h.host().window.BevelBandPushed);
        QVERIFY(h.takeSent().isEmpty());
        // Messages can be put off to the event loop, so it runs once before the check that none
        // was shown.
        QCoreApplication::processEvents();
        QVERIFY(h.notes().messages().isEmpty());
    }

    // Rows 12 (20m/1) and 14 (20m/3) hold a file's registers when "Read from TRX" is pressed;
    // the radio answers every read whole but 20m/1's, as the case says. The row is left unread
    // (its label alone: nothing the radio did not give), named in the read's one message, and
    // "Write to TRX" with "Write All" leaves it out and names it; the rest is written.
    void aReadNotAnsweredWholeLeavesTheRowUnread_data()
    {
        // The table pairs what comes back for 20m/1 with the reason the page has to give. The
        // reason appears twice in the test, in the message after the read and again in the one
        // after the write.
        QTest::addColumn<QString>("answer"); // empty: none, the read's bound passes
        QTest::addColumn<QString>("why");
        QTest::newRow("refused") << "FA"
                                 << "refused";
        QTest::newRow("silent") << ""
                                << "no answer";
        // The length is counted from the band byte on: 05 01 and 16 more bytes make 18, one less
        // than a whole register.
        QTest::newRow("one byte short")
            << "1A 01 05 01 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00"
            << "a register of 18 bytes, not 19";
        QTest::newRow("one byte long")
            << "1A 01 05 01 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23 00"
            << "a register of 20 bytes, not 19";
        // The length is right here, 19 bytes, but the mode byte is 0A, so the reply is turned down
        // for its content and not for its size.
        QTest::newRow("a mode no register has")
            << "1A 01 05 01 00 40 07 14 00 0A 02 00 00 08 85 00 08 85 00 00 23"
            << "a value no register can hold";
    }

    void aReadNotAnsweredWholeLeavesTheRowUnread()
    {
        QFETCH(QString, answer);
        QFETCH(QString, why);
        VfoPageHarness h;
        // The live register is written with direct commands and not with a register frame. Placing
        // it on 40 m keeps 20m/1 an ordinary register, so that its absence from the write can only
        // come from the failed read.
        h.host().window.frequ = 7074000; // 40m/1 is the live register
        h.get<QCheckBox>("CheckWriteAll5")->setChecked(true);
        // Every register cell holds a value, the duplex too: an unread row keeps none of them.
        h.setRow(12, "14200.000|FM|1|Off|88.5|Off|-|DUP+|");
        // A neighbour in the same band with an old value, to show that one failed read does not
        // stop the others from being taken: the radio's 14074 replaces 14250 here.
        h.setRow(14, "14250.000|LSB|1|-|-|-|-||");
        h.read();
        // With all the other reads answered, the one for row 12 is the last still waiting, so the
        // answer or the timeout below applies to it alone.
        for (int row = 0; row < 39; ++row) {
            if (row != 12)
                h.answerRead(VfoPageHarness::registerBody(row));
        }
        if (answer.isEmpty())
            h.host().giveUpAll();
        else
            h.answerRead("1A 01 05 01", answer);

        // The label stays because it names the row; the other nine cells are empty, so the file's
        // old values cannot pass for the radio's.
        QCOMPARE(h.row(12), QStringLiteral("20m/1|||||||||"));
        QCOMPARE(h.row(14), QStringLiteral("20m/3|14074.000|USB|2|-|-|-|-||"));
        // The message comes after the whole read has ended and through the event loop, so the
        // check waits for it.
        QTRY_COMPARE(h.notes().messages(),
                     QStringList{"VFO Register: not read from the TRX, marked, and left out of "
                                 "the next write until read again or set:\n20m/1: " +
                                 why});
        // One beep goes with the one message, however many registers it lists.
        QCOMPARE(h.notes().beeps(), 1);
        QVERIFY(h.takeSent().isEmpty());

        h.notes().clear();
        h.get<QPushButton>("PushWrite5")->click();
        // With "Write All" on, 39 registers less the unread 20m/1 and the live 40m/1 leave 37
        // register frames.
        const QStringList sent = h.takeSent();
        // The reads of the mode and frequency, 37 registers, the live one's six commands.
        QCOMPARE(sent.size(), 2 + 37 + 6);
        QCOMPARE(sent.filter(QRegularExpression("^FE FE 70 00 1A 01 05 01 ")), QStringList());
        // 20m/3 goes out with the values read, which shows that leaving out a register does not
        // shift the rows that follow.
        QCOMPARE(sent.filter(QRegularExpression("^FE FE 70 00 1A 01 05 03 ")),
                 QStringList{"FE FE 70 00 1A 01 05 03 00 40 07 14 00 01 02 00 00 08 85 00 08 85 "
                             "00 00 23 FD"});
        // The reason from the read is remembered until the write, and the register is named
        // instead of being passed over silently. Compare writeAllSkipsRegistersNeverRead, where
        // rows that were never asked for raise no message.
        QCOMPARE(h.notes().messages(),
                 QStringList{"Not written, the TRX did not give them when they were read (read "
                             "them again or set them first):\n20m/1: " +
                             why});
        // The radio takes the writes: none of them is still on the line when the registers are
        // read again (a write of a register carries the very bytes of its read's answer).
        h.answer(sent.mid(2));

        // Read again and answered whole, the row is the radio's and is written.
        h.notes().clear();
        // A whole answer lifts the exclusion: 20m/1 joins the write again, so the count below
        // rises from 37 to 38 and no message follows.
        h.read();
        for (int row = 0; row < 39; ++row)
            h.answerRead(VfoPageHarness::registerBody(row));
        QCOMPARE(h.row(12), QStringLiteral("20m/1|14074.000|USB|2|-|-|-|-||"));
        h.get<QPushButton>("PushWrite5")->click();
        QCOMPARE(h.takeSent().size(), 2 + 38 + 6);
        QCoreApplication::processEvents();
        QCOMPARE(h.notes().messages(), QStringList());
    }

    // Four presses on one band go through registers 1, 2, 3 and back to 1. The counter is kept per
    // band and advances with the press, without waiting for the radio's answer.
    void bandButtonsCycleTheirRegisters()
    {
        VfoPageHarness h;
        for (int press = 0; press < 4; ++press)
            h.handlers().invoke("BevelBand_Action", nullptr, 5);
        // A press queues two frames, the register read and then a frequency read, so the four
        // presses give eight.
        QCOMPARE(h.takeSent(), (QStringList{"FE FE 70 00 1A 01 05 01 FD", "FE FE 70 00 03 FD",
                                            "FE FE 70 00 1A 01 05 02 FD", "FE FE 70 00 03 FD",
                                            "FE FE 70 00 1A 01 05 03 FD", "FE FE 70 00 03 FD",
                                            "FE FE 70 00 1A 01 05 01 FD", "FE FE 70 00 03 FD"}));
        // The entry holds the register the next press will ask for: after 1, 2, 3, 1 that is 2.
        // Band 6 was not pressed and still stands at 1.
        QCOMPARE(h.host().window.bandstack[5], 2);
        QCOMPARE(h.host().window.bandstack[6], 1);
        QVERIFY(h.host().window.BevelBandPushed);
        // A band button's read is the "Real Time" page's, for its recall.
        QCOMPARE(h.host().requests.at(0).purpose,
                 (qb::RequestPurpose{"Real Time", "band button 20m/1", 0, 0}));
        // Register and frequency reads alternate in the request list, so the second press's
        // register read is at index 2, not 1.
        QCOMPARE(h.host().requests.at(2).purpose,
                 (qb::RequestPurpose{"Real Time", "band button 20m/2", 0, 0}));

        // Bands are sent as two decimal digits. 13, 9 and 10 become the bytes 13, 09 and 10; a
        // plain binary byte would give 0D and 0A for the two-digit ones.
        h.handlers().invoke("BevelBand_Action", nullptr, 13);
        h.handlers().invoke("BevelBand_Action", nullptr, 9);
        h.handlers().invoke("BevelBand_Action", nullptr, 10);
        QCOMPARE(h.takeSent(), (QStringList{"FE FE 70 00 1A 01 13 01 FD", "FE FE 70 00 03 FD",
                                            "FE FE 70 00 1A 01 09 01 FD", "FE FE 70 00 03 FD",
                                            "FE FE 70 00 1A 01 10 01 FD", "FE FE 70 00 03 FD"}));
    }

    // With the link refused the press still raises its flag, but the band's counter stays at 1.
    // The next press will thus ask for the register the refused one would have read.
    void aRefusedBandPressQueuesNothing()
    {
        VfoPageHarness h;
        h.host().linkUsable = false;
        h.handlers().invoke("BevelBand_Action", nullptr, 5);
        QVERIFY(h.takeSent().isEmpty());
        QVERIFY(h.host().window.BevelBandPushed);
        QCOMPARE(h.host().window.bandstack[5], 1);
        // Nothing was asked for, so no register reply retunes the radio.
        h.host().linkUsable = true;
        // The flag is still up at this point, yet the reply is ignored because no read was queued
        // for it.
        h.receive(k20mUsb);
        QVERIFY(h.takeSent().isEmpty());
    }

    // The band press's own read retunes the radio and leaves the table as the page read it;
    // the answers to "Read from TRX" fill their rows and leave the radio alone.
    void onlyTheAskedRegisterRetunes()
    {
        // Two reads of 20m/1 wait at the same time after these steps, first the band button's and
        // then the page's. The order of the two calls decides which of them the first reply
        // answers.
        VfoPageHarness h;
        h.handlers().invoke("BevelBand_Action", nullptr, 5);
        h.takeSent();
        QCOMPARE(h.host().window.BandPushedBand, 5);
        QCOMPARE(h.host().window.BandPushedRegister, 1);
        h.read();

        // A reply for another register fills its row in the normal way and leaves the press
        // waiting.
        h.answerRead(k160mCw);
        QCOMPARE(h.row(0), QStringLiteral("160m/1|1810.000|CW|1|-|-|-|-||"));
        QVERIFY(h.takeSent().isEmpty());
        QVERIFY(h.host().window.BevelBandPushed);

        // The band press asked first: the first echo of 20m/1's read is its.
        h.answerRead(k20mUsb);
        // The recall ends the wait: the flag is dropped and the band goes back to 0, so that no
        // later reply can retune the radio. Row 12 is still empty, since this answer was not for
        // the table.
        QCOMPARE(h.takeSent(), recallOf20mUsb());
        QVERIFY(!h.host().window.BevelBandPushed);
        QCOMPARE(h.host().window.BandPushedBand, 0);
        QCOMPARE(h.row(12), QStringLiteral("20m/1|||||||||"));

        // The page's own read of the register only fills the row.
        h.answerRead(k20mUsb);
        // The very same bytes now have the other effect: the row is filled and no frame is sent.
        QVERIFY(h.takeSent().isEmpty());
        QCOMPARE(h.row(12), QStringLiteral("20m/1|14074.000|USB|2|-|-|-|-||"));
    }

    // Both reads are answered, but the second press has replaced the band and register the page
    // waits for. The reply for 20 m thus does nothing, and the one for 40 m is recalled.
    void theLatestPressDecides()
    {
        VfoPageHarness h;
        h.handlers().invoke("BevelBand_Action", nullptr, 5);
        h.handlers().invoke("BevelBand_Action", nullptr, 3);
        h.takeSent();
        h.answerRead(k20mUsb); // the answer to the first press
        QVERIFY(h.takeSent().isEmpty());
        h.answerRead(k40mLsb);
        // The recall carries the bytes of the 40 m reply, 7050000 Hz and 00 02 for LSB with filter
        // 2. Neither row is filled, since band buttons leave the table alone when they read.
        QCOMPARE(h.takeSent(),
                 (QStringList{"FE FE 70 00 05 00 00 05 07 00 FD", "FE FE 70 00 06 00 02 FD",
                              "FE FE 70 00 03 FD", "FE FE 70 00 11 FD", "FE FE 70 00 16 02 FD"}));
        QCOMPARE(h.row(6), QStringLiteral("40m/1|||||||||"));
        QCOMPARE(h.row(12), QStringLiteral("20m/1|||||||||"));
    }

    // The link is lost between the request and its answer. The recall cannot be sent, but the wait
    // must still end; otherwise the flag would stay up with no read left to clear it.
    void aRecallWithTheLinkRefusedClearsTheWait()
    {
        VfoPageHarness h;
        h.handlers().invoke("BevelBand_Action", nullptr, 5);
        h.takeSent();
        h.host().linkUsable = false;
        h.answerRead(k20mUsb);
        QVERIFY(h.takeSent().isEmpty());
        QVERIFY(!h.host().window.BevelBandPushed);
        QCOMPARE(h.row(12), QStringLiteral("20m/1|||||||||"));
    }

    // Marked rows go out as register frames in row order, and the live register comes last as
    // direct commands. Row 14 holds values but has neither a mark nor "Write All", so it is left
    // out.
    void writeSendsMarkedRowsAndTheLiveRegister()
    {
        VfoPageHarness h;
        // 14074 kHz lies in 20 m, so 20m/1 is the live register. It is sent as 00 (frequency), 01
        // (mode and filter), 0F (duplex) and three 16 switches instead of a 1A 01 05 01 frame.
        h.host().window.frequ = 14074000;
        h.setRow(12, "14195.000|USB|2|-|-|-|-||X");
        h.setRow(13, "14195.000|USB|2|-|-|-|-||X");
        h.setRow(14, "14200.000|CW|1|-|-|-|-||");
        h.setRow(32, "145500.000|FM|1|Off|88.5|Off|-|DUP-|X");
        h.get<QPushButton>("PushWrite5")->click();
        const QStringList sent = h.takeSent();
        QCOMPARE(
            sent,
            (QStringList{
                "FE FE 70 00 07 FD", "FE FE 70 00 03 FD",
                "FE FE 70 00 1A 01 05 02 00 50 19 14 00 01 02 00 00 08 85 00 08 85 00 00 23 FD",
                "FE FE 70 00 1A 01 11 03 00 00 50 45 01 05 01 11 00 08 85 00 08 85 00 00 23 FD",
                "FE FE 70 00 00 00 50 19 14 00 FD", "FE FE 70 00 01 01 02 FD",
                "FE FE 70 00 0F 10 FD", "FE FE 70 00 16 42 00 FD", "FE FE 70 00 16 43 00 FD",
                "FE FE 70 00 16 4B 00 FD"}));
        // The marks stay until the radio takes the frames.
        QCOMPARE(h.list()->cell(13, 9), QStringLiteral("X"));
        // The first two frames change no register, so the answers start with the third. A mark
        // goes when the radio has accepted its row, and for the live register that means all six
        // commands.
        h.answer(sent.mid(2));
        QCOMPARE(h.list()->cell(12, 9), QString());
        QCOMPARE(h.list()->cell(13, 9), QString());
        QCOMPARE(h.list()->cell(32, 9), QString());
        QVERIFY(h.notes().messages().isEmpty());
    }

    // A tone on the live register needs one more command than the usual six: 1B 00 sets the tone
    // to 00 08 85 (88.5) before 16 42 01 switches it on. DUP- turns the duplex frame from 0F 10
    // into 0F 11. RX tone and DTCS are off, so 16 43 and 16 4B carry 00.
    void theLiveRegisterSendsItsTones()
    {
        VfoPageHarness h;
        h.host().window.frequ = 145600000;
        h.setRow(30, "145600.000|FM|1|Off|88.5|Off|-|DUP-|X");
        h.get<QPushButton>("PushWrite5")->click();
        QCOMPARE(h.takeSent(),
                 (QStringList{"FE FE 70 00 07 FD", "FE FE 70 00 03 FD",
                              "FE FE 70 00 00 00 00 60 45 01 FD", "FE FE 70 00 01 05 01 FD",
                              "FE FE 70 00 0F 11 FD", "FE FE 70 00 1B 00 00 08 85 FD",
                              "FE FE 70 00 16 42 01 FD", "FE FE 70 00 16 43 00 FD",
                              "FE FE 70 00 16 4B 00 FD"}));
    }

    // The band of the live register comes from the frequency: 433.5 MHz is band 12 and 147 MHz is
    // still 2 m, band 11. 15 MHz lies in no amateur band and falls to general coverage, band 13.
    void theLiveBandKnows70cmAndGeneralCoverage_data()
    {
        QTest::addColumn<int>("frequ");
        QTest::addColumn<int>("liveRow");
        QTest::newRow("70 cm") << 433500000 << 33;
        QTest::newRow("2 m above 146 MHz") << 147000000 << 30;
        QTest::newRow("general coverage") << 15000000 << 36;
    }

    // The first registers of three bands are marked, and one of them is live. Which one is live
    // decides which register frame is missing, while the total stays the same in all three cases.
    void theLiveBandKnows70cmAndGeneralCoverage()
    {
        QFETCH(int, frequ);
        QFETCH(int, liveRow);
        VfoPageHarness h;
        h.host().window.frequ = frequ;
        h.setRow(30, "145500.000|FM|1|Off|Off|Off|-||X");
        h.setRow(33, "433500.000|FM|1|Off|Off|Off|-||X");
        h.setRow(36, "15000.000|AM|2|-|-|-|-||X");
        h.get<QPushButton>("PushWrite5")->click();
        const QStringList sent = h.takeSent();
        // Two register frames and the live register's six commands.
        QCOMPARE(sent.size(), 2 + 2 + 6);
        // The band digits follow from the row: 30 / 3 + 1 = 11, 33 / 3 + 1 = 12 and 36 / 3 + 1 =
        // 13.
        const QString liveRegister = QStringLiteral("FE FE 70 00 1A 01 %1 01")
                                         .arg(liveRow == 30   ? "11"
                                              : liveRow == 33 ? "12"
                                                              : "13");
        for (const QString &frame : sent)
            QVERIFY2(!frame.startsWith(liveRegister), qPrintable(frame));
    }

    // The live register gets its direct commands only when it is to be written. Without a mark the
    // press ends after the two opening frames.
    void nothingMarkedSendsTwoFrames()
    {
        VfoPageHarness h;
        h.host().window.frequ = 14074000;
        h.get<QPushButton>("PushWrite5")->click();
        QCOMPARE(h.takeSent(), (QStringList{"FE FE 70 00 07 FD", "FE FE 70 00 03 FD"}));
    }

    // Row 13 has no mode and row 14 a frequency of zero. Both are skipped without stopping the
    // pass, so row 15 behind them is still written and loses its mark, and one message lists the
    // skipped ones with their reasons.
    void rowsThatCannotBeEncodedKeepTheirMarks()
    {
        VfoPageHarness h;
        h.host().window.frequ = 7074000;
        h.setRow(13, "14195.000||2|-|-|-|-||X");
        h.setRow(14, "0.000|USB|2|-|-|-|-||X");
        h.setRow(15, "18100.000|USB|2|-|-|-|-||X");
        h.get<QPushButton>("PushWrite5")->click();
        const QStringList sent = h.takeSent();
        QCOMPARE(
            sent,
            (QStringList{
                "FE FE 70 00 07 FD", "FE FE 70 00 03 FD",
                "FE FE 70 00 1A 01 06 01 00 00 10 18 00 01 02 00 00 08 85 00 08 85 00 00 23 FD"}));
        h.answer(sent.mid(2));
        // Keeping the mark leaves the edit protected from reads and due for the next write once
        // the user has corrected it.
        QCOMPARE(h.list()->cell(13, 9), QStringLiteral("X"));
        QCOMPARE(h.list()->cell(14, 9), QStringLiteral("X"));
        QCOMPARE(h.list()->cell(15, 9), QString());
        QCOMPARE(h.notes().messages(),
                 QStringList{"These registers were not written:\n20m/2: Mode unknown\n20m/3: QRG "
                             "not valid"});
        QCOMPARE(h.notes().beeps(), 1);
    }

    // "Write All" means all rows that hold a register. The other 38 rows are empty here and are
    // passed over without a message, the live 40m/1 among them, so its six commands are missing
    // too.
    void writeAllSkipsRegistersNeverRead()
    {
        VfoPageHarness h;
        h.host().window.frequ = 7074000;
        h.get<QCheckBox>("CheckWriteAll5")->setChecked(true);
        h.setRow(0, "1810.000|CW|1|-|-|-|-||");
        h.get<QPushButton>("PushWrite5")->click();
        QCOMPARE(
            h.takeSent(),
            (QStringList{
                "FE FE 70 00 07 FD", "FE FE 70 00 03 FD",
                "FE FE 70 00 1A 01 01 01 00 00 81 01 00 03 01 00 00 08 85 00 08 85 00 00 23 FD"}));
        QVERIFY(h.notes().messages().isEmpty());
    }

    // The page cannot tell which register is live until it knows the frequency. It sends the two
    // opening frames, holds the rest back and leaves the marks in place meanwhile.
    void anUnknownFrequencyMakesTheWriteWait()
    {
        VfoPageHarness h;
        h.setRow(33, "433500.000|FM|1|Off|Off|Off|-||X");
        h.setRow(12, "14074.000|USB|2|-|-|-|-||X");
        h.get<QPushButton>("PushWrite5")->click();
        QCOMPARE(h.takeSent(), (QStringList{"FE FE 70 00 07 FD", "FE FE 70 00 03 FD"}));
        QVERIFY(h.page().writeWaitsForFrequency());
        QCOMPARE(h.list()->cell(33, 9), QStringLiteral("X"));

        // The frequency reply (the live decoder sets frequ) lets the write go on: 70 cm is live.
        h.host().window.frequ = 433500000;
        // The body is 0433500000 Hz with the lowest pair first. The page goes by the window's
        // frequency, so that has to be set before the reply arrives.
        h.receive("03 00 00 50 33 04");
        QVERIFY(!h.page().writeWaitsForFrequency());
        const QStringList sent = h.takeSent();
        h.answer(sent);
        // With 70 cm live, 20m/1 is written as a register frame and 70cm/1 through the direct
        // commands. The two opening frames are not sent again.
        QCOMPARE(
            sent,
            (QStringList{
                "FE FE 70 00 1A 01 05 01 00 40 07 14 00 01 02 00 00 08 85 00 08 85 00 00 23 FD",
                "FE FE 70 00 00 00 00 50 33 04 FD", "FE FE 70 00 01 05 01 FD",
                "FE FE 70 00 0F 10 FD", "FE FE 70 00 16 42 00 FD", "FE FE 70 00 16 43 00 FD",
                "FE FE 70 00 16 4B 00 FD"}));
        QCOMPARE(h.list()->cell(33, 9), QString());
    }

    // A register the radio refused (FA) or did not answer keeps its mark, or gets one when "Write
    // All" sent it unmarked, and is named once the pass has ended; a later frame of the live
    // register taken does not clear the mark of one not taken.
    void registersNotTakenAreMarked_data()
    {
        // In both messages 20m/2 stands before 20m/1, because the live register is written after
        // the register frames.
        QTest::addColumn<QString>("answer"); // empty: none, the write's bound passes
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << "FA"
                                 << "Not written, the TRX refused these registers:\n20m/2\n20m/1";
        QTest::newRow("not answered") << ""
                                      << "Not known to be written, no answer from the TRX for "
                                         "these registers:\n20m/2\n20m/1";
    }
    void registersNotTakenAreMarked()
    {
        QFETCH(QString, answer);
        QFETCH(QString, said);
        VfoPageHarness h;
        // The pass has ten frames: two to open, then 20m/2 at index 2, 2m/3 at 3 and the live
        // 20m/1 at 4 to 9. The slices below pick from this order.
        h.host().window.frequ = 14074000;
        h.setRow(12, "14195.000|USB|2|-|-|-|-||X");
        // This row starts without a mark and is sent because of "Write All"; it has to end up
        // marked when the radio does not take it.
        h.setRow(13, "14195.000|USB|2|-|-|-|-||");
        h.setRow(32, "145500.000|FM|1|Off|88.5|Off|-|DUP-|X");
        h.get<QCheckBox>("CheckWriteAll5")->setChecked(true);
        h.get<QPushButton>("PushWrite5")->click();
        const QStringList sent = h.takeSent();
        QCOMPARE(sent.size(), 10);
        // Not answered: nothing comes for it, and its bound passes once the pass is through.
        if (!answer.isEmpty())
            h.answer(sent.mid(2, 1), answer); // 20m/2
        h.answer(sent.mid(3, 1));             // 2m/3
        if (!answer.isEmpty())
            h.answer(sent.mid(4, 3), answer); // 20m/1, the live register: frequency, mode, duplex
        // The pass is still running, so nothing may be said yet; otherwise the user would get a
        // message per register instead of one for all.
        QVERIFY(h.notes().messages().isEmpty());
        // The last three commands of the live register are accepted. Its mark must stay all the
        // same, because the three before them were not.
        h.answer(sent.mid(7));
        h.host().giveUpAll();
        QCOMPARE(h.list()->cell(13, 9), QStringLiteral("X"));
        QCOMPARE(h.list()->cell(32, 9), QString());
        QCOMPARE(h.list()->cell(12, 9), QStringLiteral("X"));
        QTRY_COMPARE(h.notes().messages(), QStringList{said});
        QCOMPARE(h.notes().beeps(), 1);
    }

    // The page's own wait runs out in real time here, so this test is slow, and that wait has to
    // stay below the ten seconds allowed. Afterwards the write is given up as a whole: the mark
    // stays, no register is sent, and a late frequency finds nothing waiting.
    void aFrequencyThatNeverComesIsSaid()
    {
        VfoPageHarness h;
        h.setRow(12, "14074.000|USB|2|-|-|-|-||X");
        h.get<QPushButton>("PushWrite5")->click();
        h.takeSent(); // the read has left the queue
        QTRY_COMPARE_WITH_TIMEOUT(h.notes().messages().size(), 1, 10000);
        QCOMPARE(h.notes().messages().first(),
                 QStringLiteral(
                     "The radio did not report its frequency, so the registers were not written."));
        QVERIFY(!h.page().writeWaitsForFrequency());
        QCOMPARE(h.list()->cell(12, 9), QStringLiteral("X"));
        QVERIFY(h.takeSent().isEmpty());
    }

    void selectingARowFillsTheEditor()
    {
        VfoPageHarness h;
        // DTCS is on in this row, so the code box must be enabled and show the row's 754.
        h.setRow(30, "145500.000|FM|1|Off|Off|NR|754|DUP+|");
        h.list()->setListIndex(30);
        QCOMPARE(h.get<QLineEdit>("EditQRG5")->text(), QStringLiteral("145500.000"));
        QCOMPARE(h.combo("PopMode5")->currentText(), QStringLiteral("FM"));
        QCOMPARE(h.combo("PopDTCS5")->currentText(), QStringLiteral("NR"));
        QCOMPARE(h.combo("PopCode5")->currentText(), QStringLiteral("754"));
        QVERIFY(h.combo("PopCode5")->isEnabled());
        QCOMPARE(h.combo("PopRXSub5")->currentText(), QStringLiteral("Off"));
        QCOMPARE(h.combo("PopDup5")->currentText(), QStringLiteral("DUP+"));

        // A tone row with a decimal comma; DTCS off leaves the code popup without a row.
        h.setRow(31, "145500.000|FM|1|88,5|88,5|Off|-|DUP-|");
        // Cells may hold a decimal comma, but the popups list tones with a point; "88,5" has to
        // find the entry "88.5".
        h.list()->setListIndex(31);
        QCOMPARE(h.combo("PopRXSub5")->currentText(), QStringLiteral("88.5"));
        QCOMPARE(h.combo("PopTXSub5")->currentText(), QStringLiteral("88.5"));
        QCOMPARE(h.combo("PopDTCS5")->currentText(), QStringLiteral("Off"));
        QVERIFY(!h.combo("PopCode5")->isEnabled());
        QVERIFY(h.notes().messages().isEmpty());

        // In USB the tone cells hold "-", which no tone popup offers. The popups show "Off" and
        // are disabled, so nothing of the FM row shown before remains.
        h.setRow(12, "14195.000|USB|2|-|-|-|-||");
        h.list()->setListIndex(12);
        QCOMPARE(h.combo("PopMode5")->currentText(), QStringLiteral("USB"));
        QCOMPARE(h.combo("PopFilter5")->currentText(), QStringLiteral("2"));
        QVERIFY(!h.combo("PopRXSub5")->isEnabled());
        QVERIFY(!h.combo("PopDTCS5")->isEnabled());
        QCOMPARE(h.combo("PopRXSub5")->currentText(), QStringLiteral("Off"));
    }

    // The steps build on each other. DTCS and sub tones exclude one another, so choosing an RX
    // tone turns DTCS off and disables its code; the TX tone follows the RX tone. Leaving FM
    // resets and disables them all.
    void theInterlocks()
    {
        VfoPageHarness h;
        QComboBox *mode = h.combo("PopMode5");
        mode->setCurrentIndex(mode->findText("FM"));
        QComboBox *rx = h.combo("PopRXSub5");
        QComboBox *tx = h.combo("PopTXSub5");
        QComboBox *dtcs = h.combo("PopDTCS5");
        QComboBox *code = h.combo("PopCode5");
        // Switching DTCS on selects a code at once, 023, so an enabled DTCS never stands without
        // one here.
        dtcs->setCurrentIndex(dtcs->findText("RN"));
        QCOMPARE(code->currentText(), QStringLiteral("023"));
        QVERIFY(code->isEnabled());
        rx->setCurrentIndex(rx->findText("100.0"));
        QCOMPARE(tx->currentText(), QStringLiteral("100.0"));
        QCOMPARE(dtcs->currentText(), QStringLiteral("Off"));
        QVERIFY(!code->isEnabled());
        // Row 0 is "Off". As the RX tone is on, the choice is undone and the TX popup goes back to
        // 100.0, with a message telling why.
        tx->setCurrentIndex(0);
        QCOMPARE(tx->currentText(), QStringLiteral("100.0"));
        QCOMPARE(h.notes().messages(),
                 QStringList{"When RX Sub Tone is on then must TX Sub Tone be on also!"});
        mode->setCurrentIndex(mode->findText("USB"));
        QCOMPARE(rx->currentText(), QStringLiteral("Off"));
        QCOMPARE(tx->currentText(), QStringLiteral("Off"));
        QVERIFY(!rx->isEnabled());
        QVERIFY(!h.combo("PopDup5")->isEnabled());
    }

    // Both band edges belong to the band: 7000 and 7300 are stored, while 7300.001, one hertz
    // more, is refused. General coverage takes 15000.5, which also shows that a comma is read and
    // stored as a point. 300000 kHz gets the other message, since it is outside the radio and not
    // just outside a band.
    void useChecksTheBand_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("qrg");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("40m low edge") << 6 << "7000"
                                      << ""
                                      << "7000.000";
        QTest::newRow("40m high edge") << 7 << "7300"
                                       << ""
                                       << "7300.000";
        QTest::newRow("40m above") << 8 << "7300.001"
                                   << "QRG is not for this band !"
                                   << "";
        QTest::newRow("80m on a 40m row") << 6 << "3500"
                                          << "QRG is not for this band !"
                                          << "";
        QTest::newRow("70cm") << 33 << "433500"
                              << ""
                              << "433500.000";
        QTest::newRow("2m on a 70cm row") << 34 << "145500"
                                          << "QRG is not for this band !"
                                          << "";
        QTest::newRow("general coverage") << 36 << "15000,5"
                                          << ""
                                          << "15000.500";
        QTest::newRow("outside the radio") << 37 << "300000"
                                           << "QRG is out of range !"
                                           << "";
    }

    void useChecksTheBand()
    {
        QFETCH(int, row);
        QFETCH(QString, qrg);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        VfoPageHarness h;
        // A row has to be selected first, because its band is what the frequency is checked
        // against.
        h.list()->setListIndex(row);
        h.get<QLineEdit>("EditQRG5")->setText(qrg);
        h.get<QPushButton>("PushUse5")->click();
        if (message.isEmpty()) {
            QVERIFY(h.notes().messages().isEmpty());
            QCOMPARE(h.list()->cell(row, 1), stored);
            QCOMPARE(h.list()->cell(row, 9), QStringLiteral("X"));
        } else {
            // A refused entry leaves the row without a mark, so "Write to TRX" will not send it.
            QCOMPARE(h.notes().messages(), QStringList{message});
            QCOMPARE(h.notes().beeps(), 1);
            if (row >= 0)
                QCOMPARE(h.list()->cell(row, 9), QString());
        }
    }

    // With no register selected the editor row is empty and out of use; "Use" has no register
    // to check a frequency against, so it says nothing and leaves the field alone.
    void withoutARegisterTheEditorIsEmptyAndOff()
    {
        // The four listed controls depend on the selection alone. The tone, DTCS and duplex popups
        // depend on the mode as well and are checked one by one further down.
        VfoPageHarness h;
        const QStringList bound{"EditQRG5", "PopMode5", "PopFilter5", "PushUse5"};
        const auto enabled = [&h, &bound] {
            QStringList on;
            for (const QString &name : bound) {
                if (h.get<QWidget>(name)->isEnabled())
                    on << name;
            }
            return on;
        };
        QCOMPARE(enabled(), QStringList());
        // Filter 2, a DTCS code and DUP+ all differ from the start values, so anything left behind
        // after the selection is removed will be seen.
        h.setRow(30, "145500.000|FM|2|Off|Off|NR|754|DUP+|");
        h.list()->setListIndex(30);
        QCOMPARE(enabled(), bound);
        QCOMPARE(h.combo("PopCode5")->currentText(), QStringLiteral("754"));

        h.list()->setListIndex(-1);
        QCOMPARE(enabled(), QStringList());
        QCOMPARE(h.get<QLineEdit>("EditQRG5")->text(), QString());
        // The empty editor shows fixed start rows, CW and filter 1, and the code popup has no row
        // at all.
        QCOMPARE(h.combo("PopMode5")->currentText(), QStringLiteral("CW"));
        QCOMPARE(h.combo("PopFilter5")->currentText(), QStringLiteral("1"));
        for (const char *name : {"PopRXSub5", "PopTXSub5", "PopDTCS5", "PopDup5"}) {
            QCOMPARE(h.combo(name)->currentIndex(), 0);
            QVERIFY2(!h.combo(name)->isEnabled(), name);
        }
        QCOMPARE(h.combo("PopCode5")->currentIndex(), -1);
        QVERIFY(!h.combo("PopCode5")->isEnabled());

        h.get<QLineEdit>("EditQRG5")->setText("14100");
        // The method is called directly because a click on a disabled button does nothing in Qt,
        // so the click would not reach the check inside the method.
        h.page().PushUse5_Action();
        QVERIFY(h.notes().messages().isEmpty());
        QCOMPARE(h.notes().beeps(), 0);
        QCOMPARE(h.get<QLineEdit>("EditQRG5")->text(), QStringLiteral("14100"));
        for (int row = 0; row < 39; ++row)
            QCOMPARE(h.list()->cell(row, 9), QString());

        // A register with empty cells shows the start rows, not the register shown before.
        h.list()->setListIndex(30);
        h.list()->setListIndex(0);
        QCOMPARE(h.combo("PopFilter5")->currentText(), QStringLiteral("1"));
        QCOMPARE(h.combo("PopCode5")->currentIndex(), -1);
        QCOMPARE(h.get<QLineEdit>("EditQRG5")->text(), QString());
    }

    // FM is chosen before the tone and the duplex, since other modes disable and reset those
    // popups. A TX tone without an RX tone is allowed; the reverse is not. The filter was not
    // touched and is stored as its start value 1, and the code becomes "-" because DTCS is off.
    void useStoresTheEditor()
    {
        VfoPageHarness h;
        h.list()->setListIndex(32);
        h.get<QLineEdit>("EditQRG5")->setText("145600");
        QComboBox *mode = h.combo("PopMode5");
        mode->setCurrentIndex(mode->findText("FM"));
        h.combo("PopTXSub5")->setCurrentIndex(h.combo("PopTXSub5")->findText("88.5"));
        h.combo("PopDup5")->setCurrentIndex(1);
        h.get<QPushButton>("PushUse5")->click();
        QCOMPARE(h.row(32), QStringLiteral("2m/3|145600.000|FM|1|Off|88.5|Off|-|DUP-|X"));
    }

    void saveAndLoadDefault()
    {
        VfoPageHarness h;
        h.setRow(0, "1810.000|CW|1|-|-|-|-||X");
        h.setRow(38, "88100.000|WFM|1|-|-|-|-||");
        h.get<QPushButton>("PushSave5")->click();
        QVERIFY(h.notes().messages().isEmpty());

        // The file is read back with plistlib and not with the application's own reader, so an
        // error that writing and reading share cannot hide.
        const QString path = h.sandbox().preferencesFile("Quillbarrow6.plist");
        QString error;
        const QJsonObject root = qb::test::readWithPlistlib(path, &error);
        QVERIFY2(!root.isEmpty(), qPrintable(error));
        const QJsonArray rows =
            root.value("ListVFO.-2147483648").toObject().value("elements").toArray();
        // The whole table is saved, 39 rows of ten cells with labels and marks, and not just the
        // rows in use.
        QCOMPARE(rows.size(), 39);
        QCOMPARE(rows.at(0).toArray().size(), 10);
        QCOMPARE(rows.at(0).toArray().at(0).toString(), QStringLiteral("160m/1"));
        QCOMPARE(rows.at(0).toArray().at(1).toString(), QStringLiteral("1810.000"));
        QCOMPARE(rows.at(0).toArray().at(9).toString(), QStringLiteral("X"));
        QCOMPARE(rows.at(38).toArray().at(2).toString(), QStringLiteral("WFM"));

        // Both rows are changed after saving, one to other values and one to empty, so the load
        // has to restore them to pass.
        h.setRow(0, "1840.000|LSB|2|-|-|-|-||X");
        h.setRow(38, "|||||||");
        // Register 0 is marked "X": the load asks before it replaces it.
        h.notes().queueYesNo(qb::Notifier::Answer::Yes);
        // The answer must be queued before this click, because the question is asked while the
        // click is handled.
        h.get<QPushButton>("PushLoad5")->click();
        QCOMPARE(h.notes().questions().size(), 1);
        QVERIFY(h.notes().messages().isEmpty());
        // The file holds an "X" for this row, as checked above, yet the loaded row has none: a
        // loaded register counts as read and not as an edit.
        QCOMPARE(h.row(0), QStringLiteral("160m/1|1810.000|CW|1|-|-|-|-||"));
        QCOMPARE(h.row(38), QStringLiteral("Gene/3|88100.000|WFM|1|-|-|-|-||"));
    }

    // A missing file is reported and leaves both the row and its mark as they were.
    void loadDefaultWithoutAFileChangesNothing()
    {
        VfoPageHarness h;
        h.setRow(0, "1810.000|CW|1|-|-|-|-||X");
        h.get<QPushButton>("PushLoad5")->click();
        const QString path = h.sandbox().preferencesFile("Quillbarrow6.plist");
        // The page's default named as the user knows it; its file in the box's details.
        QCOMPARE(h.notes().messages(), QStringList{"No default saved for VFO Register"});
        QCOMPARE(h.notes().details(), QStringList{"File: " + QDir::toNativeSeparators(path)});
        QCOMPARE(h.row(0), QStringLiteral("160m/1|1810.000|CW|1|-|-|-|-||X"));
    }

    // The file is a valid property list with the right key but 12 rows instead of 39. It is
    // refused as a whole; taking its first rows would mix two tables, so the row count and row 0
    // must be unchanged.
    void loadDefaultTakesOnlyWholeTables()
    {
        VfoPageHarness h;
        QString elements;
        for (int row = 0; row < 12; ++row)
            elements += "<array><string>x</string><string>1810.000</string></array>";
        const QByteArray file =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
            "<key>ListVFO.-2147483648</key><dict><key>default</key><string></string>"
            "<key>elements</key><array>" +
            elements.toUtf8() + "</array></dict>\n</dict>\n</plist>\n";
        QVERIFY(h.sandbox().writeRawPreferences(file, "Quillbarrow6.plist"));
        h.setRow(0, "1840.000|LSB|2|-|-|-|-||X");
        h.get<QPushButton>("PushLoad5")->click();
        QCOMPARE(h.notes().messages().size(), 1);
        QCOMPARE(h.notes().messages().first(),
                 QStringLiteral("The default of VFO Register holds no band-stacking registers: "
                                "12 rows, not 39"));
        QCOMPARE(h.row(0), QStringLiteral("160m/1|1840.000|LSB|2|-|-|-|-||X"));
        QCOMPARE(h.list()->listCount(), 39);
    }

    // The supplied file covers 36 rows, bands 1 to 12. Row 36 is the first of general coverage and
    // keeps its values and its mark, whereas row 0, empty before, is filled and not marked. Row 5
    // was marked before the load and is still marked after it.
    void theSuppliedDefaultsAreFoundAndFillBands1To12()
    {
        VfoPageHarness h;
        const QString path = qb::fileBesideApplication("DefaultVFO.mem");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        h.setRow(36, "15000.000|AM|2|-|-|-|-||X");
        h.setRow(5, "3750.000|LSB|2|-|-|-|-||X");
        h.get<QPushButton>("PushDefault5")->click();
        QVERIFY(h.notes().messages().isEmpty());
        QCOMPARE(h.row(0), QStringLiteral("160m/1|1810.000|CW|1|-|-|-|-||"));
        QCOMPARE(h.row(5).section('|', 0, 0), QStringLiteral("80m/3"));
        QCOMPARE(h.row(5).section('|', 9, 9), QStringLiteral("X"));
        QCOMPARE(h.row(36), QStringLiteral("Gene/1|15000.000|AM|2|-|-|-|-||X"));
        // Every supplied register is one the radio keeps in its row's band.
        for (int row = 0; row < 36; ++row) {
            // Columns 1 to 8 are the register itself; the label in column 0 and the mark in column
            // 9 are not part of what is encoded.
            QStringList cells;
            for (int column = 1; column <= 8; ++column)
                cells.append(h.list()->cell(row, column));
            const auto encoding = qb::regtable::dataSetOfCells(cells);
            QVERIFY2(encoding.set, qPrintable(h.row(row)));
            // The encoded frequency must fall into the band its row stands for, for example rows
            // 12 to 14 into band 5. A misplaced line in the supplied file would fail here.
            QCOMPARE(qb::civ::bandKeyOfHz(encoding.set->hz), row / 3 + 1);
        }
    }

    // The position of a row decides which register it is, so sorting by a click on the header
    // would send values to the wrong registers. The colour follows row % 3, the register within
    // the band, so rows 0 and 36 look the same.
    void theHeaderDoesNotSortAndRowsAreColoured()
    {
        VfoPageHarness h;
        h.list()->pressHeader(1);
        QCOMPARE(h.list()->cell(0, 0), QStringLiteral("160m/1"));
        QCOMPARE(h.list()->cell(38, 0), QStringLiteral("Gene/3"));
        const QColor expected[] = {QColor(245, 220, 220), QColor(220, 220, 255),
                                   QColor(220, 245, 220)};
        for (int row : {0, 1, 2, 36, 37, 38}) {
            QImage image(10, 10, QImage::Format_RGB32);
            // Black is none of the expected colours, so a cell that was not painted fails the
            // comparison. The method returns false even though it has filled the background.
            image.fill(Qt::black);
            QPainter painter(&image);
            QVERIFY(h.list()->paintCellBackground(painter, QRect(0, 0, 10, 10), row, 4) == false);
            // Painting has to be finished before the pixel is read from the image.
            painter.end();
            QCOMPARE(QColor(image.pixel(5, 5)), expected[row % 3]);
        }
    }
};

QB_TEST_MAIN(VfoRegisterPageTest)
#include "test_vfo_register_page.moc"
