// Instances of the program on one preferences folder keep their unsent edits apart. The first is
// a copy of this test program started as a process of its own, with 99 channels of bank A marked
// "Write"; the second is a window of this process, started while the first runs, with 99 of bank
// B. The second offers nothing of the first's and deletes nothing; one is killed (SIGKILL), the
// other ends by a logout or quits, in either order, and the next start offers each set the ending
// left: both, or the killed one's when the other quit (a Quit lets its own go). Files of several
// ended instances that edit the same channel or register are offered one at a time, the later at a
// later start; a full disk, where no lock can be made, still offers a file, which a Quit that lets
// the marks go lets go too; a lock its dead owner left behind, even one cut short, does not hide
// the file beside it, and another machine's lock is never taken for stale by its age; a file that
// came as its slot's lock was taken is a dead instance's all the same.

#include "app/EditRecovery.h"
#include "app/MainWindow.h"
#include "app/RecoveryFiles.h"
#include "pages/channels/EditsFile.h"
#include "pages/channels/MemoryRow.h"
#include "pages/channels/RegisterRow.h"
#include "plist/Plist.h"
#include "support/ChildProcess.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"
#include "ui/ListBox.h"
#include "ui/ShownText.h"

#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

using qb::test::ScriptedNotifier;
using qb::test::TestSandbox;
using Answer = qb::Notifier::Answer;

