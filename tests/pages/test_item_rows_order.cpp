// The order in which the walks over a page's binding rows take them: the stored keys and the
// text report's lines keep the table's order unless a row gives a place of its own; a row without
// one keeps its place in the table, so a row added to a table comes where it is written.

#include "pages/ItemBinding.h"

#include <QtTest>

using namespace qb::pages;

namespace {

constexpr ItemBinding popupItem(int item, const char *control)
{
    return setModeItem(item, ItemValue::PopupRow, control);
}

QStringList controls(const std::vector<const ItemBinding *> &rows)
{
    QStringList names;
    for (const ItemBinding *row : rows)
        names << row->controlName();
    return names;
}

} // namespace

class ItemRowsOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void storedRowsByTheirPlaces()
    {
        constexpr ItemBinding table[] = {
            popupItem(1, "PopA").stored("A", "", 2),
            popupItem(2, "PopB").stored("B", "", 1),
            // Kept by the page nowhere.
            popupItem(3, "PopC"),
            // Added without a place: its place in the table, 4, after the placed ones.
            popupItem(4, "PopD").stored("D"),
        };
        QCOMPARE(controls(storedRows(table)), (QStringList{"PopB", "PopA", "PopD"}));
    }

    void storedRowsOfATableWithoutPlaces()
    {
        constexpr ItemBinding table[] = {popupItem(7, "PopA").stored("A"),
                                         popupItem(8, "PopB").stored("B"),
                                         popupItem(9, "PopC").stored("C")};
        QCOMPARE(controls(storedRows(table)), (QStringList{"PopA", "PopB", "PopC"}));
    }

    void reportRowsByTheirPlaces()
    {
        constexpr ItemBinding table[] = {
            popupItem(1, "PopA").reported("A: ", 4),
            popupItem(2, "PopB").reported("B: ", 1),
            // Added without a place: its place in the table, 3.
            popupItem(3, "PopC"),
            setModeItem(4, ItemValue::OffsetSign, "EditD"),
            // Shown with its offset, not on a line of its own.
            setModeItem(4, ItemValue::SignOf, "PopD"),
            // Read and shown nowhere.
            setModeItem(5, ItemValue::ReadOnly, ""),
            popupItem(6, "PopE").reportedOnLineBefore(" - "),
        };
        QCOMPARE(controls(reportRows(table)),
                 (QStringList{"PopB", "PopC", "PopA", "EditD", "PopE"}));
    }

    void reportRowsOfATableWithoutPlaces()
    {
        constexpr ItemBinding table[] = {popupItem(7, "PopA"), popupItem(8, "PopB"),
                                         popupItem(9, "PopC")};
        QCOMPARE(controls(reportRows(table)), (QStringList{"PopA", "PopB", "PopC"}));
    }

    // A slider's read-out is the label named like it with Static for Slider.
    void readOutOfASlider()
    {
        QCOMPARE(readOutName(setModeItem(49, ItemValue::Percent, "SliderBeep")),
                 QString("StaticBeep"));
        QCOMPARE(readOutName(setModeItem(117, ItemValue::Plain, "SliderAudio", 3)),
                 QString("StaticAudio"));
    }
};

QTEST_MAIN(ItemRowsOrderTest)
#include "test_item_rows_order.moc"
