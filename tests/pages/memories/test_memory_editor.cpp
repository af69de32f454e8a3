// The memory editor on the window: showing a row, the interlocks of its popups, "Blank ",
// "Cancel", "Use" and the bindings that enable it.

#include "MemoryPageHarness.h"
#include "pages/channels/MemoryTestUtil.h"

#include "pages/channels/EditorRules.h"
#include "pages/channels/ListBoxRows.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qb;
using qb::test::MemoryPageHarness;

namespace {

// Entry n of the list goes to column n, so cells[0] is never read and the lists below carry ""
// there. Columns 1 to 18 are all written and those past the end of the list are blanked: a list of
// twelve entries fills 1 to 11 and clears 12 to 18, so nothing of an earlier row remains. Column
// 0, the channel label, is left as it is.
void putRow(ListBox &list, int row, const QStringList &cells)
{
    for (int column = 1; column < 19; ++column)
        list.setCell(row, column, column < cells.size() ? cells[column] : QString());
}

// One popup as "text" with "*" when enabled; a popup with no row shows "()".
QString popupState(const MemoryPageHarness &h, const QString &name)
{
    const QComboBox *box = h.combo(name);
    // A popup without a current row gets its own mark, because an empty text alone could not be
    // told from a row whose text is empty.
    const QString text = box->currentIndex() < 0 ? QString("()") : box->currentText();
    return text + (box->isEnabled() ? "*" : "");
}

// A data set's popups: mode, RX Sub, TX Sub, DTCS, code and (set 1) duplex.
QString setState(const MemoryPageHarness &h, int set)
{
    // The mode comes without "*", so these strings say nothing about whether the mode popup is
    // enabled; bindings() and splitTickedByHand() check that.
    QStringList parts{h.combo(QString("PopMode%1").arg(set))->currentText()};
    for (const char *base : {"PopRXSub", "PopTXSub", "PopDTCS", "PopCode"})
        parts.append(popupState(h, QString("%1%2").arg(base).arg(set)));
    // The duplex popup exists once, for set 1. A set 1 string therefore has six parts and a set 2
    // string five, as in "FM Off* 88.5* Off* () DUP-*" against "CW Off Off Off ()".
    if (set == 1)
        parts.append(popupState(h, "PopDup"));
    return parts.join(' ');
}

// Chooses a popup's row by its text, as the user would.
void choose(MemoryPageHarness &h, const QString &step)
{
    // A step reads "name=row text", for example "rx1=88.5". The second part is used without a
    // check of its own, so a step must contain "=".
    const QStringList parts = step.split('=');
    static const QHash<QString, QString> names{
        {"mode1", "PopMode1"}, {"rx1", "PopRXSub1"},      {"tx1", "PopTXSub1"},
        {"dtcs1", "PopDTCS1"}, {"code1", "PopCode1"},     {"dup", "PopDup"},
        {"mode2", "PopMode2"}, {"rx2", "PopRXSub2"},      {"tx2", "PopTXSub2"},
        {"dtcs2", "PopDTCS2"}, {"filter1", "PopFilter1"}, {"split", "CheckSplit"}};
    const QString name = names.value(parts[0]);
    // value() yields an empty string for an unknown short name, which would otherwise end in a
    // lookup of a control without a name. A failure here returns from choose() only; the test
    // records it and the caller goes on with its next step.
    QVERIFY2(!name.isEmpty(), qPrintable(step));
    if (name == "CheckSplit") {
        // "on" ticks the box and any other text clears it.
        h.get<QCheckBox>(name)->setChecked(parts[1] == "on");
        return;
    }
    QComboBox *box = h.combo(name);
    // findText() gives -1 for a text that is not in the popup. Passing that on would deselect the
    // row and run the interlocks on an empty choice, so a mistyped step has to fail first.
    const int row = box->findText(parts[1]);
    QVERIFY2(row >= 0, qPrintable(step));
    // Qt signals a change only when the index differs, so a step naming the row already shown sets
    // off no interlock.
    box->setCurrentIndex(row);
}

// Leaves out column 0, so the result is 18 texts starting with the name. Expected lists made for
// putRow() must therefore be compared from their second entry on.
QStringList rowCells(const ListBox &list, int row)
{
    return readMemoryRow(list, row).cells.mid(1, 18);
}

// Every control of the editor: its text, tick or row, and "*" when it is enabled.
QStringList editorState(const MemoryPageHarness &h)
{
    // The entries are named and come in a fixed order, such as "PopTXSub1=88.5*", so two states
    // can be compared as lists and a failure names the control that differs.
    QStringList state;
    const auto mark = [](const QWidget *widget) { return widget->isEnabled() ? "*" : ""; };
    for (const char *name : {"EditChannel", "EditName", "EditQRG1", "EditQRG2"}) {
        const auto *field = h.get<QLineEdit>(name);
        state << QString("%1=%2%3").arg(name, field->text(), mark(field));
    }
    for (const char *name : {"CheckScan", "CheckSplit"}) {
        const auto *box = h.get<QCheckBox>(name);
        state << QString("%1=%2%3").arg(name, box->isChecked() ? "on" : "off", mark(box));
    }
    for (const char *name :
         {"PopMode1", "PopFilter1", "PopRXSub1", "PopTXSub1", "PopDTCS1", "PopCode1", "PopDup",
          "PopMode2", "PopFilter2", "PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2"})
        state << QString("%1=%2").arg(name, popupState(h, name));
    for (const char *name : {"PushBlank", "PushCancel", "PushUse1"})
        state << QString("%1%2").arg(name, mark(h.get<QPushButton>(name)));
    return state;
}

// The editor of a window just opened, after selecting a row that holds the cells (none when
// row is -1).
QStringList freshlyShown(int row, const QStringList &cells)
{
    MemoryPageHarness fresh;
    if (row >= 0) {
        // The cells go in before the row is selected, so that the editor is filled by the
        // selection alone.
        putRow(*fresh.list(), row, cells);
        fresh.list()->setListIndex(row);
    }
    return editorState(fresh);
}

} // namespace

