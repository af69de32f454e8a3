// CHIRP's generic CSV against CHIRP's own code (the installed package, through
// tests/documents/chirp_peer.py): files CHIRP wrote imported channel by channel, the export loaded
// by CHIRP, the round trip both ways, and the bad-input table through "*.csv Import...".

#include "DocumentsHarness.h"

#include "documents/ChirpExport.h"
#include "documents/ChirpImport.h"
#include "documents/CsvFaultQuestions.h"
#include "documents/MemoryCsv.h"

#include "support/ChirpPeer.h"
#include "support/FileBytes.h"
#include "support/TestMain.h"
#include "ui/ShownText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace qb;
using qb::test::DocumentsHarness;
using Answer = qb::Notifier::Answer;

namespace {

// The file CHIRP writes of a list of the peer; fails the test, saying why, when CHIRP does not.
QString chirpFile(const QTemporaryDir &dir, const QString &list, bool newer)
{
    // The two kinds get different names ("handheld.csv", "handheld-newer.csv"), so both can lie in
    // one directory.
    const QString path = dir.filePath(list + (newer ? "-newer.csv" : ".csv"));
    const auto run = qb::test::runChirpPeer(
        {newer ? QStringLiteral("write-newer") : QStringLiteral("write"), list, path});
    // QFAIL cannot be used here, because it returns without a value and this function returns a
    // string. qFail records the failure and goes on, so the caller has to stop at an empty path
    // itself.
    if (!run.ok)
        QTest::qFail(qPrintable("CHIRP did not write the file: " + run.error), __FILE__, __LINE__);
    return run.ok ? path : QString();
}

// Reads a file through the parser and the CHIRP reader alone, with no window and no questions, so
// the tests can look at what was understood of each line before anything is accepted. The bank on
// show matters for files whose channels are numbered plainly within one bank.
chirp::ImportReading readFile(const QString &path, int bankOnShow = 0)
{
    return chirp::readChirpRecords(
        parseCsvRecords(QString::fromUtf8(qb::test::readFileBytes(path))), bankOnShow);
}

const chirp::ImportLine *lineAt(const chirp::ImportReading &reading, int line)
{
    for (const chirp::ImportLine &l : reading.lines) {
        if (l.line == line)
            return &l;
    }
    return nullptr;
}

// Cells 1..18 joined by commas; "refused: <why>" or "<cells> | changed: <what>".
QString outcome(const chirp::ImportLine &line)
{
    // A refusal is returned alone, without cells or changes. An expected text therefore fixes
    // first whether the line was taken at all.
    if (!line.refusal.isEmpty())
        return QStringLiteral("refused: ") + line.refusal;
    // The label in column 0 and the mark in column 19 are left out. Trimming the commas at the end
    // drops an empty transmit side, so a simplex channel ends at its split cell, as in
    // "...,On,Off".
    QString text = QStringList(line.cells.mid(1, ColWrite - 1)).join(u',');
    while (text.endsWith(u','))
        text.chop(1);
    if (!line.changes.isEmpty())
        text += QStringLiteral(" | changed: ") + line.changes.join(QStringLiteral("; "));
    return text;
}

// What one end of a CHIRP memory sends or hears: "T 88.5", "D 23N" or "-".
QString end(const QString &kind, double tone, int code, QChar polarity)
{
    // The kind is CHIRP's own word for one side of a tone mode. The code is printed as a number,
    // so 023 with polarity N gives "D 23N", and an empty kind, as on the left of "->DTCS", gives
    // "-".
    if (kind == "Tone")
        return "T " + QString::number(tone, 'f', 1);
    if (kind == "DTCS")
        return "D " + QString::number(code) + polarity;
    return "-";
}

// The values the IC-7000 holds of a memory as CHIRP loaded it: name (nine characters), receive
// and transmit frequency, mode, skip (no priority), and what it sends and hears.
QString heldValues(const QJsonObject &m)
{
    // Reduces a memory to the values the radio can keep, so two memories CHIRP stores differently
    // compare equal when the radio would treat them alike. Frequencies are whole hertz, which a
    // JSON double holds exactly.
    const qint64 freq = qint64(m["freq"].toDouble());
    const qint64 offset = qint64(m["offset"].toDouble());
    const QString duplex = m["duplex"].toString();
    // With duplex "split" the offset is itself the transmit frequency; with "+" or "-" it is a
    // distance. 145725000 with "-" and 600000 gives 145125000. With anything else the memory
    // transmits where it receives.
    const qint64 tx = duplex == "+"       ? freq + offset
                      : duplex == "-"     ? freq - offset
                      : duplex == "split" ? offset
                                          : freq;
    const QString tmode = m["tmode"].toString();
    const double r = m["rtone"].toDouble();
    const double c = m["ctone"].toDouble();
    const int dtcs = m["dtcs"].toInt();
    const QString polarity = m["dtcs_polarity"].toString();
    QString sent = "-";
    QString heard = "-";
    // "Tone" sends the repeater tone and opens on any signal, so the heard side stays "-".
    if (tmode == "Tone") {
        sent = end("Tone", r, 0, u'N');
    } else if (tmode == "TSQL") {
        // Tone squelch sends and hears the same tone, the squelch tone; the repeater tone CHIRP
        // also stores has no effect and is left out of the comparison.
        sent = heard = end("Tone", c, 0, u'N');
    } else if (tmode == "DTCS") {
        // Plain DTCS uses one code both ways, with the first polarity letter for sending and the
        // second for hearing. The string must have both letters, since at() does not check.
        sent = end("DTCS", 0, dtcs, polarity.at(0));
        heard = end("DTCS", 0, dtcs, polarity.at(1));
    } else if (tmode == "Cross") {
        // A cross mode names the two sides around "->": "DTCS->" splits into "DTCS" and an empty
        // string, which gives "D 23N / -". The heard code comes from rx_dtcs here, not from dtcs
        // as in the plain mode.
        const QStringList kinds = m["cross_mode"].toString().split("->");
        sent = end(kinds.value(0), r, dtcs, polarity.at(0));
        heard = end(kinds.value(1), c, m["rx_dtcs"].toInt(), polarity.at(1));
    }
    // The import takes a priority channel as an ordinary scanned one, so "P" is made equal to no
    // skip; "S" stays.
    QString skip = m["skip"].toString();
    if (skip == "P")
        skip.clear();
    // The cut name is also trimmed, since nine characters can end in a blank. The tone part comes
    // last because other tests take it alone with section(u'|', -1).
    return QStringList{m["name"].toString().left(9).trimmed(),
                       QString::number(freq),
                       QString::number(tx),
                       m["mode"].toString(),
                       skip,
                       sent + " / " + heard}
        .join(u'|');
}

// A row's cells from the outcome form (cells 1..18 joined by commas), the label empty.
MemoryTableRow rowOf(const QString &cells)
{
    // The row starts as an empty one, so cells missing at the end of the text keep their empty
    // value. The text is split at every comma, so a name given here cannot contain one.
    MemoryRow row = emptyMemoryRow();
    const QStringList given = cells.split(u',');
    for (int column = 1; column < ColWrite && column - 1 < given.size(); ++column)
        row[column] = given[column - 1];
    return {row, false};
}

} // namespace

// CHIRP runs as a separate process behind runChirpPeer and chirpMemories, so most of these tests
// compare the program with CHIRP itself and not with stored results. The slots run in the order
// they are declared, but each makes its own files and none depends on another.
class ChirpCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void chirpFilesImport_data();
    void chirpFilesImport();
    void exportLoadsInChirp();
    void roundTripFromChirp();
    void roundTripFromProgram();
    void badInput_data();
    void badInput();
    void emptyCellsRefusedAsChirpRefusesThem_data();
    void emptyCellsRefusedAsChirpRefusesThem();
    void emptyCrossCellsRefusedAsNewerChirpRefusesThem_data();
    void emptyCrossCellsRefusedAsNewerChirpRefusesThem();
    void exportNamesWhatOlderChirpReadsOtherwise();
    void exportBoxNamesBothKindsOfNote();
    void everyLineNotTakenIsNamedAtTheEnd();
    void neitherKindOfFileIsRefusedWhole_data();
    void neitherKindOfFileIsRefusedWhole();
};

