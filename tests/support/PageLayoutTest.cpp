/*
 * Runs the checks of one page's tables against a LayoutHarness that the QTest slots make and drop.
 * The layout decides whether that harness lasts for the whole test or for one function or data
 * row, and the check slots use it without asking which. The _data slots turn the tables into rows,
 * so a wrong control fails under its own label and the others are still checked.
 */
#include "support/PageLayoutTest.h"

#include "support/LayoutProbe.h"

#include <QtTest>

#include <utility>

namespace qb::test {

PageLayoutTest::PageLayoutTest(PageLayout layout)
    : layout_(std::move(layout))
{}

PageLayoutTest::~PageLayoutTest() = default;

void PageLayoutTest::initTestCase()
{
    if (layout_.built == WindowBuilt::Once)
        harness_ = std::make_unique<LayoutHarness>();
}

void PageLayoutTest::init()
{
    if (layout_.built == WindowBuilt::EachTest)
        harness_ = std::make_unique<LayoutHarness>();
}

void PageLayoutTest::cleanup()
{
    // Dropping the window here keeps what one row typed from reaching the next; a window built
    // once has to stay.
    if (layout_.built == WindowBuilt::EachTest)
        harness_.reset();
}

void PageLayoutTest::cleanupTestCase()
{
    harness_.reset();
}

void PageLayoutTest::controls_data()
{
    addControlColumns();
    layout_.controlRows();
}

void PageLayoutTest::controls()
{
    switch (layout_.check) {
    case ControlCheck::Built:
        checkControlRow(*harness_);
        break;
    case ControlCheck::Shown:
        checkShownControlRow(*harness_, RowState::Any);
        break;
    case ControlCheck::ShownEnabledDefaultSize:
        checkShownControlRow(*harness_, RowState::ShownEnabledDefaultSize);
        break;
    }
}

void PageLayoutTest::creationOrder()
{
    // The whole lists are compared, so a missing, extra or swapped control fails.
    QCOMPARE(pageControls(*harness_, layout_.page), layout_.creationOrder);
}

void PageLayoutTest::handlers_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("expected");
    // A label without an entry gets an empty list from value(), so a control expected to have no
    // handlers is checked as well.
    for (const QString &label : layout_.creationOrder)
        QTest::addRow("%s", qPrintable(label)) << label << layout_.handlers.value(label);
}

void PageLayoutTest::handlers()
{
    QFETCH(QString, label);
    QFETCH(QStringList, expected);
    const QObject *control = findByLabel(*harness_, label);
    QVERIFY2(control, qPrintable(label));
    QCOMPARE(handlersOf(control), expected);
}

QHash<QString, QStringList> buttonActions(std::initializer_list<const char *> buttons)
{
    QHash<QString, QStringList> handlers;
    // "PushRead4" maps to the one-entry list "PushRead4_Action".
    for (const char *button : buttons)
        handlers.insert(QLatin1String(button), {QLatin1String(button) + QStringLiteral("_Action")});
    return handlers;
}

void stepPageButtonRows(const char *read, const char *write, const char *load, const char *save)
{
    // The buttons stand in two pairs with 20 pixels between partners: 40 + 120 + 20 = 180, and 596
    // + 120 + 20 = 736.
    controlRow(read, kNoIndex, "PushButton", {40, 381, 120, 20}, "Read from TRX");
    controlRow(write, kNoIndex, "PushButton", {180, 381, 120, 20}, "Write to TRX");
    controlRow(load, kNoIndex, "PushButton", {596, 381, 120, 20}, "Load Default");
    controlRow(save, kNoIndex, "PushButton", {736, 381, 120, 20}, "Save Default");
}

} // namespace qb::test
