#pragma once
// What a rigctld client is answered for one line, in the protocol the line asked for: the Default
// Protocol writes a get's values a line each, or "RPRT n" for a set and for any error; the
// Extended Response Protocol writes the command's long name and arguments, each value after its
// label, and "RPRT n", each record ended by the line's separator.

#include "control/RigctlLine.h"

#include <QByteArray>
#include <QStringList>

namespace qb::control {

struct RigOutcome
{
    int code = 0;       // 0, or Hamlib's error code (HamlibNames.h)
    QStringList values; // a get's values, as many as its labels; none on an error

    static RigOutcome error(int code) { return {code, {}}; }
    static RigOutcome done() { return {}; }
    static RigOutcome answer(QStringList values) { return {0, std::move(values)}; }
};

QByteArray formatRigReply(const RigLine &line, const RigOutcome &outcome);

} // namespace qb::control
