// The XML reader against another reader: every well-formed property list, whatever its layout,
// reads into the values Python's plistlib finds in it; a malformed, truncated or hostile file is
// refused with the reason and never saved over; the shortcut for the writer's own layout reads
// exactly what QXmlStreamReader reads.
#include "PlistTestUtil.h"

#include "plist/Plist.h"
#include "plist/PlistReader.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace plisttest;

namespace {

// The header ends with the root dictionary already open, so a test body is the header, some
// entries and kTail. The "no declaration" row also searches the golden file for these exact bytes,
// and a header that differed from the file by one character would replace nothing there.
const QByteArray kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n<dict>\n";
// Closes the root dictionary and the plist element that kHeader opened. The truncation rows leave
// it off on purpose.
const QByteArray kTail = "</dict>\n</plist>\n";

// Reads the file again on each call and returns a separate array, so a row may edit its copy
// without touching another row's.
QByteArray golden()
{
    return readBytes(dataPath(QStringLiteral("all_types.plist")));
}

// The golden file in other layouts.
QByteArray oneLine()
{
    QByteArray text = golden();
    // Takes out every LF and TAB, wherever it stands, so the tags follow each other with nothing
    // in between.
    text.replace("\n", "").replace("\t", "");
    return text;
}

QByteArray indentedWith(const QByteArray &indent)
{
    QByteArray text = golden();
    // The replacement edits the local copy and returns a reference to it, which is copied out. An
    // empty indent removes the TABs but keeps the line ends.
    return text.replace("\t", indent);
}

// The bytes a document is saved as.
QByteArray written(const QStringList &headers, const qb::plistDict &root)
{
    // Rebuilds a file from the two things a reader hands back, the header lines and the root. The
    // header lines come without their line ends, so each gets one here. Comparing the result with
    // the original bytes therefore tests headers, entries and layout in one go.
    QByteArray text;
    for (const QString &line : headers)
        text += line.toUtf8() + '\n';
    root.Write(text, 1);
    text += "</dict>\n</plist>\n";
    return text;
}

} // namespace

// Qt Test pairs each slot with the "_data" slot of the same name and runs it once per row. Rows
// share nothing but dir_, which init() renews, so they can run in any order or singly.
class XmlReaderTest : public QObject
{
    Q_OBJECT

private:
    // Holds the directory for one row's files. Giving the pointer a new directory destroys the old
    // one and removes the files in it.
    std::unique_ptr<QTemporaryDir> dir_;

    QString path(const QString &name) const { return dir_->filePath(name); }

    // Reads the bytes as a document, and checks that plistlib reads the same values.
    void expectSameAsPlistlib(const QByteArray &content)
    {
        // A failed check in this helper returns from the helper alone and not from the calling
        // slot, so a caller should have nothing after the call that relies on it.
        const QString file = path(QStringLiteral("layout.plist"));
        QVERIFY(writeBytes(file, content));
        qb::plist doc(file);
        QVERIFY2(!doc.error, qPrintable(doc.errorMessage));
        if (havePython())
            QB_VERIFY_PLISTLIB(file, doc);
        // What is saved from it is read back the same, by plistlib and by us.
        const QJsonValue before = documentJson(doc);
        // Save() overwrites the file that was just read, and the JSON form was taken before it, so
        // a Save() that changed the document in memory would show in the last comparison too.
        QVERIFY(doc.Save());
        if (havePython())
            QB_VERIFY_PLISTLIB(file, doc);
        // A second object makes the comparison go through the saved file rather than through what
        // doc still holds in memory.
        qb::plist again(file);
        QVERIFY2(!again.error, qPrintable(again.errorMessage));
        QCOMPARE(documentJson(again), before);
    }

private slots:
    // Runs before every test slot and again before each data row, so a file name such as
    // "layout.plist" never meets a leftover from an earlier row.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // ---- Well-formed files in any layout ----------------------------------------------------

