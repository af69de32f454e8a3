// Every caption of the main window (every page made and shown in turn, the extra slider rows
// too) and of the About window fits the room its control draws it in, in the font the program
// gives the control: measured with QFontMetrics against the rectangle the control's kind keeps
// for its text. Texts the program puts in later (read-outs, status texts, a memory's name, a
// popup's other rows) are measured as well.

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "pages/realtime/RealTimeItems.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/ControlBuilder.h"
#include "ui/InterfaceFont.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>

using namespace qb;
using namespace qb::test;

namespace {

QString controlLabel(const QWidget *control)
{
    const int index = controlIndex(control);
    return index == kNoIndex ? control->objectName()
                             : QStringLiteral("%1(%2)").arg(control->objectName()).arg(index);
}

// Collects the captions that do not fit, one line each.
class FitReport
{
public:
    void check(const QString &where, const QString &text, int needed, int room)
    {
        ++measured_;
        if (needed > room)
            cuts_ << QStringLiteral("%1: \"%2\" needs %3 px, has %4 px")
                         .arg(where, text)
                         .arg(needed)
                         .arg(room);
    }
    void checkHeight(const QString &where, const QString &text, bool fits)
    {
        if (!fits)
            cuts_ << QStringLiteral("%1: \"%2\" is cut at the top or bottom").arg(where, text);
    }
    int measured() const { return measured_; }
    // Names every cut caption on a line of its own (a failure message is shortened) and
    // answers whether there was none.
    bool clean() const
    {
        for (const QString &cut : cuts_)
            qWarning().noquote() << "cut:" << cut;
        return cuts_.isEmpty();
    }
    QString summary() const
    {
        return QStringLiteral("%1 captions do not fit (each named above)").arg(cuts_.size());
    }

private:
    QStringList cuts_;
    int measured_ = 0;
};

// The lines of a caption: a static text may end its caption with a carriage return.
QStringList linesOf(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    return plain.split(QLatin1Char('\n'));
}

// Whether one line of text, centred in a box of that height, keeps its ink inside the box.
bool inkFitsHeight(const QFont &font, const QString &line, int height)
{
    const QFontMetrics metrics(font);
    if (metrics.height() <= height)
        return true;
    const int baseline = (height - metrics.height()) / 2 + metrics.ascent();
    const QRect ink = metrics.tightBoundingRect(line);
    return baseline + ink.top() >= 0 && baseline + ink.bottom() < height;
}

int advance(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

void measureLabel(FitReport &report, const QLabel *label, const QString &where, const QString &text)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const QFont &font = label->font();
    if (label->wordWrap()) {
        const QRect used = QFontMetrics(font).boundingRect(
            QRect(0, 0, room.width(), 10000), Qt::TextWordWrap | label->alignment(), text);
        report.check(where, text, used.width(), room.width());
        report.checkHeight(where, text, used.height() <= room.height());
        return;
    }
    const QStringList lines = linesOf(text);
    for (const QString &line : lines)
        report.check(where, line, advance(font, line), room.width());
    if (lines.size() == 1)
        report.checkHeight(where, text, inkFitsHeight(font, text, room.height()));
    else
        report.checkHeight(where, text,
                           QFontMetrics(font).lineSpacing() * lines.size() <= room.height());
}

void measureButton(FitReport &report, const QAbstractButton *button, const QString &where,
                   const QString &text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = text;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (const auto *push = qobject_cast<const QPushButton *>(button);
             push && push->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    report.check(where, text, advance(button->font(), text), room.width());
    report.checkHeight(where, text, inkFitsHeight(button->font(), text, room.height()));
}

void measurePopup(FitReport &report, const QComboBox *popup, const QString &where)
{
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.rect = popup->rect();
    option.editable = popup->isEditable();
    option.frame = popup->hasFrame();
    // The current text is drawn one pixel in from each side of the field left of the arrow.
    const QRect field =
        popup->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup)
            .adjusted(1, 0, -1, 0);
    // Any row can become the current one.
    for (int row = 0; row < popup->count(); ++row) {
        const QString text = popup->itemText(row);
        report.check(where, text, advance(popup->font(), text), field.width());
        report.checkHeight(where, text, inkFitsHeight(popup->font(), text, field.height()));
    }
}

void measureGroupBox(FitReport &report, const QGroupBox *group, const QString &where)
{
    if (group->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.rect = group->rect();
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    report.check(where, group->title(), label.left() + advance(group->font(), group->title()),
                 group->width());
}

void measureEditField(FitReport &report, const QLineEdit *edit, const QString &where,
                      const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins margins = edit->textMargins();
    // A line edit keeps two pixels either side of its text and one for the cursor.
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
        margins.left() - margins.right() - 2 * 2 - 1;
    report.check(where, text, advance(edit->font(), text), room);
}

void measureListBox(FitReport &report, const ListBox *list, const QString &where)
{
    const QHeaderView *header = list->horizontalHeader();
    if (!header->isHidden()) {
        const int margin = list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < list->columnCount(); ++column) {
            const QString heading = list->headings().value(column);
            report.check(QStringLiteral("%1 heading %2").arg(where).arg(column + 1), heading,
                         advance(header->font(), heading),
                         header->sectionSize(column) - 2 * margin);
        }
    }
    // A cell's text keeps the focus frame's margin and one pixel more on either side.
    const int textMargin =
        list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int column = 0; column < list->columnCount(); ++column) {
        if (list->columnType(column) == ListBox::TypeCheckBox)
            continue;
        const int room = list->columnWidth(column) - 2 * textMargin;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QTableWidgetItem *cell = list->item(row, column);
            if (!cell || cell->text().isEmpty())
                continue;
            const QFont font = cell->data(Qt::FontRole).isValid()
                                   ? cell->data(Qt::FontRole).value<QFont>()
                                   : list->font();
            report.check(
                QStringLiteral("%1 row %2 column %3").arg(where).arg(row + 1).arg(column + 1),
                cell->text(), advance(font, cell->text()), room);
        }
    }
}

