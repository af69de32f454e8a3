#include "ui/Notifier.h"

#include "ui/ShownText.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace qb {
namespace {

// Every box's text goes through boxText, so that no text a file or the radio gave can push the
// box or its buttons off the screen, and is shown as plain text: a stored "<img ...>" or "<h1>"
// is not rich text to lay out.
void setBoxText(QMessageBox &box, const QString &text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(boxText(text));
}

// The window a box or a file dialog opens over, centred on it: the active window, or, while none
// is (a file dialog has just closed and the window manager has not given the program's window
// back yet, as an import's questions come), the open modal dialog or else the program's main
// window. A box with no window over it would centre on the screen, half off the window.
QWidget *boxOwner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->isVisible() && qobject_cast<const QMainWindow *>(w);
    });
    return main == windows.cend() ? nullptr : *main;
}

class BoxNotifier final : public Notifier
{
public:
    // How often an open question that follows its text looks at it again.
    static constexpr int kFollowMs = 100;

    void message(const QString &text) override { messageWithDetails(text, QString()); }

    // The details stand in the box's own scrolling text behind "Show Details...", so that a list
    // of any length is reachable whole while the box still fits the screen.
    void messageWithDetails(const QString &text, const QString &details) override
    {
        QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok, boxOwner());
        setBoxText(box, text);
        if (!details.isEmpty())
            box.setDetailedText(details);
        box.exec();
    }

    void beep() override { QApplication::beep(); }

protected:
    Answer yesNo(const QString &text) override
    {
        return yesNoFollowing([text] { return text; });
    }

    Answer yesNoFollowing(const std::function<QString()> &text) override
    {
        return question(text, QString());
    }

    Answer yesNoWithDetails(const QString &text, const QString &details) override
    {
        return question([text] { return text; }, details);
    }

    Answer question(const std::function<QString()> &text, const QString &details)
    {
        const QString first = text();
        if (first.isEmpty())
            return Answer::Yes;
        QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::NoButton,
                        boxOwner());
        setBoxText(box, first);
        if (!details.isEmpty())
            box.setDetailedText(details);
        box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        box.setDefaultButton(no);
        // The text is looked at again while the box is open; one that says nothing more closes
        // it.
        QTimer follow;
        follow.setInterval(kFollowMs);
        QObject::connect(&follow, &QTimer::timeout, &box, [&box, &text] {
            const QString now = text();
            if (now.isEmpty())
                box.done(QMessageBox::Yes);
            else if (boxText(now) != box.text())
                setBoxText(box, now);
        });
        follow.start();
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }

    Answer ignoreAbort(const QString &text) override
    {
        QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::NoButton,
                        boxOwner());
        setBoxText(box, text);
        QPushButton *ignore = box.addButton(QStringLiteral("Ignore"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
        box.setDefaultButton(ignore);
        box.exec();
        return box.clickedButton() == ignore ? Answer::Ignore : Answer::Abort;
    }

public:
    QString openFileName(const QString &caption, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(boxOwner(), caption, QString(), filter);
    }

    QString saveFileName(const QString &caption, const QString &defaultName,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(boxOwner(), caption, defaultName, filter);
    }
};

std::unique_ptr<Notifier> &current()
{
    static std::unique_ptr<Notifier> instance = std::make_unique<BoxNotifier>();
    return instance;
}

// A notifier that takes over the boxes and the beep for a while: the questions and the file
// dialogs go on at once, to the notifier in use.
class ForwardingNotifier : public Notifier
{
public:
    QString openFileName(const QString &caption, const QString &filter) override
    {
        return current()->openFileName(caption, filter);
    }
    QString saveFileName(const QString &caption, const QString &defaultName,
                         const QString &filter) override
    {
        return current()->saveFileName(caption, defaultName, filter);
    }

protected:
    Answer yesNo(const QString &text) override { return current()->askYesNo(text); }
    Answer yesNoWithDetails(const QString &text, const QString &details) override
    {
        return current()->askYesNo(text, details);
    }
    Answer yesNoFollowing(const std::function<QString()> &text) override
    {
        return current()->askYesNoFollowing(text);
    }
    Answer ignoreAbort(const QString &text) override { return current()->askIgnoreAbort(text); }
};

