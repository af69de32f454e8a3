#include "pages/setup/SetupItems.h"
#include "support/LayoutHarness.h"
#include "support/TestMain.h"
#include "ui/ControlRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using qb::ControlRegistry;
using qb::kNoIndex;

class RegistryTest : public QObject
{
    Q_OBJECT
private slots:
    void findsPlainControlsWithoutRegardToCase()
    {
        ControlRegistry registry;
        QLabel label;
        registry.add(QStringLiteral("StaticStatus"), kNoIndex, &label);
        QCOMPARE(registry.find(QStringLiteral("StaticStatus")), &label);
        QCOMPARE(registry.find(QStringLiteral("staticstatus")), &label);
        QCOMPARE(registry.get<QLabel>(QStringLiteral("STATICSTATUS")), &label);
        QVERIFY(!registry.get<QPushButton>(QStringLiteral("StaticStatus")));
        QVERIFY(!registry.find(QStringLiteral("StaticStatus"), 0));
        QVERIFY(!registry.find(QStringLiteral("NoSuchControl")));
        QCOMPARE(registry.indexes(QStringLiteral("StaticStatus")), QList<int>{kNoIndex});
    }

    void findsElementsWhateverTheCreationOrder()
    {
        // Elements made out of index order, with gaps (as the AGC popups and sharp boxes are).
        ControlRegistry registry;
        QList<QLabel *> made;
        for (const int index : {1, 3, 2, 7, 9, 8}) {
            auto *label = new QLabel;
            label->setProperty("index", index);
            made.append(label);
            registry.add(QStringLiteral("PopAGC"), index, label);
        }
        QCOMPARE(registry.indexes(QStringLiteral("PopAGC")), (QList<int>{1, 2, 3, 7, 8, 9}));
        QCOMPARE(registry.find(QStringLiteral("PopAGC"), 3), made[1]);
        QCOMPARE(registry.find(QStringLiteral("PopAGC"), 9), made[4]);
        QVERIFY(!registry.find(QStringLiteral("PopAGC"), 4));
        QVERIFY(!registry.find(QStringLiteral("PopAGC")));
        QCOMPARE(registry.all(), (QList<QObject *>(made.cbegin(), made.cend())));
        qDeleteAll(made);
    }

