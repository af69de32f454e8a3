#pragma once
// A bare 900 x 480 window built from every layout table, for layout tests: no handlers, no
// link, no start-up; only the controls' Open events have run (with no handler set, they do
// nothing).

#include "ui/ControlRegistry.h"
#include "ui/ControlSpec.h"
#include "ui/HandlerTable.h"
#include "ui/TableRows.h"

#include <QWidget>

#include <memory>
#include <utility>

namespace qb::test {

// One row of a layout table, for tables written in a test.
inline ControlSpec spec(const QString &name, ControlKind kind, QRect rect,
                        QString parent = QString(), int panel = 0, QVariantMap props = {},
                        QStringList events = {}, int index = kNoIndex)
{
    return layout::makeControl(name, index, kind, rect, std::move(parent), panel, std::move(props),
                               std::move(events));
}

struct LayoutHarness
{
    // Builds the whole window from windowLayout().
    LayoutHarness();
    // Builds the given table only (tests of the builder itself).
    explicit LayoutHarness(const ControlTable &table);
    ~LayoutHarness();

    LayoutHarness(const LayoutHarness &) = delete;
    LayoutHarness &operator=(const LayoutHarness &) = delete;

    QWidget &window() { return *window_; }
    ControlRegistry &registry() { return registry_; }
    const ControlRegistry &registry() const { return registry_; }
    HandlerTable &handlers() { return handlers_; }

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return registry_.get<T>(name, index);
    }

private:
    // Declared before the window so that they outlive every control.
    ControlRegistry registry_;
    HandlerTable handlers_;
    std::unique_ptr<QWidget> window_;
};

} // namespace qb::test
