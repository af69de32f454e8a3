// The control port's protocol as pure logic: a rigctld line parsed, planned against what the
// program holds of the radio, and answered in the protocol it asked for. Every body a plan sends
// is the civ row's own, and no refused line sends anything.

#include "civ/Bands.h"
#include "civ/FilterWidths.h"
#include "civ/MeterScale.h"
#include "civ/Modes.h"
#include "civ/TuningSteps.h"
#include "control/ConnectProbe.h"
#include "control/DumpState.h"
#include "control/HamlibCommands.h"
#include "control/HamlibNames.h"
#include "control/RigctlPlan.h"
#include "support/CommandsNotServed.h"
#include "support/TestMain.h"

#include <QMap>
#include <QTest>

#include <algorithm>

using namespace qb;
using namespace qb::control;
using qb::test::letterOf;
using qb::test::longNameOf;
using qb::test::notServed;

namespace {

HeldRadio heldRadio()
{
    HeldRadio held;
    held.lineUp = true;
    held.frequency = 14074000;
    held.mode = civ::kUSB;
    held.filter = 2;
    held.vfoKnown = true;
    return held;
}

QByteArray answered(const QByteArray &text, const RigOutcome &outcome)
{
    return formatRigReply(parseRigLine(text), outcome);
}

QByteArray body(civ::Cmd id, qint64 value)
{
    return civ::writeBody(id, value).value_or(QByteArray());
}

} // namespace

