// The "Setup" page as the layout builds it: its buttons, the nested tab panel TabPanel2 and the
// controls of its four sub-panels, with their places, captions, items, starting values and
// handler wiring.

#include "pages/setup/SetupItems.h"
#include "pages/setup/SetupLists.h"
#include "support/LayoutHarness.h"
#include "support/TestMain.h"
#include "ui/ControlBuilder.h"
#include "ui/MaskValidator.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

using namespace qb;

namespace {

// The number counts from 1: TabPanel::page() takes it as it is, while setValue() counts from 0 and
// gets one less. The sub-panels of TabPanel2 follow the same rule.
constexpr int kSetupPage = layoutPageOf(Page::Setup);

// Both ends are included, so range(1, 5) holds five numbers; a last below first gives an empty
// list.
QList<int> range(int first, int last)
{
    QList<int> result;
    for (int i = first; i <= last; ++i)
        result.append(i);
    return result;
}

// The handlers each control of the page answers with; every other control of the page has none.
const std::map<QString, QStringList> &expectedHandlers()
{
    // Built on the first call and kept, so the iterators that handlers() takes from find() and
    // end() belong to the same map. The key is the name without an index: one entry covers every
    // element of an array such as SliderDisplay.
    static const std::map<QString, QStringList> handlers{
        {"PushRead6", {"PushRead6_Action"}},
        {"PushWrite6", {"PushWrite6_Action"}},
        {"PushLoad6", {"PushLoad6_Action"}},
        {"PushSave6", {"PushSave6_Action"}},
        {"PushDefault", {"PushDefault_Action"}},
        {"SliderDisplay", {"SliderDisplay_ValueChanged"}},
        {"PopTXMonitor2", {"PopTXMonitor2_Change"}},
        {"SliderTXMon", {"SliderTXMon_ValueChanged"}},
        {"SliderBeep", {"SliderBeep_ValueChanged"}},
        {"EditSplitOffeset", {"EditSplitOffeset_LostFocus"}},
        {"EditDup", {"EditDup_LostFocus"}},
        {"SliderSpeachlevel", {"SliderSpeachlevel_ValueChanged"}},
        {"PopSetup2", {"PopSetup2_Change"}},
        {"ListBackUp", {"ListBackUp_Open"}},
    };
    return handlers;
}

// The elements of an array that the page's binding rows name, as their control or caption, in
// ascending order: the layout builds these and no others.
QList<int> boundElements(const char *array)
{
    // A row can add its control's index, its caption's index or neither. The caption pointer is
    // null for a row without one, hence the check before the comparison.
    QList<int> indexes;
    for (const pages::ItemBinding &row : pages::setupBindings()) {
        if (qstrcmp(row.control, array) == 0)
            indexes.append(row.index);
        if (row.caption && qstrcmp(row.caption, array) == 0)
            indexes.append(row.captionIndex);
    }
    // The order matters to the callers: arrays() compares the list element by element with the
    // registry's, and missingElements_data() takes the last entry as the highest number.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// The binding row whose control or caption is this element.
const pages::ItemBinding *boundTo(const char *array, int index)
{
    // Gives the first row that matches, or null. The pointer leads into the table that
    // setupBindings() hands out, so it is good only while that table exists.
    for (const pages::ItemBinding &row : pages::setupBindings()) {
        if ((qstrcmp(row.control, array) == 0 && row.index == index) ||
            (row.caption && qstrcmp(row.caption, array) == 0 && row.captionIndex == index))
            return &row;
    }
    return nullptr;
}

} // namespace

// Builds the layout once and lets every check read that one harness, so a check that changes the
// chosen tabs has to set them back. The expectations come from two sources: fixed tables of
// places, captions and items, and the page's binding rows, from which boundElements() derives
// which array elements must exist. Data functions may use the harness too, because Qt Test calls
// initTestCase() before them.
class TestLayoutSetup : public QObject
{
    Q_OBJECT

private:
    // Empty until initTestCase() fills it; owned here and shared by all the checks.
    std::unique_ptr<test::LayoutHarness> harness_;

    // Looked up by name on each call. initTestCase() verifies the result once, which is why the
    // callers use it without a check.
    TabPanel *subPanels() const { return harness_->get<TabPanel>("TabPanel2"); }

