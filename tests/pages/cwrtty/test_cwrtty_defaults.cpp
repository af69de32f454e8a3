// "Save Default" and "Load Default" of the "CW/RTTY" page: the 24 keys in the preferences file,
// read back by plistlib; every other entry kept; a round trip gives every row and text back; a
// value the page cannot hold is not loaded; a file that could not be read changes nothing and is
// not saved over.

#include "CwRttyHarness.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using qb::test::CwRttyHarness;
using qb::test::TestSandbox;

namespace {

// Values unlike both the reset values and the read defaults, one popup without a row.
void fillPage(CwRttyHarness &h)
{
    h.edit("EditCW", 1)->setText(QStringLiteral("CQ CQ DE DL1ABC/P"));
    h.edit("EditCW", 2)->setText(QStringLiteral("  5NN*  "));
    h.edit("EditCW", 3)->setText(QString());
    h.edit("EditCW", 4)->setText(QStringLiteral("^BT ? , . @"));
    // Typed as a user does: the field takes the one form a load gives it.
    QLineEdit *qso = h.edit("EditQSO");
    qso->clear();
    QTest::keyClicks(qso, QStringLiteral("0042"));
    QTest::keyClick(qso, Qt::Key_Return);
    const std::pair<const char *, int> rows[] = {
        {"PopInc", 3},       {"PopCWAbv", 4},   {"PopRepeat", 59},   {"PopKeyerType", 1},
        {"PopRatio", 18},    {"PopUpDown", 1},  {"PopPolartity", 1}, {"PopRise", 3},
        {"PopBKDelay", 110}, {"PopPitch", 120}, {"PopBK", 2},        {"PopSide", 1},
        {"PopSync", 1},      {"PopMark", 1},    {"PopShift", 2},     {"PopRTTYKey", 1},
        {"PopUSOS", 0},      {"PopNewLine", 2}, {"PopTwin", -1},
    };
    for (const auto &[popup, row] : rows)
        h.combo(popup)->setCurrentIndex(row);
}

} // namespace

class CwRttyDefaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        sandbox = std::make_unique<TestSandbox>();
        QVERIFY(sandbox->isValid());
        h = std::make_unique<CwRttyHarness>();
    }
    void cleanup()
    {
        h.reset();
        sandbox.reset();
    }

    void saveWritesTheTwentyFourKeys();
    void saveKeepsEveryOtherEntry();
    void roundTripGivesEveryValueBack();
    void loadWithoutAFileChangesNothing();
    void loadedSideAndSyncReachTheSetupPage();
    void loadRefusesWhatThePageCannotHold();
    void textsAtTheirLimitsLoad();
    void typeClashes();
    void aFileThatCannotBeReadChangesNothing();

private:
    std::unique_ptr<TestSandbox> sandbox;
    std::unique_ptr<CwRttyHarness> h;
};

void CwRttyDefaultsTest::saveWritesTheTwentyFourKeys()
{
    h->press("PushDefault4_Action");
    h->combo("PopTwin")->setCurrentIndex(-1);
    h->press("PushSave4_Action");
    QVERIFY(h->notes().messages().isEmpty());
    QString error;
    const QJsonObject saved = qb::test::readWithPlistlib(sandbox->preferencesFile(), &error);
    QVERIFY2(!saved.isEmpty(), qPrintable(error));
    const QJsonObject expected{
        {"CWText.1", "CQ TEST CQ TEST DE ICOM ICOM"},
        {"CWText.2", "UR 5NN* BK"},
        {"CWText.3", "CFM TU"},
        {"CWText.4", "QRZ?"},
        {"CWInc", 1},
        {"CWAbv", 0},
        {"CWRpt", 2},
        {"CWNumber", "001"},
        {"CWKeyer", 2},
        {"CWRatio", 2},
        {"CWPitch", 60},
        {"CWUD", 0},
        {"CWPaddle", 0},
        {"CWBreak", 0},
        {"CWSync", 0},
        {"CWSide", 0},
        {"CWRise", 1},
        {"CWDelay", 55},
        {"RYMark", 2},
        {"RYShift", 0},
        {"RYUSOS", 1},
        {"RYLine", 0},
        {"RYKeying", 0},
        {"RYTwin", -1},
    };
    QCOMPARE(saved, expected);
    // In the order the page writes them, one TAB deep.
    const QByteArray text = sandbox->readRawPreferences();
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    QVERIFY(text.contains("\t<key>CWText.4</key>\n\t<string>QRZ?</string>\n\t<key>CWInc</key>\n"
                          "\t<integer>1</integer>\n"));
    QVERIFY(text.indexOf("CWNumber") < text.indexOf("CWKeyer"));
    QVERIFY(text.indexOf("RYKeying") < text.indexOf("RYTwin"));
}

