#pragma once
// Everything that talks to the user outside the window's own controls: message boxes, the
// Yes/No question, the beep and the file dialogs. The program uses one instance, reached through
// notifier(); tests install a scripted one that records and answers instead of opening boxes.
// The real boxes show each text as ui/ShownText's boxText cuts it, so that they fit the screen.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qb {

class Notifier
{
public:
    enum class Answer { Yes, No, Ignore, Abort };

    virtual ~Notifier() = default;

    // A modal message box with a fixed text.
    virtual void message(const QString &text) = 0;
    // The same with details the box keeps behind a button (every line of a long list); none
    // given, it is message(text).
    virtual void messageWithDetails(const QString &text, const QString &details)
    {
        Q_UNUSED(details);
        message(text);
    }
    // The system beep.
    virtual void beep() = 0;
    // The questions. While one is open no box of notifier() opens over it, to take the click
    // meant for it: the messages and beeps wait, and are said in their order from the event loop
    // once the last question has closed.
    //
    // Yes/No with a caution icon, the second button ("No") the default.
    Answer askYesNo(const QString &text);
    // The same with details the box keeps behind a button (the whole of a text the box would
    // cut); none given, it is askYesNo(text).
    Answer askYesNo(const QString &text, const QString &details);
    // The same about something that changes while the question is open (frames going out): the
    // box shows text() as it is now, asked for again while it is open. When text() gives nothing
    // the question has nothing left to ask, and it closes as answered Yes.
    Answer askYesNoFollowing(const std::function<QString()> &text);
    // A fault with the buttons "Ignore" and "Abort".
    Answer askIgnoreAbort(const QString &text);
    // File dialogs; an empty result means the user cancelled.
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &defaultName,
                                 const QString &filter) = 0;

protected:
    // The questions as a notifier asks them.
    virtual Answer yesNo(const QString &text) = 0;
    // With details; a notifier that shows none asks the text alone.
    virtual Answer yesNoWithDetails(const QString &text, const QString &details)
    {
        Q_UNUSED(details);
        return yesNo(text);
    }
    // Without a box of its own that follows the text: asked with the text as it is now.
    virtual Answer yesNoFollowing(const std::function<QString()> &text);
    virtual Answer ignoreAbort(const QString &text) = 0;
};

// The one notifier in use. Defaults to the one that opens real boxes.
Notifier &notifier();
// Replaces the notifier (tests); passing nullptr restores the real one.
void setNotifier(std::unique_ptr<Notifier> replacement);

// One box for a command that would say several things: while one lives, the messages and the
// beep of notifier() wait, and when it goes they are said in one box (the messages in the order
// given, a blank line between them, a message given again said once); questions and file
// dialogs are asked at once. Messages
// posted to the event loop are said after it, as before.
class GatheredMessages
{
public:
    GatheredMessages();
    ~GatheredMessages();
    GatheredMessages(const GatheredMessages &) = delete;
    GatheredMessages &operator=(const GatheredMessages &) = delete;

private:
    std::unique_ptr<Notifier> own_;
};

} // namespace qb
