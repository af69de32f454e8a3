// The radio's refusals on the settings pages and the VFO Register page, end to end: the main
// window against the simulated IC-7000, in serial and in router mode. The radio answers FA to
// some writes (or to every set); "Write to TRX" then names once, in one message, what the radio
// refused, and a refused band register keeps its write mark.

#include "pages/items/ItemControls.h"
#include "pages/setup/SetupItems.h"
#include "support/SentFrames.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

QByteArray bytes(const QString &hex)
{
    return QByteArray::fromHex(hex.toLatin1());
}

// Refuses the writes (bodies longer than the prefix: a read is the prefix alone) that begin
// with one of the prefixes.
std::function<bool(const QByteArray &)> refusing(const QStringList &prefixes)
{
    return [prefixes](const QByteArray &body) {
        for (const QString &prefix : prefixes) {
            const QByteArray head = bytes(prefix);
            if (body.startsWith(head) && body.size() > head.size())
                return true;
        }
        return false;
    };
}

// The last write of "Setup"'s "Write to TRX", by the page's write order: its read body (the
// prefix of its write) and the name messages give it. Taken from the order, so that an item
// added to the page changes nothing here.
struct LastSetupWrite
{
    QString prefix;
    QString name;
};

LastSetupWrite lastSetupWrite(WindowFixture &f)
{
    const qb::pages::ItemBinding &last = *qb::pages::setupWriteOrder().back();
    const qb::pages::ItemControls items(f.window().controls(), qb::pages::setupBindings());
    return {QString::fromLatin1(qb::pages::readBodyOf(last).value_or(QByteArray()).toHex(' ')),
            items.name(last)};
}

int refusalsSent(WindowFixture &f)
{
    return int(f.radio().sentBytes().count(QByteArray::fromHex("FEFE0070FAFD")));
}

void press(WindowFixture &f, const QString &button)
{
    f.control<QPushButton>(qPrintable(button))->click();
}

// The window on the radio, with the page read first when it has a read button to press; a page
// not read is written with its start values, which the write asks about first: Yes.
bool startAndRead(WindowFixture &f, const QString &read)
{
    if (!f.start() || !f.openLink() || !f.drain())
        return false;
    if (!read.isEmpty()) {
        press(f, read);
        if (!f.drain())
            return false;
    } else {
        f.notifier().queueYesNo(qb::Notifier::Answer::Yes);
    }
    return f.notifier().messages().isEmpty();
}

void addRows(const char *name, const QString &read, const QString &write,
             const QStringList &prefixes, const QString &message)
{
    for (const auto &[mode, link] : qb::test::linkModes()) {
        const QString row = QString::fromLatin1(name) + QStringLiteral(", ") + QLatin1String(link);
        QTest::newRow(qPrintable(row)) << mode << read << write << prefixes << message;
    }
}

} // namespace

class RefusedWritesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedItemsAreNamed_data();
    void refusedItemsAreNamed();
    void everySetRefusedIsSaidOnce_data();
    void everySetRefusedIsSaidOnce();
    void aRefusedRegisterKeepsItsMark_data() { qb::test::addLinkModeRows(); }
    void aRefusedRegisterKeepsItsMark();
    void aLateRadiosRefusalIsNamed_data();
    void aLateRadiosRefusalIsNamed();
};

void RefusedWritesEndToEndTest::refusedItemsAreNamed_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("message");
    // The two pages right after the start: their values as the program starts (every width
    // row 0, narrow: no SSB shape is sent).
    addRows("Filter Width shapes", "", "PushWrite2", {"1A 07"},
            "Not written, the TRX refused these values:\nCW Filter 1 Sharp\nCW Filter 2 "
            "Sharp\nCW Filter 3 Sharp");
    addRows("AGC Time", "", "PushWrite3", {"1A 04"},
            "Not written, the TRX refused these values:\nCW Fast\nCW Mid\nCW Slow\nRTTY "
            "Fast\nRTTY Mid\nRTTY Slow\nSSB Fast\nSSB Mid\nSSB Slow\nAM Fast\nAM Mid\nAM Slow");
    addRows("CW/RTTY", "PushRead4", "PushWrite4", {"1A 05 00 14", "1A 05 01 19"},
            "Not written, the TRX refused these values:\nPitch\nBK Delay");
    addRows("Audio", "PushRead7", "PushWrite7", {"1A 05 00 03"},
            "Not written, the TRX refused this value:\nTBW wide, lower edge");
    addRows("Setup", "PushRead6", "PushWrite6", {"1A 05 00 92"},
            "Not written, the TRX refused this value:\nCI-V Transceive");
}

