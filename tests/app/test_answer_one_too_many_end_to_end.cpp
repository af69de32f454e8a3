// An answer later than the program waits for it, end to end: the main window against the
// simulated IC-7000 on a line at 19,200 baud (the radio answers in order: the answers after the
// late one wait behind it), in serial and in router mode. One write's answer comes 3, 5 or 10 s
// late while the radio refuses later writes. Answers past the late one may each be taken for the
// request after their own, until one comes that nothing can take: every request settled since
// by an answer of its shape is then in doubt. Whatever came when, a channel loses its "Write"
// mark only when the radio holds it as written, every write the radio refused is named in the
// command's one box, and the box says what happened.

#include "app/MainWindow.h"
#include "pages/channels/MemoryRow.h"
#include "pages/items/ItemBinding.h"
#include "pages/items/ItemControls.h"
#include "pages/setup/SetupItems.h"
#include "support/FrameText.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using qb::test::bcd;
using qb::test::bytes;
using qb::test::channelBody;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

constexpr int kLineBaud = 19200;
constexpr int kChannels = 99;
const QString kInDoubt =
    QStringLiteral("An answer came late; these may not have been written as shown:");

// The body that reads or (with data after it) writes set-mode item n.
QByteArray itemBody(int item)
{
    return bytes("1A0500") + bcd(item);
}

bool isWriteOf(const QByteArray &body, const QByteArray &read)
{
    return body.size() > read.size() && body.startsWith(read);
}

QString newName(int channel)
{
    return QStringLiteral("NEW%1").arg(channel, 2, 10, QChar(u'0'));
}

void press(WindowFixture &f, const char *button)
{
    f.control<QPushButton>(button)->click();
}

struct Case
{
    const char *name;
    // The radio before the window starts.
    std::function<void(sim::RadioState &)> give;
    // What the user does with a radio that answers on time, before the write.
    std::function<void(WindowFixture &)> before;
    QByteArray late;          // the write whose answer comes late
    QList<QByteArray> refuse; // the writes the radio refuses
    const char *button;
    // Empty when all is as it must be; else what is wrong. said: the boxes' texts.
    std::function<QString(WindowFixture &, const QString &said)> check;
};

// Every third channel of bank A from 15 on, and every third item of Setup from 30 on, refused:
// wherever the late answer lands, refusals follow it.
QList<int> everyThird(int from, int to)
{
    QList<int> numbers;
    for (int n = from; n <= to; n += 3)
        numbers.append(n);
    return numbers;
}
const QList<int> kRefusedChannels = everyThird(15, kChannels);
const QList<int> kRefusedItems = everyThird(30, 90);

bool allRead(const qb::ListBox &list)
{
    for (int channel = 1; channel <= kChannels; ++channel) {
        if (list.cell(channel - 1, qb::ColName) !=
            QStringLiteral("RADIO%1").arg(channel, 2, 10, QChar(u'0')))
            return false;
    }
    return true;
}

// "Bank A, channels 2-55, 68: no answer" names channel 30.
bool namesChannel(const QString &line, int channel)
{
    static const QRegularExpression form(QStringLiteral("^Bank [A-E], channels? ([0-9, -]+): "));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return false;
    for (const QString &part : match.captured(1).split(QStringLiteral(", "))) {
        const QStringList ends = part.split(u'-');
        if (ends.value(0).toInt() <= channel && channel <= ends.value(ends.size() - 1).toInt())
            return true;
    }
    return false;
}

QString checkMemories(WindowFixture &f, const QString &said)
{
    auto *list = f.control<qb::ListBox>("ListMem");
    QStringList wrong;
    for (int channel = 1; channel <= kChannels; ++channel) {
        const auto held = f.radio().state()->memory(1, channel);
        const QString name = QString::fromStdString(held ? held->name : "");
        const bool marked = list->cellCheck(channel - 1, qb::ColWrite);
        if (!marked && name != newName(channel))
            wrong.append(
                QStringLiteral("channel %1 unmarked, the radio holds %2").arg(channel).arg(name));
    }
    // A refused channel stands on a line of its own, under the refused or another heading.
    const QStringList lines = said.split(u'\n');
    for (const int channel : kRefusedChannels) {
        if (!list->cellCheck(channel - 1, qb::ColWrite))
            wrong.append(QStringLiteral("channel %1, refused, lost its mark").arg(channel));
        const QString label = qb::memoryRowLabel(channel - 1);
        const bool named = std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) {
            return l == label || namesChannel(l, channel);
        });
        if (!named)
            wrong.append(QStringLiteral("channel %1, refused, is not named").arg(label));
    }
    return wrong.join(u'\n');
}

