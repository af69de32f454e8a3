/*
 * Gives a test a fresh sandbox and notifier, and writes preferences files into that sandbox. setUp
 * must come first, since writePreferences uses the sandbox unchecked.
 */
#include "support/PreferencesSandbox.h"

namespace qb::test {

bool PreferencesSandbox::setUp(const QStringList &extraPorts)
{
    m_notes = &ScriptedNotifier::install();
    // The old sandbox goes before the new one is made; assignment alone would have both alive for
    // a moment.
    m_sandbox.reset();
    m_sandbox = std::make_unique<TestSandbox>();
    for (const QString &port : extraPorts)
        m_sandbox->addExtraPort(port);
    return m_sandbox->isValid();
}

QByteArray PreferencesSandbox::writePreferences(const QByteArray &entries) const
{
    const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\">\n<dict>\n" +
                               entries + "</dict>\n</plist>\n";
    return m_sandbox->writeRawPreferences(content) ? content : QByteArray();
}

} // namespace qb::test
