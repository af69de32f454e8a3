#pragma once
// A page's "Save Default" or "Load Default": one pass over the page's
// fixed keys in the preferences file "Quillbarrow.plist", the other keys of the file kept. Every
// page runs it the same way, DefaultsPass::save or load over its stored-control rows (a settings
// page's binding rows give theirs, pages::storedControls), in the rows' order.
//
// A load changes nothing when the file is missing, could not be read or holds none of the
// page's keys, and says so, naming the page's default as the user knows it (a missing file and
// one that holds none of its keys alike: "No default saved for Filter Width"), the file in the
// box's details. A pass
// takes its keys in one of three ways:
//   EachKey  (Setup, Audio): each key changes its control as the load reads it, and a key that
//            holds no value the control can take leaves that control as it is. Every key's
//            failure is kept, so the one message at the end names each key that could not be
//            stored or read, not only the last.
//   AllFirst (Filter Width, AGC Time): the load reads and checks every key before any control
//            changes; apply() then gives each control the value it can take, and a key that is
//            absent or holds no such value leaves its control as it is. The message at the end
//            names each key that was refused; a save reports what the file's save reports (the
//            first key it refused and how many more).
//   Named    (CW/RTTY): each key changes its control as the load reads it, a text as the field
//            would take it typed (its validator and length; the validator may change its letter
//            case). An entry of another type is said as the file says it, and one message names
//            the other keys the page could not take; a save reports what the file's save
//            reports.
#include "pages/common/StoredControl.h"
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
    enum class Keys { EachKey, AllFirst, Named };
    enum class Signals { Raised, Blocked };

    // How a page's pass runs. name: the page as a load's message names it when the file holds
    // none of its keys. controlSignals and afterApply serve an AllFirst load: whether the
    // controls raise their change signals as they are set, and the page's rules between
    // controls, run once they are.
    struct Page
    {
        Keys keys = Keys::EachKey;
        QString name{};
        Signals controlSignals = Signals::Raised;
        std::function<void()> afterApply{};
    };

    // "Save Default" and "Load Default" of a page: every row, in order, then the one message.
    static void save(std::span<const StoredControl> rows, const ControlRegistry &registry,
                     const Page &page);
    // The load answers whether the file gave the page its values: false when it is missing or
    // could not be read, or holds none of the page's keys.
    static bool load(std::span<const StoredControl> rows, const ControlRegistry &registry,
                     const Page &page);

    // pageName: the page as a load's message names its default when the file is missing;
    // without it, the message names the file.
    explicit DefaultsPass(Direction direction, Keys keys = Keys::EachKey,
                          const QString &pageName = {});
    DefaultsPass(const DefaultsPass &) = delete;
    DefaultsPass &operator=(const DefaultsPass &) = delete;

    // False for a load from a file that is missing or could not be read: the message has been
    // shown and nothing may change.
    bool usable() const { return usable_; }

    // One row of a page's stored-control table, by its kind; the control is looked up in the
    // registry, and a missing one is skipped. accepts checks a Text row's stored text, the row's
    // own rule (StoredControl::acceptsText) when none is given. An AllFirst pass takes ListRow
    // and Check rows only (their reads change nothing); a List row is no page default and is
    // passed over.
    void control(const StoredControl &row, const ControlRegistry &registry,
                 const TextCheck &accepts = {});

    // One key each, stored or loaded by the pass's direction. A missing control is skipped.
    void popup(const QString &key, QComboBox *popup);
    void slider(const QString &key, QAbstractSlider *slider);
    // An edit field under its own name; a load of an absent key leaves the text.
    void editField(QLineEdit *field, const TextCheck &accepts);
    // A field's text under the key; a load of an absent key gives defaultText. form: the form a
    // loaded text takes (StoredControl::shownForm), nullptr for none.
    void fieldText(const QString &key, QLineEdit *field, const QString &defaultText,
                   const TextCheck &accepts, QString (*form)(const QString &text) = nullptr);
    // A popup's row, never -1 (a load takes only a row of its list), and a check box's state,
    // under the key.
    void listRow(const QString &key, QComboBox *popup);
    void checkBox(const QString &key, QCheckBox *box);

    // A load, once the page's keys have been looked for: false, with the page's default said
    // missing, when none of them is in the file (nothing may change then).
    bool holdsAny(const QString &pageName);
    // AllFirst load: gives the controls the values read, in the order read; with
    // Signals::Blocked none of them raises its change signal.
    void apply(Signals mode);

    // Saves (Save) and shows one message naming every failure of the pass, if any.
    void finish();

private:
    bool run(std::span<const StoredControl> rows, const ControlRegistry &registry,
             const Page &page);
    void begin();
    void end();
    bool allFirst() const { return keys_ == Keys::AllFirst; }
    bool named() const { return keys_ == Keys::Named; }
    // Named load: a key whose value the page could not take.
    void notTaken(const QString &key);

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
    // Named load: the entries of another type, and the keys of values the page cannot hold.
    QStringList typeClashes_;
    QStringList notTaken_;
    std::vector<Pending> pending_;
};

} // namespace qb::pages
