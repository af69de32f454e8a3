// A control name given twice among the window's tables is found before anything is built, named
// with both its places (part and row), and ends the program with a box and a line on standard
// error: built, the second page's controls would land in the first page's box. The window's own
// tables give each name once; planted tables, a page with the "CW/RTTY" page's group box among
// them, must be named, and decoys (another element of an array, another page's own name) not.

#include "app/LayoutCheck.h"
#include "app/WindowLayout.h"
#include "support/ChildProcess.h"
#include "support/TestMain.h"
#include "ui/Notifier.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qb;

namespace {

// The row of the part that holds the control, counted from 1; 0 for none.
int rowOf(const ControlTablePart &part, const QString &name, int index)
{
    for (std::size_t row = 0; row < part.table.size(); ++row) {
        if (part.table[row].name == name && part.table[row].index == index)
            return int(row) + 1;
    }
    return 0;
}

const ControlTablePart *partNamed(const std::vector<ControlTablePart> &parts, const QString &place)
{
    for (const ControlTablePart &part : parts) {
        if (part.place == place)
            return &part;
    }
    return nullptr;
}

ControlSpec control(const char *name, int index = kNoIndex)
{
    ControlSpec spec;
    spec.name = QLatin1String(name);
    spec.index = index;
    spec.kind = ControlKind::GroupBox;
    return spec;
}

// The window's tables with a page of the planted controls after the others.
std::vector<ControlTablePart> withPlantedPage(const ControlTable &planted)
{
    std::vector<ControlTablePart> parts = windowLayoutParts();
    parts.push_back({QStringLiteral("the \"Dial Lock\" page"), planted});
    return parts;
}

// Writes each box's text to a file: the child that shows it ends before it could tell otherwise.
class BoxesToFile final : public Notifier
{
public:
    explicit BoxesToFile(QString path)
        : path_(std::move(path))
    {}
    void message(const QString &text) override
    {
        QFile file(path_);
        if (file.open(QIODevice::Append))
            file.write(text.toUtf8());
    }
    void beep() override {}
    QString openFileName(const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }

protected:
    Answer yesNo(const QString &) override { return Answer::No; }
    Answer ignoreAbort(const QString &) override { return Answer::Abort; }

private:
    QString path_;
};

} // namespace

class LayoutCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowGivesEachNameOnce()
    {
        const std::vector<ControlTablePart> parts = windowLayoutParts();
        QVERIFY(parts.size() > 2);
        const QStringList clashes = controlClashes(parts);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
        QCOMPARE(layoutClashText(parts), QString());
        // Checked, the window's table is its parts' as they stand.
        const ControlTable checked = checkedLayout(parts);
        const ControlTable window = windowLayout();
        QCOMPARE(checked.size(), window.size());
        for (std::size_t row = 0; row < window.size(); ++row)
            QCOMPARE(checked[row].name, window[row].name);
    }

    void aNameGivenTwiceIsNamedWithBothPlaces_data()
    {
        QTest::addColumn<ControlTable>("planted");
        // Each clash as "name|index|the first place": the planted page's row follows from the
        // planted table; the first place's row is looked up in the window's tables.
        QTest::addColumn<QStringList>("clashes");
        const auto clash = [](const char *name, int index, const char *place) {
            return QStringLiteral("%1|%2|%3")
                .arg(QLatin1String(name))
                .arg(index)
                .arg(QLatin1String(place));
        };
        QTest::newRow("another page's group box")
            << ControlTable{control("GroupBoxDialLock"), control("GroupBox8")}
            << QStringList{clash("GroupBox8", kNoIndex, "the \"CW/RTTY\" page")};
        QTest::newRow("in another case")
            << ControlTable{control("groupbox8")}
            << QStringList{clash("GroupBox8", kNoIndex, "the \"CW/RTTY\" page")};
        QTest::newRow("an element of another page's array")
            << ControlTable{control("SliderAudio", 3)}
            << QStringList{clash("SliderAudio", 3, "the \"Audio\" page")};
        QTest::newRow("a name of the window's own")
            << ControlTable{control("TabMain")}
            << QStringList{clash("TabMain", kNoIndex, "the window's own controls")};
        QTest::newRow("twice on the page itself")
            << ControlTable{control("GroupBoxDialLock"), control("GroupBoxDialLock")}
            << QStringList{clash("GroupBoxDialLock", kNoIndex, "the \"Dial Lock\" page")};
        QTest::newRow("decoys: another element, names of its own")
            << ControlTable{control("SliderAudio", 6), control("GroupBoxDialLock"),
                            control("SliderAudio2", 3)}
            << QStringList{};
    }

    void aNameGivenTwiceIsNamedWithBothPlaces()
    {
        QFETCH(ControlTable, planted);
        QFETCH(QStringList, clashes);
        const std::vector<ControlTablePart> parts = withPlantedPage(planted);
        const ControlTablePart &page = parts.back();
        QStringList expected;
        for (const QString &clash : clashes) {
            const QStringList fields = clash.split(QLatin1Char('|'));
            const QString name = fields[0];
            const int index = fields[1].toInt();
            const ControlTablePart *first = partNamed(parts, fields[2]);
            QVERIFY2(first, qPrintable(fields[2]));
            const int firstRow = rowOf(*first, name, index);
            QVERIFY2(firstRow > 0, qPrintable(name));
            // The planted row: the last one of that name in any case and element.
            int plantedRow = 0;
            for (std::size_t row = 0; row < page.table.size(); ++row) {
                if (page.table[row].name.compare(name, Qt::CaseInsensitive) == 0 &&
                    page.table[row].index == index)
                    plantedRow = int(row) + 1;
            }
            const QString element =
                index == kNoIndex ? QString() : QStringLiteral("(%1)").arg(index);
            const QString shown = page.table[std::size_t(plantedRow - 1)].name;
            expected << QStringLiteral("\"%1\"%2 is row %3 of %4 and row %5 of the \"Dial Lock\" "
                                       "page")
                            .arg(shown, element)
                            .arg(firstRow)
                            .arg(first->place)
                            .arg(plantedRow);
        }
        QCOMPARE(controlClashes(parts), expected);
        const QString text = layoutClashText(parts);
        QCOMPARE(text.isEmpty(), expected.isEmpty());
        for (const QString &line : std::as_const(expected))
            QVERIFY2(text.contains(line), qPrintable(text));
    }

    // The window's table checked as the window takes it: the program says it on standard error
    // and in a box, and ends with its status before any control is made (the child's body would
    // answer 0 after it).
    void aClashEndsTheProgramWithABox()
    {
        const std::vector<ControlTablePart> planted = withPlantedPage({control("GroupBox8")});
        const QString text = layoutClashText(planted);
        QVERIFY(text.startsWith(QStringLiteral("Quillbarrow cannot start")));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString boxes = dir.filePath(QStringLiteral("boxes.txt"));
        const QString errors = dir.filePath(QStringLiteral("stderr.txt"));
        const int status = test::runInChild(
            [&] {
                setNotifier(std::make_unique<BoxesToFile>(boxes));
                return std::freopen(QFile::encodeName(errors).constData(), "w", stderr) != nullptr;
            },
            [&] {
                checkedLayout(planted);
                return 0;
            });
        QCOMPARE(status, kBrokenLayoutStatus);
        QFile box(boxes);
        QVERIFY(box.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(box.readAll()), text);
        QFile error(errors);
        QVERIFY(error.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(error.readAll()), text + QLatin1Char('\n'));
    }
};

QB_TEST_MAIN(LayoutCheckTest)
#include "test_layout_check.moc"
