#pragma once
// The main window's controls with the "CW/RTTY" page on them, for the page's tests: every
// layout table built through the builder, the page's handlers installed before the Open events
// run, a fake link that records what is queued, the scripted notifier. The "Setup" page's side
// of the side and sync mirror is a stand-in here that does what that page does (element 12
// gives PopSync its row, element 13 PopSide) and counts its runs.

#include "link/ReceivePath.h"
#include "pages/cwrtty/CwRttyPage.h"
#include "support/HandlerTableTesting.h"
#include "support/PageWindowHarness.h"

#include <QByteArray>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QStringList>

#include <memory>

namespace qb::test {

class CwRttyHarness : public PageWindowHarness
{
public:
    CwRttyHarness()
    {
        page_ = installCwRttyPage(host());
        setTestHandler(
            handlers(), QStringLiteral("PopSetup2_Change"), [this](QObject *, int index) {
                ++runs_[QStringLiteral("PopSetup2_Change(%1)").arg(index)];
                const char *partner = index == 12 ? "PopSync" : index == 13 ? "PopSide" : nullptr;
                if (!partner)
                    return;
                QComboBox *mine = combo(partner);
                const int row = combo("PopSetup2", index)->currentIndex();
                if (row < mine->count() && mine->currentIndex() != row)
                    mine->setCurrentIndex(row);
            });
        // The page's own change handlers, counted on the way through.
        for (const char *name : {"PopSide_Change", "PopSync_Change"}) {
            const QString handler = QLatin1String(name);
            setTestHandler(handlers(), handler, [this, handler](QObject *, int) {
                ++runs_[handler];
                if (handler == QLatin1String("PopSide_Change"))
                    page().PopSide_Change();
                else
                    page().PopSync_Change();
            });
        }
        runOpenEvents();
    }

    ~CwRttyHarness()
    {
        // The stand-in handlers use the page.
        handlers().clear();
        page_.reset();
    }

    CwRttyPage &page() { return dynamic_cast<CwRttyPage &>(*page_); }

    QComboBox *combo(const char *name, int index = kNoIndex) const
    {
        return registry().get<QComboBox>(QLatin1String(name), index);
    }
    QLineEdit *edit(const char *name, int index = kNoIndex) const
    {
        return registry().get<QLineEdit>(QLatin1String(name), index);
    }
    // A popup's shown text.
    QString shown(const char *name, int index = kNoIndex) const
    {
        return combo(name, index)->currentText();
    }

    // Every field's text and every popup's row, in page order: what a decoded echo or a
    // refused load must leave as it was.
    QStringList pageAsShown() const
    {
        QStringList shown;
        for (int m = 1; m <= 4; ++m)
            shown << edit("EditCW", m)->text();
        shown << edit("EditQSO")->text();
        for (const char *popup :
             {"PopInc", "PopCWAbv", "PopRepeat", "PopKeyerType", "PopRatio", "PopUpDown",
              "PopPolartity", "PopRise", "PopBKDelay", "PopPitch", "PopBK", "PopSide", "PopSync",
              "PopMark", "PopShift", "PopRTTYKey", "PopUSOS", "PopNewLine", "PopTwin"})
            shown << QStringLiteral("%1=%2")
                         .arg(QLatin1String(popup))
                         .arg(combo(popup)->currentIndex());
        return shown;
    }

    // How often a counted handler ran since the last reset.
    int runs(const QString &handler) const { return runs_.value(handler); }
    void resetRuns() { runs_.clear(); }

    // A body as the link hands it over: the radio's answer to the page's read of its item (the
    // page reads first when no such read is on its way), an echo, or FB and FA.
    void receive(const QByteArray &body)
    {
        if (body.size() > 1 && !host().awaits(body) && !host().inFlightBody(body)) {
            handlers().invoke(QStringLiteral("PushRead4_Action"), nullptr, kNoIndex);
            host().sent.clear(); // the reads went out
        }
        host().answer(body);
    }

    // What was queued, as bodies ("1A 05 00 92 01"), each checked to be FE FE 70 00 .. FD.
    QStringList queuedBodies() const
    {
        QStringList bodies;
        for (const QByteArray &frame : host().sent) {
            if (!frame.startsWith(QByteArray("\xFE\xFE\x70\x00", 4)) || !frame.endsWith('\xFD') ||
                frame.size() < 6)
                bodies << QStringLiteral("?");
            else
                bodies << QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex(' ').toUpper());
        }
        return bodies;
    }

private:
    // As the window's subsystem list holds it, made by its installer.
    std::unique_ptr<Subsystem> page_;
    QHash<QString, int> runs_;
};

} // namespace qb::test
