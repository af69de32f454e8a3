// The Preferences dialog's Okay on a file whose keys hold other types: the change the file
// refused is said, whatever the dialog stored after it.
#include "app/WinConfig.h"
#include "link/LinkTestKit.h"
#include "link/PortSettings.h"
#include "link/TransceiverLink.h"
#include "plist/Plist.h"
#include "plist/PlistTestUtil.h"
#include "plist/PreferencesPaths.h"
#include "support/PreferencesSandbox.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace qb;
using qb::test::FakeLinkHost;
using qb::test::PreferencesSandbox;

class WinConfigRefusedTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(preferences_.setUp()); }
    void cleanup() { preferences_.tearDown(); }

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
        QVERIFY(!preferences_.writePreferences(entry + "\n").isEmpty());

        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        // Router mode: no serial port is opened, so the save is all there is to say.
        qobject_cast<QCheckBox *>(dialog.control(QStringLiteral("CheckMKTRX")))->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();
        QCOMPARE(preferences_.notes().messages(), QStringList{message});
        QVERIFY(host.useMK); // applied all the same
        // The other settings are in the file, the key of another type is as it was.
        qb::plist stored(preferencesFilePath());
        QVERIFY(stored.root.GetBoolean(QStringLiteral("CheckMKTRX"), false));
        if (plisttest::havePython())
            QB_VERIFY_PLISTLIB(preferencesFilePath(), stored);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

private:
    PreferencesSandbox preferences_;
};

QB_TEST_MAIN(WinConfigRefusedTest)
#include "test_winconfig_refused.moc"