namespace {

// Set in the copy: the bank (0 for A) whose channels it marks.
constexpr char kInstanceBank[] = "QB_RECOVERY_INSTANCE_BANK";
constexpr char kKept[] = "kept in ";
constexpr int kMarked = 99;

// The question about channels 1 to count of a bank.
QString asked(int count, char bank)
{
    return QString::number(count) +
           " channels edited and not written on the \"Memories\" page (bank " + bank +
           "): restore them?\nBank " + bank + ": 1 to " + QString::number(count) +
           "\n\nRestored, they keep their marks and reach the radio only when written. No "
           "forgets them.";
}

std::unique_ptr<qb::MainWindow> startWindow()
{
    auto window = std::make_unique<qb::MainWindow>();
    window->setQuitAction([] {});
    window->Event_Open();
    return window;
}

// An instance marks channel 1 for "Write" and ends with no close, as a kill ends it: the
// recovery file it leaves, or nothing when none came.
QString leaveChannelOneMarked()
{
    const std::unique_ptr<qb::MainWindow> window = startWindow();
    window->control<qb::ListBox>("ListMem")->setCellCheck(0, qb::ColWrite, true);
    const QString file = qb::recovery::filePath(1);
    return QTest::qWaitFor([&file] { return QFile::exists(file); }) ? file : QString();
}

// Channel n of a bank named, as a recovery file keeps it.
qb::MarkedEdits::Channel channelOf(int bank, int channel, const QString &name)
{
    QStringList cells{QString::number(channel), name, "145500.000", "FM", "1"};
    while (cells.size() < qb::ColWrite)
        cells.append(QString());
    return {bank, channel - 1, cells};
}

qb::MarkedEdits::Channel channelA(int channel, const QString &name)
{
    return channelOf(0, channel, name);
}

bool writeRecoveryFile(int slot, const QList<qb::MarkedEdits::Channel> &channels)
{
    if (!QDir().mkpath(QFileInfo(qb::recovery::filePath(slot)).absolutePath()))
        return false;
    qb::MarkedEdits edits;
    edits.channels = channels;
    qb::plist document(qb::recovery::filePath(slot));
    qb::storeMarkedEdits(document.root, edits);
    return document.Save();
}

// The names of bank A's channels marked "Write", by channel.
QMap<int, QString> markedInBankA(qb::MainWindow &window)
{
    QMap<int, QString> marked;
    for (const auto &channel :
         qb::markedEdits(window.controls(), window.state().CurrentBank).channels) {
        if (channel.bank == 0)
            marked.insert(channel.row + 1, channel.cells.value(qb::ColName));
    }
    return marked;
}

// Every box says its own words whole: a line the box would cut, or lines it would leave out,
// stand whole in its details.
void boxesShowTheirWords(const ScriptedNotifier &notes)
{
    for (qsizetype i = 0; i < notes.questions().size(); ++i) {
        const QString &text = notes.questions().at(i);
        QVERIFY2(qb::boxText(text) == text || notes.questionDetails().value(i) == text,
                 qPrintable(text));
    }
    for (qsizetype i = 0; i < notes.messages().size(); ++i) {
        const QString &text = notes.messages().at(i);
        QVERIFY2(qb::boxText(text) == text, qPrintable(text));
    }
}

// Channels 1 to 99 of the bank marked "Write", as an import into it leaves them.
void markBank(qb::MainWindow &window, int bank)
{
    window.control<QComboBox>("PopBank")->setCurrentIndex(bank);
    auto *table = window.control<qb::ListBox>("ListMem");
    for (int row = 0; row < kMarked; ++row)
        table->setCellCheck(row, qb::ColWrite, true);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<qb::MarkedEdits> editsIn(const QString &path)
{
    qb::plist document(path);
    QString problem;
    return qb::readMarkedEdits(document, &problem);
}

// The channels a recovery file holds, by bank; empty for a file that does not read.
QList<int> channelsByBank(const QString &path)
{
    qb::plist document(path);
    QString problem;
    const std::optional<qb::MarkedEdits> edits = qb::readMarkedEdits(document, &problem);
    QList<int> counts(qb::kBanks, 0);
    for (const auto &channel : edits ? edits->channels : QList<qb::MarkedEdits::Channel>())
        ++counts[channel.bank];
    return counts;
}

QList<int> markedByBank(qb::MainWindow &window)
{
    QList<int> counts(qb::kBanks, 0);
    for (const auto &channel :
         qb::markedEdits(window.controls(), window.state().CurrentBank).channels)
        ++counts[channel.bank];
    return counts;
}

// The copy's part: an instance that marks its bank, says where it keeps the marks and runs until
// it is killed.
void runAsTheFirstInstance(int bank)
{
    auto &notes = ScriptedNotifier::install();
    const std::unique_ptr<qb::MainWindow> window = startWindow();
    QCOMPARE(notes.questions(), QStringList());
    markBank(*window, bank);
    const auto *recovery = window->subsystem<qb::EditRecovery>();
    QTRY_COMPARE(channelsByBank(recovery->ownPath()).value(bank), kMarked);
    std::printf("%s%s\n", kKept, qPrintable(recovery->ownPath()));
    std::fflush(stdout);
    // Killed by the test; a copy whose test is gone does not linger.
    const pid_t parent = getppid();
    const QDeadlineTimer limit(120000);
    while (getppid() == parent && !limit.hasExpired())
        QTest::qWait(50);
    QFAIL("the first instance was not killed");
}

} // namespace

class EditRecoveryInstancesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (qEnvironmentVariableIsSet(kInstanceBank))
            return;
        sandbox_ = std::make_unique<TestSandbox>();
        QVERIFY(sandbox_->isValid());
    }
    void cleanup()
    {
        sandbox_.reset();
        qb::setNotifier(nullptr);
    }

    void twoInstancesKeepTheirOwnEdits_data();
    void twoInstancesKeepTheirOwnEdits();
    void editsOfTheSameRowWaitForTheNextStart_data();
    void editsOfTheSameRowWaitForTheNextStart();
    void editsThatWaitedAreOfferedFirst_data();
    void editsThatWaitedAreOfferedFirst();
    void aLongQuestionIsWholeInItsDetails();
    void editsAreOfferedOnAFullDisk();
    void aQuitOnAFullDiskLetsTheRestoredEditsGo();
    void aWriteOnAFullDiskLetsTheRestoredEditsGo();
    void aDiskFillingKeepsTheEditsKeptBefore();
    void aLockItsOwnerLeftBehind_data();
    void aLockItsOwnerLeftBehind();
    void onlyTheNamesOfSlotsAreSlots();
    void aFileThatCameAsTheLockWasTakenIsNotClaimed();

