// The node: children, type discipline, error reports, key cursor, typed values, arrays, search,
// the debug dump and paths.
#include "PlistTestUtil.h"

#include "plist/Plist.h"
#include "plist/PlistDict.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

using namespace plisttest;

using NodeAction = std::function<void(qb::plistDict &)>;

// Runs qb::plistDict nodes, mostly through the root of a document that init() rebuilds in a new
// temporary folder before each test function and each data row, so nothing carries over. The
// document's error flag and errorMessage are the shared state: nodes leave their failures there,
// setStale() plants a known old report, and expectError() or expectNoError() then show whether a
// call replaced, cleared or ignored it. Table-driven tests carry a NodeAction as a column, so one
// body can run many different calls against the root. A few tests build a loose node or a second
// document instead, to look at nodes without a document or at values read from a file.
class NodeTest : public QObject
{
    Q_OBJECT

private:
    // Declared before doc_ because members are destroyed in reverse order: the document goes
    // first, then the folder its path points into.
    std::unique_ptr<QTemporaryDir> dir_;
    // Held by pointer so that init() can replace the whole document; tests compare its address
    // with rootClass().
    std::unique_ptr<qb::plist> doc_;

    // The reference belongs to the current document and is valid until init() builds the next one.
    qb::plistDict &root() { return doc_->root; }
    // Flag and text are two separate fields, so both must be reset for a clean start.
    void clearError()
    {
        doc_->error = false;
        doc_->errorMessage.clear();
    }
    // QVERIFY and QCOMPARE return from this helper only, so after a failure the calling test runs
    // on, although the failure is recorded. The report is left in place, and a second call checks
    // the same one again.
    void expectError(const QString &message)
    {
        QVERIFY(doc_->error);
        QCOMPARE(doc_->errorMessage, message);
    }
    // Checks the text as well as the flag, so a call that resets one and forgets the other fails
    // here. The old text is shown on failure.
    void expectNoError()
    {
        QVERIFY2(!doc_->error, qPrintable(doc_->errorMessage));
        QVERIFY(doc_->errorMessage.isEmpty());
    }
    // Writes the fields directly, without going through a node. A later "earlier" means the call
    // under test left the report alone, and an empty text means it cleared it.
    void setStale()
    {
        doc_->error = true;
        doc_->errorMessage = QStringLiteral("earlier");
    }

private slots:
    // Qt Test calls a slot of this name before every test function, and again before every row of
    // a data-driven one.
    void init()
    {
        // The folder has to be made first, since the document's path is built from it.
        dir_ = std::make_unique<QTemporaryDir>();
        doc_ = std::make_unique<qb::plist>(dir_->filePath(QStringLiteral("node.plist")));
        // No file exists at that path yet; whatever the constructor may have reported about it is
        // dropped, so each test starts without an error.
        clearError();
    }

    // ---- The node ---------------------------------------------------------------------------

    void newNode()
    {
        qb::plistDict node;
        QCOMPARE(node.count(), 0);
        QVERIFY(!node.Exists(QStringLiteral("Baud")));
        QVERIFY(!node.isArray());
        // indexOf() is the number of the last appended element, so a node without elements gives
        // -1; after three appends it gives 2, as appendsNumberElements() shows.
        QCOMPARE(node.indexOf(), -1);
        QVERIFY(!node.parent());
        QVERIFY(!node.rootClass());
    }

    // child() creates on demand: the first call adds an empty dictionary linked to its parent and
    // document, and clears the old report. A lookup that finds the node changes neither the tree
    // nor the report.
    void childCreatesDictionary()
    {
        setStale();
        qb::plistDict &pos = root().child(QStringLiteral("WindowPos"));
        QCOMPARE(root().count(), 1);
        QVERIFY(root().Exists(QStringLiteral("WindowPos")));
        QCOMPARE(root().GetType(QStringLiteral("WindowPos")), QStringLiteral("dict"));
        QCOMPARE(pos.parent(), &root());
        QCOMPARE(pos.rootClass(), doc_.get());
        QCOMPARE(pos.name(), QStringLiteral("WindowPos"));
        expectNoError();

        setStale();
        // Compares addresses, so the other spelling must reach the very same node and not an equal
        // copy.
        QCOMPARE(&root().child(QStringLiteral("windowpos")), &pos);
        expectError(QStringLiteral("earlier"));
        QCOMPARE(root().count(), 1);
    }

    // Qt Test runs childOfScalarIsRefused() once for each row here, pairing the two by the _data
    // suffix. The column names and types must match the QFETCH lines there.
    void childOfScalarIsRefused_data()
    {
        QTest::addColumn<NodeAction>("store");
        QTest::addColumn<QString>("type");
        QTest::newRow("string") << NodeAction([](qb::plistDict &n) { n.SetString("A", "x"); })
                                << "string";
        QTest::newRow("integer") << NodeAction([](qb::plistDict &n) { n.SetInteger("A", 1); })
                                 << "integer";
        QTest::newRow("boolean") << NodeAction([](qb::plistDict &n) { n.SetBoolean("A", true); })
                                 << "boolean";
    }

    // child() returns a reference and so cannot answer with null. For a scalar it hands out an
    // empty node that has no document, which keeps chained calls valid while the scalar stays as
    // it was.
    void childOfScalarIsRefused()
    {
        QFETCH(NodeAction, store);
        QFETCH(QString, type);
        store(root());
        qb::plistDict &standIn = root().child(QStringLiteral("A"));
        // The message names the type that is stored, not the one that was wanted.
        expectError(QStringLiteral("Type Mismatch: A is a ") + type);
        QCOMPARE(standIn.count(), 0);
        QVERIFY(!standIn.rootClass());
        // Calls on the stand-in change nothing in the tree and report nothing.
        standIn.SetString(QStringLiteral("inner"), QStringLiteral("lost"));
        standIn.child(QStringLiteral("deeper")).SetInteger(QStringLiteral("n"), 1);
        QCOMPARE(root().count(), 1);
        QCOMPARE(root().GetType(QStringLiteral("A")), type);
        expectError(QStringLiteral("Type Mismatch: A is a ") + type);
        // A second look at the scalar starts from an empty stand-in again.
        QCOMPARE(root().child(QStringLiteral("A")).count(), 0);
    }

    void addChildOnExistingKeyIsRefused_data()
    {
        QTest::addColumn<NodeAction>("store");
        QTest::newRow("string") << NodeAction([](qb::plistDict &n) { n.SetString("Key", "x"); });
        QTest::newRow("integer") << NodeAction([](qb::plistDict &n) { n.SetInteger("Key", 2); });
        QTest::newRow("child") << NodeAction([](qb::plistDict &n) { n.AddChild("Key"); });
        QTest::newRow("array") << NodeAction([](qb::plistDict &n) { n.AddArray("Key"); });
    }

