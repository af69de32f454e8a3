// A received body goes to the decoders of the first row of the reply dispatch's table that takes
// it, or, when only the default row does, to the pages that routed its prefix from their item
// rows. A prefix that two of these claim is taken by one and lost to the other without a word:
// a table row that takes a prefix a page routes keeps that page's replies from it, and a row
// whose prefix an earlier row takes is never reached. This test names each such prefix, on the
// real window's dispatch with every page's routes in it. Two pages that show the same radio item
// route it both, and both are called, in the table's order; those are named when they are not
// the same item of the settings pages.

#include "app/MainWindow.h"
#include "link/ReceivePath.h"
#include "link/ReplyDispatch.h"
#include "support/ScriptedNotifier.h"
#include "support/TestMain.h"
#include "support/TestSandbox.h"

#include <QtTest>

#include <memory>

using namespace qb;
using namespace qb::test;

namespace {

// A prefix as the message names it: "1A 05 00 17".
QString named(const QByteArray &prefix)
{
    return replyHex(prefix);
}

// The two settings pages that show some items both (CW/RTTY and Setup).
bool settingsPage(const QString &decoder)
{
    return decoder == QLatin1String("GetCW") || decoder == QLatin1String("GetSetup");
}

} // namespace

class ReplyTakersTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        sandbox_ = std::make_unique<TestSandbox>();
        ScriptedNotifier::install();
    }
    void cleanup()
    {
        sandbox_.reset();
        setNotifier(nullptr);
    }

    void eachPrefixHasOneTaker()
    {
        MainWindow window;
        const std::vector<DispatchRow> &rows = ReplyDispatch::rows();
        QStringList claimed;
        // A literal of a row that an earlier row takes.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (const QByteArray &prefix : rows[r].prefixes) {
                const int taker = ReplyDispatch::selectRow(prefix);
                if (taker != int(r))
                    claimed << QStringLiteral("%1 (table rows %2 and %3)")
                                   .arg(named(prefix))
                                   .arg(taker + 1)
                                   .arg(r + 1);
            }
        }
        const auto routes = window.replyDispatch().routes();
        QVERIFY2(routes.size() > 50, "the pages route hardly any replies");
        for (const auto &[prefix, name] : routes) {
            // A route a table row takes from its page.
            const DispatchRow &row = rows[std::size_t(ReplyDispatch::selectRow(prefix))];
            if (!row.isDefault())
                claimed << QStringLiteral("%1 (%2's route and the table's %3)")
                               .arg(named(prefix), name, QLatin1String(row.decoders.front()));
            // The same body routed to two pages, other than one item two settings pages show.
            for (const auto &[otherPrefix, otherName] : routes) {
                if (otherName == name || !prefix.startsWith(otherPrefix))
                    continue;
                if (otherPrefix == prefix && settingsPage(name) && settingsPage(otherName))
                    continue;
                claimed << QStringLiteral("%1 (routed to %2 and %3)")
                               .arg(named(prefix), name, otherName);
            }
        }
        QVERIFY2(claimed.isEmpty(),
                 qPrintable(QStringLiteral("two takers: ") + claimed.join(QStringLiteral(", "))));
    }

private:
    std::unique_ptr<TestSandbox> sandbox_;
};

QB_TEST_MAIN(ReplyTakersTest)
#include "test_reply_takers.moc"