    void refusesDuplicatesAndForgetsDestroyedControls()
    {
        ControlRegistry registry;
        QLabel first;
        QLabel second;
        registry.add(QStringLiteral("StaticRT"), 4, &first);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("duplicate control"));
        registry.add(QStringLiteral("staticrt"), 4, &second);
        QCOMPARE(registry.find(QStringLiteral("StaticRT"), 4), &first);
        QCOMPARE(registry.size(), 1);
        {
            QLabel temporary;
            registry.add(QStringLiteral("StaticRT"), 5, &temporary);
            QVERIFY(registry.find(QStringLiteral("StaticRT"), 5));
        }
        QVERIFY(!registry.find(QStringLiteral("StaticRT"), 5));
        QCOMPARE(registry.indexes(QStringLiteral("StaticRT")), QList<int>{4});
        QCOMPARE(registry.all().size(), 1);
    }

    // setEnabled and setRow act on the element named, whatever the case of its name, and pass
    // over a control that is not there or not of their kind.
    void enablesWidgetsAndSetsPopupRows()
    {
        ControlRegistry registry;
        QComboBox plain;
        QComboBox second;
        QLabel label;
        for (QComboBox *box : {&plain, &second})
            box->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        registry.add(QStringLiteral("PopMode1"), kNoIndex, &plain);
        registry.add(QStringLiteral("PopBankMem"), 2, &second);
        registry.add(QStringLiteral("StaticStatus"), kNoIndex, &label);

        registry.setEnabled(QStringLiteral("popmode1"), false);
        QVERIFY(!plain.isEnabled());
        registry.setEnabled(QStringLiteral("PopBankMem"), false, 2);
        QVERIFY(!second.isEnabled());
        registry.setEnabled(QStringLiteral("StaticStatus"), false);
        QVERIFY(!label.isEnabled());
        registry.setEnabled(QStringLiteral("PopMode1"), true);
        QVERIFY(plain.isEnabled());
        QVERIFY(!second.isEnabled());
        registry.setEnabled(QStringLiteral("NoSuchControl"), false);

        registry.setRow(QStringLiteral("POPMODE1"), 2);
        QCOMPARE(plain.currentIndex(), 2);
        registry.setRow(QStringLiteral("PopBankMem"), 1, 2);
        QCOMPARE(second.currentIndex(), 1);
        registry.setRow(QStringLiteral("PopBankMem"), 2);
        QCOMPARE(second.currentIndex(), 1);
        registry.setRow(QStringLiteral("PopMode1"), -1);
        QCOMPARE(plain.currentIndex(), -1);
        registry.setRow(QStringLiteral("StaticStatus"), 1);
        registry.setRow(QStringLiteral("NoSuchControl"), 1);
    }

    // The whole window's tables: elements that exist and elements that must not. A row whose
    // array has no element at all in the tables yet is skipped (its page is not laid out yet).
    void windowElements_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("exists");
        const auto row = [](const char *name, int index, bool exists) {
            QTest::addRow("%s(%d)%s", name, index, exists ? "" : " absent")
                << QString::fromLatin1(name) << index << exists;
        };
        row("TabMain", kNoIndex, true);
        row("TabMain", 0, false);
        row("TX", kNoIndex, true);
        row("ProgressMem", kNoIndex, true);
        row("StaticStatus", kNoIndex, true);
        row("TimerListMem", kNoIndex, true);
        row("StaticCount", kNoIndex, true);
        row("StaticBarText", kNoIndex, true);
        row("CheckBreak", kNoIndex, true);
        row("TimerPoll", kNoIndex, true);
        row("TimerReal", kNoIndex, true);
        row("TimerSMeter", kNoIndex, true);
        row("IPCRouter", kNoIndex, true);
        for (int i = 0; i <= 4; ++i)
            row("ListBackUp", i, true);
        row("ListBackUp", 5, false);
        row("ListBackUp", kNoIndex, false);
        row("PopDisplay", 20, true);
        row("PopDisplay", 21, false);
        row("PopDisplay", 22, true);
        row("StaticDisplayPopUp", 21, false);
        // The Setup captions are the elements the page's binding rows number, and no others.
        QList<int> captions;
        for (const qb::pages::ItemBinding &binding : qb::pages::setupBindings()) {
            if (binding.caption && qstrcmp(binding.caption, "StaticSetUp") == 0)
                captions.append(binding.captionIndex);
        }
        for (int number = 0; number <= captions.constLast() + 1; ++number)
            row("StaticSetUp", number, captions.contains(number));
        row("SliderDisplay", 0, false);
        row("SliderDisplay", 5, true);
        row("BevelBand", 0, false);
        row("BevelBand", 13, true);
        row("PopBankMem", 0, false);
        row("PopBankMem", 5, true);
        row("CheckSharp", 4, false);
        row("CheckSharp", 7, true);
        row("EditCW", 0, false);
        row("EditCW", 4, true);
        row("StaticRT", 7, true);
        row("RectUp", 8, true);
        row("RectUp", 9, false);
    }

    void windowElements()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(bool, exists);
        if (!harness_)
            harness_ = std::make_unique<qb::test::LayoutHarness>();
        qb::test::LayoutHarness *harness = harness_.get();
        // Every name here is a control or an array of the window; an element that is not there
        // is one index of an array the tables make.
        QVERIFY2(!harness->registry().indexes(name).isEmpty(), "the tables make no such control");
        QObject *control = harness->registry().find(name, index);
        QCOMPARE(control != nullptr, exists);
        if (control) {
            QCOMPARE(control->objectName().toLower(), name.toLower());
            QCOMPARE(qb::controlIndex(control), index);
        }
    }

private:
    std::unique_ptr<qb::test::LayoutHarness> harness_; // built once for all rows
};

QB_TEST_MAIN(RegistryTest)
#include "test_registry.moc"
