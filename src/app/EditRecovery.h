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
// The file is outside input: a file that does not read whole is named, restores nothing and is
// moved aside, never written over.

#include "pages/channels/MarkedEdits.h"
#include "ui/PostedOnce.h"
#include "ui/Subsystem.h"

#include <QObject>
#include <QString>

#include <optional>

namespace qb {

class MainWindow;

class EditRecovery : public Subsystem
{
public:
    static inline const QString kFileName = QStringLiteral("QuillbarrowRecovery.plist");
    // Where a recovery file that did not read whole is moved.
    static inline const QString kDamagedName = QStringLiteral("QuillbarrowRecovery.damaged.plist");

    explicit EditRecovery(MainWindow &window);

    // The full paths of the two files in the preferences folder.
    static QString filePath();
    static QString damagedPath();
    // The question the start asks about the edits kept.
    static QString question(const MarkedEdits &edits);

    // At start, once every page has started: offers back what the file keeps, then keeps the
    // edits from here on.
    void offerBack();
    // At the window's close: an end nobody answers for writes the file now, whole; a clean one
    // removes it.
    void closing(bool unattended);

private:
    void follow(QObject *control);
    void keep();
    void refuseDamaged(const QString &problem);

    MainWindow &window_;
    // The file follows the lists only once its old content was offered back.
    bool keeping_ = false;
    // What the file holds; nothing while it is not known to hold anything.
    std::optional<MarkedEdits> kept_;
    // A failed write is said once.
    bool failureSaid_ = false;
    PostedOnce posted_{[this] { keep(); }};
    // The lists' signals go with it.
    QObject context_;
};

} // namespace qb
