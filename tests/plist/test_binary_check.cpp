// Binary property lists that would crash libplist or eat the memory are refused before libplist
// sees them, with the reason, and never saved over; ordinary ones still load.
#include "PlistTestUtil.h"
#include "support/ChildProcess.h"

#include "plist/Plist.h"
#include "plist/PlistBinaryCheck.h"
#include "plist/PlistLimits.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace plisttest;
using qb::test::runWithinLimits;

namespace {

// Fills the bytes from the last to the first, taking the low byte of value each time, so
// bigEndian(258, 4) gives 00 00 01 02. High bytes that do not fit in size are dropped, and a size
// of 0 gives an empty array.
QByteArray bigEndian(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xFF);
    return bytes;
}

// The objects of a file, each its marker and payload, and how they refer to each other.
struct Objects
{
    // The width in bytes of each object reference. Set it before the first call to refs(), array()
    // or dict(): they encode with the value of that moment, while bplist() writes the final value
    // into the trailer.
    int refSize = 4;
    std::vector<QByteArray> list;

    // A count below 15 sits in the low four bits of the marker, so count(0xA0, 2) is the single
    // byte A2. From 15 on those bits are all set and an integer object follows: 0x13 announces
    // eight bytes, then the count itself. The count need not match the payload, which lets a test
    // claim items that are not there.
    QByteArray count(int marker, quint64 n) const
    {
        if (n < 15)
            return QByteArray(1, char(marker | int(n)));
        return QByteArray(1, char(marker | 0x0F)) + char(0x13) + bigEndian(n, 8);
    }
    QByteArray refs(const std::vector<quint64> &indexes) const
    {
        QByteArray bytes;
        for (const quint64 index : indexes)
            bytes += bigEndian(index, refSize);
        return bytes;
    }
    // The returned index is what references use to name the object. It is simply the position in
    // the list, so objects must never be removed or reordered once something refers to them.
    quint64 add(const QByteArray &object)
    {
        list.push_back(object);
        return list.size() - 1;
    }
    quint64 string(const QByteArray &ascii) { return add(count(0x50, ascii.size()) + ascii); }
    // 0x10 marks an integer of one byte, so only values from 0 to 255 survive.
    quint64 integer(int value) { return add(QByteArray(1, char(0x10)) + char(value)); }
    QByteArray array(const std::vector<quint64> &items) const
    {
        return count(0xA0, items.size()) + refs(items);
    }
    // All key references come first, then all value references, and the one count covers both.
    // Both lists must therefore have the same length.
    QByteArray dict(const std::vector<quint64> &keys, const std::vector<quint64> &values) const
    {
        return count(0xD0, keys.size()) + refs(keys) + refs(values);
    }
};

// Header, objects, offset table and trailer; the trailer's fields can be given other values.
struct Layout
{
    // The tests fill this struct by position, as in Layout{4, 0, -1, 4000} for a false table
    // offset, so the order of the fields must not change.
    int offsetSize = 4;
    quint64 top = 0;
    qint64 objectCount = -1; // the real count when negative
    qint64 tableOffset = -1; // the real offset when negative
    qint64 firstOffset = -1; // the first object's real offset when negative
    QByteArray magic = "bplist00";
};

QByteArray bplist(const Objects &objects, const Layout &layout = {})
{
    // Each offset is the body's size just before its object is appended. With the eight bytes of
    // the usual magic in front, the first object lies at offset 8.
    QByteArray body = layout.magic;
    std::vector<quint64> offsets;
    for (const QByteArray &object : objects.list) {
        offsets.push_back(quint64(body.size()));
        body += object;
    }
    // Only the table entry is falsified; the object's bytes stay where they were written.
    if (layout.firstOffset >= 0 && !offsets.empty())
        offsets[0] = quint64(layout.firstOffset);
    const qint64 tableAt = body.size();
    for (const quint64 offset : offsets)
        body += bigEndian(offset, layout.offsetSize);
    // The trailer is 32 bytes long: six filler bytes, two one-byte sizes and three eight-byte
    // numbers. Readers find it by counting back from the end of the file, so nothing may follow
    // it.
    body += QByteArray(6, '\0');
    body += char(layout.offsetSize);
    body += char(objects.refSize);
    body += bigEndian(layout.objectCount >= 0 ? quint64(layout.objectCount) : offsets.size(), 8);
    body += bigEndian(layout.top, 8);
    body += bigEndian(quint64(layout.tableOffset >= 0 ? layout.tableOffset : tableAt), 8);
    return body;
}

