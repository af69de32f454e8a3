// The one cut every message box's text goes through, and the form a message names a stored value
// in: short texts as they are, control characters as escapes, values cut at their end with "...",
// runs without a blank and long lines cut in their middle (a path keeping its file's name, a line
// its reason), and no more lines than fill 30 rows of the box, the rest counted.

#include "support/TestMain.h"
#include "support/TextUnits.h"
#include "ui/ShownText.h"

#include <QtTest>

namespace {

using qb::test::unitsOf;

// The widest a box's line may be, and the widest run without a blank in it.
constexpr int kLineLimit = 240;
constexpr int kRunLimit = 80;

QString lines(const QString &line, int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all.append(line);
    return all.join('\n');
}

// Messages a blank line apart, as one box of a command says them.
QString messages(const QString &message, int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all.append(message);
    return all.join("\n\n");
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
        // U+1100 opens the wide characters (Hangul's first leading consonant).
        QTest::newRow("the first wide character counts twice")
            << QString(21, QChar(0x1100)) << QString(18, QChar(0x1100)) + "...";
        QTest::newRow("a pair is kept whole")
            << QString(35, 'A') + QString::fromUcs4(U"\U0001F600") + "BBBB"
            << QString(35, 'A') + QString::fromUcs4(U"\U0001F600") + "...";
        QTest::newRow("a surrogate alone") << QString("a") + QChar(0xDC00) + QChar(0xD800) + "b"
                                           << R"(a\uDC00\uD800b)";
        QTest::newRow("surrogates alone, a million")
            << QString(1 << 20, QChar(0xDC00)) << QString(R"(\uDC00)").repeated(6) + "...";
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
        // Messages a blank line apart: the count stands apart below the last one shown, and
        // counts only lines that say something.
        QTest::newRow("16 messages")
            << messages("No default", 16) << messages("No default", 14) + "\n\nand 2 more";
        QTest::newRow("messages of three lines")
            << messages(lines("Bank A", 3), 10)
            << messages(lines("Bank A", 3), 7) + "\n\nand 9 more";
        QTest::newRow("a tab in a line") << "a\tb\nc"
                                         << R"(a\tb)"
                                            "\nc";
        // Cut in its middle: its start and its end show.
        QTest::newRow("a long line")
            << QString("DL1ABC ").repeated(3000)
            << QString("DL1ABC ").repeated(17) + "..." + "L1ABC " + QString("DL1ABC ").repeated(16);
        QTest::newRow("long lines") << lines(QString("x ").repeated(50), 50)
                                    << lines(QString("x ").repeated(50), 9) + "\nand 41 more";
        // Each run cut to 80 units takes two rows: 14 lines and the count fill the box.
        QTest::newRow("long runs")
            << lines(QString(100, 'x'), 50)
            << lines(QString(39, 'x') + "..." + QString(38, 'x'), 14) + "\nand 36 more";
        QTest::newRow("a path and its reason")
            << "/home/someone/Documents/Radio/IC-7000/settings/IC7K_Settings.plist was not "
               "loaded: Not accepted: EditMyCall is DL1ABC DL1ABC DL1ABC DL1ABC DL1ABC DL..."
            << "/home/someone/Documents/Radio/IC-7000/settings/IC7K_Settings.plist was not "
               "loaded: Not accepted: EditMyCall is DL1ABC DL1ABC DL1ABC DL1ABC DL1ABC DL...";
        // A folder with a name of 200 characters: the path is cut in its middle, its file's name
        // and the reason after it show whole.
        QTest::newRow("a long folder's name")
            << "/home/someone/" + QString(200, 'f') +
                   "/doc400.plist was not loaded: Not a plist file"
            << "/home/someone/" + QString(25, 'f') + "..." + QString(25, 'f') +
                   "/doc400.plist was not loaded: Not a plist file";
        // 65 units, "/" and all: the longest name kept whole, 12 units of the folder before it.
        QTest::newRow("a file's name as long as is kept whole")
            << "/home/someone/" + QString(30, 'f') + "/" + QString(60, 'n') + ".csv was not loaded"
            << "/home/someon.../" + QString(60, 'n') + ".csv was not loaded";
        QTest::newRow("a run at its limit") << "x " + QString(80, 'r') + " y"
                                            << "x " + QString(80, 'r') + " y";
        QTest::newRow("a run without a slash")
            << "x " + QString(50, 'a') + QString(50, 'b') + " y"
            << "x " + QString(39, 'a') + "..." + QString(38, 'b') + " y";
        // A file's name too long to keep whole keeps its end.
        QTest::newRow("a long file name")
            << "/tmp/" + QString(100, 'n') + ".plist could not be read"
            << "/tmp/" + QString(34, 'n') + "..." + QString(32, 'n') + ".plist could not be read";
        QTest::newRow("a run of wide characters")
            << QString(60, QChar(0x6F22)) + "/" + QString(3, QChar(0x6587)) + ".csv was not loaded"
            << QString(20, QChar(0x6F22)) + "..." + QString(13, QChar(0x6F22)) + "/" +
                   QString(3, QChar(0x6587)) + ".csv was not loaded";
    }
    void boxTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(qb::boxText(text), shown);
    }

    // Whatever the path's width, each line of the box stays within its limits and the file's
    // name and the reason show.
    void reasonsShow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        const QString folder200 = "/home/someone/" + QString(200, 'F');
        const QString blanks = "/home/some one/" + QString("My folder ").repeated(30);
        const QString wide = "/home/" + QString(150, QChar(0x6F22));
        const QString reason = "Not a plist file: line 3, column 1: a key without a value";
        for (const auto &[label, folder] :
             {std::pair{"a folder of 200 characters", folder200},
              std::pair{"a folder of words", blanks}, std::pair{"a folder of ideographs", wide}}) {
            const QString path = folder + "/doc400.plist";
            QTest::addRow("%s, loaded", label)
                << path + " was not loaded: " + reason << "doc400.plist" << reason;
            QTest::addRow("%s, saved", label)
                << path +
                       " was not saved: the file there could not be read as a property list, "
                       "so it was left as it is.\n" +
                       path + " could not be read: it is a fifo, not a regular file"
                << "doc400.plist"
                << "could not be read: it is a fifo, not a regular file";
            QTest::addRow("%s, start", label)
                << "Preferences not read (" + folder + "/Quillbarrow.plist): " + folder +
                       "/Quillbarrow.plist could not be read: it is a fifo, not a regular file"
                << "Quillbarrow.plist"
                << "could not be read: it is a fifo, not a regular file";
            QTest::addRow("%s, text file", label)
                << "Could not save " + folder + "/IC-7000.txt: it is a fifo, not a regular file"
                << "IC-7000.txt"
                << "it is a fifo, not a regular file";
        }
    }
    void reasonsShow()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString shown = qb::boxText(text);
        const QStringList shownLines = shown.split('\n');
        for (const QString &line : shownLines) {
            QVERIFY2(unitsOf(line) <= kLineLimit, qPrintable(line));
            for (const QString &run : line.split(' '))
                QVERIFY2(unitsOf(run) <= kRunLimit, qPrintable(run));
        }
        QVERIFY2(shown.contains(name), qPrintable(shown));
        QVERIFY2(shownLines.last().endsWith(reason), qPrintable(shown));
    }

    // A value cut to a width given, and in rows the box need not break.
    void valueRows_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("short") << "1,FIRST,3650" << QStringList{"1,FIRST,3650"};
        QTest::newRow("two rows") << QString(120, 'a')
                                  << QStringList{QString(80, 'a'), QString(40, 'a')};
        QTest::newRow("cut") << QString(300, 'b')
                             << QStringList{QString(80, 'b'), QString(80, 'b'),
                                            QString(37, 'b') + "..."};
        QTest::newRow("wide") << QString(150, QChar(0x6F22))
                              << QStringList{QString(40, QChar(0x6F22)), QString(40, QChar(0x6F22)),
                                             QString(18, QChar(0x6F22)) + "..."};
        // Each row ends at a word's end: after a blank, or a CSV line's comma or semicolon.
        QTest::newRow("words") << QString("words ").repeated(20)
                               << QStringList{QString("words ").repeated(13),
                                              QString("words ").repeated(7)};
        QTest::newRow("a CSV line's columns")
            << QString("Column,").repeated(15)
            << QStringList{QString("Column,").repeated(11), QString("Column,").repeated(4)};
        QTest::newRow("a CSV line's columns, semicolons")
            << QString("Column;").repeated(15)
            << QStringList{QString("Column;").repeated(11), QString("Column;").repeated(4)};
        QTest::newRow("a word that ends with the row")
            << QString("eight ch").repeated(10) + " next"
            << QStringList{QString("eight ch").repeated(10), " next"};
        QTest::newRow("a run without a blank, then words")
            << QString(90, 'r') + " two words"
            << QStringList{QString(80, 'r'), QString(10, 'r') + " two words"};
        QTest::newRow("an escape stays whole")
            << QString(79, 'c') + "\t" + "d" << QStringList{QString(79, 'c'), R"(\td)"};
    }
    void valueRows()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, rows);
        QCOMPARE(qb::shownRows(value, 200), rows);
    }

    // Each place a message names a value cuts it to its own width, here at that width and one
    // unit past it: a memory cell (27 units, its first 24 and "..." beyond), a line of a file
    // (200 units, in rows; a message adds its length when isShownCut), a value on its own (40).
    void cutsByPlace_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("cut");
        QTest::newRow("cell at its limit")
            << qb::kShownCellWidth << QString(27, 'n') << QString(27, 'n') << false;
        QTest::newRow("cell past it")
            << qb::kShownCellWidth << QString(28, 'n') << QString(24, 'n') + "..." << true;
        QTest::newRow("cell of wide characters past it")
            << qb::kShownCellWidth << QString(14, QChar(0x6F22))
            << QString(12, QChar(0x6F22)) + "..." << true;
        QTest::newRow("file line at its limit")
            << qb::kShownFileLineWidth << QString(200, 'f') << QString(200, 'f') << false;
        QTest::newRow("file line past it")
            << qb::kShownFileLineWidth << QString(201, 'f') << QString(197, 'f') + "..." << true;
        QTest::newRow("file line past it by an escape")
            << qb::kShownFileLineWidth << QString(199, 'f') + "\t" << QString(197, 'f') + "..."
            << true;
        QTest::newRow("file line of wide characters at its limit")
            << qb::kShownFileLineWidth << QString(100, QChar(0x6F22)) << QString(100, QChar(0x6F22))
            << false;
        QTest::newRow("value at its limit")
            << qb::kShownValueWidth << QString(40, 'v') << QString(40, 'v') << false;
        QTest::newRow("value past it")
            << qb::kShownValueWidth << QString(41, 'v') << QString(37, 'v') + "..." << true;
    }
    // A path where a message names a file: whole up to 120 units, beyond them cut in its middle,
    // its last 58 units kept or the file's name whole when it is longer and leaves a start of the
    // folder to show; its control characters as escapes.
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "/home/ann/IC-7000.txt"
                               << "/home/ann/IC-7000.txt";
        QTest::newRow("at its limit") << "/" + QString(107, 'f') + "/IC-7000.txt"
                                      << "/" + QString(107, 'f') + "/IC-7000.txt";
        QTest::newRow("past it") << "/" + QString(108, 'f') + "/IC-7000.txt"
                                 << "/" + QString(58, 'f') + "..." + QString(46, 'f') +
                                        "/IC-7000.txt";
        QTest::newRow("a folder of 4000")
            << "/" + QString(4000, 'f') + "/Quillbarrow.plist"
            << "/" + QString(58, 'f') + "..." + QString(40, 'f') + "/Quillbarrow.plist";
        QTest::newRow("a name of 200")
            << "/tmp/" + QString(200, 'n') + ".csv"
            << "/tmp/" + QString(54, 'n') + "..." + QString(54, 'n') + ".csv";
        QTest::newRow("a line feed in a folder") << "/home/a\nb/IC7K_Memory.plist"
                                                 << R"(/home/a\nb/IC7K_Memory.plist)";
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(qb::shownPath(path), shown);
        QVERIFY(unitsOf(qb::shownPath(path)) <= qb::kShownPathWidth);
    }

    void cutsByPlace()
    {
        QFETCH(int, width);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(bool, cut);
        QCOMPARE(qb::shownValue(value, width), shown);
        QCOMPARE(qb::shownRows(value, width).join(QString()), shown);
        QCOMPARE(qb::isShownCut(value, width), cut);
    }
};

QB_TEST_GUILESS_MAIN(ShownTextTest)
#include "test_shown_text.moc"
