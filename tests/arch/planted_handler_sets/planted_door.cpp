// planted: the program declaring the tests' door for itself, the struct HandlerTable names its
// friend in the tests' build alone. Compiled by tests/arch/handler_rows_only, as the program is
// compiled, which wants it refused; never built with the program.
#include "ui/HandlerTable.h"

#include <utility>

namespace qb {

struct HandlerTableTesting
{
    static void set(HandlerTable &table, const QString &name, HandlerTable::Handler run)
    {
        table.set(name, std::move(run));
    }
};

} // namespace qb

void wire(qb::HandlerTable &table)
{
    qb::HandlerTableTesting::set(table, QStringLiteral("PushOkay_Action"), [](QObject *, int) {});
}
