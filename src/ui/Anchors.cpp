/*
 * Recomputes a control's geometry from a stored design rectangle and lock flags when its window
 * changes size. keepAnchored stores both as dynamic properties on the control and registers it
 * with the window's AnchorKeeper, a child object that filters the window's resize events. Only
 * keepAnchored creates a keeper; applyAnchors and anchoredPlace merely look for one.
 */
#include "ui/Anchors.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace qb {
namespace {

constexpr const char *kDesignRectProperty = "qbDesignRect";
constexpr const char *kLocksProperty = "qbLocks";

// Moves and stretches the window's bottom- and right-anchored controls when it is resized.
class AnchorKeeper final : public QObject
{
public:
    explicit AnchorKeeper(QWidget *window)
        : QObject(window)
        , window_(window)
    {
        setObjectName(QStringLiteral("qbAnchorKeeper"));
        window->installEventFilter(this);
    }

    // The class declares no Q_OBJECT, so findChild tells a keeper from other objects by its name
    // alone; no other direct child of the window may carry that name.
    static AnchorKeeper *of(QWidget *window)
    {
        if (auto *keeper = window->findChild<AnchorKeeper *>(QStringLiteral("qbAnchorKeeper"),
                                                             Qt::FindDirectChildrenOnly))
            return keeper;
        return new AnchorKeeper(window);
    }

    void add(QWidget *control)
    {
        controls_.append(control);
        place(control);
    }

    void placeAll() const
    {
        // A control deleted since it was added has a null QPointer and is skipped.
        for (const QPointer<QWidget> &control : std::as_const(controls_)) {
            if (control)
                place(control);
        }
    }

    // Where the anchors put the control for the window's size now.
    QRect placeOf(const QWidget *control) const
    {
        const QRect design = control->property(kDesignRectProperty).toRect();
        const int locks = control->property(kLocksProperty).toInt();
        const int dx = window_->width() - kDesignWidth;
        const int dy = window_->height() - kDesignHeight;
        // Starting from the design rectangle, not the current geometry, keeps repeated resizes
        // from adding up. In a window 1000 wide dx is 100: a control at left 700 and 150 wide
        // moves to 800 with LockRight alone, or stays at 700 and grows to 250 with LockLeft too. A
        // window smaller than the design gives negative offsets.
        QRect r = design;
        if (locks & LockRight) {
            if (locks & LockLeft)
                r.setWidth(design.width() + dx);
            else
                r.moveLeft(design.left() + dx);
        }
        if (locks & LockBottom) {
            if (locks & LockTop)
                r.setHeight(design.height() + dy);
            else
                r.moveTop(design.top() + dy);
        }
        return r;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Resize)
            placeAll();
        // False lets the window handle its own resize as well.
        return false;
    }

private:
    void place(QWidget *control) const { control->setGeometry(placeOf(control)); }

    QWidget *window_;
    QList<QPointer<QWidget>> controls_;
};

} // namespace

void keepAnchored(QWidget *window, QWidget *control, const QRect &design, int locks)
{
    // Both properties must be set before add(), which places the control at once from them.
    control->setProperty(kDesignRectProperty, design);
    control->setProperty(kLocksProperty, locks);
    AnchorKeeper::of(window)->add(control);
}

void applyAnchors(QWidget *window)
{
    if (!window)
        return;
    if (auto *keeper = window->findChild<AnchorKeeper *>(QStringLiteral("qbAnchorKeeper"),
                                                         Qt::FindDirectChildrenOnly))
        keeper->placeAll();
}

QRect anchoredPlace(const QWidget *control)
{
    if (!control)
        return QRect();
    QWidget *window = control->parentWidget();
    if (window && control->property(kDesignRectProperty).isValid()) {
        if (auto *keeper = window->findChild<AnchorKeeper *>(QStringLiteral("qbAnchorKeeper"),
                                                             Qt::FindDirectChildrenOnly))
            return keeper->placeOf(control);
    }
    return control->geometry();
}

std::optional<QRect> designPlace(const QWidget *control)
{
    const QVariant design = control->property(kDesignRectProperty);
    if (!design.isValid())
        return std::nullopt;
    return design.toRect();
}

} // namespace qb
