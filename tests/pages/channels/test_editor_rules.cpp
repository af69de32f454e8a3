// The memory editor's checks and stored cells, and the number texts it relies on.

#include "pages/channels/MemoryTestUtil.h"

#include "civ/Bands.h"
#include "pages/channels/EditorRules.h"
#include "pages/channels/NumberText.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;

// Checks the editor's rules as plain functions on values, with no widget involved. Each test takes
// its cases from the matching _data slot, and no state passes between them. The number texts come
// first because frequencies are typed and stored as text; then come the refusals of "Use", the
// call channel bands it shares with the import, and the cells a stored channel ends up with.
class EditorRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void numericValues_data();
    void numericValues();
    void frequencyFields_data();
    void frequencyFields();
    void useChecks_data();
    void useChecks();
    void callChannelBands_data();
    void callChannelBands();
    void storedCells_data();
    void storedCells();
};

// The number at the start of the text is read and the rest dropped. Text that does not start with
// a number gives 0, so a caller cannot tell "Off" or an empty cell from a real zero.
void EditorRulesTest::numericValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("Off") << "Off" << 0.0;
    QTest::newRow("-") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Read as decimal: the leading zero does not make it octal, which would give 19.
    QTest::newRow("023") << "023" << 23.0;
    QTest::newRow("88.5") << "88.5" << 88.5;
    QTest::newRow("12 REPEATER") << "12 REPEATER" << 12.0;
    QTest::newRow("Bank A") << "Bank A" << 0.0;
    // This is the form formatFrequencyField gives to values below 1, so it has to be readable
    // again.
    QTest::newRow(".500") << ".500" << 0.5;
    QTest::newRow("leading blank") << " 7" << 7.0;
}

void EditorRulesTest::numericValues()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE compares doubles with a relative tolerance, which leaves no room around 0: those
    // cases need an exact zero.
    QCOMPARE(numericValue(text), value);
}

// The field is shown with a decimal point, three decimals and no zero before the point.
void EditorRulesTest::frequencyFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("7050.1") << "7050.1"
                            << "7050.100";
    // A decimal comma is accepted and turned into a point.
    QTest::newRow("comma") << "7050,1"
                           << "7050.100";
    QTest::newRow("whole") << "145500"
                           << "145500.000";
    // Nothing typed becomes ".000", as does text without a number; such a field still reads as 0,
    // which "Use" refuses as a frequency.
    QTest::newRow("empty") << ""
                           << ".000";
    QTest::newRow("no number") << "abc"
                               << ".000";
    QTest::newRow("fraction only") << "0.5"
                                   << ".500";
    // Rounded, not cut: .1236 becomes .124.
    QTest::newRow("more decimals") << "14074.1236"
                                   << "14074.124";
}

void EditorRulesTest::frequencyFields()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QCOMPARE(formatFrequencyField(text), formatted);
}

