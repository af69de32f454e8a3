#include "ui/OutOfSight.h"

#include "ui/Anchors.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

#include <utility>
#include <vector>

namespace qb {
namespace {

constexpr const char *kKeeperName = "qbOutOfSightKeeper";
constexpr const char *kAwayProperty = "qbOutOfSight";

// Sets a flag for as long as it lives: the keeper's own changes are not the program's.
class Applying
{
public:
    explicit Applying(bool &flag)
        : flag_(flag)
        , was_(std::exchange(flag, true))
    {}
    ~Applying() { flag_ = was_; }
    Applying(const Applying &) = delete;
    Applying &operator=(const Applying &) = delete;

private:
    bool &flag_;
    bool was_;
};

class OutOfSightKeeper final : public QObject
{
public:
    explicit OutOfSightKeeper(QWidget *root)
        : QObject(root)
        , root_(root)
    {
        setObjectName(QLatin1String(kKeeperName));
        root->installEventFilter(this);
        watchWindow();
    }

    static OutOfSightKeeper *of(QWidget *root)
    {
        return root->findChild<OutOfSightKeeper *>(QLatin1String(kKeeperName),
                                                   Qt::FindDirectChildrenOnly);
    }

    enum class Kind { Hidden, HiddenAndDisabled, TabBar };

    void add(QWidget *control, Kind kind)
    {
        if (index_.contains(control))
            return;
        index_.insert(control, kept_.size());
        kept_.push_back({control, kind});
        control->installEventFilter(this);
        apply(kept_.back(), sightOf(root_));
    }

    void applyAll()
    {
        const QRect sight = sightOf(root_);
        for (Kept &kept : kept_)
            apply(kept, sight);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (watched == root_ || watched == window_) {
            if (watched == root_ && type == QEvent::ParentChange)
                watchWindow();
            if (watched == root_ && type == QEvent::Resize) {
                // The controls anchored to an edge first take their places for the new size.
                applyAnchors(root_);
            }
            if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show ||
                type == QEvent::ParentChange)
                applyAll();
            return false;
        }
        if (applying_)
            return false;
        switch (type) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange:
        case QEvent::Move:
        case QEvent::Resize:
            break;
        default:
            return false;
        }
        const auto found = index_.constFind(watched);
        if (found == index_.cend())
            return false;
        Kept &kept = kept_[*found];
        if (kept.control != watched)
            return false;
        // The program changed what it wants of a control kept away: that is what it comes back
        // as, and it stays away while it cannot be seen. (Whether it is to be enabled is kept
        // in the control's own flag: putAway.)
        if (kept.away && (type == QEvent::ShowToParent || type == QEvent::HideToParent))
            kept.shown = type == QEvent::ShowToParent;
        apply(kept, sightOf(root_));
        return false;
    }

private:
    struct Kept
    {
        QPointer<QWidget> control;
        Kind kind = Kind::Hidden;
        bool away = false;
        // As the control stood by its own setting, not its parent's, when it went away and as
        // the program set it since.
        bool shown = true;
        Qt::FocusPolicy focus = Qt::NoFocus;
    };

    void watchWindow()
    {
        QWidget *window = root_->window();
        if (window == window_)
            return;
        if (window_)
            window_->removeEventFilter(this);
        window_ = window != root_ ? window : nullptr;
        if (window_)
            window_->installEventFilter(this);
    }

    static void remember(Kept &kept) { kept.shown = !kept.control->isHidden(); }

    bool inSight(const QWidget *control, const QRect &sight) const
    {
        if (!root_->isAncestorOf(control))
            return true;
        const QRect place(control->mapTo(root_, QPoint(0, 0)), control->size());
        return place.isEmpty() ? sight.contains(place.topLeft()) : sight.contains(place);
    }

