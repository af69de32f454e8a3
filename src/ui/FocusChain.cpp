#include "ui/FocusChain.h"

#include "ui/ReadingOrder.h"
#include "ui/TabPanel.h"

#include <QList>
#include <QTabBar>
#include <QWidget>

#include <vector>

namespace qb {

namespace {

bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool holdsTabControl(const QWidget *widget)
{
    for (const QWidget *child : widget->findChildren<QWidget *>()) {
        if (!child->isWindow() && takesTab(child))
            return true;
    }
    return false;
}

void appendInOrder(QWidget *container, QList<QWidget *> &chain);

// A piece of a panel: a control that takes the focus itself (its own parts, a popup's field,
// are its own), or a piece that holds such controls and is read whole.
void appendPiece(QWidget *piece, QList<QWidget *> &chain)
{
    if (auto *panel = qobject_cast<TabPanel *>(piece)) {
        chain.append(panel->tabBar());
        for (int page = 1; page <= panel->count(); ++page)
            appendInOrder(panel->page(page), chain);
    } else if (takesTab(piece)) {
        chain.append(piece);
    } else {
        appendInOrder(piece, chain);
    }
}

void appendInOrder(QWidget *container, QList<QWidget *> &chain)
{
    QList<QWidget *> pieces;
    std::vector<QRect> places;
    for (QObject *object : container->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        if (!takesTab(child) && !holdsTabControl(child))
            continue;
        pieces.append(child);
        places.push_back(child->geometry());
    }
    for (const int i : readingOrder(places))
        appendPiece(pieces[i], chain);
}

} // namespace

void chainInReadingOrder(QWidget *root)
{
    QList<QWidget *> chain;
    appendInOrder(root, chain);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace qb
