// A value the radio did not give is never written, end to end: the main window against the
// simulated IC-7000, in serial and in router mode. The radio leaves some reads of a page
// unanswered (silent once, then it answers them; or it refuses them) while it answers the rest;
// "Write to TRX" is pressed the moment the first of them has ended, while the others may still
// wait (or, on "Setup", once the page reads the first again). Each of those values is marked unread
// as the write is made, no frame of the write carries one of them, and the write's box names every
// one; an item page's box names no value the write sent, and every value it left out.

#include "app/MainWindow.h"
#include "link/ReplyDispatch.h"
#include "link/TransceiverLink.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/items/ItemBinding.h"
#include "pages/setup/SetupItems.h"
#include "support/FrameText.h"
#include "support/TestMain.h"
#include "support/WindowFixture.h"
#include "ui/AnswerWords.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/UnreadMark.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <mutex>
#include <span>

using qb::test::bcd;
using qb::test::bytes;
using qb::test::channelBody;
using qb::test::LinkMode;
using qb::test::WindowFixture;
namespace sim = qb::sim;

namespace {

const QString kLeftOutHeading = QStringLiteral(
    "Not written, the TRX did not give them when they were read (read them again or set them "
    "first):");

QByteArray bodyOf(const QByteArray &frame)
{
    return frame.size() >= 5 ? frame.mid(4, frame.size() - 5) : QByteArray();
}

// The mode and filter the program last selected, as its frames to the radio say (06 m f, or
// 01 m f in a write): a width is read and written under it.
struct Selection
{
    int mode = -1;
    int filter = -1;

    void take(const QByteArray &body)
    {
        if (body.size() == 3 && (body.at(0) == '\x06' || body.at(0) == '\x01')) {
            mode = body.at(1);
            filter = body.at(2);
        }
    }
};

// A value of a page: its read's body (and, for a width, the selection it is read under), how the
// write's box names it, and the mark it carries now (empty: none).
struct Value
{
    QString name;
    QByteArray read;
    Selection under;
    std::function<QString(WindowFixture &)> mark;

