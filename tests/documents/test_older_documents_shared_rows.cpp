// "Load all from..." of settings documents whose banks hold the scan edges and call channels
// differently, as older versions saved them (the set as shown only in the bank on show at the
// save, older copies or the starting rows in the others), and of documents whose bank lists stop
// before them: one set comes back, the same in every bank and on show.

#include "DocumentsHarness.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qb;
using qb::test::DocumentsHarness;

namespace {

using Rows = QList<QStringList>;

QByteArray xmlText(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// A settings document carrying the given banks ("ListBackUp.N", rows of cells).
QByteArray documentOf(const QList<std::pair<int, Rows>> &banks)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>\n"
                     "\t<key>Application</key>\n\t<string>Quillbarrow</string>\n";
    for (const auto &[bank, rows] : banks) {
        xml += "\t<key>ListBackUp." + QByteArray::number(bank) +
               "</key>\n\t<dict>\n\t\t<key>default</key>\n\t\t<string></string>\n"
               "\t\t<key>elements</key>\n\t\t<array>\n";
        for (const QStringList &cells : rows) {
            xml += "\t\t\t<array>\n";
            for (const QString &cell : cells)
                xml += "\t\t\t\t<string>" + xmlText(cell) + "</string>\n";
            xml += "\t\t\t</array>\n";
        }
        xml += "\t\t</array>\n\t</dict>\n";
    }
    xml += "</dict>\n</plist>\n";
    return xml;
}

const QStringList kEdge1A{"1A", "EDGE1A", "14100.000", "USB", "2",   "-",
                          "-",  "-",      "-",         "",    "Off", "Off"};
const QStringList kOldEdge1A{"1A", "OLD1A", "14000.000", "USB", "2",   "-",
                             "-",  "-",     "-",         "",    "Off", "Off"};
const QStringList kEdge2A{"2A", "EDGE2A", "7050.000", "LSB", "1",   "-",
                          "-",  "-",      "-",        "",    "Off", "Off"};
const QStringList kCall1{"C1",  "CALL1", "144800.000", "FM", "1",   "Off",
                         "Off", "Off",   "-",          "",   "Off", "Off"};
const QStringList kOwnChannel{"1", "OWN", "14200.000", "USB", "2",   "-",
                              "-", "-",   "-",         "",    "Off", "Off"};
const QStringList kSharedLabels{"1A", "1B", "2A", "2B", "3A", "3B", "C1", "C2"};

// Cells 0..18 of a row given by its first cells.
QStringList full(const QStringList &cells)
{
    QStringList row = cells;
    while (row.size() < ColWrite)
        row.append(QString());
    return row;
}

// The rows older versions started a hidden list with: "1".."107", each named "Blank".
Rows startingRows()
{
    Rows rows;
    for (int row = 0; row < kMemoryRows; ++row)
        rows.append({QString::number(row + 1), "Blank"});
    return rows;
}

// A bank as a save writes it: 99 blank channels, then the given shared rows (label only where
// none is given).
Rows bankWith(const QMap<int, QStringList> &shared)
{
    Rows rows;
    for (int row = 0; row < kRegularChannels; ++row)
        rows.append({QString::number(row + 1), "Blank"});
    for (int i = 0; i < kSharedLabels.size(); ++i)
        rows.append(shared.value(i, QStringList{kSharedLabels[i]}));
    return rows;
}

// The bank with its first count channels holding one each: what a bank is once its own
// channels are in use, which tells nothing of its shared rows.
Rows withChannels(Rows bank, int count)
{
    for (int row = 0; row < count; ++row) {
        bank[row] = kOwnChannel;
        bank[row][0] = QString::number(row + 1);
    }
    return bank;
}

// The eight shared rows the load must leave, cells 0..18 each.
Rows sharedExpected(const QMap<int, QStringList> &shared)
{
    Rows rows;
    for (const QStringList &cells : bankWith(shared).mid(kFirstScanEdgeRow))
        rows.append(full(cells));
    return rows;
}

Rows sharedRowsOf(const ListBox &list)
{
    Rows rows;
    for (int row = kFirstScanEdgeRow; row < kMemoryRows; ++row)
        rows.append(DocumentsHarness::cells(list, row));
    return rows;
}

} // namespace

class OlderDocumentsSharedRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void oneSetComesBack_data();
    void oneSetComesBack();
    void shortListsKeepTheShownRows();
    void sharedMarksAskOnlyWhenTheDocumentGivesThem_data();
    void sharedMarksAskOnlyWhenTheDocumentGivesThem();
};

void OlderDocumentsSharedRowsTest::oneSetComesBack_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<Rows>("expected");

    const QMap<int, QStringList> read{{0, kEdge1A}, {2, kEdge2A}, {6, kCall1}};
    const Rows readBank = bankWith(read);
    QTest::newRow("saved with bank C on show after reading it") << documentOf({{0, bankWith({})},
                                                                               {1, startingRows()},
                                                                               {2, readBank},
                                                                               {3, startingRows()},
                                                                               {4, startingRows()}})
                                                                << sharedExpected(read);
    QTest::newRow("an older copy in bank A holds fewer")
        << documentOf({{0, bankWith({{0, kOldEdge1A}})},
                       {1, startingRows()},
                       {2, startingRows()},
                       {3, readBank},
                       {4, bankWith({})}})
        << sharedExpected(read);
    QTest::newRow("two banks hold as many: the first of them")
        << documentOf({{0, startingRows()},
                       {1, bankWith({{0, kOldEdge1A}, {2, kEdge2A}, {6, kCall1}})},
                       {2, startingRows()},
                       {3, startingRows()},
                       {4, readBank}})
        << sharedExpected({{0, kOldEdge1A}, {2, kEdge2A}, {6, kCall1}});
    QTest::newRow("a bank with more channels of its own holds fewer shared rows")
        << documentOf({{0, withChannels(bankWith({{0, kOldEdge1A}}), 5)},
                       {1, startingRows()},
                       {2, startingRows()},
                       {3, readBank},
                       {4, startingRows()}})
        << sharedExpected(read);
    QTest::newRow("only some banks carried")
        << documentOf({{1, startingRows()}, {3, readBank}}) << sharedExpected(read);
}

void OlderDocumentsSharedRowsTest::oneSetComesBack()
{
    QFETCH(QByteArray, document);
    QFETCH(Rows, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("older.plist");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(document), document.size());
    }
    DocumentsHarness h;
    h.get<QComboBox>("PopBank")->setCurrentIndex(2);
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(sharedRowsOf(*h.list()), expected);
    for (int bank = 0; bank < kBanks; ++bank)
        QCOMPARE(sharedRowsOf(*h.backUp(bank)), expected);
    for (int bank : {3, 1, 4, 0}) {
        h.get<QComboBox>("PopBank")->setCurrentIndex(bank);
        QCOMPARE(sharedRowsOf(*h.list()), expected);
    }
}

// A document whose bank lists stop before the scan edges gives none: those on show stay, in
// every bank.
void OlderDocumentsSharedRowsTest::shortListsKeepTheShownRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("short.plist");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray document =
            documentOf({{1, {{"1", "FIRST"}, {"2", "SECOND"}}}, {3, startingRows().mid(0, 99)}});
        QCOMPARE(file.write(document), document.size());
    }
    DocumentsHarness h;
    h.get<QComboBox>("PopBank")->setCurrentIndex(2);
    DocumentsHarness::putRow(*h.list(), kFirstScanEdgeRow, kEdge1A.mid(1));
    DocumentsHarness::putRow(*h.list(), kCallChannel1Row, kCall1.mid(1));
    const Rows shown = sharedRowsOf(*h.list());
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    QCOMPARE(h.backUp(1)->cell(1, ColName), QString("SECOND"));
    QCOMPARE(sharedRowsOf(*h.list()), shown);
    QCOMPARE(shown, sharedExpected({{0, kEdge1A}, {6, kCall1}}));
    for (int bank = 0; bank < kBanks; ++bank)
        QCOMPARE(sharedRowsOf(*h.backUp(bank)), shown);
}

// The user's marked edits of the scan edges and call channels (on show with bank C) and of
// channel 99 of banks B and C. Every document here carries bank B and not bank C. One that gives
// the shared rows replaces the marked ones and bank B's channel 99: the load asks first, naming
// the three, and "No" loads nothing. One whose lists stop before the shared rows names bank B's
// channel alone, and the marked shared rows stay as they are.
void OlderDocumentsSharedRowsTest::sharedMarksAskOnlyWhenTheDocumentGivesThem_data()
{
    QTest::addColumn<bool>("givesShared");
    QTest::addColumn<qb::Notifier::Answer>("answer");
    QTest::newRow("gives them, No") << true << qb::Notifier::Answer::No;
    QTest::newRow("gives them, Yes") << true << qb::Notifier::Answer::Yes;
    QTest::newRow("stops before them") << false << qb::Notifier::Answer::Yes;
}

