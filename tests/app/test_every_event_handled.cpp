// Every event a control of the window's layout tables answers ("Action", "Change",
// "ValueChanged", ...) calls the handler named control_event, and the window has one under that
// name for each: a control whose handler is missing is built, shown and captioned and still does
// nothing when the user moves it. This test names each such event, page by page as the tables
// put the window together; and in the About window, built as the user opens it, it walks every
// button the window holds and names one whose press reaches no handler, whether its row declares
// the press or not. The walk first meets a planted About window, its table with a button of no
// handler and one declaring no press: it must name those two and nothing else.

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/WindowLayout.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/ControlBuilder.h"

#include <QAbstractButton>
#include <QtTest>

#include <memory>

using namespace qb;
using namespace qb::test;

namespace {

// The handlers a window's controls reach and do not: every event its table declares, and the
// press of every button built into it.
QStringList unhandledEvents(const QWidget &window, const ControlTable &table,
                            const HandlerTable &handlers)
{
    QStringList missing;
    const auto need = [&](const QString &handler) {
        if (!handlers.has(handler) && !missing.contains(handler))
            missing << handler;
    };
    for (const ControlSpec &spec : table)
        for (const QString &event : spec.events)
            need(spec.name + u'_' + event);
    const QList<QAbstractButton *> buttons = window.findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons)
        need(button->objectName() + QStringLiteral("_Action"));
    missing.sort();
    return missing;
}

// The About window's table with two buttons planted: one whose press has no handler, one whose
// row declares no press at all; built as the About window builds its own, with its handlers.
class PlantedAboutWindow : public QWidget
{
public:
    explicit PlantedAboutWindow(const HandlerTable &handlers)
        : handlers_(handlers)
    {
        table_ = AboutWindow::layout();
        table_.push_back({.name = QStringLiteral("PushPlanted"),
                          .kind = ControlKind::PushButton,
                          .rect = QRect(120, 212, 69, 20),
                          .parent = QString(),
                          .props = {{QStringLiteral("Caption"), QStringLiteral("More")}},
                          .events = {QStringLiteral("Action")}});
        table_.push_back({.name = QStringLiteral("PushSilent"),
                          .kind = ControlKind::PushButton,
                          .rect = QRect(200, 212, 69, 20),
                          .parent = QString(),
                          .props = {{QStringLiteral("Caption"), QStringLiteral("Help")}},
                          .events = {}});
        ControlBuilder builder(this, registry_, handlers_);
        builder.build(table_);
    }
    ~PlantedAboutWindow() override
    {
        const QList<QWidget *> controls = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        qDeleteAll(controls);
    }
    const ControlTable &table() const { return table_; }
    const HandlerTable &handlers() const { return handlers_; }

private:
    ControlTable table_;
    ControlRegistry registry_;
    HandlerTable handlers_;
};

} // namespace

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

    void everyAboutWindowButtonHasItsHandler()
    {
        AboutWindow about;
        const QList<QAbstractButton *> buttons = about.findChildren<QAbstractButton *>();
        QVERIFY2(!buttons.isEmpty(), "the About window holds no button to walk");

        const PlantedAboutWindow planted(about.handlers());
        QCOMPARE(unhandledEvents(planted, planted.table(), planted.handlers()),
                 QStringList(
                     {QStringLiteral("PushPlanted_Action"), QStringLiteral("PushSilent_Action")}));

        const QStringList unhandled =
            unhandledEvents(about, AboutWindow::layout(), about.handlers());
        QVERIFY2(unhandled.isEmpty(), qPrintable(QStringLiteral("About window, no handler: ") +
                                                 unhandled.join(QStringLiteral(", "))));
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
};

QB_TEST_MAIN(EveryEventHandledTest)
#include "test_every_event_handled.moc"
