// A channel list CHIRP wrote (a RepeaterBook-like list, through tests/documents/chirp_peer.py),
// imported through "*.csv Import..." into bank B on show and written by "Write to TRX" to the
// simulated IC-7000: the radio holds each channel as the file gave it, the line of a mode it
// lacks left out, and "Export for CHIRP..." gives CHIRP the channels back.

#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/ChirpPeer.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

constexpr int kBankB = 2;

sim::ChannelData fm(std::int64_t hz, int filter, int toneKind, int repeaterTone,
                    int squelchTone = 885, std::uint8_t polarity = 0, int code = 23)
{
    return {hz, sim::FM, filter, 0, toneKind, repeaterTone, squelchTone, polarity, code};
}

sim::MemoryChannel channel(const std::string &name, bool select, const sim::ChannelData &rx,
                           const std::optional<sim::ChannelData> &tx)
{
    sim::MemoryChannel held;
    held.name = name;
    held.select = select;
    held.rx = rx;
    held.split = tx.has_value();
    held.tx = tx.value_or(rx);
    return held;
}

} // namespace

class ChirpImportEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void importedChannelsReachTheRadio();
};

void ChirpImportEndToEndTest::importedChannelsReachTheRadio()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("repeaters.csv");
    const auto run = qb::test::runChirpPeer({"write", "repeaters", path});
    QVERIFY2(run.ok, qPrintable("CHIRP did not write the file: " + run.error));

    WindowFixture f(LinkMode::Serial);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    f.control<QComboBox>("PopBank")->setCurrentIndex(1);
    QCOMPARE(f.window().state().CurrentBank, 1);

    // The D-STAR line is named; "Ignore" leaves it out.
    f.notifier().queueIgnoreAbort(qb::Notifier::Answer::Ignore);
    f.notifier().queueOpenPath(path);
    QVERIFY(menu->choose("MemoryCSVImport"));
    QCOMPARE(f.notifier().questions().size(), 1);
    QVERIFY(f.notifier().questions().first().contains("no mode \"DV\""));
    auto *list = f.control<qb::ListBox>("ListMem");
    for (int row = 0; row < 7; ++row)
        QCOMPARE(list->cellCheck(row, qb::ColWrite), row != 5);

    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());
    struct Held
    {
        int channel;
        sim::MemoryChannel held;
    };
    const Held expected[] = {
        {1, channel("GB3WH", true, fm(145725000, 1, 1, 1188), fm(145125000, 1, 1, 1188))},
        {2, channel("GB3BN", true, fm(145650000, 1, 2, 719, 719), fm(145050000, 1, 2, 719, 719))},
        {3, channel("GB3OX", true, fm(433025000, 1, 1, 825), fm(434625000, 1, 1, 825))},
        {4, channel("GB3CF", true, fm(430925000, 1, 3, 885, 885, 0x00, 73),
                    fm(438525000, 1, 3, 885, 885, 0x00, 73))},
        {5, channel("K6ABC", false, fm(147330000, 2, 1, 1000), fm(147930000, 2, 1, 1000))},
        {7, channel("WIDE", true, fm(446000000, 1, 2, 885, 885), std::nullopt)},
    };
    for (const Held &want : expected) {
        const auto &held = f.radio().state()->memory(kBankB, want.channel);
        QVERIFY2(held.has_value(), qPrintable(QString("B%1 is empty").arg(want.channel)));
        QVERIFY2(*held == want.held, qPrintable(QString("B%1 differs").arg(want.channel)));
        QVERIFY(!list->cellCheck(want.channel - 1, qb::ColWrite));
    }
    QVERIFY(!f.radio().state()->memory(kBankB, 6).has_value());

    // Back out for CHIRP: the bank on show alone, numbered as CHIRP numbers bank B.
    const QString back = dir.filePath("back.csv");
    f.notifier().queueYesNo(qb::Notifier::Answer::No);
    f.notifier().queueSavePath(back);
    QVERIFY(menu->choose("MemoryCHIRPExport"));
    QString error;
    const QList<QJsonObject> memories = qb::test::chirpMemories(back, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(memories.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < memories.size(); ++i) {
        QCOMPARE(memories[i]["bank"].toInt(), kBankB);
        QCOMPARE(memories[i]["channel"].toInt(), expected[i].channel);
        QCOMPARE(memories[i]["name"].toString(), QString::fromStdString(expected[i].held.name));
    }
}

QB_TEST_MAIN(ChirpImportEndToEndTest)
#include "test_chirp_import_end_to_end.moc"