private:
    std::unique_ptr<TestSandbox> sandbox_;
};

void EditRecoveryInstancesTest::twoInstancesKeepTheirOwnEdits_data()
{
    QTest::addColumn<bool>("quits");
    QTest::addColumn<bool>("killedFirst");
    QTest::newRow("the second ends by a logout, then the first is killed") << false << false;
    QTest::newRow("the first is killed, then the second ends by a logout") << false << true;
    QTest::newRow("the second quits, then the first is killed") << true << false;
    QTest::newRow("the first is killed, then the second quits") << true << true;
}

void EditRecoveryInstancesTest::twoInstancesKeepTheirOwnEdits()
{
    if (qEnvironmentVariableIsSet(kInstanceBank)) {
        runAsTheFirstInstance(qEnvironmentVariableIntValue(kInstanceBank));
        return;
    }
    QFETCH(bool, quits);
    QFETCH(bool, killedFirst);
    constexpr int bankA = 0;
    constexpr int bankB = 1;

    QProcess first;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kInstanceBank, QString::number(bankA));
    first.setProcessEnvironment(environment);
    first.start(QCoreApplication::applicationFilePath(),
                qb::test::argumentsForThisTest(
                    {QStringLiteral("twoInstancesKeepTheirOwnEdits:") + QTest::currentDataTag()}));
    QVERIFY2(first.waitForStarted(), qPrintable(first.errorString()));
    const auto killFirst = [&first] {
        first.kill();
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);
    };
    QByteArray said;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     first.waitForReadyRead(100);
                     said += first.readAllStandardOutput();
                     return said.contains(kKept) && said.endsWith('\n');
                 },
                 60000),
             said.constData());
    const QString firstFile = QString::fromLocal8Bit(said.mid(said.indexOf(kKept) + qstrlen(kKept)))
                                  .section('\n', 0, 0)
                                  .trimmed();
    const QByteArray firstBytes = bytesOf(firstFile);
    QCOMPARE(channelsByBank(firstFile).value(bankA), kMarked);

    // Started while the first runs: nothing of the first's is offered, and a No would forget it.
    auto &notes = ScriptedNotifier::install();
    notes.setDefaultYesNo(Answer::No);
    std::unique_ptr<qb::MainWindow> second = startWindow();
    QCOMPARE(notes.questions(), QStringList());
    QCOMPARE(notes.messages(), QStringList());
    markBank(*second, bankB);
    const auto *recovery = second->subsystem<qb::EditRecovery>();
    QTRY_COMPARE(channelsByBank(recovery->ownPath()).value(bankB), kMarked);
    const QString secondFile = recovery->ownPath();
    QVERIFY(secondFile != firstFile);
    QCOMPARE(bytesOf(firstFile), firstBytes);

    if (killedFirst)
        killFirst();
    if (quits) {
        // Quit asks about the marks; its Yes lets the second's go, and only them.
        notes.setDefaultYesNo(Answer::Yes);
        second->close();
        QVERIFY(!QFile::exists(secondFile));
    } else {
        second->endAsQuit();
    }
    second.reset();
    QCOMPARE(bytesOf(firstFile), firstBytes);
    if (!killedFirst)
        killFirst();
    if (QTest::currentTestFailed())
        return;

    // The next start offers each set that was left, one question each, and restores them all.
    notes.clear();
    notes.setDefaultYesNo(Answer::Yes);
    const std::unique_ptr<qb::MainWindow> next = startWindow();
    QStringList offered{asked(kMarked, 'A')};
    if (!quits)
        offered.append(asked(kMarked, 'B'));
    QCOMPARE(notes.questions(), offered);
    QCOMPARE(notes.messages(), QStringList());
    const QList<int> expected{kMarked, quits ? 0 : kMarked, 0, 0, 0};
    QCOMPARE(markedByBank(*next), expected);
    // One file holds them all now.
    QTRY_COMPARE(qb::recovery::slotsOnDisk(), QList<int>{1});
    QCOMPARE(channelsByBank(qb::recovery::filePath(1)), expected);
}

