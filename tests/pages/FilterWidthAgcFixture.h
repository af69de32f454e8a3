#pragma once
// The "Filter Width" and "AGC Time" pages on the whole window's controls, with their decoders
// and the "Real Time" page's live-state decoders plugged into a reply dispatch, a recording link
// (FakePageHost) and a private preferences folder: what the pages' unit tests need, without a
// radio.

#include "link/TrxFrame.h"
#include "pages/agctime/AgcTimePage.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "support/FakePageHost.h"
#include "support/LayoutHarness.h"
#include "support/ScriptedNotifier.h"
#include "support/TestSandbox.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace qb::test {

class FilterWidthAgcFixture
{
public:
    FilterWidthAgcFixture()
        : notes(ScriptedNotifier::install())
    {
        if (!ui.registry().contains(QStringLiteral("TimerPoll"))) {
            ownPoll = std::make_unique<Timer>();
            ui.registry().add(QStringLiteral("TimerPoll"), kNoIndex, ownPoll.get());
        }
        live = std::make_unique<RealTimeDecodersAndRefresh>(host);
        widths = std::make_unique<FilterWidthPage>(host);
        agc = std::make_unique<AgcTimePage>(host);
    }

    // A frame coming back from the line (an echo or an answer), given by its body.
    void receive(const QString &body) { host.receive(hexBytes(body)); }
    // The radio's answer to a read in flight, its echo first as the line brings them, and what
    // the event loop does then (a held batch looked at once its last read has ended).
    void answerRead(const QString &body)
    {
        host.answer(hexBytes(body));
        QCoreApplication::processEvents();
    }

    // The queued frames as bodies ("06 03 01"); "?" for a frame that is not FE FE 70 00 .. FD.
    QStringList queued() const
    {
        QStringList bodies;
        for (const QByteArray &frame : host.sent) {
            if (!frame.startsWith(QByteArray("\xFE\xFE\x70\x00", 4)) || !frame.endsWith('\xFD'))
                bodies << QStringLiteral("?");
            else
                bodies << QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex(' ').toUpper());
        }
        return bodies;
    }

    QComboBox *width(int e) const { return ui.get<QComboBox>(QStringLiteral("PopWidth"), e); }
    QCheckBox *box(int e) const { return ui.get<QCheckBox>(QStringLiteral("CheckSharp"), e); }
    QComboBox *time(int e) const { return ui.get<QComboBox>(QStringLiteral("PopAGC"), e); }
    void press(const char *handler) { ui.handlers().invoke(QLatin1String(handler), nullptr, 0); }

    void knownMode(int mode, int filter, int agcSpeed)
    {
        host.window.modex = mode;
        host.window.filterx = filter;
        host.window.AGCx = agcSpeed;
    }

    TestSandbox sandbox;
    ScriptedNotifier &notes;
    LayoutHarness ui;
    FakePageHost host{ui.registry(), ui.handlers()};
    std::unique_ptr<Timer> ownPoll;
    std::unique_ptr<RealTimeDecodersAndRefresh> live;
    std::unique_ptr<FilterWidthPage> widths;
    std::unique_ptr<AgcTimePage> agc;
};

} // namespace qb::test
