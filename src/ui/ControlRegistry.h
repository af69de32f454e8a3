#pragma once
// Every control of the main window, found by name or by name and index.
//
// Names are matched without regard to case, as the handlers and the stored keys spell them in
// more than one way. The registry does not own the controls (their Qt parents do); an entry
// whose control has been destroyed is reported as absent.

#include "ui/ControlSpec.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

namespace qb {

class ControlRegistry
{
public:
    // Registers a control. A second control under the same name and index is refused (the
    // first one stays) and reported as a warning: the window's control set has no duplicates.
    void add(const QString &name, int index, QObject *control);

    // The control, or nullptr when no control of that name and index exists.
    QObject *find(const QString &name, int index = kNoIndex) const;

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return qobject_cast<T *>(find(name, index));
    }

    // The indexes of the existing elements of an array, ascending (kNoIndex for a plain one).
    QList<int> indexes(const QString &name) const;

    // Every control in the order it was registered (creation order).
    QList<QObject *> all() const;

    bool contains(const QString &name, int index = kNoIndex) const
    {
        return find(name, index) != nullptr;
    }

    int size() const { return static_cast<int>(order_.size()); }

private:
    QHash<QString, QMap<int, QPointer<QObject>>> byName_;
    QList<QPointer<QObject>> order_;
};

} // namespace qb