// "row" counts from 0, so 105 is C1 and 106 is C2, whereas callChannelBands_data uses channel
// numbers, one higher. Frequencies are in kHz and given as typed, with or without decimals.
void EditorRulesTest::useChecks_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qrg1");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("qrg2");
    QTest::addColumn<QString>("message"); // empty: accepted
    // A call channel outside its band beeps, and so does a frequency the radio cannot hold; one
    // below 30 kHz or left empty is refused without a beep.
    QTest::addColumn<bool>("beep");

    // Both ends of the band belong to it, here and for C2.
    QTest::newRow("C1 lower edge") << 105 << "CALL"
                                   << "144000.000" << false << ""
                                   << "" << false;
    QTest::newRow("C1 upper edge") << 105 << "CALL"
                                   << "148000.000" << false << ""
                                   << "" << false;
    QTest::newRow("C1 below") << 105 << "CALL"
                              << "143999.000" << false << ""
                              << QString("C1 can be used for 2m only !") << true;
    QTest::newRow("C1 above") << 105 << "CALL"
                              << "148001.000" << false << ""
                              << QString("C1 can be used for 2m only !") << true;
    // Half a kilohertz too much must be refused, so the comparison cannot be made on whole
    // kilohertz.
    QTest::newRow("C1 just above by a fraction")
        << 105 << "CALL"
        << "148000.500" << false << "" << QString("C1 can be used for 2m only !") << true;
    QTest::newRow("C2 lower edge") << 106 << "CALL"
                                   << "430000.000" << false << ""
                                   << "" << false;
    QTest::newRow("C2 upper edge") << 106 << "CALL"
                                   << "460000.000" << false << ""
                                   << "" << false;
    QTest::newRow("C2 below") << 106 << "CALL"
                              << "429999.000" << false << ""
                              << QString("C2 can be used for 70cm only !") << true;
    QTest::newRow("C2 above") << 106 << "CALL"
                              << "460001.000" << false << ""
                              << QString("C2 can be used for 70cm only !") << true;
    // The empty frequency of a blank channel reads as 0 and is outside the band, hence the band's
    // message. An ordinary channel may be blank, as shown below.
    QTest::newRow("C1 cannot be blank")
        << 105 << "Blank"
        << "" << false << "" << QString("C1 can be used for 2m only !") << true;
    QTest::newRow("C2 cannot be blank")
        << 106 << "Blank"
        << "" << false << "" << QString("C2 can be used for 70cm only !") << true;
    // The name lifts the need for a frequency: "X" with the same empty field is refused further
    // down.
    QTest::newRow("blank regular") << 4 << "Blank"
                                   << "" << false << ""
                                   << "" << false;
    QTest::newRow("blank in lower case") << 4 << "blank"
                                         << "" << false << ""
                                         << "" << false;
    // The rule "Use" stores an empty channel by: blanks around the name do not count.
    QTest::newRow("blank with blanks around it") << 4 << " BLANK  "
                                                 << "" << false << ""
                                                 << "" << false;
    QTest::newRow("29 kHz") << 4 << "X"
                            << "29.000" << false << "" << QString("Enter a valid Frequency!")
                            << false;
    // Would pass if the value were rounded to 30 before the check.
    QTest::newRow("29.9 kHz") << 4 << "X"
                              << "29.9" << false << "" << QString("Enter a valid Frequency!")
                              << false;
    QTest::newRow("30 kHz") << 4 << "X"
                            << "30.000" << false << ""
                            << "" << false;
    QTest::newRow("empty frequency")
        << 4 << "X"
        << "" << false << "" << QString("Enter a valid Frequency!") << false;
    QTest::newRow("split without frequency")
        << 4 << "X"
        << "145000" << true << "" << QString("Enter a valid Splitfrequency!") << false;
    // Being blank excuses the missing receive frequency but not the missing split frequency once
    // split is on.
    QTest::newRow("split without frequency, blank")
        << 4 << "Blank"
        << "" << true << "" << QString("Enter a valid Splitfrequency!") << false;
    QTest::newRow("split") << 4 << "X"
                           << "145000" << true << "144000"
                           << "" << false;
    QTest::newRow("scan edge") << 100 << "EDGE"
                               << "7000" << false << ""
                               << "" << false;

    // The frequencies the IC-7000 holds: 30 kHz to 199.999999 MHz and 400 to 470 MHz.
    const QString frequency("Enter a valid Frequency!");
    // The two messages differ, so the cases show which of the two fields was refused.
    const QString splitFrequency("Enter a valid Splitfrequency!");
    struct Edge
    {
        const char *qrg;
        bool held;
    };
    // Values on both sides of each range end, down to the last decimal: 470000.000 kHz is held and
    // 470000.001, one hertz more, is not.
    for (const Edge &edge :
         {Edge{"199999.999", true}, Edge{"200000.000", false}, Edge{"300000.000", false},
          Edge{"399999.999", false}, Edge{"400000.000", true}, Edge{"470000.000", true},
          Edge{"470000.001", false}, Edge{"999999.999", false}}) {
        QTest::newRow(qPrintable(QString("RX %1").arg(edge.qrg)))
            << 4 << "X" << edge.qrg << false << "" << (edge.held ? QString() : frequency)
            << !edge.held;
        // The receive frequency is a good one here, so a refusal can come from the split field
        // alone.
        QTest::newRow(qPrintable(QString("split %1").arg(edge.qrg)))
            << 4 << "X"
            << "145000" << true << edge.qrg << (edge.held ? QString() : splitFrequency)
            << !edge.held;
    }
    // With a frequency typed the channel is no longer blank, and its frequency is checked like
    // that of any other name.
    QTest::newRow("a channel called Blank at 300 MHz")
        << 4 << "Blank"
        << "300000" << false << "" << frequency << true;
    // 470001 kHz breaks both the band of C2 and the radio's range; the band is reported, so that
    // check has to run first.
    QTest::newRow("call channel message first") << 106 << "CALL"
                                                << "470001" << false << ""
                                                << "C2 can be used for 70cm only !" << true;
}

