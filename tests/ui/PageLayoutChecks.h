#pragma once
// Checks shared by the layout tests of the Memories, Filter Width and AGC Time pages: one row per
// control (name, index, kind, window rectangle, caption, item count, first and last item), the
// page's controls in creation order, and the handlers wired to each control.

#include "support/LayoutHarness.h"
#include "ui/ControlBuilder.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace qb::test {

// A control as the test names it: "PopWidth(3)" or "PushRead2".
inline QString controlLabel(const QObject *control)
{
    const int index = controlIndex(control);
    return index == kNoIndex ? control->objectName()
                             : QStringLiteral("%1(%2)").arg(control->objectName()).arg(index);
}

inline QWidget *tabPage(LayoutHarness &harness, int page)
{
    auto *tabs = harness.get<TabPanel>(QStringLiteral("TabMain"));
    return tabs ? tabs->page(page) : nullptr;
}

// Every registered control that lies on the page, in creation order.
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

inline QStringList controlsOnPage(LayoutHarness &harness, int page)
{
    QStringList labels;
    for (const QWidget *widget : widgetsOnPage(harness, page))
        labels << controlLabel(widget);
    return labels;
}

// The caption or text a control shows (buttons, check boxes, static texts, group boxes).
inline QString shownText(const QObject *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    return QString();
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

// One row: the control exists under its name and index, has the kind, the window rectangle,
// the caption and, for a popup, the items the table gives.
inline void checkControlRow(LayoutHarness &harness)
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, kind);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(int, items);
    QFETCH(QString, first);
    QFETCH(QString, last);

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
        QCOMPARE(shownText(control), text);
    }
}

inline void addHandlerColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("handlers");
}

inline void handlerRow(const QString &name, int index, const QStringList &handlers)
{
    QTest::addRow("%s", qPrintable(rowTag(name, index))) << name << index << handlers;
}

inline void checkHandlerRow(LayoutHarness &harness)
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QStringList, handlers);
    QObject *control = harness.registry().find(name, index);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->property("handlers").toStringList(), handlers);
}

} // namespace qb::test