class RigctlProtocolTest : public QObject
{
    Q_OBJECT
private slots:
    // Lines of every kind, what they ask and what is refused before anything is planned.
    void parsing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("command"); // its long name; empty: none
        QTest::addColumn<int>("arguments");
        QTest::addColumn<char>("separator");
        QTest::addColumn<int>("refusal");
        const QByteArray none;
        QTest::newRow("letter") << QByteArray("f\n") << QByteArray("get_freq") << 0 << '\0' << 0;
        QTest::newRow("long name")
            << QByteArray("\\get_freq\n") << QByteArray("get_freq") << 0 << '\0' << 0;
        QTest::newRow("carriage return")
            << QByteArray("F 7074000\r\n") << QByteArray("set_freq") << 1 << '\0' << 0;
        QTest::newRow("blanks around")
            << QByteArray("  M  USB   2400  \n") << QByteArray("set_mode") << 2 << '\0' << 0;
        QTest::newRow("plus") << QByteArray("+f\n") << QByteArray("get_freq") << 0 << '\n' << 0;
        QTest::newRow("semicolon") << QByteArray(";m\n") << QByteArray("get_mode") << 0 << ';' << 0;
        QTest::newRow("bar, long name")
            << QByteArray("|\\set_freq 7074000\n") << QByteArray("set_freq") << 1 << '|' << 0;
        QTest::newRow("dump_state")
            << QByteArray("\\dump_state\n") << QByteArray("dump_state") << 0 << '\0' << 0;
        // rigctld quits at either letter, and answers a quit plainly whatever its prefix.
        QTest::newRow("Q") << QByteArray("Q\n") << QByteArray("quit") << 0 << '\0' << 0;
        QTest::newRow("quit, extended")
            << QByteArray("+q\n") << QByteArray("quit") << 0 << '\0' << 0;
        // A command the port does not serve, by either name, is none of its rows.
        const HamlibCommand &other = notServed(0);
        QTest::newRow("not served, its letter") << letterOf(other) + '\n'
                                                << none << 0 << '\0' << -11;
        QTest::newRow("unknown word") << QByteArray("xyz\n") << none << 0 << '\0' << -11;
        QTest::newRow("not served, its long name") << longNameOf(other) + '\n'
                                                   << none << 0 << '\0' << -11;
        QTest::newRow("missing argument")
            << QByteArray("F\n") << QByteArray("set_freq") << 0 << '\0' << -1;
        QTest::newRow("extra argument")
            << QByteArray("f VFOA\n") << QByteArray("get_freq") << 1 << '\0' << -1;
        QTest::newRow("binary") << QByteArray("f\x01\xff\n", 5) << none << 0 << '\0' << -1;
        QTest::newRow("nul") << QByteArray("f\0\n", 3) << none << 0 << '\0' << -1;
        QTest::newRow("DEL") << QByteArray("f\x7f\n") << none << 0 << '\0' << -1;
        QTest::newRow("too long") << QByteArray(300, 'f') + '\n' << none << 0 << '\0' << -1;
        // The longest line taken, and one byte more, with either end.
        QTest::newRow("255 bytes") << "f" + QByteArray(kMaxLineBytes - 1, ' ') + '\n'
                                   << QByteArray("get_freq") << 0 << '\0' << 0;
        QTest::newRow("255 bytes, CR LF") << "f" + QByteArray(kMaxLineBytes - 1, ' ') + "\r\n"
                                          << QByteArray("get_freq") << 0 << '\0' << 0;
        QTest::newRow("256 bytes") << "f" + QByteArray(kMaxLineBytes, ' ') + '\n'
                                   << none << 0 << '\0' << -1;
        QTest::newRow("prefix alone") << QByteArray("+\n") << none << 0 << '\n' << -11;
        QTest::newRow("bare carriage return")
            << QByteArray("F 7074000\r") << QByteArray("set_freq") << 1 << '\0' << 0;
    }

    // Several commands on one line, as rigctld reads them: each with its own arguments and
    // protocol; a word that starts no command is an argument too many.
    void severalOnALine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("commands"); // long name, argument count, separator, refusal
        QTest::newRow("f m") << QByteArray("f m")
                             << QStringList{"get_freq 0 0 0", "get_mode 0 0 0"};
        QTest::newRow("set, then read")
            << QByteArray("F 7074000 m") << QStringList{"set_freq 1 0 0", "get_mode 0 0 0"};
        QTest::newRow("long names") << QByteArray("\\get_freq \\get_mode")
                                    << QStringList{"get_freq 0 0 0", "get_mode 0 0 0"};
        QTest::newRow("each its protocol")
            << QByteArray("+f m") << QStringList{"get_freq 0 10 0", "get_mode 0 0 0"};
        QTest::newRow("argument too many")
            << QByteArray("f VFOA m") << QStringList{"get_freq 1 0 -1", "get_mode 0 0 0"};
        QTest::newRow("unknown, then known")
            << QByteArray("xyz f") << QStringList{"- 0 0 -11", "get_freq 0 0 0"};
        QTest::newRow("missing argument at the end")
            << QByteArray("f F") << QStringList{"get_freq 0 0 0", "set_freq 0 0 -1"};
        QTest::newRow("blanks") << QByteArray("   ") << QStringList{};
        // A separator right after a command that takes no argument starts the next command, in
        // the Extended Response Protocol; one that ends the word starts nothing.
        QTest::newRow("f;m") << QByteArray("f;m")
                             << QStringList{"get_freq 0 0 0", "get_mode 0 59 0"};
        QTest::newRow("+f|m;v") << QByteArray("+f|m;v")
                                << QStringList{"get_freq 0 10 0", "get_mode 0 124 0",
                                               "get_vfo 0 59 0"};
        QTest::newRow("f;\\get_mode")
            << QByteArray("f;\\get_mode") << QStringList{"get_freq 0 0 0", "get_mode 0 59 0"};
        QTest::newRow("f; m") << QByteArray("f; m")
                              << QStringList{"get_freq 0 0 0", "get_mode 0 0 0"};
        QTest::newRow("a command with an argument takes the word whole")
            << QByteArray("l;m") << QStringList{"- 0 0 -11"};
        // A command the port does not serve takes the arguments rigctld reads for it: the line
        // is answered once a command, never once a word. The commands are the port's own list's
        // (u, U and w as it stands), so that a command served later changes no row here.
        const HamlibCommand &one = notServed(1);
        const QByteArray u = letterOf(one);
        const QByteArray U = letterOf(notServed(2));
        QTest::newRow("not served, its argument") << u + " NB" << QStringList{"- 1 0 -11"};
        QTest::newRow("not served by its long name, its argument")
            << longNameOf(one) + " NB" << QStringList{"- 1 0 -11"};
        QTest::newRow("not served, without its argument") << u << QStringList{"- 0 0 -11"};
        QTest::newRow("not served, extended") << "+" + u + " NB" << QStringList{"- 1 10 -11"};
        QTest::newRow("not served, two arguments, one a letter of a command")
            << U + " NB f" << QStringList{"- 2 0 -11"};
        QTest::newRow("not served, an argument that is a separator")
            << u + " + f" << QStringList{"- 1 0 -11", "get_freq 0 0 0"};
        QTest::newRow("not served, then served")
            << u + " NB f" << QStringList{"- 1 0 -11", "get_freq 0 0 0"};
        QTest::newRow("served, then not served")
            << "f " + u + " NB" << QStringList{"get_freq 0 0 0", "- 1 0 -11"};
        QTest::newRow("not served, the rest of the line its argument")
            << letterOf(notServed(kRestOfLine)) + " FE FE 70 E0 03 FD" << QStringList{"- 6 0 -11"};
        // rigctld reads the rest of the line for these two, whatever their words: each one the
        // port does not serve, by its letter, is answered once for the whole line.
        for (const char *const name : {"send_cmd", "send_morse"}) {
            for (const HamlibCommand &command : otherHamlibCommands()) {
                if (command.letter == 0 || QByteArray(command.longName) != name)
                    continue;
                QTest::addRow("not served, the rest of the line its argument, however many "
                              "words: %s",
                              name)
                    << letterOf(command) + " CQ DE K" << QStringList{"- 3 0 -11"};
            }
        }
        QTest::newRow("no command, its words")
            << QByteArray("\\get_nothing NB 2x") << QStringList{"- 2 0 -11"};
    }
    void severalOnALine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, commands);
        QStringList parsed;
        for (const RigLine &command : parseRigLines(line))
            parsed.append(QStringLiteral("%1 %2 %3 %4")
                              .arg(command.row ? QString::fromLatin1(command.row->longName)
                                               : QStringLiteral("-"))
                              .arg(command.arguments.size())
                              .arg(int(command.separator))
                              .arg(command.refusal));
        QCOMPARE(parsed, commands);
    }
    void parsing()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, command);
        QFETCH(int, arguments);
        QFETCH(char, separator);
        QFETCH(int, refusal);
        const RigLine parsed = parseRigLine(line);
        QCOMPARE(parsed.row ? QByteArray(parsed.row->longName) : QByteArray(), command);
        QCOMPARE(parsed.arguments.size(), arguments);
        QCOMPARE(parsed.separator, separator);
        QCOMPARE(parsed.refusal, refusal);
        if (refusal != 0)
            QVERIFY(!planRigLine(parsed, heldRadio()).sends());
    }

    // Every command is one row: its names find it, a radio command without the line sends
    // nothing, and the settings it takes by name have their mask.
    void everyCommandIsItsRow()
    {
        HeldRadio noLine;
        for (const RigCommandRow &row : rigCommands()) {
            QCOMPARE(rigCommandNamed(row.longName), &row);
            QVERIFY(row.plan);
            // Settings taken by name are offered under a mask.
            QCOMPARE(row.mask == SettingMask::None, row.settings == nullptr);
            QCOMPARE(row.labels.isEmpty(), !QByteArray(row.longName).startsWith("get_") &&
                                               QByteArray(row.longName) != "chk_vfo");
            if (row.radio) {
                RigLine line;
                line.row = &row;
                line.arguments = QList<QByteArray>(row.arguments, QByteArray("1"));
                QCOMPARE(planRigLine(line, noLine).now.code, int(kLineError));
            }
        }
    }

    // rigctld's commands the port does not serve are none of its rows, by either name, and each
    // is found by each of its names.
    void commandsNotServedAreNoRow()
    {
        for (const HamlibCommand &other : otherHamlibCommands()) {
            QVERIFY2(!rigCommandNamed(other.longName), other.longName);
            QCOMPARE(otherHamlibCommandOfWord(QByteArray("\\") + other.longName), &other);
            if (other.letter == 0)
                continue;
            QCOMPARE(otherHamlibCommandOfWord(QByteArray(1, other.letter)), &other);
            for (const RigCommandRow &row : rigCommands())
                QVERIFY2(row.letter != other.letter, other.longName);
        }
    }

    // The answers in both protocols, as rigctld writes them.
    void formats_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("get") << QByteArray("f") << 0 << QStringList{"14074000"}
                             << QByteArray("14074000\n");
        QTest::newRow("get, two values")
            << QByteArray("m") << 0 << QStringList{"USB", "2400"} << QByteArray("USB\n2400\n");
        QTest::newRow("set") << QByteArray("F 7074000") << 0 << QStringList{}
                             << QByteArray("RPRT 0\n");
        QTest::newRow("get refused")
            << QByteArray("t") << -9 << QStringList{} << QByteArray("RPRT -9\n");
        QTest::newRow("extended get") << QByteArray("+f") << 0 << QStringList{"14074000"}
                                      << QByteArray("get_freq:\nFrequency: 14074000\nRPRT 0\n");
        QTest::newRow("extended set") << QByteArray("+F 7074000") << 0 << QStringList{}
                                      << QByteArray("set_freq: 7074000\nRPRT 0\n");
        QTest::newRow("semicolon") << QByteArray(";m") << 0 << QStringList{"USB", "2400"}
                                   << QByteArray("get_mode:;Mode: USB;Passband: 2400;RPRT 0\n");
        QTest::newRow("bar, set") << QByteArray("|M USB 2400") << 0 << QStringList{}
                                  << QByteArray("set_mode: USB 2400|RPRT 0\n");
        QTest::newRow("level") << QByteArray("+l AF") << 0 << QStringList{"0.498039"}
                               << QByteArray("get_level: AF\n0.498039\nRPRT 0\n");
        QTest::newRow("extended error")
            << QByteArray("+t") << -6 << QStringList{} << QByteArray("get_ptt:\nRPRT -6\n");
        QTest::newRow("not served, extended")
            << "+" + letterOf(notServed(0)) << -11 << QStringList{} << QByteArray("RPRT -11\n");
        QTest::newRow("empty line") << QByteArray("   ") << 0 << QStringList{} << QByteArray();
    }
    void formats()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, code);
        QFETCH(QStringList, values);
        QFETCH(QByteArray, reply);
        QCOMPARE(answered(line, {code, values}), reply);
    }

    // What each line sends, from the civ rows; what the program holds is answered without a
    // frame, and without the line nothing of the radio is answered.
    void plans_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("lineUp");
        QTest::addColumn<QList<QByteArray>>("bodies");
        QTest::addColumn<QByteArray>("reply"); // when nothing is sent
        using B = QList<QByteArray>;
        const auto read = [](civ::Cmd id) { return civ::readBody(id); };
        civ::Value usbWide;
        usbWide.number = civ::kUSB;
        usbWide.second = 2;
        // Another mode keeps the filter in use (the radio's filter 2, in USB).
        civ::Value cwSecond;
        cwSecond.number = civ::kCW;
        cwSecond.second = 2;
        const QByteArray usbSelect = civ::writeBody(civ::Cmd::SetOperatingMode, usbWide).value();
        const QByteArray cwOnTheFilterInUse =
            civ::writeBody(civ::Cmd::SetOperatingMode, cwSecond).value();
        const auto widthCode = [](int mode, int hz) {
            const auto widths = civ::filterWidthsOfMode(mode);
            return int(std::find(widths.begin(), widths.end(), hz) - widths.begin());
        };
        QTest::newRow("f held") << QByteArray("f") << true << B{} << QByteArray("14074000\n");
        QTest::newRow("f, no line") << QByteArray("f") << false << B{} << QByteArray("RPRT -6\n");
        // The acknowledged set (05), never the unanswered 00.
        QTest::newRow("F") << QByteArray("F 7074000.000000") << true
                           << B{body(civ::Cmd::SetFrequency, 7074000),
                                read(civ::Cmd::ReadFrequency)}
                           << QByteArray();
        // A fraction of a hertz is dropped, as Hamlib drops it.
        QTest::newRow("F with a fraction")
            << QByteArray("F 14070000.6") << true
            << B{body(civ::Cmd::SetFrequency, 14070000), read(civ::Cmd::ReadFrequency)}
            << QByteArray();
        QTest::newRow("F lowest") << QByteArray("F 30000") << true
                                  << B{body(civ::Cmd::SetFrequency, 30000),
                                       read(civ::Cmd::ReadFrequency)}
                                  << QByteArray();
        QTest::newRow("F out of band")
            << QByteArray("F 250000000") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("F below") << QByteArray("F 29999") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("F negative")
            << QByteArray("F -14074000") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("F text") << QByteArray("F abc") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("F nan") << QByteArray("F nan") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("F huge") << QByteArray("F 1e300") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("F, no line")
            << QByteArray("F 7074000") << false << B{} << QByteArray("RPRT -6\n");
        QTest::newRow("m held, width read")
            << QByteArray("m") << true << B{read(civ::Cmd::FilterWidth)} << QByteArray();
        QTest::newRow("M keeps the filter, sets the width")
            << QByteArray("M USB 2400") << true
            << B{usbSelect, body(civ::Cmd::FilterWidthCwSsb, widthCode(civ::kUSB, 2400))}
            << QByteArray();
        QTest::newRow("M, a width between two")
            << QByteArray("M CW 480") << true
            << B{cwOnTheFilterInUse, body(civ::Cmd::FilterWidthCwSsb, widthCode(civ::kCW, 500))}
            << QByteArray();
        QTest::newRow("M normal") << QByteArray("M USB 0") << true << B{usbSelect} << QByteArray();
        QTest::newRow("M no change")
            << QByteArray("M USB -1") << true << B{usbSelect} << QByteArray();
        QTest::newRow("M unknown mode")
            << QByteArray("M PKTUSB 0") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("M the radio's own spelling")
            << QByteArray("M CW-R 0") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("M bad passband")
            << QByteArray("M USB wide") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("M huge passband")
            << QByteArray("M USB 99999999") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("v held") << QByteArray("v") << true << B{} << QByteArray("VFOA\n");
        QTest::newRow("V VFOB") << QByteArray("V VFOB") << true << B{read(civ::Cmd::VfoB)}
                                << QByteArray();
        QTest::newRow("V Main") << QByteArray("V Main") << true << B{read(civ::Cmd::VfoA)}
                                << QByteArray();
        QTest::newRow("V MEM") << QByteArray("V MEM") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("V currVFO")
            << QByteArray("V currVFO") << true << B{} << QByteArray("RPRT 0\n");
        QTest::newRow("s") << QByteArray("s") << true << B{read(civ::Cmd::SplitDuplex)}
                           << QByteArray();
        QTest::newRow("S on") << QByteArray("S 1 VFOB") << true << B{body(civ::Cmd::Split, 1)}
                              << QByteArray();
        // Transmitting on the VFO in use: the radio receives on the other one first.
        QTest::newRow("S on the VFO in use")
            << QByteArray("S 1 VFOA") << true << B{read(civ::Cmd::VfoB), body(civ::Cmd::Split, 1)}
            << QByteArray();
        QTest::newRow("S 2") << QByteArray("S 2 VFOB") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("S bad VFO")
            << QByteArray("S 1 VFOZ") << true << B{} << QByteArray("RPRT -1\n");
        // The transmit VFO (B, VFO A in use) selected, set or read, and left again.
        const QByteArray toB = read(civ::Cmd::VfoB);
        const QByteArray backToA = read(civ::Cmd::VfoA);
        QTest::newRow("I") << QByteArray("I 7076000.000000") << true
                           << B{toB, body(civ::Cmd::SetFrequency, 7076000),
                                read(civ::Cmd::ReadFrequency), read(civ::Cmd::ReadMode), backToA}
                           << QByteArray();
        QTest::newRow("I out of band")
            << QByteArray("I 250000000") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("i") << QByteArray("i") << true
                           << B{toB, read(civ::Cmd::ReadFrequency), backToA} << QByteArray();
        // Its filter there read first, the mode set on it once it is known.
        QTest::newRow("X") << QByteArray("X CW 480") << true << B{toB, read(civ::Cmd::ReadMode)}
                           << QByteArray();
        QTest::newRow("X unknown mode")
            << QByteArray("X PKTUSB 0") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("x") << QByteArray("x") << true << B{toB, read(civ::Cmd::ReadMode)}
                           << QByteArray();
        QTest::newRow("x, no line") << QByteArray("x") << false << B{} << QByteArray("RPRT -6\n");
        QTest::newRow("t") << QByteArray("t") << true << B{read(civ::Cmd::Transmit)}
                           << QByteArray();
        QTest::newRow("T 1") << QByteArray("T 1") << true << B{body(civ::Cmd::Transmit, 1)}
                             << QByteArray();
        QTest::newRow("T 0") << QByteArray("T 0") << true << B{body(civ::Cmd::Transmit, 0)}
                             << QByteArray();
        // Hamlib's keying from the microphone and the data input key the radio alike.
        QTest::newRow("T 2") << QByteArray("T 2") << true << B{body(civ::Cmd::Transmit, 1)}
                             << QByteArray();
        QTest::newRow("T 3") << QByteArray("T 3") << true << B{body(civ::Cmd::Transmit, 1)}
                             << QByteArray();
        QTest::newRow("T 5") << QByteArray("T 5") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("T 1, no line")
            << QByteArray("T 1") << false << B{} << QByteArray("RPRT -6\n");
        QTest::newRow("l STRENGTH")
            << QByteArray("l STRENGTH") << true << B{read(civ::Cmd::SMeter)} << QByteArray();
        QTest::newRow("L AF") << QByteArray("L AF 0.5") << true << B{body(civ::Cmd::AfLevel, 127)}
                              << QByteArray();
        QTest::newRow("L RFPOWER full") << QByteArray("L RFPOWER 1") << true
                                        << B{body(civ::Cmd::PowerLevel, 255)} << QByteArray();
        QTest::newRow("L past full")
            << QByteArray("L RFPOWER 1.5") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("L negative")
            << QByteArray("L AF -0.1") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("L a meter")
            << QByteArray("L STRENGTH 0.5") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("l unknown")
            << QByteArray("l NOSUCH") << true << B{} << QByteArray("RPRT -1\n");
        QTest::newRow("chk_vfo") << QByteArray("\\chk_vfo") << false << B{} << QByteArray("0\n");
        QTest::newRow("get_powerstat")
            << QByteArray("\\get_powerstat") << true << B{} << QByteArray("1\n");
        QTest::newRow("get_powerstat, no line")
            << QByteArray("\\get_powerstat") << false << B{} << QByteArray("RPRT -6\n");
        QTest::newRow("get_lock_mode")
            << QByteArray("\\get_lock_mode") << true << B{} << QByteArray("0\n");
        QTest::newRow("q") << QByteArray("q") << true << B{} << QByteArray("RPRT 0\n");
    }
    void plans()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, lineUp);
        QFETCH(QList<QByteArray>, bodies);
        QFETCH(QByteArray, reply);
        HeldRadio held = heldRadio();
        held.lineUp = lineUp;
        const RigLine parsed = parseRigLine(line);
        const RigPlan plan = planRigLine(parsed, held);
        QCOMPARE(plan.bodies, bodies);
        if (bodies.isEmpty())
            QCOMPARE(formatRigReply(parsed, plan.now), reply);
    }

    // The radio's answers become the client's values.
    void finishes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QList<QByteArray>>("replies");
        QTest::addColumn<QByteArray>("reply");
        using B = QList<QByteArray>;
        const auto reply = [](civ::Cmd id, qint64 value) {
            return civ::writeBody(id, value).value_or(QByteArray());
        };
        const auto widths = civ::cwSsbFilterWidths();
        const int code2400 = int(std::find(widths.begin(), widths.end(), 2400) - widths.begin());
        QTest::newRow("m") << QByteArray("m") << B{reply(civ::Cmd::FilterWidthCwSsb, code2400)}
                           << QByteArray("USB\n2400\n");
        QTest::newRow("s split") << QByteArray("s") << B{reply(civ::Cmd::SplitDuplex, 1)}
                                 << QByteArray("1\nVFOB\n");
        QTest::newRow("s duplex") << QByteArray("s") << B{reply(civ::Cmd::SplitDuplex, 12)}
                                  << QByteArray("0\nVFOA\n");
        QTest::newRow("t keyed") << QByteArray("t") << B{reply(civ::Cmd::Transmit, 1)}
                                 << QByteArray("1\n");
        QTest::newRow("AF") << QByteArray("l AF") << B{reply(civ::Cmd::AfLevel, 128)}
                            << QByteArray("0.501961\n");
        QTest::newRow("S9") << QByteArray("l STRENGTH") << B{reply(civ::Cmd::SMeter, 120)}
                            << QByteArray("0\n");
        QTest::newRow("S0") << QByteArray("l STRENGTH") << B{reply(civ::Cmd::SMeter, 0)}
                            << QByteArray("-54\n");
        QTest::newRow("S9+60") << QByteArray("l STRENGTH") << B{reply(civ::Cmd::SMeter, 241)}
                               << QByteArray("60\n");
        QTest::newRow("a set") << QByteArray("T 1") << B{} << QByteArray("RPRT 0\n");
        QTest::newRow("an answer of another command")
            << QByteArray("t") << B{reply(civ::Cmd::AfLevel, 1)} << QByteArray("RPRT -8\n");
    }
    void finishes()
    {
        QFETCH(QByteArray, line);
        QFETCH(QList<QByteArray>, replies);
        QFETCH(QByteArray, reply);
        const RigLine parsed = parseRigLine(line);
        const RigPlan plan = planRigLine(parsed, heldRadio());
        const auto finished = finishRigPlan(plan, replies, heldRadio());
        QVERIFY(std::holds_alternative<RigOutcome>(finished));
        QCOMPARE(formatRigReply(parsed, std::get<RigOutcome>(finished)), reply);
    }

    // The mode not held: read, then the width of the mode read.
    void modeReadThenWidth()
    {
        HeldRadio held = heldRadio();
        held.mode.reset();
        const RigLine line = parseRigLine("m");
        const RigPlan plan = planRigLine(line, held);
        QCOMPARE(plan.bodies, QList<QByteArray>{civ::readBody(civ::Cmd::ReadMode)});
        civ::Value cw;
        cw.number = civ::kCW;
        cw.second = 1;
        const auto next =
            finishRigPlan(plan, {civ::writeBody(civ::Cmd::ReadMode, cw).value()}, held);
        QVERIFY(std::holds_alternative<RigPlan>(next));
        QCOMPARE(std::get<RigPlan>(next).bodies,
                 QList<QByteArray>{civ::readBody(civ::Cmd::FilterWidth)});
        civ::Value fm;
        fm.number = civ::kFM;
        fm.second = 1;
        const auto fixed =
            finishRigPlan(plan, {civ::writeBody(civ::Cmd::ReadMode, fm).value()}, held);
        QVERIFY(std::holds_alternative<RigOutcome>(fixed));
        QCOMPARE(std::get<RigOutcome>(fixed).values, (QStringList{"FM", "15000"}));
    }

    // m from what is held: a width the radio said for the mode, or FM's and WFM's fixed filter,
    // answer without a frame; never a width read in FM or WFM, which the radio refuses.
    void modeFromWhatIsHeld_data()
    {
        QTest::addColumn<int>("mode"); // -1: not held
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("widthHz"); // 0: not held
        QTest::addColumn<QList<QByteArray>>("bodies");
        QTest::addColumn<QByteArray>("reply");
        using B = QList<QByteArray>;
        QTest::newRow("USB, its width held")
            << int(civ::kUSB) << 2 << 2400 << B{} << QByteArray("USB\n2400\n");
        QTest::newRow("CW, its width held")
            << int(civ::kCW) << 3 << 250 << B{} << QByteArray("CW\n250\n");
        QTest::newRow("USB, its width not held")
            << int(civ::kUSB) << 2 << 0 << B{civ::readBody(civ::Cmd::FilterWidth)} << QByteArray();
        QTest::newRow("FM, filter 1")
            << int(civ::kFM) << 1 << 0 << B{} << QByteArray("FM\n15000\n");
        QTest::newRow("FM, filter 3") << int(civ::kFM) << 3 << 0 << B{} << QByteArray("FM\n7000\n");
        QTest::newRow("WFM") << int(civ::kWFM) << 1 << 0 << B{} << QByteArray("WFM\n280000\n");
        QTest::newRow("not held") << -1 << 0 << 0 << B{civ::readBody(civ::Cmd::ReadMode)}
                                  << QByteArray();
    }
    void modeFromWhatIsHeld()
    {
        QFETCH(int, mode);
        QFETCH(int, filter);
        QFETCH(int, widthHz);
        QFETCH(QList<QByteArray>, bodies);
        QFETCH(QByteArray, reply);
        HeldRadio held = heldRadio();
        held.mode = mode >= 0 ? std::optional<int>(mode) : std::nullopt;
        held.filter = filter;
        if (widthHz > 0)
            held.widthCode = widthCodeFor(mode, widthHz);
        const RigLine line = parseRigLine("m");
        const RigPlan plan = planRigLine(line, held);
        QCOMPARE(plan.bodies, bodies);
        if (bodies.isEmpty())
            QCOMPARE(formatRigReply(line, plan.now), reply);
    }

    // Every mode of the radio has its Hamlib name, and no other.
    void everyModeNamed()
    {
        QCOMPARE(hamlibModes().size(), civ::modes().size());
        for (const civ::Mode &mode : civ::modes()) {
            const HamlibMode *named = hamlibModeOfCode(mode.code);
            QVERIFY(named);
            QCOMPARE(hamlibModeNamed(named->name), named);
        }
    }

    // Levels round trip: what a client reads and sets again does not creep.
    void levelsRoundTrip()
    {
        const HamlibLevel *af = settingNamed(hamlibLevels(), "AF");
        QVERIFY(af);
        for (int value = 0; value <= 255; ++value) {
            const double read = levelText(*af, value).toDouble();
            QCOMPARE(levelValue(*af, read), std::optional<qint64>(value));
        }
    }

    // dump_state: laid out as Hamlib's NET rigctl client reads it, its ranges, steps and filters
    // the radio's own.
    void dumpStateFromTheRadiosFacts()
    {
        const QList<QByteArray> lines = dumpState().split('\n');
        QCOMPARE(lines.at(0), QByteArray("1"));
        QCOMPARE(lines.at(1), QByteArray::number(kHamlibIc7000Model));
        int at = 3;
        for (const civ::FrequencyRange &range : civ::frequencyRanges()) {
            const QList<QByteArray> fields = lines.at(at++).split(' ');
            QCOMPARE(fields.size(), 7);
            QCOMPARE(qint64(fields.at(0).toDouble()), range.lowHz);
            QCOMPARE(qint64(fields.at(1).toDouble()), range.highHz);
            QCOMPARE(fields.at(2).toULongLong(nullptr, 16), allModeBits());
            // VFO A and B only: memory is not offered, "V MEM" being refused.
            QCOMPARE(fields.at(5), QByteArray("0x3"));
        }
        QCOMPARE(lines.at(at++), QByteArray("0 0 0 0 0 0 0"));
        // The transmitter's ranges: never WFM, and the radio's power in milliwatts.
        const quint64 wfm = hamlibModeOfCode(civ::kWFM)->bit;
        while (lines.at(at) != "0 0 0 0 0 0 0") {
            const QList<QByteArray> fields = lines.at(at++).split(' ');
            QVERIFY(civ::isRadioFrequency(qint64(fields.at(0).toDouble())));
            QCOMPARE(fields.at(2).toULongLong(nullptr, 16) & wfm, 0u);
            QVERIFY2(fields.at(3).toInt() > 0 && fields.at(4).toInt() >= fields.at(3).toInt(),
                     lines.at(at - 1).constData());
            QCOMPARE(fields.at(5), QByteArray("0x3"));
        }
        ++at;
        for (const civ::TuningStep &step : civ::tuningSteps()) {
            if (step.hertz > 0)
                QCOMPARE(lines.at(at++).split(' ').at(1), QByteArray::number(step.hertz));
        }
        QCOMPARE(lines.at(at++), QByteArray("0 0"));
        // Each mode's passbands, its normal (widest) first, as Hamlib takes the first for
        // "normal": every one a width the radio has in that mode.
        QMap<quint64, QList<int>> passbands;
        while (lines.at(at) != "0 0") {
            const QList<QByteArray> fields = lines.at(at++).split(' ');
            passbands[fields.at(0).toULongLong(nullptr, 16)].append(fields.at(1).toInt());
        }
        for (const HamlibMode &mode : hamlibModes()) {
            const QList<int> listed = passbands.value(mode.bit);
            QVERIFY2(!listed.isEmpty(), mode.name);
            QCOMPARE(listed.first(), *std::max_element(listed.begin(), listed.end()));
            const auto widths = civ::filterWidthsOfMode(mode.civCode);
            for (const int width : listed) {
                bool fixed = false;
                for (int filter = civ::kFirstFilter; filter <= civ::kLastFilter; ++filter)
                    fixed = fixed || civ::fixedFilterWidth(mode.civCode, filter) == width;
                QVERIFY2(fixed || std::find(widths.begin(), widths.end(), width) != widths.end(),
                         mode.name);
            }
        }
        // Hamlib's client asks nothing the port has not: no power conversion (as rigctld says
        // for this radio), so that xlog does not ask it every few seconds.
        QVERIFY(lines.contains("has_power2mW=0"));
        QVERIFY(lines.contains("has_mW2power=0"));
        QVERIFY(lines.contains("done"));
    }

    // The six masks before the version 1 settings, in SettingMask's order (functions read and
    // set, levels read and set, parameters read and set): each offers exactly the settings of
    // the rows that take theirs under it, as the rows give them, so Hamlib's client lets through
    // only what the port answers, and a row added with its settings is offered without more. A
    // row that takes settings by name names its mask; a meter is read, never set.
    void dumpStateMasksAreEachCommandsOwn()
    {
        const QList<QByteArray> lines = dumpState().split('\n');
        const qsizetype settings =
            std::find_if(lines.begin(), lines.end(),
                         [](const QByteArray &line) { return line.contains('='); }) -
            lines.begin();
        constexpr int kMasks = int(SettingMask::ParametersSet);
        QVERIFY(settings >= kMasks && settings < lines.size());
        const auto offered = [&](SettingMask mask) {
            bool ok = false;
            const quint64 bits = lines.at(settings - kMasks + int(mask) - 1).toULongLong(&ok, 16);
            return ok ? bits : ~quint64(0);
        };
        QMap<SettingMask, quint64> taken;
        for (const RigCommandRow &row : rigCommands()) {
            QCOMPARE(row.settings != nullptr, row.mask != SettingMask::None);
            if (!row.settings)
                continue;
            for (const HamlibSetting &setting : row.settings()) {
                QVERIFY2(setting.bit != 0 && (setting.bit & (setting.bit - 1)) == 0, setting.name);
                QVERIFY2(
                    offered(row.mask) & setting.bit,
                    qPrintable(QStringLiteral("%1 of %2 not offered")
                                   .arg(QLatin1String(setting.name), QLatin1String(row.longName))));
                taken[row.mask] |= setting.bit;
            }
        }
        for (int mask = 1; mask <= kMasks; ++mask)
            QCOMPARE(offered(SettingMask(mask)), taken.value(SettingMask(mask)));
        for (const HamlibLevel &level : hamlibLevels()) {
            QVERIFY2(taken.value(SettingMask::LevelsRead) & level.bit, level.name);
            QCOMPARE(bool(taken.value(SettingMask::LevelsSet) & level.bit),
                     level.form != SettingForm::Meter);
        }
    }

    // Hamlib's connect probe, as rigctl -m 2 sends it after \dump_state, then a line of the
    // client's own: each line answered at once without the radio ("now"), run as planned
    // ("run"), or run with the client's VFO choice put on the radio first ("VFOB first").
    void connectProbe_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("radio"); // the VFO the radio is on, 0 A, 1 B, -1 not known
        QTest::addColumn<QStringList>("turns");
        const QByteArray probe = "\\dump_state|V VFOA|f|V currVFO|V VFOB|f|V currVFO|s|V VFOA|m|"
                                 "V currVFO|\\get_powerstat";
        // Each VFO is its own: a read of the one the radio is not on visits it; none is refused.
        const QStringList opening{"run",          "now", "run", "now", "now",
                                  "VFOB visited", "now", "run", "now"};
        QTest::newRow("probe on VFO A, then V VFOB and f")
            << probe + "|V VFOB|f" << 0 << opening + QStringList{"run", "now", "run", "run", "run"};
        QTest::newRow("probe on VFO B")
            << probe << 1 << QStringList{"run", "now", "VFOA visited", "now", "now", "run", "now",
                                         "run", "now", "VFOA visited", "now", "run"};
        QTest::newRow("probe, the VFO not known")
            << probe << -1 << QStringList{"run", "now", "run", "now", "now", "run",
                                          "now", "run", "now", "run", "now", "run"};
        // WSJT-X reads VFO B after its probe (which asks no power status): its second read there
        // is its own, and goes to the radio on B; its VFO A after that too.
        const QByteArray probeAlone = "\\dump_state|V VFOA|f|V currVFO|V VFOB|f|V currVFO|s|V "
                                      "VFOA|m|V currVFO";
        QTest::newRow("WSJT-X's reads of VFO B after its probe")
            << probeAlone + "|V VFOB|f|m|V VFOA|f" << 0
            << opening +
                   QStringList{"run", "now", "now", "VFOB visited", "VFOB first", "run", "run"};
        QTest::newRow("a set after a VFO choice goes to that VFO")
            << QByteArray("\\dump_state|V VFOB|F 7074000|V VFOA") << 0
            << QStringList{"run", "now", "VFOB first", "run"};
        QTest::newRow("a set on the radio's VFO")
            << QByteArray("\\dump_state|V VFOA|T 1") << 0 << QStringList{"run", "now", "run"};
        // grig opens so, and never asks the power status: its VFO A is visited, and the radio
        // stays on B.
        QTest::newRow("grig's probe on VFO B")
            << QByteArray("\\dump_state|V VFOA|f|V currVFO|f|m|l RFPOWER") << 1
            << QStringList{"run", "now", "VFOA visited", "now", "run", "run", "run"};
        QTest::newRow("a choice still made at the probe's end goes first")
            << QByteArray("\\dump_state|V VFOB|\\get_powerstat") << 0
            << QStringList{"run", "now", "VFOB first"};
        QTest::newRow("no probe without dump_state")
            << QByteArray("V VFOB|f") << 0 << QStringList{"run", "run"};
        QStringList longProbe{"run"};
        QByteArray lines = "\\dump_state";
        for (int i = 0; i < ConnectProbe::kLinesAtMost; ++i) {
            lines += "|V VFOB";
            longProbe << "now";
        }
        QTest::newRow("the probe ends after its length")
            << lines + "|V VFOB" << 0 << longProbe + QStringList{"VFOB first"};
    }
    void connectProbe()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, radio);
        QFETCH(QStringList, turns);
        ConnectProbe probe;
        QStringList got;
        for (const QByteArray &text : lines.split('|')) {
            const std::optional<Vfo> vfo =
                radio < 0 ? std::nullopt : std::optional<Vfo>(radio == 1 ? Vfo::B : Vfo::A);
            const ProbeTurn turn = probe.take(parseRigLine(text), vfo);
            if (turn.now)
                got << (turn.now->code == 0 ? QStringLiteral("now")
                                            : QStringLiteral("RPRT %1").arg(turn.now->code));
            else if (turn.selectFirst)
                got << vfoName(*turn.selectFirst) + QStringLiteral(" first");
            else if (turn.visit)
                got << vfoName(*turn.visit) + QStringLiteral(" visited");
            else
                got << QStringLiteral("run");
        }
        QCOMPARE(got, turns);
    }

    void meterScale()
    {
        QCOMPARE(civ::sMeterDb(civ::kS9Level), 0);
        QCOMPARE(civ::sMeterDb(civ::kS0Level), civ::kS0Db);
        QCOMPARE(civ::sMeterDb(civ::kS9Plus60Level), civ::kTopDb);
        QCOMPARE(civ::sMeterDb(255), civ::kTopDb);
        QCOMPARE(civ::sMeterDb(60), civ::kS0Db / 2);
    }
};

QB_TEST_GUILESS_MAIN(RigctlProtocolTest)
#include "test_rigctl_protocol.moc"