void EditorRulesTest::useChecks()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, qrg1);
    QFETCH(bool, split);
    QFETCH(QString, qrg2);
    QFETCH(QString, message);
    QFETCH(bool, beep);
    const auto refusal = checkUse({row, name, qrg1, split, qrg2});
    // An accepted input gives no refusal object. It is mapped to an empty message and no beep so
    // that accepted and refused cases can share the same columns.
    QCOMPARE(refusal ? refusal->message : QString(), message);
    QCOMPARE(refusal ? refusal->beep : false, beep);
}

// The call channels' bands as "Use" and the memory CSV import check them: the import starts
// C2 at 440000 kHz, "Use" at 430000.
void EditorRulesTest::callChannelBands_data()
{
    // Channel numbers count from 1 here: 106 is C1 and 107 is C2.
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("kHz");
    QTest::addColumn<bool>("use");
    QTest::addColumn<bool>("import");
    // A hertz outside each end is refused and the end itself taken, by both checks for C1.
    QTest::newRow("C1 143999.999") << 106 << 143999.999 << false << false;
    QTest::newRow("C1 144000") << 106 << 144000.0 << true << true;
    QTest::newRow("C1 148000") << 106 << 148000.0 << true << true;
    QTest::newRow("C1 148000.001") << 106 << 148000.001 << false << false;
    QTest::newRow("C2 429999.999") << 107 << 429999.999 << false << false;
    // From here to 439999.999 kHz the two checks disagree: "Use" takes the channel, the import
    // does not. Merging them into one limit would change one of the two.
    QTest::newRow("C2 430000") << 107 << 430000.0 << true << false;
    QTest::newRow("C2 439999.999") << 107 << 439999.999 << true << false;
    QTest::newRow("C2 440000") << 107 << 440000.0 << true << true;
    QTest::newRow("C2 455000") << 107 << 455000.0 << true << true;
    QTest::newRow("C2 460000") << 107 << 460000.0 << true << true;
    QTest::newRow("C2 460000.001") << 107 << 460000.001 << false << false;
    // Channels other than C1 and C2 have no band, so both checks take any of these frequencies;
    // the radio's own range is a matter for checkUse.
    QTest::newRow("scan edge 3B") << 105 << 7000.0 << true << true;
    QTest::newRow("regular channel") << 5 << 470000.0 << true << true;
}

void EditorRulesTest::callChannelBands()
{
    QFETCH(int, channel);
    QFETCH(double, kHz);
    // QTEST fetches the expected value from the named column itself, which is why "use" and
    // "import" have no QFETCH.
    QTEST(civ::callChannelTakes(channel, kHz), "use");
    QTEST(civ::callChannelImportTakes(channel, kHz), "import");
    // "Use" refuses exactly what the band refuses; row = channel - 1.
    const auto refusal = checkUse({channel - 1, "X", QString::number(kHz, 'f', 3), false, ""});
    // For the other channels both sides of the comparison below become false, so a refusal there
    // for another reason would not count.
    const bool call = channel == 106 || channel == 107;
    QCOMPARE(call && refusal.has_value(), call && !civ::callChannelTakes(channel, kHz));
}

