// decoy: handlers set from rows, the one way; the table read. Compiled by
// tests/arch/handler_rows_only, which wants it to compile; never built with the program.
#include "ui/HandlerRows.h"
#include "ui/HandlerTable.h"

#include <array>

namespace {

struct Page
{
    void PushOkay_Action() {}
    void MemoryCut_Action() {}
    void ListMem_Open(int) {}
};

constexpr std::array kHandlers{
    QB_HANDLER(Page, PushOkay_Action),
    QB_MENU_HANDLER(Page, MemoryCut_Action),
    QB_HANDLER(Page, ListMem_Open),
};

} // namespace

bool wire(qb::HandlerTable &table, Page &page)
{
    qb::setHandlerRows(table, page, kHandlers);
    table.invoke(QStringLiteral("PushOkay_Action"), nullptr, 0);
    return table.has(QStringLiteral("_MemoryCut_Action"));
}
