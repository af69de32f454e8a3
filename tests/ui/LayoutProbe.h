#pragma once
// What the page layout tests read back from a built window: a control's shown caption, its
// rows, its handlers and the controls that lie on one page of the main tab panel, in creation
// order. Header-only, shared by the layout tests of this folder.

#include "support/LayoutHarness.h"
#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace qb::test {

// "EditCW(1)" for an element, "PopBK" for a plain control.
inline QString controlLabel(const QObject *control)
{
    const int index = controlIndex(control);
    return index == kNoIndex ? control->objectName()
                             : QStringLiteral("%1(%2)").arg(control->objectName()).arg(index);
}

inline QString kindOf(const QObject *control)
{
    return control->property("kind").toString();
}

inline QStringList handlersOf(const QObject *control)
{
    return control->property("handlers").toStringList();
}

// The text a control shows as its caption: a button's or group box's caption, a static text's
// or edit field's text, a popup's selected row.
inline QString captionOf(const QObject *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *popup = qobject_cast<const QComboBox *>(control))
        return popup->currentText();
    return {};
}

// A popup's rows, or the texts of column 0 of a list box's rows.
inline QStringList itemsOf(const QObject *control)
{
    QStringList items;
    if (const auto *popup = qobject_cast<const QComboBox *>(control)) {
        for (int row = 0; row < popup->count(); ++row)
            items << popup->itemText(row);
    } else if (const auto *list = qobject_cast<const ListBox *>(control)) {
        for (int row = 0; row < list->listCount(); ++row)
            items << list->cell(row, 0);
    }
    return items;
}

// The controls on one page (counted from 1) of TabMain, as "Name" or "Name(i)", in creation
// order.
inline QStringList pageControls(LayoutHarness &harness, int page)
{
    const auto *tabs = harness.get<TabPanel>(QStringLiteral("TabMain"));
    const QWidget *pageWidget = tabs ? tabs->page(page) : nullptr;
    QStringList names;
    if (!pageWidget)
        return names;
    for (const QObject *control : harness.registry().all()) {
        const auto *widget = qobject_cast<const QWidget *>(control);
        if (widget && pageWidget->isAncestorOf(widget))
            names << controlLabel(control);
    }
    return names;
}

// The controls inside a group box (not the box itself), in creation order.
inline QStringList groupMembers(LayoutHarness &harness, const QString &group)
{
    const auto *box = harness.get<QGroupBox>(group);
    QStringList inside;
    if (!box)
        return inside;
    for (const QObject *control : harness.registry().all()) {
        const auto *widget = qobject_cast<const QWidget *>(control);
        if (widget && widget != box && box->isAncestorOf(widget))
            inside << controlLabel(control);
    }
    return inside;
}

// The control named "EditCW(1)" or "PopBK", or nullptr.
inline QObject *findByLabel(LayoutHarness &harness, const QString &label)
{
    const qsizetype open = label.indexOf(QLatin1Char('('));
    if (open < 0 || !label.endsWith(QLatin1Char(')')))
        return harness.registry().find(label);
    bool ok = false;
    const int index = label.mid(open + 1, label.size() - open - 2).toInt(&ok);
    return ok ? harness.registry().find(label.left(open), index) : nullptr;
}

} // namespace qb::test
