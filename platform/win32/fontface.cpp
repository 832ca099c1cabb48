#include "fontface.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr const wchar_t* TrueTypeSansSerif = L"Microsoft Sans Serif";

// By the face's Unicode ranges: GetGlyphIndicesW would do for a TrueType face, but for a bitmap
// face such as "MS Sans Serif" the system makes its answer up from the face's code page and gives
// a glyph (its default character) for letters the face lacks.
bool Draws(HFONT font, std::wstring_view letters, HWND window)
{
    if (letters.empty())
        return true;
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<DWORD> buffer((GetFontUnicodeRanges(dc, nullptr) + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* glyphs = reinterpret_cast<GLYPHSET*>(buffer.data());
    const bool read = !buffer.empty() && GetFontUnicodeRanges(dc, glyphs) != 0;
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    if (!read)
        return false;
    const std::span<const WCRANGE> ranges(glyphs->ranges, glyphs->cRanges);
    return std::ranges::all_of(letters, [&](wchar_t letter) {
        return std::ranges::any_of(ranges, [&](const WCRANGE& range) {
            return letter >= range.wcLow && letter - range.wcLow < range.cGlyphs;
        });
    });
}

// The face found for a request, kept for the run: a form's components mostly ask alike, and each
// look at a face's ranges makes the font and reads its ranges again (a few milliseconds each under
// Wine, for every component of the form at its start).
struct FaceFound {
    LOGFONTW font;
    std::wstring designedFace;
    std::wstring letters;
    std::wstring face;
};
std::vector<FaceFound> facesFound;

std::wstring FaceDrawing(LOGFONTW font, const std::wstring& designedFace, std::wstring_view letters, HWND window)
{
    const std::wstring messageFace = font.lfFaceName;
    for (const std::wstring& face : {designedFace, std::wstring(TrueTypeSansSerif)}) {
        if (face.empty())
            continue;
        lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
        HFONT made = CreateFontIndirectW(&font);
        const bool draws = made && Draws(made, letters, window);
        if (made)
            DeleteObject(made);
        if (draws)
            return face;
    }
    return messageFace;
}

} // namespace

HFONT CreateFontDrawing(LOGFONTW font, const std::wstring& designedFace, std::wstring_view letters, HWND window)
{
    const auto found = std::ranges::find_if(facesFound, [&](const FaceFound& earlier) {
        return std::memcmp(&earlier.font, &font, sizeof font) == 0 && earlier.designedFace == designedFace && earlier.letters == letters;
    });
    const std::wstring face = found != facesFound.end() ? found->face : FaceDrawing(font, designedFace, letters, window);
    if (found == facesFound.end())
        facesFound.push_back({font, designedFace, std::wstring(letters), face});
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}
