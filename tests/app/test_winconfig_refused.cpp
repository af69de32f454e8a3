// The Preferences dialog's Okay on a file whose keys hold other types: the change the file
// refused is said, whatever the dialog stored after it.
#include "app/WinConfig.h"
#include "link/LinkTestKit.h"
#include "link/PortSettings.h"
#include "link/TransceiverLink.h"
#include "plist/Plist.h"
#include "plist/PlistTestUtil.h"
#include "plist/PreferencesPaths.h"
#include "support/TestSandbox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace qb;
using qb::test::FakeLinkHost;
using qb::test::ScriptedNotifier;
using qb::test::TestSandbox;

class WinConfigRefusedTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        notes_ = &ScriptedNotifier::install();
        sandbox_ = std::make_unique<TestSandbox>();
        QVERIFY(sandbox_->isValid());
    }
    void cleanup() { sandbox_.reset(); }

    void okayReportsAKeyOfAnotherType_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("message");
        // Each key is set before others that succeed and clear the error.
        QTest::newRow("first key") << QByteArray("<key>PortName</key><integer>3</integer>")
                                   << "Type Mismatch: PortName is a integer";
        QTest::newRow("baud as text") << QByteArray("<key>Baud</key><string>fast</string>")
                                      << "Type Mismatch: Baud is a string";
        QTest::newRow("check box as a number")
            << QByteArray("<key>CheckCTS</key><integer>1</integer>")
            << "Type Mismatch: CheckCTS is a integer";
        QTest::newRow("poll time as a dictionary")
            << QByteArray("<key>PollTime</key><dict/>") << "Type Mismatch: PollTime is a dict";
    }

    void okayReportsAKeyOfAnotherType()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, message);
        QDir().mkpath(preferencesFolder());
        QFile file(preferencesFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
                   entry + "\n</dict>\n</plist>\n");
        file.close();

        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        // Router mode: no serial port is opened, so the save is all there is to say.
        qobject_cast<QCheckBox *>(dialog.control(QStringLiteral("CheckMKTRX")))->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();
        QCOMPARE(notes_->messages(), QStringList{message});
        QVERIFY(host.useMK); // applied all the same
        // The other settings are in the file, the key of another type is as it was.
        qb::plist stored(preferencesFilePath());
        QVERIFY(stored.root.GetBoolean(QStringLiteral("CheckMKTRX"), false));
        if (plisttest::havePython())
            QB_VERIFY_PLISTLIB(preferencesFilePath(), stored);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
    ScriptedNotifier *notes_ = nullptr;
};

QTEST_MAIN(WinConfigRefusedTest)
#include "test_winconfig_refused.moc"