void RefusedWritesEndToEndTest::refusedItemsAreNamed()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, read);
    QFETCH(QString, write);
    QFETCH(QStringList, prefixes);
    QFETCH(QString, message);
    WindowFixture f(mode);
    QVERIFY2(startAndRead(f, read), qPrintable(f.errorString()));
    const sim::RadioState before = *f.radio().state();

    f.radio().faults()->refuse = refusing(prefixes);
    f.radio().clearReceived();
    const int refusedBefore = refusalsSent(f);
    press(f, write);
    QVERIFY(f.drain());

    QTRY_COMPARE(f.notifier().messages(), QStringList{message});
    QCOMPARE(refusalsSent(f) - refusedBefore, int(message.count(QLatin1Char('\n'))));
    // The refused frames went out; the radio kept its values for them.
    for (const QString &prefix : prefixes)
        QVERIFY(!f.radio().receivedHex(prefix).isEmpty());
    if (write == "PushWrite2")
        QCOMPARE(f.radio().state()->filterShape, before.filterShape);
    if (write == "PushWrite3")
        QCOMPARE(f.radio().state()->agcTime, before.agcTime);
}

void RefusedWritesEndToEndTest::everySetRefusedIsSaidOnce_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("message"); // how the one message begins
    const QString values = "Not written, the TRX refused these values:\n";
    addRows("Filter Width", "", "PushWrite2", {}, values + "CI-V Transceive\nCW Filter 1\n");
    addRows("AGC Time", "", "PushWrite3", {}, values + "CW Fast\nCW Mid\n");
    addRows("CW/RTTY", "PushRead4", "PushWrite4", {}, values);
    addRows("Audio", "PushRead7", "PushWrite7", {}, values + "TBW wide, lower edge\n");
    addRows("Setup", "PushRead6", "PushWrite6", {}, values);
}

void RefusedWritesEndToEndTest::everySetRefusedIsSaidOnce()
{
    QFETCH(LinkMode, mode);
    QFETCH(QString, read);
    QFETCH(QString, write);
    QFETCH(QString, message);
    WindowFixture f(mode);
    QVERIFY2(startAndRead(f, read), qPrintable(f.errorString()));

    f.radio().faults()->refuseSets = true;
    const int refusedBefore = refusalsSent(f);
    press(f, write);
    QVERIFY(f.drain());
    QTRY_COMPARE(f.notifier().messages().size(), 1);
    const QString said = f.notifier().messages().first();
    // With the other words of the batch in one box; a long one holds every line in its details.
    const QString whole =
        f.notifier().details().first().isEmpty() ? said : f.notifier().details().first();
    QVERIFY2(whole.contains(message), qPrintable(whole));
    // Every name once, however many frames the radio refused.
    const QStringList names = said.split(QLatin1Char('\n')).mid(1);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QVERIFY(refusalsSent(f) - refusedBefore >= names.size());
}

