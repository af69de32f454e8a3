#pragma once
// The document files on the main window: the menu commands "Save all as...", "Load all
// from...", "Save all as text file...", "Save Bank as...", "Load Bank from...", "*.csv
// Export...", "*.csv Import..." (which also reads CHIRP's generic CSV) and "Export for CHIRP...".
// Each runs to its end inside its menu handler: it asks for a
// file, reads or sets the pages' controls by name, and says what failed in a message box. None
// of them talks to the radio.
//
// Every file is written whole or not at all (the property-list layer's checked Save, or a
// checked QSaveFile), so a failed save leaves the old file as it was; a file that does not load
// whole changes nothing.
//
// Each first has the memory table take a drop's renumbering that is still due: the files and the
// questions about marked channels see the bank numbered and marked as the table shows it.

#include "ui/Subsystem.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace qb {

class BankTables;
struct CsvRecord;
class ListBox;
class PageHost;
class plist;

class DocumentFiles : public Subsystem
{
public:
    // The menu handlers go into the host's handler table. The memory table's keeper (the
    // "Memories" page) keeps the bank on show and takes loaded tables over.
    DocumentFiles(PageHost &host, BankTables &memory);

    bool FileSaveastoFile_Action();
    bool FileLoadasfromFile_Action();
    bool FileSaveastextfile_Action();
    bool MemorySaveBankas_Action();
    bool MemoryLoadBank_Action();
    bool MemorycsvExport_Action();
    bool MemoryCSVImport_Action();
    bool MemoryCHIRPExport_Action();

    // The clock and the locale of the report's header (the current time and the user's locale
    // unless set).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    void setLocale(const QLocale &locale) { locale_ = locale; }

private:
    // "*.csv Import..." of a file whose first line is CHIRP's header (ChirpFiles.cpp).
    void importChirp(const QList<CsvRecord> &records, const QString &path);

    ListBox *listMem() const;
    ListBox *listBackUp(int bank) const;
    // "<path> was not loaded: <problem>".
    void refuse(const QString &path, const QString &problem) const;
    // Says that the chosen target was not saved, and why, when it is a file that did not load.
    bool refusedTarget(plist &document) const;
    // The program's words for a file that holds no document of its kind, and below them the
    // file's failure when it did not load.
    static QString notOurs(const QString &heading, const plist &document);

    PageHost &host_;
    BankTables &memory_;
    std::function<QDateTime()> clock_;
    QLocale locale_;
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installDocumentFiles(PageHost &host, BankTables &memory);

} // namespace qb