// Qt Test finds the tests as private slots and runs a slot once for each row that its "_data"
// partner adds. Each test builds its own MemoryPageHarness, so no selection, cell or message
// passes from one to the next. The tests change the table or the controls, then read the editor
// through popupState(), setState() and editorState(), or the table through rowCells().
class MemoryEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void interlocks_data();
    void interlocks();
    void showingRows_data();
    void showingRows();
    void specialRowsLockSplitBlankAndDragging_data();
    void specialRowsLockSplitBlankAndDragging();
    void blankRowShowsTheStartRows();
    void namesShown_data();
    void namesShown();
    void commasInCells();
    void splitTickedByHand();
    void leavingTheRowEmptiesTheEditor_data();
    void leavingTheRowEmptiesTheEditor();
    void focusHandlers();
    void bindings();
    void use_data();
    void use();
    void useRefusals_data();
    void useRefusals();
    void useWithoutSelection();
    void blankAndUse();
    void editorFollowsRowsChangedUnderIt_data();
    void editorFollowsRowsChangedUnderIt();
    void editorKeepsTypedTextWhileItsRowStays();
};

// The steps are run by choose() in the order given, and the order matters because each choice can
// change other popups. The expected texts are in the form of setState(), and "messages" is the
// number of messages and also of beeps.
void MemoryEditorTest::interlocks_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("set1");
    QTest::addColumn<QString>("set2");
    QTest::addColumn<int>("messages");

    // Set 2 as a new window has it. Most cases never touch set 2, so they expect exactly this text
    // at the end.
    const QString set2Start = "CW Off Off Off ()";
    // FM enables the tone, DTCS, code and duplex popups. The code popup is then enabled but still
    // has no row, hence "()*".
    QTest::newRow("CW to FM") << QStringList{"mode1=FM"} << "FM Off* Off* Off* ()* Off*"
                              << set2Start << 0;
    // Leaving FM does more than disable the popups: the 88.5 in RX, its copy in TX and DUP- all go
    // back to Off.
    QTest::newRow("FM with tones and DUP- to USB")
        << QStringList{"mode1=FM", "rx1=88.5", "dup=DUP-", "mode1=USB"} << "USB Off Off Off () Off"
        << set2Start << 0;
    // Choosing NN also brings a row into the code popup; the change to USB has to take that away
    // again, leaving "()".
    QTest::newRow("FM with DTCS to USB") << QStringList{"mode1=FM", "dtcs1=NN", "mode1=USB"}
                                         << "USB Off Off Off () Off" << set2Start << 0;
    // A TX popup on Off takes over the RX tone, so one choice sets both popups to 100.0.
    QTest::newRow("RX tone copies into TX Off")
        << QStringList{"mode1=FM", "rx1=100.0"} << "FM 100.0* 100.0* Off* ()* Off*" << set2Start
        << 0;
    // TX already stands on 88.5 when RX is chosen, so it is not overwritten. The two tones may
    // differ.
    QTest::newRow("RX tone keeps a TX tone") << QStringList{"mode1=FM", "tx1=88.5", "rx1=100.0"}
                                             << "FM 100.0* 88.5* Off* ()* Off*" << set2Start << 0;
    // The copy goes one way: turning RX off leaves the 100.0 it had put into TX.
    QTest::newRow("RX back to Off") << QStringList{"mode1=FM", "rx1=100.0", "rx1=Off"}
                                    << "FM Off* 100.0* Off* ()* Off*" << set2Start << 0;
    // With RX on 100.0 the choice of Off for TX is refused. TX ends on 100.0 again and the user
    // gets one message with one beep.
    QTest::newRow("TX Off while RX has a tone")
        << QStringList{"mode1=FM", "rx1=100.0", "tx1=Off"} << "FM 100.0* 100.0* Off* ()* Off*"
        << set2Start << 1;
    // The same choice is accepted without a message here, since RX has no tone.
    QTest::newRow("TX Off while RX Off") << QStringList{"mode1=FM", "tx1=88.5", "tx1=Off"}
                                         << "FM Off* Off* Off* ()* Off*" << set2Start << 0;
    // Tones and DTCS exclude each other. RX 88.5 and its copy in TX both go to Off, and the code
    // popup moves from no row to 023.
    QTest::newRow("DTCS clears tones") << QStringList{"mode1=FM", "rx1=88.5", "dtcs1=NN"}
                                       << "FM Off* Off* NN* 023* Off*" << set2Start << 0;
    // The code popup ends disabled, "()" without "*", while FM chosen from the start leaves it
    // enabled as "()*".
    QTest::newRow("DTCS back to Off") << QStringList{"mode1=FM", "dtcs1=NN", "dtcs1=Off"}
                                      << "FM Off* Off* Off* () Off*" << set2Start << 0;
    // The exclusion works from the other side too: TX 67.0 turns NR off and drops the chosen code
    // 754. RX stays Off, as only RX copies into TX.
    QTest::newRow("a tone clears DTCS")
        << QStringList{"mode1=FM", "dtcs1=NR", "code1=754", "tx1=67.0"}
        << "FM Off* 67.0* Off* () Off*" << set2Start << 0;
    // The way through WFM loses the tones and the duplex: 88.5 and DUP+ are gone when FM comes
    // back, and the popups are enabled again on their start rows.
    QTest::newRow("mode FM keeps tones and duplex")
        << QStringList{"mode1=FM", "rx1=88.5", "dup=DUP+", "mode1=WFM", "mode1=FM"}
        << "FM Off* Off* Off* ()* Off*" << set2Start << 0;
    // Both sets hold tones when set 2 changes to USB. Only set 2 is cleared; set 1 keeps 88.5 in
    // both tone popups and DUP-.
    QTest::newRow("set 2 leaves set 1 alone")
        << QStringList{"mode1=FM", "rx1=88.5",  "dup=DUP-", "split=on",
                       "mode2=FM", "rx2=100.0", "dtcs2=RR", "mode2=USB"}
        << "FM 88.5* 88.5* Off* ()* DUP-*"
        << "USB Off Off Off ()" << 0;
    // Set 2 follows the same rule with its own popups: TX goes back to 100.0 with one message,
    // while set 1 stays on CW.
    QTest::newRow("set 2 tone rules")
        << QStringList{"split=on", "mode2=FM", "rx2=100.0", "tx2=Off"} << "CW Off Off Off () Off"
        << "FM 100.0* 100.0* Off* ()*" << 1;
}

