// DefaultsPass's entry for a stored-control row, key by key (the way of the "Setup" and "Audio"
// pages), on the whole window's controls: each kind stored with its type and read back, and
// each value a control cannot take named in the one message and leaving its control as it is.

#include "pages/common/DefaultsPass.h"
#include "support/LayoutHarness.h"
#include "support/PlistlibReader.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

using namespace qb;
using qb::pages::DefaultsPass;
using qb::test::TestSandbox;

namespace {

// One row of each kind a page default has.
constexpr StoredControl kRows[] = {
    {"TBW.0", "PopupTBW", 0, SettingKind::Popup},
    {"AudioSlider.0", "SliderAudio", 0, SettingKind::Slider},
    {"EditMyCall", "EditMyCall", kNoIndex, SettingKind::Text, nullptr},
    {"CWNumber", "EditQSO", kNoIndex, SettingKind::Text, "1"},
    {"Filterwidth.4", "PopWidth", 4, SettingKind::ListRow},
    {"Sharp.7", "CheckSharp", 7, SettingKind::Check},
};

// The rows' controls as texts, in kRows' order: the popup's row, the slider, the two fields, the
// list row and the box; the values the round trip stores.
const QStringList kStored{"2", "37", "DL1ABC", "0815", "31", "true"};

bool upperCase(const QString &text)
{
    return text == text.toUpper();
}

void run(DefaultsPass::Direction direction, ControlRegistry &registry)
{
    DefaultsPass pass(direction);
    if (!pass.usable())
        return;
    for (const StoredControl &row : kRows)
        pass.control(row, registry, upperCase);
    pass.finish();
}

} // namespace

class DefaultsPassRowsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        sandbox = std::make_unique<TestSandbox>();
        notes = &test::ScriptedNotifier::install();
        ui = std::make_unique<test::LayoutHarness>();
    }
    void cleanup()
    {
        ui.reset();
        sandbox.reset();
    }

    void roundTrip()
    {
        QVERIFY(sandbox->writePreferences({TestSandbox::string("PortName", "ttyUSB7")}));
        show(kStored);
        run(DefaultsPass::Direction::Save, ui->registry());
        QCOMPARE(notes->messages(), QStringList());

        QString error;
        const QJsonObject root = test::readWithPlistlib(sandbox->preferencesFile(), &error);
        QVERIFY2(!root.isEmpty(), qPrintable(error));
        QCOMPARE(root.value("PortName").toString(), QString("ttyUSB7"));
        QCOMPARE(root.value("TBW.0").toInt(-9), 2);
        QCOMPARE(root.value("AudioSlider.0").toInt(-9), 37);
        QCOMPARE(root.value("EditMyCall").toString(), QString("DL1ABC"));
        QCOMPARE(root.value("CWNumber").toString(), QString("0815"));
        QCOMPARE(root.value("Filterwidth.4").toInt(-9), 31);
        QVERIFY(root.value("Sharp.7").isBool());
        QVERIFY(root.value("Sharp.7").toBool());
        QCOMPARE(root.size(), 7);

        show({"0", "0", "X", "1", "0", "false"});
        run(DefaultsPass::Direction::Load, ui->registry());
        QCOMPARE(picture(), kStored);
        QCOMPARE(notes->messages(), QStringList());
    }

    // An absent key: a popup's first row, a slider's 0 and a text's default, as the Setup and
    // Audio pages have them; a list row, a box and a field without a default stay.
    void absentKeys()
    {
        QVERIFY(sandbox->writePreferences({TestSandbox::string("PortName", "ttyUSB7")}));
        show(kStored);
        run(DefaultsPass::Direction::Load, ui->registry());
        QCOMPARE(picture(), (QStringList{"0", "0", "DL1ABC", "1", "31", "true"}));
        QCOMPARE(notes->messages(), QStringList());
    }

    void refusedValuesAreNamedAndLeaveTheirControls()
    {
        QVERIFY(sandbox->writePreferences(
            {TestSandbox::integer("TBW.0", 99), TestSandbox::integer("AudioSlider.0", 200),
             TestSandbox::string("EditMyCall", "dl1abc"), TestSandbox::string("CWNumber", "12"),
             TestSandbox::integer("Filterwidth.4", 33), TestSandbox::integer("Sharp.7", 1)}));
        show(kStored);
        run(DefaultsPass::Direction::Load, ui->registry());
        QCOMPARE(picture(), (QStringList{"2", "37", "DL1ABC", "12", "31", "true"}));
        QCOMPARE(notes->messages(), QStringList{"Out of range: TBW.0 is 99\n"
                                                "Out of range: AudioSlider.0 is 200\n"
                                                "Not accepted: EditMyCall is dl1abc\n"
                                                "Filterwidth.4 holds no row of its list: 33\n"
                                                "Type Mismatch: Sharp.7 is a integer"});
    }

private:
    void show(const QStringList &values) const
    {
        popup("PopupTBW", 0)->setCurrentIndex(values[0].toInt());
        slider()->setValue(values[1].toInt());
        field("EditMyCall")->setText(values[2]);
        field("EditQSO")->setText(values[3]);
        popup("PopWidth", 4)->setCurrentIndex(values[4].toInt());
        box()->setChecked(values[5] == QLatin1String("true"));
    }
    QStringList picture() const
    {
        return {QString::number(popup("PopupTBW", 0)->currentIndex()),
                QString::number(slider()->value()),
                field("EditMyCall")->text(),
                field("EditQSO")->text(),
                QString::number(popup("PopWidth", 4)->currentIndex()),
                box()->isChecked() ? QStringLiteral("true") : QStringLiteral("false")};
    }
    QComboBox *popup(const char *name, int index) const
    {
        return ui->get<QComboBox>(QLatin1String(name), index);
    }
    QAbstractSlider *slider() const { return ui->get<QAbstractSlider>("SliderAudio", 0); }
    QLineEdit *field(const char *name) const { return ui->get<QLineEdit>(QLatin1String(name)); }
    QCheckBox *box() const { return ui->get<QCheckBox>("CheckSharp", 7); }

    std::unique_ptr<TestSandbox> sandbox;
    test::ScriptedNotifier *notes = nullptr;
    std::unique_ptr<test::LayoutHarness> ui;
};

QB_TEST_MAIN(DefaultsPassRowsTest)
#include "test_defaults_pass_rows.moc"
