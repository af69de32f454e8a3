#pragma once
// A page's "Save Default" or "Load Default": one pass over the page's
// fixed keys in the preferences file "Quillbarrow.plist", the other keys of the file kept.
//
// A load changes nothing when the file is missing or could not be read, and says so. A pass
// takes its keys in one of two ways:
//   EachKey  (Setup, Audio): each key changes its control as the load reads it, and a key that
//            holds no value the control can take leaves that control as it is. Every key's
//            failure is kept, so the one message at the end names each key that could not be
//            stored or read, not only the last.
//   AllFirst (Filter Width, AGC Time): the load reads and checks every key before any control
//            changes; apply() then gives each control the value it can take, and a key that is
//            absent or holds no such value leaves its control as it is. The message at the end
//            names each key that was refused; a save reports what the file's save reports (the
//            first key it refused and how many more).

#include "pages/StoredControl.h"
#include "plist/Plist.h"
#include "ui/PlistControls.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace qb {
class ControlRegistry;
}

namespace qb::pages {

class DefaultsPass
{
public:
    enum class Direction { Save, Load };
    enum class Keys { EachKey, AllFirst };

    explicit DefaultsPass(Direction direction, Keys keys = Keys::EachKey);
    DefaultsPass(const DefaultsPass &) = delete;
    DefaultsPass &operator=(const DefaultsPass &) = delete;

    // False for a load from a file that is missing or could not be read: the message has been
    // shown and nothing may change.
    bool usable() const { return usable_; }

    // One row of a page's stored-control table, by its kind; the control is looked up in the
    // registry, and a missing one is skipped. accepts checks a Text row's stored text. An
    // AllFirst pass takes ListRow and Check rows only (their reads change nothing); a List row
    // is no page default and is passed over.
    void control(const StoredControl &row, const ControlRegistry &registry,
                 const TextCheck &accepts = {});
    // Every row of a table that needs no text check, in the table's order.
    void controls(std::span<const StoredControl> rows, const ControlRegistry &registry);

    // One key each, stored or loaded by the pass's direction. A missing control is skipped.
    void popup(const QString &key, QComboBox *popup);
    void slider(const QString &key, QAbstractSlider *slider);
    // An edit field under its own name; a load of an absent key leaves the text.
    void editField(QLineEdit *field, const TextCheck &accepts);
    // A field's text under the key; a load of an absent key gives defaultText.
    void fieldText(const QString &key, QLineEdit *field, const QString &defaultText,
                   const TextCheck &accepts);
    // A popup's row, never -1 (a load takes only a row of its list), and a check box's state,
    // under the key.
    void listRow(const QString &key, QComboBox *popup);
    void checkBox(const QString &key, QCheckBox *box);

    // AllFirst load, once every key has been read: false, with "<file> holds no <page>
    // defaults" shown, when none of the keys is in the file (nothing may change then).
    bool holdsAny(const QString &pageName);
    // AllFirst load: gives the controls the values read, in the order read; with
    // Signals::Blocked none of them raises its change signal.
    enum class Signals { Raised, Blocked };
    void apply(Signals mode);

    // Saves (Save) and shows one message naming every failure of the pass, if any.
    void finish();

    // A whole AllFirst "Save Default" and "Load Default" of a page's table. The load changes
    // nothing unless the file holds one of the keys; then it gives the controls their values
    // and runs afterApply (a page's rules between controls) before its message.
    static void saveTable(std::span<const StoredControl> rows, const ControlRegistry &registry);
    static void loadTable(std::span<const StoredControl> rows, const ControlRegistry &registry,
                          const QString &pageName, Signals mode,
                          const std::function<void()> &afterApply = {});

private:
    void begin();
    void end();
    bool allFirst() const { return keys_ == Keys::AllFirst; }

    // A value a load has read and checked: set at once (EachKey) or kept for apply() (AllFirst).
    struct Pending
    {
        QComboBox *popup = nullptr;
        QCheckBox *box = nullptr;
        int value = 0;
    };
    template<typename Store>
    void saveKey(Store store);
    void noteProblem(const QString &problem);
    void take(const Pending &change);
    static void set(const Pending &change);

    Direction direction_;
    Keys keys_;
    plist document_;
    bool usable_ = true;
    bool anyKey_ = false;
    QStringList problems_;
    std::vector<Pending> pending_;
};

} // namespace qb::pages