void MemoryEditorTest::interlocks()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, set1);
    QFETCH(QString, set2);
    QFETCH(int, messages);
    MemoryPageHarness h;
    // Checks the start state before the first step, so that a change in it shows up here and not
    // as a puzzling end state.
    QCOMPARE(setState(h, 1), QString("CW Off Off Off () Off"));
    for (const QString &step : steps)
        choose(h, step);
    QCOMPARE(setState(h, 1), set1);
    QCOMPARE(setState(h, 2), set2);
    QCOMPARE(h.notes().messages().size(), messages);
    // Each message comes with one beep in these cases, so one number serves for both.
    QCOMPARE(h.notes().beeps(), messages);
    if (messages)
        QCOMPARE(h.notes().messages().first(),
                 QString("When RX Sub Tone is on then must TX Sub Tone be on also!"));
}

// The position in "cells" is the table column: 1 name, 2 frequency, 3 mode, 4 filter, 5 RX tone, 6
// TX tone, 7 DTCS, 8 code, 9 duplex, 10 scan, 11 split. Columns 12 to 18 hold the second
// frequency, mode, filter, RX tone, TX tone, DTCS and code. A list may stop early, since putRow()
// blanks the rest.
void MemoryEditorTest::showingRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qrg1");
    QTest::addColumn<QString>("set1");
    QTest::addColumn<bool>("scan");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("qrg2");
    QTest::addColumn<QString>("set2");
    QTest::addColumn<int>("messages");

    // The code cell "-" selects no row, and with DTCS on Off the code popup is also disabled, so
    // it reads "()".
    QTest::newRow("FM repeater") << QStringList{"",     "RPT", "145600.000", "FM",   "2",  "Off",
                                                "88.5", "Off", "-",          "DUP-", "On", "Off"}
                                 << "RPT"
                                 << "145600.000"
                                 << "FM Off* 88.5* Off* () DUP-*" << true << false << ""
                                 << "CW Off Off Off ()" << 0;
    // In USB the "-" of the tone and DTCS cells is shown as Off in disabled popups, and the empty
    // duplex cell as Off too.
    QTest::newRow("USB") << QStringList{"",  "DX", "14195.000", "USB", "1",   "-",
                                        "-", "-",  "-",         "",    "Off", "Off"}
                         << "DX"
                         << "14195.000"
                         << "USB Off Off Off () Off" << false << false << ""
                         << "CW Off Off Off ()" << 0;
    // Showing a row has to set DTCS and code so that the interlock does not put its own first code
    // in place of the stored one: 754 must stay and not become 023.
    QTest::newRow("DTCS") << QStringList{"",    "D",  "433500.000", "FM", "1",   "Off",
                                         "Off", "RN", "754",        "",   "Off", "Off"}
                          << "D"
                          << "433500.000"
                          << "FM Off* Off* RN* 754* Off*" << false << false << ""
                          << "CW Off Off Off ()" << 0;
    QTest::newRow("tone squelch") << QStringList{"",  "T",     "146000.000", "FM",
                                                 "1", "100.0", "100.0",      "Off",
                                                 "-", "DUP+",  "Off",        "Off"}
                                  << "T"
                                  << "146000.000"
                                  << "FM 100.0* 100.0* Off* () DUP+*" << false << false << ""
                                  << "CW Off Off Off ()" << 0;
    // The cells break the tone rule, with RX 100.0 and TX Off. Showing them applies the rule as a
    // choice by hand would: TX becomes 100.0 and one message appears, although the user has chosen
    // nothing.
    QTest::newRow("RX tone without TX tone")
        << QStringList{"",    "T",   "146000.000", "FM", "1",   "100.0",
                       "Off", "Off", "-",          "",   "Off", "Off"}
        << "T"
        << "146000.000"
        << "FM 100.0* 100.0* Off* () Off*" << false << false << ""
        << "CW Off Off Off ()" << 1;
    // With split On the columns from 12 on fill set 2, whose tone popups follow its own mode: TX
    // is 67.0 here and 88.5 in set 1.
    QTest::newRow("split FM") << QStringList{"",    "S",    "145000.000", "FM", "1",
                                             "Off", "88.5", "Off",        "-",  "DUP-",
                                             "Off", "On",   "144000.000", "FM", "2",
                                             "Off", "67.0", "Off",        "-"}
                              << "S"
                              << "145000.000"
                              << "FM Off* 88.5* Off* () DUP-*" << false << true << "144000.000"
                              << "FM Off* 67.0* Off* ()" << 0;
    QTest::newRow("split USB") << QStringList{"",    "S",  "14195.000", "USB", "1",
                                              "-",   "-",  "-",         "-",   "",
                                              "Off", "On", "14225.000", "USB", "2",
                                              "-",   "-",  "-",         "-"}
                               << "S"
                               << "14195.000"
                               << "USB Off Off Off () Off" << false << true << "14225.000"
                               << "USB Off Off Off ()" << 0;
}

