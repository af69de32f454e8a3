// The control port's settings in the preferences file: the port's range taken at both ends and
// refused one past them, the addresses it takes ("localhost" among them), and a file that does
// not load whole never saved over.

#include "control/ControlPortSettings.h"
#include "plist/Plist.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using qb::control::ControlPortSettings;

class ControlPortSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void storedAndLoaded_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("loadedPort");
        QTest::addColumn<QString>("loadedAddress");
        const int standard = ControlPortSettings{}.port;
        const QString loopback = ControlPortSettings{}.address;
        QTest::newRow("lowest port") << 1 << loopback << 1 << loopback;
        QTest::newRow("highest port") << 65535 << loopback << 65535 << loopback;
        QTest::newRow("port 0") << 0 << loopback << standard << loopback;
        QTest::newRow("port 65536") << 65536 << loopback << standard << loopback;
        QTest::newRow("localhost") << 4600 << "localhost" << 4600 << "localhost";
        QTest::newRow("every address") << 4600 << "0.0.0.0" << 4600 << "0.0.0.0";
        QTest::newRow("no address") << 4600 << "radio" << 4600 << loopback;
    }
    void storedAndLoaded()
    {
        QFETCH(int, port);
        QFETCH(QString, address);
        QFETCH(int, loadedPort);
        QFETCH(QString, loadedAddress);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Quillbarrow.plist"));
        QCOMPARE(qb::control::saveControlPortSettings(path, {true, port, address}), QString());
        QCOMPARE(qb::control::loadControlPortSettings(path),
                 (ControlPortSettings{true, loadedPort, loadedAddress}));
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address"); // empty: none
        QTest::addColumn<bool>("beyond");
        QTest::newRow("localhost") << "localhost"
                                   << "127.0.0.1" << false;
        QTest::newRow("LOCALHOST, blanks") << " LOCALHOST "
                                           << "127.0.0.1" << false;
        QTest::newRow("loopback") << "127.0.0.1"
                                  << "127.0.0.1" << false;
        QTest::newRow("IPv6 loopback") << "::1"
                                       << "::1" << false;
        QTest::newRow("every address") << "0.0.0.0"
                                       << "0.0.0.0" << true;
        QTest::newRow("a name") << "radio.local" << QString() << false;
        QTest::newRow("empty") << "" << QString() << false;
    }
    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(bool, beyond);
        const std::optional<QHostAddress> host = qb::control::controlAddress(text);
        QCOMPARE(host ? host->toString() : QString(), address);
        if (host)
            QCOMPARE(qb::control::opensBeyondThisMachine(*host), beyond);
    }

    // A preferences file that does not load whole: the save says why it did not load, and
    // leaves it as it was.
    void damagedFileNeverSavedOver()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Quillbarrow.plist"));
        const QByteArray damaged = "<?xml version=\"1.0\"?>\n<plist><dict><key>ControlPort</key>";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        // The box says why the file did not load, as its loading does.
        const QString said = qb::control::saveControlPortSettings(path, {true, 4600, "127.0.0.1"});
        QVERIFY(qb::plist(path).loadFailed());
        QCOMPARE(said, qb::plist(path).errorMessage);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
    }
};

QB_TEST_GUILESS_MAIN(ControlPortSettingsTest)
#include "test_control_port_settings.moc"
