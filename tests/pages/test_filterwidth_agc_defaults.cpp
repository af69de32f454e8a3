// "Save Default" and "Load Default" of the "Filter Width" and "AGC Time" pages: the keys
// "Filterwidth.", "Sharp." and "AGC." in the preferences file (read back by plistlib), the other
// keys kept, the stored shapes restored as they were saved, and a file that is missing,
// unreadable or holds values the controls cannot take changing nothing it should not.

#include "pages/FilterWidthAgcFixture.h"
#include "support/PlistlibReader.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonObject>
#include <QtTest>

using qb::test::FilterWidthAgcFixture;
using qb::test::TestSandbox;

namespace {

struct PageState
{
    QList<int> widths;
    QList<bool> sharp;
    QList<bool> hidden;
    QList<int> times;
    bool operator==(const PageState &) const = default;
};

PageState state(const FilterWidthAgcFixture &fx)
{
    PageState s;
    for (int e = 1; e <= 12; ++e) {
        s.widths << fx.width(e)->currentIndex();
        s.times << fx.time(e)->currentIndex();
    }
    for (int e : {1, 2, 3, 7, 8, 9}) {
        s.sharp << fx.box(e)->isChecked();
        s.hidden << fx.box(e)->isHidden();
    }
    return s;
}

} // namespace

class DefaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fx = std::make_unique<FilterWidthAgcFixture>(); }
    void cleanup() { fx.reset(); }

    void roundTrip()
    {
        QVERIFY(fx->sandbox.writePreferences({TestSandbox::string("PortName", "ttyUSB7"),
                                              TestSandbox::integer("TS", 3),
                                              TestSandbox::integer("AGC.5", 2)}));
        fx->press("PushDefault2_Action");
        fx->press("PushDefault3_Action");
        fx->width(2)->setCurrentIndex(20); // 1100 Hz: takes box 1's state
        fx->width(9)->setCurrentIndex(6);  // 350 Hz: box 9 hidden
        fx->box(8)->setChecked(true);      // and box 7 with it
        fx->time(5)->setCurrentIndex(11);
        fx->time(12)->setCurrentIndex(0);
        const PageState saved = state(*fx);
        fx->press("PushSave2_Action");
        fx->press("Pushsave3_Action");
        QCOMPARE(fx->notes.messages(), QStringList());

        QString error;
        const QJsonObject root = qb::test::readWithPlistlib(fx->sandbox.preferencesFile(), &error);
        QVERIFY2(!root.isEmpty(), qPrintable(error));
        QCOMPARE(root.value("PortName").toString(), QString("ttyUSB7"));
        QCOMPARE(root.value("TS").toInt(), 3);
        const int widths[] = {16, 20, 4, 28, 9, 4, 34, 28, 6, 44, 29, 14};
        const int times[] = {1, 4, 6, 1, 11, 6, 3, 8, 13, 8, 10, 0};
        for (int e = 1; e <= 12; ++e) {
            QCOMPARE(root.value(QString("Filterwidth.%1").arg(e)).toInt(-9), widths[e - 1]);
            QCOMPARE(root.value(QString("AGC.%1").arg(e)).toInt(-9), times[e - 1]);
        }
        const bool sharp[] = {true, true, true, true, true, false};
        const int boxes[] = {1, 2, 3, 7, 8, 9};
        for (int i = 0; i < 6; ++i) {
            const QJsonValue v = root.value(QString("Sharp.%1").arg(boxes[i]));
            QVERIFY(v.isBool());
            QCOMPARE(v.toBool(), sharp[i]);
        }
        for (int e : {4, 5, 6, 10, 11, 12})
            QVERIFY(!root.contains(QString("Sharp.%1").arg(e)));
        QCOMPARE(root.size(), 2 + 12 + 6 + 12);

        // Another page, then "Load Default": the saved page again, without a message.
        for (int e = 1; e <= 12; ++e) {
            fx->width(e)->setCurrentIndex(0);
            fx->time(e)->setCurrentIndex(2);
        }
        fx->box(1)->setChecked(false);
        QVERIFY(state(*fx) != saved);
        fx->press("PushLoad2_Action");
        fx->press("PushLoad3_Action");
        QCOMPARE(state(*fx), saved);
        QCOMPARE(fx->notes.messages(), QStringList());
        QVERIFY(fx->host.sent.isEmpty());
    }

    // The page is loaded whole, quietly, and the boxes then follow the interlock for the widths
    // loaded, as when the user picks them: the first CW box of each width class gives its value
    // to the others of its class; the SSB boxes are shown for the wide widths and take the value
    // of the first one shown. Boxes: 1, 2, 3, 7, 8, 9 as "1"/"0"; hidden SSB boxes as "h".
    void loadFollowsTheShapeRules_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("wide CW filters sharp, soft, sharp")
            << QList<int>{12, 14, 16, 0, 0, 0, 12, 12, 3, 0, 0, 0} << "101001"
            << "11100h";
        QTest::newRow("CW by width class")
            << QList<int>{12, 3, 5, 0, 0, 0, 3, 3, 3, 0, 0, 0} << "010111"
            << "011hhh";
        QTest::newRow("a wide SSB row")
            << QList<int>{12, 14, 16, 0, 0, 0, 12, 14, 16, 0, 0, 0} << "111100"
            << "111111";
        QTest::newRow("the first SSB box narrow")
            << QList<int>{12, 14, 16, 0, 0, 0, 3, 14, 16, 0, 0, 0} << "111101"
            << "111h00";
    }
    void loadFollowsTheShapeRules()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        QList<TestSandbox::Entry> entries;
        for (int e = 1; e <= 12; ++e)
            entries << TestSandbox::integer(QString("Filterwidth.%1").arg(e), widths[e - 1]);
        const int boxes[] = {1, 2, 3, 7, 8, 9};
        for (int i = 0; i < 6; ++i)
            entries << TestSandbox::boolean(QString("Sharp.%1").arg(boxes[i]), stored[i] == '1');
        QVERIFY(fx->sandbox.writePreferences(entries));
        fx->press("PushLoad2_Action");
        QString got;
        for (int i = 0; i < 6; ++i) {
            const QCheckBox *box = fx->box(boxes[i]);
            got += box->isHidden() ? 'h' : box->isChecked() ? '1' : '0';
        }
        QCOMPARE(got, loaded);
        for (int e = 1; e <= 12; ++e)
            QCOMPARE(fx->width(e)->currentIndex(), widths[e - 1]);
        QCOMPARE(fx->notes.messages(), QStringList());
        QVERIFY(fx->host.sent.isEmpty());
    }

    void missingFileChangesNothing()
    {
        fx->press("PushDefault2_Action");
        fx->press("PushDefault3_Action");
        const PageState before = state(*fx);
        fx->press("PushLoad2_Action");
        fx->press("PushLoad3_Action");
        QCOMPARE(state(*fx), before);
        QCOMPARE(fx->notes.messages(), (QStringList{"No default saved for Filter Width",
                                                    "No default saved for AGC Time"}));
        const QString file = "File: " + fx->sandbox.preferencesFile();
        QCOMPARE(fx->notes.details(), (QStringList{file, file}));
        QVERIFY(!QFile::exists(fx->sandbox.preferencesFile()));
    }

    void unreadableFileChangesNothingAndIsKept()
    {
        const QByteArray junk = "<?xml version=\"1.0\"?>\n<plist><dict><key>Filterwidth.1</key>";
        QVERIFY(fx->sandbox.writeRawPreferences(junk));
        fx->press("PushDefault2_Action");
        const PageState before = state(*fx);
        fx->press("PushLoad2_Action");
        fx->press("PushLoad3_Action");
        QCOMPARE(state(*fx), before);
        QCOMPARE(fx->notes.messages().size(), 2);
        QVERIFY2(fx->notes.messages()[0].startsWith(
                     "Not a plist file, so " + fx->sandbox.preferencesFile() + " was not loaded: "),
                 qPrintable(fx->notes.messages()[0]));
        fx->press("PushSave2_Action");
        fx->press("Pushsave3_Action");
        QCOMPARE(fx->sandbox.readRawPreferences(), junk);
        QCOMPARE(fx->notes.messages().size(), 4);
    }

    void fileWithoutThePagesKeys()
    {
        QVERIFY(fx->sandbox.writePreferences({TestSandbox::string("PortName", "ttyS0")}));
        fx->press("PushDefault3_Action");
        const PageState before = state(*fx);
        fx->press("PushLoad2_Action");
        fx->press("PushLoad3_Action");
        QCOMPARE(state(*fx), before);
        // Said as a missing file is: the default was never saved.
        QCOMPARE(fx->notes.messages(), (QStringList{"No default saved for Filter Width",
                                                    "No default saved for AGC Time"}));
        const QString file = "File: " + fx->sandbox.preferencesFile();
        QCOMPARE(fx->notes.details(), (QStringList{file, file}));
    }

    // A key the file holds as another type keeps its entry; the others are stored, and the one
    // message is the save's: the first key refused and how many more.
    void saveReportsTheKeysTheFileRefused()
    {
        QVERIFY(fx->sandbox.writePreferences({TestSandbox::string("Filterwidth.2", "x"),
                                              TestSandbox::integer("Sharp.8", 1),
                                              TestSandbox::boolean("AGC.3", true)}));
        fx->press("PushDefault2_Action");
        fx->press("PushDefault3_Action");
        fx->press("PushSave2_Action");
        fx->press("Pushsave3_Action");
        QCOMPARE(fx->notes.messages(),
                 (QStringList{"Type Mismatch: Filterwidth.2 is a string (and 1 more refused "
                              "change)",
                              "Type Mismatch: AGC.3 is a boolean"}));
        QString error;
        const QJsonObject root = qb::test::readWithPlistlib(fx->sandbox.preferencesFile(), &error);
        QVERIFY2(!root.isEmpty(), qPrintable(error));
        QCOMPARE(root.value("Filterwidth.2").toString(), QString("x"));
        QCOMPARE(root.value("Sharp.8").toInt(-9), 1);
        QVERIFY(root.value("AGC.3").toBool());
        QCOMPARE(root.value("Filterwidth.3").toInt(-9), 4);
        QCOMPARE(root.value("AGC.12").toInt(-9), 12);
        QCOMPARE(root.size(), 12 + 6 + 12);
    }

    // Values a control cannot take are named and leave their control as it is; the others load.
    void valuesOutOfRangeAreRefused()
    {
        QVERIFY(fx->sandbox.writePreferences(
            {TestSandbox::integer("Filterwidth.1", 20), TestSandbox::integer("Filterwidth.4", 33),
             TestSandbox::integer("Filterwidth.10", -1), TestSandbox::integer("Sharp.9", 1),
             TestSandbox::string("Filterwidth.7", "12"), TestSandbox::boolean("Sharp.1", true),
             TestSandbox::integer("AGC.1", 13), TestSandbox::integer("AGC.2", 15),
             TestSandbox::integer("AGC.3", -1)}));
        fx->press("PushDefault2_Action");
        fx->press("PushDefault3_Action");
        fx->press("PushLoad2_Action");
        QCOMPARE(fx->width(1)->currentIndex(), 20);
        QCOMPARE(fx->width(4)->currentIndex(), 28);
        QCOMPARE(fx->width(10)->currentIndex(), 44);
        QCOMPARE(fx->width(7)->currentIndex(), 34);
        QVERIFY(fx->box(1)->isChecked());
        QVERIFY(!fx->box(9)->isChecked());
        QCOMPARE(fx->notes.messages(), QStringList{"Filterwidth.4 holds no row of its list: 33\n"
                                                   "Type Mismatch: Filterwidth.7 is a string\n"
                                                   "Filterwidth.10 holds no row of its list: -1\n"
                                                   "Type Mismatch: Sharp.9 is a integer"});
        fx->press("PushLoad3_Action");
        QCOMPARE(fx->time(1)->currentIndex(), 13);
        QCOMPARE(fx->time(2)->currentIndex(), 4);
        QCOMPARE(fx->time(3)->currentIndex(), 6);
        QCOMPARE(fx->notes.messages().last(), QString("AGC.2 holds no row of its list: 15\n"
                                                      "AGC.3 holds no row of its list: -1"));
    }

private:
    std::unique_ptr<FilterWidthAgcFixture> fx;
};

QB_TEST_MAIN(DefaultsTest)
#include "test_filterwidth_agc_defaults.moc"
