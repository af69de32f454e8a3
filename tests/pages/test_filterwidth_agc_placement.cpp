// Where the answer to a "Filter Width" or "AGC Time" read lands: on the element that read was
// for, whatever the echoes and reports between say of the radio's mode; an answer the element
// cannot take changes nothing and leaves it unread.

#include "pages/FilterWidthAgcFixture.h"
#include "support/TestMain.h"

#include <QRegularExpression>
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

// The answer that leaves a read's element as it is: its own value.
QString sameValue(const FilterWidthAgcFixture &fx, const QString &read, const QString &item)
{
    const QRegularExpression element("^(CW|RTTY|SSB|AM) (Filter (\\d)|Fast|Mid|Slow)");
    const QRegularExpressionMatch m = element.match(item);
    const int row = QStringList{"CW", "RTTY", "SSB", "AM"}.indexOf(m.captured(1));
    const int column = m.captured(3).isEmpty()
                           ? QStringList{"Fast", "Mid", "Slow"}.indexOf(m.captured(2)) + 1
                           : m.captured(3).toInt();
    const int e = row * 3 + column;
    int value = 0;
    if (read == "1A 03")
        value = fx.width(e)->currentIndex();
    else if (read == "1A 07")
        value = fx.box(e)->isChecked() ? 0 : 1;
    else
        value = fx.time(e)->currentIndex();
    return read + QString(" %1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fx = std::make_unique<FilterWidthAgcFixture>(); }
    void cleanup() { fx.reset(); }

    void answerLandsByItsRead_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("item"); // the read's purpose
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("before"); // bodies received just before the answer
        // "control element=value" changes, separated by ";"; empty: nothing changes.
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QStringList>("unread");

        auto row = [](const char *name, const char *button, const char *item, const char *answer,
                      const char *before, const char *changes, QStringList unread = {}) {
            QTest::newRow(name) << QString(button) << QString(item) << QString(answer)
                                << QString(before) << QString(changes) << unread;
        };
        const char *widths = "PushRead2_Action";
        const char *times = "PushRead3_Action";
        // Widths: the row by the mode, the column by the filter.
        row("CW 1", widths, "CW Filter 1", "1A 03 12", "", "PopWidth 1=12");
        row("CW 3", widths, "CW Filter 3", "1A 03 40", "", "PopWidth 3=40");
        row("RTTY 2", widths, "RTTY Filter 2", "1A 03 31", "", "PopWidth 5=31");
        row("SSB 1", widths, "SSB Filter 1", "1A 03 34", "", "PopWidth 7=34");
        row("AM 2", widths, "AM Filter 2", "1A 03 49", "", "PopWidth 11=49");
        // The window's mode follows reports and echoes; the answer follows its read.
        row("a report between", widths, "CW Filter 2", "1A 03 05", "01 02 03", "PopWidth 2=5");
        row("another selection's echo between", widths, "RTTY Filter 3", "1A 03 07", "06 05 01",
            "PopWidth 6=7");
        row("RTTY past its list", widths, "RTTY Filter 1", "1A 03 32", "", "", {"PopWidth 4"});
        row("CW past its list", widths, "CW Filter 1", "1A 03 41", "", "", {"PopWidth 1"});
        row("not BCD", widths, "CW Filter 1", "1A 03 1F", "", "", {"PopWidth 1"});
        row("a byte more", widths, "AM Filter 3", "1A 03 12 00", "", "", {"PopWidth 12"});
        // Shapes: 00 sharp, 01 soft. Box 2 hands its state to the CW boxes of its width class
        // (all narrow at start) whose width the radio gave: box 1's. Filter 3's width is read
        // after it, so its class is not known yet; its own shape's answer sets box 3.
        row("CW 2 sharp", widths, "CW Filter 2 Sharp", "1A 07 00", "",
            "CheckSharp 1=1;CheckSharp 2=1");
        row("SSB sharp", widths, "SSB Filter 3 Sharp", "1A 07 00", "", "CheckSharp 9=1");
        row("shape 02", widths, "CW Filter 1 Sharp", "1A 07 02", "", "", {"CheckSharp 1"});
        row("SSB shape 02", widths, "SSB Filter 3 Sharp", "1A 07 02", "", "",
            {"CheckSharp 7", "CheckSharp 8", "CheckSharp 9"});
        // Time constants: the row by the mode, the column by the AGC speed.
        row("CW fast", times, "CW Fast", "1A 04 07", "", "PopAGC 1=7");
        row("RTTY mid", times, "RTTY Mid", "1A 04 13", "", "PopAGC 5=13");
        row("SSB slow", times, "SSB Slow", "1A 04 09", "", "PopAGC 9=9");
        row("AM fast", times, "AM Fast", "1A 04 11", "", "PopAGC 10=11");
        row("a speed report between", times, "AM Mid", "1A 04 05", "16 12 01", "PopAGC 11=5");
        row("time past its list", times, "CW Fast", "1A 04 14", "", "", {"PopAGC 1"});
        row("AM time past its list", times, "AM Slow", "1A 04 15", "", "", {"PopAGC 12"});
    }
    // The page's read, played through as the line returns it: each frame's echo, FB for a
    // selection, each read answered with the value its element holds, but the one the row
    // names.
    void answerLandsByItsRead()
    {
        QFETCH(QString, button);
        QFETCH(QString, item);
        QFETCH(QString, answer);
        QFETCH(QString, before);
        QFETCH(QString, changes);
        QFETCH(QStringList, unread);
        QList<int> expected = snapshot(*fx);
        for (const QString &change : changes.split(';', Qt::SkipEmptyParts)) {
            const QStringList parts = change.split(QRegularExpression("[ =]"));
            expected[slot(parts[0], parts[1].toInt())] = parts[2].toInt();
        }
        fx->knownMode(1, 2, 2);
        fx->press(qPrintable(button));
        QCOMPARE(fx->host.requests.size(), fx->queued().size());
        bool found = false;
        fx->play([&](const QString &body, const QString &purpose) -> QString {
            if (body.startsWith("06 ") || body.startsWith("16 12 "))
                return "FB";
            if (purpose == item) {
                found = true;
                if (!before.isEmpty())
                    fx->receive(before);
                return answer;
            }
            return purpose.isEmpty() ? QString() : sameValue(*fx, body, purpose);
        });
        QVERIFY2(found, qPrintable(item));
        QCOMPARE(snapshot(*fx), expected);
        QCOMPARE(fx->unreadControls(), unread);
    }

    // The answer to a width read runs the page's rules: an SSB filter made narrow hides its box.
    void widthRunsThePageHandler()
    {
        fx->knownMode(1, 2, 2);
        fx->press("PushDefault2_Action"); // the SSB filters wide, their boxes shown
        QVERIFY(!fx->box(9)->isHidden());
        fx->press("PushRead2_Action");
        fx->play([this](const QString &body, const QString &purpose) -> QString {
            if (body.startsWith("06 "))
                return "FB";
            if (purpose == "SSB Filter 3")
                return "1A 03 03"; // 150 Hz
            return purpose.isEmpty() ? QString() : sameValue(*fx, body, purpose);
        });
        QCOMPARE(fx->width(9)->currentIndex(), 3);
        QVERIFY(fx->box(9)->isHidden());
        QVERIFY(!fx->box(8)->isHidden());
    }

private:
    std::unique_ptr<FilterWidthAgcFixture> fx;
};

QB_TEST_MAIN(PlacementTest)
#include "test_filterwidth_agc_placement.moc"
