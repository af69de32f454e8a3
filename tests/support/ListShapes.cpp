/*
 * Checks lists row by row of a test table. A row carries the function rather than its texts, so
 * the list is made when the check runs, not when the table is filled.
 */
#include "support/ListShapes.h"

#include <QtTest>

namespace qb::test {

void addListShapeColumns()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
}

void addListShape(const char *name, ListFn list, int count, const char *first, const char *last)
{
    QTest::newRow(name) << list << count << QString::fromLatin1(first) << QString::fromLatin1(last);
}

void checkListShape()
{
    QFETCH(ListFn, list);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList items = list();
    // QCOMPARE returns on a mismatch, so a list unexpectedly empty fails here before first() is
    // reached.
    QCOMPARE(items.size(), count);
    QCOMPARE(items.first(), first);
    QCOMPARE(items.last(), last);
}

void addListRowColumns()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
}

void addListRow(const char *name, ListFn list, int row, const char *text)
{
    // Read as UTF-8, unlike the Latin-1 of addListShape().
    QTest::newRow(name) << list << row << QString::fromUtf8(text);
}

void checkListRow()
{
    QFETCH(ListFn, list);
    QFETCH(int, row);
    QFETCH(QString, text);
    // Rows count from 0.
    QCOMPARE(list().at(row), text);
}

} // namespace qb::test
