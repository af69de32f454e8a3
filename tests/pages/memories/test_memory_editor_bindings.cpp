// The memory editor's bindings: the channel field shows the selected row's channel label, the
// editor is usable only while a row is selected, the split fields only while "Split" is ticked.

#include "pages/memories/MemoryEditorBindings.h"
#include "support/LayoutHarness.h"
#include "support/TestMain.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace qb;

namespace {

const QStringList kSelectionBound = {"PopFilter1", "PopMode1",  "CheckScan",  "EditQRG1",
                                     "EditName",   "PushBlank", "PushCancel", "PushUse1"};
const QStringList kSplitBound = {"EditQRG2", "PopMode2", "PopFilter2"};

struct Editor
{
    test::LayoutHarness harness;
    int bindings = 0;

    Editor()
    {
        // The table's rows, as its Open handler makes them.
        ListBox *list = this->list();
        for (int row = 0; row < 99; ++row)
            list->addRow(QStringList{QString::number(row + 1), "Blank"});
        for (const char *label : {"1A", "1B", "2A", "2B", "3A", "3B", "C1", "C2"})
            list->addRow(QStringList{label, "Blank"});
        bindings = SetupBindings(harness.registry());
    }

    ListBox *list() const { return harness.get<ListBox>("ListMem"); }
    QCheckBox *split() const { return harness.get<QCheckBox>("CheckSplit"); }
    QString channel() const { return harness.get<QLineEdit>("EditChannel")->text(); }

    QStringList enabled(const QStringList &names) const
    {
        QStringList on;
        for (const QString &name : names) {
            if (harness.get<QWidget>(name)->isEnabled())
                on << name;
        }
        return on;
    }
};

} // namespace

class BindingsTest : public QObject
{
    Q_OBJECT
private slots:
    void startState()
    {
        Editor editor;
        QCOMPARE(editor.bindings, 12);
        QCOMPARE(editor.enabled(kSelectionBound), QStringList());
        QCOMPARE(editor.enabled(kSplitBound), QStringList());
        QCOMPARE(editor.channel(), QString());
    }

    void selectionEnablesTheEditor()
    {
        Editor editor;
        editor.list()->setListIndex(11);
        QCOMPARE(editor.enabled(kSelectionBound), kSelectionBound);
        QCOMPARE(editor.channel(), QString("12"));
        // Split still off: the transmit half stays disabled.
        QCOMPARE(editor.enabled(kSplitBound), QStringList());

        editor.list()->setListIndex(99);
        QCOMPARE(editor.channel(), QString("1A"));
        editor.list()->setListIndex(105);
        QCOMPARE(editor.channel(), QString("C1"));

        editor.list()->setListIndex(-1);
        QCOMPARE(editor.enabled(kSelectionBound), QStringList());
        QCOMPARE(editor.channel(), QString());
    }

    void severalRowsKeepTheEditorEnabled()
    {
        Editor editor;
        editor.list()->setSelected(4, true);
        editor.list()->setSelected(7, true);
        QCOMPARE(editor.enabled(kSelectionBound), kSelectionBound);
        QCOMPARE(editor.channel(), QString("5")); // the row the list reports as selected
        editor.list()->setSelected(4, false);
        QCOMPARE(editor.channel(), QString("8"));
    }

    // A renumbered label shows at once.
    void labelFollowsTheCell()
    {
        Editor editor;
        editor.list()->setListIndex(2);
        editor.list()->setCell(2, 0, "4");
        QCOMPARE(editor.channel(), QString("4"));
        editor.list()->setCell(3, 0, "99");
        QCOMPARE(editor.channel(), QString("4"));
        editor.list()->removeRowAt(0);
        QCOMPARE(editor.channel(), QString(editor.list()->cell(editor.list()->listIndex(), 0)));
    }

    void splitEnablesTheTransmitHalf()
    {
        Editor editor;
        editor.split()->setChecked(true); // by code, as the editor does for a split channel
        QCOMPARE(editor.enabled(kSplitBound), kSplitBound);
        QCOMPARE(editor.enabled(kSelectionBound), QStringList()); // independent of selection
        editor.split()->setChecked(false);
        QCOMPARE(editor.enabled(kSplitBound), QStringList());
    }

    // The table's model goes after the table and reports a reset as it goes: by then the table
    // is no list box any more, and no binding may ask it for its selection. The window takes
    // the table down before the editor's controls, as here.
    void tableTakenDownFirstMovesNothing()
    {
        Editor editor;
        editor.list()->setListIndex(11);
        QCOMPARE(editor.channel(), QString("12"));
        delete editor.list();
        QCOMPARE(editor.channel(), QString("12"));
        QCOMPARE(editor.enabled(kSelectionBound), kSelectionBound);
    }

    // Unbound editor controls are left to the editor's own handlers.
    void otherControlsUntouched()
    {
        Editor editor;
        auto *tone = editor.harness.get<QWidget>("PopRXSub1");
        QVERIFY(tone);
        const bool before = tone->isEnabled();
        editor.list()->setListIndex(3);
        editor.split()->setChecked(true);
        QCOMPARE(tone->isEnabled(), before);
    }
};

QB_TEST_MAIN(BindingsTest)
#include "test_memory_editor_bindings.moc"
