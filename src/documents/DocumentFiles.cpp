#include "documents/DocumentFiles.h"

#include "documents/CsvFaultQuestions.h"
#include "documents/CsvFileKind.h"
#include "documents/CsvImport.h"
#include "documents/MemoryCsv.h"
#include "documents/SettingsDocument.h"
#include "documents/SettingsTable.h"
#include "documents/SharedBankRows.h"
#include "documents/StoredRows.h"
#include "documents/TextFileSave.h"
#include "documents/TextReport.h"
#include "pages/PageParts.h"
#include "pages/channels/BankTables.h"
#include "pages/channels/ChannelCells.h"
#include "pages/channels/ListBoxRows.h"
#include "pages/channels/MarkedChannels.h"
#include "pages/channels/MarkedRegisters.h"
#include "pages/channels/MemoryTable.h"
#include "plist/FileOpening.h"
#include "plist/Plist.h"
#include "plist/PlistLimits.h"
#include "ui/ControlRegistry.h"
#include "ui/FileMessages.h"
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"
#include "ui/NamedFaults.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"
#include "ui/PageTabs.h"
#include "ui/PlistControls.h"
#include "ui/ReplaceQuestion.h"
#include "ui/WindowState.h"

#include <QComboBox>
#include <QFile>

#include <array>