    bool readIs(const QByteArray &body, const Selection &now) const
    {
        return body == read &&
               (under.mode < 0 || (now.mode == under.mode && now.filter == under.filter));
    }
    // A write of it: its read's bytes with the value after them, under its selection.
    bool writtenBy(const QByteArray &body, const Selection &now) const
    {
        return body.size() > read.size() && body.startsWith(read) &&
               (under.mode < 0 || (now.mode == under.mode && now.filter == under.filter));
    }
};

enum class Fault {
    SilentOnce, // its first read is not answered; asked again, it is
    Refused,    // FA, every time
};

struct Case
{
    const char *name;
    qb::Page page;
    const char *read;
    const char *write;
    Fault fault;
    std::function<QList<Value>(WindowFixture &)> values;
    // What the user sets before the read ("Write All" ticked).
    std::function<void(WindowFixture &)> before;
    // The item page's rows, for the check that its box is true to what the write sent; empty
    // for a page of another kind.
    std::span<const qb::pages::ItemBinding> items;
    // "Write to TRX" waits until the first value's read has been asked again: the page reads
    // again before it writes.
    bool afterAskedAgain = false;
};

Value controlValue(const QString &name, const QByteArray &read, const QString &control, int index,
                   Selection under = {})
{
    return {name, read, under, [control, index](WindowFixture &f) {
                return qb::unreadWhy(f.control<QWidget>(control, index));
            }};
}

Value rowValue(const QString &name, const QByteArray &read, const char *table, int row)
{
    return {name, read, {}, [table = QString::fromLatin1(table), row](WindowFixture &f) {
                return qb::rowUnreadWhy(*f.control<qb::ListBox>(table), row);
            }};
}

// How the page's messages name a row: its caption without the colon, its label, or its civ
// row's name.
QString itemName(WindowFixture &f, const qb::pages::ItemBinding &binding)
{
    if (binding.caption) {
        if (const auto *caption =
                f.control<QLabel>(QLatin1String(binding.caption), binding.captionIndex)) {
            QString text = caption->text().trimmed();
            while (text.endsWith(u':'))
                text.chop(1);
            return text.trimmed();
        }
    }
    if (binding.label)
        return QLatin1String(binding.label);
    const qb::civ::Command *row = binding.command();
    return row ? QLatin1String(row->name) : binding.controlName();
}

Value itemValue(WindowFixture &f, const qb::pages::ItemBinding &binding)
{
    return controlValue(itemName(f, binding), *qb::pages::readBodyOf(binding),
                        binding.controlName(), binding.index);
}

void tick(WindowFixture &f, const char *box)
{
    f.control<QCheckBox>(box)->setChecked(true);
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        {"keyer memories silent once",
         qb::Page::CwRtty,
         "PushRead4",
         "PushWrite4",
         Fault::SilentOnce,
         [](WindowFixture &f) {
             QList<Value> keyer;
             for (const qb::pages::ItemBinding &row : qb::pages::cwRttyBindings().first(4))
                 keyer.append(itemValue(f, row));
             return keyer;
         },
         {},
         qb::pages::cwRttyBindings()},
        {"keyer memories refused",
         qb::Page::CwRtty,
         "PushRead4",
         "PushWrite4",
         Fault::Refused,
         [](WindowFixture &f) {
             QList<Value> keyer;
             for (const qb::pages::ItemBinding &row : qb::pages::cwRttyBindings().first(4))
                 keyer.append(itemValue(f, row));
             return keyer;
         },
         {},
         qb::pages::cwRttyBindings()},
        // Three set-mode items, asked again once the line is quiet: the page reads again while
        // its write waits behind the reads.
        {"set-mode items silent once",
         qb::Page::Setup,
         "PushRead6",
         "PushWrite6",
         Fault::SilentOnce,
         [](WindowFixture &f) {
             QList<Value> items;
             for (const int item : {20, 22, 24})
                 items.append(itemValue(f, *qb::pages::findSetupBinding(item)));
             return items;
         },
         {},
         qb::pages::setupBindings()},
        {"set-mode items silent once, written as they are asked again",
         qb::Page::Setup,
         "PushRead6",
         "PushWrite6",
         Fault::SilentOnce,
         [](WindowFixture &f) {
             QList<Value> items;
             for (const int item : {20, 22, 24})
                 items.append(itemValue(f, *qb::pages::findSetupBinding(item)));
             return items;
         },
         {},
         qb::pages::setupBindings(),
         true},
        {"a filter width silent once",
         qb::Page::FilterWidth,
         "PushRead2",
         "PushWrite2",
         Fault::SilentOnce,
         [](WindowFixture &) {
             return QList<Value>{
                 controlValue("CW Filter 2", bytes("1A 03"), "PopWidth", 2, {0x03, 2})};
         },
         {},
         {}},
        {"a memory channel refused",
         qb::Page::Memories,
         "PushRead1",
         "PushWrite1",
         Fault::Refused,
         [](WindowFixture &) { return QList<Value>{rowValue("5", channelBody(5), "ListMem", 4)}; },
         [](WindowFixture &f) { tick(f, "CheckWriteAll"); },
         {}},
        {"a band register refused",
         qb::Page::VfoRegister,
         "PushRead5",
         "PushWrite5",
         Fault::Refused,
         [](WindowFixture &) {
             return QList<Value>{rowValue("20m/2", bytes("1A 01 05 02"), "ListVFO", 13)};
         },
         [](WindowFixture &f) { tick(f, "CheckWriteAll5"); },
         {}},
    };
    return all;
}

// The radio's part: the reads of the values go unanswered as the case says, the rest as ever.
struct Unanswering
{
    std::mutex lock;
    Selection now;
    QList<Value> values;
    QList<int> asked;
};

void leaveUnanswered(WindowFixture &f, const QList<Value> &values, Fault fault)
{
    auto shared = std::make_shared<Unanswering>();
    shared->values = values;
    shared->asked = QList<int>(values.size(), 0);
    auto faults = f.radio().faults();
    faults->onFrame = [shared](const QByteArray &frame, sim::Faults &) {
        const std::lock_guard held(shared->lock);
        shared->now.take(bodyOf(frame));
    };
    faults->answerFor = [shared, fault](const QByteArray &request,
                                        const QByteArray &) -> std::optional<QByteArray> {
        const std::lock_guard held(shared->lock);
        for (qsizetype i = 0; i < shared->values.size(); ++i) {
            if (!shared->values.at(i).readIs(request, shared->now))
                continue;
            if (fault == Fault::Refused)
                return bytes("FE FE 00 70 FA FD");
            if (shared->asked[i]++ == 0)
                return QByteArray();
        }
        return std::nullopt;
    };
}

// The lines of every box (and the details behind them) under the heading of values left out.
QStringList leftOutLines(WindowFixture &f)
{
    QStringList lines;
    for (const QString &text : f.notifier().messages() + f.notifier().details()) {
        bool under = false;
        for (const QString &line : text.split(u'\n')) {
            if (line == kLeftOutHeading || line.startsWith(QStringLiteral("Not written, the TRX "
                                                                          "cannot take"))) {
                under = true;
                continue;
            }
            if (line.isEmpty() || line.endsWith(u':'))
                under = false;
            else if (under)
                lines.append(line);
        }
    }
    return lines;
}

