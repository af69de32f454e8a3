// The registers marked "X" end to end: the main window against the simulated IC-7000, in serial
// and in router mode. A register the user edited and stored with "Use" and has not written stays
// in its row, marked, whatever the radio reports of it; "Read from TRX", "Read all from TRX" and
// the loads that replace the table ask first, naming how many are marked (channels marked
// "Write" too, in one question): "No" reads or loads nothing and keeps the marks, "Yes" takes
// them off and reads or loads.

#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/MarkedRows.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::kRegisterUse;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

using Answer = qb::Notifier::Answer;

constexpr int kMark = 9;     // the column of the write mark
constexpr int kRow20m2 = 13; // 20 m, register 2
constexpr int kRow2m2 = 31;  // 2 m, register 2
constexpr int kRow20m1 = 12; // 20 m, register 1

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

QStringList registerReads(WindowFixture &f)
{
    static const QRegularExpression request("^FE FE 70 00 1A 01 .. .. FD$");
    return f.radio().receivedHex("1A 01").filter(request);
}

// "Read from TRX" with nothing marked: no question, every register shown.
void readRegisters(WindowFixture &f)
{
    f.radio().clearReceived();
    f.control<QPushButton>("PushRead5")->click();
    QVERIFY(f.drain());
    qb::test::verifySentExactly(registerReads(f), 39, f.linkOwnFrames());
    QCOMPARE(f.notifier().questions(), QStringList());
    QCOMPARE(f.control<qb::ListBox>("ListVFO")->cell(kRow20m2, 1), QString("14074.000"));
}

// Two registers marked: 20m/2 on 14100.5 kHz, 2m/2 on 145675 kHz.
void markTwo(WindowFixture &f)
{
    useFrequency(f, kRegisterUse, kRow20m2, "14100,5");
    useFrequency(f, kRegisterUse, kRow2m2, "145675");
    QCOMPARE(f.notifier().messages(), QStringList());
}

// Memory channel A1 read from the radio, then edited and marked "Write".
void markChannelA1(WindowFixture &f)
{
    f.radio().state()->memory(1, 1) = sim::simplexChannel(145600000, sim::FM, 1, "RADIO1");
    f.control<QPushButton>("PushRead1")->click();
    QVERIFY(f.drain());
    auto *list = f.control<qb::ListBox>("ListMem");
    list->setListIndex(0);
    QTRY_COMPARE(f.control<QLineEdit>("EditChannel")->text(), QString("1"));
    f.control<QLineEdit>("EditQRG1")->setText("7100");
    f.control<QPushButton>("PushUse1")->click();
    QVERIFY(list->cellCheck(0, qb::ColWrite));
}

} // namespace

class VfoRegisterMarksEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void readsAskBeforeReplacingMarks_data();
    void readsAskBeforeReplacingMarks();
    void aBandButtonsReadKeepsAMarkedRegister_data() { qb::test::addLinkModeRows(); }
    void aBandButtonsReadKeepsAMarkedRegister();
    void loadsAskBeforeReplacingMarks_data();
    void loadsAskBeforeReplacingMarks();
};

// "Read from TRX" and "Read all from TRX" over two marked registers (and, for "Read all", a
// marked channel of the bank on show): one question naming them; "No" sends nothing and keeps
// rows and marks; "Yes" reads every register into rows without marks.
void VfoRegisterMarksEndToEndTest::readsAskBeforeReplacingMarks_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("question");
    const QString registers = "2 registers are marked \"X\" and not yet written to the radio.\n\n";
    const QString both =
        "1 channel marked \"Write\" and 2 registers marked \"X\" are not yet written to the "
        "radio.\n\n";
    const QString readAll =
        "Read all from the radio now and replace them? Choose No to read nothing and keep them.";
    const struct
    {
        const char *name;
        bool all;
        bool channel;
        QString question;
    } rows[] = {
        {"Read from TRX", false, false,
         registers +
             "Read the registers from the radio now and replace them? Choose No to keep them."},
        {"Read all from TRX", true, false, registers + readAll},
        {"Read all from TRX, a channel marked too", true, true, both + readAll},
    };
    for (const auto &[mode, name] : qb::test::linkModes()) {
        for (const auto &row : rows) {
            for (const Answer answer : {Answer::No, Answer::Yes})
                QTest::addRow("%s, %s, %s", name, row.name, answer == Answer::No ? "No" : "Yes")
                    << mode << row.all << row.channel << answer << row.question;
        }
    }
}

