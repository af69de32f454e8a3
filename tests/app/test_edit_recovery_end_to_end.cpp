// The edits a user holds and has not written outlive an end nobody answered for: the main window
// against the simulated IC-7000, in serial and in router mode. Channels marked "Write" in two
// banks and a register marked "X" are in the recovery file as soon as the event loop has run; an
// end by a signal (the window's endAsQuit) writes it whole before anything else, an end with no
// close at all (a kill) leaves what the loop wrote. The next start asks once, naming pages,
// banks, channels and registers: Yes puts values and marks back and sends nothing until the user
// writes; No forgets them and the file. A clean Quit removes it. A damaged file is named, restores
// nothing, is moved aside and never written over, and so is one that holds nothing the program can
// restore (a bank it lacks).

#include "app/EditRecovery.h"
#include "app/MainWindow.h"
#include "pages/channels/MemoryRow.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"
#include "ui/ShownText.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

using Answer = qb::Notifier::Answer;

constexpr int kRegisterMark = 9;
constexpr int kRow20m2 = 13; // 20 m, register 2
constexpr int kBankC = 2;

const QString kQuestion =
    "2 channels edited and not written on the \"Memories\" page (banks A and C) and 1 register "
    "edited and not written on the \"VFO Register\" page: restore them?\nBank A: 1\nBank C: 5\n"
    "VFO Register: 20m/2\n\nRestored, they keep their marks and reach the radio only when "
    "written. No forgets them.";

void fillRadio(sim::RadioState &radio)
{
    radio.memory(1, 1) = sim::simplexChannel(145600000, sim::FM, 1, "RADIO1");
    radio.memory(3, 5) = sim::simplexChannel(3700000, sim::LSB, 1, "BANKC5");
}

QStringList rowCells(const qb::ListBox &list, int row)
{
    QStringList cells;
    for (int column = 0; column < qb::kMemoryColumns - 1; ++column)
        cells.append(list.cell(row, column));
    return cells;
}

// The bank on show read, then its channel edited in the editor and stored with "Use".
void editChannel(WindowFixture &f, int row, const QString &name, const QString &kHz)
{
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    auto *list = f.control<qb::ListBox>("ListMem");
    list->setListIndex(row);
    QTRY_COMPARE(f.control<QLineEdit>("EditChannel")->text(), QString::number(row + 1));
    if (!name.isEmpty())
        f.control<QLineEdit>("EditName")->setText(name);
    f.control<QLineEdit>("EditQRG1")->setText(kHz);
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY(list->cellCheck(row, qb::ColWrite));
}

struct Held
{
    QStringList channelA1, channelC5, register20m2;
};

// "KEEPME" on 145500 kHz in A1, C5 on 7100 kHz (bank C left on show), 20m/2 on 14100.5 kHz.
Held editTwoBanksAndARegister(WindowFixture &f)
{
    Held held;
    editChannel(f, 0, "KEEPME", "145500");
    held.channelA1 = rowCells(*f.control<qb::ListBox>("ListMem"), 0);
    f.control<QComboBox>("PopBank")->setCurrentIndex(kBankC);
    editChannel(f, 4, QString(), "7100");
    held.channelC5 = rowCells(*f.control<qb::ListBox>("ListMem"), 4);
    f.control<QPushButton>("PushRead5")->click();
    [&] { QVERIFY(f.drain()); }();
    auto *registers = f.control<qb::ListBox>("ListVFO");
    registers->setListIndex(kRow20m2);
    f.control<QLineEdit>("EditQRG5")->setText("14100,5");
    f.control<QPushButton>("PushUse5")->click();
    [&] { QCOMPARE(registers->cell(kRow20m2, kRegisterMark), QString("X")); }();
    for (int column = 0; column < kRegisterMark; ++column)
        held.register20m2.append(registers->cell(kRow20m2, column));
    return held;
}

bool recoveryHolds(const QString &text)
{
    QFile file(qb::EditRecovery::filePath());
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8());
}

} // namespace

class EditRecoveryEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void editsComeBackAfterAnUnansweredEnd_data();
    void editsComeBackAfterAnUnansweredEnd();
    void aDeclinedRestoreForgetsTheEdits_data() { qb::test::addLinkModeRows(); }
    void aDeclinedRestoreForgetsTheEdits();
    void aCleanQuitRemovesTheFile();
    void aScanEdgeComesBackForEveryBank();
    void aDamagedFileIsNamedAndNotTrusted_data();
    void aDamagedFileIsNamedAndNotTrusted();
};

void EditRecoveryEndToEndTest::editsComeBackAfterAnUnansweredEnd_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("killed");
    for (const auto &[mode, name] : qb::test::linkModes()) {
        QTest::addRow("%s, a signal right after the edits", name) << mode << false;
        QTest::addRow("%s, killed", name) << mode << true;
    }
}

void EditRecoveryEndToEndTest::editsComeBackAfterAnUnansweredEnd()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, killed);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    QVERIFY(f.openLink() && f.drain());
    const Held held = editTwoBanksAndARegister(f);
    QVERIFY(!QTest::currentTestFailed());
    if (!killed) {
        // Nothing more of the loop runs: the end itself writes the file.
        f.window().endAsQuit();
    } else {
        // A kill runs nothing: the file is what the loop wrote as the edits came.
        QTRY_VERIFY(recoveryHolds("14100.500"));
    }
    QVERIFY(recoveryHolds("KEEPME") && recoveryHolds("14100.500"));

    f.radio().clearReceived();
    f.notifier().clear();
    f.notifier().queueYesNo(Answer::Yes);
    QVERIFY(f.reopenWindow());
    QCOMPARE(f.notifier().questions(), QStringList{kQuestion});
    QCOMPARE(f.notifier().messages(), QStringList());
    // Bank A on show, bank C in its hidden list, the register in its row: values and marks.
    auto *table = f.control<qb::ListBox>("ListMem");
    QCOMPARE(rowCells(*table, 0), held.channelA1);
    QVERIFY(table->cellCheck(0, qb::ColWrite));
    auto *bankC = f.control<qb::ListBox>("ListBackUp", kBankC);
    QCOMPARE(rowCells(*bankC, 4), held.channelC5);
    QVERIFY(bankC->cellCheck(4, qb::ColWrite));
    auto *registers = f.control<qb::ListBox>("ListVFO");
    QCOMPARE(registers->cell(kRow20m2, kRegisterMark), QString("X"));
    for (int column = 0; column < kRegisterMark; ++column)
        QCOMPARE(registers->cell(kRow20m2, column), held.register20m2.value(column));
    // Nothing reached the radio without the user's word.
    QVERIFY(f.openLink() && f.drain());
    QCOMPARE(f.radio().receivedHex("1A 00"), QStringList());
    QCOMPARE(f.radio().receivedHex("1A 01"), QStringList());
    QVERIFY(recoveryHolds("KEEPME"));

    // The user's word: "Write to TRX" writes the restored channel and takes its mark off.
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    QVERIFY(!table->cellCheck(0, qb::ColWrite));
    const auto &written = f.radio().state()->memory(1, 1);
    QVERIFY(written.has_value());
    QCOMPARE(QString::fromStdString(written->name).trimmed(), QString("KEEPME"));
    // Kept still: bank C and the register wait for theirs.
    QTRY_VERIFY(!recoveryHolds("KEEPME"));
    QVERIFY(recoveryHolds("14100.500"));
}

void EditRecoveryEndToEndTest::aDeclinedRestoreForgetsTheEdits()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    QVERIFY(f.openLink() && f.drain());
    editTwoBanksAndARegister(f);
    QVERIFY(!QTest::currentTestFailed());
    f.window().endAsQuit();
    QVERIFY(QFile::exists(qb::EditRecovery::filePath()));

    f.notifier().clear();
    f.notifier().queueYesNo(Answer::No);
    QVERIFY(f.reopenWindow());
    QCOMPARE(f.notifier().questions(), QStringList{kQuestion});
    QVERIFY(!QFile::exists(qb::EditRecovery::filePath()));
    QCOMPARE(f.control<qb::ListBox>("ListMem")->cell(0, qb::ColName), QString("Blank"));
    QVERIFY(!f.control<qb::ListBox>("ListMem")->cellCheck(0, qb::ColWrite));
    QVERIFY(!f.control<qb::ListBox>("ListBackUp", kBankC)->cellCheck(4, qb::ColWrite));
    QCOMPARE(f.control<qb::ListBox>("ListVFO")->cell(kRow20m2, kRegisterMark), QString());

    // The next start has nothing to offer.
    f.notifier().clear();
    QVERIFY(f.reopenWindow());
    QCOMPARE(f.notifier().questions(), QStringList());
}

