// The document: loading, saving, the XML layout byte for byte, the reader's line rules, binary
// files, and what each failure leaves behind.
#include "PlistTestUtil.h"

#include "plist/Plist.h"
#include "plist/PlistLimits.h"
#include "support/TestMain.h"
#include "support/Watchdog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <plist/plist.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdarg>
#include <cstring>
#include <vector>

using namespace plisttest;

namespace {

// A local socket bound to a path, as a program that listens there leaves it.
class BoundSocket
{
public:
    // The path must be shorter than the address field, so that a zero byte is left after it. A
    // longer path returns early with the descriptor open and bound() false, and the destructor
    // still closes it.
    explicit BoundSocket(const QByteArray &path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // The braces zero the whole address, which ends the path copied in below without writing a
        // terminator.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || path.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        // Binding is what puts the socket file in the folder. There is no call to listen, since
        // the tests look only at the kind of file that stands at the path.
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    // Closing the descriptor does not remove the socket's file. That stays until the temporary
    // folder is deleted.
    ~BoundSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would hold the same descriptor and close it a second time.
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

// Ends right after the root's "<dict>" line, so a test can put entries straight behind it and
// close them with kTail. The byte comparisons also use it as what the writer puts at the head of a
// new file.
const QByteArray kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n"
                           "<dict>\n";
const QByteArray kTail = "</dict>\n</plist>\n";

// The trees the golden files hold, built through the public operations.
void buildWorkedExample(qb::plistDict &root)
{
    // The order of the calls matters: entries are written in the order they were added, and the
    // result is compared with the golden file byte for byte.
    root.SetInteger(QStringLiteral("Baud"), 7);
    root.SetBoolean(QStringLiteral("CheckXon"), false);
    // child() makes the dictionary when the key is not there yet, so no AddChild comes before it.
    qb::plistDict &bank = root.child(QStringLiteral("PopBankMem.1"));
    bank.SetString(QStringLiteral("default"), QStringLiteral("Bank A"));
    bank.AddArray(QStringLiteral("elements"));
    bank.child(QStringLiteral("elements")).AppendString(QStringLiteral("Bank A"));
}

void buildAllTypes(qb::plistDict &root)
{
    root.SetString(QStringLiteral("PortName"), QStringLiteral("/dev/ttyUSB0"));
    // A null QString stands for an empty string entry here. The key must still be written.
    root.SetString(QStringLiteral("Empty"), QString());
    root.SetInteger(QStringLiteral("Baud"), -1);
    root.SetInteger(QStringLiteral("PollTime"), 200);
    root.SetDouble(QStringLiteral("Offset"), 12.5);
    root.SetBoolean(QStringLiteral("CheckError"), true);
    root.SetBoolean(QStringLiteral("CheckMKTRX"), false);
    // The date carries no time zone. The golden file gives it back as 2009-03-07T05:04:09Z, the
    // same clock reading marked as UTC.
    root.SetDate(QStringLiteral("Saved"), QDateTime(QDate(2009, 3, 7), QTime(5, 4, 9)));
    // SetData takes the base64 text itself, not the bytes it stands for, and GetData hands the
    // same text back in readsValuesOfGoldenFile.
    root.SetData(QStringLiteral("Blob"), QStringLiteral("SGVsbG8sIHdvcmxkIQ=="));
    // Markup characters in both the key and the value, so the golden file pins down how the writer
    // escapes each of them, quotes included.
    root.SetString(QStringLiteral("Name & <Call>"), QStringLiteral("AT&T <b> \"quoted\" 'single'"));
    root.SetString(QStringLiteral("Unicode"), QStringLiteral("Grüße – 周波数 😀"));
    root.AddChild(QStringLiteral("Nothing"));
    root.AddArray(QStringLiteral("NoRows"));
    qb::plistDict &level3 = root.child(QStringLiteral("Nested")).child(QStringLiteral("Level2"));
    // The array ends up with five elements: 0 is the integer 1, 1 a dictionary, 2 an array of a
    // boolean and a number, 3 an empty array and 4 an empty dictionary. index() below relies on
    // those positions.
    level3.AddArray(QStringLiteral("Level3"));
    qb::plistDict &array = level3.child(QStringLiteral("Level3"));
    array.AppendInteger(1);
    array.AppendDict();
    array.index(1)->SetString(QStringLiteral("x"), QStringLiteral("y"));
    array.AppendArray();
    array.index(2)->AppendBoolean(true);
    array.index(2)->AppendDouble(-0.25);
    array.AppendArray();
    array.AppendDict();
}

// Leaves the root alone, but has the same signature as the other builders so that the empty
// document can be a row of the same test.
void buildEmpty(qb::plistDict &) {}

using Builder = void (*)(qb::plistDict &);

// The kinds of file in a document's place that are no regular file, and how a refusal
// names each; a device is made only where a test may read one.
void specialFileRows()
{
    // Both the reading and the saving test take these rows. The reading test adds "device" and
    // "fifo after the look" itself, so a row added here is also tried as the target of a save.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("folder") << "folder"
                            << "it is a folder, not a regular file";
    QTest::newRow("fifo") << "fifo"
                          << "it is a fifo, not a regular file";
    // The link is followed: the refusal names what it points at, not the link.
    QTest::newRow("link to a fifo") << "link to a fifo"
                                    << "it is a fifo, not a regular file";
    QTest::newRow("socket") << "socket"
                            << "it is a socket, not a regular file";
}

// The path whose next open puts a fifo in the file's place first, as another program may between
// the program's look at a path and its open; emptied once done, and whether the fifo was put.
// Plain data: an open may come before any constructor of this file has run.
char fifoAtTheOpen[4096] = {};
// Set by open() below when it makes the swap, and reset when a path is armed. It tells a test that
// the document really went through that function.
bool fifoPut = false;

// Writes a valid empty document, so that a check of the path finds a regular file, and then arms
// the path. The swap itself happens later, inside open().
bool fifoAfterTheLook(const QString &file)
{
    const QByteArray native = QFile::encodeName(file);
    // The path may take at most 4095 of the 4096 bytes, as its terminating zero has to fit too.
    if (!writeBytes(file, kHeader + kTail) || std::size_t(native.size()) >= sizeof fifoAtTheOpen)
        return false;
    // The extra byte copies the terminating zero. Without it, the end of a longer path armed
    // earlier could remain behind this one and the comparison in open() would fail.
    std::memcpy(fifoAtTheOpen, native.constData(), std::size_t(native.size()) + 1);
    fifoPut = false;
    return true;
}

} // namespace

// Every open of this program's own code comes here on its way to the system's: the path armed
// above is made a fifo first.
extern "C" int open(const char *file, int flags, ...)
{
    mode_t mode = 0;
    // Callers pass a mode only with these flags, and reading an argument that was not passed is
    // undefined. O_TMPFILE is made of more than one bit, one of them shared with O_DIRECTORY, so
    // the whole mask is compared and not just tested for being non-zero.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list more;
        va_start(more, flags);
        mode = va_arg(more, mode_t);
        va_end(more);
    }
    // The comparison is byte for byte, so the swap happens only when the program opens the file
    // under the very path that was armed.
    if (fifoAtTheOpen[0] != '\0' && std::strcmp(file, fifoAtTheOpen) == 0) {
        // Disarmed before the swap, so it is tried once, and a second open of the same path meets
        // the fifo as it stands.
        fifoAtTheOpen[0] = '\0';
        // The regular file has to go first, since mkfifo fails where something already exists. The
        // flag is true only if both steps worked.
        fifoPut = ::unlink(file) == 0 && ::mkfifo(file, 0600) == 0;
    }
    using Open = int (*)(const char *, int, ...);
    // RTLD_NEXT finds the next definition of the name after this one, which is the system's.
    // Calling open() by name here would come back into this function without end. The lookup is
    // done once, at the first call.
    static const auto systemOpen = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    // The mode is passed on in every case. It is 0 when the caller gave none, and the system does
    // not look at it then.
    return systemOpen(file, flags, mode);
}

// Tests of qb::plist against real files. Each test works in a folder of its own made by init(),
// mostly in the same steps: put a file in place, construct a document on it, look at its tree and
// its error state, save, and compare the bytes on disk. Golden files are compared with or copied
// from, and not written to.
class DocumentTest : public QObject
{
    Q_OBJECT

private:
    // Replaced before each test. Destroying the old object deletes its folder with everything in
    // it, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> dir_;
    // Held by pointer because a BoundSocket can be neither copied nor moved, which a vector needs
    // in order to grow.
    std::vector<std::unique_ptr<BoundSocket>> sockets_;

