#pragma once
// CHIRP's own code (the Debian package `chirp`) run from tests/documents/chirp_peer.py: files
// CHIRP writes, and what CHIRP loads from a file. CHIRP is installed for the system's Python
// (/usr/bin/python3), which is the one run.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace qb::test {

struct ChirpRun
{
    bool ok = false;
    QByteArray output;
    // Why the run failed: CHIRP missing ("CHIRP is not installed ..."), or the script's error.
    QString error;
};

// The script with the arguments.
ChirpRun runChirpPeer(const QStringList &arguments);

// The memories CHIRP loads from the file, one object each ("number", "name", "freq", ...), and
// the errors CHIRP noted ("error" objects) among them.
QList<QJsonObject> chirpMemories(const QString &path, QString *error);

} // namespace qb::test
