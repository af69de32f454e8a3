#pragma once
// What the control port keeps of each client: its connection and the lines it sent, which the
// server keeps (ControlPort.cpp), and the line in flight and its plan's course, which the plans
// keep (ControlPortPlans.cpp). The key knows its holder only by address.

#include "control/ConnectProbe.h"
#include "control/HamlibNames.h"
#include "control/RigctlLine.h"
#include "control/RigctlPlan.h"
#include "link/Request.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

namespace qb::control {

struct PortClient
{
    quint64 id = 0;
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    QList<RigLine> lines; // waiting behind the one in flight
    // The line in flight, its plan, the plan's requests not ended yet, its reads answered whose
    // data has not come yet, their data in order, and the first error of its requests.
    std::optional<RigLine> line;
    RigPlan plan;
    QSet<RequestId> waiting;
    QList<RequestId> reads;
    QList<QByteArray> replies;
    qsizetype bodiesSent = 0;
    // The line's number, and that of the line whose time (PortPlans::kClientWaitMs) runs: a
    // time runs out for its own line alone.
    quint64 lineNumber = 0;
    quint64 timedLine = 0;
    // Its T 0 waits for the radio to take an unkey (the wait's number; 0: none).
    quint64 unkeyWait = 0;
    // The client's last frame leads its next (a mode read, then the width read under it): that
    // next goes straight after it, ahead of the other clients' frames.
    bool leading = false;
    int failure = 0;
    int faults = 0;
    // The line in flight, a radio command, waits for the line to the radio, gone when it was
    // planned (PortPlans::lineMayHaveChanged plans it again).
    bool awaitingLine = false;
    bool closing = false;
    // Runs out when the client has not finished a line for the idle time: it is closed.
    std::unique_ptr<QTimer> idle;
    ConnectProbe probe;
    // The VFO the radio was on before the client's VFO selections since it last put it back.
    std::optional<Vfo> vfoBefore;
};

} // namespace qb::control
