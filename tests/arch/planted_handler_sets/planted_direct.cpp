// planted: a handler set on the table itself, past ui/HandlerRows.h. Compiled by
// tests/arch/handler_rows_only, which wants it refused; never built with the program.
#include "ui/HandlerTable.h"

void wire(qb::HandlerTable &table)
{
    table.set(QStringLiteral("PushOkay_Action"), [](QObject *, int) {});
}
