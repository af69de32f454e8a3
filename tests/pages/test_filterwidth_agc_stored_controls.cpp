// The stored-control tables of the "Filter Width" and "AGC Time" pages against the whole
// window's controls and the radio's command rows: every row names a control of its kind, no key
// is kept twice in the preferences file, a width or time-constant popup lists exactly the codes
// its command row takes, and the shape boxes are those of the modes with a filter shape.

#include "civ/Commands.h"
#include "pages/agctime/AgcTimePage.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/steps/StepBatches.h"
#include "support/LayoutHarness.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QtTest>

using namespace qb;

namespace {

// The mode of the page row that holds element e (three elements a row).
int modeOfElement(int element)
{
    for (const SettingsRow &row : settingsRows()) {
        if (element >= row.firstElement && element < row.firstElement + 3)
            return row.mode;
    }
    return -1;
}

std::vector<StoredControl> bothTables()
{
    std::vector<StoredControl> rows(filterWidthStoredControls().begin(),
                                    filterWidthStoredControls().end());
    rows.insert(rows.end(), agcTimeStoredControls().begin(), agcTimeStoredControls().end());
    return rows;
}

} // namespace

class StoredControlsTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row names a control of the window whose widget is the kind's, under its prefix and the
    // control's element ("Filterwidth.4" is PopWidth(4)), in the order the pages take them.
    void rowsNameControlsOfTheirKind_data()
    {
        QTest::addColumn<std::span<const StoredControl>>("rows");
        QTest::addColumn<QStringList>("keys");
        QStringList widths;
        QStringList times;
        for (int e = 1; e <= kSettingsElements; ++e) {
            widths << QStringLiteral("Filterwidth.%1").arg(e);
            times << QStringLiteral("AGC.%1").arg(e);
        }
        for (const int e : {1, 2, 3, 7, 8, 9})
            widths << QStringLiteral("Sharp.%1").arg(e);
        QTest::newRow("Filter Width") << filterWidthStoredControls() << widths;
        QTest::newRow("AGC Time") << agcTimeStoredControls() << times;
    }
    void rowsNameControlsOfTheirKind()
    {
        QFETCH(std::span<const StoredControl>, rows);
        QFETCH(QStringList, keys);
        test::LayoutHarness ui;
        QStringList got;
        for (const StoredControl &row : rows) {
            got << row.keyText();
            QObject *control = ui.registry().find(row.controlName(), row.index);
            QVERIFY2(control, row.key);
            QVERIFY2(row.index != kNoIndex, row.key);
            QVERIFY2(row.keyText().endsWith(QLatin1Char('.') + QString::number(row.index)),
                     row.key);
            switch (row.kind) {
            case SettingKind::ListRow:
                QVERIFY2(qobject_cast<QComboBox *>(control), row.key);
                break;
            case SettingKind::Check:
                QVERIFY2(qobject_cast<QCheckBox *>(control), row.key);
                break;
            default:
                QFAIL(qPrintable(QStringLiteral("%1: only popup rows and boxes are stored here")
                                     .arg(row.keyText())));
            }
        }
        QCOMPARE(got, keys);
    }

    // Both pages keep their keys in the one preferences file: no key, nor control, twice.
    void keysAndControlsAreUnique()
    {
        QSet<QString> keys;
        QSet<QPair<QString, int>> controls;
        for (const StoredControl &row : bothTables()) {
            const QString key = row.keyText().toLower();
            QVERIFY2(!keys.contains(key), row.key);
            keys.insert(key);
            const QPair<QString, int> control{row.controlName().toLower(), row.index};
            QVERIFY2(!controls.contains(control), row.key);
            controls.insert(control);
        }
        QCOMPARE(keys.size(), 18 + 12);
    }

    // A stored row is a code of the radio's command row for the popup's mode: the popup lists
    // exactly those codes, row = code, and at most one empty row after them, which a load takes
    // and a write never sends.
    void listRowsHoldTheirCommandRange_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("codes");
        int rows = 0;
        for (const StoredControl &row : bothTables()) {
            if (row.kind != SettingKind::ListRow)
                continue;
            const int mode = modeOfElement(row.index);
            const civ::Command *command = row.controlName() == QLatin1String("PopWidth")
                                              ? civ::filterWidthCommand(mode)
                                              : civ::agcTimeCommand(mode);
            QVERIFY2(command, row.key);
            QCOMPARE(command->min, qint64(0));
            QTest::newRow(row.key)
                << row.controlName() << row.index << command->max - command->min + 1;
            ++rows;
        }
        QCOMPARE(rows, 24);
    }
    void listRowsHoldTheirCommandRange()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(qint64, codes);
        test::LayoutHarness ui;
        const QComboBox *popup = ui.get<QComboBox>(control, index);
        QVERIFY(popup);
        QVERIFY(popup->count() == codes || popup->count() == codes + 1);
        for (int r = 0; r < popup->count(); ++r)
            QCOMPARE(popup->itemText(r).isEmpty(), r >= codes);
    }

    // The boxes stored are the shapes the radio keeps: one for each filter of the modes with a
    // filter-shape command (two states, sharp and soft), none for the others.
    void checkRowsAreTheShapeFilters()
    {
        QList<int> stored;
        for (const StoredControl &row : filterWidthStoredControls()) {
            if (row.kind == SettingKind::Check)
                stored << row.index;
        }
        QList<int> shaped;
        for (int e = 1; e <= kSettingsElements; ++e) {
            if (const civ::Command *shape = civ::filterShapeCommand(modeOfElement(e))) {
                QCOMPARE(shape->max - shape->min, qint64(1));
                shaped << e;
            }
        }
        QCOMPARE(stored, shaped);
        for (const StoredControl &row : agcTimeStoredControls())
            QVERIFY2(row.kind != SettingKind::Check, row.key);
    }
};

QB_TEST_MAIN(StoredControlsTest)
#include "test_filterwidth_agc_stored_controls.moc"
