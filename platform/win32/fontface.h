#pragma once

#include "object.h"

#include <string>
#include <string_view>

// The font for a LOGFONT (its height, weight and character set as given) in the first of these
// faces that draws every one of the letters (by the Unicode ranges GetFontUnicodeRanges gives for
// the face the system gives for the name, in the window's device context):
//  1. the designed face (none given: skipped);
//  2. "Microsoft Sans Serif", the TrueType design of the bitmap face "MS Sans Serif", which every
//     Windows since 2000 has with its Cyrillic letters;
//  3. the system's message font (font.lfFaceName as given), taken where neither draws them.
// The bitmap faces follow the system's code page: "MS Sans Serif" of a Western Windows has no
// Cyrillic letters, and the system does not draw them from another face.
HFONT CreateFontDrawing(LOGFONTW font, const std::wstring& designedFace, std::wstring_view letters, HWND window);
