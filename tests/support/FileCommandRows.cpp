/*
 * Joins a fixed table of menu commands with the rows a test supplies, and carries each row through
 * to the boxes the window gave. addFileCommandRows() writes the table's entry and the caller's
 * words into QTest columns, and FileCommand::fetch() reads them back in the test function, so the
 * column names and types must change in both together. path() and box() then make the real path
 * and the expected words, and runFileCommand() returns what was said, for comparison. The window
 * must be running by then, which startWithEveryDefaultsFile() sees to.
 */
#include "support/FileCommandRows.h"

#include "app/MenuBar1.h"
#include "support/Watchdog.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// QTest stores a column's values by their metatype. The macro specialises a template of the global
// namespace, so it stands outside qb::test.
Q_DECLARE_METATYPE(qb::test::LinkMode)

namespace qb::test {

namespace {

// A file command of the File and Memory menus: where its file is, the file's name, the page on
// show and the menu command.
struct FileCommandOf
{
    const char *name;
    Where where;
    const char *file;
    Page page;
    const char *item;
};

// Names must differ, since the lookup takes the first match. The menu item alone does not tell
// rows apart: "FileLoadfromFile" stands for four pages, and CW/RTTY and Setup even share the file,
// so there only the page on show differs.
constexpr FileCommandOf kFileCommands[] = {
    {"Load all from...", Where::Chosen, "IC7K_Settings.plist", Page::CwRtty, "FileLoadasfromFile"},
    {"Load all from..., binary", Where::Chosen, "IC7K_Settings.bplist", Page::CwRtty,
     "FileLoadasfromFile"},
    {"Save all as...", Where::Chosen, "IC7K_Settings.plist", Page::CwRtty, "FileSaveastoFile"},
    {"Save all as text file...", Where::Chosen, "IC-7000.txt", Page::CwRtty, "FileSaveastextfile"},
    {"Load Bank from...", Where::Chosen, "IC7K_Memory.plist", Page::Memories, "MemoryLoadBank"},
    {"Save Bank as...", Where::Chosen, "IC7K_Memory.plist", Page::Memories, "MemorySaveBankas"},
    {"*.csv Import...", Where::Chosen, "IC-7000.csv", Page::Memories, "MemoryCSVImport"},
    {"*.csv Export...", Where::Chosen, "IC-7000.csv", Page::Memories, "MemorycsvExport"},
    {"Memories Load Default", Where::Preferences, "Quillbarrow0.plist", Page::Memories,
     "FileLoadfromFile"},
    {"Memories Save Default", Where::Preferences, "Quillbarrow0.plist", Page::Memories,
     "FileSavetoFile"},
    {"VFO Register Load Default", Where::Preferences, "Quillbarrow6.plist", Page::VfoRegister,
     "FileLoadfromFile"},
    {"VFO Register Save Default", Where::Preferences, "Quillbarrow6.plist", Page::VfoRegister,
     "FileSavetoFile"},
    {"CW/RTTY Load Default", Where::Preferences, "Quillbarrow.plist", Page::CwRtty,
     "FileLoadfromFile"},
    {"CW/RTTY Save Default", Where::Preferences, "Quillbarrow.plist", Page::CwRtty,
     "FileSavetoFile"},
    {"Setup Load Default", Where::Preferences, "Quillbarrow.plist", Page::Setup,
     "FileLoadfromFile"},
    {"Setup Save Default", Where::Preferences, "Quillbarrow.plist", Page::Setup, "FileSavetoFile"},
    {"Load all Default", Where::Preferences, "Quillbarrow.plist", Page::CwRtty,
     "FileLoadallfromFile"},
    {"Save all Default", Where::Preferences, "Quillbarrow.plist", Page::CwRtty,
     "FileSavealltoFile"},
};

const FileCommandOf &fileCommand(const char *name)
{
    for (const FileCommandOf &command : kFileCommands) {
        if (qstrcmp(command.name, name) == 0)
            return command;
    }
    qFatal("no file command \"%s\" in the table of file commands", name);
}

} // namespace

void addFileCommandRows(const QList<FileCommandRow> &rows, const QList<LinkMode> &modes)
{
    // The values of a row are streamed in the order of the columns, so the mode's column has to
    // come first, as the mode does in the rows below.
    if (!modes.isEmpty())
        QTest::addColumn<LinkMode>("mode");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("said");
    const auto add = [](QTestData &data, const FileCommandRow &row) {
        const FileCommandOf &command = fileCommand(row.name);
        data << int(command.where) << QString::fromLatin1(command.file) << tabOf(command.page)
             << QString::fromLatin1(command.item) << row.said;
    };
    if (modes.isEmpty()) {
        for (const FileCommandRow &row : rows)
            add(QTest::newRow(row.name), row);
        return;
    }
    for (const LinkMode mode : modes) {
        for (const FileCommandRow &row : rows) {
            // The mode goes in before add() appends the other five values. Two modes over three
            // rows give six QTest rows, those of the first mode together.
            add(QTest::addRow("%s, %s", linkModeName(mode), row.name) << mode, row);
        }
    }
}

FileCommand FileCommand::fetch()
{
    // Fetched as int, as it was stored, so Where needs no metatype of its own; the mode is no part
    // of this struct.
    QFETCH(int, where);
    QFETCH(QString, file);
    QFETCH(int, tab);
    QFETCH(QString, item);
    QFETCH(QString, said);
    return {Where(where), file, tab, item, said};
}

QString FileCommand::path(const QTemporaryDir &dir, const TestSandbox &sandbox) const
{
    return where == Where::Chosen ? dir.filePath(file) : sandbox.preferencesFile(file);
}

QString FileCommand::box(const QString &path, const QString &preferencesFolder) const
{
    QString shown = said;
    // The folder goes in before the path: the other way round, a "#" in the path would be taken
    // for the folder's mark.
    shown.replace("#", QDir::toNativeSeparators(preferencesFolder));
    return shown.replace("@", QDir::toNativeSeparators(path));
}

bool chooseMenuItem(WindowFixture &f, const QString &item)
{
    auto *menu = qobject_cast<MenuBar1 *>(f.window().menuBar());
    return menu && menu->choose(item) && f.drain();
}

QString startWithEveryDefaultsFile(WindowFixture &f, void (*prepare)(WindowFixture &))
{
    if (!f.start())
        return f.errorString();
    if (prepare)
        prepare(f);
    // Saved only after prepare, so that the files hold the values it set.
    if (!chooseMenuItem(f, QStringLiteral("FileSavealltoFile")))
        return QStringLiteral("Save all Default did not run");
    const QStringList said = f.notifier().messages();
    return said.isEmpty() ? QString() : "Save all Default said: " + said.join(QLatin1Char('|'));
}

QStringList runFileCommand(WindowFixture &f, int tab, const QString &item, const QString &path)
{
    // The page is switched before the notifier and the radio's record are cleared, so what the
    // switch itself says or sends does not count as the command's.
    f.control<TabPanel>(QStringLiteral("TabMain"))->setValue(tab);
    f.notifier().clear();
    f.radio().clearReceived();
    // Both kinds of dialog are given the path, because the same steps serve loads and saves.
    f.notifier().queueOpenPath(path);
    f.notifier().queueSavePath(path);
    const Watchdog watchdog(QTest::currentDataTag() ? QTest::currentDataTag() : qPrintable(item));
    // A command that failed comes back as a message, so a comparison with the expected boxes shows
    // the reason.
    if (!chooseMenuItem(f, item))
        return {"the command " + item + " did not run"};
    return f.notifier().messages();
}

} // namespace qb::test
