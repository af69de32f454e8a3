#pragma once
// A page's "Save Default" or "Load Default": one pass over the page's
// fixed keys in the preferences file "Quillbarrow.plist", the other keys of the file kept.
//
// Every key's failure is kept, so the one message at the end names each key that could not be
// stored or read, not only the last. A load changes nothing when the file is missing or could
// not be read, and says so; a key that holds no value the control can take leaves that control
// as it is.

#include "plist/Plist.h"
#include "ui/PlistControls.h"

#include <QString>
#include <QStringList>

class QAbstractSlider;
class QComboBox;
class QLineEdit;

namespace qb::pages {

class DefaultsPass
{
public:
    enum class Direction { Save, Load };

    explicit DefaultsPass(Direction direction);
    DefaultsPass(const DefaultsPass &) = delete;
    DefaultsPass &operator=(const DefaultsPass &) = delete;

    // False for a load from a file that is missing or could not be read: the message has been
    // shown and nothing may change.
    bool usable() const { return usable_; }

    // One key each, stored or loaded by the pass's direction. A missing control is skipped.
    void popup(const QString &key, QComboBox *popup);
    void slider(const QString &key, QAbstractSlider *slider);
    // An edit field under its own name; a load of an absent key leaves the text.
    void editField(QLineEdit *field, const TextCheck &accepts);
    // A field's text under the key; a load of an absent key gives defaultText.
    void fieldText(const QString &key, QLineEdit *field, const QString &defaultText,
                   const TextCheck &accepts);

    // Saves (Save) and shows one message naming every failure of the pass, if any.
    void finish();

private:
    void begin();
    void end();

    Direction direction_;
    plist document_;
    bool usable_ = true;
    QStringList problems_;
};

} // namespace qb::pages
