/*
 * Each call here runs the Python script in a process of its own and waits for it to end. The two
 * readers only build the argument list; jsonLines turns the script's output, one JSON object a
 * line, into the list they return. *error is written only when the run fails, so text already
 * there stays after a success.
 */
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
    // Waits at most a minute; false also when the process could not start.
    const bool finished = python.waitForFinished(60000);
    run.ok = finished && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    run.output = python.readAllStandardOutput();
    if (!run.ok) {
        run.error = finished
                        ? QString::fromUtf8(python.readAllStandardError())
                        : QStringLiteral("/usr/bin/python3 did not run: ") + python.errorString();
        // A script that ends with exit code 1 and an empty error stream still gets a text here.
        if (run.error.trimmed().isEmpty())
            run.error = QStringLiteral("the CHIRP peer ended with exit code %1, saying nothing")
                            .arg(python.exitCode());
    }
    return run;
}

namespace {

QList<QJsonObject> jsonLines(const QStringList &arguments, QString *error)
{
    const ChirpRun run = runChirpPeer(arguments);
    if (!run.ok) {
        *error = run.error;
        return {};
    }
    QList<QJsonObject> memories;
    for (const QByteArray &line : run.output.split('\n')) {
        // Output ending in a newline splits into an empty last piece, skipped here. A line that is
        // no JSON object becomes an empty object.
        if (!line.trimmed().isEmpty())
            memories.append(QJsonDocument::fromJson(line).object());
    }
    return memories;
}

} // namespace

QList<QJsonObject> chirpMemories(const QString &path, QString *error)
{
    return jsonLines({QStringLiteral("read"), path}, error);
}

QList<QJsonObject> chirpRadioMemories(const QString &port, const QList<int> &numbers,
                                      QString *error)
{
    QStringList arguments{QStringLiteral("read-radio"), port};
    for (const int number : numbers)
        arguments << QString::number(number);
    return jsonLines(arguments, error);
}

} // namespace qb::test
