#include "ui/OutOfSight.h"

#include "ui/ControlBuilder.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace qb {
namespace {

constexpr const char *kKeeperName = "qbOutOfSightKeeper";

class OutOfSightKeeper final : public QObject
{
public:
    explicit OutOfSightKeeper(QWidget *window)
        : QObject(window)
        , window_(window)
    {
        setObjectName(QLatin1String(kKeeperName));
        window->installEventFilter(this);
    }

    static OutOfSightKeeper *of(QWidget *window)
    {
        return window->findChild<OutOfSightKeeper *>(QLatin1String(kKeeperName),
                                                     Qt::FindDirectChildrenOnly);
    }

    void add(QWidget *control)
    {
        kept_.push_back({control});
        apply(kept_.back());
    }

    void applyAll()
    {
        for (Kept &kept : kept_)
            apply(kept);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Resize) {
            // The controls anchored to an edge first take their places for the new size.
            applyAnchors(window_);
            applyAll();
        }
        return false;
    }

private:
    struct Kept
    {
        QPointer<QWidget> control;
        bool away = false;
        // As the control stood when it went out of sight, by its own setting, not its parent's.
        bool shown = true;
        bool enabled = true;
    };

    void apply(Kept &kept) const
    {
        QWidget *control = kept.control;
        if (!control)
            return;
        const bool inSight = window_->rect().contains(control->geometry());
        if (!inSight && !kept.away) {
            kept.away = true;
            kept.shown = !control->isHidden();
            kept.enabled = !control->testAttribute(Qt::WA_ForceDisabled);
            control->setEnabled(false);
            control->hide();
        } else if (inSight && kept.away) {
            kept.away = false;
            control->setEnabled(kept.enabled);
            control->setVisible(kept.shown);
        }
    }

    QWidget *window_;
    std::vector<Kept> kept_;
};

} // namespace

void keepOutOfSightAway(QWidget *window, QWidget *control)
{
    if (!window || !control)
        return;
    OutOfSightKeeper *keeper = OutOfSightKeeper::of(window);
    if (!keeper)
        keeper = new OutOfSightKeeper(window);
    keeper->add(control);
}

void putOutOfSightAway(QWidget *window)
{
    if (!window)
        return;
    if (OutOfSightKeeper *keeper = OutOfSightKeeper::of(window))
        keeper->applyAll();
}

} // namespace qb