void RefusedWritesEndToEndTest::aRefusedRegisterKeepsItsMark()
{
    QFETCH(LinkMode, mode);
    WindowFixture f(mode);
    // The radio works on 40 m: 40m/1 is the live register.
    f.radio().state()->vfo[0].frequency = 7074000;
    f.radio().state()->vfo[0].mode = sim::USB;
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    auto *list = f.control<qb::ListBox>("ListVFO");
    press(f, "PushRead5");
    QVERIFY(f.drain());
    const sim::RadioState before = *f.radio().state();

    // 20m/2 and 2m/2 marked; the radio refuses 20m/2.
    list->setCell(13, 9, "X");
    list->setCell(31, 9, "X");
    f.radio().faults()->refuse = refusing({"1A 01 05 02"});
    f.radio().clearReceived();
    press(f, "PushWrite5");
    QVERIFY(f.drain());

    QCOMPARE(f.radio().receivedHex("1A 01 05 02").size(), 1);
    qb::test::verifySentExactly(f.radio().receivedHex("1A 01 11 02"), 1, f.linkOwnFrames());
    QTRY_COMPARE(f.notifier().messages(),
                 QStringList{"Not written, the TRX refused this register:\n20m/2"});
    QCOMPARE(list->cell(13, 9), QString("X"));
    QCOMPARE(list->cell(31, 9), QString());
    QCOMPARE(f.radio().state()->bandStack, before.bandStack);

    // Written again once the radio takes it: the mark goes.
    f.radio().faults()->refuse = {};
    f.notifier().clear();
    press(f, "PushWrite5");
    QVERIFY(f.drain());
    QCOMPARE(list->cell(13, 9), QString());
    QVERIFY(f.notifier().messages().isEmpty());
}

// A radio that answers every write 100 ms late and the first one seconds late: its answer still
// owed (2.7 s), or given up for lost (3.5 s) so that the answers after it pair one off and the
// last, the refusal of the page's last write ("CI-V Transceive"), comes one too many. Every time
// the box names the refused item refused, never among the writes in doubt.
void RefusedWritesEndToEndTest::aLateRadiosRefusalIsNamed_data()
{
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("firstLateMs");
    for (const auto &[mode, m] : qb::test::linkModes()) {
        for (const int late : {2700, 3500})
            QTest::addRow("%s, the first write's answer %d ms late", m, late) << mode << late;
    }
}

void RefusedWritesEndToEndTest::aLateRadiosRefusalIsNamed()
{
    QFETCH(LinkMode, mode);
    QFETCH(int, firstLateMs);
    WindowFixture f(mode);
    QVERIFY2(startAndRead(f, "PushRead6"), qPrintable(f.errorString()));
    const LastSetupWrite last = lastSetupWrite(f);
    QVERIFY2(!last.prefix.isEmpty() && !last.name.isEmpty(), qPrintable(last.prefix));
    auto faults = f.radio().faults();
    faults->refuse = refusing({last.prefix});
    faults->answerDelayMs = 100;
    auto first = std::make_shared<std::atomic<bool>>(true);
    faults->lateBy = [first, firstLateMs](const QByteArray &body) {
        const bool write = body.startsWith(bytes("1A05")) && body.size() > 4;
        return write && first->exchange(false) ? firstLateMs : 0;
    };
    press(f, "PushWrite6");
    // Every box whole: its details where it has them.
    const auto said = [&f] {
        QStringList whole;
        for (qsizetype i = 0; i < f.notifier().messages().size(); ++i)
            whole.append(f.notifier().details().value(i).isEmpty() ? f.notifier().messages().at(i)
                                                                   : f.notifier().details().at(i));
        return whole.join(QStringLiteral("\n\n"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(f.notifier().messages().join(u'\n').contains(
                                 "Not written, the TRX refused this value:\n" + last.name) ||
                                 f.notifier().messages().join(u'\n').contains(
                                     "Not written, the TRX refused these values:\n" + last.name),
                             30000);
    QVERIFY(f.drain(60000));
    QCOMPARE(refusalsSent(f), 1);
    const QString inDoubt =
        said()
            .section(QStringLiteral("An answer came late; these may not have been written as "
                                    "shown:\n"),
                     1)
            .section(QStringLiteral("\n\n"), 0, 0);
    QVERIFY2(!inDoubt.split(u'\n').contains(last.name), qPrintable(said()));
}

QB_TEST_MAIN(RefusedWritesEndToEndTest)
#include "test_refused_writes_end_to_end.moc"