    // 1 to 4: the sub-panel of TabPanel2 that holds the control; 0: the Setup page itself;
    // -1: elsewhere.
    int placeOf(const QWidget *control) const
    {
        // The sub-panels are asked first because they are nested in the Setup page: a control on
        // sub-panel 2 is also a descendant of the page and would otherwise count as 0. TabPanel2
        // is no ancestor of itself and so gets 0.
        for (int n = 1; n <= 4; ++n) {
            if (subPanels()->page(n)->isAncestorOf(control))
                return n;
        }
        const auto *main = harness_->get<TabPanel>("TabMain");
        return main->page(kSetupPage)->isAncestorOf(control) ? 0 : -1;
    }

    // Every control of the page, its sub-panels included, in creation order.
    QList<QWidget *> pageControls() const
    {
        QList<QWidget *> result;
        // The registry is filtered by place: objects that are no widgets and widgets elsewhere
        // (-1) are dropped. Place 0 has to pass as well, or the page's own buttons would be
        // missing.
        for (QObject *object : harness_->registry().all()) {
            auto *widget = qobject_cast<QWidget *>(object);
            if (widget && placeOf(widget) >= 0)
                result.append(widget);
        }
        return result;
    }

private slots:
    void initTestCase()
    {
        // When the check below fails here, Qt Test runs none of the test functions, so they can
        // rely on a built layout with its TabPanel2.
        harness_ = std::make_unique<test::LayoutHarness>();
        QVERIFY(subPanels());
    }