void ChirpCsvTest::chirpFilesImport_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    // Registers one line of a list twice, once for each set of columns CHIRP writes, with one
    // expected result. Lines whose result depends on the newer columns are added singly at the
    // end.
    const auto both = [](const char *name, const char *list, int line, const QString &expected) {
        QTest::newRow(qPrintable(QString(name) + ", CHIRP's file"))
            << list << false << line << expected;
        QTest::newRow(qPrintable(QString(name) + ", newer columns"))
            << list << true << line << expected;
    };
    // A RepeaterBook-like list, numbered 1 to 7: channels 1 to 7 of the bank on show.
    both("repeater -0.6 MHz, tone", "repeaters", 2,
         "GB3WH,145725.000,FM,1,Off,118.8,Off,-,,On,On,145125.000,FM,1,Off,118.8,Off,-");
    both("repeater, tone squelch", "repeaters", 3,
         "GB3BN,145650.000,FM,1,71.9,71.9,Off,-,,On,On,145050.000,FM,1,71.9,71.9,Off,-");
    // A shift is kept as a split with its transmit frequency worked out, and the duplex cell stays
    // empty: 433025 plus 1600 kHz is 434625. The tone goes into both sides.
    both("70 cm +1.6 MHz", "repeaters", 4,
         "GB3OX,433025.000,FM,1,Off,82.5,Off,-,,On,On,434625.000,FM,1,Off,82.5,Off,-");
    both("70 cm +7.6 MHz, DTCS", "repeaters", 5,
         "GB3CF,430925.000,FM,1,Off,Off,NN,073,,On,On,438525.000,FM,1,Off,Off,NN,073");
    // Narrow FM has no mode of its own in the table: it is FM with filter 2. The skipped channel
    // shows as scan "Off".
    both("narrow FM, skipped", "repeaters", 6,
         "K6ABC,147330.000,FM,2,Off,100.0,Off,-,,Off,On,147930.000,FM,2,Off,100.0,Off,-");
    both("D-STAR", "repeaters", 7, "refused: the IC-7000 has no mode \"DV\"");
    // Tone squelch fills both tone cells of the receive side, where a tone that is only sent fills
    // the second and leaves the first "Off". Without a shift there is no split and no transmit
    // side.
    both("simplex, tone squelch", "repeaters", 8, "WIDE,446000.000,FM,1,88.5,88.5,Off,-,,On,Off");

    // A handheld's export, numbered from 0: CHIRP's numbering of the IC-7000's memories.
    both("calling", "handheld", 2, "Calling,145500.000,FM,1,Off,Off,Off,-,,On,Off");
    both("tone squelch 67 Hz", "handheld", 3, "Low tone,145550.000,FM,1,67.0,67.0,Off,-,,On,Off");
    // 438500 less 7600 kHz is 430900. The polarity "RN" and the code go unchanged into both sides.
    both("DTCS RN, -7.6 MHz", "handheld", 4,
         "DCS pair,438500.000,FM,1,Off,Off,RN,754,,On,On,430900.000,FM,1,Off,Off,RN,754");
    // Tone squelch sends the tone it listens for: sending 77.0 Hz takes the transmit side.
    both("cross tone to tone", "handheld", 5,
         "Cross,145600.000,FM,1,88.5,88.5,Off,-,,On,On,145600.000,FM,1,Off,77.0,Off,-");
    // CHIRP's odd split gives the transmit frequency itself, so 435100 is taken as it stands and
    // not added to 145900.
    both("odd split", "handheld", 6,
         "Satellite,145900.000,FM,1,Off,Off,Off,-,,On,On,435100.000,FM,1,Off,Off,Off,-");
    // In USB, CW and AM the tone cells hold "-", not "Off".
    both("skipped USB", "handheld", 7, "Scanned,7074.000,USB,1,-,-,-,-,,Off,Off");
    // A line that loses something is still taken, with a sentence saying what was lost. The
    // program asks about such a change, which is why the wording is checked as well as the cells.
    both("long name", "handheld", 8,
         "A name lo,28500.000,USB,1,-,-,-,-,,On,Off | changed: the name \"A name longer than "
         "nine\" is cut to 9 characters: \"A name lo\"");
    both("priority", "handheld", 9,
         "Priority,14230.000,USB,1,-,-,-,-,,On,Off | changed: the IC-7000 has no priority "
         "channel (Skip \"P\"): the channel is scanned as any other");
    both("airband AM", "handheld", 10, "Air,118700.000,AM,1,-,-,-,-,,On,Off");
    both("broadcast WFM", "handheld", 11, "Broadcast,98500.000,WFM,1,-,-,-,-,,On,Off");
    both("reversed tone squelch", "handheld", 12,
         "refused: the IC-7000 has no reversed squelch (tone mode \"TSQL-R\")");
    // 462.5625 MHz needs three decimals in kHz, so the cell shows whether the half kilohertz
    // survives.
    both("462.5625 MHz", "handheld", 13, "GMRS,462562.500,FM,1,Off,Off,Off,-,,On,Off");
    both("DMR", "handheld", 14, "refused: the IC-7000 has no mode \"DMR\"");
    // This is refused and not taken with a change: the channel would be able to transmit where the
    // list says it must not.
    both("transmit off", "handheld", 15,
         "refused: the IC-7000 cannot keep a channel from transmitting (Duplex \"off\")");
    both("62.5 Hz", "handheld", 16,
         "refused: the tone 62.5 Hz (rToneFreq) is none of the IC-7000's 50 tones");
    both("CW", "handheld", 17, "CW,10116.000,CW,1,-,-,-,-,,On,Off");
    both("narrow AM", "handheld", 21, "AM narrow,27025.000,AM,2,-,-,-,-,,On,Off");
    // The highest number is 494, because five banks of 99 channels counted from 0 make 495 places.
    both("Location 600", "handheld", 22,
         "refused: Location 600 is beyond the IC-7000's memories (CHIRP numbers them 0 to 494)");
    // CHIRP's older files carry no cross mode: CHIRP takes "Tone->Tone", and so does the import.
    QTest::newRow("DTCS sent only, CHIRP's file")
        << "handheld" << false << 18 << "Sent DCS,145650.000,FM,1,88.5,88.5,Off,-,,On,Off";
    // The line sends a code and hears nothing, which a single receive side cannot express. Split
    // is switched on with the same frequency on both sides, so the code can stand on the transmit
    // side alone.
    QTest::newRow("DTCS sent only, newer columns")
        << "handheld" << true << 18
        << "Sent DCS,145650.000,FM,1,Off,Off,Off,-,,On,On,145650.000,FM,1,Off,Off,NN,023";
    // The opposite case: the receive side's tone squelch would also send 100.0 Hz, so a transmit
    // side without tones keeps the tone from being sent.
    QTest::newRow("tone heard only, newer columns")
        << "handheld" << true << 19
        << "Heard ton,145675.000,FM,1,100.0,100.0,Off,-,,On,On,145675.000,FM,1,Off,Off,Off,- | "
           "changed: the name \"Heard tone\" is cut to 9 characters: \"Heard ton\"";
    // The code that is heard (032) stands on the receive side and the tone that is sent (88.5) on
    // the transmit side.
    QTest::newRow("tone sent, DTCS heard, newer columns")
        << "handheld" << true << 20
        << "Tone DCS,145700.000,FM,1,Off,Off,NN,032,,On,On,145700.000,FM,1,Off,88.5,Off,-";
}

void ChirpCsvTest::chirpFilesImport()
{
    QFETCH(QString, list);
    QFETCH(bool, newer);
    QFETCH(int, line);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = chirpFile(dir, list, newer);
    QVERIFY(!path.isEmpty());
    const chirp::ImportReading reading = readFile(path);
    // The repeater list starts at Location 1 and fits one bank, so its numbers are channels of the
    // bank on show. The handheld list starts at 0 and is read with CHIRP's numbering over all
    // banks.
    QCOMPARE(reading.plainNumbering, list == "repeaters");
    const chirp::ImportLine *found = lineAt(reading, line);
    QVERIFY(found);
    QCOMPARE(outcome(*found), expected);
    // Where it lands: channel n of the bank on show, or CHIRP's IC-7000 numbering.
    if (found->refusal.isEmpty()) {
        QVERIFY(found->place);
        QCOMPARE(chirp::placeLabel(*found->place),
                 QString("A%1").arg(list == "repeaters" ? line - 1 : line - 1));
    }
}

