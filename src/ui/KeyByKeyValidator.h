#pragma once
// A field's validator that takes whatever enters the field at once (a paste, whether by the
// keys, the context menu or the Edit menu, a drop, the middle button's selection) as the keys
// of its characters typed one by one at the place it goes in: each character goes in when a
// key typing it there would go in, and a character such a key would not enter is left out, so
// that "dl-1/p" pasted gives what typing it gives ("DL1/P"), not an empty field. A selection is
// replaced as typing replaces it, by the first character that goes in: a paste of which no
// character goes in changes nothing, the selection included.
//
// Text the program sets (setText) and a text handed to validate by a load are checked whole,
// as they stand: a load never takes a text the field's rule refuses by leaving part of it out.

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QValidator>

class QLineEdit;

namespace qb {

class KeyByKeyValidator : public QValidator
{
    Q_OBJECT
public:
    // A parent that is a text field is the field the validator follows.
    explicit KeyByKeyValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const final;

protected:
    // Whether one key that leaves the text `input`, the cursor at `pos`, goes in; it may turn
    // the text into its typed form (small letters as capitals), moving pos with it.
    virtual State validateKey(QString &input, int &pos) const = 0;

private:
    // The field as it was before the change being checked: its text and the part a key
    // replaces (the selection, or the empty stretch at the cursor).
    struct Before
    {
        QString text;
        int start = 0;
        int end = 0;
    };

    void follow(QLineEdit &field);
    void remember();
    // The characters a change of the field's own text put in where the keys go, when the
    // check is of such a change (the text has the field's text before it around them).
    bool insertedByUser(const QString &input, QStringView &inserted) const;

    QPointer<QLineEdit> field_;
    Before before_;
};

// Whether a key carrying this text enters it into a text field (a printable character, a
// format character, a private-use one or a pair of surrogates); Return, Tab and the other
// control characters enter nothing.
bool entersText(QStringView key);

} // namespace qb
