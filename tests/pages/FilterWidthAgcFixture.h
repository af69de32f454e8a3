#pragma once
// The "Filter Width" and "AGC Time" pages on the whole window's controls, with their decoders
// and the "Real Time" page's live-state decoders plugged into a reply dispatch, a recording link
// (FakePageHost) and a private preferences folder: what the pages' unit tests need, without a
// radio.

#include "link/TrxFrame.h"
#include "pages/FilterWidthAgcMarks.h"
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

#include <functional>
#include <memory>

namespace qb::test {

// Frame bodies written "04|16 12|1A 04", as a list.
inline QStringList splitBodies(const char *bodies)
{
    return QString::fromLatin1(bodies).split(QLatin1Char('|'));
}

// What the line returns for one frame after its echo, by the frame's body and its request's
// item ("" for none); an empty answer: nothing.
using LineAnswer = std::function<QString(const QString &body, const QString &item)>;

// The radio's answers to a write: FA to the bodies in `refused`, FB to every other one but the
// reads of the mode and AGC speed ("04", "16 12"), left unanswered here, and the transceive
// steps ("01 ..."), which the radio never answers.
inline LineAnswer refusing(const QStringList &refused)
{
    return [refused](const QString &body, const QString &) -> QString {
        if (refused.contains(body))
            return QStringLiteral("FA");
        if (body.startsWith(QLatin1String("01 ")) || body == QLatin1String("04") ||
            body == QLatin1String("16 12"))
            return {};
        return QStringLiteral("FB");
    };
}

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

    // Plays the batch queued as the line would return it: each frame's echo, then what `answer`
    // gives for it.
    void play(const LineAnswer &answer)
    {
        const QStringList bodies = queued();
        const qsizetype first = host.requests.size() - bodies.size();
        for (qsizetype i = 0; i < bodies.size(); ++i) {
            receive(bodies.at(i));
            const QString reply = answer(bodies.at(i), host.requests.at(first + i).purpose.item);
            if (!reply.isEmpty())
                receive(reply);
        }
        host.sent.clear();
    }

    // The controls of both pages marked unread, as "PopWidth 2".
    QStringList unreadControls() const { return unreadWidthsAndTimes(ui.registry()); }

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