    // Puts a file of the kind at the path: a folder, a fifo, a socket (which stays bound until
    // the test ends), a link to a fifo or to the null device, or a document that a fifo takes
    // the place of once the program has looked at it.
    bool makeSpecial(const QString &kind, const QString &file)
    {
        // The system calls want the name in the file system's own encoding, not as a QString.
        const QByteArray native = QFile::encodeName(file);
        if (kind == "fifo after the look")
            return fifoAfterTheLook(file);
        if (kind == "folder")
            return QDir().mkpath(file);
        if (kind == "fifo")
            return ::mkfifo(native.constData(), 0600) == 0;
        if (kind == "link to a fifo") {
            // The fifo lies beside the link under a name of its own, so only the link stands at
            // the path the document is given.
            const QString target = path(QStringLiteral("target.fifo"));
            return ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0 &&
                   QFile::link(target, file);
        }
        // Only ever read: see savesDoNotReplaceSpecialFiles.
        if (kind == "device")
            return QFile::link(QStringLiteral("/dev/null"), file);
        if (kind == "socket") {
            // Kept even when binding failed. The result then makes the caller's check fail.
            sockets_.push_back(std::make_unique<BoundSocket>(native));
            return sockets_.back()->bound();
        }
        // An unknown kind fails, so a mistyped row stops at the caller's QVERIFY2 and does not
        // test a missing file by accident.
        return false;
    }

    // The kind of file at the path, as makeSpecial names it.
    static QString kindOf(const QString &file)
    {
        struct stat status
        {};
        struct stat link
        {};
        const QByteArray native = QFile::encodeName(file);
        // stat follows a link and lstat does not: the first gives the kind of file, the second
        // tells whether a link leads to it. A link whose target is gone counts as missing, because
        // stat fails on it.
        if (::stat(native.constData(), &status) != 0 || ::lstat(native.constData(), &link) != 0)
            return QStringLiteral("missing");
        if (S_ISDIR(status.st_mode))
            return QStringLiteral("folder");
        // Telling a fifo from a link to one matters after a save: the link itself must still be
        // there, not only something that acts as a fifo.
        if (S_ISFIFO(status.st_mode))
            return S_ISLNK(link.st_mode) ? QStringLiteral("link to a fifo")
                                         : QStringLiteral("fifo");
        if (S_ISSOCK(status.st_mode))
            return QStringLiteral("socket");
        // Counts only when reached through a link, as makeSpecial makes it. If a plain file had
        // taken the link's place, the answer would be "regular file" and the caller's comparison
        // would fail.
        if (S_ISCHR(status.st_mode) && S_ISLNK(link.st_mode))
            return QStringLiteral("device");
        return QStringLiteral("regular file");
    }

    // Only builds the path and creates nothing, so a test can use it for a file that is meant to
    // be missing.
    QString path(const QString &name) const { return dir_->filePath(name); }

    // Parses a body (what follows the root's "<dict>" line) in a fresh document.
    std::unique_ptr<qb::plist> readBody(const QByteArray &body)
    {
        // Each call in a test writes the same file again. A document returned earlier keeps the
        // tree it has already read. The body has to bring its own closing lines, usually kTail, as
        // nothing is added after it.
        const QString file = path(QStringLiteral("body.plist"));
        writeBytes(file, kHeader + body);
        return std::make_unique<qb::plist>(file);
    }

private slots:
    // Qt Test calls this before each test function, and before each row of a function that has
    // data rows.
    void init()
    {
        // A path armed by a row that failed before its open must not carry over into the next
        // test.
        fifoAtTheOpen[0] = '\0';
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // ---- Missing files ----------------------------------------------------------------------

    void missingFileStartsEmpty()
    {
        // Neither the file nor the folders "sub" and "folder" exist. Loading only reports this;
        // they are made by the save further down.
        const QString file = path(QStringLiteral("sub/folder/Quillbarrow.plist"));
        qb::plist doc(file);
        QVERIFY(doc.error);
        QCOMPARE(doc.errorMessage,
                 QFileInfo(file).absoluteFilePath() + " was not loaded: it does not exist");
        // A missing file still gives a working document: the root has its name and its link to the
        // document. A file that was refused leaves the root without either, see
        // notAPlistIsNeverSavedOver.
        QCOMPARE(doc.root.name(), QStringLiteral("root"));
        QCOMPARE(doc.root.rootClass(), &doc);
        QCOMPARE(doc.headers(), qb::plist::StandardHeaders());
        QCOMPARE(doc.root.count(), 0);

        // An operation that succeeds clears the document's error, which it can do only because the
        // root is linked to the document.
        doc.root.SetInteger(QStringLiteral("PollTime"), 200);
        QVERIFY(!doc.error);
        QVERIFY(doc.errorMessage.isEmpty());

        // Saving creates the file and the folders it lives in.
        doc.Save();
        QVERIFY(!doc.error);
        QCOMPARE(readBytes(file),
                 kHeader + "\t<key>PollTime</key>\n\t<integer>200</integer>\n" + kTail);
        QB_VERIFY_PLISTLIB(file, doc);
    }

    void missingDefaultFileIsNamed()
    {
        const QString file = path(QStringLiteral("a.plist"));
        const QString fallback = path(QStringLiteral("b.plist"));
        // With both files missing, the message names the default, not the file given first.
        qb::plist doc(file, fallback);
        QCOMPARE(doc.errorMessage,
                 QFileInfo(fallback).absoluteFilePath() + " was not loaded: it does not exist");
    }

    void defaultFileIsReadWhenFileIsMissing()
    {
        const QString file = path(QStringLiteral("mine.plist"));
        const QString fallback = dataPath(QStringLiteral("worked_example.plist"));
        qb::plist doc(file, fallback);
        QVERIFY(!doc.error);
        QCOMPARE(doc.root.GetInteger(QStringLiteral("Baud")), 7);
        doc.Save();
        // The file given first is the one written; the default stays as it was.
        QCOMPARE(readBytes(file), readBytes(fallback));
    }

    // ---- The writer, byte for byte ----------------------------------------------------------

    void writerMatchesGoldenFile_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<Builder>("build");
        // The cast turns the function's name into a pointer of the column's declared type. Without
        // it, the row would be given the function type itself, which does not match the column.
        QTest::newRow("worked example") << "worked_example.plist" << Builder(buildWorkedExample);
        QTest::newRow("every type") << "all_types.plist" << Builder(buildAllTypes);
        QTest::newRow("empty root") << "empty_root.plist" << Builder(buildEmpty);
    }

