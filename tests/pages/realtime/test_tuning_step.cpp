/*
 * Checks the tuning step in hertz and the pair of range labels that a row number yields. One table
 * of rows feeds two checks: the first hands over the row's own text, the second leaves the text
 * out or hands over a foreign one, and both expect the same step. Qt Test runs a check once for
 * each row that its _data partner adds.
 */
#include "pages/realtime/TuningStep.h"
#include "support/TestMain.h"

#include <QTest>

class TuningStepTest : public QObject
{
    Q_OBJECT
private slots:
    void stepsAndLabels_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("minimum"); // empty: the labels stay as they are
        QTest::addColumn<QString>("maximum");
        // A row below the table must give step 0, the same step as "Off".
        QTest::newRow("none") << -1 << "" << 0 << ""
                              << "";
        QTest::newRow("Off") << 0 << "Off" << 0 << ""
                             << "";
        // The labels lie 200 steps to either side: 100 Hz x 200 = 20 KHz here, and 12500 Hz x 200
        // = 2500 KHz in row 5.
        QTest::newRow("100Hz") << 1 << "100Hz" << 100 << "-20KHz"
                               << "+20KHz";
        QTest::newRow("1KHz") << 2 << "1KHz" << 1000 << "-200KHz"
                              << "+200KHz";
        QTest::newRow("5KHz") << 3 << "5KHz" << 5000 << "-1000KHz"
                              << "+1000KHz";
        QTest::newRow("10KHz") << 4 << "10KHz" << 10000 << "-2000KHz"
                               << "+2000KHz";
        QTest::newRow("12.5KHz") << 5 << "12.5KHz" << 12500 << "-2500KHz"
                                 << "+2500KHz";
        QTest::newRow("20KHz") << 6 << "20KHz" << 20000 << "-4000KHz"
                               << "+4000KHz";
        QTest::newRow("25KHz") << 7 << "25KHz" << 25000 << "-5000KHz"
                               << "+5000KHz";
        QTest::newRow("100KHz") << 8 << "100KHz" << 100000 << "-20000KHz"
                                << "+20000KHz";
        // Holds no step: acts as "Off" and leaves the labels.
        QTest::newRow("empty last row") << 9 << "" << 0 << ""
                                        << "";
    }

    void stepsAndLabels()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QCOMPARE(qb::tuningStepHz(row, text), step);
        const auto labels = qb::tuningRangeLabels(row, text);
        // With no expected minimum the optional must be empty; the strings are compared only when
        // it holds a value.
        QCOMPARE(labels.has_value(), !minimum.isEmpty());
        if (labels) {
            QCOMPARE(labels->minimum, minimum);
            QCOMPARE(labels->maximum, maximum);
        }
    }

    // The row decides, from the radio's table of steps; the row's text is not read.
    void stepsComeFromTheTable_data() { stepsAndLabels_data(); }

    void stepsComeFromTheTable()
    {
        QFETCH(int, row);
        QFETCH(int, step);
        QFETCH(QString, minimum);
        QCOMPARE(qb::tuningStepHz(row), step);
        // "7KHz" is the text of no row, so a step read from the text would show: row 3 must still
        // give 5000.
        QCOMPARE(qb::tuningStepHz(row, QStringLiteral("7KHz")), step);
        const auto labels = qb::tuningRangeLabels(row, QStringLiteral("7KHz"));
        QCOMPARE(labels.has_value(), !minimum.isEmpty());
        if (labels)
            QCOMPARE(labels->minimum, minimum);
    }
};

QB_TEST_MAIN(TuningStepTest)
#include "test_tuning_step.moc"
