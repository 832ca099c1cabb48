#include "formmarkup.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>

namespace {

// A name or family as a CSS string.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// Text as HTML shows it; in an attribute's quotes too.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A name as a CSS attribute selector's value: bare where it is an identifier, as a form's names
// are, quoted otherwise.
std::string SelectorValue(const std::string& name)
{
    const bool identifier = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]))
                            && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    return identifier ? name : Quoted(name);
}

std::string Number(long long value)
{
    char digits[24];
    return {digits, std::to_chars(digits, digits + sizeof digits, value).ptr};
}

// Fractions of a pixel (a letter spacing) to a millionth, which is finer than any toolkit keeps.
std::string CssFractionalPixels(double pixels)
{
    const long long millionths = std::llround(std::abs(pixels) * 1e6);
    std::string text(pixels < 0 && millionths ? "-" : "");
    text += Number(millionths / 1000000);
    // The fraction's digits up to its last that is not a zero.
    if (long long fraction = millionths % 1000000) {
        text += '.';
        for (long long unit = 100000; fraction; unit /= 10) {
            text += static_cast<char>('0' + fraction / unit);
            fraction %= unit;
        }
    }
    text += "px";
    return text;
}

// The families to draw with: the stand-ins first, since the page ships the first of them and the
// design's letter spacing is measured for them; then the designed family, then any sans serif.
std::string FamilyList(const DesignFont& font)
{
    std::string families;
    for (const std::string& standIn : font.standIns)
        families += Quoted(standIn) + ",";
    if (!font.family.empty())
        families += Quoted(font.family) + ",";
    return families + "sans-serif";
}

// The declarations that draw with the font inside an element that draws with outer (every one a
// form's components inherit); without a pixel height, at the size of the element the text is in.
std::string FontDeclarations(const DesignFont& font, const DesignFont& outer)
{
    std::string declarations;
    if (font.family != outer.family || font.standIns != outer.standIns || font.letterSpacing != outer.letterSpacing)
        declarations = ";font-family:" + FamilyList(font) + ";letter-spacing:" + CssFractionalPixels(font.letterSpacing);
    if (font.pixelHeight > 0 && font.pixelHeight != outer.pixelHeight)
        declarations += ";font-size:" + CssPixels(font.pixelHeight);
    if (font.bold != outer.bold)
        declarations += std::string(";font-weight:") + (font.bold ? "bold" : "normal");
    return declarations;
}

} // namespace

std::string CssPixels(int pixels)
{
    return Number(pixels) + "px";
}

std::string FormTitle(const FormDesign& design)
{
    return Escaped(design.caption);
}

std::string FormMarkup(const FormDesign& design)
{
    std::string markup = "<main class=\"TForm\" data-name=\"" + Escaped(design.name) + "\" aria-label=\"" + Escaped(design.caption)
                         + "\">\n<h1 class=\"Caption\">" + Escaped(design.caption) + "</h1>\n";
    for (const ComponentDesign* component : DocumentOrder(design)) {
        std::string tag;
        std::string attributes;
        switch (component->componentClass) {
        case ComponentClass::Label:
            // Not a live region: its new text is said through the form's status region, below.
            tag = "span";
            break;
        case ComponentClass::Button:
            // A button is not a form's submit button: a click only runs its handler.
            tag = "button";
            attributes = " type=\"button\"";
            break;
        }
        // A component of a kind that takes the focus, but with no place in the form's tab order.
        if (TraitsOf(component->componentClass).tabStop
            && std::find(design.tabOrder.begin(), design.tabOrder.end(), component->name) == design.tabOrder.end())
            attributes += " tabindex=\"-1\"";
        markup += "<" + tag + " class=\"" + std::string(ComponentClassName(component->componentClass)) + "\" data-name=\""
                  + Escaped(component->name) + "\"" + attributes + '>';
        markup += Escaped(component->caption);
        markup += "</";
        markup += tag;
        markup += ">\n";
    }
    // Any label may be given a new text, which a screen reader reads out once it has done with what
    // it was saying, as the desktop's toolkit reports every change of a label's text. One region
    // for the whole form (polite, read whole), since a reader says the live regions that change
    // together in the order the browser's events reach it, not the order they were set. A plain
    // <div> made live, not role="status": Orca 48 drops a text insertion that follows another of the
    // same browser's within a tenth of a second (the labels' own, just before), unless it comes from
    // a section that is a live region; a status bar's it dropped, and said nothing of the click.
    markup += "<div class=\"" + std::string(AnnouncementClass) + "\" aria-live=\"polite\" aria-atomic=\"true\"></div>\n";
    markup += "</main>\n";
    return markup;
}

std::string FormStyleSheet(const FormDesign& design)
{
    // The page has no frame to take off: the box is the whole designed outer size. What the form
    // draws with, its components inherit; each says only how its own font differs.
    const std::string form = ".TForm[data-name=" + SelectorValue(design.name) + "]";
    std::string sheet = form + "{width:" + CssPixels(design.bounds.width) + ";height:" + CssPixels(design.bounds.height)
                        + FontDeclarations(design.font, {}) + "}\n";
    for (const ComponentDesign& component : design.components) {
        sheet += form + ">[data-name=" + SelectorValue(component.name) + "]{left:" + CssPixels(component.bounds.left)
                 + ";top:" + CssPixels(component.bounds.top);
        if (TraitsOf(component.componentClass).keepsDesignedSize)
            sheet += ";width:" + CssPixels(component.bounds.width) + ";height:" + CssPixels(component.bounds.height);
        sheet += FontDeclarations(component.font, design.font) + "}\n";
    }
    return sheet;
}
