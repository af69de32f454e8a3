#pragma once
// The preferences that turn the control port on at a port number, for a test's start.

#include "control/ControlPortSettings.h"
#include "support/TestSandbox.h"

#include <QList>

namespace qb::test {

inline QList<TestSandbox::Entry> controlPortOn(quint16 port)
{
    return {TestSandbox::boolean(qb::control::controlkeys::On, true),
            TestSandbox::integer(qb::control::controlkeys::Port, port)};
}

} // namespace qb::test
