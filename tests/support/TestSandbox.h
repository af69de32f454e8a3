#pragma once
// A private world for one test: a temporary preferences folder (XDG_CONFIG_HOME), a router socket
// path of its own (QUILLBARROW_ROUTER_SOCKET), no extra serial ports and no router start command.
// The variables get their old values back when the environment goes.
//
// One sandbox at a time: let the last one go before the next is made (reset() it in cleanup(),
// never assign a new one over a live one), or the old one would put its saved values back over
// the new one's. Making a second while one lives stops the test program.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace qb::test {

class TestSandbox
{
public:
    TestSandbox();
    ~TestSandbox();
    TestSandbox(const TestSandbox &) = delete;
    TestSandbox &operator=(const TestSandbox &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // A path in the temporary folder.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // $XDG_CONFIG_HOME and the program's preferences folder inside it (not created).
    QString configHome() const;
    QString preferencesFolder() const;
    QString preferencesFile(const QString &name = QStringLiteral("Quillbarrow.plist")) const;
    QString routerSocketPath() const;

    // Offers a device in the program's serial port list (QUILLBARROW_EXTRA_PORTS).
    void addExtraPort(const QString &device);

    // One entry of a preferences file: type "string", "integer", "real" or "boolean".
    struct Entry
    {
        QString key;
        QString type;
        QString value;
    };
    static Entry string(const QString &key, const QString &value) { return {key, "string", value}; }
    static Entry integer(const QString &key, int value)
    {
        return {key, "integer", QString::number(value)};
    }
    static Entry boolean(const QString &key, bool value)
    {
        return {key, "boolean", value ? "true" : "false"};
    }
    // Writes a property list of these root entries, in the program's XML layout, into the
    // preferences folder (created when missing). False when it cannot be written.
    bool writePreferences(const QList<Entry> &entries,
                          const QString &name = QStringLiteral("Quillbarrow.plist")) const;
    // Writes these exact bytes as the preferences file (a damaged or foreign file); false when
    // it cannot be written.
    bool writeRawPreferences(const QByteArray &bytes,
                             const QString &name = QStringLiteral("Quillbarrow.plist")) const;
    // The preferences file's bytes; empty when there is no file.
    QByteArray readRawPreferences(const QString &name = QStringLiteral("Quillbarrow.plist")) const;

private:
    void set(const char *name, const QString &value);
    void unset(const char *name);

    QTemporaryDir m_dir;
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
    QStringList m_extraPorts;
};

} // namespace qb::test
