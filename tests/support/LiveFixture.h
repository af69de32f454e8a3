#pragma once
// The whole window's controls (no page handlers), the window's properties, a send queue and a
// link that tests switch up and down: what the live-state decoders need, without a radio. The
// decoders are the pages' own: the "Real Time" page's with its refresh, and the "Filter Width"
// and "AGC Time" pages' (without the pages' handlers).

#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "pages/PageParts.h"
#include "pages/agctime/AgcTimeDecoders.h"
#include "pages/filterwidth/FilterWidthDecoders.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "pages/realtime/RealTimeItems.h"
#include "support/FakePageHost.h"
#include "support/HandlerTableTesting.h"
#include "support/LayoutHarness.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

namespace qb::test {

class LiveFixture
{
public:
    LiveFixture()
    {
        // The poll timer belongs to the window's strip; a bare layout may not have it yet.
        if (!ui.registry().contains(QStringLiteral("TimerPoll"))) {
            ownPoll = std::make_unique<Timer>();
            ownPoll->setPeriod(200);
            ui.registry().add(QStringLiteral("TimerPoll"), kNoIndex, ownPoll.get());
        }
        live = std::make_unique<RealTimeDecodersAndRefresh>(host);
        for (const qb::replies::NamedDecoder &d : allDecoders())
            decoders.insert(QString::fromLatin1(d.name), d.decode);
    }

    // GetQRG, GetMode, GetReal, GetFilterWidth, GetFilterShape, GetAGCx, GetAGCTime.
    std::vector<qb::replies::NamedDecoder> allDecoders()
    {
        std::vector<qb::replies::NamedDecoder> all = live->decoders();
        for (std::vector<qb::replies::NamedDecoder> more : {widths.decoders(), agc.decoders()})
            all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    // Plugs them all into a dispatch, as the pages do into the window's.
    void installDecoders(ReplyDispatch &dispatch)
    {
        qb::realtime::routeItemReplies(dispatch, QStringLiteral("GetReal"));
        qb::replies::plugDecoders(dispatch, allDecoders());
    }

    // Runs the decoder the reply dispatch would call by this name, with the body the text spells
    // ("03 00 40 07 14 00").
    void decode(const QString &decoder, const QString &hex)
    {
        decoders.value(decoder)(qb::hexBytes(hex));
    }

    void showPage(Page page) { ui.get<TabPanel>(QStringLiteral("TabMain"))->setValue(tabOf(page)); }
    void showRealTime() { showPage(Page::RealTime); }

    // The queue as command bodies ("16 02"), checking that each frame is FE FE 70 00 .. FD.
    QStringList queuedBodies() const
    {
        QStringList bodies;
        for (const QByteArray &frame : queue) {
            if (!frame.startsWith(QByteArray("\xFE\xFE\x70\x00", 4)) || !frame.endsWith('\xFD'))
                bodies << QStringLiteral("?");
            else
                bodies << QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex(' ').toUpper());
        }
        return bodies;
    }

    // Counts the runs of a control handler, to tell which moves raised it.
    void countRuns(const QString &handler)
    {
        handlerRuns[handler] = 0;
        setTestHandler(ui.handlers(), handler,
                       [this, handler](QObject *, int) { ++handlerRuns[handler]; });
    }
    int runs(const QString &handler) const { return handlerRuns.value(handler); }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return ui.get<T>(name, index);
    }

    LayoutHarness ui;
    FakePageHost host{ui.registry(), ui.handlers()};
    // The host's window properties and link, under the names these tests use.
    WindowState &state = host.window;
    QList<QByteArray> &queue = host.sent;
    bool &portOpens = host.linkUsable;
    bool &canCarryFrames = host.canCarryFrames;
    int &openPortCalls = host.openPortCalls;
    std::unique_ptr<Timer> ownPoll;
    qb::replies::LiveContext context{host, qb::pages::livePage().page};
    qb::filterwidth::FilterWidthDecoders widths{context};
    qb::agctime::AgcTimeDecoders agc{context};
    std::unique_ptr<RealTimeDecodersAndRefresh> live;
    QHash<QString, std::function<void(const QByteArray &)>> decoders;
    QHash<QString, int> handlerRuns;
};

} // namespace qb::test
