// planted: the host's table taken under a name of its own, then set. Compiled by
// tests/arch/handler_rows_only, which wants it refused; never built with the program.
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"

void wire(qb::PageHost &host)
{
    auto &wiring = host.handlers();
    wiring.set(QStringLiteral("Canvas1_MouseDown"), [](QObject *, int) {});
}
