#pragma once
// The whole window's controls with the Real Time functions' handlers and the live radio state's
// decoders on them, the window's properties and a link that records what is queued and what is
// written at once, and that the tests switch usable or not. No port, no socket.

#include "link/TrxFrame.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "pages/realtime/RealTimeSwitchesAndLevels.h"
#include "support/FakePageHost.h"
#include "support/LayoutHarness.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QStringList>

#include <memory>

namespace qb::test {

class RealTimeFunctionsFixture
{
public:
    RealTimeFunctionsFixture()
    {
        // The poll timer belongs to the window's strip; a bare layout may not have it.
        if (!ui.registry().contains(QStringLiteral("TimerPoll"))) {
            ownPoll = std::make_unique<Timer>();
            ownPoll->setPeriod(200);
            ui.registry().add(QStringLiteral("TimerPoll"), kNoIndex, ownPoll.get());
        }
        functions = std::make_unique<RealTimeSwitchesAndLevels>(host);
        live = std::make_unique<RealTimeDecodersAndRefresh>(host);
        ui.get<TabPanel>(QStringLiteral("TabMain"))->setValue(tabOf(Page::RealTime));
        // What each write at once found: the poll timer's mode at that moment.
        host.onWrite = [this](const TrxFrame &) { pollModeAtWrite << poll()->mode(); };
    }

    // Frames as hex text ("FE FE 70 00 16 46 01 FD").
    static QStringList hex(const QList<QByteArray> &frames)
    {
        QStringList texts;
        for (const QByteArray &frame : frames)
            texts << QString::fromLatin1(frame.toHex(' ').toUpper());
        return texts;
    }
    QStringList queued() const { return hex(host.sent); }
    QStringList written() const { return hex(host.written); }

    // Runs a live-state decoder on a reply or echo body, spelt as hex text, as the dispatch
    // would.
    void decode(const char *decoder, const QString &body)
    {
        for (const qb::replies::NamedDecoder &d : live->decoders()) {
            if (QLatin1String(d.name) == QLatin1String(decoder))
                d.decode(qb::hexBytes(body));
        }
    }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return ui.get<T>(name, index);
    }
    QComboBox *popup(const QString &name) const { return get<QComboBox>(name); }
    QString text(const QString &name, int index = kNoIndex) const
    {
        return get<QLabel>(name, index)->text();
    }
    Timer *poll() const { return get<Timer>(QStringLiteral("TimerPoll")); }

    LayoutHarness ui;
    FakePageHost host{ui.registry(), ui.handlers()};
    WindowState &state = host.window;
    std::unique_ptr<Timer> ownPoll;
    std::unique_ptr<RealTimeSwitchesAndLevels> functions;
    std::unique_ptr<RealTimeDecodersAndRefresh> live;
    QList<int> pollModeAtWrite;
};

} // namespace qb::test
