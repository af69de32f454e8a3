#pragma once
// The edits a user holds and has not written (channels marked "Write" in every bank, registers
// marked "X": pages/channels/MarkedEdits.h) outlive an end nobody could answer for: a logout, a
// shutdown, a kill, a crash. They are kept in a recovery file in the preferences folder as they
// change, the whole file written at once through a temporary one (one write on the event loop
// however many changes came before it), so that it is whole whenever the program ends; a clean
// Quit, which asked about the marks, removes it. The next start offers them back in one question;
// restored, they are in their lists with their marks again, and nothing goes to the radio until
// the user writes them.
//
// Each running instance keeps its own file (app/RecoveryFiles.h): a start offers back the files
// of instances that ended without a clean Quit, one question each naming the channels and
// registers, and never those of one that runs; two instances editing at once both keep theirs,
// and a clean Quit removes only its own. An edit of a channel or register another file's edit
// was just restored over waits in its file, named, and its file is offered first at the next
// start: no set waits twice behind the same other, and every set is offered in turn.
//
// The file is outside input: a file that does not read whole, or holds nothing the program can
// restore, is named, restores nothing and is moved aside, never written over.

#include "app/RecoveryFiles.h"
#include "pages/channels/MarkedEdits.h"
#include "ui/PostedOnce.h"
#include "ui/Subsystem.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace qb {

class MainWindow;

class EditRecovery : public Subsystem
{
public:
    explicit EditRecovery(MainWindow &window);

    // The full paths of the first instance's file and of where it is moved when damaged: the
    // names a single instance has always used.
    static QString filePath();
    static QString damagedPath();
    // The question the start asks about the edits kept.
    static QString question(const MarkedEdits &edits);

    // The file this instance keeps its edits in; empty until it has kept any.
    QString ownPath() const;

    // At start, once every page has started: offers back what the files of instances that no
    // longer run keep, then keeps the edits from here on.
    void offerBack();
    // At the window's close: an end nobody answers for writes the file now, whole; a clean one
    // removes it.
    void closing(bool unattended);

private:
    // A file of an instance that ended, restored here: once this instance's own file holds its
    // edits, removed, or left holding only the edits that wait.
    struct Restored
    {
        QString path;
        std::optional<recovery::SlotLock> lock;
        MarkedEdits waiting;
    };
    // A file of an instance that ended, read whole, its lock held (or it could not be made, and
    // no one holds it).
    struct Found
    {
        int slot = 0;
        std::optional<recovery::SlotLock> lock;
        MarkedEdits edits;
        // Its edits waited at the last start.
        bool waited = false;
    };

    void follow(QObject *control);
    // The file's edits, or nothing when it is damaged (said, and moved aside).
    std::optional<Found> read(int slot, std::optional<recovery::SlotLock> lock);
    // Offers what the file holds of rows the start has not restored yet; restored gathers what
    // the start restored so far.
    void offer(Found &file, MarkedEdits &restored);
    void sayWaiting(const QString &path, const MarkedEdits &waiting);
    void keep();
    void sayNotKept(const QString &why);
    void refuseDamaged(int slot, const QString &problem);
    // This instance's file now stands for the edits: the restored files are not needed.
    void removeRestored();

    MainWindow &window_;
    // The file follows the lists only once the old files were offered back.
    bool keeping_ = false;
    // What the file holds; nothing while it is not known to hold anything.
    std::optional<MarkedEdits> kept_;
    // The slot of this instance's file, held while it runs; claimed when it first keeps edits,
    // or the slot of the first file restored.
    std::optional<recovery::SlotLock> own_;
    std::vector<Restored> restored_;
    // A failed write is said once.
    bool failureSaid_ = false;
    PostedOnce posted_{[this] { keep(); }};
    // The lists' signals go with it.
    QObject context_;
};

} // namespace qb