// Quit asks about the marks; its Yes lets them go, and the file with them.
void EditRecoveryEndToEndTest::aCleanQuitRemovesTheFile()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.startOn(fillRadio), qPrintable(f.errorString()));
    QVERIFY(f.openLink() && f.drain());
    editChannel(f, 0, "KEEPME", "145500");
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY(recoveryHolds("KEEPME"));
    f.notifier().queueYesNo(Answer::Yes);
    f.closeWindow();
    QCOMPARE(f.quits(), 1);
    QVERIFY(!QFile::exists(qb::EditRecovery::filePath()));
}

// The scan edges and call channels are one set for all banks: a mark ticked on "1A" comes back on
// the table and in every bank's list.
void EditRecoveryEndToEndTest::aScanEdgeComesBackForEveryBank()
{
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    f.control<qb::ListBox>("ListMem")->setCellCheck(qb::kFirstScanEdgeRow, qb::ColWrite, true);
    QTRY_VERIFY(recoveryHolds("<string>1A</string>"));
    f.notifier().queueYesNo(Answer::Yes);
    QVERIFY(f.reopenWindow());
    QCOMPARE(f.notifier().questions(),
             QStringList{"1 channel edited and not written on the \"Memories\" page (scan edges "
                         "and call channels): restore it?\nScan edges and call channels: "
                         "1A\n\nRestored, it keeps its mark and reaches the radio only when "
                         "written. No forgets it."});
    QVERIFY(f.control<qb::ListBox>("ListMem")->cellCheck(qb::kFirstScanEdgeRow, qb::ColWrite));
    for (int bank = 0; bank < qb::kBanks; ++bank)
        QVERIFY(f.control<qb::ListBox>("ListBackUp", bank)
                    ->cellCheck(qb::kFirstScanEdgeRow, qb::ColWrite));
}

void EditRecoveryEndToEndTest::aDamagedFileIsNamedAndNotTrusted_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("why");
    const auto channel = [](const QByteArray &label, const QByteArray &name, const QByteArray &qrg,
                            const QByteArray &mode) {
        QByteArray row = "<array><string>" + label + "</string><string>" + name +
                         "</string><string>" + qrg + "</string><string>" + mode +
                         "</string><string>1</string>";
        for (int cell = 5; cell < 19; ++cell)
            row += "<string></string>";
        return row + "</array>";
    };
    const auto bank = [](const QByteArray &key, const QByteArray &rows) {
        return "<key>" + key +
               "</key><dict><key>default</key><string></string><key>elements</key>"
               "<array>" +
               rows + "</array></dict>";
    };
    const QByteArray good = channel("1", "KEEPME", "145500.000", "FM");
    QTest::newRow("no property list") << QByteArray("KEEPME 145500") << "Not a plist file";
    // The XML reader's words, with where it stopped reading.
    QTest::newRow("tags that do not pair") << QByteArray("<key>ListBackUp.0</dict>") << "mismatch";
    QTest::newRow("a mode no channel has")
        << bank("ListBackUp.0", good + channel("2", "X", "145500.000", "XYZ"))
        << "Bank A, channel 2, \"Mode\": \"XYZ\"";
    QTest::newRow("a frequency the radio cannot hold")
        << bank("ListBackUp.1", channel("7", "X", "99999999.000", "FM")) << "Bank B, channel 7";
    QTest::newRow("a name longer than the field")
        << bank("ListBackUp.0", channel("3", "TENLETTERS", "145500.000", "FM")) << "channel 3";
    QTest::newRow("no such channel")
        << bank("ListBackUp.0", channel("100", "X", "145500.000", "FM"))
        << "Bank A: no channel \"100\"";
    QTest::newRow("a channel twice") << bank("ListBackUp.4", good + good) << "channel 1 twice";
    QTest::newRow("a row too short")
        << bank("ListBackUp.0", "<array><string>1</string><string>X</string></array>")
        << "2 cells, not 19";
    QTest::newRow("a row of one cell") << bank("ListBackUp.0", "<array><string>1</string></array>")
                                       << "ListBackUp.0, row 1: 1 cell, not 19";
    QTest::newRow("a row of none")
        << bank("ListBackUp.0", "<array></array>") << "ListBackUp.0, row 1: 0 cells, not 19";
    // Named by its length, however many cells more it holds.
    QTest::newRow("a row too long")
        << bank("ListBackUp.0",
                good.chopped(qstrlen("</array>")) + "<string></string><string></string></array>")
        << "ListBackUp.0, row 1: 21 cells, not 19";
    QTest::newRow("a row that is no list")
        << bank("ListBackUp.0", "<string>1</string>") << "ListBackUp.0";
    QTest::newRow("only a bank the program lacks")
        << bank("ListBackUp.7", good) << "ListBackUp.7 holds nothing Quillbarrow can restore";
    QTest::newRow("a bank the program lacks beside one it has")
        << bank("ListBackUp.0", good) + bank("ListBackUp.5", good)
        << "ListBackUp.5 holds nothing Quillbarrow can restore";
    QTest::newRow("no edit") << bank("ListBackUp.0", "") << "it holds no edit";
    QTest::newRow("a register off its band")
        << bank("ListVFO.-2147483648",
                "<array><string>20m/2</string><string>7100.000</string><string>USB</string>"
                "<string>1</string><string>-</string><string>-</string><string>-</string>"
                "<string>-</string><string></string></array>")
        << "QRG is not for this band !";
}

