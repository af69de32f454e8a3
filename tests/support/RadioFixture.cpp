#include "RadioFixture.h"

#include "link/SerialLink.h"

#include <QTest>

#include <algorithm>

namespace qb::test {

std::span<const NamedLinkMode> linkModes()
{
    static constexpr NamedLinkMode kModes[] = {{LinkMode::Serial, "serial"},
                                               {LinkMode::Router, "router"}};
    return kModes;
}

const char *linkModeName(LinkMode mode)
{
    return linkModes()[mode == LinkMode::Serial ? 0 : 1].name;
}

void addLinkModeRows()
{
    QTest::addColumn<LinkMode>("mode");
    for (const auto &[mode, name] : linkModes())
        QTest::newRow(name) << mode;
}

RadioFixture::RadioFixture(LinkMode mode, int pollMs, int lineBaud)
    : m_mode(mode)
    , m_pollMs(std::clamp(pollMs, 10, 500)) // the range the program accepts
    , m_lineBaud(std::max(0, lineBaud))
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
    m_radio.setLineBaud(m_lineBaud);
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
    // The program's baud position for the line's rate, where the list has it; 19200 otherwise.
    const int position = static_cast<int>(qb::SerialLink::baudRates().indexOf(m_lineBaud));
    m_preferences << E::integer("Baud", position >= 0 ? position : 10)
                  << E::integer("PollTime", m_pollMs) << E::boolean("CheckError", true);
    m_preferences += extraPreferences;
    if (!m_sandbox.writePreferences(m_preferences)) {
        m_error = QStringLiteral("cannot write ") + m_sandbox.preferencesFile();
        return false;
    }
    return true;
}

} // namespace qb::test
