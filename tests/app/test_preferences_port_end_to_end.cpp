// The port chosen in Preferences outlives a round in router mode, end to end: the real window on
// the simulated radio's serial port, Preferences opened from the menu as the user opens it, the
// router box ticked and "Okay", then Preferences opened again (in the same run, or after a new
// start of the program) and the box unticked: the port is the one chosen, the preferences file
// (read back by plistlib) keeps it all along, and serial mode talks to the radio on it again.

#include "app/MenuBar1.h"
#include "link/SerialLink.h"
#include "support/ControlPortOn.h"
#include "support/PlistlibReader.h"
#include "support/RigctlClient.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using qb::test::LinkMode;
using qb::test::readWithPlistlib;
using qb::test::WindowFixture;

namespace {

// What the dialog showed while the test worked it.
struct Seen
{
    bool opened = false;
    bool routerTicked = false;
    QString port;
};

// Opens Preferences from the menu, lets `work` act on the open dialog as the user would (its
// router box, port box and buttons) and answers what the dialog showed on opening.
Seen inPreferences(qb::MainWindow &window, const std::function<void(QDialog &)> &work)
{
    Seen seen;
    QTimer::singleShot(0, [&seen, &work] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.opened = true;
        if (auto *router = dialog->findChild<QCheckBox *>(QStringLiteral("CheckMKTRX")))
            seen.routerTicked = router->isChecked();
        work(*dialog);
        // Whatever `work` did, the dialog does not stay open on the test.
        if (dialog->isVisible())
            dialog->reject();
    });
    qobject_cast<qb::MenuBar1 *>(window.menuBar())->choose(QStringLiteral("ApplePreferences"));
    return seen;
}

void clickRouterBox(QDialog &dialog)
{
    auto *router = dialog.findChild<QCheckBox *>(QStringLiteral("CheckMKTRX"));
    QVERIFY(router);
    QTest::mouseClick(router, Qt::LeftButton, {}, QPoint(5, router->height() / 2));
}

void clickOkay(QDialog &dialog)
{
    auto *okay = dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"));
    QVERIFY(okay);
    QTest::mouseClick(okay, Qt::LeftButton);
}

QString portOnShow(QDialog &dialog)
{
    const auto *popup = dialog.findChild<QComboBox *>(QStringLiteral("PopupPort"));
    return popup ? popup->currentText() : QStringLiteral("no port box");
}

} // namespace

class PreferencesPortEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void portChoiceOutlivesRouterMode_data();
    void portChoiceOutlivesRouterMode();
    void okayAsksForReportsOnce_data();
    void okayAsksForReportsOnce();
};

// "Okay" makes the line again, and the radio is asked for its reports once, also with the
// control port on and a client on it.
void PreferencesPortEndToEndTest::okayAsksForReportsOnce_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<bool>("controlPort");
    for (const auto &[mode, name] : qb::test::linkModes()) {
        QTest::addRow("%s, control port off", name) << mode << false;
        QTest::addRow("%s, control port on", name) << mode << true;
    }
}

void PreferencesPortEndToEndTest::okayAsksForReportsOnce()
{
    QFETCH(LinkMode, mode);
    QFETCH(bool, controlPort);
    WindowFixture f(mode);
    const quint16 port = qb::test::freeTcpPort();
    QVERIFY2(controlPort ? f.start(qb::test::controlPortOn(port)) : f.start(),
             qPrintable(f.errorString()));
    QVERIFY(f.openLink());
    QVERIFY(f.drain());
    f.radio().clearReceived();
    std::unique_ptr<qb::test::RigctlClient> client;
    QTimer poll;
    if (controlPort) {
        client = std::make_unique<qb::test::RigctlClient>(port);
        QObject::connect(&poll, &QTimer::timeout, [&client] { client->send("f\n"); });
        poll.start(10);
        QTest::qWait(100);
    }
    Seen seen = inPreferences(f.window(), [](QDialog &dialog) {
        QTest::qWait(100);
        clickOkay(dialog);
    });
    QTest::qWait(200);
    poll.stop();
    QVERIFY(seen.opened);
    QVERIFY(f.drain());
    QCOMPARE(f.radio().receivedHex("1A 05 00 92"), QStringList{"FE FE 70 00 1A 05 00 92 01 FD"});
}

void PreferencesPortEndToEndTest::portChoiceOutlivesRouterMode_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("opened again") << false;
    QTest::newRow("opened after a new start") << true;
}

void PreferencesPortEndToEndTest::portChoiceOutlivesRouterMode()
{
    QFETCH(bool, restart);
    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    const QString port = f.radio().portPath();
    const QString file = f.sandbox().preferencesFile();
    const auto stored = [&file] {
        QString error;
        const QJsonObject root = readWithPlistlib(file, &error);
        return root.isEmpty() ? QStringLiteral("unreadable: ") + error
                              : root.value("PortName").toString() + QStringLiteral(" router ") +
                                    (root.value("CheckMKTRX").toBool() ? "on" : "off");
    };

    // The first round: the port is the one chosen; the router box ticked hides it; "Okay".
    QString shownTicked;
    Seen first = inPreferences(f.window(), [&](QDialog &dialog) {
        QCOMPARE(portOnShow(dialog), port);
        clickRouterBox(dialog);
        shownTicked = portOnShow(dialog);
        clickOkay(dialog);
    });
    QVERIFY(first.opened);
    QVERIFY(!first.routerTicked);
    QCOMPARE(shownTicked, QString());
    QVERIFY(f.window().state().UseMKforTRX);
    QCOMPARE(stored(), port + " router on");

    if (restart)
        QVERIFY2(f.reopenWindow(), qPrintable(f.errorString()));

    // The second round: unticked, the box gives the port back, and "Okay" keeps it.
    QString shownUnticked;
    Seen second = inPreferences(f.window(), [&](QDialog &dialog) {
        clickRouterBox(dialog);
        shownUnticked = portOnShow(dialog);
        clickOkay(dialog);
    });
    QVERIFY(second.opened);
    QVERIFY(second.routerTicked);
    QCOMPARE(shownUnticked, port);
    QVERIFY(!f.window().state().UseMKforTRX);
    QCOMPARE(stored(), port + " router off");

    // Serial mode works on that port again, and a start after it finds it.
    QVERIFY(f.window().state().PortIsOpen);
    QVERIFY(f.reopenWindow());
    const QList<qb::SerialPortEntry> ports = qb::SerialLink::availablePorts();
    const int tx = f.control<qb::SerialLink>("TX")->Port();
    QVERIFY2(tx >= 0 && tx < ports.size() && ports.at(tx).name == port,
             qPrintable(QString::number(tx)));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
}

QB_TEST_MAIN(PreferencesPortEndToEndTest)
#include "test_preferences_port_end_to_end.moc"