void CwRttyDefaultsTest::saveKeepsEveryOtherEntry()
{
    QVERIFY(sandbox->writePreferences({
        TestSandbox::string("PortName", "/dev/ttyS9"),
        TestSandbox::integer("Baud", 10),
        TestSandbox::integer("Filterwidth.1", 16),
        TestSandbox::integer("CWRatio", 7),
    }));
    h->press("PushDefault4_Action");
    h->press("PushSave4_Action");
    QVERIFY(h->notes().messages().isEmpty());
    const QJsonObject saved = qb::test::readWithPlistlib(sandbox->preferencesFile());
    QCOMPARE(saved.size(), 3 + 24);
    QCOMPARE(saved.value("PortName").toString(), QStringLiteral("/dev/ttyS9"));
    QCOMPARE(saved.value("Baud").toInt(), 10);
    QCOMPARE(saved.value("Filterwidth.1").toInt(), 16);
    QCOMPARE(saved.value("CWRatio").toInt(), 2);
}

void CwRttyDefaultsTest::roundTripGivesEveryValueBack()
{
    fillPage(*h);
    const QStringList saved = h->pageAsShown();
    h->press("PushSave4_Action");
    const QByteArray file = sandbox->readRawPreferences();
    const QJsonObject read = qb::test::readWithPlistlib(sandbox->preferencesFile());
    QCOMPARE(h->edit("EditQSO")->text(), QStringLiteral("042"));
    QCOMPARE(read.value("CWNumber").toString(), QStringLiteral("042"));
    QCOMPARE(read.value("CWText.2").toString(), QStringLiteral("  5NN*  "));
    QCOMPARE(read.value("RYTwin").toInt(), -1);

    h->press("PushDefault4_Action");
    QVERIFY(h->pageAsShown() != saved);
    h->press("PushLoad4_Action");
    QCOMPARE(h->pageAsShown(), saved);
    QCOMPARE(h->shown("PopSetup2", 13), QStringLiteral("USB"));
    QCOMPARE(h->shown("PopSetup2", 12), QStringLiteral("On"));
    QVERIFY(h->notes().messages().isEmpty());
    QVERIFY(h->host().sent.isEmpty());
    // Loading never writes the file.
    QCOMPARE(sandbox->readRawPreferences(), file);

    // A number put in the field in another form is saved in the one form a load gives back.
    h->edit("EditQSO")->setText(QStringLiteral("0007"));
    h->press("PushSave4_Action");
    QCOMPARE(qb::test::readWithPlistlib(sandbox->preferencesFile()).value("CWNumber").toString(),
             QStringLiteral("007"));
}

