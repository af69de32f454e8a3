#include "link/LinkWords.h"

#include "link/Request.h"
#include "link/SerialLink.h"

#include <QList>
#include <QLocale>

namespace qb {
namespace {

QString errorName(int code)
{
    switch (code) {
    case SerialLink::kAccessDenied:
        return QStringLiteral("AccessDenied");
    case SerialLink::kPortNotFound:
        return QStringLiteral("PortNotFound");
    case SerialLink::kInvalidOptions:
        return QStringLiteral("InvalidOptions");
    default:
        return {};
    }
}

} // namespace

const QString &LinkWords::lineDown(bool router)
{
    return router ? kRouterDisconnected : kPortClosed;
}

QString LinkWords::lineEnded(bool sentBefore, bool router)
{
    return (sentBefore ? kLineGone : kLineMissing).arg(lineDown(router));
}

QString LinkWords::radioSilent(bool router, int baud)
{
    if (router)
        return kRadioSilentRouter;
    return kRadioSilent.arg(QLocale(QLocale::English).toString(baud));
}

QString LinkWords::stopped(const QString &command, bool keyed)
{
    return (keyed ? kStoppedKeyed : kStopped).arg(command);
}

QString LinkWords::openFailureMessage(int code, bool withErrorWord)
{
    return kPortFailed + QStringLiteral("\n\n") +
           (withErrorWord ? QStringLiteral("Error ") : QString()) + QString::number(code) +
           QStringLiteral(" -  ") + errorName(code);
}

QString LinkWords::unansweredMessage(const QStringList &requests)
{
    const qsizetype count = requests.size();
    QString text = count == 1 ? QStringLiteral("1 request was not answered:")
                              : QStringLiteral("%1 requests were not answered:").arg(count);
    // In the order they were sent; the same request again counts on its first line.
    QStringList names;
    QList<int> times;
    for (const QString &request : requests) {
        const qsizetype known = names.indexOf(request);
        if (known >= 0) {
            ++times[known];
        } else {
            names.append(request);
            times.append(1);
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        text += QLatin1Char('\n') + names.at(i);
        if (times.at(i) > 1)
            text += QStringLiteral(" (%1 times)").arg(times.at(i));
    }
    return text;
}

QString LinkWords::takenBackMessage(const QStringList &requests)
{
    QStringList names;
    for (const QString &request : requests) {
        if (!names.contains(request))
            names.append(request);
    }
    return kTakenBackWritesHeading + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
}

} // namespace qb
