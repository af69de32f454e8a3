#include "app/DisplayOpening.h"

#include <QtGlobal>

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qb {
namespace {

// One opening at a time: Qt's message handler is a plain function.
QtMessageHandler g_before = nullptr;
QString g_why;
bool g_opening = false;
struct Held
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<Held> &held()
{
    static QList<Held> words;
    return words;
}

void whileOpening(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held().append({type, QByteArray(context.category), text});
        return;
    }
    // Qt gives up on every platform it tried: its words name plugins, not what the user can do.
    const QByteArray line = missingDisplayText(g_why).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    std::_Exit(kNoDisplayStatus);
}

} // namespace

DisplayOpening::DisplayOpening(const QStringList &arguments, const DisplayEnvironment &environment)
{
    Q_ASSERT(!g_opening);
    g_why = displayNotOpened(arguments, environment);
    g_opening = true;
    g_before = qInstallMessageHandler(whileOpening);
}

DisplayOpening::~DisplayOpening()
{
    opened();
}

void DisplayOpening::opened()
{
    if (!g_opening)
        return;
    g_opening = false;
    qInstallMessageHandler(g_before);
    for (const Held &word : std::exchange(held(), {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, word.category.constData());
        if (g_before)
            g_before(word.type, context, word.text);
    }
}

} // namespace qb