void OlderDocumentsSharedRowsTest::sharedMarksAskOnlyWhenTheDocumentGivesThem()
{
    QFETCH(bool, givesShared);
    QFETCH(qb::Notifier::Answer, answer);
    const QMap<int, QStringList> read{{0, kEdge1A}, {6, kCall1}};
    QTemporaryDir dir;
    const QString path = dir.filePath("document.plist");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray document =
            givesShared ? documentOf({{1, startingRows()}, {3, bankWith(read)}})
                        : documentOf({{1, startingRows().mid(0, 99)}, {3, {{"1", "FIRST"}}}});
        QCOMPARE(file.write(document), document.size());
    }
    DocumentsHarness h;
    auto *bankPopup = h.get<QComboBox>("PopBank");
    bankPopup->setCurrentIndex(2);
    const QStringList edge{"1A", "MYEDGE", "21000.000", "CW", "1",   "-",
                           "-",  "-",      "-",         "",   "Off", "Off"};
    const QStringList call{"C1",  "MYCALL", "145250.000", "FM", "1",   "Off",
                           "Off", "Off",    "-",          "",   "Off", "Off"};
    const QStringList channel99{"99", "MY99", "7099.000", "LSB", "1",   "-",
                                "-",  "-",    "-",        "",    "Off", "Off"};
    DocumentsHarness::putRow(*h.list(), kFirstScanEdgeRow, edge.mid(1), true);
    DocumentsHarness::putRow(*h.list(), kCallChannel1Row, call.mid(1), true);
    DocumentsHarness::putRow(*h.list(), kLastRegularRow, channel99.mid(1), true);
    DocumentsHarness::putRow(*h.backUp(1), kLastRegularRow, channel99.mid(1), true);

    h.notes().queueYesNo(answer);
    h.notes().queueOpenPath(path);
    h.documents().FileLoadasfromFile_Action();
    QCOMPARE(h.notes().messages(), QStringList());
    const QString asked =
        givesShared
            ? "3 channels are marked \"Write\" and not yet written to the radio.\n\nLoad "
              "all from the file now and replace them? Choose No to load nothing and keep "
              "them."
            : "1 channel is marked \"Write\" and not yet written to the radio.\n\nLoad "
              "all from the file now and replace it? Choose No to load nothing and keep it.";
    QCOMPARE(h.notes().questions(), QStringList{asked});

    const bool replaced = givesShared && answer == qb::Notifier::Answer::Yes;
    // Bank C as the user left it, through whichever bank the load put on show.
    bankPopup->setCurrentIndex(2);
    QCOMPARE(DocumentsHarness::cells(*h.list(), kFirstScanEdgeRow),
             full(replaced ? kEdge1A : edge));
    QCOMPARE(DocumentsHarness::cells(*h.list(), kCallChannel1Row), full(replaced ? kCall1 : call));
    QCOMPARE(h.list()->cellCheck(kFirstScanEdgeRow, ColWrite), !replaced);
    QCOMPARE(h.list()->cellCheck(kCallChannel1Row, ColWrite), !replaced);
    // Bank C's own channel 99: no document here carries bank C.
    QCOMPARE(DocumentsHarness::cells(*h.list(), kLastRegularRow), full(channel99));
    QVERIFY(h.list()->cellCheck(kLastRegularRow, ColWrite));
    // Bank B's: every document here carries bank B.
    const bool replacedB = !givesShared || answer == qb::Notifier::Answer::Yes;
    bankPopup->setCurrentIndex(1);
    QCOMPARE(DocumentsHarness::cells(*h.list(), kLastRegularRow),
             full(replacedB ? QStringList{"99", "Blank"} : channel99));
    QCOMPARE(h.list()->cellCheck(kLastRegularRow, ColWrite), !replacedB);
}

QB_TEST_MAIN(OlderDocumentsSharedRowsTest)
#include "test_older_documents_shared_rows.moc"