    // AddChild() refuses any taken key, even one that already holds a dictionary, whereas child()
    // would return that dictionary.
    void addChildOnExistingKeyIsRefused()
    {
        QFETCH(NodeAction, store);
        store(root());
        // Read before the refused call, so the last check can tell that the entry kept its type.
        const QString type = root().GetType(QStringLiteral("Key"));
        // The other spelling still collides with "Key", and the message quotes the caller's
        // spelling, "KEY", rather than the stored one.
        root().AddChild(QStringLiteral("KEY"));
        expectError(QStringLiteral("Child exists: KEY already exists"));
        QCOMPARE(root().count(), 1);
        QCOMPARE(root().GetType(QStringLiteral("Key")), type);
    }

    // index() gives a pointer to a dictionary or array element and null for everything else, so
    // callers must test it. A null does not mean the position is free: here 1 holds a string,
    // while 3 and -1 are out of range.
    void indexFindsContainerElementsOnly()
    {
        root().AddArray(QStringLiteral("L"));
        qb::plistDict &list = root().child(QStringLiteral("L"));
        list.AppendDict();
        list.AppendString(QStringLiteral("scalar"));
        list.AppendArray();
        // Array elements are stored under their number as the key, so child("0") and index(0) must
        // meet at the same node.
        QCOMPARE(list.index(0), &list.child(QStringLiteral("0")));
        QVERIFY(!list.index(1));
        QVERIFY(list.index(2)->isArray());
        QVERIFY(!list.index(3));
        QVERIFY(!list.index(-1));
        // Guards against lookups that add elements: the failed calls for 3 and -1 must leave the
        // array at three.
        QCOMPARE(list.count(), 3);
    }

    // The result has three values: 2 for an absent key, 1 for a matching type and 0 for a
    // mismatch. Both 1 and 2 come with an empty message.
    void checkType_data()
    {
        QTest::addColumn<NodeAction>("store");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("absent") << NodeAction([](qb::plistDict &) {}) << 2 << "";
        QTest::newRow("same type")
            << NodeAction([](qb::plistDict &n) { n.SetInteger("Baud", 3); }) << 1 << "";
        QTest::newRow("same type, other case")
            << NodeAction([](qb::plistDict &n) { n.SetData("Baud", "x"); }) << 0
            << "Type Mismatch: Baud is a data";
        QTest::newRow("other type")
            << NodeAction([](qb::plistDict &n) { n.SetString("Baud", "x"); }) << 0
            << "Type Mismatch: Baud is a string";
    }

    // Starting from a stale report shows that results 1 and 2 clear it and 0 replaces it. The type
    // is asked for as "INTEGER" while "integer" is stored, so type names are compared without
    // regard to letter case.
    void checkType()
    {
        QFETCH(NodeAction, store);
        QFETCH(int, result);
        QFETCH(QString, message);
        store(root());
        setStale();
        QCOMPARE(root().CheckType(QStringLiteral("Baud"), QStringLiteral("INTEGER")), result);
        // The flag must agree with the text: set exactly when the row expects a message.
        QCOMPARE(doc_->error, !message.isEmpty());
        QCOMPARE(doc_->errorMessage, message);
    }

    // TypeOK() turns away dictionaries and arrays and accepts a scalar such as a date. Unlike
    // CheckType(), it leaves an old report standing when it succeeds.
    void typeOK()
    {
        root().AddChild(QStringLiteral("elements"));
        QVERIFY(!root().TypeOK(QStringLiteral("elements")));
        expectError(QStringLiteral("Illegal Type: elements is a dict"));
        root().AddArray(QStringLiteral("rows"));
        QVERIFY(!root().TypeOK(QStringLiteral("rows")));
        expectError(QStringLiteral("Illegal Type: rows is a array"));
        root().SetDate(QStringLiteral("d"), QDateTime::currentDateTime());
        // Set after SetDate(), because a successful setter clears the report itself.
        setStale();
        QVERIFY(root().TypeOK(QStringLiteral("d")));
        expectError(QStringLiteral("earlier"));
    }

    // CheckArray() asks about the node it is called on, so the message carries that node's own
    // name. Success clears an old report.
    void checkArray()
    {
        qb::plistDict &pos = root().child(QStringLiteral("WindowPos"));
        QVERIFY(!pos.CheckArray());
        expectError(QStringLiteral("WindowPos is not an array"));
        root().AddArray(QStringLiteral("L"));
        setStale();
        QVERIFY(root().child(QStringLiteral("L")).CheckArray());
        expectNoError();
    }

    // Stepping past the last key sets eof() and puts the index back to 0, so a loop has to test
    // eof() and not the index. With three keys the index runs 0, 1, 2 and then 0 with eof() set.
    void keyCursorWalksInInsertionOrder()
    {
        root().SetString(QStringLiteral("Zulu"), QStringLiteral("1"));
        root().SetString(QStringLiteral("Alpha"), QStringLiteral("2"));
        root().AddChild(QStringLiteral("Mike"));
        QStringList seen;
        root().MoveFirst();
        while (!root().eof()) {
            seen << root().CurrentKey();
            root().MoveNext();
        }
        QCOMPARE(seen, QStringList({"Zulu", "Alpha", "Mike"}));
        QVERIFY(root().eof());
        QCOMPARE(root().currentIndex(), 0);
        // A further step at the end must not restart the walk by itself.
        root().MoveNext();
        QVERIFY(root().eof());
        // MoveLast() moves the index to 2 but leaves eof() set; of the moves tried here,
        // MoveFirst() is the one that clears it.
        root().MoveLast();
        QCOMPARE(root().currentIndex(), 2);
        QVERIFY(root().eof());
        root().MoveFirst();
        QVERIFY(!root().eof());
    }

    // On an empty node eof() is true right after MoveFirst(), so the usual loop runs zero times,
    // and CurrentKey() gives an empty string instead of reading outside the keys.
    void keyCursorOnEmptyNode()
    {
        qb::plistDict node;
        node.MoveFirst();
        QCOMPARE(node.CurrentKey(), QString());
        QVERIFY(node.eof());
        node.MoveLast();
        QCOMPARE(node.CurrentKey(), QString());
        QVERIFY(node.eof());
    }

