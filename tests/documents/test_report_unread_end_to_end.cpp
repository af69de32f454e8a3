// "Save all as text file..." marks what the window marks as not read from the radio, end to end:
// the main window against the simulated IC-7000, in serial and in router mode. The radio refuses
// the first read of one value of a page; the page keeps what it showed, marked, and the report's
// line of that value says "(not read from the TRX)" after it, in every part of the report that
// can hold one: a settings page's line of a binding row (a popup, a slider, an offset with its
// sign), a filter width and its shape, an AGC time constant, a band-stacking register. No other
// line says it.

#include "app/MenuBar1.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

const QString kNote = QStringLiteral("(not read from the TRX)");

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

QStringList report(WindowFixture &f)
{
    const QString path = QDir(f.sandbox().configHome()).filePath("report.txt");
    f.notifier().queueSavePath(path);
    if (!menu(f)->choose(QStringLiteral("FileSaveastextfile")))
        return {QStringLiteral("(not saved)")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    return QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"));
}

struct ReportCase
{
    const char *name;
    const char *read;
    const char *refused; // the read body (hex, no blanks) whose first read the radio refuses
    const char *line;    // the report's line of the value, a pattern
};

const ReportCase kCases[]{
    {"CW/RTTY popup", "PushRead4", "1A050014", "^CW Pitch:\\d+Hz \\(not read from the TRX\\)$"},
    {"Audio slider", "PushRead7", "1A050015", "^CW Sidetone: +\\d+% \\(not read from the TRX\\)$"},
    {"Setup slider", "PushRead6", "1A050020",
     "^ 4 LCD Flicker: +\\d+% \\(not read from the TRX\\)$"},
    {"Setup offset with its sign", "PushRead6", "1A050053",
     "^ 9 Split Offset: +[+-][0-9.]*MHz \\(not read from the TRX\\)$"},
    // The first width read is CW filter 1's, the first shape read its shape.
    {"filter width", "PushRead2", "1A03",
     "^CW   Filter 1: \\d+Hz +\\(not read from the TRX\\) (Sharp|Soft) +Filter 2: \\d+Hz +(Sharp|"
     "Soft) +Filter 3: \\d+Hz +(Sharp|Soft) *$"},
    {"filter shape", "PushRead2", "1A07",
     "^CW   Filter 1: \\d+Hz +(Sharp|Soft) +\\(not read from the TRX\\) Filter 2: \\d+Hz +(Sharp|"
     "Soft) +Filter 3: \\d+Hz +(Sharp|Soft) *$"},
    // The first time constant read is CW's fast one.
    {"AGC time", "PushRead3", "1A04",
     "^CW   Fast: (Off|[0-9.]+sec) +\\(not read from the TRX\\) Mid: (Off|[0-9.]+sec) +Slow: "
     "(Off|[0-9.]+sec) *$"},
    {"band-stacking register", "PushRead5", "1A010101", "^160m/1:  \\(not read from the TRX\\)$"},
};

} // namespace

class ReportUnreadEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void unreadValuesAreMarked_data();
    void unreadValuesAreMarked();
};

void ReportUnreadEndToEndTest::unreadValuesAreMarked_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kCases)); ++row) {
        for (const auto &[mode, name] : qb::test::linkModes()) {
            QTest::addRow("%s, %s", kCases[row].name, name) << mode << row;
        }
    }
}

void ReportUnreadEndToEndTest::unreadValuesAreMarked()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, row);
    const ReportCase &c = kCases[row];
    WindowFixture f(mode);
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    // Nothing is marked before the read.
    QCOMPARE(report(f).filter(kNote), QStringList());

    const QByteArray refused = QByteArray::fromHex(c.refused);
    auto once = std::make_shared<std::atomic<bool>>(false);
    f.radio().faults()->refuse = [refused, once](const QByteArray &body) {
        if (*once || body != refused)
            return false;
        *once = true;
        return true;
    };
    f.control<QPushButton>(c.read)->click();
    QVERIFY(f.drain(60000));
    f.radio().faults()->refuse = nullptr;
    QVERIFY(once->load());

    const QStringList marked = report(f).filter(kNote);
    QVERIFY2(marked.size() == 1, qPrintable(marked.join('\n')));
    QVERIFY2(QRegularExpression(QLatin1String(c.line)).match(marked.first()).hasMatch(),
             qPrintable(marked.first()));
}

QB_TEST_MAIN(ReportUnreadEndToEndTest)
#include "test_report_unread_end_to_end.moc"