void ChirpCsvTest::exportLoadsInChirp()
{
    // Channels of two banks, and what CHIRP loads of each (heldValues).
    struct Row
    {
        int bank;
        int row;
        const char *cells;
        const char *chirp;
    };
    // The entries must stay in order of bank and then row: CHIRP's memories are compared with them
    // by position. FM with filter 2 is expected as NFM, AM with filter 3 as NAM, and the polarity
    // "RN" as R for sending and N for hearing.
    const Row rows[] = {
        {0, 0, "SIMPLEX,145500.000,FM,1,Off,Off,Off,-,,On,Off",
         "SIMPLEX|145500000|145500000|FM||- / -"},
        {0, 1, "RPT,145725.000,FM,1,Off,118.8,Off,-,,On,On,145125.000,FM,1,Off,118.8,Off,-",
         "RPT|145725000|145125000|FM||T 118.8 / -"},
        {0, 2, "TSQL,145650.000,FM,2,71.9,71.9,Off,-,,Off,Off",
         "TSQL|145650000|145650000|NFM|S|T 71.9 / T 71.9"},
        {0, 3, "DCS,438500.000,FM,1,Off,Off,RN,754,,On,On,430900.000,FM,1,Off,Off,RN,754",
         "DCS|438500000|430900000|FM||D 754R / D 754N"},
        // Tone squelch sends the tone it listens for, whatever repeater tone it keeps.
        {0, 4, "TSQL2,145600.000,FM,1,123.0,100.0,Off,-,,On,Off",
         "TSQL2|145600000|145600000|FM||T 123.0 / T 123.0"},
        {0, 98, "SAT,145900.000,FM,1,Off,Off,Off,-,,On,On,435100.000,FM,1,Off,Off,Off,-",
         "SAT|145900000|435100000|FM||- / -"},
        {2, 0, "DX,14195.000,USB,2,-,-,-,-,,On,Off", "DX|14195000|14195000|USB||- / -"},
        {2, 5, "DUP,145600.000,FM,1,Off,Off,Off,-,DUP-,On,Off",
         "DUP|145600000|145000000|FM||- / -"},
        {3, 10, "XB,14195.000,USB,1,-,-,-,-,,On,On,29620.000,FM,1,Off,77.0,Off,-",
         "XB|14195000|29620000|USB||T 77.0 / -"},
        {4, 98, "AIR,118700.000,AM,3,-,-,-,-,,On,Off", "AIR|118700000|118700000|NAM||- / -"},
    };
    // All banks are handed over, most of their channels empty. The count checked below shows that
    // empty channels write no line.
    QList<chirp::ExportBank> banks;
    for (int bank = 0; bank < kBanks; ++bank)
        banks.append({bank, initialMemoryTable()});
    for (const Row &row : rows)
        banks[row.bank].table[row.row] = rowOf(QLatin1String(row.cells));
    QTemporaryDir dir;
    const QString path = dir.filePath("export.csv");
    QStringList notes;
    // The notes are filled while the lines are made. Both named channels are written all the same:
    // a note says how CHIRP's file holds the channel, not that it was left out.
    QVERIFY(qb::test::writeFileBytes(
        path, chirp::chirpFileBytes(chirp::chirpExportLines(banks, &notes))));
    // What CHIRP's file cannot hold as the radio does is named: an offset, a second mode.
    const QStringList said{"C6: the radio takes the offset from its set mode; written as "
                           "0.600000 MHz, as CHIRP's IC-7000 driver shows it",
                           "D11: CHIRP keeps one mode, USB; the transmit side's FM is not "
                           "written"};
    QCOMPARE(notes, said);
    QString error;
    // Two kinds of error are kept apart: "error" is set when CHIRP could not be run on the file,
    // while a line it refuses comes back as a memory with an "error" entry, checked in the loop.
    const QList<QJsonObject> memories = qb::test::chirpMemories(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(memories.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < memories.size(); ++i) {
        const QJsonObject &m = memories[i];
        QVERIFY2(!m.contains("error"), qPrintable(m["error"].toString()));
        // Numbered as CHIRP's IC-7000 driver numbers the memories.
        QCOMPARE(m["bank"].toInt(), rows[i].bank + 1);
        QCOMPARE(m["channel"].toInt(), rows[i].row + 1);
        QCOMPARE(heldValues(m), QLatin1String(rows[i].chirp));
        // A tone-squelch channel goes out as CHIRP's tone squelch.
        if (m["name"].toString().startsWith("TSQL"))
            QCOMPARE(m["tmode"].toString(), QString("TSQL"));
    }
}

void ChirpCsvTest::roundTripFromChirp()
{
    // Both of CHIRP's files, imported whole (every change taken), exported and loaded by CHIRP:
    // every channel the IC-7000 took holds what CHIRP held.
    for (const bool newer : {false, true}) {
        QTemporaryDir dir;
        const QString path = chirpFile(dir, "handheld", newer);
        QVERIFY(!path.isEmpty());
        // The callback is asked about each fault and change; returning true takes every change and
        // passes over every refused line. A false would give up the whole file and leave no
        // result.
        const auto taken = chirp::acceptedLines(readFile(path), [](auto &&...) { return true; });
        QVERIFY(taken);
        QList<chirp::ExportBank> banks;
        for (int bank = 0; bank < kBanks; ++bank)
            banks.append({bank, initialMemoryTable()});
        // A place is present in each accepted line. The mark is set as for a channel just
        // imported; it is not part of the exported file.
        for (const chirp::ImportLine &line : *taken)
            banks[line.place->bank].table[line.place->row] = {line.cells, true};
        const QString again = dir.filePath("again.csv");
        QVERIFY(
            qb::test::writeFileBytes(again, chirp::chirpFileBytes(chirp::chirpExportLines(banks))));
        QString error;
        const QList<QJsonObject> before = qb::test::chirpMemories(path, &error);
        const QList<QJsonObject> after = qb::test::chirpMemories(again, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Every line that was taken must come out again: none lost in the export, none refused by
        // CHIRP.
        QCOMPARE(after.size(), taken->size());
        for (const QJsonObject &m : after) {
            // Memories are matched by number and not by position, because the first file also
            // holds the lines the import refused.
            const auto same = std::find_if(before.begin(), before.end(), [&m](const auto &b) {
                return b["number"] == m["number"];
            });
            QVERIFY(same != before.end());
            // heldValues cuts the name to nine characters and drops the priority on both sides, so
            // the changes the import announced do not count as differences here.
            QCOMPARE(heldValues(m), heldValues(*same));
        }
    }
}

void ChirpCsvTest::roundTripFromProgram()
{
    // The program's export of all banks, loaded and saved by CHIRP, imports to the same
    // channels.
    const char *const channels[] = {
        "RPT,145725.000,FM,1,Off,118.8,Off,-,,On,On,145125.000,FM,1,Off,118.8,Off,-",
        "TSQL,145650.000,FM,2,71.9,71.9,Off,-,,Off,Off",
        "DCS,438500.000,FM,1,Off,Off,NR,754,,On,On,430900.000,FM,1,Off,Off,NR,754",
        "SAT,145900.000,FM,1,Off,Off,Off,-,,On,On,435100.000,FM,1,Off,Off,Off,-",
        "DX,14195.000,USB,1,-,-,-,-,,On,Off",
        "AIR,118700.000,AM,2,-,-,-,-,,On,Off",
        "CROSS,145600.000,FM,1,88.5,88.5,Off,-,,On,On,145600.000,FM,1,Off,77.0,Off,-",
    };
    QList<chirp::ExportBank> banks;
    for (int bank = 0; bank < kBanks; ++bank) {
        banks.append({bank, initialMemoryTable()});
        // Channels are 13 rows apart and shifted by the bank, so each bank uses different rows:
        // bank A has 0, 13 up to 78, bank E has 4, 17 up to 82. A line that landed in the wrong
        // bank would meet an empty row in the comparison.
        for (int i = 0; i < int(std::size(channels)); ++i)
            banks[bank].table[i * 13 + bank] = rowOf(QLatin1String(channels[i]));
    }
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.csv");
    const QString saved = dir.filePath("saved.csv");
    QVERIFY(qb::test::writeFileBytes(ours, chirp::chirpFileBytes(chirp::chirpExportLines(banks))));
    // CHIRP loads the export and writes it anew, so what is imported next is CHIRP's own spelling
    // of the values.
    const auto run = qb::test::runChirpPeer({"resave", ours, saved});
    QVERIFY2(run.ok, qPrintable(run.error));
    // Bank D is given as the one on show to prove that it has no influence: the file begins at
    // Location 0, so each number names its bank as well.
    const chirp::ImportReading reading = readFile(saved, 3);
    QVERIFY(!reading.plainNumbering);
    int asked = 0;
    // The callback counts how often it is called. Zero calls means that no channel was refused or
    // changed on the way, which a comparison of the taken lines alone would not tell.
    const auto taken = chirp::acceptedLines(reading, [&asked](auto &&...) {
        ++asked;
        return true;
    });
    QVERIFY(taken);
    QCOMPARE(asked, 0);
    QCOMPARE(taken->size(), qsizetype(kBanks * std::size(channels)));
    for (const chirp::ImportLine &line : *taken) {
        const MemoryRow &was = banks[line.place->bank].table[line.place->row].cells;
        // The label is left out on both sides, since rowOf leaves it empty and the import may fill
        // it.
        QCOMPARE(QStringList(line.cells.mid(1, ColWrite - 1)),
                 QStringList(was.mid(1, ColWrite - 1)));
    }
}

void ChirpCsvTest::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<Answer>>("answers");
    // What the import asks and says, joined by "|"; then the cells of channels 1 to 3 after.
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("channels");
    // The header names 14 columns, the number the messages about short lines give.
    const QByteArray header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                              "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment\r\n";
    const QString kept = "KEPT,OLD,OLD";
    // The byte order mark must not become part of the first column's name, or "Location" would not
    // be found. Inside quotes a comma belongs to the name and a doubled quote stands for one, so
    // the name is A, comma, quote, B.
    QTest::newRow("CR LF, BOM, quoted name with a comma and a quote")
        << "\xEF\xBB\xBF" + header + "1,\"A,\"\"B\",145.500000,,0.6,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{} << ""
        << "A,\"B,OLD,OLD";
    // Columns are found by name, not by position, and those the header lacks take CHIRP's
    // defaults.
    QTest::newRow("LF, columns in another order, some missing")
        << QByteArray("Frequency,Location,Name\n145.5,2,TWO\n") << QList<Answer>{} << ""
        << "KEPT,TWO,OLD";
    // A field beyond the header's last column is passed over without a question, whereas a line
    // with fewer fields than the header is a fault.
    QTest::newRow("blank lines and an extra column")
        << "\r\n" + header + "\r\n3,X,7.074,,0,,88.5,88.5,023,NN,USB,5,,,extra\r\n\r\n"
        << QList<Answer>{} << ""
        << "KEPT,OLD,X";
    QTest::newRow("a first line of blanks")
        << " \t \r\n" + header + "3,X,7.074,,0,,88.5,88.5,023,NN,USB,5,,\r\n"
        << QList<Answer>{} << ""
        << "KEPT,OLD,X";
    // A file with no line to tell its kind by is named as empty, whichever kind was meant.
    QTest::newRow("an empty file")
        << QByteArray() << QList<Answer>{} << "was not loaded: it is empty" << kept;
    QTest::newRow("blank lines only") << QByteArray("\r\n \t\r\n\n") << QList<Answer>{}
                                      << "was not loaded: it holds only blank lines" << kept;
    // A header without channels is told apart from an empty file, because here the kind of file is
    // known.
    QTest::newRow("header only") << header << QList<Answer>{}
                                 << "was not loaded: it holds CHIRP's header and no channel"
                                 << kept;
    // Ignoring a fault leaves out that line only: channel 1 keeps its old name and the next line
    // is still taken.
    QTest::newRow("missing columns, ignored")
        << header + "1,SHORT,145.5\r\n2,GOOD,145.6,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::Ignore}
        << "Line 2 (channel A1): the line has 3 fields, the header names 14"
        << "KEPT,GOOD,OLD";
    QTest::newRow("a line of one field, ignored")
        << header + "1\r\n2,GOOD,145.6,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::Ignore}
        << "Line 2 (channel A1): the line has 1 field, the header names 14"
        << "KEPT,GOOD,OLD";
    // The good line comes before the fault, so this shows that nothing is put into the table until
    // every question has been answered.
    QTest::newRow("a fault aborted: nothing changes")
        << header + "2,GOOD,145.6,,0,,88.5,88.5,023,NN,FM,5,,\r\n3,DV,145.6,,0,,88.5,88.5,023,"
                    "NN,DV,5,,\r\n"
        << QList<Answer>{Answer::Abort} << "Line 3 (channel A3): the IC-7000 has no mode \"DV\""
        << kept;
    QTest::newRow("an empty Mode cell")
        << header + "1,EMPTY,145.5,,0,,88.5,88.5,023,NN,,5,,\r\n"
        << QList<Answer>{Answer::Ignore} << "Line 2 (channel A1): the Mode cell is empty." << kept;
    // For a split the offset is the transmit frequency, so 0, an empty cell and a missing column
    // are each refused with words of their own. The same empty offset would not matter without the
    // split.
    QTest::newRow("split, Offset 0")
        << header + "1,SPLIT,145.5,split,0,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::Ignore}
        << "Line 2 (channel A1): the split's transmit frequency (the Offset column) is 0." << kept;
    QTest::newRow("split, Offset empty")
        << header + "1,SPLIT,145.5,split,,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::Ignore}
        << "Line 2 (channel A1): the split's transmit frequency (the Offset column) is empty."
        << kept;
    QTest::newRow("split, no Offset column")
        << QByteArray("Location,Name,Frequency,Duplex\r\n1,SPLIT,145.5,split\r\n")
        << QList<Answer>{Answer::Ignore}
        << "Line 2 (channel A1): the split's transmit frequency (the Offset column) is missing."
        << kept;
    QTest::newRow("unclosed quote")
        << header + "1,\"OPEN,145.5,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::Ignore} << "Line 2 (channel A1): a quote in the line is not closed"
        << kept;
    // The length is given because the bytes begin with a zero, at which a string without a length
    // would end. Two lines are asked about separately, and the text is searched in pieces to leave
    // out the unreadable characters between them.
    QTest::newRow("binary garbage after the header")
        << header + QByteArray("\x00\xff\xfe,\x01\x02\n\x80\x81,,,\n", 14)
        << QList<Answer>{Answer::Ignore, Answer::Ignore}
        << "Line 2: the Location|is no channel number|Line 3: the Location" << kept;
    // Each character that cannot be shown becomes one blank, so the name keeps its length: "Grüße"
    // becomes "Gr  e" with two blanks.
    QTest::newRow("a name it cannot show, taken")
        << header + "1,Grüße,145.5,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::Ignore}
        << "Line 2 (channel A1): the IC-7000 cannot show every character of the name \"Grüße\": "
           "each such one becomes a blank"
        << "Gr  e,OLD,OLD";
    // Location 0 exists only in CHIRP's numbering over all banks, which can fill banks that are
    // not on show. The question therefore comes before any line is taken, and "No" leaves
    // everything as it was.
    QTest::newRow("Location 0: CHIRP's numbering, asked first, No")
        << header + "0,ZERO,145.5,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::No}
        << "This file numbers its channels as CHIRP numbers the IC-7000's memories: Location 0 "
           "is channel A1, 99 is B1, 494 is E99. Its line fills channel A1."
        << kept;
    // Every line counted in the first box, the two the next boxes name among them; the bands as
    // the import takes them.
    QTest::newRow("7 lines, two refused")
        << header + "0,ONE,145.5,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
                    "1,TWO,145.6,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
                    "2,DV,145.7,,0,,88.5,88.5,023,NN,DV,5,,\r\n"
                    "3,FOUR,145.8,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
                    "4,FIVE,145.9,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
                    "5,HIGH,300.0,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
                    "6,SEVEN,146.0,,0,,88.5,88.5,023,NN,FM,5,,\r\n"
        << QList<Answer>{Answer::Yes, Answer::Ignore, Answer::Ignore}
        << "Of its 7 lines, 5 fill channels A1 to A2, A4 to A5, A7; 2 cannot be taken (lines 4 "
           "and 7), each asked about next.|Line 4 (channel A3): the IC-7000 has no mode \"DV\"|"
           "Line 7 (channel A6): 300 MHz lies outside the IC-7000's bands (0.03 to 199.999999 "
           "MHz and 400 to 470 MHz)"
        << "ONE,TWO,OLD";
    QByteArray many = header;
    for (int i = 0; i < 5000; ++i)
        many += QByteArray::number(i + 1) + ",N,145.5,,0,,88.5,88.5,023,NN,FM,5,,\r\n";
    // "Abort" at the first refused line has to end the import after two questions, though 4505
    // more faults are waiting, and none of the 494 good lines may be taken.
    QTest::newRow("5,000 lines")
        << many << QList<Answer>{Answer::Yes, Answer::Abort}
        << "This file numbers its channels as CHIRP numbers the IC-7000's memories: Location 0 "
           "is channel A1, 99 is B1, 494 is E99. Of its 5000 lines, 494 fill channels A2 to E99; "
           "4506 cannot be taken (lines 496 to 5001), each asked about next.|Line 496: "
           "Location 495 is beyond the IC-7000's memories (CHIRP numbers them 0 to 494)"
        << kept;
}

void ChirpCsvTest::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<Answer>, answers);
    QFETCH(QString, said);
    QFETCH(QString, channels);
    DocumentsHarness h;
    ListBox &list = *h.list();
    // The three rows are not marked, so the import has no unwritten channel to ask about and every
    // question seen belongs to the file.
    DocumentsHarness::putRow(
        list, 0, {"KEPT", "145000.000", "FM", "1", "Off", "Off", "Off", "-", "", "On", "Off"});
    DocumentsHarness::putRow(
        list, 1, {"OLD", "145100.000", "FM", "1", "Off", "Off", "Off", "-", "", "On", "Off"});
    DocumentsHarness::putRow(
        list, 2, {"OLD", "145200.000", "FM", "1", "Off", "Off", "Off", "-", "", "On", "Off"});
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    QVERIFY(qb::test::writeFileBytes(path, bytes));
    // The notifier keeps yes/no answers and ignore/abort answers in separate queues. Their order
    // in the list matters within one kind only.
    for (const Answer answer : answers) {
        if (answer == Answer::Yes || answer == Answer::No)
            h.notes().queueYesNo(answer);
        else
            h.notes().queueIgnoreAbort(answer);
    }
    h.notes().queueOpenPath(path);
    h.documents().MemoryCSVImport_Action();
    QStringList saidNow;
    // Only the first line of each text is kept, and questions come before messages whatever order
    // they appeared in. The expected parts must be taken from first lines.
    for (const QString &text : h.notes().questions() + h.notes().messages())
        saidNow << text.section(u'\n', 0, 0);
    // An empty expectation is strict: nothing may be asked or said. Otherwise each part has only
    // to occur somewhere in the joined text, so further text does not fail the test.
    if (said.isEmpty())
        QCOMPARE(saidNow, QStringList());
    else
        for (const QString &part : said.split(u'|'))
            QVERIFY2(saidNow.join(u'|').contains(part), qPrintable(saidNow.join(u'|')));
    QStringList names;
    for (int row = 0; row < 3; ++row)
        names << list.cell(row, ColName);
    QCOMPARE(names.join(u','), channels);
}