void MemoryEditorTest::showingRows()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, name);
    QFETCH(QString, qrg1);
    QFETCH(QString, set1);
    QFETCH(bool, scan);
    QFETCH(bool, split);
    QFETCH(QString, qrg2);
    QFETCH(QString, set2);
    QFETCH(int, messages);
    MemoryPageHarness h;
    putRow(*h.list(), 20, cells);
    h.list()->setListIndex(20);
    // Rows count from 0 and channels from 1, so row 20 is channel 21.
    QCOMPARE(h.get<QLineEdit>("EditChannel")->text(), QString("21"));
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), name);
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), qrg1);
    QCOMPARE(setState(h, 1), set1);
    QCOMPARE(h.get<QCheckBox>("CheckScan")->isChecked(), scan);
    QCOMPARE(h.get<QCheckBox>("CheckSplit")->isChecked(), split);
    QVERIFY(h.get<QCheckBox>("CheckSplit")->isEnabled());
    QCOMPARE(h.get<QLineEdit>("EditQRG2")->text(), qrg2);
    QCOMPARE(setState(h, 2), set2);
    QCOMPARE(h.notes().messages().size(), messages);
    // Guards the access to cells[4], which is out of range for a list without a filter.
    if (cells.size() > 4)
        QCOMPARE(h.combo("PopFilter1")->currentText(), cells[4]);
}

// Rows 99 and 104 are 1A and 3B, which allow neither split, "Blank " nor dragging. C1 in row 105
// allows split only. Row 98 lies directly before 1A and must still behave as an ordinary channel.
void MemoryEditorTest::specialRowsLockSplitBlankAndDragging_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("drag");
    QTest::newRow("1A") << 99 << false << false << false;
    QTest::newRow("3B") << 104 << false << false << false;
    QTest::newRow("C1") << 105 << true << false << false;
    QTest::newRow("98") << 98 << true << true << true;
}

void MemoryEditorTest::specialRowsLockSplitBlankAndDragging()
{
    QFETCH(int, row);
    QFETCH(bool, split);
    QFETCH(bool, blank);
    QFETCH(bool, drag);
    MemoryPageHarness h;
    // The cells say split On for each row tested. Rows that do not allow split must therefore
    // ignore what the table holds: the box stays clear and the second frequency empty.
    putRow(*h.list(), row,
           {"", "S", "145000.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "On",
            "144000.000", "FM", "1", "Off", "Off", "Off", "-"});
    h.list()->setListIndex(row);
    QCOMPARE(h.get<QCheckBox>("CheckSplit")->isEnabled(), split);
    QCOMPARE(h.get<QCheckBox>("CheckSplit")->isChecked(), split);
    QCOMPARE(h.get<QLineEdit>("EditQRG2")->text(), split ? QString("144000.000") : QString());
    QCOMPARE(h.get<QPushButton>("PushBlank")->isEnabled(), blank);
    // A reply filed into the table meanwhile does not bring "Blank " back.
    h.list()->setCell(row, ColName, "REPORTED");
    QCOMPARE(h.get<QPushButton>("PushBlank")->isEnabled(), blank);
    QCOMPARE(h.list()->dragReorder(), drag);
    QVERIFY(h.get<QPushButton>("PushUse1")->isEnabled());
}

// An empty channel shows nothing of the channel shown before it: "Use" on it would otherwise
// store that channel's mode, filter and transmit side.
void MemoryEditorTest::blankRowShowsTheStartRows()
{
    MemoryPageHarness h;
    putRow(*h.list(), 3,
           {"", "RPT", "145600.000", "FM", "3", "100.0", "100.0", "Off", "-", "DUP-", "On", "On",
            "145000.000", "FM", "1"});
    // Both selections happen in one window. Without the first one the editor would already be on
    // its start rows, and the checks below would pass even if nothing were reset.
    h.list()->setListIndex(3);
    h.list()->setListIndex(4); // "Blank"
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString());
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), QString());
    QCOMPARE(setState(h, 1), QString("CW Off Off Off () Off"));
    QCOMPARE(h.combo("PopFilter1")->currentText(), QString("1"));
    QVERIFY(!h.get<QCheckBox>("CheckScan")->isChecked());
    QVERIFY(!h.get<QCheckBox>("CheckSplit")->isChecked());
    // Split is cleared but stays usable, because row 4 is an ordinary channel.
    QVERIFY(h.get<QCheckBox>("CheckSplit")->isEnabled());
    QCOMPARE(h.get<QLineEdit>("EditQRG2")->text(), QString());
    QCOMPARE(setState(h, 2), QString("CW Off Off Off ()"));
    QCOMPARE(h.combo("PopFilter2")->currentText(), QString("1"));
}