// The messages of one command, gathered while a GatheredMessages lives; questions and file
// dialogs go on at once.
class GatheringNotifier final : public ForwardingNotifier
{
public:
    void message(const QString &text) override
    {
        // Five pages keep their defaults in one file: when it cannot be saved, each says so
        // in the same words, and the box says it once.
        if (!messages.contains(text))
            messages.append(text);
    }
    void messageWithDetails(const QString &text, const QString &details) override
    {
        message(text);
        // Pages that share a file name it in the same words.
        if (!details.isEmpty() && !detailLists.contains(details))
            detailLists.append(details);
    }
    void beep() override { beeped = true; }

    QStringList messages;
    QStringList detailLists;
    bool beeped = false;
};

// The questions open now, the boxes and beeps waiting for them to close, in their order (a beep
// is an entry without text).
struct HeldBox
{
    bool beep = false;
    QString text;
    QString details;
};

int &openQuestions()
{
    static int open = 0;
    return open;
}

QList<HeldBox> &heldBoxes()
{
    static QList<HeldBox> held;
    return held;
}

// The posted say of the held boxes goes with this.
QObject &heldOwner()
{
    static QObject owner;
    return owner;
}

void sayHeldBoxes()
{
    // A question opened meanwhile holds them on; its close posts this again.
    if (openQuestions() > 0)
        return;
    for (const HeldBox &held : std::exchange(heldBoxes(), {})) {
        if (held.beep)
            notifier().beep();
        else
            notifier().messageWithDetails(held.text, held.details);
    }
}

// What notifier() is while a question is open: boxes wait, questions and file dialogs go on.
class HoldingNotifier final : public ForwardingNotifier
{
public:
    void message(const QString &text) override { heldBoxes().append({false, text, {}}); }
    void messageWithDetails(const QString &text, const QString &details) override
    {
        heldBoxes().append({false, text, details});
    }
    void beep() override { heldBoxes().append({true, {}, {}}); }
};

HoldingNotifier &holding()
{
    static HoldingNotifier instance;
    return instance;
}

// Counts a question open for as long as it is; the last one closed lets the held boxes out.
class QuestionOpen
{
public:
    QuestionOpen() { ++openQuestions(); }
    ~QuestionOpen()
    {
        if (--openQuestions() == 0 && !heldBoxes().isEmpty())
            QTimer::singleShot(0, &heldOwner(), [] { sayHeldBoxes(); });
    }
    QuestionOpen(const QuestionOpen &) = delete;
    QuestionOpen &operator=(const QuestionOpen &) = delete;
};

GatheringNotifier *&gathering()
{
    static GatheringNotifier *active = nullptr;
    return active;
}

} // namespace

Notifier &notifier()
{
    if (GatheringNotifier *gathered = gathering())
        return *gathered;
    if (openQuestions() > 0)
        return holding();
    return *current();
}

Notifier::Answer Notifier::askYesNo(const QString &text)
{
    const QuestionOpen open;
    return yesNo(text);
}

Notifier::Answer Notifier::askYesNo(const QString &text, const QString &details)
{
    const QuestionOpen open;
    return details.isEmpty() ? yesNo(text) : yesNoWithDetails(text, details);
}

Notifier::Answer Notifier::askYesNoFollowing(const std::function<QString()> &text)
{
    const QuestionOpen open;
    return yesNoFollowing(text);
}

Notifier::Answer Notifier::askIgnoreAbort(const QString &text)
{
    const QuestionOpen open;
    return ignoreAbort(text);
}

Notifier::Answer Notifier::yesNoFollowing(const std::function<QString()> &text)
{
    const QString now = text();
    return now.isEmpty() ? Answer::Yes : yesNo(now);
}

GatheredMessages::GatheredMessages()
{
    // The outermost gathering says everything; one inside it adds to it.
    if (!gathering()) {
        auto gathered = std::make_unique<GatheringNotifier>();
        gathering() = gathered.get();
        own_ = std::move(gathered);
    }
}

GatheredMessages::~GatheredMessages()
{
    if (!own_)
        return;
    gathering() = nullptr;
    auto *gathered = static_cast<GatheringNotifier *>(own_.get());
    if (gathered->beeped)
        current()->beep();
    if (!gathered->messages.isEmpty())
        current()->messageWithDetails(gathered->messages.join(QStringLiteral("\n\n")),
                                      gathered->detailLists.join(QStringLiteral("\n\n")));
}

void setNotifier(std::unique_ptr<Notifier> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<BoxNotifier>();
}

} // namespace qb