void ChirpCsvTest::emptyCellsRefusedAsChirpRefusesThem_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("line");
    // A line both take after it: CHIRP loads no file without one.
    QTest::addColumn<QByteArray>("good");
    // The column whose empty cell refuses the line, and CHIRP's name of what it reads from it;
    // none for a line both take, with the cells the import gives it.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("chirpAttribute");
    QTest::addColumn<QString>("cells");
    // No line end is included here; the test joins header, line and good line with CR LF.
    const QByteArray header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                              "DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment";
    const QByteArray good = "2,GOOD,145.600000,,0.600000,,88.5,88.5,023,NN,FM,5.00,,";
    // Adds a line that both CHIRP and the import must refuse, with the column as the file names it
    // and the attribute as CHIRP's own message names it.
    const auto refused = [&](const char *name, const QByteArray &line, const char *column,
                             const char *attribute) {
        QTest::newRow(name) << header << line << good << QString(column) << QString(attribute)
                            << QString();
    };
    refused("tone sent, rToneFreq empty", "1,A,145.500000,,0.600000,Tone,,88.5,023,NN,FM,5.00,,",
            "rToneFreq", "rtone");
    // CHIRP reads every one of these cells, whatever the tone mode uses.
    refused("no tone, rToneFreq empty", "1,A,145.500000,,0.600000,,,88.5,023,NN,FM,5.00,,",
            "rToneFreq", "rtone");
    // Only cToneFreq is empty and rToneFreq is filled, so the message has to name the column that
    // is really at fault.
    refused("tone squelch, cToneFreq empty", "1,A,145.500000,,0.600000,TSQL,88.5,,023,NN,FM,5.00,,",
            "cToneFreq", "ctone");
    refused("DTCS, DtcsCode empty", "1,A,145.500000,,0.600000,DTCS,88.5,88.5,,NN,FM,5.00,,",
            "DtcsCode", "dtcs");
    refused("DTCS, DtcsPolarity empty", "1,A,145.500000,,0.600000,DTCS,88.5,88.5,023,,FM,5.00,,",
            "DtcsPolarity", "dtcs_polarity");
    // A cell of blanks counts as empty.
    refused("blanks in rToneFreq", "1,A,145.500000,,0.600000,Tone,  ,88.5,023,NN,FM,5.00,,",
            "rToneFreq", "rtone");
    refused("all four empty: the first named", "1,A,145.500000,,0.600000,,,,,,FM,5.00,,",
            "rToneFreq", "rtone");
    // The header has DtcsCode before rToneFreq, so DtcsCode is named. Together with the case
    // above, this fixes that the order of the columns in the file decides, not a fixed order of
    // checks.
    QTest::newRow("DtcsCode before rToneFreq, both empty: the first in the header named")
        << QByteArray("Location,Frequency,DtcsCode,rToneFreq,Tone") << QByteArray("1,145.5,,,Tone")
        << QByteArray("2,145.6,023,88.5,") << "DtcsCode"
        << "dtcs" << QString();
    // An empty Tone cell is a value of its own, no tone, unlike the empty cells around it. The
    // 88.5 Hz in the two frequency cells is then not used, and the tone cells show "Off".
    QTest::newRow("the Tone cell empty: no tone")
        << header << QByteArray("1,A,145.500000,,0.600000,,88.5,88.5,023,NN,FM,5.00,,") << good
        << QString() << QString() << "A,145500.000,FM,1,Off,Off,Off,-,,On,Off";
    // A column the header lacks is CHIRP's default: tone 88.5 Hz.
    QTest::newRow("no tone columns: CHIRP's defaults")
        << QByteArray("Location,Name,Frequency,Tone") << QByteArray("1,A,145.5,Tone")
        << QByteArray("2,GOOD,145.6,") << QString() << QString()
        << "A,145500.000,FM,1,Off,88.5,Off,-,,On,Off";
}

