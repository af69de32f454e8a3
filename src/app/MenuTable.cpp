#include "app/MenuTable.h"

namespace qb {
namespace {

using Role = MenuItemSpec::Role;

MenuItemSpec item(const char *name, const char *caption, const char *shortcut, bool autoEnable,
                  Role role = Role::Plain)
{
    return {QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(shortcut),
            autoEnable, role};
}

MenuItemSpec separator(const char *name)
{
    return {QString::fromLatin1(name), QStringLiteral("-"), QString(), true, Role::Separator};
}

QList<MenuSpec> buildMenus()
{
    return {
        {QStringLiteral("FileMenu"),
         QStringLiteral("&File"),
         true,
         {
             item("AppleAbout", "About...", "", true, Role::About),
             item("ApplePreferences", "Preferences...", "Cmd+,", true, Role::Preferences),
             item("FileLoadfromFile", "Load Default", "Cmd+L", true),
             item("FileLoadallfromFile", "Load all Default", "Cmd+Option L", true),
             item("FileLoadasfromFile", "Load all from...", "", true),
             separator("UntitledSeparator1"),
             item("FileSavetoFile", "Save Default", "Cmd+S", true),
             item("FileSavealltoFile", "Save all Default", "Cmd+Option S", true),
             item("FileSaveastoFile", "Save all as...", "", true),
             item("FileSaveastextfile", "Save all as text file...", "Cmd+T", true),
             item("FileQuit", "Quit", "Cmd+Q", true, Role::Quit),
         }},
        // Alt+T and Alt+M open the two menus whose captions carry no mnemonic of their own.
        {QStringLiteral("TRCVRMenu"),
         QStringLiteral("&TRCVR"),
         true,
         {
             item("TRCVRReadfromTRX", "Read from TRX", "Cmd+R", true),
             item("TRCVRReadallfromTRX", "Read all from TRX", "Cmd+Option R", true),
             separator("UntitledSeparator"),
             item("TRCVRWritetoTRX", "Write to TRX", "Cmd+W", true),
             item("TRCVRWritealltoTRX", "Write all to TRX", "Cmd+Option W", true),
         }},
        {QStringLiteral("EditMenu"),
         QStringLiteral("&Edit"),
         true,
         {
             item("EditUndo", "&Undo", "Cmd+Z", true),
             separator("UntitledMenu0"),
             item("EditCut", "Cu&t", "Cmd+X", true),
             item("EditCopy", "&Copy", "Cmd+C", true),
             item("EditPaste", "&Paste", "Cmd+V", true),
             item("EditClear", "Clear", "", true),
         }},
        {QStringLiteral("MemoryMenu"),
         QStringLiteral("&Memory"),
         false,
         {
             item("MemoryCut", "Cut", "Cmd+option X", false),
             item("MemoryCopy", "Copy", "Cmd+option C", false),
             item("MemoryPaste", "Paste", "Cmd+Option V", false),
             item("MemoryInsertBlank", "Insert Blank ", "", false),
             item("MemoryInsertfromClipboard", "Insert from Clipboard", "Cmd+Option+I", false),
             separator("UntitledSeparator2"),
             item("MemoryEraseallandwriteTRX", "Erase all and write to TRX", "", false),
             separator("UntitledSeparator0"),
             item("MemoryLoadBank", "Load Bank from...", "", false),
             item("MemorySaveBankas", "Save Bank as...", "", false),
             separator("UntitledSeparator3"),
             item("MemoryCSVImport", "*.csv Import...", "", false),
             item("MemorycsvExport", "*.csv Export...", "", true),
             item("MemoryCHIRPExport", "Export for CHIRP...", "", true),
         }},
    };
}

QList<MenuBinding> buildBindings()
{
    // The order in which the window installs them.
    static const char *const items[] = {
        "FileLoadfromFile",   "FileSavetoFile",
        "TRCVRReadfromTRX",   "TRCVRWritetoTRX",
        "AppleAbout",         "MemoryCut",
        "MemoryCopy",         "MemoryPaste",
        "MemoryInsertBlank",  "MemoryInsertfromClipboard",
        "ApplePreferences",   "FileLoadallfromFile",
        "FileSavealltoFile",  "TRCVRReadallfromTRX",
        "TRCVRWritealltoTRX", "FileSaveastoFile",
        "FileLoadasfromFile", "MemorySaveBankas",
        "MemoryLoadBank",     "MemoryEraseallandwriteTRX",
        "FileSaveastextfile", "MemoryCSVImport",
        "MemorycsvExport",    "MemoryCHIRPExport",
    };
    QList<MenuBinding> bindings;
    for (const char *name : items) {
        const QString item = QString::fromLatin1(name);
        bindings.append({item, menuHandlerName(item)});
    }
    return bindings;
}

} // namespace

const QList<MenuSpec> &menuBarTable()
{
    static const QList<MenuSpec> menus = buildMenus();
    return menus;
}

const QList<MenuBinding> &menuHandlerTable()
{
    static const QList<MenuBinding> bindings = buildBindings();
    return bindings;
}

QString menuHandlerName(const QString &item)
{
    return QLatin1Char('_') + item + QStringLiteral("_Action");
}

} // namespace qb