void EditRecoveryInstancesTest::editsOfTheSameRowWaitForTheNextStart_data()
{
    QTest::addColumn<bool>("aRegister");
    QTest::newRow("channel A1") << false;
    QTest::newRow("register 20m/2") << true;
}

// Two ended instances left an edit of the same row each (channel A1, or the register 20m/2): the
// first file's is offered and restored; the second's would be restored over it, so it is kept,
// named, and offered once the first is written.
void EditRecoveryInstancesTest::editsOfTheSameRowWaitForTheNextStart()
{
    QFETCH(bool, aRegister);
    constexpr int kRow20m2 = 13;
    auto &notes = ScriptedNotifier::install();
    notes.setDefaultYesNo(Answer::Yes);
    std::unique_ptr<qb::MainWindow> window;
    if (aRegister) {
        qb::MarkedEdits edits;
        edits.registers.append(
            {kRow20m2, {"20m/2", "14100.500", "USB", "1", "-", "-", "-", "-", ""}});
        QVERIFY(QDir().mkpath(QFileInfo(qb::recovery::filePath(1)).absolutePath()));
        qb::plist document(qb::recovery::filePath(1));
        qb::storeMarkedEdits(document.root, edits);
        QVERIFY(document.Save());
    } else {
        window = startWindow();
        window->control<qb::ListBox>("ListMem")->setCellCheck(0, qb::ColWrite, true);
        QTRY_VERIFY(QFile::exists(qb::recovery::filePath(1)));
        // Ended with no close, as a kill ends it; the other instance's file alike.
        window.reset();
    }
    const QString later = qb::recovery::filePath(2);
    QVERIFY(QFile::copy(qb::recovery::filePath(1), later));
    const std::optional<qb::MarkedEdits> laterEdits = editsIn(later);
    QVERIFY(laterEdits);
    const QString one = aRegister
                            ? "1 register edited and not written on the \"VFO Register\" page"
                            : "1 channel edited and not written on the \"Memories\" page (bank A)";
    const QString named = aRegister ? "VFO Register: 20m/2" : "Bank A: 1";
    const QString question = one + ": restore it?\n" + named +
                             "\n\nRestored, it keeps its mark and reaches the radio only when "
                             "written. No forgets it.";
    const auto list = [&] {
        return window->control<qb::ListBox>(aRegister ? "ListVFO" : "ListMem");
    };
    const auto marked = [&] {
        return aRegister ? list()->cell(kRow20m2, qb::regtable::Edit) == QStringLiteral("X")
                         : list()->cellCheck(0, qb::ColWrite);
    };

    window = startWindow();
    QCOMPARE(notes.questions(), QStringList{question});
    QCOMPARE(notes.messages(),
             QStringList{"Also kept when Quillbarrow last ended: " + one + ".\n" + named +
                         "\n\nNot offered now: the same channels or registers were just "
                         "restored. Offered at the next start, kept in\n" +
                         QFileInfo(later).absoluteFilePath() + '.'});
    QVERIFY(marked());
    // Written to the radio, the mark goes, and its file with it; the other stays, holding the
    // same edit.
    if (aRegister)
        list()->setCell(kRow20m2, qb::regtable::Edit, QString());
    else
        list()->setCellCheck(0, qb::ColWrite, false);
    QTRY_VERIFY(!QFile::exists(qb::recovery::filePath(1)));
    QCOMPARE(editsIn(later), laterEdits);
    window.reset();

    notes.clear();
    window = startWindow();
    QCOMPARE(notes.questions(), QStringList{question});
    QCOMPARE(notes.messages(), QStringList());
    QVERIFY(marked());
}

void EditRecoveryInstancesTest::editsThatWaitedAreOfferedFirst_data()
{
    QTest::addColumn<bool>("seven");
    QTest::newRow("the second file partly on the rows restored") << true;
    QTest::newRow("the second file wholly on the rows restored") << false;
}