void ChirpCsvTest::emptyCellsRefusedAsChirpRefusesThem()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, good);
    QFETCH(QString, column);
    QFETCH(QString, chirpAttribute);
    QFETCH(QString, cells);
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.csv");
    QVERIFY(qb::test::writeFileBytes(path, header + "\r\n" + line + "\r\n" + good + "\r\n"));

    // CHIRP's own reader: the line refused, naming what it could not read, or taken.
    QString error;
    // A line CHIRP refuses is still returned, as an object with an "error" entry. An error of the
    // whole run would make the comparison meaningless, so it ends the test first.
    const QList<QJsonObject> memories = qb::test::chirpMemories(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList chirpErrors;
    for (const QJsonObject &m : memories) {
        if (m.contains("error"))
            chirpErrors << m["error"].toString();
    }
    const chirp::ImportReading reading = readFile(path);
    QCOMPARE(reading.lines.size(), qsizetype(2));
    // The good line has to pass in every case, so a refusal of the first line comes from its empty
    // cell and not from the header both share.
    QCOMPARE(reading.lines[1].refusal, QString());
    const chirp::ImportLine &ours = reading.lines.first();
    if (column.isEmpty()) {
        QCOMPARE(chirpErrors, QStringList());
        QCOMPARE(outcome(ours), cells);
        return;
    }
    // CHIRP must refuse this line and no other, and for the expected attribute. Only then is the
    // program's refusal a match and not a coincidence.
    QCOMPARE(chirpErrors.size(), qsizetype(1));
    QVERIFY2(chirpErrors.first().startsWith("Line 2: [" + chirpAttribute + "] "),
             qPrintable(chirpErrors.first()));
    // The message says what the cell should have held; both tone columns share "a tone".
    const QString content = column == "DtcsCode"       ? "a DTCS code"
                            : column == "DtcsPolarity" ? "a DTCS polarity"
                                                       : "a tone";
    QCOMPARE(outcome(ours), "refused: the " + column +
                                " cell is empty, and CHIRP refuses a line without " + content +
                                " there");
}

