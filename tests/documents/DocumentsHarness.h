#pragma once
// The main window's controls with the memory page and the document files on them, for the
// document tests: every layout table built, the memory page and the document files installed
// before the Open events, then the memory part of start-up (the hidden bank lists filled as the
// memory table starts: empty channels "1".."99", the labels "1A".."C2"; bank A on show). No
// link; messages, questions and file dialogs go to the scripted notifier.

#include "documents/DocumentFiles.h"
#include "pages/channels/MemoryRow.h"
#include "pages/memories/MemoryPage.h"
#include "support/PageWindowHarness.h"
#include "ui/ListBox.h"

#include <QComboBox>

#include <memory>

namespace qb::test {

class DocumentsHarness : public PageWindowHarness
{
public:
    DocumentsHarness()
    {
        page_ = std::make_unique<MemoryPage>(host());
        documents_ = std::make_unique<DocumentFiles>(host(), *page_);
        runOpenEvents();
        fillBankStores();
        host().bank = 0;
    }

    ~DocumentsHarness()
    {
        documents_.reset();
        page_.reset();
    }

    DocumentFiles &documents() { return *documents_; }
    MemoryPage &page() { return *page_; }
    ListBox *list() const { return get<ListBox>(QStringLiteral("ListMem")); }
    ListBox *backUp(int bank) const { return get<ListBox>(QStringLiteral("ListBackUp"), bank); }

    // Cells 0..18 of a row.
    static QStringList cells(const ListBox &list, int row)
    {
        QStringList result;
        for (int column = 0; column < ColWrite; ++column)
            result.append(list.cell(row, column));
        return result;
    }
    // Cells 1..18 from the list (shorter lists padded with empty cells); the mark as given.
    static void putRow(ListBox &list, int row, const QStringList &cells1to18, bool mark = false)
    {
        for (int column = 1; column < ColWrite; ++column)
            list.setCell(row, column, cells1to18.value(column - 1));
        list.setCellCheck(row, ColWrite, mark);
    }

private:
    std::unique_ptr<MemoryPage> page_;
    std::unique_ptr<DocumentFiles> documents_;
};

} // namespace qb::test