// The name and the frequency decide together. "Blank", in either spelling tested, is shown as an
// empty name when there is no frequency; with 7000.000 beside it, BLANK is a real name and is
// shown as it stands.
void MemoryEditorTest::namesShown_data()
{
    QTest::addColumn<QString>("nameCell");
    QTest::addColumn<QString>("qrgCell");
    QTest::addColumn<QString>("shown");
    // A name of blanks is shown as empty even though the channel has a frequency.
    QTest::newRow("blanks only") << "   "
                                 << "7000.000"
                                 << "";
    QTest::newRow("Blank") << "Blank"
                           << ""
                           << "";
    QTest::newRow("blank lower case") << "blank"
                                      << ""
                                      << "";
    QTest::newRow("leading blank kept") << " AB"
                                        << "7000.000"
                                        << " AB";
    QTest::newRow("a used channel called BLANK") << "BLANK"
                                                 << "7000.000"
                                                 << "BLANK";
}

void MemoryEditorTest::namesShown()
{
    QFETCH(QString, nameCell);
    QFETCH(QString, qrgCell);
    QFETCH(QString, shown);
    MemoryPageHarness h;
    putRow(*h.list(), 5, {"", nameCell, qrgCell, "USB", "1"});
    h.list()->setListIndex(5);
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), shown);
}

void MemoryEditorTest::commasInCells()
{
    MemoryPageHarness h;
    // Both a frequency and a tone carry a comma. The tone has to be turned into "88.5" before the
    // popup is searched, as its rows are written with a point.
    putRow(*h.list(), 5, {"", "C", "145500,000", "FM", "1", "Off", "88,5", "Off", "-"});
    h.list()->setListIndex(5);
    QCOMPARE(h.combo("PopTXSub1")->currentText(), QString("88.5"));
    // The field holds a frequency as it is typed, a comma as the point.
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), QString("145500.000"));
    // The handler is called directly, so the test does not depend on the window really having the
    // focus. A frequency already in its final form must come through unchanged.
    h.page().EditQRG1_LostFocus();
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), QString("145500.000"));
    // Leaving the field pads the frequency to three decimals: 7050.1 becomes 7050.100.
    h.get<QLineEdit>("EditQRG1")->setText("7050.1");
    h.page().EditQRG1_LostFocus();
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), QString("7050.100"));
    h.get<QLineEdit>("EditQRG2")->setText("");
    h.page().EditQRG2_LostFocus();
    // An empty field is formatted as well and ends up as ".000", not as an empty text.
    QCOMPARE(h.get<QLineEdit>("EditQRG2")->text(), QString(".000"));
}

void MemoryEditorTest::splitTickedByHand()
{
    MemoryPageHarness h;
    putRow(*h.list(), 5, {"", "C", "145500.000", "FM", "2", "Off", "Off", "Off", "-"});
    h.list()->setListIndex(5);
    // The field is still disabled at this point; setText() works all the same, so the tick finds a
    // frequency already there.
    h.get<QLineEdit>("EditQRG2")->setText("1234");
    auto *split = h.get<QCheckBox>("CheckSplit");
    split->setChecked(true);
    // Ticking split copies mode and filter from set 1. FM and 2 can only come from there, as set 2
    // starts on CW and 1. The frequency 1234 is not overwritten by the copy.
    QCOMPARE(h.combo("PopMode2")->currentText(), QString("FM"));
    QCOMPARE(h.combo("PopFilter2")->currentText(), QString("2"));
    QCOMPARE(h.get<QLineEdit>("EditQRG2")->text(), QString("1234"));
    QVERIFY(h.get<QLineEdit>("EditQRG2")->isEnabled());
    QVERIFY(h.combo("PopMode2")->isEnabled());
    QVERIFY(h.combo("PopRXSub2")->isEnabled());
    split->setChecked(false);
    // Clearing the tick must disable the tone popups as well, although the mode of set 2 is still
    // FM, which had enabled them.
    for (const char *name :
         {"PopRXSub2", "PopTXSub2", "PopDTCS2", "PopCode2", "PopMode2", "PopFilter2"})
        QVERIFY2(!h.combo(name)->isEnabled(), name);
    QVERIFY(!h.get<QLineEdit>("EditQRG2")->isEnabled());
}

void MemoryEditorTest::leavingTheRowEmptiesTheEditor_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("deselected in the table") << "deselect";
    QTest::newRow("rows renumbered") << "renumber";
}

void MemoryEditorTest::leavingTheRowEmptiesTheEditor()
{
    QFETCH(QString, how);
    // An editor without a row must look like that of a window just opened, disabled controls
    // included.
    const QStringList empty = freshlyShown(-1, {});
    MemoryPageHarness h;
    // A split FM channel, every part of the editor holding something, then typed over.
    const QStringList kept{"",    "KEEP", "145500.000", "FM", "1",  "88.5",       "88.5",
                           "Off", "-",    "DUP-",       "On", "On", "145100.000", "FM",
                           "2",   "Off",  "Off",        "NR", "754"};
    putRow(*h.list(), 5, kept);
    h.list()->setListIndex(5);
    // Taken before anything is typed, so that it shows the stored row and can be compared again at
    // the end.
    const QStringList shown = editorState(h);
    h.get<QLineEdit>("EditName")->setText("TYPED");
    h.get<QLineEdit>("EditQRG1")->setText("7000.000");

    if (how == "Cancel")
        h.get<QPushButton>("PushCancel")->click();
    else if (how == "deselect")
        h.list()->setListIndex(-1);
    else
        h.page().TimerListMem_Action();
    QCOMPARE(h.list()->listIndex(), -1);
    QCOMPARE(editorState(h), empty);
    // The state is compared twice because an update may wait in the event queue and fill the
    // editor again after the first check.
    QCoreApplication::processEvents();
    QCOMPARE(editorState(h), empty);
    QCOMPARE(rowCells(*h.list(), 5), kept.mid(1));

    // Nothing typed reached the row: choosing it again shows what it holds.
    h.list()->setListIndex(5);
    QCOMPARE(editorState(h), shown);
}