// {"k": object 2, ...}: a top dictionary whose one value is the next object added.
Objects withTopDictionary(int refSize)
{
    Objects objects;
    objects.refSize = refSize;
    // An empty placeholder reserves index 0, the default top object, for the dictionary, which can
    // be encoded only once the key's index is known. The key becomes object 1 and the dictionary
    // then refers to 1 and 2. Object 2 does not exist until the caller adds it.
    objects.add(QByteArray());
    const quint64 key = objects.string("k");
    objects.list[0] = objects.dict({key}, {key + 1});
    return objects;
}

// Arrays nested levels deep below the top dictionary.
QByteArray nestedArrays(int levels)
{
    Objects objects = withTopDictionary(4);
    // The list's size is read before add() appends, so it equals the new array's own index and one
    // more names the array after it: object 2 holds 3, object 3 holds 4. The empty array added
    // last ends the chain and counts as one of the levels. References of four bytes are needed
    // because 90,000 objects do not fit in two.
    for (int i = 0; i < levels - 1; ++i)
        objects.add(objects.array({objects.list.size() + 1}));
    objects.add(objects.array({}));
    return bplist(objects);
}

// Arrays that each hold the next one twice: the tree doubles at every level.
QByteArray doublingArrays(int levels, int refSize)
{
    Objects objects = withTopDictionary(refSize);
    for (int i = 0; i < levels; ++i) {
        // Both items name the object that will be added next, so a level costs one small object in
        // the file but doubles the values in the tree. The integer after the loop is what the
        // innermost array holds twice.
        const quint64 next = objects.list.size() + 1;
        objects.add(objects.array({next, next}));
    }
    objects.integer(7);
    // The reference size serves as the offset size too, so with a size of 1 the last object must
    // start below offset 256. With 39 levels the objects end at byte 132.
    return bplist(objects, Layout{refSize});
}

// Plain ints, because the verdict travels back from the child process as a number. Other means
// that the load failed, but with a message different from the expected one.
enum LoadOutcome : int { Refused = 0, Loaded = 1, Other = 2 };

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name. Most files are built
// byte by byte with Objects and bplist(), so that a single field or reference is wrong and the
// reason in the message can be tied to it.
class BinaryCheckTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

    // The name is fixed, so a second call within one test replaces the first file.
    QString writeFile(const QByteArray &bytes)
    {
        const QString file = dir_->filePath(QStringLiteral("binary.plist"));
        writeBytes(file, bytes);
        return file;
    }