namespace qb {
namespace {

const QString kApplication = QStringLiteral("Application");
const QString kBankMarker = QStringLiteral("Quillbarrow-MemBank");
const QString kSiblingMarker = QStringLiteral("Fenmarlock-MemBank");
const QString kNotASettingsFile = QStringLiteral("Not a Quillbarrow .plist file!");
const QString kNotAMemoryFile = QStringLiteral("Not a Memory File !!!");

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A bank's hidden list, as its page's row names it.
QString bankListName()
{
    return QLatin1String(pages::bankedPage().bankLists);
}

QString bankKey(int bank)
{
    return bankListName() + QLatin1Char('.') + QString::number(bank);
}

// A table of stored rows (cells 0..19) as the memory page's rows, without write marks.
MemoryTable tableOf(const QList<QStringList> &rows)
{
    MemoryTable table;
    table.reserve(rows.size());
    for (const QStringList &cells : rows)
        table.append({cells, false});
    return table;
}

// The File and Memory menus' file commands, under the names the menus bind.
constexpr std::array kHandlers{
    QB_MENU_HANDLER(DocumentFiles, FileSaveastoFile_Action),
    QB_MENU_HANDLER(DocumentFiles, FileLoadasfromFile_Action),
    QB_MENU_HANDLER(DocumentFiles, FileSaveastextfile_Action),
    QB_MENU_HANDLER(DocumentFiles, MemorySaveBankas_Action),
    QB_MENU_HANDLER(DocumentFiles, MemoryLoadBank_Action),
    QB_MENU_HANDLER(DocumentFiles, MemorycsvExport_Action),
    QB_MENU_HANDLER(DocumentFiles, MemoryCSVImport_Action),
    QB_MENU_HANDLER(DocumentFiles, MemoryCHIRPExport_Action),
};

} // namespace

DocumentFiles::DocumentFiles(PageHost &host, BankTables &memory)
    : host_(host)
    , memory_(memory)
    , clock_([] { return QDateTime::currentDateTime(); })
{
    setHandlerRows(host_.handlers(), *this, kHandlers);
}

ListBox *DocumentFiles::listMem() const
{
    return memoryTable(host_.controls());
}

ListBox *DocumentFiles::listBackUp(int bank) const
{
    return host_.controls().get<ListBox>(bankListName(), bank);
}

void DocumentFiles::refuse(const QString &path, const QString &problem) const
{
    notifier().message(fileMessage(notLoaded(path, problem)));
}

bool DocumentFiles::refusedTarget(plist &document) const
{
    if (!document.loadFailed())
        return false;
    // Only a file that was read whole is written back: the entries of this one are not known.
    // The save refuses, and says why.
    document.Save();
    notifier().message(documentMessage(document));
    return true;
}

QString DocumentFiles::notOurs(const QString &heading, const plist &document)
{
    // A file the reader gave up on may well be a damaged document of ours: say why, and a
    // name that names no file too.
    return document.fileFailure() ? heading + QLatin1Char('\n') + documentMessage(document)
                                  : heading;
}

// ---- The settings document ----

bool DocumentFiles::FileSaveastoFile_Action()
{
    memory_.settleRenumbering();
    const QString path = notifier().saveFileName(QStringLiteral("Save all as..."),
                                                 QStringLiteral("IC7K_Settings.plist"), QString());
    if (path.isEmpty())
        return false;
    memory_.storeBankOnShow();
    // Made on the chosen file as it is, so that every other entry of it survives; a file that
    // is there but did not load is never written over, and the message says so.
    plist document(path);
    if (refusedTarget(document)) {
        notifier().beep();
        return false;
    }
    document.root.SetString(kApplication, QLatin1String(kSettingsMarker));
    // The page values first and the lists after them (storeSettings explains why), the banks
    // last: a new document is laid out as every later save over it lays it out.
    storeSettings(document.root, host_.controls());
    for (int bank = 0; bank < kBanks; ++bank) {
        if (const ListBox *store = listBackUp(bank))
            SetListbox(document.root, *store);
    }
    document.Save();
    if (document.error)
        notifier().message(documentMessage(document));
    notifier().beep();
    return false;
}

bool DocumentFiles::FileLoadasfromFile_Action()
{
    memory_.settleRenumbering();
    const QString path = notifier().openFileName(QStringLiteral("Load all from..."), QString());
    if (path.isEmpty())
        return false;
    plist document(path);
    if (!sameText(document.root.GetString(kApplication), QLatin1String(kSettingsMarker))) {
        notifier().message(notOurs(kNotASettingsFile, document));
        return false;
    }

    // Everything is read and checked before the first control changes, and every value and
    // cell that keeps the document out is named, in the order the document holds them: the
    // page values, then the banks.
    SettingsRestore restore;
    QStringList pageProblems;
    restore.read(document.root, host_.controls(), &pageProblems);
    NamedFaults refusal;
    for (const QString &problem : pageProblems)
        refusal.add(problem);
    std::array<std::optional<QList<QStringList>>, kBanks> banks;
    // The carried banks whose lists reach the scan edges and call channels.
    QList<QList<QStringList>> givingShared;
    for (int bank = 0; bank < kBanks; ++bank) {
        const ListBox *store = listBackUp(bank);
        if (!store || !document.root.Exists(bankKey(bank)))
            continue; // that bank stays as it is
        const auto stored =
            document.root.GetStoredList(bankKey(bank), kMemoryColumns, [] { return StoredList(); });
        if (!stored) {
            refusal.add(bankKey(bank) + QStringLiteral(": no list"));
            continue;
        }
        QStringList cells;
        banks[std::size_t(bank)] = normalisedBankRows(stored->rows, bank, &cells);
        if (!banks[std::size_t(bank)]) {
            refusal.add(bankKey(bank) + QStringLiteral(": ") + kCellsHeading, cells);
            continue;
        }
        if (stored->rows.size() > kFirstScanEdgeRow)
            givingShared.append(*banks[std::size_t(bank)]);
    }
    if (!refusal.isEmpty()) {
        refuse(path, refusal.text());
        return false;
    }
    // The marks of what the document replaces: the banks it carries, and the shared rows when
    // one of them reaches them.
    int marked = givingShared.isEmpty() ? 0 : markedShared(host_.controls());
    for (int bank = 0; bank < kBanks; ++bank) {
        if (banks[std::size_t(bank)])
            marked += markedInBank(host_.controls(), bank, host_.state().CurrentBank);
    }
    // The register table too, when the document carries it.
    const int registers =
        restore.sets(host_.controls().findMade(QLatin1String(pages::registersPage().registerList)))
            ? markedRegisters(host_.controls())
            : 0;
    if (!mayReplaceMarkedRows(marked, registers,
                              replaceQuestion(QStringLiteral("Load all from the file"),
                                              marked + registers, QStringLiteral("load nothing"))))
        return false;

    // The table on show may hold edits its hidden list has not had yet; a bank the document
    // does not carry comes back on show from that list, so it must have them.
    memory_.storeBankOnShow();
    // The scan edges and call channels are one set: every bank gets the one the document
    // gives, the banks it does not carry too. A document none of whose lists reaches them
    // leaves them as they are shown.
    const MemoryTable shared = givingShared.isEmpty() ? memory_.tableOnShow().mid(kFirstScanEdgeRow)
                                                      : tableOf(documentSharedRows(givingShared));
    for (int bank = 0; bank < kBanks; ++bank) {
        ListBox *store = listBackUp(bank);
        if (!store)
            continue;
        ensureMemoryRows(*store, kMemoryRows);
        while (store->listCount() > kMemoryRows)
            store->removeRowAt(store->listCount() - 1);
        if (banks[std::size_t(bank)])
            writeMemoryTable(*store, tableOf(*banks[std::size_t(bank)]));
        for (int row = 0; row < shared.size(); ++row)
            writeMemoryRow(*store, kFirstScanEdgeRow + row, shared[row]);
    }
    // Bank A goes on show through the bank switch, which stores nothing while no bank is.
    if (auto *bankPopup =
            host_.controls().get<QComboBox>(QLatin1String(pages::bankedPage().bankChoice))) {
        bankPopup->setCurrentIndex(-1);
        host_.state().CurrentBank = -1;
        bankPopup->setCurrentIndex(0);
    }
    restore.apply();
    // A document gives every settings page all its values (a key it lacks its read default),
    // and the banks it carries.
    for (const pages::PageParts &page : pages::pageParts())
        host_.state().startValues.taken(page.page);
    for (int bank = 0; bank < kBanks; ++bank) {
        if (banks[std::size_t(bank)])
            host_.state().startValues.bankTaken(bank);
    }
    return false;
}

// ---- The text report ----

bool DocumentFiles::FileSaveastextfile_Action()
{
    memory_.settleRenumbering();
    const QDateTime when = clock_();
    const QString path = notifier().saveFileName(QStringLiteral("Save all as text file..."),
                                                 QStringLiteral("IC-7000.txt"), QString());
    if (path.isEmpty())
        return false;
    memory_.storeBankOnShow();
    std::array<MemoryTable, kBanks> banks;
    for (int bank = 0; bank < kBanks; ++bank) {
        if (const ListBox *store = listBackUp(bank))
            banks[std::size_t(bank)] = readMemoryTable(*store);
    }
    const QStringList lines =
        textReportLines(host_.controls(), memory_.tableOnShow(), banks, when, locale_);
    const QString failure = saveTextFile(path, textFileBytes(lines));
    if (!failure.isEmpty())
        notifier().message(failure);
    return false;
}

// ---- The bank file ----

bool DocumentFiles::MemorySaveBankas_Action()
{
    memory_.settleRenumbering();
    const ListBox *list = listMem();
    if (!list)
        return false;
    const QString path = notifier().saveFileName(QStringLiteral("Save Bank as..."),
                                                 QStringLiteral("IC7K_Memory.plist"), QString());
    if (path.isEmpty())
        return false;
    plist document(path);
    if (refusedTarget(document))
        return false;
    document.root.SetString(kApplication, kBankMarker);
    SetListbox(document.root, *list);
    document.Save();
    if (document.error)
        notifier().message(documentMessage(document));
    return false;
}

bool DocumentFiles::MemoryLoadBank_Action()
{
    memory_.settleRenumbering();
    const ListBox *list = listMem();
    if (!list)
        return false;
    const QString path = notifier().openFileName(QStringLiteral("Load Bank from..."), QString());
    if (path.isEmpty())
        return false;
    plist document(path);
    const QString marker = document.root.GetString(kApplication);
    const bool own = sameText(marker, kBankMarker);
    if (!own && !sameText(marker, kSiblingMarker)) {
        notifier().message(notOurs(kNotAMemoryFile, document));
        return false;
    }
    const QString key = ControlKey(*list);
    if (!document.root.Exists(key)) {
        refuse(path, QStringLiteral("no memory table"));
        return false;
    }
    const auto stored =
        document.root.GetStoredList(key, kMemoryColumns, [] { return StoredList(); });
    if (!stored) {
        refuse(path, key + QStringLiteral(": no list"));
        return false;
    }
    QString problem;
    const int bank = host_.state().CurrentBank;
    const auto rows =
        own ? normalisedBankRows(stored->rows, &problem, bank)
            : convertedSiblingRows(stored->rows, memory_.tableOnShow(), &problem, bank);
    if (!rows) {
        refuse(path, problem);
        return false;
    }
    // Asked once the file is known to hold a bank: the load replaces every row on show.
    const int marked = markedOnShow(host_.controls());
    if (!mayReplaceMarked(marked,
                          replaceQuestion(QStringLiteral("Load the bank from the file"), marked)))
        return false;
    if (!memory_.loadTableOnShow(*rows, &problem)) {
        refuse(path, problem);
        return false;
    }
    // The row selected when the bank was saved is selected again; a file that names none leaves
    // the user's row selected, and the editor on it.
    if (ListBox *table = listMem()) {
        if (const int selected = StoredSelectionRow(*table, stored->shown); selected >= 0)
            table->setListIndex(selected);
    }
    return false;
}

// ---- The memory CSV file ----

bool DocumentFiles::MemorycsvExport_Action()
{
    memory_.settleRenumbering();
    const QString path = notifier().saveFileName(QStringLiteral("*.csv Export..."),
                                                 QStringLiteral("IC-7000.csv"), QString());
    if (path.isEmpty())
        return false;
    const QString failure =
        saveTextFile(path, textFileBytes(csvExportLines(memory_.tableOnShow())));
    if (!failure.isEmpty())
        notifier().message(failure);
    return false;
}

bool DocumentFiles::MemoryCSVImport_Action()
{
    memory_.settleRenumbering();
    ListBox *list = listMem();
    if (!list)
        return false;
    const QString path = notifier().openFileName(QStringLiteral("*.csv Import..."), QString());
    if (path.isEmpty())
        return false;
    // No CSV file of ours comes near the size of a settings document: one far larger is
    // refused before a byte is read (plist/PlistLimits.h).
    QFile file;
    if (const QString problem = openRegularFile(file, path, plistlimits::kMaxFileBytes);
        !problem.isEmpty()) {
        refuse(path, problem);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        refuse(path, file.errorString());
        return false;
    }

    const QList<CsvRecord> records = parseCsvRecords(QString::fromUtf8(bytes));
    // The file is known by its first line that is not blank: CHIRP's header, a line of the
    // program's own, or neither, which nothing is read from; a file without one is empty.
    const CsvFileStart start = csvFileStart(records);
    if (start.kind == CsvFileKind::Empty) {
        refuse(path, bytes.isEmpty() ? QStringLiteral("it is empty")
                                     : QStringLiteral("it holds only blank lines"));
        return false;
    }
    if (start.kind == CsvFileKind::Unknown) {
        // The box shows the start of the file's first line; its details the whole message.
        notifier().messageWithDetails(
            fileMessage(notLoaded(path, unknownCsvReason(records[start.first]))),
            notLoaded(path, unknownCsvReason(records[start.first], CsvFirstLine::Whole)).text());
        return false;
    }
    if (start.kind == CsvFileKind::Chirp) {
        importChirp(records.mid(start.first), path);
        return false;
    }

    MemoryBankTables tables;
    tables.onShow = memory_.tableOnShow();
    for (int bank = 0; bank < kBanks; ++bank) {
        if (ListBox *store = listBackUp(bank)) {
            ensureMemoryRows(*store, kMemoryRows);
            tables.hidden[std::size_t(bank)] = readMemoryTable(*store);
        }
    }
    CsvFaultQuestions questions(notifier());
    CsvImport import(tables, host_.state().CurrentBank,
                     [&questions](const QString &message, const QString &line) {
                         return questions.ask(message, line);
                     });
    const MemoryBankTables before = tables;
    import.run(records);
    questions.finish();
    // A channel the file gives in place of an edit marked "Write" replaces that edit.
    int replaced = 0;
    for (const MemoryRowRef &ref : import.changedRows()) {
        const MemoryTable &was =
            ref.list < 0 ? before.onShow : before.hidden[std::size_t(ref.list)];
        const MemoryTable &now =
            ref.list < 0 ? tables.onShow : tables.hidden[std::size_t(ref.list)];
        if (ref.row < was.size() && ref.row < now.size() && was[ref.row].writeMark &&
            was[ref.row].cells != now[ref.row].cells)
            ++replaced;
    }
    if (!mayReplaceMarked(replaced, replaceQuestion(QStringLiteral("Import the file"), replaced,
                                                    QStringLiteral("import nothing"))))
        return false;
    // What was imported before an "Abort" stays.
    for (const MemoryRowRef &ref : import.changedRows()) {
        ListBox *target = ref.list < 0 ? list : listBackUp(ref.list);
        const MemoryTable &table =
            ref.list < 0 ? tables.onShow : tables.hidden[std::size_t(ref.list)];
        if (target && ref.row < table.size())
            writeMemoryRow(*target, ref.row, table[ref.row]);
        host_.state().startValues.bankTaken(ref.list < 0 ? host_.state().CurrentBank : ref.list);
    }
    return false;
}

std::unique_ptr<Subsystem> installDocumentFiles(PageHost &host, BankTables &memory)
{
    return std::make_unique<DocumentFiles>(host, memory);
}

} // namespace qb
