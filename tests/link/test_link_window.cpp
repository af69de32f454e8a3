// The link inside the main window against the simulated IC-7000: what the user sees when the
// radio goes away, and how the link comes back.
#include "link/Codecs.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "support/WindowFixture.h"

#include <QLabel>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

class LinkWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The radio's line hangs up under an open port: the window says the port is closed,
    // frames wait, and the next OpenPort (a page command) opens the port chosen anew.
    void lostRadioClosesThePort()
    {
        WindowFixture f(LinkMode::Serial);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        QVERIFY(f.window().PortIsOpen());
        auto *status = f.control<QLabel>(QStringLiteral("StaticStatus"));
        QVERIFY(status);

        f.radio().closeLine();
        QTRY_COMPARE(status->text(), QStringLiteral("COM Port closed"));
        QVERIFY(!f.window().PortIsOpen());
        QVERIFY(!f.window().TX().IsOpen());
        // A frame queued with the line gone is not kept to go out late: it ends at once, and
        // one box says so, and names it as not sent.
        f.window().ToSend().append(qb::makeTrxFrame(qb::hexBytes(u"03")));
        QTRY_VERIFY(f.window().ToSend().isEmpty());
        QTRY_COMPARE(f.notifier().messages(),
                     QStringList{"The line to the TRX is not there (COM Port closed): nothing was "
                                 "sent.\n\nOther requests:\n1 request was not sent:\nread "
                                 "operating frequency"});

        // (The old device path is not opened again here: the system hands its number to the
        // next pseudo-terminal made, perhaps another test's.)
        // The radio on a new line, chosen as the Preferences dialog would: the frame goes out.
        QVERIFY(f.radio().startOnPty());
        f.sandbox().addExtraPort(f.radio().portPath());
        f.window().TX().setPort(qb::SerialLink::findPort(f.radio().portPath()));
        QVERIFY(f.openLink());
        QCOMPARE(status->text(), QStringLiteral("COM Port open"));
        QVERIFY(f.drain());
        QVERIFY(!f.radio().receivedHex().contains(QStringLiteral("FE FE 70 00 03 FD")));
        QVERIFY(f.window().ToSend().isEmpty());
    }
};

QTEST_MAIN(LinkWindowTest)
#include "test_link_window.moc"
