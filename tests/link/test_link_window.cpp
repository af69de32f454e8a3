// The link inside the main window against the simulated IC-7000: what the user sees when the
// radio goes away, and how the link comes back.
#include "link/Codecs.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "support/TestMain.h"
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
                                 "sent.\n\n1 request was not sent:\nread "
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

    // The line goes while one request is on it and another waits behind it: the one that went
    // out is named as not answered, the one that never went as not sent, in the one box.
    void whatWentOutAndWhatNeverWentAreNamedApart_data() { qb::test::addLinkModeRows(); }
    void whatWentOutAndWhatNeverWentAreNamedApart()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        QVERIFY(f.openLink());
        QVERIFY(f.drain());
        // A silent radio, and the line's clock held: the first read's bound never passes, so it
        // is still on the line, and the second still queued, when the line goes.
        f.radio().faults()->dropAnswers = true;
        f.window().link().setClock([] { return qint64(0); });
        f.notifier().clear();
        f.window().ToSend().append(qb::makeTrxFrame(qb::hexBytes(u"03")));
        f.window().ToSend().append(qb::makeTrxFrame(qb::hexBytes(u"15 02")));
        QTRY_COMPARE(f.window().ToSend().size(), 1);
        QCOMPARE(f.window().link().pacing().awaiting(), 1);

        f.radio().closeLine();
        QTRY_VERIFY(!f.window().linkCanCarryFrames());
        QTRY_VERIFY(f.window().ToSend().isEmpty());
        QTRY_COMPARE(f.window().link().pacing().awaiting(), 0);
        QTRY_COMPARE(f.notifier().messages().size(), 1);
        const QStringList lines = f.notifier().messages().first().split(u'\n');
        const qsizetype notAnswered = lines.indexOf("1 request was not answered:");
        const qsizetype notSent = lines.indexOf("1 request was not sent:");
        QVERIFY2(notAnswered >= 0 && notSent >= 0, qPrintable(lines.join(u'\n')));
        QCOMPARE(lines.value(notAnswered + 1), QString("read operating frequency"));
        QCOMPARE(lines.value(notSent + 1), QString("read S-meter"));
    }
};

QB_TEST_MAIN(LinkWindowTest)
#include "test_link_window.moc"
