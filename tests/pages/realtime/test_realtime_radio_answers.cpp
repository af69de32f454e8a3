// The "Real Time" items against the simulated radio. The simulator is written apart from the
// program's command table, so an item added to the page's table without its place in the
// simulator (a level, meter or function row in tests/support/sim/, or a handler for a command of
// its own) shows up here by its civ row, rather than as a silent control in the end-to-end tests.

#include "civ/Commands.h"
#include "pages/realtime/RealTimeItems.h"
#include "support/TestMain.h"
#include "support/sim/CivRadio.h"

#include <QTest>

using namespace qb;

namespace {

sim::Bytes bytesOf(const QByteArray &body)
{
    return sim::Bytes(body.begin(), body.end());
}

QByteArray bodyOf(const sim::Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

const civ::Command &civRowOf(int index)
{
    return *realtime::realItems()[std::size_t(index)].civRow();
}

// The item as a failure names it: its civ row's name and read body.
QByteArray itemName(int index)
{
    const civ::Command &row = civRowOf(index);
    return QByteArray(row.name) + " (" + civ::readBody(row).toHex(' ').toUpper() + ")";
}

// The rows whose control the user moves, which send the item's value.
bool userSets(const realtime::RealItem &item)
{
    return std::holds_alternative<realtime::Slider>(item.shows) ||
           std::holds_alternative<realtime::PopupRow>(item.shows);
}

} // namespace

class RealTimeRadioAnswersTest : public QObject
{
    Q_OBJECT
private slots:
    void everyItemHasItsCivRow()
    {
        for (const realtime::RealItem &item : realtime::realItems())
            QVERIFY2(
                item.civRow(),
                qPrintable(
                    QStringLiteral("command %1 item %2").arg(int(item.command)).arg(item.item)));
    }

    void theRadioAnswersEveryRead_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(realtime::realItems().size()); ++i) {
            if (realtime::realItems()[std::size_t(i)].civRow())
                QTest::newRow(itemName(i).constData()) << i;
        }
    }

    // The radio's answer to the read the page sends is the item's reply, in the civ row's form.
    void theRadioAnswersEveryRead()
    {
        QFETCH(int, index);
        const civ::Command &row = civRowOf(index);
        sim::CivRadio radio;
        const QByteArray answer = bodyOf(radio.answerBody(bytesOf(civ::readBody(row))));
        QVERIFY2(answer != QByteArray(1, char(sim::CivRadio::kNg)),
                 qPrintable(QStringLiteral("the simulated radio refuses the read of %1: give it "
                                           "the item's row in tests/support/sim/")
                                .arg(QString::fromLatin1(itemName(index)))));
        QVERIFY2(civ::parseReply(row, answer).has_value(),
                 qPrintable(QStringLiteral("the simulated radio answers %1 with %2")
                                .arg(QString::fromLatin1(itemName(index)),
                                     QString::fromLatin1(answer.toHex(' ').toUpper()))));
    }

    void theRadioTakesEverySet_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(realtime::realItems().size()); ++i) {
            const realtime::RealItem &item = realtime::realItems()[std::size_t(i)];
            if (item.civRow() && userSets(item))
                QTest::newRow(itemName(i).constData()) << i;
        }
    }

    // The values at both ends of the civ row's range, as the page's controls send them, are
    // values the radio takes.
    void theRadioTakesEverySet()
    {
        QFETCH(int, index);
        const civ::Command &row = civRowOf(index);
        for (const qint64 value : {row.min, row.max}) {
            const std::optional<QByteArray> body = civ::writeBody(row, value);
            QVERIFY2(body, qPrintable(QString::number(value)));
            sim::CivRadio radio;
            const QByteArray answer = bodyOf(radio.answerBody(bytesOf(*body)));
            QVERIFY2(answer == QByteArray(1, char(sim::CivRadio::kOk)),
                     qPrintable(QStringLiteral("the simulated radio refuses %1 set to %2: give it "
                                               "the item's row in tests/support/sim/")
                                    .arg(QString::fromLatin1(itemName(index)))
                                    .arg(value)));
        }
    }
};

QB_TEST_MAIN(RealTimeRadioAnswersTest)
#include "test_realtime_radio_answers.moc"
