// "Load all Default" and the scan edges and call channels, which every bank's default file
// holds a copy of: after "Save all Default" the user edits scan edge 1A and saves one bank's
// "Save Default" alone; "Load all Default" brings 1A back as it was saved last, in every bank,
// whichever bank that was. The order the files load in is a table of its own.

#include "app/MenuBar1.h"
#include "documents/SharedBankRows.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

constexpr int kEdge1A = qb::kFirstScanEdgeRow;

bool choose(WindowFixture &f, const char *item)
{
    auto *bar = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    return bar && bar->choose(QString::fromLatin1(item));
}

// Scan edge 1A through the editor, typed as the user types it, and "Use".
void typeEdge(WindowFixture &f, const QString &name, const QString &kHz)
{
    f.control<qb::ListBox>("ListMem")->setListIndex(kEdge1A);
    auto *nameField = f.control<QLineEdit>("EditName");
    auto *qrgField = f.control<QLineEdit>("EditQRG1");
    nameField->clear();
    QTest::keyClicks(nameField, name);
    qrgField->clear();
    QTest::keyClicks(qrgField, kHz);
    f.control<QPushButton>("PushUse1")->click();
}

QString edgeOf(const qb::ListBox *list)
{
    return list ? list->cell(kEdge1A, qb::ColName) + ' ' + list->cell(kEdge1A, qb::ColRxQrg)
                : QString("no list");
}

} // namespace

class LoadAllDefaultSharedRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void theNewestBankFileGivesTheSharedRows_data()
    {
        QTest::addColumn<int>("bank");
        QTest::newRow("bank A saved alone") << 0;
        QTest::newRow("bank C saved alone") << 2;
        QTest::newRow("bank E saved alone") << 4;
    }
    void theNewestBankFileGivesTheSharedRows()
    {
        QFETCH(int, bank);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        typeEdge(f, "OLD", "14000.000");
        const auto *list = f.control<qb::ListBox>("ListMem");
        QCOMPARE(edgeOf(list), QString("OLD 14000.000"));
        QVERIFY(choose(f, "FileSavealltoFile"));
        QCOMPARE(f.notifier().messages(), QStringList());

        // Saved later than the five: the files' times tell them apart.
        QTest::qWait(50);
        f.control<QComboBox>("PopBank")->setCurrentIndex(bank);
        typeEdge(f, "NEW", "14200.000");
        f.control<QPushButton>("PushSave1")->click();
        typeEdge(f, "UNSAVED", "14300.000");

        // The edge typed last is marked "Write": the load asks, and the user says Yes.
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
        QVERIFY(choose(f, "FileLoadallfromFile"));
        QCOMPARE(f.notifier().questions().size(), 1);
        QCOMPARE(f.notifier().messages(), QStringList());
        QCOMPARE(f.window().state().CurrentBank, 0);
        QCOMPARE(edgeOf(list), QString("NEW 14200.000"));
        // Every bank shows it.
        for (const int shown : {1, 2, 3, 4, 0}) {
            f.control<QComboBox>("PopBank")->setCurrentIndex(shown);
            QCOMPARE(edgeOf(list), QString("NEW 14200.000"));
        }
    }

    void banksLoadOldestFileFirst_data()
    {
        QTest::addColumn<QList<int>>("seconds"); // -1: no file
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("saved together") << QList<int>{5, 5, 5, 5, 5} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("saved one by one") << QList<int>{1, 2, 3, 4, 5} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("A saved last") << QList<int>{9, 5, 5, 5, 5} << QList<int>{1, 2, 3, 4, 0};
        QTest::newRow("C saved last") << QList<int>{5, 5, 9, 5, 5} << QList<int>{0, 1, 3, 4, 2};
        QTest::newRow("B and D saved last together")
            << QList<int>{5, 9, 5, 9, 5} << QList<int>{0, 2, 4, 1, 3};
        QTest::newRow("files missing") << QList<int>{3, -1, 1, -1, 2} << QList<int>{1, 3, 2, 4, 0};
        QTest::newRow("no file at all")
            << QList<int>{-1, -1, -1, -1, -1} << QList<int>{0, 1, 2, 3, 4};
    }
    void banksLoadOldestFileFirst()
    {
        QFETCH(QList<int>, seconds);
        QFETCH(QList<int>, order);
        const QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        QList<std::optional<QDateTime>> changed;
        for (const int second : seconds)
            changed.append(second < 0 ? std::nullopt : std::optional(start.addSecs(second)));
        QCOMPARE(qb::bankLoadOrder(changed), order);
    }
};

QB_TEST_MAIN(LoadAllDefaultSharedRowsTest)
#include "test_load_all_default_shared_rows.moc"
