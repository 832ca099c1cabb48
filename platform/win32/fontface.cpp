#include "fontface.h"

#include <vector>

namespace {

constexpr const wchar_t* TrueTypeSansSerif = L"Microsoft Sans Serif";

bool Draws(HFONT font, std::wstring_view letters, HWND window)
{
    if (letters.empty())
        return true;
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<WORD> glyphs(letters.size());
    const DWORD converted = GetGlyphIndicesW(dc, letters.data(), static_cast<int>(letters.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    if (converted == GDI_ERROR)
        return false;
    for (WORD glyph : glyphs) {
        if (glyph == 0xFFFF)
            return false;
    }
    return true;
}

} // namespace

HFONT CreateFontDrawing(LOGFONTW font, const std::wstring& designedFace, std::wstring_view letters, HWND window)
{
    const std::wstring messageFace = font.lfFaceName;
    for (const std::wstring& face : {designedFace, std::wstring(TrueTypeSansSerif)}) {
        if (face.empty())
            continue;
        lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
        HFONT made = CreateFontIndirectW(&font);
        if (made && Draws(made, letters, window))
            return made;
        if (made)
            DeleteObject(made);
    }
    lstrcpynW(font.lfFaceName, messageFace.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}
