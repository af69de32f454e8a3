// The CHIRP side of the Memory menu's file commands: "*.csv Import..." of a CHIRP file and
// "Export for CHIRP...".

#include "civ/MemoryRecord.h"
#include "documents/ChirpExport.h"
#include "documents/ChirpImport.h"
#include "documents/CsvFaultQuestions.h"
#include "documents/DocumentFiles.h"
#include "documents/MemoryCsv.h"
#include "documents/TextFileSave.h"
#include "pages/channels/BankTables.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MarkedChannels.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"
#include "ui/ReplaceQuestion.h"
#include "ui/WindowState.h"

namespace qb {

// Moves regular channels between CHIRP's CSV and the memory lists, one method for each direction.
// An import maps all records first, then asks its questions, then gathers the finished rows, and
// writes them only in the last loop, so a question answered against it leaves every channel as it
// was. An export goes from tables to lines to bytes to a saved file, and reports what CHIRP reads
// differently only once the file is written. Both take CurrentBank's channels from the page on
// show and the other banks' from listBackUp.
void DocumentFiles::importChirp(const QList<CsvRecord> &records, const QString &path)
{
    ListBox *onShowList = listMem();
    const int onShow = host_.state().CurrentBank;
    // Plain Locations 1 to 99 go to the bank on show, so without a valid one they would get a
    // place outside A to E.
    if (!onShowList || onShow < 0 || onShow >= kBanks)
        return;
    const chirp::ImportReading reading = chirp::readChirpRecords(records, onShow);
    // Blank lines are not counted, so a header followed by nothing but blank lines ends here too.
    if (reading.lines.isEmpty()) {
        refuse(path, QStringLiteral("it holds CHIRP's header and no channel"));
        return;
    }
    // A file numbered from 0, or beyond 99, is numbered as CHIRP numbers the IC-7000's
    // memories: the user learns which channels that fills before any line is read.
    // Every line counted: those that cannot be taken are named, and asked about next.
    if (!reading.plainNumbering) {
        // Bank and row are the quotient and remainder by 99: 494 is 4 * 99 + 98, so bank E and row
        // 98, labelled E99.
        const QString question =
            QStringLiteral("This file numbers its channels as CHIRP numbers the IC-7000's "
                           "memories: Location 0 is channel A1, 99 is B1, 494 is E99. ") +
            chirp::linesSummary(reading) + QStringLiteral("\n\nImport the file?");
        if (notifier().askYesNo(question) != Notifier::Answer::Yes)
            return;
    }
    CsvFaultQuestions questions(notifier());
    const auto taken = chirp::acceptedLines(
        reading, [&questions](const QString &message, const QString &line, bool leavesItOut) {
            return questions.ask(message, line,
                                 leavesItOut ? CsvFaultQuestions::Ignoring::LeavesTheLineOut
                                             : CsvFaultQuestions::Ignoring::TakesTheLineChanged);
        });
    questions.finish();
    // "Abort" imports nothing.
    if (!taken)
        return;

    const auto listOf = [&](int bank) { return bank == onShow ? onShowList : listBackUp(bank); };
    struct Stored
    {
        ListBox *list;
        chirp::Place place;
        MemoryTableRow row;
    };
    QList<Stored> rows;
    int replaced = 0;
    for (const chirp::ImportLine &line : *taken) {
        // acceptedLines keeps only lines that have a place, so it can be read here unchecked.
        ListBox *list = listOf(line.place->bank);
        if (!list)
            continue;
        // The rows must exist before the table is indexed by the place's row.
        ensureMemoryRows(*list, kMemoryRows);
        const MemoryTable table = readMemoryTable(*list);
        const MemoryTableRow &was = table[line.place->row];
        MemoryTableRow now{line.cells, true};
        // The line's cells carry no label of their own. It is copied in before the comparison
        // below, which would otherwise find a difference in every row.
        now.cells[ColChannel] = memoryCell(was.cells, ColChannel);
        // Only a marked row whose cells would change counts: importing the same file twice in a
        // row gives 0 the second time.
        if (was.writeMark && was.cells != now.cells)
            ++replaced;
        rows.append({list, *line.place, now});
    }
    if (!mayReplaceMarked(replaced, replaceQuestion(QStringLiteral("Import the file"), replaced,
                                                    QStringLiteral("import nothing"))))
        return;
    for (const Stored &stored : rows) {
        writeMemoryRow(*stored.list, stored.place.row, stored.row);
        host_.state().startValues.bankTaken(stored.place.bank);
    }
}

bool DocumentFiles::MemoryCHIRPExport_Action()
{
    // Comes before the bank and the tables are read, so that the export takes them as this leaves
    // them.
    memory_.settleRenumbering();
    const int onShow = host_.state().CurrentBank;
    // With no bank on show there is no single bank to offer, so all are exported unasked.
    // Otherwise any answer but Yes means the bank on show alone.
    const bool all =
        onShow < 0 ||
        notifier().askYesNo(QStringLiteral("Export all five banks for CHIRP?\n\n\"Yes\" writes "
                                           "banks A to E, \"No\" bank %1 alone.")
                                .arg(civ::bankLetterOfIndex(onShow))) == Notifier::Answer::Yes;
    const QString path = notifier().saveFileName(QStringLiteral("Export for CHIRP..."),
                                                 QStringLiteral("IC-7000-CHIRP.csv"), QString());
    if (path.isEmpty())
        return false;
    QList<chirp::ExportBank> banks;
    for (int bank = 0; bank < kBanks; ++bank) {
        // The bank on show is taken whatever the answer, the others only when all are wanted;
        // going from 0 to 4 keeps the file's Locations ascending.
        if (bank == onShow) {
            banks.append({bank, memory_.tableOnShow()});
        } else if (all) {
            if (const ListBox *store = listBackUp(bank))
                banks.append({bank, readMemoryTable(*store)});
        }
    }
    QStringList notes;
    QStringList olderChirp;
    const QStringList lines = chirp::chirpExportLines(banks, &notes, &olderChirp);
    const QString failure = saveTextFile(path, chirp::chirpFileBytes(lines));
    if (!failure.isEmpty()) {
        notifier().message(failure);
        return false;
    }
    // What CHIRP's file cannot hold as the radio does is said, not left out silently; so is what
    // CHIRP's older versions, which pass over the CrossMode column, read otherwise.
    QStringList shown;
    QStringList listed;
    // The message shows at most five items under each heading, the details all of them: seven
    // items give five and "...", five give no dots.
    const auto say = [&shown, &listed](const QString &heading, const QStringList &items) {
        if (items.isEmpty())
            return;
        shown << heading + QLatin1Char('\n') + QStringList(items.mid(0, 5)).join(u'\n') +
                     (items.size() > 5 ? QStringLiteral("\n...") : QString());
        listed << heading + QLatin1Char('\n') + items.join(u'\n');
    };
    say(notes.size() == 1
            ? QStringLiteral("1 channel is written for CHIRP as its file can hold it:")
            : QStringLiteral("%1 channels are written for CHIRP as its file can hold them:")
                  .arg(notes.size()),
        notes);
    say(QStringLiteral("CHIRP versions without the CrossMode column (20221106 among them) read "
                       "%1 otherwise:")
            .arg(olderChirp.size() == 1 ? QStringLiteral("1 channel")
                                        : QStringLiteral("%1 channels").arg(olderChirp.size())),
        olderChirp);
    // Both lists are filled together, so testing one is enough; an export with nothing to report
    // ends without a message.
    if (!shown.isEmpty())
        notifier().messageWithDetails(shown.join(QStringLiteral("\n\n")),
                                      listed.join(QStringLiteral("\n\n")));
    return false;
}

} // namespace qb
