// A popup's row and an edit field's text under keys of the caller's: what is stored, and that a
// stored value the control cannot hold leaves the control as it was.
#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "support/TestMain.h"
#include "ui/MaskValidator.h"
#include "ui/PlistControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs popup rows and field texts through a plist dictionary in both directions, using real Qt
// widgets and a document of its own in a temporary directory for each run. The table-driven tests
// store a value, give the control a different starting state, read the value into it, then write
// the control back under a second key. One expected value therefore checks both the reading and
// the writing. A third test starts from an empty dictionary and checks that the default reaches
// the control and is stored too.
class ControlValuesTest : public QObject
{
    Q_OBJECT
private slots:
    void popupRows_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("shows");
        // The popup has three rows, so 0 to 2 are accepted, and so is -1 for no row. 3 and -2 are
        // refused and the popup stays on row 1.
        QTest::newRow("first row") << 0 << true << 0;
        QTest::newRow("last row") << 2 << true << 2;
        QTest::newRow("no row") << -1 << true << -1;
        QTest::newRow("beyond the list") << 3 << false << 1;
        QTest::newRow("below no row") << -2 << false << 1;
    }

    void popupRows()
    {
        QFETCH(int, stored);
        QFETCH(bool, taken);
        QFETCH(int, shows);
        QTemporaryDir dir;
        qb::plist doc(dir.filePath(QStringLiteral("values.plist")));
        doc.root.SetInteger(QStringLiteral("Row"), stored);
        QComboBox popup;
        popup.addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        popup.setCurrentIndex(1);
        QCOMPARE(qb::GetPopupRow(doc.root, QStringLiteral("Row"), popup, 0), taken);
        QCOMPARE(popup.currentIndex(), shows);
        qb::SetPopupRow(doc.root, QStringLiteral("Again"), popup);
        // The fallback 99 matches no expected row, so a missing "Again" entry cannot pass as a
        // stored one.
        QCOMPARE(doc.root.GetInteger(QStringLiteral("Again"), 99), shows);
    }

    void absentKeysTakeTheDefaultAndStoreIt()
    {
        QTemporaryDir dir;
        qb::plist doc(dir.filePath(QStringLiteral("values.plist")));
        QComboBox popup;
        popup.addItems({QStringLiteral("A"), QStringLiteral("B")});
        // Starting on row 1 makes the default 0 a real change, which must be signalled exactly
        // once.
        popup.setCurrentIndex(1);
        QSignalSpy changes(&popup, &QComboBox::currentIndexChanged);
        QVERIFY(qb::GetPopupRow(doc.root, QStringLiteral("Row"), popup, 0));
        QCOMPARE(popup.currentIndex(), 0);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(doc.root.GetValue(QStringLiteral("Row")), QStringLiteral("0"));

        QLineEdit field;
        QVERIFY(qb::GetFieldText(doc.root, QStringLiteral("Text"), field, QStringLiteral("1")));
        QCOMPARE(field.text(), QStringLiteral("1"));
        QCOMPARE(doc.root.GetType(QStringLiteral("Text")), QStringLiteral("string"));
        QVERIFY(!doc.error);
    }

    void fieldTexts_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shows");
        QTest::newRow("four digits") << "####" << 32767 << "0042" << true << "0042";
        QTest::newRow("five digits") << "####" << 32767 << "12345" << false << "old";
        QTest::newRow("a minus sign") << "####" << 32767 << "-5" << false << "old";
        QTest::newRow("empty") << "####" << 32767 << "" << true << "";
        QTest::newRow("upper case as typed") << ">&&&&&&" << 32767 << "cq de" << true << "CQ DE";
        // "cq de" has five characters against a limit of three; it is refused whole, not cut to
        // "CQ ".
        QTest::newRow("beyond the limit") << ">&&&&&&" << 3 << "cq de" << false << "old";
        QTest::newRow("no mask") << "" << 32767 << "any text!" << true << "any text!";
    }

    void fieldTexts()
    {
        QFETCH(QString, mask);
        QFETCH(int, limit);
        QFETCH(QString, stored);
        QFETCH(bool, taken);
        QFETCH(QString, shows);
        QTemporaryDir dir;
        qb::plist doc(dir.filePath(QStringLiteral("values.plist")));
        doc.root.SetString(QStringLiteral("Text"), stored);
        QLineEdit field;
        // "old" has three characters, so it also survives the smallest limit set below;
        // setMaxLength would cut a longer text.
        field.setText(QStringLiteral("old"));
        if (!mask.isEmpty())
            field.setValidator(new qb::MaskValidator(mask, &field));
        field.setMaxLength(limit);
        QCOMPARE(qb::GetFieldText(doc.root, QStringLiteral("Text"), field, QString()), taken);
        QCOMPARE(field.text(), shows);
        qb::SetFieldText(doc.root, QStringLiteral("Back"), field);
        QCOMPARE(doc.root.GetString(QStringLiteral("Back")), shows);
    }
};

// The Q_OBJECT class stands in a .cpp file, so the output of moc has to be included after it.
QB_TEST_MAIN(ControlValuesTest)
#include "test_control_values.moc"
