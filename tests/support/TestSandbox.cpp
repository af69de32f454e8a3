/*
 * Points some of the process's environment variables into a temporary folder for one test, clears
 * others, and puts them back afterwards. The constructor records each variable's earlier state
 * before changing it, and the destructor replays those records. Preference entries become property
 * list text that goes through the raw writer, which takes its path from the same helper as the
 * reader.
 */
#include "TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace qb::test {
namespace {

int liveSandboxes = 0;

} // namespace

TestSandbox::TestSandbox()
    : m_dir(QDir::tempPath() + QStringLiteral("/qb-XXXXXX"))
{
    // The count is compared before it goes up: the first sandbox sees 0 and passes, a second sees
    // 1 and ends the program before it changes a variable.
    if (liveSandboxes++ > 0)
        qFatal("a second TestSandbox while one lives: the first would undo the second's variables");
    set("XDG_CONFIG_HOME", configHome());
    set("QUILLBARROW_ROUTER_SOCKET", routerSocketPath());
    unset("QUILLBARROW_EXTRA_PORTS");
    unset("QUILLBARROW_ROUTER_COMMAND");
}

TestSandbox::~TestSandbox()
{
    --liveSandboxes;
    // Newest record first, so a variable recorded twice would end with its oldest value. m_dir is
    // destroyed after this body, so the variables are back before the folder goes.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void TestSandbox::set(const char *name, const QString &value)
{
    // qgetenv gives an empty array for an unset variable and an empty one alike; nullopt keeps
    // them apart, so that the destructor unsets the former.
    m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                          : std::nullopt});
    qputenv(name, value.toLocal8Bit());
}

void TestSandbox::unset(const char *name)
{
    m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                          : std::nullopt});
    qunsetenv(name);
}

QString TestSandbox::configHome() const
{
    return m_dir.filePath(QStringLiteral("config"));
}

QString TestSandbox::preferencesFolder() const
{
    return configHome() + QStringLiteral("/Quillbarrow");
}

QString TestSandbox::preferencesFile(const QString &name) const
{
    return preferencesFolder() + QLatin1Char('/') + name;
}

QString TestSandbox::routerSocketPath() const
{
    return m_dir.filePath(QStringLiteral("router"));
}

void TestSandbox::addExtraPort(const QString &device)
{
    m_extraPorts.append(device);
    // Needs no record of its own, since the constructor's unset() made one. Adding "/dev/a", then
    // "/dev/b", leaves "/dev/a:/dev/b".
    qputenv("QUILLBARROW_EXTRA_PORTS", m_extraPorts.join(QLatin1Char(':')).toLocal8Bit());
}

bool TestSandbox::writePreferences(const QList<Entry> &entries, const QString &name) const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                  "<plist version=\"1.0\">\n"
                                  "<dict>\n");
    const auto escaped = [](QString s) {
        return s.replace(QLatin1Char('<'), QStringLiteral("&lt;"))
            .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    };
    for (const Entry &e : entries) {
        text += QStringLiteral("\t<key>%1</key>\n").arg(e.key);
        // A boolean carries its value in the element's name, and anything but "true" counts as
        // false. Other types name the element around their value.
        if (e.type == QLatin1String("boolean"))
            text += e.value == QLatin1String("true") ? QStringLiteral("\t<true/>\n")
                                                     : QStringLiteral("\t<false/>\n");
        else
            text += QStringLiteral("\t<%1>%2</%1>\n").arg(e.type, escaped(e.value));
    }
    text += QStringLiteral("</dict>\n</plist>\n");
    return writeRawPreferences(text.toUtf8(), name);
}

bool TestSandbox::writeRawPreferences(const QByteArray &bytes, const QString &name) const
{
    if (!QDir().mkpath(preferencesFolder()))
        return false;
    QSaveFile file(preferencesFile(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile replaces the target only at commit(), so a short write skips it and leaves an
    // earlier file as it was.
    return file.write(bytes) == bytes.size() && file.commit();
}

QByteArray TestSandbox::readRawPreferences(const QString &name) const
{
    QFile file(preferencesFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace qb::test
