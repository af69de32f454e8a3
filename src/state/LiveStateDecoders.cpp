#include "state/LiveStateDecoders.h"

#include "link/ReplyDispatch.h"
#include "ui/HandlerTable.h"
#include "ui/PageHost.h"

namespace qb {

LiveStateDecoders::LiveStateDecoders(PageHost &host)
    : context_(host)
    , frequencyMode_(context_)
    , settings_(context_)
    , real_(context_)
    , refresh_(context_)
{
    installDecoders(host.replyDispatch());
    installHandlers(host.handlers());
}

std::vector<LiveStateDecoders::NamedDecoder> LiveStateDecoders::decoders()
{
    return {
        {"GetQRG", [this](const QString &hex) { frequencyMode_.GetQRG(hex); }},
        {"GetMode", [this](const QString &hex) { frequencyMode_.GetMode(hex); }},
        {"GetReal", [this](const QString &hex) { real_.GetReal(hex); }},
        {"GetAGCx", [this](const QString &hex) { settings_.GetAGCx(hex); }},
        {"GetFilterWidth", [this](const QString &hex) { settings_.GetFilterWidth(hex); }},
        {"GetAGCTime", [this](const QString &hex) { settings_.GetAGCTime(hex); }},
        {"GetFilterShape", [this](const QString &hex) { settings_.GetFilterShape(hex); }},
    };
}

void LiveStateDecoders::installDecoders(ReplyDispatch &dispatch)
{
    for (NamedDecoder &d : decoders()) {
        dispatch.setDecoder(QString::fromLatin1(d.name),
                            [decode = std::move(d.decode)](const QString &hex, const QByteArray &) {
                                decode(hex);
                            });
    }
}

void LiveStateDecoders::installHandlers(HandlerTable &handlers)
{
    handlers.set(QStringLiteral("PushReload_Action"),
                 [this](QObject *, int) { refresh_.PushReload_Action(); });
    handlers.set(QStringLiteral("TimerReal_Action"),
                 [this](QObject *, int) { refresh_.TimerReal_Action(); });
    handlers.set(QStringLiteral("TimerSMeter_Action"),
                 [this](QObject *, int) { refresh_.TimerSMeter_Action(); });
}

std::unique_ptr<Subsystem> installLiveState(PageHost &host)
{
    return std::make_unique<LiveStateDecoders>(host);
}

} // namespace qb
