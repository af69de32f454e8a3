// The program's set-mode items against the simulated radio's own catalogue. The two are written
// apart (the simulator knows nothing of the program's table), so an item the program would send
// in a form or range the radio does not take shows up here.

#include "civ/Commands.h"
#include "support/TestMain.h"
#include "support/sim/SetModeItems.h"

#include <QTest>

using namespace qb;

namespace {

using SimForm = sim::SetModeItem::Form;

std::optional<SimForm> simFormOf(civ::DataForm form)
{
    switch (form) {
    case civ::DataForm::Choice:
        return SimForm::Choice;
    case civ::DataForm::Number:
        return SimForm::Number;
    case civ::DataForm::Level:
        return SimForm::Level;
    case civ::DataForm::Offset:
        return SimForm::Offset;
    case civ::DataForm::OffsetSign:
        return SimForm::OffsetSign;
    case civ::DataForm::Text:
        return SimForm::Text;
    default:
        return std::nullopt;
    }
}

// The data the program would send for a value: what the radio must take.
sim::Bytes dataFor(const civ::Command &row, qint64 number)
{
    civ::Value value;
    value.number = number;
    if (row.form == civ::DataForm::Text)
        value.text = QByteArray(static_cast<int>(number), 'A');
    const std::optional<QByteArray> body = civ::writeBody(row, value);
    if (!body)
        return {};
    const QByteArray data = body->mid(row.body.size);
    return sim::Bytes(data.begin(), data.end());
}

} // namespace

class SetModeCatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void everyProgramItemIsTheRadiosItem_data()
    {
        QTest::addColumn<int>("number");
        for (const civ::Command &row : civ::setModeCommands())
            QTest::newRow(row.name) << row.item;
    }

    void everyProgramItemIsTheRadiosItem()
    {
        QFETCH(int, number);
        const civ::Command *found = civ::command(civ::Cmd::SetModeItem, number);
        QVERIFY(found);
        const civ::Command &row = *found;
        const sim::SetModeItem *radio = sim::findSetModeItem(number);
        QVERIFY2(radio, "the radio has no such item");
        QVERIFY(simFormOf(row.form).has_value());
        QCOMPARE(radio->form, *simFormOf(row.form));
        QCOMPARE(qint64(radio->min), row.min);
        QCOMPARE(qint64(radio->max), row.max);
    }

    // The values at both ends of each item's range, as the program encodes them, are values the
    // radio takes; one beyond each end the program does not build at all.
    void theRadioTakesWhatTheProgramSends_data() { everyProgramItemIsTheRadiosItem_data(); }

    void theRadioTakesWhatTheProgramSends()
    {
        QFETCH(int, number);
        const civ::Command *found = civ::command(civ::Cmd::SetModeItem, number);
        QVERIFY(found);
        const civ::Command &row = *found;
        const sim::SetModeItem *radio = sim::findSetModeItem(number);
        QVERIFY(radio);
        for (const qint64 value : {row.min, row.max}) {
            const sim::Bytes data = dataFor(row, value);
            QVERIFY2(!data.empty() || value == 0, qPrintable(QString::number(value)));
            QVERIFY2(sim::setModeDataValid(*radio, data), qPrintable(QString::number(value)));
        }
        if (row.form != civ::DataForm::Text) {
            QVERIFY(dataFor(row, row.min - 1).empty());
            QVERIFY(dataFor(row, row.max + 1).empty());
        }
    }
};

QB_TEST_MAIN(SetModeCatalogueTest)
#include "test_setmode_catalogue.moc"