    void writerMatchesGoldenFile()
    {
        QFETCH(QString, golden);
        QFETCH(Builder, build);
        // Takes the golden file's name but lies in the temporary folder, where nothing exists yet.
        // The document starts empty and the builder supplies the whole tree.
        const QString file = path(golden);
        qb::plist doc(file);
        build(doc.root);
        doc.Save();
        // An empty root is never touched, so the missing file's message is all there is.
        QVERIFY2(!doc.errorMessage.contains(" was not saved: "), qPrintable(doc.errorMessage));
        QCOMPARE(readBytes(file), readBytes(dataPath(golden)));
        QB_VERIFY_PLISTLIB(file, doc);
    }

    void roundTripKeepsFileUnchanged_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::newRow("worked example") << "worked_example.plist";
        QTest::newRow("every type") << "all_types.plist";
        QTest::newRow("empty root") << "empty_root.plist";
    }

    void roundTripKeepsFileUnchanged()
    {
        QFETCH(QString, golden);
        const QString file = path(golden);
        // The test saves, so it works on a copy and leaves the golden file as it is.
        QVERIFY(QFile::copy(dataPath(golden), file));
        {
            qb::plist doc(file);
            QVERIFY(!doc.error);
            // Saved without any change: the reader and the writer together must give back each
            // byte, including entry order, indentation and escapes.
            doc.Save();
            QVERIFY(!doc.error);
        }
        QCOMPARE(readBytes(file), readBytes(dataPath(golden)));
        // And once more, from what was written.
        qb::plist again(file);
        // The second pass reads the program's own output, so a small change that one pass brings
        // in and the next repeats would show up here.
        again.Save();
        QCOMPARE(readBytes(file), readBytes(dataPath(golden)));
        QB_VERIFY_PLISTLIB(file, again);
    }

    void readsValuesOfGoldenFile()
    {
        qb::plist doc(dataPath(QStringLiteral("all_types.plist")));
        QVERIFY(!doc.error);
        qb::plistDict &root = doc.root;
        // The file has "PortName". Keys are found whatever their letter case.
        QCOMPARE(root.GetString(QStringLiteral("portname")), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(root.GetInteger(QStringLiteral("Baud")), -1);
        QCOMPARE(root.GetDouble(QStringLiteral("Offset")), 12.5);
        QCOMPARE(root.GetBoolean(QStringLiteral("CheckError"), false), true);
        QCOMPARE(root.GetString(QStringLiteral("Name & <Call>")),
                 QStringLiteral("AT&T <b> \"quoted\" 'single'"));
        QCOMPARE(root.GetString(QStringLiteral("Unicode")), QStringLiteral("Grüße – 周波数 😀"));
        QCOMPARE(root.GetData(QStringLiteral("Blob")), QStringLiteral("SGVsbG8sIHdvcmxkIQ=="));
        QCOMPARE(root.GetDate(QStringLiteral("Saved"))->toString(Qt::ISODate),
                 QStringLiteral("2009-03-07T05:04:09Z"));
        // child() would make a missing entry, so reaching this point proves nothing by itself. The
        // isArray() check and the keys below show that the array came from the file.
        qb::plistDict &level3 = root.child(QStringLiteral("Nested"))
                                    .child(QStringLiteral("Level2"))
                                    .child(QStringLiteral("Level3"));
        QVERIFY(level3.isArray());
        // An array's keys are its positions written as text, so the accessors that take a key work
        // on arrays as well.
        QCOMPARE(level3.keys(), QStringList({"0", "1", "2", "3", "4"}));
        QCOMPARE(level3.index(2)->GetDouble(QStringLiteral("1")), -0.25);
        // A lookup of the wrong type would have set the error, so this covers all the reads above
        // together.
        QVERIFY(!doc.error);
    }

    void untouchedKeysSurviveASave()
    {
        const QString file = path(QStringLiteral("keep.plist"));
        QVERIFY(QFile::copy(dataPath(QStringLiteral("all_types.plist")), file));
        // A copy takes the permissions of its source, which may be read-only in a source tree.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        {
            qb::plist doc(file);
            doc.root.SetInteger(QStringLiteral("PollTime"), 300);
            doc.Save();
            QVERIFY(!doc.error);
        }
        QByteArray expected = readBytes(dataPath(QStringLiteral("all_types.plist")));
        // The text occurs once in this file, for PollTime. Replacing it in place also demands that
        // a changed entry keeps its position among the others.
        expected.replace("<integer>200</integer>", "<integer>300</integer>");
        QCOMPARE(readBytes(file), expected);
    }

    void headerLinesAreKeptAsRead()
    {
        // Comments, one of them behind the plist tag on the same line, and no DOCTYPE: lines the
        // writer would not produce itself but can still put its own closing lines after.
        const QByteArray header = "<?xml version=\"1.0\"?>\n<!-- written by hand -->\n"
                                  "<plist version=\"1.0\">  <!-- the root follows -->\n<dict>\n";
        const QString file = path(QStringLiteral("header.plist"));
        writeBytes(file, header + "\t<key>A</key>\n\t<string>b</string>\n</dict>\n</plist>\n"
                                  "<!-- a comment after the end -->\n");
        qb::plist doc(file);
        QVERIFY2(!doc.error, qPrintable(doc.errorMessage));
        // The four lines are the XML declaration, the comment, the plist line with its trailing
        // comment, and "<dict>". The root's opening line thus belongs to the header.
        QCOMPARE(doc.headers().size(), 4);
        QCOMPARE(doc.headers().last(), QStringLiteral("<dict>"));
        doc.Save();
        // What follows the root's closing line is not kept.
        QCOMPARE(readBytes(file), header + "\t<key>A</key>\n\t<string>b</string>\n" + kTail);
        QB_VERIFY_PLISTLIB(file, doc);
    }

