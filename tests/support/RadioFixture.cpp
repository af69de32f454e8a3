#include "RadioFixture.h"

#include <algorithm>

namespace qb::test {

RadioFixture::RadioFixture(LinkMode mode, int pollMs)
    : m_mode(mode)
    , m_pollMs(std::clamp(pollMs, 10, 500)) // the range the program accepts
    , m_notifier(&ScriptedNotifier::install())
{}

RadioFixture::~RadioFixture()
{
    qb::setNotifier(nullptr);
}

bool RadioFixture::start(const QList<TestSandbox::Entry> &extraPreferences)
{
    if (!m_sandbox.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    using E = TestSandbox;
    m_preferences.clear();
    if (m_mode == LinkMode::Serial) {
        if (!m_radio.startOnPty()) {
            m_error = QStringLiteral("no pseudo-terminal: ") + m_radio.errorString();
            return false;
        }
        m_sandbox.addExtraPort(m_radio.portPath());
        m_preferences << E::string("PortName", m_radio.portPath())
                      << E::boolean("CheckMKTRX", false);
    } else {
        if (!m_radio.startAsRouter(m_sandbox.routerSocketPath(),
                                   qb::sim::RouterPeer::Role::Listen)) {
            m_error = QStringLiteral("router socket: ") + m_radio.errorString();
            return false;
        }
        m_preferences << E::boolean("CheckMKTRX", true);
    }
    m_preferences << E::integer("Baud", 10) << E::integer("PollTime", m_pollMs)
                  << E::boolean("CheckError", true);
    m_preferences += extraPreferences;
    if (!m_sandbox.writePreferences(m_preferences)) {
        m_error = QStringLiteral("cannot write ") + m_sandbox.preferencesFile();
        return false;
    }
    return true;
}

} // namespace qb::test
