// The window (src/app/) and the documents (src/documents/) reach a page's controls only through
// what its row offers (pages/PageParts.h: the bank choice, the bank lists, the register list, the
// reload, the binding rows, the report part) or an interface: outside comments, no string literal
// of theirs is the name of a control a page's tables make, or that name followed by "." (the form
// of a kept key, "ListBackUp.0"), and no identifier of theirs is such a name (what # would make a
// literal of). The names are every row's `layout` and `windowControls`, less the window's own
// controls (app/WindowLayout.h). Every file of the two folders is read, whatever its suffix (a
// table included as a .inc or .inl file is as much the folder's code as a .cpp). Literals are
// read as the compiler reads them: lines joined where a backslash ends one (`"PopV\` at a line's
// end and `OX"` on the next spell "PopVOX"; a comment so continued goes on; a raw string keeps its
// lines as written), comments, character literals ('"') and raw strings told apart, escapes
// decoded ("Pop\x42ank"), adjacent literals joined ("PopB" "ank"), and a macro the file defines
// that stands for string literals alone expanded where it is used (with `#define QB_PART "VOX"`,
// `"Pop" QB_PART` spells "PopVOX"). Not read: the About window's and the Preferences dialog's
// files (app/AboutWindow.*, app/WinConfig.*), windows of their own whose controls' names
// ("StaticText1", "PushCancel") pages reuse. Not caught: a name put together at run time, by ##
// pasting or by a macro taking arguments; a macro defined in another file (a header) or standing
// for more than literals; a handler bound by a page control's name (QB_HANDLER); a file from
// another folder. The scan is first run on planted text, and
// the walk of the folders on a planted tree (tests/arch/planted_control_names/), each of which
// must name each planted use and no decoy.
// Each control a row names for them is one its own tables make.

#include "app/WindowLayout.h"
#include "pages/PageParts.h"
#include "support/RunPaths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace qb;

namespace {

// A string literal's body with its escapes decoded, as the compiler reads it ("Pop\x53etup1" is
// "PopSetup1").
QString decoded(const QString &body)
{
    static const QHash<QChar, QChar> simple{{u'n', u'\n'}, {u't', u'\t'}, {u'r', u'\r'},
                                            {u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'},
                                            {u'v', u'\v'}};
    QString out;
    const qsizetype n = body.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (body[i] != u'\\' || i + 1 == n) {
            out += body[i];
            continue;
        }
        const QChar e = body[++i];
        const auto number = [&](qsizetype from, qsizetype most, int base) {
            qsizetype end = from;
            bool digit = true;
            while (end < n && end - from < most) {
                QString(body[end]).toUInt(&digit, base);
                if (!digit)
                    break;
                ++end;
            }
            out += QChar(char16_t(body.mid(from, end - from).toUInt(nullptr, base)));
            i = end - 1;
        };
        if (e == u'x')
            number(i + 1, n, 16);
        else if (e == u'u' || e == u'U')
            number(i + 1, e == u'u' ? 4 : 8, 16);
        else if (e >= u'0' && e <= u'7')
            number(i, 3, 8);
        else
            out += simple.value(e, e);
    }
    return out;
}

// The tokens of C++ source text that can spell a control's name, outside comments, in order:
// each string literal, adjacent ones joined as the compiler joins them ("PopSet" "up1"), and
// each identifier (what # makes a literal of: a stringizing macro's argument).
struct Spelling
{
    bool literal = false;
    QString text;
};

// Source text with its lines joined as the compiler joins them before it reads a token: a
// backslash at a line's end (blanks after it allowed, as GCC allows them) joins the next line to
// it, also inside a literal, a name or a comment. from: where each character of text stood in
// what was written, and one past the end.
struct JoinedLines
{
    QString text;
    QList<qsizetype> from;
};

JoinedLines joinedLines(const QString &written)
{
    JoinedLines joined;
    const qsizetype n = written.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (written[i] == u'\\') {
            qsizetype next = i + 1;
            while (next < n && (written[next] == u' ' || written[next] == u'\t'))
                ++next;
            if (next < n && written[next] == u'\r')
                ++next;
            if (next < n && written[next] == u'\n') {
                i = next;
                continue;
            }
        }
        joined.text += written[i];
        joined.from.append(i);
    }
    joined.from.append(n);
    return joined;
}

