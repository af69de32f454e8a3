// Records what the whole window does against the simulated IC-7000, as text, so that two builds
// of the program can be compared line by line: a change of the code's shape must leave this
// record as it was.
//
// On a radio unlike its factory state in every part a page shows, each page with buttons is
// shown and its "Read from TRX" pressed, then its "Reset" (where it has one) and its "Write to
// TRX"; then "Read all from TRX" and "Write all to TRX"; then "Save all as..." and "Save all as
// text file...". After each step the record holds the frames that reached the radio, what the
// program said or asked, and every control's value; at the end the bytes of both documents.
//
// The record goes to the file named by QB_RECORD_OUT (behaviour-record.txt in the working folder
// when unset). QB_RECORD_LINK=router records through the router instead of the serial line. Nothing
// in it depends on the time of the run: the text report's date line is written as "<when>".

#include "app/MenuBar1.h"
#include "support/RadioUnlikeFactory.h"
#include "support/WindowFixture.h"
#include "ui/ControlRegistry.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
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
namespace sim = qb::sim;

namespace {

// Every part a page shows set unlike the factory state, with a split channel and a repeater
// channel besides.
void fillRadio(sim::RadioState &radio)
{
    qb::test::setRadioUnlikeFactory(radio, "REC");
    radio.memory(2, 12) = sim::splitChannel({.frequency = 145000000, .mode = sim::FM},
                                            {.frequency = 145600000, .mode = sim::FM}, "SPLIT");
    radio.memory(1, 41) =
        sim::simplexChannel({.frequency = 439100000, .mode = sim::FM, .duplex = 1}, "RPT");
}

void choosePopup(WindowFixture &f, const char *popup, const QString &text)
{
    auto *box = f.control<QComboBox>(QLatin1String(popup));
    QVERIFY2(box && box->findText(text) >= 0, popup);
    box->setCurrentIndex(box->findText(text));
}

void setField(WindowFixture &f, const char *name, const QString &text)
{
    auto *field = f.control<QLineEdit>(QLatin1String(name));
    QVERIFY2(field, name);
    field->setText(text);
}

void clickButton(WindowFixture &f, const char *name)
{
    auto *button = f.control<QAbstractButton>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

void selectRow(WindowFixture &f, const char *list, int row)
{
    auto *box = f.control<qb::ListBox>(QLatin1String(list));
    QVERIFY2(box, list);
    box->setListIndex(row);
}

// The pages without "Reset" have a row edited and taken with "Use" before their write, so that
// the write has something to send.
void editMemory(WindowFixture &f)
{
    selectRow(f, "ListMem", 2);
    setField(f, "EditName", QStringLiteral("NEW"));
    setField(f, "EditQRG1", QStringLiteral("145612.5"));
    choosePopup(f, "PopMode1", QStringLiteral("FM"));
    choosePopup(f, "PopFilter1", QStringLiteral("2"));
    choosePopup(f, "PopTXSub1", QStringLiteral("88.5"));
    clickButton(f, "PushUse1");
}

void editRegister(WindowFixture &f)
{
    selectRow(f, "ListVFO", 13);
    setField(f, "EditQRG5", QStringLiteral("14100,5"));
    choosePopup(f, "PopMode5", QStringLiteral("CW"));
    choosePopup(f, "PopFilter5", QStringLiteral("3"));
    clickButton(f, "PushUse5");
}

// The pages with buttons; an empty reset: the page has none.
struct Page
{
    const char *caption;
    qb::Page page;
    const char *read;
    const char *reset;
    const char *write;
    void (*edit)(WindowFixture &);
};

const Page kPages[] = {
    {"Filter Width", qb::Page::FilterWidth, "PushRead2", "PushDefault2", "PushWrite2", nullptr},
    {"AGC Time", qb::Page::AgcTime, "PushRead3", "PushDefault3", "PushWrite3", nullptr},
    {"CW/RTTY", qb::Page::CwRtty, "PushRead4", "PushDefault4", "PushWrite4", nullptr},
    {"Audio", qb::Page::Audio, "PushRead7", "PushDefault7", "PushWrite7", nullptr},
    {"Setup", qb::Page::Setup, "PushRead6", "PushDefault", "PushWrite6", nullptr},
    {"VFO Register", qb::Page::VfoRegister, "PushRead5", "", "PushWrite5", editRegister},
    {"Memories", qb::Page::Memories, "PushRead1", "", "PushWrite1", editMemory},
};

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
    fillRadio(*f.radio().state());
    QVERIFY2(f.start() && f.openLink(), qPrintable(f.errorString()));
    Recorder rec(f);
    rec.step(QStringLiteral("start"));

    // The "Real Time" page, shown once, lets the window learn the user's mode and filter.
    auto *tabs = f.control<qb::TabPanel>("TabMain");
    QVERIFY(tabs);
    tabs->setValue(qb::tabOf(qb::Page::RealTime));
    QVERIFY(f.drain());
    tabs->setValue(qb::tabOf(qb::Page::FilterWidth));
    rec.step(QStringLiteral("Real Time shown, then Filter Width"));

    for (const Page &page : kPages) {
        const QString caption = QLatin1String(page.caption);
        tabs->setValue(qb::tabOf(page.page));
        clickButton(f, page.read);
        rec.step(caption + QStringLiteral(": Read from TRX"));
        if (*page.reset)
            clickButton(f, page.reset);
        if (page.edit) {
            page.edit(f);
            rec.step(caption + QStringLiteral(": a row edited and used"));
        }
        clickButton(f, page.write);
        rec.step(caption + (*page.reset ? QStringLiteral(": Reset, then Write to TRX")
                                        : QStringLiteral(": Write to TRX")));
    }

    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    QVERIFY(menu);
    QVERIFY(menu->choose(QStringLiteral("TRCVRReadallfromTRX")));
    rec.step(QStringLiteral("Read all from TRX"));
    QVERIFY(menu->choose(QStringLiteral("TRCVRWritealltoTRX")));
    rec.step(QStringLiteral("Write all to TRX"));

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
