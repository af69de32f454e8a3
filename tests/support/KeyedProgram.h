#pragma once
// The real program started on the simulated radio and keyed by a client: the start of the tests
// of what the program does at its end while the radio transmits.

#include "support/ControlPortOn.h"
#include "support/HamlibPeer.h"
#include "support/RadioFixture.h"
#include "support/RigctlClient.h"
#include "support/RunPaths.h"

#include <QProcess>
#include <QTest>

#include <memory>

namespace qb::test {

// The program on the radio, a client's T 1 taken: the radio transmits. The program's output
// goes as `channels` says (the tests that read its error output keep it apart).
inline bool startKeyedProgram(RadioFixture &radio, QProcess &program,
                              std::unique_ptr<RigctlClient> &client,
                              QProcess::ProcessChannelMode channels)
{
    const quint16 port = freeTcpPort();
    if (!radio.start(controlPortOn(port))) {
        qWarning("%s", qPrintable(radio.errorString()));
        return false;
    }
    program.setProcessChannelMode(channels);
    program.start(folderFromEnvironment("QB_BUILD_DIR") + "/quillbarrow", {});
    if (!program.waitForStarted()) {
        qWarning("%s", qPrintable(program.errorString()));
        return false;
    }
    // The program takes clients once up, and keys once its line is.
    const bool keyed = QTest::qWaitFor(
        [&] {
            if (!client || client->socket.state() != QAbstractSocket::ConnectedState)
                client = std::make_unique<RigctlClient>(port);
            if (client->socket.state() != QAbstractSocket::ConnectedState)
                return false;
            client->send("T 1\n");
            return client->take() == "RPRT 0\n";
        },
        30000);
    return keyed && radio.radio().state()->transmitting;
}

} // namespace qb::test
