// Storing and restoring whole controls and windows (ui's binding), colours and string lists.
#include "PlistTestUtil.h"

#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "support/TestMain.h"
#include "ui/ControlSpec.h"
#include "ui/PlistControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace plisttest;

namespace {

// Takes list boxes, popups, simple controls and windows through a plist and back, and checks
// colours and string lists on the dictionary itself. The helpers build widgets with a known
// content and read it back as string lists for comparison. A typical round trip stores a widget in
// one document, saves it, opens the same path again and restores into a widget in another state.
// Lists and popups are stored under object name, dot and index, simple controls under the bare
// object name. Other tests start from absent keys or wrong types and check the error message along
// with what the widget shows.
std::unique_ptr<QTableWidget> makeList(const QString &name, int rows, int columns)
{
    auto list = std::make_unique<QTableWidget>(rows, columns);
    list->setObjectName(name);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            list->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    }
    return list;
}

// The index becomes the suffix of the storage key and has nothing to do with the current row. With
// kNoIndex the property stays unset, and the key then ends in -2147483648.
std::unique_ptr<QComboBox> makePopup(const QString &name, int index, const QStringList &rows)
{
    auto popup = std::make_unique<QComboBox>();
    popup->setObjectName(name);
    if (index != qb::kNoIndex)
        popup->setProperty(qb::kIndexProperty, index);
    // Qt makes row 0 current when rows are added to an empty popup, so a popup built with rows
    // starts out with a selection.
    popup->addItems(rows);
    return popup;
}

// A cell without an item reads as an empty text, so comparing columns does not tell a missing item
// from an empty one.
QStringList column(const QTableWidget &list, int c)
{
    QStringList texts;
    for (int r = 0; r < list.rowCount(); ++r)
        texts << (list.item(r, c) ? list.item(r, c)->text() : QString());
    return texts;
}

QStringList rows(const QComboBox &popup)
{
    QStringList texts;
    for (int r = 0; r < popup.count(); ++r)
        texts << popup.itemText(r);
    return texts;
}

// A simple control kind: how to make one, set its value, read it back, store and restore it.
struct SimpleKind
{
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget &, bool)> setState; // false / true: two distinct states
    // A QVariant lets the one test body compare texts and ticked states alike.
    std::function<QVariant(QWidget &)> state;
    std::function<void(qb::plistDict &, QWidget &)> store;
    std::function<void(qb::plistDict &, QWidget &)> restore;
    // The type name GetType must report for the stored entry.
    QString type;
};

// The cast is unchecked: W must be the class that make() of the same SimpleKind creates.
template<typename W>
W &as(QWidget &w)
{
    return static_cast<W &>(w);
}

} // namespace

// Documents opened one after another within a test share nothing but the file, so what a second
// one finds has really been written and parsed.
class ControlsTest : public QObject
{
    Q_OBJECT

private:
    // Owns the directory that file_ points into; replacing or destroying it deletes the directory
    // with its content.
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;

