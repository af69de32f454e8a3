#include "support/ProgressRuns.h"

#include "app/MenuBar1.h"
#include "link/TransceiverLink.h"
#include "support/RadioUnlikeFactory.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace qb::test::progress {

bool startSlow(WindowFixture &f, const QList<TestSandbox::Entry> &extraPreferences)
{
    setRadioUnlikeFactory(*f.radio().state(), "SLOW");
    f.radio().faults()->answerDelayMs = kSlowMs;
    return f.start(extraPreferences) && f.openLink() && f.drain(60000);
}

bool chooseReadAll(WindowFixture &f)
{
    f.notifier().clear();
    f.radio().clearReceived();
    auto *menu = qobject_cast<MenuBar1 *>(f.window().menuBar());
    return menu && menu->choose(QStringLiteral("TRCVRReadallfromTRX"));
}

qsizetype sentOf(WindowFixture &f)
{
    return f.window().link().commandProgress().sent;
}

bool drainAll(WindowFixture &f)
{
    TransceiverLink &link = f.window().link();
    if (!f.drain(120000) || !QTest::qWaitFor([&link] { return link.idle(); }, 60000))
        return false;
    // The box is said from the event loop once the command is done.
    QTest::qWait(200);
    return f.drain(60000);
}

void verifyStopped(WindowFixture &f)
{
    const qsizetype atStop = f.radio().receivedHex().size();
    QVERIFY2(f.window().ToSend().isEmpty(), "the stopped command's frames still wait");
    QVERIFY(drainAll(f));
    // The frame on the line at the press is let finish, and nothing follows it.
    QVERIFY2(f.radio().receivedHex().size() <= atStop + 1,
             qPrintable(f.radio().receivedHex().mid(atStop).join('\n')));
    QCOMPARE(f.notifier().messages().size(), 1);
    const QString box = f.notifier().messages().first();
    QVERIFY2(
        box.startsWith(QStringLiteral("\"Read all from TRX\" was stopped: what it had not sent "
                                      "yet was not sent.")),
        qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("not sent, stopped")), qPrintable(box));
    QVERIFY(f.control<QLabel>("StaticBarText")->isHidden());
    QVERIFY(f.control<QPushButton>("PushStop")->isHidden());

    // A later read goes whole, with no box.
    f.notifier().clear();
    f.control<TabPanel>("TabMain")->setValue(tabOf(Page::CwRtty));
    f.control<QPushButton>("PushRead4")->click();
    QVERIFY(drainAll(f));
    QVERIFY2(f.notifier().messages().isEmpty(), qPrintable(f.notifier().messages().join('|')));
    const QStringList keyer{"CQ CONTEST DE DL1ABC", "5NN", "TU", "QRZ?"};
    for (int m = 1; m <= 4; ++m)
        QCOMPARE(f.control<QLineEdit>("EditCW", m)->text(), keyer[m - 1]);
}

} // namespace qb::test::progress
