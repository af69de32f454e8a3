// Qt Test functions planted for tests/arch/no_skips: each planted_* skips or expects to fail in a
// spelling no search of the sources would take for one; ctest must fail it on its output.
#include <QTest>

#define LATER QSKIP

class PlantedSkips : public QObject
{
    Q_OBJECT

private slots:
    void planted_macro_skip() { LATER("planted: not yet"); }
    void planted_included_skip()
    {
#include "skip.inl"
    }
    void planted_expect_fail()
    {
        QEXPECT_FAIL("", "planted: known to fail", Continue);
        QCOMPARE(1 + 1, 3);
    }
    void decoy_passes()
    {
        QCOMPARE(1 + 1, 2);
    }
};

QTEST_GUILESS_MAIN(PlantedSkips)
#include "planted_tests.moc"