    void headerLinesTheWriterCannotFollowAreReplaced_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The writer ends every file with "</dict>" and "</plist>" on lines of their own: a
        // header it cannot put those after gives way to the standard one.
        QTest::newRow("bare root dictionary")
            << QByteArray("<dict>\n\t<key>A</key>\n\t<integer>5</integer>\n</dict>\n");
        // "<dict>" shares a line with the plist tag, so no line holds only the root's opening tag.
        // The entries are also packed on one line, and the save spreads them out in the usual
        // layout.
        QTest::newRow("root on the plist line")
            << QByteArray("<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
                          "<key>A</key><integer>5</integer></dict></plist>\n");
        QTest::newRow("everything on one line")
            << QByteArray("<plist><dict><key>A</key><integer>5</integer></dict></plist>");
        // The reader takes tag names in any letter case, but XML itself does not: "</dict>" would
        // not close "<DICT>" for another reader.
        QTest::newRow("names in capitals")
            << QByteArray("<PLIST>\n<DICT>\n<key>A</key><INTEGER>5</INTEGER>\n</DICT>\n</PLIST>\n");
        // The writer's text is UTF-8, so keeping this declaration would announce the wrong
        // encoding to whoever reads the saved file.
        QTest::newRow("another encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<plist>\n<dict>\n"
                          "<key>A</key><integer>5</integer>\n</dict>\n</plist>\n");
    }

    void headerLinesTheWriterCannotFollowAreReplaced()
    {
        QFETCH(QByteArray, content);
        const QString file = path(QStringLiteral("bare.plist"));
        writeBytes(file, content);
        qb::plist doc(file);
        QVERIFY2(!doc.error, qPrintable(doc.errorMessage));
        // The replacement has already happened when loading is done, before any save.
        QCOMPARE(doc.headers(), qb::plist::StandardHeaders());
        QCOMPARE(doc.root.GetInteger(QStringLiteral("A")), 5);
        doc.Save();
        QCOMPARE(readBytes(file), kHeader + "\t<key>A</key>\n\t<integer>5</integer>\n" + kTail);
        QB_VERIFY_PLISTLIB(file, doc);
    }

    void lineEndsOfOtherSystemsRead_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    void lineEndsOfOtherSystemsRead()
    {
        QFETCH(QByteArray, lineEnd);
        QByteArray text = readBytes(dataPath(QStringLiteral("worked_example.plist")));
        // Each line end in the file is exchanged, so with a bare CR there is no LF left for the
        // reader to split lines at.
        text.replace("\n", lineEnd);
        const QString file = path(QStringLiteral("ends.plist"));
        writeBytes(file, text);
        qb::plist doc(file);
        QVERIFY(!doc.error);
        QCOMPARE(doc.root.GetInteger(QStringLiteral("Baud")), 7);
        doc.Save();
        // The save goes back to LF, whatever the file used before.
        QCOMPARE(readBytes(file), readBytes(dataPath(QStringLiteral("worked_example.plist"))));
    }

    // ---- Files that are no property list ----------------------------------------------------

    // The message keeps the words users know it by, "Not a plist file", names the file and says
    // what the reader found ("@" the file's path).
    void notAPlistIsNeverSavedOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("said");
        // With nothing found to report, the sentence ends after "was not loaded", without a colon.
        QTest::newRow("empty file") << QByteArray() << ""
                                    << "Not a plist file, so @ was not loaded";
        QTest::newRow("plain text") << QByteArray("Frequency;Mode\n145.500;FM\n") << ""
                                    << "Not a plist file, so @ was not loaded";
        QTest::newRow("key without a value")
            << QByteArray("<?xml version=\"1.0\"?>\n<plist>\n  <dict>\n<key>A</key>\n</dict>\n")
            << "The key A has no value (line 5, column 7)"
            << "Not a plist file, so @ was not loaded: The key A has no value (line 5, column 7)";
        QTest::newRow("file ends after the root")
            << QByteArray("<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n</dict>\n")
            << "Premature end of document. (line 4, column 0)"
            << "Not a plist file, so @ was not loaded: Premature end of document. (line 4, column "
               "0)";
        // The 17 bytes are 8 of signature, 2 control bytes and the 7 letters of "garbage". That is
        // less than the 32-byte trailer a binary property list ends with, so it is refused as too
        // short.
        QTest::newRow("binary that does not convert")
            << QByteArray("bplist00\x01\x02garbage", 17) << "The binary property list is too short"
            << "Not a plist file, so @ was not loaded: The binary property list is too short";
        QTest::newRow("binary with an array at the top")
            << QByteArray::fromBase64(
                   "YnBsaXN0MDChAVF4CAoAAAAAAAABAQAAAAAAAAACAAAAAAAAAAAAAAAAAAAADA==")
            << "The top object is not a dictionary"
            << "Not a plist file, so @ was not loaded: The top object is not a dictionary";
    }

    void notAPlistIsNeverSavedOver()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, found);
        QFETCH(QString, said);
        const QString file = path(QStringLiteral("notes.plist"));
        QVERIFY(writeBytes(file, content));
        qb::plist doc(file);
        QVERIFY(doc.error);
        const QString named = QFileInfo(file).absoluteFilePath();
        // replace() changes "said" itself, which is not used again after this.
        QCOMPARE(doc.errorMessage, said.replace("@", named));
        // The same failure in parts: what was not done, the absolute path, the detail found (which
        // may be empty) and the leading words. The message above is these four put into a
        // sentence.
        QCOMPARE(doc.fileFailure(),
                 std::optional(qb::FileFailure{qb::FileFailure::Undone::Load, named, found,
                                               "Not a plist file"}));
        // This is what sets a refused file apart from a missing one: a missing file also sets the
        // error, but loadFailed() stays false and saving is allowed.
        QVERIFY(doc.loadFailed());
        QCOMPARE(doc.root.count(), 0);
        // The root is left without a name and without its document, so that operations on it
        // cannot clear the error that guards the file.
        QVERIFY(doc.root.name().isEmpty());
        QVERIFY(!doc.root.rootClass());

        const QString refusal = doc.errorMessage;
        // Accessors work on the root but no longer reach the document's error.
        doc.root.SetInteger(QStringLiteral("PollTime"), 200);
        QCOMPARE(doc.root.GetInteger(QStringLiteral("PollTime")), 200);
        QVERIFY(doc.error);
        QCOMPARE(doc.errorMessage, refusal);

        // The save is refused although the tree now has an entry. Writing would replace content
        // the document never held.
        QVERIFY(!doc.Save());
        QVERIFY(doc.error);
        // The refusal to save takes the place of the load message and repeats the reason on a
        // second line. If nothing was found, that line is only "Not a plist file".
        QCOMPARE(doc.errorMessage, named +
                                       " was not saved: the file there could not be read as a "
                                       "property list, so it was left as it is.\n" +
                                       (found.isEmpty() ? QStringLiteral("Not a plist file")
                                                        : "Not a plist file: " + found));
        QCOMPARE(readBytes(file), content);
    }

    // A file far larger than any the program writes is refused by its size, before a byte is
    // read, XML or binary: parsing one of 50 MB would hold the window for seconds. A hole makes
    // the size (truncate), so the test writes a few bytes whatever size the file claims.
    void oversizedFileIsRefusedUnread_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");
        // The signature alone is enough to mark the file as binary, so these rows show that the
        // size check covers both formats.
        const QByteArray binary("bplist00", 8);
        // A megabyte is a million bytes here: 52,700,000 bytes are given as 52.7 MB.
        QTest::newRow("XML, 52.7 MB")
            << kHeader << qint64(52'700'000)
            << "it is 52.7 MB, more than any Quillbarrow file (at most 2 MB)";
        QTest::newRow("binary, 52.7 MB")
            << binary << qint64(52'700'000)
            << "it is 52.7 MB, more than any Quillbarrow file (at most 2 MB)";
        QTest::newRow("XML, 2.5 MB")
            << kHeader << qint64(2'500'000)
            << "it is 2.5 MB, more than any Quillbarrow file (at most 2 MB)";
        // One byte over the limit would round to 2 MB, the same figure as the limit itself, so the
        // message gives both numbers in bytes.
        QTest::newRow("XML, a byte too many")
            << kHeader << qint64(2'000'001)
            << "it is 2000001 bytes, more than any Quillbarrow file (at most 2000000 bytes)";
        QTest::newRow("binary, a byte too many")
            << binary << qint64(2'000'001)
            << "it is 2000001 bytes, more than any Quillbarrow file (at most 2000000 bytes)";
    }

    void oversizedFileIsRefusedUnread()
    {
        QFETCH(QByteArray, start);
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        // The rows spell out the limit in their texts. If the constant changes, this line fails
        // first and points at the cause.
        QCOMPARE(qb::plistlimits::kMaxFileBytes, qint64(2'000'000));
        const QString file = path(QStringLiteral("huge.plist"));
        {
            // The inner block closes the file, and so writes out what is buffered, before the
            // document opens it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(start), start.size());
            QVERIFY(f.resize(size));
        }
        qb::plist doc(file);
        QVERIFY(doc.loadFailed());
        const QString named = QFileInfo(file).absoluteFilePath();
        QCOMPARE(doc.errorMessage, named + " was not loaded: " + reason);
        QVERIFY(!doc.Save());
        QCOMPARE(doc.errorMessage, named +
                                       " was not saved: the file there could not be read as a "
                                       "property list, so it was left as it is.\n" +
                                       reason);
        // The size is the check that nothing was written: a save would have left a small file
        // here.
        QCOMPARE(QFileInfo(file).size(), size);
    }

    // A file of the largest size taken is read.
    void fileOfTheLargestSizeIsRead()
    {
        const QString file = path(QStringLiteral("largest.plist"));
        const QByteArray entry = "\t<key>A</key>\n\t<integer>5</integer>\n";
        // Fills the file to exactly the limit. The entry takes 36 bytes and the tail 17; the
        // header and the blanks make up the rest of the 2,000,000. Blanks between elements add no
        // entry.
        const qint64 blanks =
            qb::plistlimits::kMaxFileBytes - kHeader.size() - entry.size() - kTail.size();
        QVERIFY(writeBytes(file, kHeader + QByteArray(blanks, ' ') + entry + kTail));
        QCOMPARE(QFileInfo(file).size(), qb::plistlimits::kMaxFileBytes);
        qb::plist doc(file);
        QVERIFY2(!doc.error, qPrintable(doc.errorMessage));
        QCOMPARE(doc.root.GetInteger(QStringLiteral("A")), 5);
    }

    // What is not a regular file is refused before it is read or written, without waiting:
    // a fifo no one writes would block its reader for good.
    void specialFilesAreRefused_data()
    {
        specialFileRows();
        // Only in the reading test. A save is tried there too, but the document has failed to load
        // and must refuse it before writing.
        QTest::newRow("device") << "device"
                                << "it is a device, not a regular file";
        // Here a check of the path alone would see a regular file. The refusal has to come from
        // looking at what was actually opened, and the open itself must not wait for a writer.
        QTest::newRow("fifo after the look") << "fifo after the look"
                                             << "it is a fifo, not a regular file";
    }
    void specialFilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        const QString file = path(QStringLiteral("special.plist"));
        QVERIFY2(makeSpecial(kind, file), qPrintable(kind));
        const std::string step = "Reading a " + kind.toStdString();
        {
            // Made before the document, so that it covers both the load and the save. Either could
            // block on a fifo.
            const qb::test::Watchdog watchdog(step);
            qb::plist doc(file);
            QVERIFY(doc.loadFailed());
            QCOMPARE(doc.errorMessage,
                     QFileInfo(file).absoluteFilePath() + " was not loaded: " + said);
            // Refused as a save: it is what is there that stops it, not a reading.
            QVERIFY(!doc.Save());
            QCOMPARE(doc.errorMessage,
                     QFileInfo(file).absoluteFilePath() + " was not saved: " + said);
        }
        // The row's name says how the file was set up, and kindOf() does not know it. What stands
        // there in the end is a plain fifo.
        if (kind == "fifo after the look") {
            QVERIFY2(fifoPut, "the document was not opened through open(), so no fifo took its "
                              "place between the look and the open");
            kind = "fifo";
        }
        // Neither the load nor the refused save may have replaced the file.
        QCOMPARE(kindOf(file), kind);
    }

    // A document made where nothing was does not replace what has taken the place since. No
    // device here: a save that went wrong would put a plain file in the place of /dev/null, for
    // every program on the machine.
    void savesDoNotReplaceSpecialFiles_data() { specialFileRows(); }
    void savesDoNotReplaceSpecialFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        const QString file = path(QStringLiteral("special.plist"));
        // The path is still empty, so the document counts as new and may be saved. The special
        // file is put there only afterwards, which leaves the save itself as the one place that
        // can notice it.
        qb::plist doc(file);
        QVERIFY(!doc.loadFailed());
        doc.root.SetInteger(QStringLiteral("PollTime"), 200);
        QVERIFY2(makeSpecial(kind, file), qPrintable(kind));
        {
            const qb::test::Watchdog watchdog("Saving over a " + kind.toStdString());
            QVERIFY(!doc.Save());
        }
        QCOMPARE(doc.errorMessage, QFileInfo(file).absoluteFilePath() + " was not saved: " + said);
        // For the link this also shows that it was neither replaced by a file nor by its target.
        QCOMPARE(kindOf(file), kind);
    }

    void nestingBeyondTheLimitIsRefused()
    {
        QByteArray deep;
        // 1000 levels, none of them closed. The message speaks of the depth and not of the missing
        // end, so the reader stops at its limit and does not go through to the end of the text.
        for (int i = 0; i < 1000; ++i)
            deep += "<key>k</key>\n<dict>\n";
        auto doc = readBody(deep);
        QVERIFY(doc->error);
        // Only the start is compared, which leaves open what the reader adds after these words.
        QVERIFY2(doc->errorMessage.startsWith(
                     "Not a plist file, so " + QFileInfo(doc->savePath()).absoluteFilePath() +
                     " was not loaded: Containers nested deeper than 128 levels"),
                 qPrintable(doc->errorMessage));
        // The levels read before the limit was reached are dropped as well: a refused file leaves
        // no partial tree.
        QCOMPARE(doc->root.count(), 0);
        // Arrays nest the same way.
        auto arrays =
            readBody("<key>k</key>\n" + QByteArray(100000, '\n').replace("\n", "<array>\n"));
        // 100,000 opening tags of 8 bytes with their line end make about 800,000 bytes, well below
        // the size limit, so the file is not turned away for its size.
        QVERIFY(arrays->error);
    }

    void nestingWithinTheLimitIsRead()
    {
        QByteArray body;
        // Below the 128 levels the reader allows. The indentation grows by one tab a level, as the
        // writer does it, so that the saved file can be compared byte for byte at the end.
        const int depth = 100;
        for (int i = 0; i < depth; ++i)
            body +=
                QByteArray(i + 1, '\t') + "<key>k</key>\n" + QByteArray(i + 1, '\t') + "<dict>\n";
        body += QByteArray(depth + 1, '\t') + "<key>leaf</key>\n" + QByteArray(depth + 1, '\t') +
                "<string>x</string>\n";
        // Closes from the inside out, each "</dict>" with as many tabs as its opening tag.
        for (int i = depth - 1; i >= 0; --i)
            body += QByteArray(i + 1, '\t') + "</dict>\n";
        body += kTail;
        auto doc = readBody(body);
        QVERIFY(!doc->error);
        qb::plistDict *node = &doc->root;
        // child() would make a missing level without complaint. The leaf's value, checked next,
        // shows that the path was really read from the file.
        for (int i = 0; i < depth; ++i)
            node = &node->child(QStringLiteral("k"));
        QCOMPARE(node->GetString(QStringLiteral("leaf")), QStringLiteral("x"));
        doc->Save();
        // The body already contains kTail, so only the header is put before it.
        QCOMPARE(readBytes(doc->savePath()), kHeader + body);
    }

    // ---- Saving -----------------------------------------------------------------------------

    // A save that cannot make its file names it and gives the system's reason. No folder
    // without write permission here: the tests run as root, whom it does not stop; the parent
    // "folder" is a file, so nothing can be created below it.
    void saveThatCannotCreateTheFile()
    {
        const QString name = QStringLiteral("blocker/Quillbarrow.plist");
        const QString reason = QStringLiteral("Not a directory");
        // A plain file takes the name the path uses as a folder.
        writeBytes(path(QStringLiteral("blocker")), "x");
        const QString file = path(name);
        qb::plist doc(file);
        doc.root.SetInteger(QStringLiteral("TS"), 3);
        // The load counted as a missing file, not a refusal, and the successful change cleared its
        // error. What is checked below therefore comes from the save alone.
        QVERIFY(!doc.error);
        QVERIFY(!doc.Save());
        QVERIFY(doc.error);
        const QString said = "Could not open file for saving, so " +
                             QFileInfo(file).absoluteFilePath() + " was not saved: " + reason;
        QCOMPARE(doc.errorMessage, said);
        // Here the leading words and the system's reason are separate fields, while the message
        // puts the path between them.
        QCOMPARE(doc.fileFailure(),
                 std::optional(qb::FileFailure{qb::FileFailure::Undone::Save,
                                               QFileInfo(file).absoluteFilePath(), reason,
                                               QStringLiteral("Could not open file for saving")}));
        // Operations that do not clear leave it standing.
        QVERIFY(doc.root.Exists(QStringLiteral("TS")));
        QVERIFY(doc.error);
        QCOMPARE(doc.errorMessage, said);
        QCOMPARE(readBytes(path(QStringLiteral("blocker"))), QByteArray("x"));
    }

    // The name is 249 letters plus the 6 of ".plist", 255 in all, which is the longest that common
    // Linux file systems take. The file itself can be created, but a temporary name with anything
    // added to it is too long.
    void failedSaveLeavesTheOldFileWhole()
    {
        // A name so long that no temporary file can be made beside it: the save cannot go
        // through, and the file that is there must stay as it was.
        const QString file = path(QString(249, u'n') + QStringLiteral(".plist"));
        const QByteArray before = readBytes(dataPath(QStringLiteral("worked_example.plist")));
        QVERIFY(writeBytes(file, before));
        qb::plist doc(file);
        QVERIFY(!doc.error);
        doc.root.SetInteger(QStringLiteral("Baud"), 9);
        doc.Save();
        QVERIFY(doc.error);
        QCOMPARE(doc.errorMessage, "Could not open file for saving, so " +
                                       QFileInfo(file).absoluteFilePath() +
                                       " was not saved: File name too long");
        // The new value stays in memory only. The file is replaced after its successor has been
        // written in full, or not at all.
        QCOMPARE(readBytes(file), before);
    }

    void successfulSaveKeepsAnEarlierError()
    {
        const QString file = path(QStringLiteral("err.plist"));
        qb::plist doc(file);
        doc.root.SetString(QStringLiteral("Baud"), QStringLiteral("x"));
        // The key holds a string, so this is refused: the string stays and the document keeps the
        // mismatch as its error.
        doc.root.SetInteger(QStringLiteral("Baud"), 3);
        QCOMPARE(doc.errorMessage, QStringLiteral("Type Mismatch: Baud is a string"));
        doc.Save();
        // The error is about the tree, not the file. A save that goes through does not wipe it, so
        // callers cannot take a set error to mean that nothing was written.
        QVERIFY(doc.error);
        QCOMPARE(doc.errorMessage, QStringLiteral("Type Mismatch: Baud is a string"));
        QVERIFY(QFileInfo::exists(file));
        QB_VERIFY_PLISTLIB(file, doc);
    }

    // ---- The reader's line rules ------------------------------------------------------------

    void readerRules_data()
    {
        // Each row gives the lines between the root's tags, the key to look up, and the type and
        // text expected for it. readerRules() adds the closing lines.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");

        QTest::newRow("empty string on one line")
            << QByteArray("\t<key>A</key>\n\t<string></string>\n") << "A"
            << "string"
            << "";
        QTest::newRow("self-closing string is empty")
            << QByteArray("\t<key>A</key>\n\t<string/>\n\t<key>B</key>\n\t<string>b</string>\n")
            << "A"
            << "string"
            << "";
        // The same text as the row before, looked up at the second key: the self-closing tag must
        // not swallow the entry after it.
        QTest::newRow("self-closing string keeps what follows")
            << QByteArray("\t<key>A</key>\n\t<string/>\n\t<key>B</key>\n\t<string>b</string>\n")
            << "B"
            << "string"
            << "b";
        // A value's text is what XML reads between the tags, line ends and indentation included.
        QTest::newRow("string over two lines")
            << QByteArray("\t<key>A</key>\n\t<string>one\ntwo</string>\n") << "A"
            << "string"
            << "one\ntwo";
        QTest::newRow("closing tag alone on the next line")
            << QByteArray("\t<key>A</key>\n\t<string>one\n\t</string>\n") << "A"
            << "string"
            << "one\n\t";
        // A string of nothing but white space is kept, not treated as empty or as layout.
        QTest::newRow("opening and closing tag alone")
            << QByteArray("\t<key>A</key>\n\t<string>\n\t</string>\n") << "A"
            << "string"
            << "\n\t";
        // XML turns a written CR LF or a lone CR into LF. A CR given as "&#13;" is a character
        // reference and stays a CR.
        QTest::newRow("line ends read as XML reads them")
            << QByteArray("\t<key>A</key>\n\t<string>one\r\ntwo\rthree&#13;</string>\n") << "A"
            << "string"
            << "one\ntwo\nthree\r";
        // Unlike a string, data loses its line ends and tabs: they are layout, not part of the
        // base64 text.
        QTest::newRow("data on three lines")
            << QByteArray("\t<key>D</key>\n\t<data>\n\tAAEC\n\t</data>\n") << "D"
            << "data"
            << "AAEC";
        QTest::newRow("data spread over lines is joined")
            << QByteArray("\t<key>D</key>\n\t<data>\n\tAAEC\n\tAwQF\n\t</data>\n") << "D"
            << "data"
            << "AAECAwQF";
        QTest::newRow("escapes decoded") << QByteArray("\t<key>A</key>\n\t<string>&lt;a&gt; &amp; "
                                                       "&quot;b&quot; &apos;c&apos;</string>\n")
                                         << "A"
                                         << "string"
                                         << "<a> & \"b\" 'c'";
        QTest::newRow("character references decoded")
            << QByteArray("\t<key>A</key>\n\t<string>&#65;&#x42;&#x1F600;</string>\n") << "A"
            << "string"
            << "AB\U0001F600";
        // "&amp;lt;" becomes "&lt;" and must stop there. Decoding the result again would give "<"
        // and change the user's text.
        QTest::newRow("decoded once only")
            << QByteArray("\t<key>A</key>\n\t<string>&amp;lt;\nx&amp;gt;</string>\n") << "A"
            << "string"
            << "&lt;\nx&gt;";
        QTest::newRow("key keeps its spaces")
            << QByteArray("\t<key> A </key>\n\t<integer>1</integer>\n") << " A "
            << "integer"
            << "1";
        QTest::newRow("escaped key")
            << QByteArray("\t<key>a&amp;b&lt;</key>\n\t<integer>1</integer>\n") << "a&b<"
            << "integer"
            << "1";
        // "A" and "a" are the same key, so the second entry replaces the first, and its type with
        // it: the string becomes an integer.
        QTest::newRow("later duplicate wins")
            << QByteArray(
                   "\t<key>A</key>\n\t<string>x</string>\n\t<key>a</key>\n\t<integer>2</integer>\n")
            << "A"
            << "integer"
            << "2";
        QTest::newRow("booleans in any letter case")
            << QByteArray("\t<key>A</key>\n\t<TRUE/>\n") << "A"
            << "boolean"
            << "true";
        QTest::newRow("tags directly after each other")
            << QByteArray("\t<key>A</key><integer>3</integer><key>B</key><integer>4</integer>\n")
            << "B"
            << "integer"
            << "4";
        // A self-closing dictionary must end at once. If the reader took it as opened, "A" would
        // land inside "E" and not be found at the root.
        QTest::newRow("empty dictionary among entries")
            << QByteArray("\t<key>E</key>\n\t<dict/>\n\t<key>A</key>\n\t<string>x</string>\n")
            << "A"
            << "string"
            << "x";
        QTest::newRow("empty array among entries")
            << QByteArray("\t<key>E</key>\n\t<array/>\n\t<key>A</key>\n\t<string>x</string>\n")
            << "A"
            << "string"
            << "x";
        // Lines of tabs only may also stand between a key and its value without parting the two.
        QTest::newRow("tab-only line adds nothing")
            << QByteArray("\t\t\n\t<key>A</key>\n\t\t\n\t<string>x</string>\n") << "A"
            << "string"
            << "x";
    }

    void readerRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(QString, value);
        auto doc = readBody(body + kTail);
        QVERIFY2(!doc->error, qPrintable(doc->errorMessage));
        // On failure the message lists the keys that were read, which shows what the reader made
        // of the line.
        QVERIFY2(doc->root.Exists(key), qPrintable(doc->root.keys().join(',')));
        QCOMPARE(doc->root.GetType(key), type);
        QCOMPARE(doc->root.GetValue(key), value);
    }

    void arrayElementsAreNumberedInOrder_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("three strings")
            << QByteArray(
                   "\t\t<string>a</string>\n\t\t<string>b</string>\n\t\t<string>c</string>\n")
            << QStringList{"a", "b", "c"};
        // The data element covers three lines but is one element, so the string after it gets
        // index 1.
        QTest::newRow("data keeps one index")
            << QByteArray("\t\t<data>\n\t\tAAEC\n\t\t</data>\n\t\t<string>b</string>\n")
            << QStringList{"AAEC", "b"};
        QTest::newRow("blank lines take no index")
            << QByteArray("\t\t<string>a</string>\n\n\t\t\t\n\t\t<string>b</string>\n")
            << QStringList{"a", "b"};
        QTest::newRow("two elements on one line")
            << QByteArray("\t\t<string>a</string><string>b</string>\n") << QStringList{"a", "b"};
    }

    void arrayElementsAreNumberedInOrder()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, values);
        auto doc = readBody("\t<key>L</key>\n\t<array>\n" + body + "\t</array>\n" + kTail);
        qb::plistDict &list = doc->root.child(QStringLiteral("L"));
        QVERIFY(list.isArray());
        QCOMPARE(list.count(), int(values.size()));
        // indexOf() gives the last index in use, one less than the count: 2 for the three strings.
        QCOMPARE(list.indexOf(), int(values.size()) - 1);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(list.GetString(QString::number(i)), values.at(i));
    }

    void bodyOfOnlyTheClosingLine()
    {
        // A root that is there but empty loads without an error, unlike a missing file, which also
        // gives an empty tree.
        auto doc = readBody(kTail);
        QVERIFY(!doc->error);
        QCOMPARE(doc->root.count(), 0);
    }

    void entriesKeepFileOrder()
    {
        auto doc =
            readBody("\t<key>Z</key>\n\t<string>1</string>\n\t<key>A</key>\n\t<string>2</string>\n"
                     "\t<key>M</key>\n\t<string>3</string>\n" +
                     kTail);
        // The order is that of the file. It is neither sorted nor changed by the lookup that
        // ignores letter case.
        QCOMPARE(doc->root.keys(), QStringList({"Z", "A", "M"}));
    }

    // ---- Escaping: files other readers accept -----------------------------------------------

    void escapedValuesReadByOtherReaders_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("ampersand") << "AT&T";
        QTest::newRow("brackets") << "<b>bold</b>";
        // Text that already looks escaped: its "&" has to be escaped again, or the reader would
        // turn it into "<".
        QTest::newRow("entity-looking text") << "&lt; is written &amp;lt;";
        QTest::newRow("quotes") << "\"'";
        // Written as it is, this would end the string and the dictionary early and break the file.
        QTest::newRow("closing tag") << "</string></dict>";
    }

    void escapedValuesReadByOtherReaders()
    {
        QFETCH(QString, value);
        const QString file = path(QStringLiteral("escape.plist"));
        {
            qb::plist doc(file);
            doc.root.SetString(QStringLiteral("Text"), value);
            // The value serves as text, as a key and as an array element, since each of these is
            // written at a different place in the file and needs the escaping.
            doc.root.SetString(value, QStringLiteral("as a key"));
            doc.root.AddArray(QStringLiteral("List"));
            doc.root.child(QStringLiteral("List")).AppendString(value);
            doc.Save();
            QVERIFY(!doc.error);
            QB_VERIFY_PLISTLIB(file, doc);
        }
        qb::plist back(file);
        QCOMPARE(back.root.GetString(QStringLiteral("Text")), value);
        QCOMPARE(back.root.GetString(value), QStringLiteral("as a key"));
        QCOMPARE(back.root.child(QStringLiteral("List")).GetString(QStringLiteral("0")), value);
    }

    void plistlibCheckSeesDifferences()
    {
        // The check itself: a tree that differs from the file must not pass.
        const QString file = path(QStringLiteral("check.plist"));
        qb::plist doc(file);
        doc.root.SetString(QStringLiteral("A"), QStringLiteral("x"));
        doc.Save();
        QString why;
        // First a tree that matches, so that the failures below are known to come from the
        // differences and not from a check that never passes.
        QVERIFY(pythonAgrees(file, doc, &why));
        // Changed in memory only. The file still has "x".
        doc.root.SetString(QStringLiteral("A"), QStringLiteral("y"));
        QVERIFY(!pythonAgrees(file, doc, &why));
        // A bare "&" is not well-formed XML, so Python cannot read the file at all. The reason it
        // gives must differ from that of a mere difference in values.
        writeBytes(file, "<?xml "
                         "version=\"1.0\"?>\n<plist>\n<dict>\n<key>A</key><string>&</string>\n</"
                         "dict>\n</plist>\n");
        QVERIFY(!pythonAgrees(file, doc, &why));
        QVERIFY2(why.contains(QStringLiteral("refused")), qPrintable(why));
    }

    // ---- Binary property lists --------------------------------------------------------------

    void binaryFileIsReadAndStaysBinary()
    {
        // Missing Python fails the test and does not skip it, so the binary format cannot go
        // untested unnoticed.
        if (!havePython())
            QFAIL("python3 is needed to write the binary fixture");
        const QString file = path(QStringLiteral("binary.plist"));
        QProcess python;
        // The keys are written unsorted, in the order given in the script, because keys() is
        // compared in that order below.
        python.start(
            pythonProgram(),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import plistlib, sys, datetime\n"
                 "d = {'PortName': 'COM1 é', 'Baud': 9, 'Neg': -5, 'Big': 5000000000,\n"
                 "     'CheckXon': True, 'Off': False, 'Level': 0.75,\n"
                 "     'When': datetime.datetime(2009, 3, 7, 5, 4, 9), 'Raw': b'\\x00\\x01\\xff',\n"
                 "     'ListMem.-2147483648': {'default': '', 'elements': [['1', 'a'], ['2', "
                 "'b']]},\n"
                 "     'Empty': {}, 'None': []}\n"
                 "open(sys.argv[1], 'wb').write(plistlib.dumps(d, fmt=plistlib.FMT_BINARY, "
                 "sort_keys=False))\n"),
             file});
        QVERIFY(python.waitForFinished(20000));
        QCOMPARE(python.exitCode(), 0);
        QVERIFY(readBytes(file).startsWith("bplist00"));

        {
            qb::plist doc(file);
            QVERIFY2(!doc.error, qPrintable(doc.errorMessage));
            QVERIFY(doc.isBinary());
            qb::plistDict &root = doc.root;
            QCOMPARE(root.keys(),
                     QStringList({"PortName", "Baud", "Neg", "Big", "CheckXon", "Off", "Level",
                                  "When", "Raw", "ListMem.-2147483648", "Empty", "None"}));
            QCOMPARE(root.GetString(QStringLiteral("PortName")), QStringLiteral("COM1 é"));
            QCOMPARE(root.GetInteger(QStringLiteral("Baud")), 9);
            QCOMPARE(root.GetInteger(QStringLiteral("Neg")), -5);
            // Larger than a 32-bit integer can hold, so it is read as text. Its digits have to
            // come through complete.
            QCOMPARE(root.GetValue(QStringLiteral("Big")), QStringLiteral("5000000000"));
            QCOMPARE(root.GetBoolean(QStringLiteral("CheckXON"), false), true);
            QCOMPARE(root.GetDouble(QStringLiteral("Level")), 0.75);
            QCOMPARE(root.GetValue(QStringLiteral("When")), QStringLiteral("2009-03-07T05:04:09Z"));
            QCOMPARE(root.GetType(QStringLiteral("Raw")), QStringLiteral("data"));
            // The bytes 00 01 ff of the script come out as base64 text, the same form in which XML
            // data is held.
            QCOMPARE(root.GetValue(QStringLiteral("Raw")), QStringLiteral("AAH/"));
            qb::plistDict &rows =
                root.child(QStringLiteral("ListMem.-2147483648")).child(QStringLiteral("elements"));
            // Arrays inside an array: index(1) is the second row, ['2', 'b'], and its element "1"
            // is the 'b'.
            QCOMPARE(rows.index(1)->GetString(QStringLiteral("1")), QStringLiteral("b"));
            // An empty list has no elements to tell its kind by, so the reader has to take it from
            // the file's own type.
            QVERIFY(root.child(QStringLiteral("None")).isArray());

            root.SetInteger(QStringLiteral("Baud"), 11);
            // Characters that would need escaping in XML. In the binary file they must be stored
            // as they are, which the reload below confirms.
            root.SetString(QStringLiteral("Added"), QStringLiteral("<&>"));
            doc.Save();
            QVERIFY2(!doc.error, qPrintable(doc.errorMessage));
            QB_VERIFY_PLISTLIB(file, doc);
        }
        // The document keeps the format it was read in. A save does not turn a binary file into
        // XML.
        QVERIFY(readBytes(file).startsWith("bplist00"));
        // Nothing is left beside the file.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("binary.plist")});

        // Reads the program's own binary output, both the changed entries and some it never
        // touched.
        qb::plist again(file);
        QVERIFY(again.isBinary());
        QCOMPARE(again.root.GetInteger(QStringLiteral("Baud")), 11);
        QCOMPARE(again.root.GetString(QStringLiteral("Added")), QStringLiteral("<&>"));
        QCOMPARE(again.root.GetValue(QStringLiteral("Raw")), QStringLiteral("AAH/"));
        QCOMPARE(again.root.GetValue(QStringLiteral("When")),
                 QStringLiteral("2009-03-07T05:04:09Z"));
    }

    void binaryFileMatchesLibplistTree()
    {
        // A binary file written by libplist itself reads into the same values as its XML form.
        plist_t dict = plist_new_dict();
        // The dictionary takes ownership of each item set in it, and the array does the same, so
        // the single plist_free below releases the whole tree.
        plist_dict_set_item(dict, "Name", plist_new_string("IC-7000"));
        plist_dict_set_item(dict, "Count", plist_new_uint(107));
        plist_t array = plist_new_array();
        plist_array_append_item(array, plist_new_bool(1));
        plist_array_append_item(array, plist_new_real(2.5));
        plist_dict_set_item(dict, "List", array);
        char *bytes = nullptr;
        uint32_t length = 0;
        plist_to_bin(dict, &bytes, &length);
        const QString file = path(QStringLiteral("lib.plist"));
        // The QByteArray copies the bytes, so the library's buffer can be given back right after
        // this.
        writeBytes(file, QByteArray(bytes, length));
        plist_to_bin_free(bytes);
        plist_free(dict);

        qb::plist doc(file);
        QVERIFY(!doc.error);
        QCOMPARE(doc.root.GetString(QStringLiteral("Name")), QStringLiteral("IC-7000"));
        // Stored as an unsigned number and read through the same accessor as a signed one.
        QCOMPARE(doc.root.GetInteger(QStringLiteral("Count")), 107);
        QCOMPARE(doc.root.child(QStringLiteral("List")).GetBoolean(QStringLiteral("0"), false),
                 true);
        QCOMPARE(doc.root.child(QStringLiteral("List")).GetDouble(QStringLiteral("1")), 2.5);
        QCOMPARE(doc.root.GetValue(QStringLiteral("Name")), QStringLiteral("IC-7000"));
        QB_VERIFY_PLISTLIB(file, doc);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in a .cpp. Without it, the
// class's meta-object, through which Qt Test finds the test functions, would not be compiled in.
QB_TEST_MAIN(DocumentTest)
#include "test_document.moc"