bool names(const QStringList &lines, const QString &name)
{
    return std::any_of(lines.cbegin(), lines.cend(), [&name](const QString &line) {
        return line == name || line.startsWith(name + QStringLiteral(": "));
    });
}

} // namespace

class UnreadNeverWrittenTest : public QObject
{
    Q_OBJECT

private slots:
    void aValueNotReadIsLeftOutOfTheWrite_data();
    void aValueNotReadIsLeftOutOfTheWrite();
};

void UnreadNeverWrittenTest::aValueNotReadIsLeftOutOfTheWrite_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<LinkMode>("mode");
    for (std::size_t which = 0; which < cases().size(); ++which) {
        for (const auto &[mode, name] : qb::test::linkModes())
            QTest::addRow("%s, %s", cases()[which].name, name) << int(which) << mode;
    }
}

void UnreadNeverWrittenTest::aValueNotReadIsLeftOutOfTheWrite()
{
    QFETCH(int, which);
    QFETCH(LinkMode, mode);
    const Case &c = cases()[std::size_t(which)];
    WindowFixture f(mode);
    QVERIFY2(f.startLinked(), qPrintable(f.errorString()));
    f.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
    f.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(c.page));
    if (c.before)
        c.before(f);
    const QList<Value> values = c.values(f);
    leaveUnanswered(f, values, c.fault);
    f.notifier().clear();
    f.radio().clearReceived();

    // The write, and what was marked unread as it was made.
    QStringList wrong;
    bool pressed = false;
    const auto pressWrite = [&f, &c, &values, &wrong, &pressed] {
        f.control<QPushButton>(c.write)->click();
        pressed = true;
        for (const Value &value : values) {
            if (value.mark(f).isEmpty())
                wrong.append(value.name + QStringLiteral(" not marked as the write was made"));
        }
    };
    // Pressed as soon as the first value's read asked again has gone on the line, before its
    // answer can come.
    int asked = 0;
    qb::ReplyDispatch &dispatch = f.window().link().replyDispatch();
    if (c.afterAskedAgain) {
        dispatch.setSentFollower(
            QStringLiteral("TestAskedAgain"),
            [&asked, &pressWrite, &f, read = values.first().read](const QByteArray &body) {
                if (body == read && ++asked == 2)
                    QTimer::singleShot(0, &f.window(), pressWrite);
            });
    }
    f.control<QPushButton>(c.read)->click();
    if (c.afterAskedAgain) {
        QTRY_VERIFY_WITH_TIMEOUT(pressed, 30000);
        dispatch.setSentFollower(QStringLiteral("TestAskedAgain"), {});
    } else {
        // The first of them has ended unanswered; the rest may still wait.
        QTRY_VERIFY_WITH_TIMEOUT(!values.first().mark(f).isEmpty() &&
                                     values.first().mark(f) != QStringLiteral("not read yet"),
                                 30000);
        pressWrite();
    }
    QVERIFY(f.drain(60000));

    // Not one of them went out in the write.
    Selection now;
    for (const QByteArray &frame : f.radio().receivedFrames()) {
        const QByteArray body = bodyOf(frame);
        now.take(body);
        for (const Value &value : values) {
            if (value.writtenBy(body, now))
                wrong.append(value.name + QStringLiteral(" written: ") + qb::test::hexOf(frame));
        }
    }
    // Each named in the write's box.
    const QStringList leftOut = leftOutLines(f);
    for (const Value &value : values) {
        if (!names(leftOut, value.name))
            wrong.append(value.name + QStringLiteral(" not named as left out"));
    }
    // An item page's box names what it left out, and nothing it wrote.
    for (const qb::pages::ItemBinding &binding : c.items) {
        if (!qb::pages::readBodyOf(binding) || !binding.isWritten())
            continue;
        const Value item = itemValue(f, binding);
        bool written = false;
        for (const QByteArray &frame : f.radio().receivedFrames())
            written = written || item.writtenBy(bodyOf(frame), {});
        if (written == names(leftOut, item.name))
            wrong.append(item.name + (written ? QStringLiteral(" written, and named as left out")
                                              : QStringLiteral(" neither written nor named")));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n') + QStringLiteral("\nThe boxes said:\n") +
                                         f.notifier().messages().join(QStringLiteral("\n---\n"))));
}

QB_TEST_MAIN(UnreadNeverWrittenTest)
#include "test_unread_never_written_end_to_end.moc"
