#include "ScriptedNotifier.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <optional>

namespace qb::test {
namespace {

template<typename T>
std::optional<T> takeFirst(std::deque<T> &queue)
{
    if (queue.empty())
        return std::nullopt;
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

} // namespace

ScriptedNotifier &ScriptedNotifier::install()
{
    auto notifier = std::make_unique<ScriptedNotifier>();
    ScriptedNotifier &ref = *notifier;
    qb::setNotifier(std::move(notifier));
    return ref;
}

void ScriptedNotifier::clear()
{
    m_messages.clear();
    m_details.clear();
    m_questions.clear();
    m_questionDetails.clear();
    m_questionsAnswered.clear();
    m_overQuestions = 0;
    m_log.clear();
    m_beeps = 0;
    m_openDialogs.clear();
    m_saveDialogs.clear();
    m_deepestNesting = 0;
}

void ScriptedNotifier::setModal(bool modal, std::function<void()> whileOpen)
{
    m_modal = modal;
    m_whileOpen = std::move(whileOpen);
}

void ScriptedNotifier::messageWithDetails(const QString &text, const QString &details)
{
    // message() records the box (and, modal, may record the boxes opened while it is open); its
    // details are on record while it is open.
    m_nextDetails = details;
    message(text);
}

void ScriptedNotifier::message(const QString &text)
{
    if (m_asking > 0)
        ++m_overQuestions;
    m_details.append(std::exchange(m_nextDetails, QString()));
    m_messages.append(text);
    m_log.append(QStringLiteral("message: ") + text);
    if (!m_modal)
        return;
    ++m_openBoxes;
    m_deepestNesting = std::max(m_deepestNesting, m_openBoxes);
    if (m_openBoxes <= kNestingLimit) {
        if (m_whileOpen)
            m_whileOpen();
        QCoreApplication::processEvents();
    }
    --m_openBoxes;
}

void ScriptedNotifier::beep()
{
    if (m_asking > 0)
        ++m_overQuestions;
    ++m_beeps;
    m_log.append(QStringLiteral("beep"));
}

ScriptedNotifier::Answer ScriptedNotifier::yesNo(const QString &text)
{
    return ask(text, {});
}

ScriptedNotifier::Answer ScriptedNotifier::yesNoWithDetails(const QString &text,
                                                            const QString &details)
{
    m_nextQuestionDetails = details;
    return ask(text, {});
}

ScriptedNotifier::Answer ScriptedNotifier::yesNoFollowing(const std::function<QString()> &text)
{
    return ask(text(), text);
}

ScriptedNotifier::Answer ScriptedNotifier::ask(const QString &asked,
                                               const std::function<QString()> &follow)
{
    m_questions.append(asked);
    m_questionDetails.append(std::exchange(m_nextQuestionDetails, QString()));
    m_log.append(QStringLiteral("yes/no: ") + asked);
    ++m_asking;
    if (m_whileAsking)
        m_whileAsking(asked);
    --m_asking;
    const QString now = follow ? follow() : asked;
    m_questionsAnswered.append(now);
    if (now.isEmpty() && follow)
        return Answer::Yes;
    return takeFirst(m_yesNo).value_or(m_defaultYesNo);
}

ScriptedNotifier::Answer ScriptedNotifier::ignoreAbort(const QString &text)
{
    m_questions.append(text);
    m_questionDetails.append(QString());
    m_log.append(QStringLiteral("ignore/abort: ") + text);
    return takeFirst(m_ignoreAbort).value_or(m_defaultIgnoreAbort);
}

QString ScriptedNotifier::openFileName(const QString &caption, const QString &filter)
{
    m_openDialogs.append({caption, QString(), filter});
    m_log.append(QStringLiteral("open: ") + caption);
    return takeFirst(m_openPaths).value_or(QString());
}

QString ScriptedNotifier::saveFileName(const QString &caption, const QString &defaultName,
                                       const QString &filter)
{
    m_saveDialogs.append({caption, defaultName, filter});
    m_log.append(QStringLiteral("save: ") + caption);
    return takeFirst(m_savePaths).value_or(QString());
}

} // namespace qb::test
