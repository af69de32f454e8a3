#include "ui/PageEncoders.h"

#include "link/Codecs.h"
#include "ui/Notifier.h"

namespace qb {
namespace {

std::optional<QByteArray> refuse(const char *encoder)
{
    notifier().beep();
    notifier().message(QStringLiteral("Number to high in '%1'").arg(QLatin1String(encoder)));
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> Make1BCD(int n)
{
    if (auto bytes = bcd1(n))
        return bytes;
    return refuse("Make1BCD");
}

std::optional<QByteArray> Make2BCD(int n)
{
    if (auto bytes = bcd2(n))
        return bytes;
    return refuse("Make2BCD");
}

} // namespace qb
