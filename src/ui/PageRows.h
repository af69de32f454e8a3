#pragma once
// The row constructors of TableRows.h bound to one page of TabMain: a page's layout makes one
// PageRows for its page number and writes every row through it, so it names only what differs
// from row to row.

#include "ui/TableRows.h"

namespace qb::layout {

class PageRows
{
public:
    constexpr explicit PageRows(int page)
        : page_(page)
    {}

    constexpr int page() const { return page_; }

    ControlSpec control(QString name, int index, ControlKind kind, QRect rect, QString parent,
                        QVariantMap props = {}, QStringList events = {}) const
    {
        return makeControl(std::move(name), index, kind, rect, std::move(parent), page_,
                           std::move(props), std::move(events));
    }

    // A control of no array on the page itself.
    ControlSpec onPage(QString name, ControlKind kind, QRect rect, QVariantMap props = {},
                       QStringList events = {}) const
    {
        return control(std::move(name), kNoIndex, kind, rect, kTabMain, std::move(props),
                       std::move(events));
    }

    ControlSpec group(QString name, QRect rect, const QString &caption) const
    {
        return makeGroup(std::move(name), rect, caption, page_);
    }

    // A push button on the page itself.
    ControlSpec button(QString name, QRect rect, const QString &caption,
                       QVariantMap props = {}) const
    {
        return makeButton(std::move(name), rect, caption, kTabMain, page_, std::move(props));
    }

    ControlSpec popup(QString name, int index, QRect rect, const QStringList &items, QString parent,
                      QVariantMap props = {}, QStringList events = {}) const
    {
        return makePopup(std::move(name), index, rect, items, std::move(parent), page_,
                         std::move(props), std::move(events));
    }

    // A popup of no array on the page itself.
    ControlSpec popupOnPage(QString name, QRect rect, const QStringList &items,
                            QVariantMap props = {}, QStringList events = {}) const
    {
        return popup(std::move(name), kNoIndex, rect, items, kTabMain, std::move(props),
                     std::move(events));
    }

    ControlSpec label(QString name, int index, QRect rect, const QString &text, QString parent,
                      QVariantMap props = {}) const
    {
        return makeLabel(std::move(name), index, rect, text, std::move(parent), page_,
                         std::move(props));
    }

private:
    int page_;
};

} // namespace qb::layout
