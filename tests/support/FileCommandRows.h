#pragma once
// The File and Memory menus' file commands as rows of a data-driven end-to-end test: the file a
// command meets (one a dialog gives, or one in the preferences folder), the page on show, the
// menu command and the box it gives; and the steps such a test takes on the window.

#include "support/WindowFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace qb::test {

// Where a command's file is: the one a dialog gives, or one in the preferences folder.
enum class Where { Chosen, Preferences };

// One command over one file and the box it gives, "@" the file's path, "#" the preferences
// folder. The command is named as the File and Memory menus' table of file commands names it
// (FileCommandRows.cpp: where its file is, the file's name, the page on show, the menu command):
// "Save all as...", "Load all from...", "Load all from..., binary" (a binary property list),
// "Save all as text file...", "Load Bank from...", "Save Bank as...", "*.csv Import...",
// "*.csv Export...", "<page> Load Default" and "<page> Save Default" of "Memories",
// "VFO Register", "CW/RTTY" and "Setup", "Load all Default", "Save all Default".
struct FileCommandRow
{
    const char *name;
    QString said;
};

// The columns "where" (Where as int), "file", "tab", "item" and "said", a QTest row a row; with
// modes, a column "mode" (LinkMode) first and each row once a mode, tagged "serial, <name>" or
// "router, <name>". A row naming no command of the table ends the test program.
void addFileCommandRows(const QList<FileCommandRow> &rows, const QList<LinkMode> &modes = {});

// The current QTest row of addFileCommandRows().
struct FileCommand
{
    Where where;
    QString file;
    int tab;
    QString item;
    QString said;

    static FileCommand fetch();
    // The file's path: in dir when a dialog gives it, else in the preferences folder.
    QString path(const QTemporaryDir &dir, const TestSandbox &sandbox) const;
    // The box as the row spells it, with the paths put in.
    QString box(const QString &path, const QString &preferencesFolder) const;
};

// Chooses a menu command and waits for the line; false when there is no such command or the
// line does not go quiet.
bool chooseMenuItem(WindowFixture &f, const QString &item);

// Starts the window and saves every defaults file, so that they are all there and sound and only
// the file a test spoils is said; prepare runs before the save (values the files are to hold).
// Empty when it went so, else what went wrong.
QString startWithEveryDefaultsFile(WindowFixture &f, void (*prepare)(WindowFixture &) = nullptr);

// Runs a command with the page tab on show, the dialogs (if any) giving path, under a watchdog
// (a command that blocks in the system fails the test program); the boxes it gave.
QStringList runFileCommand(WindowFixture &f, int tab, const QString &item, const QString &path);

} // namespace qb::test
