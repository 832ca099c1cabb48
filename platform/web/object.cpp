#include "object.h"

namespace {

emscripten::val Document()
{
    return emscripten::val::global("document");
}

// A family name as a CSS string.
std::string Quoted(const std::string& family)
{
    std::string quoted = "\"";
    for (const char c : family) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// The families to draw with: the stand-ins first, since the page ships the first of them and the
// design's letter spacing is measured for them; then the designed family, then any sans serif.
std::string FamilyList(const DesignFont& font)
{
    std::string families;
    for (const std::string& standIn : font.standIns)
        families += Quoted(standIn) + ", ";
    if (!font.family.empty())
        families += Quoted(font.family) + ", ";
    return families + "sans-serif";
}

// The faces a font matches do not depend on its size, but the shorthand needs one.
constexpr const char* AnySize = "16px";

} // namespace

std::string CssPixels(double pixels)
{
    // JavaScript's own shortest form of the number: C's formatting would bring printf into the page.
    return emscripten::val(pixels).call<std::string>("toString") + "px";
}

std::string CssFont(const DesignFont& font)
{
    return std::string(font.bold ? "bold " : "") + (font.pixelHeight > 0 ? CssPixels(font.pixelHeight) : AnySize) + " " + FamilyList(font);
}

TObject::TObject(const char* tag, std::string_view className, std::string name)
    : name_(std::move(name))
    , className_(className)
    , element_(Document().call<emscripten::val>("createElement", std::string(tag)))
{
    element_.call<void>("setAttribute", std::string("class"), std::string(className_));
    element_.call<void>("setAttribute", std::string("data-name"), name_);
}

TObject::~TObject()
{
    element_.call<void>("remove");
}

void TObject::SetFont(const DesignFont& font)
{
    emscripten::val style = element_["style"];
    style.call<void>("setProperty", std::string("font-family"), FamilyList(font));
    // No pixel height: the size of the element the object is in.
    if (font.pixelHeight > 0)
        style.call<void>("setProperty", std::string("font-size"), CssPixels(font.pixelHeight));
    style.call<void>("setProperty", std::string("font-weight"), std::string(font.bold ? "bold" : "normal"));
    style.call<void>("setProperty", std::string("letter-spacing"), CssPixels(font.letterSpacing));
}
