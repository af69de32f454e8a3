#include "link/LinkHost.h"

#include "link/LinkWords.h"

#include <QEventLoop>
#include <QTimer>

namespace qb {

void LinkHost::DoEvents(int ms)
{
    static bool pumping = false;
    if (pumping || ms <= 0)
        return;
    pumping = true;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    pumping = false;
}

void LinkHost::showProgress(const CommandProgress &) {}

void LinkHost::batchEnded(const QList<RequestEnd> &unanswered, const QString &why)
{
    QStringList requests;
    QStringList takenBack;
    for (const RequestEnd &end : unanswered) {
        (end.outcome == RequestOutcome::TakenBack ? takenBack : requests)
            .append(describeRequest(end.request.purpose, end.frame));
    }
    QStringList parts;
    if (!why.isEmpty())
        parts.append(why);
    if (!requests.isEmpty())
        parts.append(LinkWords::unansweredMessage(requests));
    if (!takenBack.isEmpty())
        parts.append(LinkWords::takenBackMessage(takenBack));
    if (parts.isEmpty())
        return;
    beep();
    message(parts.join(QStringLiteral("\n\n")));
}

} // namespace qb
