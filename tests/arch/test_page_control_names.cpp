// The window (src/app/) and the documents (src/documents/) reach a page's controls only through
// what its row offers (pages/PageParts.h: the bank choice, the bank lists, the register list, the
// reload, the binding rows, the report part) or an interface: no string literal of theirs,
// outside comments, is the name of a control a page's tables make, or that name followed by "."
// (the form of a kept key, "ListBackUp.0"). The names are every row's `layout` and
// `windowControls`, less the window's own controls (app/WindowLayout.h). Literals are read as the
// compiler reads them: comments, character literals ('"') and raw strings are told apart.
// Not read: the About window's and the Preferences dialog's files (app/AboutWindow.*,
// app/WinConfig.*), windows of their own whose controls' names ("StaticText1", "PushCancel")
// pages reuse. Not caught: a name put together at run time, a handler bound by a page
// control's name (QB_HANDLER), a literal in a macro from another folder. The scan is first run on
// planted text and must name each planted use and no decoy. Each control a row names for them is
// one its own tables make.

#include "app/WindowLayout.h"
#include "pages/PageParts.h"
#include "support/RunPaths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

using namespace qb;

namespace {

// The string literals of C++ source text outside comments, in order.
QStringList stringLiterals(const QString &text)
{
    QStringList literals;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto identifierChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'R' && i + 1 < n && text[i + 1] == u'"' &&
                   (i == 0 || !identifierChar(text[i - 1]) || text[i - 1] == u'8' ||
                    text[i - 1] == u'u' || text[i - 1] == u'U' || text[i - 1] == u'L')) {
            const qsizetype open = text.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString closing = u')' + text.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = text.indexOf(closing, open + 1);
            literals << text.mid(open + 1, (end < 0 ? n : end) - open - 1);
            i = end < 0 ? n : end + closing.size();
        } else if (c == u'"' || c == u'\'') {
            QString body;
            ++i;
            while (i < n && text[i] != c && text[i] != u'\n') {
                if (text[i] == u'\\' && i + 1 < n) {
                    body += text[i + 1];
                    i += 2;
                } else {
                    body += text[i++];
                }
            }
            ++i;
            if (c == u'"')
                literals << body;
        } else if (identifierChar(c)) {
            // A digit separator (1'000) is no character literal.
            while (i < n && (identifierChar(text[i]) ||
                             (text[i] == u'\'' && i + 1 < n && identifierChar(text[i + 1]))))
                ++i;
        } else {
            ++i;
        }
    }
    return literals;
}

// The page control names the text's literals spell, in order.
QStringList pageNamesUsed(const QString &text, const QSet<QString> &pageNames)
{
    QStringList used;
    for (const QString &literal : stringLiterals(text)) {
        const QString name = literal.section(u'.', 0, 0);
        if (pageNames.contains(name) && (literal == name || literal[name.size()] == u'.'))
            used << literal;
    }
    return used;
}

// Windows of their own, with their own controls.
const QSet<QString> kOwnWindows{QStringLiteral("AboutWindow"), QStringLiteral("WinConfig")};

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
            "show(\"text \\\"PopBank\\\" quoted\"); // decoy\n");
        QCOMPARE(pageNamesUsed(planted, names),
                 (QStringList{"PopBank", "ListVFO", "ListBackUp.", "PushReload", "PopBank"}));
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
        QStringList found;
        int files = 0;
        for (const char *folder : {"src/app", "src/documents"}) {
            QDirIterator it(source.filePath(QLatin1String(folder)), {"*.h", "*.cpp"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (kOwnWindows.contains(QFileInfo(file.fileName()).completeBaseName()))
                    continue;
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
                ++files;
                for (const QString &use : pageNamesUsed(QString::fromUtf8(file.readAll()), names))
                    found << source.relativeFilePath(file.fileName()) + QStringLiteral(": ") + use;
            }
        }
        QVERIFY2(files > 0, "no source file read");
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

QB_TEST_MAIN(PageControlNamesTest)
#include "test_page_control_names.moc"