    void apply(Kept &kept, const QRect &sight)
    {
        QWidget *control = kept.control;
        if (!control)
            return;
        const bool seen = inSight(control, sight);
        if (seen == !kept.away && (seen || !needsPutting(kept)))
            return;
        const Applying applying(applying_);
        if (!seen) {
            if (!kept.away) {
                kept.away = true;
                remember(kept);
                kept.focus = control->focusPolicy();
                control->setProperty(kAwayProperty, true);
            }
            switch (kept.kind) {
            case Kind::TabBar:
                control->setFocusPolicy(Qt::NoFocus);
                if (control->hasFocus())
                    control->clearFocus();
                break;
            case Kind::HiddenAndDisabled:
                putAway(control, true);
                break;
            case Kind::Hidden:
                putAway(control, false);
                break;
            }
            // Hiding gives the focus to the next control in the chain; with none in sight, the
            // focus stays where it was, on nothing the window shows.
            if (QWidget *focus = QApplication::focusWidget();
                focus && (focus == control || control->isAncestorOf(focus)))
                focus->clearFocus();
            return;
        }
        kept.away = false;
        control->setProperty(kAwayProperty, false);
        switch (kept.kind) {
        case Kind::TabBar:
            control->setFocusPolicy(kept.focus);
            break;
        case Kind::HiddenAndDisabled:
            control->setEnabled(!control->testAttribute(Qt::WA_ForceDisabled));
            control->setVisible(kept.shown);
            break;
        case Kind::Hidden:
            control->setVisible(kept.shown);
            break;
        }
    }

    // Hidden (and disabled) so that what the program asks meanwhile is not lost: Qt says nothing
    // of a hide or a disable that changes nothing, and the program's, made while the keeper's
    // stands, would be forgotten; the control would come back shown (a lamp the radio put out,
    // "Stop" after its command ended) or enabled. So the hide is not marked as asked for, and a
    // hide by the program still comes as an event; the disable leaves the control's flag of a
    // disable asked for as the program set it, and as the program sets it from now on.
    static void putAway(QWidget *control, bool disable)
    {
        if (disable && control->isEnabled()) {
            const bool disabledByHand = control->testAttribute(Qt::WA_ForceDisabled);
            control->setEnabled(false);
            control->setAttribute(Qt::WA_ForceDisabled, disabledByHand);
        }
        if (!control->isHidden()) {
            control->hide();
            control->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        }
    }

    // A control away that the program showed or enabled again is put away again.
    static bool needsPutting(const Kept &kept)
    {
        const QWidget *control = kept.control;
        switch (kept.kind) {
        case Kind::TabBar:
            return control->focusPolicy() != Qt::NoFocus;
        case Kind::HiddenAndDisabled:
            return !control->isHidden() || control->isEnabled();
        case Kind::Hidden:
            return !control->isHidden();
        }
        return false;
    }

    QWidget *root_;
    QPointer<QWidget> window_;
    std::vector<Kept> kept_;
    QHash<const QObject *, std::size_t> index_;
    bool applying_ = false;
};

OutOfSightKeeper &keeperOf(QWidget *root)
{
    OutOfSightKeeper *keeper = OutOfSightKeeper::of(root);
    return keeper ? *keeper : *new OutOfSightKeeper(root);
}

} // namespace

void keepOutOfSightAway(QWidget *root, QWidget *control, AwayAs away)
{
    if (!root || !control)
        return;
    keeperOf(root).add(control, away == AwayAs::HiddenAndDisabled
                                    ? OutOfSightKeeper::Kind::HiddenAndDisabled
                                    : OutOfSightKeeper::Kind::Hidden);
}

void keepTabBarInSight(QWidget *root, QTabBar *bar)
{
    if (!root || !bar)
        return;
    keeperOf(root).add(bar, OutOfSightKeeper::Kind::TabBar);
}

void putOutOfSightAway(QWidget *root)
{
    if (!root)
        return;
    if (OutOfSightKeeper *keeper = OutOfSightKeeper::of(root))
        keeper->applyAll();
}

QRect sightOf(const QWidget *root)
{
    const QRect own = root->rect();
    const QWidget *window = root->window();
    if (window == root || !window->isVisible())
        return own;
    return own & QRect(root->mapFrom(window, QPoint(0, 0)), window->size());
}

bool isOutOfSight(const QWidget *control)
{
    return control && control->property(kAwayProperty).toBool();
}

} // namespace qb
