// Every event a control of the window's layout tables answers ("Action", "Change",
// "ValueChanged", ...) calls the handler named control_event, and the window has one under that
// name for each: a control whose handler is missing is built, shown and captioned and still does
// nothing when the user moves it. This test names each such event, page by page as the tables
// put the window together.

#include "app/MainWindow.h"
#include "app/WindowLayout.h"
#include "support/ScriptedNotifier.h"
#include "support/TestSandbox.h"

#include <QtTest>

#include <memory>

using namespace qb;
using namespace qb::test;

class EveryEventHandledTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        sandbox_ = std::make_unique<TestSandbox>();
        ScriptedNotifier::install();
    }
    void cleanup()
    {
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void everyDeclaredEventHasItsHandler()
    {
        MainWindow window;
        const ControlTable table = windowLayout();
        QVERIFY2(table.size() > 100, "the window's layout tables are not put together");
        QStringList unhandled;
        int events = 0;
        for (const ControlSpec &spec : table) {
            for (const QString &event : spec.events) {
                ++events;
                const QString handler = spec.name + u'_' + event;
                if (!window.handlers().has(handler) && !unhandled.contains(handler))
                    unhandled << QStringLiteral("%1 (%2 page %3)")
                                     .arg(handler, spec.parent)
                                     .arg(spec.panel);
            }
        }
        QVERIFY2(events > 100, "the layout tables declare hardly any events");
        QVERIFY2(unhandled.isEmpty(),
                 qPrintable(QStringLiteral("no handler: ") + unhandled.join(QStringLiteral(", "))));
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
};

QTEST_MAIN(EveryEventHandledTest)
#include "test_every_event_handled.moc"
