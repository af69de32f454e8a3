// The "Real Time" page's layout table as data: item lists, creation order, and the geometry
// rules the page relies on (the display's elements inside the display, no overlaps outside it).

#include "civ/Commands.h"
#include "civ/KeySpeed.h"
#include "pages/realtime/RealTimeExtraRows.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/RealTimeLayout.h"
#include "pages/realtime/RealTimeLists.h"
#include "support/TestMain.h"
#include "ui/PageTabs.h"

#include <QTest>

using namespace qb;

namespace {

// Scans the table in order and returns a pointer into it, so the pointer is good only while the
// caller's table lives unchanged. Name and index must both match: without an index argument only a
// control stored with kNoIndex is found, so "RectUp" alone does not find RectUp(3). Gives nullptr
// when nothing matches.
const ControlSpec *findSpec(const ControlTable &table, const QString &name, int index = kNoIndex)
{
    for (const ControlSpec &spec : table)
        if (spec.name == name && spec.index == index)
            return &spec;
    return nullptr;
}

// The row stands for the place in the creation order. A control that is not in the table gives -1,
// which is below every real row, so containersComeFirst tests for it separately.
int position(const ControlTable &table, const QString &name, int index = kNoIndex)
{
    for (int i = 0; i < int(table.size()); ++i)
        if (table[i].name == name && table[i].index == index)
            return i;
    return -1;
}

// The window rectangle of a control's innermost container on the page ("TabMain" itself has
// none here: everything on the page is checked against everything else on it).
bool onDisplay(const ControlTable &table, const ControlSpec &spec)
{
    // Climbs from parent to parent until it meets the display, an empty parent or a name the table
    // does not hold. The climb starts at the control's parent, so RectNB does not count as lying
    // on itself.
    for (QString parent = spec.parent; !parent.isEmpty();) {
        if (parent == QLatin1String("RectNB"))
            return true;
        const ControlSpec *up = findSpec(table, parent);
        if (!up)
            return false;
        parent = up->parent;
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test of its own and calls a slot ending in _data first to
// fill the rows for its namesake. The layout tests each fetch a fresh table, so no state passes
// between them.
class RealTimeTableTest : public QObject
{
    Q_OBJECT
private slots:
    void lists_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("bands") << realtime::bandList() << 13 << "160m"
                               << "GEN";
        // The tenth row, index 9, is empty but can still be selected; the tuning tests expect it
        // to act like "Off".
        QTest::newRow("tuning steps") << realtime::tsList() << 10 << "Off"
                                      << "";
        QTest::newRow("scan edges") << realtime::scanEdgeList() << 6 << "1A"
                                    << "3B";
        QTest::newRow("notch widths") << realtime::notchWidthList() << 3 << "Wide"
                                      << "Narrow";
        QTest::newRow("tone modes") << realtime::toneModeList() << 5 << "Tones"
                                    << "DTCS";
        // Title lists carry their caption in row 0, so the count is one above the number of
        // values: 51 is the caption plus 50 tones.
        QTest::newRow("TX tones") << realtime::txToneTitleList() << 51 << "TX Tones"
                                  << "254.1";
        QTest::newRow("RX tones") << realtime::rxToneTitleList() << 51 << "RX Tones"
                                  << "254.1";
        QTest::newRow("DTCS pol") << realtime::dtcsPolTitleList() << 5 << "DTCS Pol."
                                  << "RR";
        QTest::newRow("DTCS codes") << realtime::dtcsCodeTitleList() << 105 << "DTCS Cde"
                                    << "754";
        QTest::newRow("SSB TBW") << realtime::ssbTbwTitleList() << 4 << "SSB TBW"
                                 << "Narrow";
        QTest::newRow("break-in") << realtime::cwBreakInTitleList() << 4 << "CW BK"
                                  << "Full BK";
        QTest::newRow("AGC") << realtime::agcSpeedTitleList() << 4 << "AGC"
                             << "Slow";
        QTest::newRow("pre/att") << realtime::preampTitleList() << 4 << "Pre/Att"
                                 << "Att";
        QTest::newRow("filter") << realtime::filterTitleList() << 5 << "Filter"
                                << "";
        QTest::newRow("bank") << realtime::bankTitleList() << 6 << "Bank"
                              << "E";
        // Caption, six edges and an empty last row make 8.
        QTest::newRow("edges") << realtime::scanEdgeTitleList() << 8 << "Edges"
                               << "";
        QTest::newRow("mode") << realtime::modeTitleList() << 10 << "Mode"
                              << "RTTY-R";
        QTest::newRow("memory") << realtime::memoryTitleList() << 100 << "Mem"
                                << "99";
    }

    void lists()
    {
        QFETCH(QStringList, items);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // A failed QCOMPARE leaves the slot, so a list of the wrong length never reaches first()
        // and last(), which need a list that is not empty.
        QCOMPARE(items.size(), count);
        QCOMPARE(items.first(), first);
        QCOMPARE(items.last(), last);
    }

    void rowsCarryTheirValue()
    {
        // Row n of the channel list is channel n; row r of the edges is scan edge r.
        const QStringList &mem = realtime::memoryTitleList();
        // Starts at 1 because row 0 holds the caption "Mem".
        for (int n = 1; n <= 99; ++n)
            QCOMPARE(mem.at(n), QString::number(n));
        // mid(1, 6) drops the caption in front and the empty row behind, leaving the six edges 1A
        // to 3B.
        QCOMPARE(realtime::scanEdgeTitleList().mid(1, 6), realtime::scanEdgeList());
        // Only the captions differ between the two tone lists, so a row number means the same tone
        // in both.
        QCOMPARE(realtime::txToneTitleList().mid(1), realtime::rxToneTitleList().mid(1));
        QCOMPARE(realtime::txToneTitleList().at(13), QStringLiteral("100.0"));
        QCOMPARE(realtime::dtcsCodeTitleList().at(1), QStringLiteral("023"));
        // This list has no caption: row 0 is "Off", and row 5 is the one the tuning tests select
        // for 12.5KHz.
        QCOMPARE(realtime::tsList().at(5), QStringLiteral("12.5KHz"));
    }

    // Banks count from 1, as the rows of the bank list do: 1 gives A and 5 gives E. The caption's
    // row 0 and the first number past the end, 6, must give an empty text.
    void bankCaptions()
    {
        QCOMPARE(realtime::bankChannelCaption(1), QStringLiteral("Bank A"));
        QCOMPARE(realtime::bankChannelCaption(5), QStringLiteral("Bank E"));
        QVERIFY(realtime::bankChannelCaption(0).isEmpty());
        QVERIFY(realtime::bankChannelCaption(6).isEmpty());
    }

    void namesAreUnique()
    {
        const ControlTable table = layout::realTimePage();
        QSet<QPair<QString, int>> seen;
        for (const ControlSpec &spec : table) {
            // A name may repeat as long as the index differs, as with RectUp 0 to 8. With the same
            // pair twice, findSpec would only ever return the first.
            const QPair<QString, int> key{spec.name, spec.index};
            QVERIFY2(!seen.contains(key), qPrintable(spec.name));
            seen.insert(key);
        }
    }

    void containersComeFirst()
    {
        const ControlTable table = layout::realTimePage();
        for (int i = 0; i < int(table.size()); ++i) {
            const ControlSpec &spec = table[i];
            if (spec.parent.isEmpty() || spec.parent == QLatin1String("TabMain"))
                continue;
            const int at = position(table, spec.parent);
            // The parent has to be in the table and in an earlier row. This also rules out a
            // control that is its own parent and any ring of parents, so the climb in onDisplay
            // comes to an end.
            QVERIFY2(at >= 0 && at < i, qPrintable(spec.name));
        }
    }

    // Qt puts a later sibling above an earlier one, where it is drawn last and gets the mouse
    // first. The order of the rows therefore decides what covers what.
    void creationOrderStacksTheDisplay()
    {
        const ControlTable table = layout::realTimePage();
        const int qrg = position(table, "StaticQRG");
        // Nine digit areas each way, from element 0 for 1 Hz to element 8 for 100 MHz. They come
        // after the frequency label so that it does not cover them.
        for (int i = 0; i <= 8; ++i) {
            QVERIFY(position(table, "RectUp", i) > qrg);
            QVERIFY(position(table, "RectDown", i) > qrg);
        }
        QVERIFY(position(table, "StaticTone") > position(table, "StaticModeReal"));
        QVERIFY(position(table, "StaticMemNr") > position(table, "StaticVFO"));
        QVERIFY(position(table, "StaticBlank") > position(table, "StaticMemNr"));
        QVERIFY(position(table, "BevelBand", 13) < position(table, "BevelBand", 1));
    }

    void displayElementsLieInsideTheDisplay()
    {
        const ControlTable table = layout::realTimePage();
        const QRect display = findSpec(table, "RectNB")->rect;
        int count = 0;
        for (const ControlSpec &spec : table) {
            if (!onDisplay(table, spec))
                continue;
            ++count;
            // The rectangles are compared as they stand, without adding a parent's offset, so
            // nested controls must use the same coordinates as the display. Touching its edge from
            // inside still counts as contained.
            QVERIFY2(display.contains(spec.rect), qPrintable(spec.name));
            QCOMPARE(spec.panel, layoutPageOf(Page::RealTime));
        }
        // Without this the test would pass with nothing checked if no control's parents led to
        // RectNB.
        QVERIFY2(count > 0, "no control lies on the display");
    }

    void pageControlsOutsideTheDisplayDoNotOverlap()
    {
        const ControlTable table = layout::realTimePage();
        std::vector<const ControlSpec *> page;
        for (const ControlSpec &spec : table)
            if (spec.parent == QLatin1String("TabMain"))
                page.push_back(&spec);
        // Starting b after a takes each pair once and never compares a control with itself.
        for (size_t a = 0; a < page.size(); ++a)
            for (size_t b = a + 1; b < page.size(); ++b) {
                // Neighbours may touch: a control 10 wide at x 0 and another at x 10 share no
                // pixel and do not intersect.
                const bool apart = !page[a]->rect.intersects(page[b]->rect);
                QVERIFY2(apart, qPrintable(page[a]->name + " / " + page[b]->name));
            }
    }

    // Every control the extra rows hold lies in the window itself and starts hidden only in a
    // hidden row; the page puts nothing else there.
    void extraRowsAreWindowLevel()
    {
        const ControlTable table = layout::realTimePage();
        int count = 0;
        for (const ControlSpec &spec : table) {
            if (!spec.parent.isEmpty())
                continue;
            ++count;
            QCOMPARE(spec.panel, 0);
            const std::string name = spec.name.toStdString();
            const realtime::ExtraRow *row = nullptr;
            // The captions share one name and differ only by index, so their row is found through
            // the slider whose caption number matches. Other controls are looked up by their own
            // name.
            if (spec.name == QLatin1String("StaticRT")) {
                for (const realtime::ExtraRow &extra : realtime::kExtraRows) {
                    for (const std::string_view slider : extra.sliders) {
                        if (realtime::extraRowCaption(slider) == spec.index)
                            row = &extra;
                    }
                }
            } else {
                row = realtime::extraRowOf(name);
            }
            QVERIFY2(
                row,
                qPrintable(
                    QStringLiteral("%1(%2) lies in no extra row").arg(spec.name).arg(spec.index)));
            // A control without a "Visible" property counts as visible.
            QCOMPARE(spec.props.value("Visible", true).toBool(), !row->hidden);
        }
        // The loop above goes from the table to the rows; this one goes from the rows back to the
        // table. A named slider adds 2, itself and its caption, and a popup adds 1, so a row with
        // two sliders and a popup adds 5. Equal totals mean neither side holds something extra.
        int held = 0;
        for (const realtime::ExtraRow &extra : realtime::kExtraRows) {
            for (const std::string_view slider : extra.sliders) {
                if (slider.empty())
                    continue;
                // A string_view need not end in a null character, so its length is passed along.
                const QString name = QString::fromLatin1(slider.data(), qsizetype(slider.size()));
                QVERIFY2(findSpec(table, name), qPrintable(name));
                QVERIFY2(findSpec(table, "StaticRT", realtime::extraRowCaption(slider)),
                         qPrintable(name));
                held += 2;
            }
            if (!extra.popup.empty()) {
                QVERIFY(findSpec(
                    table, QString::fromLatin1(extra.popup.data(), qsizetype(extra.popup.size()))));
                ++held;
            }
        }
        QCOMPARE(count, held);
    }

    // A slider spans what its item's scale shows (SliderScaling.h): a percentage 0 to 100, the
    // keyer's words per minute, the level itself over its civ row's range; a slider scaled by its
    // own maximum starts at 0.
    void slidersSpanTheirScale_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < realtime::realItems().size(); ++i) {
            // Items that show something other than a slider give a null pointer here and get no
            // test row.
            if (const auto *slider = std::get_if<realtime::Slider>(&realtime::realItems()[i].shows))
                QTest::newRow(slider->name) << int(i);
        }
    }

