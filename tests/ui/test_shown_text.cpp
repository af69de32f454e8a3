// The one cut every message box's text goes through, and the form a message names a stored value
// in: short texts as they are, control characters as escapes, long lines and values cut with
// "...", and no more lines than fill 30 rows of the box, the rest counted.

#include "ui/ShownText.h"

#include <QtTest>

namespace {

QString lines(const QString &line, int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all.append(line);
    return all.join('\n');
}

} // namespace

class ShownTextTest : public QObject
{
    Q_OBJECT

private slots:
    void values_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "dl1abc"
                               << "dl1abc";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("forty") << QString(40, 'A') << QString(40, 'A');
        QTest::newRow("forty-one") << QString(41, 'A') << QString(37, 'A') + "...";
        QTest::newRow("lines") << lines("DL1ABC", 400)
                               << R"(DL1ABC\nDL1ABC\nDL1ABC\nDL1ABC\nDL1AB...)";
        QTest::newRow("controls") << QString("a\tb\rc") + QChar(0x1B) + "[31m" + QChar(0x7F)
                                  << R"(a\tb\rc\x1B[31m\x7F)";
        QTest::newRow("C1 and separators")
            << QString("x") + QChar(0x85) + QChar(0x2028) + QChar(0x202E) + "y"
            << R"(x\x85\u2028\u202Ey)";
        QTest::newRow("an escape is cut whole") << QString(35, 'A') + "\n\n\n"
                                                << QString(35, 'A') + R"(\n...)";
        QTest::newRow("wide characters count twice")
            << QString(25, QChar(0x6F22)) << QString(18, QChar(0x6F22)) + "...";
        QTest::newRow("a pair is kept whole")
            << QString(35, 'A') + QString::fromUcs4(U"\U0001F600") + "BBBB"
            << QString(35, 'A') + QString::fromUcs4(U"\U0001F600") + "...";
        QTest::newRow("markup stays text") << "<b>x</b>"
                                           << "<b>x</b>";
    }
    void values()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(qb::shownValue(value), shown);
    }

    void boxTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "Enter a valid Frequency!"
                               << "Enter a valid Frequency!";
        QTest::newRow("a few lines") << "Not written, the TRX refused these channels:\n21\n22"
                                     << "Not written, the TRX refused these channels:\n21\n22";
        // 30 rows hold 30 short lines; one more and 29 are shown with the count.
        QTest::newRow("30 lines") << lines("21", 30) << lines("21", 30);
        QTest::newRow("31 lines") << lines("21", 31) << lines("21", 29) + "\nand 2 more";
        QTest::newRow("400 lines")
            << lines("DL1ABC", 400) << lines("DL1ABC", 29) + "\nand 371 more";
        QTest::newRow("a tab in a line") << "a\tb\nc"
                                         << R"(a\tb)"
                                            "\nc";
        QTest::newRow("a long line") << QString("DL1ABC ").repeated(3000)
                                     << QString("DL1ABC ").repeated(33) + "DL1ABC" + "...";
        // A line of 100 units takes three rows: 10 fill the box, 9 and the count are shown.
        QTest::newRow("long lines")
            << lines(QString(100, 'x'), 50) << lines(QString(100, 'x'), 9) + "\nand 41 more";
        QTest::newRow("a path and its reason")
            << "/home/someone/Documents/Radio/IC-7000/settings/IC7K_Settings.plist was not "
               "loaded: Not accepted: EditMyCall is DL1ABC DL1ABC DL1ABC DL1ABC DL1ABC DL..."
            << "/home/someone/Documents/Radio/IC-7000/settings/IC7K_Settings.plist was not "
               "loaded: Not accepted: EditMyCall is DL1ABC DL1ABC DL1ABC DL1ABC DL1ABC DL...";
    }
    void boxTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(qb::boxText(text), shown);
    }
};

QTEST_GUILESS_MAIN(ShownTextTest)
#include "test_shown_text.moc"