    void controls_data()
    {
        // The columns must stand in the order in which the row lambda streams its values, and with
        // the same types, since Qt Test matches them by position.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("panel"); // 0: the page itself; 1 to 4: the sub-panel
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // items of a popup or tabs of a tab panel; -1: none
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");

        // Leaving out the last three arguments gives count -1, which makes controls() insist that
        // the control has no items at all.
        const auto row = [](const char *tag, const QString &name, int index, const char *kind,
                            QRect rect, int panel, const QString &text, int count = -1,
                            const QString &first = {}, const QString &last = {}) {
            QTest::newRow(tag) << name << index << QString::fromLatin1(kind) << rect << panel
                               << text << count << first << last;
        };
        // Marks a control that is no array element. It is a lookup key of its own, different from
        // index 0.
        const int plain = kNoIndex;

        // The page frame.
        row("TabPanel2", "TabPanel2", plain, "TabPanel", {71, 48, 750, 320}, 0, {}, 4, "Display",
            "Setup 42-50");
        row("PushRead6", "PushRead6", plain, "PushButton", {25, 403, 120, 20}, 0, "Read from TRX");
        row("PushWrite6", "PushWrite6", plain, "PushButton", {186, 403, 120, 20}, 0, "Write to TX");
        row("PushLoad6", "PushLoad6", plain, "PushButton", {396, 403, 120, 20}, 0, "Load Default");
        row("PushSave6", "PushSave6", plain, "PushButton", {558, 403, 120, 20}, 0, "Save Default");
        row("PushDefault", "PushDefault", plain, "PushButton", {760, 403, 69, 20}, 0, "Reset");

        // "Display".
        row("StaticDisplaySlider(1)", "StaticDisplaySlider", 1, "StaticText", {93, 94, 100, 20}, 1,
            "Contrast (LCD):");
        row("StaticDisplaySlider(5)", "StaticDisplaySlider", 5, "StaticText", {93, 254, 100, 20}, 1,
            "Backlight Sw.:");
        // Of the five sliders the first and the last are listed; at y 94 and 254 they leave (254 -
        // 94) / 4 = 40 pixels from one to the next. The read-out of each sits 19 pixels lower, at
        // 113 and 273. arrays() checks that elements 2 to 4 exist.
        row("SliderDisplay(1)", "SliderDisplay", 1, "Slider", {202, 94, 100, 16}, 1, {});
        row("SliderDisplay(5)", "SliderDisplay", 5, "Slider", {202, 254, 100, 16}, 1, {});
        row("StaticDisplay(1)", "StaticDisplay", 1, "StaticText", {233, 113, 40, 20}, 1, "0%");
        row("StaticDisplay(5)", "StaticDisplay", 5, "StaticText", {233, 273, 40, 20}, 1, "0%");
        row("StaticDisplayPopUp(6)", "StaticDisplayPopUp", 6, "StaticText", {93, 294, 100, 20}, 1,
            "Display Type:");
        row("PopDisplay(6)", "PopDisplay", 6, "PopupMenu", {207, 294, 80, 20}, 1, {}, 3, "A", "C");
        row("PopDisplay(8)", "PopDisplay", 8, "PopupMenu", {471, 94, 80, 20}, 1, {}, 2, "Normal",
            "Large");
        row("StaticDisplayPopUp(16)", "StaticDisplayPopUp", 16, "StaticText", {594, 134, 110, 20},
            1, "Voice TX  Name:");
        row("PopDisplay(19)", "PopDisplay", 19, "PopupMenu", {718, 254, 80, 20}, 1, {}, 4, "1", "");
        row("StaticDisplayPopUp(22)", "StaticDisplayPopUp", 22, "StaticText", {594, 334, 120, 20},
            1, "Power On Check:");
        row("PopDisplay(22)", "PopDisplay", 22, "PopupMenu", {718, 334, 80, 20}, 1, {}, 2, "Off",
            "On");

        // "Setup 1-20".
        row("StaticText75", "StaticText75", plain, "StaticText", {81, 95, 120, 20}, 2, "My Call:");
        row("EditMyCall", "EditMyCall", plain, "EditField", {203, 98, 110, 22}, 2, {});
        row("StaticText117", "StaticText117", plain, "StaticText", {81, 135, 74, 20}, 2,
            "Monitor:");
        row("PopTXMonitor2", "PopTXMonitor2", plain, "PopupMenu", {203, 135, 80, 20}, 2, {}, 2,
            "Off", "On");
        row("StaticText74", "StaticText74", plain, "StaticText", {81, 175, 74, 20}, 2,
            "TX Monitor:");
        row("SliderTXMon", "SliderTXMon", plain, "Slider", {203, 175, 100, 16}, 2, {});
        row("StaticTXMon", "StaticTXMon", plain, "StaticText", {227, 194, 40, 20}, 2, "0%");
        row("StaticSetUp(3)", "StaticSetUp", 3, "StaticText", {81, 215, 115, 20}, 2,
            "Beep Confirmation:");
        row("PopSetup1(0)", "PopSetup1", 0, "PopupMenu", {203, 215, 80, 20}, 2, {}, 2, "Off", "On");
        row("SliderBeep", "SliderBeep", plain, "Slider", {203, 295, 100, 16}, 2, {});
        row("StaticBeep", "StaticBeep", plain, "StaticText", {227, 314, 40, 20}, 2, "0%");
        row("PopSetup1(3)", "PopSetup1", 3, "PopupMenu", {481, 95, 80, 20}, 2, {}, 3, "Auto",
            "RF+SQL");
        row("StaticSetUp(9)", "StaticSetUp", 9, "StaticText", {358, 175, 70, 20}, 2,
            "Split Offset:");
        row("PopSign", "PopSign", plain, "PopupMenu", {465, 175, 40, 20}, 2, {}, 2, "+", "_");
        // The name is the lookup key, so its spelling has to agree with the layout's and with the
        // entry in expectedHandlers().
        row("EditSplitOffeset", "EditSplitOffeset", plain, "EditField", {511, 174, 50, 22}, 2, {});
        row("EditDup(0)", "EditDup", 0, "EditField", {480, 255, 80, 22}, 2, {});
        row("EditDup(3)", "EditDup", 3, "EditField", {732, 95, 80, 22}, 2, {});
        row("PopSetup1(6)", "PopSetup1", 6, "PopupMenu", {732, 135, 80, 20}, 2, {}, 2, "DUP-",
            "DUP+");
        row("PopSetup1(11)", "PopSetup1", 11, "PopupMenu", {722, 335, 90, 20}, 2, {}, 3, "Off",
            "On");
        row("StaticSetUp(20)", "StaticSetUp", 20, "StaticText", {610, 335, 100, 20}, 2,
            "VSEND Select:");

        // "Setup 20-41".
        row("StaticSetUp(21)", "StaticSetUp", 21, "StaticText", {81, 95, 80, 20}, 3,
            "Speech Level:");
        row("SliderSpeachlevel", "SliderSpeachlevel", plain, "Slider", {203, 95, 100, 16}, 3, {});
        row("StaticSpeachlevel", "StaticSpeachlevel", plain, "StaticText", {227, 114, 40, 20}, 3,
            "0%");
        row("PopSetup2(0)", "PopSetup2", 0, "PopupMenu", {203, 135, 100, 20}, 3, {}, 2, "English",
            "Japanese");
        row("PopSetup2(8)", "PopSetup2", 8, "PopupMenu", {467, 175, 100, 20}, 3, {}, 21,
            "P.AMP/ATT", "<METER>");
        // The Greek capital delta is written as an escape, so the expected caption does not depend
        // on the encoding in which this source is read.
        row("StaticSetUp(33)", "StaticSetUp", 33, "StaticText", {340, 295, 125, 20}, 3,
            QStringLiteral("Quick RIT/\u0394TX Clear:"));
        row("PopSetup2(13)", "PopSetup2", 13, "PopupMenu", {706, 95, 80, 20}, 3, {}, 3, "LSB", "");
        row("PopSetup2(14)", "PopSetup2", 14, "PopupMenu", {706, 135, 110, 20}, 3, {}, 2,
            "Voice-Root", "Voice-RX/TX");
        row("StaticSetUp(41)", "StaticSetUp", 41, "StaticText", {588, 335, 120, 20}, 3,
            "Mode Select (RTTY):");
        row("PopSetup2(19)", "PopSetup2", 19, "PopupMenu", {706, 335, 80, 20}, 3, {}, 2, "Off",
            "On");

        // "Setup 42-50".
        row("StaticSetUp(42)", "StaticSetUp", 42, "StaticText", {81, 95, 115, 20}, 4,
            "Mode Select (AM):");
        row("PopSetup3(0)", "PopSetup3", 0, "PopupMenu", {203, 95, 80, 20}, 4, {}, 2, "Off", "On");
        row("PopSetup3(5)", "PopSetup3", 5, "PopupMenu", {203, 295, 100, 20}, 4, {}, 2, "Dot/Dash",
            "Ext. Keypad");
        row("StaticSetUp(50)", "StaticSetUp", 50, "StaticText", {81, 335, 115, 20}, 4,
            "CI-V Transceive:");
        row("PopSetup3(6)", "PopSetup3", 6, "PopupMenu", {203, 335, 80, 20}, 4, {}, 2, "Off", "On");
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, kind);
        QFETCH(QRect, rect);
        QFETCH(int, panel);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);