// The columns only CHIRP's newer versions read: a Cross line with an empty CrossMode cell, or
// with an empty RxDtcsCode cell where its cross mode listens for a code, is refused, in the
// words of the columns CHIRP reads on every line, as newer CHIRP refuses it; a line that does
// not need the cell is taken as older CHIRP takes it, which passes over both columns.
void ChirpCsvTest::emptyCrossCellsRefusedAsNewerChirpRefusesThem_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("column"); // none for a line taken
    QTest::addColumn<QString>("chirpAttribute");
    QTest::addColumn<QString>("cells");
    const auto refused = [](const char *name, const char *line, const char *column,
                            const char *attribute) {
        QTest::newRow(name) << QByteArray(line) << QString(column) << QString(attribute)
                            << QString();
    };
    // The left side of "->DTCS" is empty, so nothing is sent; the right side listens for a code
    // that only RxDtcsCode could give. The 023 in DtcsCode is the code for sending and may not
    // stand in for it.
    refused("->DTCS, RxDtcsCode empty",
            "1,A,145.500000,,0.600000,Cross,88.5,88.5,023,NN,,->DTCS,FM", "RxDtcsCode", "rx_dtcs");
    refused("Tone->DTCS, RxDtcsCode empty",
            "1,A,145.500000,,0.600000,Cross,77.0,88.5,023,NN,,Tone->DTCS,FM", "RxDtcsCode",
            "rx_dtcs");
    // RxDtcsCode is filled here, so the missing cross mode is the only fault.
    refused("Cross, CrossMode empty", "1,A,145.500000,,0.600000,Cross,77.0,88.5,023,NN,023,,FM",
            "CrossMode", "cross_mode");
    // This mode sends a code and hears nothing, so the empty RxDtcsCode is not needed. The code
    // 754 with "RN" goes to the transmit side, and split is on at one frequency to keep the
    // receive side without tones.
    QTest::newRow("DTCS->, RxDtcsCode empty: not listened for")
        << QByteArray("1,A,145.500000,,0.600000,Cross,88.5,88.5,754,RN,,DTCS->,FM") << QString()
        << QString() << "A,145500.000,FM,1,Off,Off,Off,-,,On,On,145500.000,FM,1,Off,Off,RN,754";
    QTest::newRow("Tone, CrossMode empty: no Cross line")
        << QByteArray("1,A,145.500000,,0.600000,Tone,77.0,88.5,023,NN,023,,FM") << QString()
        << QString() << "A,145500.000,FM,1,Off,77.0,Off,-,,On,Off";
    // The cross mode would need a code, but the tone mode is "Tone", so the two newer columns are
    // not looked at.
    QTest::newRow("Tone, ->DTCS, RxDtcsCode empty: no Cross line")
        << QByteArray("1,A,145.500000,,0.600000,Tone,77.0,88.5,023,NN,,->DTCS,FM") << QString()
        << QString() << "A,145500.000,FM,1,Off,77.0,Off,-,,On,Off";
}

void ChirpCsvTest::emptyCrossCellsRefusedAsNewerChirpRefusesThem()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, column);
    QFETCH(QString, chirpAttribute);
    QFETCH(QString, cells);
    QTemporaryDir dir;
    const QString path = dir.filePath("cross.csv");
    // RxDtcsCode and CrossMode stand between DtcsPolarity and Mode, and the lines of the data
    // table must keep that order, as they carry no names.
    QVERIFY(qb::test::writeFileBytes(
        path, "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
              "DtcsPolarity,RxDtcsCode,CrossMode,Mode\r\n" +
                  line +
                  "\r\n2,GOOD,145.600000,,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM\r\n"));
    // CHIRP's errors reading the file with the columns of its newer or its older versions.
    const auto chirpErrors = [&path](const char *columns) {
        // "read-as" lets the one installed CHIRP read the file with either set of columns, so both
        // behaviours are tested without a second installation.
        const auto run = qb::test::runChirpPeer({"read-as", columns, path});
        if (!run.ok)
            QTest::qFail(qPrintable("CHIRP did not read the file: " + run.error), __FILE__,
                         __LINE__);
        QStringList errors;
        // Each output line is one JSON object. The empty piece after the last line end parses to
        // an empty object, which has no "error" and adds nothing.
        for (const QByteArray &json : run.output.split('\n')) {
            const QJsonObject m = QJsonDocument::fromJson(json).object();
            if (m.contains("error"))
                errors << m["error"].toString();
        }
        return errors;
    };
    const QStringList newer = chirpErrors("newer");
    // Read with the older columns, the same file must give no error in any case: what is refused
    // depends on the two newer columns alone.
    QCOMPARE(chirpErrors("older"), QStringList());
    const chirp::ImportReading reading = readFile(path);
    QCOMPARE(reading.lines.size(), qsizetype(2));
    QCOMPARE(reading.lines[1].refusal, QString());
    if (column.isEmpty()) {
        QCOMPARE(outcome(reading.lines.first()), cells);
        return;
    }
    QCOMPARE(newer.size(), qsizetype(1));
    QVERIFY2(newer.first().startsWith("Line 2: [" + chirpAttribute + "] "),
             qPrintable(newer.first()));
    QCOMPARE(outcome(reading.lines.first()),
             "refused: the " + column + " cell is empty, and CHIRP refuses a line without " +
                 (column == "CrossMode" ? "a cross mode" : "a DTCS code") + " there");
}