    // The type rules hold without a document too: the integer is refused and the text "x" stays.
    // Only the reporting falls away, so such a caller gets no sign of a refusal.
    void nodeWithoutDocumentReportsNothing()
    {
        qb::plistDict node;
        node.SetString(QStringLiteral("A"), QStringLiteral("x"));
        node.SetInteger(QStringLiteral("A"), 5);
        QCOMPARE(node.GetString(QStringLiteral("A")), QStringLiteral("x"));
        QVERIFY(!node.CheckArray());
        node.AppendString(QStringLiteral("y"));
        // Counted before GetInteger() below, since getters can store the default of a missing key
        // and so add an entry.
        QCOMPARE(node.count(), 1);
        QCOMPARE(node.GetInteger(QStringLiteral("B"), 4), 4);
        // The fixture's document is unrelated to this node and must not pick up its failures.
        QVERIFY(!doc_->error);
    }

    // The first spelling is the one that is kept: writing through "CHECKXON" changes the value,
    // but keys() still lists "CheckXon".
    void keysIgnoreLetterCase()
    {
        root().SetBoolean(QStringLiteral("CheckXon"), true);
        QCOMPARE(root().GetBoolean(QStringLiteral("CheckXON"), false), true);
        root().SetBoolean(QStringLiteral("CHECKXON"), false);
        QCOMPARE(root().count(), 1);
        QCOMPARE(root().keys(), QStringList{QStringLiteral("CheckXon")});
        QCOMPARE(root().GetBoolean(QStringLiteral("checkxon")), false);
    }

    void manyKeysStayFindable()
    {
        // Past the short linear search the index takes over; removal keeps it right.
        for (int i = 0; i < 300; ++i)
            root().SetInteger(QStringLiteral("Key%1").arg(i), i);
        // Looks keys up in another letter case, so the large lookup has to fold case just as the
        // small one does.
        for (int i = 0; i < 300; i += 7)
            QCOMPARE(root().GetInteger(QStringLiteral("KEY%1").arg(i)), i);
        // Removing position 10 moves each later key down by one, so "Key11" is then at 10 and
        // "Key299" must be found at 298.
        root().Remove(QStringLiteral("key10"));
        QVERIFY(!root().Exists(QStringLiteral("Key10")));
        QCOMPARE(root().GetInteger(QStringLiteral("key299")), 299);
        QCOMPARE(root().count(), 299);
        QCOMPARE(root().keyAt(10), QStringLiteral("Key11"));
    }

    // ---- Typed values -----------------------------------------------------------------------

    void settersStoreText_data()
    {
        QTest::addColumn<NodeAction>("set");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // Blanks and angle brackets are held as given; escaping belongs to the writing side, as
        // the dump tests show.
        QTest::newRow("string") << NodeAction([](qb::plistDict &n) { n.SetString("K", " a<b> "); })
                                << "string"
                                << " a<b> ";
        QTest::newRow("integer") << NodeAction([](qb::plistDict &n) { n.SetInteger("K", 200); })
                                 << "integer"
                                 << "200";
        QTest::newRow("negative integer")
            << NodeAction([](qb::plistDict &n) { n.SetInteger("K", -1); }) << "integer"
            << "-1";
        QTest::newRow("zero") << NodeAction([](qb::plistDict &n) { n.SetInteger("K", 0); })
                              << "integer"
                              << "0";
        // A half goes up to 3 here and not to the even neighbour 2. Reading is different:
        // GetInteger() cuts the fraction off.
        QTest::newRow("fraction rounds")
            << NodeAction([](qb::plistDict &n) { n.SetInteger("K", 2.5); }) << "integer"
            << "3";
        // 1e30 does not fit into 64 bits, so the largest signed 64-bit value, 2^63 - 1, is stored
        // instead of a wrapped number.
        QTest::newRow("huge integer held")
            << NodeAction([](qb::plistDict &n) { n.SetInteger("K", 1e30); }) << "integer"
            << "9223372036854775807";
        QTest::newRow("boolean") << NodeAction([](qb::plistDict &n) { n.SetBoolean("K", false); })
                                 << "boolean"
                                 << "false";
        // The text is the short form that reads back as the same double, not the long expansion of
        // the binary value.
        QTest::newRow("double") << NodeAction([](qb::plistDict &n) { n.SetDouble("K", 0.1); })
                                << "real"
                                << "0.1";
        QTest::newRow("real") << NodeAction([](qb::plistDict &n) { n.SetReal("K", -12.5); })
                              << "real"
                              << "-12.5";
        // The QDateTime has local time, yet its fields are written unchanged with a Z behind them:
        // 05:04:09 stays 05:04:09 in any time zone.
        QTest::newRow("date") << NodeAction([](qb::plistDict &n) {
            n.SetDate("K", QDateTime(QDate(2009, 3, 7), QTime(5, 4, 9)));
        }) << "date"
                              << "2009-03-07T05:04:09Z";
        // Month and day are padded to two digits, but the year is not padded to four: 987 stays
        // three digits.
        QTest::newRow("early date") << NodeAction([](qb::plistDict &n) {
            n.SetDate("K", QDateTime(QDate(987, 12, 31), QTime(23, 59, 0)));
        }) << "date"
                                    << "987-12-31T23:59:00Z";
        QTest::newRow("data") << NodeAction([](qb::plistDict &n) { n.SetData("K", "AAEC"); })
                              << "data"
                              << "AAEC";
    }

    // GetValue() returns the stored text without conversion, so this checks the exact form that
    // each setter produces. A setter also gives the entry a search mark.
    void settersStoreText()
    {
        QFETCH(NodeAction, set);
        QFETCH(QString, type);
        QFETCH(QString, text);
        set(root());
        QCOMPARE(root().GetType(QStringLiteral("K")), type);
        QCOMPARE(root().GetValue(QStringLiteral("K")), text);
        QVERIFY(root().hasSearchMark(QStringLiteral("K")));
    }

