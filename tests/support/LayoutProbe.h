#pragma once
// The kit the page layout tests share: what they read back from a built window (a control's
// shown caption, its rows, its handlers, the controls on one page of the main tab panel in
// creation order) and the table-driven checks built on it. Header-only.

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
#include <QtTest>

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

inline QWidget *tabPage(LayoutHarness &harness, int page)
{
    auto *tabs = harness.get<TabPanel>(QStringLiteral("TabMain"));
    return tabs ? tabs->page(page) : nullptr;
}

// Every registered control that lies on one page (counted from 1) of TabMain, in creation order.
inline QList<QWidget *> widgetsOnPage(LayoutHarness &harness, int page)
{
    QList<QWidget *> widgets;
    QWidget *pageWidget = tabPage(harness, page);
    if (!pageWidget)
        return widgets;
    for (QObject *control : harness.registry().all()) {
        auto *widget = qobject_cast<QWidget *>(control);
        if (widget && pageWidget->isAncestorOf(widget))
            widgets << widget;
    }
    return widgets;
}

// The same controls as "Name" or "Name(i)".
inline QStringList pageControls(LayoutHarness &harness, int page)
{
    QStringList names;
    for (const QWidget *widget : widgetsOnPage(harness, page))
        names << controlLabel(widget);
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

inline void addControlColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("items"); // popups only; -1 for other kinds
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
}

inline QString rowTag(const QString &name, int index)
{
    return index == kNoIndex ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// Adds a row of addControlColumns(); items, first and last only for popups.
inline void controlRow(const QString &name, int index, const char *kind, QRect rect,
                       const QString &text, int items = -1, const QString &first = QString(),
                       const QString &last = QString())
{
    QTest::addRow("%s", qPrintable(rowTag(name, index)))
        << name << index << QString::fromLatin1(kind) << rect << text << items << first << last;
}

// The current QTest row of addControlColumns().
struct ControlRow
{
    QString name;
    int index;
    QString kind;
    QRect rect;
    QString text;
    int items;
    QString first;
    QString last;

    static ControlRow fetch()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, kind);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(int, items);
        QFETCH(QString, first);
        QFETCH(QString, last);
        return {name, index, kind, rect, text, items, first, last};
    }
};

// One row: the control exists under its name and index, has the kind, the window rectangle,
// the caption and, for a popup, the items the table gives.
inline void checkControlRow(LayoutHarness &harness)
{
    const auto [name, index, kind, rect, text, items, first, last] = ControlRow::fetch();

    QObject *control = harness.registry().find(name, index);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->objectName(), name);
    QCOMPARE(controlIndex(control), index);
    QCOMPARE(control->property("kind").toString(), kind);
    auto *widget = qobject_cast<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(windowRect(widget), rect);
    if (auto *popup = qobject_cast<QComboBox *>(control)) {
        QCOMPARE(popup->count(), items);
        QCOMPARE(popup->itemText(0), first);
        QCOMPARE(popup->itemText(popup->count() - 1), last);
    } else {
        QCOMPARE(items, -1);
        QCOMPARE(captionOf(control), text);
    }
}

// What checkShownControlRow() asks of a control beyond the row's own columns.
enum class RowState { Any, ShownEnabledDefaultSize };

// One row of addControlColumns() read as the control shows itself: "text" is the caption, a
// popup's shown row included, and "items" the rows of a popup or list box (-1: not checked).
inline void checkShownControlRow(LayoutHarness &harness, RowState state)
{
    const auto [name, index, kind, rect, text, items, first, last] = ControlRow::fetch();

    auto *control = harness.get<QWidget>(name, index);
    QVERIFY(control);
    QCOMPARE(controlIndex(control), index);
    QCOMPARE(kindOf(control), kind);
    QCOMPARE(windowRect(control), rect);
    QCOMPARE(captionOf(control), text);
    if (items >= 0) {
        const QStringList rows = itemsOf(control);
        QCOMPARE(rows.size(), items);
        if (items > 0) {
            QCOMPARE(rows.first(), first);
            QCOMPARE(rows.last(), last);
        }
    }
    if (state == RowState::ShownEnabledDefaultSize) {
        QVERIFY(!control->isHidden());
        QVERIFY(control->isEnabled());
        // Size 0, the platform's default, and the window's 12 come out the same.
        QCOMPARE(control->font().pixelSize(), 12);
    }
}

inline void addGroupColumns()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("members");
}

// One row of addGroupColumns(): the group box exists and holds exactly its members, in order.
inline void checkGroupRow(LayoutHarness &harness)
{
    QFETCH(QString, group);
    QFETCH(QStringList, members);

    QVERIFY(harness.get<QGroupBox>(group));
    QCOMPARE(groupMembers(harness, group), members);
}

// The group box stands on the page; of the page's other controls, those named in onPage stand
// on the page too and every one else lies in the group box.
inline void checkPageAndGroupParents(LayoutHarness &harness, int page, const QString &group,
                                     const QStringList &onPage)
{
    QWidget *pageWidget = tabPage(harness, page);
    auto *box = harness.get<QWidget>(group);
    QCOMPARE(box->parentWidget(), pageWidget);
    for (QWidget *widget : widgetsOnPage(harness, page)) {
        const QString label = controlLabel(widget);
        QVERIFY2(widget->parentWidget() == (onPage.contains(label) ? pageWidget : box),
                 qPrintable(label));
    }
}

} // namespace qb::test
