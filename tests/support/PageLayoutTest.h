#pragma once
// The test every page's layout test is: the page's tables checked against the window the layout
// tables build. A page's test derives from PageLayoutTest, hands it the page's PageLayout and adds
// slots for what only that page has; the slots here run first, one QTest row a control.

#include "support/LayoutHarness.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace qb::test {

// How controls() reads a row of addControlColumns().
enum class ControlCheck {
    // checkControlRow(): a popup by its rows, any other control by its caption.
    Built,
    // checkShownControlRow(): the caption as shown, a popup's shown row included.
    Shown,
    // The same, and the control shown, enabled, in the default 12-pixel font.
    ShownEnabledDefaultSize,
};

// Whether the window is built once for the whole test or anew for every test function (and
// data row): the latter for the pages whose tests type into their controls.
enum class WindowBuilt { Once, EachTest };

struct PageLayout
{
    int page;                  // TabMain's page, counted from 1
    ControlCheck check;        // how each row of controlRows is checked
    void (*controlRows)();     // adds the rows (addControlColumns() is done) with controlRow()
    QStringList creationOrder; // every control on the page, "Name" or "Name(i)", in that order
    // The handlers of the controls in creationOrder, by the same names; one not here has none.
    QHash<QString, QStringList> handlers;
    WindowBuilt built = WindowBuilt::Once;
};

// The handlers of a page's buttons that have one each, "<button>_Action", for PageLayout's.
QHash<QString, QStringList> buttonActions(std::initializer_list<const char *> buttons);

// The rows of the four page buttons in the row below a step page's grid ("Filter Width", "AGC
// Time").
void stepPageButtonRows(const char *read, const char *write, const char *load, const char *save);

class PageLayoutTest : public QObject
{
    Q_OBJECT

public:
    explicit PageLayoutTest(PageLayout layout);
    ~PageLayoutTest() override;

protected:
    LayoutHarness &harness() { return *harness_; }
    const PageLayout &layout() const { return layout_; }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each control of the table has its kind, window rectangle, caption and rows.
    void controls_data();
    void controls();
    // The page holds exactly the controls of creationOrder, in that order.
    void creationOrder();
    // Each control of the page has exactly its handlers.
    void handlers_data();
    void handlers();

private:
    const PageLayout layout_;
    std::unique_ptr<LayoutHarness> harness_;
};

} // namespace qb::test