    // Reading a missing key is also a write: the getter adds the key with the default and with the
    // getter's own type, so a later read through another type meets that entry.
    void gettersStoreTheirDefault_data()
    {
        QTest::addColumn<NodeAction>("get");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // Even without a given default an entry is added, here an empty string.
        QTest::newRow("GetString")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetString("PortName"), QString()); })
            << "string"
            << "";
        QTest::newRow("GetString with default") << NodeAction([](qb::plistDict &n) {
            QCOMPARE(n.GetString("PortName", "COM1"), QStringLiteral("COM1"));
        }) << "string"
                                                << "COM1";
        QTest::newRow("GetInteger with default")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetInteger("PortName", 10), 10); })
            << "integer"
            << "10";
        QTest::newRow("GetInteger")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetInteger("PortName"), 0); })
            << "integer"
            << "0";
        // With no default given, a missing boolean counts as true, so callers who want false must
        // say so.
        QTest::newRow("GetBoolean")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetBoolean("PortName"), true); })
            << "boolean"
            << "true";
        QTest::newRow("GetBoolean with default") << NodeAction([](qb::plistDict &n) {
            QCOMPARE(n.GetBoolean("PortName", false), false);
        }) << "boolean"
                                                 << "false";
        QTest::newRow("GetDouble")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetDouble("PortName", 1.5), 1.5); })
            << "real"
            << "1.5";
        QTest::newRow("GetReal") << NodeAction([](qb::plistDict &n) {
            QCOMPARE(n.GetReal("PortName"), 0.0);
        }) << "real"
                                 << "0";
        // The default of GetData() is stored as a string and not as data.
        QTest::newRow("GetData") << NodeAction([](qb::plistDict &n) {
            QCOMPARE(n.GetData("PortName", "x"), QStringLiteral("x"));
        }) << "string"
                                 << "x";
        QTest::newRow("GetDate") << NodeAction([](qb::plistDict &n) {
            QCOMPARE(n.GetDate("PortName", QDateTime(QDate(2007, 3, 5), QTime(9, 4, 0)))->date(),
                     QDate(2007, 3, 5));
        }) << "date"
                                 << "2007-03-05T09:04:00Z";
    }

    // The value returned is compared inside the row's action. A failure there leaves the action
    // only, and the checks on the stored entry still run.
    void gettersStoreTheirDefault()
    {
        QFETCH(NodeAction, get);
        QFETCH(QString, type);
        QFETCH(QString, text);
        // Storing a default counts as a successful write and must clear this report.
        setStale();
        get(root());
        expectNoError();
        QCOMPARE(root().GetType(QStringLiteral("PortName")), type);
        QCOMPARE(root().GetValue(QStringLiteral("PortName")), text);
    }

    // The first type given to a key stays: a refused setter leaves both type and value, so 7 is
    // dropped and "fast" remains.
    void setterRefusesAnotherType()
    {
        root().SetString(QStringLiteral("Baud"), QStringLiteral("fast"));
        root().SetInteger(QStringLiteral("Baud"), 7);
        expectError(QStringLiteral("Type Mismatch: Baud is a string"));
        QCOMPARE(root().GetType(QStringLiteral("Baud")), QStringLiteral("string"));
        QCOMPARE(root().GetString(QStringLiteral("Baud")), QStringLiteral("fast"));
        root().SetInteger(QStringLiteral("Other"), -1);
        // The same type may be overwritten. These successful calls also clear the mismatch from
        // above, which the last line relies on.
        root().SetInteger(QStringLiteral("Other"), 3);
        QCOMPARE(root().GetInteger(QStringLiteral("Other")), 3);
        expectNoError();
    }

    // Conversion reads a leading number and ignores the rest, gives 0 where there is none, and
    // holds values outside the range of int at its limits.
    void getIntegerConvertsText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("string number") << "string"
                                       << "42" << 42;
        QTest::newRow("leading blanks") << "string"
                                        << "  7" << 7;
        // Reading stops at the first character that does not belong to the number, so "12abc"
        // gives 12.
        QTest::newRow("number then text") << "string"
                                          << "12abc" << 12;
        QTest::newRow("fraction truncated") << "real"
                                            << "12.9" << 12;
        // Cut towards zero: -3.7 gives -3, where rounding down would give -4.
        QTest::newRow("negative fraction") << "real"
                                           << "-3.7" << -3;
        // The exponent is part of the number, so the result is 1500; stopping at the point would
        // give 1.
        QTest::newRow("exponent") << "real"
                                  << "1.5e3" << 1500;
        QTest::newRow("true") << "boolean"
                              << "true" << 0;
        QTest::newRow("empty") << "integer"
                               << "" << 0;
        QTest::newRow("words") << "string"
                               << "abc" << 0;
        // The limit is that of int, not the 64-bit one that SetInteger() uses when it stores.
        QTest::newRow("above the range held") << "integer"
                                              << "99999999999" << std::numeric_limits<int>::max();
        QTest::newRow("below the range held") << "real"
                                              << "-1e20" << std::numeric_limits<int>::min();
        QTest::newRow("infinity held") << "real"
                                       << "inf" << std::numeric_limits<int>::max();
        QTest::newRow("beyond double held") << "real"
                                            << "1e999" << std::numeric_limits<int>::max();
        // NaN has no nearest limit to be held at, so it gives 0 like text without a number.
        QTest::newRow("not a number") << "real"
                                      << "nan" << 0;
    }

    // The text goes in through a file because SetInteger() takes a number and could not store an
    // empty integer. This also covers values as the reader leaves them.
    void getIntegerConvertsText()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(int, expected);
        const QString path = dir_->filePath(QStringLiteral("n.plist"));
        // A boolean is an element of its own, <true/> or <false/>.
        const QByteArray value =
            type == QLatin1String("boolean")
                ? "<" + text.toUtf8() + "/>"
                : "<" + type.toUtf8() + ">" + text.toUtf8() + "</" + type.toUtf8() + ">";
        // For the first row this writes <string>42</string> as the value of N.
        writeBytes(path, "<dict>\n\t<key>N</key>\n\t" + value + "\n</dict>\n");
        qb::plist doc(path);
        QCOMPARE(doc.root.GetInteger(QStringLiteral("N")), expected);
        // Holding a value at a limit, or finding no number in the text, is not reported as an
        // error.
        QVERIFY(!doc.error);
    }

    // Dates are refused by the numeric getters with -1, while a container gives 0. Since -1 is
    // also a valid number, callers have to look at the error flag to tell the two apart.
    void numbersOfDates()
    {
        root().SetDate(QStringLiteral("When"), QDateTime::currentDateTime());
        QCOMPARE(root().GetInteger(QStringLiteral("When")), -1);
        expectError(QStringLiteral("Type Mismatch: When is a date"));
        QCOMPARE(root().GetDouble(QStringLiteral("When")), -1.0);
        QCOMPARE(root().GetReal(QStringLiteral("When")), -1.0);
        expectError(QStringLiteral("Type Mismatch: When is a date"));
    }

    // The getters and setters differ in their wording for a container, and the rows fix each
    // message exactly.
    void accessorsOnAContainer_data()
    {
        QTest::addColumn<NodeAction>("call");
        QTest::addColumn<QString>("message");
        // GetString() treats a container as if the key were absent for strings, but unlike a truly
        // missing key it gets no default stored over it.
        QTest::newRow("GetString")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetString("WindowPos"), QString()); })
            << "Key WindowPos does not exist";
        QTest::newRow("GetInteger")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetInteger("WindowPos"), 0); })
            << "Illegal Type: WindowPos is a dict";
        QTest::newRow("GetDouble")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetDouble("WindowPos"), 0.0); })
            << "Illegal Type: WindowPos is a dict";
        QTest::newRow("GetDate") << NodeAction([](qb::plistDict &n) {
            QVERIFY(!n.GetDate("WindowPos"));
        }) << "Illegal Type: WindowPos is a dict";
        // A container gives false, although a missing key without a default gives true.
        QTest::newRow("GetBoolean")
            << NodeAction([](qb::plistDict &n) { QCOMPARE(n.GetBoolean("WindowPos"), false); })
            << "Type Mismatch: WindowPos is a dict";
        QTest::newRow("SetString")
            << NodeAction([](qb::plistDict &n) { n.SetString("WindowPos", "x"); })
            << "Type Mismatch: WindowPos is a dict";
        QTest::newRow("SetBoolean")
            << NodeAction([](qb::plistDict &n) { n.SetBoolean("WindowPos", true); })
            << "Type Mismatch: WindowPos is a dict";
    }

    // The nested value is the witness: after any refused call the dictionary must still be there
    // with left at 4.
    void accessorsOnAContainer()
    {
        QFETCH(NodeAction, call);
        QFETCH(QString, message);
        root().child(QStringLiteral("WindowPos")).SetInteger(QStringLiteral("left"), 4);
        call(root());
        expectError(message);
        QCOMPARE(root().GetType(QStringLiteral("WindowPos")), QStringLiteral("dict"));
        QCOMPARE(root().child(QStringLiteral("WindowPos")).GetInteger(QStringLiteral("left")), 4);
    }

    // No conversion from text takes place here, in contrast to GetInteger(): even the string
    // "true" gives false and a report.
    void getBooleanOfOtherTypes()
    {
        root().SetString(QStringLiteral("Flag"), QStringLiteral("true"));
        QCOMPARE(root().GetBoolean(QStringLiteral("Flag")), false);
        expectError(QStringLiteral("Type Mismatch: Flag is a string"));
    }

    // SetDouble() and SetReal() both store the type "real", so a key written by one may be
    // overwritten or read by the other.
    void realSettersShareTheirType()
    {
        root().SetReal(QStringLiteral("R"), 1.25);
        root().SetReal(QStringLiteral("R"), 2.5);
        QCOMPARE(root().GetReal(QStringLiteral("R")), 2.5);
        root().SetDouble(QStringLiteral("D"), 1.0);
        root().SetReal(QStringLiteral("D"), 3.0);
        expectNoError();
        QCOMPARE(root().GetDouble(QStringLiteral("D")), 3.0);
        // A value this small becomes 0 if it is written with a fixed number of decimals, so this
        // checks that the stored text keeps the exponent.
        root().SetDouble(QStringLiteral("Tiny"), 1e-300);
        QCOMPARE(root().GetDouble(QStringLiteral("Tiny")), 1e-300);
    }

    // SetData() skips the type check of the other setters: it turns a string, or a whole child
    // dictionary, into data. It neither reports this nor clears an older report.
    void setDataReplacesWithoutAWord()
    {
        root().SetString(QStringLiteral("S"), QStringLiteral("text"));
        root().AddChild(QStringLiteral("C"));
        setStale();
        root().SetData(QStringLiteral("S"), QStringLiteral("AAEC"));
        root().SetData(QStringLiteral("C"), QStringLiteral("AAED"));
        expectError(QStringLiteral("earlier"));
        QCOMPARE(root().GetType(QStringLiteral("S")), QStringLiteral("data"));
        QCOMPARE(root().GetType(QStringLiteral("C")), QStringLiteral("data"));
        QCOMPARE(root().GetData(QStringLiteral("C")), QStringLiteral("AAED"));
        QVERIFY(!root().index(0));
    }

    // A missing time of day means midnight, and a text without Z is still taken as UTC.
    void datesRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("full") << "2009-03-07T05:04:09Z"
                              << QDateTime(QDate(2009, 3, 7), QTime(5, 4, 9), Qt::UTC);
        QTest::newRow("day only") << "2009-03-07"
                                  << QDateTime(QDate(2009, 3, 7), QTime(0, 0), Qt::UTC);
        QTest::newRow("without Z")
            << "2020-12-31T23:59:58" << QDateTime(QDate(2020, 12, 31), QTime(23, 59, 58), Qt::UTC);
    }

    void datesRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // Stored as a string on purpose: GetDate() parses text from a string entry as well as from
        // a date entry.
        root().SetString(QStringLiteral("D"), text);
        const auto date = root().GetDate(QStringLiteral("D"));
        // Must come before the dereference below; GetDate() can return null, as it does for a
        // container.
        QVERIFY(date);
        QCOMPARE(*date, expected);
        expectNoError();
        // Writes the parsed date back as a real date entry, so the text made by SetDate() is read
        // again too.
        root().SetDate(QStringLiteral("E"), *date);
        QCOMPARE(*root().GetDate(QStringLiteral("E")), expected);
    }

    // An unreadable text still gives a non-null result, so testing the pointer is not enough; the
    // error is what tells the caller that the date is unusable.
    void unreadableDateIsReported()
    {
        root().SetString(QStringLiteral("D"), QStringLiteral("next tuesday"));
        QVERIFY(root().GetDate(QStringLiteral("D")));
        expectError(QStringLiteral("Could not create date object from D(next tuesday)"));
        // The shape is right but the thirtieth of February does not exist, so the calendar is
        // checked as well as the format.
        root().SetString(QStringLiteral("E"), QStringLiteral("2009-02-30T00:00:00Z"));
        root().GetDate(QStringLiteral("E"));
        expectError(QStringLiteral("Could not create date object from E(2009-02-30T00:00:00Z)"));
    }

    void makeTwo_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("7") << 7 << "07";
        QTest::newRow("10") << 10 << "10";
        QTest::newRow("59") << 59 << "59";
    }

    // MakeTwo() is static and needs no node. It adds a leading zero below 10 and leaves two-digit
    // numbers alone.
    void makeTwo()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(qb::plistDict::MakeTwo(n), text);
    }

    // Each row names a call that succeeds and says whether it wipes an older report. Callers who
    // check the error after several calls depend on this table.
    void whichCallsClearTheError_data()
    {
        QTest::addColumn<NodeAction>("call");
        QTest::addColumn<bool>("clears");
        QTest::newRow("GetString of a present key")
            << NodeAction([](qb::plistDict &n) { n.GetString("S"); }) << true;
        QTest::newRow("GetInteger of a present key")
            << NodeAction([](qb::plistDict &n) { n.GetInteger("I"); }) << true;
        // Compare with the next row: a present boolean is read without touching the report, while
        // an absent one is stored with its default, and that clears it.
        QTest::newRow("GetBoolean of a present key")
            << NodeAction([](qb::plistDict &n) { n.GetBoolean("B"); }) << false;
        QTest::newRow("GetBoolean of an absent key")
            << NodeAction([](qb::plistDict &n) { n.GetBoolean("X"); }) << true;
        QTest::newRow("SetData") << NodeAction([](qb::plistDict &n) { n.SetData("D", "AA=="); })
                                 << false;
        // Plain questions about the node leave the report alone.
        QTest::newRow("Exists") << NodeAction([](qb::plistDict &n) { n.Exists("S"); }) << false;
        QTest::newRow("GetType") << NodeAction([](qb::plistDict &n) { n.GetType("S"); }) << false;
        QTest::newRow("count") << NodeAction([](qb::plistDict &n) { n.count(); }) << false;
        QTest::newRow("child that exists")
            << NodeAction([](qb::plistDict &n) { n.child("C"); }) << false;
        // Creating a child clears the report; finding an existing one, as in the row above, does
        // not.
        QTest::newRow("child to create")
            << NodeAction([](qb::plistDict &n) { n.child("New"); }) << true;
        QTest::newRow("AddArray") << NodeAction([](qb::plistDict &n) { n.AddArray("New"); })
                                  << true;
        QTest::newRow("remove by key")
            << NodeAction([](qb::plistDict &n) { n.Remove(QStringLiteral("S")); }) << false;
    }

    void whichCallsClearTheError()
    {
        QFETCH(NodeAction, call);
        QFETCH(bool, clears);
        root().SetString(QStringLiteral("S"), QStringLiteral("s"));
        root().SetInteger(QStringLiteral("I"), 1);
        root().SetBoolean(QStringLiteral("B"), true);
        root().AddChild(QStringLiteral("C"));
        // Has to follow the preparation, because the setters above clear the report themselves.
        setStale();
        call(root());
        QCOMPARE(doc_->error, !clears);
        QCOMPARE(doc_->errorMessage.isEmpty(), clears);
    }

    void debugShowsEachFailure()
    {
        // With a debug sink every failure reaches it as it happens.
        QStringList shown;
        // The sink holds a reference to the local list, so it must be removed before this function
        // ends; the document lives longer than the list.
        doc_->debugSink = [&shown](const QString &message) { shown.append(message); };
        root().SetString(QStringLiteral("A"), QStringLiteral("x"));
        root().SetInteger(QStringLiteral("A"), 1);
        root().AddChild(QStringLiteral("A"));
        // Also ends the recording: the mismatch on the next line is a real failure but must not
        // appear in the list.
        doc_->debugSink = nullptr;
        root().SetInteger(QStringLiteral("A"), 2);
        QCOMPARE(shown,
                 QStringList({"Type Mismatch: A is a string", "Child exists: A already exists"}));
    }

    // ---- Arrays -----------------------------------------------------------------------------

    void appendsNumberElements()
    {
        // An array keeps its elements under the keys "0", "1", "2", so the calls that take a key
        // work on it as well.
        root().AddArray(QStringLiteral("L"));
        qb::plistDict &list = root().child(QStringLiteral("L"));
        list.AppendString(QStringLiteral("a"));
        list.AppendString(QStringLiteral("b"));
        list.AppendString(QStringLiteral("c"));
        QCOMPARE(list.keys(), QStringList({"0", "1", "2"}));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.indexOf(), 2);
        // Appended elements carry no search mark until something sets one.
        QVERIFY(!list.hasSearchMark(QStringLiteral("0")));
    }

    void appendTypes_data()
    {
        QTest::addColumn<NodeAction>("append");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << NodeAction([](qb::plistDict &n) { n.AppendInteger(-5); })
                                 << "integer"
                                 << "-5";
        QTest::newRow("boolean") << NodeAction([](qb::plistDict &n) { n.AppendBoolean(false); })
                                 << "boolean"
                                 << "false";
        QTest::newRow("double") << NodeAction([](qb::plistDict &n) { n.AppendDouble(0.5); })
                                << "real"
                                << "0.5";
        QTest::newRow("string") << NodeAction([](qb::plistDict &n) { n.AppendString("s"); })
                                << "string"
                                << "s";
        QTest::newRow("data") << NodeAction([](qb::plistDict &n) { n.AppendData("AA=="); })
                              << "data"
                              << "AA==";
        QTest::newRow("date") << NodeAction([](qb::plistDict &n) {
            n.AppendDate(QDateTime(QDate(2007, 3, 5), QTime(9, 4, 0)));
        }) << "date"
                              << "2007-03-05T09:04:00Z";
        QTest::newRow("dict") << NodeAction([](qb::plistDict &n) { n.AppendDict(); }) << "dict"
                              << "";
        QTest::newRow("array") << NodeAction([](qb::plistDict &n) { n.AppendArray(); }) << "array"
                               << "";
    }

    // Appending a valid element clears the old report and gives it the next number, here 1.
    void appendTypes()
    {
        QFETCH(NodeAction, append);
        QFETCH(QString, type);
        QFETCH(QString, text);
        root().AddArray(QStringLiteral("L"));
        qb::plistDict &list = root().child(QStringLiteral("L"));
        // Puts something at 0, so the element under test has to be numbered 1 and a fixed 0 would
        // be noticed.
        list.AppendString(QStringLiteral("first"));
        setStale();
        append(list);
        expectNoError();
        QCOMPARE(list.GetType(QStringLiteral("1")), type);
        QCOMPARE(list.indexOf(), 1);
        // Null for the scalar rows, which then have their text compared. The dict and array rows
        // come through here and are checked for their links, so their empty text column is not
        // used.
        if (qb::plistDict *element = list.index(1)) {
            QCOMPARE(element->name(), QStringLiteral("1"));
            QCOMPARE(element->parent(), &list);
            QCOMPARE(element->rootClass(), doc_.get());
            QCOMPARE(element->isArray(), type == QLatin1String("array"));
        } else {
            QCOMPARE(list.GetValue(QStringLiteral("1")), text);
        }
    }

    // A refused append must leave no trace: neither an entry nor a moved indexOf().
    void appendOnADictionaryIsRefused()
    {
        qb::plistDict &pos = root().child(QStringLiteral("WindowPos"));
        pos.AppendString(QStringLiteral("x"));
        expectError(QStringLiteral("WindowPos is not an array"));
        QCOMPARE(pos.count(), 0);
        QCOMPARE(pos.indexOf(), -1);
    }

    // The return value tells whether an array was added. A taken key is refused in any letter
    // case, and the message quotes the caller's spelling.
    void addArray()
    {
        QVERIFY(root().AddArray(QStringLiteral("Rows")));
        QCOMPARE(root().GetType(QStringLiteral("Rows")), QStringLiteral("array"));
        QVERIFY(root().child(QStringLiteral("Rows")).isArray());
        QVERIFY(!root().AddArray(QStringLiteral("rows")));
        expectError(QStringLiteral("Array exists: rows already exists"));
    }

    void removeByIndexClosesTheGap_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("middle") << 1 << QStringList{"a", "c", "d"};
        QTest::newRow("first") << 0 << QStringList{"b", "c", "d"};
        QTest::newRow("last") << 3 << QStringList{"a", "b", "c"};
    }

    // After a removal the later elements move down and are renumbered. Removing 1 from a, b, c, d
    // puts c at 1 and d at 2, so the keys are again 0 to 2 without a hole.
    void removeByIndexClosesTheGap()
    {
        QFETCH(int, index);
        QFETCH(QStringList, left);
        root().AddArray(QStringLiteral("L"));
        qb::plistDict &list = root().child(QStringLiteral("L"));
        for (const char *s : {"a", "b", "c", "d"})
            list.AppendString(QString::fromLatin1(s));
        list.Remove(index);
        expectNoError();
        QCOMPARE(list.keys(), QStringList({"0", "1", "2"}));
        for (int i = 0; i < left.size(); ++i)
            QCOMPARE(list.GetString(QString::number(i)), left.at(i));
    }

    // Container elements are nodes with names of their own, so closing the gap has to rename them
    // too. The arrays hold 0, 10, 20 and 30; after removing the first, element i holds (i + 1) *
    // 10.
    void removeContainerElementKeepsOrderInTheFile()
    {
        root().AddArray(QStringLiteral("L"));
        qb::plistDict &list = root().child(QStringLiteral("L"));
        for (int i = 0; i < 4; ++i) {
            list.AppendArray();
            list.index(i)->AppendString(QString::number(i * 10));
        }
        list.Remove(0);
        QCOMPARE(list.count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(list.index(i)->GetString(QStringLiteral("0")), QString::number((i + 1) * 10));
            QCOMPARE(list.index(i)->name(), QString::number(i));
        }
        // The path is built from the names, so it shows at once if a moved element kept its old
        // number, 3.
        QCOMPARE(list.index(2)->AbsolutePath(), QStringLiteral(":root:L:2"));
        // Saves and reads back in a second document, since the order in memory alone does not
        // prove the order that is written.
        doc_->Save();
        qb::plist back(doc_->savePath());
        qb::plistDict &read = back.root.child(QStringLiteral("L"));
        QCOMPARE(read.count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(read.index(i)->GetString(QStringLiteral("0")), QString::number((i + 1) * 10));
        QB_VERIFY_PLISTLIB(doc_->savePath(), back);
    }

    void removeOutOfRange_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("past the end") << 5;
        // Equal to the count: three elements end at 2, so 3 is the first number to be refused.
        QTest::newRow("one past") << 3;
        QTest::newRow("negative") << -1;
    }

    // A refused removal leaves all elements in place, the last one included.
    void removeOutOfRange()
    {
        QFETCH(int, index);
        root().AddArray(QStringLiteral("L"));
        qb::plistDict &list = root().child(QStringLiteral("L"));
        for (const char *s : {"a", "b", "c"})
            list.AppendString(QString::fromLatin1(s));
        list.Remove(index);
        expectError(QStringLiteral("Subscript out of range"));
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.GetString(QStringLiteral("2")), QStringLiteral("c"));
    }

    // A key made of digits is taken as an element number even when it comes as text. On a
    // dictionary both calls are therefore refused, and the entry called "1" stays.
    void removeNumberFromADictionary()
    {
        root().SetString(QStringLiteral("1"), QStringLiteral("one"));
        root().Remove(1);
        expectError(QStringLiteral("root is not an array"));
        root().Remove(QStringLiteral("1"));
        expectError(QStringLiteral("root is not an array"));
        QVERIFY(root().Exists(QStringLiteral("1")));
    }

    // On an array the text "0" works like the number 0: the first element goes and b moves into
    // its place.
    void removeNumericTextFromAnArray()
    {
        root().AddArray(QStringLiteral("L"));
        qb::plistDict &list = root().child(QStringLiteral("L"));
        for (const char *s : {"a", "b", "c"})
            list.AppendString(QString::fromLatin1(s));
        list.Remove(QStringLiteral("0"));
        QCOMPARE(list.GetString(QStringLiteral("0")), QStringLiteral("b"));
    }

    // Removal by key ignores letter case, and neither a successful removal nor a missing key
    // touches the report.
    void removeByKey()
    {
        root().AddChild(QStringLiteral("A"));
        root().AddChild(QStringLiteral("B"));
        root().SetString(QStringLiteral("S"), QStringLiteral("s"));
        // Gives B some content, so the last check can tell that B still leads to its own node
        // after A, which came before it, is gone.
        root().child(QStringLiteral("B")).SetInteger(QStringLiteral("n"), 2);
        setStale();
        root().Remove(QStringLiteral("a"));
        root().Remove(QStringLiteral("S"));
        root().Remove(QStringLiteral("Missing"));
        expectError(QStringLiteral("earlier"));
        QCOMPARE(root().keys(), QStringList{QStringLiteral("B")});
        QCOMPARE(root().child(QStringLiteral("B")).GetInteger(QStringLiteral("n")), 2);
    }

    // ---- Search -----------------------------------------------------------------------------

    void findOnAnEmptyDocument()
    {
        QVERIFY(!doc_->Find(QStringLiteral("x")));
        QVERIFY(!doc_->foundDict);
        QVERIFY(doc_->foundKey.isEmpty());
        QVERIFY(doc_->foundValue.isEmpty());
        QVERIFY(doc_->foundType.isEmpty());
    }

    // The search goes through values in insertion order, enters containers where they stand, and
    // ignores letter case. Of the entries here, PortName, element 0 of L and Last contain "usb".
    void findAndFindNextWalkInOrder()
    {
        root().SetString(QStringLiteral("PortName"), QStringLiteral("/dev/ttyUSB0"));
        root().SetString(QStringLiteral("USBKey"), QStringLiteral("none"));
        qb::plistDict &nested = root().child(QStringLiteral("Nested"));
        nested.AddArray(QStringLiteral("L"));
        nested.child(QStringLiteral("L")).AppendString(QStringLiteral("usb two"));
        root().SetInteger(QStringLiteral("Count"), 3);
        root().SetString(QStringLiteral("Last"), QStringLiteral("third USB"));

        // Find() starts at the beginning and leaves its hit in the found fields, which FindNext()
        // then moves on.
        QVERIFY(doc_->Find(QStringLiteral("usb")));
        QCOMPARE(doc_->foundKey, QStringLiteral("PortName"));
        QCOMPARE(doc_->foundDict, &root());
        QCOMPARE(doc_->foundType, QStringLiteral("string"));
        QCOMPARE(doc_->foundValue, QStringLiteral("/dev/ttyUSB0"));

        // Keys are not searched; a hit inside a container comes at its container's place.
        QVERIFY(doc_->FindNext(QStringLiteral("usb")));
        QCOMPARE(doc_->foundKey, QStringLiteral("0"));
        QCOMPARE(doc_->foundDict, &nested.child(QStringLiteral("L")));
        QVERIFY(doc_->FindNext(QStringLiteral("usb")));
        QCOMPARE(doc_->foundKey, QStringLiteral("Last"));
        // A search that runs out returns false but keeps the last hit in the found fields, so
        // callers must go by the return value.
        QVERIFY(!doc_->FindNext(QStringLiteral("usb")));
        QCOMPARE(doc_->foundKey, QStringLiteral("Last"));
        QCOMPARE(doc_->foundValue, QStringLiteral("third USB"));

        // Another text starts over.
        QVERIFY(doc_->FindNext(QStringLiteral("3")));
        // The integer is matched by its text, "3", so numbers are searched just like strings.
        QCOMPARE(doc_->foundKey, QStringLiteral("Count"));
        QCOMPARE(doc_->lastSearch, QStringLiteral("3"));

        // Clearing the marks reports the first hit again.
        QVERIFY(doc_->Find(QStringLiteral("usb")));
        // Moves on to the second hit, so that finding PortName again further down really shows a
        // restart.
        QVERIFY(doc_->FindNext(QStringLiteral("usb")));
        doc_->ClearSearch(root());
        QVERIFY(doc_->FindNext(QStringLiteral("usb")));
        QCOMPARE(doc_->foundKey, QStringLiteral("PortName"));
        // An empty text matches nothing, although every string contains it.
        QVERIFY(!doc_->Find(QString()));
    }

    // ---- Dump -------------------------------------------------------------------------------

    void dumpOfAnEmptyDocument()
    {
        // join() puts a carriage return between the headers but not after the last one, so the
        // expected tail has to start with its own.
        QCOMPARE(doc_->DumpText(), qb::plist::StandardHeaders().join(u'\r') +
                                       QStringLiteral("\r</dict>\r</plist>\r"));
    }

    // Array elements are written without a key or mark line, an empty dictionary becomes one
    // <dict/> tag, and data stands on a line of its own between its tags.
    void dumpShowsEntriesAndMarks()
    {
        root().SetInteger(QStringLiteral("PollTime"), 200);
        root().AddArray(QStringLiteral("elements"));
        root().child(QStringLiteral("elements")).AppendString(QStringLiteral("a<b"));
        root().child(QStringLiteral("elements")).AppendBoolean(true);
        root().AddChild(QStringLiteral("Empty"));
        root().SetData(QStringLiteral("D"), QStringLiteral("AAEC"));
        // The string "TRUE" must stay a string in the dump and not turn into a <true/> element.
        root().SetString(QStringLiteral("k<"), QStringLiteral("TRUE"));
        const QString expected =
            QStringLiteral("\t<key>PollTime</key>\r\t<search/>\r\t<integer>200</integer>\r"
                           "\t<key>elements</key>\r\t<search/>\r\t<array>\r\t\t<string>a&lt;b</"
                           "string>\r\t\t<true/>\r\t</array>\r"
                           "\t<key>Empty</key>\r\t<search/>\r\t<dict/>\r"
                           "\t<key>D</key>\r\t<search/>\r\t<data>\r\tAAEC\r\t</data>\r"
                           "\t<key>k<</key>\r\t<search/>\r\t<string>TRUE</string>\r");
        // The argument is the depth in tabs; elements of the array are one tab deeper.
        QCOMPARE(root().DumpText(1), expected);
        // The whole document's dump contains the same text, so it must print the root's entries at
        // depth 1 between headers and closing tags.
        QCOMPARE(doc_->DumpText(), qb::plist::StandardHeaders().join(u'\r') + u'\r' + expected +
                                       QStringLiteral("</dict>\r</plist>\r"));

        // Filled beforehand to tell the two dumps apart: the one of a node adds to the clipboard,
        // the one of a document replaces what is there.
        QGuiApplication::clipboard()->setText(QStringLiteral("before\r"));
        // A node dumps its contents only, so no <array> tags surround the two elements.
        root().child(QStringLiteral("elements")).Dump(0);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("before\r<string>a&lt;b</string>\r<true/>\r"));
        doc_->Dump();
        QCOMPARE(QGuiApplication::clipboard()->text(), doc_->DumpText());
    }

    // Entries read from a file start out without a search mark and show <nosearch/>; in the test
    // above, entries made by setters and Add calls show <search/>.
    void dumpOfAFileReadShowsNoMarks()
    {
        const QString path = dir_->filePath(QStringLiteral("d.plist"));
        writeBytes(path, "<dict>\n\t<key>PollTime</key>\n\t<integer>200</integer>\n\t<key>B</"
                         "key>\n\t<true/>\n</dict>\n");
        qb::plist doc(path);
        QCOMPARE(doc.root.DumpText(1),
                 QStringLiteral("\t<key>PollTime</key>\r\t<nosearch/>\r\t<integer>200</integer>\r"
                                "\t<key>B</key>\r\t<nosearch/>\r\t<true/>\r"));
    }

    // ---- Paths ------------------------------------------------------------------------------

    void absolutePath()
    {
        // Each name on the way is preceded by a colon, the root's included.
        QCOMPARE(root().AbsolutePath(), QStringLiteral(":root"));
        qb::plistDict &b = root().child(QStringLiteral("a")).child(QStringLiteral("b"));
        QCOMPARE(b.AbsolutePath(), QStringLiteral(":root:a:b"));
        QCOMPARE(b.path(), QStringLiteral(":root:a:b"));
        // A dot, a minus sign and digits inside a key are plain characters in a path; only the
        // colon is put between the parts.
        qb::plistDict &list = root().child(QStringLiteral("ListVFO.-2147483648"));
        list.AddArray(QStringLiteral("elements"));
        qb::plistDict &rows = list.child(QStringLiteral("elements"));
        for (int i = 0; i < 4; ++i)
            rows.AppendArray();
        QCOMPARE(rows.index(3)->AbsolutePath(),
                 QStringLiteral(":root:ListVFO.-2147483648:elements:3"));
        // A tree without a root named "root" ends its path where its top node is.
        qb::plistDict loose;
        // The loose top node has an empty name, so its colon is followed directly by the one
        // before x.
        QCOMPARE(loose.child(QStringLiteral("x")).AbsolutePath(), QStringLiteral("::x"));
    }
};

// Q_OBJECT is used in a source file here, so the generated moc code has to be included below the
// class, where the full definition is known.
QB_TEST_MAIN(NodeTest)
#include "test_node.moc"
