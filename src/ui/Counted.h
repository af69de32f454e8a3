#pragma once
// A count and what it counts, in the right number, as every message words one: "1 channel",
// "3 channels"; and a list's heading that says "this" of one and "these" of more ("Not read,
// this channel:" over one line).

#include <QString>

namespace qb {

// "1 channel", "3 channels", "0 channels".
QString counted(qsizetype count, const QString &one, const QString &many);
// "this channel", "these channels".
QString thisOrThese(qsizetype count, const QString &one, const QString &many);

} // namespace qb
