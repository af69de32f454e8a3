// The frequency-entry dialog of the Real Time page, with the real window against the simulated
// IC-7000: a frequency the radio does not tune ("14.2" typed in megahertz, 300 MHz between the
// ranges) is refused with a beep and "Enter a valid Frequency!" and the dialog stays open for
// the next try; nothing reaches the radio until a frequency it tunes is set.

#include "pages/realtime/WinQRGInput.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/TabPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;

class EntryDialogEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void refusesWhatTheRadioDoesNotTune_data() { qb::test::addLinkModeRows(); }
    void refusesWhatTheRadioDoesNotTune()
    {
        QFETCH(LinkMode, mode);
        WindowFixture f(mode);
        f.radio().state()->vfo[0].frequency = 7074000;
        QVERIFY2(f.start(), qPrintable(f.errorString()));
        f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        QVERIFY(f.drain());
        QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("7.074.000"));
        f.notifier().clear();
        f.radio().clearReceived();

        QStringList typed;
        QList<bool> stillOpen;
        QList<QStringList> sentMeanwhile;
        // The dialog is modal: it is worked from the event loop while "Input" waits for it.
        QTimer::singleShot(0, [&] {
            auto *dialog = qb::realtime::WinQRGInput::current();
            QVERIFY(dialog);
            for (const char *text : {"14.2", "300000", "7.1", "500000", "14200"}) {
                typed << QString::fromLatin1(text);
                dialog->EditQRG()->setText(QString::fromLatin1(text));
                QTest::mouseClick(dialog->PushButton1(), Qt::LeftButton);
                QTest::qWait(50); // a few poll ticks: anything queued would go out now
                stillOpen << (qb::realtime::WinQRGInput::current() == dialog &&
                              dialog->isVisible());
                // The page's periodic reads go on; no frequency is set.
                sentMeanwhile << f.radio().receivedHex(QStringLiteral("00")) +
                                     f.radio().receivedHex(QStringLiteral("05"));
            }
        });
        f.control<QPushButton>("PushQRGInput")->click();

        QCOMPARE(typed.size(), 5);
        QCOMPARE(stillOpen, (QList<bool>{true, true, true, true, false}));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(sentMeanwhile.at(i).isEmpty(), qPrintable(sentMeanwhile.at(i).join('|')));
        QStringList expected;
        for (int i = 0; i < 4; ++i)
            expected << "beep"
                     << "message: Enter a valid Frequency!";
        QCOMPARE(f.notifier().log(), expected);

        QVERIFY(f.drain());
        QCOMPARE(f.radio().receivedHex(QStringLiteral("00")),
                 QStringList{"FE FE 70 00 00 00 00 20 14 00 FD"});
        QCOMPARE(f.radio().state()->vfo[0].frequency, qint64(14200000));
        QTRY_COMPARE(f.control<QLabel>("StaticQRG")->text(), QStringLiteral("14.200.000"));
        QVERIFY(!qb::realtime::WinQRGInput::current());
    }
};

QB_TEST_MAIN(EntryDialogEndToEndTest)
#include "test_entry_dialog_end_to_end.moc"