// Two instances killed, each having edited channel A3, one of them channel A7 too: the next start
// offers the first file, and of the second what no restored edit clashes with (A7, when it has
// it), naming the channels; its A3 waits in its file, named with the file. That start killed as
// well, the next offers the edit that waited first, and the one restored over it waits in turn:
// every edit is offered, none lost, also when nothing of the second file was offered at all.
void EditRecoveryInstancesTest::editsThatWaitedAreOfferedFirst()
{
    QFETCH(bool, seven);
    auto &notes = ScriptedNotifier::install();
    notes.setDefaultYesNo(Answer::Yes);
    QVERIFY(writeRecoveryFile(1, {channelA(3, "FIRST")}));
    QList<qb::MarkedEdits::Channel> second{channelA(3, "SECOND")};
    if (seven)
        second.append(channelA(7, "SEVEN"));
    QVERIFY(writeRecoveryFile(2, second));
    const auto one = [](int channel) {
        return "1 channel edited and not written on the \"Memories\" page (bank A): restore "
               "it?\nBank A: " +
               QString::number(channel) +
               "\n\nRestored, it keeps its mark and reaches the radio only when written. No "
               "forgets it.";
    };
    const auto waits = [](int slot) {
        return "Also kept when Quillbarrow last ended: 1 channel edited and not written on the "
               "\"Memories\" page (bank A).\nBank A: 3\n\nNot offered now: the same channels "
               "or registers were just restored. Offered at the next start, kept in\n" +
               QFileInfo(qb::recovery::filePath(slot)).absoluteFilePath() + '.';
    };

    const QStringList offered = seven ? QStringList{one(3), one(7)} : QStringList{one(3)};
    const auto withSeven = [seven](QMap<int, QString> marked) {
        if (seven)
            marked.insert(7, "SEVEN");
        return marked;
    };
    std::unique_ptr<qb::MainWindow> window = startWindow();
    QCOMPARE(notes.questions(), offered);
    QCOMPARE(notes.messages(), QStringList{waits(2)});
    QCOMPARE(notes.details(), QStringList{waits(2)});
    boxesShowTheirWords(notes);
    QCOMPARE(markedInBankA(*window), withSeven({{3, "FIRST"}}));
    // Once this instance keeps what it restored, the second file holds only what waits.
    const auto holds = [](int slot) {
        qb::plist document(qb::recovery::filePath(slot));
        QString problem;
        const auto edits = qb::readMarkedEdits(document, &problem);
        QStringList names;
        for (const auto &channel : edits ? edits->channels : QList<qb::MarkedEdits::Channel>())
            names.append(channel.cells.value(qb::ColChannel) + ' ' +
                         channel.cells.value(qb::ColName));
        return names;
    };
    QTRY_COMPARE(holds(2), QStringList{"3 SECOND"});
    QTRY_COMPARE(holds(1), seven ? QStringList({"3 FIRST", "7 SEVEN"}) : QStringList{"3 FIRST"});
    // Killed.
    window.reset();

    notes.clear();
    window = startWindow();
    QCOMPARE(notes.questions(), offered);
    QCOMPARE(notes.messages(), QStringList{waits(1)});
    boxesShowTheirWords(notes);
    QCOMPARE(markedInBankA(*window), withSeven({{3, "SECOND"}}));
    QTRY_COMPARE(holds(1), QStringList{"3 FIRST"});
    // A Quit that lets the marks go lets go what it restored, never what waits.
    window->close();
    window.reset();
    QCOMPARE(qb::recovery::slotsOnDisk(), QList<int>{1});

    notes.clear();
    window = startWindow();
    QCOMPARE(notes.questions(), QStringList{one(3)});
    QCOMPARE(notes.messages(), QStringList());
    QCOMPARE(markedInBankA(*window), (QMap<int, QString>{{3, "FIRST"}}));
}