// macros: the object-like macros defined so far, each with its replacement; kept up as their
// definitions are read.
QList<Spelling> spellings(const QString &written, QHash<QString, QString> &macros);

// What follows "define" or "undef" at `at` to the line's end, when it is a directive ("#" and
// blanks alone before it on its line); empty otherwise.
QString directiveAt(const QString &text, qsizetype at)
{
    qsizetype before = at - 1;
    while (before >= 0 && (text[before] == u' ' || text[before] == u'\t'))
        --before;
    if (before < 0 || text[before] != u'#')
        return {};
    qsizetype lineStart = before - 1;
    while (lineStart >= 0 && (text[lineStart] == u' ' || text[lineStart] == u'\t'))
        --lineStart;
    if (lineStart >= 0 && text[lineStart] != u'\n')
        return {};
    const qsizetype end = text.indexOf(u'\n', at);
    const qsizetype from = text.indexOf(QRegularExpression(QStringLiteral("\\s")), at);
    if (from < 0 || (end >= 0 && from > end))
        return {};
    return text.mid(from, (end < 0 ? text.size() : end) - from);
}

// A #define read (define) or #undef: an object-like macro is kept with its replacement, one
// taking arguments is not; one undefined is forgotten.
void recordMacro(bool define, const QString &directive, QHash<QString, QString> &macros)
{
    static const QRegularExpression named(QStringLiteral("^\\s*([A-Za-z_]\\w*)(\\(?)"));
    const QRegularExpressionMatch m = named.match(directive);
    if (!m.hasMatch())
        return;
    macros.remove(m.captured(1));
    if (define && m.captured(2).isEmpty())
        macros.insert(m.captured(1), directive.mid(m.capturedEnd()));
}

// What a macro spells where it is used, when its replacement is string literals alone, or
// macros that are (as they are defined there, itself not again, as the preprocessor expands).
std::optional<QString> macroLiterals(const QString &name, const QHash<QString, QString> &macros)
{
    if (!macros.contains(name))
        return std::nullopt;
    QHash<QString, QString> inside = macros;
    inside.remove(name);
    const QList<Spelling> parts = spellings(macros.value(name), inside);
    if (parts.size() != 1 || !parts.first().literal)
        return std::nullopt;
    return parts.first().text;
}

QList<Spelling> spellings(const QString &written, QHash<QString, QString> &macros)
{
    const JoinedLines joined = joinedLines(written);
    const QString &text = joined.text;
    QList<Spelling> found;
    bool afterLiteral = false; // the last token was a string literal
    const auto addLiteral = [&](const QString &body) {
        if (afterLiteral)
            found.last().text += body;
        else
            found.append({true, body});
        afterLiteral = true;
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto identifierChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // The name a #define or #undef names is no use of the macro.
    bool definedName = false;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'"' || c == u'\'') {
            QString body;
            ++i;
            while (i < n && text[i] != c && text[i] != u'\n') {
                if (text[i] == u'\\' && i + 1 < n)
                    body += text[i++];
                body += text[i++];
            }
            ++i;
            if (c == u'"')
                addLiteral(decoded(body));
            else
                afterLiteral = false;
        } else if (identifierChar(c)) {
            // A digit separator (1'000) is no character literal.
            const qsizetype start = i;
            while (i < n && (identifierChar(text[i]) || (text[i] == u'\'' && c.isDigit() &&
                                                         i + 1 < n && identifierChar(text[i + 1]))))
                ++i;
            const QString word = text.mid(start, i - start);
            static const QStringList prefixes{"L", "u", "U", "u8"};
            static const QStringList rawPrefixes{"R", "LR", "uR", "UR", "u8R"};
            if (i < n && text[i] == u'"' && rawPrefixes.contains(word)) {
                const qsizetype open = text.indexOf(u'(', i + 1);
                if (open < 0)
                    break;
                // Inside a raw string the lines stay as written: its body and its end are read
                // there.
                const QString closing = u')' + text.mid(i + 1, open - i - 1) + u'"';
                const qsizetype bodyAt = joined.from.at(open) + 1;
                const qsizetype end = written.indexOf(closing, bodyAt);
                addLiteral(written.mid(bodyAt, (end < 0 ? written.size() : end) - bodyAt));
                i = end < 0 ? n
                            : std::lower_bound(joined.from.begin(), joined.from.end(),
                                               end + closing.size()) -
                                  joined.from.begin();
            } else if (!(i < n && text[i] == u'"' && prefixes.contains(word))) {
                const bool define = word == QLatin1String("define");
                const QString directive =
                    define || word == QLatin1String("undef") ? directiveAt(text, start) : QString();
                const std::optional<QString> expanded =
                    definedName ? std::nullopt : macroLiterals(word, macros);
                if (expanded) {
                    // A macro of the file standing for literals: what it spells, joined to the
                    // literals around it as the compiler joins them after expanding it.
                    addLiteral(*expanded);
                } else {
                    if (!word[0].isDigit())
                        found.append({false, word});
                    afterLiteral = false;
                }
                definedName = false;
                if (!directive.isEmpty()) {
                    definedName = true;
                    recordMacro(define, directive, macros);
                }
            }
        } else {
            afterLiteral = false;
            ++i;
        }
    }
    return found;
}