void measureTabPanel(FitReport &report, const TabPanel *panel, const QString &where)
{
    // The bar elides its captions when they do not all fit side by side.
    const QTabBar *bar = panel->tabBar();
    report.check(where, panel->tabs().join(QLatin1Char('|')), bar->sizeHint().width(),
                 panel->width());
}

// Measures one control's caption as it stands, or the given text in its place.
void measure(FitReport &report, QWidget *control, const std::optional<QString> &shown = {})
{
    const QString where = controlLabel(control);
    if (auto *label = qobject_cast<QLabel *>(control))
        measureLabel(report, label, where, shown.value_or(label->text()));
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        measureButton(report, button, where, shown.value_or(button->text()));
    else if (auto *popup = qobject_cast<QComboBox *>(control))
        measurePopup(report, popup, where);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        measureGroupBox(report, group, where);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        measureEditField(report, edit, where, shown.value_or(edit->text()));
    else if (auto *list = qobject_cast<ListBox *>(control))
        measureListBox(report, list, where);
    else if (auto *panel = qobject_cast<TabPanel *>(control))
        measureTabPanel(report, panel, where);
}

// The window's controls: every widget the builder made carries its kind.
QList<QWidget *> controlsOf(QWidget &root)
{
    QList<QWidget *> controls;
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        if (widget->property("kind").isValid())
            controls << widget;
    }
    return controls;
}

// Shows every page of every tab panel in turn, so each page is made and laid out as the user
// sees it, and ends on the first page of each.
void showEveryPage(MainWindow &window)
{
    auto *tabs = window.control<TabPanel>(QStringLiteral("TabMain"));
    QVERIFY(tabs);
    window.controls().all(); // every page made
    for (int page = tabs->count() - 1; page >= 0; --page) {
        tabs->setValue(page);
        for (TabPanel *inner : window.content().findChildren<TabPanel *>()) {
            if (inner == tabs || !inner->isVisible())
                continue;
            for (int innerPage = inner->count() - 1; innerPage >= 0; --innerPage) {
                inner->setValue(innerPage);
                QCoreApplication::processEvents();
            }
        }
        QCoreApplication::processEvents();
    }
}

} // namespace

class CaptionsFitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSandbox> sandbox_;
    std::unique_ptr<MainWindow> window_;