// As on the other pages: a missing file is said and changes nothing (the keyer memories are
// never emptied by it).
void CwRttyDefaultsTest::loadWithoutAFileChangesNothing()
{
    fillPage(*h);
    const QStringList before = h->pageAsShown();
    QVERIFY(!h->edit("EditCW", 1)->text().isEmpty());
    h->press("PushLoad4_Action");
    QCOMPARE(h->pageAsShown(), before);
    QCOMPARE(h->notes().messages(), QStringList{"No default saved for CW/RTTY"});
    QCOMPARE(h->notes().details(),
             QStringList{"File: " + QFileInfo(sandbox->preferencesFile()).absoluteFilePath()});
    QVERIFY(!QFileInfo::exists(sandbox->preferencesFile()));
}

void CwRttyDefaultsTest::loadedSideAndSyncReachTheSetupPage()
{
    QVERIFY(sandbox->writePreferences(
        {TestSandbox::integer("CWSide", 1), TestSandbox::integer("CWSync", 1)}));
    h->press("PushLoad4_Action");
    QCOMPARE(h->shown("PopSide"), QStringLiteral("USB"));
    QCOMPARE(h->shown("PopSetup2", 13), QStringLiteral("USB"));
    QCOMPARE(h->shown("PopSync"), QStringLiteral("On"));
    QCOMPARE(h->shown("PopSetup2", 12), QStringLiteral("On"));
    QCOMPARE(h->runs(QStringLiteral("PopSide_Change")), 1);
    QCOMPARE(h->runs(QStringLiteral("PopSetup2_Change(13)")), 1);
    QVERIFY(h->notes().messages().isEmpty());
}

// Keyer memories of fifty characters and a four-digit contest number fill their fields: they
// load without a message.
void CwRttyDefaultsTest::textsAtTheirLimitsLoad()
{
    const std::pair<const char *, const char *> texts[] = {
        {"CWText.1", "CQ CQ CQ DE DL1ABC/P ? , . @ ^ * 0123456789 TEST K"},
        {"CWText.2", "QRZ? QRZ? DE DL1ABC DL1ABC DL1ABC PSE K 1234567890"},
        {"CWText.3", "TU 73 ES GL DE DL1ABC/QRP @ 5NN 599 599 BK . , ? ^"},
        {"CWText.4", "**************************************************"},
        {"CWNumber", "9999"},
    };
    QList<TestSandbox::Entry> entries;
    for (const auto &[key, text] : texts)
        entries << TestSandbox::string(key, text);
    QVERIFY(sandbox->writePreferences(entries));
    h->press("PushDefault4_Action");
    h->press("PushLoad4_Action");
    QCOMPARE(h->notes().messages(), QStringList());
    for (int memory = 1; memory <= 4; ++memory)
        QCOMPARE(h->edit("EditCW", memory)->text(), QString::fromLatin1(texts[memory - 1].second));
    QCOMPARE(h->edit("EditQSO")->text(), QString("9999"));
}

void CwRttyDefaultsTest::loadRefusesWhatThePageCannotHold()
{
    QVERIFY(sandbox->writePreferences({
        TestSandbox::string("CWText.1", QStringLiteral("CQ ") + QChar(0xFD)),
        TestSandbox::string("CWText.2", "CQ!"),
        TestSandbox::string("CWText.3", "cq de dl1abc"), // typed, it would be upper case
        TestSandbox::string("CWText.4", QString(51, QLatin1Char('E'))),
        TestSandbox::string("CWNumber", "12345"),
        TestSandbox::integer("CWInc", 5),
        TestSandbox::integer("CWRatio", 19),
        TestSandbox::integer("CWPitch", -2),
        TestSandbox::string("CWRise", "2"), // a number in a string entry is still a row
        TestSandbox::integer("CWDelay", 110),
    }));
    h->press("PushDefault4_Action");
    const QByteArray file = sandbox->readRawPreferences();
    h->press("PushLoad4_Action");
    QCOMPARE(h->edit("EditCW", 1)->text(), QStringLiteral("CQ TEST CQ TEST DE ICOM ICOM"));
    QCOMPARE(h->edit("EditCW", 2)->text(), QStringLiteral("UR 5NN* BK"));
    QCOMPARE(h->edit("EditCW", 3)->text(), QStringLiteral("CQ DE DL1ABC"));
    QCOMPARE(h->edit("EditCW", 4)->text(), QStringLiteral("QRZ?"));
    QCOMPARE(h->edit("EditQSO")->text(), QStringLiteral("001"));
    QCOMPARE(h->shown("PopInc"), QStringLiteral("M2"));
    QCOMPARE(h->shown("PopRatio"), QStringLiteral("1:3.0"));
    QCOMPARE(h->shown("PopPitch"), QStringLiteral("600Hz"));
    QCOMPARE(h->shown("PopRise"), QStringLiteral("6 ms"));
    QCOMPARE(h->shown("PopBKDelay"), QStringLiteral("13"));
    // Keys that are missing take their read defaults.
    QCOMPARE(h->shown("PopTwin"), QStringLiteral("Off"));
    QCOMPARE(h->notes().messages(),
             QStringList{"Not loaded, not a value of the page: CWText.1, CWText.2, CWText.4, "
                         "CWInc, CWNumber, CWRatio, CWPitch"});
    QCOMPARE(sandbox->readRawPreferences(), file);
}