// The page control names the text spells, in order: a literal that is a name, or a name and "."
// (a kept key); an identifier that is a name.
QStringList pageNamesUsed(const QString &text, const QSet<QString> &pageNames)
{
    QStringList used;
    QHash<QString, QString> macros;
    for (const Spelling &spelling : spellings(text, macros)) {
        const QString name = spelling.text.section(u'.', 0, 0);
        if (!pageNames.contains(name))
            continue;
        if (spelling.text == name || (spelling.literal && spelling.text[name.size()] == u'.'))
            used << spelling.text;
    }
    return used;
}

// Windows of their own, with their own controls.
const QSet<QString> kOwnWindows{QStringLiteral("AboutWindow"), QStringLiteral("WinConfig")};

// Every use of a page control's name in the files of src/app/ and src/documents/ below root,
// whatever their suffix, but the own windows': "path: use", the path relative to root.
QStringList usesBelow(const QDir &root, const QSet<QString> &names, int &files)
{
    QStringList found;
    for (const char *folder : {"src/app", "src/documents"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (kOwnWindows.contains(QFileInfo(file.fileName()).completeBaseName()))
                continue;
            if (!file.open(QIODevice::ReadOnly)) {
                found << root.relativeFilePath(file.fileName()) + QStringLiteral(": not read");
                continue;
            }
            ++files;
            for (const QString &use : pageNamesUsed(QString::fromUtf8(file.readAll()), names))
                found << root.relativeFilePath(file.fileName()) + QStringLiteral(": ") + use;
        }
    }
    found.sort();
    return found;
}

QSet<QString> namesOf(const ControlTable &table)
{
    QSet<QString> names;
    for (const ControlSpec &spec : table)
        names.insert(spec.name);
    return names;
}

QSet<QString> pageControlNames()
{
    QSet<QString> names;
    for (const pages::PageParts &page : pages::pageParts()) {
        names.unite(namesOf(page.layout()));
        if (page.windowControls)
            names.unite(namesOf(page.windowControls()));
    }
    names.subtract(namesOf(layout::windowControls()));
    names.subtract(namesOf(layout::statusStripControls()));
    return names;
}

} // namespace

class PageControlNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void theScanNamesEveryPlantedUseAndNoDecoy()
    {
        const QSet<QString> names{"PopBank", "ListVFO", "ListBackUp", "PushReload"};
        const QString planted = QStringLiteral(
            "// \"PopBank\" in a line comment (decoy)\n"
            "/* \"ListVFO\" in a block comment (decoy) */\n"
            "auto *bank = get(QStringLiteral(\"PopBank\")); // planted\n"
            "const char q = '\"'; find(\"ListVFO\"); // planted, after a quote's character "
            "literal\n"
            "const QString key = QStringLiteral(\"ListBackUp.\") + n; // planted, a kept key\n"
            "press(R\"x(PushReload)x\"); // planted, a raw string\n"
            "int big = 1'000; find(\"PopBank\"); // planted, after a digit separator\n"
            "show(\"PopBankX\", \"StaticBarText\", \"PopBank \"); // decoys\n"
            "show(\"text \\\"PopBank\\\" quoted\"); // decoy\n"
            "find(\"PopB\" /* joined */ \"ank\"); // planted, adjacent literals\n"
            "find(\"Pop\\x42\" \"ank\", u\"List\\126FO\"); // planted, escapes\n"
            "#define NAMED(control) #control\n"
            "press(NAMED(PushReload)); // planted, a name stringized\n"
            "find(u\"ListBack\" u\"Up.\" + n); // planted, prefixed literals joined\n"
            "find(\"PopBank\" \"X\", PopBankX, \"Pop\" + bank, L'\"'); // decoys\n"
            "find(\"ListV\\\nFO\"); // planted, a line splice inside a literal\n"
            "find(\"Pop\\  \r\nBank\", Push\\\nReload); // planted, splices: blanks, CR LF, a "
            "name\n"
            "find(R\"(ListV\\\nFO)\"); // decoy, a raw string keeps its lines\n"
            "// a comment joined to the next line \\\nfind(\"PopBank\"); // decoy\n"
            "#define QB_PART \"VFO\"\n"
            "find(QStringLiteral(\"List\" QB_PART)); // planted, a macro of the file\n"
            "  #  define QB_WHOLE \"Push\" QB_RE \\\n \"load\" // decoy, QB_RE is no macro\n"
            "#define QB_RE \"Re\"\n"
            "#define QB_KEY QB_BACK \"Up.\"\n"
            "#define QB_BACK \"ListBack\"\n"
            "find(QB_BACK \"Up.\", \"Push\" QB_RE \"load\"); // planted twice, macros joined\n"
            "#define QB_CALL(x) \"List\" x\n"
            "find(QB_CALL(\"VFO\")); // decoy, a macro taking arguments\n"
            "find(QB_KEY); // planted, its parts defined after it, before its use\n"
            "#undef QB_PART\n"
            "find(\"List\" QB_PART); // decoy, no longer defined\n");
        QCOMPARE(
            pageNamesUsed(planted, names),
            (QStringList{"PopBank", "ListVFO", "ListBackUp.", "PushReload", "PopBank", "PopBank",
                         "PopBank", "ListVFO", "PushReload", "ListBackUp.", "ListVFO", "PopBank",
                         "PushReload", "ListVFO", "ListBackUp.", "PushReload", "ListBackUp."}));
    }

    // The walk reads every file of the two folders, a table included from a .inc or .inl file
    // as much as a .cpp, and leaves the own windows' files alone.
    void theWalkNamesEveryPlantedFileAndNoDecoy()
    {
        const QDir planted(test::folderFromEnvironment("QB_SOURCE_DIR") +
                           QStringLiteral("/tests/arch/planted_control_names"));
        int files = 0;
        QCOMPARE(usesBelow(planted, {"PopBank", "ListBackUp"}, files),
                 (QStringList{"src/app/planted_bank_names.inc: PopBank",
                              "src/app/planted_page.cpp: PopBank",
                              "src/documents/planted_keys.inl: ListBackUp."}));
        QCOMPARE(files, 4);
    }

    // What a row offers the window and the documents by name is a control of its own tables.
    void rowsNameTheirOwnControls()
    {
        int named = 0;
        for (const pages::PageParts &page : pages::pageParts()) {
            QSet<QString> own = namesOf(page.layout());
            if (page.windowControls)
                own.unite(namesOf(page.windowControls()));
            for (const char *name :
                 {page.bankChoice, page.bankLists, page.registerList, page.reload}) {
                if (!name)
                    continue;
                ++named;
                QVERIFY2(own.contains(QLatin1String(name)),
                         qPrintable(QLatin1String(page.title) + QStringLiteral(" names ") +
                                    QLatin1String(name) + QStringLiteral(", not its control")));
            }
        }
        QVERIFY2(named > 0, "no row names a control");
    }

    void windowAndDocumentsSpellNoPageControl()
    {
        const QSet<QString> names = pageControlNames();
        QVERIFY2(names.contains(QStringLiteral("PopBank")) &&
                     !names.contains(QStringLiteral("TabMain")),
                 "the pages' control names were not gathered");
        const QDir source(test::folderFromEnvironment("QB_SOURCE_DIR"));
        int files = 0;
        const QStringList found = usesBelow(source, names, files);
        QVERIFY2(files > 0, "no source file read");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QB_TEST_MAIN(PageControlNamesTest)
#include "test_page_control_names.moc"
