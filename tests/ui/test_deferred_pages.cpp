// The window's pages made as they are needed: what is made at once, and each way a page kept
// back gets made (a lookup, an array's indexes, every control, showing the page), with its
// nested pages, its Open handlers and the actions waiting for its controls.

#include "support/HandlerTableTesting.h"
#include "support/LayoutHarness.h"
#include "support/TestMain.h"
#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/DeferredPages.h"
#include "ui/HandlerTable.h"
#include "ui/TabPanel.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWidget>

using namespace qb;
using qb::test::spec;

namespace {

// The real window's nesting: a tab panel with a group box on one page and a nested tab panel on
// another, controls on the window, and Open handlers on several pages.
ControlTable table()
{
    const QString tabMain = QStringLiteral("TabMain");
    return {
        spec(tabMain, ControlKind::TabPanel, {15, 5, 870, 430}, {}, 0,
             {{"Tabs", QStringList{"One", "Two", "Three"}}, {"Value", 0}}),
        spec("StaticStatus", ControlKind::StaticText, {38, 443, 295, 20}, {}, 0,
             {{"Text", "COM Port closed"}}),
        spec("PushRead1", ControlKind::PushButton, {25, 403, 120, 20}, tabMain, 1,
             {{"Caption", "Read"}}, {"Action", "Open"}),
        spec("GroupBox6", ControlKind::GroupBox, {100, 60, 400, 200}, tabMain, 2,
             {{"Caption", "Width"}}),
        spec("PopWidth", ControlKind::PopupMenu, {150, 100, 80, 20}, "GroupBox6", 2,
             {{"Items", QStringList{"50", "100", "150"}}}, {"Open"}, 3),
        spec("PopWidth", ControlKind::PopupMenu, {150, 130, 80, 20}, "GroupBox6", 2,
             {{"Items", QStringList{"50", "100"}}}, {"Open"}, 1),
        spec("PushRead2", ControlKind::PushButton, {25, 403, 120, 20}, tabMain, 2,
             {{"Caption", "Read"}}, {"Action"}),
        spec("TabPanel2", ControlKind::TabPanel, {71, 48, 750, 320}, tabMain, 3,
             {{"Tabs", QStringList{"Display", "Setup"}}}),
        spec("SliderDisplay", ControlKind::Slider, {200, 150, 150, 16}, "TabPanel2", 1,
             {{"Maximum", 100}, {"Value", 40}}, {"Open"}, 1),
        spec("SliderDisplay", ControlKind::Slider, {200, 180, 150, 16}, "TabPanel2", 2,
             {{"Maximum", 100}, {"Value", 60}}, {"Open"}, 2),
        spec("TimerPoll", ControlKind::Timer, {}, {}, 0, {{"Period", 200}}),
    };
}

class Window
{
public:
    Window()
    {
        // The window holds every control of its table: none stands out of sight.
        root.setFixedSize(kDesignWidth, kDesignHeight);
        for (const char *handler :
             {"PushRead1_Open", "PopWidth_Open", "SliderDisplay_Open", "PushRead2_Action"}) {
            const QString name = QString::fromLatin1(handler);
            setTestHandler(handlers, name, [this, name](QObject *, int index) {
                calls << (index == kNoIndex ? name : name + QStringLiteral("(%1)").arg(index));
            });
        }
        pages.build(table());
    }

    QStringList made() const
    {
        QStringList names;
        for (const ControlSpec &s : table()) {
            if (registry.findMade(s.name, s.index))
                names << (s.index == kNoIndex ? s.name
                                              : s.name + QStringLiteral("(%1)").arg(s.index));
        }
        return names;
    }

    QWidget root;
    ControlRegistry registry;
    HandlerTable handlers;
    ControlBuilder builder{&root, registry, handlers};
    DeferredPages pages{builder, registry};
    QStringList calls;
};

const QStringList kAtOnce{"TabMain", "StaticStatus", "PushRead1", "TimerPoll"};

} // namespace

class DeferredPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void theShownPagesAndTheWindowAreMadeAtOnce()
    {
        Window w;
        QCOMPARE(w.made(), kAtOnce);
        QCOMPARE(w.pages.pagesKeptBack(), 4); // TabMain 2 and 3, TabPanel2 1 and 2
        QVERIFY(w.calls.isEmpty());
        w.pages.runOpenEvents();
        QCOMPARE(w.calls, QStringList{"PushRead1_Open"});
    }

    void aLookupMakesItsPageWholeWithItsOpenHandlers()
    {
        Window w;
        w.pages.runOpenEvents();
        w.calls.clear();
        auto *width = w.registry.get<QComboBox>("popwidth", 1);
        QVERIFY(width);
        QCOMPARE(w.made(), (QStringList{"TabMain", "StaticStatus", "PushRead1", "GroupBox6",
                                        "PopWidth(3)", "PopWidth(1)", "PushRead2", "TimerPoll"}));
        // In table order, each once, before the caller gets the control.
        QCOMPARE(w.calls, (QStringList{"PopWidth_Open(3)", "PopWidth_Open(1)"}));
        QCOMPARE(windowRect(width), QRect(150, 130, 80, 20));
        QCOMPARE(width->parentWidget()->objectName(), QStringLiteral("GroupBox6"));
        QCOMPARE(width->count(), 2);
        // Events are connected as for any control.
        w.registry.get<QPushButton>("PushRead2")->click();
        QCOMPARE(w.calls.last(), QStringLiteral("PushRead2_Action"));
        // Absent controls make nothing and stay absent.
        QVERIFY(!w.registry.find("PopWidth", 2));
        QVERIFY(!w.registry.find("NoSuchControl"));
        QCOMPARE(w.pages.pagesKeptBack(), 3);
    }

    void showingAPageMakesItAndItsShownNestedPage()
    {
        Window w;
        w.pages.runOpenEvents();
        auto *tabs = w.registry.get<TabPanel>("TabMain");
        bool madeBeforeShown = false;
        connect(tabs, &TabPanel::changed, tabs,
                [&] { madeBeforeShown = w.registry.findMade("SliderDisplay", 1) != nullptr; });
        tabs->setValue(2);
        QVERIFY(madeBeforeShown);
        QVERIFY(w.registry.get<QSlider>("SliderDisplay", 1)->isVisibleTo(&w.root));
        QVERIFY(!w.registry.findMade("SliderDisplay", 2));
        QVERIFY(!w.registry.findMade("PopWidth", 3)); // page two was never shown
        // The nested panel's other page, when it is chosen.
        w.registry.get<TabPanel>("TabPanel2")->tabBar()->setCurrentIndex(1);
        QVERIFY(w.registry.findMade("SliderDisplay", 2));
        QCOMPARE(w.calls,
                 (QStringList{"PushRead1_Open", "SliderDisplay_Open(1)", "SliderDisplay_Open(2)"}));
    }

    void aControlOnANestedPageMakesTheOuterPageFirst()
    {
        Window w;
        auto *slider = w.registry.get<QSlider>("SliderDisplay", 2);
        QVERIFY(slider);
        QCOMPARE(slider->value(), 60);
        QCOMPARE(windowRect(slider), QRect(200, 180, 150, 16));
        QVERIFY(w.registry.findMade("TabPanel2"));
        QVERIFY(w.registry.findMade("SliderDisplay", 1));
        // Made before the window's Open handlers ran: theirs run with them, in creation order.
        QVERIFY(w.calls.isEmpty());
        w.pages.runOpenEvents();
        QCOMPARE(w.calls,
                 (QStringList{"PushRead1_Open", "SliderDisplay_Open(1)", "SliderDisplay_Open(2)"}));
    }

    void arraysAndTheWholeSetMakeWhatTheyList()
    {
        Window w;
        QCOMPARE(w.registry.indexes("PopWidth"), (QList<int>{1, 3}));
        QVERIFY(!w.registry.findMade("SliderDisplay", 1));
        QCOMPARE(w.registry.size(), int(table().size()));
        QCOMPARE(w.pages.pagesKeptBack(), 0);
        QCOMPARE(w.made().size(), int(table().size()));
    }

    void actionsWaitForTheirControl()
    {
        Window w;
        w.pages.runOpenEvents();
        QStringList done;
        w.registry.whenMade("StaticStatus", kNoIndex, [&](QObject *) { done << "status"; });
        QCOMPARE(done, QStringList{"status"}); // made already: at once
        w.registry.whenMade("PopWidth", 3, [&](QObject *control) {
            done << "width " + QString::number(qobject_cast<QComboBox *>(control)->count()) +
                        " after " + w.calls.last();
        });
        w.registry.whenMade("PopWidth", 2, [&](QObject *) { done << "no such element"; });
        QCOMPARE(done, QStringList{"status"});
        QVERIFY(!w.registry.findMade("PopWidth", 3));
        w.registry.find("PushRead2");
        QCOMPARE(done, (QStringList{"status", "width 3 after PopWidth_Open(1)"}));
        w.registry.all();
        QCOMPARE(done.size(), 2);
    }

    void actionsBeforeTheOpenHandlersWaitForThem()
    {
        Window w;
        QStringList order;
        w.registry.whenMade("SliderDisplay", 1, [&](QObject *) { order << "action"; });
        w.registry.find("TabPanel2");
        QVERIFY(order.isEmpty());
        w.pages.runOpenEvents();
        QCOMPARE(w.calls.last(), QStringLiteral("SliderDisplay_Open(1)"));
        QCOMPARE(order, QStringList{"action"});
    }
};

QB_TEST_MAIN(DeferredPagesTest)
#include "test_deferred_pages.moc"
