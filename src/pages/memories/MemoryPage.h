#pragma once
// The "Memories" page: the memory table ListMem and its hidden bank lists ListBackUp(0..4), the
// editor row below the table, reading and writing the bank on show, the reply decoder
// GetMemory, the bank switch and the Memory menu's commands.
//
// The page keeps no channel data of its own: the table's cells are the state. It reaches the
// controls by name through the window's registry, puts its handlers into the window's handler
// table under the names the controls' events call, and talks to the radio only through the
// window's PageHost (openPort, queue), which also holds CurrentBank and memclip. Construct it after
// the controls are built and before their Open events run.

#include "link/Request.h"
#include "pages/channels/BankTables.h"
#include "pages/channels/EditorRefresh.h"
#include "pages/channels/MemoryRow.h"
#include "pages/memories/ChannelRuns.h"
#include "pages/memories/MemoryReply.h"
#include "pages/memories/MemoryTableOps.h"
#include "ui/AskAgainOnce.h"
#include "ui/ControlSpec.h"
#include "ui/Subsystem.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qb {

class ControlRegistry;
class HandlerTable;
class ListBox;
class PageHost;
class ReplyDispatch;
class Timer;

class MemoryPage
    : public Subsystem
    , public BankTables
{
public:
    // The "Real Time" memory display decoder; called with the body's bytes without 1A, 00 and
    // the bank.
    using MemoryDisplayDecoder = std::function<void(const QByteArray &raw)>;

    explicit MemoryPage(PageHost &host);
    MemoryPage(const MemoryPage &) = delete;
    MemoryPage &operator=(const MemoryPage &) = delete;

    // The handler names this page installs, in install order.
    static QStringList handlerNames();

    // ---- Reply decoder (the reply dispatch's "GetMemory") ----
    // The body as the line delivered it; the dispatch's text of it is not needed.
    void GetMemory(const QByteArray &body);
    // The end of each memory request (link/Request.h). A write's mark goes when the radio takes
    // it (FB) and stays when it is refused or not answered; once every write of a pass has
    // ended, one message names those. A read the radio refused or did not answer leaves its row
    // unread and is named in the read's message; one not answered in time while the radio
    // answered later ones is asked again first (ui/AskAgainOnce.h). Answers true for the page's
    // own requests, which it names itself.
    bool MemoryRequestEnded(const RequestEnd &end);
    // Plugs GetMemory into the link's reply dispatch, and MemoryRequestEnded in as a follower of
    // the requests' ends.
    void installDecoder(ReplyDispatch &dispatch);
    // GetMemoryReal of the "Real Time" page; unset, the page's memory display is not updated.
    void setGetMemoryReal(MemoryDisplayDecoder decoder) { getMemoryReal_ = std::move(decoder); }

    // ---- Memory table ----
    void ListMem_Open();
    void ListBackUp_Open(int index);
    bool ListMem_CellBackgroundPaint();
    bool ListMem_HeaderPressed();
    bool ListMem_DragReorderRows();
    void TimerListMem_Action();
    // Numbers channels from - 1 on by their rows' places, marking those a drag changed
    // (MemoryTableOps renumberMovedRows).
    void RenumberListMem(int from);
    // A drop leaves its rows under their old channel numbers and unmarked until TimerListMem
    // renumbers and marks the bank (BankTables).
    void settleRenumbering() override;

    // ---- Transfer ----
    void PushRead1_Action();
    void PushWrite1_Action();

    // ---- Editor ----
    void ListMem_Change();
    void CheckSplit_Action();
    void EditName_GotFocus();
    void EditQRG1_GotFocus();
    void EditQRG2_GotFocus();
    void EditQRG1_LostFocus();
    void EditQRG2_LostFocus();
    void PushCancel_Action();
    void PopMode1_Change() { popModeChange(1); }
    void PopMode2_Change() { popModeChange(2); }
    void PopRXSub1_Change() { popRxSubChange(1); }
    void PopRXSub2_Change() { popRxSubChange(2); }
    void PopTXSub1_Change() { popTxSubChange(1); }
    void PopTXSub2_Change() { popTxSubChange(2); }
    void PopDTCS1_Change() { popDtcsChange(1); }
    void PopDTCS2_Change() { popDtcsChange(2); }
    void PushBlank_Action();
    void PushUse1_Action();

    // ---- Banks ----
    void PopBank_Change();
    void PushSave1_Action();
    void PushLoad1_Action();

    // ---- Memory menu (each answers False to the menu framework) ----
    bool MemoryCut_Action();
    bool MemoryCopy_Action();
    bool MemoryPaste_Action();
    bool MemoryInsertBlank_Action();
    bool MemoryInsertfromClipboard_Action();
    bool MemoryEraseallandwriteTRX_Action();

    // What the Memory menu may offer now (the shell's menu enabling, on the "Memories" page).
    struct MenuState
    {
        bool cutCopy = false;     // at least one row selected
        bool pasteInsert = false; // ... and the clipboard holds an entry
        bool insertBlank = false; // exactly one row selected
        bool erase = true;
    };
    MenuState menuState() const;

    // ---- For the document files (BankTables) ----
    // The internal memory clipboard (one list of cells 1..18 per row).
    const MemoryClip &memclip() const;
    MemoryTable tableOnShow() const override;
    void storeBankOnShow() override;
    bool loadTableOnShow(const QList<QStringList> &stored, QString *problem = nullptr) override;
    // How a message names a bank's default before what became of its file: "The default of
    // bank A: ".
    static QString bankDefaultWords(int bank);
    // The bank default file of a bank 0..4: "Quillbarrow0.plist" ... "Quillbarrow4.plist".
    static QString bankDefaultFileName(int bank);

private:
    void installHandlers();
    ListBox *listMem() const;
    ListBox *listBackUp(int bank) const;
    void selectRowByText(const QString &name, const QString &text) const;
    void showToneCells(int set, const QString &rxSub, const QString &txSub, const QString &dtcs,
                       const QString &code) const;

    // The editor never holds a row that "Use" would store over another channel: whenever the
    // rows under it change (a load, a bank switch, an import, a clipboard command, a reply) it
    // shows the selected row again, or is emptied when none is selected. The list's model
    // reports every change; they are gathered into one refresh on the event loop, so a whole
    // table written at once shows once.
    void followRowChanges(ListBox &list);
    void showRowsAgain();
    void emptyEditor();

    void popModeChange(int set);
    void popRxSubChange(int set);
    void popTxSubChange(int set);
    void popDtcsChange(int set);

    void reportOutOfBounds(int row);
    void reportOutOfBoundsRepeats();
    void sayRefusedReports();
    void sayWritePass();
    // A channel's row, in the table or its bank's hidden list; nullptr when there is none.
    ListBox *listOfChannel(int bank, int channel) const;
    // Queues the page's channel requests and follows them to their ends.
    void queueReads(const QList<QByteArray> &frames);
    void queueWrites(const QList<QByteArray> &frames);
    // Whether raw is the echo of a write of the page's still waiting for its end.
    bool ownWriteEcho(const QByteArray &raw) const;
    // Whether a record for the channel may land: the radio answered a read of it, or no read of
    // the page is under way (a report outside a read).
    bool takeAsked(int bank, int channel);
    void leaveChannelUnread(int bank, int channel, const QString &why);
    void updateRealTimePart(const MemoryReport &report);
    // The list that holds the reported channel's row: the table, or its bank's hidden list.
    ListBox *listOfReport(const MemoryReport &report) const;
    void leaveUnread(const MemoryReport &report);
    void fileIntoBankList(int bank, int channel, const QString &name);
    void writeTable(const MemoryTable &table);
    // Says why the rows a clipboard command put into the table cannot stay; true when it said so.
    bool refusePasted(const MemoryTable &table, const QList<int> &rows, const QString &what) const;
    // Asks before an insert of `inserted` rows pushes a channel or a mark out of the bank.
    bool mayPushOut(const MemoryTable &table, int inserted) const;
    // Asks before Insert from Clipboard at `selectedRow` leaves clipboard rows out because they
    // do not fit in the bank, and refuses when none fits.
    bool mayLeaveOut(int selectedRow, int entries) const;
    int bankOnShowNumber() const;

    ControlRegistry &registry_;
    HandlerTable &handlers_;
    PageHost &host_;
    MemoryDisplayDecoder getMemoryReal_;
    // The page's channel requests not yet ended: bank, channel and frame; for a write, also the
    // row's cells as they were when its frame was made, which its end compares the row with.
    struct ChannelRequest
    {
        int bank = 0;
        int channel = 0;
        QByteArray frame;
        MemoryRow written;
    };
    QHash<RequestId, ChannelRequest> reads_;
    QHash<RequestId, ChannelRequest> writes_;
    // Channels whose read the radio answered, whose record has not been filed yet.
    QList<std::pair<int, int>> asked_;
    // A record that came during a read for a channel not asked: it names the read it came for.
    std::optional<std::pair<int, int>> stray_;
    // The reads that did not end in a record, not yet said: bank A, channel 26, "no answer".
    QList<ChannelFault> unreadChannels_;
    // Reads not answered in time, asked again once the line is quiet (a radio whose pace
    // changed), and what each is named if it is not: by the request given up.
    AskAgainOnce readsAgain_;
    QHash<RequestId, ChannelFault> heldBack_;
    void readAskedAgain(const RequestEnd &given, RequestId again);
    void readsLeftUnread(const QList<RequestEnd> &given);
    // The writes of the pass refused, and those not answered or never sent with why, in the
    // words every request's end is named with, not yet said.
    QList<ChannelRequest> writesRefused_;
    QList<ChannelFault> writesNotDone_;
    // Reads and writes answered lately, which an answer one too many may take back (the newest
    // last), and the writes taken back, not yet said.
    QList<std::pair<RequestId, ChannelRequest>> settled_;
    QList<ChannelRequest> writesTakenBack_;
    void keepSettled(RequestId id, const ChannelRequest &request);
    bool takeBack(const RequestEnd &end);
    // Messages wait for the event loop; going with the page, this takes them along.
    QObject postedMessages_;
    // The row the editor last showed and its cells, -1 while it shows none; a refresh of the
    // editor is waiting on the event loop.
    int shownRow_ = -1;
    MemoryRow shownCells_;
    bool followingRows_ = false;
    EditorRefresh editorRefresh_{[this] { showRowsAgain(); }};
    // "Memory out of bounds": a box is waiting or open, and how many more came meanwhile.
    bool outOfBoundsShowing_ = false;
    int outOfBoundsRepeats_ = 0;
    // The cells and fields of the channels the radio reported that no channel can hold, not yet
    // said.
    QStringList refusedCells_;
};

// The installer in the window's subsystem list: the page with its decoder GetMemory in the
// host's reply dispatch.
std::unique_ptr<Subsystem> installMemoryPage(PageHost &host);

} // namespace qb
