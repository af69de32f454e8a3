// ToSend with kept places: frames whose place was kept when their batch was pressed go out
// before everything queued after them, whenever they come; while a place stands first, nothing
// of the window's goes. A frame put first goes before every waiting frame; frames taking turns
// go one for one with the window's, the window one turn among them, past a place kept.
#include "link/SendQueue.h"
#include "support/TestMain.h"

#include <QTest>

using namespace qb;

namespace {

// A purpose that only says the next frame follows it.
RequestPurpose leadingPurpose()
{
    RequestPurpose purpose;
    purpose.leadsNext = true;
    return purpose;
}

TrxFrame f(const char *body)
{
    return makeTrxFrame(hexBytes(QString::fromLatin1(body)));
}

// The start of the frames whose body begins with these bytes.
QByteArray prefix(const QString &body)
{
    return QByteArray("\xFE\xFE\x70\x00", 4) + hexBytes(body);
}

// The waiting frames as bodies, "|" between them.
QString bodies(const SendQueue &queue)
{
    QStringList parts;
    for (const TrxFrame &frame : queue.frames())
        parts << QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex(' ').toUpper());
    return parts.join('|');
}

QString bodyText(const TrxFrame &frame)
{
    return QString::fromLatin1(frame.mid(4, frame.size() - 5).toHex(' ').toUpper());
}

// One step of the tables below (see ordersAsQueued_data); "t" adds the body taken to taken.
void apply(SendQueue &queue, QList<QueuePlace> &places, const QString &step, QStringList &taken)
{
    const QString rest = step.mid(1);
    switch (step.at(0).toLatin1()) {
    case '+':
        queue.append(f(qPrintable(rest)));
        break;
    case '!':
        queue.appendFirst(f(qPrintable(rest)));
        break;
    case '~':
        queue.appendInTurn(f(qPrintable(rest)));
        break;
    case '^':
        queue.append(f(qPrintable(rest)), leadingPurpose());
        break;
    case 'p':
        places.append(queue.keepPlace());
        break;
    case 'f': {
        const qsizetype space = rest.indexOf(' ');
        const int n = (space < 0 ? rest : rest.left(space)).toInt();
        QList<TrxFrame> filling;
        if (space >= 0) {
            for (const QString &body : rest.mid(space + 1).split(','))
                filling << f(qPrintable(body));
        }
        queue.fillPlace(places.at(n - 1), filling);
        break;
    }
    case 't':
        QVERIFY2(!queue.held(), qPrintable(step));
        taken << bodyText(queue.takeFirst());
        break;
    case 'u':
        QVERIFY2(queue.untimedWaiting(), qPrintable(step));
        taken << bodyText(queue.takeUntimedQueued().frame);
        break;
    case '-':
        queue.removeAll(prefix(rest));
        break;
    case '=': {
        const QStringList parts = rest.split(':');
        queue.replaceOrAppend(prefix(parts.at(0)), f(qPrintable(parts.at(1))));
        break;
    }
    }
}

} // namespace

