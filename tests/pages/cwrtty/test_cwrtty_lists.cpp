// The "CW/RTTY" page's popup lists: a row is the value the page exchanges with the radio or
// stores in a file, so neither the texts nor their order may change.

#include "pages/cwrtty/CwRttyLists.h"

#include <QtTest>

using namespace qb::cwrtty;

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

class TestCwRttyLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void rowsByIndex_data();
    void rowsByIndex();
};

void TestCwRttyLists::shape_data()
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
    row("abbreviation", copyOf<cwAbbreviationList>, 5, "Normal", "90 -> NT");
    row("increment", copyOf<qsoIncrementList>, 5, "M1", "");
    row("keyer type", copyOf<keyerTypeList>, 3, "Straight", "Elec-Key");
    row("ratio", copyOf<dotDashRatioList>, 19, "1:2.8", "");
    row("polarity", copyOf<polarityList>, 2, "Normal", "Reverse");
    row("rise time", copyOf<riseTimeList>, 4, "2 ms", "8 ms");
    row("mark", copyOf<rttyMarkList>, 4, "1275 Hz", "");
    row("shift", copyOf<rttyShiftList>, 4, "170 Hz", "");
    row("new line", copyOf<rttyNewLineList>, 3, "CR or LF", "");
    row("repeat time", repeatTimeItems, 60, "1", "60");
    row("break-in delay", breakInDelayItems, 111, "2", "13");
    row("pitch", pitchItems, 121, "300Hz", "900Hz");
}

void TestCwRttyLists::shape()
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

void TestCwRttyLists::rowsByIndex_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    // Rows the page's reset button and decoder select by number.
    QTest::newRow("ratio 2 keeps its decimal") << ListFn(copyOf<dotDashRatioList>) << 2 << "1:3.0";
    QTest::newRow("ratio 12") << ListFn(copyOf<dotDashRatioList>) << 12 << "1:4.0";
    QTest::newRow("ratio 17") << ListFn(copyOf<dotDashRatioList>) << 17 << "1:4.5";
    QTest::newRow("delay 8") << ListFn(breakInDelayItems) << 8 << "2.8";
    QTest::newRow("delay 10 drops .0") << ListFn(breakInDelayItems) << 10 << "3";
    QTest::newRow("delay 55") << ListFn(breakInDelayItems) << 55 << "7.5";
    QTest::newRow("delay 109") << ListFn(breakInDelayItems) << 109 << "12.9";
    QTest::newRow("pitch 60") << ListFn(pitchItems) << 60 << "600Hz";
    QTest::newRow("repeat 2") << ListFn(repeatTimeItems) << 2 << "3";
}

void TestCwRttyLists::rowsByIndex()
{
    QFETCH(ListFn, list);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(list().at(row), text);
}

QTEST_MAIN(TestCwRttyLists)
#include "test_cwrtty_lists.moc"
