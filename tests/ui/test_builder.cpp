/*
 * Builds a window from a table of control rows and checks what comes of it: the widgets and their
 * places, their design-time properties, and the events that reach named handlers. sampleTable() is
 * the input most tests share; they hand it to a LayoutHarness and ask that for controls by name
 * and index. Tests that must register handlers or a link factory before the controls exist drive a
 * ControlBuilder themselves, with a registry and handler table of their own. Recorder turns
 * handler calls into an ordered list of texts, which is compared whole, so a missing, extra or
 * misplaced event fails the test. The tests share no built window: each makes its own.
 */
#include "support/HandlerTableTesting.h"
#include "support/LayoutHarness.h"
#include "support/TestMain.h"
#include "ui/BevelButton.h"
#include "ui/CanvasWidget.h"
#include "ui/ControlBuilder.h"
#include "ui/LineWidget.h"
#include "ui/ListBox.h"
#include "ui/MaskValidator.h"
#include "ui/OutOfSight.h"
#include "ui/RectangleWidget.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace qb;
using qb::test::LayoutHarness;
using qb::test::spec;

namespace {

// A small window with the same nesting as the real one: a tab panel, a nested tab panel, a
// group box on a page and controls in each.
ControlTable sampleTable()
{
    // Parents are named by text, and each row comes after the row of the parent it names. Keep
    // that order when adding rows: creation order is also what the registry and the open events
    // are checked against.
    const QString tabMain = QStringLiteral("TabMain");
    // A row gives name, kind, rectangle, parent, page, properties, events and, for an element of
    // an array, its index. Rectangles are in window coordinates whatever the nesting: PopWidth(3)
    // at 150,100 inside GroupBox6 at 100,60 lies 50,40 from the group's corner. Pages count from
    // 1, and a control in a group box repeats the page of its group; an empty parent with page 0
    // means the window itself.
    return {
        spec(tabMain, ControlKind::TabPanel, {15, 5, 870, 430}, {}, 0,
             {{"Tabs", QStringList{"One", "Two", "Three"}}, {"Value", 0}}, {"Change"}),
        spec("StaticStatus", ControlKind::StaticText, {38, 443, 295, 20}, {}, 0,
             {{"Text", "COM Port closed"}, {"TextAlign", 1}, {"LockBottom", true}}),
        spec("GroupBox6", ControlKind::GroupBox, {100, 60, 400, 200}, tabMain, 2,
             {{"Caption", "Width"}}),
        spec("PopWidth", ControlKind::PopupMenu, {150, 100, 80, 20}, "GroupBox6", 2,
             {{"Items", QStringList{"50", "100", "150"}}, {"ListIndex", 2}}, {"Change"}, 3),
        spec("PopWidth", ControlKind::PopupMenu, {150, 130, 80, 20}, "GroupBox6", 2,
             {{"Items", QStringList{"50", "100"}}}, {"Change"}, 1),
        spec("CheckSharp", ControlKind::CheckBox, {250, 100, 80, 20}, "GroupBox6", 2,
             {{"Caption", "Sharp"}, {"Value", true}}, {"Action"}, 7),
        spec("TabPanel2", ControlKind::TabPanel, {71, 48, 750, 320}, tabMain, 3,
             {{"Tabs", QStringList{"Display", "Setup 1-20"}}}),
        spec("SliderDisplay", ControlKind::Slider, {200, 150, 150, 16}, "TabPanel2", 2,
             {{"Minimum", 0}, {"Maximum", 100}, {"Value", 40}}, {"ValueChanged"}, 3),
        spec("PushRead1", ControlKind::PushButton, {25, 403, 120, 20}, tabMain, 1,
             {{"Caption", "Read from TRX"}, {"TextSize", 11}, {"Bold", true}}, {"Action"}),
        spec("EditCW", ControlKind::EditField, {40, 80, 300, 22}, tabMain, 1,
             {{"Mask", ">&&&&"}, {"LimitText", 3}, {"Secret", 42}}, {"GotFocus", "LostFocus"}, 1),
        spec("ListMem", ControlKind::Listbox, {20, 120, 400, 200}, tabMain, 1,
             {{"ColumnCount", 3},
              {"HasHeading", true},
              {"Headings", QStringList{"Ch.", "Name", "Write"}},
              {"ColumnWidths", "40,100"},
              {"EnableDragReorder", true},
              {"SelectionType", 1}},
             {"DragReorderRows", "HeaderPressed", "CellBackgroundPaint", "Open", "Change"}),
        spec("RectNB", ControlKind::Rectangle, {202, 64, 420, 232}, tabMain, 3,
             {{"FillColor", "000000"}}),
        spec("RectUp", ControlKind::Rectangle, {579, 99, 30, 8}, "RectNB", 3,
             {{"FillColor", "996633"}, {"BorderWidth", 0}}, {"MouseDown"}, 0),
        spec("RoundAmp", ControlKind::RoundRectangle, {234, 202, 50, 20}, "RectNB", 3,
             {{"FillColor", "66ccff"}, {"OvalWidth", 16}}),
        spec("StaticAmp", ControlKind::StaticText, {240, 203, 40, 18}, "RoundAmp", 3,
             {{"Text", "P.AMP"}, {"Visible", false}}),
        spec("Line1", ControlKind::Line, {20, 30, 300, 1}, tabMain, 1, {}),
        spec("Canvas1", ControlKind::Canvas, {500, 30, 50, 50}, tabMain, 1, {}, {"MouseDown"}),
        spec("BevelBand", ControlKind::BevelButton, {300, 320, 40, 20}, tabMain, 3,
             {{"Caption", "GEN"}}, {"Action", "Open"}, 13),
        spec("BevelScanSelect", ControlKind::BevelButton, {400, 320, 40, 20}, tabMain, 3,
             {{"Caption", "Scan"}, {"ButtonType", 1}, {"Enabled", false}}),
        spec("RadioA", ControlKind::RadioButton, {400, 350, 40, 20}, tabMain, 3, {{"Caption", "A"}},
             {"Action"}),
        spec("ProgressMem", ControlKind::ProgressBar, {531, 446, 200, 16}, {}, 0,
             {{"Visible", false}, {"Maximum", 102}, {"LockBottom", true}}),
        spec("TimerListMem", ControlKind::Timer, {}, {}, 0, {{"Mode", 0}, {"Period", 1000}},
             {"Action"}),
        spec("TX", ControlKind::Serial, {}, {}, 0, {{"Baud", 10}}, {"DataAvailable"}),
        spec("IPCRouter", ControlKind::IPCSocket, {}, {}, 0, {{"Path", "/tmp/Quillbarrow"}},
             {"Connected", "Error", "DataAvailable"}),
    };
}

// Records every handler call as "Handler(index)".
struct Recorder
{
    // The calls in the order they came; an element adds its index ("PopWidth_Change(1)"), a plain
    // control gives the bare handler name.
    QStringList calls;
    // Replaces nothing in the controls: it only fills the handler table, so it works before the
    // controls are built as well as after.
    void install(HandlerTable &table, const QStringList &names)
    {
        // Each handler captures this Recorder by address as well as its own copy of the name, so
        // the Recorder must stay where it is while events are being raised.
        for (const QString &name : names) {
            setTestHandler(table, name, [this, name](QObject *, int index) {
                calls.append(index == kNoIndex ? name
                                               : QStringLiteral("%1(%2)").arg(name).arg(index));
            });
        }
    }
};

// The handler names for the events listed in sampleTable(): control name, underscore, event. The
// index is no part of the name, so both PopWidth elements share PopWidth_Change and are told apart
// by the index argument. An event added to the table needs its name here too, or the Recorder will
// not notice it.
const QStringList kAllHandlers = {
    "TabMain_Change",        "PopWidth_Change",
    "CheckSharp_Action",     "SliderDisplay_ValueChanged",
    "PushRead1_Action",      "EditCW_GotFocus",
    "EditCW_LostFocus",      "ListMem_DragReorderRows",
    "ListMem_HeaderPressed", "ListMem_CellBackgroundPaint",
    "ListMem_Open",          "ListMem_Change",
    "RectUp_MouseDown",      "Canvas1_MouseDown",
    "BevelBand_Action",      "BevelBand_Open",
    "RadioA_Action",         "TimerListMem_Action",
    "TX_DataAvailable",      "IPCRouter_Connected",
    "IPCRouter_Error",       "IPCRouter_DataAvailable",
};

// A link object as the link's classes look to the builder: a Qt property and three signals.
class FakeSocket : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath)
public:
    using QObject::QObject;
    // The getter and setter behind the Qt property; the factory test reads the path here to see
    // that the table's value arrived in the object itself.
    QString path() const { return path_; }
    void setPath(const QString &path) { path_ = path; }
