#pragma once
// The whole window's controls, the Real Time operations' handlers on them, and a FakePageHost
// link that records what is queued and written: the page's buttons without a radio.

#include "pages/realtime/RealTimeTuningMemoryScan.h"
#include "support/FakePageHost.h"
#include "support/LayoutHarness.h"
#include "ui/BevelButton.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>

#include <memory>

namespace qb::test {

class RealTimeOpsFixture
{
public:
    RealTimeOpsFixture()
    {
        ops = std::make_unique<RealTimeTuningMemoryScan>(host);
        // The controls' Open events ran before the handlers were there.
        ops->memory().PopMem_Open();
    }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return ui.get<T>(name, index);
    }
    QString text(const QString &name) const { return get<QLabel>(name)->text(); }
    void setText(const QString &name, const QString &value) { get<QLabel>(name)->setText(value); }
    bool shown(const QString &name) const { return !get<QWidget>(name)->isHidden(); }
    void show(const QString &name, bool on) { get<QWidget>(name)->setVisible(on); }
    void press(const QString &name, int index = kNoIndex)
    {
        get<BevelButton>(name, index)->click();
    }
    void choose(const QString &name, int row, int index = kNoIndex)
    {
        get<QComboBox>(name, index)->setCurrentIndex(row);
    }
    void showRealTime()
    {
        get<TabPanel>(QStringLiteral("TabMain"))->setValue(tabOf(Page::RealTime));
    }

    static QString bodyOf(const QByteArray &frame)
    {
        if (!frame.startsWith(QByteArray("\xFE\xFE\x70\x00", 4)) || !frame.endsWith('\xFD'))
            return QStringLiteral("?");
        return QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex(' ').toUpper());
    }
    // The queue, and the direct writes, as command bodies ("16 02").
    QStringList queued() const
    {
        QStringList bodies;
        for (const QByteArray &frame : host.sent)
            bodies << bodyOf(frame);
        return bodies;
    }
    QStringList written() const
    {
        QStringList bodies;
        for (const QByteArray &frame : host.written)
            bodies << bodyOf(frame);
        return bodies;
    }

    LayoutHarness ui;
    FakePageHost host{ui.registry(), ui.handlers()};
    WindowState &state = host.window;
    std::unique_ptr<RealTimeTuningMemoryScan> ops;
};

} // namespace qb::test
