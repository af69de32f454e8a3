// The one way pages write their handler tables: a row runs its method by the method's own name
// (a menu's handler by "_" and that name), without the index, with the raising element's index, or
// giving the method's answer to the event that asked for one; a page's buttons by the names its
// row gives.

#include "support/TestMain.h"
#include "ui/HandlerRows.h"

#include <QtTest>

#include <array>

namespace {

struct Page
{
    QStringList runs;

    void PushRead_Action() { runs << QStringLiteral("read"); }
    void BevelBand_Action(int band) { runs << QStringLiteral("band %1").arg(band); }
    bool ListMem_HeaderPressed()
    {
        runs << QStringLiteral("heading");
        return true;
    }
    bool ListMem_DragReorderRows()
    {
        runs << QStringLiteral("drag");
        return false;
    }
    void MemoryCut_Action() { runs << QStringLiteral("cut"); }
};

constexpr std::array kRows{
    QB_HANDLER(Page, PushRead_Action),       QB_HANDLER(Page, BevelBand_Action),
    QB_HANDLER(Page, ListMem_HeaderPressed), QB_HANDLER(Page, ListMem_DragReorderRows),
    QB_MENU_HANDLER(Page, MemoryCut_Action),
};

} // namespace

class HandlerRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAreTheMethods()
    {
        QCOMPARE(qb::handlerRowNames(kRows),
                 (QStringList{"PushRead_Action", "BevelBand_Action", "ListMem_HeaderPressed",
                              "ListMem_DragReorderRows", "_MemoryCut_Action"}));
    }

    void eachMethodRunsItsWay()
    {
        Page page;
        qb::HandlerTable table;
        qb::setHandlerRows(table, page, kRows);
        table.invoke(QStringLiteral("PushRead_Action"), nullptr, 7);
        table.invoke(QStringLiteral("BevelBand_Action"), nullptr, 12);
        qb::EventArgs pressed;
        pressed.result = false;
        QVERIFY(table.invoke(QStringLiteral("ListMem_HeaderPressed"), nullptr, 0, pressed));
        qb::EventArgs dragged;
        dragged.result = true;
        QVERIFY(!table.invoke(QStringLiteral("ListMem_DragReorderRows"), nullptr, 0, dragged));
        // Without arguments an answer goes nowhere, and the method still runs.
        table.invoke(QStringLiteral("ListMem_HeaderPressed"), nullptr, 0);
        // A menu handler answers to the name the menu binds, "_" + item + "_Action".
        QVERIFY(!table.has(QStringLiteral("MemoryCut_Action")));
        table.invoke(QStringLiteral("_MemoryCut_Action"), nullptr, 0);
        QCOMPARE(page.runs, (QStringList{"read", "band 12", "heading", "drag", "heading", "cut"}));
    }

    // A page's buttons by the names its row gives; a button it lacks binds nothing.
    void namedRowsRunUnderTheirNames()
    {
        Page page;
        qb::HandlerTable table;
        const std::array<qb::NamedHandler<Page>, 2> rows{{
            {QStringLiteral("PushRead8_Action"), &Page::PushRead_Action},
            {QString(), &Page::MemoryCut_Action},
        }};
        qb::setNamedHandlers(table, page, std::span<const qb::NamedHandler<Page>>(rows));
        QCOMPARE(table.names(), QStringList{"PushRead8_Action"});
        table.invoke(QStringLiteral("PushRead8_Action"), nullptr, 3);
        QCOMPARE(page.runs, QStringList{"read"});
    }
};

QB_TEST_MAIN(HandlerRowsTest)
#include "test_handler_rows.moc"
