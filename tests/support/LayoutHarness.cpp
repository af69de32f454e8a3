/*
 * Builds a control table into a fixed-size window that is not shown; the default constructor
 * passes the program's own table through the same steps.
 */
#include "support/LayoutHarness.h"

#include "app/WindowLayout.h"
#include "ui/ControlBuilder.h"

namespace qb::test {

LayoutHarness::LayoutHarness()
    : LayoutHarness(windowLayout())
{}

LayoutHarness::LayoutHarness(const ControlTable &table)
    : window_(std::make_unique<QWidget>())
{
    window_->setObjectName(QStringLiteral("WinMain"));
    window_->setFixedSize(kDesignWidth, kDesignHeight);
    ControlBuilder builder(window_.get(), registry_, handlers_);
    builder.build(table);
    // Comes after build() so that an Open event finds the table's controls already made.
    builder.runOpenEvents();
}

LayoutHarness::~LayoutHarness() = default;

} // namespace qb::test