    void layoutsReadAsPlistlibReadsThem_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("the writer's layout") << golden();
        QTest::newRow("two spaces per level") << indentedWith("  ");
        QTest::newRow("no indentation") << indentedWith("");
        QTest::newRow("everything on one line") << oneLine();
        // The line ends inside values change too. XML has a parser turn CR LF into a single LF, so
        // the values must come out as they do from the plain file.
        QTest::newRow("CR LF line ends") << QByteArray(golden()).replace("\n", "\r\n");
        // The three bytes are the UTF-8 form of U+FEFF. They stand before the XML declaration and
        // must not count as text there.
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + golden();
        QTest::newRow("no declaration, no document type")
            << QByteArray(golden()).replace(kHeader, "<plist version=\"1.0\">\n<dict>\n");
        // The comment inside a string splits its text into two pieces, an empty one and
        // "/dev/...", which the reader has to join into one value. The last replacement puts a
        // comment after the root element, where XML still allows one.
        QTest::newRow("comments everywhere")
            << QByteArray(golden())
                   .replace("<dict>\n", "<dict><!-- open -->\n")
                   .replace("</key>\n", "</key><!-- between key and value -->\n")
                   .replace("<string>/dev/", "<string><!-- inside -->/dev/")
                   .replace("</plist>\n", "</plist>\n<!-- after the end -->\n");
        // Attributes carry no plist data and must be skipped, in double or single quotes and with
        // a reference inside. Replacing "<dict>" leaves any "<dict/>" as it is.
        QTest::newRow("attributes")
            << QByteArray(golden())
                   .replace("<dict>", "<dict id=\"d\" class='x'>")
                   .replace("<string>", "<string xml:space=\"preserve\">")
                   .replace("<key>Baud</key>", "<key note=\"&amp;\">Baud</key>");
        // References stay as they are inside CDATA and are resolved outside it, so A reads as
        // <b>&amp;</b> AB<" with the ampersand still spelled out. The key becomes "B C" through
        // the reference to a blank, and the integer is the digit from &#49; followed by 2, that is
        // 12.
        QTest::newRow("CDATA and references")
            << kHeader +
                   "<key>A</key><string><![CDATA[<b>&amp;</b> ]]>&#x41;&#66;&lt;&quot;</string>\n"
                   "<key>B&#x20;C</key><integer>&#49;2</integer>\n" +
                   kTail;
        QTest::newRow("processing instruction")
            << QByteArray(golden()).replace("<dict>\n", "<dict><?app hint?>\n");
        // A start and end tag with nothing or only a line end between them must read like the
        // short form, as an empty container and not as one holding text.
        QTest::newRow("empty containers as pairs")
            << kHeader + "<key>D</key><dict></dict><key>A</key><array>\n</array>\n" + kTail;
        // Blanks, LF and CR LF stand around and between the base64 groups. They have to be dropped
        // before decoding.
        QTest::newRow("data with spaces")
            << kHeader + "<key>D</key><data>  SGVs\n bG8s\r\n IHdvcmxkIQ==  </data>\n" + kTail;
        // This differs from the writer's layout in the document type's public identifier and in
        // giving the data element's content lines of its own, indented like the tags.
        QTest::newRow("plistlib's layout")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
                          "\"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
                          "version=\"1.0\">\n<dict>\n\t<key>A</key>\n\t<array>\n\t\t<integer>1</"
                          "integer>\n\t\t<data>\n\t\tAAE=\n\t\t</data>\n\t</array>\n</dict>\n</"
                          "plist>\n");
    }

    void layoutsReadAsPlistlibReadsThem()
    {
        QFETCH(QByteArray, content);
        expectSameAsPlistlib(content);
    }

    void indentationIsNoPartOfAKey()
    {
        // Keys such as "<  <key>" came of reading indentation that was not a TAB.
        auto file = path(QStringLiteral("spaces.plist"));
        QVERIFY(writeBytes(file, indentedWith("  ")));
        qb::plist doc(file);
        QVERIFY(!doc.error);
        // The whole key lists are compared, so an extra, missing or altered key fails, not just
        // the one looked up below.
        QCOMPARE(doc.root.keys(),
                 qb::plist(dataPath(QStringLiteral("all_types.plist"))).root.keys());
        QCOMPARE(doc.root.GetString(QStringLiteral("PortName")), QStringLiteral("/dev/ttyUSB0"));
    }

    void plistlibWrittenFilesRead()
    {
        // Other tests only skip their plistlib comparison without Python. Here Python makes the
        // input, so there would be nothing to test and a silent pass would mislead.
        if (!havePython())
            QFAIL("python3 is needed to write the files");
        QProcess python;
        python.start(pythonProgram(), {dataPath(QStringLiteral("write_corpus.py")), dir_->path()});
        // Waits up to 20 seconds; a script that hangs or never started fails here.
        QVERIFY(python.waitForFinished(20000));
        QCOMPARE(python.exitCode(), 0);
        // The script prints how many files it wrote. Output that is not a number converts to 0,
        // which the next check catches, so the loop can't pass by running zero times.
        const int count = python.readAllStandardOutput().trimmed().toInt();
        QVERIFY(count > 0);
        for (int i = 0; i < count; ++i) {
            const QString file = path(QStringLiteral("corpus%1.plist").arg(i));
            qb::plist doc(file);
            QVERIFY2(!doc.error, qPrintable(file + ": " + doc.errorMessage));
            QB_VERIFY_PLISTLIB(file, doc);
            // The second comparison sets the same document against the file it has just rewritten,
            // so it tests the writer on values that Python chose.
            QVERIFY(doc.Save());
            QB_VERIFY_PLISTLIB(file, doc);
        }
    }

    // ---- Files that are not property lists --------------------------------------------------

    void malformedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Whether plistlib refuses the file too; it takes a few shapes that are no property
        // list of ours.
        QTest::addColumn<bool>("plistlibRefuses");
        // Wraps a body into a complete document, so that the body holds the only fault. The rows
        // cut short are built from kHeader directly because they must lack the tail.
        const auto entry = [](const QByteArray &body) { return kHeader + body + "\n" + kTail; };
        // The reason is matched as part of the message. Sentences such as this one are
        // QXmlStreamReader's own wording, while those naming keys, values or levels concern
        // property lists.
        QTest::newRow("cut inside a tag") << kHeader + "<key>A</key><string>x</str"
                                          << "Premature end of document." << true;
        QTest::newRow("cut inside a value") << kHeader + "<key>A</key><string>145.5"
                                            << "Premature end of document." << true;
        QTest::newRow("cut after a key") << kHeader + "<key>A</key>\n"
                                         << "Premature end of document." << true;
        // The inner dictionary is closed, so only the root is left open. A reader that took any
        // "</dict>" for the end would accept this.
        QTest::newRow("cut before the root's end")
            << kHeader + "<key>A</key><dict><key>B</key><array><string>x</string></array></dict>\n"
            << "Premature end of document." << true;
        // The root dictionary is complete and only "</plist>" is missing. It must be refused
        // although no entry is lost.
        QTest::newRow("cut before the last line") << kHeader + "</dict>\n"
                                                  << "Premature end of document." << true;
        QTest::newRow("end tag of another element") << entry("<key>A</key><string>x</integer>")
                                                    << "Opening and ending tag mismatch." << true;
        QTest::newRow("element no property list has")
            << entry("<key>A</key><frequency>145.5</frequency>")
            << "<frequency> is not a property-list element" << true;
        QTest::newRow("key without a value")
            << entry("<key>A</key>") << "The key A has no value" << true;
        QTest::newRow("value without a key")
            << entry("<string>x</string>") << "<string> without a key" << true;
        // The fault lies with A and not B: a second key arrives while the first still waits for
        // its value.
        QTest::newRow("two keys in a row") << entry("<key>A</key><key>B</key><string>x</string>")
                                           << "The key A has no value" << true;
        QTest::newRow("key in an array")
            << entry("<key>A</key><array><key>B</key></array>") << "A key in an array" << true;
        QTest::newRow("unescaped ampersand")
            << entry("<key>A</key><string>AT&T</string>") << "Expected" << true;
        // plistlib drops an entity the external document type might declare; it is refused.
        QTest::newRow("undefined entity")
            << entry("<key>A</key><string>&bogus;</string>") << "bogus" << false;
        // The declaration has to stand in the document type, so this row brings its own instead of
        // kHeader. The file is refused for declaring the entity, even though its use would resolve
        // to a plain x.
        QTest::newRow("entity declaration")
            << QByteArray("<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict><key>A</key>"
                          "<string>&e;</string></dict></plist>")
            << "Entity declarations are not supported" << true;
        QTest::newRow("text after the end") << kHeader + kTail + "garbage\n"
                                            << "Extra content at end of document." << true;
        // A hex escape in a C++ literal runs on for as long as hex digits follow. Here the "<"
        // after it ends it.
        QTest::newRow("control character")
            << entry("<key>A</key><string>\x01</string>") << "Unexpected" << true;
        QTest::newRow("bytes that are not UTF-8")
            << entry("<key>A</key><string>\xff</string>") << "incorrectly encoded" << true;
        // "<array>" is seven characters long, so 700,000 filler bytes turn into 100,000 start
        // tags. None is closed, and the expected reason shows that the depth limit stops the
        // reading before the missing end does.
        QTest::newRow("100,000 nested arrays on one line")
            << kHeader + "<key>A</key>" + QByteArray(100000 * 7, 'x').replace("xxxxxxx", "<array>")
            << "Containers nested deeper than 128 levels" << true;
        // The root and 127 arrays open: an empty array inside them is a 129th level, refused as
        // an open one would be, whichever reader takes the file.
        QTest::newRow("empty array past 128 levels")
            << kHeader + "<key>A</key>" + QByteArray("<array>").repeated(127) + "<array/>" +
                   QByteArray("</array>").repeated(127) + kTail
            << "Containers nested deeper than 128 levels" << false;
        QTest::newRow("text between entries")
            << entry("hello<key>A</key><string>x</string>") << "Text outside a value" << false;
        QTest::newRow("element inside a value")
            << entry("<key>A</key><string><b>x</b></string>") << "<b> inside a value" << false;
        // One plist element may hold one value. The first dictionary alone would be valid, so the
        // reader must go on looking after it.
        QTest::newRow("two top values") << QByteArray("<plist><dict></dict><dict></dict></plist>")
                                        << "More than one value in the property list" << false;
        QTest::newRow("array at the top") << QByteArray("<plist><array></array></plist>")
                                          << "The top value is <array>, not a dictionary" << false;
        QTest::newRow("empty plist")
            << QByteArray("<plist></plist>") << "The property list holds no value" << false;
    }

    void malformedFilesAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QFETCH(bool, plistlibRefuses);
        const QString file = path(QStringLiteral("bad.plist"));
        QVERIFY(writeBytes(file, content));
        {
            qb::plist doc(file);
            QVERIFY(doc.error);
            // Besides the plain error flag, the document has to report that loading failed, the
            // state in which Save() must refuse below.
            QVERIFY(doc.loadFailed());
            QVERIFY2(doc.errorMessage.startsWith("Not a plist file, so " +
                                                 QFileInfo(file).absoluteFilePath() +
                                                 " was not loaded: ") &&
                         doc.errorMessage.contains(reason),
                     qPrintable(doc.errorMessage));
            // The reader's message says where it stopped.
            QVERIFY2(doc.errorMessage.contains(QStringLiteral("(line ")),
                     qPrintable(doc.errorMessage));
            // Entries read before the fault must be gone, so that nobody works with half a file.
            QCOMPARE(doc.root.count(), 0);
            // Changes the document first, so that the refusal to save can't be put down to there
            // being nothing new to write.
            doc.root.SetInteger(QStringLiteral("PollTime"), 100);
            QVERIFY(!doc.Save());
        }
        // The document has been destroyed by now, so a write from its destructor would show here
        // as well as one from Save().
        QCOMPARE(readBytes(file), content);
        if (havePython()) {
            QString problem;
            pythonJson(file, &problem);
            // Checks both directions: where the row says false, plistlib must really accept the
            // file, which keeps the list of differences honest.
            QCOMPARE(!problem.isEmpty(), plistlibRefuses);
        }
    }

    void everyTruncationIsRefused()
    {
        const QByteArray whole = golden();
        // The offset just past the last "</plist>", which is eight characters long. A line end
        // after it is not needed for a complete file.
        const qsizetype complete = whole.lastIndexOf("</plist>") + 8;
        const QString file = path(QStringLiteral("cut.plist"));
        // Starts at 0, an empty file, which must count as a failed load too. The longest cut lacks
        // only the final ">".
        for (qsizetype cut = 0; cut < complete; ++cut) {
            const QByteArray part = whole.first(cut);
            QVERIFY(writeBytes(file, part));
            qb::plist doc(file);
            QVERIFY2(doc.loadFailed(), qPrintable(QStringLiteral("cut at %1").arg(cut)));
            QVERIFY(!doc.Save());
            QCOMPARE(readBytes(file), part);
            // plistlib is asked at cuts 0, 50, 100 and so on, while our reader is tested at every
            // one.
            if (havePython() && cut % 50 == 0) {
                QString problem;
                pythonJson(file, &problem);
                QVERIFY2(!problem.isEmpty(), "plistlib took a truncated file");
            }
        }
        // The counterpart to the loop: one more byte and the file loads, so the refusals above
        // came from the cut and not from the content.
        QVERIFY(writeBytes(file, whole.first(complete)));
        QVERIFY(!qb::plist(file).error);
    }

    void nestingUpToTheLimitIsRead_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("read");
        // The root dictionary is the first level.
        QTest::newRow("128 levels") << 128 << true;
        QTest::newRow("129 levels") << 129 << false;
    }

    void nestingUpToTheLimitIsRead()
    {
        QFETCH(int, levels);
        QFETCH(bool, read);
        // The root takes one level, so 128 levels mean 127 arrays inside it and 129 mean 128.
        const int inner = levels - 1;
        QByteArray body = "<key>A</key>";
        for (int i = 0; i < inner; ++i)
            body += "<array>";
        for (int i = 0; i < inner; ++i)
            body += "</array>";
        // In the writer's layout too, so that both ways of reading are tried.
        qb::plistDict tree;
        QStringList headers;
        for (const QByteArray &content : {kHeader + body + "\n" + kTail}) {
            // Reduces the result to accepted or not and compares that with the row, so the refused
            // depth is tested by the same line.
            QCOMPARE(qb::readXmlDocumentGeneral(content, headers, tree, nullptr) ==
                         qb::XmlReadResult::Ok,
                     read);
            const QByteArray canonical = read ? written(headers, tree) : QByteArray();
            if (read) {
                qb::plistDict again;
                // The headers list still holds the lines of the first read. The comparison below
                // fails if the reader appends to them instead of replacing them.
                QVERIFY(qb::readWriterLayout(canonical, headers, again, nullptr));
                QCOMPARE(written(headers, again), canonical);
            }
        }
    }

    // ---- The shortcut for the writer's layout -----------------------------------------------

    void shortcutReadsTheWritersLayout_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::newRow("worked example") << "worked_example.plist";
        QTest::newRow("every type") << "all_types.plist";
        QTest::newRow("empty root") << "empty_root.plist";
    }

    void shortcutReadsTheWritersLayout()
    {
        // Declares a local variable named golden, which hides the function golden() for the rest
        // of this slot.
        QFETCH(QString, golden);
        const QByteArray bytes = readBytes(dataPath(golden));
        qb::plistDict viaShortcut;
        QStringList shortcutHeaders;
        // The shortcut must take these files itself. A false here would send them to the general
        // reader, and the values alone would not show it.
        QVERIFY(qb::readWriterLayout(bytes, shortcutHeaders, viaShortcut, nullptr));
        qb::plistDict viaGeneral;
        QStringList generalHeaders;
        QVERIFY(qb::readXmlDocumentGeneral(bytes, generalHeaders, viaGeneral, nullptr) ==
                qb::XmlReadResult::Ok);
        // Both results are compared with the file's own bytes rather than with each other, so a
        // mistake shared by the two readers would still show.
        QCOMPARE(written(shortcutHeaders, viaShortcut), bytes);
        QCOMPARE(written(generalHeaders, viaGeneral), bytes);
    }

    void shortcutLeavesTheRestToTheGeneralReader_data()
    {
        QTest::addColumn<QByteArray>("content");
        const auto entry = [](const QByteArray &body) { return kHeader + body + "\n" + kTail; };
        // Some rows are valid XML and others are not. The shortcut draws no such line: it returns
        // false for whatever is outside the writer's layout and leaves the verdict to the general
        // reader.
        QTest::newRow("another header") << QByteArray(golden()).replace("Apple Computer", "Apple");
        QTest::newRow("comment") << entry("<!-- c --><key>A</key><string>x</string>");
        QTest::newRow("attribute") << entry("<key>A</key><string a=\"1\">x</string>");
        QTest::newRow("CDATA") << entry("<key>A</key><string><![CDATA[x]]></string>");
        // XML turns a bare CR into LF, so copying the bytes straight into the value would give
        // another text than the general reader does.
        QTest::newRow("carriage return in a value") << entry("<key>A</key><string>a\rb</string>");
        QTest::newRow("capital letters") << entry("<key>A</key><TRUE/>");
        QTest::newRow("unknown entity") << entry("<key>A</key><string>&bogus;</string>");
        QTest::newRow("bare ampersand") << entry("<key>A</key><string>a & b</string>");
        QTest::newRow("end of CDATA in text") << entry("<key>A</key><string>]]></string>");
        // These two bytes are an overlong form of U+0000, which UTF-8 forbids even though the bit
        // pattern looks like a two-byte sequence.
        QTest::newRow("not UTF-8") << entry("<key>A</key><string>\xC0\x80</string>");
        // Properly encoded UTF-8 for U+FFFE, a character that XML does not allow, so a check of
        // the encoding alone would let it through.
        QTest::newRow("noncharacter") << entry("<key>A</key><string>\xEF\xBF\xBE</string>");
        QTest::newRow("key without a value") << entry("<key>A</key>");
        QTest::newRow("truncated") << kHeader + "<key>A</key><string>x</string>";
        QTest::newRow("trailing text") << kHeader + kTail + "x";
    }

    void shortcutLeavesTheRestToTheGeneralReader()
    {
        QFETCH(QByteArray, content);
        qb::plistDict root;
        QStringList headers;
        QVERIFY(!qb::readWriterLayout(content, headers, root, nullptr));
        // In the truncated row A has a full value before the text runs out. It must not be left in
        // the root, or entries from a refused attempt would be there before the general reader
        // starts.
        QCOMPARE(root.count(), 0);
    }

    // ---- The writer never writes what the reader refuses ------------------------------------

    void unwritableCharactersAreReplaced_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        // The letter after the escape is z because a hex digit such as b would be taken as part of
        // the escape.
        QTest::newRow("control character")
            << QStringLiteral("a\x01z") << QStringLiteral("a\uFFFDz");
        QTest::newRow("NUL") << QString(QChar(0)) << QStringLiteral("\uFFFD");
        QTest::newRow("noncharacter") << QString(QChar(0xFFFE)) << QStringLiteral("\uFFFD");
        // A raw CR would come back as LF, so this value survives only if the writer puts a
        // character reference in its place.
        QTest::newRow("carriage return kept")
            << QStringLiteral("a\r\nb\r") << QStringLiteral("a\r\nb\r");
        QTest::newRow("end of CDATA") << QStringLiteral("]]>") << QStringLiteral("]]>");
    }

    void unwritableCharactersAreReplaced()
    {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        const QString file = path(QStringLiteral("chars.plist"));
        {
            // The file does not exist yet. That is not a failed load, unlike an empty file, so
            // Save() may create it.
            qb::plist doc(file);
            doc.root.SetString(QStringLiteral("Value"), value);
            // Uses the same text as a key, because keys need the same replacement as values; it is
            // looked up below under its replaced form.
            doc.root.SetString(value, QStringLiteral("as a key"));
            QVERIFY(doc.Save());
        }
        qb::plist back(file);
        QVERIFY2(!back.error, qPrintable(back.errorMessage));
        QCOMPARE(back.root.GetString(QStringLiteral("Value")), readBack);
        QCOMPARE(back.root.GetString(readBack), QStringLiteral("as a key"));
        if (havePython())
            QB_VERIFY_PLISTLIB(file, back);
    }
};

// The class carries Q_OBJECT and is defined in this source file, so the moc output has to be
// included after it.
QB_TEST_MAIN(XmlReaderTest)
#include "test_xml_reader.moc"
