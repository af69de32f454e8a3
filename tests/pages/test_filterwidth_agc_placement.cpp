// Where a width, shape or time-constant reply lands: on the element that the selection echoes
// before it name, by mode, filter and AGC speed; nowhere in a mode the page has no row for.

#include "pages/FilterWidthAgcFixture.h"

#include <QtTest>

using qb::test::FilterWidthAgcFixture;

namespace {

// Every width row, box state and time row of both pages.
QList<int> snapshot(const FilterWidthAgcFixture &fx)
{
    QList<int> values;
    for (int e = 1; e <= 12; ++e)
        values << fx.width(e)->currentIndex();
    for (int e : {1, 2, 3, 7, 8, 9})
        values << (fx.box(e)->isChecked() ? 1 : 0);
    for (int e = 1; e <= 12; ++e)
        values << fx.time(e)->currentIndex();
    return values;
}

// The position of a control in snapshot().
int slot(const QString &control, int element)
{
    if (control == "PopWidth")
        return element - 1;
    if (control == "CheckSharp")
        return 12 + QList<int>{1, 2, 3, 7, 8, 9}.indexOf(element);
    return 18 + element - 1;
}

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fx = std::make_unique<FilterWidthAgcFixture>(); }
    void cleanup() { fx.reset(); }

    void replyLandsByTheEchoBeforeIt_data()
    {
        QTest::addColumn<QStringList>("received");
        // "control element=value" changes, separated by ";"; empty: nothing changes.
        QTest::addColumn<QString>("changes");

        auto row = [](const char *name, const char *bodies, const char *changes) {
            QTest::newRow(name) << QString::fromLatin1(bodies).split('|')
                                << QString::fromLatin1(changes);
        };
        // Widths: the row by the mode, the column by the filter.
        row("CW 1", "06 03 01|1A 03 12", "PopWidth 1=12");
        row("CW 3", "06 03 03|1A 03 40", "PopWidth 3=40");
        row("CW-R 2", "06 07 02|1A 03 05", "PopWidth 2=5");
        row("RTTY 2", "06 04 02|1A 03 31", "PopWidth 5=31");
        row("RTTY-R 3", "06 08 03|1A 03 07", "PopWidth 6=7");
        row("USB 1", "06 01 01|1A 03 34", "PopWidth 7=34");
        row("LSB 3", "06 00 03|1A 03 22", "PopWidth 9=22");
        row("AM 2", "06 02 02|1A 03 49", "PopWidth 11=49");
        row("write echo 01", "01 04 03|1A 03 28", "PopWidth 6=28");
        row("later echo wins", "06 03 01|06 02 03|1A 03 14", "PopWidth 12=14");
        row("FM", "06 05 01|1A 03 12", "");
        row("WFM", "06 06 01|1A 03 12", "");
        row("read echo", "06 03 01|1A 03", "");
        row("RTTY past its list", "06 04 01|1A 03 32", "");
        row("CW past its list", "06 03 01|1A 03 41", "");
        row("not BCD", "06 03 01|1A 03 1F", "");
        row("no mode yet", "1A 03 12", "");
        // Shapes: CW and USB only; 00 sharp, 01 soft.
        // Box 2 hands its state to the CW boxes of its width class (all narrow at start).
        row("CW 2 sharp", "06 03 02|1A 07 00", "CheckSharp 1=1;CheckSharp 2=1;CheckSharp 3=1");
        row("USB 3 sharp", "06 01 03|1A 07 00", "CheckSharp 9=1");
        row("CW-R", "06 07 01|1A 07 00", "");
        row("LSB", "06 00 01|1A 07 00", "");
        row("RTTY", "06 04 01|1A 07 00", "");
        row("shape 02", "06 03 01|1A 07 02", "");
        // Time constants: the row by the mode, the column by the AGC speed.
        row("CW fast", "06 03 02|16 12 01|1A 04 07", "PopAGC 1=7");
        row("RTTY mid", "06 04 02|16 12 02|1A 04 13", "PopAGC 5=13");
        row("USB slow", "06 01 02|16 12 03|1A 04 09", "PopAGC 9=9");
        row("AM fast", "06 02 02|16 12 01|1A 04 11", "PopAGC 10=11");
        row("speed before mode", "16 12 02|06 02 01|1A 04 05", "PopAGC 11=5");
        row("LSB time", "06 00 02|16 12 01|1A 04 07", "");
        row("CW-R time", "06 07 02|16 12 01|1A 04 07", "");
        row("FM time", "06 05 01|16 12 01|1A 04 07", "");
        row("time past its list", "06 03 02|16 12 01|1A 04 14", "");
        row("no speed yet", "06 03 02|1A 04 07", "");
    }
    void replyLandsByTheEchoBeforeIt()
    {
        QFETCH(QStringList, received);
        QFETCH(QString, changes);
        QList<int> expected = snapshot(*fx);
        for (const QString &change : changes.split(';', Qt::SkipEmptyParts)) {
            const QStringList parts = change.split(QRegularExpression("[ =]"));
            expected[slot(parts[0], parts[1].toInt())] = parts[2].toInt();
        }
        for (const QString &body : received)
            fx->receive(body);
        QCOMPARE(snapshot(*fx), expected);
        QVERIFY(fx->host.sent.isEmpty());
    }

private:
    std::unique_ptr<FilterWidthAgcFixture> fx;
};

QTEST_MAIN(PlacementTest)
#include "test_filterwidth_agc_placement.moc"
