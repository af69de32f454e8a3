#pragma once
// A Notifier for tests: it opens no box. It records every message, beep and question, answers
// questions from a queue (or with a default answer when the queue is empty) and hands out
// scripted paths for the file dialogs (an empty path, the user's cancel, when none is left).
//
//     auto &notes = qb::test::ScriptedNotifier::install();
//     notes.queueYesNo(qb::Notifier::Answer::Yes);
//     notes.queueSavePath(dir.filePath("IC7K_Memory.plist"));
//     ... run the command ...
//     QCOMPARE(notes.messages(), QStringList{"Not a Memory File !!!"});
//     QCOMPARE(notes.beeps(), 1);
//
// Modal mode stands in for boxes that run the event loop while they are open:
//
//     notes.setModal(true, [&] { ... what arrives while the first box is open ... });
//     QTRY_COMPARE(notes.messages().size(), 2);
//     QCOMPARE(notes.deepestNesting(), 1);

#include "ui/Notifier.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace qb::test {

class ScriptedNotifier final : public qb::Notifier
{
public:
    // Puts a fresh scripted notifier in place of the program's and returns it. It stays in place
    // until the next install() or qb::setNotifier(nullptr).
    static ScriptedNotifier &install();

    // What was shown and asked, in order.
    const QStringList &messages() const { return m_messages; }
    const QStringList &questions() const { return m_questions; }
    // The details of each question, in order: empty for one asked without.
    const QStringList &questionDetails() const { return m_questionDetails; }
    int beeps() const { return m_beeps; }
    // Every event in one list: "message: ...", "beep", "yes/no: ...", "ignore/abort: ...",
    // "open: caption", "save: caption".
    const QStringList &log() const { return m_log; }
    // Captions, default names and filters the file dialogs were opened with.
    struct FileDialog
    {
        QString caption;
        QString defaultName;
        QString filter;
    };
    const QList<FileDialog> &openDialogs() const { return m_openDialogs; }
    const QList<FileDialog> &saveDialogs() const { return m_saveDialogs; }
    void clear();

    // Answers handed out in order; when none is queued the default answer is given.
    void queueYesNo(Answer answer) { m_yesNo.push_back(answer); }
    void queueIgnoreAbort(Answer answer) { m_ignoreAbort.push_back(answer); }
    void setDefaultYesNo(Answer answer) { m_defaultYesNo = answer; }
    void setDefaultIgnoreAbort(Answer answer) { m_defaultIgnoreAbort = answer; }
    // Paths the file dialogs return in order; an empty path is a cancel.
    void queueOpenPath(const QString &path) { m_openPaths.push_back(path); }
    void queueSavePath(const QString &path) { m_savePaths.push_back(path); }

    void message(const QString &text) override;
    // Recorded as message(text); the details apart, one entry a box (empty for a box without).
    void messageWithDetails(const QString &text, const QString &details) override;
    const QStringList &details() const { return m_details; }
    void beep() override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &defaultName,
                         const QString &filter) override;

    // A real message box runs the event loop while it is open, so whatever was posted runs
    // inside it. In modal mode message() does the same after recording the text: it calls
    // whileOpen (when given) and runs the posted events, counting how deeply boxes nest. It
    // never runs the loop more than kNestingLimit boxes deep, so a fault shows as a count, not
    // as a stack overflow.
    static constexpr int kNestingLimit = 8;
    void setModal(bool modal, std::function<void()> whileOpen = {});
    // What happens while a Yes/No question is open, before it is answered (the queue of frames
    // a real box's event loop would let grow or shrink); none by default.
    void setWhileAsking(std::function<void(const QString &question)> whileAsking)
    {
        m_whileAsking = std::move(whileAsking);
    }
    bool isModal() const { return m_modal; }
    int openBoxes() const { return m_openBoxes; }
    int deepestNesting() const { return m_deepestNesting; }
    // What each question showed when it was answered, in order: its text, or for one that
    // follows its text (askYesNoFollowing) the text as it was then, empty when it had nothing
    // left to ask and closed by itself.
    const QStringList &questionsAnswered() const { return m_questionsAnswered; }
    // Message boxes and beeps that came while a question was open, over it.
    int overQuestions() const { return m_overQuestions; }

protected:
    Answer yesNo(const QString &text) override;
    // Recorded as yesNo(text); the details apart (questionDetails).
    Answer yesNoWithDetails(const QString &text, const QString &details) override;
    // Asked with the text as it is; while it is open (whileAsking) the text may change, and the
    // answer is given to the text as it is then. A text that says nothing then closes the
    // question with Yes, and takes no queued answer.
    Answer yesNoFollowing(const std::function<QString()> &text) override;
    Answer ignoreAbort(const QString &text) override;

private:
    // follow: the text of a question that follows it; none for a fixed one.
    Answer ask(const QString &asked, const std::function<QString()> &follow);

    QStringList m_messages;
    QStringList m_details;
    // The details of the box messageWithDetails is opening.
    QString m_nextDetails;
    QStringList m_questions;
    QStringList m_questionDetails;
    // The details of the question yesNoWithDetails is asking.
    QString m_nextQuestionDetails;
    QStringList m_questionsAnswered;
    int m_asking = 0;
    int m_overQuestions = 0;
    QStringList m_log;
    int m_beeps = 0;
    QList<FileDialog> m_openDialogs;
    QList<FileDialog> m_saveDialogs;
    std::deque<Answer> m_yesNo;
    std::deque<Answer> m_ignoreAbort;
    std::deque<QString> m_openPaths;
    std::deque<QString> m_savePaths;
    // The defaults are the buttons a user who just presses Return would choose.
    Answer m_defaultYesNo = Answer::No;
    Answer m_defaultIgnoreAbort = Answer::Ignore;
    bool m_modal = false;
    std::function<void()> m_whileOpen;
    std::function<void(const QString &)> m_whileAsking;
    int m_openBoxes = 0;
    int m_deepestNesting = 0;
};

} // namespace qb::test
