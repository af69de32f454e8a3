// CHIRP's tone modes as the radio sends them: a CHIRP list imported through "*.csv Import...",
// written by "Write to TRX" to the simulated IC-7000, in both link modes, and the channels read
// back by CHIRP's own IC-7000 driver (tests/documents/chirp_peer.py) as its "Download from radio"
// reads them: the radio sends on transmit the tone the line sends and listens for the tone it
// hears.

#include "app/MenuBar1.h"
#include "support/ChirpPeer.h"
#include "support/FileBytes.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

// What one data set sends or hears, by CHIRP's tone modes: "Tone" sends rtone, "TSQL" sends and
// hears ctone, "DTCS" its code both ways.
QString sideSignal(const QJsonObject &side, bool sent)
{
    const QString tmode = side["tmode"].toString();
    if (tmode == "Tone" && sent)
        return "T " + QString::number(side["rtone"].toDouble(), 'f', 1);
    if (tmode == "TSQL")
        return "T " + QString::number(side["ctone"].toDouble(), 'f', 1);
    if (tmode == "DTCS")
        return "D " + QString::number(side["dtcs"].toInt());
    return "-";
}

// A memory as CHIRP's IC-7000 driver reads it: the frequencies it receives and transmits on, the
// tone it sends (the transmit side's on a split channel) and the one it listens for.
QString readBack(const QJsonObject &m)
{
    const QJsonObject tx = m["tx"].toObject();
    const bool split = tx["split"].toBool();
    return QStringLiteral("%1>%2 sends %3 hears %4")
        .arg(qint64(m["freq"].toDouble()))
        .arg(split ? qint64(tx["freq"].toDouble()) : qint64(m["freq"].toDouble()))
        .arg(sideSignal(split ? tx : m, true), sideSignal(m, false));
}

} // namespace

class ChirpRadioTonesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void radioSendsWhatTheListSends_data();
    void radioSendsWhatTheListSends();
};

void ChirpRadioTonesEndToEndTest::radioSendsWhatTheListSends_data()
{
    qb::test::addLinkModeRows();
}

void ChirpRadioTonesEndToEndTest::radioSendsWhatTheListSends()
{
    QFETCH(LinkMode, mode);
    // A line of CHIRP's newer columns, and what CHIRP's driver reads of the channel it fills.
    struct Line
    {
        const char *line;
        const char *read;
    };
    const Line lines[] = {
        {"1,CROSS,145.600000,,0.000000,Cross,100.0,123.0,023,NN,023,Tone->Tone,FM",
         "145600000>145600000 sends T 100.0 hears T 123.0"},
        {"2,RPT,145.725000,-,0.600000,Cross,100.0,123.0,023,NN,023,Tone->Tone,FM",
         "145725000>145125000 sends T 100.0 hears T 123.0"},
        {"3,SAME,145.650000,,0.000000,Cross,88.5,88.5,023,NN,023,Tone->Tone,FM",
         "145650000>145650000 sends T 88.5 hears T 88.5"},
        {"4,TSQL,145.700000,,0.000000,TSQL,100.0,123.0,023,NN,023,Tone->Tone,FM",
         "145700000>145700000 sends T 123.0 hears T 123.0"},
    };
    QByteArray file = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                      "DtcsPolarity,RxDtcsCode,CrossMode,Mode\r\n";
    for (const Line &line : lines)
        file += QByteArray(line.line) + "\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("cross.csv");
    QVERIFY(qb::test::writeFileBytes(path, file));

    WindowFixture f(mode);
    QVERIFY2(f.start(), qPrintable(f.errorString()));
    auto *menu = qobject_cast<qb::MenuBar1 *>(f.window().menuBar());
    f.control<QComboBox>("PopBank")->setCurrentIndex(0);
    f.notifier().queueOpenPath(path);
    QVERIFY(menu->choose("MemoryCSVImport"));
    // The radio holds every line as it stands: nothing is asked.
    QCOMPARE(f.notifier().questions(), QStringList());
    f.control<QPushButton>("PushWrite1")->click();
    QVERIFY(f.drain());

    // CHIRP reaches a radio through a serial port of its own: one holding what the window wrote
    // (the window holds its radio's line, and in router mode the radio is behind the router).
    sim::SimulatedRadio radio;
    radio.state()->banks = f.radio().state()->banks;
    QVERIFY2(radio.startOnPty(), qPrintable(radio.errorString()));
    QString error;
    const QList<QJsonObject> memories =
        qb::test::chirpRadioMemories(radio.portPath(), {0, 1, 2, 3}, &error);
    QVERIFY2(error.isEmpty(),
             qPrintable("CHIRP's IC-7000 driver did not read the radio: " + error));
    QCOMPARE(memories.size(), qsizetype(std::size(lines)));
    for (qsizetype i = 0; i < memories.size(); ++i) {
        QVERIFY2(!memories[i]["empty"].toBool(), qPrintable(QString("A%1 is empty").arg(i + 1)));
        QCOMPARE(readBack(memories[i]), QLatin1String(lines[i].read));
    }
}

QB_TEST_MAIN(ChirpRadioTonesEndToEndTest)
#include "test_chirp_radio_tones_end_to_end.moc"
