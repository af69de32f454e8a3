#pragma once
// The face the window's captions are drawn in. The layout tables give every control a fixed
// rectangle made for a narrow interface font; in DejaVu Sans, the face a Debian desktop draws
// its interface in, captions such as "Speech Mode Switch:" or "Keyer Mem. Display:" need more
// room than their controls have. Its condensed face (Debian's fonts-dejavu-extra) draws the same
// letters in 87 % of the width, and every caption fits.
//
// A control whose table names no face, or "System", gets this one; a table may name another
// face, or another stretch (TextStretch) where a caption's width is part of the geometry.

#include <QFont>

namespace qb {

// The family and the stretch of its condensed face (QFont::SemiCondensed).
inline constexpr const char *kInterfaceFamily = "DejaVu Sans";
inline constexpr int kInterfaceStretch = 87;

// Whether the condensed face is installed. Without it the interface font falls back to the
// platform's own face drawn at the same stretch (narrowed by the font engine).
bool interfaceFontInstalled();

// The font with the interface face: its family when installed, and its stretch.
void applyInterfaceFace(QFont &font);

} // namespace qb
