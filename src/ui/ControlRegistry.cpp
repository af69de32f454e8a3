/*
 * Keeps each control twice: by lower-case name and index for lookups, and in a list that preserves
 * the order of registration. A lookup that finds nothing asks the deferred maker, if one is set,
 * and then searches again. Both stores hold guarded pointers, which turn null when a control is
 * destroyed, so readers skip or report null entries instead of removing them.
 */
#include "ui/ControlRegistry.h"

#include <QComboBox>
#include <QDebug>
#include <QWidget>

namespace qb {

void ControlRegistry::add(const QString &name, int index, QObject *control)
{
    if (!control)
        return;
    auto &elements = byName_[name.toLower()];
    const auto it = elements.constFind(index);
    // A null entry belongs to a destroyed control, so its name and index may be registered again.
    if (it != elements.constEnd() && !it.value().isNull()) {
        qWarning() << "ControlRegistry: duplicate control" << name << index << "ignored";
        return;
    }
    elements.insert(index, control);
    order_.append(control);
}

QObject *ControlRegistry::find(const QString &name, int index) const
{
    if (QObject *made = findMade(name, index))
        return made;
    if (!deferred_)
        return nullptr;
    // The maker returns nothing; a control it makes is found only if it was registered through
    // add() meanwhile.
    deferred_->makeControl(name.toLower(), index);
    return findMade(name, index);
}

QObject *ControlRegistry::findMade(const QString &name, int index) const
{
    const auto byName = byName_.constFind(name.toLower());
    if (byName == byName_.constEnd())
        return nullptr;
    const auto it = byName->constFind(index);
    return it == byName->constEnd() ? nullptr : it.value().data();
}

void ControlRegistry::whenMade(const QString &name, int index, const MadeAction &action) const
{
    // Uses findMade(), because find() would make the control at once.
    if (QObject *made = findMade(name, index))
        action(made);
    else if (deferred_)
        deferred_->whenMade(name.toLower(), index, action);
}

void ControlRegistry::setEnabled(const QString &name, bool enabled, int index) const
{
    if (auto *widget = get<QWidget>(name, index))
        widget->setEnabled(enabled);
}

void ControlRegistry::setRow(const QString &name, int row, int index) const
{
    if (auto *box = get<QComboBox>(name, index))
        box->setCurrentIndex(row);
}

QList<int> ControlRegistry::indexes(const QString &name) const
{
    // Making comes before the lookup, since each add() may change the hash and invalidate an
    // iterator into it.
    if (deferred_)
        deferred_->makeNamed(name.toLower());
    QList<int> result;
    const auto byName = byName_.constFind(name.toLower());
    if (byName == byName_.constEnd())
        return result;
    for (auto it = byName->constBegin(); it != byName->constEnd(); ++it) {
        if (!it.value().isNull())
            result.append(it.key());
    }
    return result; // QMap keeps its keys ascending
}

QList<QObject *> ControlRegistry::all() const
{
    // This makes everything still kept back, so size(), which counts this list, does so too.
    if (deferred_)
        deferred_->makeAll();
    QList<QObject *> result;
    result.reserve(order_.size());
    for (const QPointer<QObject> &control : order_) {
        if (!control.isNull())
            result.append(control.data());
    }
    return result;
}

} // namespace qb
