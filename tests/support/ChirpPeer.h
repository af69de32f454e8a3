#pragma once
// CHIRP's own code (the Debian package `chirp`) run from tests/documents/chirp_peer.py: files
// CHIRP writes, what CHIRP loads from a file, and what its IC-7000 driver reads from a radio. CHIRP
// is installed for the system's Python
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

// The memories (CHIRP's numbering: 0 is A1, 99 is B1) as CHIRP's IC-7000 driver reads them from
// the radio on the serial port, one object each: "empty", or CHIRP's memory ("tmode", "rtone",
// "ctone", "duplex", "offset", ...) and the transmit side's "tx" ("split", "freq", "tmode",
// "rtone", "ctone", "dtcs"), which CHIRP's memory does not show.
QList<QJsonObject> chirpRadioMemories(const QString &port, const QList<int> &numbers,
                                      QString *error);

} // namespace qb::test
