/*
 * Works the window's controls by name, as a user would, to mark table rows and then save and load
 * over them. Two tables of control names let useFrequency serve either page, and kLoadCommands
 * ties a command's text to the pair of menu items behind it. saveForLoad and load look up the same
 * row and pass run() one half of the pair, so a test calls them in that order with the same page,
 * command and path.
 */
#include "support/MarkedRows.h"

#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "pages/channels/MemoryRow.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace qb::test {

// The register table's column of the write mark.
constexpr int kRegisterMark = 9;

const UseControls kMemoryUse{
    "ListMem",   "EditChannel",
    ColChannel,  "EditQRG1",
    "PushUse1",  [](const ListBox &list, int row) { return list.cellCheck(row, ColWrite); },
    "PushSave1", "PushLoad1"};

// With no field to watch, useFrequency types straight after selecting the row, and the column 0
// here is never read.
const UseControls kRegisterUse{"ListVFO",
                               nullptr,
                               0,
                               "EditQRG5",
                               "PushUse5",
                               [](const ListBox &list, int row) {
                                   return list.cell(row, kRegisterMark) == QLatin1String("X");
                               },
                               "PushSave5",
                               "PushLoad5"};

namespace {

// A load over marked rows and the save of the file it loads: menu items (File, Memory), or none
// for the page's own "Save Default" and "Load Default" buttons.
struct LoadCommand
{
    const char *command;
    const char *save;
    const char *load;
    bool asksForAFile;
};

constexpr LoadCommand kLoadCommands[] = {
    {"Load Default", nullptr, nullptr, false},
    {"Load all Default", "FileSavealltoFile", "FileLoadallfromFile", false},
    {"Load all from...", "FileSaveastoFile", "FileLoadasfromFile", true},
    {"Load Bank from...", "MemorySaveBankas", "MemoryLoadBank", true},
    {"*.csv Import...", "MemorycsvExport", "MemoryCSVImport", true},
};

const LoadCommand *loadCommand(const QString &command)
{
    // The match is exact, case and dots included. The pointer returned stays good because the
    // table lasts as long as the program.
    for (const LoadCommand &row : kLoadCommands) {
        if (command == QLatin1String(row.command))
            return &row;
    }
    return nullptr;
}

// Presses the page's button, or gives the file (when the command asks for one) and chooses the
// menu item.
bool run(WindowFixture &f, const LoadCommand &row, const char *item, const char *button,
         const QString &path)
{
    if (!item) {
        auto *pressed = f.control<QPushButton>(QLatin1String(button));
        if (!pressed)
            return false;
        pressed->click();
        return true;
    }
    // The path is queued before the menu item is chosen, so that the answer is waiting when the
    // command asks for it.
    if (row.asksForAFile) {
        // This compares addresses, not text: it works because the callers pass the row's own save
        // or load pointer. An equal string from elsewhere could be taken for a load.
        if (item == row.save)
            f.notifier().queueSavePath(path);
        else
            f.notifier().queueOpenPath(path);
    }
    auto *menu = qobject_cast<MenuBar1 *>(f.window().menuBar());
    return menu && menu->choose(QLatin1String(item));
}

} // namespace

bool saveForLoad(WindowFixture &f, const UseControls &page, const QString &command,
                 const QString &path)
{
    const LoadCommand *row = loadCommand(command);
    return row && run(f, *row, row->save, page.saveDefault, path);
}

bool load(WindowFixture &f, const UseControls &page, const QString &command, const QString &path)
{
    const LoadCommand *row = loadCommand(command);
    return row && run(f, *row, row->load, page.loadDefault, path);
}

void useFrequency(WindowFixture &f, const UseControls &controls, int row, const QString &kHz)
{
    auto *list = f.control<ListBox>(QLatin1String(controls.list));
    QVERIFY(list);
    list->setListIndex(row);
    // Selecting a row may fill the editor later, from the event loop. Typing before the field
    // shows the row could have the frequency overwritten, so this retries until both texts agree
    // or the wait runs out. A failed check leaves only this function; the calling test goes on
    // with the failure recorded.
    if (controls.shown)
        QTRY_COMPARE(f.control<QLineEdit>(QLatin1String(controls.shown))->text(),
                     list->cell(row, controls.shownColumn));
    f.control<QLineEdit>(QLatin1String(controls.frequency))->setText(kHz);
    f.control<QPushButton>(QLatin1String(controls.use))->click();
    QTRY_VERIFY(controls.marked(*list, row));
}

void addQuestionRows(std::initializer_list<CommandQuestion> rows)
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Notifier::Answer>("answer");
    QTest::addColumn<QString>("question");
    for (const CommandQuestion &row : rows) {
        // The values must follow the order of the columns above. "Load Default" gives the rows
        // "Load Default, No" and "Load Default, Yes".
        QTest::addRow("%s, No", row.command)
            << QString::fromLatin1(row.command) << Notifier::Answer::No << row.question;
        QTest::addRow("%s, Yes", row.command)
            << QString::fromLatin1(row.command) << Notifier::Answer::Yes << row.question;
    }
}

} // namespace qb::test