    void slidersSpanTheirScale()
    {
        QFETCH(int, row);
        const realtime::RealItem &item = realtime::realItems()[std::size_t(row)];
        // std::get throws for any other alternative; the data function has let only slider items
        // through.
        const auto &slider = std::get<realtime::Slider>(item.shows);
        const ControlTable table = layout::realTimePage();
        const ControlSpec *spec = findSpec(table, QString::fromLatin1(slider.name));
        QVERIFY(spec);
        QCOMPARE(spec->kind, ControlKind::Slider);
        // A property missing from the table reads as 0, so a minimum of 0 need not be written
        // there, while a missing maximum fails in every case that expects one above 0.
        const int minimum = spec->props.value("Minimum").toInt();
        const int maximum = spec->props.value("Maximum").toInt();
        switch (slider.scale) {
        case realtime::SliderScale::Percent:
            QCOMPARE(minimum, 0);
            QCOMPARE(maximum, 100);
            break;
        case realtime::SliderScale::CwSpeed:
            QCOMPARE(minimum, civ::kSlowestKeySpeed);
            QCOMPARE(maximum, civ::kFastestKeySpeed);
            break;
        case realtime::SliderScale::Level:
            // Checked first because the next two lines read the range through it.
            QVERIFY(item.civRow());
            QCOMPARE(minimum, int(item.civRow()->min));
            QCOMPARE(maximum, int(item.civRow()->max));
            break;
        // Both kinds take their scale from the slider itself, so there is no fixed upper end to
        // compare with, only that it lies above 0.
        case realtime::SliderScale::Maximum:
        case realtime::SliderScale::MaximumExact:
            QCOMPARE(minimum, 0);
            QVERIFY(maximum > 0);
            break;
        }
    }
};

// The .moc include that follows brings in the meta-object code of a Q_OBJECT class declared in a
// .cpp file; without it the program does not link.
QB_TEST_MAIN(RealTimeTableTest)
#include "test_realtime_table.moc"