void MemoryEditorTest::focusHandlers()
{
    MemoryPageHarness h;
    h.list()->setListIndex(5);
    for (const char *name : {"EditName", "EditQRG1", "EditQRG2"}) {
        auto *field = h.get<QLineEdit>(name);
        field->setText("7000");
        // Clears the selection first, so that the selected text found below can only come from the
        // handler.
        field->deselect();
        // The handler is looked up by the name of its control, as in "EditName_GotFocus".
        h.handlers().invoke(QString(name) + "_GotFocus", field, kNoIndex);
        QCOMPARE(field->selectedText(), QString("7000"));
    }
}

void MemoryEditorTest::bindings()
{
    MemoryPageHarness h;
    // These eight controls are enabled by the selection in the list; EditQRG2, PopMode2 and
    // PopFilter2 below depend on the split tick instead.
    const QStringList bound{"PopFilter1", "PopMode1",  "CheckScan",  "EditQRG1",
                            "EditName",   "PushBlank", "PushCancel", "PushUse1"};
    const auto enabled = [&h](const QString &name) {
        // The result of the cast is used at once, so a name passed in must be registered and
        // belong to a widget.
        return qobject_cast<QWidget *>(h.registry().find(name))->isEnabled();
    };
    for (const QString &name : bound)
        QVERIFY2(!enabled(name), qPrintable(name));
    for (const char *name : {"EditQRG2", "PopMode2", "PopFilter2"})
        QVERIFY2(!enabled(name), name);
    QCOMPARE(h.get<QLineEdit>("EditChannel")->text(), QString());

    h.list()->setListIndex(101);
    QCOMPARE(h.get<QLineEdit>("EditChannel")->text(), QString("2A"));
    // Row 3 joins row 101, which stays selected. The lowest row is reported, so the channel
    // changes from 2A to 4 although 101 was selected first.
    h.list()->setSelected(3, true); // several rows: the list reports the first
    QCOMPARE(h.get<QLineEdit>("EditChannel")->text(), QString("4"));
    for (const QString &name : bound)
        QVERIFY2(enabled(name), qPrintable(name));
    h.list()->setListIndex(-1);
    for (const QString &name : bound)
        QVERIFY2(!enabled(name), qPrintable(name));

    // No row is selected here: the tick alone enables the transmit fields.
    h.get<QCheckBox>("CheckSplit")->setChecked(true);
    for (const char *name : {"EditQRG2", "PopMode2", "PopFilter2"})
        QVERIFY2(enabled(name), name);
}

// "cells" is what rowCells() returns, 18 texts without the channel label, so each position is one
// less than the table column: the name is entry 0 and split entry 10.
void MemoryEditorTest::use_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qrg1");
    QTest::addColumn<QString>("qrg2");
    QTest::addColumn<QStringList>("cells");

    // A mode without tones is stored with "-" in the tone, DTCS and code columns. Duplex Off is
    // stored as an empty text, while scan and split are stored as "Off". With split off the seven
    // columns of set 2 are empty.
    QTest::newRow("USB") << 5 << QStringList{"mode1=USB"} << "DX"
                         << "14195.000"
                         << ""
                         << QStringList{"DX",  "14195.000", "USB", "1", "-", "-", "-", "-", "",
                                        "Off", "Off",       "",    "",  "",  "",  "",  "",  ""};
    // Without DTCS the code popup shows no code and is out of use: "Use" stores none.
    QTest::newRow("FM repeater after the blank row")
        << 5 << QStringList{"mode1=FM", "tx1=88.5", "dup=DUP-"} << "RPT"
        << "145600.000"
        << "" << QStringList{"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-",
                             "Off", "Off",        "",   "",  "",    "",     "",    "",  ""};
    // NN puts 023 into the code popup and Off takes it out again, so "-" must be stored and not
    // the code that was shown for a moment.
    QTest::newRow("FM repeater, code popup disabled")
        << 5 << QStringList{"mode1=FM", "dtcs1=NN", "dtcs1=Off", "tx1=88.5"} << "RPT"
        << "145600.000"
        << "" << QStringList{"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "",
                             "Off", "Off",        "",   "",  "",    "",     "",    "",  ""};
    // Blanks around the name are cut off when it is stored. The code 023 was not chosen in a step;
    // it comes with the choice of NR.
    QTest::newRow("DTCS") << 5 << QStringList{"mode1=FM", "dtcs1=NR"} << "  D "
                          << "433500.000"
                          << "" << QStringList{"D",  "433500.000", "FM", "1",   "Off", "Off",
                                               "NR", "023",        "",   "Off", "Off", "",
                                               "",   "",           "",   "",    "",    ""};
    // The editor still holds FM and 14225.000 for set 2 when "Use" runs, but the cleared tick
    // keeps both out of the row.
    QTest::newRow("split off ignores set 2")
        << 5 << QStringList{"mode1=USB", "split=on", "mode2=FM", "split=off"} << "S"
        << "14195.000"
        << "14225.000" << QStringList{"S",   "14195.000", "USB", "1", "-", "-", "-", "-", "",
                                      "Off", "Off",       "",    "",  "",  "",  "",  "",  ""};
    QTest::newRow("split on") << 105 << QStringList{"mode1=FM", "split=on", "mode2=FM", "tx2=67.0"}
                              << "CALL"
                              << "145000.000"
                              << "144500.000" << QStringList{"CALL", "145000.000", "FM", "1", "Off",
                                                             "Off",  "Off",        "-",  "",  "Off",
                                                             "On",   "144500.000", "FM", "1", "Off",
                                                             "67.0", "Off",        "-"};
    // An empty frequency with the name "blank" stores an empty channel: the name is written as
    // "Blank" and even the chosen FM is dropped.
    QTest::newRow("blank name, no frequency")
        << 5 << QStringList{"mode1=FM"} << "blank"
        << ""
        << ""
        << QStringList{"Blank", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    // With a frequency the same word is an ordinary name and keeps its spelling.
    QTest::newRow("a channel called BLANK")
        << 5 << QStringList{"mode1=USB"} << "BLANK"
        << "7074.000"
        << "" << QStringList{"BLANK", "7074.000", "USB", "1", "-", "-", "-", "-", "",
                             "Off",   "Off",      "",    "",  "",  "",  "",  "",  ""};
}

