#pragma once
// The main window WinMain: its frame, its controls (built from the layout tables), its shared
// properties, its handler table, the link to the transceiver and the handler groups of every
// subsystem. There is one, reached through WinMain().
//
// Building (the constructor): properties with their initial values, the frame (900 x 480
// content, title "Quillbarrow", not resizable by the user, a menu bar), every control from the
// layout tables with its events wired to the handler table, the link, the subsystems' handlers,
// then the controls' Open events. Event_Open runs after that: WinMain() runs it when it makes
// the window; code that makes a MainWindow itself calls it.

#include "app/EndSignals.h"
#include "app/ShellHost.h"
#include "link/LinkHost.h"
#include "link/SendQueue.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"
#include "ui/Outcomes.h"
#include "ui/PageHost.h"
#include "ui/PageTabs.h"
#include "ui/Subsystem.h"
#include "ui/WindowState.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

namespace qb {

class ControlBuilder;
class DeferredPages;
class TransceiverLink;
namespace control {
class ControlPort;
struct ControlPortSettings;
} // namespace control

class MainWindow
    : public QMainWindow
    , public LinkHost
    , public PageHost
    , public ShellHost
{
    Q_OBJECT
public:
    static constexpr int kWidth = 900;
    static constexpr int kNormalHeight = 480;
    // With the live page's extra slider rows shown.
    static constexpr int kTallHeight = 580;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    WindowState &state() override { return state_; }
    const WindowState &state() const { return state_; }
    ControlRegistry &controls() override { return registry_; }
    const ControlRegistry &controls() const { return registry_; }
    HandlerTable &handlers() override { return handlers_; }

    // A control by name (and index); nullptr when the window has none (a page not built).
    template<class T>
    T *control(const QString &name, int index = kNoIndex) const
    {
        return registry_.get<T>(name, index);
    }

    // The widget that holds every control: the 900-pixel-wide content below the menu bar.
    QWidget &content() { return *content_; }

    TransceiverLink &link() { return *link_; }
    // The port other programs reach the radio through (control/ControlPort.h).
    control::ControlPort &controlPort() { return *controlPort_; }
    // Puts the control port's settings into effect: listens, or stops; a port that cannot be
    // opened is said in a box and in the status strip, and the rest works on.
    void applyControlPort(const control::ControlPortSettings &settings);
    SendQueue &ToSend();
    const QByteArray &serin() const;
    const QByteArray &serin2() const;

    // The window's own events. Event_Open runs once; Event_Close once (the close box and the
    // application quitting both come here). The close box asks Event_CancelClose first, which
    // may keep the window open (frames still waiting to be sent); quitting does not ask.
    void Event_Open();
    void Event_Close();
    bool isOpened() const { return opened_; }
    // Raises Event_KeyDown for a key; true when its handler took the key.
    bool keyDown(const QKeyEvent &event);
    bool isClosed() const { return closed_; }

    // The content's height: 480, or 580 with the extra slider rows. Bottom-anchored controls
    // follow it at once, shown or not.
    int contentHeight() const;
    void setContentHeight(int height) override;

    // Makes a handler group that lives as long as the window.
    template<class T, class... Args>
    T &addSubsystem(Args &&...args)
    {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T &result = *made;
        subsystems_.push_back(std::move(made));
        return result;
    }
    // Keeps a handler group made elsewhere (a page's installer) as long as the window.
    void addSubsystem(std::unique_ptr<Subsystem> group) { subsystems_.push_back(std::move(group)); }
    // The first group of that type, or nullptr.
    template<class T>
    T *subsystem() const
    {
        for (const auto &group : subsystems_) {
            if (auto *found = dynamic_cast<T *>(group.get()))
                return found;
        }
        return nullptr;
    }

    // What ends the program after Event_Close: QCoreApplication::quit unless replaced (tests).
    void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }
    void quitApplication();
    // The program ends as Quit ends it, but nobody is there to answer a question: a key a
    // control port client holds goes off first, what Quit saves is saved, and nothing is asked.
    // unkeyWaitMs: how long the radio is waited for to take the unkey, at most.
    void endAsQuit(int unkeyWaitMs = EndSignals::kUnkeyWaitEndMs);
    // endAsQuit is under way: what the close would say in a box goes to the error output.
    bool endingUnattended() const { return endingUnattended_; }