// Shows how editor values become cells: a disabled popup is stored as "-" whatever its text, an
// enabled one as its text, duplex "Off" as an empty cell, and scan and split as "On" or "Off".
void EditorRulesTest::storedCells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qrg1");
    QTest::addColumn<QString>("mode1");
    QTest::addColumn<QStringList>("set1Popups"); // rxSub, txSub, dtcs, code; "!" prefix: disabled
    QTest::addColumn<QString>("dup");
    QTest::addColumn<bool>("scan");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QStringList>("cells"); // cells 1..18

    // With split off the seven transmit cells stay empty, although storedCells always supplies a
    // transmit side.
    QTest::newRow("USB") << "DX"
                         << "14195.000"
                         << "USB" << QStringList{"!Off", "!Off", "!Off", "!"} << "Off" << false
                         << false
                         << QStringList{"DX",  "14195.000", "USB", "1", "-", "-", "-", "-", "",
                                        "Off", "Off",       "",    "",  "",  "",  "",  "",  ""};
    // An enabled popup with no row chosen gives an empty cell. The next case differs in that
    // popup's state alone and gives "-".
    QTest::newRow("FM with repeater tone, code popup still enabled without a row")
        << "RPT"
        << "145600.000"
        << "FM" << QStringList{"Off", "88.5", "Off", ""} << "DUP-" << true << false
        << QStringList{"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "", "DUP-",
                       "On",  "Off",        "",   "",  "",    "",     "",    "", ""};
    QTest::newRow("FM with repeater tone, code popup disabled")
        << "RPT"
        << "145600.000"
        << "FM" << QStringList{"Off", "88.5", "Off", "!"} << "DUP-" << true << false
        << QStringList{"RPT", "145600.000", "FM", "1", "Off", "88.5", "Off", "-", "DUP-",
                       "On",  "Off",        "",   "",  "",    "",     "",    "",  ""};
    QTest::newRow("FM with DTCS") << "D"
                                  << "433500.000"
                                  << "FM" << QStringList{"Off", "Off", "NR", "023"} << "Off"
                                  << false << false
                                  << QStringList{"D",  "433500.000", "FM", "1",   "Off", "Off",
                                                 "NR", "023",        "",   "Off", "Off", "",
                                                 "",   "",           "",   "",    "",    ""};
    // An empty channel as a read of it shows it, whatever case and blanks the name was typed in.
    for (const char *typed : {"  blank ", "BLANK", "blank", "Blank"})
        QTest::addRow("empty channel typed \"%s\"", typed)
            << typed << ""
            << "FM" << QStringList{"Off", "88.5", "Off", ""} << "DUP-" << true << false
            << QStringList{"Blank", "", "", "", "", "", "", "", "",
                           "",      "", "", "", "", "", "", "", ""};
    // The frequency decides: the same name without one gives the empty channel above, and here it
    // is kept with its case as typed.
    QTest::newRow("a channel named BLANK with a frequency is used")
        << "BLANK"
        << "7074.000"
        << "USB" << QStringList{"!Off", "!Off", "!Off", "!"} << "Off" << false << false
        << QStringList{"BLANK", "7074.000", "USB", "1", "-", "-", "-", "-", "",
                       "Off",   "Off",      "",    "",  "",  "",  "",  "",  ""};
    // Now cells 12 to 18 carry the transmit side, whose four disabled popups become "-" and not
    // empty cells.
    QTest::newRow("split on") << "SPL"
                              << "14195.000"
                              << "USB" << QStringList{"!Off", "!Off", "!Off", "!"} << "Off" << false
                              << true
                              << QStringList{"SPL", "14195.000", "USB", "1",   "-",  "-",
                                             "-",   "-",         "",    "Off", "On", "14225.000",
                                             "LSB", "2",         "-",   "-",   "-",  "-"};
}

void EditorRulesTest::storedCells()
{
    QFETCH(QString, name);
    QFETCH(QString, qrg1);
    QFETCH(QString, mode1);
    QFETCH(QStringList, set1Popups);
    QFETCH(QString, dup);
    QFETCH(bool, scan);
    QFETCH(bool, split);
    QFETCH(QStringList, cells);

    // A leading "!" is taken off and marks the popup as disabled, so "!Off" is a disabled popup
    // showing "Off" and "!" alone a disabled one with no text.
    const auto popup = [](const QString &spec) {
        return spec.startsWith('!') ? EditorPopupValue{spec.mid(1), false}
                                    : EditorPopupValue{spec, true};
    };
    EditorValues values;
    values.name = name;
    // Filled by position: frequency, mode, filter, then receive tone, transmit tone, DTCS and
    // code. The order of set1Popups has to match.
    values.set1 = {qrg1,
                   mode1,
                   "1",
                   popup(set1Popups[0]),
                   popup(set1Popups[1]),
                   popup(set1Popups[2]),
                   popup(set1Popups[3])};
    values.dup = dup;
    values.scan = scan;
    values.split = split;
    // The transmit side always shows something; it is stored only with split.
    values.set2 = {"14225.000",    "LSB",          "2",        {"Off", false},
                   {"Off", false}, {"Off", false}, {"", false}};
    const MemoryRow row = memoryRowFromEditor(values);
    // The full width is needed whatever was entered, because cells are addressed by column number.
    QCOMPARE(row.size(), kMemoryColumns);
    // The label is left empty: the editor values carry no channel number, so the caller has to
    // supply it.
    QCOMPARE(row[0], QString());
    QCOMPARE(row.mid(1, 18), cells);
}

QB_TEST_GUILESS_MAIN(EditorRulesTest)
#include "test_editor_rules.moc"