        // The lookup needs both name and index. The check after it ends the function on a miss,
        // before the pointer is used.
        auto *control = harness_->get<QWidget>(name, index);
        QVERIFY(control);
        QCOMPARE(control->objectName(), name);
        QCOMPARE(controlIndex(control), index);
        // "kind" is a dynamic property; where it is not set, toString() gives an empty string and
        // the comparison fails.
        QCOMPARE(control->property("kind").toString(), kind);
        QCOMPARE(windowRect(control), rect);
        QCOMPARE(placeOf(control), panel);

        // Only buttons, labels and edit fields have their text compared. For sliders, popups and
        // the tab panel the text column is not read.
        if (auto *button = qobject_cast<QPushButton *>(control))
            QCOMPARE(button->text(), text);
        else if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            QCOMPARE(edit->text(), text);

        // Stays empty for any control that is neither a popup nor a tab panel, which is what a
        // count of -1 asks for below.
        QStringList items;
        if (auto *popup = qobject_cast<QComboBox *>(control)) {
            for (int i = 0; i < popup->count(); ++i)
                items.append(popup->itemText(i));
        } else if (auto *tabs = qobject_cast<TabPanel *>(control)) {
            items = tabs->tabs();
        }
        if (count < 0) {
            QVERIFY(items.isEmpty());
            return;
        }
        // A wrong size ends the function here, so first() and last() run on a list of the expected
        // length. A row's count must therefore be -1 or at least 1: both calls need a non-empty
        // list.
        QCOMPARE(items.size(), count);
        QCOMPARE(items.first(), first);
        QCOMPARE(items.last(), last);
    }

    // Every array of the page, with exactly the elements its users address, and where they sit.
    void arrays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        // "indexes" and "panels" run in parallel: panels[i] is the expected place of element
        // indexes[i].
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QList<int>>("panels"); // the sub-panel of each element

        const auto row = [](const char *name, const char *kind, const QList<int> &indexes,
                            const QList<int> &panels) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << indexes
                                << panels;
        };
        // The parentheses pick the constructor that repeats a value: five indexes and panel 1 give
        // {1, 1, 1, 1, 1}. Braces would make a list of the two numbers instead.
        const auto all = [](const QList<int> &indexes, int panel) {
            return QList<int>(indexes.size(), panel);
        };
        const QList<int> displayChoices = boundElements("PopDisplay");
        const QList<int> setupCaptions = boundElements("StaticSetUp");
        // A caption stands on the sub-panel of the control it names.
        QList<int> setupCaptionPanels;
        // The captions are spread over sub-panels 2 to 4, so no single number fits them all; each
        // takes the place of the control in its binding row. StaticSetUp(41), for example, belongs
        // on sub-panel 3 with PopSetup2(19). Since the numbers come from the binding rows
        // themselves, boundTo() finds a row for each and the -1 is a mere fallback.
        for (const int caption : setupCaptions) {
            const pages::ItemBinding *row = boundTo("StaticSetUp", caption);
            setupCaptionPanels.append(
                row ? placeOf(harness_->get<QWidget>(row->controlName(), row->index)) : -1);
        }

        // The three arrays around the sliders have their indexes written out as 1 to 5,
        // independent of the binding table.
        row("StaticDisplaySlider", "StaticText", range(1, 5), all(range(1, 5), 1));
        row("SliderDisplay", "Slider", range(1, 5), all(range(1, 5), 1));
        row("StaticDisplay", "StaticText", range(1, 5), all(range(1, 5), 1));
        // The panel list is as long as the list of popups, not of captions, and arrays() compares
        // both lengths: there must be as many captions as popups.
        row("StaticDisplayPopUp", "StaticText", boundElements("StaticDisplayPopUp"),
            all(displayChoices, 1));
        row("PopDisplay", "PopupMenu", displayChoices, all(displayChoices, 1));
        row("StaticSetUp", "StaticText", setupCaptions, setupCaptionPanels);
        // std::tuple is spelled out because a bare braced list has no type for the loop to deduce;
        // all four entries become the same tuple of two C strings and an int.
        for (const auto &[name, kind, panel] :
             {std::tuple{"PopSetup1", "PopupMenu", 2}, std::tuple{"EditDup", "EditField", 2},
              std::tuple{"PopSetup2", "PopupMenu", 3}, std::tuple{"PopSetup3", "PopupMenu", 4}})
            row(name, kind, boundElements(name), all(boundElements(name), panel));
    }

    void arrays()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QList<int>, indexes);
        QFETCH(QList<int>, panels);

        // The whole list is compared, so an element too many fails just as a missing one does.
        QCOMPARE(harness_->registry().indexes(name), indexes);
        for (int i = 0; i < indexes.size(); ++i) {
            auto *element = harness_->get<QWidget>(name, indexes[i]);
            // The message names the element, such as "PopSetup1(3)", because one data row runs
            // through a whole array.
            QVERIFY2(element, qPrintable(QStringLiteral("%1(%2)").arg(name).arg(indexes[i])));
            QCOMPARE(controlIndex(element), indexes[i]);
            QCOMPARE(element->property("kind").toString(), kind);
            QCOMPARE(placeOf(element), panels[i]);
        }
        QCOMPARE(static_cast<int>(indexes.size()), static_cast<int>(panels.size()));
    }

    void missingElements_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // Display item 21 is the call sign field.
        QTest::newRow("PopDisplay(21)") << "PopDisplay" << 21;
        QTest::newRow("StaticDisplayPopUp(21)") << "StaticDisplayPopUp" << 21;
        QTest::newRow("PopDisplay(5)") << "PopDisplay" << 5;
        QTest::newRow("PopDisplay(23)") << "PopDisplay" << 23;
        // The slider arrays run from 1 to 5, so 0 and 6 are the nearest numbers outside them.
        QTest::newRow("SliderDisplay(0)") << "SliderDisplay" << 0;
        QTest::newRow("SliderDisplay(6)") << "SliderDisplay" << 6;
        QTest::newRow("StaticDisplay(0)") << "StaticDisplay" << 0;
        // The Setup captions: no number up to the last that no binding row captions (items 1
        // and 2 have plain captions, and the numbers the page leaves free have none).
        const QList<int> captions = boundElements("StaticSetUp");
        // Stops before the last caption, which is bound by definition. The list must not be empty,
        // as constLast() needs an element.
        for (int number = 0; number < captions.constLast(); ++number) {
            if (!captions.contains(number))
                QTest::addRow("StaticSetUp(%d)", number) << QStringLiteral("StaticSetUp") << number;
        }
        // No element past the last one a binding row names.
        for (const char *array :
             {"StaticSetUp", "PopSetup1", "EditDup", "PopSetup2", "PopSetup3"}) {
            // The list is sorted, so its last entry is the highest bound number: if that is 6, the
            // row asks for 7.
            const int past = boundElements(array).constLast() + 1;
            QTest::addRow("%s(%d)", array, past) << QString::fromLatin1(array) << past;
        }
        // Plain and indexed lookups must not stand in for each other: an array has no element
        // under kNoIndex, and a plain control is not found as element 0.
        QTest::newRow("plain PopSetup2") << "PopSetup2" << kNoIndex;
        QTest::newRow("indexed EditMyCall") << "EditMyCall" << 0;
        QTest::newRow("PushDefault6") << "PushDefault6" << kNoIndex; // no page number
    }

    void missingElements()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QVERIFY(!harness_->registry().find(name, index));
    }

    void plainControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("panel");
        // Grouped by place: the page itself, then sub-panels 2 and 3. The name doubles as the tag
        // of the data row.
        for (const char *name :
             {"TabPanel2", "PushRead6", "PushWrite6", "PushLoad6", "PushSave6", "PushDefault"})
            QTest::newRow(name) << QString::fromLatin1(name) << 0;
        for (const char *name : {"StaticText75", "EditMyCall", "StaticText117", "PopTXMonitor2",
                                 "StaticText74", "SliderTXMon", "StaticTXMon", "SliderBeep",
                                 "StaticBeep", "PopSign", "EditSplitOffeset"})
            QTest::newRow(name) << QString::fromLatin1(name) << 2;
        for (const char *name : {"SliderSpeachlevel", "StaticSpeachlevel"})
            QTest::newRow(name) << QString::fromLatin1(name) << 3;
    }

    void plainControls()
    {
        QFETCH(QString, name);
        QFETCH(int, panel);
        auto *control = harness_->get<QWidget>(name);
        QVERIFY(control);
        QCOMPARE(controlIndex(control), kNoIndex);
        // A list with kNoIndex as its one entry shows that no array element shares the name with
        // the plain control.
        QCOMPARE(harness_->registry().indexes(name), QList<int>{kNoIndex});
        QCOMPARE(placeOf(control), panel);
    }

    // The page holds exactly the controls above: its 6 own controls, and on the sub-panels the
    // controls, captions and read-outs of its binding rows and nothing else (the hidden bank
    // lists on the fourth sub-panel are not counted).
    void controlCounts()
    {
        // One counter for each place from 0 to 4. pageControls() leaves out place -1, so placeOf()
        // can serve as the index without a check.
        QList<int> perPlace(5, 0);
        for (QWidget *control : pageControls()) {
            if (control->objectName() != QLatin1String("ListBackUp"))
                ++perPlace[placeOf(control)];
        }
        // The six are TabPanel2 and the five buttons. They are entered by hand; the loop over the
        // binding rows adds the controls of the sub-panels.
        QList<int> expected{6, 0, 0, 0, 0};
        // A name that finds no control, or one that stands elsewhere, adds nothing. The index of
        // the counter is where the control really is, not where a table says it should be.
        const auto count = [this, &expected](const QString &name, int index) {
            if (const auto *control = harness_->get<QWidget>(name, index);
                control && placeOf(control) >= 0)
                ++expected[placeOf(control)];
        };
        for (const pages::ItemBinding &row : pages::setupBindings()) {
            // A read-only row is passed over entirely, its caption included.
            if (row.value == pages::ItemValue::ReadOnly)
                continue;
            count(row.controlName(), row.index);
            if (row.caption)
                count(QLatin1String(row.caption), row.captionIndex);
            // Such a row can add three: the control, its caption and the read-out, which shares
            // the control's index.
            if (row.value == pages::ItemValue::Percent)
                count(pages::readOutName(row), row.index);
        }
        // On a mismatch Qt Test reports the first index that differs, and that index is the place:
        // 2 points to the second sub-panel.
        QCOMPARE(perPlace, expected);
    }

    void handlers()
    {
        const QList<QWidget *> controls = pageControls();
        // Without this, an empty list would let the loop pass without having checked anything.
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls) {
            // A name missing from the map means that no handler is expected. A control without the
            // "handlers" property also yields an empty list, so the two agree.
            const auto found = expectedHandlers().find(control->objectName());
            const QStringList expected =
                found == expectedHandlers().end() ? QStringList() : found->second;
            const QString what =
                QStringLiteral("%1(%2)").arg(control->objectName()).arg(controlIndex(control));
            // The lists are compared as a whole: number, spelling and order of the handlers must
            // all match.
            QVERIFY2(control->property("handlers").toStringList() == expected, qPrintable(what));
        }
    }

    void startingValues()
    {
        // setValue() and value() count from 0, so this is the first sub-panel, page(1).
        QCOMPARE(subPanels()->value(), 0);
        for (QWidget *control : pageControls()) {
            const QString what =
                QStringLiteral("%1(%2)").arg(control->objectName()).arg(controlIndex(control));
            QVERIFY2(control->isEnabled(), qPrintable(what));
            // isHidden() tells whether the control itself is hidden. isVisible() would not do, as
            // it is also false for controls on the sub-panels that are not chosen.
            if (control->objectName() != QLatin1String("ListBackUp"))
                QVERIFY2(!control->isHidden(), qPrintable(what));
            // An empty combo box has the current index -1, so this also requires at least one
            // item.
            if (auto *popup = qobject_cast<QComboBox *>(control))
                QVERIFY2(popup->currentIndex() == 0, qPrintable(what));
            // The range is that of a percentage, and value 0 goes with the "0%" that the read-outs
            // start with.
            if (auto *slider = qobject_cast<QSlider *>(control)) {
                QVERIFY2(slider->minimum() == 0 && slider->maximum() == 100, qPrintable(what));
                QVERIFY2(slider->value() == 0, qPrintable(what));
            }
            if (auto *edit = qobject_cast<QLineEdit *>(control))
                QVERIFY2(edit->text().isEmpty(), qPrintable(what));
        }
        // The call sign: ten characters at most, in a larger font.
        auto *call = harness_->get<QLineEdit>("EditMyCall");
        QCOMPARE(call->maxLength(), 10);
        // pixelSize() is -1 for a font whose size was set in points, so the size has to be set in
        // pixels.
        QCOMPARE(call->font().pixelSize(), 14);
    }

    void editMasks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("mask");
        QTest::newRow("EditMyCall") << "EditMyCall" << kNoIndex << ">&&&&&&&&&&";
        QTest::newRow("EditSplitOffeset") << "EditSplitOffeset" << kNoIndex << "#.###";
        // All four elements, 0 to 3, share one mask, the same as that of EditSplitOffeset.
        for (int i = 0; i <= 3; ++i)
            QTest::addRow("EditDup(%d)", i) << "EditDup" << i << "#.###";
    }

    void editMasks()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, mask);
        auto *edit = harness_->get<QLineEdit>(name, index);
        QVERIFY(edit);
        // The cast gives null both for a field without a validator and for one with a validator of
        // another class; the check below catches either.
        const auto *validator = qobject_cast<const MaskValidator *>(edit->validator());
        QVERIFY(validator);
        // Compares the mask as stored; what the validator accepts or rejects is not tried here.
        QCOMPARE(validator->mask(), mask);
    }

    // The read-outs stand centred under their sliders; the captions are left-aligned.
    void readoutsAreCentred()
    {
        for (QWidget *control : pageControls()) {
            auto *label = qobject_cast<QLabel *>(control);
            if (!label)
                continue;
            // Read-outs are told from captions by their starting text, so this relies on no
            // earlier check having moved a slider. The comparison works both ways: a read-out must
            // be centred and any other label must not be.
            const bool readout = label->text() == QLatin1String("0%");
            QVERIFY2(label->alignment().testFlag(Qt::AlignHCenter) == readout,
                     qPrintable(label->objectName()));
        }
    }

    // Choosing a sub-panel shows its controls only; the page's buttons stay on every one.
    void subPanelShowsOnlyItsControls()
    {
        auto *main = harness_->get<TabPanel>("TabMain");
        // The Setup page has to be chosen first: a control counts as visible to the window only if
        // no parent between them is hidden, so on another page even the buttons would fail.
        main->setValue(kSetupPage - 1);
        QWidget &window = harness_->window();
        for (int shown = 1; shown <= 4; ++shown) {
            subPanels()->setValue(shown - 1);
            for (QWidget *control : pageControls()) {
                // The bank lists are hidden themselves, whichever sub-panel is chosen, so the rule
                // below does not fit them.
                if (control->objectName() == QLatin1String("ListBackUp"))
                    continue;
                const int place = placeOf(control);
                const QString what = QStringLiteral("%1(%2) with sub-panel %3")
                                         .arg(control->objectName())
                                         .arg(controlIndex(control))
                                         .arg(shown);
                // isVisibleTo() tells whether the control would show if the window were shown, so
                // the window need not be on screen. With shown = 2, places 0 and 2 must give true
                // and places 1, 3 and 4 false.
                QVERIFY2(control->isVisibleTo(&window) == (place == 0 || place == shown),
                         qPrintable(what));
            }
        }
        // Puts both tab panels back to their first tab, because the other checks use the same
        // harness.
        subPanels()->setValue(0);
        main->setValue(0);
    }

    // Each caption of the last two sub-panels is created after its popup, so where the wider
    // captions reach into their popups the caption lies on top.
    void captionsLieAbovePopups()
    {
        // Each pair is a StaticSetUp number and a PopSetup2 element. For {41, 19} the caption
        // starts at x 588 and is 120 wide, so it reaches to 708, while the popup starts at 706:
        // they share two pixel columns.
        const std::array<std::pair<int, int>, 3> overlapping{{{37, 15}, {38, 16}, {41, 19}}};
        for (const auto &[item, element] : overlapping) {
            auto *caption = harness_->get<QWidget>("StaticSetUp", item);
            auto *popup = harness_->get<QWidget>("PopSetup2", element);
            QVERIFY(caption && popup);
            QVERIFY(windowRect(caption).intersects(windowRect(popup)));
            // Stacking order is a matter among siblings, so comparing positions in one list of
            // children makes sense only with the same parent.
            QCOMPARE(caption->parentWidget(), popup->parentWidget());
            const QObjectList siblings = caption->parentWidget()->children();
            // Qt paints later children over earlier ones. Creating the popup after its caption, or
            // raising it, would turn the order round.
            QVERIFY(siblings.indexOf(caption) > siblings.indexOf(popup));
        }
    }

    void itemLists_data()
    {
        // The rows hold the lists as the setup functions return them, with no control involved, so
        // numbers for which the layout has no popup can be asked for too.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("MicFKeyList") << setup::micFKeyList() << 21 << "P.AMP/ATT"
                                     << "<METER>";
        QTest::newRow("PopDisplay(7)") << setup::popDisplayItems(7) << 2 << "Basic"
                                       << "Italic";
        QTest::newRow("PopDisplay(19)") << setup::popDisplayItems(19) << 4 << "1"
                                        << "";
        QTest::newRow("PopDisplay(20)") << setup::popDisplayItems(20) << 2 << "Off"
                                        << "On";
        // Item 21 of the display has no popup, as missingElements_data() also expects, so its list
        // is empty.
        QTest::newRow("PopDisplay(21)") << setup::popDisplayItems(21) << 0 << ""
                                        << "";
        QTest::newRow("PopSetup1(7)") << setup::popSetup1Items(7) << 3 << "Off"
                                      << "On 2";
        QTest::newRow("PopSetup1(10)") << setup::popSetup1Items(10) << 2 << "Manual"
                                       << "Auto";
        QTest::newRow("PopSetup2(4)") << setup::popSetup2Items(4) << 2 << "5"
                                      << "10";
        QTest::newRow("PopSetup2(7)") << setup::popSetup2Items(7) << 3 << "Off"
                                      << "High";
        // Has the size and the ends of micFKeyList(), like PopSetup2(8) in controls_data().
        QTest::newRow("PopSetup2(9)") << setup::popSetup2Items(9) << 21 << "P.AMP/ATT"
                                      << "<METER>";
        QTest::newRow("PopSetup2(13)") << setup::popSetup2Items(13) << 3 << "LSB"
                                       << "";
        QTest::newRow("PopSetup2(16)") << setup::popSetup2Items(16) << 2 << "DTMF-Root"
                                       << "DTMF-Send";
        // A negative element must give an empty list and not reach into the table.
        QTest::newRow("PopSetup2(-1)") << setup::popSetup2Items(-1) << 0 << ""
                                       << "";
        QTest::newRow("PopSetup3(6)") << setup::popSetup3Items(6) << 2 << "Off"
                                      << "On";
        // No rows past the last element a binding row names.
        using Rows = QStringList (*)(int);
        // The four functions share one signature, so a table of function pointers lets the loop
        // below treat them alike.
        const std::pair<const char *, Rows> popups[] = {
            {"PopDisplay", setup::popDisplayItems},
            {"PopSetup1", setup::popSetup1Items},
            {"PopSetup2", setup::popSetup2Items},
            {"PopSetup3", setup::popSetup3Items},
        };
        for (const auto &[array, rows] : popups) {
            // The first number after the highest bound element; a function that returned items for
            // it would offer choices for a popup that does not exist.
            const int past = boundElements(array).constLast() + 1;
            QTest::addRow("%s(%d)", array, past) << rows(past) << 0 << ""
                                                 << "";
        }
        QTest::newRow("PopSign") << setup::popSignItems() << 2 << "+"
                                 << "_";
    }

    void itemLists()
    {
        QFETCH(QStringList, items);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QCOMPARE(items.size(), count);
        // An empty list has no first or last item, and calling first() on it is not allowed; the
        // two remaining columns are ignored for such rows.
        if (count == 0)
            return;
        QCOMPARE(items.first(), first);
        QCOMPARE(items.last(), last);
    }

    // Rows 17 and 18 of the microphone keys are the memo-pad functions that Reset picks.
    void micKeyRows()
    {
        // at() counts from 0, so these are the 18th and 19th of the 21 entries. An entry put in
        // before them would shift both and break whatever picks them by number.
        QCOMPARE(setup::micFKeyList().at(17), QStringLiteral("MPW"));
        QCOMPARE(setup::micFKeyList().at(18), QStringLiteral("MPR"));
    }
};

// The .moc include has to follow the class: with Q_OBJECT in a .cpp file, the generated
// meta-object code needs the full class definition before it.
QB_TEST_MAIN(TestLayoutSetup)
#include "test_layout_setup.moc"
