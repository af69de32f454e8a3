#pragma once
// The tests' own door to HandlerTable::set: a test stands in for a page with handlers of its own
// (counting, recording) under any name. The program's code sets handlers only from rows
// (ui/HandlerRows.h). The door is the friend HandlerTable declares only where QB_TESTING_DOOR is
// defined, which the test support target alone hands on (tests/CMakeLists.txt).

#ifndef QB_TESTING_DOOR
#error "HandlerTableTesting.h is the tests' door: only quillbarrow_testsupport's users have it"
#endif

#include "ui/HandlerTable.h"

#include <QString>

#include <utility>

namespace qb {

struct HandlerTableTesting
{
    static void set(HandlerTable &table, const QString &name, HandlerTable::Handler run)
    {
        table.set(name, std::move(run));
    }
};

// Sets `run` under `name`, as a page's row would.
inline void setTestHandler(HandlerTable &table, const QString &name, HandlerTable::Handler run)
{
    HandlerTableTesting::set(table, name, std::move(run));
}

} // namespace qb
