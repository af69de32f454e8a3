// The "VFO Register" page's lists: the band labels and a row per register, in the order of the
// table ListVFO and its defaults file.

#include "pages/channels/RegisterLists.h"

#include "support/ListShapes.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb::regtable;

using namespace qb::test;

// Checks the length, ends and order of the band labels and of the register rows, which run three
// to a band. The shape and row slots hand copies of the lists to common checks, while
// registerLabels compares the label for a band and register number with the row at that place.
class TestRegisterLists : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void rowsByIndex_data();
    void rowsByIndex();
    void registerLabels_data();
    void registerLabels();
    void registerLists();
};

void TestRegisterLists::shape_data()
{
    addListShapeColumns();
    addListShape("band labels", copyOf<registerBandLabels>, 13, "160m", "Gene");
    addListShape("RegisterList", copyOf<registerList>, 39, "160m/1", "Gene/3");
}

void TestRegisterLists::shape()
{
    checkListShape();
}

void TestRegisterLists::rowsByIndex_data()
{
    addListRowColumns();

    // Rows the page's reset button and decoder select by number.
    addListRow("register 3", copyOf<registerList>, 3, "80m/1");
    // 35 / 3 is 11 remainder 2, so this is the twelfth band's third register, the last row before
    // the "Gene" ones.
    addListRow("register 35", copyOf<registerList>, 35, "70cm/3");
}

void TestRegisterLists::rowsByIndex()
{
    checkListRow();
}

void TestRegisterLists::registerLabels_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("reg");
    QTest::addColumn<QString>("label");

    QTest::newRow("first") << 1 << 1 << "160m/1";
    QTest::newRow("general") << 13 << 2 << "Gene/2";
    QTest::newRow("band 0") << 0 << 1 << "";
    QTest::newRow("band 14") << 14 << 1 << "";
    QTest::newRow("register 0") << 5 << 0 << "";
    QTest::newRow("register 4") << 5 << 4 << "";
}

void TestRegisterLists::registerLabels()
{
    QFETCH(int, band);
    QFETCH(int, reg);
    QFETCH(QString, label);
    QCOMPARE(registerLabel(band, reg), label);
    // Band 13, register 2 is row 12 * 3 + 1 = 37. Addresses out of range must give an empty label
    // and skip the lookup: band 0 would index -3, and band 5, register 4 would hit row 15, which
    // belongs to the next band.
    if (!label.isEmpty())
        QCOMPARE(registerList().at((band - 1) * kRegistersPerBand + reg - 1), label);
}

void TestRegisterLists::registerLists()
{
    QCOMPARE(registerBandLabels(), QStringList({"160m", "80m", "40m", "30m", "20m", "17m", "15m",
                                                "12m", "10m", "6m", "2m", "70cm", "Gene"}));
    QCOMPARE(registerList().size(), 39);
    QCOMPARE(registerList().last(), QStringLiteral("Gene/3"));
}

QB_TEST_MAIN(TestRegisterLists)
#include "test_register_lists.moc"