private slots:
    void initTestCase()
    {
        // Said first and plainly: without the face every measurement below is off.
        QVERIFY2(interfaceFontInstalled(),
                 qPrintable(QStringLiteral("The interface font \"%1\" is not installed (Debian "
                                           "package fonts-dejavu-extra; scripts/deps.sh installs "
                                           "it for run.sh and test.sh)")
                                .arg(QLatin1String(kInterfaceFamily))));
        // The program's own style, as main() installs it.
        installWindowStyle();
        sandbox_ = std::make_unique<TestSandbox>();
        ScriptedNotifier::install();
        window_ = std::make_unique<MainWindow>();
        window_->Event_Open();
        // The extra slider rows below the tab panel come into sight only in the tall window.
        window_->setContentHeight(MainWindow::kTallHeight);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        showEveryPage(*window_);
    }

    void cleanupTestCase()
    {
        window_.reset();
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void controlsUseTheInterfaceFont()
    {
        auto *label = window_->control<QLabel>(QStringLiteral("StaticDisplayPopUp"), 17);
        QVERIFY(label);
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontInfo(label->font()).styleName(), QStringLiteral("Condensed"));
        QCOMPARE(label->font().pixelSize(), 12);
    }

    void everyCaptionOfEveryPageFits()
    {
        FitReport report;
        const QList<QWidget *> controls = controlsOf(window_->content());
        QVERIFY(controls.size() > 500);
        for (QWidget *control : controls)
            measure(report, control);
        QVERIFY(report.measured() > 2000);
        QVERIFY2(report.clean(), qPrintable(report.summary()));
    }

    // Texts the program shows later in place of the start caption.
    void textsShownLaterFit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("texts");
        // The captions of the extra rows' sliders as the sliders' moves and the radio's replies
        // write them, at both ends of each slider's range: from the page's item rows, so that a
        // slider added with its caption is measured too.
        for (const realtime::RealItem &item : realtime::realItems()) {
            const auto *row = std::get_if<realtime::Slider>(&item.shows);
            if (!row || row->captionIndex() < 0 || !row->captionFormat)
                continue;
            const auto *slider = window_->control<QSlider>(QString::fromLatin1(row->name));
            QVERIFY2(slider, row->name);
            const QString format = QString::fromLatin1(row->captionFormat);
            QTest::newRow(row->name)
                << "StaticRT" << row->captionIndex()
                << QStringList{format.arg(slider->minimum()), format.arg(slider->maximum())};
        }
        QTest::newRow("status") << "StaticStatus" << kNoIndex
                                << QStringList{"COM Port open", "Can't open COM Port",
                                               "Bramblink connected", "Bramblink disconnected",
                                               "Communication Error !"};
        QTest::newRow("range min")
            << "StaticQRGMin" << kNoIndex << QStringList{"-20000KHz", "-2500KHz"};
        QTest::newRow("range max")
            << "StaticQRGMax" << kNoIndex << QStringList{"+20000KHz", "+2500KHz"};
        QTest::newRow("frequency")
            << "StaticQRG" << kNoIndex << QStringList{"470.000.000", "199.999.999"};
        QTest::newRow("split frequency")
            << "StaticSplitQRG" << kNoIndex << QStringList{"470.000.000", "144.800.000"};
        QTest::newRow("memory name")
            << "StaticMemName" << kNoIndex << QStringList{"REPEATER1", "DB0XYZ 2M", "IARU 20m"};
        QTest::newRow("memory number")
            << "StaticMemNr" << kNoIndex << QStringList{"E99", "A100", "C2"};
        QTest::newRow("vfo") << "StaticVFO" << kNoIndex << QStringList{"VFO B", "MEMO"};
        QTest::newRow("split mode")
            << "StaticSplitModeReal" << kNoIndex << QStringList{"RTTY-R", "CW-R", "WFM"};
        QTest::newRow("mode") << "StaticModeReal" << kNoIndex << QStringList{"RTTY-R", "CW-R"};
    }

    void textsShownLaterFit()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QStringList, texts);
        auto *control = window_->control<QWidget>(name, index);
        QVERIFY2(control, qPrintable(name));
        FitReport report;
        for (const QString &text : texts)
            measure(report, control, text);
        QVERIFY2(report.clean(), qPrintable(report.summary()));
    }

    // A channel's nine-character name, its widest frequency and its tones, as the memory table
    // shows a channel read from the radio.
    void memoryTableCellsFit()
    {
        auto *list = window_->control<ListBox>(QStringLiteral("ListMem"));
        QVERIFY(list);
        const QList<QStringList> rows = {
            {"1",   "REPEATER1", "440000.000", "FM", "1", "254.1", "254.1", "RR", "754", "DUP+",
             "Off", "Off",       "",           "",   "",  "",      "",      "",   "",    ""},
            {"99", "DB0XYZ 2M", "145600.000", "RTTY-R", "3", "-", "-", "-", "-", "DUP-",
             "On", "On",        "145000.000", "CW-R",   "2", "-", "-", "-", "-", ""},
            {"C2",  "MUNICH 70", "29999.999", "USB", "2", "88.5", "Off", "Off", "023", "",
             "Off", "Off",       "",          "",    "",  "",     "",    "",    "",    ""},
        };
        list->setRowCount(0);
        list->addRows(rows);
        FitReport report;
        measure(report, list);
        QVERIFY2(report.clean(), qPrintable(report.summary()));
    }

    void aboutWindowCaptionsFit()
    {
        AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        FitReport report;
        const QList<QWidget *> controls = controlsOf(about);
        QVERIFY(controls.size() >= 13);
        for (QWidget *control : controls)
            measure(report, control);
        QVERIFY2(report.clean(), qPrintable(report.summary()));
    }
};

QB_TEST_MAIN(CaptionsFitTest)
#include "test_captions_fit.moc"
