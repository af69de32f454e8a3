// The Preferences dialog on the preferences file: what it shows, what Okay stores and applies,
// and that Cancel changes nothing.
#include "app/PortPopup.h"
#include "app/WinConfig.h"
#include "control/ControlPortSettings.h"
#include "link/LinkTestKit.h"
#include "link/PortSettingsFile.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "plist/PreferencesPaths.h"
#include "support/PreferencesSandbox.h"
#include "support/PtyLinkFixture.h"
#include "support/TestMain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTest>

using namespace qb;
using qb::test::FakeLinkHost;
using qb::test::PreferencesSandbox;
using qb::test::PseudoTerminal;
using qb::test::transceiveOn;

namespace {

// Controls that count only in serial mode. Router mode must disable every one of them, while
// PopupBaud, SliderPollTime and CheckError stay enabled in both modes and so are kept out. A new
// serial-only control is checked only once it is named here.
const char *const kSerialOnly[] = {"PopupPort", "CheckRequestToSend", "CheckDTR",
                                   "CheckXon",  "CheckCTS",           "CheckDataTerminalReady"};

// The file as Python's plistlib reads it, one "key=value" line per entry in file order.
QStringList readByPlistlib(const QString &path)
{
    // The path goes in as an argument of its own, so it needs no quoting. Python's dict keeps the
    // order of the file, and !r puts strings in quotes and writes booleans as True or False, hence
    // expected lines such as "CheckXon=True" and "PortName='...'".
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import plistlib,sys\n"
                                 "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                                 "for k, v in d.items(): print(f'{k}={v!r}')\n"),
                  path});
    // A failure comes back as a one-line list, so the caller's comparison fails with Python's own
    // error text in its output instead of with an empty list.
    if (!python.waitForFinished(10000) || python.exitCode() != 0)
        return {QStringLiteral("plistlib failed: ") +
                QString::fromLocal8Bit(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The usual test builds a FakeLinkHost, a TransceiverLink on it and a WinConfig on the link, in
// that order, so that the dialog goes first at the end. Once a button has been clicked, the host's
// fields show what was applied, the file what was stored, and preferences_.notes() what the user
// was told.
class WinConfigTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so none sees another's file. The two names are
    // the ports the tests choose by name, and they make sure that the list has at least rows 0 and
    // 1.
    void init()
    {
        QVERIFY(preferences_.setUp({"/dev/quillbarrow-test-a", "/dev/quillbarrow-test-b"}));
    }
    void cleanup() { preferences_.tearDown(); }

    void titleAndControls()
    {
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(dialog.size(), QSize(361, 530));
        // Only direct children count, not the inner widgets of a combo box or spin box. Adding or
        // removing a control in the dialog changes this number.
        QCOMPARE(dialog.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 30);
        auto *baud = dialog.findChild<QComboBox *>(QStringLiteral("PopupBaud"));
        // The baud rate is stored and compared as a row of this list, not as a rate: row 0 is 300,
        // row 10 is 19200 and row 13, the last, is 57600. Inserting a row would change the meaning
        // of saved files.
        QCOMPARE(baud->count(), 14);
        QCOMPARE(baud->itemText(10), QStringLiteral("19200"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("StaticText12"))->text(),
                 QStringLiteral("Use microKeyer:"));
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->isDefault());
        QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"))->minimum(), 10);
        QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"))->maximum(), 500);
    }

    void noFileShowsStartUpDefaults()
    {
        FakeLinkHost host;
        // The host starts with showErrors true, so it is turned off here to prove that an unticked
        // CheckError comes from the host.
        host.showErrors = false;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QCOMPARE(combo(dialog, "PopupBaud")->currentText(), QStringLiteral("300"));
        // No port is chosen although the list is filled, and the count shows that no extra row for
        // a missing port was added.
        QCOMPARE(combo(dialog, "PopupPort")->currentIndex(), -1);
        QCOMPARE(combo(dialog, "PopupPort")->count(), SerialLink::availablePorts().size());
        for (const char *name : {"CheckXon", "CheckCTS", "CheckDTR", "CheckMKTRX"})
            QVERIFY2(!box(dialog, name)->isChecked(), name);
        QVERIFY(box(dialog, "CheckDataTerminalReady")->isChecked());
        QVERIFY(box(dialog, "CheckRequestToSend")->isChecked());
        QVERIFY(!box(dialog, "CheckError")->isChecked());
        QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"))->value(), 200);
        QCOMPARE(label(dialog, "StaticPollTime"), QStringLiteral("200ms"));
        for (const char *name : kSerialOnly)
            QVERIFY2(dialog.control(QLatin1String(name))->isEnabled(), name);
        // Opening writes nothing.
        QVERIFY(!QFile::exists(preferencesFilePath()));
    }

    void storedValuesAreShown()
    {
        // Each stored value differs from the one shown without a file, so a key that was not read
        // shows up. The port is written in capitals to check that it is matched to the system's
        // name without regard to case. Baud 13 is the row of 57600.
        preferences_.writePreferences(
            "<key>PortName</key>\n<string>/dev/QUILLBARROW-TEST-B</string>\n"
            "<key>Baud</key>\n<integer>13</integer>\n"
            "<key>CheckXon</key>\n<true/>\n"
            "<key>CheckDataTerminalReady</key>\n<false/>\n"
            "<key>PollTime</key>\n<integer>350</integer>\n"
            "<key>CheckError</key>\n<false/>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QCOMPARE(combo(dialog, "PopupBaud")->currentText(), QStringLiteral("57600"));
        QCOMPARE(combo(dialog, "PopupPort")->currentText(),
                 QStringLiteral("/dev/quillbarrow-test-b"));
        QVERIFY(box(dialog, "CheckXon")->isChecked());
        QVERIFY(!box(dialog, "CheckDataTerminalReady")->isChecked());
        // This key is not in the file, so the box keeps its default, ticked.
        QVERIFY(box(dialog, "CheckRequestToSend")->isChecked());
        // The box shows the window's ShowErrors, not the stored key.
        QVERIFY(box(dialog, "CheckError")->isChecked());
        QCOMPARE(label(dialog, "StaticPollTime"), QStringLiteral("350ms"));
    }

    // A saved port the system does not offer now (the adapter unplugged, the simulated radio
    // not started) stays the choice: shown with its mark, and saved again by Okay, plain.
    void missingSavedPortIsKept_data()
    {
        // "choose" is what the user does before Okay: empty leaves the dialog as it opened,
        // "router" ticks the router box, and a path picks that row of the list. "message" is empty
        // when nothing may be reported.
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("Okay as shown") << ""
                                       << "/dev/quillbarrow-unplugged"
                                       << "Can't open COM Port\n\nError 101 -  PortNotFound";
        QTest::newRow("another chosen") << "/dev/quillbarrow-test-a"
                                        << "/dev/quillbarrow-test-a"
                                        << "Can't open COM Port\n\nError 101 -  PortNotFound";
        // Router mode uses no port, but the choice stays the user's for serial mode.
        QTest::newRow("router mode ticked") << "router"
                                            << "/dev/quillbarrow-unplugged"
                                            << "";
    }
    void missingSavedPortIsKept()
    {
        QFETCH(QString, choose);
        QFETCH(QString, saved);
        QFETCH(QString, message);
        preferences_.writePreferences(
            "<key>PortName</key>\n<string>/dev/quillbarrow-unplugged</string>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QComboBox *port = combo(dialog, "PopupPort");
        // The missing port's row comes after those of the system. With two system ports these are
        // rows 0 and 1, the missing one is row 2, and the count is 3.
        const qsizetype systemPorts = SerialLink::availablePorts().size();
        QCOMPARE(port->count(), systemPorts + 1);
        QCOMPARE(port->currentIndex(), systemPorts);
        QCOMPARE(port->currentText(), QStringLiteral("/dev/quillbarrow-unplugged (not present)"));
        QCOMPARE(port->toolTip(), QStringLiteral("/dev/quillbarrow-unplugged (not present)"));
        // The closed box may shorten the name to fit, but the mark at its end has to survive, or
        // the port would look like one that is there.
        const QString shown = qobject_cast<PortPopup *>(port)->shownText();
        QVERIFY2(shown.endsWith(QStringLiteral(" (not present)")), qPrintable(shown));

        if (choose == QLatin1String("router"))
            box(dialog, "CheckMKTRX")->setChecked(true);
        else if (!choose.isEmpty())
            port->setCurrentIndex(port->findText(choose));
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();

        // The name is saved without the mark. Were the mark saved too, the name would no longer
        // match the port once it is back.
        QCOMPARE(loadPortSettings(preferencesFilePath()).portName, saved);
        QCOMPARE(preferences_.notes().messages(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        // The missing port's row is no port of the system: the link has none.
        QCOMPARE(host.tx.portName(), choose.startsWith('/') ? choose : QString());
        QVERIFY(!host.portIsOpen);
    }

    // The simulated radio's fixed name lies in the runtime folder, longer than the box: the open
    // list shows every name whole, the closed box keeps both ends and the tooltip the whole.
    void longPortNamesAreShownWhole_data()
    {
        // "present" decides whether the system offers the name, and "shownEnd" is what the closed
        // box must still end with after shortening: the end of the name itself, or the mark of a
        // missing port.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("shownEnd");
        // Fusion widens an open list to its rows by itself, the Windows style does not.
        for (const char *style : {"Fusion", "Windows"}) {
            QTest::addRow("runtime folder, %s", style)
                << "/run/user/1000/quillbarrow-simulated-ic7000" << style << true << "ic7000";
            QTest::addRow("fallback folder, %s", style)
                << "/tmp/quillbarrow-4294967294/quillbarrow-simulated-ic7000" << style << true
                << "ic7000";
            QTest::addRow("radio not started, %s", style)
                << "/run/user/1000/quillbarrow-simulated-ic7000" << style << false
                << " (not present)";
        }
    }
    void longPortNamesAreShownWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, style);
        QFETCH(bool, present);
        QFETCH(QString, shownEnd);
        // setStyle does not take ownership of a style. Declared before the dialog, this one is
        // destroyed after it and so outlives the combo box that draws with it.
        const std::unique_ptr<QStyle> drawnIn(QStyleFactory::create(style));
        QVERIFY(drawnIn);
        // The port has to be on offer before the dialog is built and fills its list. Left out, the
        // saved name takes the way of a missing port and gets the mark.
        if (present)
            preferences_.sandbox().addExtraPort(name);
        preferences_.writePreferences("<key>PortName</key>\n<string>" + name.toUtf8() +
                                      "</string>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        dialog.show();
        // The widths measured below hold only once the window has been laid out on the screen, and
        // the popup needs a visible parent.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *port = qobject_cast<PortPopup *>(dialog.control(QStringLiteral("PopupPort")));
        QVERIFY(port);
        port->setStyle(drawnIn.get());
        const QString whole = present ? name : name + " (not present)";
        QCOMPARE(port->currentText(), whole);
        QCOMPARE(port->toolTip(), whole);

        // The room for text is asked of the style itself, since the frame and the arrow take a
        // different share of the box in each style.
        const QFontMetrics metrics(port->font());
        QStyleOptionComboBox option;
        option.initFrom(port);
        // initFrom fills in the widget's rectangle, state and font metrics but none of the combo
        // box's own fields, so this one is set by hand.
        option.editable = false;
        const int room =
            port->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, port)
                .width();
        // A name that fits would never be shortened, and the checks that follow would then pass
        // without proving anything.
        QVERIFY2(metrics.horizontalAdvance(whole) > room, "the name fits the box: no test");
        const QString shown = port->shownText();
        QVERIFY2(metrics.horizontalAdvance(shown) <= room, qPrintable(shown));
        // Both ends must be legible: for "/run/user/1000/quillbarrow-simulated-ic7000" the text
        // begins with "/run" and ends with "ic7000", or with the mark when the port is absent.
        QVERIFY2(shown.startsWith(name.left(4)) && shown.endsWith(shownEnd), qPrintable(shown));

        port->showPopup();
        QAbstractItemView *list = port->view();
        // The list may take a moment to open, so its visibility is waited for before the widths
        // are read.
        QTRY_VERIFY(list->isVisible());
        const QFontMetrics listMetrics(list->font());
        // The viewport is measured and not the list, because a frame or scroll bar takes its width
        // from the list. The comparison is strict, as a row also needs some margin around its
        // text.
        for (int row = 0; row < port->count(); ++row) {
            const int needed = listMetrics.horizontalAdvance(port->itemText(row));
            QVERIFY2(list->viewport()->width() > needed, qPrintable(port->itemText(row)));
        }
        port->hidePopup();
    }

    // Baud 99 lies past the last row, 13, and falls back to row 0. A PollTime of 0 lies below the
    // slider's minimum of 10 and gives the default of 200; it is not raised to the nearest value
    // allowed, which would be 10.
    void outOfRangeValuesFallBack()
    {
        preferences_.writePreferences("<key>Baud</key>\n<integer>99</integer>\n"
                                      "<key>PollTime</key>\n<integer>0</integer>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QCOMPARE(combo(dialog, "PopupBaud")->currentIndex(), 0);
        QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"))->value(), 200);
        QCOMPARE(label(dialog, "StaticPollTime"), QStringLiteral("200ms"));
    }

    void sameNameTwiceSelectsTheLater()
    {
        // Names are separated by colons and stand at the end of the port list. With no other ports
        // the twins are rows 0 and 2, and the saved name must select row 2. The variable is set
        // before the dialog is built, since the list is filled then.
        qputenv("QUILLBARROW_EXTRA_PORTS",
                "/dev/quillbarrow-twin:/dev/quillbarrow-other:/dev/quillbarrow-twin");
        preferences_.writePreferences(
            "<key>PortName</key>\n<string>/dev/quillbarrow-twin</string>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QCOMPARE(combo(dialog, "PopupPort")->currentIndex(),
                 SerialLink::availablePorts().size() - 1);
    }

    void routerModeSwitchesSerialControls()
    {
        preferences_.writePreferences(
            "<key>PortName</key>\n<string></string>\n<key>CheckMKTRX</key>\n<true/>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QVERIFY(box(dialog, "CheckMKTRX")->isChecked());
        for (const char *name : kSerialOnly)
            QVERIFY2(!dialog.control(QLatin1String(name))->isEnabled(), name);
        for (const char *name : {"PopupBaud", "SliderPollTime", "CheckError"})
            QVERIFY2(dialog.control(QLatin1String(name))->isEnabled(), name);

        // The same controls are checked in both directions, so disabling them is shown to be
        // undone and not merely done once at the opening.
        box(dialog, "CheckMKTRX")->setChecked(false);
        for (const char *name : kSerialOnly)
            QVERIFY2(dialog.control(QLatin1String(name))->isEnabled(), name);
        // A choice made by hand, with no saved port behind it, must come back too: row 0 is
        // chosen, ticking shows -1, and unticking shows row 0 again.
        combo(dialog, "PopupPort")->setCurrentIndex(0);
        box(dialog, "CheckMKTRX")->setChecked(true);
        QCOMPARE(combo(dialog, "PopupPort")->currentIndex(), -1);
        box(dialog, "CheckMKTRX")->setChecked(false);
        QCOMPARE(combo(dialog, "PopupPort")->currentIndex(), 0);
    }

    // Ticking the router box clears the port; unticking it shows the port chosen before, or
    // the saved one, and Okay saves that port, as a missing port is kept at the opening.
    void untickingShowsThePortAgain_data()
    {
        // "stored" is a piece of the property list, so rows can join two of them, as in present +
        // router. "shown" is the text expected in the box whenever the router box is unticked, and
        // without its mark it is also the name Okay must save.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("shown");
        const QByteArray missing =
            "<key>PortName</key>\n<string>/dev/quillbarrow-unplugged</string>\n";
        // Stored in capitals but expected in the system's spelling: the choice becomes the row
        // that matched, and Okay then saves that row's name.
        const QByteArray present =
            "<key>PortName</key>\n<string>/dev/QUILLBARROW-TEST-B</string>\n";
        const QByteArray router = "<key>CheckMKTRX</key>\n<true/>\n";
        QTest::newRow("saved port") << present << ""
                                    << "/dev/quillbarrow-test-b";
        QTest::newRow("another chosen") << present << "/dev/quillbarrow-test-a"
                                        << "/dev/quillbarrow-test-a";
        QTest::newRow("saved port not present") << missing << ""
                                                << "/dev/quillbarrow-unplugged (not present)";
        QTest::newRow("chosen over a missing port") << missing << "/dev/quillbarrow-test-a"
                                                    << "/dev/quillbarrow-test-a";
        QTest::newRow("opened in router mode") << present + router << ""
                                               << "/dev/quillbarrow-test-b";
        QTest::newRow("opened in router mode, port missing")
            << missing + router << ""
            << "/dev/quillbarrow-unplugged (not present)";
        // With nothing saved and nothing chosen, unticking must leave the box without a choice and
        // not pick the first port.
        QTest::newRow("no port saved") << QByteArray() << ""
                                       << "";
        QTest::newRow("no port saved, one chosen") << QByteArray() << "/dev/quillbarrow-test-a"
                                                   << "/dev/quillbarrow-test-a";
    }
    void untickingShowsThePortAgain()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, choose);
        QFETCH(QString, shown);
        preferences_.writePreferences(stored);
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QComboBox *port = combo(dialog, "PopupPort");
        // Counted at the opening, with the missing port's row included. Ticking and unticking must
        // neither drop that row nor add it a second time.
        const int rows = port->count();
        // Opened in router mode, the box shows the saved port, disabled.
        if (box(dialog, "CheckMKTRX")->isChecked()) {
            // The rows opened in router mode are brought to serial mode first, so that choosing a
            // port and the rounds below start from the same state in every row.
            box(dialog, "CheckMKTRX")->setChecked(false);
            QCOMPARE(port->currentText(), shown);
        }
        if (!choose.isEmpty())
            port->setCurrentIndex(port->findText(choose));
        // The second round shows that the remembered port is not used up by the first return to
        // serial mode.
        for (int round = 0; round < 2; ++round) {
            box(dialog, "CheckMKTRX")->setChecked(true);
            QCOMPARE(port->currentIndex(), -1);
            box(dialog, "CheckMKTRX")->setChecked(false);
            QCOMPARE(port->currentText(), shown);
            QCOMPARE(port->count(), rows);
        }
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();
        // remove() edits the string in place, so it works on a copy. "/dev/quillbarrow-unplugged
        // (not present)" becomes "/dev/quillbarrow-unplugged", the name that belongs in the file.
        QCOMPARE(loadPortSettings(preferencesFilePath()).portName,
                 QString(shown).remove(PortPopup::kNotPresent));
    }

    // The label follows the slider's value however it changes, by mouse or by code, and 10 is the
    // lowest value the slider takes.
    void sliderReadOut()
    {
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        auto *slider = dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"));
        slider->setValue(350);
        QCOMPARE(label(dialog, "StaticPollTime"), QStringLiteral("350ms"));
        slider->setValue(10);
        QCOMPARE(label(dialog, "StaticPollTime"), QStringLiteral("10ms"));
    }

    void cancelChangesNothing()
    {
        // The bytes of the file as written are kept for comparing. Comparing bytes and not values
        // also catches a save that puts the same settings back in another layout.
        const QByteArray original =
            preferences_.writePreferences("<key>TS</key>\n<integer>3</integer>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        for (const char *name : {"CheckXon", "CheckCTS", "CheckDTR", "CheckError", "CheckMKTRX"})
            box(dialog, name)->setChecked(true);
        combo(dialog, "PopupBaud")->setCurrentIndex(5);
        dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"))->setValue(20);
        dialog.findChild<QPushButton *>(QStringLiteral("PushCancel"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QFile file(preferencesFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);
        // The host still has the values it started with: 200 is its own period, not the 20 set on
        // the slider, and no port was opened or closed.
        QCOMPARE(host.period, 200);
        QVERIFY(!host.useMK);
        QVERIFY(host.showErrors);
        QCOMPARE(host.staticStatus, QStringLiteral("COM Port closed"));
        QVERIFY(preferences_.notes().log().isEmpty());
    }

    void okayInSerialModeStoresAndOpens()
    {
        // Made before the dialog so that its name is on offer when the list is filled. It is the
        // last port, which is why the last row is chosen below, and the stored PortName is
        // compared with its path.
        PseudoTerminal pty;
        QVERIFY(pty.ok());
        // TS is a key this dialog does not own. Saving must carry it over with its value and its
        // place in the file.
        preferences_.writePreferences("<key>TS</key>\n<integer>3</integer>\n");

        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        combo(dialog, "PopupPort")->setCurrentIndex(SerialLink::availablePorts().size() - 1);
        combo(dialog, "PopupBaud")->setCurrentIndex(9);
        box(dialog, "CheckXon")->setChecked(true);
        // One line signal is switched off and the other left on, so that a mix-up of RequestToSend
        // and DataTerminalReady would show in the checks on host.tx.
        box(dialog, "CheckRequestToSend")->setChecked(false);
        box(dialog, "CheckError")->setChecked(false);
        dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"))->setValue(120);
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(preferences_.notes().log().isEmpty());
        QVERIFY(host.portIsOpen);
        QVERIFY(host.tx.IsOpen());
        QCOMPARE(host.staticStatus, QStringLiteral("COM Port open"));
        QCOMPARE(host.tx.Baud(), 9);
        QVERIFY(host.tx.XON());
        QVERIFY(!host.tx.RequestToSend());
        QVERIFY(host.tx.DataTerminalReady());
        QVERIFY(!host.showErrors);
        QCOMPARE(host.period, 120);
        // The open makes the line: the radio's transceive is switched on at once, as the first
        // command's open does; OpenPort adds nothing later.
        QVERIFY(link.OpenPort());
        // The first read gets the command's ten bytes. The second waits briefly for an eleventh
        // and returns the same ten, because read gives everything received so far; a command sent
        // twice would make it longer.
        QCOMPARE(pty.read(10), transceiveOn());
        QCOMPARE(pty.read(11, 50), transceiveOn());
        host.tx.Close();

        // The order counts as well: the key already in the file stays first and the new ones
        // follow in the order they are saved. Settings the test never touched are written too,
        // with their defaults, such as ControlPort=4532.
        QCOMPARE(readByPlistlib(preferencesFilePath()),
                 QStringList({"TS=3", "PortName='" + pty.path() + "'", "Baud=9", "CheckXon=True",
                              "CheckCTS=False", "CheckDTR=False", "CheckDataTerminalReady=True",
                              "CheckRequestToSend=False", "PollTime=120", "CheckError=False",
                              "CheckMKTRX=False", "ControlPortOn=False", "ControlPort=4532",
                              "ControlPortAddress='127.0.0.1'"}));
    }

    // The control port: off, 4532 and loopback unless stored otherwise; the dialog says what an
    // address opens; Okay stores the three keys, keeps the others, and hands them on.
    void controlPortStoredAndApplied()
    {
        preferences_.writePreferences("<key>TS</key>\n<integer>3</integer>\n"
                                      "<key>ControlPort</key>\n<integer>4600</integer>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        // Empty until the dialog calls back, which tells "never called" apart from "called with
        // default values".
        std::optional<qb::control::ControlPortSettings> applied;
        WinConfig dialog(link, nullptr,
                         [&applied](const qb::control::ControlPortSettings &s) { applied = s; });
        auto *on = box(dialog, "CheckControlPort");
        auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("EditControlAddress"));
        // Reads the label anew at each call, since its text changes with the box and with every
        // edit of the address.
        const auto opens = [&dialog] {
            return dialog.findChild<QLabel *>(QStringLiteral("StaticControlOpens"))->text();
        };
        QVERIFY(!on->isChecked());
        QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("SpinControlPort"))->value(), 4600);
        QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(opens().startsWith(QStringLiteral("Off")));
        on->setChecked(true);
        QVERIFY(opens().contains(QStringLiteral("this computer")));
        // setText emits textChanged but not textEdited, so the label has to follow the former to
        // pass here.
        address->setText(QStringLiteral("0.0.0.0"));
        QVERIFY(opens().contains(QStringLiteral("Every computer")));
        // Text that is no address changes what the label says. A valid address is put back before
        // Okay, so this test covers the saving of valid settings only.
        address->setText(QStringLiteral("no address"));
        QVERIFY(opens().contains(QStringLiteral("is no address")));
        address->setText(QStringLiteral("0.0.0.0"));
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();
        // Stops the test if the callback never came, as the next line reads the value held.
        QVERIFY(applied);
        QCOMPARE(*applied, (qb::control::ControlPortSettings{true, 4600, "0.0.0.0"}));
        const QStringList stored = readByPlistlib(preferencesFilePath());
        QVERIFY(stored.contains("TS=3"));
        QVERIFY(stored.contains("ControlPortOn=True"));
        QVERIFY(stored.contains("ControlPort=4600"));
        QVERIFY(stored.contains("ControlPortAddress='0.0.0.0'"));
    }

    void okayFailingToOpen()
    {
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QComboBox *port = combo(dialog, "PopupPort");
        port->setCurrentIndex(port->findText(QStringLiteral("/dev/quillbarrow-test-a")));
        // Had the name not been found, no port would be chosen and Okay would report the same
        // error 101, so the test could pass without having tried this port.
        QVERIFY(port->currentIndex() >= 0);
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();
        QVERIFY(!host.portIsOpen);
        QCOMPARE(host.staticStatus, QStringLiteral("Can't open COM Port"));
        QCOMPARE(preferences_.notes().messages(),
                 QStringList({"Can't open COM Port\n\nError 101 -  PortNotFound"}));
        // A port that fails to open does not keep the dialog open: the user gets the message, and
        // the dialog still ends as accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void okayInRouterMode()
    {
        FakeLinkHost host;
        // The host is set up as if a port were open, so the change to closed can be seen; with its
        // starting values the checks below would hold even if Okay did nothing.
        host.portIsOpen = true;
        host.staticStatus = QStringLiteral("COM Port open");
        TransceiverLink link(host);
        WinConfig dialog(link);
        combo(dialog, "PopupPort")->setCurrentIndex(1);
        // Taken before the router box is ticked, because ticking clears the box to -1 and the name
        // could no longer be read from it.
        const QString chosen = combo(dialog, "PopupPort")->currentText();
        box(dialog, "CheckMKTRX")->setChecked(true);
        combo(dialog, "PopupBaud")->setCurrentIndex(13);
        dialog.findChild<QSlider *>(QStringLiteral("SliderPollTime"))->setValue(50);
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();

        QVERIFY(host.useMK);
        // The serial port is closed, and the flag says so.
        QVERIFY(!host.tx.IsOpen());
        QVERIFY(!host.portIsOpen);
        QCOMPARE(host.staticStatus, QStringLiteral("COM Port closed"));
        // The poll period waits for the next start.
        QCOMPARE(host.period, 200);
        // The set-up message waits for the router: it goes out when the socket connects.
        QLocalServerHelper peer(preferences_.sandbox().routerSocketPath());
        // The listener stands and the signals are connected before Connect, so the router's
        // connecting finds both in place and the waiting message can go out.
        link.connectControls();
        host.router.Connect();
        // The first byte is the length of the text after it: "InitTRXPort,13,3,0,0" has 20
        // characters, 0x14. The 13 is the baud row chosen above. The comparison is repeated until
        // the message has arrived in full.
        QTRY_COMPARE(peer.received(), QByteArrayLiteral("\x14InitTRXPort,13,3,0,0"));

        const QStringList stored = readByPlistlib(preferencesFilePath());
        // The port chosen before the router box was ticked is kept for serial mode.
        QVERIFY2(stored.contains(QStringLiteral("PortName='") + chosen + QStringLiteral("'")),
                 qPrintable(stored.join(' ')));
        QVERIFY(stored.contains(QStringLiteral("Baud=13")));
        QVERIFY(stored.contains(QStringLiteral("PollTime=50")));
        QVERIFY(stored.contains(QStringLiteral("CheckMKTRX=True")));
    }

    // Without a Baud key the default depends on the mode: 19200, row 10, in router mode, against
    // 300, row 0, in serial mode.
    void routerModeWithoutBaudShowsTheRoutersDefault()
    {
        preferences_.writePreferences("<key>CheckMKTRX</key>\n<true/>\n");
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        QCOMPARE(combo(dialog, "PopupBaud")->currentText(), QStringLiteral("19200"));
    }

    void unreadableFileIsNotSavedOver()
    {
        // The folder need not exist yet in a fresh sandbox, and the file is written directly
        // because it must not be a property list.
        QDir().mkpath(preferencesFolder());
        QFile file(preferencesFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a property list");
        file.close();

        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        // Nothing can be taken from the file, so the dialog opens with the same default as with no
        // file at all.
        QCOMPARE(combo(dialog, "PopupBaud")->currentIndex(), 0);
        // Router mode opens no serial port, so the refusal to save is the only message to expect.
        box(dialog, "CheckMKTRX")->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();
        QCOMPARE(preferences_.notes().messages(),
                 QStringList({QFileInfo(preferencesFilePath()).absoluteFilePath() +
                              " was not saved: the file there could not be read as a property "
                              "list, so it was left as it is.\nNot a plist file"}));
        // Applied all the same.
        QVERIFY(host.useMK);
        // The content is read back from the disk: a save that gave the message but had already
        // emptied the file would fail here.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a property list"));
    }

    void saveFailureIsShownAndSettingsApplied()
    {
        // Only the folder above is made. It has to exist for the blocking file to be created in
        // it, under the name the preferences folder would take.
        QVERIFY(QDir().mkpath(preferences_.sandbox().configHome()));
        // The preferences folder cannot be made: a file stands where it belongs.
        QFile blocker(preferencesFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig dialog(link);
        // Router mode again keeps a port error out of the messages. It also gives the test a
        // setting, useMK, by which to see that a failed save does not stop the settings from being
        // applied.
        box(dialog, "CheckMKTRX")->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("PushOkay"))->click();
        QCOMPARE(preferences_.notes().messages(),
                 QStringList({"Could not open file for saving, so " +
                              QFileInfo(preferencesFilePath()).absoluteFilePath() +
                              " was not saved: Not a directory"}));
        QVERIFY(host.useMK);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Repeated calls return one dialog, and deleting it makes the next call build another instead
    // of returning the dead pointer. The two addresses are not compared, since the second dialog
    // may be given the memory of the first. Both are deleted while the link they were made on
    // still exists.
    void accessorKeepsOneDialog()
    {
        FakeLinkHost host;
        TransceiverLink link(host);
        WinConfig *first = WinConfig::accessor(link);
        QCOMPARE(WinConfig::accessor(link), first);
        delete first;
        WinConfig *second = WinConfig::accessor(link);
        QVERIFY(second);
        delete second;
    }

private:
    // Finds a control by its name in the dialog. The cast gives null when the control is of
    // another type, and callers use the result unchecked, so the name must be that of a combo box;
    // box and label work alike.
    static QComboBox *combo(WinConfig &dialog, const char *name)
    {
        return qobject_cast<QComboBox *>(dialog.control(QLatin1String(name)));
    }
    static QCheckBox *box(WinConfig &dialog, const char *name)
    {
        return qobject_cast<QCheckBox *>(dialog.control(QLatin1String(name)));
    }
    static QString label(WinConfig &dialog, const char *name)
    {
        return qobject_cast<QLabel *>(dialog.control(QLatin1String(name)))->text();
    }

    // A router stand-in listening at the socket path, collecting what the program sends.
    class QLocalServerHelper
    {
    public:
        // Listens from construction on, so it has to be made before the program's router connects.
        explicit QLocalServerHelper(const QString &path) { server_.listen(path); }
        // Takes in new connections, then adds whatever has arrived to data_ and returns all of it.
        // Because nothing is dropped between calls, QTRY_COMPARE can call it repeatedly and a
        // message that comes in pieces still adds up.
        QByteArray received()
        {
            while (QLocalSocket *client = server_.nextPendingConnection())
                clients_.append(client);
            for (QLocalSocket *client : clients_)
                data_ += client->readAll();
            return data_;
        }

    private:
        QLocalServer server_;
        // Not owned here: sockets from nextPendingConnection are children of the server and are
        // deleted with it.
        QList<QLocalSocket *> clients_;
        QByteArray data_;
    };

    // One object serves the whole run; init and cleanup set it up and take it down around each
    // test.
    PreferencesSandbox preferences_;
};

QB_TEST_MAIN(WinConfigTest)
#include "test_winconfig.moc"
