// File > Preferences worked with the real keyboard and pointer: the main window on an X server of
// its own (Xvfb), against the simulated radio, each step made by xdotool as a hand makes it. The
// shortcut opens the dialog; the radio's port is chosen in "Port:", 19200 in "Baud:", the shortest
// poll time with the slider's Home key, and "Okay" clicked. The port opens and the program's CI-V
// transceive on goes to the radio, which takes it: "Setup" shows "CI-V Transceive: On", and "Write
// all to TRX" then keeps the radio reporting (1A 05 00 92 01, never 00). In router mode "Okay"
// sets the router's port up again, and the same holds.
//
// The test starts its own X server on a free display; without Xvfb or xdotool it fails saying so.

#include "app/MenuBar1.h"
#include "link/SerialLink.h"
#include "support/WindowFixture.h"
#include "support/XSession.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::pause;
using qb::test::WindowFixture;
using qb::test::xdotoolInWindow;
namespace sim = qb::sim;

Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace {

// A click at a point of the dialog, in its own coordinates: the centre of a control's rectangle
// as the dialog lays it out.
QStringList clickIn(const QString &window, const QPoint &at)
{
    return {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
            QString::number(at.x()),     QString::number(at.y()),    QStringLiteral("sleep"),
            QStringLiteral("0.2"),       QStringLiteral("click"),    QStringLiteral("1")};
}

QStringList keys(const QStringList &names)
{
    QStringList commands;
    for (const QString &name : names)
        commands << QStringLiteral("key") << name << pause(0.05);
    return commands;
}

// Row `row` of a popup chosen with the keyboard, the popup opened by a click: Home, Down to
// the row, Return.
QStringList chooseRow(const QString &window, const QPoint &popup, int row)
{
    QStringList commands = clickIn(window, popup) + pause(0.3) + keys({QStringLiteral("Home")});
    for (int i = 0; i < row; ++i)
        commands += keys({QStringLiteral("Down")});
    return commands + keys({QStringLiteral("Return")}) + pause(0.3);
}

} // namespace

class PreferencesX11Test : public QObject
{
    Q_OBJECT

private slots:
    void okayOpensThePortAndSetupShowsTheRadiosTransceive_data() { qb::test::addLinkModeRows(); }
    void okayOpensThePortAndSetupShowsTheRadiosTransceive();
};

void PreferencesX11Test::okayOpensThePortAndSetupShowsTheRadiosTransceive()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    f.radio().state()->setMode[92] = {0x00};
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    QVERIFY(f.drain());
    auto *transceive = f.control<QComboBox>("PopSetup3", 6);
    QVERIFY(transceive);
    // The user's Off before: what the page shows after is the radio's word alone.
    transceive->setCurrentIndex(0);
    f.radio().clearReceived();
    f.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));

    const int port = mode == LinkMode::Serial ? qb::SerialLink::findPort(f.radio().portPath()) : 0;
    QVERIFY(port >= 0);
    const int baud = int(qb::SerialLink::baudRates().indexOf(19200));
    // The controls' rectangles as the dialog lays them out: Port, Baud, the poll slider, Okay.
    const auto inDialog = [&](const QString &dialog) {
        QStringList commands;
        if (mode == LinkMode::Serial)
            commands += chooseRow(dialog, {250, 30}, port);
        commands += chooseRow(dialog, {210, 100}, baud);
        commands += clickIn(dialog, {205, 250}) + keys({QStringLiteral("Home")});
        return commands + clickIn(dialog, {291, 494}) + pause(0.5);
    };
    const auto preferences = []() -> QWidget * {
        QWidget *open = QApplication::activeModalWidget();
        return open && open->windowTitle() == QStringLiteral("Preferences") ? open : nullptr;
    };

    QString error;
    QVERIFY2(xdotoolInWindow({QStringLiteral("key"), QStringLiteral("ctrl+comma")}, preferences,
                             inDialog, &error),
             qPrintable(error));
    QTRY_VERIFY2(!QApplication::activeModalWidget(), "the dialog stayed open");
    QVERIFY2(f.drain(), "the line did not settle");

    // The settings the hand chose are the link's now.
    QCOMPARE(f.window().state().UseMKforTRX, mode == LinkMode::Router);
    QCOMPARE(f.window().pollPeriod(), 10);
    if (mode == LinkMode::Serial) {
        QCOMPARE(f.window().TX().Baud(), baud);
        QVERIFY(f.window().state().PortIsOpen);
    }
    QCOMPARE(f.radio().receivedHex("1A 05 00 92"), QStringList{"FE FE 70 00 1A 05 00 92 01 FD"});
    QCOMPARE(f.radio().state()->setMode[92], sim::Bytes{0x01});
    QCOMPARE(transceive->currentText(), QStringLiteral("On"));

    // "Write all to TRX" keeps the radio reporting.
    f.radio().clearReceived();
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    QVERIFY(qobject_cast<qb::MenuBar1 *>(f.window().menuBar())
                ->choose(QStringLiteral("TRCVRWritealltoTRX")));
    QVERIFY(f.drain(60000));
    const QStringList sets = f.radio().receivedHex("1A 05 00 92");
    QVERIFY(!sets.isEmpty());
    QCOMPARE(sets.filter("1A 05 00 92 01 FD").size(), sets.size());
    QCOMPARE(f.radio().state()->setMode[92], sim::Bytes{0x01});
}

int main(int argc, char **argv)
{
    return qb::test::runOnXvfb(argc, argv,
                               "This test works the Preferences dialog with the real keyboard "
                               "and pointer",
                               [&] {
                                   PreferencesX11Test test;
                                   return QTest::qExec(&test, argc, argv);
                               });
}

#include "test_preferences_x11.moc"
