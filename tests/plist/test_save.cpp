// Saving when the disk takes less than the whole file: the failure is reported and the file that
// was there stays whole, in the XML form and the binary form alike.
#include "PlistTestUtil.h"
#include "support/WriteLimit.h"

#include "plist/Plist.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace plisttest;
using qb::test::runUnderWriteLimit;

namespace {

// What the child process tells the parent.
enum SaveOutcome : int { Reported = 0, NotReported = 1, LoadFailed = 2 };

QByteArray binaryFile()
{
    // {"Baud": 7, "Name": "IC-7000"} as plistlib writes it.
    return QByteArray::fromBase64("YnBsaXN0MDDSAQIDBFRCYXVkVE5hbWUQB1dJQy03MDAwCA0SFxkAAAAAAAABAQAA"
                                  "AAAAAAAFAAAAAAAAAAAAAAAAAAAAIQ==");
}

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
            return doc.error && !doc.errorMessage.isEmpty() ? int(Reported) : int(NotReported);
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
};

QTEST_MAIN(SaveTest)
#include "test_save.moc"
