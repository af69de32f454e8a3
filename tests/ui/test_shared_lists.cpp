// The lists several pages share (ui/Vocabulary.h): a row is the value a page exchanges with the
// radio or stores in a file, so neither the texts nor their order may change.

#include "ui/Vocabulary.h"

#include <QtTest>

using namespace qb::vocab;

namespace {

using ListFn = QStringList (*)();

// The fixed lists are returned by reference, the run-time ones by value; the table takes both.
template<const QStringList &(*F)()>
QStringList copyOf()
{
    return F();
}

} // namespace

Q_DECLARE_METATYPE(ListFn)

class TestSharedLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
};

void TestSharedLists::shape_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const auto row = [](const char *name, ListFn fn, int count, const char *first,
                        const char *last) {
        QTest::newRow(name) << fn << count << QString::fromLatin1(first)
                            << QString::fromLatin1(last);
    };
    row("OnOffList", copyOf<onOffList>, 2, "Off", "On");
    row("BreakInList", copyOf<breakInList>, 3, "Off", "Full");
    row("SideList", copyOf<sideList>, 2, "LSB", "USB");
}

void TestSharedLists::shape()
{
    QFETCH(ListFn, list);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList items = list();
    QCOMPARE(items.size(), count);
    QCOMPARE(items.first(), first);
    QCOMPARE(items.last(), last);
}

QTEST_MAIN(TestSharedLists)
#include "test_shared_lists.moc"