void VfoRegisterMarksEndToEndTest::readsAskBeforeReplacingMarks()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, all);
    QFETCH(bool, channel);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListVFO");
    readRegisters(f);
    if (channel)
        markChannelA1(f);
    markTwo(f);

    f.radio().clearReceived();
    f.notifier().queueYesNo(answer);
    if (all)
        QVERIFY(menu(f)->choose("TRCVRReadallfromTRX"));
    else
        f.control<QPushButton>("PushRead5")->click();
    QVERIFY(f.drain());

    QCOMPARE(f.notifier().questions(), QStringList{question});
    auto *memories = f.control<qb::ListBox>("ListMem");
    if (answer == Answer::No) {
        QCOMPARE(f.radio().receivedHex(), QStringList());
        QCOMPARE(list->cell(kRow20m2, 1), QString("14100.500"));
        QCOMPARE(list->cell(kRow2m2, 1), QString("145675.000"));
        QCOMPARE(list->cell(kRow20m2, kMark), QString("X"));
        QCOMPARE(list->cell(kRow2m2, kMark), QString("X"));
        if (channel) {
            QCOMPARE(memories->cell(0, qb::ColRxQrg), QString("7100.000"));
            QVERIFY(memories->cellCheck(0, qb::ColWrite));
        }
        return;
    }
    qb::test::verifySentExactly(registerReads(f), 39, f.linkOwnFrames());
    QCOMPARE(list->cell(kRow20m2, 1), QString("14074.000"));
    QCOMPARE(list->cell(kRow2m2, 1), QString("145500.000"));
    for (int row = 0; row < 39; ++row)
        QVERIFY2(list->cell(row, kMark).isEmpty(), qPrintable(QString::number(row)));
    if (channel) {
        QCOMPARE(memories->cell(0, qb::ColRxQrg), QString("145600.000"));
        QVERIFY(!memories->cellCheck(0, qb::ColWrite));
    }
    // Asked once: nothing more to ask at quit.
    f.notifier().clear();
    int quits = 0;
    f.window().setQuitAction([&] { ++quits; });
    f.closeWindow();
    QCOMPARE(f.notifier().questions(), QStringList());
    QCOMPARE(quits, 1);
}

// A band button reads the register it recalls; when its row is marked, the recall goes onto the
// VFO from the radio's register and the row keeps the user's edit and its mark.
void VfoRegisterMarksEndToEndTest::aBandButtonsReadKeepsAMarkedRegister()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListVFO");
    readRegisters(f);
    useFrequency(f, kRegisterUse, kRow20m1, "14010");

    f.radio().clearReceived();
    f.control<QPushButton>("BevelBand", 5)->click();
    QVERIFY(f.drain());
    QCOMPARE(qb::test::firstOfEach(f.radio().receivedHex("1A 01")),
             QStringList{"FE FE 70 00 1A 01 05 01 FD"});
    const sim::ChannelData &vfo = f.radio().state()->vfo[std::size_t(f.radio().state()->activeVfo)];
    QCOMPARE(vfo.frequency, std::int64_t(14025000));
    QCOMPARE(list->cell(kRow20m1, 1), QString("14010.000"));
    QCOMPARE(list->cell(kRow20m1, kMark), QString("X"));
    QCOMPARE(f.notifier().questions(), QStringList());
}

// "Load Default", "Load all Default" and "Load all from..." bring the registers back as read;
// over a marked register each asks first: "No" keeps the edit and its mark, "Yes" loads.
void VfoRegisterMarksEndToEndTest::loadsAskBeforeReplacingMarks_data()
{
    const QString one = "1 register is marked \"X\" and not yet written to the radio.\n\n";
    qb::test::addQuestionRows({
        {"Load Default",
         one + "Load the default registers now and replace it? Choose No to keep it."},
        {"Load all Default",
         one + "Load all Default now and replace it? Choose No to load nothing and keep it."},
        {"Load all from...", one + "Load all from the file now and replace it? Choose No to "
                                   "load nothing and keep it."},
    });
}

void VfoRegisterMarksEndToEndTest::loadsAskBeforeReplacingMarks()
{
    QFETCH(QString, command);
    QFETCH(Answer, answer);
    QFETCH(QString, question);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("saved.plist");
    auto *list = f.control<qb::ListBox>("ListVFO");
    readRegisters(f);

    QVERIFY(qb::test::saveForLoad(f, kRegisterUse, command, path));
    QCOMPARE(f.notifier().messages(), QStringList());

    useFrequency(f, kRegisterUse, kRow20m2, "14100,5");
    f.notifier().queueYesNo(answer);
    QVERIFY(qb::test::load(f, kRegisterUse, command, path));
    QCOMPARE(f.notifier().questions(), QStringList{question});
    QCOMPARE(f.notifier().messages(), QStringList());
    const bool replaced = answer == Answer::Yes;
    QCOMPARE(list->cell(kRow20m2, 1), QString(replaced ? "14074.000" : "14100.500"));
    QCOMPARE(list->cell(kRow20m2, kMark), QString(replaced ? "" : "X"));
}

QB_TEST_MAIN(VfoRegisterMarksEndToEndTest)
#include "test_vfo_register_marks_end_to_end.moc"