private slots:
    // Runs before every test and every data row. Replacing the pointer deletes the previous
    // directory with its files, so no row sees what another one left.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // ---- Files made to crash or starve: each loaded in a child with a cap on memory and time

    void hostileFilesAreRefusedQuickly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("90,000 nested arrays")
            << nestedArrays(90000) << "Containers nested deeper than 128 levels";
        QTest::newRow("one object shared 2^39 times")
            << doublingArrays(39, 1) << "would expand to more than 100000 values";
        QTest::newRow("two billion objects claimed")
            << bplist(withTopDictionary(4), Layout{4, 0, 2'000'000'000}) << "2000000000 objects";
    }

    void hostileFilesAreRefusedQuickly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The tag must stay equal to the row's name in the _data slot, otherwise this check is
        // silently skipped.
        if (QTest::currentDataTag() == QLatin1String("one object shared 2^39 times"))
            QVERIFY(bytes.size() < 256); // a file of a few hundred bytes
        const QString file = writeFile(bytes);
        const int outcome = runWithinLimits(1024u << 20, 20, [&] {
            qb::plist doc(file);
            if (!doc.loadFailed())
                return int(Loaded);
            return doc.errorMessage.startsWith("Not a plist file, so " +
                                               QFileInfo(file).absoluteFilePath() +
                                               " was not loaded: ") &&
                           doc.errorMessage.contains(reason)
                       ? int(Refused)
                       : int(Other);
        });
        QCOMPARE(outcome, int(Refused));
        // A mismatch in the QCOMPARE above leaves the function, so this process loads the file
        // only after the child has shown that it is refused.
        qb::plist doc(file);
        QVERIFY2(doc.errorMessage.contains(reason), qPrintable(doc.errorMessage));
        // A refused document must not be saved, since its empty or partial tree would replace the
        // user's data. The bytes on disk are compared to prove that nothing was written.
        QVERIFY(!doc.Save());
        QCOMPARE(readBytes(file), bytes);
    }

    // ---- Every other fault of the structure -------------------------------------------------

    void brokenStructureIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // A valid file of three objects: the dictionary, its key and the integer 5. The rows up to
        // the dangling reference each spoil one thing in it.
        Objects plain = withTopDictionary(1);
        plain.integer(5);
        const QByteArray good = bplist(plain);
        // Forty bytes are just the 8-byte header plus the 32-byte trailer, with no room for an
        // object.
        QTest::newRow("too short") << good.first(40) << "too short";
        QTest::newRow("another version")
            << bplist(plain, Layout{4, 0, -1, -1, -1, "bplist01"}) << "version 00";
        QTest::newRow("offsets of no bytes") << bplist(plain, Layout{0}) << "offsets or references";
        QTest::newRow("no objects") << bplist(plain, Layout{4, 0, 0}) << "has 0 objects";
        // The objects are numbered 0 to 2, so 3 is the first index that does not exist.
        QTest::newRow("top object missing") << bplist(plain, Layout{4, 3}) << "top object";
        QTest::newRow("offset table beyond the file")
            << bplist(plain, Layout{4, 0, -1, 4000}) << "offset table";
        QTest::newRow("offset table over the header")
            << bplist(plain, Layout{4, 0, -1, 3}) << "offset table";
        // Offset 2 falls inside the magic, before the first object.
        QTest::newRow("object outside the objects")
            << bplist(plain, Layout{4, 0, -1, -1, 2}) << "outside the object table";

        Objects dangling = withTopDictionary(1);
        dangling.add(dangling.array({9}));
        QTest::newRow("reference to nothing") << bplist(dangling) << "does not exist";

        Objects cycle = withTopDictionary(1);
        cycle.add(cycle.array({2}));
        QTest::newRow("array holding itself") << bplist(cycle) << "contains itself";
        // The loop passes through the top dictionary: object 0 holds the array 2, which holds 0
        // again.
        Objects backToTop = withTopDictionary(1);
        backToTop.add(backToTop.array({0}));
        QTest::newRow("array holding the top") << bplist(backToTop) << "contains itself";

        Objects arrayTop;
        arrayTop.refSize = 1;
        arrayTop.add(arrayTop.array({}));
        QTest::newRow("array at the top") << bplist(arrayTop) << "not a dictionary";

        Objects numberKey;
        numberKey.refSize = 1;
        numberKey.add(numberKey.dict({1}, {1}));
        numberKey.integer(3);
        QTest::newRow("number as a key") << bplist(numberKey) << "no string";

        Objects nulKey;
        nulKey.refSize = 1;
        nulKey.add(nulKey.dict({1}, {1}));
        // 0x53 is an ASCII string of three characters. The literal is split because the letter a
        // would otherwise be read as another hex digit of the escape, and the length is given
        // because the NUL would end the text early.
        nulKey.add(QByteArray("\x53"
                              "a\0b",
                              4));
        QTest::newRow("key with a NUL") << bplist(nulKey) << "holding a NUL";
        Objects nulWideKey;
        nulWideKey.refSize = 1;
        nulWideKey.add(nulWideKey.dict({1}, {1}));
        // 0x62 is a UTF-16 string of two units, 0061 and 0000. The first zero byte is only the
        // high half of the letter a, so the NUL has to be looked for by unit and not by byte.
        nulWideKey.add(QByteArray("\x62\0a\0\0", 5));
        QTest::newRow("UTF-16 key with a NUL") << bplist(nulWideKey) << "holding a NUL";
        Objects nulValueThenKey;
        nulValueThenKey.refSize = 1;
        // Object 2 is the value of the first pair and the key of the second. Having been accepted
        // as a value must not excuse it as a key.
        nulValueThenKey.add(nulValueThenKey.dict({1, 2}, {2, 1}));
        nulValueThenKey.string("k");
        nulValueThenKey.add(QByteArray("\x53"
                                       "a\0b",
                                       4));
        QTest::newRow("value with a NUL, then a key") << bplist(nulValueThenKey) << "holding a NUL";

        Objects null = withTopDictionary(1);
        null.add(QByteArray(1, '\0'));
        QTest::newRow("null object") << bplist(null) << "not read (marker 00)";
        Objects set = withTopDictionary(1);
        set.add(QByteArray(1, char(0xC0)));
        QTest::newRow("set object") << bplist(set) << "not read (marker c0)";

        Objects longString = withTopDictionary(1);
        // The count follows as a two-byte integer, 7FFF, so the string claims 32,767 characters
        // and brings three.
        longString.add(QByteArray("\x5F\x11\x7F\xFF", 4) + "abc");
        QTest::newRow("string longer than the file") << bplist(longString) << "does not fit";
        Objects manyItems = withTopDictionary(1);
        manyItems.add(manyItems.count(0xA0, quint64(1) << 62));
        QTest::newRow("array longer than the file") << bplist(manyItems) << "does not fit";
    }

    void brokenStructureIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The check is called directly first and then through a load, which shows both that it
        // finds the fault and that qb::plist passes the reason on. An empty result would mean no
        // fault.
        const QString problem = qb::plistbinary::checkStructure(bytes);
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        const QString file = writeFile(bytes);
        qb::plist doc(file);
        QVERIFY(doc.loadFailed());
        QVERIFY2(doc.errorMessage.contains(reason), qPrintable(doc.errorMessage));
        QVERIFY(!doc.Save());
        QCOMPARE(readBytes(file), bytes);
    }

    // ---- The limits themselves --------------------------------------------------------------

    void nestingUpToTheLimitLoads_data()
    {
        QTest::addColumn<int>("arrays");
        QTest::addColumn<bool>("loads");
        // The top dictionary is the first level.
        QTest::newRow("128 levels") << qb::plistlimits::kMaxDepth - 1 << true;
        QTest::newRow("129 levels") << qb::plistlimits::kMaxDepth << false;
    }

    void nestingUpToTheLimitLoads()
    {
        QFETCH(int, arrays);
        QFETCH(bool, loads);
        qb::plist doc(writeFile(nestedArrays(arrays)));
        QCOMPARE(!doc.loadFailed(), loads);
        if (loads) {
            // The child k is the outermost array, so arrays - 1 steps inward reach the innermost
            // one, which must be empty.
            qb::plistDict *node = &doc.root.child(QStringLiteral("k"));
            for (int i = 1; i < arrays; ++i)
                node = node->index(0);
            QVERIFY(node && node->isArray() && node->count() == 0);
        }
    }

    void sharedObjectsUpToTheLimitLoad_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("loads");
        // 2^(levels + 1) - 1 values below the key, plus the dictionary and its key.
        QTest::newRow("2,049 values") << 10 << true;
        // 2^20 - 1 values plus 2, far over the limit of 100000 that the refusal message names.
        QTest::newRow("1,048,577 values") << 19 << false;
    }

    void sharedObjectsUpToTheLimitLoad()
    {
        QFETCH(int, levels);
        QFETCH(bool, loads);
        const QByteArray bytes = doublingArrays(levels, 1);
        QCOMPARE(qb::plistbinary::checkStructure(bytes).isEmpty(), loads);
        qb::plist doc(writeFile(bytes));
        QCOMPARE(!doc.loadFailed(), loads);
        if (loads) {
            qb::plistDict *node = &doc.root.child(QStringLiteral("k"));
            // Taking the second copy at every level shows that a shared object is expanded at each
            // place that refers to it, not just at the first.
            for (int i = 1; i < levels; ++i)
                node = node->index(1);
            QCOMPARE(node->GetInteger(QStringLiteral("0")), 7);
        }
    }

    void textWithNulKeepsWhatFollowsIt()
    {
        // libplist ends a text at a NUL; the writer puts U+FFFD there, as the XML writer does.
        Objects objects = withTopDictionary(1);
        objects.integer(1);
        const QString file = writeFile(bplist(objects));
        {
            // The inner scope destroys this document before the file is read back, so the values
            // below come from the disk.
            qb::plist doc(file);
            QVERIFY(doc.isBinary());
            doc.root.SetString(QStringLiteral("Text"), QStringLiteral("a") + QChar(0) + u'b');
            doc.root.SetString(QStringLiteral("Key") + QChar(0) + u'x', QStringLiteral("v"));
            QVERIFY(doc.Save());
        }
        qb::plist back(file);
        QVERIFY2(!back.error, qPrintable(back.errorMessage));
        QCOMPARE(back.root.GetString(QStringLiteral("Text")), QStringLiteral("a\uFFFDb"));
        QCOMPARE(back.root.GetString(QStringLiteral("Key\uFFFDx")), QStringLiteral("v"));
        if (havePython())
            QB_VERIFY_PLISTLIB(file, back);
    }

    void fileOfPlistlibWithSharedValuesLoads()
    {
        // Python writes the input here, so the test cannot run without it and fails. In the test
        // above it only gives a second opinion and may be absent.
        if (!havePython())
            QFAIL("python3 is needed to write the file");
        const QString file = dir_->filePath(QStringLiteral("shared.plist"));
        QProcess python;
        python.start(pythonProgram(),
                     {QStringLiteral("-c"),
                      QStringLiteral("import plistlib, sys\n"
                                     "row = ['145.500', 'FM', 'Off']\n"
                                     "d = {'rows': [row] * 50, 'same': 'FM', 'n': [1, 1, 1]}\n"
                                     "open(sys.argv[1], 'wb').write(plistlib.dumps(d, "
                                     "fmt=plistlib.FMT_BINARY))\n"),
                      file});
        QVERIFY(python.waitForFinished(20000));
        QCOMPARE(python.exitCode(), 0);
        // The list repeats one row object, which plistlib stores once and refers to fifty times.
        // Such sharing is legal and must not be mistaken for a container that contains itself.
        QVERIFY(qb::plistbinary::checkStructure(readBytes(file)).isEmpty());
        qb::plist doc(file);
        QVERIFY2(!doc.error, qPrintable(doc.errorMessage));
        QCOMPARE(doc.root.child(QStringLiteral("rows")).count(), 50);
        QB_VERIFY_PLISTLIB(file, doc);
        // The first comparison covers reading plistlib's file; the one after Save() covers the
        // file as qb::plist writes it.
        QVERIFY(doc.Save());
        QB_VERIFY_PLISTLIB(file, doc);
    }
};

QB_TEST_MAIN(BinaryCheckTest)
#include "test_binary_check.moc"