void ChirpCsvTest::exportNamesWhatOlderChirpReadsOtherwise()
{
    // Every pair of what a channel sends and what it hears, each channel of bank A: CHIRP's
    // versions without the CrossMode column read some of its cross modes otherwise, and the
    // export names those channels, and only those.
    const QStringList sent{"Off,-", "77.0,-", "100.0,-", "NN,023", "RN,754"};
    // Each entry is a pair: a tone or "Off" with "-", or a polarity with its code. Five ways to
    // send and six to hear make 30 channels, among them equal tones, different tones, equal codes
    // and different codes.
    const QStringList heard{"Off,-", "77.0,-", "123.0,-", "NN,023", "NR,754", "NN,032"};
    QList<chirp::ExportBank> banks{{0, initialMemoryTable()}};
    int row = 0;
    for (const QString &s : sent) {
        for (const QString &h : heard) {
            // The receive side hears, the transmit side sends: tone squelch for a tone heard,
            // the repeater tone for a tone sent, DTCS for a code.
            const auto side = [](const QString &end, bool sends) {
                // The pair is taken apart at the comma. A second half other than "-" means a code,
                // and the first half is then its polarity.
                const QString value = end.section(u',', 0, 0);
                const QString code = end.section(u',', 1, 1);
                if (code != "-")
                    return "Off,Off," + value + "," + code;
                if (value == "Off")
                    return QString("Off,Off,Off,-");
                // For 77.0 Hz the sending side becomes "Off,77.0,Off,-" and the hearing side
                // "77.0,77.0,Off,-", as tone squelch fills both cells.
                return sends ? "Off," + value + ",Off,-" : value + "," + value + ",Off,-";
            };
            // Split is on for every channel with the same frequency on both sides, so only the
            // tones differ. The number in %2 runs from 100 to 245 and always has three digits,
            // which makes 145100.000 to 145245.000.
            banks[0].table[row] = rowOf(QString("CH%1,145%2.000,FM,1,%3,,On,On,145%2.000,FM,1,%4")
                                            .arg(row + 1)
                                            .arg(100 + row * 5)
                                            .arg(side(h, false), side(s, true)));
            ++row;
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("export.csv");
    QStringList olderChirp;
    // The second argument would collect the notes on lost values, which are not wanted here; the
    // third collects the channels that older versions read otherwise.
    QVERIFY(qb::test::writeFileBytes(
        path, chirp::chirpFileBytes(chirp::chirpExportLines(banks, nullptr, &olderChirp))));

    const auto read = [&path](const char *columns) {
        const auto run = qb::test::runChirpPeer({"read-as", columns, path});
        if (!run.ok)
            QTest::qFail(qPrintable("CHIRP did not read the file: " + run.error), __FILE__,
                         __LINE__);
        QList<QJsonObject> memories;
        for (const QByteArray &line : run.output.split('\n')) {
            // The output ends with a line break, so an empty piece is skipped; as an empty object
            // it would spoil the counts below.
            if (!line.trimmed().isEmpty())
                memories.append(QJsonDocument::fromJson(line).object());
        }
        return memories;
    };
    const QList<QJsonObject> older = read("older");
    const QList<QJsonObject> newer = read("newer");
    QCOMPARE(older.size(), qsizetype(sent.size() * heard.size()));
    QCOMPARE(newer.size(), older.size());
    QStringList readOtherwise;
    int crossLines = 0;
    for (qsizetype i = 0; i < older.size(); ++i) {
        QVERIFY2(!older[i].contains("error"), qPrintable(older[i]["error"].toString()));
        // The two readings are compared by position, so it is checked first that both entries are
        // the same memory.
        QCOMPARE(older[i]["number"], newer[i]["number"]);
        crossLines += newer[i]["tmode"].toString() == "Cross" ? 1 : 0;
        // The expected list comes from CHIRP's two readings and not from a rule written down here.
        // Numbers count from 0 and all channels are in bank A, so number 1 is "A2"; the last part
        // of heldValues is what is sent and heard.
        if (heldValues(older[i]) != heldValues(newer[i]))
            readOtherwise << "A" + QString::number(older[i]["number"].toInt() + 1) + ": " +
                                 heldValues(older[i]).section(u'|', -1);
    }
    // Both readings are of the same file; some of its cross lines read otherwise, not all.
    QVERIFY(crossLines > readOtherwise.size());
    QVERIFY(!readOtherwise.isEmpty());
    // The channels the export names, each with what older CHIRP sends and hears.
    QStringList named;
    // Each note is brought into the form of the list above: a note on A2 "sending 88.5 Hz and
    // listening for 88.5 Hz" becomes "A2: T 88.5 / T 88.5". The wording around the values must
    // stay for this to work.
    for (const QString &note : olderChirp) {
        const QString label = note.section(u':', 0, 0);
        const QString sends = note.section("sending ", 1).section(" Hz", 0, 0);
        const QString hears = note.section("listening for ", 1).section(" Hz", 0, 0);
        named << label + ": T " + sends + " / T " + hears;
        QVERIFY2(note.contains(" read as \"Tone->Tone\", sending "), qPrintable(note));
    }
    // Comparing the whole lists catches a channel named without need as well as one left out, and
    // it fixes the order and the tones too.
    QCOMPARE(named, readOtherwise);
}

void ChirpCsvTest::exportBoxNamesBothKindsOfNote()
{
    // Channel 1 with DUP-, channel 2 sending DTCS 023 and hearing nothing, channel 3 sending
    // 77.0 Hz and hearing 123.0 Hz ("Tone->Tone", which every version reads alike).
    DocumentsHarness h;
    ListBox &list = *h.list();
    DocumentsHarness::putRow(
        list, 0, {"DUP", "145600.000", "FM", "1", "Off", "Off", "Off", "-", "DUP-", "On", "Off"});
    // The code stands only on the transmit side, so this must be written as cross mode "DTCS->",
    // which the older versions cannot read.
    DocumentsHarness::putRow(list, 1,
                             {"SENT", "145650.000", "FM", "1", "Off", "Off", "Off", "-", "", "On",
                              "On", "145650.000", "FM", "1", "Off", "Off", "NN", "023"});
    // Different tones for the two sides also need a cross mode, but it is the one older versions
    // assume, so the box must not mention this channel.
    DocumentsHarness::putRow(list, 2,
                             {"TWO", "145700.000", "FM", "1", "123.0", "123.0", "Off", "-", "",
                              "On", "On", "145700.000", "FM", "1", "Off", "77.0", "Off", "-"});
    QTemporaryDir dir;
    const QString path = dir.filePath("IC-7000-CHIRP.csv");
    // Both answers are queued before the action, which shows its question and its file dialog
    // before it returns.
    h.notes().queueYesNo(Answer::No);
    h.notes().queueSavePath(path);
    h.documents().MemoryCHIRPExport_Action();

    const QString dup = "A1: the radio takes the offset from its set mode; written as 0.600000 "
                        "MHz, as CHIRP's IC-7000 driver shows it";
    const QString older = "A2: cross mode \"DTCS->\" read as \"Tone->Tone\", sending 88.5 Hz and "
                          "listening for 88.5 Hz";
    const QString olderHeading = "CHIRP versions without the CrossMode column (20221106 among "
                                 "them) read 1 channel otherwise:";
    // One box carries both kinds of note, each under its own heading with its own count. A channel
    // is counted under a heading only if that kind of note applies to it.
    QCOMPARE(h.notes().messages(),
             QStringList{"1 channel is written for CHIRP as its file can hold it:\n" + dup +
                         "\n\n" + olderHeading + "\n" + older});
    // Here the details repeat the box in full.
    QCOMPARE(h.notes().details(),
             QStringList{"1 channel is written for CHIRP as its file can hold it:\n" + dup +
                         "\n\n" + olderHeading + "\n" + older});
    // What the note says older CHIRP reads is what the installed CHIRP, which has no CrossMode
    // column, reads.
    QString error;
    const QList<QJsonObject> memories = qb::test::chirpMemories(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(memories.size(), qsizetype(3));
    // The memories are in channel order, so index 1 is channel 2. The DTCS code is gone and 88.5
    // Hz appears on both sides, as the note said; channel 3 keeps its two tones.
    QCOMPARE(heldValues(memories[1]).section(u'|', -1), QString("T 88.5 / T 88.5"));
    QCOMPARE(heldValues(memories[2]).section(u'|', -1), QString("T 77.0 / T 123.0"));
}

void ChirpCsvTest::everyLineNotTakenIsNamedAtTheEnd()
{
    // 30 lines: every third refused (DV), every third taken with a change (a long name), the
    // rest taken as they are. Ten questions are asked, the eleventh offers to ignore the rest;
    // the last box names every line not taken, asked about or not.
    QByteArray bytes = "Location,Name,Frequency,Mode\r\n";
    QStringList notTaken;
    QStringList changedUnasked;
    for (int location = 1; location <= 30; ++location) {
        // The remainder decides the kind: 1 is refused for its mode, 2 is taken with a cut name, 0
        // has no fault. Thirty lines give ten of each, so 20 faults in all.
        const int kind = location % 3;
        const QByteArray name = kind == 2 ? "A name too long" : "N" + QByteArray::number(location);
        bytes += QByteArray::number(location) + "," + name + ",145.5," + (kind == 1 ? "DV" : "FM") +
                 "\r\n";
        const QString channel = QString("Line %1 (channel A%2): ").arg(location + 1).arg(location);
        if (kind == 1)
            notTaken << channel + "the IC-7000 has no mode \"DV\".";
        // The eleventh question is line 17's (location 16).
        if (kind == 2 && location > 16)
            changedUnasked << channel + "the name \"A name too long\" is cut to 9 characters: "
                                        "\"A name to\".";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    QVERIFY(qb::test::writeFileBytes(path, bytes));
    DocumentsHarness h;
    // One answer more than the limit is queued: ten for single faults and one for the offer to
    // ignore the rest.
    for (int i = 0; i <= CsvFaultQuestions::kAskedFaults; ++i)
        h.notes().queueIgnoreAbort(Answer::Ignore);
    // Any question after the eleventh would get "Abort" and end the import without a change, so a
    // program that asked too often could not pass.
    h.notes().setDefaultIgnoreAbort(Answer::Abort);
    h.notes().queueOpenPath(path);
    h.documents().MemoryCSVImport_Action();

    // Locations 1, 2, 4, 5, 7, 8, 10, 11, 13 and 14 use up the ten questions, and Location 16
    // brings the eleventh.
    QCOMPARE(h.notes().questions().size(), CsvFaultQuestions::kAskedFaults + 1);
    QVERIFY(h.notes().questions().last().contains("This file has more than 10 faults."));
    // After Location 16 nine faults are left: 17, 19, 20, 22, 23, 25, 26, 28 and 29. Five of them
    // (17, 20, 23, 26, 29) are cut names. The ten lines not taken are counted over the whole file,
    // asked about or not.
    QCOMPARE(h.notes().messages(),
             QStringList{"Further faults ignored without asking: 9\n\n10 lines of the file were "
                         "not taken; the details name each.\n\n5 lines were taken with a change "
                         "without asking; the details name each."});
    // Lines not taken are listed even when they were asked about, while changes are listed only
    // when they were not.
    QCOMPARE(h.notes().details(), QStringList{"Lines not taken:\n" + notTaken.join('\n') +
                                              "\n\nLines taken with a change, not asked about:\n" +
                                              changedUnasked.join('\n')});
    // Every line the radio holds is taken.
    for (int location = 1; location <= 30; ++location)
        QCOMPARE(h.list()->cell(location - 1, ColName).isEmpty() ||
                     h.list()->cell(location - 1, ColName) == "Blank",
                 location % 3 == 1);
}

void ChirpCsvTest::neitherKindOfFileIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Whether the box notes a CHIRP header in another letter case.
    QTest::addColumn<bool>("otherCase");
    // The file's first line as the details show it: whole, control characters as escapes.
    QTest::addColumn<QString>("firstLine");
    // CHIRP's names are matched with their letter case, so this file is refused. The box adds a
    // hint, as the cause is hard to see otherwise.
    QTest::newRow("CHIRP's header in small letters")
        << QByteArray("location,name,frequency,duplex,offset,tone\r\n1,A,145.5,,0,\r\n") << true
        << "location,name,frequency,duplex,offset,tone";
    QTest::newRow("CHIRP's header, Frequency in capitals")
        << QByteArray("Location,Name,FREQUENCY\r\n1,A,145.5\r\n") << true
        << "Location,Name,FREQUENCY";
    QTest::newRow("CHIRP's header, Location in capitals")
        << QByteArray("LOCATION,Name,Frequency\r\n1,A,145.5\r\n") << true
        << "LOCATION,Name,Frequency";
    // This header has a column "Location" as well, spelled as CHIRP spells it, but there it holds
    // a town. One matching name must not make the file CHIRP's, nor bring up the hint about letter
    // case.
    QTest::newRow("RepeaterBook's own CSV")
        << QByteArray("Output Freq,Input Freq,Offset,Uplink Tone,Downlink Tone,Call,Location,"
                      "County,State,Modes\r\n145.1100,144.5100,-0.6,100.0,,W1ABC,Town,County,"
                      "ST,FM\r\n")
        << false
        << "Output Freq,Input Freq,Offset,Uplink Tone,Downlink Tone,Call,Location,County,State,"
           "Modes";
    QTest::newRow("RT Systems' CSV")
        << QByteArray("Channel Number,Receive Frequency,Transmit Frequency,Offset Frequency,"
                      "Offset Direction,Operating Mode,Name,Tone Mode,CTCSS,DCS\r\n1,145.50000,"
                      "145.50000,,Simplex,FM,A,None,88.5 Hz,23\r\n")
        << false
        << "Channel Number,Receive Frequency,Transmit Frequency,Offset Frequency,Offset "
           "Direction,Operating Mode,Name,Tone Mode,CTCSS,DCS";
    // The line shown is the first that is not blank, so the reader sees the header and not an
    // empty line.
    QTest::newRow("blank lines, then another program's header")
        << QByteArray("\n\nChannel,Name,RX,TX\n1,A,145.5,145.5\n") << false << "Channel,Name,RX,TX";
    // Longer than a box shows of it.
    QTest::newRow("a first line of 300 characters")
        << QByteArray("Channel," + QByteArray(292, 'x') + "\r\n1\r\n") << false
        << "Channel," + QString(292, u'x');
    // The byte 0x89 is not valid UTF-8 and is shown as the replacement character. The line ends at
    // the CR LF, so the bytes after it do not appear.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00", 10) << false
                            << QString(QChar::ReplacementCharacter) + "PNG";
}

void ChirpCsvTest::neitherKindOfFileIsRefusedWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, otherCase);
    QFETCH(QString, firstLine);
    DocumentsHarness h;
    DocumentsHarness::putRow(
        *h.list(), 0, {"KEPT", "145000.000", "FM", "1", "Off", "Off", "Off", "-", "", "On", "Off"});
    // The row is kept before the import so that all its cells can be compared afterwards, not only
    // its name.
    const QStringList before = DocumentsHarness::cells(*h.list(), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("other.csv");
    QVERIFY(qb::test::writeFileBytes(path, bytes));
    h.notes().queueOpenPath(path);
    h.documents().MemoryCSVImport_Action();

    // A file of neither kind is refused with a single message: there is nothing to choose, so
    // nothing may be asked.
    QCOMPARE(h.notes().questions(), QStringList());
    QCOMPARE(h.notes().messages().size(), qsizetype(1));
    const QString said = h.notes().messages().first();
    // The box shows every line of it whole.
    QCOMPARE(qb::boxText(said), said);
    const QStringList lines = said.split(u'\n');
    QCOMPARE(lines.value(0), path + " was not loaded: it is neither CHIRP's generic CSV nor the "
                                    "program's own CSV.");
    // Both kinds named: CHIRP's header, and the program's lines, which have none.
    QCOMPARE(lines.mid(1, 3),
             QStringList({"The program reads two kinds:",
                          "- CHIRP's, whose first line is CHIRP's header, its columns named as "
                          "CHIRP writes them (\"Location,Name,Frequency,...\");",
                          "- its own, which \"*.csv Export...\" writes without a header: each "
                          "line begins with its channel (1 to 107, A1 to E99, 1A to 3B, CALL1, "
                          "CALL2)."}));
    QCOMPARE(said.contains("names CHIRP's columns in another letter case"), otherCase);
    QVERIFY2(said.contains("\nThe file's first line:\n"), qPrintable(said));
    // The first line in rows that each end at a word's end (a blank, a comma), where the row has
    // one: the box wraps them again, never inside a word.
    QStringList rows = said.section("\nThe file's first line:\n", 1).split(u'\n');
    // When the box shows only part of a long line, a last row in brackets gives its length. That
    // row is not part of the file's line and is taken off before the word ends are checked.
    if (rows.last().startsWith(u'(') && rows.last().endsWith(" characters)"))
        rows.removeLast();
    // The last row is left out, as it ends where the text ends. A row without any blank, comma or
    // semicolon may be broken anywhere, as happens with the 292 letters x.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        const QString &row = rows.at(i);
        const bool wordEnd = row.endsWith(u' ') || row.endsWith(u',') || row.endsWith(u';');
        QVERIFY2(wordEnd || !(row.contains(u' ') || row.contains(u',') || row.contains(u';')),
                 qPrintable(rows.join(u'|')));
    }
    // The details: the same words, the file's first line whole after them.
    QCOMPARE(h.notes().details().size(), qsizetype(1));
    const QString details = h.notes().details().first();
    // section() returns the text before the heading without the heading itself, so it is added
    // again; "words" is then exactly what box and details have in common.
    const QString words =
        said.section("\nThe file's first line:\n", 0, 0) + "\nThe file's first line:\n";
    QVERIFY2(details.startsWith(words), qPrintable(details));
    // Everything after the heading must be the file's first line, unbroken and complete: all 300
    // characters of the long case, where the box may break or shorten it.
    QCOMPARE(details.mid(words.size()), firstLine);
    QCOMPARE(DocumentsHarness::cells(*h.list(), 0), before);
    QCOMPARE(h.list()->cellCheck(0, ColWrite), false);
}

QB_TEST_MAIN(ChirpCsvTest)
#include "test_chirp_csv.moc"