void EditRecoveryEndToEndTest::aDamagedFileIsNamedAndNotTrusted()
{
    QFETCH(QByteArray, entries);
    QFETCH(QString, why);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const QByteArray bytes =
        entries.startsWith('<')
            ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
                  entries + "\n</dict>\n</plist>\n"
            : entries;
    QFile file(qb::EditRecovery::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    f.notifier().clear();
    f.notifier().setDefaultYesNo(Answer::Yes);
    QVERIFY(f.reopenWindow());
    QCOMPARE(f.notifier().questions(), QStringList());
    QCOMPARE(f.notifier().messages().size(), 1);
    const QString said = f.notifier().messages().constFirst();
    QVERIFY2(said.startsWith("The edits kept when Quillbarrow last ended were not restored: ") &&
                 said.contains("/QuillbarrowRecovery.plist is damaged.\n") && said.contains(why) &&
                 said.contains("It is kept as "),
             qPrintable(said));
    // As the box shows it: the path once and the reason on lines of their own, none cut inside
    // a sentence; the details hold both paths whole.
    QCOMPARE(said.count("QuillbarrowRecovery.plist"), 1);
    QVERIFY2(!said.contains("))") && !said.contains(".."), qPrintable(said));
    for (const QString &line : said.split('\n'))
        QVERIFY2(qb::shownWidth(line) <= qb::kShownLineWidth, qPrintable(line));
    const QString details = f.notifier().details().value(0);
    for (const QString &path : {qb::EditRecovery::filePath(), qb::EditRecovery::damagedPath()})
        QVERIFY2(details.contains(QFileInfo(path).absoluteFilePath()), qPrintable(details));
    auto *table = f.control<qb::ListBox>("ListMem");
    for (int row = 0; row < qb::kMemoryRows; ++row)
        QVERIFY(!table->cellCheck(row, qb::ColWrite));
    // Moved aside whole, never written over; new edits are kept again.
    QVERIFY(said.endsWith("/QuillbarrowRecovery.damaged.plist."));
    QFile aside(qb::EditRecovery::damagedPath());
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);
    QVERIFY(!QFile::exists(qb::EditRecovery::filePath()));
    table->setCellCheck(7, qb::ColWrite, true);
    QTRY_VERIFY(recoveryHolds("<string>8</string>"));
}

QB_TEST_MAIN(EditRecoveryEndToEndTest)
#include "test_edit_recovery_end_to_end.moc"
