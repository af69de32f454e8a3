#pragma once
// Helpers shared by the property-list tests: file bytes, and the check that another reader
// (Python's plistlib) sees in a file exactly the values the tree holds.

#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "support/RunPaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace plisttest {

inline QString dataPath(const QString &name)
{
    return qb::test::testDataPath(QStringLiteral("plist/") + name);
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The values of a tree in a form both sides can produce: ["type", value] pairs, a dictionary's
// value a list of [key, value] pairs in key order, an array's a list of values.
inline QJsonValue treeJson(const qb::plistDict &node)
{
    QJsonArray items;
    for (int i = 0; i < node.count(); ++i) {
        const QString type = node.typeAt(i).toLower();
        const QString text = node.valueAt(i);
        QJsonArray value;
        if (const qb::plistDict *child = node.childAt(i)) {
            value = {child->isArray() ? QStringLiteral("array") : QStringLiteral("dict"),
                     treeJson(*child)};
        } else if (type == QLatin1String("boolean")) {
            value = {type, text.toLower() == QLatin1String("true") ? QStringLiteral("true")
                                                                   : QStringLiteral("false")};
        } else if (type == QLatin1String("integer")) {
            value = {type, QString::number(text.trimmed().toLongLong())};
        } else if (type == QLatin1String("real")) {
            value = {type, text.toDouble()};
        } else if (type == QLatin1String("data")) {
            value = {type, QString::fromLatin1(QByteArray::fromBase64(text.toLatin1()).toBase64())};
        } else {
            value = {type, text};
        }
        items.append(node.isArray() ? QJsonValue(value)
                                    : QJsonValue(QJsonArray{node.keyAt(i), value}));
    }
    return items;
}

inline QJsonValue documentJson(const qb::plist &doc)
{
    return QJsonArray{QStringLiteral("dict"), treeJson(doc.root)};
}

// The Python interpreter: the system's own first (quick to start), then whatever PATH offers.
inline QString pythonProgram()
{
    const QString system =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

inline bool havePython()
{
    return !pythonProgram().isEmpty();
}

// One plistlib process serves every check of a test program: it reads a path per line and
// answers with one line of JSON, so each check costs a file read, not an interpreter start.
class PlistlibServer : public QObject
{
public:
    explicit PlistlibServer(QObject *parent)
        : QObject(parent)
    {
        static const QString script = QStringLiteral(R"PY(
import base64, datetime, json, plistlib, sys
def conv(v):
    if isinstance(v, bool): return ["boolean", "true" if v else "false"]
    if isinstance(v, int): return ["integer", str(v)]
    if isinstance(v, float): return ["real", v]
    if isinstance(v, str): return ["string", v]
    if isinstance(v, bytes): return ["data", base64.b64encode(v).decode()]
    if isinstance(v, datetime.datetime): return ["date", "%d-%02d-%02dT%02d:%02d:%02dZ" % (v.year, v.month, v.day, v.hour, v.minute, v.second)]
    if isinstance(v, dict): return ["dict", [[k, conv(x)] for k, x in v.items()]]
    if isinstance(v, list): return ["array", [conv(x) for x in v]]
    return ["unknown", repr(v)]
for line in sys.stdin:
    try:
        with open(line.rstrip("\n"), "rb") as f:
            out = json.dumps(conv(plistlib.load(f)))
    except Exception as e:
        out = json.dumps({"error": repr(e)})
    sys.stdout.write(out + "\n")
    sys.stdout.flush()
)PY");
        process.start(pythonProgram(), {QStringLiteral("-c"), script});
        process.waitForStarted(20000);
    }
    ~PlistlibServer() override
    {
        process.closeWriteChannel();
        process.waitForFinished(5000);
    }

    QProcess process;
};

// The server, started on first use and owned by the application, so it ends with the program.
inline QProcess *plistlibServer()
{
    static QPointer<PlistlibServer> server;
    if (!server || server->process.state() != QProcess::Running) {
        delete server.data();
        server = new PlistlibServer(QCoreApplication::instance());
    }
    return &server->process;
}

// The file as plistlib reads it, in the form of treeJson; null with the reason in *problem when
// plistlib refuses the file.
inline QJsonValue pythonJson(const QString &path, QString *problem = nullptr)
{
    QProcess *server = plistlibServer();
    server->write(path.toUtf8() + '\n');
    while (!server->canReadLine()) {
        if (!server->waitForReadyRead(20000)) {
            if (problem)
                *problem = QStringLiteral("plistlib gave no answer: ") +
                           QString::fromUtf8(server->readAllStandardError());
            return {};
        }
    }
    const QJsonDocument answer = QJsonDocument::fromJson(server->readLine());
    if (answer.isObject()) {
        if (problem)
            *problem = QStringLiteral("plistlib refused the file: ") +
                       answer.object().value(QStringLiteral("error")).toString();
        return {};
    }
    return answer.array();
}

// Passes when plistlib reads the file and finds the tree's values.
inline bool pythonAgrees(const QString &path, const qb::plist &doc, QString *why)
{
    QString problem;
    const QJsonValue theirs = pythonJson(path, &problem);
    const QJsonValue ours = documentJson(doc);
    if (theirs == ours)
        return true;
    *why = problem.isEmpty()
               ? QStringLiteral("plistlib: %1\nours:     %2")
                     .arg(QString::fromUtf8(
                              QJsonDocument(theirs.toArray()).toJson(QJsonDocument::Compact)),
                          QString::fromUtf8(
                              QJsonDocument(ours.toArray()).toJson(QJsonDocument::Compact)))
               : problem;
    return false;
}

} // namespace plisttest

// Checks a file the test wrote against plistlib; a failure names what differs.
#define QB_VERIFY_PLISTLIB(path, doc)                                                              \
    do {                                                                                           \
        QString why_;                                                                              \
        QVERIFY2(plisttest::pythonAgrees((path), (doc), &why_), qPrintable(why_));                 \
    } while (false)
