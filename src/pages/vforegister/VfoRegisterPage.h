#pragma once
// The "VFO Register" page: the 39 band-stacking registers in the table ListVFO, the editor row
// below it, reading and writing the registers with the radio, the page's default files, the
// register decoder GetVFO, through which the "Real Time" page's band buttons
// (pages/realtime/BandButtons.h) recall a register onto the VFO.
//
// The table's cells are the page's state. A row shows the radio's whole answer to the page's
// own read of its register, or what the user or a file put there. A register the radio did not
// give whole when the page asked (refused, silent, an answer of another length or with a value
// no register holds) is left unread: its cells are emptied, as the memory table empties a
// channel it could not read, its label is marked as a control not read is (ui/UnreadMark.h), it
// is named once the read is over, and a write leaves it out and names it until it is read again
// or set. The page reaches its controls by name through the
// window's registry, installs its handlers under the names the controls' events call and talks
// to the radio only through the window's PageHost.

#include "civ/BandRegister.h"
#include "pages/channels/EditorRefresh.h"
#include "pages/common/StoredControl.h"
#include "ui/FollowedReads.h"
#include "ui/Outcomes.h"
#include "ui/RefusedWrites.h"
#include "ui/Subsystem.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <span>

class QComboBox;
class QLineEdit;

namespace qb {

class ControlRegistry;
class HandlerTable;
class ListBox;
class PageHost;

class VfoRegisterPage : public Subsystem
{
public:
    explicit VfoRegisterPage(PageHost &host);
    VfoRegisterPage(const VfoRegisterPage &) = delete;
    VfoRegisterPage &operator=(const VfoRegisterPage &) = delete;

    // The handler names this page installs.
    static QStringList handlerNames();
    // The default file of the table, in the preferences folder.
    static QString defaultFileName();
    // The supplied registers, beside the program.
    static QString suppliedFileName();

    // ---- The table ----
    void ListVFO_Open();
    bool ListVFO_HeaderPressed();
    bool ListVFO_CellBackgroundPaint();
    void ListVFO_Change();

    // ---- The editor row ----
    void EditQRG5_GotFocus();
    void EditQRG5_LostFocus();
    void PopMode5_Change();
    void PopRXSub5_Change();
    void PopTXSub5_Change();
    void PopDTCS5_Change();
    void PushUse5_Action();

    // ---- The radio ----
    void PushRead5_Action();
    void PushWrite5_Action();
    // The decoder of every body beginning 1A 01. It takes only answers: to the page's own reads,
    // which fill their rows, and to a band button's read, which goes onto the VFO.
    void GetVFO(const QByteArray &body);

    // ---- Files ----
    void PushSave5_Action();
    void PushLoad5_Action();
    void PushDefault5_Action();

    // Whether a write waits for the radio to report its frequency.
    bool writeWaitsForFrequency() const { return pendingWrite_.has_value(); }

private:
    void installHandlers();
    ListBox *list() const;
    int rowOf(const QString &name) const;
    bool matchText(const QString &name, const QString &text) const;
    void clearCode() const;
    // The editor row is in use only while a register is selected; with none it is empty (the
    // start rows, an empty field) and disabled, so "Use" has no register to check against.
    void followSelection(ListBox &table);
    void showSelection();
    void emptyEditor() const;
    // The editor follows its register when the row changes under it (a read, a load): posted
    // (editorRefresh_), so that a register's cells arriving one by one are shown once.
    void showRowAgain();
    void showRow(int row);
    void showRowCells(int row);
    // What the editor shows: the frequency field's text and the popups' rows.
    QStringList editorState() const;
    // The row and its cells as the editor took them, and the editor as it then stood.
    void rememberShown(int row);
    QStringList rowCells(int row) const;

    // The answer to the page's read of a row: the register after 1A 01.
    void takeAnswer(int row, const QByteArray &data);
    // The radio did not give the row's register whole: its cells are emptied and its label
    // marked unread, saying why.
    void leaveUnread(int row, const QString &why);
    // A band button's read answered: the register goes onto the VFO when it is the one the
    // latest press asked for.
    void recallAnswered(const civ::BandRegister &reg);
    void BandChange(const civ::ChannelDataSet &set);
    void followReplies();

    struct NotWritten
    {
        QStringList refused; // "20m/2: Mode unknown": rows the radio cannot take
        QStringList unread;  // "20m/2": rows left unread by the page's last read of them
    };
    // Queues the registers to write; the rows left out.
    NotWritten writeRegisters(int liveBand);
    // "Write All" is ticked, and no register holds anything to send.
    bool nothingToWrite() const;
    // Says which rows were not written; later: from the event loop, not at once.
    void reportNotWritten(const NotWritten &left, bool later);
    void checkPendingWrite();
    // The write that waited for the frequency is given up; why: the words that say so.
    void givePendingWriteUp(const QString &why);
    // A register's mark goes when the radio takes it and stays when the radio refuses it.
    void registerAnswered(const NamedWrite &write, RequestOutcome outcome);

    ControlRegistry &registry_;
    HandlerTable &handlers_;
    PageHost &host_;
    // A write waits for the radio's frequency, which decides the register it puts on the VFO;
    // the command's box waits with it.
    std::optional<OutcomeWait> pendingWrite_;
    int pendingTicks_ = 0;
    // The frequency read the write waits on; 0 once it ended.
    RequestId frequencyReadId_ = 0;
    QTimer pendingTimer_;
    RefusedWrites refusals_;
    // The page's reads of the registers, each keyed by its row.
    FollowedReads reads_;
    // Rows a read of the page's left unread, with why; one still empty is left out of a write and
    // named.
    QHash<int, QString> unreadRows_;
    // Rows of the writes in flight that the radio refused: a later frame of the same register
    // (the live one has several) taken does not clear its mark.
    QSet<int> refusedRows_;
    // The editor's following of the table's selection ends with the page.
    QObject selectionFollower_;
    int shownRow_ = -1;
    QStringList shownCells_;
    QStringList shownEditor_;
    EditorRefresh editorRefresh_{[this] { showRowAgain(); }};
};

// The installer in the window's subsystem list.
std::unique_ptr<Subsystem> installVfoRegisterPage(PageHost &host);

// What the settings document keeps of the page: the table ListVFO, under the key of its defaults
// file.
std::span<const StoredControl> vfoRegisterStoredControls();

} // namespace qb
