// planted: the call hidden in a macro and the member taken by its address. Compiled by
// tests/arch/handler_rows_only, which wants it refused; never built with the program.
#include "ui/HandlerTable.h"

#define WIRE(table, name) (table.*&qb::HandlerTable::set)(name, [](QObject *, int) {})

void wire(qb::HandlerTable &table)
{
    WIRE(table, QStringLiteral("_MemoryCut_Action"));
}
