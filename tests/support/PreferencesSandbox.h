#pragma once
// What each test function of the Preferences dialog's tests starts from: a sandbox of its own
// (made in init(), let go in cleanup(), before the next is made) and the scripted notifier; and
// preferences files written from the entries a test spells out.

#include "support/ScriptedNotifier.h"
#include "support/TestSandbox.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace qb::test {

class PreferencesSandbox
{
public:
    // For init(): installs the notifier, makes the sandbox offering these serial ports; false
    // when the sandbox's folder could not be made.
    bool setUp(const QStringList &extraPorts = {});
    // For cleanup().
    void tearDown() { m_sandbox.reset(); }

    ScriptedNotifier &notes() { return *m_notes; }
    TestSandbox &sandbox() { return *m_sandbox; }

    // Writes the preferences file, a property list of these <key>/value entries, and gives its
    // bytes (empty when it could not be written).
    QByteArray writePreferences(const QByteArray &entries) const;

private:
    ScriptedNotifier *m_notes = nullptr;
    std::unique_ptr<TestSandbox> m_sandbox;
};

} // namespace qb::test