void CwRttyDefaultsTest::typeClashes()
{
    QVERIFY(sandbox->writePreferences({
        TestSandbox::Entry{"RYTwin", "date", "2024-05-01T12:00:00Z"},
    }));
    h->press("PushDefault4_Action");
    const int before = h->combo("PopTwin")->currentIndex();
    h->press("PushLoad4_Action");
    // The popup keeps what it showed; the entry is named.
    QCOMPARE(h->combo("PopTwin")->currentIndex(), before);
    QCOMPARE(h->notes().messages(), QStringList{"Type Mismatch: RYTwin is a date"});

    // Saving keeps the stored entry of the other type and says so.
    h->notes().clear();
    h->press("PushSave4_Action");
    QCOMPARE(h->notes().messages().size(), 1);
    QVERIFY2(
        h->notes().messages().first().startsWith(QStringLiteral("Type Mismatch: RYTwin is a date")),
        qPrintable(h->notes().messages().first()));
    const QJsonObject saved = qb::test::readWithPlistlib(sandbox->preferencesFile());
    QCOMPARE(saved.value("RYTwin").toString(), QStringLiteral("2024-05-01 12:00:00"));
    // The others are written: the load gave the missing ones their read defaults.
    QCOMPARE(saved.size(), 24);
    // The contest number's read default in the form a write shows.
    QCOMPARE(saved.value("CWNumber").toString(), QStringLiteral("001"));
}

void CwRttyDefaultsTest::aFileThatCannotBeReadChangesNothing()
{
    const QByteArray broken("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                            "<dict>\n\t<key>CWSide</key>\n\t<integer>1</integer>\n");
    QVERIFY(sandbox->writeRawPreferences(broken));
    h->press("PushDefault4_Action");
    const QStringList before = h->pageAsShown();
    h->press("PushLoad4_Action");
    QCOMPARE(h->pageAsShown(), before);
    QCOMPARE(h->notes().messages().size(), 1);
    const QString named = QFileInfo(sandbox->preferencesFile()).absoluteFilePath();
    QVERIFY2(h->notes().messages().first().startsWith("Not a plist file, so " + named +
                                                      " was not loaded: "),
             qPrintable(h->notes().messages().first()));

    h->notes().clear();
    h->press("PushSave4_Action");
    QCOMPARE(h->notes().messages().size(), 1);
    QVERIFY2(h->notes().messages().first().startsWith(
                 named + " was not saved: the file there could not be read as a property list, "
                         "so it was left as it is.\nNot a plist file: "),
             qPrintable(h->notes().messages().first()));
    QCOMPARE(sandbox->readRawPreferences(), broken);
}

QB_TEST_MAIN(CwRttyDefaultsTest)
#include "test_cwrtty_defaults.moc"