// Every other channel of every bank edited: the question names them all, more than its box shows,
// and the box keeps the whole question in its details.
void EditRecoveryInstancesTest::aLongQuestionIsWholeInItsDetails()
{
    auto &notes = ScriptedNotifier::install();
    notes.setDefaultYesNo(Answer::No);
    QList<qb::MarkedEdits::Channel> channels;
    for (int bank = 0; bank < qb::kBanks; ++bank) {
        for (int channel = 1; channel <= kMarked; channel += 2)
            channels.append(channelOf(bank, channel, "ODD"));
    }
    QVERIFY(writeRecoveryFile(1, channels));
    const std::unique_ptr<qb::MainWindow> window = startWindow();
    QCOMPARE(notes.questions().size(), 1);
    const QString question = notes.questions().constFirst();
    QVERIFY2(question.contains("\nBank E: 1, 3, 5,") &&
                 question.contains("\n97 and 99\n\nRestored"),
             qPrintable(question));
    QVERIFY(qb::boxText(question) != question);
    QCOMPARE(notes.questionDetails(), QStringList{question});
}

// On a disk that takes no byte more no lock can be made, by this instance or any other: a file an
// ended instance left is offered all the same. Restored, its edits stay in it, as this instance
// can keep nothing, which it says once, naming the file it would have kept them in (the first
// free slot's, not the file it restored) and the file they stay in.
void EditRecoveryInstancesTest::editsAreOfferedOnAFullDisk()
{
    auto &notes = ScriptedNotifier::install();
    std::unique_ptr<qb::MainWindow> window;
    const QString file = leaveChannelOneMarked();
    QVERIFY(!file.isEmpty());
    const QByteArray bytes = bytesOf(file);
    notes.setDefaultYesNo(Answer::Yes);
    const int outcome = qb::test::runUnderWriteLimit(0, [&] {
        window = startWindow();
        const bool restored = notes.questions().size() == 1 &&
                              window->control<qb::ListBox>("ListMem")->cellCheck(0, qb::ColWrite);
        const bool said =
            QTest::qWaitFor([&] { return !notes.messages().isEmpty(); }, 10000) &&
            notes.messages() == QStringList{notes.messages().constFirst()} &&
            notes.messages().constFirst().startsWith(
                "The latest edits not written to the radio are not kept for a restart: ") &&
            notes.messages().constFirst().contains(qb::shownPath(qb::recovery::filePath(2))) &&
            notes.messages().constFirst().endsWith("stay in\n" + qb::shownPath(file) +
                                                   "\nand are offered at the next start.");
        return restored && said && bytesOf(file) == bytes ? 0 : 1;
    });
    QCOMPARE(outcome, 0);
    QCOMPARE(bytesOf(file), bytes);
}

// Restored on a full disk, the edits stay only in the file they came from: Quit, whose Yes lets
// the marks go, lets that file go with them, and the next start offers nothing.
void EditRecoveryInstancesTest::aQuitOnAFullDiskLetsTheRestoredEditsGo()
{
    auto &notes = ScriptedNotifier::install();
    std::unique_ptr<qb::MainWindow> window;
    const QString file = leaveChannelOneMarked();
    QVERIFY(!file.isEmpty());
    notes.setDefaultYesNo(Answer::Yes);
    const int outcome = qb::test::runUnderWriteLimit(0, [&] {
        window = startWindow();
        const bool restored = notes.questions().size() == 1 &&
                              window->control<qb::ListBox>("ListMem")->cellCheck(0, qb::ColWrite);
        const bool there = QFile::exists(file);
        window->close();
        return restored && there && !QFile::exists(file) ? 0 : 1;
    });
    QCOMPARE(outcome, 0);
    QVERIFY(!QFile::exists(file));
    notes.clear();
    window = startWindow();
    QCOMPARE(notes.questions(), QStringList());
}