void MemoryEditorTest::use()
{
    QFETCH(int, row);
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(QString, qrg1);
    QFETCH(QString, qrg2);
    QFETCH(QStringList, cells);
    MemoryPageHarness h;
    h.list()->setListIndex(row);
    for (const QString &step : steps)
        choose(h, step);
    h.get<QLineEdit>("EditName")->setText(name);
    h.get<QLineEdit>("EditQRG1")->setText(qrg1);
    h.get<QLineEdit>("EditQRG2")->setText(qrg2);
    h.page().PushUse1_Action();
    // A refused "Use" leaves a message, so this check reports the reason before the cells are
    // compared.
    QVERIFY2(h.notes().messages().isEmpty(), qPrintable(h.notes().messages().join('|')));
    QCOMPARE(rowCells(*h.list(), row), cells);
    // "Use" ticks the write mark of the row it stores. The channel label and the selection must
    // stay as they were.
    QVERIFY(h.list()->cellCheck(row, ColWrite));
    QCOMPARE(h.list()->cell(row, ColChannel), memoryRowLabel(row));
    QCOMPARE(h.list()->listIndex(), row);
}

// The frequencies are typed in kHz. The number of beeps is part of what is checked: 29 and the
// empty split frequency are refused silently, the other cases with one beep.
void MemoryEditorTest::useRefusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qrg1");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    QTest::newRow("C1 below") << 105 << "C"
                              << "143999" << false << QString("C1 can be used for 2m only !") << 1;
    QTest::newRow("C2 above") << 106 << "C"
                              << "460001" << false << QString("C2 can be used for 70cm only !")
                              << 1;
    // C1 cannot be emptied: an entry that clears an ordinary channel is refused here with the
    // message about the band.
    QTest::newRow("C1 blank") << 105 << "Blank"
                              << "" << false << QString("C1 can be used for 2m only !") << 1;
    QTest::newRow("29 kHz") << 5 << "X"
                            << "29" << false << QString("Enter a valid Frequency!") << 0;
    QTest::newRow("split empty") << 5 << "X"
                                 << "7000" << true << QString("Enter a valid Splitfrequency!") << 0;
    QTest::newRow("300 MHz") << 5 << "X"
                             << "300000" << false << QString("Enter a valid Frequency!") << 1;
    QTest::newRow("above 470 MHz")
        << 5 << "X"
        << "470000.001" << false << QString("Enter a valid Frequency!") << 1;
}

void MemoryEditorTest::useRefusals()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, qrg1);
    QFETCH(bool, split);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    MemoryPageHarness h;
    h.list()->setListIndex(row);
    h.get<QLineEdit>("EditName")->setText(name);
    h.get<QLineEdit>("EditQRG1")->setText(qrg1);
    h.get<QCheckBox>("CheckSplit")->setChecked(split);
    h.get<QLineEdit>("EditQRG2")->setText("");
    // The whole table is kept, not just the row, so a refused entry that ended up in another
    // channel would be noticed too.
    const MemoryTable before = readMemoryTable(*h.list());
    h.page().PushUse1_Action();
    QCOMPARE(h.notes().messages(), QStringList{message});
    QCOMPARE(h.notes().beeps(), beeps);
    QCOMPARE(readMemoryTable(*h.list()), before);
    QCOMPARE(h.list()->listIndex(), row);
}

void MemoryEditorTest::useWithoutSelection()
{
    MemoryPageHarness h;
    h.get<QLineEdit>("EditName")->setText("X");
    h.get<QLineEdit>("EditQRG1")->setText("7000");
    const MemoryTable before = readMemoryTable(*h.list());
    // Without a row there is nowhere to store the entry, so "Use" does nothing and gives no
    // message, although the frequency is valid.
    h.page().PushUse1_Action();
    QVERIFY(h.notes().messages().isEmpty());
    QCOMPARE(readMemoryTable(*h.list()), before);
}

void MemoryEditorTest::blankAndUse()
{
    MemoryPageHarness h;
    putRow(*h.list(), 7,
           {"", "OLD", "145000.000", "FM", "1", "Off", "Off", "Off", "-", "", "Off", "On",
            "144000.000", "FM", "1", "Off", "Off", "Off", "-"});
    h.list()->setListIndex(7);
    // "Blank " changes only the editor: it sets the name, empties both frequencies and clears
    // split. The mode stays FM, and the table keeps the old channel until "Use".
    h.page().PushBlank_Action();
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString("Blank"));
    QCOMPARE(h.get<QLineEdit>("EditQRG1")->text(), QString());
    QCOMPARE(h.get<QLineEdit>("EditQRG2")->text(), QString());
    QVERIFY(!h.get<QCheckBox>("CheckSplit")->isChecked());
    QCOMPARE(h.combo("PopMode1")->currentText(), QString("FM"));
    QCOMPARE(h.list()->cell(7, ColName), QString("OLD")); // nothing stored yet
    h.page().PushUse1_Action();
    QCOMPARE(rowCells(*h.list(), 7).first(), QString("Blank"));
    // FM is still in the mode popup, yet it is not stored: an empty channel has a name and nothing
    // else.
    for (const QString &cell : rowCells(*h.list(), 7).mid(1))
        QCOMPARE(cell, QString());
    QVERIFY(h.list()->cellCheck(7, ColWrite));
}

