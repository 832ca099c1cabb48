#include "formfile.h"
#include "formmarkup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// formlayout [--page] FORM OUTPUT: writes the layout of the form resource FORM, as the form rules
// read it, to OUTPUT as JSON, for the tests and scripts that cannot read a form themselves (shell,
// browser). Every place and size there comes from the resource, so a component moved in the form
// moves there too; each component carries its kind's answers (TraitsOf), so that no script tells
// kinds apart by their names. With --page it also holds, under "page", what a web page draws the
// form with (formmarkup.h): its title, markup and style rules, which page.py writes into the page.
// It reads the form as formfile.h does, with no toolkit, so that any host's compiler builds it.

namespace {

// JSON of the layout, indented as people read it.
class Json {
public:
    std::string Text() const { return text_ + "\n"; }

    Json& Open(char bracket)
    {
        text_ += bracket;
        first_.push_back(true);
        return *this;
    }

    Json& Close(char bracket)
    {
        const bool empty = first_.back();
        first_.pop_back();
        if (!empty)
            NewLine();
        text_ += bracket;
        return *this;
    }

    // The next member of an object, or item of an array where key is empty.
    Json& Key(std::string_view key)
    {
        if (!first_.back())
            text_ += ',';
        first_.back() = false;
        NewLine();
        if (!key.empty()) {
            String(key);
            text_ += ": ";
        }
        return *this;
    }

    Json& String(std::string_view value)
    {
        text_ += '"';
        for (const char c : value) {
            switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    text_ += escaped;
                } else {
                    text_ += c;
                }
            }
        }
        text_ += '"';
        return *this;
    }

    Json& Number(int value)
    {
        text_ += std::to_string(value);
        return *this;
    }

    Json& Bool(bool value)
    {
        text_ += value ? "true" : "false";
        return *this;
    }

private:
    void NewLine()
    {
        text_ += '\n';
        text_.append(4 * first_.size(), ' ');
    }

    std::string text_;
    std::vector<bool> first_;
};

void Write(Json& json, const DesignRect& rect)
{
    json.Open('{');
    json.Key("left").Number(rect.left).Key("top").Number(rect.top);
    json.Key("width").Number(rect.width).Key("height").Number(rect.height);
    json.Close('}');
}

void Write(Json& json, const DesignFont& font)
{
    json.Open('{');
    json.Key("family").String(font.family).Key("pixelHeight").Number(font.pixelHeight).Key("bold").Bool(font.bold);
    json.Close('}');
}

std::string LayoutJson(const FormDesign& design, bool page)
{
    Json json;
    json.Open('{');
    json.Key("class").String(design.className).Key("name").String(design.name).Key("caption").String(design.caption);
    Write(json.Key("bounds"), design.bounds);
    Write(json.Key("font"), design.font);
    json.Key("components").Open('[');
    for (const ComponentDesign& component : design.components) {
        json.Key("").Open('{');
        json.Key("class").String(ComponentClassName(component.componentClass)).Key("name").String(component.name);
        // What the component's kind answers, for scripts that must not tell kinds by their names.
        const ComponentTraits& traits = TraitsOf(component.componentClass);
        json.Key("clicked").Bool(traits.clicked).Key("tabStop").Bool(traits.tabStop).Key("label").Bool(traits.label);
        json.Key("keepsDesignedSize").Bool(traits.keepsDesignedSize);
        Write(json.Key("bounds"), component.bounds);
        Write(json.Key("font"), component.font);
        json.Key("caption").String(component.caption).Key("onClick").String(component.onClick);
        json.Close('}');
    }
    json.Close(']');
    json.Key("tabOrder").Open('[');
    for (const std::string& name : design.tabOrder)
        json.Key("").String(name);
    json.Close(']');
    if (page) {
        json.Key("page").Open('{');
        json.Key("title").String(FormTitle(design)).Key("markup").String(FormMarkup(design));
        json.Key("style").String(FormStyleSheet(design));
        json.Close('}');
    }
    json.Close('}');
    return json.Text();
}

// Written whole or not at all: a build stopped halfway leaves no file that looks up to date.
void Write(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".new";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        if (!output.write(text.data(), static_cast<std::streamsize>(text.size())) || !output.flush())
            throw std::runtime_error("cannot write " + temporary + ": " + std::strerror(errno));
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        throw std::runtime_error("cannot write " + path + ": " + error.message());
}

} // namespace

int main(int argc, char* argv[])
{
    const bool page = argc == 4 && std::string_view(argv[1]) == "--page";
    if (argc != 3 && !page) {
        std::fprintf(stderr, "usage: formlayout [--page] FORM OUTPUT\n");
        return 2;
    }
    try {
        Write(argv[page ? 3 : 2], LayoutJson(ReadFormFile(argv[page ? 2 : 1]), page));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "formlayout: %s\n", error.what());
        return 1;
    }
    return 0;
}
