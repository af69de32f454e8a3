// Prints the body of every row of the command table, one a line as the reply texts write them
// ("1A 05 00 92"), for tests/arch/civ_literals: the bytes no code outside civ/ may spell.
#include "civ/Commands.h"

#include <QTextStream>

int main()
{
    QTextStream out(stdout);
    for (const auto &rows : {qb::civ::commands(), qb::civ::setModeCommands()})
        for (const qb::civ::Command &row : rows)
            out << row.body.toHex() << '\n';
    return 0;
}