// The first three changes put other cells into the selected row, which stays selected, so the
// editor must show them. The last three rearrange the rows, so the selection is dropped and the
// editor has to be empty.
void MemoryEditorTest::editorFollowsRowsChangedUnderIt_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("selected");      // the row selected afterwards, -1 for none
    QTest::addColumn<QStringList>("cells"); // what that row then holds

    const QStringList other{"",  "OTHER", "7050.000", "LSB", "2",   "-",
                            "-", "-",     "-",        "",    "Off", "Off"};
    QTest::newRow("bank switch") << "bank" << 4 << other;
    QTest::newRow("stored table") << "stored" << 4 << other;
    QTest::newRow("cells written") << "cells" << 4 << other;
    QTest::newRow("Insert Blank") << "insert blank" << -1 << QStringList();
    QTest::newRow("Cut") << "cut" << -1 << QStringList();
    QTest::newRow("Paste") << "paste" << -1 << QStringList();
}

void MemoryEditorTest::editorFollowsRowsChangedUnderIt()
{
    QFETCH(QString, change);
    QFETCH(int, selected);
    QFETCH(QStringList, cells);
    // With -1 the cells are not used and this is the empty editor.
    const QStringList expected = freshlyShown(selected, cells);

    MemoryPageHarness h;
    // A split FM channel on show, so that every part of the editor holds something.
    const QStringList shown{"",    "CHANGED", "145500.000", "FM", "1",  "88.5",       "88.5",
                            "Off", "-",       "DUP-",       "On", "On", "145100.000", "FM",
                            "2",   "Off",     "Off",        "NR", "754"};
    putRow(*h.list(), 4, shown);
    // The table that the choice of bank row 1 brings into the list, needed for "bank".
    putRow(*h.backUp(1), 4, cells);
    h.list()->setListIndex(4);
    QCoreApplication::processEvents();
    QCOMPARE(h.get<QLineEdit>("EditQRG2")->text(), QString("145100.000"));
    // The row on show has the same tone for RX and TX, so showing it gives no message that could
    // be mistaken for one caused by the change.
    QCOMPARE(h.notes().messages(), QStringList());

    if (change == "bank") {
        h.combo("PopBank")->setCurrentIndex(1);
    } else if (change == "stored") {
        QList<QStringList> stored;
        for (int row = 0; row < kMemoryRows; ++row)
            stored.append(readMemoryRow(*h.list(), row).cells);
        // A stored row has the channel label in front, here "5" for row 4; the other rows are
        // passed back as they were read.
        stored[4] = qb::test::rowOf(QStringList{"5"} + cells.mid(1));
        QString problem;
        QVERIFY2(h.page().loadTableOnShow(stored, &problem), qPrintable(problem));
    } else if (change == "cells") {
        putRow(*h.list(), 4, cells);
    } else if (change == "insert blank") {
        h.page().MemoryInsertBlank_Action();
    } else if (change == "cut") {
        h.page().MemoryCut_Action();
    } else if (change == "paste") {
        // A clipboard row starts with the name and has no entry for the channel label, unlike the
        // lists given to putRow().
        h.host().state().memclip = {QStringList{"PASTED", "7000.000", "CW", "1"}};
        h.page().MemoryPaste_Action();
    }
    // The editor may follow a change only once queued events have run, so it is compared after
    // them.
    QCoreApplication::processEvents();
    QCOMPARE(h.list()->listIndex(), selected);
    QCOMPARE(editorState(h), expected);
    QCOMPARE(h.notes().messages(), QStringList());

    // "Use" stores the row as it now is, over no other channel.
    if (selected >= 0) {
        // If the editor still held the earlier channel, "Use" would write CHANGED over the new
        // row. Only cells are compared, because "Use" also ticks the write mark of the row.
        const MemoryTable before = readMemoryTable(*h.list());
        h.page().PushUse1_Action();
        QCOMPARE(h.notes().messages(), QStringList());
        for (int row = 0; row < kMemoryRows; ++row)
            QCOMPARE(readMemoryRow(*h.list(), row).cells, before[row].cells);
    }
}

// Text being typed survives as long as the cells of its own row stay the same; a change to one of
// those cells replaces it with what the table holds.
void MemoryEditorTest::editorKeepsTypedTextWhileItsRowStays()
{
    MemoryPageHarness h;
    putRow(*h.list(), 4, {"", "KEEP", "145500.000", "FM", "1", "Off", "Off", "Off", "-"});
    h.list()->setListIndex(4);
    h.get<QLineEdit>("EditName")->setText("TYPED");
    // Other rows change (a read going on) and the row's own write mark is ticked.
    putRow(*h.list(), 9, {"", "READ", "7000.000", "CW", "1", "-", "-", "-", "-", "", "Off"});
    // The mark belongs to the selected row but is not one of its cell texts, so it must not make
    // the editor load the row again.
    h.list()->setCellCheck(4, ColWrite, true);
    QCoreApplication::processEvents();
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString("TYPED"));
    // Its own cells changing shows them.
    h.list()->setCell(4, ColName, "NEW");
    QCoreApplication::processEvents();
    QCOMPARE(h.get<QLineEdit>("EditName")->text(), QString("NEW"));
}

QB_TEST_MAIN(MemoryEditorTest)
#include "test_memory_editor.moc"
