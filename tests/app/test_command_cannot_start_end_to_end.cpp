// A command that cannot start says why and what to do, end to end through the real window
// against the simulated IC-7000: with no serial port chosen, "Write all to TRX", "Read all from
// TRX" and a page's "Write to TRX" name File > Preferences, where the port is chosen, not only
// the system's error; "VFO Register"'s "Write to TRX" with "Write All" ticked over registers that
// hold nothing says that nothing was written and why, in serial and in router mode. Neither
// sends the radio anything.

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/SerialLink.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

namespace {

qb::MenuBar1 *menu(WindowFixture &f)
{
    return qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
}

} // namespace

class CommandCannotStartTest : public QObject
{
    Q_OBJECT

private slots:
    void noPortChosenNamesPreferences_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Write all to TRX") << "TRCVRWritealltoTRX";
        QTest::newRow("Read all from TRX") << "TRCVRReadallfromTRX";
        QTest::newRow("Setup's Write to TRX") << "PushWrite6";
    }
    void noPortChosenNamesPreferences()
    {
        QFETCH(QString, command);
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.window().TX().setPort(-1);
        f.notifier().clear();
        f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
        if (command.startsWith("Push")) {
            f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::Setup));
            f.control<QPushButton>(command)->click();
        } else {
            QVERIFY(menu(f)->choose(command));
        }
        QTRY_VERIFY(!f.notifier().messages().isEmpty());
        QVERIFY(f.drain());
        const QStringList boxes = f.notifier().messages();
        QVERIFY2(boxes.size() == 1, qPrintable(boxes.join("\n|\n")));
        QVERIFY2(boxes.first().contains("No serial port is chosen"), qPrintable(boxes.first()));
        QVERIFY2(boxes.first().contains("File > Preferences"), qPrintable(boxes.first()));
        QVERIFY2(!boxes.first().contains("PortNotFound"), qPrintable(boxes.first()));
        QCOMPARE(f.radio().receivedHex(), QStringList());
    }

    void writeAllOverEmptyRegistersSaysNothingWasWritten_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::newRow("serial") << LinkMode::Serial;
        QTest::newRow("router") << LinkMode::Router;
    }
    void writeAllOverEmptyRegistersSaysNothingWasWritten()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
        f.radio().clearReceived();
        f.notifier().clear();
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::VfoRegister));
        f.control<QCheckBox>("CheckWriteAll5")->setChecked(true);
        f.control<QPushButton>("PushWrite5")->click();
        QTRY_VERIFY(!f.notifier().messages().isEmpty());
        QVERIFY(f.drain());
        QCOMPARE(f.notifier().messages(),
                 QStringList{"Nothing was written: \"Write All\" is ticked, but no register holds "
                             "a value yet. Read the registers from the TRX, load them, or enter "
                             "them first."});
        QCOMPARE(f.radio().receivedHex(), QStringList());

        // Read, the registers are written whole, and nothing is said.
        f.control<QPushButton>("PushRead5")->click();
        QVERIFY(f.drain(60000));
        f.notifier().clear();
        f.radio().clearReceived();
        f.control<QPushButton>("PushWrite5")->click();
        QVERIFY(f.drain(60000));
        QTRY_VERIFY(!f.radio().receivedHex("1A 01").isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(f.notifier().messages(), QStringList());
    }
};

QB_TEST_MAIN(CommandCannotStartTest)
#include "test_command_cannot_start_end_to_end.moc"
