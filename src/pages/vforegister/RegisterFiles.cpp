// The page's files: "Save Default" and "Load Default" keep the whole table in the preferences
// folder; the hidden "Default" button fills bands 1 to 12 from the registers supplied beside
// the program. A file is read whole and checked before the table changes.

#include "pages/channels/MarkedRegisters.h"
#include "pages/channels/RegisterRow.h"
#include "pages/vforegister/VfoRegisterPage.h"
#include "plist/FileOpening.h"
#include "plist/Plist.h"
#include "plist/PlistLimits.h"
#include "plist/PreferencesPaths.h"
#include "ui/ControlSpec.h"
#include "ui/FileMessages.h"
#include "ui/ListBox.h"
#include "ui/Notifier.h"
#include "ui/PlistControls.h"
#include "ui/ReplaceQuestion.h"
#include "ui/ShownText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qb {
namespace {

// How a message names the page's default before what became of its file.
const QString kRegistersSubject = QStringLiteral("VFO Register");
const QString kDefaultRegistersWords = defaultOf(kRegistersSubject);

} // namespace
QString VfoRegisterPage::defaultFileName()
{
    return QStringLiteral("Quillbarrow6.plist");
}

QString VfoRegisterPage::suppliedFileName()
{
    return QStringLiteral("DefaultVFO.mem");
}

void VfoRegisterPage::PushSave5_Action()
{
    const ListBox *table = list();
    if (!table)
        return;
    // Made on the file as it is, so that its other keys survive the save.
    plist document(preferencesFile(defaultFileName()));
    SetListbox(document.root, *table);
    document.Save();
    if (document.error)
        sayNamedFileFailure(kDefaultRegistersWords, document);
}

void VfoRegisterPage::PushLoad5_Action()
{
    ListBox *table = list();
    if (!table)
        return;
    const QString path = preferencesFile(defaultFileName());
    plist document(path);
    // The user knows the page's default, not the file it is kept in: the box names the default,
    // its details the file.
    if (document.error) {
        sayDefaultNotLoaded(kRegistersSubject, document);
        return;
    }
    // Read into a list of the table's shape first: the table changes only when the file holds
    // all 39 registers.
    ListBox stored;
    stored.setObjectName(table->objectName());
    stored.setProperty("index", table->property("index"));
    stored.setColumnCount(regtable::kColumns);
    QString problem;
    if (!document.root.Exists(ControlKey(stored))) {
        problem = QStringLiteral("no register table");
    } else {
        GetListbox(document.root, stored, false);
        if (document.error) {
            sayNamedFileFailure(kDefaultRegistersWords, document);
            return;
        }
        if (stored.listCount() == regtable::kRows) {
            // Asked once the file is known to hold the registers: the load replaces them all.
            const int marked = markedRegisters(registry_);
            if (!mayReplaceMarkedRows(
                    0, marked,
                    replaceQuestion(QStringLiteral("Load the default registers"), marked)))
                return;
            // Each row keeps its own label; every write mark is cleared.
            for (int row = 0; row < regtable::kRows && row < table->listCount(); ++row) {
                for (int column = regtable::Qrg; column <= regtable::Dup; ++column)
                    table->setCell(row, column, stored.cell(row, column));
                table->setCell(row, regtable::Edit, QString());
            }
            // The register selected when the file was saved is selected again, and shown.
            const std::optional<StoredList> kept = document.root.GetStoredList(
                ControlKey(stored), regtable::kColumns, [] { return StoredList(); });
            table->setListIndex(StoredSelectionRow(*table, kept ? kept->shown : QString()));
            return;
        }
        problem = (stored.listCount() == 1 ? QStringLiteral("1 row")
                                           : QStringLiteral("%1 rows").arg(stored.listCount())) +
                  QStringLiteral(", not %1").arg(regtable::kRows);
    }
    sayNamedFileProblem(kDefaultRegistersWords, path,
                        QStringLiteral(" holds no band-stacking registers: ") + problem);
}

void VfoRegisterPage::PushDefault5_Action()
{
    ListBox *table = list();
    if (!table)
        return;
    const QString path = fileBesideApplication(suppliedFileName());
    const auto refuse = [](const QString &text) {
        notifier().beep();
        notifier().message(text);
    };
    if (!QFileInfo::exists(path)) {
        refuse(QStringLiteral("File 'DefaultVFO.mem' not found !"));
        return;
    }
    // The size is judged on the opened file, not on what the name showed before; the limit is
    // every file's (plist/PlistLimits.h), far above the 37 lines of registers.
    QFile file;
    if (const QString problem = openRegularFile(file, path, plistlimits::kMaxFileBytes);
        !problem.isEmpty()) {
        refuse(QStringLiteral("File 'DefaultVFO.mem' could not be read !\n") +
               shownPath(QDir::toNativeSeparators(path)) + QStringLiteral(": ") + problem);
        return;
    }
    const QByteArray bytes = file.read(plistlimits::kMaxFileBytes + 1);
    if (bytes.isEmpty())
        return;
    const regtable::DefaultFile parsed = regtable::parseDefaultFile(QString::fromUtf8(bytes));
    if (!parsed.problem.isEmpty()) {
        refuse(parsed.problem);
        return;
    }
    for (int row = 0; row < parsed.rows.size() && row < table->listCount(); ++row) {
        const QStringList &cells = parsed.rows.at(row);
        for (int i = 0; i < cells.size(); ++i)
            table->setCell(row, regtable::Qrg + i, cells.at(i));
    }
}

std::span<const StoredControl> vfoRegisterStoredControls()
{
    static const StoredControl rows[] = {{"ListVFO", "ListVFO", kNoIndex, SettingKind::List}};
    return rows;
}

} // namespace qb
