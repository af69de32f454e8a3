#include "ui/RefusedWrites.h"

#include "link/ReplyDispatch.h"
#include "ui/Notifier.h"
#include "ui/PageHost.h"

#include <QStringList>
#include <QTimer>

namespace qb {

namespace {

QString heading(RefusedWrites::Names names)
{
    return names == RefusedWrites::Names::Registers
               ? QStringLiteral("Not written, the TRX refused these registers:")
               : QStringLiteral("Not written, the TRX refused these values:");
}

} // namespace

RefusedWrites::RefusedWrites(ReplyDispatch &dispatch, const QString &followerName, Names names,
                             Answered answered)
    : answers_([](const Write &waiting, QByteArrayView body) { return waiting.body == body; })
    , heading_(heading(names))
    , answered_(std::move(answered))
{
    dispatch.setFollower(followerName,
                         [this](const QString &, const QByteArray &body) { onBody(body); });
}

void RefusedWrites::follow(const QList<Write> &writes)
{
    answers_.addWrites(writes);
}

void RefusedWrites::queue(PageHost &host, const QList<Write> &writes)
{
    for (const Write &write : writes)
        host.queue(makeTrxFrame(write.body));
    follow(writes);
}

void RefusedWrites::onBody(const QByteArray &body)
{
    const WriteAnswers<Write>::Outcome outcome = answers_.follow(body);
    if (answered_ && outcome.taken)
        answered_(*outcome.taken, false);
    if (answered_ && outcome.refused)
        answered_(*outcome.refused, true);
    if (outcome.passRefusals.isEmpty())
        return;
    QStringList names;
    for (const Write &write : outcome.passRefusals) {
        if (!names.contains(write.name))
            names.append(write.name);
    }
    const QString text = heading_ + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
    QTimer::singleShot(0, &posted_, [text] {
        notifier().beep();
        notifier().message(text);
    });
}

} // namespace qb
