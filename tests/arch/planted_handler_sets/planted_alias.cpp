// planted: a `using` alias of the table, set through a pointer. Compiled by
// tests/arch/handler_rows_only, which wants it refused; never built with the program.
#include "ui/HandlerTable.h"

using Wiring = qb::HandlerTable;

void wire(Wiring *wiring)
{
    wiring->set(QStringLiteral("Event_Open"), [](QObject *, int) {});
}
