#pragma once
// What the main window's tests share (beside the scripted notifier of tests/support): a
// private environment (preferences folder, router socket path, extra serial ports), preference
// files written as text and read back with Python's plistlib, a minimal router peer and a
// pseudo-terminal standing in for the radio's serial line.

#include "support/ScriptedNotifier.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace qb::test {

// Points the program's preferences folder, router socket and extra serial ports at a private
// temporary folder for the life of the object.
class TestEnvironment
{
public:
    TestEnvironment()
    {
        saved_ = {qgetenv("XDG_CONFIG_HOME"), qgetenv("QUILLBARROW_ROUTER_SOCKET"),
                  qgetenv("QUILLBARROW_EXTRA_PORTS"), qgetenv("QUILLBARROW_ROUTER_COMMAND")};
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
        qputenv("QUILLBARROW_ROUTER_SOCKET", socketPath().toUtf8());
        qunsetenv("QUILLBARROW_EXTRA_PORTS");
        qunsetenv("QUILLBARROW_ROUTER_COMMAND");
    }
    ~TestEnvironment()
    {
        const char *names[] = {"XDG_CONFIG_HOME", "QUILLBARROW_ROUTER_SOCKET",
                               "QUILLBARROW_EXTRA_PORTS", "QUILLBARROW_ROUTER_COMMAND"};
        for (int i = 0; i < 4; ++i) {
            if (saved_[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved_[i]);
        }
    }
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString path() const { return dir_.path(); }
    QString socketPath() const { return dir_.path() + QStringLiteral("/router.sock"); }
    QString preferencesPath() const
    {
        return dir_.path() + QStringLiteral("/Quillbarrow/Quillbarrow.plist");
    }
    void setExtraPorts(const QString &paths) { qputenv("QUILLBARROW_EXTRA_PORTS", paths.toUtf8()); }

    // Writes the preferences file with the given entries of the root dictionary, each a line
    // such as "<key>Baud</key>" followed by its value line.
    void writePreferences(const QStringList &entryLines) const
    {
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n<dict>\n";
        for (const QString &line : entryLines)
            text += "\t" + line.toUtf8() + "\n";
        text += "</dict>\n</plist>\n";
        writeRawPreferences(text);
    }
    void writeRawPreferences(const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(preferencesPath()).path());
        QFile file(preferencesPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    QByteArray readRawPreferences() const
    {
        QFile file(preferencesPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QList<QByteArray> saved_;
};

// The file as Python's plistlib reads it, as JSON; an empty object (and a failed check in the
// caller) when plistlib refuses it.
inline QJsonObject readWithPlistlib(const QString &path, QString *error = nullptr)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, plistlib, sys\n"
                                 "with open(sys.argv[1], 'rb') as f:\n"
                                 "    print(json.dumps(plistlib.load(f), default=str))\n"),
                  path});
    python.waitForFinished(15000);
    if (python.exitCode() != 0 && error)
        *error = QString::fromUtf8(python.readAllStandardError());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The router's side of the socket, as little as the tests need: listens at a path, takes one
// client, collects the length-prefixed messages it sends and sends messages back.
class MiniRouterPeer : public QObject
{
public:
    explicit MiniRouterPeer(const QString &path)
    {
        QLocalServer::removeServer(path);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        listening_ = server_.listen(path);
        QObject::connect(&server_, &QLocalServer::newConnection, this, [this] {
            client_ = server_.nextPendingConnection();
            QObject::connect(client_, &QLocalSocket::readyRead, this, &MiniRouterPeer::read);
        });
    }

    bool isListening() const { return listening_; }
    bool hasClient() const { return !client_.isNull(); }
    const QList<QByteArray> &messages() const { return messages_; }

    void send(const QByteArray &text)
    {
        if (!client_)
            return;
        client_->write(QByteArray(1, char(text.size())) + text);
        client_->flush();
    }
    // The radio's bytes, one "TRX:" message each, as the router relays them.
    void sendRadioBytes(const QByteArray &bytes)
    {
        for (const char byte : bytes)
            send(QByteArray("TRX:") + byte);
    }

private:
    void read()
    {
        buffer_ += client_->readAll();
        while (!buffer_.isEmpty()) {
            const int length = static_cast<unsigned char>(buffer_[0]);
            if (buffer_.size() < length + 1)
                break;
            messages_.append(buffer_.mid(1, length));
            buffer_.remove(0, length + 1);
        }
    }

    QLocalServer server_;
    QPointer<QLocalSocket> client_;
    QByteArray buffer_;
    QList<QByteArray> messages_;
    bool listening_ = false;
};

// A pseudo-terminal: the program opens the device at slavePath(); the test is the radio on
// the master side.
class Pty
{
public:
    Pty()
    {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            slavePath_ = QString::fromLocal8Bit(name);
            termios settings{};
            tcgetattr(slave_, &settings);
            cfmakeraw(&settings);
            tcsetattr(slave_, TCSANOW, &settings);
            fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty()
    {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }

    // Everything the program has written so far.
    QByteArray readAll()
    {
        QByteArray result;
        char chunk[512];
        for (;;) {
            const ssize_t n = ::read(master_, chunk, sizeof chunk);
            if (n <= 0)
                break;
            result.append(chunk, static_cast<int>(n));
        }
        received_ += result;
        return result;
    }
    // Everything written since the start.
    const QByteArray &received()
    {
        readAll();
        return received_;
    }
    void write(const QByteArray &bytes)
    {
        [[maybe_unused]] const ssize_t n = ::write(master_, bytes.constData(), bytes.size());
    }

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QByteArray received_;
};

inline QByteArray bytesOf(const char *pairs)
{
    return QByteArray::fromHex(QByteArray(pairs).replace(' ', ""));
}

} // namespace qb::test
