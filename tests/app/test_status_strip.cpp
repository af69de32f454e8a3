// The strip below the tabs as app/StatusStripLayout places it in the window: its texts and their
// stacking, the timers, the router socket and serial controls, the hidden "Break?" box and bank
// lists, and its place as the window's height changes.
#include "support/LayoutHarness.h"
#include "support/TestMain.h"
#include "ui/ControlBuilder.h"
#include "ui/ListBox.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

using namespace qb;
using qb::test::LayoutHarness;

class StatusStripTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { harness_ = std::make_unique<LayoutHarness>(); }
    void cleanupTestCase() { harness_.reset(); }

    void stripTexts()
    {
        auto *count = harness_->get<QLabel>("StaticCount");
        QVERIFY(count);
        QCOMPARE(count->text(), QString());
        QVERIFY(!count->isHidden());
        QCOMPARE(windowRect(count), QRect(16, 443, 40, 20));

        auto *bar = harness_->get<QLabel>("StaticBarText");
        QVERIFY(bar);
        QCOMPARE(bar->text(), QStringLiteral("Untitled"));
        QVERIFY(bar->isHidden());
        QVERIFY(bar->alignment() & Qt::AlignRight);
        QCOMPARE(windowRect(bar), QRect(332, 443, 179, 20));

        auto *status = harness_->get<QLabel>("StaticStatus");
        QCOMPARE(status->text(), QStringLiteral("COM Port closed"));
        QCOMPARE(windowRect(status), QRect(38, 443, 295, 20));
    }

    // Later controls lie on top: the counter over the status text, the progress text over its
    // last column.
    void stripStackingOrder()
    {
        const QList<QObject *> all = harness_->registry().all();
        const auto at = [&](const char *name) {
            return all.indexOf(harness_->registry().find(QString::fromLatin1(name)));
        };
        QVERIFY(at("ProgressMem") < at("StaticStatus"));
        QVERIFY(at("StaticStatus") < at("StaticBarText"));
        QVERIFY(at("StaticBarText") < at("StaticCount"));
        QCOMPARE(at("TabMain"), 0);
    }

    void timers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("period");
        QTest::newRow("poll") << "TimerPoll" << 2 << 200;
        QTest::newRow("refresh") << "TimerReal" << 0 << 1500;
        QTest::newRow("S-meter") << "TimerSMeter" << 0 << 500;
        QTest::newRow("renumber") << "TimerListMem" << 0 << 1000;
    }

    void timers()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(int, period);
        auto *timer = harness_->get<Timer>(name);
        QVERIFY(timer);
        QCOMPARE(timer->mode(), mode);
        QCOMPARE(timer->period(), period);
        QCOMPARE(timer->isRunning(), mode != 0);
        QCOMPARE(timer->property("handlers").toStringList(), QStringList{name + "_Action"});
    }

    void routerSocketAndSerialControl()
    {
        QObject *router = harness_->registry().find("IPCRouter");
        QVERIFY(router);
        QCOMPARE(router->property("Path").toString(), QStringLiteral("/tmp/Quillbarrow"));
        QCOMPARE(
            router->property("handlers").toStringList(),
            (QStringList{"IPCRouter_Connected", "IPCRouter_Error", "IPCRouter_DataAvailable"}));
        QObject *tx = harness_->registry().find("TX");
        QVERIFY(tx);
        QCOMPARE(tx->property("Baud").toInt(), 10);
        QCOMPARE(tx->property("Bits").toInt(), 3);
        QCOMPARE(tx->property("handlers").toStringList(), QStringList{"TX_DataAvailable"});
    }

    void breakBoxIsHiddenAndUnticked()
    {
        auto *box = harness_->get<QCheckBox>("CheckBreak");
        QVERIFY(box);
        QVERIFY(box->isHidden());
        QVERIFY(!box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Break?"));
        QCOMPARE(box->font().pixelSize(), 14);
        QCOMPARE(windowRect(box), QRect(587, 37, 100, 20));
        QCOMPARE(box->property("handlers").toStringList(), QStringList());
    }

    void hiddenBankLists()
    {
        QCOMPARE(harness_->registry().indexes("ListBackUp"), (QList<int>{0, 1, 2, 3, 4}));
        const QList<QRect> rects = {{358, 117, 100, 100},
                                    {378, 137, 100, 100},
                                    {399, 158, 100, 100},
                                    {423, 183, 100, 100},
                                    {439, 201, 100, 100}};
        for (int i = 0; i < 5; ++i) {
            auto *list = harness_->get<ListBox>("ListBackUp", i);
            QVERIFY(list);
            QVERIFY(list->isHidden());
            QCOMPARE(list->columnCount(), 20);
            QCOMPARE(list->listCount(), 0);
            QCOMPARE(list->headings().first(), QStringLiteral("Ch."));
            QCOMPARE(list->headings().last(), QStringLiteral("Flag"));
            QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
            QVERIFY(!list->dragReorder());
            QCOMPARE(list->property("handlers").toStringList(), QStringList{"ListBackUp_Open"});
            QCOMPARE(windowRect(list), rects[i]);
        }
    }

    void stripFollowsTheWindowHeight()
    {
        LayoutHarness harness;
        harness.window().setFixedSize(900, 580);
        applyAnchors(&harness.window());
        for (const char *name : {"StaticCount", "StaticStatus", "StaticBarText"})
            QCOMPARE(harness.get<QWidget>(name)->geometry().top(), 543);
        QCOMPARE(harness.get<QWidget>("ProgressMem")->geometry().top(), 546);
        QCOMPARE(harness.get<QWidget>("TabMain")->geometry(), QRect(15, 5, 870, 430));
        harness.window().setFixedSize(900, 480);
        applyAnchors(&harness.window());
        for (const char *name : {"StaticCount", "StaticStatus", "StaticBarText"})
            QCOMPARE(harness.get<QWidget>(name)->geometry().top(), 443);
        QCOMPARE(harness.get<QWidget>("ProgressMem")->geometry().top(), 446);
    }

private:
    std::unique_ptr<LayoutHarness> harness_;
};

QB_TEST_MAIN(StatusStripTest)
#include "test_status_strip.moc"