QString checkSetup(WindowFixture &f, const QString &said)
{
    QStringList wrong;
    const qb::pages::ItemControls items(f.window().controls(), qb::pages::setupBindings());
    const QStringList lines = said.split(u'\n');
    for (const int item : kRefusedItems) {
        for (const qb::pages::ItemBinding &binding : qb::pages::setupBindings()) {
            if (binding.item != item || binding.cmd != qb::civ::Cmd::SetModeItem)
                continue;
            // A read-only item is never written, so never refused.
            if (!binding.isWritten())
                break;
            const QString name = items.name(binding);
            if (!lines.contains(name))
                wrong.append(
                    QStringLiteral("item %1 (%2), refused, is not named").arg(item).arg(name));
            break;
        }
    }
    return wrong.join(u'\n');
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        {
            "memory writes",
            [](sim::RadioState &radio) {
                for (int channel = 1; channel <= kChannels; ++channel)
                    radio.memory(1, channel) = sim::simplexChannel(
                        145000000 + 12500 * channel, sim::FM, 1,
                        QStringLiteral("RADIO%1").arg(channel, 2, 10, QChar(u'0')).toStdString());
            },
            [](WindowFixture &f) {
                auto *list = f.control<qb::ListBox>("ListMem");
                // Read whole, so that every row can be written; a busy machine may leave a row
                // unread, and it is read again.
                for (int tries = 0; tries < 3 && !allRead(*list); ++tries) {
                    press(f, "PushRead1");
                    QVERIFY(f.drain(60000));
                }
                QVERIFY(allRead(*list));
                for (int channel = 1; channel <= kChannels; ++channel) {
                    list->setCell(channel - 1, qb::ColName, newName(channel));
                    list->setCellCheck(channel - 1, qb::ColWrite, true);
                }
            },
            channelBody(2),
            [] {
                QList<QByteArray> refused;
                for (const int channel : kRefusedChannels)
                    refused.append(channelBody(channel));
                return refused;
            }(),
            "PushWrite1",
            checkMemories,
        },
        {
            "settings writes",
            [](sim::RadioState &) {},
            [](WindowFixture &f) {
                press(f, "PushRead6");
                QVERIFY(f.drain(60000));
            },
            itemBody(18),
            [] {
                QList<QByteArray> refused;
                for (const int item : kRefusedItems)
                    refused.append(itemBody(item));
                return refused;
            }(),
            "PushWrite6",
            checkSetup,
        },
    };
    return all;
}

} // namespace

class AnswerOneTooManyEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void aLateAnswerShiftsNothingShown_data();
    void aLateAnswerShiftsNothingShown();
};

void AnswerOneTooManyEndToEndTest::aLateAnswerShiftsNothingShown_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("lateMs");
    for (std::size_t which = 0; which < cases().size(); ++which) {
        for (const auto &[mode, name] : qb::test::linkModes()) {
            for (const int lateMs : {3000, 5000, 10000})
                QTest::addRow("%s, %s, %d ms late", cases()[which].name, name, lateMs)
                    << int(which) << mode << lateMs;
        }
    }
}

void AnswerOneTooManyEndToEndTest::aLateAnswerShiftsNothingShown()
{
    QFETCH(int, which);
    QFETCH(LinkMode, mode);
    QFETCH(int, lateMs);
    const Case &c = cases()[std::size_t(which)];
    WindowFixture f(mode, 10, kLineBaud);
    c.give(*f.radio().state());
    QVERIFY2(f.start() && f.openLink() && f.drain(), qPrintable(f.errorString()));
    c.before(f);
    if (QTest::currentTestFailed())
        return;

    auto lateSent = std::make_shared<std::atomic<int>>(0);
    auto faults = f.radio().faults();
    faults->lateBy = [late = c.late, lateSent, lateMs](const QByteArray &body) {
        if (!isWriteOf(body, late) || lateSent->fetch_add(1) > 0)
            return 0;
        return lateMs;
    };
    faults->refuse = [refuse = c.refuse](const QByteArray &body) {
        return std::any_of(refuse.cbegin(), refuse.cend(),
                           [&body](const QByteArray &read) { return isWriteOf(body, read); });
    };
    f.notifier().clear();
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    press(f, c.button);
    QVERIFY(f.drain(120000));
    QVERIFY2(*lateSent > 0, "no write was answered late");
    const QString said = (f.notifier().messages() + f.notifier().details()).join(u'\n');
    const QString wrong = c.check(f, said);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + QStringLiteral("\nThe box said:\n") + said));
    // One box for the command. A frame of the program's that met the radio's held answers on
    // the line is noise, said in a box of its own.
    QStringList boxes = f.notifier().messages();
    boxes.removeAll(QStringLiteral("Communication Error !"));
    QVERIFY2(boxes.size() == 1, qPrintable(said));
    // A heading said once over its lines, in the box and in its details.
    QVERIFY2(boxes.first().count(kInDoubt) <= 1, qPrintable(boxes.first()));
    for (const QString &details : f.notifier().details())
        QVERIFY2(details.count(kInDoubt) <= 1, qPrintable(details));
}

QB_TEST_MAIN(AnswerOneTooManyEndToEndTest)
#include "test_answer_one_too_many_end_to_end.moc"
