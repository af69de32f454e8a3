// Saving when the disk takes less than the whole file: the failure is reported and the file that
// was there stays whole, in the XML form and the binary form alike. And a change the tree refused
// is reported by the next save, whatever calls came between.
#include "PlistTestUtil.h"
#include "support/ChildProcess.h"

#include "plist/Plist.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>

using namespace plisttest;
using qb::test::runUnderWriteLimit;

namespace {

// What the child process tells the parent.
enum SaveOutcome : int { Reported = 0, NotReported = 1, LoadFailed = 2, ReasonNotSaid = 3 };

QByteArray binaryFile()
{
    // {"Baud": 7, "Name": "IC-7000"} as plistlib writes it.
    return QByteArray::fromBase64("YnBsaXN0MDDSAQIDBFRCYXVkVE5hbWUQB1dJQy03MDAwCA0SFxkAAAAAAAABAQAA"
                                  "AAAAAAAFAAAAAAAAAAAAAAAAAAAAIQ==");
}

using NodeAction = std::function<void(qb::plistDict &)>;

// A file with a string, a dictionary and an array to clash with.
const QByteArray kClashFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<plist version=\"1.0\">\n<dict>\n"
                              "\t<key>Baud</key>\n\t<string>fast</string>\n"
                              "\t<key>Window</key>\n\t<dict/>\n"
                              "\t<key>List</key>\n\t<array/>\n"
                              "</dict>\n</plist>\n";

} // namespace

class SaveTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void unchangedSaveLeavesTheFileAlone()
    {
        const QString file = dir_->filePath(QStringLiteral("Quillbarrow.plist"));
        {
            qb::plist doc(file);
            doc.root.SetInteger(QStringLiteral("TS"), 3);
            QVERIFY(doc.Save());
        }
        const auto inode = [&file] {
            struct stat info
            {};
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
        };
        const auto first = inode();
        QVERIFY(first != 0);
        {
            // The same content again: the file stays the one it was, not a replacement.
            qb::plist doc(file);
            doc.root.SetInteger(QStringLiteral("TS"), 3);
            QVERIFY(doc.Save());
            QVERIFY(!doc.error);
        }
        QCOMPARE(inode(), first);
        {
            // A change is written through a new file that replaces the old one.
            qb::plist doc(file);
            doc.root.SetInteger(QStringLiteral("TS"), 4);
            QVERIFY(doc.Save());
        }
        QVERIFY(inode() != first);
        QCOMPARE(qb::plist(file).root.GetInteger(QStringLiteral("TS"), 0), 4);
    }

    void saveBeyondTheWriteLimitIsReported_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("added");
        const QByteArray xml = readBytes(dataPath(QStringLiteral("worked_example.plist")));
        QVERIFY(!xml.isEmpty());
        // A small file is held in the device's buffer until the commit; a large one is written
        // as it comes. Both must fail the save.
        QTest::newRow("xml, nothing can be written") << xml << 0 << 2000;
        QTest::newRow("xml, part of a small file fits") << xml << 700 << 2000;
        QTest::newRow("xml, all but the last bytes fit") << xml << 2300 << 2000;
        QTest::newRow("xml, part of a large file fits") << xml << 30000 << 40000;
        QTest::newRow("binary, nothing can be written") << binaryFile() << 0 << 2000;
        QTest::newRow("binary, part of a small file fits") << binaryFile() << 300 << 2000;
        QTest::newRow("binary, part of a large file fits") << binaryFile() << 30000 << 40000;
    }

    void saveBeyondTheWriteLimitIsReported()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, limit);
        QFETCH(int, added);
        const QString file = dir_->filePath(QStringLiteral("Quillbarrow.plist"));
        QVERIFY(writeBytes(file, before));
        // The new content is larger than the old, so only the limit stops it.
        const QString big(added, u'x');
        const int outcome = runUnderWriteLimit(rlim_t(limit), [&] {
            qb::plist doc(file);
            if (doc.error)
                return int(LoadFailed);
            doc.root.SetString(QStringLiteral("Big"), big);
            doc.Save();
            if (!doc.error || doc.errorMessage.isEmpty())
                return int(NotReported);
            // The system's reason, also where the disk took part of the bytes (which Qt calls
            // "Unknown error"): a write past the limit is EFBIG, as a full disk's is ENOSPC.
            return doc.errorMessage.endsWith(QStringLiteral(": ") +
                                             QString::fromLocal8Bit(std::strerror(EFBIG)))
                       ? int(Reported)
                       : int(ReasonNotSaid);
        });
        QCOMPARE(outcome, int(Reported));
        QCOMPARE(readBytes(file), before);
        // Nothing half-written is left beside the file.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Quillbarrow.plist")});
    }

    void saveWithinTheWriteLimitSucceeds()
    {
        const QString file = dir_->filePath(QStringLiteral("Quillbarrow.plist"));
        QVERIFY(QFile::copy(dataPath(QStringLiteral("worked_example.plist")), file));
        const int outcome = runUnderWriteLimit(1 << 20, [&] {
            qb::plist doc(file);
            doc.root.SetString(QStringLiteral("Big"), QString(20000, u'x'));
            doc.Save();
            return doc.error ? int(Reported) : int(NotReported);
        });
        QCOMPARE(outcome, int(NotReported));
        qb::plist doc(file);
        QCOMPARE(doc.root.GetString(QStringLiteral("Big")).size(), 20000);
        QB_VERIFY_PLISTLIB(file, doc);
    }

    // ---- Refused changes --------------------------------------------------------------------

    void refusedChangeIsReportedBySave_data()
    {
        QTest::addColumn<NodeAction>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("integer over a string")
            << NodeAction([](qb::plistDict &n) { n.SetInteger("baud", 9); })
            << "Type Mismatch: baud is a string";
        QTest::newRow("string over a dictionary")
            << NodeAction([](qb::plistDict &n) { n.SetString("Window", "x"); })
            << "Type Mismatch: Window is a dict";
        QTest::newRow("boolean over an array")
            << NodeAction([](qb::plistDict &n) { n.SetBoolean("List", true); })
            << "Type Mismatch: List is a array";
        QTest::newRow("append to a dictionary")
            << NodeAction([](qb::plistDict &n) { n.child("Window").AppendString("x"); })
            << "Window is not an array";
        QTest::newRow("array where a key exists")
            << NodeAction([](qb::plistDict &n) { n.AddArray("Baud"); })
            << "Array exists: Baud already exists";
        QTest::newRow("child where a key exists")
            << NodeAction([](qb::plistDict &n) { n.AddChild("List"); })
            << "Child exists: List already exists";
        QTest::newRow("change below a string")
            << NodeAction([](qb::plistDict &n) { n.child("Baud").SetInteger("rate", 9600); })
            << "Type Mismatch: Baud is a string";
        QTest::newRow("change two levels below a string")
            << NodeAction([](qb::plistDict &n) { n.child("Baud").child("a").SetString("b", "c"); })
            << "Type Mismatch: Baud is a string";
    }

    void refusedChangeIsReportedBySave()
    {
        QFETCH(NodeAction, change);
        QFETCH(QString, message);
        const QString file = dir_->filePath(QStringLiteral("Quillbarrow.plist"));
        QVERIFY(writeBytes(file, kClashFile));
        qb::plist doc(file);
        QVERIFY(!doc.error);
        change(doc.root);
        QVERIFY(doc.error);
        // The calls after it clear the error, as each setter does.
        doc.root.SetBoolean(QStringLiteral("CheckXon"), true);
        QVERIFY(doc.root.GetBoolean(QStringLiteral("CheckXon")));
        QVERIFY(!doc.error);
        QCOMPARE(doc.refusedChanges(), 1);

        QVERIFY(!doc.Save());
        QVERIFY(doc.error);
        QCOMPARE(doc.errorMessage, message);
        // What was stored is in the file, and nothing changed type.
        qb::plist back(file);
        QVERIFY(back.root.GetBoolean(QStringLiteral("CheckXon"), false));
        QCOMPARE(back.root.GetType(QStringLiteral("Baud")), QStringLiteral("string"));
        QCOMPARE(back.root.GetString(QStringLiteral("Baud")), QStringLiteral("fast"));
        QB_VERIFY_PLISTLIB(file, doc);

        // Reported once: the next save after a clearing call is clean.
        QCOMPARE(doc.refusedChanges(), 0);
        doc.root.SetInteger(QStringLiteral("PollTime"), 100);
        QVERIFY(doc.Save());
        QVERIFY(!doc.error);
    }

    void severalRefusedChangesAreCounted()
    {
        const QString file = dir_->filePath(QStringLiteral("Quillbarrow.plist"));
        QVERIFY(writeBytes(file, kClashFile));
        qb::plist doc(file);
        doc.root.SetInteger(QStringLiteral("Baud"), 9);
        doc.root.SetString(QStringLiteral("Window"), QStringLiteral("x"));
        doc.root.SetString(QStringLiteral("List"), QStringLiteral("x"));
        doc.root.SetString(QStringLiteral("Port"), QStringLiteral("x"));
        QCOMPARE(doc.refusedChanges(), 3);
        QVERIFY(!doc.Save());
        QCOMPARE(doc.errorMessage,
                 QStringLiteral("Type Mismatch: Baud is a string (and 2 more refused changes)"));
    }

    void readsAreNoRefusedChanges_data()
    {
        QTest::addColumn<NodeAction>("read");
        QTest::newRow("boolean of a string")
            << NodeAction([](qb::plistDict &n) { n.GetBoolean("Baud"); });
        QTest::newRow("string of a dictionary")
            << NodeAction([](qb::plistDict &n) { n.GetString("Window"); });
        QTest::newRow("defaults below a string")
            << NodeAction([](qb::plistDict &n) { n.child("Baud").GetInteger("rate", 4); });
        QTest::newRow("list below a string") << NodeAction([](qb::plistDict &n) {
            QStringList list;
            n.child("Baud").GetList("rows", list, 0);
        });
    }

    void readsAreNoRefusedChanges()
    {
        QFETCH(NodeAction, read);
        const QString file = dir_->filePath(QStringLiteral("Quillbarrow.plist"));
        QVERIFY(writeBytes(file, kClashFile));
        qb::plist doc(file);
        read(doc.root);
        QCOMPARE(doc.refusedChanges(), 0);
        QVERIFY(doc.Save());
    }

    void clearingForgetsRefusedChanges()
    {
        const QString file = dir_->filePath(QStringLiteral("Quillbarrow.plist"));
        QVERIFY(writeBytes(file, kClashFile));
        qb::plist doc(file);
        doc.root.SetInteger(QStringLiteral("Baud"), 9);
        doc.ClearRefusedChanges();
        doc.root.SetInteger(QStringLiteral("PollTime"), 100);
        QVERIFY(doc.Save());
        QVERIFY(!doc.error);
    }
};

QB_TEST_MAIN(SaveTest)
#include "test_save.moc"