// Restored on a full disk, the edits stay only in the file they came from: writing the channel,
// which takes its mark off, lets that file go, and the next start offers nothing. An edit made
// meanwhile, which the disk does not keep either, says nothing more: the failure is said once.
void EditRecoveryInstancesTest::aWriteOnAFullDiskLetsTheRestoredEditsGo()
{
    auto &notes = ScriptedNotifier::install();
    std::unique_ptr<qb::MainWindow> window;
    const QString file = leaveChannelOneMarked();
    QVERIFY(!file.isEmpty());
    notes.setDefaultYesNo(Answer::Yes);
    const int outcome = qb::test::runUnderWriteLimit(0, [&] {
        window = startWindow();
        auto *memories = window->control<qb::ListBox>("ListMem");
        const bool restored = notes.questions().size() == 1 && memories->cellCheck(0, qb::ColWrite);
        const bool there = QFile::exists(file);
        // The edits could not be kept in a file of this instance's, which it says.
        const bool said = QTest::qWaitFor([&] { return !notes.messages().isEmpty(); }, 10000);
        // Another channel marked: its write, refused too, runs before the marks go.
        memories->setCellCheck(1, qb::ColWrite, true);
        QCoreApplication::processEvents();
        memories->setCellCheck(1, qb::ColWrite, false);
        memories->setCellCheck(0, qb::ColWrite, false);
        const bool gone = QTest::qWaitFor([&file] { return !QFile::exists(file); }, 10000);
        const bool saidOnce = notes.messages().size() == 1;
        if (!saidOnce)
            std::fprintf(stderr, "said: %s\n", qPrintable(notes.messages().join(u'|')));
        return restored && there && said && gone && saidOnce ? 0 : 1;
    });
    QCOMPARE(outcome, 0);
    QVERIFY(!QFile::exists(file));
    notes.clear();
    window = startWindow();
    QCOMPARE(notes.questions(), QStringList());
}

// The disk fills as the file is written again (the file of one channel fits, the file of ten does
// not, and waits in the device's buffer until it goes to the disk whole): the box says why, in the
// system's words, and that the edits kept before stay in the file, whole, which the next start
// offers.
void EditRecoveryInstancesTest::aDiskFillingKeepsTheEditsKeptBefore()
{
    auto &notes = ScriptedNotifier::install();
    std::unique_ptr<qb::MainWindow> window;
    const QString file = leaveChannelOneMarked();
    QVERIFY(!file.isEmpty());
    const QByteArray bytes = bytesOf(file);
    notes.setDefaultYesNo(Answer::Yes);
    QString said;
    const int outcome = qb::test::runUnderWriteLimit(rlim_t(bytes.size() + 200), [&] {
        window = startWindow();
        auto *memories = window->control<qb::ListBox>("ListMem");
        if (notes.questions().size() != 1 || !memories->cellCheck(0, qb::ColWrite))
            return 1;
        for (int row = 1; row < 10; ++row)
            memories->setCellCheck(row, qb::ColWrite, true);
        if (!QTest::qWaitFor([&] { return !notes.messages().isEmpty(); }, 10000))
            return 2;
        const QString expected =
            "The latest edits not written to the radio are not kept for a restart: " +
            qb::shownPath(file) +
            " was not saved: " + QString::fromLocal8Bit(std::strerror(EFBIG)) +
            "\n\nThe edits kept before stay in\n" + qb::shownPath(file) +
            "\nand are offered at the next start.";
        if (notes.messages() != QStringList{expected}) {
            std::fprintf(stderr, "said: %s\n", qPrintable(notes.messages().join(u'|')));
            return 3;
        }
        return 0;
    });
    QCOMPARE(outcome, 0);
    QCOMPARE(bytesOf(file), bytes);
    window.reset();
    notes.clear();
    window = startWindow();
    QCOMPARE(notes.questions().size(), 1);
    QVERIFY2(notes.questions().constFirst().startsWith("1 channel edited "),
             qPrintable(notes.questions().constFirst()));
}

