// Every command and set-mode item the program looks up in civ's command table is there: each row
// of the pages' item tables, each Real Time item, the items the code names by number (the
// transmit bandwidths' edges, CI-V transceive), the Real Time page's read lists and the frames its
// VFO and scan buttons send, and the Real Time rows the code names by command. A lookup that
// found nothing would send nothing and show nothing, so a missing row shows here, not as a silent
// gap on the wire.

#include "civ/Commands.h"
#include "civ/TxBandwidths.h"
#include "link/TransceiveOn.h"
#include "pages/audio/AudioItems.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/realtime/RealTimeFrames.h"
#include "pages/realtime/RealTimeFunctionFrames.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/RealTimeReads.h"
#include "pages/realtime/RealTimeScan.h"
#include "pages/realtime/RealTimeVfo.h"
#include "pages/setup/SetupItems.h"

#include "pages/realtime/RealTimeOpsFixture.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace qb;

namespace {

QString rowName(const char *page, const pages::ItemBinding &b)
{
    QString name = QLatin1String(page) + u' ' + QLatin1String(b.control);
    if (b.index != kNoIndex)
        name += QStringLiteral("(%1)").arg(b.index);
    return name + QStringLiteral(" item %1").arg(b.item);
}

} // namespace

class CommandLookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyItemBindingHasItsRow_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("row");
        const struct
        {
            const char *name;
            std::span<const pages::ItemBinding> table;
        } pagesTables[] = {
            {"Setup", pages::setupBindings()},
            {"Audio", pages::audioBindings()},
            {"CW/RTTY", pages::cwRttyBindings()},
        };
        for (const auto &p : pagesTables) {
            for (std::size_t i = 0; i < p.table.size(); ++i)
                QTest::newRow(qPrintable(rowName(p.name, p.table[i])))
                    << QString::fromLatin1(p.name) << int(i);
        }
    }

    void everyItemBindingHasItsRow()
    {
        QFETCH(QString, page);
        QFETCH(int, row);
        const std::span<const pages::ItemBinding> table = page == "Setup" ? pages::setupBindings()
                                                          : page == "Audio"
                                                              ? pages::audioBindings()
                                                              : pages::cwRttyBindings();
        const pages::ItemBinding &b = table[std::size_t(row)];
        const civ::Command *found = b.command();
        QVERIFY(found);
        QCOMPARE(found->id, b.cmd);
        if (b.cmd == civ::Cmd::SetModeItem)
            QCOMPARE(found->item, b.item);
    }

    void everyRealTimeItemHasItsRow()
    {
        for (const realtime::RealItem &item : realtime::realItems()) {
            const QString name =
                QStringLiteral("command %1 item %2").arg(int(item.command)).arg(item.item);
            QVERIFY2(item.civRow(), qPrintable(name));
            QVERIFY2(!item.readBody().isEmpty(), qPrintable(name));
        }
    }

    // The state read asks for the lower and upper edge of the bandwidth in use: items 3 and 4
    // for wide, 5 and 6 for middle, 7 and 8 for narrow.
    void bandwidthEdgesAreRead_data()
    {
        QTest::addColumn<int>("bandwidth");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::newRow("wide") << 0 << "1A 05 00 03"
                              << "1A 05 00 04";
        QTest::newRow("middle") << 1 << "1A 05 00 05"
                                << "1A 05 00 06";
        QTest::newRow("narrow") << 2 << "1A 05 00 07"
                                << "1A 05 00 08";
    }

    void bandwidthEdgesAreRead()
    {
        QFETCH(int, bandwidth);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        const QStringList reads = realtime::realInitBodies(bandwidth);
        const qsizetype at = reads.indexOf(lower);
        QVERIFY2(at >= 0, qPrintable(reads.join(" | ")));
        QCOMPARE(reads.value(at + 1), upper);
    }

    // A choice the radio does not have reads no edges, rather than the set-mode items after the
    // last bandwidth's.
    void noEdgesOfAChoiceOutsideTheBandwidths()
    {
        for (const int bandwidth : {-1, 3, 4}) {
            const QStringList reads = realtime::realInitBodies(bandwidth);
            for (const QString &body : reads)
                QVERIFY2(!body.startsWith("1A 05"), qPrintable(reads.join(" | ")));
        }
    }

    // Every frame of the page's read lists and its function buttons has its command's bytes.
    void realTimeFramesHaveTheirBytes_data()
    {
        QTest::addColumn<QStringList>("bodies");
        const auto hex = [](const QList<QByteArray> &bodies) {
            QStringList texts;
            for (const QByteArray &body : bodies)
                texts << QString::fromLatin1(body.toHex(' ').toUpper());
            return texts;
        };
        for (int tbw = 0; tbw < civ::kTxBandwidthCount; ++tbw)
            QTest::addRow("state read, bandwidth %d", tbw) << realtime::realInitBodies(tbw);
        QTest::newRow("refresh") << realtime::refreshBodies();
        QTest::newRow("S-meter") << QStringList{realtime::sMeterBody()};
        QTest::newRow("extended controls") << realtime::extendedReadBodies();
        QTest::newRow("tone switches") << realtime::toneFunctionBodies();
        QTest::newRow("AGC") << realtime::agcBodies();
        QTest::newRow("filter width") << QStringList{realtime::filterWidthBody()};
        QTest::newRow("after a VFO change") << hex(realtime::frequencyModeAmplifierReadBodies());
        QTest::newRow("frequency and mode") << hex(realtime::frequencyModeReadBodies());
        QTest::newRow("amplifiers") << hex(realtime::amplifierReadBodies());
        for (const realtime::FunctionButton &button : realtime::functionButtons()) {
            const std::optional<QByteArray> body = realtime::functionBody(button);
            QTest::newRow(button.name) << (body ? hex({*body}) : QStringList{QString()});
        }
    }

    void realTimeFramesHaveTheirBytes()
    {
        QFETCH(QStringList, bodies);
        QVERIFY(!bodies.isEmpty());
        for (const QString &body : bodies)
            QVERIFY2(!body.isEmpty(), qPrintable(bodies.join(" | ")));
    }

    // Each VFO and scan button sends frames, every one with its command's bytes.
    void vfoAndScanFramesHaveTheirBytes_data()
    {
        QTest::addColumn<QString>("button");
        for (const QString &handler :
             realtime::RealTimeVfo::handlerNames() + realtime::RealTimeScan::handlerNames())
            QTest::newRow(qPrintable(handler)) << handler.chopped(int(qstrlen("_Action")));
    }

    void vfoAndScanFramesHaveTheirBytes()
    {
        QFETCH(QString, button);
        test::RealTimeOpsFixture f;
        // Memory mode on a regular channel in FM: every button of the rows sends.
        f.setText("StaticVFO", "MEMO");
        f.setText("StaticModeReal", "FM");
        f.setText("StaticMemNr", "A 1");
        f.show("StaticBlank", false);
        f.get<QWidget>(button)->setEnabled(true);
        f.press(button);
        const QStringList queued = f.queued();
        QVERIFY2(!queued.isEmpty(), "nothing sent");
        QVERIFY2(!queued.contains(QString()), qPrintable(queued.join(" | ")));
    }

    // The Real Time rows the decoders name by command (the lamps a mode report redraws, the
    // tuner's lamp) are in the page's table.
    void namedRealTimeLampsHaveTheirRows_data()
    {
        QTest::addColumn<civ::Cmd>("command");
        QTest::newRow("tuner") << civ::Cmd::Tuner;
        QTest::newRow("noise blanker") << civ::Cmd::NoiseBlanker;
        QTest::newRow("auto notch") << civ::Cmd::AutoNotch;
        QTest::newRow("manual notch 1") << civ::Cmd::ManualNotch1;
        QTest::newRow("manual notch 2") << civ::Cmd::ManualNotch2;
        QTest::newRow("voice squelch") << civ::Cmd::VoiceSquelch;
    }

    void namedRealTimeLampsHaveTheirRows()
    {
        QFETCH(civ::Cmd, command);
        const realtime::RealItem *row = realtime::realItem(command);
        QVERIFY(row);
        QVERIFY(std::holds_alternative<realtime::Lamp>(row->shows));
    }

    void transceiveOnIsItem92()
    {
        QCOMPARE(transceiveOnBody(), std::optional(QByteArray::fromHex("1A05009201")));
    }
};

QB_TEST_MAIN(CommandLookupsTest)
#include "test_command_lookups.moc"
