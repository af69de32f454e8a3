#include "app/LayoutCheck.h"

#include "app/WindowLayout.h"
#include "ui/Notifier.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace qb {

QString layoutClashText(std::span<const ControlTablePart> parts)
{
    const QStringList clashes = controlClashes(parts);
    if (clashes.isEmpty())
        return {};
    return QStringLiteral("Quillbarrow cannot start: its window names a control twice. This is a "
                          "fault of the program, not of your settings or files; please report "
                          "it.\n") +
           clashes.join(QLatin1Char('\n'));
}

void refuseBrokenLayout(const QString &text)
{
    const QByteArray line = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    notifier().message(text);
    // Nothing of the half-made window may run: no handler, no close, no save of settings.
    std::_Exit(kBrokenLayoutStatus);
}

ControlTable checkedLayout(std::vector<ControlTablePart> parts)
{
    if (const QString clashes = layoutClashText(parts); !clashes.isEmpty())
        refuseBrokenLayout(clashes);
    return joinedLayout(std::move(parts));
}

} // namespace qb
