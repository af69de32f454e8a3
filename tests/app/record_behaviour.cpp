// Records what the whole window does against the simulated IC-7000, as text, so that two builds
// of the program can be compared line by line: a change of the code's shape must leave this
// record as it was.
//
// The run of support/WholeWindowRun.h (each page read, reset or edited, and written; then "Read
// all from TRX" and "Write all to TRX"), then "Save all as..." and "Save all as text file...".
// After each step the record holds the frames that reached the radio, what the program said or
// asked, and every control's value; at the end the bytes of both documents.
//
// The record goes to the file named by QB_RECORD_OUT (behaviour-record.txt in the working folder
// when unset). QB_RECORD_LINK=router records through the router instead of the serial line. Nothing
// in it depends on the time of the run: the text report's date line is written as "<when>".

#include "app/MenuBar1.h"
#include "support/WholeWindowRun.h"
#include "support/WindowFixture.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QtTest>

#include <algorithm>
#include <map>
#include <utility>

using qb::kNoIndex;
using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}

// One control's value, as one or more lines that start with its name and index.
QStringList describe(const QString &key, QObject *control)
{
    QStringList lines;
    QString flags;
    if (auto *widget = qobject_cast<QWidget *>(control)) {
        if (widget->isHidden())
            flags += QStringLiteral(" hidden");
        if (!widget->isEnabled())
            flags += QStringLiteral(" disabled");
    }
    if (auto *box = qobject_cast<QComboBox *>(control)) {
        lines << key +
                     QStringLiteral(" = %1 \"%2\" of %3")
                         .arg(box->currentIndex())
                         .arg(box->currentText())
                         .arg(box->count()) +
                     flags;
    } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
        lines << key + QStringLiteral(" = \"%1\"").arg(field->text()) + flags;
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(control)) {
        lines << key + QStringLiteral(" = %1").arg(slider->value()) + flags;
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        lines << key + QStringLiteral(" = \"%1\"").arg(button->text()) +
                     (button->isCheckable() ? QStringLiteral(" ") + yesNo(button->isChecked())
                                            : QString()) +
                     flags;
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        lines << key + QStringLiteral(" = \"%1\"").arg(label->text()) + flags;
    } else if (auto *tabs = qobject_cast<qb::TabPanel *>(control)) {
        lines << key + QStringLiteral(" = %1").arg(tabs->value()) + flags;
    } else if (auto *list = qobject_cast<qb::ListBox *>(control)) {
        lines << key +
                     QStringLiteral(" = %1 rows, row %2")
                         .arg(list->listCount())
                         .arg(list->listIndex()) +
                     flags;
        for (int row = 0; row < list->listCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column) {
                QString cell = list->cell(row, column);
                if (list->cellCheck(row, column))
                    cell += QStringLiteral("[x]");
                cells << cell;
            }
            lines << key + QStringLiteral("/%1 = ").arg(row) + cells.join(QLatin1Char('|'));
        }
    } else {
        lines << key + QStringLiteral(" : ") +
                     QString::fromLatin1(control->metaObject()->className()) + flags;
    }
    return lines;
}

// Every control of the window, ordered by name and index (the pages are made as they are first
// needed, so the order in which they were made differs from run to run of the steps).
QStringList everyControl(WindowFixture &f)
{
    const qb::ControlRegistry &controls = f.window().controls();
    std::map<std::pair<QString, int>, QObject *> sorted;
    for (QObject *control : controls.all()) {
        const QString name = control->objectName();
        int index = kNoIndex;
        for (const int candidate : controls.indexes(name)) {
            if (controls.find(name, candidate) == control)
                index = candidate;
        }
        sorted.emplace(std::make_pair(name.toLower(), index), control);
    }
    QStringList lines;
    for (const auto &[key, control] : sorted) {
        QString name = control->objectName();
        if (key.second != kNoIndex)
            name += QStringLiteral("(%1)").arg(key.second);
        lines << describe(name, control);
    }
    return lines;
}

QString documentText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no file at the chosen path)");
    QString text = QString::fromUtf8(file.readAll());
    // The report's first line names the moment it was written.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const QString marker = QStringLiteral("Settings from ");
        const qsizetype at = line.indexOf(marker);
        if (at >= 0)
            line = line.left(at + marker.size()) + QStringLiteral("<when>");
    }
    return lines.join(QLatin1Char('\n'));
}

class Recorder
{
public:
    explicit Recorder(WindowFixture &f)
        : f_(f)
    {}

    // Writes the step's heading, the frames since the last step, what was said, every control.
    void step(const QString &title)
    {
        const bool quiet = f_.drain();
        out_ << QStringLiteral("=== ") + title;
        if (!quiet)
            out_ << QStringLiteral("(the line did not go quiet)");
        out_ << QStringLiteral("--- frames");
        out_ << f_.radio().receivedHex();
        out_ << QStringLiteral("--- said");
        out_ << f_.notifier().log();
        out_ << QStringLiteral("--- controls");
        out_ << everyControl(f_);
        f_.radio().clearReceived();
        f_.notifier().clear();
    }

    void text(const QString &title, const QString &body)
    {
        out_ << QStringLiteral("=== ") + title << body;
    }

    const QStringList &lines() const { return out_; }

private:
    WindowFixture &f_;
    QStringList out_;
};

} // namespace

class RecordBehaviour : public QObject
{
    Q_OBJECT
private slots:
    void record();
};

void RecordBehaviour::record()
{
    const bool router = qEnvironmentVariable("QB_RECORD_LINK") == QLatin1String("router");
    WindowFixture f(router ? LinkMode::Router : LinkMode::Serial);
    qb::test::fillRadioForRun(*f.radio().state());
    QVERIFY2(f.start() && f.openLink(), qPrintable(f.errorString()));
    Recorder rec(f);
    qb::test::runWholeWindow(f, [&rec](const QString &title) { rec.step(title); });
    if (QTest::currentTestFailed())
        return;

    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    QVERIFY(menu);
    const QString document = f.sandbox().filePath(QStringLiteral("settings.plist"));
    f.notifier().queueSavePath(document);
    QVERIFY(menu->choose(QStringLiteral("FileSaveastoFile")));
    rec.step(QStringLiteral("Save all as..."));
    const QString report = f.sandbox().filePath(QStringLiteral("report.txt"));
    f.notifier().queueSavePath(report);
    QVERIFY(menu->choose(QStringLiteral("FileSaveastextfile")));
    rec.step(QStringLiteral("Save all as text file..."));
    rec.text(QStringLiteral("the settings document"), documentText(document));
    rec.text(QStringLiteral("the text report"), documentText(report));

    const QString outPath = qEnvironmentVariableIsSet("QB_RECORD_OUT")
                                ? qEnvironmentVariable("QB_RECORD_OUT")
                                : QStringLiteral("behaviour-record.txt");
    QFile out(outPath);
    QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(outPath));
    out.write(rec.lines().join(QLatin1Char('\n')).toUtf8() + '\n');
    QVERIFY2(out.flush(), qPrintable(outPath));
    qInfo("recorded %lld lines to %s", static_cast<long long>(rec.lines().size()),
          qPrintable(outPath));
}

int main(int argc, char **argv)
{
    // A record needs no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    RecordBehaviour test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "record_behaviour.moc"