    std::unique_ptr<qb::plist> open() { return std::make_unique<qb::plist>(file_); }

private slots:
    // Qt Test calls this before each test function and again for each data row, so a test starts
    // with no file at file_ and cannot see what an earlier one saved.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        file_ = dir_->filePath(QStringLiteral("Quillbarrow0.plist"));
    }

    // ---- List boxes -------------------------------------------------------------------------

    void memoryListRoundTrip()
    {
        auto list = makeList(QStringLiteral("ListMem"), 107, 20);
        // Ampersand and angle brackets have to be escaped in XML, so this cell shows whether the
        // text survives saving and parsing.
        list->item(5, 3)->setText(QStringLiteral("AT&T <145.500>"));
        // The first cell of the current row is what gets stored as "default", here "r4c0".
        list->setCurrentCell(4, 0);
        {
            auto doc = open();
            qb::SetListbox(doc->root, *list);
            QVERIFY(!doc->error);
            doc->Save();
            QVERIFY(!doc->error);
            QB_VERIFY_PLISTLIB(file_, *doc);
        }
        auto doc = open();
        QVERIFY(!doc->error);
        // The list has no index property, so the suffix is the smallest 32-bit integer.
        const QString key = QStringLiteral("ListMem.-2147483648");
        QCOMPARE(doc->root.keys(), QStringList{key});
        qb::plistDict &stored = doc->root.child(key);
        QCOMPARE(stored.GetString(QStringLiteral("default")), QStringLiteral("r4c0"));
        qb::plistDict &elements = stored.child(QStringLiteral("elements"));
        QVERIFY(elements.isArray());
        QCOMPARE(elements.count(), 107);
        QCOMPARE(elements.index(106)->count(), 20);

        QTableWidget restored(0, 20);
        restored.setObjectName(QStringLiteral("ListMem"));
        // Counts cell changes during the restore. Filling 107 rows of 20 cells must emit none, as
        // slots connected to the list would otherwise take loading for editing.
        QSignalSpy changes(&restored, &QTableWidget::cellChanged);
        qb::GetListbox(doc->root, restored, false);
        QVERIFY(!doc->error);
        QCOMPARE(restored.rowCount(), 107);
        for (int c = 0; c < 20; ++c)
            QCOMPARE(column(restored, c), column(*list, c));
        QCOMPARE(restored.currentRow(), -1);
        QCOMPARE(changes.count(), 0);
    }

    void listboxWithoutStoredKey()
    {
        // Getting a list under an absent key stores the list as it stands. This one has no rows,
        // so the entry is made with an empty "default" and an empty "elements", which must still
        // be an array.
        QTableWidget list(0, 20);
        list.setObjectName(QStringLiteral("ListMem"));
        auto doc = open();
        qb::GetListbox(doc->root, list, false);
        QVERIFY(!doc->error);
        QCOMPARE(list.rowCount(), 0);
        qb::plistDict &stored = doc->root.child(QStringLiteral("ListMem.-2147483648"));
        QCOMPARE(stored.GetString(QStringLiteral("default")), QString());
        QCOMPARE(stored.child(QStringLiteral("elements")).count(), 0);
        QVERIFY(stored.child(QStringLiteral("elements")).isArray());
    }

    void storingAgainReplaces()
    {
        auto doc = open();
        // The key starts out as a plain string, and storing the list must turn it into a
        // dictionary without adding a second entry.
        doc->root.SetString(QStringLiteral("ListVFO.-2147483648"), QStringLiteral("old text"));
        auto list = makeList(QStringLiteral("ListVFO"), 3, 10);
        qb::SetListbox(doc->root, *list);
        // With one row fewer the second store must leave two elements; three would mean a leftover
        // row, five that the rows were appended.
        list->setRowCount(2);
        qb::SetListbox(doc->root, *list);
        QCOMPARE(doc->root.count(), 1);
        QCOMPARE(doc->root.GetType(QStringLiteral("ListVFO.-2147483648")), QStringLiteral("dict"));
        QCOMPARE(doc->root.child(QStringLiteral("ListVFO.-2147483648"))
                     .child(QStringLiteral("elements"))
                     .count(),
                 2);
    }

    void rowsLongerOrShorterThanTheColumns_data()
    {
        QTest::addColumn<int>("storedColumns");
        QTest::addColumn<int>("listColumns");
        // Five stored cells in three columns give r1c0 to r1c2 and the other two are dropped. Two
        // cells in four columns leave columns 2 and 3 empty.
        QTest::newRow("more cells than columns") << 5 << 3;
        QTest::newRow("fewer cells than columns") << 2 << 4;
    }

    void rowsLongerOrShorterThanTheColumns()
    {
        QFETCH(int, storedColumns);
        QFETCH(int, listColumns);
        auto stored = makeList(QStringLiteral("ListX"), 2, storedColumns);
        auto doc = open();
        qb::SetListbox(doc->root, *stored);
        QTableWidget list(0, listColumns);
        list.setObjectName(QStringLiteral("ListX"));
        qb::GetListbox(doc->root, list, false);
        QCOMPARE(list.rowCount(), 2);
        for (int c = 0; c < listColumns; ++c) {
            const QString expected = c < storedColumns ? QStringLiteral("r1c%1").arg(c) : QString();
            QCOMPARE(list.item(1, c) ? list.item(1, c)->text() : QString(), expected);
        }
    }

    void oneColumnListSelectsTheLastDefaultRow()
    {
        auto source = makeList(QStringLiteral("ListOne"), 0, 1);
        // "Bank A" and "bank a" differ only in case, which gives the stored default two candidate
        // rows, 0 and 2.
        for (const char *text : {"Bank A", "Bank B", "bank a", "Bank C"}) {
            const int r = source->rowCount();
            source->insertRow(r);
            source->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(text)));
        }
        source->setCurrentCell(0, 0);
        auto doc = open();
        qb::SetListbox(doc->root, *source);
        // With a single column a row is stored as a plain string, not as an array holding one
        // cell.
        QCOMPARE(doc->root.child(QStringLiteral("ListOne.-2147483648"))
                     .child(QStringLiteral("elements"))
                     .GetType(QStringLiteral("0")),
                 QStringLiteral("string"));

        QTableWidget quiet(0, 1);
        quiet.setObjectName(QStringLiteral("ListOne"));
        qb::GetListbox(doc->root, quiet, false);
        QCOMPARE(column(quiet, 0), QStringList({"Bank A", "Bank B", "bank a", "Bank C"}));
        QCOMPARE(quiet.currentRow(), -1);

        QTableWidget selecting(0, 1);
        selecting.setObjectName(QStringLiteral("ListOne"));
        // The stored default is "Bank A" from row 0. Matching ignores case and the last match
        // wins, so row 2 with "bank a" is selected, not the row that was current when storing.
        qb::GetListbox(doc->root, selecting, true);
        QCOMPARE(selecting.currentRow(), 2);
    }

    // The row a list was saved with is the row it comes back with; a list saved with no row
    // chosen comes back with none, also where a row's first cell is empty as nothing chosen is.
    void storedSelectionComesBack_data()
    {
        QTest::addColumn<int>("saved");
        QTest::newRow("no row chosen") << -1;
        QTest::newRow("a row") << 1;
        QTest::newRow("another row") << 2;
    }
    void storedSelectionComesBack()
    {
        QFETCH(int, saved);
        auto source = makeList(QStringLiteral("ListVFO"), 4, 3);
        // Row 0 gets an empty first cell, the same text that is stored when no row is chosen. An
        // empty default must still come back as -1 and not as row 0.
        source->item(0, 0)->setText(QString());
        source->item(1, 0)->setText(QStringLiteral("40m/1"));
        source->item(2, 0)->setText(QStringLiteral("20m/2"));
        if (saved >= 0)
            source->setCurrentCell(saved, 0);
        else
            source->setCurrentCell(-1, -1);
        auto doc = open();
        qb::SetListbox(doc->root, *source);
        const QString shown = doc->root.child(QStringLiteral("ListVFO.-2147483648"))
                                  .GetString(QStringLiteral("default"));
        QTableWidget restored(0, 3);
        restored.setObjectName(QStringLiteral("ListVFO"));
        qb::GetListbox(doc->root, restored, false);
        // GetListbox selects nothing here, so the row is found from the stored text and the
        // restored cells: "40m/1" leads to row 1 and "20m/2" to row 2.
        QCOMPARE(qb::StoredSelectionRow(restored, shown), saved);
    }

    void listStoredAsSomethingElseIsRefused_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("key holds a string")
            << QByteArray("\t<key>ListMem.-2147483648</key>\n\t<string>x</string>\n")
            << "Type Mismatch: ListMem.-2147483648 is a string";
        QTest::newRow("elements is a string")
            << QByteArray("\t<key>ListMem.-2147483648</key>\n\t<dict>\n\t\t<key>elements</key>\n"
                          "\t\t<string>x</string>\n\t</dict>\n")
            << "Type Mismatch: elements is a string";
        QTest::newRow("elements is a dictionary")
            << QByteArray("\t<key>ListMem.-2147483648</key>\n\t<dict>\n\t\t<key>elements</key>\n"
                          "\t\t<dict>\n\t\t\t<key>a</key>\n\t\t\t<string>x</string>\n\t\t</"
                          "dict>\n\t</dict>\n")
            << "Type Mismatch: elements is a dict";
        // The list below has 20 columns, so a row has to be an array. Element 0 is a string and is
        // named by its position in the message, while element 1 is a proper row.
        QTest::newRow("a row is a string")
            << QByteArray("\t<key>ListMem.-2147483648</key>\n\t<dict>\n\t\t<key>elements</key>\n"
                          "\t\t<array>\n\t\t\t<string>x</"
                          "string>\n\t\t\t<array>\n\t\t\t\t<string>y</string>\n"
                          "\t\t\t</array>\n\t\t</array>\n\t</dict>\n")
            << "Type Mismatch: 0 is a string";
    }

    void listStoredAsSomethingElseIsRefused()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, message);
        // The entry is wrapped in a bare root dictionary, without an XML declaration or a plist
        // element around it.
        writeBytes(file_, "<dict>\n" + entry + "</dict>\n");
        auto doc = open();
        QTableWidget list(0, 20);
        list.setObjectName(QStringLiteral("ListMem"));
        qb::GetListbox(doc->root, list, false);
        QVERIFY(doc->error);
        QCOMPARE(doc->errorMessage, message);
        // A bad row costs only its own cells: it still takes up row 0, so "y" stays in row 1. When
        // the key or "elements" has the wrong type, no rows arrive at all.
        if (message.startsWith(QLatin1String("Type Mismatch: 0"))) {
            // The rows that are fine still arrive, each in its place.
            QCOMPARE(list.rowCount(), 2);
            QCOMPARE(list.item(1, 0)->text(), QStringLiteral("y"));
        } else {
            QCOMPARE(list.rowCount(), 0);
        }
    }

    void appendListboxAndPopupToAnArray()
    {
        auto doc = open();
        auto list = makeList(QStringLiteral("ListMem"), 2, 3);
        auto popup = makePopup(QStringLiteral("PopTS"), qb::kNoIndex, {"1", "10"});
        // The root is a dictionary, so appending to it is refused and adds nothing.
        qb::AppendListbox(doc->root, *list);
        QCOMPARE(doc->errorMessage, QStringLiteral("root is not an array"));
        QCOMPARE(doc->root.count(), 0);
        doc->root.AddArray(QStringLiteral("Controls"));
        qb::plistDict &array = doc->root.child(QStringLiteral("Controls"));
        qb::AppendListbox(array, *list);
        qb::AppendPopup(array, *popup);
        // The error from the refused append is gone by now, so it does not stick to the document
        // once later calls succeed.
        QVERIFY(!doc->error);
        // Entries appended to an array still carry the key made from object name and index.
        QCOMPARE(array.keys(), QStringList({"ListMem.-2147483648", "PopTS.-2147483648"}));
        doc->Save();
        QB_VERIFY_PLISTLIB(file_, *doc);
    }

    // ---- Popups -----------------------------------------------------------------------------

    void popupRoundTrip()
    {
        // The 3 is the index in the key "PopBankMem.3", not a row; the current row is set
        // separately to 1, "Calls".
        auto popup = makePopup(QStringLiteral("PopBankMem"), 3, {"Bank C", "Calls", "Repeaters"});
        popup->setCurrentIndex(1);
        {
            auto doc = open();
            qb::SetPopup(doc->root, *popup);
            doc->Save();
            QB_VERIFY_PLISTLIB(file_, *doc);
        }
        auto doc = open();
        qb::plistDict &stored = doc->root.child(QStringLiteral("PopBankMem.3"));
        QCOMPARE(stored.GetString(QStringLiteral("default")), QStringLiteral("Calls"));

        // Rows arrive without a selection and without change signals.
        auto quiet = makePopup(QStringLiteral("PopBankMem"), 3, {});
        QSignalSpy changes(quiet.get(), &QComboBox::currentIndexChanged);
        qb::GetPopup(doc->root, *quiet, false);
        QVERIFY(!doc->error);
        QCOMPARE(rows(*quiet), QStringList({"Bank C", "Calls", "Repeaters"}));
        QCOMPARE(quiet->currentIndex(), -1);
        QCOMPARE(changes.count(), 0);

        // Selecting the stored row is a change like the user's.
        auto selecting = makePopup(QStringLiteral("PopBankMem"), 3, {});
        QSignalSpy selected(selecting.get(), &QComboBox::currentIndexChanged);
        qb::GetPopup(doc->root, *selecting, true);
        QCOMPARE(selecting->currentIndex(), 1);
        // One signal in all: adding the three rows stays silent, and only the step from no row to
        // row 1 is reported.
        QCOMPARE(selected.count(), 1);
    }

    void popupWithoutStoredKey()
    {
        auto popup = makePopup(QStringLiteral("PopBankMem"), 5, {});
        auto doc = open();
        qb::GetPopup(doc->root, *popup, false);
        QCOMPARE(popup->count(), 0);
        QVERIFY(doc->root.Exists(QStringLiteral("PopBankMem.5")));

        // A popup that has rows stores them first and then gets them once more.
        auto filled = makePopup(QStringLiteral("PopBankMem"), 4, {"Bank D"});
        qb::GetPopup(doc->root, *filled, false);
        // GetPopup adds the stored rows behind those already there and does not clear the popup. A
        // caller who wants only the stored rows has to empty it first.
        QCOMPARE(rows(*filled), QStringList({"Bank D", "Bank D"}));
    }

    // ---- Simple controls --------------------------------------------------------------------

    void simpleControls_data()
    {
        QTest::addColumn<SimpleKind>("kind");
        QTest::newRow("edit field") << SimpleKind{
            [] { return std::make_unique<QLineEdit>(); },
            [](QWidget &w, bool s) { as<QLineEdit>(w).setText(s ? "DL1ABC" : "G4XYZ & <co>"); },
            [](QWidget &w) { return QVariant(as<QLineEdit>(w).text()); },
            [](qb::plistDict &n, QWidget &w) { qb::SetEditField(n, as<QLineEdit>(w)); },
            [](qb::plistDict &n, QWidget &w) { qb::GetEditField(n, as<QLineEdit>(w)); },
            "string"};
        QTest::newRow("check box") << SimpleKind{
            [] { return std::make_unique<QCheckBox>(); },
            [](QWidget &w, bool s) { as<QCheckBox>(w).setChecked(s); },
            [](QWidget &w) { return QVariant(as<QCheckBox>(w).isChecked()); },
            [](qb::plistDict &n, QWidget &w) { qb::SetCheckbox(n, as<QCheckBox>(w)); },
            [](qb::plistDict &n, QWidget &w) { qb::GetCheckbox(n, as<QCheckBox>(w)); },
            "boolean"};
        QTest::newRow("static text")
            << SimpleKind{[] { return std::make_unique<QLabel>(); },
                          [](QWidget &w, bool s) {
                              as<QLabel>(w).setText(s ? "COM Port open" : "COM Port closed");
                          },
                          [](QWidget &w) { return QVariant(as<QLabel>(w).text()); },
                          [](qb::plistDict &n, QWidget &w) { qb::SetStaticText(n, as<QLabel>(w)); },
                          [](qb::plistDict &n, QWidget &w) { qb::GetStaticText(n, as<QLabel>(w)); },
                          "string"};
        QTest::newRow("radio button") << SimpleKind{
            [] { return std::make_unique<QRadioButton>(); },
            [](QWidget &w, bool s) {
                auto &b = as<QRadioButton>(w);
                // Qt refuses to untick the checked button of an auto-exclusive set, even when it
                // is the only one. Without switching this off, setState(false) would leave the
                // button ticked and the two states would not differ.
                b.setAutoExclusive(false);
                b.setChecked(s);
                b.setAutoExclusive(true);
            },
            [](QWidget &w) { return QVariant(as<QRadioButton>(w).isChecked()); },
            [](qb::plistDict &n, QWidget &w) { qb::SetRadio(n, as<QRadioButton>(w)); },
            [](qb::plistDict &n, QWidget &w) { qb::GetRadio(n, as<QRadioButton>(w)); },
            "boolean"};
    }

    void simpleControls()
    {
        QFETCH(SimpleKind, kind);
        auto control = kind.make();
        control->setObjectName(QStringLiteral("Control1"));
        control->setProperty(qb::kIndexProperty, 4); // stored under the bare name all the same
        kind.setState(*control, true);
        const QVariant stored = kind.state(*control);
        {
            auto doc = open();
            kind.store(doc->root, *control);
            QCOMPARE(doc->root.keys(), QStringList{QStringLiteral("Control1")});
            QCOMPARE(doc->root.GetType(QStringLiteral("Control1")), kind.type);
            doc->Save();
            QB_VERIFY_PLISTLIB(file_, *doc);
        }
        kind.setState(*control, false);
        // Makes sure the control really left the stored state; otherwise the comparison after
        // restoring would pass even if restore did nothing.
        QVERIFY(kind.state(*control) != stored);
        auto doc = open();
        kind.restore(doc->root, *control);
        QCOMPARE(kind.state(*control), stored);
        QVERIFY(!doc->error);

        // An absent key stores the present state and leaves the control as it is.
        auto other = kind.make();
        other->setObjectName(QStringLiteral("Control2"));
        kind.setState(*other, false);
        const QVariant before = kind.state(*other);
        // Control2 is not in the file, so the same restore call has to create the entry, with the
        // type this kind normally stores.
        kind.restore(doc->root, *other);
        QCOMPARE(kind.state(*other), before);
        QCOMPARE(doc->root.GetType(QStringLiteral("Control2")), kind.type);
    }

    void checkboxOverAString()
    {
        auto doc = open();
        // The string "true" is not converted to a boolean. The mismatch is reported and the box
        // ends up unticked although it was ticked before, so a wrong type does not keep the old
        // state here.
        doc->root.SetString(QStringLiteral("CheckDTR"), QStringLiteral("true"));
        QCheckBox box;
        box.setObjectName(QStringLiteral("CheckDTR"));
        box.setChecked(true);
        qb::GetCheckbox(doc->root, box);
        QVERIFY(doc->error);
        QCOMPARE(doc->errorMessage, QStringLiteral("Type Mismatch: CheckDTR is a string"));
        QVERIFY(!box.isChecked());
    }

    void radioInAnExclusiveGroupCanBeUnticked()
    {
        QWidget parent;
        QRadioButton a(&parent), b(&parent);
        a.setObjectName(QStringLiteral("RadioA"));
        b.setObjectName(QStringLiteral("RadioB"));
        QButtonGroup group;
        group.addButton(&a);
        group.addButton(&b);
        // Once ticked in an exclusive group, a button ignores a plain setChecked(false). GetRadio
        // must therefore get round the group's rule to show the stored false.
        a.setChecked(true);
        auto doc = open();
        doc->root.SetBoolean(QStringLiteral("RadioA"), false);
        qb::GetRadio(doc->root, a);
        QVERIFY(!a.isChecked());
        // Both kinds of exclusivity must be in force again afterwards, or the user could later
        // tick RadioA and RadioB together.
        QVERIFY(group.exclusive());
        QVERIFY(a.autoExclusive());
    }

    // ---- Windows ----------------------------------------------------------------------------

    void windowRoundTrip()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Preferences"));
        window.setGeometry(30, 40, 420, 310);
        {
            auto doc = open();
            qb::SetWindow(doc->root, QStringLiteral("WinConfig"), window);
            qb::plistDict &stored = doc->root.child(QStringLiteral("WinConfig"));
            // The comparison covers order as well as names: the title comes before the position,
            // and the position lists left, top, width, height.
            QCOMPARE(stored.keys(), QStringList({"windowName", "WindowPos"}));
            QCOMPARE(stored.child(QStringLiteral("WindowPos")).keys(),
                     QStringList({"left", "top", "width", "height"}));
            doc->Save();
            QB_VERIFY_PLISTLIB(file_, *doc);
        }
        QWidget other;
        other.setWindowTitle(QStringLiteral("Other"));
        // All four numbers and the title differ from the stored ones, so a value that was not
        // restored shows up.
        other.setGeometry(1, 2, 300, 200);
        auto doc = open();
        qb::GetWindow(doc->root, QStringLiteral("WinConfig"), other);
        QCOMPARE(other.windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(other.geometry(), QRect(30, 40, 420, 310));
    }

    void windowKeepsOtherEntriesAndAbsentKeyKeepsTheWindow()
    {
        auto doc = open();
        // child() creates the missing dictionary, so "Win" exists with a foreign entry before the
        // window is stored. SetWindow must add to it and not replace it.
        doc->root.child(QStringLiteral("Win"))
            .SetString(QStringLiteral("note"), QStringLiteral("kept"));
        QWidget window;
        window.setWindowTitle(QStringLiteral("Quillbarrow"));
        window.setGeometry(10, 20, 900, 480);
        qb::SetWindow(doc->root, QStringLiteral("Win"), window);
        QCOMPARE(doc->root.child(QStringLiteral("Win")).GetString(QStringLiteral("note")),
                 QStringLiteral("kept"));

        QWidget fresh;
        fresh.setWindowTitle(QStringLiteral("Fresh"));
        fresh.setGeometry(5, 6, 70, 80);
        // An absent key leaves title and geometry alone and creates an entry for the window.
        qb::GetWindow(doc->root, QStringLiteral("New"), fresh);
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Fresh"));
        QCOMPARE(fresh.geometry(), QRect(5, 6, 70, 80));
        QVERIFY(doc->root.Exists(QStringLiteral("New")));

        doc->root.SetString(QStringLiteral("Flat"), QStringLiteral("x"));
        // A string under the key is reported as a mismatch, and the window keeps its title.
        qb::GetWindow(doc->root, QStringLiteral("Flat"), fresh);
        QCOMPARE(doc->errorMessage, QStringLiteral("Type Mismatch: Flat is a string"));
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Fresh"));

        doc->root.AddArray(QStringLiteral("Windows"));
        // An appended window is reached by its position in the array, so no key is passed.
        qb::AppendWindow(doc->root.child(QStringLiteral("Windows")), window);
        QCOMPARE(doc->root.child(QStringLiteral("Windows"))
                     .index(0)
                     ->GetString(QStringLiteral("windowName")),
                 QStringLiteral("Quillbarrow"));
        doc->Save();
        QB_VERIFY_PLISTLIB(file_, *doc);
    }

    // ---- Colours ----------------------------------------------------------------------------

    void colours()
    {
        auto doc = open();
        // An absent key returns the given colour and stores it as six hex digits, two for each of
        // red, green and blue: 255, 8, 0 becomes FF0800, with the leading zero of 08 kept. Without
        // a given colour the default is black.
        QCOMPARE(doc->root.GetColor(QStringLiteral("Lamp"), QColor(255, 8, 0)), QColor(255, 8, 0));
        QCOMPARE(doc->root.GetValue(QStringLiteral("Lamp")), QStringLiteral("FF0800"));
        QCOMPARE(doc->root.GetColor(QStringLiteral("Dark")), QColor(0, 0, 0));
        QCOMPARE(doc->root.GetValue(QStringLiteral("Dark")), QStringLiteral("000000"));
        doc->root.SetColor(QStringLiteral("Lamp"), QColor(0x33, 0x4F, 0x9B));
        // The key is found regardless of case: "lamp" reads the entry "Lamp". A failed lookup
        // would have returned black.
        QCOMPARE(doc->root.GetColor(QStringLiteral("lamp")), QColor(0x33, 0x4F, 0x9B));
        doc->root.SetInteger(QStringLiteral("Number"), 5);
        // A value of the wrong type gives black, not the default passed in; the default is for
        // absent keys.
        QCOMPARE(doc->root.GetColor(QStringLiteral("Number"), QColor(1, 2, 3)), QColor(0, 0, 0));
        QCOMPARE(doc->errorMessage, QStringLiteral("Type Mismatch: Number is a integer"));
        doc->root.SetString(QStringLiteral("Short"), QStringLiteral("F"));
        // A string that is too short is still read: the single F counts as 0x0F, 15, for both red
        // and blue, and green gets 0.
        QCOMPARE(doc->root.GetColor(QStringLiteral("Short")), QColor(15, 0, 15));
        doc->root.AddArray(QStringLiteral("Palette"));
        doc->root.child(QStringLiteral("Palette")).AppendColor(QColor(1, 2, 254));
        QCOMPARE(doc->root.child(QStringLiteral("Palette")).GetString(QStringLiteral("0")),
                 QStringLiteral("0102FE"));
    }

    // ---- String lists -----------------------------------------------------------------------

    void stringLists_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("stored");
        const QStringList abc{"a", "b", "c"};
        // Both first and last are included and count from 0, so 0 to 2 is the whole list and 1 to
        // 1 is just "b".
        QTest::newRow("whole") << abc << 0 << 2 << abc;
        QTest::newRow("part") << abc << 1 << 1 << QStringList{"b"};
        QTest::newRow("last beyond the list") << abc << 1 << 9 << QStringList{"b", "c"};
        // A last position past the end is cut back to the end, but a first position past the end
        // gives the whole list, not an empty one.
        QTest::newRow("first beyond the list") << abc << 5 << 9 << abc;
        // With both positions inside the list but in the wrong order nothing is stored, though the
        // key still holds an array.
        QTest::newRow("first after last") << abc << 2 << 1 << QStringList{};
        // A negative first position counts as 0, so -3 to 0 stores "a" alone.
        QTest::newRow("negative first") << abc << -3 << 0 << QStringList{"a"};
        QTest::newRow("empty list") << QStringList{} << 0 << 0 << QStringList{};
    }

    void stringLists()
    {
        QFETCH(QStringList, list);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, stored);
        auto doc = open();
        doc->root.SetList(QStringLiteral("Names"), list, first, last);
        QVERIFY(doc->root.child(QStringLiteral("Names")).isArray());
        // The old content must vanish: GetList replaces the target list and does not add to it.
        QStringList back{QStringLiteral("junk")};
        doc->root.GetList(QStringLiteral("Names"), back, 0);
        QCOMPARE(back, stored);
        // The last argument is the position the first stored text gets. With 1 an empty text fills
        // position 0, so the "part" case gives an empty text followed by "b".
        doc->root.GetList(QStringLiteral("Names"), back, 1);
        QCOMPARE(back, QStringList{QString()} + stored);

        doc->root.AddArray(QStringLiteral("Lists"));
        // The list is appended as one nested array, so the element count is read from index 0 of
        // "Lists" and not from "Lists" itself.
        doc->root.child(QStringLiteral("Lists")).AppendList(list, first, last);
        QCOMPARE(doc->root.child(QStringLiteral("Lists")).index(0)->count(), int(stored.size()));
        QVERIFY(!doc->error);
        doc->Save();
        QB_VERIFY_PLISTLIB(file_, *doc);
    }

    void stringListAbsentOrMisshapen()
    {
        auto doc = open();
        QStringList back{QStringLiteral("junk")};
        doc->root.GetList(QStringLiteral("Missing"), back, 0);
        QCOMPARE(back, QStringList{});
        // The empty text at position 0 is there even when nothing is stored, so code counting from
        // 1 can rely on it.
        doc->root.GetList(QStringLiteral("Missing2"), back, 1);
        QCOMPARE(back, QStringList{QString()});
        // Merely reading the missing key has created an entry, and its type is reported as dict.
        QCOMPARE(doc->root.GetType(QStringLiteral("Missing")), QStringLiteral("dict"));

        doc->root.child(QStringLiteral("Dict")).SetString(QStringLiteral("a"), QStringLiteral("x"));
        // A dictionary with named entries is refused as a list: the target is emptied, the
        // mismatch reported, and the stored entry stays untouched.
        doc->root.GetList(QStringLiteral("Dict"), back, 0);
        QCOMPARE(doc->errorMessage, QStringLiteral("Type Mismatch: Dict is a dict"));
        QCOMPARE(back, QStringList{});
        QCOMPARE(doc->root.child(QStringLiteral("Dict")).count(), 1);

        doc->root.SetInteger(QStringLiteral("Flat"), 3);
        doc->root.GetList(QStringLiteral("Flat"), back, 1);
        QCOMPARE(doc->errorMessage, QStringLiteral("Type Mismatch: Flat is a integer"));
        QCOMPARE(back, QStringList{QString()});

        // Storing a list over the integer replaces it, so the key that failed to read as a list
        // just before now works.
        doc->root.SetList(QStringLiteral("Flat"), {"now", "a list"}, 0, 1);
        doc->root.GetList(QStringLiteral("Flat"), back, 0);
        QCOMPARE(back, QStringList({"now", "a list"}));

        doc->root.AppendList({"x"}, 0, 0);
        QCOMPARE(doc->errorMessage, QStringLiteral("root is not an array"));
    }
};

QB_TEST_MAIN(ControlsTest)
#include "test_controls.moc"