void EditRecoveryInstancesTest::aLockItsOwnerLeftBehind_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("offered");
    QTest::newRow("naming a process that ended") << "ended" << 0 << true;
    // Its owner died as it made it, a power cut say.
    QTest::newRow("naming no owner, made an hour ago") << "" << 3600 << true;
    // Its owner may be writing its name into it now.
    QTest::newRow("naming no owner, made just now") << "" << 0 << false;
    // A home folder shared between machines: whether an instance there runs cannot be told, and
    // one that runs for hours keeps its lock as old as it is.
    QTest::newRow("of another machine, made a day ago") << "elsewhere" << 86400 << false;
}

// A lock left beside a file that an ended instance kept: the file is offered unless the lock may
// be a running instance's, and is then left as it is.
void EditRecoveryInstancesTest::aLockItsOwnerLeftBehind()
{
    QFETCH(QString, owner);
    QFETCH(int, ageSeconds);
    QFETCH(bool, offered);
    auto &notes = ScriptedNotifier::install();
    std::unique_ptr<qb::MainWindow> window;
    const QString file = leaveChannelOneMarked();
    QVERIFY(!file.isEmpty());
    const QByteArray bytes = bytesOf(file);

    QByteArray named;
    if (owner == QLatin1String("ended")) {
        QProcess ended;
        ended.start("true", {});
        QVERIFY(ended.waitForStarted(30000));
        named = QByteArray::number(ended.processId()) + "\nquillbarrow\n\n";
        QVERIFY(ended.waitForFinished(30000));
    } else if (!owner.isEmpty()) {
        // As a running instance there names itself: its process, the program, its machine.
        named = QByteArray::number(QCoreApplication::applicationPid()) + "\nquillbarrow\n" +
                owner.toLatin1() + ".example\nd0e0c0b0a0\n";
    }
    QFile lock(qb::recovery::lockPath(1));
    // Written out before its time is set: the close would make it new again.
    QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write(named) == named.size() && lock.flush());
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    lock.close();

    notes.setDefaultYesNo(Answer::Yes);
    window = startWindow();
    QCOMPARE(notes.questions().size(), offered ? 1 : 0);
    QCOMPARE(window->control<qb::ListBox>("ListMem")->cellCheck(0, qb::ColWrite), offered);
    if (!offered)
        QCOMPARE(bytesOf(file), bytes);
}

// The files a start offers are those named as a slot's file is named, and no other: a name
// numbered otherwise ("-1", "-02", "-1000"), a lock or a file moved aside is no slot's.
void EditRecoveryInstancesTest::onlyTheNamesOfSlotsAreSlots()
{
    const QDir folder = QFileInfo(qb::recovery::filePath(1)).dir();
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    for (const char *name : {"QuillbarrowRecovery.plist", "QuillbarrowRecovery-2.plist",
                             "QuillbarrowRecovery-1.plist", "QuillbarrowRecovery-02.plist",
                             "QuillbarrowRecovery-1000.plist", "QuillbarrowRecovery-999.plist",
                             "QuillbarrowRecovery-3.lock", "QuillbarrowRecovery-4.damaged.plist"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(qb::recovery::slotsOnDisk(), QList<int>({1, 2, 999}));
}

// A slot's owner may write its file and die between the look for the file and the taking of its
// lock: the lock is then taken, and the file there is a dead instance's all the same, never this
// instance's to keep its edits in. Here the file is a link to the slot's lock, so that taking the
// lock makes it come.
void EditRecoveryInstancesTest::aFileThatCameAsTheLockWasTakenIsNotClaimed()
{
    QVERIFY(QDir().mkpath(QFileInfo(qb::recovery::filePath(1)).absolutePath()));
    QVERIFY(QFile::link(qb::recovery::lockPath(1), qb::recovery::filePath(1)));
    QVERIFY(!QFileInfo::exists(qb::recovery::filePath(1)));
    QString why;
    const std::optional<qb::recovery::SlotLock> own = qb::recovery::claimFreeSlot(&why);
    QVERIFY2(own.has_value(), qPrintable(why));
    QCOMPARE(own->slot(), 2);
    QVERIFY(own->held());
}

QB_TEST_MAIN(EditRecoveryInstancesTest)
#include "test_edit_recovery_instances.moc"