    // ---- LinkHost ----
    bool PortIsOpen() const override { return state_.PortIsOpen; }
    void setPortIsOpen(bool open) override { state_.PortIsOpen = open; }
    bool UseMKforTRX() const override { return state_.UseMKforTRX; }
    void setUseMKforTRX(bool router) override { state_.UseMKforTRX = router; }
    bool ShowErrors() const override { return state_.ShowErrors; }
    void setShowErrors(bool show) override { state_.ShowErrors = show; }
    SerialLink &TX() override;
    RouterSocket &IPCRouter() override;
    void setStaticStatus(const QString &text) override;
    QString StaticCount() const override;
    void setStaticCount(const QString &text) override;
    bool realTimeShown() const override;
    bool breakOnReply() const override;
    int pollPeriod() const override;
    void setPollPeriod(int ms) override;
    void message(const QString &text) override;
    void beep() override;
    // The link's unanswered requests join the pages' words on the command, said in one box when
    // it is done.
    void batchEnded(const QList<RequestEnd> &unanswered, const QString &why) override;
    // A stopped command's words, said at once in a box of their own.
    void stopSaid(const QList<RequestEnd> &unanswered, const QString &why) override;
    // The progress text, the bar and "Stop" of the status strip.
    void showProgress(const CommandProgress &progress) override;
    void DoEvents(int ms) override;

    // ---- PageHost (controls, handlers and state above); openPort also for ShellHost ----
    bool openPort() override;
    bool openPortQuietly() override;
    bool lineComesBackByItself() const override;
    bool linkCanCarryFrames() const override;
    using PageHost::queue;
    // The control port's requests and its unkey belong to no user's command.
    RequestId queue(const TrxFrame &frame, const RequestPurpose &purpose) override;
    RequestId queueFirst(const TrxFrame &frame, const RequestPurpose &purpose) override;
    LineBytes straightToLine(const TrxFrame &frame) const override;
    RequestId queueInTurn(const TrxFrame &frame, const RequestPurpose &purpose) override;
    RequestId queueAgain(const Request &given, const TrxFrame &frame) override;
    void setAskingAgain(bool on) override;
    void queueLatest(const TrxFrame &frame, const QByteArray &prefix) override;
    void dropWaiting(const QByteArray &prefix) override;
    QueuePlace keepPlace(qsizetype frames) override;
    QList<RequestId> fillPlace(QueuePlace place, const QList<TrxFrame> &frames,
                               const QList<RequestPurpose> &purposes = {}) override;
    QList<TrxFrame> waitingFrames() const override;
    ReplyDispatch &replyDispatch() override;
    void writeToTX(const TrxFrame &frame) override;
    void xmitWait() override;
    Page livePage() const override;
    bool mayWriteStartValues(Page page) override;

    // ---- ShellHost ----
    bool portOpenOrRouterConnected() const override;
    void showPreferences() override;
    bool memoryClipboardEmpty() const override;
    void settleMemoryTable() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The window's own key-down and mouse-wheel events (Event_KeyDown, Event_MouseWheel): what
    // the focused control leaves unhandled reaches the window's handlers, with EventArgs. On the
    // live page the arrow keys come first, whatever has the focus (ArrowKeyFilter); while a
    // command runs, Escape stops it, whatever has the focus (EscapeStops).
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void buildFrame();
    void buildControls();
    void installLinkHandlers();
    // What the user does through a control or a menu command (not a timer, not the line) is a
    // command: named by the menu command, or the page shown and the button.
    void runAsCommand(QObject *sender, const std::function<void()> &run);
    // The sender of a command is the user's own hand on the radio: a control of the live page,
    // or the window's keys while that page is shown. Its frames go also while the transmitter
    // is keyed.
    bool movesByUsersHand(const QWidget *sender) const;
    // The link's requests that no page named, and why the batch ended, join the command's box.
    void collectBatch(const QList<RequestEnd> &unanswered, const QString &why);

    // Declared before the controls' holder so that they outlive every control.
    WindowState state_;
    ControlRegistry registry_;
    HandlerTable handlers_;
    std::unique_ptr<ControlBuilder> builder_;
    std::unique_ptr<DeferredPages> pages_;
    std::unique_ptr<TransceiverLink> link_;
    // Made after the link and taken down before it: its requests go through the link.
    std::unique_ptr<control::ControlPort> controlPort_;
    // What each command left undone, said once when it is done; made with the link.
    std::unique_ptr<OutcomeCollector> outcomes_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    QWidget *content_ = nullptr;
    std::function<void()> quit_;
    bool endingUnattended_ = false;
    QPoint wheelRest_; // wheel turns below one step, kept for the next event
    bool opened_ = false;
    bool closed_ = false;
    // The strip shows a command's progress (StaticBarText and ProgressMem are its).
    bool progressShown_ = false;
};

// The one main window, made (built and opened) on first use.
MainWindow &WinMain();
// The main window if one exists, else nullptr; never makes one.
MainWindow *existingWinMain();

} // namespace qb
