/*
 * Hands the file to a short Python script and parses the JSON it prints, so the verdict comes from
 * a reader independent of Qt.
 */
#include "PlistlibReader.h"

#include <QJsonDocument>
#include <QProcess>

namespace qb::test {

QJsonObject readWithPlistlib(const QString &path, QString *error)
{
    QProcess python;
    // The path goes as an argument of its own, so spaces or quotes in it need no escaping.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, plistlib, sys\n"
                                 "with open(sys.argv[1], 'rb') as f:\n"
                                 "    print(json.dumps(plistlib.load(f), default=str))\n"),
                  path});
    // The wait ends after 15 seconds, and is also false when python3 could not start.
    const bool finished = python.waitForFinished(15000);
    const bool read =
        finished && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    if (!read && error) {
        *error = finished ? QStringLiteral("plistlib refused the file: ") +
                                QString::fromUtf8(python.readAllStandardError())
                          : QStringLiteral("python3 did not finish: ") + python.errorString();
    }
    if (!read)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace qb::test
