// Every command and set-mode item the program looks up in civ's command table is there: each row
// of the pages' item tables, each Real Time item, and the items the code names by number (the
// transmit bandwidths' edges, CI-V transceive). A lookup that found nothing would send nothing
// and show nothing, so a missing row shows here, not as a silent gap on the wire.

#include "civ/Commands.h"
#include "link/TransceiveOn.h"
#include "pages/audio/AudioItems.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/realtime/RealTimeItems.h"
#include "pages/realtime/RealTimeReads.h"
#include "pages/setup/SetupItems.h"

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
        for (const live::RealItem &item : live::realItems()) {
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
        const QStringList reads = live::realInitBodies(bandwidth);
        const qsizetype at = reads.indexOf(lower);
        QVERIFY2(at >= 0, qPrintable(reads.join(" | ")));
        QCOMPARE(reads.value(at + 1), upper);
    }

    void transceiveOnIsItem92()
    {
        QCOMPARE(transceiveOnBody(), std::optional(QByteArray::fromHex("1A05009201")));
    }
};

QTEST_MAIN(CommandLookupsTest)
#include "test_command_lookups.moc"
