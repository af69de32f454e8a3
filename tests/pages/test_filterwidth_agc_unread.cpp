// The "Filter Width" and "AGC Time" pages' values left unread: "Reset", "Load Default" and the
// settings document give every control its value and take the mark off, also where the value is
// the one shown already; the shape interlock never takes it off a box the radio did not give; a
// write made under an AGC speed the radio did not select is named.

#include "documents/SettingsDocument.h"
#include "pages/FilterWidthAgcFixture.h"
#include "plist/PlistDict.h"
#include "support/TestMain.h"

#include <QtTest>

using qb::test::FilterWidthAgcFixture;

namespace {

// FB to every selection, FA to every read of a value.
QString refuseEveryRead(const QString &body, const QString &item)
{
    if (body.startsWith("06 ") || body.startsWith("16 12 "))
        return "FB";
    return item.isEmpty() ? QString() : QString("FA");
}

} // namespace

class UnreadTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fx = std::make_unique<FilterWidthAgcFixture>(); }
    void cleanup() { fx.reset(); }

    void settingTheValuesTakesTheMarksOff_data()
    {
        QTest::addColumn<QString>("page"); // "2": "Filter Width", "3": "AGC Time"
        QTest::addColumn<QString>("how");
        for (const char *page : {"2", "3"}) {
            for (const char *how : {"Reset", "Load Default", "settings document"})
                QTest::addRow("%s, %s", page[0] == '2' ? "Filter Width" : "AGC Time", how)
                    << QString(page) << QString(how);
        }
    }
    // The controls hold the values set before the read the radio refused: setting the same
    // values again raises no change of theirs.
    void settingTheValuesTakesTheMarksOff()
    {
        QFETCH(QString, page);
        QFETCH(QString, how);
        const auto button = [&](const char *name) {
            return QString(name).replace("#", page).toLatin1();
        };
        fx->knownMode(1, 2, 2);
        fx->press(button("PushDefault#_Action"));
        // The "AGC Time" page's save button has a lower-case "s".
        fx->press(button(page == "3" ? "Pushsave#_Action" : "PushSave#_Action"));
        qb::plistDict document;
        qb::storeSettings(document, fx->ui.registry());

        fx->press(button("PushRead#_Action"));
        fx->play(refuseEveryRead);
        const int marked = int(fx->unreadControls().size());
        QCOMPARE(marked, page == "2" ? 18 : 12);

        if (how == "Reset") {
            fx->press(button("PushDefault#_Action"));
        } else if (how == "Load Default") {
            fx->press(button("PushLoad#_Action"));
        } else {
            qb::SettingsRestore restore;
            QStringList problems;
            QVERIFY2(restore.read(document, fx->ui.registry(), &problems),
                     qPrintable(problems.join('\n')));
            restore.apply();
        }
        QCOMPARE(fx->unreadControls(), QStringList());
    }

    // A read pressed while the radio's mode is not known waits for the mode's answer before its
    // reads go: every value it is to read is not the radio's from the press on, and a write
    // made meanwhile leaves it out.
    void aReadWaitingForTheModeMarksItsValuesAtOnce_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("values");
        QTest::newRow("Filter Width") << "2" << 18;
        QTest::newRow("AGC Time") << "3" << 12;
    }
    void aReadWaitingForTheModeMarksItsValuesAtOnce()
    {
        QFETCH(QString, page);
        QFETCH(int, values);
        QCOMPARE(fx->unreadControls(), QStringList());
        fx->press(QStringLiteral("PushRead%1_Action").arg(page).toLatin1().constData());
        QCOMPARE(int(fx->unreadControls().size()), values);
    }

    // CW filter 2's shape refused; filter 3's, in the same width class, hands its value on to
    // box 2, which still shows no value of the radio's.
    void theInterlockKeepsAMark()
    {
        fx->knownMode(1, 2, 2);
        fx->press("PushDefault2_Action"); // CW 1200, 500, 250 Hz; boxes ticked
        fx->press("PushRead2_Action");
        fx->play([this](const QString &body, const QString &item) -> QString {
            if (body.startsWith("06 "))
                return "FB";
            if (item == "CW Filter 2 Sharp")
                return "FA";
            if (item == "CW Filter 3 Sharp")
                return "1A 07 01"; // soft
            if (body == "1A 07")
                return "1A 07 00";
            if (body == "1A 03") {
                const int e = item.endsWith('1') ? 1 : item.endsWith('2') ? 2 : 3;
                const int base = item.startsWith("CW")     ? 0
                                 : item.startsWith("RTTY") ? 3
                                 : item.startsWith("SSB")  ? 6
                                                           : 9;
                return QString("1A 03 %1")
                    .arg(fx->width(base + e)->currentIndex(), 2, 10, QLatin1Char('0'));
            }
            return {};
        });
        QVERIFY(!fx->box(3)->isChecked());
        QVERIFY(!fx->box(2)->isChecked());
        QCOMPARE(fx->unreadControls(), QStringList{"CheckSharp 2"});
        QTRY_COMPARE(
            fx->notes.messages(),
            QStringList{"Filter Width: not read from the TRX, marked, and left out of the "
                        "next write until read again or set:\nCW Filter 2 Sharp: refused"});
    }

    // An AGC speed the radio refuses to select: the time constant sent after it went to another
    // speed, whatever the radio answered it.
    void aWriteUnderARefusedSpeedIsNamed()
    {
        fx->knownMode(1, 2, 2);
        fx->press("PushDefault3_Action");
        fx->press("PushWrite3_Action");
        bool refused = false;
        fx->play([&](const QString &body, const QString &) -> QString {
            if (body == "16 12 02" && !refused) {
                refused = true; // CW Mid
                return "FA";
            }
            if (body.startsWith("1A 04 ") || body.startsWith("16 12 ") || body.startsWith("06 "))
                return "FB";
            return {};
        });
        QTRY_COMPARE(fx->notes.messages(),
                     QStringList{"AGC Time: not known to be written where meant, the TRX did not "
                                 "select their place first (write them again):\nCW Mid: AGC speed "
                                 "not selected, the TRX refused it"});
        QCOMPARE(fx->notes.beeps(), 1);
    }

private:
    std::unique_ptr<FilterWidthAgcFixture> fx;
};

QB_TEST_MAIN(UnreadTest)
#include "test_filterwidth_agc_unread.moc"
