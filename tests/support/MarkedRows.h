#pragma once
// What the end-to-end tests of rows waiting to be written share (channels marked "Write", the
// registers marked "X"): the user's "Use" of a row, and the data rows of a question each command
// asks before it replaces marked rows.

#include "ui/Notifier.h"

#include <QString>

#include <initializer_list>

namespace qb {
class ListBox;
}

namespace qb::test {

class WindowFixture;

// The controls of a page's "Use": the table, the field that shows the selected row by its cell
// in `shownColumn` (null: none to wait for), the frequency field, the button, and the row's mark;
// and the page's "Save Default" and "Load Default" buttons.
struct UseControls
{
    const char *list;
    const char *shown;
    int shownColumn;
    const char *frequency;
    const char *use;
    bool (*marked)(const ListBox &list, int row);
    const char *saveDefault;
    const char *loadDefault;
};

// "Memories": ListMem, its editor's channel field, EditQRG1, PushUse1 and the "Write" box;
// PushSave1 and PushLoad1.
extern const UseControls kMemoryUse;
// "VFO Register": ListVFO, EditQRG5, PushUse5 and the "X"; PushSave5 and PushLoad5.
extern const UseControls kRegisterUse;

// The user selects the row, types a frequency in kHz ("14100,5") and presses "Use"; the row is
// then marked.
void useFrequency(WindowFixture &f, const UseControls &controls, int row, const QString &kHz);

// A command that asks before it replaces marked rows, and its question.
struct CommandQuestion
{
    const char *command;
    QString question;
};

// The columns "command", "answer" and "question", and two rows a command: answered No, then Yes.
void addQuestionRows(std::initializer_list<CommandQuestion> rows);

// The commands that load over marked rows, as the user gives them ("Load Default" of the page,
// "Load all Default", "Load all from...", "Load Bank from...", "*.csv Import..."), each beside
// the command that saves the file it loads. saveForLoad saves, so that the load brings back what
// the page held then; load runs the load. A command that asks for a file is given path. False
// when the command is none of those or its menu item is not there.
bool saveForLoad(WindowFixture &f, const UseControls &page, const QString &command,
                 const QString &path);
bool load(WindowFixture &f, const UseControls &page, const QString &command, const QString &path);

} // namespace qb::test
