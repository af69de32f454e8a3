#pragma once
// What a keyer memory's field takes as it is typed or pasted: the keyer's characters only,
// letters turned into capitals, at most a memory's length. Text the program puts into the field
// passes the same check before it gets there (a loaded default, an answer of the radio).

#include <QValidator>

namespace qb::cwrtty {

class KeyerTextValidator : public QValidator
{
public:
    explicit KeyerTextValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

} // namespace qb::cwrtty