signals:
    // The signals carry no control index. The code of error() must not be taken for one: error(3)
    // is expected as plain "IPCRouter_Error", not "IPCRouter_Error(3)".
    void dataAvailable();
    void connected();
    void error(int code);

private:
    QString path_;
};

} // namespace

// Qt Test runs each private slot as a test and pairs a slot ending in _data with the one of the
// same name without it, which then runs once per row. Renaming one of a pair without the other
// leaves the test without its rows.
class BuilderTest : public QObject
{
    Q_OBJECT
private slots:
    // One control of each kind stands for the kind. Rectangle and RoundRectangle share one widget
    // class, so the class name alone cannot tell them apart and the "kind" property is checked
    // beside it.
    void kindsMapToTheirWidgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("kind");
        QTest::newRow("tab panel") << "TabMain" << kNoIndex << "qb::TabPanel"
                                   << "TabPanel";
        QTest::newRow("static text") << "StaticStatus" << kNoIndex << "QLabel"
                                     << "StaticText";
        QTest::newRow("group box") << "GroupBox6" << kNoIndex << "QGroupBox"
                                   << "GroupBox";
        QTest::newRow("popup") << "PopWidth" << 3 << "QComboBox"
                               << "PopupMenu";
        QTest::newRow("check box") << "CheckSharp" << 7 << "QCheckBox"
                                   << "CheckBox";
        QTest::newRow("slider") << "SliderDisplay" << 3 << "QSlider"
                                << "Slider";
        QTest::newRow("push button") << "PushRead1" << kNoIndex << "QPushButton"
                                     << "PushButton";
        QTest::newRow("edit field") << "EditCW" << 1 << "QLineEdit"
                                    << "EditField";
        QTest::newRow("list box") << "ListMem" << kNoIndex << "qb::ListBox"
                                  << "Listbox";
        QTest::newRow("rectangle") << "RectNB" << kNoIndex << "qb::RectangleWidget"
                                   << "Rectangle";
        QTest::newRow("round rectangle") << "RoundAmp" << kNoIndex << "qb::RectangleWidget"
                                         << "RoundRectangle";
        QTest::newRow("line") << "Line1" << kNoIndex << "qb::LineWidget"
                              << "Line";
        QTest::newRow("canvas") << "Canvas1" << kNoIndex << "qb::CanvasWidget"
                                << "Canvas";
        QTest::newRow("bevel") << "BevelBand" << 13 << "qb::BevelButton"
                               << "BevelButton";
        QTest::newRow("radio") << "RadioA" << kNoIndex << "QRadioButton"
                               << "RadioButton";
        QTest::newRow("progress") << "ProgressMem" << kNoIndex << "QProgressBar"
                                  << "ProgressBar";
        QTest::newRow("timer") << "TimerListMem" << kNoIndex << "qb::Timer"
                               << "Timer";
        QTest::newRow("serial stand-in") << "TX" << kNoIndex << "qb::detail::NullLink"
                                         << "Serial";
    }

    void kindsMapToTheirWidgets()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, className);
        QFETCH(QString, kind);
        LayoutHarness harness(sampleTable());
        QObject *control = harness.registry().find(name, index);
        // Checked before the lines below, which would follow a null pointer if the control were
        // missing.
        QVERIFY(control);
        // The meta-object names the exact class, with its namespace. A cast would also accept a
        // subclass, so a plain QPushButton where a BevelButton belongs, or the reverse, is told
        // apart only this way.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
        QCOMPARE(control->objectName(), name);
        QCOMPARE(control->property("kind").toString(), kind);
        // The "index" property exists only on elements of an array. Code that reads it must ask
        // isValid() or use controlIndex(), because an absent property converts to 0, which is a
        // real index (RectUp has it).
        QCOMPARE(control->property("index").isValid(), index != kNoIndex);
        QCOMPARE(controlIndex(control), index);
    }

    // The "handlers" property keeps the order of the events in the row, not an alphabetical one:
    // ListMem starts with DragReorderRows and ends with Change.
    void recordsHandlersInInstallOrder()
    {
        LayoutHarness harness(sampleTable());
        QCOMPARE(harness.registry().find("ListMem")->property("handlers").toStringList(),
                 (QStringList{"ListMem_DragReorderRows", "ListMem_HeaderPressed",
                              "ListMem_CellBackgroundPaint", "ListMem_Open", "ListMem_Change"}));
        QCOMPARE(harness.registry().find("BevelBand", 13)->property("handlers").toStringList(),
                 (QStringList{"BevelBand_Action", "BevelBand_Open"}));
        QCOMPARE(
            harness.registry().find("IPCRouter")->property("handlers").toStringList(),
            (QStringList{"IPCRouter_Connected", "IPCRouter_Error", "IPCRouter_DataAvailable"}));
        // A row without events reads back as an empty list, so callers need no special case for
        // it.
        QCOMPARE(harness.registry().find("GroupBox6")->property("handlers").toStringList(),
                 QStringList());
        // One registered object per row, the timer and the links among them although they are no
        // widgets. The two PopWidth rows count as two.
        QCOMPARE(harness.registry().all().size(), int(sampleTable().size()));
        QCOMPARE(harness.registry().all().first()->objectName(), QStringLiteral("TabMain"));
    }

    // The rows come from the table itself, so a control added to sampleTable() is checked for its
    // place without further work.
    void placesControlsInWindowCoordinates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QRect>("rect");
        for (const ControlSpec &s : sampleTable()) {
            // The timer and the two links have a default rectangle, width and height 0, and
            // nothing to place. Line1 is only 1 high but not null, so it stays in.
            if (s.rect.isNull())
                continue;
            // The index is part of the tag so that PopWidth(3) and PopWidth(1) give rows that can
            // be told apart in the output.
            QTest::addRow("%s(%d)", qPrintable(s.name), s.index) << s.name << s.index << s.rect;
        }
    }

    void placesControlsInWindowCoordinates()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QRect, rect);
        LayoutHarness harness(sampleTable());
        auto *widget = harness.get<QWidget>(name, index);
        QVERIFY(widget);
        // The nesting must cancel out: RectUp sits at 377,35 within RectNB (579 - 202, 99 - 64)
        // and must still read back as 579,99 in the window. An offset forgotten or subtracted
        // twice at one level shows here.
        QCOMPARE(windowRect(widget), rect);
    }

    void nestsInTheNamedParent()
    {
        LayoutHarness harness(sampleTable());
        auto *tabMain = harness.get<TabPanel>("TabMain");
        auto *tabPanel2 = harness.get<TabPanel>("TabPanel2");
        QCOMPARE(tabMain->count(), 3);
        QCOMPARE(tabMain->tabs(), (QStringList{"One", "Two", "Three"}));
        // page() counts from 1 like the page column of the table, while value() and the "Value"
        // property count from 0. Mixing the two is off by one page without any error.
        QCOMPARE(tabPanel2->parentWidget(), tabMain->page(3));
        QCOMPARE(harness.get<QWidget>("GroupBox6")->parentWidget(), tabMain->page(2));
        QCOMPARE(harness.get<QWidget>("PopWidth", 3)->parentWidget(),
                 harness.get<QWidget>("GroupBox6"));
        // For a nested panel the page is the inner one's: SliderDisplay names TabPanel2 and page
        // 2, so it lies on that panel's second page, though the panel itself is on page 3 of
        // TabMain.
        QCOMPARE(harness.get<QWidget>("SliderDisplay", 3)->parentWidget(), tabPanel2->page(2));
        QCOMPARE(harness.get<QWidget>("StaticAmp")->parentWidget(),
                 harness.get<QWidget>("RoundAmp"));
        QCOMPARE(harness.get<QWidget>("StaticStatus")->parentWidget(), &harness.window());
        // The page numbers just outside 1 to 3 give a null pointer, so callers can ask for a page
        // and test the result.
        QVERIFY(!tabMain->page(0));
        QVERIFY(!tabMain->page(4));
        // The timer and the link stand-ins belong to the window.
        QCOMPARE(harness.registry().find("TimerListMem")->parent(), &harness.window());
        QCOMPARE(harness.registry().find("TX")->parent(), &harness.window());
    }

    // Reads the values back through the widgets' own getters, so a property that was stored but
    // never applied would fail. The window is not shown here.
    void appliesDesignTimeProperties()
    {
        LayoutHarness harness(sampleTable());
        auto *status = harness.get<QLabel>("StaticStatus");
        QCOMPARE(status->text(), QStringLiteral("COM Port closed"));
        // TextAlign 1 is centred. The flag is tested with & because the alignment may hold a
        // vertical part too.
        QVERIFY(status->alignment() & Qt::AlignHCenter);
        // The row names no TextSize, so this is the default of 12 pixels; PushRead1 below
        // overrides it with 11.
        QCOMPARE(status->font().pixelSize(), 12);

        auto *push = harness.get<QPushButton>("PushRead1");
        QCOMPARE(push->text(), QStringLiteral("Read from TRX"));
        QCOMPARE(push->font().pixelSize(), 11);
        QVERIFY(push->font().bold());

        // ListIndex counts from 0, so 2 selects "150". The other element has no ListIndex and
        // starts on its first row.
        QCOMPARE(harness.get<QComboBox>("PopWidth", 3)->currentIndex(), 2);
        QCOMPARE(harness.get<QComboBox>("PopWidth", 1)->currentIndex(), 0);
        QVERIFY(harness.get<QCheckBox>("CheckSharp", 7)->isChecked());
        QCOMPARE(harness.get<QSlider>("SliderDisplay", 3)->value(), 40);
        QCOMPARE(harness.get<QGroupBox>("GroupBox6")->title(), QStringLiteral("Width"));

        auto *edit = harness.get<QLineEdit>("EditCW", 1);
        QCOMPARE(edit->maxLength(), 3);
        QVERIFY(qobject_cast<const MaskValidator *>(edit->validator()));
        // No property of the row sets this colour: edit fields get it by default.
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0xBE, 0xC8, 0xE7));
        QCOMPARE(edit->property("Secret").toInt(), 42); // unknown: kept as it is

        auto *list = harness.get<ListBox>("ListMem");
        QCOMPARE(list->columnCount(), 3);
        QCOMPARE(list->headings(), (QStringList{"Ch.", "Name", "Write"}));
        QVERIFY(!list->horizontalHeader()->isHidden());
        // ColumnWidths gives two widths for three columns; only the two it names are checked, as
        // the last column's width is left open.
        QCOMPARE(list->columnWidth(0), 40);
        QCOMPARE(list->columnWidth(1), 100);
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);

        auto *hidden = harness.get<QLabel>("StaticAmp");
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false for
        // every control here, since the window has not been shown.
        QVERIFY(hidden->isHidden());
        QVERIFY(harness.get<QProgressBar>("ProgressMem")->isHidden());
        QCOMPARE(harness.get<QProgressBar>("ProgressMem")->maximum(), 102);
        QVERIFY(!harness.get<QWidget>("BevelScanSelect")->isEnabled());
        // ButtonType 1 makes the button stay pressed or released; without it a bevel button only
        // clicks, as BevelBand does.
        QVERIFY(harness.get<BevelButton>("BevelScanSelect")->isCheckable());
        QVERIFY(!harness.get<BevelButton>("BevelBand", 13)->isCheckable());

        auto *timer = harness.get<Timer>("TimerListMem");
        // Mode 0 is off: the period of 1000 is stored, but the timer does not run until a mode is
        // set.
        QCOMPARE(timer->mode(), 0);
        QCOMPARE(timer->period(), 1000);
        QVERIFY(!timer->isRunning());
        QCOMPARE(harness.registry().find("TX")->property("Baud").toInt(), 10);
    }

    // The face a static text is drawn in: the interface face unless its row names another face
    // or stretch.
    void choosesTheFace_data()
    {
        // The stretch column is the one asked of the font, the style column the face it leads to:
        // 87 gives the condensed face, 100 the normal one, and 0 means the font asks for no
        // stretch. "System" and "system" give the same face, so the case of the name does not
        // matter.
        QTest::addColumn<QVariantMap>("props");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("stretch");
        QTest::newRow("no face named") << QVariantMap{} << "DejaVu Sans"
                                       << "Condensed" << 87;
        QTest::newRow("System") << QVariantMap{{"TextFont", "System"}} << "DejaVu Sans"
                                << "Condensed" << 87;
        QTest::newRow("system, bold")
            << QVariantMap{{"TextFont", "system"}, {"Bold", true}} << "DejaVu Sans"
            << "Condensed Bold" << 87;
        QTest::newRow("normal width")
            << QVariantMap{{"TextFont", "System"}, {"TextStretch", 100}} << "DejaVu Sans"
            << "Book" << 100;
        QTest::newRow("named face")
            << QVariantMap{{"TextFont", "DejaVu Sans Mono"}} << "DejaVu Sans Mono"
            << "Book" << 0;
    }

    void choosesTheFace()
    {
        QFETCH(QVariantMap, props);
        QFETCH(QString, family);
        QFETCH(QString, style);
        QFETCH(int, stretch);
        // The same text goes into each row's properties, so only the face properties differ from
        // row to row.
        props.insert(QStringLiteral("Text"), QStringLiteral("Keyer Mem. Display:"));
        // Inside a group box, whose own face its children start from.
        LayoutHarness harness({spec("GroupBox1", ControlKind::GroupBox, {10, 10, 300, 100}, {}, 0,
                                    {{"Caption", "Group"}}),
                               spec("StaticText1", ControlKind::StaticText, {20, 30, 120, 20},
                                    "GroupBox1", 0, props)});
        const QFont font = harness.get<QLabel>("StaticText1")->font();
        // QFontInfo reports the face that was really found, QFont only the one asked for. The test
        // therefore needs the DejaVu faces, condensed ones included, on the machine that runs it;
        // a substitute fails here.
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(QFontInfo(font).styleName(), style);
        QCOMPARE(font.stretch(), stretch);
        // No row gives a TextSize, so the size must stay at 12 whichever face is chosen.
        QCOMPARE(font.pixelSize(), 12);
    }

    // A caption chosen where the program is built shrinks until it fits; one that fits keeps
    // its size.
    void shrinksACaptionToFit_data()
    {
        // The first two rows have the same width, so it is the length of the text alone that
        // decides whether it shrinks.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("fits") << "e-mail: a@b.org" << 160 << false;
        QTest::newRow("long address") << "e-mail: quillbarrow@example.org" << 160 << true;
        QTest::newRow("longer still")
            << "https://www.example.org/quillbarrow/about/contact" << 190 << true;
    }

    void shrinksACaptionToFit()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, shrinks);
        // Two labels with the same text, width and size, of which only the first asks to shrink.
        // The second shows that a caption too long for its box keeps its 12 pixels unless
        // ShrinkToFit is given.
        LayoutHarness harness({spec("StaticLink", ControlKind::StaticText, {10, 10, width, 20}, {},
                                    0, {{"Text", text}, {"TextSize", 12}, {"ShrinkToFit", true}}),
                               spec("StaticSame", ControlKind::StaticText, {10, 40, width, 20}, {},
                                    0, {{"Text", text}, {"TextSize", 12}})});
        const QLabel *label = harness.get<QLabel>("StaticLink");
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pixelSize() < 12, shrinks);
        // Shrinking has a floor of 8 pixels, and the text must fit as well. A new row whose text
        // would need a smaller size cannot pass both checks.
        QVERIFY(label->font().pixelSize() >= 8);
        // Measured in the label's own font after shrinking, as the width of the text depends on
        // the face as well as the size.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) <= width);
        QCOMPARE(harness.get<QLabel>("StaticSame")->font().pixelSize(), 12);
    }

    void initialValuesRaiseNoEvents()
    {
        // Handlers are registered before building: still none may run while building.
        ControlRegistry registry;
        HandlerTable handlers;
        Recorder recorder;
        // Needs a builder of its own: LayoutHarness takes the table in its constructor, so a
        // Recorder could be installed only after the initial values had been set.
        recorder.install(handlers, kAllHandlers);
        QWidget window;
        window.resize(kDesignWidth, kDesignHeight);
        ControlTable table = sampleTable();
        // Row 0 is TabMain. Its Value of 0 might equal the panel's starting value and so prove
        // nothing; 1 is a real change that could raise TabMain_Change.
        table[0].props["Value"] = 1; // another page shown at start
        ControlBuilder builder(&window, registry, handlers);
        builder.build(table);
        QCOMPARE(recorder.calls, QStringList());
        // Shows that the value was applied, so the empty list above means a silent change and not
        // a skipped one.
        QCOMPARE(registry.get<TabPanel>("TabMain")->value(), 1);
    }

    void runsOpenEventsInCreationOrder()
    {
        ControlRegistry registry;
        HandlerTable handlers;
        Recorder recorder;
        recorder.install(handlers, kAllHandlers);
        QWidget window;
        ControlBuilder builder(&window, registry, handlers);
        ControlTable table = sampleTable();
        // Appended last with the lower index, so that creation order and index order disagree: 13
        // must open before 1.
        table.push_back(spec("BevelBand", ControlKind::BevelButton, {300, 350, 40, 20}, "TabMain",
                             3, {}, {"Action", "Open"}, 1));
        builder.build(table);
        // Open events are a step of their own after build(), when the controls of the whole table
        // exist and a handler can reach any of them.
        builder.runOpenEvents();
        QCOMPARE(recorder.calls,
                 (QStringList{"ListMem_Open", "BevelBand_Open(13)", "BevelBand_Open(1)"}));
        builder.runOpenEvents(); // once only
        QCOMPARE(recorder.calls.size(), 3);
    }

    void raisesEventsByCodeAndByUser()
    {
        LayoutHarness harness(sampleTable());
        Recorder recorder;
        // The controls are already built here and the handlers are still reached, so a test may
        // put in or replace a handler after building.
        recorder.install(harness.handlers(), kAllHandlers);

        harness.get<QPushButton>("PushRead1")->click();
        harness.get<QCheckBox>("CheckSharp", 7)->setChecked(false); // set from code: raised
        harness.get<QComboBox>("PopWidth", 1)->setCurrentIndex(1);
        harness.get<QComboBox>("PopWidth", 1)->setCurrentIndex(1); // unchanged: nothing
        harness.get<QSlider>("SliderDisplay", 3)->setValue(41);
        harness.get<TabPanel>("TabMain")->setValue(2);
        // Setting the page already shown raises nothing, as with the popup above.
        harness.get<TabPanel>("TabMain")->setValue(2);
        harness.get<BevelButton>("BevelBand", 13)->click();
        harness.get<QRadioButton>("RadioA")->setChecked(true);
        harness.get<ListBox>("ListMem")->addRow(QStringLiteral("1"));
        harness.get<ListBox>("ListMem")->setListIndex(0);
        // Eleven calls give eight events: the two repeated values are silent, and adding a row and
        // selecting it bring one Change together. Comparing the whole list checks the order and
        // the indexes too.
        QCOMPARE(recorder.calls,
                 (QStringList{"PushRead1_Action", "CheckSharp_Action(7)", "PopWidth_Change(1)",
                              "SliderDisplay_ValueChanged(3)", "TabMain_Change",
                              "BevelBand_Action(13)", "RadioA_Action", "ListMem_Change"}));
    }

    void tabPanelShowsOnePageAtATime()
    {
        LayoutHarness harness(sampleTable());
        auto *tabMain = harness.get<TabPanel>("TabMain");
        auto *group = harness.get<QWidget>("GroupBox6");
        // A control on another page keeps its own visible state. Only the page is hidden, so
        // changing pages does not disturb controls that were hidden on purpose.
        QVERIFY(!group->isHidden()); // hidden only through its page
        // isVisibleTo() answers whether the control would be seen if the window were shown, which
        // lets the test run without showing it.
        QVERIFY(!group->isVisibleTo(&harness.window()));
        tabMain->setValue(1);
        QVERIFY(group->isVisibleTo(&harness.window()));
        QVERIFY(!tabMain->page(1)->isVisibleTo(&harness.window()));
        QSignalSpy changed(tabMain, &TabPanel::changed);
        // The tab bar counts from 0 like value(), so 2 is the third tab. The signal must come
        // once, though the bar and the panel both change.
        tabMain->tabBar()->setCurrentIndex(2); // as a click on the third tab
        QCOMPARE(changed.size(), 1);
        QCOMPARE(tabMain->value(), 2);
        // Only values 0 to 2 have a page. Another value is ignored and the current page stays,
        // rather than leaving the panel empty.
        tabMain->setValue(7); // no such page
        QCOMPARE(tabMain->value(), 2);
    }

    void timersFireThroughTheirHandler()
    {
        LayoutHarness harness(sampleTable());
        Recorder recorder;
        recorder.install(harness.handlers(), kAllHandlers);
        auto *timer = harness.get<Timer>("TimerListMem");
        // The period goes first, because setting the mode starts the timer: the other way round it
        // would start with the table's 1000 ms.
        timer->setPeriod(10);
        timer->setMode(Timer::Single);
        // Waits in the event loop, without which no timer fires, until the one call has come.
        QTRY_COMPARE(recorder.calls, QStringList{"TimerListMem_Action"});
        QCOMPARE(timer->mode(), 0); // a single shot is off once it fired
        QVERIFY(!timer->isRunning());
    }

    void focusEventsReachTheirHandlers()
    {
        LayoutHarness harness(sampleTable());
        Recorder recorder;
        recorder.install(harness.handlers(), kAllHandlers);
        auto *edit = harness.get<QLineEdit>("EditCW", 1);
        // The focus events are sent straight to the field, so the test does not depend on a shown,
        // active window or on which widget really has the focus.
        QFocusEvent in(QEvent::FocusIn);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &in);
        QCoreApplication::sendEvent(edit, &out);
        QCOMPARE(recorder.calls, (QStringList{"EditCW_GotFocus(1)", "EditCW_LostFocus(1)"}));
    }

    void listEventsCarryTheirArguments()
    {
        LayoutHarness harness(sampleTable());
        auto *list = harness.get<ListBox>("ListMem");
        // Five rows with the texts 1 to 5 in column 0, so each row can be recognised after a move.
        // The other columns get no text.
        for (int i = 1; i <= 5; ++i)
            list->addRow(QString::number(i));

        int pressedColumn = -1;
        // eventArgs() works both ways: the list puts the column in, and the handler's result goes
        // back to it. For a header press, true means the handler has dealt with it and the list
        // must not sort.
        setTestHandler(harness.handlers(), "ListMem_HeaderPressed", [&](QObject *, int) {
            pressedColumn = eventArgs()->column;
            eventArgs()->result = true; // never sort
        });
        // Row 0 now holds the largest text, so that the rows are out of order (9, 2, 3, 4, 5) and
        // a sort would visibly move it.
        list->setCell(0, 0, QStringLiteral("9"));
        list->pressHeader(0);
        QCOMPARE(pressedColumn, 0);
        QCOMPARE(list->cell(0, 0), QStringLiteral("9"));

        QList<int> landings;
        // Here a result of true refuses the move; false lets it go on.
        setTestHandler(harness.handlers(), "ListMem_DragReorderRows", [&](QObject *, int) {
            landings.append(eventArgs()->newPosition);
            eventArgs()->result = eventArgs()->newPosition > 3; // refuse past row 3
        });
        // The target is a gap between rows counted before the move: 5 is the end of the list. With
        // row 0 taken out the moved row would land on 4, which is past 3, so the handler refuses
        // and the list stays as it was.
        QVERIFY(!list->moveRows({0}, 5));
        QCOMPARE(list->cell(0, 0), QStringLiteral("9"));
        // Gap 3 lies before the row "4". Less the row taken out that is position 2, which the
        // handler accepts, and the order becomes 2, 3, 9, 4, 5.
        QVERIFY(list->moveRows({0}, 3));
        // Each time the row the moved one lands on, counted after the move.
        QCOMPARE(landings, (QList<int>{4, 2}));
        QCOMPARE(list->cell(0, 0), QStringLiteral("2"));
        QCOMPARE(list->cell(2, 0), QStringLiteral("9"));
        QCOMPARE(list->cell(3, 0), QStringLiteral("4"));

        int painted = 0;
        // The handler draws with the painter and the cell rectangle it is given: odd rows bluish,
        // even rows grey, counted from 0. Two colours are needed to show that the row number is
        // the right one for the cell.
        setTestHandler(harness.handlers(), "ListMem_CellBackgroundPaint", [&](QObject *, int) {
            EventArgs *args = eventArgs();
            args->painter->fillRect(args->cell,
                                    args->row % 2 ? QColor(220, 220, 255) : QColor(240, 240, 240));
            ++painted;
        });
        list->resize(400, 200);
        // Rendering into an image makes the list paint at once, without a shown window, and lets
        // single pixels be read.
        QImage image(list->viewport()->size(), QImage::Format_ARGB32);
        list->viewport()->render(&image);
        QVERIFY(painted > 0);
        // Column 2 has no text, so the pixel at the middle of the cell shows the background and
        // not part of a letter.
        const QRect row1 = list->visualRect(list->model()->index(1, 2));
        QCOMPARE(image.pixelColor(row1.center()), QColor(220, 220, 255));
        const QRect row0 = list->visualRect(list->model()->index(0, 2));
        QCOMPARE(image.pixelColor(row0.center()), QColor(240, 240, 240));
    }

    void clickAreasReportThePress()
    {
        LayoutHarness harness(sampleTable());
        QPoint where;
        // Starts at -1 because the expected index is 0: a handler that never ran could not pass
        // for a right answer.
        int index = -1;
        setTestHandler(harness.handlers(), "RectUp_MouseDown", [&](QObject *, int i) {
            index = i;
            where = eventArgs()->pos;
        });
        auto *area = harness.get<RectangleWidget>("RectUp", 0);
        // The point is in the area's own coordinates and inside its 30 by 8 pixels. The handler
        // must get the same 5,3, not the place in the window.
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(5, 3));
        QCOMPARE(index, 0);
        QCOMPARE(where, QPoint(5, 3));
        QVERIFY(!eventArgs()); // only while the handler runs
    }

    void linkObjectsComeFromTheirFactories()
    {
        ControlRegistry registry;
        HandlerTable handlers;
        Recorder recorder;
        recorder.install(handlers, kAllHandlers);
        QWidget window;
        ControlBuilder builder(&window, registry, handlers);
        // The factory must be set before build(), which makes the link objects. It is handed the
        // object that is to own the link, and a factory that ignored it would leave the link
        // without a parent.
        builder.setFactory(ControlKind::IPCSocket,
                           [](QObject *owner) { return new FakeSocket(owner); });
        builder.build(sampleTable());
        auto *socket = registry.get<FakeSocket>("IPCRouter");
        QVERIFY(socket);
        // The row writes "Path" and the class declares "path", so the builder has to bring the two
        // together. A value kept only as an extra property called "Path" would leave path() empty.
        QCOMPARE(socket->path(), QStringLiteral("/tmp/Quillbarrow")); // through its Qt property
        QCOMPARE(socket->parent(), &window);
        // Signals are emitted by hand, in an order that differs from their declaration, and each
        // must reach its own handler once.
        emit socket->connected();
        emit socket->error(3);
        emit socket->dataAvailable();
        QCOMPARE(recorder.calls, (QStringList{"IPCRouter_Connected", "IPCRouter_Error",
                                              "IPCRouter_DataAvailable"}));
    }

    void bottomAnchoredControlsFollowTheWindowHeight()
    {
        LayoutHarness harness(sampleTable());
        auto *status = harness.get<QWidget>("StaticStatus");
        auto *progress = harness.get<QWidget>("ProgressMem");
        auto *tabMain = harness.get<QWidget>("TabMain");
        // 100 more than the design height of 480, so the two controls with LockBottom move down by
        // 100: 443 to 543 and 446 to 546. TabMain has no LockBottom and stays.
        harness.window().setFixedSize(900, 580);
        applyAnchors(&harness.window()); // the window is not shown: no resize event yet
        QCOMPARE(status->geometry().top(), 543);
        QCOMPARE(progress->geometry().top(), 546);
        QCOMPARE(tabMain->geometry(), QRect(15, 5, 870, 430));
        QCOMPARE(windowRect(status), QRect(38, 443, 295, 20)); // the design rectangle
        // A shown window follows its own resize events.
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        // Going back to 480 must give the design places again. The shift is worked out from the
        // design rectangle each time; shifts added to the current place could drift.
        harness.window().setFixedSize(900, 480);
        QCOMPARE(status->geometry().top(), 443);
        QCOMPARE(progress->geometry().top(), 446);
        harness.window().setFixedSize(900, 580);
        QCOMPARE(status->geometry().top(), 543);
    }

    // A window cut short hides the controls it cuts, never a group box: the group's controls it
    // still shows stay in sight and usable.
    void aCutGroupBoxKeepsItsControlsInSight()
    {
        LayoutHarness harness(sampleTable());
        // At 200 high, ListMem (120 to 319) and GroupBox6 (60 to 259) are both cut, while the two
        // popups in the group end at 119 and 149 and are still whole.
        harness.window().setFixedSize(900, 200);
        putOutOfSightAway(&harness.window());
        QVERIFY(isOutOfSight(harness.get<QWidget>("ListMem")));
        auto *group = harness.get<QWidget>("GroupBox6");
        // Makes sure the group really is cut; otherwise the checks after it would hold for any
        // group box.
        QVERIFY(windowRect(group).bottom() >= 200);
        QVERIFY(!isOutOfSight(group));
        QVERIFY(!group->isHidden());
        for (const int index : {1, 3}) {
            auto *popup = harness.get<QWidget>("PopWidth", index);
            QVERIFY(!isOutOfSight(popup));
            // Asked relative to the page, not the window: page 2 is not the one shown, so against
            // the window the answer would be false for another reason.
            QVERIFY(popup->isVisibleTo(group->parentWidget()));
            QVERIFY(popup->isEnabled());
        }
    }

    // Cut off, a control of the window itself is disabled as well as hidden; a page's is only
    // hidden, as a menu command may press it.
    void aCutWindowsOwnControlIsDisabledTooAPagesIsNot()
    {
        LayoutHarness harness(sampleTable());
        harness.window().setFixedSize(900, 200);
        putOutOfSightAway(&harness.window());
        // StaticStatus starts at 443, below the cut at 200, and has no tab page around it; ListMem
        // is the matching control on a page.
        auto *own = harness.get<QWidget>("StaticStatus");
        QCOMPARE(own->parentWidget(), &harness.window());
        QVERIFY(isOutOfSight(own));
        QVERIFY(own->isHidden());
        QVERIFY(!own->isEnabled());
        auto *onPage = harness.get<QWidget>("ListMem");
        QVERIFY(isOutOfSight(onPage));
        QVERIFY(onPage->isHidden());
        QVERIFY(onPage->isEnabled());
        // Growing the window must undo both effects. StaticStatus follows the bottom to 543 and
        // ends at 562, within 580, so it comes back into sight and is enabled again.
        harness.window().setFixedSize(900, 580);
        applyAnchors(&harness.window());
        putOutOfSightAway(&harness.window());
        QVERIFY(!isOutOfSight(own));
        QVERIFY(own->isEnabled());
    }

    void masksBecomePatterns_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        // The states are kept as int because the column is one; the enum type would not fit it.
        const int ok = QValidator::Acceptable;
        const int bad = QValidator::Invalid;
        // In a mask 9 and # each take one digit and neither has to be filled: "145.5" uses three
        // of six places before the point and one of three after it. A text with too many digits on
        // either side is refused while it is typed.
        QTest::newRow("frequency") << "999999.###"
                                   << "145.5" << ok << "145.5";
        QTest::newRow("frequency digits only") << "999999.###"
                                               << "14" << ok << "14";
        QTest::newRow("frequency too many decimals") << "999999.###"
                                                     << "1.2345" << bad << "";
        QTest::newRow("frequency letter") << "999999.###"
                                          << "14a" << bad << "";
        QTest::newRow("offset") << "#.###"
                                << "0.600" << ok << "0.600";
        QTest::newRow("offset too long") << "#.###"
                                         << "10.600" << bad << "";
        QTest::newRow("code") << "####"
                              << "0023" << ok << "0023";
        QTest::newRow("code five digits") << "####"
                                          << "12345" << bad << "";
        // The > turns what follows into capitals, and each & takes one character of any sort. Ten
        // of them accept the six of "dl1abc" and refuse the eleven of the next row.
        QTest::newRow("call sign upper-cased") << ">&&&&&&&&&&"
                                               << "dl1abc" << ok << "DL1ABC";
        QTest::newRow("call sign too long") << ">&&&&&&&&&&"
                                            << "abcdefghijk" << bad << "";
        QTest::newRow("keyer any character") << ">&&&&"
                                             << "a?b" << ok << "A?B";
    }

    void masksBecomePatterns()
    {
        QFETCH(QString, mask);
        QFETCH(QString, input);
        QFETCH(int, state);
        QFETCH(QString, shown);
        MaskValidator validator(mask);
        // validate() takes its text by reference and may rewrite it, which is how the capitals
        // come about. It therefore works on a copy.
        QString text = input;
        int pos = 0;
        QCOMPARE(int(validator.validate(text, pos)), state);
        // The rewritten text matters only when it was accepted, so the refused rows leave their
        // last column empty.
        if (state == QValidator::Acceptable)
            QCOMPARE(text, shown);
    }

    void typedTextIsUpperCasedAndLimited()
    {
        LayoutHarness harness(sampleTable());
        auto *edit = harness.get<QLineEdit>("EditCW", 1);
        // The mask has room for four characters but LimitText allows three, so the fourth key is
        // dropped. The limit and the mask both apply, and the tighter one wins.
        QTest::keyClicks(edit, QStringLiteral("cqdx"));
        QCOMPARE(edit->text(), QStringLiteral("CQD")); // LimitText 3
        // The program's own text is not refused by the mask.
        QLineEdit frequency;
        // A line edit does not own its validator; making the field its parent has it deleted with
        // the field.
        frequency.setValidator(new MaskValidator(QStringLiteral("999999.###"), &frequency));
        // Two points and nine digits would not pass the mask when typed. A validator checks the
        // user's input only, so setText() can show such a grouped frequency.
        frequency.setText(QStringLiteral("14.195.000"));
        QCOMPARE(frequency.text(), QStringLiteral("14.195.000"));
    }

    void defaultButtonAnswersReturnOnlyOnItsPage()
    {
        ControlTable table = sampleTable();
        // The button is on page 2 while the window starts on page 1, so the same key can be tried
        // with the button out of sight and in sight.
        table.push_back(spec("PushOkay", ControlKind::PushButton, {25, 380, 60, 20}, "TabMain", 2,
                             {{"Caption", "Okay"}, {"Default", true}}, {"Action"}));
        LayoutHarness harness(table);
        Recorder recorder;
        recorder.install(harness.handlers(), {"PushOkay_Action"});
        // This test shows the window, as the key press must go through a live window to find its
        // default button.
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        harness.window().activateWindow();
        // The key goes to the window and not to the button, so only the default-button rule can
        // turn it into a press. On page 1 it must do nothing, or Return would set off a button the
        // user cannot see.
        QTest::keyClick(&harness.window(), Qt::Key_Return);
        QCOMPARE(recorder.calls, QStringList());
        // Value 1 is the second page, where the button lies; now the same key presses it once.
        harness.get<TabPanel>("TabMain")->setValue(1);
        QTest::keyClick(&harness.window(), Qt::Key_Return);
        QCOMPARE(recorder.calls, QStringList{"PushOkay_Action"});
    }
};

QB_TEST_MAIN(BuilderTest)
#include "test_builder.moc"
