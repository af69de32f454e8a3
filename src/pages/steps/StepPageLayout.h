#pragma once
// The layout rows the "Filter Width" and "AGC Time" pages share: a grid of popups in one group
// box, headed by captions in the larger text, and a row of page buttons below it.

#include "ui/PageRows.h"

namespace qb::layout {

class StepPageRows : public PageRows
{
public:
    StepPageRows(int page, QString group)
        : PageRows(page)
        , group_(std::move(group))
    {}

    const QString &grid() const { return group_; }

    // One of the buttons in the row below the grid.
    ControlSpec pageButton(const char *name, int left, const char *caption) const
    {
        return button(name, {left, 381, 120, 20}, caption);
    }

    // "Reset", inside the grid's group box.
    ControlSpec resetButton(const char *name, QRect rect) const
    {
        return makeButton(name, rect, QStringLiteral("Reset"), group_, page());
    }

    // A caption of a column or a row of the grid.
    ControlSpec head(const char *name, int index, int left, int top, const QString &caption) const
    {
        return label(name, index, {left, top, 50, 20}, caption, group_, {{"TextSize", 14}});
    }

private:
    QString group_;
};

} // namespace qb::layout