class SendQueueTest : public QObject
{
    Q_OBJECT

private slots:
    // Steps: "+04" appends, "p" keeps a place, "f1 06 01 02" fills the first place kept with
    // those frames (bodies split by ","), "f1" lets it go empty, "t" takes the first frame
    // (which must not be held), "-1A 05" drops the frames of that prefix, "=1A 05:1A 05 00 92
    // 01" puts the frame in place of the first of that prefix.
    void ordersAsQueued_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("frames");
        QTest::addColumn<bool>("held");
        QTest::newRow("later frames wait behind a place")
            << QStringList{"+04", "p", "+1A 05 00 92 00", "f1 1A 05 00 92 01,06 01 02"}
            << "04|1A 05 00 92 01|06 01 02|1A 05 00 92 00" << false;
        QTest::newRow("a place first holds the queue")
            << QStringList{"+04", "p", "+1A 05 00 92 00", "t"} << "1A 05 00 92 00" << true;
        QTest::newRow("filled after the frames before it went")
            << QStringList{"+04", "p", "+1A 05 00 92 00", "t", "f1 06 01 02"}
            << "06 01 02|1A 05 00 92 00" << false;
        QTest::newRow("let go empty, the rest goes on")
            << QStringList{"+04", "p", "+03", "t", "f1"} << "03" << false;
        QTest::newRow("a place with nothing behind it holds nothing")
            << QStringList{"+04", "p", "t"} << "" << false;
        QTest::newRow("two places filled out of order")
            << QStringList{"+04", "p", "+04", "p", "+03", "f2 06 03 01", "f1 06 01 02"}
            << "04|06 01 02|04|06 03 01|03" << false;
        QTest::newRow("dropped frames move the place with them")
            << QStringList{"+04", "+1A 05 00 92 00", "p",          "+1A 05 00 92 01",
                           "+03", "-1A 05",          "f1 06 01 02"}
            << "04|06 01 02|03" << false;
        QTest::newRow("a replaced frame keeps its side of the place")
            << QStringList{"+1A 05 00 92 00",       "p",          "+03", "+1A 05 00 92 00",
                           "=1A 05:1A 05 00 92 01", "f1 06 01 02"}
            << "1A 05 00 92 01|06 01 02|03" << false;
        QTest::newRow("filled twice: the second time at the end")
            << QStringList{"p", "+03", "f1 04", "f1 06 01 02"} << "04|03|06 01 02" << false;
    }
    void ordersAsQueued()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, frames);
        QFETCH(bool, held);
        SendQueue queue;
        QList<QueuePlace> places;
        QStringList taken;
        for (const QString &step : steps)
            apply(queue, places, step, taken);
        QCOMPARE(bodies(queue), frames);
        QCOMPARE(queue.held(), held);
    }

    // The same steps and "!04" (put first), "~03" (taking turns), "^06 03 01" (leading the
    // window's next frame), "u" (takes the next of what goes without a tick); then every frame
    // is taken: the order they go in.
    void lanes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("order");
        QTest::newRow("put first goes before all")
            << QStringList{"+04", "+03", "~15 02", "!1C 00 00"} << "1C 00 00|15 02|04|03";
        QTest::newRow("put first keeps its own order")
            << QStringList{"+04", "!1C 00 00", "!1A 05 00 92 01"} << "1C 00 00|1A 05 00 92 01|04";
        QTest::newRow("turns go one for one with the window's")
            << QStringList{"+04", "+03", "+04", "t", "~15 02", "~14 01"} << "04|15 02|03|14 01|04";
        QTest::newRow("a turn waits a frame of the window's at most")
            << QStringList{"+04", "+03", "+04", "+03", "t", "t", "~15 02"} << "04|03|15 02|04|03";
        // The window is one turn among the clients': a client waits behind one frame of the
        // window's however many others wait, and the window behind one turn of each.
        QTest::newRow("the window's next waits for the turns that waited as its last went")
            << QStringList{"+04", "+03", "+1A 07", "~15 02", "~14 01", "~1C 00"}
            << "15 02|04|14 01|1C 00|03|1A 07";
        QTest::newRow("turns queued after the window's frame went wait for its next")
            << QStringList{"+04", "+03", "~15 02", "t", "t", "~14 01", "~1C 00"}
            << "15 02|04|14 01|03|1C 00";
        // The round the window's frame began ends with the last turn that waited then: a turn
        // queued after that one went waits for the window's next.
        QTest::newRow("a turn queued after the round's last waits for the window's next")
            << QStringList{"+04", "+03", "~15 02", "~14 01", "t", "t", "t", "~1C 00"}
            << "15 02|04|14 01|03|1C 00";
        QTest::newRow("a place first holds none of the others")
            << QStringList{"+04", "p", "+03", "t", "~15 02", "!1C 00 00", "t", "t", "f1 06 01 02"}
            << "04|1C 00 00|15 02|06 01 02|03";
        QTest::newRow("nothing but turns") << QStringList{"~15 02", "~14 01"} << "15 02|14 01";
        // A mode selected for a read, and the read: a client's mode between them would be read.
        QTest::newRow("no turn between a selection and what it leads")
            << QStringList{"^06 03 01", "^1A 03", "+1A 07",    "^06 03 02",
                           "+1A 03",    "t",      "~06 01 02", "~04"}
            << "06 03 01|1A 03|1A 07|06 01 02|04|06 03 02|1A 03";
        QTest::newRow("a turn without a tick") << QStringList{"+03", "~04", "u"} << "04|03";
        // What goes without a tick goes after the window's frame that a selection led, too.
        QTest::newRow("no turn without a tick between a selection and what it leads")
            << QStringList{"^06 03 01", "+1A 03", "t", "~04", "u"} << "06 03 01|1A 03|04";
    }
    void lanes()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, order);
        SendQueue queue;
        QList<QueuePlace> places;
        QStringList taken;
        for (const QString &step : steps)
            apply(queue, places, step, taken);
        while (!queue.isEmpty() && !queue.held())
            taken << bodyText(queue.takeFirst());
        QCOMPARE(taken.join('|'), order);
        QVERIFY(queue.isEmpty());
    }

    // A client's mode, then its width: none of the window's frames goes between them, also
    // while the width waits to be queued until the mode's answer has come.
    void aTurnLeadingItsNextHoldsTheWindow()
    {
        SendQueue queue;
        queue.append(f("06 03 01"));
        queue.append(f("1A 03"));
        const RequestId mode = queue.appendInTurn(f("06 01 01"), leadingPurpose());
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("06 01 01"));
        QVERIFY(queue.held());
        queue.ended(mode + 100);
        QVERIFY(queue.held());
        queue.appendInTurn(f("1A 03 28"));
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("1A 03 28"));
        queue.ended(mode);
        QVERIFY(!queue.held());
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("06 03 01"));

        // Its next never comes (the mode refused): the window goes on once the mode has ended.
        const RequestId refused = queue.appendInTurn(f("06 01 01"), leadingPurpose());
        queue.append(f("1A 07"));
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("06 01 01"));
        QVERIFY(queue.held());
        queue.ended(refused);
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("1A 03"));

        // The line goes while a lead waits for its end: the next line's frames are not held.
        queue.appendInTurn(f("06 01 01"), leadingPurpose());
        queue.append(f("04"));
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("06 01 01"));
        QVERIFY(queue.held());
        queue.takeAll();
        queue.append(f("03"));
        QVERIFY(!queue.held());
    }

    // A client's mode answered, then its width queued on that answer: the width goes before any
    // of the window's frames, though the mode no longer holds them.
    void theTurnAfterALeadingOneGoesFirst()
    {
        SendQueue queue;
        queue.append(f("06 03 01"));
        const RequestId mode = queue.appendInTurn(f("06 01 01"), leadingPurpose());
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("06 01 01"));
        queue.ended(mode);
        queue.appendInTurn(f("1A 03 28"));
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("1A 03 28"));
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("06 03 01"));
    }

    // A command stopped after its selection went: what it led goes no more, and a client's
    // frame waiting goes next.
    void aStoppedLeadHoldsNoTurn()
    {
        SendQueue queue;
        queue.setCommand(7);
        queue.append(f("06 03 01"), leadingPurpose());
        queue.append(f("1A 03"));
        queue.setCommand(0);
        queue.append(f("04"));
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("06 03 01"));
        queue.appendInTurn(f("03"));
        QCOMPARE(queue.takeCommand(7).size(), 1);
        QCOMPARE(bodyText(queue.takeFirst()), QStringLiteral("03"));
    }

    // The line gone: every lane's frames end, none left to go later.
    void takeAllTakesEveryLane()
    {
        SendQueue queue;
        queue.append(f("04"));
        queue.appendInTurn(f("15 02"));
        queue.appendFirst(f("1C 00 00"));
        QStringList bodies;
        for (const SendQueue::Queued &queued : queue.takeAll())
            bodies << bodyText(queued.frame);
        QCOMPARE(bodies.join('|'), QStringLiteral("1C 00 00|04|15 02"));
        QVERIFY(queue.isEmpty());
    }
};

QB_TEST_MAIN(SendQueueTest)
#include "test_send_queue.moc"
