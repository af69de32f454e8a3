#pragma once
// What a text field of the program may hold, as one rule that its entry, its write, its save and
// its load all read: so a field never holds a text that its own load or write would refuse. The
// rows for the radio's own texts sit beside their facts (kCallSignRule in CallSign.h,
// kKeyerTextRule in KeyerText.h, kMemoryNameRule in MemoryRecord.h); a page that shows a number
// as text keeps its rule with its conversion.

#include <QChar>
#include <QString>
#include <QStringView>

namespace qb::civ {

struct TextRule
{
    // At most so many characters.
    int length = 0;
    // Each character one of these.
    bool (*character)(QChar c) = nullptr;
    // The whole text beyond its characters (an offset's number); nullptr: any text of them.
    bool (*form)(QStringView text) = nullptr;
    // The form a typed text takes before the rule checks it (small letters turned into
    // capitals); nullptr: as typed. Stored texts are checked as they stand.
    QString (*typed)(QString text) = nullptr;
};

// Whether the text is one the field may hold, as it stands.
bool holds(const TextRule &rule, QStringView text);
// The text in the form the rule gives typed text.
QString typedForm(const TextRule &rule, QString text);

// The letters a to z as capitals; nothing else changes (QString::toUpper would also turn "ß"
// into "SS").
QString asciiCapitals(QString text);

} // namespace qb::civ
