#include "ChirpPeer.h"

#include "RunPaths.h"

#include <QJsonDocument>
#include <QProcess>

namespace qb::test {

ChirpRun runChirpPeer(const QStringList &arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{folderFromEnvironment("QB_SOURCE_DIR") +
                             QStringLiteral("/tests/documents/chirp_peer.py")} +
                     arguments);
    ChirpRun run;
    const bool finished = python.waitForFinished(60000);
    run.ok = finished && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    run.output = python.readAllStandardOutput();
    if (!run.ok) {
        run.error = finished
                        ? QString::fromUtf8(python.readAllStandardError())
                        : QStringLiteral("/usr/bin/python3 did not run: ") + python.errorString();
    }
    return run;
}

QList<QJsonObject> chirpMemories(const QString &path, QString *error)
{
    const ChirpRun run = runChirpPeer({QStringLiteral("read"), path});
    if (!run.ok) {
        *error = run.error;
        return {};
    }
    QList<QJsonObject> memories;
    for (const QByteArray &line : run.output.split('\n')) {
        if (!line.trimmed().isEmpty())
            memories.append(QJsonDocument::fromJson(line).object());
    }
    return memories;
}

} // namespace qb::test
