#include "app/MainWindow.h"

#include "app/ArrowKeyFilter.h"
#include "app/EscapeStops.h"
#include "app/ProgressStrip.h"
#include "app/QuitWhileSending.h"
#include "app/Subsystems.h"
#include "app/WinConfig.h"
#include "app/WindowLayout.h"
#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiverLink.h"
#include "pages/PageParts.h"
#include "pages/StartValuesQuestion.h"
#include "pages/channels/BankTables.h"
#include "ui/Anchors.h"
#include "ui/ControlBuilder.h"
#include "ui/DeferredPages.h"
#include "ui/EventPump.h"
#include "ui/HandlerRows.h"
#include "ui/Notifier.h"
#include "ui/OutOfSight.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"
#include "ui/Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace qb {
namespace {

MainWindow *theWindow = nullptr;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , link_(std::make_unique<TransceiverLink>(*this))
    , outcomes_(std::make_unique<OutcomeCollector>([this] { return link_->idle(); }))
{
    if (!theWindow)
        theWindow = this;
    setObjectName(QStringLiteral("WinMain"));
    // The properties' initial values are WindowState's; start-up sets the rest.
    buildFrame();
    builder_ = std::make_unique<ControlBuilder>(content_, registry_, handlers_);
    pages_ = std::make_unique<DeferredPages>(*builder_, registry_);
    new ArrowKeyFilter(*this);
    new EscapeStops(
        *this, [this] { return link_ && !link_->commandProgress().name.isEmpty(); },
        [this] { link_->stopCommand(); });
    buildControls();
    installLinkHandlers();
    installSubsystems(*this);
    controlPort_ = std::make_unique<control::ControlPort>(*this);
    link_->setFirstOnLine([this] {
        if (controlPort_)
            controlPort_->lineMade();
    });
    link_->setLineWanted([this] { return controlPort_ && controlPort_->waitsForLine(); });
    connect(controlPort_.get(), &control::ControlPort::statusChanged, this,
            [this](const control::ControlPort::Status &status) {
                if (auto *label = control<QLabel>(QStringLiteral("StaticControlPort"))) {
                    label->setText(status.text);
                    label->setToolTip(status.detail);
                }
            });
    // Last, the controls complete themselves (rows, columns, run-time items), in creation order.
    pages_->runOpenEvents();
}

MainWindow::~MainWindow()
{
    // Controls may raise events while they are taken down (a focused field loses its focus);
    // by then no handler may run, and no control may outlive the handlers' owners.
    handlers_.clear();
    pages_.reset();
    // A key a client still holds is unkeyed as the port goes, which asks whether the line (the
    // router socket among the window's controls) can carry it.
    controlPort_.reset();
    delete content_;
    content_ = nullptr;
    subsystems_.clear();
    link_.reset();
    if (theWindow == this)
        theWindow = nullptr;
}

void MainWindow::buildFrame()
{
    setWindowTitle(QStringLiteral("Quillbarrow"));
    // A document window with a title bar, close and minimise boxes and no zoom box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The program's one menu bar; the menu commands fill it.
    menuBar()->setObjectName(QStringLiteral("MenuBar1"));
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("WinMainContent"));
    content_->setFixedSize(kWidth, kNormalHeight);
    setCentralWidget(content_);
    // The window follows its content: only the program changes its size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::buildControls()
{
    builder_->setFactory(ControlKind::Serial, [](QObject *owner) { return new SerialLink(owner); });
    builder_->setFactory(ControlKind::IPCSocket,
                         [](QObject *owner) { return new RouterSocket(owner); });
    // The pages not shown are made when first shown or first used; start-up stays short. A
    // table naming a control twice ends the program before any control is made.
    pages_->build(windowLayout());
}

void MainWindow::installLinkHandlers()
{
    setMethodRows(handlers_, *link_, TransceiverLink::eventHandlers());
    handlers_.setAround(
        [this](QObject *sender, const std::function<void()> &run) { runAsCommand(sender, run); });
}

namespace {

// A caption as the strip says it: no mnemonic, no trailing dots.
QString commandWords(QString caption)
{
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

void MainWindow::runAsCommand(QObject *sender, const std::function<void()> &run)
{
    const auto *action = qobject_cast<const QAction *>(sender);
    const auto *widget = qobject_cast<const QWidget *>(sender);
    if (!link_) {
        run();
        return;
    }
    if (!action && !widget) {
        // A timer's or the line's handler queues for no command, also while a command's box or
        // question lets the event loop run.
        SendQueue &queue = link_->ToSend();
        const CommandId command = queue.command();
        queue.setCommand(0);
        run();
        queue.setCommand(command);
        return;
    }
    QString name;
    if (action) {
        name = commandWords(action->text());
    } else {
        const auto *tabs = control<TabPanel>(QStringLiteral("TabMain"));
        name = tabs ? tabs->tabs().value(tabs->value()) : QString();
        if (const auto *button = qobject_cast<const QAbstractButton *>(sender)) {
            const QString words = commandWords(button->text());
            name = name.isEmpty() ? words : name + QStringLiteral(": ") + words;
        }
    }
    link_->openCommand(name, movesByUsersHand(widget));
    // Closed however the handler leaves.
    struct Close
    {
        TransceiverLink &link;
        ~Close() { link.closeCommand(); }
    } closing{*link_};
    run();
}

bool MainWindow::movesByUsersHand(const QWidget *sender) const
{
    // A control of the live page, or a key or the wheel the window takes while it is shown
    // (they tune): the user moves the radio there, keyed or not.
    if (!sender)
        return false;
    if (sender == this)
        return realTimeShown();
    const auto *tabs = control<TabPanel>(QStringLiteral("TabMain"));
    const QWidget *live = tabs ? tabs->page(layoutPageOf(pages::livePage().page)) : nullptr;
    return live && live->isAncestorOf(sender);
}

SendQueue &MainWindow::ToSend()
{
    return link_->ToSend();
}

const QByteArray &MainWindow::serin() const
{
    return link_->serin();
}

const QByteArray &MainWindow::serin2() const
{
    return link_->serin2();
}

void MainWindow::Event_Open()
{
    if (opened_)
        return;
    opened_ = true;
    handlers_.invoke(QStringLiteral("Event_Open"), this, kNoIndex);
}

void MainWindow::Event_Close()
{
    if (closed_)
        return;
    closed_ = true;
    handlers_.invoke(QStringLiteral("Event_Close"), this, kNoIndex);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Before anything else, also before the close waits on frames still to go: a transmitter a
    // client left keyed goes off. Waited for once: not again by the close that follows the
    // close handler (the application quitting closes the window), nor after a signal's end.
    if (!closed_ && !endingUnattended_)
        controlPort_->unkeyForQuit();
    // The close may wait (frames still on their way to the radio): the window then stays open
    // and closes itself later.
    EventArgs args;
    if (!closed_ && handlers_.invoke(QStringLiteral("Event_CancelClose"), this, kNoIndex, args)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (keyDown(*event))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

bool MainWindow::keyDown(const QKeyEvent &event)
{
    // A modifier key alone types nothing; its state comes with the next key.
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return false;
    default:
        break;
    }
    EventArgs args;
    args.key = event.text();
    args.modifiers = event.modifiers();
    switch (event.key()) {
    case Qt::Key_Left:
        args.keyCode = 28;
        break;
    case Qt::Key_Right:
        args.keyCode = 29;
        break;
    case Qt::Key_Up:
        args.keyCode = 30;
        break;
    case Qt::Key_Down:
        args.keyCode = 31;
        break;
    default:
        args.keyCode = args.key.isEmpty() ? 0 : args.key.at(0).unicode();
        break;
    }
    if (args.key.isEmpty() && args.keyCode != 0)
        args.key = QChar(args.keyCode);
    return handlers_.invoke(QStringLiteral("Event_KeyDown"), this, kNoIndex, args);
}

void MainWindow::wheelEvent(QWheelEvent *event)
{
    // One step per 120 eighths of a degree, as a mouse wheel's notch; finer turns add up.
    wheelRest_ += event->angleDelta();
    EventArgs args;
    args.pos = content_->mapFrom(this, event->position().toPoint());
    args.deltaX = wheelRest_.x() / 120;
    args.deltaY = wheelRest_.y() / 120;
    args.modifiers = event->modifiers();
    wheelRest_ -= QPoint(args.deltaX * 120, args.deltaY * 120);
    if (handlers_.invoke(QStringLiteral("Event_MouseWheel"), this, kNoIndex, args))
        event->accept();
    else
        QMainWindow::wheelEvent(event);
}

void MainWindow::quitApplication()
{
    // Every event loop ends now, a box's too: a box held while a question was open (the
    // link's loss) would otherwise open after the Yes and keep the program. Qt's quit() would
    // close the window again, and wait on it.
    if (quit_)
        quit_();
    else
        QCoreApplication::exit(0);
}

void MainWindow::endAsQuit()
{
    endingUnattended_ = true;
    controlPort_->unkeyForQuit();
    // Nobody to ask whether to wait longer: the program ends, and says the radio may transmit,
    // in words as sure as the link is of the unkey's answer.
    if (controlPort_->unkeyNotTaken()) {
        const QString said = controlPort_->unkeyAnswerUnsure()
                                 ? QuitWhileSending::keyedUnsureAtExit()
                                 : QuitWhileSending::keyedAtExit();
        const QByteArray line = (said + u'\n').toLocal8Bit();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
    Event_Close();
}

int MainWindow::contentHeight() const
{
    return content_->height();
}

void MainWindow::setContentHeight(int height)
{
    if (height == content_->height())
        return;
    content_->setFixedSize(kWidth, height);
    applyAnchors(content_);
    // The strip a command's progress narrowed stays so at its new height.
    if (progressShown_) {
        if (auto *text = control<QLabel>(QStringLiteral("StaticBarText")))
            placeProgressStrip(*text, control<QWidget>(QStringLiteral("PushStop")),
                               control<QWidget>(QStringLiteral("StaticStatus")), true);
    }
    adjustSize();
    // What comes into sight, or goes out of it, as the window takes its new size.
    putOutOfSightAway(content_);
    update();
}

// ---- LinkHost ----

SerialLink &MainWindow::TX()
{
    // The layout always makes TX, through the factory installed above.
    return *registry_.get<SerialLink>(QStringLiteral("TX"));
}

RouterSocket &MainWindow::IPCRouter()
{
    return *registry_.get<RouterSocket>(QStringLiteral("IPCRouter"));
}

void MainWindow::setStaticStatus(const QString &text)
{
    if (auto *label = control<QLabel>(QStringLiteral("StaticStatus")))
        label->setText(text);
    // The link's state changed: a key a client holds is reported off once the line is gone.
    if (controlPort_)
        controlPort_->lineMayHaveChanged();
}

QString MainWindow::StaticCount() const
{
    const auto *label = control<QLabel>(QStringLiteral("StaticCount"));
    return label ? label->text() : QString();
}

void MainWindow::setStaticCount(const QString &text)
{
    if (auto *label = control<QLabel>(QStringLiteral("StaticCount")))
        label->setText(text);
}

bool MainWindow::realTimeShown() const
{
    return pageShown(registry_, pages::livePage().page);
}

bool MainWindow::breakOnReply() const
{
    const auto *box = control<QCheckBox>(QStringLiteral("CheckBreak"));
    return box && box->isChecked();
}

int MainWindow::pollPeriod() const
{
    const auto *timer = control<Timer>(QStringLiteral("TimerPoll"));
    return timer ? timer->period() : 0;
}

void MainWindow::setPollPeriod(int ms)
{
    if (auto *timer = control<Timer>(QStringLiteral("TimerPoll")))
        timer->setPeriod(ms);
}

void MainWindow::message(const QString &text)
{
    notifier().message(text);
}

void MainWindow::beep()
{
    notifier().beep();
}

void MainWindow::batchEnded(const QList<RequestEnd> &unanswered, const QString &why)
{
    collectBatch(unanswered, why);
    // A command may run more batches than this one: its box waits until it is done.
    outcomes_->sayWhenDone();
}

void MainWindow::stopSaid(const QList<RequestEnd> &unanswered, const QString &why)
{
    collectBatch(unanswered, why);
    // Now, not once the line is idle: the live page reads on, or another command runs, and
    // either would hold the stop back and take it into its own box.
    outcomes_->sayAll();
}

void MainWindow::collectBatch(const QList<RequestEnd> &unanswered, const QString &why)
{
    // The writes taken back, by page in the order their first ended.
    QList<std::pair<QString, QStringList>> takenBack;
    for (const RequestEnd &end : unanswered) {
        RequestPurpose item = end.request.purpose;
        item.page.clear(); // said under its page
        // One whose answer came too late to be told from an earlier one's says so.
        const QString described = describeRequest(item, end.frame);
        if (end.outcome == RequestOutcome::TakenBack) {
            const QString &page = end.request.purpose.page;
            auto part = std::find_if(takenBack.begin(), takenBack.end(),
                                     [&page](const auto &known) { return known.first == page; });
            if (part == takenBack.end())
                part = takenBack.insert(takenBack.end(), {page, {}});
            part->second.append(described);
            continue;
        }
        outcomes_->addUnanswered(end.request.purpose.page,
                                 end.cameLate || end.answeredLate
                                     ? described + QStringLiteral(" (") + notAnsweredWhy(end) +
                                           QLatin1Char(')')
                                     : described,
                                 !end.neverSent);
    }
    for (const auto &[page, writes] : takenBack)
        outcomes_->tell(page, TransceiverLink::takenBackMessage(writes));
    outcomes_->setHeading(why);
}

void MainWindow::showProgress(const CommandProgress &progress)
{
    auto *text = control<QLabel>(QStringLiteral("StaticBarText"));
    auto *bar = control<QProgressBar>(QStringLiteral("ProgressMem"));
    auto *stop = control<QPushButton>(QStringLiteral("PushStop"));
    if (!progress.shown()) {
        // Only what it showed: "Load all Default" has the text while it runs.
        if (std::exchange(progressShown_, false)) {
            if (text) {
                text->setVisible(false);
                placeProgressStrip(*text, stop, control<QWidget>(QStringLiteral("StaticStatus")),
                                   false);
            }
            if (bar)
                bar->setVisible(false);
        }
        if (stop)
            stop->setVisible(false);
        return;
    }
    progressShown_ = true;
    // Asked at every poll tick: the strip is measured and placed again only when its words change.
    const QString words = progress.text();
    if (text && (text->isHidden() || text->text() != words)) {
        text->setText(words);
        text->setToolTip(words);
        text->setVisible(true);
        placeProgressStrip(*text, stop, control<QWidget>(QStringLiteral("StaticStatus")), true);
    }
    if (bar) {
        bar->setMaximum(int(progress.total));
        bar->setValue(int(progress.sent));
        // The time left once the radio's pace is known, the share done until then.
        const QString left = progress.leftText();
        bar->setFormat(left.isEmpty() ? QStringLiteral("%p%") : left);
        bar->setTextVisible(true);
        bar->setVisible(true);
    }
    if (stop) {
        // A stopped command's last frame is let finish: nothing more to stop.
        stop->setVisible(!progress.stopped);
    }
}

void MainWindow::DoEvents(int ms)
{
    qb::DoEvents(ms);
}

// ---- PageHost ----

bool MainWindow::openPort()
{
    return link_->OpenPort();
}

bool MainWindow::openPortQuietly()
{
    return link_->OpenPortQuietly();
}

bool MainWindow::lineComesBackByItself() const
{
    return link_->lineComesBackByItself();
}

bool MainWindow::linkCanCarryFrames() const
{
    return link_->linkCanCarryFrames();
}

LineBytes MainWindow::straightToLine(const TrxFrame &frame) const
{
    return link_->straightToLine(frame);
}

RequestId MainWindow::queue(const TrxFrame &frame, const RequestPurpose &purpose)
{
    SendQueue &queue = link_->ToSend();
    if (purpose.page != control::ControlPort::kPurposePage)
        return queue.append(frame, purpose);
    const CommandId command = queue.command();
    queue.setCommand(0);
    const RequestId id = queue.append(frame, purpose);
    queue.setCommand(command);
    return id;
}

RequestId MainWindow::queueAgain(const Request &given, const TrxFrame &frame)
{
    SendQueue &queue = link_->ToSend();
    const CommandId command = queue.command();
    queue.setCommand(given.command);
    const RequestId id = queue.append(frame, given.purpose);
    queue.setCommand(command);
    return id;
}

void MainWindow::setAskingAgain(bool on)
{
    link_->ToSend().setAskingAgain(on);
}

RequestId MainWindow::queueFirst(const TrxFrame &frame, const RequestPurpose &purpose)
{
    const RequestId id = link_->ToSend().appendFirst(frame, purpose);
    link_->untimedQueued();
    return id;
}

RequestId MainWindow::queueInTurn(const TrxFrame &frame, const RequestPurpose &purpose)
{
    const RequestId id = link_->ToSend().appendInTurn(frame, purpose);
    link_->untimedQueued();
    return id;
}

void MainWindow::queueLatest(const TrxFrame &frame, const QByteArray &prefix)
{
    link_->ToSend().replaceOrAppend(prefix, frame);
}

void MainWindow::dropWaiting(const QByteArray &prefix)
{
    link_->ToSend().removeAll(prefix);
}

QueuePlace MainWindow::keepPlace(qsizetype frames)
{
    return link_->ToSend().keepPlace(frames);
}

QList<RequestId> MainWindow::fillPlace(QueuePlace place, const QList<TrxFrame> &frames,
                                       const QList<RequestPurpose> &purposes)
{
    return link_->ToSend().fillPlace(place, frames, purposes);
}

QList<TrxFrame> MainWindow::waitingFrames() const
{
    return link_->ToSend().frames();
}

ReplyDispatch &MainWindow::replyDispatch()
{
    return link_->replyDispatch();
}

void MainWindow::writeToTX(const TrxFrame &frame)
{
    link_->WriteToTX(frame);
}

void MainWindow::xmitWait()
{
    TX().XmitWait();
}

Page MainWindow::livePage() const
{
    return pages::livePage().page;
}

bool MainWindow::mayWriteStartValues(Page page)
{
    const Page one[] = {page};
    return qb::mayWriteStartValues(registry_, state_, one);
}

// ---- ShellHost ----

bool MainWindow::portOpenOrRouterConnected() const
{
    const auto *router = control<RouterSocket>(QStringLiteral("IPCRouter"));
    return state_.PortIsOpen || (router && router->IsConnected());
}

void MainWindow::showPreferences()
{
    WinConfig::ShowModal(*link_, this, [this](const control::ControlPortSettings &settings) {
        applyControlPort(settings);
    });
}

void MainWindow::applyControlPort(const control::ControlPortSettings &settings)
{
    const std::optional<QHostAddress> address = control::controlAddress(settings.address);
    if (!settings.on || !address) {
        controlPort_->stop();
        return;
    }
    // Listening already as asked: the clients on it stay.
    if (controlPort_->listening() && controlPort_->port() == settings.port &&
        controlPort_->address() == *address)
        return;
    if (!controlPort_->start(*address, quint16(settings.port)))
        notifier().message(controlPort_->portStatus().detail);
}

bool MainWindow::memoryClipboardEmpty() const
{
    return state_.memclip.isEmpty();
}

void MainWindow::settleMemoryTable()
{
    if (auto *banks = subsystem<BankTables>())
        banks->settleRenumbering();
}

// ---- The accessor ----

MainWindow &WinMain()
{
    if (!theWindow) {
        // Owned by the application: the window lives until the program quits. It deletes
        // itself when closed so that its controls go before the application object.
        auto *window = new MainWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Event_Open();
    }
    return *theWindow;
}

MainWindow *existingWinMain()
{
    return theWindow;
}

} // namespace qb
