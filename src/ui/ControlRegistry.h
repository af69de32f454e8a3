#pragma once
// Every control of the main window, found by name or by name and index.
//
// Names are matched without regard to case, as the handlers and the stored keys spell them in
// more than one way. The registry does not own the controls (their Qt parents do); an entry
// whose control has been destroyed is reported as absent.
//
// Controls may be made late (the pages of a tab panel not shown yet): the registry then asks
// its Deferred maker for a control before it reports one as absent, so whoever looks a control
// up never sees the difference.

#include "ui/ControlSpec.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace qb {

class ControlRegistry
{
public:
    using MadeAction = std::function<void(QObject *control)>;

    // Makes the controls kept back so far. Names come in lower case.
    class Deferred
    {
    public:
        // Makes whatever holds the control of that name and index, if it is kept back.
        virtual void makeControl(const QString &name, int index) = 0;
        // Makes every element of the array of that name that is kept back.
        virtual void makeNamed(const QString &name) = 0;
        virtual void makeAll() = 0;
        // Keeps action for when that control, kept back, is made.
        virtual void whenMade(const QString &name, int index, MadeAction action) = 0;

    protected:
        ~Deferred() = default;
    };

    // Who makes the controls kept back; nullptr: every control is made already.
    void setDeferred(Deferred *deferred) { deferred_ = deferred; }

    // Registers a control. A second control under the same name and index is refused (the
    // first one stays) and reported as a warning; the main window never gets so far with one,
    // as it refuses to start on tables that name a control twice (ui/ControlClashes.h).
    void add(const QString &name, int index, QObject *control);

    // The control, or nullptr when no control of that name and index exists.
    QObject *find(const QString &name, int index = kNoIndex) const;
    // The control if it is made already; makes nothing.
    QObject *findMade(const QString &name, int index = kNoIndex) const;

    // Runs action on the control: at once when it is made, else when it is made (after its
    // Open handler), so that setting up a control kept back does not make it before it is needed.
    // Nothing runs for a control that does not exist.
    void whenMade(const QString &name, int index, const MadeAction &action) const;

    template<class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return qobject_cast<T *>(find(name, index));
    }

    // Enables or disables the widget of that name and index; nothing for one that is not there.
    void setEnabled(const QString &name, bool enabled, int index = kNoIndex) const;
    // Puts the popup of that name and index on a row; nothing for one that is not there.
    void setRow(const QString &name, int row, int index = kNoIndex) const;

    // The indexes of the existing elements of an array, ascending (kNoIndex for a plain one).
    QList<int> indexes(const QString &name) const;

    // Every control in the order it was registered (creation order).
    QList<QObject *> all() const;

    bool contains(const QString &name, int index = kNoIndex) const
    {
        return find(name, index) != nullptr;
    }

    int size() const { return static_cast<int>(all().size()); }

private:
    Deferred *deferred_ = nullptr;
    QHash<QString, QMap<int, QPointer<QObject>>> byName_;
    QList<QPointer<QObject>> order_;
};

} // namespace qb
